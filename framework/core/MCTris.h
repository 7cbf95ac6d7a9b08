/// `comms::MCTris`: the marching-cubes triangle table. Row c is the cell case whose bit k is set
/// when corner k, at offset (k & 1, (k >> 1) & 1, (k >> 2) & 1), is negative: a count (0 to 15,
/// three per triangle) followed by 15 cell edge numbers, the first count of them used, the
/// rest 0. Cell edges by their corners: 0 (0,1), 1 (1,3), 2 (2,3), 3 (0,2), 4 (4,5), 5 (5,7),
/// 6 (6,7), 7 (4,6), 8 (0,4), 9 (1,5), 10 (3,7), 11 (2,6).
#pragma once

namespace comms {

extern const int MCTris[256][16];

} // namespace comms
