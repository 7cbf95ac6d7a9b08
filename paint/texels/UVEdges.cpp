// Texture-space edges of the faces with grids: which edges are open (island borders) and the
// direction in which each corner's texture padding grows outward.
#include "framework/core/DWORDS2.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/SubSurfaceBuild.h"

#include <algorithm>

using comms::cVec2;

namespace {

// Orders the two indices so that both faces on an edge reach the same key although they may walk
// it in opposite directions: (7, 3) and (3, 7) both give (3, 7).
DWORDS2 Pair(unsigned a, unsigned b) { return DWORDS2{std::min(a, b), std::max(a, b)}; }

cVec2 UV(const PolyMesh& m, unsigned corner) {
    const VertexUV& c = m.UVVerts[int(corner)];
    return cVec2(c.u, c.v);
}

// Whether another face on the geometric edge a-b has a corner at the texture point p: the
// surface then continues there without a seam.
bool ContinuesWithoutSeam(PolyMesh& m, int face, int a, int b, const cVec2& p) {
    // A negative index would turn into a huge unsigned key, so such an edge counts as a seam.
    if (a < 0 || b < 0) return false;
    hash_context ctx;
    m.EdgeFaces.start_scan(Pair(unsigned(a), unsigned(b)), ctx);
    while (const unsigned* other = m.EdgeFaces.next(ctx)) {
        if (*other == unsigned(face)) continue;
        hash_context ring;
        m.FaceVerts.start_scan(*other, ring);
        while (const unsigned* c = m.FaceVerts.next(ring)) {
            if (*c >= unsigned(m.UVVerts.NValues)) continue;
            // The limit is on the squared distance, so corners closer than 0.00001 in texture
            // units count as the same point.
            if ((UV(m, *c) - p).LengthSq() < 1e-10f) return true;
        }
    }
    return false;
}

} // namespace

// Works in two passes, because an edge can be judged only after all faces with grids have been
// counted. Edge k runs from c[k] to c[k + 1], and bit k of UVBorder marks it as open.
void PolyMesh::CreateUVEdgesInfo() {
    uni_hash<int, DWORDS2, 3517, 512> edges;
    edges.NBuckets = std::max(1, UVVerts.NValues);
    const auto hasGrid = [](const OneFace& f) { return f.Points != nullptr || f.PtArray != nullptr; };
    unsigned c[5];
    for (int f = 0; f < Faces.NValues; ++f) {
        if (!hasGrid(Faces[f]) || !QuadRing(*this, f, c)) continue;
        for (int k = 0; k < 4; ++k) ++*edges.get(Pair(c[k], c[k + 1]), 0, true);
    }
    for (int f = 0; f < Faces.NValues; ++f) {
        OneFace& face = Faces[f];
        if (!hasGrid(face)) continue;
        // Cleared before the ring is read, so a face without a usable ring ends with no open edges
        // instead of old bits.
        face.UVBorder = 0;
        if (!QuadRing(*this, f, c)) continue;
        for (int k = 0; k < 4; ++k) {
            const int* count = edges.get(Pair(c[k], c[k + 1]), 0, false);
            const int n = count != nullptr ? *count : 0;
            if (n >= 2) continue;
            if (n == 1 && ContinuesWithoutSeam(*this, f, UVVerts[int(c[k])].PosIndex, UVVerts[int(c[k + 1])].PosIndex,
                                               UV(*this, c[k])))
                continue;
            // Open edges 0 and 2, for example, give 1 + 4 = 5.
            face.UVBorder |= static_cast<unsigned char>(1u << k);
        }
    }
    CreatePaddingInfo();
}

void PolyMesh::CreatePaddingInfo() {
    for (int i = 0; i < UVVerts.NValues; ++i) UVVerts[i].PadDir = cVec2(0, 0);
    unsigned c[5];
    for (int f = 0; f < Faces.NValues; ++f) {
        if (Faces[f].Points == nullptr || !QuadRing(*this, f, c)) continue;
        cVec2 p[5], n[4];
        for (int k = 0; k < 5; ++k) p[k] = UV(*this, c[k]);
        const cVec2 m = (p[0] + p[1] + p[2] + p[3]) * 0.25f;
        float outward = 0;
        for (int k = 0; k < 4; ++k) {
            const cVec2 e = p[k + 1] - p[k];
            // Turns the edge by a quarter. In the unit square (0,0), (1,0), (1,1), (0,1) the first
            // edge gives (0,1), which points inward; each edge then adds -0.5 to the sum, and the
            // total of -2 makes the loop below subtract the normals.
            n[k] = cVec2(-e.y, e.x);
            const float l = n[k].Length();
            if (l > 0) n[k] = n[k] * (1 / l);
            outward += cVec2::Dot((p[k] + p[k + 1]) * 0.5f - m, n[k]);
        }
        // The sign turns the edge normals outward whatever the corner order.
        for (int k = 0; k < 4; ++k) {
            // Corner k lies between edge k and the edge before it; for corner 0 that is edge 3.
            const cVec2 d = n[k] + n[(k + 3) % 4];
            cVec2& pad = UVVerts[int(c[k])].PadDir;
            pad = outward > 0 ? pad + d : pad - d;
        }
    }
    for (int i = 0; i < UVVerts.NValues; ++i) {
        cVec2& pad = UVVerts[i].PadDir;
        const float l = pad.Length();
        // A corner whose sums cancel, or that no face touched, keeps a zero direction.
        if (l > 0) pad = pad * (1 / l);
    }
}
