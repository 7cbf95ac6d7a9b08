// One division step of a face: every edge split at its midpoint (in the neighbours too), the
// face replaced by quads around its centre; and the numbering of face identifiers through one
// division of quads.
#include "paint/mesh/PolyMesh.h"

#include "paint/mesh/ChildFace.h"
#include "paint/mesh/MeshRings.h"
#include "paint/mesh/SubdCell.h"

#include <algorithm>

namespace {

// Divides a face into smaller ones around a new centre vertex. DivideFace first has DivideEdge put
// a midpoint on the undivided edges, which also enters the rings of the neighbouring faces, then
// sorts the ring by vertex level and builds the children from it. Along the way the kinds list
// gains an entry per new vertex, and SubdRecords notes which old corners a new corner is blended
// from. The collecting lists are shared between calls, so divisions must run one at a time.
// SubdCell applies the same child numbering to a square grid of face identifiers.
struct IndexPair {
    unsigned a, b;
    bool operator!=(const IndexPair& o) const { return a != o.a || b != o.b; }
};

// Two faces can run along a shared edge in opposite directions; ordering makes (7, 3) and (3, 7)
// compare equal.
IndexPair Ordered(unsigned x, unsigned y) { return IndexPair{std::min(x, y), std::max(x, y)}; }

// The lists one division collects from a face's ring; kept between calls.
std::vector<unsigned> OrigVerts, HalfVerts, BasicVerts;

// A fresh face after the divided one: corners in order, closing repeat added here.
void MakeFace(PolyMesh& m, unsigned face, const unsigned* corners, int count) {
    for (int k = 0; k < count; ++k) m.AddFaceVertex(face, corners[k]);
    m.AddFaceVertex(face, corners[0]);
    m.FinalizeFace(face);
}

} // namespace

void PolyMesh::DivideEdge(unsigned a, unsigned b, bool, comms::cList<unsigned char>& kinds) {
    const VertexPos& va = Verts[int(a)];
    const VertexPos& vb = Verts[int(b)];
    // The midpoint goes one level above the higher end: ends of level 0 and 1 give a midpoint of
    // level 2. DivideFace tells old corners from midpoints by this number.
    const unsigned char level = (std::max)(va.Level, vb.Level);
    const unsigned mid = AddVertexPos((PosOf(va) + PosOf(vb)) * 0.5f);
    Verts[int(mid)].Level = static_cast<unsigned char>(level + 1);
    // Kinds runs parallel to Verts, so an entry must follow each added vertex in the same order.
    // Kind 1 makes the smoothing step treat the vertex as an edge point.
    kinds.Add(1);

    IndexPair normalPair{0, 0}, cornerPair{0, 0};
    unsigned normalSlot = 0, corner = 0;
    const DWORDS2 key = EdgeOf(a, b);
    // The faces are gathered first, so that the scan of EdgeFaces is over before any ring is
    // rewritten.
    std::vector<unsigned> faces;
    hash_context ctx;
    EdgeFaces.start_scan(key, ctx);
    while (const unsigned* f = EdgeFaces.next(ctx)) faces.push_back(*f);

    for (unsigned face : faces) {
        std::vector<unsigned> ring = RingOf(*this, face);
        for (size_t i = 0; i + 1 < ring.size(); ++i) {
            const unsigned p = ring[i], c = ring[i + 1];
            const unsigned vp = VertexOf(*this, p), vc = VertexOf(*this, c);
            if (!((vp == a && vc == b) || (vp == b && vc == a))) continue;
            // These are copies, so appending a corner below cannot disturb the values still being
            // read.
            const VertexUV cp = UVVerts[int(p)], cc = UVVerts[int(c)];
            const IndexPair np = Ordered(unsigned(cp.NormalIndex), unsigned(cc.NormalIndex));
            // Faces that use the same two normals at the ends share one new normal slot, while a
            // face with other normals gets its own, which keeps a hard edge hard. If both ends use
            // slot 0, the initial values already match and slot 0 itself is reused.
            if (np != normalPair) {
                normalSlot = AddVertexN((Normals[cp.NormalIndex] + Normals[cc.NormalIndex]) * 0.5f);
                normalPair = np;
            }
            const IndexPair cpair = Ordered(p, c);
            // The same holds for texture corners: faces on both sides of an edge share the new
            // corner unless a seam gives them different ones.
            if (cpair != cornerPair) {
                VertexUV made{};
                made.PosIndex = int(mid);
                made.NormalIndex = int(normalSlot);
                made.u = (cp.u + cc.u) * 0.5f;
                made.v = (cp.v + cc.v) * 0.5f;
                made.U0 = (cp.U0 + cc.U0) * 0.5f;
                made.V0 = (cp.V0 + cc.V0) * 0.5f;
                corner = AddVertexUV(&made);
                SubdRecords.Add(SubdRecord{corner, p, 0.5f});
                SubdRecords.Add(SubdRecord{corner, c, 0.5f});
                cornerPair = cpair;
            }
            // The new corner goes between the two ends, turning p, c into p, corner, c.
            ring.insert(ring.begin() + std::ptrdiff_t(i + 1), corner);
            SetRing(*this, face, ring);
            break;
        }
    }
    EdgeFaces.del(key, -1);
}

void PolyMesh::DivideFace(unsigned face, bool, comms::cList<unsigned char>& kinds, bool inheritVisible) {
    if (face >= unsigned(Faces.NValues)) return;
    const unsigned level = Faces[int(face)].Level;
    const auto levelOf = [&](unsigned corner) { return unsigned(Verts[int(VertexOf(*this, corner))].Level); };

    std::vector<unsigned> ring = RingOf(*this, face);
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
        const unsigned vp = VertexOf(*this, ring[i]), vc = VertexOf(*this, ring[i + 1]);
        // Edges with an end above the face's level are skipped. That covers edges a neighbour has
        // already split, and the two halves of an edge just split when its midpoint lies above the
        // face's level.
        if (vp == vc || level < Verts[int(vp)].Level || level < Verts[int(vc)].Level) continue;
        DivideEdge(vc, vp, false, kinds);
        // DivideEdge has rewritten this face's ring, so the local copy must be read again before
        // going on.
        ring = RingOf(*this, face);
    }
    if (ring.size() < 2) return;

    OrigVerts.clear();
    HalfVerts.clear();
    BasicVerts.clear();
    comms::cVec3 pos = comms::cVec3::Zero, normal = comms::cVec3::Zero;
    float u = 0, v = 0, u0 = 0, v0 = 0;
    // The ring repeats its first corner at the end, so starting at 1 visits each entry once. A
    // ring A, ab, B, bc, C, cd, D, da, A gives the halves ab, bc, cd, da and the own corners B, C,
    // D, A.
    for (size_t i = 1; i < ring.size(); ++i) {
        const unsigned c = ring[i];
        BasicVerts.push_back(c);
        const unsigned l = levelOf(c);
        if (l <= level) {
            const VertexUV& corner = UVVerts[int(c)];
            OrigVerts.push_back(c);
            pos += PosOf(Verts[corner.PosIndex]);
            normal += Normals[corner.NormalIndex];
            u += corner.u;
            v += corner.v;
            u0 += corner.U0;
            v0 += corner.V0;
        } else if (l == level + 1) {
            HalfVerts.push_back(c);
        }
        EdgeFaces.del_elm(EdgeOf(VertexOf(*this, ring[i - 1]), VertexOf(*this, c)), face);
    }
    const size_t k = OrigVerts.size(), h = HalfVerts.size();
    // Without own corners or halves there is nothing to build the quads from: the face stays,
    // its edges registered again.
    if (k == 0 || h == 0) {
        FinalizeFace(face);
        return;
    }

    comms::cVec3 centre = pos / float(k);
    // With an even number of own corners the centre is the mean of the midpoints between opposite
    // halves; for four halves, that is ((H0 + H2) / 2 + (H1 + H3) / 2) / 2.
    if (k % 2 == 0 && h >= 2) {
        centre = comms::cVec3::Zero;
        for (size_t i = 0; i < h / 2; ++i) {
            centre += (PosOf(Verts[int(VertexOf(*this, HalfVerts[i]))]) +
                       PosOf(Verts[int(VertexOf(*this, HalfVerts[i + h / 2]))])) *
                      0.5f;
        }
        centre /= float(h / 2);
    }
    RemoveFace(face);
    const unsigned centreVertex = AddVertexPos(centre);
    Verts[int(centreVertex)].Level = static_cast<unsigned char>(level + 1);
    // Kind 2 marks a face point, which the smoothing step leaves where it is placed here.
    kinds.Add(2);
    VertexUV made{};
    made.PosIndex = int(centreVertex);
    made.NormalIndex = int(AddVertexN(normal));
    made.u = u / float(k);
    made.v = v / float(k);
    made.U0 = u0 / float(k);
    made.V0 = v0 / float(k);
    const unsigned centreCorner = AddVertexUV(&made);

    // The record is copied because the list grows while the children are added.
    const OneFace divided = Faces[int(face)];
    Faces[int(face)].Level = static_cast<unsigned char>(level + 1);
    int madeFaces = 0;
    const auto nextFace = [&]() {
        // The first child takes over the index of the divided face and the others are appended;
        // SubdCell counts on this order.
        if (madeFaces++ == 0) return face;
        const unsigned index = unsigned(Faces.NValues);
        Faces.Add(ChildFace(divided, static_cast<unsigned char>(level + 1), inheritVisible));
        return index;
    };

    if (h == 4 && k == 4) {
        // For the ring A, ab, B, bc, C, cd, D, da the rows are A ab B, da centre bc and D cd C, so
        // the first quad is A, ab, centre, da.
        const unsigned grid[3][3] = {{OrigVerts[3], HalfVerts[0], OrigVerts[0]},
                                     {HalfVerts[3], centreCorner, HalfVerts[1]},
                                     {OrigVerts[2], HalfVerts[2], OrigVerts[1]}};
        for (int r = 0; r < 2; ++r)
            for (int q = 0; q < 2; ++q) {
                SubdRecords.Add(SubdRecord{centreCorner, OrigVerts[size_t(2 * r + q)], 0.25f});
                const unsigned quad[4] = {grid[r][q], grid[r][q + 1], grid[r + 1][q + 1], grid[r + 1][q]};
                MakeFace(*this, nextFace(), quad, 4);
            }
        return;
    }
    // The centre's texture point is the mean of the own corners: one record of 1/k for each,
    // however many halves the face has.
    for (size_t i = 0; i < k; ++i) SubdRecords.Add(SubdRecord{centreCorner, OrigVerts[i], 1.0f / float(k)});
    for (size_t i = 0; i < h; ++i) {
        const unsigned next = HalfVerts[(i + 1) % h];
        const size_t at = size_t(std::find(BasicVerts.begin(), BasicVerts.end(), HalfVerts[i]) - BasicVerts.begin());
        const unsigned after = BasicVerts[(at + 1) % BasicVerts.size()];
        unsigned corners[4] = {centreCorner, HalfVerts[i], after, next};
        int count = 4;
        // Two halves with no corner between them leave a triangle instead of a quad.
        if (after == next) {
            corners[2] = next;
            count = 3;
        }
        MakeFace(*this, nextFace(), corners, count);
    }
}

void SubdCell(comms::cList<int>& ids, int, int& base) {
    const int c = ids.Count();
    int n = 1;
    if (c >= 2) {
        n = 2;
        while (n * n < c) ++n;
    }
    // A list that is not a square grid has no children layout: it stays as it is.
    if (c >= 2 && n * n != c) return;
    comms::cList<int> out(4 * c);
    const int wide = 2 * n;
    // Each identifier becomes a 2 x 2 block: itself, then three new ones counted from base. With
    // ids 0, 1, 2, 3 and base 4, the first row is 0, 4, 1, 7 and the second 5, 6, 8, 9. This
    // matches DivideFace when quads are divided in index order and base is the face count before
    // the first division.
    for (int e = 0; e < c; ++e) {
        const int y = e / n, x = e % n, id = ids[e];
        out[(2 * y) * wide + 2 * x] = id;
        out[(2 * y) * wide + 2 * x + 1] = base + 3 * id;
        out[(2 * y + 1) * wide + 2 * x] = base + 3 * id + 1;
        out[(2 * y + 1) * wide + 2 * x + 1] = base + 3 * id + 2;
    }
    ids = out;
}
