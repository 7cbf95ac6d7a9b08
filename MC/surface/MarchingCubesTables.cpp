// The case tables are derived at start-up from the core's triangle table, which lists the same
// rows under case numbers whose bits 2 and 3, and 6 and 7, are exchanged (its corners are
// numbered by offset bits); edge numbers mean the same in both.
#include "MC/surface/MarchingCubesTables.h"

#include "framework/core/MCTris.h"

const int a2fVertexOffset[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                   {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};

const int a2iEdgeConnection[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                      {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

namespace {

int g_Flags[256];
int g_Triangles[256][16];

[[maybe_unused]] const bool g_Filled = [] {
    for (int c = 0; c < 256; ++c) {
        g_Flags[c] = 0;
        for (int e = 0; e < 12; ++e) {
            const int a = (c >> a2iEdgeConnection[e][0]) & 1, b = (c >> a2iEdgeConnection[e][1]) & 1;
            if (a != b) g_Flags[c] |= 1 << e;
        }
        const int swapped = (c & 0x33) | ((c & 4) << 1) | ((c & 8) >> 1) | ((c & 0x40) << 1) | ((c & 0x80) >> 1);
        const int* row = comms::MCTris[swapped];
        for (int i = 0; i < 16; ++i) g_Triangles[c][i] = i < row[0] ? row[1 + i] : -1;
    }
    return true;
}();

} // namespace

// Bound at compile time; the contents are filled before main runs.
const int (&aiCubeEdgeFlags)[256] = g_Flags;
const int (&a2iTriangleConnectionTable)[256][16] = g_Triangles;
