// The member list and the close button of the placed mesh's transform handler.
#include "retopo/tools/CubPrimClose.h"

#include "ClassEngine/reflection/MemberRegistration.h"
#include "retopo/tools/UV_map_Tool.h"

void CubPrimClose::CloseDialog() {
    if (UV_map_Tool* tool = uvtool()) tool->ClearMRS();
}

void CubPrimClose::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    // The box's run-once registration fills only the box's own class: the handler takes a copy.
    REG_PARENT(CubPrim);
    REG_DELIMITER("D");
    REG_METHOD(CloseDialog);
}
