/*
 * Steers an orbiting camera whose eye is worked out from a centre, an orientation and a distance,
 * or a zoom when orthographic. Button handlers take the widget capture and set Mode, and mouse
 * moves are then turned into tumbling, tracking, rolling or dollying according to it. Methods that
 * change the view finish with Update, which recomputes the eye and hands position and projection
 * to the base viewer. OverrideCenter switches to a shifted state in which the centre may lie off
 * the line of sight; tracking, dollying and aiming behave differently there until Home clears it.
 */
#include "framework/render/cFreeViewer.h"

#include "framework/core/cMath.h"
#include "framework/core/cSphere.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cTimer.h"
#include "framework/render/SnapVec.h"
#include "framework/render/cRender.h"
#include "framework/render/cRenderGuides.h"
#include "framework/render/cWidgets.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace comms {

namespace {

constexpr int KeyHome = 30, KeyControlAlt = 49, KeyNumPad1 = 79, KeyNumPad2 = 80, KeyNumPad4 = 82,
              KeyNumPad5 = 83, KeyNumPad6 = 84, KeyNumPad7 = 85, KeyNumPad8 = 86, KeyLeftTrigger = 120;
constexpr int CursorSizeAll = 6;

cMat3 RotationAbout(const cVec3& axis, float deg) { return cMat3().Rotation(axis, deg); }

} // namespace

void cFreeViewer::CtorArgs::SetDefaults() {
    cViewer::CtorArgs::SetDefaults();
    HomeCenter = cVec3::Zero;
    HomeAngles = cAngles(-28, 45, 0);
    Distance = 20;
    OrthoZoom = 20;
}

// The base gets default arguments, so the near and far planes are copied over afterwards. The Home
// fields must be set before the closing Home call, which reads them; Zoom is set here because Home
// leaves it alone.
cFreeViewer::cFreeViewer(const CtorArgs& args) : cViewer(cViewer::CtorArgs()) {
    zNear = args.zNear;
    zFar = args.zFar;
    HomeCenter = args.HomeCenter;
    HomeAngles = args.HomeAngles;
    HomeDistance = args.Distance;
    HomeOrthoZoom = args.OrthoZoom;
    KeysEnabled = true;
    DrawCenter = true;
    Zoom = HomeOrthoZoom;
    IsOrtho = false;
    Shifted = false;
    ShiftX = ShiftY = 0;
    Mode = 0;
    ShowCenter = false;
    TrackSpeed = 0.001f;
    TumbleSpeed = 0.3f;
    DollySpeed = 0.2f;
    RollSpeed = 0.3f;
    AimSpeed = 1.2f;
    ZoomSpeed = 0.002f;
    MaxZoom = 1000;
    Home();
}

void cFreeViewer::Update() {
    Pos = Eye();
    Ortho = IsOrtho;
    OrthoZoom = Zoom;
    cViewer::Update();
}

bool cFreeViewer::OnButtonDown(int code) {
    if (!cWidgets::IsCaptured(this)) {
        if (KeysEnabled) {
            static const int ViewKeys[6][2] = {{KeyNumPad1, OrthoView::PosY}, {KeyNumPad2, OrthoView::NegZ},
                                               {KeyNumPad4, OrthoView::PosX}, {KeyNumPad6, OrthoView::NegX},
                                               {KeyNumPad7, OrthoView::NegY}, {KeyNumPad8, OrthoView::PosZ}};
            if (code == KeyHome) {
                Home();
                return true;
            }
            // These keys only turn the view; the current projection and zoom stay.
            for (const auto& k : ViewKeys)
                if (code == k[0]) {
                    SetView(static_cast<OrthoView::Enum>(k[1]));
                    return true;
                }
            if (code == KeyNumPad5) {
                if (IsOrtho) SetPerspProj();
                else SetOrthoProj(OrthoView::None);
                return true;
            }
        }
        // Without the capture, a drag can start only while KeyControlAlt is held or with the
        // middle button; other presses are left for someone else to handle.
        if (!cInput::IsDown(KeyControlAlt) && code != cInput::MiddleButton) return false;
    }
    int mode = 0;
    // During a drag in modes 1 to 3 a second button does not change Mode; OnMouseMove polls it
    // instead to pick a combined motion. In mode 4, which holds the capture between drags, a
    // button starts a new drag.
    if (Mode < 1 || Mode > 3) {
        if (code == cInput::WheelUp || code == cInput::WheelDown) {
            Aim(cInput::GetWheelDelta());
            mode = 4;
        } else if (code == cInput::LeftButton) mode = 2;
        else if (code == cInput::RightButton) mode = 3;
        else if (code == cInput::MiddleButton) mode = 1;
    }
    if (Mode == 0) {
        if (mode == 0) return false;
        Mode = mode;
        cWidgets::SetCapture();
    } else if (mode != 0) {
        Mode = mode;
    }
    return true;
}

bool cFreeViewer::OnButtonUp(int code) {
    if (!cWidgets::IsCaptured(this)) return false;
    const bool endsDrag = (Mode == 1 && code == cInput::MiddleButton) || (Mode == 2 && code == cInput::LeftButton) ||
                          (Mode == 3 && code == cInput::RightButton);
    if (Mode == 0) {
        cWidgets::ReleaseCapture();
    } else if (endsDrag) {
        // Releasing the drag button with KeyControlAlt still down moves to mode 4 and keeps the
        // capture, so another drag can follow at once. Letting go of that key then ends the
        // session.
        if (cInput::IsDown(KeyControlAlt)) {
            Mode = 4;
        } else {
            Mode = 0;
            cWidgets::ReleaseCapture();
        }
    } else if (Mode == 4 && code == KeyControlAlt) {
        Mode = 0;
        cWidgets::ReleaseCapture();
    }
    return true;
}

bool cFreeViewer::OnMouseMove() {
    if (!cWidgets::IsCaptured(this)) return false;
    const cVec2 d = *cInput::GetMouseDelta();
    // The button that began the drag sets the mode and a second one modifies it: left plus right
    // tracks, left or right plus middle rolls. Right is tested before middle, so holding all three
    // tracks.
    if (Mode == 2) {
        if (cInput::IsDown(cInput::RightButton)) Track(d);
        else if (cInput::IsDown(cInput::MiddleButton)) Roll(d);
        else Tumble(d);
    } else if (Mode == 3) {
        if (cInput::IsDown(cInput::LeftButton)) Track(d);
        else if (cInput::IsDown(cInput::MiddleButton)) Roll(d);
        else Dolly(d);
    } else if (Mode == 1) {
        Track(d);
    }
    return true;
}

bool cFreeViewer::IsHot(bool covered) { return !covered && Mode != 0; }

bool cFreeViewer::OnSetCursor(int* shape) {
    if (Mode != 1) return false;
    *shape = CursorSizeAll;
    return true;
}

void cFreeViewer::Tumble(const cVec2& d) {
    // Matrix rows are the view axes, so multiplying on the left turns about the viewer's own X
    // axis and on the right about the world's Y axis. Yaw thus stays about the world vertical at
    // any pitch. At the initial TumbleSpeed, a ten pixel drag gives an angle of 3.
    cMat3 m = cMat3().RotationX(d.y * TumbleSpeed) * Orientation();
    m = m * cMat3().RotationY(-d.x * TumbleSpeed);
    SetOrientation(m);
    Update();
}

void cFreeViewer::ScreenTumble(const cVec2& d) {
    // Right and Up are world-space vectors, so both rotations multiply on the right; the copies
    // keep both axes as they were on entry.
    const cVec3 right = Right, up = Up;
    cMat3 m = Orientation() * RotationAbout(right, d.y * TumbleSpeed);
    m = m * RotationAbout(up, -d.x * TumbleSpeed);
    SetOrientation(m);
    Update();
}

void cFreeViewer::Roll(const cVec2& d) {
    SetOrientation(cMat3().RotationZ((d.x + d.y) * RollSpeed) * Orientation());
    Update();
}

void cFreeViewer::ScreenRoll(const cVec2& d) {
    SetOrientation(Orientation() * RotationAbout(Forward, (d.x + d.y) * RollSpeed));
    Update();
}

cVec2 cFreeViewer::TrackStep(const cVec2& d) const {
    if (IsOrtho) return cVec2(d.x / Zoom, d.y / Zoom);
    const float k = TrackSpeed * (std::fabs(Distance) + 10);
    return cVec2(d.x * k, d.y * k);
}

void cFreeViewer::Track(const cVec2& d) {
    const cVec2 s = TrackStep(d);
    // When shifted, the centre is pinned and only the eye slides sideways; otherwise the centre
    // moves and carries the eye with it.
    if (Shifted) {
        ShiftX -= s.x;
        ShiftY -= s.y;
    } else {
        Center -= Right * s.x + Up * s.y;
    }
    Update();
}

void cFreeViewer::PlaneTrack(const cVec2& d, const cVec3& n) {
    // For a unit n, the double cross product is Right with its part along n removed, so u is the
    // screen's horizontal direction laid into the plane. Right must not be parallel to n, or
    // nothing is left to normalise. The vector v completes the pair within the plane.
    const cVec3 u = cVec3::Cross(cVec3::Cross(n, Right), n).ToNormal();
    const cVec3 v = cVec3::Cross(n, u).ToNormal();
    const cVec2 s = TrackStep(d);
    if (Shifted) {
        ShiftX -= s.x;
        ShiftY -= s.y;
    } else {
        Center -= u * s.x + v * s.y;
    }
    Update();
}

void cFreeViewer::Dolly(const cVec2& d) {
    if (IsOrtho) {
        // The step is proportional to Zoom, so equal drags give equal ratios: ten pixels at the
        // initial speed turn 20 into 20.4.
        Zoom = std::min(Zoom + (d.x - d.y) * ZoomSpeed * Zoom, MaxZoom);
    } else {
        Distance -= (d.x - d.y) * DollySpeed;
        // Dollying through the centre pushes it ahead so the eye keeps advancing: from distance 1,
        // a step of 2 gives -1, the centre moves 1 forward and the distance becomes 0. A shifted
        // view keeps its pinned centre and may hold a negative distance.
        if (!Shifted && Distance < 0) {
            Center += Forward * -Distance;
            Distance = 0;
        }
    }
    Update();
}

void cFreeViewer::Aim(float delta) {
    if (!IsOrtho && !Shifted) {
        ShowCenter = true;
        // Centre and distance change by the same amount, so the eye stays put and only the pivot
        // slides along the line of sight. The lower clamp stops it from passing behind the eye.
        const float d = std::clamp(Distance + delta * AimSpeed, 0.0f, 1e30f);
        Center += Forward * (d - Distance);
        Distance = d;
    }
    Update();
}

void cFreeViewer::SnapAxis() {
    cMat3 m = Orientation();
    for (int r = 0; r < 3; r++) {
        cVec3 row = m.GetRow(r);
        SnapVec(row);
        m.SetRow(r, row);
    }
    SetOrientation(m);
    Update();
}

void cFreeViewer::Transform(const cMat4& m) {
    SetOrientation(m.ToQuat().ToMat3() * Orientation());
    Center += m.GetTranslation();
    Update();
}

void cFreeViewer::OverrideCenter(const cVec3& p) {
    // The eye stays exactly where it is: worked back from the new centre, distance and shifts it
    // lands a rounding step away, and with the centre following the point under the pointer
    // frame after frame those steps would add up to a view that drifts while nobody moves it.
    const cVec3 eye = Eye();
    const cMat3 m = Orientation();
    const cVec3 f = m.ToForward();
    // Signed depth of p along the view direction, negative when p is behind the eye. What remains
    // of the offset is split over right and up: an eye at (0, 0, 10) looking down negative Z with
    // p at (3, 0, 0) gives distance 10 and ShiftX -3.
    Distance = cVec3::Dot(p - eye, f);
    const cVec3 off = eye - p;
    const cVec3 across = off - f * cVec3::Dot(off, f);
    ShiftX = cVec3::Dot(across, m.ToRight());
    ShiftY = cVec3::Dot(across, m.ToUp());
    Shifted = true;
    Center = p;
    // Must be recorded before Update, whose call to Eye compares these values with the current
    // ones.
    m_Kept = {true, eye, Center, Distance, ShiftX, ShiftY, Shifted, Orient};
    Update();
}

cVec3 cFreeViewer::Eye() {
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // The kept eye holds only while every value it was derived from is bitwise unchanged. Once one
    // differs, Valid stays false until the next OverrideCenter, even if the old values return.
    m_Kept.Valid = m_Kept.Valid && same(m_Kept.Center, Center) && same(m_Kept.Distance, Distance) &&
                   same(m_Kept.ShiftX, ShiftX) && same(m_Kept.ShiftY, ShiftY) && m_Kept.Shifted == Shifted &&
                   same(m_Kept.Orient, Orient);
    if (m_Kept.Valid) return m_Kept.Eye;
    const cMat3 m = Orientation();
    cVec3 eye = Center - m.ToForward() * Distance;
    if (Shifted) eye += m.ToRight() * ShiftX + m.ToUp() * ShiftY;
    return eye;
}

void cFreeViewer::Home() {
    IsOrtho = false;
    Center = HomeCenter;
    Orient = HomeAngles.ToQuat();
    ShowCenter = false;
    Shifted = false;
    Distance = HomeDistance;
    ShiftX = ShiftY = 0;
    Update();
}

void cFreeViewer::SetView(OrthoView::Enum v) {
    // Forward, right and up of each axis view.
    static const cVec3 Views[7][3] = {
        {},
        {cVec3::AxisNegX, cVec3::AxisNegZ, cVec3::AxisY},
        {cVec3::AxisNegY, cVec3::AxisX, cVec3::AxisNegZ},
        {cVec3::AxisNegZ, cVec3::AxisX, cVec3::AxisY},
        {cVec3::AxisX, cVec3::AxisZ, cVec3::AxisY},
        {cVec3::AxisY, cVec3::AxisX, cVec3::AxisZ},
        {cVec3::AxisZ, cVec3::AxisNegX, cVec3::AxisY}};
    // The table is indexed by the enumeration value, so its row order must match; any value
    // outside 1 to 6 merely updates. Shifted itself is not cleared, only the offsets.
    if (v >= 1 && v <= 6) {
        ShiftX = ShiftY = 0;
        SetOrientation(cMat3().FromVectors(Views[v][0], Views[v][1], Views[v][2]));
    }
    Update();
}

void cFreeViewer::SetOrthoProj(OrthoView::Enum v) {
    IsOrtho = true;
    if (v != OrthoView::None) {
        Zoom = HomeOrthoZoom;
        SetView(v);
    }
    Update();
}

void cFreeViewer::SetPerspProj() {
    IsOrtho = false;
    Update();
}

void cFreeViewer::Frame(const cBounds& box, const cMat4& m, const cRect& rect) {
    if (box.minimum.x > box.maximum.x || box.minimum.y > box.maximum.y) return;
    if (rect.left > rect.right || rect.top > rect.bottom) return;
    if (rect.GetWidth() < 1 || rect.GetHeight() < 1) return;
    // Home resets projection, orientation and any shift, so the two that must survive are saved
    // first.
    const bool wasOrtho = IsOrtho;
    const cQuat orient = Orient;
    Home();
    cVec3 corners[8];
    box.ToPoints(corners);
    cVec3::TransformCoordinate(corners, 8, m);
    Center = cSphere::FromPoints(corners, 8).center;
    Orient = orient;
    const float rcx = (rect.left + rect.right) / 2, rcy = (rect.top + rect.bottom) / 2;
    const float vcx = (Viewport.left + Viewport.right) / 2, vcy = (Viewport.top + Viewport.bottom) / 2;
    if (wasOrtho) {
        IsOrtho = true;
        // Right and Up are read next and have to reflect the orientation just restored.
        Update();
        float a = 0, b = 0;
        for (const cVec3& c : corners) {
            a = std::max(a, std::fabs(cVec3::Dot(c - Center, Right)));
            b = std::max(b, std::fabs(cVec3::Dot(c - Center, Up)));
        }
        // The tighter direction decides the pixels per unit: a half width of 5 in a 400 pixel wide
        // rectangle gives 40. Half extents under 1 count as 1, so a flat or tiny box cannot drive
        // the zoom towards infinity.
        Zoom = std::min(rect.GetWidth() / (a > 1 ? 2 * a : 2), rect.GetHeight() / (b > 1 ? 2 * b : 2));
        Center += Right * ((vcx - rcx) / Zoom) + Up * ((vcy - rcy) / Zoom);
        Update();
        return;
    }
    Update();
    cFrustum f;
    CalcFrustum(&f, zNear, 1000);
    // Narrows the frustum to the rectangle's share of the viewport, so the fit below is made
    // against the rectangle.
    f.Scale(cVec2(rect.GetWidth() / Viewport.GetWidth(), rect.GetHeight() / Viewport.GetHeight()));
    float best = 0;
    for (int i = 2; i < 6; i++) {
        cPlane p = f.Planes[i];
        for (const cVec3& c : corners)
            if (p.SignedDistance(c) < 0) p.d = -cVec3::Dot(p.GetNormal(), c);
        const float along = cVec3::Dot(p.GetNormal(), Forward);
        if (along == 0) continue;
        const float t = -p.SignedDistance(Center) / along;
        best = std::max(best, std::fabs(t));
    }
    Distance = best;
    Update();
    // Moves the centre by a pixel offset at its own depth, so the box appears in the middle of the
    // rectangle, not of the viewport. The matrices must already reflect the new distance, hence
    // the Update before this.
    cVec3 s = Center;
    s.TransformCoordinate(WorldToScreen);
    s.x += vcx - rcx;
    s.y += vcy - rcy;
    s.TransformCoordinate(ScreenToWorld);
    Center = s;
    Update();
}

void cFreeViewer::FlyWithGamepad() {
    const float speed = cInput::IsDown(KeyLeftTrigger) ? 200.0f : 50.0f;
    const float dt = cTimer::GetFrameTimeSec();
    const float a = speed * dt;
    const cVec2 left = *cInput::GetLeftThumbPos(), right = *cInput::GetRightThumbPos();
    cVec3 v = (Right * left.x + Forward * left.y) * a;
    if (a <= 0) v = cVec3::Zero;
    else if (v.Length() > a) v = v.ToNormal() * a;
    const float r = dt * 100;
    const float yaw = -r * right.x, pitch = r * right.y;
    const float e = cMath::Epsilon;
    // Leaving early with idle sticks preserves the orbit distance, which the lines below would
    // collapse.
    if (std::fabs(v.x) <= e && std::fabs(v.y) <= e && std::fabs(v.z) <= e && std::fabs(yaw) <= e &&
        std::fabs(pitch) <= e)
        return;
    // Puts the centre on the eye, so the turn below pivots in place instead of orbiting.
    Center = Center - Forward * Distance;
    Distance = 0;
    Center += v;
    cMat3 m = Orientation() * cAngles(0, yaw, 0).ToMat3();
    m = cAngles(pitch, 0, 0).ToMat3() * m;
    SetOrientation(m);
    Update();
}

void cFreeViewer::OnRender() {
    if (GamepadEnabled && GamepadEnabled() && Mode == 0) FlyWithGamepad();
    if (!DrawCenter) return;
    // The marker requested by Aim lasts only while KeyControlAlt is held without a drag. Drags
    // clear the request but still draw the marker, since the next test returns only in mode 0.
    if (Mode == 1 || Mode == 2 || Mode == 3 || (Mode == 0 && !cInput::IsDown(KeyControlAlt))) ShowCenter = false;
    if (Mode == 0 && !ShowCenter) return;
    const cColor c(0.9333f, 0.8f, 0.3333f, 1);
    cRenderGuides::DrawLine(Center - cVec3(1, 0, 0), Center + cVec3(1, 0, 0), c);
    cRenderGuides::DrawLine(Center - cVec3(0, 1, 0), Center + cVec3(0, 1, 0), c);
    cRenderGuides::DrawLine(Center - cVec3(0, 0, 1), Center + cVec3(0, 0, 1), c);
}

} // namespace comms
