// The plane tool's stroke step and selection: fitting the plane by two measuring passes, moving
// the points toward it, and the same for every symmetry copy with its own plane.
#include "paint/brush/surface/PlaneTool.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/platform/KeyState.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/MirrorCopies.h"
#include "paint/mesh/LayerInfo.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/SurfaceModificator.h"
#include "ui/tools/OptionsState.h"
#include "ui/widgets/Widgets.h"

PlaneTool m_PlaneTool;

namespace {

using SM = SurfaceModificator;

} // namespace

void PlaneTool::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    static CtrlFSliderRange extrusion{0, 20, 0, 1, 0};
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", NORM_SOURCE, "NORM_SOURCE", "NORM_SOURCE_ENUM", 0xFFFFFFFF);
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", PLANE_MODE, "PLANE_MODE", "PLANE_MODE_ENUM", 0xFFFFFFFF);
    BaseClass::StaticMode = true;
    RegisterValueMember<CtrlFSlider>(this, "CtrlFSlider", PlaneExtrusion, "PlaneExtrusion", &extrusion, 0xFFFFFFFF);
}

IconInfo PlaneTool::GetIconInfo() {
    IconInfo icon;
    icon.Index = 27;
    return icon;
}

void PlaneTool::CreateInterface(BaseWidget* parent) {
    Enumerator* source = ENUM.Get("NORM_SOURCE_ENUM");
    // Filled only while empty, so opening the interface again adds no duplicates. The order
    // matters: the code tests these choices by number, with CURR_POS as 1 and MOVE_TO as 2.
    if (source != nullptr && source->GetAmount() == 0) {
        source->Add("START_POS");
        source->Add("CURR_POS");
    }
    Enumerator* mode = ENUM.Get("PLANE_MODE_ENUM");
    if (mode != nullptr && mode->GetAmount() == 0) {
        mode->Add("MAKE_PLANAR");
        mode->Add("CUT_OFF");
        mode->Add("MOVE_TO");
    }
    if (PlaneToolHooks::AddToolClassPanel) PlaneToolHooks::AddToolClassPanel(parent, "PLANE_TOOL", this);
}

void PlaneTool::CreateToolset() {
    if (PlaneToolHooks::AddPenControls) PlaneToolHooks::AddPenControls();
    if (PlaneToolHooks::AddFlipper) PlaneToolHooks::AddFlipper();
    if (PlaneToolHooks::AddSlider) PlaneToolHooks::AddSlider("PLANE_DEGREE_SL", "PLANE_DEGREE_SL_HINT", 180, &Degree, 0, 1);
}

// A zero avgN means there is no plane yet. Then one pass sums the weighted normals and a second
// measures heights along the normalized sum, before the last pass moves the points. The result
// tells whether this call fitted a plane, not whether points moved.
bool PlaneTool::FitAndMove(const PointPass& apply, bool selection, bool extrude) {
    bool fitted = false;
    if (avgN.Length() == 0) {
        avgN = comms::cVec3::Zero;
        apply(ModifyPoint, false);
        if (avgN.Length() > 0) {
            avgN.Normalize();
            // A selection looks for the highest point, so it starts far below; a stroke sums from
            // 0.
            avgS = selection ? -1000000.f : 0.f;
            W = 0;
            apply(ModifyPoint1, false);
            // Turns the weighted sum into a mean: heights 2 and 5 with weights 1 and 0.5 sum to
            // 4.5, and 4.5 / 1.5 gives 3. When the maximum is taken W stays 0 and the division is
            // skipped.
            if (W > 0) avgS /= W;
            // The offset is measured on unscaled positions, so the extrusion is divided by the
            // mesh scale: 4 at scale 2 shifts the plane by 2.
            if (extrude && PMS.Scale != 0) avgS += PlaneExtrusion / PMS.Scale;
            fitted = true;
        }
    }
    // A plane through the origin (offset 0) is a plane like any other: only a missing plane
    // leaves the points where they are.
    if (avgN.Length() > 0) apply(ModifyPoint2, true);
    return fitted;
}

// The point routines read their plane from the shared statics, so each copy's plane is loaded into
// them, used and stored back, and the main plane is restored at the end.
void PlaneTool::MoveCopies(const PointPass& apply, const PointCollect& collect, bool selection, bool refit) {
    const comms::cVec3 mainN = avgN;
    const float mainW = W, mainS = avgS;
    ForEachMirrorCopy([&](int c) {
        // The points under this copy must be gathered before any pass runs over them.
        collect();
        avgN = _avgN[c];
        W = _W[c];
        avgS = _avgS[c];
        // A refit follows the main side: when that fitted a new plane the copies measure anew,
        // otherwise they go on with the plane stored at an earlier step.
        if (refit) avgN = comms::cVec3::Zero;
        FitAndMove(apply, selection, false);
        _avgN[c] = avgN;
        _W[c] = W;
        _avgS[c] = avgS;
    });
    // Each copy keeps its own offset: a mirror about a centre off the origin has another one.
    avgN = mainN;
    W = mainW;
    avgS = mainS;
}

void PlaneTool::StrokeStep(const PointPass& apply, const PointCollect& collect) {
    // Ctrl makes the planar mode one-sided too; the other two modes always are.
    CutMode = _CTRL() || PLANE_MODE != 0;
    if (_SHIFT()) {
        // Smoothing runs with channel 0 on and channels 1 and 3 off, for the main side and each
        // copy; the user's switches are put back afterwards.
        const bool c0 = GeneralPen::EnableChannel[0], c1 = GeneralPen::EnableChannel[1], c3 = GeneralPen::EnableChannel[3];
        GeneralPen::EnableChannel[0] = true;
        GeneralPen::EnableChannel[1] = GeneralPen::EnableChannel[3] = false;
        SmoothMod.Apply();
        ForEachMirrorCopy([&](int) {
            collect();
            SmoothMod.Apply();
        });
        GeneralPen::EnableChannel[0] = c0;
        GeneralPen::EnableChannel[1] = c1;
        GeneralPen::EnableChannel[3] = c3;
        return;
    }
    // With CURR_POS the plane is fitted at every step; with START_POS the one from the first step
    // lasts until the button is released.
    if (NORM_SOURCE == 1) avgN = comms::cVec3::Zero;
    const bool multiCore = AppOptionsFrameState::UseMultiCore;
    // The measuring passes sum into the statics without locks: one thread; the move may spread.
    const PointPass measured = [&](fnModPoint routine, bool undo) {
        // Uses the saved option, not the live one, which an earlier measuring pass has already
        // switched off.
        AppOptionsFrameState::UseMultiCore = routine == ModifyPoint2 ? multiCore : false;
        apply(routine, undo);
    };
    const bool fitted = FitAndMove(measured, false, true);
    MoveCopies(measured, collect, false, fitted);
    AppOptionsFrameState::UseMultiCore = multiCore;
}

void PlaneTool::Process() {
    // Refreshed on every call because the move divides by it; without a current layer the last
    // value stays.
    if (OneLayerInfo* layer = PMS.GetLayer(PMS.CurrLayer)) DepthM = layer->DepthTransparency;
    if (!Widgets::lPressed) {
        // Releasing the button ends the stroke: the next press finds no plane and fits one, which
        // makes the copies refit as well.
        avgN = comms::cVec3::Zero;
        return;
    }
    if (!BasicTool::Pick.Hit || BasicTool::Locked) return;
    StrokeStep([](fnModPoint routine, bool undo) { SM::ApplyModFunfcion(routine, undo, false); }, SM::CreateVertList);
}

void PlaneTool::OnRectSelectionEnd(Rct r) {
    const bool ignoreBack = SM::IgnoreBackFaces;
    // Holds for the main pick and the copies' picks alike, and is put back once both are done.
    SM::IgnoreBackFaces = true;
    if (NORM_SOURCE == 1) avgN = comms::cVec3::Zero;
    const PointPass inRect = [r](fnModPoint routine, bool undo) { SM::ApplyModFunfcionInRect(routine, r, 0, undo); };
    SM::CreateRectPick(r);
    // No extrusion here: the selection's plane sits at the measured height.
    const bool fitted = FitAndMove(inRect, true, false);
    MoveCopies(inRect, [r] { SM::CreateRectPick(r); }, true, fitted);
    SM::IgnoreBackFaces = ignoreBack;
}
