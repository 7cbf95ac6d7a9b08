/// A paint mesh for the benchmarks: an n x n grid of unit quads in the plane z = 0 whose UVs
/// cover the texture, tangents along +x and binormals along +y, all faces on render target 0.
#pragma once

#include "paint/mesh/PolyMesh.h"

#include <memory>

inline std::unique_ptr<PolyMesh> MakeQuadGrid(int n) {
    auto m = std::make_unique<PolyMesh>();
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            m->AddVertexPos(comms::cVec3(float(i), float(j), 0));
            m->AddVertexN(comms::cVec3(0, 0, 1));
            VertexUV c{};
            c.PosIndex = c.NormalIndex = j * (n + 1) + i;
            c.u = float(i) / float(n);
            c.v = float(j) / float(n);
            c.Tangent = comms::cVec3(1, 0, 0);
            c.Binormal = comms::cVec3(0, 1, 0);
            m->AddVertexUV(&c);
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const unsigned f = unsigned(j * n + i), v0 = unsigned(j * (n + 1) + i);
            for (unsigned c : {v0, v0 + 1, v0 + unsigned(n) + 2, v0 + unsigned(n) + 1, v0}) m->AddFaceVertex(f, c);
            m->Faces[int(f)].RTIdx = 0;
            m->FinalizeFace(f);
        }
    return m;
}
