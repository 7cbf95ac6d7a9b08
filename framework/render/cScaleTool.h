/// `comms::cScaleTool` (also spelt `comms::CScaleTool`), the scale gizmo: a cube handle on each of
/// the bound object's axes and one at its centre; dragging a handle scales the bound scale vector
/// along that axis (the other two with Control), the centre cube scales every usable axis.
#pragma once

#include "framework/core/cAngles.h"
#include "framework/render/cGizmoShared.h"
#include "framework/render/cWidget.h"

namespace comms {

class cScaleTool : public cWidget {
public:
    cScaleTool();
    cScaleTool(cVec3* scale, cAngles* angles, cVec3* position);
    ~cScaleTool() override;

    void Init();
    /// Binds all three, or (when any is null) none.
    void Bind(cVec3* scale, cAngles* angles, cVec3* position);
    void SetParent(const cMat4& parent);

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

    /// Recomputes axes, handles, length and pick ray; false unless all three variables are bound.
    bool CalcFrame();
    /// The handle under the mouse: 1 to 3 an axis, 4 the centre, 0 none.
    int CalcMode();
    /// Re-enters mode m from wherever the mouse is; 0 for m 0 or without a frame.
    int ContinueMode(int m);

    float Pixels;
    float HandleRatio;
    float FacingLimit;
    cVec3* BoundScale;
    cAngles* BoundAngles;
    cVec3* BoundPos;
    int Mode;
    int DragButton;
    bool OtherAxes;
    cVec3 Axes[4];
    cVec3 Handles[4];
    float Length;
    float HandleRadius;
    cSeg PickRay;
    bool AxisUsable[4];
    cVec3 StartScale;
    cVec3 Factors;
    cVec3 GrabPoint;
    cMat4 Parent;
    bool HideLines;
    int HotMode;
    /// Kept for the sculpt tools, which set it on every gizmo; the scale gizmo does not read it.
    bool m_HollowCenter;

private:
    /// Grabs the line along axis g under the pick ray and starts the factors at 1; returns g + 1.
    int Grab(int g);
};

using CScaleTool = cScaleTool;

} // namespace comms
