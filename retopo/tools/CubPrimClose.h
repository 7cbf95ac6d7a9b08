/// `CubPrimClose`: the transform handler of a mesh placed in the retopology room or of a
/// transformed selection, a box handler whose placer carries the transform. `rtpHandler` is the
/// one in use (null when there is none; not owned by the tools).
#pragma once

#include "MC/primitives/CubPrim.h"

class CubPrimClose : public CubPrim {
public:
    REFLECTION_NAME(CubPrimClose)
    REFLECTION_STORAGE(CubPrimClose)
};

extern CubPrimClose* rtpHandler;
