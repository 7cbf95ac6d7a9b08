// Moving a second paint mesh into the scene mesh: every index of the other mesh is offset by
// what this mesh already holds, clashing sub-object and material names get numbers, and the
// spatial cells, render meshes and texels are refreshed afterwards.
#include "paint/mesh/PolyMesh.h"

#include "paint/mesh/MeshRings.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "ui/tools/FrameHooks.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using H = PaintMeshHooks;

// Names are compared exactly, case included, and null records are skipped.
template <class T>
bool NameTaken(const char* name, ClassArray<T>& list) {
    for (int i = 0; i < list.NValues; ++i)
        if (list[i] != nullptr && std::strcmp(list[i]->Name.GetText(), name) == 0) return true;
    return false;
}

// Hands the records over in order: each slot is emptied before its record gets the new parent, so
// the two lists never hold the same record. Record i lands at the old length of `to` plus i as
// long as `from` has no null entries, which the index offsets below count on.
template <class T>
void MoveAll(ClassArray<T>& from, ClassArray<T>& to) {
    for (int i = 0; i < from.NValues; ++i) {
        T* record = from[i];
        if (record == nullptr) continue;
        from[i] = nullptr;
        record->SetParent(&to);
        to.Add(record);
    }
    from.NValues = 0;
}

// Names every record of `from` Name, Name1, Name2, ... by the first that neither `to` nor a
// record renamed before it holds, then moves them all.
template <class T>
void MoveNamed(ClassArray<T>& from, ClassArray<T>& to) {
    for (int i = 0; i < from.NValues; ++i) {
        T* record = from[i];
        if (record == nullptr) continue;
        const std::string base = record->Name.GetText();
        std::string name = base;
        const auto taken = [&](const std::string& n) {
            if (NameTaken(n.c_str(), to)) return true;
            // Records before `i` already carry their final names; later ones are not asked, since
            // they get their own turn. With Mat in `to` and Mat, Mat1 in `from`, the first becomes
            // Mat1 and the second Mat11.
            for (int k = 0; k < i; ++k)
                if (from[k] != nullptr && n == from[k]->Name.GetText()) return true;
            return false;
        };
        for (int k = 1; taken(name); ++k) name = base + std::to_string(k);
        record->Name.Assign(name.c_str());
    }
    MoveAll(from, to);
}

} // namespace

// Appends the other mesh list by list and takes over its records, texel data and stores. Indices
// are offset while the records still sit in the other mesh's lists, because after the move they
// could not be told from this mesh's own.
void PolyMesh::CombineWith(PolyMesh* other) {
    if (other == nullptr || other == this) return;
    PolyMesh& o = *other;
    // These counts are the offsets of everything moved, so they must be read before the first list
    // grows.
    const int V0 = Verts.NValues, C0 = UVVerts.NValues, N0 = Normals.NValues, F0 = Faces.NValues;
    const int M0 = Materials.NValues, S0 = SubObjects.NValues, R0 = RenderTargets.NValues;
    if (H::ClearFaceMap != nullptr) H::ClearFaceMap();

    for (int i = 0; i < o.Layers.NValues; ++i) {
        OneLayerInfo* theirs = o.Layers[i];
        if (theirs == nullptr) continue;
        OneLayerInfo* mine = nullptr;
        // Layers are matched by `LayerID`, not by place in the list; an identifier not found here
        // goes to `GetLayer`, except -1.
        for (int k = 0; k < Layers.NValues && mine == nullptr; ++k)
            if (Layers[k] != nullptr && Layers[k]->LayerID == theirs->LayerID) mine = Layers[k];
        if (mine == nullptr && theirs->LayerID != -1) mine = GetLayer(theirs->LayerID);
        if (mine != nullptr) theirs->Copy(mine, false);
    }

    while (Pos0.NValues < V0) Pos0.Add(PosOf(Verts[Pos0.NValues]));
    Verts.AddValues(o.Verts.Values, o.Verts.NValues);
    // `Pos0` must stay parallel to `Verts`. With 8 vertices here, no `Pos0`, and 4 vertices but
    // one `Pos0` entry there, the list is filled to 8, grows to 9 and is then filled to 12.
    Pos0.AddValues(o.Pos0.Values, o.Pos0.NValues < o.Verts.NValues ? o.Pos0.NValues : o.Verts.NValues);
    while (Pos0.NValues < Verts.NValues) Pos0.Add(PosOf(Verts[Pos0.NValues]));
    Normals.AddValues(o.Normals.Values, o.Normals.NValues);
    for (int c = 0; c < o.UVVerts.NValues; ++c) {
        VertexUV corner = o.UVVerts[c];
        corner.PosIndex += V0;
        corner.NormalIndex += N0;
        UVVerts.Add(corner);
    }

    // A negative entry names nothing and stays so.
    const auto by = [](int offset) { return [offset](int i) { return i < 0 ? i : i + offset; }; };
    for (int i = 0; i < o.SubFaceLists.NValues; ++i)
        if (SubFaceList* list = o.SubFaceLists[i]) list->Renumber(by(F0), by(V0), by(N0), by(C0));
    MoveAll(o.SubFaceLists, SubFaceLists);
    MoveNamed(o.SubObjects, SubObjects);
    MoveNamed(o.Materials, Materials);

    for (int f = 0; f < o.Faces.NValues; ++f) {
        // The copy shares its texel and layer pointers with the original until those are cleared
        // below.
        OneFace face = o.Faces[f];
        for (unsigned& n : face.Neib)
            if (n != 0xFFFFFFFFu) n += unsigned(F0);
        for (int k = 0; face.Layers != nullptr && k < face.NumLayers; ++k)
            face.Layers[k].Layer = GetLayer(face.Layers[k].LayerID);
        // 0xFFFF names no record and stays so.
        if (face.MtlIdx != 0xFFFF) face.MtlIdx = static_cast<unsigned short>(face.MtlIdx + M0);
        if (face.ObjIdx != 0xFFFF) face.ObjIdx = static_cast<unsigned short>(face.ObjIdx + S0);
        if (face.RTIdx >= 0) face.RTIdx = short(face.RTIdx + R0);
        // The other mesh's stroke history stays with it.
        face.History = nullptr;
        // Faces are appended in order, so this is `F0` + f, the number the offset neighbours
        // already use.
        const unsigned index = unsigned(Faces.Add(face));
        OneFace& theirs = o.Faces[f];
        // The new face now owns these arrays; clearing them here leaves one holder for each.
        theirs.Points = nullptr;
        theirs.PtArray = nullptr;
        theirs.Layers = nullptr;
        theirs.NumLayers = theirs.MaxLayers = 0;
        for (unsigned c : RingOf(o, unsigned(f))) FaceVerts.add(index, c + unsigned(C0));
        // Builds the edge table from the ring and the corners' positions, so both must be in place
        // by now.
        FinalizeFace(index);
    }
    UVSetStore.Free();

    // Base faces are numbered apart from paint faces: with 5 as the largest key here, the other
    // mesh's base face 2 becomes 8.
    const int base = LargestKey(BaseFaceVerts) + 1;
    const int theirBase = LargestKey(o.BaseFaceVerts);
    for (int k = 0; k <= theirBase; ++k) {
        hash_context ctx;
        o.BaseFaceVerts.start_scan(unsigned(k), ctx);
        while (const unsigned* c = o.BaseFaceVerts.next(ctx)) BaseFaceVerts.add(unsigned(base + k), *c + unsigned(C0));
    }
    for (int k = 0; k < o.SubdRecords.NValues; ++k) {
        SubdRecord r = o.SubdRecords[k];
        r.Target += unsigned(C0);
        r.Source += unsigned(C0);
        SubdRecords.Add(r);
    }
    o.SubdRecords.Clear();
    // On an unsubdivided mesh a parent list with entries counts as finished, so the old one would
    // stay without the new faces. Both lists are emptied together and remade by `CheckPList`
    // below.
    ParentList.Clear();
    InvParentList.Clear();

    std::vector<int> objects(256), materials(256);
    for (int i = 0; i < 256; ++i) {
        // Entry i holds the new number of old number i, kept to one byte: with `S0` = 3, 0 maps to
        // 3 and 253 to 0.
        objects[size_t(i)] = (i + S0) & 0xFF;
        materials[size_t(i)] = (i + M0) & 0xFF;
    }
    // The stores are handed over once their targets are this mesh's, so that refreshing the
    // layer validation of the mesh's stores takes them in.
    MoveAll(o.RenderTargets, RenderTargets);
    // Starts at `R0` because only the targets just moved carry the other mesh's numbers.
    for (int i = R0; i < RenderTargets.NValues; ++i) {
        MRenderTarget* rt = RenderTargets[i];
        if (rt != nullptr && rt->Store != nullptr) {
            if (H::RebindTexelStore != nullptr) H::RebindTexelStore(rt->Store, *this);
            if (H::RenumberTexelSums != nullptr) H::RenumberTexelSums(rt->Store, objects.data(), 256, materials.data(), 256);
        }
    }
    for (int i = 0; i < o.UVSets.NValues; ++i) {
        RTUVSet* set = o.UVSets[i];
        if (set == nullptr) continue;
        for (int k = 0; k < set->MtlsList.NValues; ++k)
            if (set->MtlsList[k] != nullptr) set->MtlsList[k]->MtlIndex += M0;
    }
    MoveAll(o.UVSets, UVSets);

    // The vertices were appended without growing the box, so it is measured again from an inverted
    // one that the first vertex replaces. The cell size follows from it and must be set before the
    // faces are put in cells.
    Bounds.Min = comms::cVec3(1e30f, 1e30f, 1e30f);
    Bounds.Max = comms::cVec3(-1e30f, -1e30f, -1e30f);
    for (int v = 0; v < Verts.NValues; ++v) {
        const comms::cVec3 p = PosOf(Verts[v]);
        Bounds.Min = comms::cVec3(std::min(Bounds.Min.x, p.x), std::min(Bounds.Min.y, p.y), std::min(Bounds.Min.z, p.z));
        Bounds.Max = comms::cVec3(std::max(Bounds.Max.x, p.x), std::max(Bounds.Max.y, p.y), std::max(Bounds.Max.z, p.z));
    }
    CellSize = GetBestCellSize(Bounds);
    TotalPoints += o.TotalPoints;

    PutFacesInCells();
    InvalidateCellMeshes(*this);
    GeoChanged = true;
    CheckPList();
    if (H::CreateMeshes != nullptr) H::CreateMeshes(*this);
    // Every face is marked dirty, the moved ones included.
    if (FrameStepHooks::SetAllDirty != nullptr) FrameStepHooks::SetAllDirty();
    // Sets `UVSetIdx` of each face anew, which is why the face loop did not offset it; it needs
    // the merged materials, UV sets and faces.
    SetupUVIds();
    if (H::CycleTemporaryUVTool != nullptr) H::CycleTemporaryUVTool();
}
