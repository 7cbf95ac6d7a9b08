// Linear subdivision of the retopology mesh into quads: one face at a time (reusing midpoints that
// a neighbour's split already put on its edges) or every visible face of the current layer at
// once. New midpoints and centres are projected onto the reference surface; old vertices stay.
#include "retopo/mesh/ClusteredMesh.h"

#include "retopo/mesh/MeshRings.h"

namespace {

using List = DynArray<unsigned int, 15>;

// The local edge-to-midpoint tables of one `Subdiv` call.
using MidTable = uni_hash<unsigned int, DWORDS2, 3517, 512>;

// Whether the vertex at position k of the ring continues a straight edge (a midpoint of it).
bool IsStraight(ClusteredMesh& m, const List& V, int k) {
    const int n = V.NValues;
    const comms::cVec3 P = m.Verts[int(V[k])];
    const comms::cVec3 A = P - m.Verts[int(V[(k + n - 1) % n])];
    const comms::cVec3 B = m.Verts[int(V[(k + 1) % n])] - P;
    const comms::cVec3 N = int(V[k]) < m.VertNormals.NValues ? m.VertNormals[int(V[k])].ToNormal() : comms::cVec3(0, 0, 0);
    // Removing the part along the vertex normal lets a midpoint that was lifted onto a curved
    // surface still count as straight. The limit of 0.95 allows a turn of about 18 degrees.
    const comms::cVec3 a = (A - N * comms::cVec3::Dot(N, A)).ToNormal();
    const comms::cVec3 b = (B - N * comms::cVec3::Dot(N, B)).ToNormal();
    const double dot = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
    return A.Length() > 0 && dot > 0.95;
}

void Quad(List& ring, unsigned int a, unsigned int b, unsigned int c, unsigned int d) {
    ring.NValues = 0;
    ring.Add(a);
    ring.Add(b);
    ring.Add(c);
    ring.Add(d);
}

unsigned int SnappedVert(ClusteredMesh& m, comms::cVec3 pos, comms::cVec3 normal) {
    unsigned int hit = 0;
    const comms::cVec3 p = m.Snap(pos, normal, hit, false);
    return m.GetNewVert(p, normal);
}

} // namespace

// Reduces the ring to pairs of a corner and the midpoint after it, then builds one quad per pair
// around a new centre. A quad with one edge already split has five ring entries but still gives
// four pairs and four quads.
void ClusteredMesh::SubdivFace(unsigned int f) {
    List V, U;
    const int n = ToDA(f, V);
    if (n == 0) return;
    const bool withUV = ToDAUV(f, U) == n;
    int F = 0;
    // The walk has to begin at a true corner, since starting on a midpoint would pair it as if it
    // were a corner. If every vertex looks straight, F stays 0.
    for (int k = 0; k < n; ++k)
        if (!IsStraight(*this, V, k)) F = k;
    // (corner, midpoint) pairs and the UV vertices of the same points.
    List C, M, CU, MU;
    for (int c = 0; c < n; ++c) {
        const int cur = (F + c) % n, next = (F + c + 1) % n;
        if (IsStraight(*this, V, next)) {
            C.Add(V[cur]);
            M.Add(V[next]);
            if (withUV) {
                CU.Add(U[cur]);
                MU.Add(U[next]);
            }
            // Steps over the second half of an edge that was already split. With corner 0 and a
            // midpoint at 1, the pair (0, 1) is stored and the walk goes on at 2.
            ++c;
            continue;
        }
        // V and U are copies taken before the loop, so a split that changes the stored rings does
        // not disturb this walk.
        const DWORDS2 made = SplitEdge(V[cur], V[next], 0.5f);
        if (made.a == 0xFFFFFFFFu) continue;
        C.Add(V[cur]);
        M.Add(made.a);
        if (withUV && made.b != 0xFFFFFFFFu) {
            CU.Add(U[cur]);
            MU.Add(made.b);
        }
    }
    const int k = C.NValues;
    if (k == 0) return;
    comms::cVec3 centre(0, 0, 0), normal(0, 0, 0);
    comms::cVec2 uv(0, 0);
    for (int i = 0; i < k; ++i) {
        centre += Verts[int(C[i])];
        if (int(C[i]) < VertNormals.NValues) normal += VertNormals[int(C[i])];
    }
    centre = centre / float(k);
    normal.Normalize();
    const unsigned int z = SnappedVert(*this, centre, normal);
    // One missing UV midpoint leaves CU and MU shorter than C and M, and equal positions would
    // then name different points. In that case none of the quads gets a UV ring.
    const bool uvQuads = withUV && CU.NValues == k;
    unsigned int zu = 0;
    if (uvQuads) {
        for (int i = 0; i < k; ++i) uv = uv + UVVerts[int(CU[i])].UV;
        // The UV set is read from the face here, before EraseFace gives it up.
        zu = unsigned(UVVerts.Add(UVVert{int(z), Faces[int(f)].UVSet, uv * (1.0f / float(k))}));
    }
    const int at = SelFaces.find(f);
    if (at >= 0) SelFaces.Del(at, 1);
    EraseFace(f);
    for (int i = 0; i < k; ++i) {
        const int j = (i + 1) % k;
        const unsigned int q = GetNewFace(-1, -1);
        List ring;
        // M[i] lies on the edge that leads to C[j], so this order keeps the winding of the old
        // face. The UV quad below uses the same order because GetUvByFID matches corners and UVs
        // by position.
        Quad(ring, M[i], C[j], M[j], z);
        FromDA(q, ring);
        if (uvQuads) {
            Quad(ring, MU[i], CU[j], MU[j], zu);
            FromDAUV(q, ring);
        }
        if (at >= 0) SelFaces.Add(q);
    }
}

// The first pass gives every edge of the chosen faces one midpoint, and the second builds quads
// from those tables. Adjacency is out of date from the first rewritten ring until CreateTopoLists
// runs at the end.
void ClusteredMesh::Subdiv() {
    MidTable mids, uvMids;
    // Sized before anything is added. A closed quad mesh has about two edges per vertex, so 100
    // vertices give 215 buckets.
    mids.NBuckets = 2 * Verts.NValues + 15;
    uvMids.NBuckets = 2 * UVVerts.NValues + 15;
    List work, V, U;
    const int faceCount = Faces.NValues;
    for (int f = 0; f < faceCount; ++f) {
        if (!Faces[f].Visible || Faces[f].Group != CurGroup) continue;
        const int n = ToDA(unsigned(f), V);
        for (int i = 0; i < n; ++i) {
            const DWORDS2 e = EdgeKey(V[i], V[(i + 1) % n]);
            if (mids.get(e, 0, false) != nullptr) continue;
            comms::cVec3 normal(0, 0, 0);
            if (int(e.b) < VertNormals.NValues) normal = VertNormals[int(e.a)] + VertNormals[int(e.b)];
            normal.Normalize();
            const unsigned int mid = SnappedVert(*this, (Verts[int(e.a)] + Verts[int(e.b)]) * 0.5f, normal);
            mids.add(e, mid);
            if (SeamEdges.get(e, 0, false) != nullptr) {
                // The value is copied out before the deletion, because the pointer leads into the
                // table being changed. Both halves of the edge then carry the seam on.
                const unsigned int value = *SeamEdges.get(e, 0, false);
                SeamEdges.del(e, -1);
                SeamEdges.add(EdgeKey(e.a, mid), value);
                SeamEdges.add(EdgeKey(mid, e.b), value);
            }
        }
        if (ToDAUV(unsigned(f), U) == n) {
            for (int i = 0; i < n; ++i) {
                const DWORDS2 ue = EdgeKey(U[i], U[(i + 1) % n]);
                if (uvMids.get(ue, 0, false) != nullptr) continue;
                // The 3D midpoint is found through the vertices behind the UV edge. Along a seam,
                // two UV edges can lie on one 3D edge; each gets its own UV midpoint, and both
                // name the same vertex.
                const unsigned int* mid =
                    mids.get(EdgeKey(unsigned(UVVerts[int(ue.a)].Vert), unsigned(UVVerts[int(ue.b)].Vert)), 0, false);
                if (mid == nullptr) continue;
                const comms::cVec2 uv = (UVVerts[int(ue.a)].UV + UVVerts[int(ue.b)].UV) * 0.5f;
                uvMids.add(ue, unsigned(UVVerts.Add(UVVert{int(*mid), Faces[f].UVSet, uv})));
            }
        }
        if (n >= 3) work.Add(unsigned(f));
    }
    List M, MU, ring;
    for (int w = 0; w < work.NValues; ++w) {
        const unsigned int f = work[w];
        const int n = ToDA(f, V);
        const bool withUV = ToDAUV(f, U) == n;
        M.NValues = MU.NValues = 0;
        bool complete = true;
        for (int i = 0; i < n && complete; ++i) {
            const unsigned int* mid = mids.get(EdgeKey(V[i], V[(i + 1) % n]), 0, false);
            const unsigned int* uvMid = withUV ? uvMids.get(EdgeKey(U[i], U[(i + 1) % n]), 0, false) : nullptr;
            complete = mid != nullptr && (!withUV || uvMid != nullptr);
            if (!complete) break;
            M.Add(*mid);
            if (withUV) MU.Add(*uvMid);
        }
        // A face with any midpoint missing keeps its old ring and is not divided.
        if (!complete) continue;
        comms::cVec3 centre(0, 0, 0), normal(0, 0, 0);
        for (int i = 0; i < n; ++i) {
            // Starts from the midpoints already snapped to the surface. The UV centre below can
            // use the corners, since UV midpoints are exact halves and have the same mean.
            centre += Verts[int(M[i])];
            normal += VertNormals[int(M[i])];
        }
        normal.Normalize();
        const unsigned int z = SnappedVert(*this, centre / float(n), normal);
        unsigned int zu = 0;
        if (withUV) {
            comms::cVec2 uv(0, 0);
            for (int i = 0; i < n; ++i) uv = uv + UVVerts[int(U[i])].UV;
            zu = unsigned(UVVerts.Add(UVVert{int(z), Faces[int(f)].UVSet, uv * (1.0f / float(n))}));
        }
        const int group = Faces[int(f)].Group, uvSet = Faces[int(f)].UVSet;
        for (int k = 0; k < n; ++k) {
            // The first quad takes over slot f, so a four-sided face needs three new slots. V and
            // U were copied out beforehand, so overwriting the ring of f loses nothing.
            const unsigned int q = k == 0 ? f : GetNewFace(group, uvSet);
            const int prev = (k + n - 1) % n;
            Quad(ring, V[k], M[k], z, M[prev]);
            FromDA(q, ring);
            if (withUV) {
                Quad(ring, U[k], MU[k], zu, MU[prev]);
                FromDAUV(q, ring);
            }
        }
    }
    CreateTopoLists();
    CalcFacesNormals();
    Modified = true;
    // A selected index would now name just one of the quads made from its face.
    SelFaces.Clear();
}
