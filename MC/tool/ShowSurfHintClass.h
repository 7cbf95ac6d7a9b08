/// `ShowSurfHintClass`: the check box under the surface-tools hint that turns the hint off for
/// good (the application option `DontShowSurfaceHint`).
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"

class ShowSurfHintClass : public BaseClass {
public:
    REFLECTION_NAME(ShowSurfHintClass)
    REFLECTION_STORAGE(ShowSurfHintClass)
    void RegisterMembers() override;
};
