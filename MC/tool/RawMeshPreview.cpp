// The raw mesh of the merge and cloth modes: taking a mesh over, its placement every frame with
// the screen area it covers, and its preview drawn over the volume.
#include "MC/tool/VoxelSculptTool.h"

#include "ClassEngine/containers/cList.h"
#include "MC/picking/ScreenRects.h"
#include "MC/picking/VoxelPickHooks.h"
#include "MC/render/staticmesh/StaticFromRawMesh.h"
#include "MC/sculpt/SymmetryCopies.h"
#include "MC/surface/VoxMeshExport.h"
#include "MC/tool/RawMeshHooks.h"
#include "MC/tool/VoxelToolOptionHooks.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/CoreHooks.h"
#include "framework/core/cMath.h"
#include "framework/core/cVec4.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRender.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

using comms::cMat4;
using comms::cVec3;
using comms::cVec4;

bool PreviewMode(int mode) { return mode == 30 || mode == 39; }

// L x (world to volume) x C x (volume to world) for every symmetry copy C of the current volume.
template <class F>
void ForEachCopy(const cMat4& placement, F f) {
    comms::cList<cMat4> copies;
    CollectSymmTransform(copies);
    const VolumeObject* v = CurVObj;
    for (int i = 0; i < copies.Count(); ++i)
        f(v != nullptr ? placement * v->InvTransform * copies[i] * v->Transform : placement * copies[i]);
}

// A jitter angle: base + r * 2 * jitter - jitter with a fresh r.
float Jittered(float base, float jitter) { return base + comms::cMath::Rand01() * 2 * jitter - jitter; }

cMat4 Translation(const cVec3& t) { return cMat4().Translation(t); }

// The placement that follows the pen: the mesh in the surface frame under the pen, scaled to the
// pen radius, turned by the options' angles (jittered by the mouse position) and shifted by the
// options' shares of the mesh's box.
cMat4 PenPlacement() {
    using S = VoxelSculptToolState;
    const comms::cBounds& box = S::MeshAABB;
    const cMat4 shift = Translation(cVec3(box.maximum.x * S::ShiftX,
                                          (2 * PenFrameState::DeepDegree + S::ShiftY - 1) * box.maximum.y,
                                          box.maximum.z * S::ShiftZ));
    cVec3 t = cVec3::AxisX, n = cVec3::AxisY, b = cVec3::AxisZ;
    if (FrameStepHooks::GetTNB != nullptr) FrameStepHooks::GetTNB(t, n, b);
    cMat4 frame = cMat4::Identity;
    frame.SetRow(0, cVec4(t.x, t.y, t.z, 0));
    frame.SetRow(1, cVec4(n.x, n.y, n.z, 0));
    frame.SetRow(2, cVec4(-b.x, -b.y, -b.z, 0));
    frame.SetRow(3, cVec4(0, 0, 0, 1));
    comms::cMath::Randomize(static_cast<unsigned>(Widgets::MouseY * 379 + Widgets::MouseX));
    const float roll = Jittered(S::MrgRoll, S::MrgRollJitter);
    const float yaw = Jittered(S::MrgYaw, S::MrgYawJitter);
    const float pitch = Jittered(S::MrgPitch, S::MrgPitchJitter);
    const cMat4 rotation = cMat4().RotationXYZ(pitch, yaw, roll);
    const cMat4 scale = cMat4().Scaling(PenFrameState::PenRadius / S::ObjRadius);
    const cVec3 pick = VoxelPickHooks::PickPoint != nullptr ? *VoxelPickHooks::PickPoint : cVec3::Zero;
    return shift * rotation * frame * scale * Translation(pick);
}

void SetColour(int shader, const cVec4& colour) {
    const int var = IRS->GetShaderVarID(shader, "Color");
    if (var != -1) IRS->SetShaderVar(shader, var, colour);
}

void DrawCopies(StaticMesh& mesh, const cMat4& placement) {
    ForEachCopy(placement, [&](const cMat4& world) {
        comms::cRender::SetWorldMatrix(world);
        mesh.render();
    });
}

} // namespace

float VoxelSculptTool::MeasureRawMesh(const comms::cMeshConatainer& mesh) {
    if (mesh.Positions.Count() == 0) {
        const float big = std::numeric_limits<float>::max();
        MeshAABB = comms::cBounds(cVec3(big, big, big), cVec3(-big, -big, -big));
        ObjRadius = 1;
        return 0;
    }
    cVec3 lo = mesh.Positions[0], hi = lo;
    float axial = 0, radius = 0;
    for (int i = 0; i < mesh.Positions.Count(); ++i) {
        const cVec3& p = mesh.Positions[i];
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
        axial = std::max(axial, std::sqrt(p.x * p.x + p.y * p.y));
        radius = std::max(radius, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
    }
    MeshAABB = comms::cBounds(lo, hi);
    ObjRadius = axial > 0 ? axial : 1.0f;
    return radius;
}

void VoxelSculptTool::OpenRawMesh(comms::cMeshConatainer* mesh, bool flag) {
    ClearMeshes();
    VolumeObject::WholeDirty = true;
    CurrRawMesh = mesh;
    if (mesh == nullptr) return;
    RemoveEmpty(mesh);
    const float radius = MeasureRawMesh(*mesh);
    if (radius > 0) {
        CurrAngle = comms::cAngles(0, 0, 0);
        CurrScale = cVec3(150 / radius, 150 / radius, 150 / radius);
    }
    CurrMesh = flag ? CreateStaticFromRawMesh2(mesh) : CreateStaticFromRawMesh(mesh);
    MeshSquare = RawMeshProjSquare(mesh);
}

void VoxelSculptTool::OpenRawMesh(const char* path) {
    comms::cMeshConatainer* mesh = comms::cMeshIO::LoadMesh(path);
    if (mesh == nullptr) {
        // A model that cannot be read is refused whole: the mesh being placed stays.
        const std::string text = std::string("Can't load the model ") + (path != nullptr ? path : "") + ".";
        comms::cCoreHooks::ShowMessage(text.c_str(), "Error", 0);
        return;
    }
    OpenRawMesh(mesh, true);
}

void VoxelSculptTool::PreRenderRawMesh() {
    if (!Placer.Captured()) Placer.InitGlobalTransform();
    if (CurrMesh == nullptr || !PreviewMode(CurrentMode)) return;
    const cMat4 placement = TransformMode == 0 ? PenPlacement() : Placer.GlobalTransform;
    const cMat4 previous = LastDrawTM;
    LastDrawTM = placement;
    const AABoundBox box{MeshAABB.minimum, MeshAABB.maximum};
    for (const cMat4& l : {placement, previous})
        ForEachCopy(l, [&](const cMat4& world) { VolumeObject::DirtRect.Union(GetABRct(box, world)); });
    if (comms::cRender::GetInstance() != nullptr) comms::cRender::SetWorldMatrix(cMat4::Identity);
    UpdateCurveSets();
}

void VoxelSculptTool::RenderRawMesh() {
    if (CurrMesh != nullptr && PreviewMode(CurrentMode) && IsActive()) {
        comms::cRender::SetCullMode(comms::cCullMode::None);
        cMat4 placement = LastDrawTM;
        if (VoxelToolOptionHooks::ClothSimulationRuns != nullptr && VoxelToolOptionHooks::ClothSimulationRuns() &&
            CurrRawMesh != nullptr) {
            // The cloth's vertices are world positions after its physics step, so this frame
            // draws them unplaced.
            StepClothSimulation();
            delete CurrMesh;
            CurrMesh = CreateStaticFromRawMesh(CurrRawMesh);
            MeshSquare = RawMeshProjSquare(CurrRawMesh);
            placement = cMat4::Identity;
        }
        if (CurrMesh != nullptr) {
            const int shader = CurrMesh->getShader();
            if (RawMeshHooks::SetShaderDefaults != nullptr) RawMeshHooks::SetShaderDefaults(shader, 1.69f);
            // First the parts the volume hides, faintly, then the visible parts over them.
            SetColour(shader, cVec4(0, 0, 0, 0.2f));
            rsEnableZ(false);
            DrawCopies(*CurrMesh, placement);
            rsEnableZ(true);
            SetColour(shader, cVec4(1, 1, 1, 1));
            comms::cRender::SetCullMode(comms::cCullMode::None);
            DrawCopies(*CurrMesh, placement);
            comms::cRender::SetWorldMatrix(cMat4::Identity);
        }
    }
    RenderCurveHelpers();
    comms::cRender::SetCullMode(comms::cCullMode::None);
    if ((!AllowIncrementalRender() || VolumeObject::DirtRect.width > 0) && FrameStepHooks::RenderVisualGuides != nullptr)
        FrameStepHooks::RenderVisualGuides();
}
