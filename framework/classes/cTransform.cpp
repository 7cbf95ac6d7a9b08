#include "framework/classes/cTransform.h"

#include "framework/classes/_cIndex.h"
#include "framework/classes/cClassRegistration.h"
#include "framework/classes/cEnums.h"
#include "framework/classes/cMemberTypes.h"

namespace comms {

cEnum* cTransform::GetManipulatorEnum() {
    cEnum* manipulators = cEnums::Get("cTransform_Manipulator");
    if (manipulators != nullptr && manipulators->Values.Count() == 0) {
        for (const char* name : {"No Manipulator", "Move", "Rotate", "Scale", "Universal"}) {
            manipulators->Add(name);
        }
    }
    return manipulators;
}

void cTransform::RegisterMemberTable() {
    COMMS_REG_MEMBER(_cFloat3, Scale);
    // Angles are three floats, edited and saved like any 3-vector.
    COMMS_REG_MEMBER(_cFloat3, Rotate);
    COMMS_REG_MEMBER(_cFloat3, Translate);
    RegisterOneMember(cClass_GetClassMember(static_cast<_cIndex*>(nullptr), "_cIndex"), &ShowManipulator,
                      "ShowManipulator", GetManipulatorEnum(), GetClassName(), false, 0xFFFFFFFFu);
    COMMS_REG_MEMBER(_cBool, ObjectSpace);
}

} // namespace comms
