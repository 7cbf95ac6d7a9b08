// Interface presets: an options preset file applied to the options, which are then written
// and the interface rebuilt.
#include "ui/options/AppOptions.h"
#include "ui/options/OptForm.h"
#include "ui/options/WidgetOptions.h"
#include "ui/tools/InterfaceState.h"

void ActivateInterfacePreset(const char* file) {
    AppOptions::ActiveTabFontColor = 0xFF000000;
    LoadOptionsPreset(file);
    AppOpt.Write(true);
    PenInterfaceFrameState::NeedRecreate = true;
    PublishWidgetOptions();
}
