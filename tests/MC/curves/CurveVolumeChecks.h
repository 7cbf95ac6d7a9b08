// What the volume tests of the curves compare: every cell's densities, the distance of a voxel
// from a curve's polyline, and the real model merge behind the curve sets' hook.
#pragma once

#include "MC/curves/SplineBoxHooks.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace curvetest {

using Key = std::tuple<int, int, int>;

inline std::map<Key, std::vector<unsigned short>> Densities(VolumeObject& v) {
    std::map<Key, std::vector<unsigned short>> out;
    ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell* c) {
        std::vector<unsigned short>& s = out[{k.x, k.y, k.z}];
        s.resize(kCellSamples);
        c->CopySamplesTo(s.data());
    });
    return out;
}

// Distance from p to the polyline through the points.
inline float ToPath(const comms::cVec3& p, const std::vector<comms::cVec3>& path) {
    float best = 1e9f;
    for (size_t i = 1; i < path.size(); ++i) {
        const comms::cVec3 d = path[i] - path[i - 1];
        float t = comms::cVec3::Dot(p - path[i - 1], d) / d.LengthSq();
        t = std::clamp(t, 0.0f, 1.0f);
        best = std::min(best, comms::cVec3::Distance(p, path[i - 1] + d * t));
    }
    return best;
}

inline void UseRealMerge() {
    SplineBoxHooks::MergeModelSymm = [](VolumeObject& v, comms::cMeshConatainer* mesh, const comms::cMat4& m, int mode,
                                        bool pass, bool separate, int negatives, int object) {
        v.MergeModelSymm(mesh, m, mode, pass, separate, negatives, object);
    };
}

}  // namespace curvetest
