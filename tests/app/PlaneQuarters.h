/// Finds, for the two-by-two plane of tests/app/TexelPlane.h seen from above, the window columns
/// over scene x = 0.5 and 1.5 and the window rows over scene y = 0.5 and 1.5, by moving the
/// pointer and reading the paint mesh's pick. Include it after ProgramWindowFixture.h.
#pragma once

#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "paint/mesh/PolyMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace planequarters {

/// Moves the pointer along one axis from (cx, cy) and keeps the two positions whose picks come
/// nearest to 0.5 and 1.5 on the scene axis `axis`.
inline void Scan(int cx, int cy, int dxStep, int axis, int* out) {
    float best[2] = {1e9f, 1e9f};
    for (int d = -200; d <= 200; d += 5) {
        const int px = cx + d * dxStep, py = cy + d * (1 - dxStep);
        inprocess::PointerTo(px, py);
        ProgramFrames(1);
        if (!PMS.LastPick.Hit) continue;
        const float at = (axis == 0 ? PMS.LastPick.Pos.x : PMS.LastPick.Pos.y) / PMS.Scale;
        for (int k = 0; k < 2; ++k) {
            const float e = std::fabs(at - (0.5f + float(k)));
            if (e < best[k]) best[k] = e, out[k] = dxStep ? px : py;
        }
    }
    ASSERT_LT(best[0], 0.1f) << "the pointer found 0.5 on axis " << axis;
    ASSERT_LT(best[1], 0.1f) << "the pointer found 1.5 on axis " << axis;
}

/// Looks down on the plane and fills `col` and `row` along the middle row and column.
inline void Find(int* col, int* row) {
    comms::cFreeViewer* viewer = GetFreeViewer();
    ASSERT_NE(viewer, nullptr);
    viewer->SetView(comms::cFreeViewer::OrthoView::NegZ);
    viewer->Center = comms::cVec3(1, 1, 0);
    viewer->Distance = 4;
    const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
    Scan(w / 2, h / 2, 1, 0, col);
    Scan(w / 2, h / 2, 0, 1, row);
}

} // namespace planequarters
