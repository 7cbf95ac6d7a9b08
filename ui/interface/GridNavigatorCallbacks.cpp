// Draw and press callbacks of the grid navigator: its place, its height and the info line's
// texts and text entries.
#include "ui/interface/GridNavigator.h"

#include "ui/interface/PenInterface.h"

#include "ui/options/AppOptions.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/Widgets.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Text ids by line number, in the same order as the cases of GridValue and SetGridValue.
const char* const kGridRMsg[4] = {"gRotation", "x", "y", "gSize"};

// The value line `i` shows: the angle in degrees, the offsets, the cell size in pixels.
float GridValue(int i) {
    switch (i) {
        case 0: return static_cast<float>(Grid_AngleD * 180 / kPi);
        case 1: return Grid_trX;
        case 2: return Grid_trY;
        default: return static_cast<float>(AppOptions::Grid2DSize) * Grid_Scale;
    }
}

// The inverse of GridValue. The angle sets both variables, so that a later tex_rotate turns on
// from the typed angle and not from the old sum.
void SetGridValue(int i, float value) {
    switch (i) {
        case 0: Grid_AngleD = Grid_Angle = static_cast<float>(value * kPi / 180); break;
        case 1: Grid_trX = value; break;
        case 2: Grid_trY = value; break;
        default:
            // A zero cell size would leave no scale to keep.
            if (AppOptions::Grid2DSize != 0) Grid_Scale = value / static_cast<float>(AppOptions::Grid2DSize);
            break;
    }
}

// The buffer carries the current value in and the typed text out. It holds one decimal, so
// confirming 12.34 untouched stores 12.3, and text that does not start with a number is read as 0.
bool EnterValue(int i) {
    BaseWidget* line = BaseWidget::CurrentWidget;
    if (line == nullptr) return true;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.01f", static_cast<double>(GridValue(i)));
    if (InputText(static_cast<int>(line->ScreenX) + 64, static_cast<int>(line->ScreenY) + 8, buffer))
        SetGridValue(i, static_cast<float>(std::atof(buffer)));
    return true;
}

} // namespace

bool PenInterface::SetGridNavyPos() {
    BaseWidget* navy = BaseWidget::CurrentWidget;
    DockSpace* dock = DockSpace::EmptyDock;
    if (navy == nullptr || dock == nullptr) return false;
    const float rootX = Root != nullptr ? Root->ScreenX : 0;
    // X is relative to Root, hence the subtraction. A dock at 200 that is 1000 wide puts a
    // navigator of 128 at 1072 when Root is at 0.
    navy->X = dock->ScreenX + dock->Width - navy->Width - rootX;
    navy->Y = dock->ScreenY + 20;
    return false;
}

bool SetGridHeight() {
    // The extra height makes room for the info line, which sits at y 30 and is 16 high.
    if (BaseWidget* navy = BaseWidget::CurrentWidget) navy->Height = CheckMouseOver(navy) ? 48 : 32;
    return false;
}

bool AssignRMsg(long long i) {
    auto* line = dynamic_cast<TextWidget*>(BaseWidget::CurrentWidget);
    // The index must be checked here because it picks from kGridRMsg, while GridValue would take
    // any other number as the cell size.
    if (line == nullptr || i < 0 || i > 3) return false;
    char value[64];
    std::snprintf(value, sizeof value, ": %.01f", static_cast<double>(GridValue(static_cast<int>(i))));
    line->Text.Assign(TextManager::GetText(kGridRMsg[i]));
    line->Text.Add(value);
    return false;
}

bool EnterR() { return EnterValue(0); }
bool EnterX() { return EnterValue(1); }
bool EnterY() { return EnterValue(2); }
bool EnterS() { return EnterValue(3); }
