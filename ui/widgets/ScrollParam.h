/// `ScrollParam`: the remembered position and range of one named scroller.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_str.h"

class ScrollParam : public BaseClass {
public:
    REFLECTION_NAME(ScrollParam)
    REFLECTION_STORAGE(ScrollParam)
    _str Name;
    float Position = 0;
    float Range = 0;
};
