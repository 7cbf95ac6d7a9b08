/*
 * Draws the faces of a UV set into one raster as triangle fans and judges by the overlap count it
 * gathers; -1 tries the sets in turn, each with its own raster.
 */
#include "paint/mesh/UVOverlapTest.h"

#include "ABF/unwrap/raster/RastUvIntrs.h"
#include "paint/mesh/MeshRings.h"

bool TestClustersForSelfIntersection(PolyMesh* mesh, int uvSet) {
    PolyMesh& m = *mesh;
    if (uvSet == -1) {
        for (int s = 0; s < m.UVSets.NValues; ++s)
            if (TestClustersForSelfIntersection(mesh, s)) return true;
        return false;
    }
    constexpr int kGrid = 512;
    RastUvIntrs raster(kGrid, kGrid);
    for (int f = 0; f < m.Faces.NValues; ++f) {
        if (m.Faces[f].UVSetIdx != uvSet) continue;
        const std::vector<unsigned> ring = RingOf(m, unsigned(f));
        comms::cVec3 first = comms::cVec3::Zero, previous = comms::cVec3::Zero;
        for (size_t k = 0; k < ring.size(); ++k) {
            const VertexUV& c = m.UVVerts[int(ring[k])];
            // Negated so that a NaN coordinate also counts as outside.
            if (!(c.u >= 0 && c.u <= 1 && c.v >= 0 && c.v <= 1)) return true;
            const comms::cVec3 p(c.u * (kGrid - 1), c.v * (kGrid - 1), 0);
            if (k == 0) first = p;
            // A ring of n corners gives n - 2 triangles, all from the first corner.
            if (k >= 2) raster.Rasterize(first, previous, p);
            previous = p;
        }
    }
    return raster.Overlaps > 10;
}
