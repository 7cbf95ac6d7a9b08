/// `ExpandSurface`: grows a connected region of the paint mesh from a texel or a surface point
/// while the colour (with the fill tool's freeze fill, the freeze) differs from the start by
/// less than `Diff`. The fill tool paints the results.
#pragma once

#include <vector>

class PolyMesh;

/// One texel of a grown region: its face, its index in the face's texel list, its weight.
struct ExpandResultPL {
    int Face;
    int Index;
    float Weight;
};

/// One surface point of a grown region: its face, grid column and row, its weight.
struct ExpandResult {
    int Face;
    short X, Y;
    float Weight;
};

class ExpandSurface {
public:
    static inline float Diff = 32;
    static inline std::vector<ExpandResultPL> ResultPL;
    static inline std::vector<ExpandResult> Result;
    /// Per face: its points were used; its vertices were used.
    static inline std::vector<bool> UsedFaces, UsedVertFaces;

    /// From texel (x, y) of the face; false when nothing could be grown.
    static bool StartPL(PolyMesh& mesh, int face, int x, int y);
    /// From grid point (x, y) of the face; false when nothing could be grown.
    static bool Start(PolyMesh& mesh, int face, int x, int y);
    static void Clear();
};
