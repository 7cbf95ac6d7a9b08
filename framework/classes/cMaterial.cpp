/*
 * Registers the members shared by the material kinds and builds the label a material shows in its
 * list.
 */
#include "framework/classes/cMaterial.h"

#include "framework/classes/cClassRegistration.h"
#include "framework/classes/cMemberTypes.h"

namespace comms {

namespace {

// Indexed by GetType, so the order must match the numbers the kinds return.
constexpr const char* kKindNames[] = {"None", "Bump", "Cartoon", "Glass", "Decal", "Interface"};

} // namespace

void cMaterial::RegisterBaseMembers() {
    COMMS_REG_MEMBER(_cStr, MaterialName);
    RegisterOneMember(cClass_NewMemberType("_cSeparator"), nullptr, "", nullptr, GetClassName(), false, 0xFFFFFFFFu);
}

void cMaterial::RegisterAsKind() {
    cClass* base = cClass_GetClassMember(static_cast<cMaterial*>(nullptr), "cMaterial");
    // The base registers its members before it becomes the parent, so they are there to inherit.
    base->RegisterMembers();
    cClass_RegParent(this, base);
}

cStr cMaterial::ToString() {
    cStr text = MaterialName;
    const int type = GetType();
    if (type >= 0 && type <= 5) {
        if (!MaterialName.IsEmpty()) text.Append(' ', 1);
        text.AppendFormat("(%s)", kKindNames[type]);
    }
    cClass* list = GetParent();
    const int place = list != nullptr ? list->IndexOf(this) : -1;
    // Places count from 1; a material without a parent list gets -1 and shows as "0.".
    return cStr::Format("%d. %s", place + 1, text.ToCharPtr());
}

} // namespace comms
