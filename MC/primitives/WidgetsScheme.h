/// `WidgetsScheme`: a scheme of handles that place a primitive or a box, and `CubePlacer`, the
/// box scheme of the voxel tool's transform gizmo. The handles themselves are not built yet: a
/// scheme has none, so nothing is highlighted or dragged.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

class WidgetsScheme {
public:
    virtual ~WidgetsScheme() = default;
    /// The handles are shown.
    bool Shown = false;
    /// True while one of the handles is being dragged.
    bool Captured() const { return false; }
    /// True when a handle is under the pointer.
    bool CheckHighlight() const { return false; }
    /// Puts the handles back to where the scheme placed them.
    virtual void InitTransform() {}
    /// Starts dragging the highlighted handle; with no handles built there is none to drag.
    virtual void OnLMB() {}
    /// Draws the handles, respectively handles the pointer over them, once per frame; with no
    /// handles built there is nothing to draw or move.
    virtual void Render() {}
    virtual void Process() {}
};

class CubePlacer : public WidgetsScheme {
public:
    /// The gizmo's position, world space.
    comms::cVec3 Position = comms::cVec3::Zero;
    /// The box's axes, world space.
    comms::cVec3 Axes[3] = {comms::cVec3(1, 0, 0), comms::cVec3(0, 1, 0), comms::cVec3(0, 0, 1)};
    /// The transform the handles have applied so far.
    comms::cMat4 PlacerTransform = comms::cMat4::Identity;
    /// The placement of the merge object.
    comms::cMat4 GlobalTransform = comms::cMat4::Identity;
    /// Set in the frame a handle drag begins; the voxel tool clears it at the end of the frame.
    bool DragStarted = false;
    /// The transform switch: the handles' transform is applied to the placement when set.
    bool TransformSwitch = false;
    /// The box's sizes along its three axes.
    comms::cVec3 Sizes = comms::cVec3(1, 1, 1);
    /// The handles' transform back to the identity.
    void InitTransform() override { PlacerTransform = comms::cMat4::Identity; }
    /// Places the box: its position, its three axes and its sizes.
    void SetParams(const comms::cVec3& position, const comms::cVec3& axisX, const comms::cVec3& axisY,
                   const comms::cVec3& axisZ, const comms::cVec3& sizes) {
        Position = position;
        Axes[0] = axisX;
        Axes[1] = axisY;
        Axes[2] = axisZ;
        Sizes = sizes;
    }
    /// The placement back to the translation to `Position`.
    void InitGlobalTransform() { GlobalTransform = comms::cMat4().Translation(Position); }
};
