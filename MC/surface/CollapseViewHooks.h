/// `CollapseViewHooks`: what the interactive collapse view asks of the render room, built after
/// the surface code (a render mesh made from a mesh container, a shader colour, a screen point,
/// the end key of its frame loop). The render room installs them at start-up; without them
/// nothing is drawn and the view's loop ends at once.
#pragma once

#include "framework/core/cVec3.h"

class StaticMesh;
namespace comms {
class cMeshConatainer;
}

struct CollapseViewHooks {
    /// `CreateStaticFromRawMesh2`: a new flat-shaded render mesh of the container's polygons,
    /// owned by the caller; null when the container has none.
    static inline StaticMesh* (*CreateStaticFromRawMesh2)(comms::cMeshConatainer* mesh) = nullptr;
    /// `setShColor`: the shader's "Color" variable from a packed colour, with its standard variables.
    static inline void (*setShColor)(int shader, unsigned color) = nullptr;
    /// `DrawPt3D`: a 3 x 3 pixel square at the screen position of a world point.
    static inline void (*DrawPt3D)(comms::cVec3 p, unsigned color) = nullptr;
    /// `TC_end`: true while Escape is held.
    static inline bool (*TC_end)() = nullptr;
};
