/// `StrightHandlers`: the two-ended straight handle gizmo of the voxel tool (wrap, axial and
/// bas-relief modes, transpose): its two ends, its flags and its transforms. A reflected object,
/// so that the tool's panels show it as a group; the drawing and dragging of the handles and
/// the gizmo's own options are not built yet.
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

class StrightHandlers : public BaseClass {
public:
    /// Two unit axes across the line, shared by every gizmo; handle meshes placed with a
    /// reference mode other than 0 take their cross section from the first.
    static inline comms::cVec3 Axe1 = comms::cVec3::AxisY, Axe2 = comms::cVec3::AxisZ;
    /// The two ends, world points.
    comms::cVec3 Pivot1 = comms::cVec3::Zero, Pivot2 = comms::cVec3::Zero;
    /// The ends as an undo replay puts them back.
    comms::cVec3 StoredPivot1 = comms::cVec3::Zero, StoredPivot2 = comms::cVec3::Zero;
    /// The gizmo is shown.
    bool Active = false;
    /// The handle under the pointer, 0 none.
    int UnderPointer = 0;
    /// A handle drag has begun.
    bool Grabbed = false;
    /// The options panel of the gizmo shows every member.
    bool ShowAll = false;
    /// Set while the tool is not in its transpose mode.
    bool TransposeFlag = false;
    /// The accumulated transform, and the one the current drag started from.
    comms::cMat4 Transform = comms::cMat4::Identity;
    comms::cMat4 PrevTransform = comms::cMat4::Identity;

    /// The left click: a shown handle with a handle under the pointer takes it and starts its
    /// drag from the current transform; true when taken.
    bool OnClick() {
        if (!Active || UnderPointer == 0) return false;
        Grabbed = true;
        PrevTransform = Transform;
        return true;
    }
    /// Resets the accumulated transform to the identity.
    void InitTransform() { Transform = comms::cMat4::Identity; }
    /// First end at `start`, the second `length` units from it along `direction` (on the first
    /// end for a zero direction).
    void SetEnds(const comms::cVec3& start, comms::cVec3 direction, float length) {
        Pivot1 = start;
        Pivot2 = direction.Length() > 0 ? start + direction * (length / direction.Length()) : start;
    }
    /// Every bit while `ShowAll` is set.
    unsigned GetClassMask() override { return ShowAll ? 0xFFFFFFFFu : BaseClass::GetClassMask(); }

    REFLECTED_CLASS(StrightHandlers) {}
};
