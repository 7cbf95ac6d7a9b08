/*
 * Runs the pen part of one application frame, from the input state to the point, radius and
 * buttons that the stroke will use. RunPenSteps takes a snapshot of the input, updates hints,
 * panels, view and pivot, and goes through PickDriven when the mouse is over the model or strokes
 * are waiting. The snapshot and the pick are passed by reference, so an early step can take the
 * button away from later ones or move the point. The order of the calls therefore matters, and
 * some statics carry radius, drag and tablet state from frame to frame.
 */
#include "ui/tools/FramePenSteps.h"

#include "framework/platform/KeyState.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/platform/cThread.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "framework/render/cRender.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/FrameRules.h"
#include "ui/tools/FrameStep.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/OptionsState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/WidgetPaint.h"
#include "ui/widgets/Widgets.h"

namespace {

using H = FrameStepHooks;
using Pen = PenFrameState;
using SM = SurfaceModificatorState;
using Opt = AppOptionsFrameState;
using UI = PenInterfaceFrameState;

void Call(void (*f)()) {
    if (f) f();
}

void Set(float radius) {
    if (H::SurfaceModificatorSet) H::SurfaceModificatorSet(radius);
}

// The input of one frame, read once so that its steps agree even when a step clears the shared
// Widgets flags.
struct FrameInput {
    bool Navy = false, Left = false, Right = false, Ctrl = false, Escape = false, V = false, G = false, H = false;
    bool SymmetryPlacement = false;
};

FrameInput Snapshot() {
    // Starts ten seconds in the past, so Tab works at once when Alt has not been pressed yet.
    static int AltT = Widgets::ClockMs() - 10000;
    FrameInput in;
    // Also locks the tools for as long as the view is being navigated.
    in.Navy = BasicTool::Locked = _NAVY();
    in.Left = Widgets::lPressed;
    in.Right = Widgets::rPressed;
    in.Ctrl = _CTRL();
    in.Escape = _KEY(27);
    // With Ctrl held the pick keys are ignored, which leaves those combinations free.
    in.V = !in.Ctrl && _KEY(86);
    in.G = !in.Ctrl && _KEY(71);
    in.H = !in.Ctrl && _KEY(72);
    Pen::OpSign = in.Ctrl;
    const int now = Widgets::ClockMs();
    if (_ALT()) AltT = now;
    // Tab places the symmetry centre, but not right after Alt-Tab switched back to the window.
    int sinceAlt = now - AltT;
    // A clock that ran backwards gives a negative span, which is treated as a very long one so
    // that Tab is not blocked.
    if (sinceAlt < 0) sinceAlt = 10000000;
    in.SymmetryPlacement = !Opt::LockSymmetry && _KEY(9) && sinceAlt > 1500 && !_ALT();
    return in;
}

void StatusHint(bool shift) {
    if (!Opt::ShowHints || Bkgr1 == nullptr) return;
    const bool content = (H::HasFaces && H::HasFaces()) || (H::HasCubesInfo && H::HasCubesInfo());
    const char* hint = "WELCOME";
    if (content) {
        if (H::PenHasEnabledPattern && H::PenHasEnabledPattern())
            hint = "DEFAULT_MTL_HINT";
        else
            hint = shift ? "DEFAULT_SHIFT_HINT" : "DEFAULT_HINT";
    }
    // An active tool's own hint replaces the general one, but only if it is not empty.
    if (BasicTool::SomeToolIsActive()) {
        const char* work = BasicTool::ActiveTool()->GetWorkHint();
        if (work && work[0]) hint = work;
    }
    Bkgr1->SetHint(hint);
}

void ChannelPanels() {
    if (H::EnableChannelInterface == nullptr) return;
    const bool active = BasicTool::SomeToolIsActive();
    BasicTool* tool = BasicTool::ActiveTool();
    // Without an active tool the panels are all enabled; the short circuit means the tool is asked
    // only when one is active.
    H::EnableChannelInterface(0, !active || tool->RequiresChannel(0));
    H::EnableChannelInterface(1, !active || tool->RequiresChannel(1));
    H::EnableChannelInterface(3, !active || tool->RequiresChannel(3));
    H::EnableChannelInterface(4, !active || tool->RequiresStrips());
    H::EnableChannelInterface(5, !active || tool->RequiresMtl());
}

void IdleSleep(const FramePick& pick) {
    // Static because the throttle compares this frame with earlier ones.
    static IdleThrottle throttle;
    const comms::cVec3 camera = comms::cRender::s_Viewer ? comms::cRender::s_Viewer->Pos : comms::cVec3::Zero;
    const comms::cVec2 mouse(static_cast<float>(Widgets::MouseX), static_cast<float>(Widgets::MouseY));
    if (throttle.Frame(Widgets::ClockMs(), mouse, pick.Hit, camera)) comms::cThread::Sleep(20);
}

void ViewDirections() {
    const comms::cViewer* viewer = comms::cRender::s_Viewer;
    if (viewer == nullptr) return;
    SM::ViewDir = viewer->Forward;
    SM::UpDir = viewer->Up;
    SM::RightDir = viewer->Right;
}

// The tablet pen in this and in the previous frame.
bool ByTablet = false, pByTablet = false;

void Buttons(const FrameInput& in) {
    Pen::LMB = in.Left;
    Pen::RMB = in.Right;
    // The old value is moved on before the new one is read, so a touch-down is seen for one frame
    // only.
    pByTablet = ByTablet;
    ByTablet = PenPressed;
    // The shared flag is cleared once the button is physically up, while in.Left keeps the state
    // from the start of the frame.
    if (!_KEY(1)) Widgets::lPressed = false;
    if (!in.Left) {
        Call(H::TrajectoryClear);
        SurfaceModificatorState::StartSp = 0;
    }
}

void Pivot(const FrameInput& in, const FramePick& pick) {
    PivotInput p;
    p.PickPoint = pick.Point;
    p.Hit = pick.Hit;
    p.FromVolume = H::PickFromVolume && H::PickFromVolume();
    p.LeftHeld = _KEY(1);
    p.RightHeld = _KEY(2);
    p.Navigating = in.Navy;
    p.AHeld = _KEY(65);
    p.ShiftHeld = _SHIFT();
    ToolBox box;
    p.HasBox = H::GetActiveAABB && H::GetActiveAABB(box);
    // The middle of the box: corners at 0 and 4 give 2 on that axis.
    if (p.HasBox) p.BoxCenter = (box.Min + box.Max) * 0.5f;
    comms::cVec3 centre;
    if (PivotCenter(Opt::PivotType, p, centre)) {
        // Only a free viewer can take an outside centre; WorldCenter is set for every kind of
        // viewer.
        if (auto* viewer = dynamic_cast<comms::cFreeViewer*>(comms::cRender::s_Viewer)) viewer->OverrideCenter(centre);
        WorldCenter[0] = centre.x;
        WorldCenter[1] = centre.y;
        WorldCenter[2] = centre.z;
    }
    // Cleared after FromVolume was read above, so the flag serves one frame.
    Call(H::ClearVolumePick);
}

// V, G and H pick colour, depth and layer; a selection mode takes the left button.
void PickKeys(FrameInput& in) {
    if (Pen::SelectionMode != 0) {
        Pen::LMB = false;
        // The tools see the press here, before it is taken away, so that the same press starts no
        // stroke.
        if (in.Left) BasicTool::ProcessTools();
        in.Left = false;
    }
    // Takes the press out of all three places that hold it, so picking with the button down does
    // not paint as well.
    auto pickWith = [&](void (*pick)()) {
        Call(pick);
        Widgets::lPressed = false;
        Pen::LMB = false;
        in.Left = false;
    };
    if (in.V) {
        // The V pick looks through all layers; the user's option is put back right after it.
        const bool all = Opt::PickFromAllLayers;
        Opt::PickFromAllLayers = true;
        pickWith(H::DoPick);
        Opt::PickFromAllLayers = all;
    }
    if (in.G) pickWith(H::DoPickDepth);
    if (in.H) pickWith(H::DoPickLayer);
}

// The radius stays the same on the screen when the camera or the pick point moves.
float ScreenLockedRadius(const FramePick& pick) {
    static bool seen = false;
    static comms::cVec3 PrevPickP;
    static comms::cMat4 PrevPickM;
    // The first call takes the present view as its reference, so the ratio is 1 and the radius
    // does not jump.
    if (!seen) {
        seen = true;
        PrevPickP = pick.Point;
        PrevPickM = VPTM;
    }
    bool remember = true;
    if (Pen::LockScrRadius && H::GetPointScale) {
        const float before = H::GetPointScale(PrevPickP, PrevPickM), now = H::GetPointScale(pick.Point, VPTM);
        // If the scale at the point goes from 2 to 4, a radius of 10 becomes 5. When either scale
        // is not positive the old reference stays, and the next usable frame makes up for the
        // whole change.
        if (before > 0 && now > 0)
            Pen::PenRadius *= before / now;
        else
            remember = false;
    }
    if (remember) {
        PrevPickM = VPTM;
        PrevPickP = pick.Point;
    }
    if (Pen::PenRadius < 0) Pen::PenRadius = 0;
    return Pen::PenRadius;
}

float RadiusVariation(float R) {
    const PenShapeFrameState* shape = Pen::CurrentShapePtr;
    // Pressure type 6 is left out because there the drag itself sets the radius.
    if (shape == nullptr || shape->RadiusVariation <= 0 || Pen::PenPressureType == 6) return R;
    float v = shape->RadiusVariation;
    if (shape->RadiusVariationDependsOnPressure) v *= SM::RealPressure;
    // Only the local value varies. Writing it to PenRadius would let the random factors pile up
    // from frame to frame.
    return R * RadiusVariationFactor(v, RandomStep());
}

float Pressure(float R, const FrameInput& in) {
    BasicTool* tool = BasicTool::ActiveTool();
    PressureInput p;
    p.PenPressed = PenPressed;
    p.EraserUsed = EraserUsed;
    p.CurPressure = CurPressure;
    p.ToolKeepsRadius = tool->IgnorePenRadius() || tool->DisableRadiusVariation();
    p.ZeroPressureRadius = Pen::CurrentShapePtr ? Pen::CurrentShapePtr->ZeroPressureRadius : 0;
    p.LeftPressed = in.Left;
    // EraserPressed is handed over as well as the input, so the rule can use the eraser state
    // beside the radius.
    return ApplyPressureRule(R, p, EraserPressed);
}

void PenOnSurface(const FrameInput& in, const FramePick& pick, bool shift) {
    const bool active = BasicTool::SomeToolIsActive();
    BasicTool* tool = BasicTool::ActiveTool();
    const bool mtl = active ? tool->NeedMtlPreview() : true;
    const bool shape = active ? tool->NeedPenShapePreview() : true;
    const bool opacity = active ? tool->NeedOpacityPreview() : true;
    const bool simple = active ? tool->NeedSimpleShapePreview() : false;
    if (H::PatternCreateWorldToUVSpace) {
        H::PatternCreateWorldToUVSpace(false);
        H::PatternCreateWorldToUVSpace(true);
    }
    // While a drag is going on the pen preview is hidden.
    const bool dragPress = in.Left && Pen::PenPressureType == 6;
    // The preview uses PenRadius, not the value changed by variation and pressure, so it does not
    // flicker with them.
    if ((!in.Navy || _PENTWEAK()) && !dragPress && H::RenderOnPen)
        H::RenderOnPen(mtl && Pen::MappingType == 1, shape, opacity, simple, shift, pick.Point, Pen::PenRadius);
}

void SoftStrokes(const FrameInput& in, FramePick& pick, float R) {
    if (in.Left && pick.Hit) {
        OneSoftStrokePoint p;
        p.Pos = pick.Point;
        p.Face = pick.Face;
        // LastNormal is set later in the frame by AccumulatedStroke, so this is the normal of an
        // earlier one.
        p.Normal = SM::LastNormal;
        p.DeepDegree = Pen::DeepDegree;
        p.Radius = R;
        p.LMB = in.Left;
        p.RMB = in.Right;
        Pen::SoftStrokes.Add(p);
    }
    if (!in.Left) Pen::SoftStrokes.Clear();
    Call(H::DrawStrokePreview);
    if (H::GetNextStrokePoint == nullptr) return;
    OneSoftStrokePoint last, next;
    int taken = 0;
    // Points are taken until one lies closer to the mouse than SoftStrokeDegree: at distances 5, 3
    // and 0.8 with a degree of 1, the third is used. The limit of 30 bounds the work of one frame.
    while (taken < 30 && H::GetNextStrokePoint(next)) {
        last = next;
        taken++;
        if (comms::cVec3::Distance(next.Pos, pick.Point) < Pen::SoftStrokeDegree) break;
    }
    if (taken == 0) return;
    BasicTool* tool = BasicTool::ActiveTool();
    // A tool without soft strokes keeps the point under the mouse but still gets the buttons of
    // the stored point.
    if (tool->AllowSoftStroke()) {
        pick.Point = last.Pos;
        if (tool->NeedPutPointOnSurfaceInSoftStrokeMode() && H::PutPointOnSurface)
            pick.Face = H::PutPointOnSurface(pick.Point);
    }
    // A waiting point counts as a hit even when the mouse has left the model.
    pick.Hit = true;
    Pen::LMB = last.LMB;
    Pen::RMB = last.RMB;
}

struct DragState {
    bool SetTemp = false;
    float PrevR = 0, PrevA = 0;
};

DragState& Drag() {
    static DragState d{false, Pen::PenRadius, Pen::PenRotation};
    return d;
}

// Drag mode: the pen stays where the press began, its radius and rotation follow the mouse.
float DragStroke(FramePick& pick) {
    DragState& d = Drag();
    // The user's radius and rotation are saved on the first frame of a drag only; later frames
    // would save the values the drag has already changed.
    if (!d.SetTemp) {
        d.SetTemp = true;
        d.PrevR = Pen::PenRadius;
        d.PrevA = Pen::PenRotation;
    }
    // Kept before the pick point is replaced, as both radius and rotation are measured to the
    // mouse.
    const comms::cVec3 mouse = pick.Point;
    pick.Point = SM::CurrPos;
    // The small addition keeps the radius above zero when the mouse has not moved yet.
    Pen::PenRadius = comms::cVec3::Distance(SM::PrevPos, mouse) + 0.001f;
    if (H::PutPointOnSurface) pick.Face = H::PutPointOnSurface(pick.Point);
    Set(Pen::PenRadius);
    if (H::GetTNB) {
        comms::cVec3 t, n, b;
        H::GetTNB(t, n, b);
        Pen::PenRotation = DragRotation(mouse - pick.Point, t, b);
    }
    return Pen::PenRadius;
}

void EndDrag() {
    DragState& d = Drag();
    // Runs on every frame without a drag, so it must do nothing unless values were saved.
    if (!d.SetTemp) return;
    d.SetTemp = false;
    Pen::PenRadius = d.PrevR;
    Pen::PenRotation = d.PrevA;
}

float StrokeModes(const FrameInput& in, FramePick& pick, float R) {
    const int type = Pen::PenPressureType;
    const bool touchDown = ByTablet && !pByTablet;
    // Types 4 and 5 collect single points, and AccumulatedStroke makes their Set calls instead.
    if (type == 4 || type == 5) return R;
    if (Pen::SoftStrokeMode) SoftStrokes(in, pick, R);
    if (type == 6 && in.Left) return DragStroke(pick);
    Set(R);
    // With the Set above, a tablet touch-down enters its first point three times, as
    // AccumulatedStroke does for a first point.
    if (touchDown) {
        Set(R);
        Set(R);
    }
    if (!in.Left) Set(R);
    return R;
}

bool AccumulatedStroke(const FrameInput& in, float R) {
    bool stroke = false;
    const int type = Pen::PenPressureType;
    if ((type == 4 || type == 5) && in.Left && !in.Navy) {
        Pen::NumAccumulatedPoints++;
        // The first point is set three times and starts no stroke. The second raises the count to
        // 2, reports a stroke and puts the count back to 1, so each further point continues from
        // the last.
        for (int i = Pen::NumAccumulatedPoints == 1 ? 3 : 1; i > 0; i--) Set(R);
        // Uses up the press, so it is not read again as a new point from this flag.
        Widgets::lPressed = false;
        if (Pen::NumAccumulatedPoints > 1) {
            stroke = true;
            Pen::NumAccumulatedPoints = 1;
        }
    }
    Call(H::PrepareCubic);
    if (!in.Navy && BasicTool::ActiveTool()->NeedToCreateVertList() && H::CreateVertList)
        SM::LastNormal = H::CreateVertList();
    return stroke;
}

// Everything that needs the point under the mouse: pick keys, radius, pressure, strokes and the
// symmetry centre. True for an accumulated stroke.
bool PickDriven(FrameInput& in, FramePick& pick, bool shift) {
    // Comes first because it may clear in.Left, which the pressure and stroke steps below depend
    // on.
    PickKeys(in);
    if (H::DrawCubicCurvePreview) H::DrawCubicCurvePreview(pick.Point);
    float R = ScreenLockedRadius(pick);
    R = RadiusVariation(R);
    R = Pressure(R, in);
    PenOnSurface(in, pick, shift);
    R = StrokeModes(in, pick, R);
    // Filled after StrokeModes, which may have moved the point or replaced the radius.
    BasicPickInfo& record = BasicTool::Pick;
    record.Point[0] = pick.Point.x;
    record.Point[1] = pick.Point.y;
    record.Point[2] = pick.Point.z;
    record.Radius = R;
    record.Hit = pick.Hit;
    if (in.SymmetryPlacement && Pen::SymmetryMask != 0 && Opt::ShowSymmtryPlane && !in.Navy) {
        PlaceSymmetryCenter(pick.Point, BasicTool::ActiveTool()->GetTransformForVisualGuides(), in.Ctrl);
        return false;  // no stroke while the centre is placed
    }
    return AccumulatedStroke(in, R);
}

void EndOfStroke() {
    if (UI::ConditionsPreview) {
        const bool faces = H::HasFaces && H::HasFaces();
        UI::ConditionsPreview->Visible =
            BasicTool::ActiveTool()->NeedConditionPreview() && Pen::DepthOnColorDependence > 0 && faces;
    }
    // Tests Pen::LMB, not the mouse, since a soft stroke or a pick may have changed it during the
    // frame.
    if (!Pen::LMB) {
        Call(H::ClearDepHash);
        // Types 4 and 5 span several presses, so with the button up they record an undo step where
        // the others drop the backup.
        if (Pen::PenPressureType == 4 || Pen::PenPressureType == 5)
            Call(H::DropSurfaceUndoWithoutReset);
        else
            Call(H::KillBackup);
    }
    const char* caption = nullptr;
    unsigned colour = 0;
    if (H::PickAcceptorCaption && H::PickAcceptorCaption(caption, colour) && caption)
        WidgetPaint::DrawText(float(Widgets::MouseX), float(Widgets::MouseY - 16), colour, caption);
}

} // namespace

bool RunPenSteps(FramePick& pick, bool shift, bool& leftPressed) {
    FrameInput in = Snapshot();
    // Taken before PickKeys can clear the press, so the caller learns the button state as it was
    // at the start.
    leftPressed = in.Left;
    if (H::GlobalSetCurrentLayer) H::GlobalSetCurrentLayer(H::CurrentLayer ? H::CurrentLayer() : 0);
    const PenShapeFrameState* shape = Pen::CurrentShapePtr;
    // Unless the shape draws by spots, the colour is drawn anew only while the button is up and so
    // stays the same through a stroke.
    if (shape && (shape->DrawBySpots || !in.Left)) ApplyColorRule(RandomStep());
    StatusHint(shift);
    ChannelPanels();
    ApplySymmetryType();
    IdleSleep(pick);
    // Escape ends a chain of collected points; the next one is a first point again.
    if (in.Escape) Pen::NumAccumulatedPoints = 0;
    ProcessTablet();
    Call(H::RenderMtlPreview);
    ViewDirections();
    Buttons(in);
    Pivot(in, pick);
    // The radius and rotation come back on the first frame after a drag, wherever the mouse is.
    if (!(Pen::PenPressureType == 6 && in.Left)) EndDrag();
    bool accumulated = false;
    if (pick.Hit || (H::HaveStrokes && H::HaveStrokes())) accumulated = PickDriven(in, pick, shift);
    EndOfStroke();
    return accumulated;
}
