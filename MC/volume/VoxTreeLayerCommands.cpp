// Layer commands of the layer menu that bring points and models in, close holes, start the
// voxel tool's transform modes, export curve profiles and remesh the surface with quads.
#include "MC/volume/CommandDialogs.h"
#include "MC/volume/LayerCommandHooks.h"
#include "MC/volume/LayerCommandParams.h"
#include "MC/volume/LayerPanelState.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/ParallelVOB.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cLog.h"
#include "framework/platform/cTimer.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/Widgets.h"

#include <memory>

namespace {

// These numbers go through SwitchTool to LayerTreeHooks::SetCurrentMode, so they must stay equal
// to the mode numbers that hook understands.
constexpr int kModeTransform = 21;
constexpr int kModeAxial = 24;
constexpr int kModeMerge = 30;

// Returns `present` unchanged, so the check can sit inside a condition; the warning is logged only
// when the service is absent.
bool Available(bool present, const char* service) {
    if (!present) comms::cLog::Warning("%s is not available", service);
    return present;
}

// Without the hook the mode stays as it is and nothing is logged, unlike the services checked with
// Available.
void SwitchTool(int mode) {
    if (LayerTreeHooks::SetCurrentMode != nullptr) LayerTreeHooks::SetCurrentMode(mode, true);
}

// A zero vector comes back unchanged instead of being divided by zero; ExportCurveProfile relies
// on that to notice a cross product of parallel vectors.
comms::cVec3 FastNormalized(comms::cVec3 v) {
    const float s = v.LengthSq();
    return s > 0 ? v * FastInvSqrt(s) : v;
}

// The mean of the volume's surface vertices (zero without any).
comms::cVec3 SurfaceCentre(VolumeObject& v) {
    comms::cVec3 sum(0, 0, 0);
    long long n = 0;
    // The mean is taken over stored vertices, so a vertex kept in several cells counts once for
    // each of them. Cells without Attrib add nothing.
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* c) {
        if (c->Attrib == nullptr) return;
        for (int i = 0; i < c->Attrib->Vertices.NValues; ++i) sum += c->Attrib->Vertices[i].Pos;
        n += c->Attrib->Vertices.NValues;
    });
    return n > 0 ? sum * (1.0f / static_cast<float>(n)) : sum;
}

// The quad remeshing of the layer's surface; `merge` hands the cluster remesher's result to the
// layer's merge of the retopology mesh.
void RunQuadrangulation(VoxTreeBranch& layer, long long afterAction, bool merge) {
    // The action is stored before either route is chosen. On the edge-loop route `merge` is not
    // looked at, so this value is all that tells the wizard what should follow.
    if (LayerCommandHooks::QuadAfterAction != nullptr) *LayerCommandHooks::QuadAfterAction = static_cast<int>(afterAction);
    VolumeObject::SetCur(&layer);
    EnsureFinishedPVB();
    const bool edgeLoops = LayerCommandHooks::EdgeLoopFriendlyQuadrangulation != nullptr &&
                           *LayerCommandHooks::EdgeLoopFriendlyQuadrangulation;
    if (edgeLoops) {
        if (!Available(LayerCommandHooks::EdgeLoopQuadParams != nullptr && LayerCommandHooks::QuadWizard1 != nullptr,
                       "The quad wizard") ||
            !LayerCommandHooks::EdgeLoopQuadParams())
            return;
        CurVObj = layer.Volume;
        LayerCommandHooks::QuadWizard1();
        return;
    }
    if (ShowCommandBox("QuadranParams", " ", true, &VxQPR) != 1) return;
    CurVObj = layer.Volume;
    if (!Available(LayerCommandHooks::MakeQuads != nullptr, "The cluster quad remesher")) return;
    // The second argument is always odd: a smoothing degree of 0 gives 1, and a degree of 2 gives
    // 5.
    LayerCommandHooks::MakeQuads(VxQPR.IntermediateMillions, 2 * VxQPR.NrmSmoothingDegree + 1);
    // With `merge` set, the retopology tool is active only for the merge, because
    // QuadrangulateAndMerge2 ends by activating StdPen.
    BasicTool::ActivateTool("RetopoTool");
    if (merge) layer.QuadrangulateAndMerge2(afterAction);
}

} // namespace

void VoxTreeBranch::ImportModel() {
    EnsureFinishedPVB();
    SwitchTool(kModeMerge);
    if (Available(LayerCommandHooks::ChooseMergeModel != nullptr, "The model choice")) LayerCommandHooks::ChooseMergeModel();
}

void VoxTreeBranch::ImportPointsCloud() {
    EnsureFinishedPVB();
    if (Volume == nullptr || !Available(LayerCommandHooks::GetCloudReaderFromDialog != nullptr, "Point cloud import") ||
        !Available(LayerCommandHooks::CreateSphere != nullptr, "Point cloud import"))
        return;
    // The unique_ptr owns the reader, so it is freed on every way out, including a cancelled
    // parameter dialog. A null reader ends the command before any setting is touched.
    std::unique_ptr<PointCloudReader> reader(LayerCommandHooks::GetCloudReaderFromDialog());
    if (reader == nullptr) return;
    bool* const cuda = LayerCommandHooks::UseCUDA;
    const bool savedCuda = cuda != nullptr && *cuda;
    // The flag is off for the whole import and gets its saved value back after the loop. Code
    // added in between must not return early, or the flag would stay off.
    if (cuda != nullptr) *cuda = false;
    if (ShowCommandBox("PointsCloudParams", "", true, &CLParams) == 1) {
        float t = comms::cTimer::GetTimeMs();
        int last = 0;
        comms::cVec3 p;
        while (reader->Next(p)) {
            // The scale applies to the position only, not to the radius: with scale 10 and radius
            // 2, the point (1, 0, 0) becomes a sphere of radius 2 at (10, 0, 0).
            LayerCommandHooks::CreateSphere(*Volume, p * CLParams.CloudScale, CLParams.CloudSphereRadius);
            const int progress = reader->Progress();
            const float now = comms::cTimer::GetTimeMs();
            // Redrawing for every point would slow the import, so it waits for more than 5 units
            // of progress or more than a second. After a redraw at 10, progress 15 does not
            // trigger one but 16 does.
            if (progress - last > 5 || now - t > 1000) {
                if (LayerCommandHooks::FrameUpdate != nullptr) LayerCommandHooks::FrameUpdate();
                BasicTool::ShowProgress(progress, 100, "PCloudProgress");
                last = progress;
                t = now;
            }
            // Stopping here keeps the spheres added so far and still reaches the line that
            // restores the flag.
            if (comms::cInput::IsDownAcquire(0)) break;
        }
    }
    if (cuda != nullptr) *cuda = savedCuda;
}

void VoxTreeBranch::CloseHoles() {
    EnsureFinishedPVB();
    if (Volume == nullptr || Volume->InCache) return;
    // A volume in surface mode has to return to voxels before its holes are closed; if the user
    // declines, it is left untouched.
    if (Volume->SurfMode) {
        if (!Ask("ToVoxelModeQuest", " ")) return;
        LeaveSurfaceMode(*Volume);
    }
    if (Available(LayerCommandHooks::CloseInnerHoles != nullptr, "Closing holes")) LayerCommandHooks::CloseInnerHoles(*Volume);
}

void VoxTreeBranch::TransformIt() {
    VolumeObject::SetCur(this);
    SwitchTool(kModeTransform);
}

void VoxTreeBranch::ApplyAxialSymmetry() {
    VolumeObject::SetCur(this);
    SwitchTool(kModeAxial);
}

void VoxTreeBranch::ExportCurveProfile() {
    EnsureFinishedPVB();
    if (Volume == nullptr) return;
    VolumeObject::SetCur(this);
    // Active stays set while the dialog is open and during the export, and is cleared at the end
    // whether or not the dialog was accepted.
    CPeriod.Active = true;
    Widgets::lPressed = Widgets::rPressed = false;
    if (LayerCommandHooks::FrameUpdate != nullptr) LayerCommandHooks::FrameUpdate();
    if (ShowCommandBox("ExportCurvesParams", "ExportSplineProfile", true, &CPeriod) == 1 &&
        Available(LayerCommandHooks::SaveCurveProfile != nullptr, "Saving curve profiles")) {
        const comms::cVec3 p(CPeriod.PeriodX, CPeriod.PeriodY, CPeriod.PeriodZ);
        const float d = p.LengthSq();
        // A period of (0, 0, 4) gives d = 16, inv = 0.25, n = (0, 0, 1) and length = 4. A zero
        // period leaves n and length at zero rather than dividing by zero.
        const float inv = d > 0 ? FastInvSqrt(d) : 0;
        const comms::cVec3 n = d > 0 ? p * inv : p;
        const float length = d > 0 ? 1 / inv : 0;
        // The shift that brings the mean surface vertex to the middle of one period, (0, 0, 2) for
        // a period of (0, 0, 4).
        const comms::cVec3 t = n * (length / 2) - SurfaceCentre(*Volume);
        comms::cMat4 a = Volume->Transform * comms::cMat4().Translation(t);
        comms::cVec3 u = FastNormalized(comms::cVec3::Cross(comms::cVec3::AxisX, p));
        // A period along X makes the first cross product zero, so Z is used instead: (4, 0, 0)
        // then gives u = (0, -1, 0).
        if (u.LengthSq() == 0) u = FastNormalized(comms::cVec3::Cross(p, comms::cVec3::AxisZ));
        const comms::cVec3 v = FastNormalized(comms::cVec3::Cross(p, u));
        // v, n and u fill the first three columns, which makes the period direction the second
        // axis. A zero period makes all three zero and the matrix singular, hence the identity as
        // fallback.
        const comms::cMat4 columns(v.x, n.x, u.x, 0, v.y, n.y, u.y, 0, v.z, n.z, u.z, 0, 0, 0, 0, 1);
        comms::cMat4 b;
        if (!comms::cMat4::Invert(columns, &b)) b = comms::cMat4::Identity;
        // One period is scaled to unit length, by 0.25 for a length of 4.
        if (length > 0) b = b * comms::cMat4().Scaling(1 / length);
        a = a * b;
        LayerCommandHooks::SaveCurveProfile(*Volume, a, static_cast<unsigned int>(comms::cTimer::GetTimeMs()));
    }
    CPeriod.Active = false;
}

// -1 is the action stored when nothing is merged; the menu's merge lines pass 0, 1 or 2 instead.
void VoxTreeBranch::Quadrangulate() { RunQuadrangulation(*this, -1, false); }

void VoxTreeBranch::Quadrangulate2(long long afterAction) { RunQuadrangulation(*this, afterAction, true); }

void VoxTreeBranch::QuadrangulateAndMerge(long long afterAction) { Quadrangulate2(afterAction); }
