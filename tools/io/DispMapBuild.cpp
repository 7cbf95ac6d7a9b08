/*
 * Measures, texel by texel, how far the painted surface stands off the low-polygon one.
 * `DrawLowPolygon` rasterises the face table's positions and normals into two maps, the mesh's own
 * faces go into a third, and `CreateDispMap` projects the difference onto the normal. The maps
 * share one size and row order, so a single index addresses the same texel in each. Texels that
 * were not drawn keep `FLT_MAX`.
 */
#include "tools/io/DispMapBuild.h"

#include "framework/core/EdgeFill.h"
#include "framework/core/PackedColors.h"
#include "paint/mesh/Bilinear.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/FaceCorners.h"
#include "tools/io/FaceRasterizer.h"
#include "tools/io/RastPN.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

using comms::cVec3;

// The fan triangles (c0, c(k-1), c(k)) of every face of the table with three or more corners,
// with their vertex positions and normals, into the two maps.
void DrawLowPolygon(PolyMesh& m, FaceCornerTable& faces, cVec3* pos, cVec3* nrm) {
    RastPN target;
    target.Width = m.TexWidth;
    target.Height = m.TexHeight;
    target.PosOut = pos;
    target.NrmOut = nrm;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const std::vector<unsigned> ring = DistinctCorners(m, faces, unsigned(f));
        if (ring.size() < 3) continue;
        // Loads slot q of the rasteriser as a side effect and returns the corner's place in
        // pixels: u = 0.5 at a width of 1024 gives 512.
        const auto corner = [&](int q, unsigned c) {
            const VertexUV& r = m.UVVerts[int(c)];
            const VertexPos& v = m.Verts[r.PosIndex];
            target.VPos[q] = cVec3(v.x, v.y, v.z);
            target.VNrm[q] = r.NormalIndex >= 0 && r.NormalIndex < m.Normals.NValues ? m.Normals[r.NormalIndex]
                                                                                      : cVec3::Zero;
            const float u = PolyMesh::UseOriginalUVforExport ? r.U0 : r.u;
            const float w = PolyMesh::UseOriginalUVforExport ? r.V0 : r.v;
            return cVec3(u * float(m.TexWidth), w * float(m.TexHeight), 0);
        };
        // A ring of four corners gives the triangles (0, 1, 2) and (0, 2, 3).
        for (size_t k = 2; k < ring.size(); ++k) {
            // The slots 0, 1 and 2 must match the order of the points given to `Rasterize`, and
            // all three must be loaded before it runs.
            const cVec3 a = corner(0, ring[0]), b = corner(1, ring[k - 1]), c = corner(2, ring[k]);
            target.Rasterize(a, b, c);
        }
    }
}

} // namespace

void CreateDispMap(PolyMesh& mesh, FaceCornerTable& faces, float** out, bool normalise, bool currentOnly) {
    if (out == nullptr) return;
    *out = nullptr;
    const int W = mesh.TexWidth, H = mesh.TexHeight;
    if (W <= 0 || H <= 0) return;
    const size_t n = size_t(W) * size_t(H);
    const cVec3 unset(FLT_MAX, FLT_MAX, FLT_MAX);
    std::vector<cVec3> lowPos(n, unset), lowNrm(n, unset), painted(n, unset);
    DrawLowPolygon(mesh, faces, lowPos.data(), lowNrm.data());
    RastPN target;
    for (int f = 0; f < mesh.Faces.NValues; ++f) {
        const OneFace& face = mesh.Faces[f];
        if (!currentOnly || face.MtlIdx == mesh.CurrMtl || face.UVSetIdx == mesh.CurrRT)
            RasterizeQuad(mesh, f, painted.data(), nullptr, target, false, false);
    }
    // When memory runs out, `*out` simply stays null; otherwise the caller takes over the array.
    float* map = new (std::nothrow) float[n];
    if (map == nullptr) return;
    // The padding takes the all-ones pattern for an empty texel.
    float empty;
    const unsigned ones = 0xFFFFFFFFu;
    // The bits are copied because assigning the integer would convert its value. As a float this
    // pattern is a NaN, which no real height equals.
    std::memcpy(&empty, &ones, sizeof empty);
    for (size_t i = 0; i < n; ++i) {
        const bool both = lowPos[i].x != FLT_MAX && painted[i].x != FLT_MAX;
        // With the low surface at z = 1, its normal along z and the painted point at z = 1.25, the
        // height is 0.25; a point behind the surface gives a negative one.
        map[i] = both ? cVec3::Dot(painted[i] - lowPos[i], Unit(lowNrm[i])) : empty;
    }
    // Padding precedes the scaling, so padded texels are divided like their neighbours.
    FillEdgesF(map, W, H, W * 4, 256);
    if (normalise) {
        float largest = 0;
        for (size_t i = 0; i < n; ++i)
            if (!badv(map[i])) largest = std::max(largest, std::fabs(map[i]));
        // Heights of -0.5 and 0.25 become -1 and 0.5; a map that is zero throughout is left as it
        // is rather than divided by zero.
        if (largest > 0)
            for (size_t i = 0; i < n; ++i)
                if (!badv(map[i])) map[i] /= largest;
    }
    *out = map;
}
