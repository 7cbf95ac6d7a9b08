/// `comms::cRotateTool` (also spelt `comms::CRotateTool`), the rotate gizmo: a ring per axis inside
/// a sphere and an outer ring facing the viewer. Dragging a ring turns the bound angles about its
/// axis, the outer ring about the view direction, elsewhere on the sphere freely; every step starts
/// again from the angles of the press, so no error accumulates.
#pragma once

#include "framework/core/cAngles.h"
#include "framework/render/cGizmoShared.h"
#include "framework/render/cWidget.h"

namespace comms {

class cRotateTool : public cWidget {
public:
    cRotateTool();
    cRotateTool(cAngles* angles, cVec3* position, cSpace::Enum space);
    ~cRotateTool() override;

    void Init();
    /// Binds both, or (when either is null) neither.
    void Bind(cAngles* angles, cVec3* position, cSpace::Enum space);
    /// Applied at once when idle, else when the drag ends.
    void SetSpace(cSpace::Enum space);
    void SetParent(const cMat4& parent);
    void SetParent(const cMat4& parent, const cMat4& inverse);

    bool OnButtonDown(int code) override;
    bool OnButtonUp(int code) override;
    bool OnMouseMove() override;
    void OnRender() override;
    /// The widget manager's hot test: true while a handle is under the mouse or a drag runs.
    bool IsHot(bool covered) override;
    /// Whether a handle is under the mouse while no drag runs, as this frame's hot test found it.
    bool IsHovered() const { return HotMode != 0; }
    /// True exactly while a drag of this gizmo holds the capture; hovering does not count. The
    /// sculpt tools ask it to find the first frame of a drag.
    bool IsDragging() const { return cGizmoShared::Dragging(this, Mode); }

    /// Recomputes centre, axes and radii; false unless angles and position are bound.
    bool CalcFrame();
    /// 1 free rotation, 2 to 4 a ring, 5 the outer ring, 0 none.
    int CalcMode();
    /// Re-enters mode m from wherever the mouse is; 0 when that cannot be done.
    int ContinueMode(int m);

    float Pixels;
    float InnerRatio;
    float BandRatio;
    cAngles* BoundAngles;
    cVec3* BoundPos;
    int Space;
    int NextSpace;
    int Mode;
    cVec3 Center;
    cVec3 Axes[3];
    cVec3 ViewDir;
    float Radius;
    float InnerRadius;
    float BandRadius;
    cVec3 GrabDir;
    cAngles StartAngles;
    cVec3 CurDir;
    cVec3 RotAxis;
    float SignedAngle;
    cMat4 Parent, ParentInv;
    bool NoFreeRotation;
    int DragButton;
    int HotMode;
    /// The name callers of the sculpt tools use for `NoFreeRotation`.
    bool& m_HollowCenter = NoFreeRotation;

private:
    /// The unit direction from the centre to the point under the ray for mode m; false when the
    /// ray is parallel to the view plane in mode 5.
    bool DirectionUnder(const cSeg& ray, int m, cVec3* dir) const;
};

using CRotateTool = cRotateTool;

} // namespace comms
