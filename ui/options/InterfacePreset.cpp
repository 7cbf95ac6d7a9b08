// Interface theme presets: the interface colours of an options preset file, applied and
// written with the options.
#include "ui/options/AppOptions.h"
#include "ui/options/OptForm.h"
#include "ui/options/OptionsFiles.h"
#include "ui/options/WidgetOptions.h"
#include "ui/tools/InterfaceState.h"

namespace {

/// Stands for "no header font colour in the file".
constexpr unsigned kHeaderFontMarker = 0x017326EF;

} // namespace

void OptForm::RegisterFormMembers() {
    using A = AppOptions;
    struct Entry {
        const char* Name;
        unsigned* Field;
    };
    const Entry colours[] = {{"TOP_BACKGR_COLOR", &A::TopBackgroundColor},
                             {"BTM_BACKGR_COLOR", &A::BottomBackgroundColor},
                             {"AppOptions::Grid2DColor", &A::Grid2DColor},
                             {"GRID_COLOR", &A::GridColor},
                             {"INTERFACE_COLOR", &A::InterfaceColor},
                             {"HEADERS_COLOR", &A::HeadersColor},
                             {"TOOL_HEADERS_COLOR", &A::ToolsHeadersColor},
                             {"AppOptions::FontColor", &A::FontColor},
                             {"AppOptions::EditAreaColor", &A::EditAreaColor},
                             {"AppOptions::EditAreaBorderColor", &A::EditAreaBorderColor},
                             {"AppOptions::EditAreaBorderHighlightColor", &A::EditAreaBorderHighlightColor},
                             {"AppOptions::ActiveTabColor", &A::ActiveTabColor},
                             {"AppOptions::PassiveTabColor", &A::PassiveTabColor},
                             {"AppOptions::BackgroundTabColor", &A::BackgroundTabColor},
                             {"AppOptions::ActiveTabFontColor", &A::ActiveTabFontColor},
                             {"AppOptions::HeadersFontColor", &A::HeadersFontColor},
                             {"AppOptions::ButtonsColor", &A::ButtonsColor},
                             {"AppOptions::HighlightColor", &A::HighlightColor},
                             {"AppOptions::FontHighlightColor", &A::FontHighlightColor},
                             {"AppOptions::HintsColor", &A::HintsColor},
                             {"AppOptions::HintsTextColor", &A::HintsTextColor}};
    for (const Entry& entry : colours) {
        BaseClass::StaticMode = true;
        RegisterValueMember<_color>(this, "_color", *entry.Field, entry.Name, nullptr, 0xFFFFFFFF);
    }
}

void ActivateInterfacePreset(const char* file) {
    AppOptions::HeadersFontColor = kHeaderFontMarker;
    AppOptions::ActiveTabFontColor = 0xFF000000;
    if (OptForm* form = new OptForm) {
        ReadOptionsFile(*form, file);
        delete form;
    }
    if (AppOptions::HeadersFontColor == kHeaderFontMarker) AppOptions::HeadersFontColor = AppOptions::FontColor;
    AppOpt.Write(true);
    PenInterfaceFrameState::NeedRecreate = true;
    PublishWidgetOptions();
}
