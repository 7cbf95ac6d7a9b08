/// `OneMtl`: one entry of the texture lists of the subdivided OBJ writer: a UV set and a file.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "framework/core/cStr.h"

class OneMtl : public BaseClass {
public:
    int UVSet = 0;
    comms::cStr Path;
};
