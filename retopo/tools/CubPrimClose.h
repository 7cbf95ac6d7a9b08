/// `CubPrimClose`: the transform handler of a mesh placed in the retopology room or of a
/// transformed selection, a box handler whose placer carries the transform and whose panel ends
/// with a button that closes the placement. `rtpHandler` is the one in use (null when there is
/// none; not owned by the tools).
#pragma once

#include "MC/primitives/CubPrim.h"

class CubPrimClose : public CubPrim {
public:
    /// Removes the placed reference mesh of the active UV or retopology tool.
    void CloseDialog();

    REFLECTION_NAME(CubPrimClose)
    /// The box's members, then a separator and `CloseDialog`.
    void RegisterMembers() override;
    REFLECTION_STORAGE(CubPrimClose)
};

extern CubPrimClose* rtpHandler;
