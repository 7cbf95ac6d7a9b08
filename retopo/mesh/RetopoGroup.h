/// `RetopoGroup` (a layer of the retopology mesh) and `RetopoUVSet` (a UV set of it): the
/// reflected records that the mesh's faces name by index and its record stores as XML.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_int.h"
#include "ClassEngine/reflection/_str.h"

class RetopoGroup : public BaseClass {
public:
    bool Visible = true;
    _str Name;

    REFLECTED_CLASS(RetopoGroup) {
        REG_MEMBER(_bool, Visible);
        REG_AUTO(Name);
    }
};

class RetopoUVSet : public BaseClass {
public:
    _str Name;

    REFLECTED_CLASS(RetopoUVSet) {
        REG_AUTO(Name);
    }
};

/// Registers both classes with the class engine once, so their lists can be loaded by name.
void RegisterRetopoGroupClasses();
