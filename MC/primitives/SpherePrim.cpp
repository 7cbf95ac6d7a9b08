// The sphere primitive's members.
#include "MC/primitives/SpherePrim.h"

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_int.h"

bool SpherePrim::OnChangeMember(BaseClass*, void*, void*, const char*) {
    SetParams();
    return true;
}

void SpherePrim::reset_class(void* data) {
    BaseClass::reset_class(data);
    if (data != nullptr) static_cast<SpherePrim*>(static_cast<BaseClass*>(data))->Placer.Radius = 50;
}

void SpherePrim::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    REG_DELIMITER("4");
    REG_DELIMITER("Pos");
    REG_MEMBER_EX(_float, Placer.Pos.x, "%$x", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_float, Placer.Pos.y, "%$y", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_float, Placer.Pos.z, "%$z", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_float, Placer.Radius, "%Radius", nullptr, 0xFFFFFFFF);
}
