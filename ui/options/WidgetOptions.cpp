/*
 * Pushes the interface options into the static hooks that the widget code reads, one plain
 * assignment per value. The copies do not follow later changes, so a new colour or switch reaches
 * the widgets only after another call.
 */
#include "ui/options/WidgetOptions.h"

#include "ui/options/AppOptions.h"
#include "ui/options/OptionsBoundState.h"
#include "ui/widgets/WidgetHooks.h"

void PublishWidgetOptions() {
    using A = AppOptions;
    using W = WidgetOptionsHooks;
    // GetBaseIconsName picks the icon atlas from this copy, so a theme change alters the atlas
    // name only once this line has run.
    W::FontColor = A::FontColor;
    W::HeadersFontColor = A::HeadersFontColor;
    W::HintsColor = A::HintsColor;
    W::HintsTextColor = A::HintsTextColor;
    W::InterfaceColor = A::InterfaceColor;
    W::FontHighlightColor = A::FontHighlightColor;
    W::HighlightColor = A::HighlightColor;
    W::ButtonsColor = A::ButtonsColor;
    W::HeadersColor = A::HeadersColor;
    W::ActiveTabColor = A::ActiveTabColor;
    W::ActiveTabFontColor = A::ActiveTabFontColor;
    W::PassiveTabColor = A::PassiveTabColor;
    W::BackgroundTabColor = A::BackgroundTabColor;
    W::EditAreaColor = A::EditAreaColor;
    W::EditAreaBorderColor = A::EditAreaBorderColor;
    W::EditAreaBorderHighlightColor = A::EditAreaBorderHighlightColor;
    W::PickColorMode = ColorPickerOptionState::ColorMode;
    W::PickerType = ColorPickerOptionState::PickerType;
    W::ShowHints = A::ShowHints;
    W::ShowBottomHints = A::ShowBottomHints;
}
