/// `comms::cTransform`, the reflected placement of a framework object: scale, rotation angles and
/// translation, plus which manipulator gizmo the editor shows for it. Owners embed it as a member;
/// `OnProcess` keeps the gizmos (through `cClassHooks::Gizmos`) in step with the chosen mode.
#pragma once

#include "framework/classes/cClassGlue.h"
#include "framework/core/cAngles.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

namespace comms {

class cEnum;
class cMoveTool;
class cRotateTool;
class cScaleTool;

class cTransform : public cClass {
public:
    cVec3 Scale;
    cAngles Rotate;
    cVec3 Translate;
    /// An index into "cTransform_Manipulator": 0 "No Manipulator", 1 "Move", 2 "Rotate",
    /// 3 "Scale", 4 "Universal".
    int ShowManipulator = 0;
    bool ObjectSpace = false;
    /// Owned gizmos, present while the mode wants them.
    cScaleTool* ScaleGizmo = nullptr;
    cRotateTool* RotateGizmo = nullptr;
    cMoveTool* MoveGizmo = nullptr;
    cMat4 ParentMatrix = cMat4::Identity;
    cMat4 ParentInverse = cMat4::Identity;

    /// Unit scale, no gizmos (freeing those held), identity parent matrices, and the
    /// manipulator names refilled.
    void CustomCtor() override;
    void CustomDtor() override;
    /// "ObjectSpace" is editable only for the move, rotate and universal manipulators.
    bool IsEnabled(const char* memberName) override;
    void OnProcess() override;
    /// Stores the matrix and its inverse; the identity as inverse when it cannot be inverted.
    void SetParentTransform(const cMat4& matrix);

    /// The enumeration of the manipulator kinds, filled when empty.
    static cEnum* GetManipulatorEnum();

    COMMS_CLASS(cTransform) { RegisterMemberTable(); }

private:
    void RegisterMemberTable();
    void FreeGizmos();
};

} // namespace comms
