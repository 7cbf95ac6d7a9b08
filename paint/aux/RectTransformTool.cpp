// The rectangle transform tool's members, its phases (selecting and holding), the capture of a
// selection, the handles and drags of the quadrilateral, its keys and the map between the
// quadrilateral and the source rectangle.
#include "paint/aux/RectTransformTool.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/platform/KeyState.h"
#include "framework/render/CursorPos.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/LayerInfo.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/SurfaceModificator.h"
#include "ui/interface/PenInterface.h"

#include <cmath>

using SM = SurfaceModificator;

// TransformConnector::OnChange hands the edited file to this object. The image and the outline are
// static, because the per-point callbacks are passed as plain functions and have no object to
// reach them through.
RectTransformTool m_RectTransformTool;
PixStorage RectTransformTool::PBUFF;
// The outline is kept in the coordinates of BasicRect and goes through TransformPointBack wherever
// it is drawn or pasted, so dragging the quadrilateral never changes it.
DynArray<OneSelPoint, 15> RectTransformTool::SrcCurve;

namespace {

// kAlways shares a bit with both values GetClassMask can return, kAlways and 1; kLayer0 shares one
// only with the first.
constexpr unsigned kAlways = 0xFFFFFFFFu, kLayer0 = 128;

Vector2D Add(Vector2D a, Vector2D b) { return Vector2D{a.x + b.x, a.y + b.y}; }
Vector2D Sub(Vector2D a, Vector2D b) { return Vector2D{a.x - b.x, a.y - b.y}; }
float Dot(Vector2D a, Vector2D b) { return a.x * b.x + a.y * b.y; }
float Squared(Vector2D a) { return Dot(a, a); }
Vector2D Mid(Vector2D a, Vector2D b) { return Vector2D{(a.x + b.x) / 2, (a.y + b.y) / 2}; }
// The second step brings negative indexes back into range: -1 gives 3 and -2 gives 2, as the drags
// need when they step backwards from corner 0.
int Mod4(int k) { return ((k % 4) + 4) % 4; }

// The cursor functions count y from the bottom of the viewer; the quadrilateral, the captured
// image and the surface projection use window pixels from the top.
Vector2D ToWindow(float x, float y) {
    const comms::cVec2 w = CursorToWindow(comms::cVec2(x, y));
    return Vector2D{w.x, w.y};
}

Rct ToWindow(const Rct& r) {
    // With y counted from the bottom, the upper edge is y + height, and that corner becomes the
    // window rectangle's origin. In a window 600 high, y = 100 with height 50 turns into y = 450.
    const Vector2D top = ToWindow(r.x, r.y + r.height);
    return Rct{top.x, top.y, r.width, r.height};
}

// The finished selection in window pixels, so that its weights, its outline and the capture all
// meet the surface where the user drew it.
void SelectionToWindow() {
    // The pen's shared selection is changed in place, so this may run only once per selection: a
    // second run would turn y over again. The radii need no change, since a flip keeps lengths.
    GeneralPen::RectSelection = ToWindow(GeneralPen::RectSelection);
    const Vector2D c = ToWindow(GeneralPen::Center[0], GeneralPen::Center[1]);
    GeneralPen::Center[0] = c.x;
    GeneralPen::Center[1] = c.y;
    for (int i = 0; i < GeneralPen::SelPoints.NValues; ++i) {
        OneSelPoint& p = GeneralPen::SelPoints[i];
        const Vector2D w = ToWindow(p.x, p.y);
        p.x = w.x;
        p.y = w.y;
    }
}

// d projected onto the unit direction of v; d itself when v has no length.
Vector2D Project(Vector2D d, Vector2D v) {
    // The result may point against v, as the sign of the dot product is kept: d = (3, 4) gives (3,
    // 0) for v = (10, 0) and for v = (-10, 0) alike.
    const float L = std::sqrt(Squared(v));
    if (!(L > 0)) return d;
    const Vector2D u{v.x / L, v.y / L};
    const float t = Dot(d, u);
    return Vector2D{u.x * t, u.y * t};
}

void AddOutlinePoint(float x, float y) {
    OneSelPoint p;
    p.x = x;
    p.y = y;
    RectTransformTool::SrcCurve.Add(p);
}

void BuildOutline(const Rct& r) {
    using T = RectTransformTool;
    // The shape depends on the mode the selection was made with, so this must run before
    // SelectionMode is set to 0. It appends to SrcCurve, which the caller clears first.
    switch (GeneralPen::SelectionMode) {
    case 1:
        AddOutlinePoint(r.x, r.y);
        AddOutlinePoint(r.x + r.width, r.y);
        AddOutlinePoint(r.x + r.width, r.y + r.height);
        AddOutlinePoint(r.x, r.y + r.height);
        AddOutlinePoint(r.x, r.y);
        break;
    case 4:
        // Thirty-three points at steps of 11.25 degrees close the ellipse, the last one meeting
        // the first; k = 8 lies a quarter turn on, at Center plus RadiusY in y.
        for (int k = 0; k <= 32; ++k) {
            const double a = double(float(k) * 6.2831855f * 0.03125f);
            AddOutlinePoint(float(double(GeneralPen::Center[0]) + double(GeneralPen::RadiusX) * std::cos(a)),
                            float(double(GeneralPen::Center[1]) + double(GeneralPen::RadiusY) * std::sin(a)));
        }
        break;
    case 2:
    case 3:
    case 5:
        for (int i = 0; i < GeneralPen::SelPoints.NValues; ++i) T::SrcCurve.Add(GeneralPen::SelPoints[i]);
        break;
    default: break;
    }
}

void ApplyCaptureLayerSwitches() {
    RectTransformTool::PBUFF.UseLayers = RectTransformTool::CopyVisibleLayers;
    RectTransformTool::PBUFF.AllowUsingLayer0(RectTransformTool::IncludingLayer0);
}

// The erase of the captured area: every visible layer from the storage's first one with the
// per-layer capture, else the current layer; no symmetry copies.
void EraseCapturedArea(const Rct& r) {
    if (!RectTransformTool::CopyVisibleLayers) {
        SM::ApplyModFunfcionInRect(RectTransformTool::ModifyPointErase, r, 0, true);
        return;
    }
    // ModifyPointErase reads PMS.CurrLayer to spare the displacement of layer 0, so each layer is
    // made active before its pass and the user's layer is put back at the end.
    const int previous = PMS.CurrLayer;
    for (int i = std::max(RectTransformTool::PBUFF.FirstLayer, 0); i < PMS.Layers.NValues; ++i) {
        const OneLayerInfo* layer = PMS.Layers[i];
        if (layer == nullptr || !layer->Visible) continue;
        PMS.SetActiveLayer(layer->LayerID);
        SM::ApplyModFunfcionInRect(RectTransformTool::ModifyPointErase, r, 0, true);
    }
    PMS.SetActiveLayer(previous);
}

// The current layer is looked up by id, because its id need not be its index. Null means that no
// entry has that id, and OnKey then goes on without the visibility check.
const OneLayerInfo* CurrentLayer() {
    for (int i = 0; i < PMS.Layers.NValues; ++i)
        if (PMS.Layers[i] != nullptr && PMS.Layers[i]->LayerID == PMS.CurrLayer) return PMS.Layers[i];
    return nullptr;
}

void StaticSlider(RectTransformTool* host, float& field, const char* name) {
    // The range is static because its address is handed to the registration; the three sliders
    // share it.
    static CtrlFSliderRange range{0, 2, 1, 1, 0};
    BaseClass::StaticMode = true;
    RegisterValueMember<CtrlFSlider>(host, "CtrlFSlider", field, name, &range, kAlways);
}

void StaticBool(RectTransformTool* host, bool& field, const char* name, unsigned mask) {
    // StaticMode is set afresh right before each static member is registered; a new static member
    // needs the same.
    BaseClass::StaticMode = true;
    RegisterValueMember<_bool>(host, "_bool", field, name, nullptr, mask);
}

void RegisterSeparator(RectTransformTool* host, const char* name) {
    BaseClass::NoSaveMode = true;
    reg_auto<Delimiter>(host, host->Separator, name, nullptr, kAlways);
}

} // namespace

void RectTransformTool::RegisterMembers() {
    static bool registered = false;
    // The flag is shared by all objects of the class, and nothing is registered when
    // BeginMemberRegistration refuses.
    if (!BeginMemberRegistration(registered)) return;
    StaticSlider(this, DepthMod, "DepthMod");
    StaticSlider(this, OpacityMod, "OpacityMod");
    StaticSlider(this, SpecularMod, "SpecularMod");
    StaticBool(this, EraseOldPosition, "EraseOldPosition", kAlways);
    StaticBool(this, CopyVisibleLayers, "CopyVisibleLayers", kAlways);
    // This switch has a mask of its own because it matters only for a capture per layer;
    // GetClassMask carries the bit when CopyVisibleLayers is on and the storage allows layer 0.
    StaticBool(this, IncludingLayer0, "IncludingLayer0", kLayer0);
    StaticBool(this, PasteMerged, "PasteMerged", kAlways);
    RegisterSeparator(this, "3");
    RegisterMethodMember(this, &RectTransformTool::ToPSD, "ToPSD", kAlways);
    RegisterMethodMember(this, &RectTransformTool::FromPSD, "FromPSD", kAlways);
    RegisterMethodMember(this, &RectTransformTool::EditPSD, "EditPSD", kAlways);
    RegisterSeparator(this, "2");
    RegisterMethodMember(this, &RectTransformTool::STORE_RECT, "STORE_RECT", kAlways);
    RegisterMethodMember(this, &RectTransformTool::RESTORE_RECT, "RESTORE_RECT", kAlways);
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", BasicTool::CURR_STORE_IDX, "", "Rect", kAlways);
}

unsigned RectTransformTool::GetClassMask() { return PixStorage::AllowLayer0() && CopyVisibleLayers ? kAlways : 1u; }

// The matrix is built from the unit square to the quadrilateral and then inverted. Points are row
// vectors, so the translation sits in the last row. Corners p0 to p3 belong to (0, 0), (1, 0), (1,
// 1) and (0, 1); another order would mirror or twist the image.
comms::cMat3 MapQuadToUnitSquare(const Vector2D& p0, const Vector2D& p1, const Vector2D& p2, const Vector2D& p3) {
    const double x0 = p0.x, y0 = p0.y, x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y, x3 = p3.x, y3 = p3.y;
    // Both sums are zero for a parallelogram, which needs no perspective. A rectangle at (100, 50)
    // of 200 by 100 gives the rows (200, 0, 0), (0, 100, 0) and (100, 50, 1), whose inverse takes
    // (300, 150) to (1, 1).
    const double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
    const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
    const double den = dx1 * dy2 - dy1 * dx2;
    comms::cMat3 M;
    // Three corners on one line leave no projective map; the parallelogram spanned by the first
    // three corners stands in for it, so that nothing downstream divides by zero.
    if ((std::fabs(sx) < 1e-15 && std::fabs(sy) < 1e-15) || den == 0) {
        M = comms::cMat3(float(x1 - x0), float(y1 - y0), 0, float(x2 - x1), float(y2 - y1), 0, float(x0), float(y0), 1);
    } else {
        // g and h are the perspective terms. The corners (0, 0), (2, 0), (1, 1), (0, 1) give den =
        // -1, g = 0 and h = 1; then (1, 1) in the square becomes (2, 2, 2) and, after the
        // division, the corner (1, 1).
        const double g = (sx * dy2 - sy * dx2) / den, h = (dx1 * sy - dy1 * sx) / den;
        M = comms::cMat3(float(x1 - x0 + g * x1), float(y1 - y0 + g * y1), float(g), float(x3 - x0 + h * x3),
                         float(y3 - y0 + h * y3), float(h), float(x0), float(y0), 1);
    }
    comms::cMat3::Invert(M, &M);
    return M;
}

// Both matrices are out of date after a change to Current until this runs; Process calls it on
// each pass, ahead of any use of the point maps that follows.
void RectTransformTool::CreateTransform() {
    Transform = MapQuadToUnitSquare(Current[0], Current[1], Current[2], Current[3]);
    TransformInv = Transform;
    comms::cMat3::Invert(Transform, &TransformInv);
}

// The point goes to the unit square and from there into BasicRect. With a source at (100, 50) of
// 200 by 100 and the quadrilateral moved 30 to the right, the screen point (230, 100) has u = v =
// 0.5 and gives (200, 100).
void RectTransformTool::TransformPoint(Vector2D& p) {
    const comms::cVec3 h = comms::cVec3(p.x, p.y, 1) * Transform;
    const float u = h.x / h.z, v = h.y / h.z;
    p = Vector2D{BasicRect.x + u * BasicRect.width, BasicRect.y + v * BasicRect.height};
}

// This is the way from source to screen. It divides by the sides of BasicRect, so they must not be
// zero; Escape leaves a rectangle of 1 by 1 for that reason.
void RectTransformTool::TransformPointBack(Vector2D& p) {
    const float u = (p.x - BasicRect.x) / BasicRect.width, v = (p.y - BasicRect.y) / BasicRect.height;
    const comms::cVec3 h = comms::cVec3(u, v, 1) * TransformInv;
    p = Vector2D{h.x / h.z, h.y / h.z};
}

// Sides that pass the point's x at a greater y are counted, and an odd count means inside. The
// interval is half open, so a shared corner counts once and a vertical side is skipped before the
// division by b.x - a.x. In a square from 0 to 10 the point (5, 5) meets only the side at y = 10.
bool RectTransformTool::PointInRect(Vector2D p) {
    int crossings = 0;
    for (int k = 0; k < 4; ++k) {
        Vector2D a = Current[k], b = Current[(k + 1) % 4];
        if (a.x > b.x) std::swap(a, b);
        if (!(a.x <= p.x && p.x < b.x)) continue;
        if ((p.x - a.x) * (b.y - a.y) / (b.x - a.x) + a.y > p.y) ++crossings;
    }
    return crossings % 2 == 1;
}

Vector2D RectTransformTool::getDV(int a, int b, Vector2D d) {
    const Vector2D v = Sub(Current[Mod4(b)], Current[Mod4(a)]);
    // A side without length has no direction, so its corner stays put; Project alone would hand
    // back the whole of d.
    if (!(Squared(v) > 0)) return Vector2D{0, 0};
    return Project(d, v);
}

unsigned RectTransformTool::GetPointColor(int handle) {
    // The dragged handle is tested first, as it usually lies under the cursor as well.
    if (handle == DragPointIndex) return 0xFFFF0000u;
    if (handle == MouseOverIndex) return 0xFFFFFFFFu;
    return 0xFF00FF00u;
}

void RectTransformTool::Activate() {
    // Mode 1 starts the selecting phase; mode 0 is the holding phase. The pen's pressure type is
    // kept so that DeActivate can put it back.
    if (GeneralPen::SelectionMode == 0) {
        PrevSelMode = 0;
        PrevPressType = GeneralPen::PenPressureType;
        GeneralPen::PenPressureType = 0;
        GeneralPen::SelectionMode = 1;
    }
    Active = true;
}

void RectTransformTool::DeActivate() {
    Active = false;
    GeneralPen::SelectionMode = PrevSelMode;
    GeneralPen::PenPressureType = PrevPressType;
}

void RectTransformTool::Process() {
    static unsigned CHash = 0;
    const unsigned mask = GetClassMask();
    // The mask is never 0, so the first pass always builds the panel; later passes do so only when
    // the set of visible members changes.
    if (mask != CHash) {
        BasicTool::RecreateInterface();
        CHash = mask;
    }
    CreateTransform();
    // Outside the holding phase the quadrilateral and the image are emptied on each pass. Code
    // that places an image must therefore set SelectionMode to 0 before the next pass, or the
    // image is lost.
    if (GeneralPen::SelectionMode != 0) {
        for (Vector2D& c : Current) c = Vector2D{0, 0};
        Pivot = Vector2D{0, 0};
        PBUFF.Clear();
    }
    if (!_KEY(1)) MoveMode = 0;
}

Vector2D RectTransformTool::CursorInWindow() {
    comms::cVec2 c;
    GetCursorPos2S(c);
    return ToWindow(c.x, c.y);
}

void RectTransformTool::OnRectSelectionEnd(Rct selection) {
    // Only a selection small in both directions is ignored: 2 by 2 is dropped, 2 by 40 is taken.
    // The mode stays, so the user can select again.
    if (selection.width < 3 && selection.height < 3) return;
    SelectionToWindow();
    const Rct r = ToWindow(selection);
    // The held image is replaced: a later save of the editor's file must not bring the old
    // image back over the new one.
    BaseConnector::RemoveConnector(kConnectorID);
    SM::CreateRectPick(r);
    BasicRect = r;
    SrcCurve.Clear();
    BuildOutline(r);
    PBUFF.Clear();
    PBUFF.Create(*IRS->GetWorldViewProjTM(), 2);
    // The switches are applied on both sides of UpdateValidation, so Validate captures with the
    // tool's settings whatever that call does to them.
    ApplyCaptureLayerSwitches();
    PBUFF.UpdateValidation(true);
    ApplyCaptureLayerSwitches();
    PBUFF.Validate(r);
    // The preview needs the selection's mode for its weights, so it comes before the reset to 0.
    // The erase must follow Validate, or the capture would see the surface already faded.
    CreateTexPreview();
    if (EraseOldPosition) EraseCapturedArea(r);
    GeneralPen::SelectionMode = 0;
    // The corners run from the top left through the top right to the bottom right and bottom left,
    // the order the handles and MapQuadToUnitSquare expect. At first they match BasicRect, so the
    // image maps onto itself.
    Current[0] = Vector2D{r.x, r.y};
    Current[1] = Vector2D{r.x + r.width, r.y};
    Current[2] = Vector2D{r.x + r.width, r.y + r.height};
    Current[3] = Vector2D{r.x, r.y + r.height};
    Pivot = Vector2D{r.x + r.width / 2, r.y + r.height / 2};
}

bool RectTransformTool::OnLMB_Down() {
    const Vector2D c = CursorInWindow();
    DragPointIndex = -1;
    if (MoveMode != 0) return true;
    int candidate = -1;
    for (int k = 0; k < 4; ++k) {
        const Vector2D a = Current[k], b = Current[(k + 1) % 4];
        // The last match wins, so on a very small quadrilateral a side's middle can take the press
        // from a corner.
        if (Squared(Sub(a, c)) < 25) candidate = 2 * k;
        if (Squared(Sub(Mid(a, b), c)) < 16) candidate = 2 * k + 1;
    }
    DragPointIndex = candidate;
    // A press away from the handles moves the quadrilateral when it is inside (1) and turns it
    // when it is outside (2). The choice holds until Process sees the button released.
    if (candidate == -1) MoveMode = PointInRect(c) ? 1 : 2;
    return true;
}

bool RectTransformTool::OnMMove() {
    const Vector2D c = CursorInWindow(), p = PrevMousePos;
    Vector2D d = Sub(c, p);
    if (_KEY(1)) {
        if (DragPointIndex == -1) {
            if (MoveMode == 1) {
                for (Vector2D& q : Current) q = Add(q, d);
                Pivot = Add(Pivot, d);
            } else if (MoveMode == 2) {
                const Vector2D P = Pivot, cu = Sub(c, P), pv = Sub(p, P);
                const float lu = std::sqrt(Squared(cu)), lv = std::sqrt(Squared(pv));
                // A cursor exactly on the pivot has no direction, so that step does not turn
                // anything.
                if (lu > 0 && lv > 0) {
                    const Vector2D u{cu.x / lu, cu.y / lu}, v{pv.x / lv, pv.y / lv};
                    // cs and s are the cosine and the negated sine of the turn from the previous
                    // cursor direction to the new one. From (1, 0) to (0, 1) they are 0 and -1,
                    // and a corner at (1, 0) from the pivot goes to (0, 1).
                    const float cs = u.x * v.x + u.y * v.y, s = u.x * v.y - u.y * v.x;
                    for (Vector2D& q : Current) {
                        const float qx = q.x - P.x, qy = q.y - P.y;
                        q = Vector2D{P.x + cs * qx + s * qy, P.y - s * qx + cs * qy};
                    }
                }
            }
        } else {
            const int k = DragPointIndex / 2;
            const bool corner = DragPointIndex % 2 == 0;
            // Shift keeps the corner on its diagonal, the line through the opposite corner; corner
            // 3 is paired with Mod4(5) = 1.
            if (corner && _SHIFT()) d = Project(d, Sub(Current[k], Current[Mod4(k + 2)]));
            Vector2D& a = Current[k];
            Vector2D& b = Current[Mod4(k + 1)];
            // With Ctrl only the grabbed corner, or both ends of the grabbed side, move, which is
            // how the quadrilateral gets its perspective.
            if (_CTRL()) {
                a = Add(a, d);
                if (!corner) b = Add(b, d);
            } else if (corner) {
                // The opposite corner stays and the two neighbours slide along their sides, so a
                // rectangle stays one. With corners (0, 0), (100, 0), (100, 50), (0, 50), dragging
                // corner 0 by (10, 5) moves corner 3 to (10, 50) and corner 1 to (100, 5).
                const Vector2D prev = getDV(k - 2, k - 1, d), next = getDV(k + 2, k + 1, d);
                a = Add(a, d);
                Current[Mod4(k - 1)] = Add(Current[Mod4(k - 1)], prev);
                b = Add(b, next);
            } else {
                // Each end of the side follows only the part of the drag that lies along its
                // neighbouring side: the top side of an upright rectangle, dragged by (10, 5),
                // moves down by 5 and not sideways.
                const Vector2D da = getDV(k - 1, k, d), db = getDV(k + 2, k + 1, d);
                a = Add(a, da);
                b = Add(b, db);
            }
        }
    } else {
        DragPointIndex = -1;
    }
    // The position is kept without a pressed button too, so the first step of a drag is measured
    // from the last cursor place.
    PrevMousePos = c;
    Pivot = Vector2D{(Current[0].x + Current[1].x + Current[2].x + Current[3].x) / 4,
                     (Current[0].y + Current[1].y + Current[2].y + Current[3].y) / 4};
    return false;
}

bool RectTransformTool::OnKey(char key) {
    // Escape gives up the held image: the mode returns to selecting, and the next Process clears
    // the storage.
    if (key == 27) {
        for (Vector2D& c : Current) c = Vector2D{0, 0};
        BasicRect = Rct{0, 0, 1, 1};
        Pivot = Vector2D{0, 0};
        if (GeneralPen::SelectionMode == 0) {
            GeneralPen::PenPressureType = 0;
            GeneralPen::SelectionMode = 1;
        }
        return false;
    }
    if (key == 13) {
        // PasteLayers reads UseLayers, so it has to be switched off before the paste. It stays off
        // for later pastes until a capture sets it from CopyVisibleLayers.
        if (PasteMerged) PBUFF.UseLayers = false;
        const OneLayerInfo* layer = CurrentLayer();
        if (layer != nullptr && !layer->Visible) {
            PenInterface::instance()->WarnPaintiongOnInvisibleLayer();
            return true;
        }
        PerformTransform();
        return false;
    }
    return false;
}

IconInfo RectTransformTool::GetIconInfo() {
    IconInfo icon;
    icon.Index = 48;
    return icon;
}

void RectTransformTool::CreateInterface(BaseWidget*) {
    PenInterface::instance()->AddToolClassPanel("TRANSFORM_TOOL", this);
}

void RectTransformTool::CreateToolset() {
    for (int channel = 0; channel < 3; ++channel) PenInterface::instance()->AddToolsetChannelControl(channel);
}

void RectTransformTool::GetAutostoreData(_str& name, _str& kind) {
    // RegisterMembers passes the same "Rect" when it registers CURR_STORE_IDX.
    name.Assign("Rect");
    kind.Assign("rect");
}
