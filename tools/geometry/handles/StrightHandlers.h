/// `StrightHandlers`: the straight two-ended handle gizmo of the voxel tool. The user aims it by
/// dragging its ends and drags its parts to move, rotate or scale; the gesture is kept in three
/// matrices and mirrored in numeric members, so it can also be typed into the property panel.
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

class StrightHandlers : public BaseClass {
public:
    /// Two unit axes across the line, shared by every gizmo; handle meshes placed with a
    /// reference mode other than 0 take their cross section from the first.
    static inline comms::cVec3 Axe1 = comms::cVec3::AxisY, Axe2 = comms::cVec3::AxisZ;

    /// 0 move, 1 rotate, 2 scale.
    int HandleMode = 0;
    /// The part being dragged (its hot number minus 2), -1 none.
    int DraggedPart = 0;
    /// The part under the mouse: 0 none, 1 mode toggle, 2 and 3 the first two mode parts, 4 the
    /// start sphere, 5 the end, 6 the third mode part.
    int HotPart = 0;
    comms::cVec3 DragPoint = comms::cVec3::Zero;
    comms::cVec3 DragStart = comms::cVec3::Zero;
    /// The current gesture, all finished gestures, and the two together.
    comms::cMat4 GestureTM = comms::cMat4::Identity;
    comms::cMat4 CommittedTM = comms::cMat4::Identity;
    comms::cMat4 LiveTM = comms::cMat4::Identity;
    /// The ends as they were when the length was last normalised; the volume undo keeps them.
    comms::cVec3 StoredPivot1 = comms::cVec3::Zero, StoredPivot2 = comms::cVec3::Zero;
    /// The first end (pivot of all rotations and scales) and the second.
    comms::cVec3 Pivot1 = comms::cVec3(10, 10, 20);
    comms::cVec3 Pivot2 = comms::cVec3(30, 50, 60);
    /// A gesture (a drag or a typed value) is in progress.
    bool Transforming = false;
    /// The gizmo is shown and clickable.
    bool HandleActive = false;
    /// Only the line and its ends are shown and picked, the far end as a pyramid.
    bool EndsOnly = false;
    /// The panel shows every member.
    bool ShowAllMembers = false;
    float GizmoLength = 100;
    /// `GizmoLength` is measured on screen.
    bool ScreenBased = false;
    /// A finished gesture also moves `Pivot2`.
    bool ApplyToPivot2 = false;
    /// The gesture as numbers: move along the line, free move, degrees about the line, about
    /// the rotation axis and about the side axis, scale along the line and uniform scale.
    float DirectShift = 0;
    comms::cVec3 AbsMove = comms::cVec3::Zero;
    float Spin = 0;
    float Rotation = 0;
    float Pitch = 0;
    float DirScale = 1;
    float OvrScale = 1;
    /// Set by the voxel tool while its mode is not the transpose mode.
    bool TransposeFlag = false;

    StrightHandlers();
    ~StrightHandlers() override = default;

    /// The numeric members back to their neutral values.
    void InitNumInput();
    /// The three transforms back to the identity.
    void InitTransform();
    /// `Pivot1` = start, `Pivot2` = start + direction (normalised when not zero) times length.
    void SetEnds(comms::cVec3 start, comms::cVec3 direction, float length);
    /// The cross axes from the view direction around the line.
    void ResetAxis12();
    /// Outside a gesture, the line back to its length (keeping its direction) and the ends
    /// stored; always, the cross axes made perpendicular to the line again.
    void NormalizeLength();
    /// The line along +-X, +-Y or +-Z, on the side where `Pivot2` lies.
    void ToX();
    void ToY();
    void ToZ();
    /// A left press: starts a gesture on the hot part (the toggle switches the mode); true when
    /// the press was used.
    bool OnClick();
    /// The frame: drag update, transforms, picking and drawing.
    void Render();
    /// Composes `GestureTM` from the numeric members, with D the line direction and S the side
    /// axis.
    void ApplyNumInput(comms::cVec3 D, comms::cVec3 S);

    /// Every bit with `ShowAllMembers`; 1024 while hidden; 64 for the ends only; otherwise the
    /// ends group and the current mode's fields.
    unsigned GetClassMask() override;
    REFLECTION_NAME(StrightHandlers)
    void RegisterMembers() override;
    REFLECTION_STORAGE(StrightHandlers)

private:
    void ToAxis(int axis);
    void DragUpdate(const comms::cVec3& hit, const comms::cVec3& D, const comms::cVec3& S);
};
