// The conditions preview's drawing until the paint conditions' preview lands: the window shows
// its background only. The switch flips `BW_Preview`, which nothing reads until the preview draws.
#include "ui/interface/ConditionsPreview.h"
#include "ui/interface/PenInterface.h"

#include "ui/widgets/Widgets.h"

bool PenInterface::DrawConditionsPreview() { return false; }

bool PenInterface::ToggleCondPreview() {
    BW_Preview = !BW_Preview;
    Widgets::lPressed = false;
    return true;
}
