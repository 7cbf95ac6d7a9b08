// Adaptive subdivision of an all-quad mesh: each quad becomes a grid whose rows and columns
// follow the average length of the strips of quads (edge rings) crossing it, on a bicubic
// patch through the corner normals or bilinearly; neighbours share their side points.
#include "paint/mesh/PolyMesh.h"

#include "paint/mesh/ChildFace.h"
#include "paint/mesh/MeshRings.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cmath>

namespace {

// One edge of the quads, linked to the opposite sides of the (at most two) quads around it.
struct EdgeRing {
    unsigned a, b;
    int Links[2];
    int RingId;
};

uni_hash<int, DWORDS2, 1470993, 512> EdgeHash;
std::vector<EdgeRing> Rings;
uni_hash<unsigned, DWORDS2A, 3517, 512> MidPosVerts, MidNVerts, MidUVVerts;
std::vector<unsigned> vP, vN, vUV;

int FindOrMakeRing(unsigned a, unsigned b) {
    const DWORDS2 key = EdgeOf(a, b);
    if (const int* r = EdgeHash.get(key, 0, false)) return *r;
    const int index = int(Rings.size());
    Rings.push_back(EdgeRing{key.a, key.b, {-1, -1}, -1});
    EdgeHash.add(key, index);
    return index;
}

void Link(EdgeRing& r, int other) {
    if (r.Links[0] == -1)
        r.Links[0] = other;
    else if (r.Links[1] == -1)
        r.Links[1] = other;
}

// A ring is cut into at most this many more segments. An import fits its model into a diagonal
// of 1024 and asks for cells of 4, so no ring of it needs more; a tiny length cannot overflow
// the counts, and a quad's grid stays at most 258 x 258 points.
constexpr int kMostDivisions = 256;

// The division count of a ring of the given average edge length (world units).
int Divisions(float average, float targetLength) {
    const float d = average / targetLength;
    if (!(d >= 1)) return 0;  // also a length that is no number
    return d >= float(kMostDivisions) ? kMostDivisions : int(d);
}

// Every ring is walked both ways from its first record, so a strip carries one count and the
// grids of neighbouring quads meet along their shared sides.
std::vector<int> RingCounts(PolyMesh& m, float targetLength) {
    std::vector<int> counts;
    std::vector<int> stack;
    for (size_t start = 0; start < Rings.size(); ++start) {
        if (Rings[start].RingId != -1) continue;
        const int id = int(counts.size());
        double length = 0;
        int records = 0;
        stack.assign(1, int(start));
        Rings[start].RingId = id;
        while (!stack.empty()) {
            EdgeRing& r = Rings[size_t(stack.back())];
            stack.pop_back();
            length += comms::cVec3::Distance(PosOf(m.Verts[int(r.a)]), PosOf(m.Verts[int(r.b)]));
            ++records;
            for (int link : r.Links) {
                if (link < 0 || Rings[size_t(link)].RingId != -1) continue;
                Rings[size_t(link)].RingId = id;
                stack.push_back(link);
            }
        }
        const float average = float(length) / (float(records) / m.Scale);
        counts.push_back(Divisions(average, targetLength));
    }
    return counts;
}

comms::cVec3 Hermite(const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& ta, const comms::cVec3& tb,
                     float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * a + (-2 * t3 + 3 * t2) * b + (t3 - 2 * t2 + t) * ta + (t3 - t2) * tb;
}

// The part of d across n, scaled back to the length of d.
comms::cVec3 Tangent(const comms::cVec3& d, const comms::cVec3& n) {
    comms::cVec3 t = d - n * comms::cVec3::Dot(d, n);
    t.Normalize();
    return t * d.Length();
}

unsigned NewSlot(PolyMesh& m) { return unsigned(m.Normals.Add(comms::cVec3::Zero)); }

unsigned NewVertex(PolyMesh& m) {
    VertexPos v{};
    v.W = 1.0f;
    v.Level = 255;
    return unsigned(m.Verts.Add(v));
}

unsigned NewCorner(PolyMesh& m, unsigned vertex, unsigned slot) {
    VertexUV c{};
    c.PosIndex = int(vertex);
    c.NormalIndex = int(slot);
    return m.AddVertexUV(&c);
}

unsigned Shared(uni_hash<unsigned, DWORDS2A, 3517, 512>& table, unsigned x, unsigned y, unsigned step,
                unsigned (*make)(PolyMesh&), PolyMesh& m) {
    const DWORDS2A key{x < y ? x : y, x < y ? y : x, step};
    if (const unsigned* found = table.get(key, 0, false)) return *found;
    const unsigned made = make(m);
    table.add(key, made);
    return made;
}

// Grid point (i, j) of the face being divided; W columns.
struct Grid {
    int W, H;
    unsigned& P(int i, int j) { return vP[size_t(j * W + i)]; }
    unsigned& N(int i, int j) { return vN[size_t(j * W + i)]; }
    unsigned& UV(int i, int j) { return vUV[size_t(j * W + i)]; }
};

// The side point at step s of the side from corner A to corner B (segments steps long).
void SidePoint(PolyMesh& m, Grid& g, int i, int j, const VertexUV& A, const VertexUV& B, unsigned cA, unsigned cB,
               int s, int segments) {
    const unsigned va = unsigned(A.PosIndex), vb = unsigned(B.PosIndex);
    const unsigned step = unsigned(va < vb ? s : segments - s);
    g.N(i, j) = Shared(MidNVerts, unsigned(A.NormalIndex), unsigned(B.NormalIndex), step, NewSlot, m);
    g.P(i, j) = Shared(MidPosVerts, va, vb, step, NewVertex, m);
    const DWORDS2A key{cA < cB ? cA : cB, cA < cB ? cB : cA, step};
    if (const unsigned* found = MidUVVerts.get(key, 0, false)) {
        g.UV(i, j) = *found;
    } else {
        g.UV(i, j) = NewCorner(m, g.P(i, j), g.N(i, j));
        MidUVVerts.add(key, g.UV(i, j));
    }
}

void DivideQuad(PolyMesh& m, unsigned f, int k0, int k1, bool smooth) {
    std::vector<unsigned> ring = RingOf(m, f);
    Grid g{k0 + 2, k1 + 2};
    const int W = g.W, H = g.H;
    vP.assign(size_t(W * H), 0);
    vN.assign(size_t(W * H), 0);
    vUV.assign(size_t(W * H), 0);
    const unsigned c[4] = {ring[0], ring[1], ring[2], ring[3]};
    const VertexUV cv[4] = {m.UVVerts[int(c[0])], m.UVVerts[int(c[1])], m.UVVerts[int(c[2])], m.UVVerts[int(c[3])]};
    const int at[4][2] = {{0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}};
    for (int x = 0; x < 4; ++x) {
        g.P(at[x][0], at[x][1]) = unsigned(cv[x].PosIndex);
        g.N(at[x][0], at[x][1]) = unsigned(cv[x].NormalIndex);
        g.UV(at[x][0], at[x][1]) = c[x];
    }
    for (int s = 1; s < W - 1; ++s) {
        SidePoint(m, g, s, 0, cv[0], cv[1], c[0], c[1], s, W - 1);
        SidePoint(m, g, s, H - 1, cv[3], cv[2], c[3], c[2], s, W - 1);
    }
    for (int s = 1; s < H - 1; ++s) {
        SidePoint(m, g, 0, s, cv[0], cv[3], c[0], c[3], s, H - 1);
        SidePoint(m, g, W - 1, s, cv[1], cv[2], c[1], c[2], s, H - 1);
    }
    for (int i = 1; i < W - 1; ++i)
        for (int j = 1; j < H - 1; ++j) {
            g.N(i, j) = NewSlot(m);
            g.P(i, j) = NewVertex(m);
            g.UV(i, j) = NewCorner(m, g.P(i, j), g.N(i, j));
        }

    comms::cVec3 p[4], n[4], tu[4], tv[4];
    for (int x = 0; x < 4; ++x) {
        p[x] = PosOf(m.Verts[cv[x].PosIndex]);
        n[x] = m.Normals[cv[x].NormalIndex];
    }
    for (int x = 0; x < 4; ++x) {
        const comms::cVec3 d1 = x < 2 ? p[1] - p[0] : p[2] - p[3];
        const comms::cVec3 d2 = (x == 0 || x == 3) ? p[3] - p[0] : p[2] - p[1];
        tu[x] = Tangent(d1, n[x]);
        tv[x] = Tangent(d2, n[x]);
    }
    for (int j = 0; j < H; ++j) {
        const float r = float(j) / float(H - 1);
        for (int i = 0; i < W; ++i) {
            const float s = float(i) / float(W - 1);
            comms::cVec3 point;
            if (smooth) {
                const comms::cVec3 left = Hermite(p[0], p[3], tv[0], tv[3], r);
                const comms::cVec3 right = Hermite(p[1], p[2], tv[1], tv[2], r);
                point = Hermite(left, right, (1 - r) * tu[0] + r * tu[3], (1 - r) * tu[1] + r * tu[2], s);
            } else {
                point = (1 - s) * (1 - r) * p[0] + s * (1 - r) * p[1] + s * r * p[2] + (1 - s) * r * p[3];
            }
            VertexPos& v = m.Verts[int(g.P(i, j))];
            v.x = point.x;
            v.y = point.y;
            v.z = point.z;
            const float w[4] = {(1 - s) * (1 - r), s - s * r, s * r, r - s * r};
            VertexUV& uv = m.UVVerts[int(g.UV(i, j))];
            uv.u = w[0] * cv[0].u + w[1] * cv[1].u + w[2] * cv[2].u + w[3] * cv[3].u;
            uv.v = w[0] * cv[0].v + w[1] * cv[1].v + w[2] * cv[2].v + w[3] * cv[3].v;
            uv.U0 = w[0] * cv[0].U0 + w[1] * cv[1].U0 + w[2] * cv[2].U0 + w[3] * cv[3].U0;
            uv.V0 = w[0] * cv[0].V0 + w[1] * cv[1].V0 + w[2] * cv[2].V0 + w[3] * cv[3].V0;
            const unsigned target = g.UV(i, j);
            m.SubdRecords.Add(SubdRecord{target, c[0], w[0]});
            m.SubdRecords.Add(SubdRecord{target, c[1], w[1]});
            m.SubdRecords.Add(SubdRecord{target, c[3], w[3]});
            m.SubdRecords.Add(SubdRecord{target, c[2], w[2]});
        }
    }

    // The first cell keeps the quad's record; the others take its records and visibility, so
    // that a hidden quad stays hidden whole.
    const OneFace base = m.Faces[int(f)];
    m.RemoveFace(f);
    bool first = true;
    for (int j = 0; j + 1 < H; ++j)
        for (int i = 0; i + 1 < W; ++i) {
            unsigned face = f;
            if (!first) {
                face = unsigned(m.Faces.NValues);
                m.Faces.Add(ChildFace(base, 255, true));
            }
            first = false;
            const unsigned quad[5] = {g.UV(i, j), g.UV(i + 1, j), g.UV(i + 1, j + 1), g.UV(i, j + 1), g.UV(i, j)};
            for (unsigned corner : quad) m.AddFaceVertex(face, corner);
            m.FinalizeFace(face);
        }
}

// Unit corner normals, unweighted, summed into their slots in face order.
void RecomputeNormals(PolyMesh& m) {
    for (int i = 0; i < m.Normals.NValues; ++i) m.Normals[i] = comms::cVec3::Zero;
    m.EdgeFaces.reset();
    const int faces = m.Faces.NValues;
    std::vector<unsigned> corners(size_t(faces) * 4, 0xFFFFFFFFu);
    std::vector<comms::cVec3> normals(size_t(faces) * 4, comms::cVec3::Zero);
    for (int f = 0; f < faces; ++f) {
        const std::vector<unsigned> ring = RingOf(m, unsigned(f));
        for (size_t l = 0; l < 4 && l < ring.size(); ++l) corners[size_t(f) * 4 + l] = ring[l];
    }
    tbb::parallel_for(tbb::blocked_range<int>(0, faces), [&](const tbb::blocked_range<int>& range) {
        for (int f = range.begin(); f != range.end(); ++f) {
            const unsigned* c = &corners[size_t(f) * 4];
            if (c[3] == 0xFFFFFFFFu) continue;
            for (int l = 0; l < 4; ++l) {
                const comms::cVec3 at = PosOf(m.Verts[m.UVVerts[int(c[l])].PosIndex]);
                const comms::cVec3 next = PosOf(m.Verts[m.UVVerts[int(c[(l + 1) % 4])].PosIndex]);
                const comms::cVec3 prev = PosOf(m.Verts[m.UVVerts[int(c[(l + 3) % 4])].PosIndex]);
                normals[size_t(f) * 4 + size_t(l)] = comms::cVec3::Cross(next - at, prev - at).ToNormal();
            }
        }
    });
    for (int f = 0; f < faces; ++f) {
        const unsigned* c = &corners[size_t(f) * 4];
        if (c[3] == 0xFFFFFFFFu) continue;
        for (int l = 0; l < 4; ++l) {
            m.Normals[m.UVVerts[int(c[l])].NormalIndex] += normals[size_t(f) * 4 + size_t(l)];
            m.EdgeFaces.add_uniq(EdgeOf(VertexOf(m, c[l]), VertexOf(m, c[(l + 1) % 4])), unsigned(f));
        }
    }
    for (int i = 0; i < m.Normals.NValues; ++i) m.Normals[i].Normalize();
}

} // namespace

void PolyMesh::SubdivideQuadMesh(float targetLength, bool smooth) {
    // Without a positive length the counts have no meaning.
    if (!(targetLength > 0)) return;
    EdgeHash.reset();
    Rings.clear();
    const int faces = Faces.NValues;
    std::vector<int> sides(size_t(faces) * 4, -1);
    for (int f = 0; f < faces; ++f) {
        const std::vector<unsigned> ring = RingOf(*this, unsigned(f));
        if (ring.size() != 5) continue;
        unsigned V[4];
        for (int l = 0; l < 4; ++l) V[l] = VertexOf(*this, ring[size_t(l)]);
        for (int l = 0; l < 4; ++l) {
            const int e = FindOrMakeRing(V[l], V[(l + 1) % 4]);
            sides[size_t(f) * 4 + size_t(l)] = e;
            const int* o = EdgeHash.get(EdgeOf(V[(l + 3) % 4], V[(l + 2) % 4]), 0, false);
            if (o == nullptr || *o == e) continue;
            EdgeRing& re = Rings[size_t(e)];
            // A side met again from its other end is already linked to this quad's opposite.
            if (re.Links[0] == *o || re.Links[1] == *o) continue;
            Link(re, *o);
            Link(Rings[size_t(*o)], e);
        }
    }
    const std::vector<int> counts = RingCounts(*this, targetLength);

    MidPosVerts.reset();
    MidNVerts.reset();
    MidUVVerts.reset();
    EdgeFaces.reset();
    for (int f = 0; f < faces; ++f) {
        if (sides[size_t(f) * 4] < 0) continue;
        const int k0 = counts[size_t(Rings[size_t(sides[size_t(f) * 4])].RingId)];
        const int k1 = counts[size_t(Rings[size_t(sides[size_t(f) * 4 + 1])].RingId)];
        if (k0 <= 0 && k1 <= 0) continue;
        DivideQuad(*this, unsigned(f), k0 > 0 ? k0 : 0, k1 > 0 ? k1 : 0, smooth);
    }
    RecomputeNormals(*this);
}
