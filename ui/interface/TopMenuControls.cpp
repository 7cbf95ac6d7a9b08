// The controls that the pen's dependence settings append to the right part of the top bar.
#include "ui/interface/InterfaceWidgets.h"

#include "framework/render/TextHelpers.h"
#include "ui/options/AppOptions.h"
#include "ui/options/OptionRecords.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/SimpleSlider.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>

namespace {

using UI = PenInterface;

// Worked out anew on each call from the panel's children, so a control must be added to the panel
// before the next one is placed.
float NextX() { return static_cast<float>(UI::instance()->GetTopMenuWidth()); }
float Row() { return static_cast<float>(UI::ToolsetHeight); }

} // namespace

// The largest right edge among the children, not the sum of their widths: children ending at 100
// and 140 give 140. Without a panel, or with an empty one, it is 0.
int PenInterface::GetTopMenuWidth() {
    if (TopMenuPanel == nullptr) return 0;
    int right = 0;
    for (int i = 0; i < TopMenuPanel->SubWidgets.NValues; ++i) {
        const BaseWidget* c = TopMenuPanel->SubWidgets[i];
        // Dead widgets may still be in the list until they are destroyed, and hidden ones take no
        // room; counting either would leave a gap in the row.
        if (c->Visible && !c->Dead) right = std::max(right, static_cast<int>(c->X + c->Width));
    }
    return right;
}

BaseWidget* PenInterface::AddTopMenuBlank(int width) {
    if (TopMenuPanel == nullptr) return nullptr;
    // The blank is a real widget, which is what moves the next control along by its width.
    return AddPlain(TopMenuPanel, NextX(), 4, static_cast<float>(width), Row() - 8);
}

// Takes 9 units in all: a 3-unit blank, a 3-unit frame and another 3-unit blank. The result is the
// second blank, not the frame.
BaseWidget* PenInterface::AddTopMenuDelimiter() {
    if (TopMenuPanel == nullptr) return nullptr;
    AddTopMenuBlank(3);
    AddFrame(TopMenuPanel, NextX(), 0, 3, Row(), AppOptions::InterfaceColor)->FrameTexture = -256;
    return AddTopMenuBlank(3);
}

ComboBox* PenInterface::AddTopMenuComboBox(const char* hint, int width) {
    if (TopMenuPanel == nullptr) return nullptr;
    auto* box = new ComboBox;
    box->X = NextX();
    box->Y = 2;
    box->Width = static_cast<float>(width);
    box->Height = Row() - 4;
    // The field inside the box is given the box's size by hand, so a change to one size must be
    // made before these two lines.
    box->Field->Width = box->Width;
    box->Field->Height = box->Height;
    box->Field->TextSize = 12;
    box->SetHint(hint);
    TopMenuPanel->AddSubWidget(box);
    return box;
}

SimpleSlider* PenInterface::AddTopMenuSlider(const char* name, const char* hint, int width, float* value, float min,
                                             float max) {
    // One slider shared by all calls that have nothing to show. Callers can set its fields without
    // a null test, and since it is in no panel it does not widen the row.
    static SimpleSlider* const hidden = [] {
        auto* slider = new SimpleSlider;  // kept for the run, never shown
        slider->Visible = false;
        return slider;
    }();
    if (TopMenuPanel == nullptr || !AppOpt.GetSliderState(name, false)->State) return hidden;
    auto* slider = new SimpleSlider(AppOptions::InterfaceColor, value, min, max);
    slider->Caption.Assign(TextManager::GetText(name));
    slider->CaptionSize = 12;
    slider->SetHint(hint);
    slider->X = NextX();
    slider->Y = 0;
    slider->Height = Row();
    // The width asked for is a minimum: a caption 150 wide with a width of 160 gives 198, as the
    // caption needs 48 more than its text.
    slider->Width = static_cast<float>(std::max(width, GetTextWidth(slider->Caption.GetText()) + 48));
    TopMenuPanel->AddSubWidget(slider);
    return slider;
}
