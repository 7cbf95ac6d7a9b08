#include "framework/scene/cRawMesh.h"

namespace comms {

void cRawMesh::CalcNormals(bool flat) {
    Normals.SetCount(0);
    int polygons = 0;
    for (int head = 0; head < Raw.Count(); head += Raw[head][0] + 1) ++polygons;
    const int target = flat ? polygons : Positions.Count();
    if (target < 1 || !Normals.SetCount(target)) return;
    for (int i = 0; i < target; ++i) Normals[i] = cVec3(0, 0, 0);
    int p = 0;
    for (int head = 0; head < Raw.Count(); head += Raw[head][0] + 1, ++p) {
        const int n = Raw[head][0];
        for (int c = 1; c <= n; ++c) Raw[head + c][2] = flat ? p : Raw[head + c][0];
        if (n < 3) continue;
        const cVec3& a = Positions[Raw[head + 1][0]];
        const cVec3 f = cVec3::Cross(Positions[Raw[head + 2][0]] - a, Positions[Raw[head + 3][0]] - a);
        if (flat) Normals[p] = f;
        else for (int c = 1; c <= n; ++c) Normals[Raw[head + c][2]] += f * f.LengthSq();
    }
    for (int i = 0; i < target; ++i) {
        const float l = Normals[i].Length();
        Normals[i] = l > 0 ? Normals[i] * (1.0f / l) : cVec3(0, 0, 1);
    }
}

} // namespace comms
