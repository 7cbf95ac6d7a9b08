// The conditions preview's drawing until the paint conditions' preview lands: the window shows
// its background only. The colour switch already works.
#include "ui/interface/ConditionsPreview.h"
#include "ui/interface/PenInterface.h"

#include "ui/widgets/Widgets.h"

bool PenInterface::DrawConditionsPreview() { return false; }

bool PenInterface::ToggleCondPreview() {
    BW_Preview = !BW_Preview;
    Widgets::lPressed = false;
    return true;
}
