/*
 * Exposes the transform's fields to the class reflection and matches the move, rotate and scale
 * gizmos to ShowManipulator. OnProcess first creates or frees gizmos for the current mode, then
 * passes the matrices last stored by SetParentTransform to those present. The gizmos are created
 * with the addresses of this object's own fields, and both CustomCtor and CustomDtor release them
 * through FreeGizmos.
 */
#include "framework/classes/cTransform.h"

#include "framework/classes/_cIndex.h"
#include "framework/classes/cClassHooks.h"
#include "framework/classes/cClassRegistration.h"
#include "framework/classes/cEnums.h"
#include "framework/classes/cMemberTypes.h"

#include <cstring>

namespace comms {

namespace {

// The position of a name is the ShowManipulator value that OnProcess and IsEnabled compare with,
// so reordering the names would change what each mode does.
constexpr const char* kManipulators[] = {"No Manipulator", "Move", "Rotate", "Scale", "Universal"};

// Without refill, names are added only to an empty enumeration, so repeated calls add no
// duplicates. The result is null when the enumeration is not found.
cEnum* FilledManipulators(bool refill) {
    cEnum* manipulators = cEnums::Get("cTransform_Manipulator");
    if (manipulators == nullptr) return nullptr;
    if (refill) manipulators->Clear();
    if (manipulators->Values.Count() == 0) {
        for (const char* name : kManipulators) manipulators->Add(name);
    }
    return manipulators;
}

// Creates the gizmo when wanted and missing, frees it when present and no longer wanted.
template <class Gizmo, class Make>
void Keep(Gizmo** gizmo, bool wanted, cTransformGizmoHost* host, Make make) {
    if (wanted && *gizmo == nullptr) {
        *gizmo = make();
    } else if (!wanted && *gizmo != nullptr) {
        host->Free(*gizmo);
        *gizmo = nullptr;
    }
}

} // namespace

cEnum* cTransform::GetManipulatorEnum() { return FilledManipulators(false); }

void cTransform::RegisterMemberTable() {
    COMMS_REG_MEMBER(_cFloat3, Scale);
    // Angles are three floats, edited and saved like any 3-vector.
    COMMS_REG_MEMBER(_cFloat3, Rotate);
    COMMS_REG_MEMBER(_cFloat3, Translate);
    RegisterOneMember(cClass_GetClassMember(static_cast<_cIndex*>(nullptr), "_cIndex"), &ShowManipulator,
                      "ShowManipulator", GetManipulatorEnum(), GetClassName(), false, 0xFFFFFFFFu);
    COMMS_REG_MEMBER(_cBool, ObjectSpace);
}

void cTransform::CustomCtor() {
    FreeGizmos();
    Scale = cVec3(1.0f, 1.0f, 1.0f);
    FilledManipulators(true);
    ParentMatrix = cMat4::Identity;
    ParentInverse = cMat4::Identity;
}

void cTransform::CustomDtor() { FreeGizmos(); }

void cTransform::FreeGizmos() {
    cTransformGizmoHost* host = cClassHooks::Gizmos;
    if (host != nullptr) {
        if (ScaleGizmo != nullptr) host->Free(ScaleGizmo);
        if (RotateGizmo != nullptr) host->Free(RotateGizmo);
        if (MoveGizmo != nullptr) host->Free(MoveGizmo);
    }
    // Cleared so that a second call, or a later OnProcess, does not touch a gizmo already freed.
    ScaleGizmo = nullptr;
    RotateGizmo = nullptr;
    MoveGizmo = nullptr;
}

bool cTransform::IsEnabled(const char* memberName) {
    if (memberName == nullptr || std::strcmp(memberName, "ObjectSpace") != 0) return true;
    // Modes 0 and 3 leave ObjectSpace disabled: the scale gizmo's Update takes no space argument.
    return ShowManipulator == 1 || ShowManipulator == 2 || ShowManipulator == 4;
}

void cTransform::OnProcess() {
    cTransformGizmoHost* host = cClassHooks::Gizmos;
    if (host == nullptr) return;
    const int mode = ShowManipulator;
    // Going from mode 1 to 4 keeps the move gizmo and adds the other two; going from 4 to 2 frees
    // move and scale.
    Keep(&MoveGizmo, mode == 1 || mode == 4, host, [&] { return host->AddMove(&Rotate, &Translate); });
    Keep(&ScaleGizmo, mode == 3 || mode == 4, host, [&] { return host->AddScale(&Scale, &Rotate, &Translate); });
    Keep(&RotateGizmo, mode == 2 || mode == 4, host, [&] { return host->AddRotate(&Rotate, &Translate); });
    const int space = ObjectSpace ? 1 : 0;
    const bool combined = mode == 4;
    if (MoveGizmo != nullptr) host->Update(MoveGizmo, space, ParentMatrix, ParentInverse, combined);
    if (RotateGizmo != nullptr) host->Update(RotateGizmo, space, ParentMatrix, ParentInverse, combined);
    if (ScaleGizmo != nullptr) host->Update(ScaleGizmo, ParentMatrix, combined);
}

void cTransform::SetParentTransform(const cMat4& matrix) {
    ParentMatrix = matrix;
    if (!cMat4::Invert(matrix, &ParentInverse)) ParentInverse = cMat4::Identity;
}

} // namespace comms
