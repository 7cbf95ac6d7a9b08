// The pen's colour and depth dependence on the top menu bar: the dependence combo box, the
// slider its choice needs, and the faces picking method.
#include "ui/interface/PenInterface.h"
#include "ui/widgets/BaseWidget.h"

bool PenInterface::SetupDependX() {
    if (BaseWidget* box = BaseWidget::CurrentWidget) {
        DependX = static_cast<int>(box->ScreenX);
        DependX1 = static_cast<int>(box->ScreenX + box->Width);
    }
    return false;
}

void PenInterface::AddToolsetDependencyParams() {}
