#include "paint/mesh/FourTexels.h"

#include "paint/mesh/PolyMesh.h"

#include <cmath>

FourTexels FetchFourTexels(PolyMesh& m, int face, float u, float v, bool strict) {
    FourTexels r;
    for (PointInfo& p : r.P) p = PointInfo{nullptr, 0, 0, 0, 0, 0};
    if (face < 0 || face >= m.Faces.NValues || m.Faces[face].Points == nullptr) return r;
    const OneFace& f = m.Faces[face];
    const float x = u * float(f.TexW) - 0.5f, y = v * float(f.TexH) - 0.5f;
    const float fi = std::floor(x), fj = std::floor(y);
    // The walk crosses a few faces at most; a point this far out (or not a number) has no texels.
    if (!(std::fabs(fi) < 1e6f) || !(std::fabs(fj) < 1e6f)) return r;
    const int i = int(fi), j = int(fj);
    r.fx = x - fi;
    r.fy = y - fj;
    static const int dx[4] = {0, 1, 1, 0}, dy[4] = {0, 0, 1, 1};
    r.All = true;
    for (int k = 0; k < 4; ++k) {
        r.P[k] = m.GetPoint(unsigned(face), i + dx[k], j + dy[k], nullptr, strict);
        r.All = r.All && r.P[k].Point != nullptr;
    }
    return r;
}
