/// `comms::cTransform`, the reflected placement of a framework object: scale, rotation angles and
/// translation, plus which manipulator gizmo the editor shows for it. Owners embed it as a member.
#pragma once

#include "framework/classes/cClassGlue.h"
#include "framework/core/cAngles.h"
#include "framework/core/cVec3.h"

namespace comms {

class cEnum;

class cTransform : public cClass {
public:
    cVec3 Scale;
    cAngles Rotate;
    cVec3 Translate;
    /// An index into "cTransform_Manipulator": 0 "No Manipulator", 1 "Move", 2 "Rotate",
    /// 3 "Scale", 4 "Universal".
    int ShowManipulator = 0;
    bool ObjectSpace = false;

    void CustomCtor() override { Scale = cVec3(1.0f, 1.0f, 1.0f); }

    /// The enumeration of the manipulator kinds, filled on first use.
    static cEnum* GetManipulatorEnum();

    COMMS_CLASS(cTransform) { RegisterMemberTable(); }

private:
    void RegisterMemberTable();
};

} // namespace comms
