// Construction, clearing, slot allocation, face rings, the adjacency and free-list rebuilds and
// the face and vertex geometry of the retopology mesh.
#include "retopo/mesh/ClusteredMesh.h"

#include "framework/core/cMath.h"
#include "framework/render/BaseMesh.h"
#include "retopo/mesh/MeshRings.h"
#include "retopo/mesh/RetopoMeshHooks.h"
#include "retopo/mesh/RetopoToolState.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Keeps the mesh as numbered slots: vertices and faces sit in arrays, and each face's corners are
// stored in FaceVerts under the face's number. New elements take a slot from the free lists before
// the arrays grow. CreateTopoLists derives edges and neighbours from the rings, so it has to
// follow ring changes before those tables are read, and ValidateFreeObjects recomputes the free
// lists from the same rings. The geometry methods read the rings directly, except GetVertRadius,
// which depends on the neighbour table.
MeshFaceInfo::MeshFaceInfo()
    : Cluster(-1), Normal(0, 0, 0), UVRatio(0), AreaRatio(0), Visible(1), Group(0), UVSet(0) {
    if (RetopoToolState* tool = ActiveRetopoTool()) {
        if (ClusteredMesh* mesh = tool->GetRetopoMesh()) Group = mesh->CurGroup;
    }
}

RetopoToolState* ActiveRetopoTool() {
    return RetopoMeshHooks::uvtool != nullptr ? RetopoMeshHooks::uvtool() : nullptr;
}

ClusteredMesh::ClusteredMesh()
    : Modified(false), DrawWires(false), RetopoMode(false), UVMeshStamp(0), FixedClusters(0),
      HashesInvalid(false), HashesSignature(0) {
    CurPick.Pos = comms::cVec3(0, 0, 0);
    CurPick.SetNone();
    RegisterRetopoGroupClasses();
}

ClusteredMesh::~ClusteredMesh() {
    // FreeContents is used instead of Clear, so destroying a mesh leaves the tool's
    // RecordGeneration alone. It does not touch the two UV buffers, which therefore outlive a
    // clear and are deleted here.
    FreeContents();
    delete UVLineMesh;
    delete UVPolyMesh;
}

void ClusteredMesh::FreeIslandData() {
    for (int i = 0; i < Clusters.NValues; ++i) {
        delete Clusters[i].preview;
        Clusters[i].preview = nullptr;
    }
}

namespace {

// Empties a table and gives it back the bucket count of a new one: a build sizes the tables for
// its mesh, and a mesh made after a clear must neither crowd into a small mesh's few buckets nor
// store its seams in an order that depends on what was built before.
template <class Table>
void ResetTable(Table& table) {
    table.reset();
    table.NBuckets = Table().NBuckets;
}

} // namespace

void ClusteredMesh::Clear() {
    // An island preview begun on the tool's mesh before it was emptied is stale, even when the mesh
    // is built again to the same counts. Copies (the previews' own, on their workers) leave it be.
    if (RetopoToolState* tool = ActiveRetopoTool()) {
        if (tool->GetRetopoMesh() == this) ++tool->RecordGeneration;
    }
    FreeContents();
}

void ClusteredMesh::FreeContents() {
    Modified = false;
    for (int i = 0; i < DisplayMeshes.NValues; ++i) delete DisplayMeshes[i];
    DisplayMeshes.Clear();
    SelVerts.Clear();
    SelUVVerts.Clear();
    SelEdges.Clear();
    SelUVEdges.Clear();
    SelFaces.Clear();
    Verts.Clear();
    VertNormals.Clear();
    LoneVerts.Clear();
    UVVerts.Clear();
    Faces.Clear();
    FreeFaces.Clear();
    FreeVerts.Clear();
    ResetTable(FaceVerts);
    ResetTable(FaceUVVerts);
    ResetTable(VertNeibs);
    ResetTable(EdgeFaces);
    ResetTable(SeamEdges);
    ResetTable(UVVertNeibs);
    // The island previews are reached through Clusters, so they have to be deleted before that
    // list is emptied.
    FreeIslandData();
    Clusters.Clear();
    FixedClusters = 0;
    VisibleVerts.clear();
    Groups.reset_class(&Groups);
    UVSets.reset_class(&UVSets);
    CurGroup = CurUVSet = 0;
}

unsigned int ClusteredMesh::GetNewVert(comms::cVec3 pos, comms::cVec3 normal) {
    if (FreeVerts.NValues > 0) {
        const unsigned int i = FreeVerts.pop_back();
        Verts[int(i)] = pos;
        // Reusing slot 7 while only 5 normals exist adds 7 + 1 - 5 = 3 zero normals, so that index
        // 7 can be written.
        if (int(i) >= VertNormals.NValues) VertNormals.Add(comms::cVec3(0, 0, 0), int(i) + 1 - VertNormals.NValues);
        VertNormals[int(i)] = normal;
        return i;
    }
    // Normals may lag behind positions until the next normal pass; keep both the same length.
    while (VertNormals.NValues < Verts.NValues) VertNormals.Add(comms::cVec3(0, 0, 0));
    Verts.Add(pos);
    VertNormals.Add(normal);
    return unsigned(Verts.NValues - 1);
}

// Passing -1 selects the current group or UV set. No ring is written here: the caller stores one
// with FromDA, and a face left without a ring counts as free at the next ValidateFreeObjects.
unsigned int ClusteredMesh::GetNewFace(int group, int uvSet) {
    if (group == -1) group = CurGroup;
    if (uvSet == -1) uvSet = CurUVSet;
    const bool known = group >= 0 && group < Groups.NValues && Groups[group] != nullptr;
    if (FreeFaces.NValues > 0) {
        const unsigned int f = FreeFaces.pop_back();
        MeshFaceInfo& info = Faces[int(f)];
        info.Group = group;
        info.UVSet = uvSet;
        if (known) info.Visible = Groups[group]->Visible ? 1 : 0;
        return f;
    }
    MeshFaceInfo info;
    info.Cluster = -1;
    info.Normal = comms::cVec3(0, 0, 0);
    info.UVRatio = 0;
    info.Group = group;
    info.UVSet = uvSet;
    if (known) info.Visible = Groups[group]->Visible ? 1 : 0;
    Faces.Add(info);
    return unsigned(Faces.NValues - 1);
}

// Writes the ring table alone. EdgeFaces and VertNeibs keep their old content, so a caller that
// replaces many rings runs CreateTopoLists afterwards, as Subdiv does.
void ClusteredMesh::FromDA(unsigned int face, DynArray<unsigned int, 15>& verts) {
    meshrings::FromArray(FaceVerts, face, verts);
}

int ClusteredMesh::ToDA(unsigned int face, DynArray<unsigned int, 15>& verts) {
    return meshrings::ToArray(FaceVerts, face, verts);
}

void ClusteredMesh::CreateTopoLists() {
    EdgeFaces.reset();
    VertNeibs.reset();
    for (int f = 0; f < Faces.NValues; ++f) {
        meshrings::ForEachEdge(FaceVerts, unsigned(f), [&](unsigned int a, unsigned int b) {
            const DWORDS2 e = EdgeKey(a, b);
            // Two vertices are neighbours exactly when an edge joins them: only an edge's first
            // pass adds them, without a walk along a vertex's neighbours (a hub may have many).
            const bool known = EdgeFaces.get(e, 0, false) != nullptr;
            // The lookup above has to come before this add, which makes the edge known. Every pass
            // records its face, so an edge between two faces lists both, while its end vertices
            // become neighbours once.
            EdgeFaces.add(e, unsigned(f));
            if (known) return;
            VertNeibs.add(a, b);
            if (a != b) VertNeibs.add(b, a);
        });
    }
    int kept = 0;
    for (int i = 0; i < LoneVerts.NValues; ++i) {
        // A lone vertex that has gained an edge drops out of the list. Writing in place works
        // because kept never runs ahead of i.
        if (VertNeibs.get(LoneVerts[i], 0, false) == nullptr) LoneVerts[kept++] = LoneVerts[i];
    }
    LoneVerts.NValues = kept;
    // Marked once rather than looked up per vertex: a cleanup may leave most vertices free.
    std::vector<bool> listed(size_t(Verts.NValues), false);
    for (const DynArray<unsigned int, 15>* list : {&FreeVerts, &LoneVerts}) {
        for (int i = 0; i < list->NValues; ++i)
            if ((*list)[i] < unsigned(Verts.NValues)) listed[(*list)[i]] = true;
    }
    for (int v = 0; v < Verts.NValues; ++v) {
        // The negated comparison also passes over a vertex whose x is NaN.
        if (!(Verts[v].x < kAliveBound)) continue;
        if (VertNeibs.get(unsigned(v), 0, false) != nullptr) continue;
        if (listed[size_t(v)]) continue;
        FreeVerts.Add(unsigned(v));
        // Rounds to a whole number, so a draw of 0.25 gives 8192. The parked vertices are spread
        // out in y and z instead of sharing one point.
        const float y = std::floor(32768.0f * comms::cMath::Rand01() + 0.5f);
        const float z = std::floor(32768.0f * comms::cMath::Rand01() + 0.5f);
        Verts[v] = comms::cVec3(kParkedX, y, z);
    }
    CreateUVedges();
}

// Ignores what the free lists held and marks from scratch: a face is in use if its ring has an
// entry, a vertex if a ring or LoneVerts names it. Unlike CreateTopoLists, it moves no vertex.
void ClusteredMesh::ValidateFreeObjects() {
    FreeVerts.NValues = 0;
    FreeFaces.NValues = 0;
    std::vector<bool> usedFaces(size_t(Faces.NValues), false), usedVerts(size_t(Verts.NValues), false);
    for (int f = 0; f < Faces.NValues; ++f) {
        hash_context ctx;
        FaceVerts.start_scan(unsigned(f), ctx);
        while (unsigned int* v = FaceVerts.next(ctx)) {
            usedFaces[size_t(f)] = true;
            if (*v < unsigned(Verts.NValues)) usedVerts[*v] = true;
        }
    }
    for (int i = 0; i < LoneVerts.NValues; ++i) {
        if (LoneVerts[i] < unsigned(Verts.NValues)) usedVerts[LoneVerts[i]] = true;
    }
    for (int f = 0; f < Faces.NValues; ++f) {
        if (!usedFaces[size_t(f)]) FreeFaces.Add(unsigned(f));
    }
    for (int v = 0; v < Verts.NValues; ++v) {
        // Slots are added in ascending order and GetNewVert pops from the end, so with 2, 5 and 9
        // free the next vertex gets 9.
        if (!usedVerts[size_t(v)]) FreeVerts.Add(unsigned(v));
    }
}

comms::cVec3 ClusteredMesh::GetFaceCenter(int face) {
    comms::cVec3 sum(0, 0, 0);
    int n = 0;
    hash_context ctx;
    FaceVerts.start_scan(unsigned(face), ctx);
    bool first = true;
    while (unsigned int* v = FaceVerts.next(ctx)) {
        // A ring is stored closed, with one corner at both ends. Skipping the first entry counts
        // each corner once, so a triangle's four entries are divided by 3.
        if (first) {
            first = false;
            continue;
        }
        if (*v < unsigned(Verts.NValues)) sum += Verts[int(*v)];
        ++n;
    }
    return n > 0 ? sum / float(n) : sum;
}

// Sums the cross products of the triangles between the centre and each edge. The result is not
// normalised: its length is twice the area for a flat face, 2 for a unit square, and its direction
// follows the ring's order.
comms::cVec3 ClusteredMesh::GetFaceNormal(int face) {
    const comms::cVec3 c = GetFaceCenter(face);
    comms::cVec3 n(0, 0, 0);
    meshrings::ForEachEdge(FaceVerts, unsigned(face), [&](unsigned int q, unsigned int p) {
        n += comms::cVec3::Cross(Verts[int(q)] - c, Verts[int(p)] - c);
    });
    return n;
}

// Old vertex normals are not zeroed first. Each face adds its unit normal times 1000000, so an old
// unit normal has almost no weight, yet it survives where no face touches the vertex or where the
// face normals cancel out.
void ClusteredMesh::CalcFacesNormals() {
    if (VertNormals.NValues < Verts.NValues) {
        VertNormals.Add(comms::cVec3(0, 0, 0), Verts.NValues - VertNormals.NValues);
    }
    VertNormals.NValues = Verts.NValues;
    for (int f = 0; f < Faces.NValues; ++f) {
        comms::cVec3 n = GetFaceNormal(f);
        const float length = n.Length();
        // A ring of zero area has no direction: it must not spread a NaN into its vertices.
        if (!(length > 0) || !std::isfinite(length)) {
            Faces[f].Normal = comms::cVec3(0, 0, 0);
            continue;
        }
        n /= length;
        Faces[f].Normal = n;
        hash_context ctx;
        FaceVerts.start_scan(unsigned(f), ctx);
        // Drops the repeated corner, which would otherwise receive this face's normal twice.
        FaceVerts.next(ctx);
        while (unsigned int* v = FaceVerts.next(ctx)) VertNormals[int(*v)] += n * 1000000.0f;
    }
    for (int v = 0; v < VertNormals.NValues; ++v) {
        if (VertNormals[v].Length() > 0) VertNormals[v].Normalize();
    }
}

// Fans triangles out from the first corner and adds them as vectors before taking the length, so
// in a concave ring the parts that turn the other way subtract. The closing entry adds a zero
// triangle, and a ring too short for a triangle gives 0.
float ClusteredMesh::GetFaceSquare(int face) {
    comms::cVec3 sum(0, 0, 0);
    hash_context ctx;
    FaceVerts.start_scan(unsigned(face), ctx);
    unsigned int* first = FaceVerts.next(ctx);
    unsigned int* previous = first != nullptr ? FaceVerts.next(ctx) : nullptr;
    while (unsigned int* v = previous != nullptr ? FaceVerts.next(ctx) : nullptr) {
        const comms::cVec3& p0 = Verts[int(*first)];
        sum += comms::cVec3::Cross(Verts[int(*previous)] - p0, Verts[int(*v)] - p0);
        previous = v;
    }
    return sum.Length() * 0.5f;
}

// Takes the smallest distance from the centre to the lines through the edges, which is 1 for a
// square of side 2. A face without edges returns the starting value of 1000000.
float ClusteredMesh::GetFaceIntRadius(int face) {
    const comms::cVec3 c = GetFaceCenter(face);
    float best = 1000000.0f;
    meshrings::ForEachEdge(FaceVerts, unsigned(face), [&](unsigned int from, unsigned int to) {
        const comms::cVec3 a = Verts[int(from)], b = Verts[int(to)];
        const comms::cVec3 d = b - a;
        const float length = d.Length();
        float distance;
        // An edge this short has no usable direction to divide out, so its end point stands in for
        // the line.
        if (length < comms::cMath::Epsilon) {
            distance = comms::cVec3::Distance(c, a);
        } else {
            const comms::cVec3 u = d / length;
            distance = comms::cVec3::Distance(c, a + u * comms::cVec3::Dot(c - a, u));
        }
        best = std::min(best, distance);
    });
    return best;
}

// A sixth of the shortest edge at the vertex, capped at 5: a shortest edge of 12 gives 2, one of
// 60 gives 5. A vertex without neighbours gives 0.
float ClusteredMesh::GetVertRadius(int vertex) {
    float d = -1;
    hash_context ctx;
    VertNeibs.start_scan(unsigned(vertex), ctx);
    while (unsigned int* n = VertNeibs.next(ctx)) {
        const float l = comms::cVec3::Distance(Verts[vertex], Verts[int(*n)]);
        if (d < 0 || l < d) d = l;
    }
    if (d < 0) return 0;
    return std::min(d / 6.0f, 5.0f);
}
