// Triangles as sets of corner positions, compared within a thousandth of a voxel, so that two
// triangulations of the same densities match whatever their vertex order and rounding.
#pragma once

#include "MC/volume/MCVertex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace cudatest {

using Triangle = std::array<float, 9>;

/// The triangle of three vertices with its corners rounded to 1/1000 and sorted, so that
/// nearly equal coordinates sort alike.
inline Triangle Corners(const MCVertex& a, const MCVertex& b, const MCVertex& c) {
    auto r = [](float f) { return std::round(f * 1000) / 1000; };
    std::array<std::array<float, 3>, 3> p = {{{r(a.Pos.x), r(a.Pos.y), r(a.Pos.z)},
                                              {r(b.Pos.x), r(b.Pos.y), r(b.Pos.z)},
                                              {r(c.Pos.x), r(c.Pos.y), r(c.Pos.z)}}};
    std::sort(p.begin(), p.end());
    Triangle t;
    for (int k = 0; k < 9; ++k) t[k] = p[k / 3][k % 3];
    return t;
}

/// Whether every triangle of a has its own partner in b within 1.5e-3 on each coordinate.
inline bool SameTriangles(const std::vector<Triangle>& a, std::vector<Triangle> b) {
    if (a.size() != b.size()) return false;
    for (const Triangle& t : a) {
        auto close = [&t](const Triangle& u) {
            for (int k = 0; k < 9; ++k)
                if (std::fabs(t[k] - u[k]) > 1.5e-3f) return false;
            return true;
        };
        auto it = std::find_if(b.begin(), b.end(), close);
        if (it == b.end()) return false;
        b.erase(it);
    }
    return true;
}

} // namespace cudatest
