#include "paint/tools/PenToolsInstall.h"

#include "MC/render/RenderRoomHooks.h"
#include "MC/tool/PickAcceptor.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "paint/brush/points/PaintPointHooks.h"
#include "paint/tools/Dependence.h"
#include "paint/tools/FillModificator.h"
#include "paint/tools/EraserTool.h"
#include "paint/tools/FillTool.h"
#include "paint/tools/FreezeTool.h"
#include "paint/tools/MeasureTool.h"
#include "paint/tools/PickTool.h"
#include "paint/tools/StdPenTool.h"
#include "paint/tools/SymmTransform.h"
#include "paint/tools/TopoSymmTool.h"
#include "paint/tools/CopyFaceToFace.h"
#include "paint/brush/PenHooks.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/ModificatorHooks.h"
#include "tools/curves/CurveToolHooks.h"
#include "ui/tools/FrameHooks.h"

void InstallPenToolServices() {
    PaintPointHooks::OperateDependence = [](float& f, ModPointInfo& p) { OperateDependence(f, p); };
    PaintPointHooks::OperateDependencePL = [](float& f, ModPointInfoPL& p) { OperateDependence(f, p); };
    FrameStepHooks::ClearDepHash = ClearDepHash;
    VoxelFrameStepHooks::ProcessStampMode = ProcessStampMode;
    VoxelFrameStepHooks::OnStampModeDraw = OnStampModeDraw;
    // The V, G and H picks whatever tool is active, and the cursor read-out of the status line.
    FrameStepHooks::DoPick = PickTool::DoPick;
    FrameStepHooks::DoPickDepth = PickTool::DoPickDepth;
    FrameStepHooks::DoPickLayer = PickTool::DoPickLayer;
    FrameStepHooks::PointPositionText = PointPositionText;
    // Sequences of the render room fly through the scene's stored views.
    RenderRoomHooks::CameraViewCount = [] { return StdPenTool::CamShortcuts.NValues; };
    RenderRoomHooks::CameraView = StdPenTool::CamShortcutView;
    // The topological symmetry: the parent list and face frames of the paint mesh, and the
    // pen's mirrored pass.
    PaintMeshHooks::CreateParentList = [](PolyMesh& mesh) { TopoSymmTool::CreateParentList(mesh, mesh.ParentList); };
    PaintMeshHooks::ClearFaceMap = CopyFaceToFace::Clear;
    PaintMeshHooks::ClearFillThumbnail = [] { FillTool::Preview.Clear(); };
    // A pick request of the old scene does not wait for a click in the new one.
    PaintMeshHooks::ClearPickAcceptor = [] { GlobalPickAcceptor = nullptr; };
    PenHooks::SymmCreateFromPick = [] { return SymmTransform::Current.CreateFromPick(); };
    PenHooks::SymmGetRotation = [](const comms::cVec3& p) { return SymmTransform::Current.GetRotation(p); };
    // The fill tool's pattern as the pen routines' global modificator (null while none is on).
    PaintPointHooks::GlobalModificator = []() -> const GlobalPointModifier* { return GLMOD; };
    ModificatorHooks::SymmCreateFromPick = [] { return SymmTransform::Current.CreateFromPick(); };
    ModificatorHooks::SymmTransformPt = [](const comms::cVec3& p) { return SymmTransform::Current.TransformPt(p); };
    ModificatorHooks::SymmTransformVec = [](const comms::cVec3& p, const comms::cVec3& v) {
        return SymmTransform::Current.TransformVec(p, v);
    };
    // The curve tool's erase and freeze strokes paint with these tools' point callbacks.
    CurveToolHooks::EraserModifyPoint = EraserTool::ModifyPoint;
    CurveToolHooks::EraserModifyPointPL = EraserTool::ModifyPointPL;
    CurveToolHooks::FreezeModifyPoint = FreezeTool::ModifyPoint;
    CurveToolHooks::FreezeModifyPointPL = FreezeTool::ModifyPointPL;
    CurveToolHooks::SetInvFreeze = [](bool on) { FreezeTool::InvFreeze = on; };
}
