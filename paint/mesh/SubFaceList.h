/// `SubFaceList`: the grid of sub-faces of one base face of a Ptex-mapped mesh, held at the base
/// face's index in `PolyMesh::SubFaceLists`. It registers no members.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"

class SubFaceList : public BaseClass {
public:
    REFLECTED_CLASS(SubFaceList) {}
};
