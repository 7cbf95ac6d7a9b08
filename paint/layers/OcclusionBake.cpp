// The occlusion bake: the mesh lit from each direction in turn through a depth buffer, the light
// reaching every texel and grid point summed, normalised to grey levels and smoothed.
#include "paint/layers/OcclusionTool.h"

#include "framework/platform/cInput.h"
#include "paint/layers/LayerWalks.h"
#include "paint/layers/OcclusionDirections.h"
#include "paint/layers/OcclusionHooks.h"
#include "paint/layers/OcclusionPasses.h"
#include "paint/layers/OcclusionRaster.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

using comms::cVec3;

namespace {

constexpr int kSide = 2048;
constexpr int kEscape = 0;

int Ask(const char* textId, const char* captionId, ClassArray<_str>& buttons) {
    const std::string text = TextManager::GetText(textId);
    const std::string caption = captionId[0] != '\0' ? TextManager::GetText(captionId) : "";
    return ShowModalMessageBox(text.c_str(), caption.c_str(), buttons, 0, nullptr, nullptr, nullptr);
}

// False when the user declines to bake with locked faces, which shadow the others but receive
// nothing.
bool AcceptLockedFaces(PolyMesh& m) {
    for (int face = 0; face < m.Faces.NValues; ++face) {
        const OneFace& f = m.Faces[face];
        if (f.Visible && !f.Editable) return Ask("WARN_CAST_ACCEPTOR", "", YesNo) == 1;
    }
    return true;
}

cVec3 CentreOf(PolyMesh& m) {
    if (m.Verts.NValues == 0) return cVec3(0, 0, 0);
    cVec3 lo(FLT_MAX, FLT_MAX, FLT_MAX), hi(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (int i = 0; i < m.Verts.NValues; ++i) {
        const cVec3 p(m.Verts[i].x, m.Verts[i].y, m.Verts[i].z);
        lo = cVec3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = cVec3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    return (lo + hi) * 0.5f;
}

// The projection of direction D: screen axes across it, the mesh fitted into the buffer with a
// margin.
void SetProjection(PolyMesh& m, const cVec3& D, const cVec3& centre) {
    cVec3 V = cVec3::Cross(D, cVec3::AxisX).ToNormal();
    // A direction along the x axis has no frame from it; the y axis gives one.
    if (V.LengthSq() == 0) V = cVec3::Cross(D, cVec3::AxisY).ToNormal();
    const cVec3 U = cVec3::Cross(V, D).ToNormal();
    float extent = 1e-20f;
    for (int i = 0; i < m.Verts.NValues; ++i) {
        const cVec3 d = cVec3(m.Verts[i].x, m.Verts[i].y, m.Verts[i].z) - centre;
        extent = std::max(extent, std::max(std::fabs(cVec3::Dot(U, d)), std::fabs(cVec3::Dot(V, d))));
    }
    const float s = float(double(float(kSide) / extent) / 2.1);
    mpoc_T = U * s;
    mpoc_B = V * s;
    mpoc_N = D * s;
    mp_Center = centre;
    mp_zLx = kSide;
}

enum class Stop { None, Discard, Finish };

// Escape held: the user may discard the bake, finish it with the directions done so far, or go on.
Stop AskToStop() {
    if (!comms::cInput::IsDownAcquire(kEscape)) return Stop::None;
    switch (Ask("STOP_OCCLUSSION", "STOP_OCCLUSSION_HDR", OkApplyCancel)) {
    case 1: return Stop::Discard;
    case 2: return Stop::Finish;
    default: return Stop::None;
    }
}

} // namespace

void OcclusionTool::CalcOcclusion(int count, int spread, int passes) {
    PolyMesh& m = PMS;
    if (!AcceptLockedFaces(m)) return;
    std::vector<float> depth(size_t(kSide) * size_t(kSide));
    const cVec3 centre = CentreOf(m);
    const int L = m.CurrLayer;
    OcclusionTexels texels(m, L);
    texels.Prepare();
    OcclusionGrids grids(m, L);
    grids.Prepare();
    const std::vector<cVec3> directions = ChooseOcclusionDirections(count, spread);
    const int n = int(directions.size());

    Widgets::lastKey = 0;
    Stop stop = Stop::None;
    for (int k = 0; k < n; ++k) {
        BasicTool::ShowProgress(k, n, TextManager::GetText("OCCLUSION_PROGRESS"));
        stop = AskToStop();
        if (stop != Stop::None) break;
        const cVec3& D = directions[size_t(k)];
        SetProjection(m, D, centre);
        std::fill(depth.begin(), depth.end(), -FLT_MAX);
        mp_Depth = depth.data();
        m.Apply_MT_Operation(0, RqZB, 0, 0);
        for (int face = 0; face < m.Faces.NValues; ++face) {
            if (!OcclusionReceives(m, face)) continue;
            if (m.Faces[face].PtArray != nullptr) {
                texels.Accumulate(face, D);
            } else {
                grids.Accumulate(face, D);
            }
        }
    }
    mp_Depth = nullptr;
    if (stop == Stop::Finish) passes = 0;
    if (stop != Stop::Discard) {
        texels.Normalize();
        for (int pass = 0; pass < passes; ++pass) {
            BasicTool::ShowProgress(pass, passes, TextManager::GetText("SMOOTH_PROGRESS"));
            for (int face = 0; face < m.Faces.NValues; ++face) {
                if (!OcclusionReceives(m, face)) continue;
                if (m.Faces[face].PtArray == nullptr) {
                    grids.Smooth(face);
                } else if (OcclusionHooks::SmoothFaceColorPL != nullptr) {
                    OcclusionHooks::SmoothFaceColorPL(face);
                }
            }
            grids.EndPass();
        }
        grids.Normalize();
    }
    // Everything the bake touched was backed up before it changed: one step for the texel blocks,
    // one for the face grids. A discarded bake leaves only empty blocks and entries, which its
    // steps take away again.
    m.DropFacesHistoryToUndo();
    if (stop == Stop::Discard) return;
    m.InvalidateLayer(L);
    m.SetAllDirty();
    m.UpdateDirtyFaces(false, -1);
}
