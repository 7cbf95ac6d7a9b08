// The guides of the 3D view drawn after the paint mesh: ground grid, axes, symmetry planes and
// the navigation frame; debug boxes; and the world-position rasterizer target.
#include "paint/mesh/MeshDrawing.h"

#include "framework/core/cMat4.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/TextHelpers.h"
#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"
#include "framework/render/cViewer.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/OptionsState.h"
#include "ui/widgets/DockSpace.h"

#include <algorithm>
#include <cmath>

namespace {

using Options = AppOptionsFrameState;

struct Grid {
    float Step;
    int Count, SubLines;
};

// The step of the grid in scene units: custom, or the power-of-ten ladder around 30.
Grid GridOf(float m) {
    if (Options::CustomGrid) return Grid{Options::GridStep3D / m, Options::GridStepsCount, Options::GridSubSections};
    float step = 1 / m;
    while (step > 30) {
        step /= 2;
        if (step <= 30) break;
        step /= 5;
    }
    while (step < 30) {
        step *= 2;
        if (step >= 30) break;
        step *= 5;
    }
    return Grid{step, 10, Options::DenseGrid ? 4 : Options::RareGrid ? 0 : 1};
}

// A line lying in a surface rounds its depth otherwise than the surface's triangles do, by up to
// what the surface's depth changes over a pixel, so either may win a pixel from frame to frame.
// The normalised depth by which the grid is pushed back: that much of the floor's depth and a few
// depth steps more, as a polygon offset pushes a polygon. A surface lying on the floor then wins
// over the grid, which keeps its pixels everywhere else. The floor's depth changes alike all over
// the screen, so one push serves the whole grid.
float FloorDepthPush() {
    constexpr float kDepthStep = 1.0f / 16777216.0f;  // of the 24-bit depth buffer
    constexpr float kMost = 1.0f / 256.0f;            // a floor seen edge-on shows as a line anyway
    const comms::cViewer* viewer = comms::cRender::s_Viewer;
    comms::cMat4 inverse;
    if (viewer == nullptr || !comms::cMat4::Invert(viewer->ViewProj, &inverse)) return 2 * (kMost + 8 * kDepthStep);
    const float width = viewer->Viewport.right - viewer->Viewport.left;
    const float height = viewer->Viewport.bottom - viewer->Viewport.top;
    // Normalised points (x, y, z) of the floor y = 0 satisfy x a + y b + z c + d = 0 with the
    // inverse's second column, so z changes by -a / c across the screen's width of 2, and a
    // window depth of 0 .. 1 by half that.
    const float a = inverse(0, 1), b = inverse(1, 1), c = inverse(2, 1);
    float perPixel = kMost;
    if (width > 0 && height > 0 && std::fabs(c) > 0)
        perPixel = std::min(kMost, std::max(std::fabs(a) / width, std::fabs(b) / height) / std::fabs(c));
    return 2 * (perPixel + 8 * kDepthStep);  // normalised depth spans twice the window's
}

// Binds the grid's shader with its depth push for the lines drawn until `rsRestoreShader`.
void UseFloorGridShader() {
    const int shader = comms::cRender::GetShaderID("FloorGrid", comms::cVertex::PositionColored::FormatID, nullptr);
    if (shader < 0) return;
    rsSetShader(shader);
    comms::cRender::SetShaderConst(comms::cRender::GetShaderConstID(shader, "u_DepthPush"), FloorDepthPush());
}

void DrawGrid(float m) {
    const Grid g = GridOf(m);
    GeneralPen::VisibleGrid = g.Step;
    const int n = g.Count;
    const float E = float(n) * g.Step;
    const unsigned colour = Options::GridColor, faded = Options::GridColor & 0x40FFFFFFu;
    for (int k = -n; k <= n; ++k) {
        if (k == 0 && Options::ShowAxis) continue;
        const float a = float(k) * g.Step;
        ::rsLine(comms::cVec3(a, 0, -E), comms::cVec3(a, 0, E), colour);
        ::rsLine(comms::cVec3(-E, 0, a), comms::cVec3(E, 0, a), colour);
    }
    for (int j = 1; j <= g.SubLines; ++j) {
        const float offset = float(j) * g.Step / float(g.SubLines + 1);
        for (int i = -n; i < n; ++i) {
            const float a = float(i) * g.Step + offset;
            ::rsLine(comms::cVec3(a, 0, -E), comms::cVec3(a, 0, E), colour, faded);
            ::rsLine(comms::cVec3(-E, 0, a), comms::cVec3(E, 0, a), colour, faded);
        }
    }
    rsFlush(false, false, false, true);
}

void DrawAxes() {
    DrawText(comms::cVec3(600, 0, 0), 0xFFFF0000u, "X");
    DrawText(comms::cVec3(0, 600, 0), 0xFF0000FFu, "Y");
    DrawText(comms::cVec3(0, 0, 600), 0xFF00FF00u, "Z");
    const comms::cVec3 o = comms::cVec3::Zero;
    const unsigned c = 0x80808080u;
    ::rsLine(o, comms::cVec3(600, 0, 0), c, 0xFFFF0000u);
    ::rsLine(o, comms::cVec3(-600, 0, 0), c, 0xFF00FFFFu);
    ::rsLine(o, comms::cVec3(0, 600, 0), c, 0xFF00FF00u);
    ::rsLine(o, comms::cVec3(0, -600, 0), c, 0xFFFF00FFu);
    ::rsLine(o, comms::cVec3(0, 0, 600), c, 0xFF0000FFu);
    ::rsLine(o, comms::cVec3(0, 0, -600), c, 0xFFFFFF00u);
}

comms::cVec3 Transformed(const comms::cVec3& p, const comms::cMat4& m) {
    comms::cVec3 q = p;
    comms::cVec3::TransformCoordinate(&q, 1, m);
    return q;
}

void DrawSymmetryPlanes(int depthState) {
    const comms::cMat4 m = BasicTool::ActiveTool()->GetTransformForVisualGuides();
    const AABoundBox& b = PMS.Bounds;
    const comms::cVec3 lo = b.Min * PMS.Scale, hi = b.Max * PMS.Scale, c = GeneralPen::SymmCenter;
    static const unsigned kColours[3] = {0x30FF0000u, 0x3000FF00u, 0x300000FFu};
    comms::cRender::SetDepthState(depthState);
    for (int axis = 0; axis < 3; ++axis) {
        if ((GeneralPen::SymmetryMask & (1 << axis)) == 0) continue;
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        comms::cVec3 p[4];
        for (int k = 0; k < 4; ++k) {
            p[k][axis] = c[axis];
            p[k][u] = (k == 1 || k == 2) ? hi[u] : lo[u];
            p[k][v] = k >= 2 ? hi[v] : lo[v];
            p[k] = Transformed(p[k], m);
        }
        ::rsQuad(p[0], p[1], p[2], p[3], kColours[axis]);
    }
    rsFlush(true, true, false, false);
}

void DrawNavigationFrame() {
    const DockSpace* dock = DockSpace::EmptyDock;
    if (!Options::NaviHighlight || dock == nullptr) return;
    const float e = float(Options::NaviHighlightMargin);
    const float x = dock->ScreenX + e + float(PenInterfaceFrameState::LeftToolsetWidth), y = dock->ScreenY + e + 28;
    const float w = dock->Width - 2 * e - float(PenInterfaceFrameState::LeftToolsetWidth), h = dock->Height - 2 * e - 28;
    const unsigned alpha = unsigned(int(255 * Options::NaviHighlightFade)) & 255u;
    rsFrame(Rct{x, y, w, h}, 0, (alpha << 24) | 0xFFFFFFu);
    rsFlush(false, false, true, false);
}

} // namespace

void RenderVisualGuides() {
    comms::cRender::SetWorldMatrix(comms::cMat4::Identity);
    rsFlush(true, true, true, true);
    rsRestoreShader();
    rsEnableZ(true);
    static const int depthState = comms::cRender::GetDepthStateID(true, false, comms::cDepthFunc::LessEqual);
    const float m = GeneralPen::MeasureScale;
    // The axes lie on the floor too.
    UseFloorGridShader();
    if (Options::ShowGrid && m > 0) {
        comms::cRender::SetDepthState(depthState);
        DrawGrid(m);
    }
    if (Options::ShowAxis) DrawAxes();
    rsFlush(false, false, false, true);
    rsRestoreShader();
    if (Options::ShowSymmtryPlane) DrawSymmetryPlanes(depthState);
    DrawNavigationFrame();
    ActiveBasicTool::StRenderActiveGuides();
    BasicTool::ActiveTool()->RenderGuides();
}

void DrawAABB(AABoundBox& box) {
    const comms::cVec3 a = box.Min, b = box.Max;
    const comms::cVec3 c[8] = {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z},
                               {a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}};
    static const int kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 2, 6, 5}};
    for (const auto& f : kFaces) ::rsQuad(c[f[0]], c[f[1]], c[f[3]], c[f[2]], 0x30FFFFFFu);
    rsFlush(true, true, false, false);
}

void DrawAABB2(AABoundBox& box, unsigned colour) {
    const comms::cVec3 a = box.Min, b = box.Max;
    const comms::cVec3 c[8] = {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z},
                               {a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}};
    static const int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                      {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& e : kEdges) ::rsLine(c[e[0]], c[e[1]], colour);
    rsFlush(false, false, false, true);
}

void WorldRender::Resize(int width, int height) {
    W = width;
    H = height;
    const size_t n = width > 0 && height > 0 ? size_t(width) * size_t(height) : 0;
    x.assign(n, 0);
    y.assign(n, 0);
    z.assign(n, 0);
}

void WorldRender::OnPoint(int col, int row, float, float b, float c) {
    if (col < 0 || row < 0 || col >= W || row >= H) return;
    const comms::cVec3 p = P0 + (P1 - P0) * b + (P2 - P0) * c;
    const size_t at = size_t(col) + size_t(row) * size_t(W);
    x[at] = p.x;
    y[at] = p.y;
    z[at] = p.z;
}
