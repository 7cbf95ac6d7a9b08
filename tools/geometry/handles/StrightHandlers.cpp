// The straight handle: its members, the length and axis upkeep, clicks, drags, the transform
// built from the numeric members, and the parts it picks and draws along the line.
#include "tools/geometry/handles/StrightHandlers.h"

#include <cfloat>
#include <cmath>

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "MC/picking/ScreenRects.h"
#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cViewer.h"
#include "tools/geometry/handles/HandleMeshes.h"
#include "tools/geometry/handles/HandlePicking.h"
#include "ui/widgets/Widgets.h"

using comms::cMat4;
using comms::cSeg;
using comms::cVec3;

namespace {

constexpr unsigned kModeColour = 0x8fbb0000;

// A zero vector comes back as zero, so a line of no length yields zero axes instead of a division
// by zero.
cVec3 Unit(cVec3 v) {
    if (v.Length() > 0) v.Normalize();
    return v;
}

comms::cViewer* Viewer() { return GetViewer(); }
cVec3 ViewDir() { return Viewer() != nullptr ? Viewer()->Forward : cVec3::AxisZ; }
cVec3 ViewUp() { return Viewer() != nullptr ? Viewer()->Up : cVec3::AxisY; }

cSeg MouseRay() {
    return IRS->GetPickRay(comms::cVec2(static_cast<float>(Widgets::MouseX), static_cast<float>(Widgets::MouseY)));
}

// The ray against the plane through `at` with normal n; false when the ray runs along it.
bool PlaneHit(const cSeg& ray, const cVec3& at, const cVec3& n, cVec3& hit) {
    const float dr = cVec3::Dot(n, ray.direction);
    if (dr == 0) return false;
    // Solves n . (start + direction * t) = n . at. With n = (0, 0, 1), at z = 5 and a ray from z =
    // 20 pointing down, dr is -1 and t is 15. A negative t is accepted too, so the plane may lie
    // behind the start.
    const float t = -(cVec3::Dot(n, ray.start) - cVec3::Dot(n, at)) / dr;
    hit = ray.start + ray.direction * t;
    // A nearly parallel ray can overflow the division, and such a point must not reach the drag
    // values.
    return std::isfinite(hit.x) && std::isfinite(hit.y) && std::isfinite(hit.z);
}

// The turn from `from` to `to` about `pivot` measured in the plane of `from` and `reference`,
// in degrees (positive from the reference side towards the start).
float AngleFrom(const cVec3& pivot, const cVec3& from, const cVec3& to, const cVec3& reference) {
    const cVec3 s = Unit(from - pivot), c = Unit(to - pivot);
    // With the part along s removed, r is at right angles to s, so the start angle is about 0 and
    // the result is minus the turn towards the reference. From X to Y with reference Y gives -90.
    // The result jumps by a full turn when the point passes the side opposite the start.
    const cVec3 r = Unit(reference - s * cVec3::Dot(reference, s));
    const float as = std::atan2(cVec3::Dot(s, r), cVec3::Dot(s, s));
    const float ac = std::atan2(cVec3::Dot(c, r), cVec3::Dot(c, s));
    return (as - ac) * 180 / 3.1415927f;
}

// The ratio of the distances of two points from the pivot, finite at the pivot.
float DistanceRatio(const cVec3& pivot, const cVec3& now, const cVec3& start) {
    return float((double(cVec3::Distance(now, pivot)) + 0.001) / (double(cVec3::Distance(start, pivot)) + 0.001));
}

bool NearIdentity(const cMat4& m) {
    for (int i = 0; i < 16; i++)
        if (std::fabs(m.m[i] - cMat4::Identity.m[i]) > 1e-6f) return false;
    return true;
}

// One pickable or drawn part: its mesh type, placement, colour and hot number.
struct Part {
    int type;
    cMat4 m;
    unsigned colour;
    int hot;
};

} // namespace

StrightHandlers::StrightHandlers() {
    InitNumInput();
    InitTransform();
    // The axes are static, so constructing one gizmo changes them for all; `ResetAxis12` and
    // `NormalizeLength` later set them across the line.
    Axe1 = cVec3::RandNormal();
    Axe2 = cVec3::RandNormal();
}

// `ApplyNumInput` compares with exactly these values to decide which steps to leave out, so the
// two must agree.
void StrightHandlers::InitNumInput() {
    DirectShift = 0;
    AbsMove = cVec3::Zero;
    Spin = Rotation = Pitch = 0;
    DirScale = OvrScale = 1;
}

void StrightHandlers::InitTransform() { GestureTM = CommittedTM = LiveTM = cMat4::Identity; }

void StrightHandlers::SetEnds(cVec3 start, cVec3 direction, float length) {
    Pivot1 = start;
    Pivot2 = start + Unit(direction) * length;
    ResetAxis12();
}

void StrightHandlers::ResetAxis12() {
    const cVec3 D = Unit(Pivot2 - Pivot1), v = ViewDir();
    // Taking the along-line part out of the view direction gives the normal of the plane that
    // holds the line and faces the viewer most directly.
    Axe1 = Unit(v - D * cVec3::Dot(v, D));
    Axe2 = Unit(cVec3::Cross(D, Axe1));
}

// While a gesture runs the length is left alone, otherwise dragging an end could not stretch the
// line and a transform would shift under its own pivots. The axes are corrected in both cases
// because an end drag turns the line.
void StrightHandlers::NormalizeLength() {
    if (!Transforming) {
        cVec3 D = Pivot2 - Pivot1;
        D = D.Length() > 0 ? Unit(D) : cVec3::AxisX;
        float length = GizmoLength;
        if (ScreenBased && PickingHooks::WorldToScreenSpace != nullptr) {
            // Projects a step of one view-up vector to find how many screen units it covers at
            // `Pivot1`. With `GizmoLength` 100 and d = 5 the line becomes 100 / 5 * 2.5 = 50 world
            // units; a step that covers nothing keeps the plain length.
            cVec3 a = Pivot1, b = Pivot1 + ViewUp();
            PickingHooks::WorldToScreenSpace(a);
            PickingHooks::WorldToScreenSpace(b);
            const float d = cVec3::Distance(a, b);
            if (d > 0) length = GizmoLength / d * 2.5f;
        }
        Pivot2 = Pivot1 + D * length;
        StoredPivot1 = Pivot1;
        StoredPivot2 = Pivot2;
    }
    const cVec3 D = Unit(Pivot2 - Pivot1);
    Axe1 = Unit(Axe1 - D * cVec3::Dot(Axe1, D));
    Axe2 = Unit(cVec3::Cross(D, Axe1));
}

// `Pivot2` is first put one unit away just to give the direction, and `NormalizeLength` then
// restores the length outside a gesture. Equal coordinates count as the positive side. The cross
// axes come last because they depend on the new direction.
void StrightHandlers::ToAxis(int axis) {
    cVec3 a = axis == 0 ? cVec3::AxisX : (axis == 1 ? cVec3::AxisY : cVec3::AxisZ);
    const float d = axis == 0 ? Pivot2.x - Pivot1.x : (axis == 1 ? Pivot2.y - Pivot1.y : Pivot2.z - Pivot1.z);
    if (d < 0) a = -a;
    Pivot2 = Pivot1 + a;
    NormalizeLength();
    ResetAxis12();
}

void StrightHandlers::ToX() { ToAxis(0); }
void StrightHandlers::ToY() { ToAxis(1); }
void StrightHandlers::ToZ() { ToAxis(2); }

// Works on the `HotPart` that the last `Render` picked, so a click acts on what was highlighted
// then.
bool StrightHandlers::OnClick() {
    if (!HandleActive || HotPart == 0) return false;
    if (HotPart == 1) {
        HandleMode = (HandleMode + 1) % 3;
        return true;
    }
    DraggedPart = HotPart - 2;
    switch (HotPart) {
        // The nominal grab point sits near where `Render` places the part on the line, and stays
        // in use when the mouse ray misses the drag plane.
        case 2: DragPoint = Pivot1 * 0.2f + Pivot2 * 0.8f; break;
        case 3: DragPoint = Pivot1 * 0.36f + Pivot2 * 0.64f; break;
        case 4: DragPoint = Pivot1; break;
        case 5: DragPoint = Pivot2; break;
        default: break;
    }
    cVec3 n = Axe1;
    if (!(DraggedPart >= 2 || (DraggedPart == 0 && HandleMode != 2))) {
        const cVec3 L = Pivot2 - Pivot1;
        // This double product is `Axe1` without its along-line part, reversed and scaled, so the
        // plane contains the line and drags along it can be measured.
        n = Unit(cVec3::Cross(cVec3::Cross(Axe1, L), L));
    }
    cVec3 hit;
    if (PlaneHit(MouseRay(), DragPoint, n, hit)) DragPoint = hit;
    // From here until the button is released `NormalizeLength` leaves the ends alone, and mode
    // drags are measured from `DragStart`.
    Transforming = true;
    DragStart = DragPoint;
    GestureTM = cMat4::Identity;
    return true;
}

// End drags add the step since the last frame to the pivots. Mode drags recompute their number
// from `DragStart` each time, so it is the total of the gesture and rounding does not build up.
void StrightHandlers::DragUpdate(const cVec3& hit, const cVec3& D, const cVec3& S) {
    const cVec3 delta = hit - DragPoint;
    DragPoint = hit;
    switch (DraggedPart) {
        case 2:
            Pivot1 += delta;
            Pivot2 += delta;
            break;
        case 3: Pivot2 += delta; break;
        case 0:
            if (HandleMode == 0) AbsMove = DragPoint - DragStart;
            if (HandleMode == 1) Rotation = AngleFrom(Pivot1, DragStart, DragPoint, Axe2);
            if (HandleMode == 2) OvrScale = DistanceRatio(Pivot1, DragPoint, DragStart);
            break;
        case 4:
            // The sign is turned here and again in `ApplyNumInput`, which rotates by -`Pitch`;
            // changing one alone would make the part turn against the mouse.
            if (HandleMode == 1) Pitch = -AngleFrom(Pivot1, DragStart, DragPoint, Axe1);
            break;
        case 1:
            if (HandleMode == 0) DirectShift = cVec3::Dot(DragPoint - DragStart, D);
            // Four degrees for each world unit along the side axis, so a drag of 10 units spins by
            // 40 degrees.
            if (HandleMode == 1) Spin = 4 * cVec3::Dot(DragPoint - DragStart, S);
            if (HandleMode == 2) DirScale = DistanceRatio(Pivot1, DragPoint, DragStart);
            break;
        default: break;
    }
}

// Steps are appended in a fixed order: free move, pitch, rotation, shift along the line, spin.
// Rotations do not commute, so reordering changes the result. `GestureTM` must be the identity on
// entry, as `Render` makes it, or the totals in the numbers would be applied again every frame.
void StrightHandlers::ApplyNumInput(cVec3 D, cVec3 S) {
    cMat4 m;
    if (AbsMove.LengthSq() != 0) GestureTM *= m.Translation(AbsMove);
    if (Pitch != 0) GestureTM *= m.RotationAt(Pivot1, S, -Pitch);
    if (Rotation != 0) GestureTM *= m.RotationAt(Pivot1, Unit(Axe1 - D * cVec3::Dot(Axe1, D)), Rotation);
    if (DirectShift != 0) GestureTM *= m.Translation(D * DirectShift);
    if (Spin != 0) GestureTM *= m.RotationAt(Pivot1, D, Spin);
    if (DirScale != 1) {
        // The rows of b form a frame with the line as its second axis. Going through its inverse
        // and then the scaled copy stretches only along the line: with `DirScale` 2, a point 3
        // units along from `Pivot1` goes to 6, and its offset across stays.
        const cVec3 across = cVec3::Cross(D, S);
        cMat4 b = cMat4::Identity;
        b.SetRow(0, comms::cVec4(across.x, across.y, across.z, 0));
        b.SetRow(1, comms::cVec4(D.x, D.y, D.z, 0));
        b.SetRow(2, comms::cVec4(S.x, S.y, S.z, 0));
        cMat4 scaled = b, inverse = cMat4::Identity;
        scaled.SetRow(1, comms::cVec4(D.x * DirScale, D.y * DirScale, D.z * DirScale, 0));
        // A degenerate frame (a line of no length) leaves the gesture as it is.
        if (cMat4::Invert(b, &inverse)) {
            cMat4 to, back;
            GestureTM = to.Translation(-Pivot1) * inverse * scaled * back.Translation(Pivot1);
        }
    }
    if (OvrScale != 1) GestureTM = m.ScalingAt(Pivot1, OvrScale);
}

// The order matters: finish the previous gesture, rebuild `GestureTM` from the drag or typed
// numbers, place the parts with it, pick, then draw. Hiding the gizmo drops a drag without
// committing it.
void StrightHandlers::Render() {
    if (!HandleActive) {
        DraggedPart = -1;
        Transforming = false;
        return;
    }
    NormalizeLength();
    if (!_KEY(1)) {
        // `LiveTM` and `GestureTM` still hold the last frame's values here, so this must run
        // before the reset to the identity below. With no gesture in progress `GestureTM` is the
        // identity and committing again changes nothing.
        CommittedTM = LiveTM;
        if (ApplyToPivot2) Pivot2.TransformCoordinate(GestureTM);
        DraggedPart = -1;
        if (Transforming) {
            InitNumInput();
            Transforming = false;
        }
    }
    // Called every frame because the render meshes have to be rebuilt when the device changes.
    InitPrimitives();
    GestureTM = cMat4::Identity;
    const cSeg ray = MouseRay();
    const cVec3 D = Unit(Pivot2 - Pivot1), S = Unit(cVec3::Cross(Axe1, D));
    if (DraggedPart != -1) {
        // The plane must be one in which the part's motion can be read: the view plane for ends
        // and free moves, the plane across `Axe2` for pitch, the plane across `Axe1` for the rest.
        // It passes through `DragStart`, so it does not slide along with the drag.
        cVec3 n = Axe1;
        if (DraggedPart == 4) n = Axe2;
        if (DraggedPart == 2 || DraggedPart == 3 || (DraggedPart == 0 && HandleMode == 0)) n = ViewDir();
        cVec3 hit;
        if (PlaneHit(ray, DragStart, n, hit)) DragUpdate(hit, D, S);
    }
    ApplyNumInput(D, S);
    // A value typed in the panel arrives without a drag. It is applied once and the numbers are
    // cleared at once, while `Transforming` stays set so that the next frame with the button up
    // commits it and ends the gesture.
    if (!Transforming) {
        InitNumInput();
        if (!NearIdentity(GestureTM)) Transforming = true;
    }

    cVec3 end = Pivot2;
    // Previews where `Pivot2` will land when the gesture is committed.
    if (ApplyToPivot2) end.TransformCoordinate(GestureTM);
    // These parts follow the line itself, while those built by `mode` below also carry `GestureTM`
    // and so move with the gesture.
    const auto fixed = [&](int type, float along, float width, float length, unsigned colour, int hot) {
        return Part{type, GetLTransform(Pivot1, end, along, width, length, 0), colour, hot};
    };
    const auto mode = [&](int type, float along, float width, float length, int ref, int hot) {
        return Part{type, GetLTransform(Pivot1, Pivot2, along, width, length, ref) * GestureTM, kModeColour, hot};
    };
    // Rotate mode fills all seven: the line, two ends, three mode parts and the toggle. One more
    // part needs a larger array.
    Part parts[7];
    int count = 0;
    parts[count++] = fixed(HM_Cylinder, 0.5f, 0.005f, 100, 0x8fffff00, 0);
    parts[count++] = fixed(HM_Sphere, 0, 0.02f, 1, 0x8f00aa00, 4);
    parts[count++] = EndsOnly ? fixed(HM_Pyramid, 1, 0.04f, 2, 0x8f00bb00, 5) : fixed(HM_Sphere, 1, 0.02f, 1, 0x8f00bb00, 5);
    if (!EndsOnly) {
        if (HandleMode == 0) {
            parts[count++] = mode(HM_Octa, 0.8f, 0.05f, 1, 0, 2);
            parts[count++] = mode(HM_Pyramid, 0.67f, 0.08f, -1.2f, 0, 3);
        } else if (HandleMode == 1) {
            parts[count++] = mode(HM_Sector, 0.82f, 0.1f, 0.7f, 1, 2);
            parts[count++] = mode(HM_Gear, 0.64f, 0.06f, 0.5f, 0, 3);
            parts[count++] = mode(HM_Sector, 0.82f, 0.1f, 0.75f, 2, 6);
        } else {
            parts[count++] = mode(HM_Cube, 0.8f, 0.05f, 1, 0, 2);
            parts[count++] = mode(HM_Cube, 0.64f, 0.03f, 2, 0, 3);
        }
        parts[count++] = fixed(HM_Cube, 0.3f, 0.015f, 8, 0x8fbb0000, 1);
    }

    // Picked in the order start, end, mode parts, toggle; a later part wins only when nearer.
    HotPart = 0;
    float best = FLT_MAX;
    cSeg pick = ray;
    // Starts at 1 because entry 0 is the line, which is drawn but cannot be grabbed.
    for (int i = 1; i < count; i++) {
        const float t = PickObject(pick, parts[i].m, parts[i].type);
        if (t < best) {
            best = t;
            HotPart = parts[i].hot;
        }
    }
    // Keeps the dragged part hot even when the mouse has slipped off it or onto another.
    if (DraggedPart != -1) HotPart = DraggedPart + 2;
    LiveTM = CommittedTM * GestureTM;

    // A dragged mode part is drawn alone among the mode parts, without the toggle.
    const bool modeDrag = DraggedPart == 0 || DraggedPart == 1 || DraggedPart == 4;
    // The first pass ignores depth and uses each part's own alpha, so parts behind other geometry
    // still show; the second tests depth and forces full alpha, turning 0x8f00aa00 into
    // 0xff00aa00. Depth testing is left on afterwards.
    for (int pass = 0; pass < 2; pass++) {
        rsEnableZ(pass == 1);
        for (int i = 0; i < count; i++) {
            const Part& p = parts[i];
            const bool modePart = p.hot == 2 || p.hot == 3 || p.hot == 6 || p.hot == 1;
            if (modeDrag && modePart && p.hot != DraggedPart + 2) continue;
            // The line has hot number 0, which equals `HotPart` when nothing is hit, so 0 is
            // excluded from the highlight.
            unsigned colour = p.hot != 0 && p.hot == HotPart ? 0xff00ff00 : p.colour;
            if (pass == 1) colour |= 0xff000000;
            RenderObject(p.m, colour, p.type);
        }
    }
}

// The bits match the masks in `RegisterMembers`: move, rotate and scale give 65, 66 and 68, that
// is the ends group plus bit 1, 2 or 4. The value 1024 matches only the delimiter registered with
// every bit.
unsigned StrightHandlers::GetClassMask() {
    if (ShowAllMembers) return 0xFFFFFFFFu;
    if (!HandleActive) return 1024;
    if (EndsOnly) return 64;
    return 64u + (1u << HandleMode);
}

void StrightHandlers::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    // Coordinates shown in a row under their caption have no name and no element of their own
    // in a settings file.
    const auto unnamed = [this](float& field, unsigned mask) {
        BaseClass::NoSaveMode = true;
        RegisterValueMember<_float>(this, "_float", field, "", nullptr, mask);
    };
    // Static because its address is passed to the registration and must not dangle after this
    // call.
    static CtrlFSliderRange length{20, 200, 50, 1, 0};
    REG_DELIMITER_EX("D", 0xFFFFFFFF);
    REG_DELIMITER_EX("3", 64);
    REG_METHOD_EX(ToX, "ToX", 64);
    REG_METHOD_EX(ToY, "ToY", 64);
    REG_METHOD_EX(ToZ, "ToZ", 64);
    for (cVec3* pivot : {&Pivot1, &Pivot2}) {
        REG_DELIMITER_EX("4", 64);
        REG_DELIMITER_EX(pivot == &Pivot1 ? "Pivot1" : "Pivot2", 64);
        unnamed(pivot->x, 64);
        unnamed(pivot->y, 64);
        unnamed(pivot->z, 64);
    }
    REG_MEMBER_EX(CtrlFSlider, GizmoLength, "GizmoLength", &length, 64);
    REG_MEMBER_EX(_bool, ScreenBased, "ScreenBased", nullptr, 64);
    REG_MEMBER_EX(_bool, ApplyToPivot2, "ApplyToPivot2", nullptr, 64);
    // From here on the masks are 1, 2 and 4, which is 1 << `HandleMode`; a new mode needs its own
    // bit, clear of 64 and 1024.
    REG_MEMBER_EX(_float, DirectShift, "DirectShift", nullptr, 1);
    REG_DELIMITER_EX("4", 1);
    REG_DELIMITER_EX("AbsMove", 1);
    unnamed(AbsMove.x, 1);
    unnamed(AbsMove.y, 1);
    unnamed(AbsMove.z, 1);
    REG_MEMBER_EX(_float, Spin, "Spin", nullptr, 2);
    REG_MEMBER_EX(_float, Rotation, "Rotation", nullptr, 2);
    REG_MEMBER_EX(_float, Pitch, "Pitch", nullptr, 2);
    REG_MEMBER_EX(_float, DirScale, "DirScale", nullptr, 4);
    REG_MEMBER_EX(_float, OvrScale, "OvrScale", nullptr, 4);
}
