/*
 * Fills the hook pointers through which the paint, pen, voxel, navigation and pixel storage code
 * calls into the interface. Functions whose signature fits are assigned directly, and the others
 * are wrapped in small lambdas that capture nothing. The hooks hold no state of their own: they
 * reach the interface's live variables and its instance when they are used. The installation must
 * run before the first use that relies on a hook, and repeating it stores the same targets again.
 */
#include "ui/interface/ViewsInstall.h"

#include "MC/tool/VoxelInterfaceHooks.h"
#include "framework/render/CursorPos.h"
#include "paint/brush/PenHooks.h"
#include "paint/brush/points/PaintPointHooks.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PickHooks.h"
#include "paint/layers/PixStorage.h"
#include "paint/modificator/ModificatorHooks.h"
#include "ui/interface/BaseSnap.h"
#include "ui/interface/PenInputModes.h"
#include "ui/interface/PenInterface.h"
#include "ui/interface/SceneUnits.h"
#include "ui/interface/TexPreview.h"
#include "ui/interface/TexPreviewMapping.h"
#include "ui/options/NaviHooks.h"

void InstallViewsHooks() {
    CursorHooks::SnapToOrivVerts = SnapToOrivVerts;
    PaintMeshHooks::ClearHideHistory = ClearHideHistory;
    PaintMeshHooks::RecreateTexPreview = RecreateTexPreview;
    PaintPickHooks::CalcPV_UV = [](float x, float y) { return CalcPV_UV(x, y); };
    // These are addresses, not copies, so a reader sees the current base UV each time.
    PaintPickHooks::BaseUVX = &BaseUVX;
    PaintPickHooks::BaseUVY = &BaseUVY;
    PenHooks::UVToS = [](comms::cVec3& p) { UVToS(p); };
    PaintPointHooks::UVSToS = UVSToS;
    // SToUV converts its argument in place, while the hook takes two numbers and returns the
    // result, so a local point carries the value across.
    ModificatorHooks::SToUV = [](float x, float y) {
        comms::cVec2 p(x, y);
        SToUV(p);
        return p;
    };
    VoxelInterfaceHooks::DefineSceneUnits = DefineSceneUnits;
    VoxelInterfaceHooks::DefineScaleCorrespondence = DefineScaleCorrespondence;
    // The instance is looked up on each call, not at installation, so no pointer to it is kept in
    // the hook.
    NaviPassHooks::IsInTexPreview = [](int x, int y) { return PenInterface::instance()->IsInTexPreview(x, y); };
    NaviPassHooks::MoveTexPreview = [](const comms::cVec2& d) { PenInterface::instance()->MoveTexPreview(d); };
    NaviPassHooks::ScaleTexPreview = [](const comms::cVec2& d) { PenInterface::instance()->ScaleTexPreview(d); };
    PixStorageHooks::GetTexViewState = [](float& shiftU, float& shiftV, float& scaleUV) {
        shiftU = ShiftU;
        shiftV = ShiftV;
        scaleUV = ScaleUV;
    };
    PixStorageHooks::SToUVWith = SToUVWith;
}
