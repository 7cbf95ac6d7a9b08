// Least form of a callback the left panel binds whose owner has not landed: the theme box.
#include "ui/interface/PenInterface.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

// The theme presets: nothing yet.
bool PenInterface::ChooseComboTheme() { return false; }
