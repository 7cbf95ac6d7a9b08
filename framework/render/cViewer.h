/// `comms::cViewer`, the framework's camera: position, orientation, viewport and projection
/// (perspective, perspective without a far plane, or orthographic), from which `Update` derives
/// every matrix of drawing and picking, the clipping planes, pick rays and screen projections.
/// The current viewer is `cRender::s_Viewer`. A widget whose operations keep their defaults.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cAngles.h"
#include "framework/core/cMat4.h"
#include "framework/core/cPlane.h"
#include "framework/core/cQuat.h"
#include "framework/core/cSeg.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"
#include "framework/render/cFrustum.h"
#include "framework/render/cRect.h"
#include "framework/render/cWidget.h"

namespace comms {

/// The viewer parameters that `cViewer::PushState` saves and `PopState` restores; all zero when
/// default-constructed.
struct cViewerState {
    cVec3 Pos = cVec3::Zero;
    /// Its matrix rows are the right, up and backward axes.
    cQuat Orient = cQuat::Zero;
    cRect Viewport = cRect::Zero;
    bool InfiniteFar = false;
    float FovDeg = 0;
    float zNear = 0;
    float zFar = 0;
    /// Width / height to use; 0 takes it from the viewport.
    float FixedAspect = 0;
    /// Bends the near plane onto `ClipPlane`.
    bool ClipPlaneEnabled = false;
    cPlane ClipPlane = cPlane(0, 0, 0, 0);
    bool Ortho = false;
    /// Screen pixels per world unit in orthographic mode.
    float OrthoZoom = 0;
    /// Half the depth of the orthographic volume.
    float OrthoDepth = 0;
};

class cViewer : public cWidget, public cViewerState {
public:
    using State = cViewerState;

    struct CtorArgs {
        cVec3 Pos;
        cAngles Angles;
        float FovDeg, zNear, zFar;
        bool InfiniteFar;
        float OrthoDepth;
        CtorArgs() { SetDefaults(); }
        /// Origin, no rotation, 67.5 degrees, near 0.1, far 4000, finite, orthographic depth 4000.
        void SetDefaults();
    };

    explicit cViewer(const CtorArgs& args = CtorArgs());
    /// A viewer that goes while it is the renderer's current one leaves the renderer without one.
    ~cViewer() override;

    /// Recomputes every derived field from the parameters.
    void Update();
    void PushState();
    /// Restores the last saved parameters and updates; nothing when none are saved.
    void PopState();
    /// Sub-pixel projection offset in pixels (halved on screen); updates.
    void SetDXY(float dx, float dy);
    /// A perspective camera at eye looking at `at`, up near +Y; updates.
    void SetLookAtViewProjection(const cVec3& eye, const cVec3& at, float fovDeg, const cRect& viewport, float zNear,
                                 float zFar);
    /// The world-space ray under a screen point, starting at depth 0 of normalised device space.
    cSeg GetPickRay(const cVec2& p) const;
    /// True when the point lies outside the view volume (on a plane counts as inside).
    bool CullPoint(const cVec3& p) const;
    /// The perspective view volume between the two distances, also for orthographic viewers.
    void CalcFrustum(cFrustum* f, float zn, float zf) const;
    void CalcFrustum(cFrustum* f, float zf) const { CalcFrustum(f, zNear, zf); }
    /// True when the point is inside the view volume; writes its screen position, or that of the
    /// nearest point inside the volume.
    bool WorldToClosestScreenPoint(const cVec3& p, cVec2* out);

    cList<State> States;
    cVec3 Forward, Right, Up;
    float Aspect;
    float DX, DY;
    cMat4 View, ViewInv, Proj, ProjInv, NdcToScreen, ScreenToNdc, ViewProj, ViewProjInv;
    cMat4 WorldToScreen, ScreenToWorld, ViewToScreen, ScreenToView;
    /// Right, left, top, bottom, far, near; normals point inward.
    cPlane Planes[6];
};

} // namespace comms
