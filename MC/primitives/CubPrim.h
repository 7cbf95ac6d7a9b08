/// `CubPrim`: the box primitive; its box placer holds the box and serves as the voxel tool's
/// transform gizmo ("CHandler"). The box's members and commands are not built yet.
#pragma once

#include "MC/primitives/BasePrim.h"
#include "MC/primitives/CubePlacer.h"

class CubPrim : public BasePrim {
public:
    /// The box's centre, axes and sizes, its flags and the scheme transforms.
    CubePlacer Placer;

    WidgetsScheme* GetScheme() override { return &Placer; }

    REFLECTED_CLASS(CubPrim) {}
};
