/// `comms::cMoveTool` (also spelt `comms::CMoveTool`), the move gizmo: three axis arrows and a
/// centre handle over a bound position, drawn at a constant screen size; dragging an arrow moves
/// the position along that axis, dragging the centre moves it in a plane. Sits on widget layer 1.
#pragma once

#include "framework/core/cAngles.h"
#include "framework/core/cPlane.h"
#include "framework/render/cGizmoShared.h"
#include "framework/render/cWidget.h"

namespace comms {

class cMoveTool : public cWidget {
public:
    cMoveTool();
    explicit cMoveTool(cVec3* position);
    cMoveTool(cAngles* angles, cVec3* position, cSpace::Enum space);
    ~cMoveTool() override;

    void Init();
    /// Binds a position alone: parent space, no angles. A drag in progress goes on.
    void Bind(cVec3* position);
    void Bind(cAngles* angles, cVec3* position, cSpace::Enum space);
    /// Ignored without bound angles; applied at once when idle, else when the drag ends.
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

    /// Recomputes the centre, axes and handle radius; false without a bound position or with a
    /// zero-length axis.
    bool CalcFrame();
    /// The handle under the mouse (0 for none); Control with `allowControl` turns an axis hit into
    /// a move across that world axis.
    int CalcMode(bool allowControl);
    /// Re-enters mode m from wherever the mouse is; 0 when that cannot be done.
    int ContinueMode(int m);

    /// 0 idle, 1 to 3 axis drag, 4 plane drag.
    int Mode;
    int Space;
    int NextSpace;
    float Pixels;
    float HandleRatio;
    float FacingLimit;
    cAngles* BoundAngles;
    cVec3* BoundPos;
    cVec3 Center;
    cSeg Axes[3];
    float HandleRadius;
    bool AxisUsable[3];
    cVec3 GrabPoint;
    cVec3 StartCenter;
    cPlane DragPlane;
    cSeg DragAxes[3];
    int DragButton;
    cMat4 Parent, ParentInv;
    bool RingHandle;
    int HotMode;
    /// The name callers of the sculpt tools use for `RingHandle`.
    bool& m_HollowCenter = RingHandle;

private:
    void StartDrag(int mode, int button);
};

using CMoveTool = cMoveTool;

} // namespace comms
