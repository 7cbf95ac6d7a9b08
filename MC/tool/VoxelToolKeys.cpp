// The voxel tool's key handler: surface freeze keys, the curve edit sub-modes, Enter as the
// apply key of the bas-relief, sketch, wrap, primitive, merge, cloth, axial and curve modes,
// hiding, the memory report and the layer dump, Esc and the curve point keys.
#include "MC/tool/VoxelInputHandling.h"
#include "MC/tool/VoxelSculptTool.h"

#include "MC/picking/VoxelPickHooks.h"
#include "MC/primitives/BasePrim.h"
#include "MC/tool/MeasureAndEstimate.h"
#include "MC/tool/RawMeshMerge.h"
#include "MC/tool/VoxelInputHooks.h"
#include "MC/tool/VoxelToolHooks.h"
#include "MC/tool/ext/VoxelExtension.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/KeyState.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

#include <cstdio>

namespace {

using S = VoxelSculptToolState;
using H = VoxelInputHooks;

// Turns key presses into actions of the voxel tool. OnKey offers the key to the current extension
// first, then runs a chain of independent tests on the key, the modifiers and the current mode;
// few of them return, so one press can pass through several blocks. The helpers above it do the
// longer jobs: dumping layers, merging a placed mesh, sweeping curves and picking a curve
// sub-mode. They share the tool's static state, above all the current volume, the mode and
// SomethingMerged, which the mode switch reads to decide whether work was left unapplied.
constexpr int kBackspace = 8, kEnter = 13, kEsc = 27, kDelete = 46, kF7 = 118;

bool Inverted() { return InvertedOperation() != 0; }

// The five layers around the picked height as bitmaps, and their heights in a text file.
void DumpLayers(VolumeObject& v) {
    // Without the hook the origin stands in for the picked point. The inverse transform then
    // brings the point into the volume's own space, where layers are counted.
    comms::cVec3 p = VoxelPickHooks::PickPoint != nullptr ? *VoxelPickHooks::PickPoint : comms::cVec3(0, 0, 0);
    v.TransformPtInv(p);
    // The cast drops the fraction towards zero: 41.7 gives 41, so the dump covers layers 39 to 43,
    // and file number 2 holds the picked one.
    const int y = static_cast<int>(p.y);
    char name[32];
    for (int i = 0; i < 5; ++i) {
        std::snprintf(name, sizeof name, "VoxLayers%d.bmp", i);
        v.StoreLayerToFile(static_cast<float>(y - 2 + i), name);
    }
    FILE* f = OpenFILE("VoxLayers.txt", "w");
    if (f == nullptr) return;
    std::fprintf(f, "0: %d\n1: %d\n2: %d\n3: %d\n4: %d\n", y - 2, y - 1, y, y + 1, y + 2);
    CloseFILE(f);
}

// On the first merge into a scene of unit scale the user may keep the placement's scale as the
// scene's scale correspondence.
void AskSceneScale() {
    // The zero start matters: without the SceneScale hook scale stays 0, fails the test against 1
    // below, and neither the question nor the count happens.
    float scale = 0, cellSize = 0;
    comms::cVec3 shift(0, 0, 0);
    if (LayerTreeHooks::SceneScale != nullptr) LayerTreeHooks::SceneScale(scale, shift, cellSize);
    if (S::NumMerges != 0 || scale != 1.0f) return;
    if (ShowModalMessageBox(TextManager::GetText("KEEP_SCALE_QUESTION"), " ", YesNo, 0, nullptr, nullptr, nullptr) == 1) {
        const comms::cMat4& m = S::LastDrawTM;
        // The length of the matrix's first row is taken as the scale, which presumes a uniform
        // one. With a first row (2, 0, 0) and a translation (10, 0, 4), s is 2 and the shift
        // passed on is (-5, 0, -2). The test s > 0 also guards the division.
        const float s = FastLength(comms::cVec3(m.m[0], m.m[1], m.m[2]));
        if (s > 0 && H::SetSceneScale != nullptr)
            H::SetSceneScale(s, comms::cVec3(m.m[12], m.m[13], m.m[14]) * (-1.0f / s));
    }
    // A refusal counts too, so the question is not repeated at the next merge.
    ++S::NumMerges;
}

void MergeRawMesh(VolumeObject& v) {
    S::SomethingMerged = true;
    MergeCurrRawMesh(v, ASIGN2());
    AskSceneScale();
}

// Enter in the curve modes: the brush stamped along the curves, or their tubes made volume.
void SweepCurves(SplineBox& box, VolumeObject* v) {
    // The brush run and the tube conversion exclude each other; only the conversion raises
    // RenderStamp here.
    const bool inverted = Inverted();
    if (S::RunBrushAlongCurve) {
        box.RunBrush(v, S::Spacing, S::RotateAlongMotion ? 1.0f : 0.0f, S::PosJitter, S::RotJitter, S::RadiusJitter,
                     S::DepthJitter, inverted);
        return;
    }
    box.ToBody(v, inverted);
    ++VolumeObject::RenderStamp;
}

// Rows 3 to 6: one curve edit sub-mode on, the others off.
bool CurveSubMode(unsigned char key) {
    // Only capital letters match. Null means the key is no sub-mode key, and OnKey goes on with
    // its other tests.
    bool* mode = key == 'Q' ? &S::cmExtrudeMode : key == 'W' ? &S::cmMoveMode : key == 'R' ? &S::cmRotateMode
                                                : key == 'E' ? &S::cmScaleMode : nullptr;
    if (mode == nullptr) return false;
    // The reset has to precede the assignment, or it would switch off the mode just chosen.
    ZeroQWE();
    *mode = true;
    return true;
}

}  // namespace

// True means the key is used up: the extension took it, a curve sub-mode was set, a plain X, Y or
// Z came in mode 37, or Ctrl+M was pressed. An Enter that applied something still returns false.
bool VoxelSculptTool::OnKey(char pressed) {
    if (VoxelExtension::Current != nullptr && VoxelExtension::Current->OnKey(pressed)) return true;
    if (BaseClass::InvisibleMode) return false;
    const unsigned char key = static_cast<unsigned char>(pressed);
    // The mode and the volume are read once. When Enter in mode 23 or 24 switches to 21, the later
    // tests still see the old mode, so the same press is not handled again as a key of mode 21.
    const int mode = CurrentMode;
    VolumeObject* v = CurVObj;
    const bool surfaceTool = IsSurfaceToolMode(mode);
    const bool enter = key == kEnter;
    if (v != nullptr && surfaceTool && _CTRL() && _SHIFT() && _KEY(73)) v->InvertSurfFreeze();
    if (v != nullptr && surfaceTool && _CTRL() && _KEY(68)) v->UnfreezeSurf();
    if (mode == 32 && CurveSubMode(key)) return true;
    if (enter && mode == 25 && v != nullptr) {
        // The pivots are copied, so the transform into volume space leaves the handler's own
        // points alone. The direction is normalized: (0, 0, 0) and (0, 0, 5) give (0, 0, 1).
        comms::cVec3 a = SHandler.Pivot1, b = SHandler.Pivot2;
        v->TransformPtInv(a);
        v->TransformPtInv(b);
        v->Barelief(a, (b - a).ToNormal(), BareliefCoef);
    }
    if (enter && mode == 31 && v != nullptr)
        v->CreateSketch(SketchPreSmoothSteps, SketchBevel ? 1 + SketchSoftness : 0);
    if (enter && mode == 23 && v != nullptr) {
        // ApplyWrap must run before the switch, since leaving mode 23 discards the preview.
        // SomethingMerged must be set before it too, or the switch would ask whether to apply the
        // wrap.
        WrapParams.ApplyWrap(v);
        SomethingMerged = true;
        SetCurrentMode(21, true);
    }
    if (key == 'X' && _CTRL()) {
        if (_SHIFT())
            InvertHide();
        else
            UnhideAll();
    }
    if (mode == 37 && !_CTRL() && (key == 'X' || key == 'Y' || key == 'Z')) return true;
    if (enter && mode == 37 && PrimParam != nullptr && v != nullptr) {
        PrimParam->CreateObject(v, InvertedOperation());
        v->CalcCellsAABB();
    }
    if (key == 'M' && _CTRL()) {
        if (v != nullptr) v->PrintMemUsageReport();
        return true;
    }
    if (key == kF7 && _CTRL() && _SHIFT() && v != nullptr) DumpLayers(*v);
    // Mode 16 counts as a surface tool whatever the volume's kind, so Enter there runs this block
    // and may also reach the last one.
    if (enter && surfaceTool && !Widgets::lPressed && v != nullptr && !v->InCache) {
        if (v->PickPool != nullptr) v->ClearSegSelection(*v->PickPool, true);
        v->ApplyMeshChange(false);
        SHandler.InitTransform();
    }
    if (mode == 30) {
        if (!enter || CurrRawMesh == nullptr || v == nullptr) return false;
        MergeRawMesh(*v);
    }
    if (mode == 39) {
        if (!enter || CurrRawMesh == nullptr || v == nullptr) return false;
        // The thickness is split three to one: a ClothThickness of 4 gives 3 inside and 1 outside.
        if (VoxelToolHooks::MergeModelShellSymm != nullptr)
            VoxelToolHooks::MergeModelShellSymm(*v, CurrRawMesh, LastDrawTM, Inverted(), 0.75f * ClothThickness,
                                                0.25f * ClothThickness, false, 0, -1);
    }
    if (mode == 24) {
        if (!enter) return false;
        // Set before the switch so that leaving mode 24 does not offer to apply the axial copies a
        // second time.
        SomethingMerged = true;
        if (v != nullptr) APPLY_AXIAL(v);
        SHandler.InitTransform();
        SetCurrentMode(21, true);
    }
    if (mode == 32 || mode == 38) {
        SplineBox& box = mode == 38 ? TextBox : CurvesBox;
        if (enter && v != nullptr) SweepCurves(box, v);
        if (key == kEsc) {
            // Esc works in two steps: with a point selected it only drops the selection, and the
            // next Esc clears all curves of the box.
            if (box.CurrPoint == -1)
                box.Clear();
            else
                box.CurrPoint = -1;
            ++VolumeObject::RenderStamp;
        }
        if (key == kBackspace) box.DelLastPoint();
        if (key == kDelete && box.CurrPoint != -1) box.DelPoint(box.CurrPoint);
    }
    if (mode == 16 && _KEY(kEnter) && v != nullptr && !v->SurfMode && !v->InCache) {
        TRN_Changed = false;
        if (v->PickPool != nullptr) v->ClearSegSelection(*v->PickPool, false);
    }
    return false;
}
