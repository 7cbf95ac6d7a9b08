// The colour themes of the welcome window's theme box and the two window styles of its style
// thumbnails: each applies one options preset from "OptionsPresets\".
#include "ui/interface/PenInterface.h"

#include "ui/options/PenPresets.h"
#include "ui/widgets/ComboBox.h"

#include <iterator>

namespace {

// In the order of the theme box's lines "Dark_theme", "Light_theme", "Grey_theme", "YellowTheme".
const char* const kThemes[] = {"OptionsPresets\\DefaultDark.Options.xml", "OptionsPresets\\DefaultLight.Options.xml",
                               "OptionsPresets\\DefaultGrey.Options.xml", "OptionsPresets\\DefaultYellow.Options.xml"};

} // namespace

bool PenInterface::ChooseComboTheme() {
    auto* box = dynamic_cast<ComboBox*>(BaseWidget::CurrentWidget);
    if (box == nullptr) return false;
    const int index = box->Current;
    if (index < 0 || index >= static_cast<int>(std::size(kThemes))) return false;
    ActivateInterfacePreset(kThemes[index]);
    return true;
}

bool PenInterface::ActivateIntfPreset(long long style) {
    ActivateInterfacePreset(style != 0 ? "OptionsPresets\\WindowsXP.Options.xml" : "OptionsPresets\\OldDarkStyle.Options.xml");
    return false;
}
