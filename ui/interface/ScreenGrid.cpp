// The 2D screen grid: its matrix from the grid navigator's placement, its lines over the whole
// viewport, and the snapping of screen points to its lines; and the snapping of 3D points to the
// pen's 3D grid step.
#include "ui/interface/ScreenGrid.h"

#include "ui/interface/GridNavigator.h"
#include "ui/interface/SCustomGrid.h"

#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/ModificatorState.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

using A = AppOptions;

comms::cVec2 Apply(const comms::cMat3& m, comms::cVec2 v) {
    return comms::cVec2(v.x * m(0, 0) + v.y * m(1, 0) + m(2, 0), v.x * m(0, 1) + v.y * m(1, 1) + m(2, 1));
}

void GridLine(comms::cVec2 a, comms::cVec2 b, unsigned colour) {
    const comms::cVec2 p = GetGridPoint(a), q = GetGridPoint(b);
    rsLine(p.x, p.y, q.x, q.y, 0, colour);
}

// The main lines of one axis from lo to hi + 1 and their sub-lines; `across` false draws
// columns (index i fixed), true rows.
void GridLines(int lo, int hi, int spanLo, int spanHi, bool across, unsigned main, unsigned sub, float subStep) {
    auto at = [across](float r, float t) { return across ? comms::cVec2(t, r) : comms::cVec2(r, t); };
    const float s0 = static_cast<float>(spanLo), s1 = static_cast<float>(spanHi + 1);
    for (int r = lo; r <= hi + 1; ++r) {
        const float fr = static_cast<float>(r);
        GridLine(at(fr, s0), at(fr, s1), main);
        for (int f = 1; f <= A::Grid2DSub; ++f) {
            const float fs = fr + static_cast<float>(f) * subStep;
            GridLine(at(fs, s0), at(fs, s1), sub);
        }
    }
}

// A fraction within `t` of either neighbour moves onto it; both tests read the same fraction.
float SnapIndex(float u, float t) {
    const float base = std::floor(u), f = u - base;
    if (f < t) u = base;
    if (1 - f < t) u = base + 1;
    return u;
}

} // namespace

void CreateGridMatrix() {
    const float c = std::cos(Grid_AngleD), s = std::sin(Grid_AngleD);
    const float S = Grid_Scale * static_cast<float>(A::Grid2DSize);
    Grid_M = comms::cMat3(c * S, -s * S, 0, s * S, c * S, 0, Grid_trX, Grid_trY, 1);
    if (!comms::cMat3::Invert(Grid_M, &Grid_Mi)) Grid_Mi = comms::cMat3::Zero;
}

comms::cVec2 GetGridPoint(comms::cVec2 index) { return Apply(Grid_M, index); }

comms::cVec2 GetGridIdxs(comms::cVec2 point) { return Apply(Grid_Mi, point); }

void DrawGrid() {
    CreateGridMatrix();
    // Cells under a pixel would ask for more lines than the view has pixels.
    if (std::fabs(Grid_Scale * static_cast<float>(A::Grid2DSize)) < 1) return;
    const float x = InitVP.x, y = InitVP.y, w = InitVP.width, h = InitVP.height;
    int minI = 10000000, minJ = 10000000, maxI = -10000000, maxJ = -10000000;
    for (const comms::cVec2 corner : {comms::cVec2(x, y), comms::cVec2(x + w, y), comms::cVec2(x, y + h),
                                      comms::cVec2(x + w, y + h)}) {
        const comms::cVec2 g = GetGridIdxs(corner);
        const int i = static_cast<int>(g.x), j = static_cast<int>(g.y);
        minI = std::min(minI, i);
        maxI = std::max(maxI, i);
        minJ = std::min(minJ, j);
        maxJ = std::max(maxJ, j);
    }
    const unsigned main = A::Grid2DColor & 0x80FFFFFFu, sub = A::Grid2DColor & 0x40FFFFFFu;
    const float subStep = A::Grid2DSub > 0 ? 1.0f / static_cast<float>(A::Grid2DSub + 1) : 1.0f;
    GridLines(minI, maxI, minJ, maxJ, false, main, sub, subStep);
    GridLines(minJ, maxJ, minI, maxI, true, main, sub, subStep);
    rsFlush(false, false, true, false);
}

void SnapToGrid(comms::cVec2& point) {
    if (A::Grid2DSize <= 0 || !A::ShowGrid2D) return;
    const float cell = static_cast<float>(A::Grid2DSize) * Grid_Scale;
    if (cell == 0) return;
    const float t = std::min(cell / 2.5f, 20.0f) / cell;
    CreateGridMatrix();
    comms::cVec2 g = GetGridIdxs(point);
    g.x = SnapIndex(g.x, t);
    g.y = SnapIndex(g.y, t);
    point = GetGridPoint(g);
}

void SnapToGrid3D(comms::cVec3& point) {
    const float g = GeneralPen::VisibleGrid;
    // A zero step has no grid to snap to.
    if (g != 0) {
        for (float* c : {&point.x, &point.z}) {
            float u = *c / g;
            const float f = u - std::floor(u);
            if (f < 0.33f) u -= f;
            if (1 - f < 0.33f) u += 1 - f;
            *c = u * g;
        }
    }
    const float ny = SurfaceModificatorState::LastNormal.y;
    const comms::cVec3 dir(0, ny < 0 ? -1.0f : 1.0f, 0);
    unsigned face = 0;
    point = PMS.PutPointOnSurface(point, dir, face, nullptr, false, false, false);
}

int SetupCustomGrid() {
    SCustomGrid grid;
    ClassArray<_str> buttons;
    buttons.Add(new _str("OK"));
    return ShowModalMessageBox(TextManager::GetText("GRID_DESC"), " ", buttons, 0, &grid, nullptr, nullptr);
}
