/// `comms::PtexQuad`: one face of an imported Ptex file, handed to the paint mesh in base face
/// order: its texel width and height and its `ResU` x `ResV` packed colours.
#pragma once

#include "ClassEngine/containers/cList.h"

namespace comms {

struct PtexQuad {
    int ResU = 0;
    int ResV = 0;
    cList<int> Texels;
};

} // namespace comms
