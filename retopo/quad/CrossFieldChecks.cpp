// The checks of a remesh result: parametric area against the surface and the target, and the
// open edges of the quad mesh and of the triangle mesh it covers.
#include "retopo/quad/CrossFieldChecks.h"

#include "framework/meshes/cMeshConatainer.h"
#include "retopo/quad/CrossField.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

// A parametrisation whose signed area is less than this share of its unsigned area lies folded
// over itself; a sound one is flipped nowhere but at a few faces around singular vertices.
constexpr double kFoldedShare = 0.5;
// The final pass aims at the target number of cells; rounding the singular vertices and the
// seams moves it by a few percent, not by this factor.
constexpr double kCellFactor = 4;

}  // namespace

const char* ParametrisationFault(CrossField& cf, int target) {
    double signedArea = 0, area = 0;
    for (int f = 0; f < cf.FaceCount(); ++f) {
        const CrossFieldFace& r = cf.faces[f];
        if (r.tc[0] < 0 || r.tc[1] < 0 || r.tc[2] < 0) continue;
        const CrossFieldTexVert &t0 = cf.texVerts[r.tc[0]], &t1 = cf.texVerts[r.tc[1]], &t2 = cf.texVerts[r.tc[2]];
        const double K = static_cast<double>(t1.v - t0.v) * (t2.u - t0.u) -
                         static_cast<double>(t1.u - t0.u) * (t2.v - t0.v);
        signedArea += K / 2;
        area += std::fabs(K) / 2;
    }
    if (!(area > 0) || std::fabs(signedArea) < kFoldedShare * area) return "CROSSFIELD_COLLAPSED";
    if (target > 0 && (area > kCellFactor * target || area * kCellFactor < target)) return "CROSSFIELD_COLLAPSED";
    return nullptr;
}

int OpenEdgeCount(const comms::cMeshConatainer& mesh) {
    std::map<std::pair<int, int>, int> uses;
    const comms::cList<comms::cVec<int, 3>>& raw = mesh.Raw;
    for (int i = 0; i < raw.Count();) {
        const int n = std::max(raw[i][0], 0);
        const int first = i + 1;
        i = first + n;
        if (i > raw.Count()) break;
        for (int k = 0; k < n; ++k) {
            const int a = raw[first + k][0], b = raw[first + (k + 1) % n][0];
            ++uses[{std::min(a, b), std::max(a, b)}];
        }
    }
    int open = 0;
    for (const auto& [edge, count] : uses) open += count == 1;
    return open;
}

bool HasOpenEdge(CrossField& cf) {
    for (int f = 0; f < cf.FaceCount(); ++f)
        for (int k = 0; k < 3; ++k)
            if (cf.FaceEdge(f, k)->twin == nullptr) return true;
    return false;
}
