/// `PickPlaneParams`: the settings object of the voxel tool's pick-plane modes ("PickPlParams").
/// Its settings are not built yet.
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"

class PickPlaneParams : public BaseClass {
public:
    REFLECTED_CLASS(PickPlaneParams) {}
};
