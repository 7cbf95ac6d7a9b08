// Building the paint mesh: positions, normals, corners and face rings, the edge tables, the UV
// set of each face, the parent lists, the axis rotation and the vertex-map export.
#include "paint/mesh/PolyMesh.h"

#include "paint/mesh/MeshInCell.h"

#include "framework/meshes/cMeshIO.h"
#include "paint/mesh/HashCounts.h"
#include "paint/mesh/PaintMeshHooks.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

DWORDS2 EdgeKey(unsigned a, unsigned b) { return DWORDS2{std::min(a, b), std::max(a, b)}; }

// Calls fn(a, b) for each pair of consecutive ring entries of the face, in ring order.
template <class F>
void ForEachRingEdge(uni_hash<unsigned int, unsigned int, 1470993, 512>& table, unsigned face, F fn) {
    hash_context ctx;
    table.start_scan(face, ctx);
    const unsigned* previous = table.next(ctx);
    while (const unsigned* c = table.next(ctx)) {
        fn(*previous, *c);
        previous = c;
    }
}

void Grow(AABoundBox& box, const comms::cVec3& p) {
    box.Min.x = std::min(box.Min.x, p.x);
    box.Min.y = std::min(box.Min.y, p.y);
    box.Min.z = std::min(box.Min.z, p.z);
    box.Max.x = std::max(box.Max.x, p.x);
    box.Max.y = std::max(box.Max.y, p.y);
    box.Max.z = std::max(box.Max.z, p.z);
}

// (x, y, z) -> (y, z, x) when `forward`, else (z, x, y).
void Rotate(float& x, float& y, float& z, bool forward) {
    const float a = x, b = y, c = z;
    if (forward) {
        x = b;
        y = c;
        z = a;
    } else {
        x = c;
        y = a;
        z = b;
    }
}

void Rotate(comms::cVec3& v, bool forward) { Rotate(v.x, v.y, v.z, forward); }

} // namespace

OneFace OneFace::Fresh() {
    OneFace f{};
    f.Visible = f.Editable = f.Created = true;
    f.PeakX = f.PeakY = 128;
    f.UVBorder = 0xFF;
    for (unsigned& n : f.Neib) n = 0xFFFFFFFFu;
    f.MtlIdx = f.ObjIdx = 0xFFFF;
    f.UVSetIdx = -1;
    f.CellX = f.CellY = f.CellZ = -1;
    return f;
}

unsigned PolyMesh::AddVertexPos(comms::cVec3 p) {
    VertexPos v{};
    v.x = p.x;
    v.y = p.y;
    v.z = p.z;
    v.W = 1.0f;
    Grow(Bounds, p);
    return unsigned(Verts.Add(v));
}

unsigned PolyMesh::AddVertexN(comms::cVec3 n) {
    n.Normalize();
    return unsigned(Normals.Add(n));
}

unsigned PolyMesh::AddVertexUV(VertexUV* corner) { return unsigned(UVVerts.Add(*corner)); }

bool PolyMesh::AddFaceVertex(unsigned face, unsigned corner) {
    // A key past the faces would name a face no record holds.
    if (face > unsigned(Faces.NValues)) return false;
    if (face == unsigned(Faces.NValues) && Faces.Add(OneFace::Fresh()) < 0) return false;
    return FaceVerts.add(face, corner) != nullptr;
}

void PolyMesh::FinalizeFace(unsigned face) {
    ForEachRingEdge(FaceVerts, face, [&](unsigned a, unsigned b) {
        if (a >= unsigned(UVVerts.NValues) || b >= unsigned(UVVerts.NValues)) return;
        EdgeFaces.add_uniq(EdgeKey(unsigned(UVVerts[int(a)].PosIndex), unsigned(UVVerts[int(b)].PosIndex)), face);
    });
}

void PolyMesh::RemoveFace(unsigned face) {
    ForEachRingEdge(FaceVerts, face, [&](unsigned a, unsigned b) {
        if (a >= unsigned(UVVerts.NValues) || b >= unsigned(UVVerts.NValues)) return;
        EdgeFaces.del_elm(EdgeKey(unsigned(UVVerts[int(a)].PosIndex), unsigned(UVVerts[int(b)].PosIndex)), face);
    });
    FaceVerts.del(face, -1);
}

unsigned PolyMesh::GetFaceVerts(unsigned face, DynArray<unsigned int, 15>& out) {
    unsigned n = 0;
    ForEachRingEdge(FaceVerts, face, [&](unsigned a, unsigned) {
        out.Add(a);
        ++n;
    });
    return n;
}

void PolyMesh::CreateEdgesIndex() {
    EdgesIndex.reset();
    for (int f = 0; f < Faces.NValues; ++f) {
        ForEachRingEdge(FaceVerts, unsigned(f), [&](unsigned a, unsigned b) {
            const DWORDS2 key = EdgeKey(a, b);
            if (EdgesIndex.get(key, 0, false) == nullptr) EdgesIndex.add(key, 0u);
        });
    }
}

void PolyMesh::CreateTexPoints() {}

bool PolyMesh::SetupUVIds() {
    const int materials = Materials.NValues;
    std::vector<int> table(size_t(materials), -1);
    bool shared = false;
    for (int u = 0; u < UVSets.NValues; ++u) {
        const ClassArray<OneMtlInUVSet>& list = UVSets[u]->MtlsList;
        for (int k = 0; k < list.NValues; ++k) {
            const int m = list[k] != nullptr ? list[k]->MtlIndex : -1;
            if (m < 0 || m >= materials) continue;
            int& t = table[size_t(m)];
            if (t == -1 || t == u) {
                t = u;
            } else {
                t = -2;
                shared = true;
            }
        }
    }
    for (int i = 0; i < Faces.NValues; ++i) {
        OneFace& f = Faces[i];
        const int m = f.MtlIdx;
        if (m >= materials) {
            f.UVSetIdx = -1;
            continue;
        }
        const int t = table[size_t(m)];
        f.UVSetIdx = short(t < 0 ? f.RTIdx : t);
    }
    return shared;
}

namespace {

// Makes the parent list when it is missing or shorter than the faces. A parent list made here
// empties the inverse list, and every other change of the faces empties both, so an inverse list
// as long as the parent list is current: true when a subdivided mesh's inverse list is not, and
// the caller brings it up to date. An unsubdivided mesh gets both lists on the first call, one
// entry per face naming itself.
bool MakeParentList(PolyMesh& m) {
    const bool subdivided = m.SubdRecords.NValues > 0 && EntryCount(m.FaceVerts) > 0;
    if (subdivided) {
        if (m.ParentList.NValues < m.Faces.NValues && PaintMeshHooks::CreateParentList != nullptr) {
            PaintMeshHooks::CreateParentList(m);
            m.InvParentList.NValues = 0;
        }
        return m.InvParentList.NValues != m.ParentList.NValues;
    }
    if (EntryCount(m.BaseFaceVerts) == 0 || m.ParentList.NValues > 0) return false;
    m.ParentList.Clear();
    m.InvParentList.Clear();
    for (int k = 0; k < m.Faces.NValues; ++k) {
        m.ParentList.Add(unsigned(k));
        m.InvParentList.Add(k);
    }
    return false;
}

} // namespace

// Drawing asks for the inverse parent of every face in turn, so the list is made once per change
// of the parent list, not once per lookup.
void PolyMesh::CheckPList() {
    if (!MakeParentList(*this)) return;
    InvParentList.NValues = 0;
    if (ParentList.NValues > 0) InvParentList.Add(-1, ParentList.NValues);
    for (int k = 0; k < ParentList.NValues; ++k) {
        const unsigned p = ParentList[k];
        if (p != 0xFFFFFFFFu && p < unsigned(InvParentList.NValues)) InvParentList[int(p)] = k;
    }
}

// Reads the parent list only, so it leaves the inverse list alone unless it remakes the parent
// list: once a pass has made the list before it starts its workers, they may all ask at once.
unsigned PolyMesh::GetParent(int face) {
    MakeParentList(*this);
    return face >= 0 && face < ParentList.NValues ? ParentList[face] : 0xFFFFFFFFu;
}

unsigned PolyMesh::GetInvParent(int base) {
    CheckPList();
    return base >= 0 && base < InvParentList.NValues ? unsigned(InvParentList[base]) : 0xFFFFFFFFu;
}

void PolyMesh::InvalidateFaceGeometry(unsigned face, bool, bool) {
    PolyMesh& m = PMS;
    if (face >= unsigned(m.Faces.NValues)) return;
    const OneFace& f = m.Faces[int(face)];
    const tri_DWORD cell{f.CellX, f.CellY, f.CellZ};
    hash_context ctx;
    m.CellBounds.start_scan(cell, ctx);
    while (ValidAABB* b = m.CellBounds.next(ctx)) b->Valid = false;
    GeoChanged = true;
    const tri_DWORD block{cdiv(f.CellX), cdiv(f.CellY), cdiv(f.CellZ)};
    m.BlockBounds.start_scan(block, ctx);
    while (ValidAABB* b = m.BlockBounds.next(ctx)) b->Valid = false;
    m.CellMeshes.start_scan(block, ctx);
    while (MeshInCell** mesh = m.CellMeshes.next(ctx)) {
        if (*mesh != nullptr) (*mesh)->Invalidate();
    }
}

void PolyMesh::InvalidatePosVertex(unsigned) {}

void PolyMesh::SwapYZ() {
    const bool forward = comms::cMeshIO::m_SwapYZ;
    for (int i = 0; i < Verts.NValues; ++i) Rotate(Verts[i].x, Verts[i].y, Verts[i].z, forward);
    for (int i = 0; i < Normals.NValues; ++i) Rotate(Normals[i], forward);
    Rotate(Bounds.Min, forward);
    Rotate(Bounds.Max, forward);
}

void PolyMesh::CreateVMap(DynArray<VMapElm, 15>& out, unsigned type) {
    out.NValues = 0;
    const int n = Verts.NValues;
    if (n > 0) out.Add(VMapElm{}, n);
    if (out.NValues < n) return;
    for (int number = 0, bound = NodeBound(VMapHash); number < bound; ++number) {
        const VMapElm* value = VMapHash.elem(number);
        const unsigned* vertex = VMapHash.key(number);
        if (value == nullptr || unsigned(value->Type) != type || *vertex >= unsigned(n)) continue;
        out[int(*vertex)] = *value;
    }
    std::vector<float> sum(size_t(n), 0.0f);
    const auto posOf = [&](unsigned corner) {
        return corner < unsigned(UVVerts.NValues) ? UVVerts[int(corner)].PosIndex : -1;
    };
    for (int i = 0; i < SubdRecords.NValues; ++i) {
        const SubdRecord& r = SubdRecords[i];
        const int t = posOf(r.Target), s = posOf(r.Source);
        if (t < 0 || s < 0 || t >= n || s >= n) continue;
        sum[size_t(t)] += r.Weight;
        out[t].Type = out[s].Type;
        out[t].Word = out[s].Word;
        for (int k = 0; k < 4; ++k) out[t].Value[k] += out[s].Value[k] * r.Weight;
    }
    for (int v = 0; v < n; ++v) {
        if (sum[size_t(v)] > 0) {
            for (float& x : out[v].Value) x /= sum[size_t(v)];
        }
    }
}

void swap3(comms::cVec3& v) { std::swap(v.y, v.z); }

void ProcessPressure() {}

void TryAcquire() {}

int cdiv(int a) { return a >= 0 ? a / 8 : (a + 1 - 8) / 8; }
