/*
 * Connects the surface modificator to the subsystems that call it through function pointers, so
 * that they need not include it. One install function fills the hook tables for frame steps,
 * tools, picking, rendering, stroke curves and the paint mesh. Where signatures match, the
 * modificator's function is stored directly; elsewhere a small adapter fixes an argument, checks
 * for null or reshapes the result. The adapters keep no state of their own and read the
 * modificator's static members at the time of each call.
 */
#include "paint/modificator/ModificatorInstall.h"

#include "MC/picking/ScreenRects.h"
#include "MC/volume/VolumeHooks.h"
#include "framework/core/cVec4.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RenderSystemHooks.h"
#include "paint/brush/PenHooks.h"
#include "paint/brush/StrokeCurveHooks.h"
#include "paint/layers/OcclusionHooks.h"
#include "paint/mesh/MeshPick.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PickHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/RegionPass.h"
#include "paint/modificator/ScreenProjection.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/modificator/UVReference.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/ToolHooks.h"

using SM = SurfaceModificator;
using comms::cVec3;

namespace {

// The sum is not normalised. The returned count lets the caller form an average or see that the
// pick was empty, in which case the sum is zero.
int NearVertsNormalSum(cVec3& sum) {
    sum = cVec3::Zero;
    for (int k = 0; k < SM::NearVerts.NValues; ++k) sum += SM::NearVerts[k].Normal;
    return SM::NearVerts.NValues;
}

// Window pixels of a world point; false for a point in the camera's plane (w = 0).
bool ProjectToWindow(const cVec3& p, float* x, float* y) {
    // Points are row vectors, so w comes from the matrix's fourth column. It is tested before the
    // projection, and on false the outputs stay untouched. A point behind the camera has a nonzero
    // w and still passes.
    const comms::cMat4& m = *IRS->GetWorldViewProjTM();
    const float w = p.x * m(0, 3) + p.y * m(1, 3) + p.z * m(2, 3) + m(3, 3);
    if (w == 0) return false;
    cVec3 s = p;
    WorldToScreenSpace(s);
    *x = s.x;
    *y = s.y;
    return true;
}

// Moves the point only on a hit; on false it keeps its value.
bool PutOnSurface(cVec3& point, const cVec3& direction) {
    if (SM::M == nullptr) return false;
    // The mesh leaves the face as it was when nothing is hit, so it starts as "none".
    unsigned face = 0xFFFFFFFFu;
    const cVec3 hit = SM::M->PutPointOnSurface(point, direction, face, nullptr, false, false, false);
    // The face index, not the returned position, tells a hit from a miss.
    if (face == 0xFFFFFFFFu) return false;
    point = hit;
    return true;
}

} // namespace

// Must run before the hooks are used. It only assigns pointers, so running it again changes
// nothing.
void InstallSurfaceModificatorHooks() {
    // The mesh is attached when the frame step calls this, not at installation, which is why the
    // adapters here test for a null mesh.
    FrameStepHooks::SetModificatorMesh = [] { SM::M = &PMS; };
    // This hook has no fourth parameter, so it is fixed to false; the two GetTNB hooks below pass
    // the function on whole.
    FrameStepHooks::GetTNB = [](cVec3& t, cVec3& n, cVec3& b) { SM::GetTNB(t, n, b, false); };
    FrameStepHooks::DrawCubicCurvePreview = [](const cVec3& p) { SM::DrawCubicCurvePreview(p); };
    FrameStepHooks::PrepareCubic = SM::PrepareCubic;
    FrameStepHooks::GetDVToRode = [](const cVec3& p, float& u) { return SM::GetDVToRode(p, u); };
    FrameStepHooks::CreateVertList = SM::CreateVertList;

    OcclusionHooks::SmoothFaceColorPL = SmoothFaceColorPL;
    ToolRegistryHooks::NearVertsNormalSum = NearVertsNormalSum;
    ToolSelectionHooks::WorldToScreenSpace = WorldToScreenSpace;
    ToolSelectionHooks::WorldToScreenSpaceZ = WorldToScreenSpaceZ;
    ToolSelectionHooks::InitUVRef = InitUVRef;
    PickingHooks::WorldToScreenSpace = WorldToScreenSpace;
    RenderSystemHooks::s_Hooks.WorldToScreenSpace = ProjectToWindow;
    RenderSystemHooks::s_Hooks.PrepareWorldToScreenSpace = PrepareWorldToScreenSpace;
    SurfaceFrameHooks::GetTNB = SM::GetTNB;

    StrokeCurveHooks::PrepareCubic = SM::PrepareCubic;
    StrokeCurveHooks::GetCubicR = SM::GetCubicR;
    StrokeCurveHooks::GetCubicDV = SM::GetCubicDV;
    StrokeCurveHooks::GetRodeDir = SM::GetRodeDir;
    StrokeCurveHooks::GetTNB = SM::GetTNB;
    StrokeCurveHooks::PutPointOnSurface = PutOnSurface;

    // Gives the position saved for the vertex in the stroke's backup; with no record it returns
    // false and leaves pos unchanged.
    PaintPickHooks::StrokeBackupPos = [](unsigned vertex, cVec3& pos) {
        const VertexBackup* b = SM::Backup.get(vertex, 0, false);
        if (b != nullptr) pos = b->Pos;
        return b != nullptr;
    };
    // Hands out the flag's address, so the reader sees later changes without a new call.
    PaintPickHooks::FullUVPaintMode = &SM::FullUVPaintMode;
    PaintMeshHooks::NearFaces = [] { return &SM::NearFaces; };
    PaintMeshHooks::ClearSculptHash = SM::ClearSculptHash;
    PaintMeshHooks::ClearStrokeBackup = [] { SM::Backup.reset(); };
    // Looks up the current pick on each call and points into it, so the caller should ask again
    // rather than keep the pointer. Null means there is no pick.
    PenHooks::PickFace = []() -> int* { return SM::Pick != nullptr ? &SM::Pick->Face : nullptr; };
}
