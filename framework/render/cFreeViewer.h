/// `comms::cFreeViewer`, the orbit camera of the main view: a viewer that circles a centre at a
/// distance, and a widget that turns mouse drags into tumble, track, dolly and roll, Alt+wheel
/// into moving the orbit centre, numeric-keypad keys into axis views and an orthographic toggle,
/// and (when `GamepadEnabled` says so) a gamepad into a fly camera.
#pragma once

#include "framework/core/cAngles.h"
#include "framework/core/cBounds.h"
#include "framework/core/cMat3.h"
#include "framework/render/cViewer.h"

namespace comms {

class cFreeViewer : public cViewer {
public:
    struct CtorArgs : cViewer::CtorArgs {
        cVec3 HomeCenter;
        cAngles HomeAngles;
        float Distance, OrthoZoom;
        CtorArgs() { SetDefaults(); }
        void SetDefaults();
    };

    struct OrthoView {
        enum Enum { None = 0, NegX = 1, NegY = 2, NegZ = 3, PosX = 4, PosY = 5, PosZ = 6 };
    };

    /// Whether the gamepad flies the camera (the framework setting is on and no class explorer is
    /// shown); installed by the layer that owns the settings, null keeps the fly mode off.
    static inline bool (*GamepadEnabled)() = nullptr;

    explicit cFreeViewer(const CtorArgs& args = CtorArgs());

    bool OnButtonDown(int code) override;
    bool OnButtonUp(int code) override;
    bool OnMouseMove() override;
    void OnRender() override;
    bool IsHot(bool covered) override;
    bool OnSetCursor(int* shape) override;

    /// Places the eye from the centre, distance and shift, and updates the viewer.
    void Update();
    // Mouse movements in pixels, x right, y up.
    void Tumble(const cVec2& d);
    void ScreenTumble(const cVec2& d);
    void Roll(const cVec2& d);
    void ScreenRoll(const cVec2& d);
    void Track(const cVec2& d);
    /// Tracks within the plane of normal n.
    void PlaneTrack(const cVec2& d, const cVec3& n);
    void Dolly(const cVec2& d);
    /// Moves the orbit centre along the view by delta wheel steps, keeping the eye.
    void Aim(float delta);
    void SnapAxis();
    /// Turns the camera by m's rotation about its own axes and moves the centre by m's translation.
    void Transform(const cMat4& m);
    /// Makes p the orbit centre without moving the eye or turning the camera.
    void OverrideCenter(const cVec3& p);
    void Home();
    void SetView(OrthoView::Enum v);
    void SetOrthoProj(OrthoView::Enum v);
    void SetPerspProj();
    /// Fits the box transformed by m into the screen rectangle; ignores empty boxes and rectangles.
    void Frame(const cBounds& box, const cMat4& m, const cRect& rect);

    bool KeysEnabled;
    bool DrawCenter;
    cVec3 HomeCenter;
    cAngles HomeAngles;
    float HomeDistance, HomeOrthoZoom;
    cVec3 Center;
    float Distance;
    float Zoom;
    bool IsOrtho;
    bool Shifted;
    float ShiftX, ShiftY;
    int Mode;
    bool ShowCenter;
    float TrackSpeed, TumbleSpeed, DollySpeed, RollSpeed, AimSpeed, ZoomSpeed, MaxZoom;

private:
    // The eye that moving the centre kept, with the placement it was kept for: while the centre,
    // distance, shifts and orientation stay as they were, the eye stays exactly there instead of
    // being placed again from them a rounding step away.
    struct KeptEye {
        bool Valid = false;
        cVec3 Eye, Center;
        float Distance = 0, ShiftX = 0, ShiftY = 0;
        bool Shifted = false;
        cQuat Orient;
    } m_Kept;
    // The eye for the centre, distance, shifts and orientation: the kept one while it holds.
    cVec3 Eye();

    cMat3 Orientation() const { return Orient.ToMat3(); }
    void SetOrientation(const cMat3& m) { Orient = m.ToQuat(); }
    cVec2 TrackStep(const cVec2& d) const;
    void FlyWithGamepad();
};

} // namespace comms
