/// The shader preview list of the "Shaders" panel: one entry per shader of the shader folder,
/// in folder order. Until the shader library fills it from the folder, entries are named only.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_str.h"

/// One shader of the list: its name as the layers store it ("Custom/<folder>/mcubes").
class ShaderPreviewStrct : public BaseClass {
public:
    REFLECTION_NAME(ShaderPreviewStrct)
    REFLECTION_STORAGE(ShaderPreviewStrct)
    REFLECTION_MEMBERS {}

    _str Name;
};

/// The list; owns its entries.
extern ClassArray<ShaderPreviewStrct> ShPrevList;
