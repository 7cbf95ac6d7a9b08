// Deleting faces with everything only they used, and deleting by sub-object, material or UV
// set: faces, vertices, normals and corners are compacted in order and every index of the mesh
// (rings, edges, neighbours, subdivision records, base faces, dirty faces) renumbered.
#include "paint/mesh/PolyMesh.h"

#include "paint/mesh/MeshRings.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "ui/tools/InterfaceState.h"

#include <vector>

namespace {

using H = PaintMeshHooks;
// Equals -1 cast to unsigned, so a failed lookup in a map turns straight into "no face" or "no
// corner" when it is stored in an unsigned field.
constexpr unsigned kNone = 0xFFFFFFFFu;

// Keeps the marked entries in order: table[old] = new index or -1; the count kept.
int Compaction(const std::vector<char>& used, std::vector<int>& table) {
    // For used = {1, 0, 1} the table becomes {0, -1, 1} and the result is 2. A new index is at
    // most the old one, which lets the callers move entries down in place in ascending order.
    table.assign(used.size(), -1);
    int kept = 0;
    for (size_t i = 0; i < used.size(); ++i)
        if (used[i]) table[i] = kept++;
    return kept;
}

// The unsigned parameter makes a negative index a huge one, so -1 and out-of-range indices both
// give -1.
int Mapped(const std::vector<int>& table, unsigned i) { return i < table.size() ? table[i] : -1; }

// With sub-face lists a face goes with every face of its base face: the list becomes those
// faces, the lists of their base faces are destroyed, and the subdivision records are turned
// into vertex indices (the corners are renumbered under them).
void WidenToBaseFaces(PolyMesh& m, DynArray<int, 15>& faces) {
    // One flag per base face. A face whose parent lies outside the sub-face lists marks nothing.
    std::vector<char> marked(size_t(m.SubFaceLists.NValues), 0);
    for (int i = 0; i < faces.NValues; ++i) {
        const unsigned p = m.GetParent(faces[i]);
        if (p < marked.size()) marked[p] = 1;
    }
    // The caller's array itself is refilled, in ascending face order, so after the call it holds
    // the widened selection.
    faces.NValues = 0;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const unsigned p = m.GetParent(f);
        if (p < marked.size() && marked[p]) faces.Add(f);
    }
    // Goes from the back, so that removing a list does not shift the marked indices still to be
    // visited.
    for (int i = int(marked.size()) - 1; i >= 0; --i)
        if (marked[size_t(i)]) m.SubFaceLists.DelElement(i);
    // Must run while the corners still have their old numbers. An end without a valid corner
    // becomes kNone, which no map contains, so `DeleteFacesGroup` later drops that record.
    for (int k = 0; k < m.SubdRecords.NValues; ++k) {
        SubdRecord& r = m.SubdRecords[k];
        r.Target = r.Target < unsigned(m.UVVerts.NValues) ? unsigned(m.UVVerts[int(r.Target)].PosIndex) : kNone;
        r.Source = r.Source < unsigned(m.UVVerts.NValues) ? unsigned(m.UVVerts[int(r.Source)].PosIndex) : kNone;
    }
}

// Renumbers the base faces' corners and closes the gaps in the keys: if key 1 of 0, 1, 2 lost a
// corner, the ring of key 2 is stored under key 1.
void RebuildBaseFaces(PolyMesh& m, const std::vector<int>& cornerMap) {
    const int largest = LargestKey(m.BaseFaceVerts);
    if (largest < 0) return;
    std::vector<std::vector<unsigned>> kept;
    for (int k = 0; k <= largest; ++k) {
        std::vector<unsigned> ring = RingOf(m.BaseFaceVerts, unsigned(k));
        bool lost = false;
        for (unsigned& c : ring) {
            const int n = Mapped(cornerMap, c);
            lost = lost || n < 0;
            c = unsigned(n);
        }
        // An empty key keeps its place; a base face that lost a corner is gone.
        if (!lost) kept.push_back(ring);
    }
    // Cleared only after every ring has been read out, since old and new keys overlap.
    m.BaseFaceVerts.reset();
    for (size_t k = 0; k < kept.size(); ++k)
        for (unsigned c : kept[k]) m.BaseFaceVerts.add(unsigned(k), c);
}

} // namespace

// Empties the rings of the listed faces, then treats every face that still has a ring as a
// survivor and marks what it uses. The arrays are compacted from those marks, and the index
// structures are rebuilt through the old-to-new maps. An empty list returns before anything is
// invalidated.
void PolyMesh::DeleteFacesGroup(DynArray<int, 15>& faces) {
    if (faces.NValues == 0) return;
    // Remembered before widening, which may destroy the last list. The flag also tells the record
    // step below whether the subdivision records now hold vertex or corner indices.
    const bool withLists = SubFaceLists.NValues > 0;
    if (withLists) WidenToBaseFaces(*this, faces);
    VMapTypes.reset_class(static_cast<BaseClass*>(&VMapTypes));
    VMapHash.reset();

    for (int i = 0; i < faces.NValues; ++i) {
        const int f = faces[i];
        if (f < 0 || f >= Faces.NValues) continue;
        // Removing the ring is what marks a face as deleted for the survivor loop below.
        FaceVerts.del(unsigned(f), -1);
        FreeFaceGrids(Faces[f]);
        if (Faces[f].PtArray != nullptr && H::FreePtArray != nullptr) H::FreePtArray(Faces[f].PtArray);
        Faces[f].PtArray = nullptr;
    }

    // The surviving rings are held here with their old corner indices, because `FaceVerts` is
    // cleared before they can be written back.
    std::vector<std::vector<unsigned>> rings;
    std::vector<int> faceMap(size_t(Faces.NValues), -1);
    std::vector<char> usedCorner(size_t(UVVerts.NValues), 0), usedVertex(size_t(Verts.NValues), 0),
        usedNormal(size_t(Normals.NValues), 0);
    int keptFaces = 0;
    for (int f = 0; f < Faces.NValues; ++f) {
        std::vector<unsigned> ring = RingOf(*this, unsigned(f));
        if (ring.empty()) continue;
        for (unsigned c : ring) {
            if (c >= usedCorner.size()) continue;
            usedCorner[c] = 1;
            // A vertex or normal shared with a deleted face stays as long as one surviving corner
            // refers to it.
            const VertexUV& corner = UVVerts[int(c)];
            if (unsigned(corner.PosIndex) < usedVertex.size()) usedVertex[size_t(corner.PosIndex)] = 1;
            if (unsigned(corner.NormalIndex) < usedNormal.size()) usedNormal[size_t(corner.NormalIndex)] = 1;
        }
        faceMap[size_t(f)] = keptFaces;
        Faces[keptFaces++] = Faces[f];
        rings.push_back(std::move(ring));
    }
    Faces.NValues = keptFaces;

    std::vector<int> vertexMap, normalMap, cornerMap;
    const int oldPos0 = Pos0.NValues;
    // The count is cut before the entries move, so the loop reads beyond `NValues` and depends on
    // the storage staying untouched until it ends.
    Verts.NValues = Compaction(usedVertex, vertexMap);
    Pos0.NValues = 0;
    for (size_t i = 0; i < vertexMap.size(); ++i) {
        if (vertexMap[i] < 0) continue;
        Verts[vertexMap[i]] = Verts[int(i)];
        // `Pos0` may be shorter than `Verts`. Only the entries it had are moved, which keeps it
        // parallel to the vertices.
        if (int(i) < oldPos0) Pos0[Pos0.NValues++] = Pos0[int(i)];
    }
    Normals.NValues = Compaction(usedNormal, normalMap);
    for (size_t i = 0; i < normalMap.size(); ++i)
        if (normalMap[i] >= 0) Normals[normalMap[i]] = Normals[int(i)];
    UVVerts.NValues = Compaction(usedCorner, cornerMap);
    for (size_t i = 0; i < cornerMap.size(); ++i) {
        if (cornerMap[i] < 0) continue;
        // The corner is moved and its vertex and normal indices are translated in one step, so
        // both of those maps have to be complete by now.
        VertexUV c = UVVerts[int(i)];
        c.PosIndex = Mapped(vertexMap, unsigned(c.PosIndex));
        c.NormalIndex = Mapped(normalMap, unsigned(c.NormalIndex));
        UVVerts[cornerMap[i]] = c;
    }

    FaceVerts.reset();
    EdgeFaces.reset();
    // Negative indices pass through unchanged, so special values in the lists survive; an index of
    // a deleted element becomes -1.
    const auto through = [](const std::vector<int>& table) {
        return [&table](int i) { return i < 0 ? i : Mapped(table, unsigned(i)); };
    };
    for (int i = 0; i < SubFaceLists.NValues; ++i)
        if (SubFaceList* list = SubFaceLists[i])
            list->Renumber(through(faceMap), through(vertexMap), through(normalMap), through(cornerMap));
    for (int f = 0; f < keptFaces; ++f) {
        for (unsigned c : rings[size_t(f)]) FaceVerts.add(unsigned(f), unsigned(Mapped(cornerMap, c)));
        FinalizeFace(unsigned(f));
        // With face 1 of four deleted, `faceMap` is {0, -1, 1, 2}: a neighbour 3 becomes 2, and a
        // neighbour 1 becomes kNone.
        for (unsigned& n : Faces[f].Neib) n = n == kNone ? kNone : unsigned(Mapped(faceMap, n));
    }

    // Leads from a vertex back to a corner for the converted records. Where several corners share
    // a vertex, the one with the highest index wins.
    std::vector<unsigned> lastCorner(size_t(Verts.NValues), kNone);
    if (withLists) {
        for (int c = 0; c < UVVerts.NValues; ++c) lastCorner[size_t(UVVerts[c].PosIndex)] = unsigned(c);
    }
    const std::vector<int>& recordMap = withLists ? vertexMap : cornerMap;
    int keptRecords = 0;
    for (int k = 0; k < SubdRecords.NValues; ++k) {
        SubdRecord r = SubdRecords[k];
        const int t = Mapped(recordMap, r.Target), s = Mapped(recordMap, r.Source);
        // A record needs both ends; losing either drops it.
        if (t < 0 || s < 0) continue;
        r.Target = withLists ? lastCorner[size_t(t)] : unsigned(t);
        r.Source = withLists ? lastCorner[size_t(s)] : unsigned(s);
        if (r.Target == kNone || r.Source == kNone) continue;
        SubdRecords[keptRecords++] = r;
    }
    SubdRecords.NValues = keptRecords;
    RebuildBaseFaces(*this, cornerMap);

    // Dirty faces are kept by index: they follow their faces.
    std::vector<unsigned> dirty;
    // Collected first and added after the reset, so the table is not changed while it is being
    // scanned.
    hash_context scan;
    DirtyFaces.start_scan(scan);
    while (const unsigned* f = DirtyFaces.next(scan)) {
        const int n = Mapped(faceMap, *f);
        if (n >= 0) dirty.push_back(unsigned(n));
    }
    DirtyFaces.reset();
    for (unsigned f : dirty) DirtyFaces.add(f, f);

    InvalidateCellMeshes(*this);
    // `Pick` refreshes the invalid cell and block boxes while this flag is set.
    GeoChanged = true;
    CreateEdgesIndex();
    ParentList.Clear();
    InvParentList.Clear();
    PutFacesInCells();
    if (H::CreateMeshes != nullptr) H::CreateMeshes(*this);
    UVSetStore.Free();
    if (H::ClearUVMesh != nullptr) H::ClearUVMesh();
    PenInterfaceFrameState::NeedRecreate = true;
    DeleteUnused();
}

namespace {

// Collects all matches before deleting, because deletion renumbers the faces. The extra
// `DeleteUnused` matters when nothing matched: `DeleteFacesGroup` then returns early without
// calling it.
template <class Pick>
void DeleteFacesWhere(PolyMesh& m, Pick pick) {
    DynArray<int, 15> faces;
    for (int f = 0; f < m.Faces.NValues; ++f)
        if (pick(m.Faces[f])) faces.Add(f);
    m.DeleteFacesGroup(faces);
    m.DeleteUnused();
}

} // namespace

void PolyMesh::DeleteObj(int index) {
    DeleteFacesWhere(*this, [&](const OneFace& f) { return int(f.ObjIdx) == index; });
}

void PolyMesh::DeleteMtl(int index) {
    DeleteFacesWhere(*this, [&](const OneFace& f) { return int(f.MtlIdx) == index; });
}

// Deletes the set's faces, then every face of the materials the set listed, whichever set those
// faces belong to. An invalid index changes nothing.
void PolyMesh::DeleteUV(int index) {
    if (index < 0 || index >= UVSets.NValues || UVSets[index] == nullptr) return;
    SetupUVIds();
    // The set's materials are remembered as records: deleting its faces may delete the set
    // itself and renumber the materials.
    std::vector<OneMaterial*> listed;
    const ClassArray<OneMtlInUVSet>& list = UVSets[index]->MtlsList;
    for (int k = 0; k < list.NValues; ++k) {
        const int m = list[k] != nullptr ? list[k]->MtlIndex : -1;
        if (m >= 0 && m < Materials.NValues) listed.push_back(Materials[m]);
    }
    DynArray<int, 15> faces;
    for (int f = 0; f < Faces.NValues; ++f)
        if (Faces[f].UVSetIdx == index) faces.Add(f);
    DeleteFacesGroup(faces);
    // The pointers are only compared, so a record that has already left `Materials` is simply not
    // found. The index is searched afresh for each one, since every deletion may renumber the
    // materials.
    for (OneMaterial* material : listed) {
        for (int m = 0; m < Materials.NValues; ++m)
            if (Materials[m] == material) {
                DeleteMtl(m);
                break;
            }
    }
    DeleteUnused();
}
