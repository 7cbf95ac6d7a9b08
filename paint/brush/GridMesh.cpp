// The distortion grid mesh of the overlay and the drags that warp the navigated pattern's grid.
#include "paint/brush/GeneralPen.h"
#include "paint/brush/MaterialOverlay.h"
#include "paint/brush/PenScreenHelpers.h"
#include "paint/brush/TexturePattern.h"

#include "framework/platform/KeyState.h"
#include "framework/platform/cTimer.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cVertex.h"
#include "ui/tools/InterfaceState.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Owned here: CreateGridMesh frees the old mesh, and leaves null when the material's matrix gives
// no finite size.
StaticMesh* GridMesh = nullptr;
int PrevuvMX = 0, PrevuvMY = 0;

namespace {

using comms::cVec2;
using comms::cVec3;

constexpr int kMaxCells = 1024;
// Set once StartuvMX and StartuvMY hold a drag anchor. TPuvChanged tells that the current drag has
// already changed the grid.
bool HaveuvStart = false;
int StartuvMX = 0, StartuvMY = 0;
bool TPuvChanged = false;
float g_LastDragCall = -1;

// A screen point through a placement's matrix (row vector on the left).
cVec2 Through(const comms::cMat4& m, float x, float y) {
    return cVec2(x * m(0, 0) + y * m(1, 0) + m(3, 0), x * m(0, 1) + y * m(1, 1) + m(3, 1));
}

// Bilinear mix of corners in the order (0, 0), (W, 0), (0, H), (W, H); s runs along the width and
// t along the height.
cVec2 Blend(const cVec2 (&c)[4], float s, float t) {
    return (c[0] * (1 - s) + c[1] * s) * (1 - t) + (c[2] * (1 - s) + c[3] * s) * t;
}

cVec2 Warped(const TexturePattern* p, cVec2 uv) {
    if (p == nullptr || p->Grid == nullptr) return uv;
    return uv + p->Grid->GetDistortion(uv.x, uv.y);
}

} // namespace

// Spans the view with a grid whose vertices carry distorted texture coordinates for material and
// mask. The distortion is sampled at the vertices alone and interpolated between them, hence the
// fine cells.
void CreateGridMesh(TexturePattern* mtl, TexturePattern* mask) {
    delete GridMesh;
    GridMesh = nullptr;
    const float W = InitVP.width, H = InitVP.height;
    const float xs[4] = {0, W, 0, W}, ys[4] = {0, 0, H, H};
    cVec2 m[4], k[4];
    for (int c = 0; c < 4; ++c) {
        m[c] = Through(TransMtl.M, xs[c], ys[c]);
        k[c] = Through(TransMask.M, xs[c], ys[c]);
    }
    const float across = (m[1] - m[0]).Length(), down = (m[2] - m[0]).Length();
    // Tested before the casts below, as converting infinity or NaN to int is undefined.
    if (!std::isfinite(across) || !std::isfinite(down)) return;
    // An image repeated many times across the view would ask for millions of cells; beyond
    // kMaxCells a side the cells only get larger than 1/64 of a repeat.
    // At least one cell a side, so a repeat smaller than 1/64 of the view still shows.
    const int cols = std::clamp(int(std::floor(64 * across)), 1, kMaxCells);
    // 64 cells per repeat: a height of 2.5 repeats gives 160 rows, 0.01 gives 1 and 20 gives 1024.
    const int rows = std::clamp(int(std::floor(64 * down)), 1, kMaxCells);
    auto* mesh = new StaticMesh;
    mesh->create((rows + 1) * (cols + 1), 6 * rows * cols, comms::cVertex::PositionColoredTextured2::FormatID);
    auto* v = reinterpret_cast<comms::cVertex::PositionColoredTextured2*>(mesh->getVertexData());
    for (int i = 0; i <= rows && v != nullptr; ++i)
        for (int c = 0; c <= cols; ++c) {
            // The last row and column lie on the view's edge.
            const float s = float(c) / float(cols), t = float(i) / float(rows);
            auto& out = v[i * (cols + 1) + c];
            out.Pos = cVec3(s * W, H - t * H, 0);
            out.Color = 0xFFFFFFFFu;
            out.TexCoord0 = Warped(mtl, Blend(m, s, t));
            out.TexCoord1 = Warped(mask, Blend(k, s, t));
        }
    if (unsigned* idx = mesh->getIndices4(); idx != nullptr)
        for (int i = 0; i < rows; ++i)
            for (int c = 0; c < cols; ++c) {
                // With 2 columns, cell 1 of row 0 has a = 1 and b = 4, giving triangles 1, 2, 4
                // and 2, 5, 4 that share a diagonal.
                const unsigned a = unsigned(i * (cols + 1) + c), b = a + unsigned(cols) + 1;
                unsigned* q = idx + 6 * (i * cols + c);
                q[0] = a, q[1] = a + 1, q[2] = b, q[3] = a + 1, q[4] = b + 1, q[5] = b;
            }
    mesh->setNVert((rows + 1) * (cols + 1));
    mesh->setNInd(6 * rows * cols);
    mesh->setNPri(2 * rows * cols);
    mesh->unlock();
    GridMesh = mesh;
}

void CreateGridMesh2(TexturePattern*, TexturePattern*) {}

// Rebuilds the mesh when matrices or patterns change, then applies one step of a distortion drag.
// The step works on the mask or the material, whichever is being navigated, and shows in the mesh
// at the next call.
void UpdateGridMesh(TexturePattern* mtl, TexturePattern* mask) {
    // Unsigned sums wrap without undefined behaviour; the pointers are included so that a change
    // of pattern counts even under equal matrices.
    const int key = int(uint32_t(GetMatrixHash(TransMask.M)) + uint32_t(GetMatrixHash(TransMtl.M)) +
                        uint32_t(reinterpret_cast<uintptr_t>(mtl)) + uint32_t(reinterpret_cast<uintptr_t>(mask)));
    if (key != pmmhash) {
        pmmhash = key;
        CreateGridMesh(mtl, mask);
    }
    const float now = comms::cTimer::GetTimeMs();
    bool pressed = Widgets::lPressed;
    // A released button or a gap of over 300 ms since the last call sets a new anchor, and this
    // call moves nothing.
    if (!pressed || now - g_LastDragCall > 300) {
        HaveuvStart = true;
        StartuvMX = Widgets::MouseX;
        StartuvMY = Widgets::MouseY;
        if (mtl != nullptr && mtl->Grid != nullptr) mtl->Grid->StartOfEdit.clear();
        pressed = false;
    }
    g_LastDragCall = now;
    const bool navMask = PenInterfaceFrameState::MtlNavyType != 0;
    TexturePattern* edited = navMask ? mask : mtl;
    const comms::cMat4& m = navMask ? TransMask.M : TransMtl.M;
    if (!pressed) TPuvChanged = false;
    if (edited == nullptr || edited->Grid == nullptr) return;
    if (!pressed || !HaveuvStart || GeneralPen::DistortMode == 0) return;
    const float sx = float(StartuvMX), sy = float(StartuvMY);
    if (_SHIFT()) {
        // Done once per drag, before its first change.
        if (!TPuvChanged) DistortUndo::Drop(edited);
        edited->Grid->SmoothGrid(sx, sy, GeneralPen::PenRadius, m);
    } else {
        // Previous minus current, since a picture moves forward when its texture coordinates go
        // down. At a scale of 0.01, a move from 100 to 110 gives -0.1, and -0.06 after the factor
        // 0.6.
        const cVec2 d = Through(m, float(PrevuvMX), float(PrevuvMY)) - Through(m, float(Widgets::MouseX), float(Widgets::MouseY));
        if (d.Length() == 0) return;
        if (!TPuvChanged) DistortUndo::Drop(edited);
        edited->Grid->MoveGrid(sx, sy, GeneralPen::PenRadius, d * 0.6f, m);
    }
    edited->Grid->CreatePatches();
    // Makes the stored key stale, so the next call rebuilds the mesh with the changed grid.
    pmmhash++;
    TPuvChanged = true;
}
