// Least forms of the callbacks the left panel binds whose owners have not landed: the colour
// swatches and picker, the stroke-mode choice, the theme box.
#include "ui/interface/PenInterface.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

bool PenInterface::AssignPenType() { return false; }
bool PenInterface::SetSelMode(long long) { return false; }
bool PenInterface::SwapColors() { return false; }
bool PenInterface::GetCurrColor(long long) { return false; }
bool PenInterface::SelectColor(long long) { return false; }

// The theme presets: nothing yet.
bool PenInterface::ChooseComboTheme() { return false; }
