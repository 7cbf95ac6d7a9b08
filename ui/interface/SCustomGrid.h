/// `SCustomGrid`: the body of the 3D grid settings box; its three members are the grid options
/// themselves, so edits apply at once.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"

class SCustomGrid : public BaseClass {
public:
    REFLECTED_CLASS(SCustomGrid);
};
