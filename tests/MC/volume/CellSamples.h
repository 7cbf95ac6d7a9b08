// Every sample of every cell of a volume, by cell: what tests compare to tell whether an operation
// changed the densities.
#pragma once

#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"

#include <map>
#include <tuple>
#include <vector>

namespace voltest {

using CellSamples = std::map<std::tuple<int, int, int>, std::vector<unsigned short>>;

inline CellSamples Densities(VolumeObject& v) {
    CellSamples out;
    ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell* c) {
        std::vector<unsigned short>& s = out[{k.x, k.y, k.z}];
        s.resize(kCellSamples);
        c->CopySamplesTo(s.data());
    });
    return out;
}

} // namespace voltest
