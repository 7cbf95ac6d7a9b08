/// `OutTrangles`: the result of triangulating one batch of staged host cells: the vertices and
/// 16-bit indices of all cells of the batch in batch order, and per cell its two counts.
#pragma once

#include "MC/volume/MCVertex.h"

#include <vector>

struct OutTrangles {
    std::vector<MCVertex> Vertices;
    std::vector<unsigned short> Indices;
    std::vector<int> VertexCounts;
    std::vector<int> IndexCounts;
};
