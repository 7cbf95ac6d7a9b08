/// The records of Ptex pages: `PtexPatchSpace`, the occupancy of one Ptex render target (owned
/// by it), and `PAllocInfo`, the placement of one patch on a page.
#pragma once

#include "framework/core/UnlimitedBitset.h"

struct PtexPatchSpace {
    /// One bit per texel, y x width + x from the top left; set for texels of a patch block,
    /// border included.
    UnlimitedBitset Used;
    /// Texels not taken: lowered by every placement, raised by freeing.
    int FreeTexels = 0;
    /// Row of the block the first-fit allocator placed last.
    int StartRow = 0;
};

/// The UV rectangle covers the inner `Width` x `Height` texels of the block, without its border.
struct PAllocInfo {
    float MinU = 0, MinV = 0;
    float MaxU = 0, MaxV = 0;
    int RTIndex = -1;
    int MtlIndex = -1;
    int UVSetIndex = -1;
    int Width = 0;
    int Height = 0;
};
