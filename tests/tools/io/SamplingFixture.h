// Paint meshes for the sampling, frame and rasterizer tests: the grid of the paint mesh tests,
// with helpers that give faces layer values and place texels on their quads.
#pragma once

#include "paint/mesh/PolyMesh.h"
#include "tests/paint/mesh/MeshFixture.h"

#include <gtest/gtest.h>

namespace iotest {

inline void ExpectVec(const comms::cVec3& got, const comms::cVec3& want, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

/// Every value of layer `id` on the face set by `value(x, y)`; the record is made when missing.
template <class F>
void FillLayer(PolyMesh& m, int face, int id, F value) {
    OneFaceLayer* l = m.GetSomeLayer(face, id, true);
    ASSERT_NE(l, nullptr);
    const OneFace& f = m.Faces[face];
    for (int y = 0; y < f.TexH; ++y)
        for (int x = 0; x < f.TexW; ++x) l->Points[x + f.TexW * y] = value(x, y);
}

/// Every surface point of the face set by `edit(point, x, y)`.
template <class F>
void EditPoints(PolyMesh& m, int face, F edit) {
    OneFace& f = m.Faces[face];
    for (int y = 0; y < f.TexH; ++y)
        for (int x = 0; x < f.TexW; ++x) edit(f.Points[x + f.TexW * y], x, y);
}

/// The texels of a grid face (column i, row j of a grid) placed on their unit quad at z.
inline void PlaceOnQuad(PolyMesh& m, int face, int i, int j, float z) {
    EditPoints(m, face, [&](SurfPoint3D& p, int x, int y) {
        const OneFace& f = m.Faces[face];
        p.Pos = comms::cVec3(float(i) + (float(x) + 0.5f) / float(f.TexW), float(j) + (float(y) + 0.5f) / float(f.TexH), z);
    });
}

/// Every corner's tangent and binormal.
inline void SetFrames(PolyMesh& m, const comms::cVec3& tangent, const comms::cVec3& binormal) {
    for (int i = 0; i < m.UVVerts.NValues; ++i) {
        m.UVVerts[i].Tangent = tangent;
        m.UVVerts[i].Binormal = binormal;
    }
}

} // namespace iotest
