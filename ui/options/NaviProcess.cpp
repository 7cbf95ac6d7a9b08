// The navigation pass: the acting binding moves the camera, a preview window, the projected
// material or a pen parameter; then the binding with the most held keys whose conditions hold
// is chosen; then the one-shot actions run.
#include "ui/options/NaviSystem.h"

#include "framework/core/KeyCodes.h"
#include "framework/core/cStr.h"
#include "framework/platform/KeyState.h"
#include "framework/render/CursorPos.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/TexturePattern.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/options/AppOptions.h"
#include "ui/options/NaviHooks.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FrameStep.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"

#include <cmath>
#include <cstring>
#include <utility>

// Turns held buttons and keys into camera, preview, material or pen changes, one pass per
// `Process` call. A pass first applies the binding in `ActiveEvent` through `Act`, then chooses a
// binding from `Events`, then runs the home and pivot actions, so a newly chosen drag first acts
// in the following pass. Drags are measured from `PrevCursor` for steps and from the `Start...`
// values for totals. The button states here are stored at the end of a pass, which lets `_KEY2`
// tell a fresh press from a held button.
unsigned char PrevLB = 0, PrevRB = 0, PrevMB = 0;

namespace {

using comms::cVec2;
using comms::cVec3;
using H = NaviPassHooks;

// The order matters: `Process` and `Act` test ranges such as `kMoveMtl` to `kAspectMtl` and
// `kTweakPenParams` to `kTweakSpecular`, and compare against `kZB` as the last value. `ActionType`
// is matched with these numbers.
enum Action {
    kMoveScreen = 0, kMoveZX, kMoveYZ, kMoveXY, kScale, kRotate, kRoll, kScreenRotate, kScreenRoll, kFov,
    kMoveMtl, kScaleMtl, kRotateMtl, kAspectMtl, kHome, kPickPivot, kTweakPenParams, kTweakDepth,
    kTweakRadius, kTweakRotation, kTweakFalloff, kTweakOpacity, kTweakSpecular, kMoveUV, kZB
};
// These are the Windows virtual-key codes, in which the middle button is 4 and not 3.
constexpr int kLMB = 1, kRMB = 2, kMMB = 4, kShift = 16, kCtrl = 17, kAlt = 18;
constexpr float kHalfPi = 1.5707963705062866f;
constexpr float kTwoPi = 6.2831855f;

// `Process` copies the pick with `memcpy` into this raw storage, so a grown `MeshPick` must stop
// the build and not write past the end.
static_assert(sizeof(MeshPick) <= sizeof(NaviSystem::SavedPick), "the saved pick holds the pick record");

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    // Both edges count as inside. A negative width or height holds no point at all.
    bool Holds(int px, int py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

// The view (the empty central dock less the left toolset and the top strip) and the inner part
// outside which the navigation zone lies; a point without an empty dock.
void ViewRects(int zone, Rect& view, Rect& inner) {
    view = inner = Rect{};
    DockSpace* empty = DockSpace::EmptyDock;
    if (empty == nullptr) return;
    const int l = PenInterfaceFrameState::LeftToolsetWidth;
    view = {static_cast<int>(empty->ScreenX) + l, static_cast<int>(empty->ScreenY) + 28,
            static_cast<int>(empty->Width) - l, static_cast<int>(empty->Height) - 28};
    // A zone of 50 in a view 1000 wide leaves an inner part 900 wide. A zone wider than half the
    // view makes the size negative, so nothing is inside and the whole view acts as navigation
    // zone.
    inner = {view.x + zone, view.y + zone, view.w - 2 * zone, view.h - 2 * zone};
}

bool InUVPreview(int x, int y) {
    float rx = 0, ry = 0, rw = 0, rh = 0;
    if (ToolSelectionHooks::UvPreviewRect == nullptr || !ToolSelectionHooks::UvPreviewRect(rx, ry, rw, rh)) return false;
    return x >= rx && x <= rx + rw && y >= ry && y <= ry + rh;
}
bool InTexPreview(int x, int y) { return H::IsInTexPreview != nullptr && H::IsInTexPreview(x, y); }
bool InPicker(int x, int y) { return H::IsInColorPicker != nullptr && H::IsInColorPicker(x, y); }

TexturePatternTransform* MaterialAcceptor() {
    const int type = PenInterfaceFrameState::MtlNavyType;
    // Null here means there is nothing to transform; `Process` then disables the material bindings
    // so they cannot win over others.
    if (type == 0 && GeneralPen::CurrentPen != 0) return &TransMtl;
    if (type == 1 && GeneralPen::CurrentPatternPtr != nullptr) return &TransMask;
    return nullptr;
}

// The tool's permissions; without a tool, those of a tool that allows everything.
struct ToolRules {
    // May be null. `FreeDraw` answers false in that case because a true would take the left button
    // away from navigation.
    BasicTool* tool;
    bool ForceRadius() const { return tool != nullptr && tool->ForceRadiusChange(); }
    bool RadiusRMB() const { return tool == nullptr || tool->AllowRadisRMBControl(); }
    bool RMBNavi() const { return tool == nullptr || tool->AllowRMBNavigation(); }
    bool MMBNavi() const { return tool == nullptr || tool->AllowMMBNavigation(); }
    bool FreeDraw() const { return tool != nullptr && tool->CanDrawInFreeSpace(); }
};

// Calls the preview operation when the drag started over its window.
bool Preview(bool over, void (*op)(const cVec2&), const cVec2& v) {
    // The result tells whether the window claims the drag, not whether something moved: with a
    // null hook the drag is still used up and the camera stays still.
    if (over && op != nullptr) op(v);
    return over;
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// One pass of a drag: `mx`, `my` are the step since the last pass, `sx`, `sy` the total since the
// start, and `R` the pen's start radius on screen. `D` has y pointing up, `E` has it pointing
// down.
struct Drag {
    float mx, my, sx, sy, R;
    cVec2 D, E;
};

void RadiusRule(const NaviSystem& n, const Drag& d) {
    // Dragging by one screen radius changes the pen by one start radius: with a start of 10 and
    // `R` of 50, 25 pixels to the right give 15, and 50 to the left give 0, raised to 0.1.
    const double r = (d.sx / d.R + 1) * n.StartRadius;
    GeneralPen::PenRadius = static_cast<float>(r);
    // Written as a negation so that a NaN also ends up at the minimum.
    if (!(r > 0.1)) GeneralPen::PenRadius = 0.1f;
    else if (r >= 300) GeneralPen::PenRadius = 300;
}

void DepthRule(const NaviSystem& n, const Drag& d) {
    // Shift sends the vertical drag to the smoothing instead of the depth. Moving up makes `sy`
    // negative and so raises the value.
    if (_SHIFT()) GeneralPen::SmoothDegree = n.StartSmooth - d.sy / d.R;
    else GeneralPen::DeepDegree = n.StartDepth - d.sy / d.R;
    GeneralPen::DeepDegree = Clamp(GeneralPen::DeepDegree, 0, 200);
    GeneralPen::SmoothDegree = Clamp(GeneralPen::SmoothDegree, 0, 1);
}

void RotationRule(const NaviSystem& n, const Drag& d) {
    // With no drag `atan2(StartRadius, 0)` is a quarter turn, and subtracting it leaves the start
    // rotation unchanged, so the pen does not jump when the drag begins.
    const double t = std::atan2(static_cast<double>(n.StartRadius + d.sx), static_cast<double>(d.sy)) -
                     static_cast<double>(kHalfPi);
    float rotation = static_cast<float>(t) + n.StartRotation;
    // The angle added lies between -3/4 and +1/4 of a turn, so for a start rotation within one
    // turn a single correction is enough.
    if (rotation < 0) rotation += kTwoPi;
    if (rotation > kTwoPi) rotation -= kTwoPi;
    GeneralPen::PenRotation = rotation;
}

void TweakPenParams(const NaviSystem& n, const Drag& d) {
    // The larger total movement decides, and the other branch's values return to their start.
    // Changing direction in mid-drag therefore undoes the first change instead of mixing both.
    if (std::fabs(d.sx) > std::fabs(d.sy)) {
        RadiusRule(n, d);
        GeneralPen::DeepDegree = n.StartDepth;
        GeneralPen::SmoothDegree = n.StartSmooth;
        // Keeps depth times radius constant: a start depth of 2 at radius 10 becomes 1 at radius
        // 20.
        if (GeneralPen::LockAbsDepth && GeneralPen::PenRadius != 0) {
            PrevPR = GeneralPen::PenRadius;
            GeneralPen::DeepDegree = n.StartDepth * n.StartRadius / GeneralPen::PenRadius;
        }
    } else {
        DepthRule(n, d);
        GeneralPen::PenRadius = n.StartRadius;
    }
}

void ChangeFov(comms::cFreeViewer* fv, const Drag& d) {
    // The exponential makes equal drags scale by equal factors and keeps the angle positive: 100
    // pixels multiply it by about 1.22, turning 45 degrees into about 55.
    double f = static_cast<double>(fv->FovDeg) * std::exp(0.002 * static_cast<double>(d.mx + d.my));
    if (f > 179) f = 179;
    fv->FovDeg = static_cast<float>(f);
    fv->cViewer::Update();
}

// The per-pass effect of the acting binding's action.
void Act(int action, const Drag& d, bool uv, bool tex, bool picker) {
    comms::cFreeViewer* fv = GetFreeViewer();
    const float zs = AppOptions::CamZoomSpeed, rs = AppOptions::CamRotSpeed;
    TexturePatternTransform* acceptor = MaterialAcceptor();
    const float mouseX = static_cast<float>(Widgets::MouseX), mouseY = static_cast<float>(Widgets::MouseY);
    const NaviSystem& n = AppOptions::Navi;
    // The tweaks measure the drag in screen radii: a pen of no screen size would turn every
    // pen value into infinity or NaN, so it tweaks nothing.
    const bool tweak = action >= kTweakPenParams && action <= kTweakSpecular;
    if (tweak && !(d.R > 0 && std::isfinite(d.R))) return;
    auto movePreviews = [&] {
        // The short circuit lets at most one window take the drag, and a true result tells the
        // caller to leave the camera alone.
        return Preview(uv, H::MoveUVPrv, d.D) || Preview(tex, H::MoveTexPreview, d.D) ||
               Preview(picker, H::MovePicker, d.D);
    };
    // The orbit actions test the picker before the texture preview.
    auto orbitPreviews = [&] {
        return Preview(uv, H::MoveUVPrv, d.D) || Preview(picker, H::MovePicker, d.D) ||
               Preview(tex, H::MoveTexPreview, d.D);
    };
    switch (action) {
        case kMoveScreen:
            if (!movePreviews() && fv) fv->Track(d.D);
            break;
        case kMoveZX:
            if (!Preview(uv, H::MoveUVPrv, d.D) && !Preview(tex, H::MoveTexPreview, d.D) && fv)
                fv->PlaneTrack(d.D, cVec3(0, 1, 0));
            break;
        case kMoveYZ:
            if (!movePreviews() && fv) fv->PlaneTrack(d.D, cVec3(1, 0, 0));
            break;
        case kMoveXY:
            if (!movePreviews() && fv) fv->PlaneTrack(d.D, cVec3(0, 0, 1));
            break;
        case kScale:
            if (!Preview(uv, H::ScaleUVPrv, d.E) && !Preview(picker, H::ScalePicker, d.D) &&
                !Preview(tex, H::ScaleTexPreview, d.E) && fv)
                fv->Dolly(zs * d.E);
            break;
        case kRotate:
        case kRoll:
        case kScreenRotate:
        case kScreenRoll:
            if (orbitPreviews() || fv == nullptr) break;
            // Shift replaces the two free rotations with a snap to an axis; the roll actions
            // ignore it.
            if ((action == kRotate || action == kScreenRotate) && _SHIFT()) fv->SnapAxis();
            else if (action == kRotate) fv->Tumble(rs * d.D);
            else if (action == kRoll) fv->Roll(rs * d.D);
            else if (action == kScreenRotate) fv->ScreenTumble(rs * d.D);
            else fv->ScreenRoll(rs * d.D);
            break;
        case kFov:
            if (!Preview(uv, H::MoveUVPrv, d.D) && !Preview(picker, H::ScalePicker, d.D) &&
                !Preview(tex, H::ScaleTexPreview, d.D) && fv)
                ChangeFov(fv, d);
            break;
        case kMoveMtl:
            if (acceptor) acceptor->tex_translate(-d.mx, d.my);
            break;
        case kScaleMtl:
            if (acceptor) {
                // A step of 10 pixels scales by 1.1 about the mouse position.
                const float s = static_cast<float>(1 + static_cast<double>(d.mx) / 100);
                acceptor->tex_scale(mouseX, mouseY, s, s);
            }
            break;
        case kRotateMtl:
            if (acceptor) acceptor->tex_rotate(mouseX, mouseY, d.mx / 100);
            break;
        case kAspectMtl:
            // The axes change in opposite directions: a step of 10 pixels gives 0.9 across and 1.1
            // down.
            if (acceptor) acceptor->tex_scale(mouseX, mouseY, 1 - d.mx / 100, 1 + d.mx / 100);
            break;
        case kTweakPenParams:
            TweakPenParams(n, d);
            break;
        case kTweakDepth:
            DepthRule(n, d);
            break;
        case kTweakRadius:
            RadiusRule(n, d);
            break;
        case kTweakRotation:
            RotationRule(n, d);
            break;
        case kTweakFalloff:
            // Falloff, opacity and specular add each step to the current value, unlike the radius
            // and depth rules, which start from the saved values. After hitting a limit they
            // respond as soon as the drag turns back.
            GeneralPen::Falloff = Clamp(GeneralPen::Falloff - d.my / d.R, 0, 1);
            break;
        case kTweakOpacity:
            GeneralPen::ColorOpacity = Clamp(GeneralPen::ColorOpacity + d.mx / d.R, 0, 2);
            break;
        case kTweakSpecular:
            GeneralPen::SpecularDegree = Clamp(GeneralPen::SpecularDegree + d.mx / d.R, 0, 1);
            break;
        case kMoveUV:
            // Unlike the other moves this one does not ask where the drag started, only that the
            // left button is held.
            if (_KEY(kLMB) && H::MoveTexPreview) H::MoveTexPreview(d.D);
            break;
        case kZB:
            // One binding serves two movements: Alt pans, and without it the same drag zooms.
            if (_ALT()) {
                if (!orbitPreviews() && fv) fv->Track(d.D);
            } else if (!Preview(uv, H::ScaleUVPrv, d.D) && !Preview(picker, H::ScalePicker, d.D) &&
                       !Preview(tex, H::ScaleTexPreview, d.E) && fv) {
                fv->Dolly(zs * d.D);
            }
            break;
        default:  // the one-shot actions act after the choice; unknown actions do nothing
            break;
    }
}

// The screen length of the pen's start radius at the pick point.
float ScreenRadius(float radius) {
    const comms::cViewer* viewer = GetViewer();
    if (viewer == nullptr) return radius;
    // Copies, because the hook converts its argument in place and the stored pick must remain in
    // world space. The offset runs along the camera's right axis, so the radius is not
    // foreshortened by the view direction.
    cVec3 q = PMS.LastPick.Pos;
    cVec3 r = q + viewer->Right * radius;
    if (ToolSelectionHooks::WorldToScreenSpaceZ != nullptr) {
        ToolSelectionHooks::WorldToScreenSpaceZ(q);
        ToolSelectionHooks::WorldToScreenSpaceZ(r);
    }
    return (r - q).Length();
}

bool HoldsKeys(const NaviEvent& e) {
    const int count = e.KeyCodes.NValues;
    // A binding without keys would otherwise count as held, since zero keys down equals zero keys
    // required.
    if (count == 0) return false;
    int down = 0;
    for (int i = 0; i < count; i++) down += _KEY2(e.KeyCodes[i]) ? 1 : 0;
    // A loose binding lasts while one of its keys is down; a strict one ends with the first key
    // released.
    return e.NotStrict ? down > 0 : down == count;
}

void FillKeyCodes(NaviEvent& e) {
    // The text is parsed only while there are no codes, so a changed `Combination` takes effect
    // only once `KeyCodes` has been emptied.
    if (e.KeyCodes.NValues != 0 || e.Combination.GetLength() == 0) return;
    comms::cList<comms::cStr> pieces;
    comms::cStr::Split(e.Combination.GetText(), &pieces, "+,.;\r\n\t- ");
    for (int i = 0; i < pieces.Count(); i++) {
        const int key = GetKeyByName(pieces[i].m_Str);
        // Unknown names are dropped, which leaves a shorter binding. If no name is known the list
        // stays empty and the binding cannot be chosen.
        if (key != 0) e.KeyCodes.Add(key);
    }
}

}  // namespace

bool _KEY2(int k) {
    // While a binding acts, a mouse button counts as long as it is held. Otherwise only the pass
    // in which it goes down counts, so a button already held when the cursor comes into the view
    // starts nothing.
    const bool acting = AppOptions::Navi.IsNavi();
    switch (k) {
        case kLMB: return acting ? _KEY(kLMB) : (Widgets::lPressed && !PrevLB);
        case kRMB: return acting ? _KEY(kRMB) : (_KEY(kRMB) && !PrevRB);
        case kMMB: return acting ? _KEY(kMMB) : (_KEY(kMMB) && !PrevMB);
        default: return _KEY(k);
    }
}

bool NaviSystem::Process(int key) {
    EventGarbage.reset_class(&EventGarbage);
    const ToolRules rules{BasicTool::ActiveTool()};
    Rect view, inner;
    ViewRects(NaviZoneWidth, view, inner);
    TexturePatternTransform* acceptor = MaterialAcceptor();
    // Window pixels with y downward, as the regions and the drag directions are measured.
    const comms::cVec2 mouse = CursorHooks::GetMousePosition ? CursorHooks::GetMousePosition() : comms::cVec2(0, 0);
    const POINT p{static_cast<int>(mouse.x), static_cast<int>(mouse.y)};
    if (comms::cFreeViewer* fv = GetFreeViewer()) fv->KeysEnabled = false;
    // Freezes the cursor position at the last moment without a button, so the choice below judges
    // where the press began and not where the drag has led.
    if (!_KEY(kLMB) && !_KEY(kMMB) && !_KEY(kRMB)) {
        FreeCursor[0] = p.x;
        FreeCursor[1] = p.y;
    }
    if (_SPECIALNAVI()) return false;

    // Continue the acting binding.
    if (ActiveEvent != -1) {
        // The index is checked on each pass because loading a preset replaces `Events` while
        // `ActiveEvent` keeps its old value.
        NaviEvent* e = ActiveEvent < Events.NValues ? Events[ActiveEvent] : nullptr;
        if (e == nullptr || !HoldsKeys(*e)) {
            // Clearing it here lets the choice further down pick another binding in this same
            // pass.
            ActiveEvent = -1;
        } else {
            Drag d{};
            d.mx = static_cast<float>(p.x - PrevCursor[0]) * e->XScale;
            d.my = static_cast<float>(p.y - PrevCursor[1]) * e->YScale;
            d.sx = static_cast<float>(p.x - StartCursor[0]) * e->XScale;
            d.sy = static_cast<float>(p.y - StartCursor[1]) * e->YScale;
            // Swapped after scaling, so `XScale` still belongs to the horizontal cursor movement
            // whichever axis it ends up driving.
            if (e->SwapXY) {
                std::swap(d.mx, d.my);
                std::swap(d.sx, d.sy);
            }
            d.D = cVec2(d.mx, -d.my);
            d.E = cVec2(d.mx, d.my);
            PrevCursor[0] = p.x;
            PrevCursor[1] = p.y;
            // Tested at the start point, so a window keeps its drag after the cursor has left it.
            // The UV preview hides the other two, while texture preview and picker can both be
            // true, which is why the test order in `Act` matters.
            const bool uv = InUVPreview(StartCursor[0], StartCursor[1]);
            const bool tex = !uv && InTexPreview(StartCursor[0], StartCursor[1]);
            const bool picker = !uv && InPicker(StartCursor[0], StartCursor[1]);
            // Uses the start radius and not the current one, so the drag's scale does not feed
            // back on itself while the radius is being changed.
            d.R = ScreenRadius(StartRadius);
            if (e->ActionType <= kZB) Act(e->ActionType, d, uv, tex, picker);
        }
    }

    // Choose the binding.
    bool result = false;
    const int fx = FreeCursor[0], fy = FreeCursor[1];
    bool overObject = PMS.LastPick.Hit || rules.ForceRadius();
    const bool ortho = PenInterfaceFrameState::isOrthoCamera;
    bool texPreview = InTexPreview(fx, fy);
    bool uvPreview = false, zone = false;
    if (InUVPreview(fx, fy)) {
        // Over the UV preview the "object" is an island, so the inside and outside conditions of a
        // binding refer to islands and not to the mesh.
        overObject = H::CheckIfOnCluster != nullptr && H::CheckIfOnCluster(fx, fy);
        texPreview = false;
        uvPreview = true;
    } else {
        zone = !texPreview && !inner.Holds(fx, fy);
    }
    // A loose binding blocks any new choice until it ends. A strict one can be replaced during the
    // drag when further keys complete a longer binding.
    const bool lockedByLoose = ActiveEvent != -1 && ActiveEvent < Events.NValues && Events[ActiveEvent] != nullptr &&
                               Events[ActiveEvent]->NotStrict;
    if (!lockedByLoose && (view.Holds(fx, fy) || texPreview || uvPreview) && Events.NValues > 0) {
        // Starting at 1 shuts out bindings whose `n` was set to 0 below. An equal count is
        // accepted, so among bindings of the same length the later one in the list wins.
        int best = 1;
        for (int i = 0; i < Events.NValues; i++) {
            NaviEvent* e = Events[i];
            if (e == nullptr) continue;
            FillKeyCodes(*e);
            int n = e->KeyCodes.NValues;
            const int action = e->ActionType;
            if (action >= kMoveMtl && action <= kAspectMtl && acceptor == nullptr) n = 0;
            if (action >= kTweakPenParams && action <= kTweakSpecular &&
                ((_NAVY() && !_PENTWEAK()) || !rules.RadiusRMB()))
                n = 0;
            // Outside the navigation zone a single button may belong to the tool, so its
            // permissions decide. Inside the zone these limits do not apply.
            if (!zone && n == 1) {
                const int k = e->KeyCodes[0];
                // Over the object the right button depends on the radius permission, elsewhere on
                // the navigation permission.
                if (k == kRMB && !(action == kTweakRadius || (overObject ? rules.RadiusRMB() : rules.RMBNavi()))) n = 0;
                if (k == kMMB && !(action == kTweakRadius || rules.MMBNavi())) n = 0;
                if (k == kLMB && (rules.FreeDraw() || (WidgetToolHooks::SelectionMode && WidgetToolHooks::SelectionMode() != 0) ||
                                  ActiveBasicTool::StSkipNaviWithLMB()))
                    n = 0;
            }
            if (!zone && n == 2) {
                const int a = e->KeyCodes[0], b = e->KeyCodes[1];
                // Either order of the two buttons counts, and the pair follows the permission for
                // the middle button.
                const bool leftAndRight = (a == kLMB && b == kRMB) || (a == kRMB && b == kLMB);
                if (leftAndRight && !(action == kTweakRadius || rules.MMBNavi())) n = 0;
            }
            if (n < best) continue;
            bool all = true, ctrl = false, alt = false, shift = false, mouse = false, trigger = false;
            for (int k = 0; k < e->KeyCodes.NValues && all; k++) {
                const int code = e->KeyCodes[k];
                all = _KEY2(code);
                ctrl = ctrl || code == kCtrl;
                alt = alt || code == kAlt;
                shift = shift || code == kShift;
                mouse = mouse || code == kLMB || code == kRMB;
                trigger = trigger || code == key;
            }
            if (!all) continue;
            // Without the left or right button the modifiers must match exactly, so a Ctrl binding
            // does not start while Shift is also down. Middle-button bindings fall under this too;
            // left and right ones tolerate extra modifiers.
            if (!mouse && (_CTRL() != ctrl || _SHIFT() != shift || _ALT() != alt)) continue;
            // Only a single set flag restricts the camera type; with both or neither the binding
            // works in both.
            if (!ortho && !e->InPerspective && e->InOrthography) continue;
            if (ortho && e->InPerspective && !e->InOrthography) continue;
            if (e->OnlyInUV && !texPreview) continue;
            // One fitting region is enough, and a binding with none of the three flags is never
            // chosen.
            if (!((e->InsideObject && overObject) || (e->OutsideObject && !overObject) || (e->InNaviZone && zone)))
                continue;
            // The start values are taken only when the choice moves to another index; choosing the
            // acting binding again leaves them alone.
            if (i != ActiveEvent) {
                if (action == kTweakRotation) {
                    // Moves the pick point one radius to the left, matching the `StartRadius` that
                    // `RotationRule` adds to the horizontal drag. It comes before the copy, so
                    // `SavedPick` holds the moved point.
                    if (const comms::cViewer* viewer = GetViewer())
                        PMS.LastPick.Pos -= viewer->Right * GeneralPen::PenRadius;
                }
                StartCursor[0] = p.x;
                StartCursor[1] = p.y;
                StartRadius = GeneralPen::PenRadius;
                StartDepth = GeneralPen::DeepDegree;
                StartSmooth = GeneralPen::SmoothDegree;
                std::memcpy(SavedPick, &PMS.LastPick, sizeof(MeshPick));
                StartRotation = GeneralPen::PenRotation;
            }
            // Reports whether `key` is part of the binding; a better candidate later in the loop
            // overwrites the answer.
            result = trigger;
            best = n;
            ActiveEvent = i;
            // Makes the next pass measure its step from here, so the drag begins without a jump.
            PrevCursor[0] = p.x;
            PrevCursor[1] = p.y;
        }
    }

    // One-shot actions.
    if (ActiveEvent >= 0 && ActiveEvent < Events.NValues && Events[ActiveEvent] != nullptr) {
        const int action = Events[ActiveEvent]->ActionType;
        comms::cFreeViewer* fv = GetFreeViewer();
        if (action == kHome) {
            // These actions have no drag, so `ActiveEvent` is released at once and the next pass
            // has nothing to continue.
            ActiveEvent = -1;
            if (fv) fv->Home();
        } else if (action == kPickPivot) {
            const cVec3 pivot = PMS.LastPick.Pos;
            ActiveEvent = -1;
            if (fv) fv->OverrideCenter(pivot);
            // The pivot type and `WorldCenter` are set even when there is no viewer to receive the
            // new centre.
            AppOptions::PivotType = 4;
            WorldCenter[0] = pivot.x;
            WorldCenter[1] = pivot.y;
            WorldCenter[2] = pivot.z;
        }
    }
    PrevLB = Widgets::lPressed;
    PrevRB = _KEY(kRMB);
    PrevMB = _KEY(kMMB);
    return result;
}
