// Rebuilding Ptex pages after patch resolutions changed: the pages of the listed faces go, the
// patches of every base face on them are packed anew and their corners move into the new
// patches; the dirty cycle then paints the faces' own points into the new pages.
#include "paint/mesh/PolyMesh.h"

#include "ClassEngine/containers/cList.h"
#include "framework/core/UnlimitedBitset.h"
#include "framework/core/cVec.h"
#include "framework/render/IRenderSystem.h"
#include "paint/texels/PtexPatchSpace.h"

#include <vector>

namespace {

// Index tables of the three lists: a deleted record maps to -1, the others to their new place.
struct Renumbering {
    std::vector<int> Targets, UVSets, Materials;

    static int At(const std::vector<int>& table, int index) {
        return index >= 0 && index < int(table.size()) ? table[size_t(index)] : index;
    }
    void Apply(OneFace& f) const {
        f.RTIdx = short(At(Targets, f.RTIdx));
        f.UVSetIdx = short(At(UVSets, f.UVSetIdx));
        f.MtlIdx = (unsigned short)At(Materials, f.MtlIdx);
    }
};

bool OnPtexPage(const PolyMesh& m, const OneFace& f) {
    if (f.RTIdx < 0 || f.RTIdx >= m.RenderTargets.NValues) return false;
    const MRenderTarget* rt = m.RenderTargets.Values[f.RTIdx];
    return rt != nullptr && rt->PatchSpace != nullptr;
}

template <class T>
std::vector<int> Table(const ClassArray<T>& list, const UnlimitedBitset& marked) {
    std::vector<int> table(size_t(list.NValues), -1);
    for (int i = 0, kept = 0; i < list.NValues; ++i)
        if (!marked.get(i)) table[size_t(i)] = kept++;
    return table;
}

template <class T, class F>
void DeleteMarked(ClassArray<T>& list, const std::vector<int>& table, F beforeDelete) {
    for (int i = int(table.size()) - 1; i >= 0; --i) {
        if (table[size_t(i)] >= 0) continue;
        if (list[i] != nullptr) beforeDelete(*list[i]);
        list.DelElement(i);
    }
}

void FreeOwnTextures(MRenderTarget& rt) {
    if (rt.UseExternalTexture || IRS == nullptr) return;
    if (rt.ColorTexture != -1) IRS->DeleteTexture(rt.ColorTexture);
    if (rt.NormalTexture != -1) IRS->DeleteTexture(rt.NormalTexture);
    rt.ColorTexture = rt.NormalTexture = -1;
}

// Marks the Ptex pages (target, UV set, material) of the listed faces that lie on one, widens
// them to every face on a Ptex page that shares a marked record, deletes the marked records and
// renumbers every face. Faces on other render targets neither mark nor join: their targets keep
// their paint. Returns the face set.
std::vector<bool> DeletePages(PolyMesh& m, const DynArray<int, 15>& faces) {
    const int count = m.Faces.NValues;
    UnlimitedBitset targets, uvSets, materials;
    std::vector<bool> set(size_t(count), false), onPage(size_t(count), false);
    for (int f = 0; f < count; ++f) onPage[size_t(f)] = OnPtexPage(m, m.Faces[f]);
    for (int k = 0; k < faces.NValues; ++k) {
        const int f = faces.Values[k];
        if (f < 0 || f >= count || !onPage[size_t(f)]) continue;
        const OneFace& face = m.Faces[f];
        targets.set(face.RTIdx, true);
        uvSets.set(face.UVSetIdx, true);
        materials.set(face.MtlIdx, true);
        set[size_t(f)] = true;
    }
    for (int f = 0; f < count; ++f) {
        const OneFace& face = m.Faces[f];
        if (!set[size_t(f)] && onPage[size_t(f)] &&
            (targets.get(face.RTIdx) || uvSets.get(face.UVSetIdx) || materials.get(face.MtlIdx)))
            set[size_t(f)] = true;
    }
    Renumbering table{Table(m.RenderTargets, targets), Table(m.UVSets, uvSets), Table(m.Materials, materials)};
    DeleteMarked(m.RenderTargets, table.Targets, FreeOwnTextures);
    DeleteMarked(m.UVSets, table.UVSets, [](RTUVSet&) {});
    DeleteMarked(m.Materials, table.Materials, [](OneMaterial&) {});

    // What still names a material by index follows the new order.
    for (int u = 0; u < m.UVSets.NValues; ++u) {
        ClassArray<OneMtlInUVSet>& list = m.UVSets[u]->MtlsList;
        for (int k = 0; k < list.NValues; ++k)
            if (list[k] != nullptr) list[k]->MtlIndex = Renumbering::At(table.Materials, list[k]->MtlIndex);
    }
    // A face whose target moves down keeps its cached cell meshes bound to the old index
    // unless its geometry is dropped too.
    for (int f = 0; f < count; ++f) {
        const short target = m.Faces[f].RTIdx;
        table.Apply(m.Faces[f]);
        if (m.Faces[f].RTIdx != target) m.InvalidateFaceGeometry(unsigned(f), true, true);
    }
    return set;
}

void Place(OneFace& f, const PAllocInfo& p) {
    f.RTIdx = short(p.RTIndex);
    f.UVSetIdx = short(p.UVSetIndex);
    f.MtlIdx = (unsigned short)p.MtlIndex;
}

// New pages get their textures, and the dirty faces are painted into them.
void Finish(PolyMesh& m) {
    m.CreateMultiRenderTargets(-1);
    m.UpdateDirtyFaces(false, -1);
}

void SetUV(VertexUV& c, float u, float v) {
    c.u = c.U0 = u;
    c.v = c.V0 = v;
}

// Faces of the set that take a patch of their own: quads outside every rebuilt grid whose
// page went. Only these are packed, so no page space is handed out that nobody takes.
std::vector<int> OwnPatchFaces(PolyMesh& m, const std::vector<bool>& set, const std::vector<bool>& inGrid) {
    std::vector<int> own;
    for (int f = 0; f < int(set.size()); ++f)
        if (set[size_t(f)] && !inGrid[size_t(f)] && m.Faces[f].RTIdx == -1 && m.FaceVerts.size(unsigned(f)) == 5)
            own.push_back(f);
    return own;
}

void AddOwnSizes(PolyMesh& m, const std::vector<int>& own, comms::cList<comms::cVec<int, 2> >& sizes) {
    for (int f : own) sizes.Add(comms::cVec<int, 2>(int(m.Faces[f].TexW), int(m.Faces[f].TexH)));
}

// Each own-patch face takes placement `first` + k: its grid size, page and corner UVs. Every face
// of the set outside the rebuilt grids is then repainted and its cached geometry dropped; the
// faces of other pages only had their indices renumbered and keep theirs.
void PlaceOwnPatches(PolyMesh& m, const std::vector<int>& own, const std::vector<bool>& set,
                     const std::vector<bool>& inGrid, const comms::cList<comms::cVec<int, 2> >& sizes,
                     const comms::cList<PAllocInfo>& infos, int first) {
    for (size_t k = 0; k < own.size(); ++k) {
        const int f = own[k], at = first + int(k);
        OneFace& face = m.Faces[f];
        DynArray<unsigned int, 15> ring;
        if (m.GetFaceVerts(unsigned(f), ring) != 4) continue;
        const PAllocInfo& p = infos[at];
        face.TexW = short(sizes[at][0] - 2);
        face.TexH = short(sizes[at][1] - 2);
        Place(face, p);
        const float u[4] = {p.MinU, p.MaxU, p.MaxU, p.MinU}, v[4] = {p.MinV, p.MinV, p.MaxV, p.MaxV};
        for (int j = 0; j < 4; ++j)
            if (ring.Values[j] < unsigned(m.UVVerts.NValues)) SetUV(m.UVVerts[int(ring.Values[j])], u[j], v[j]);
    }
    for (int f = 0; f < int(set.size()); ++f) {
        if (!set[size_t(f)] || inGrid[size_t(f)]) continue;
        m.AddDirtyFace(unsigned(f));
        m.InvalidateFaceGeometry(unsigned(f), true, true);
    }
}

} // namespace

void PolyMesh::ReallocPTexPatches(DynArray<int, 15>& faces) {
    const std::vector<bool> set = DeletePages(*this, faces);
    const int lists = SubFaceLists.NValues;
    std::vector<bool> rebuild(size_t(lists), false), inGrid(set.size(), false);
    for (int f = 0; f < int(set.size()); ++f) {
        const unsigned p = set[size_t(f)] ? GetParent(f) : 0xFFFFFFFFu;
        if (p < unsigned(lists)) rebuild[p] = true;
    }
    comms::cList<comms::cVec<int, 2> > sizes;
    std::vector<int> bases;
    for (int i = 0; i < lists; ++i) {
        const SubFaceList* L = SubFaceLists[i];
        if (!rebuild[size_t(i)] || L == nullptr || L->SubFaces.Count() == 0 || L->CellsU <= 0) continue;
        const int last = L->SubFaces[L->SubFaces.Count() - 1];
        if (last < 0 || last >= Faces.NValues) continue;
        const int n = L->CellsU;
        sizes.Add(comms::cVec<int, 2>(n * Faces[last].TexW, n * Faces[last].TexH));
        bases.push_back(i);
        for (int s = 0; s < L->SubFaces.Count(); ++s)
            if (L->SubFaces[s] >= 0 && L->SubFaces[s] < Faces.NValues) inGrid[size_t(L->SubFaces[s])] = true;
    }
    // Faces of the pages that belong to no rebuilt grid (a mesh mapped one patch per face has
    // no grids at all) are packed one patch each, on the same new pages.
    const std::vector<int> own = OwnPatchFaces(*this, set, inGrid);
    AddOwnSizes(*this, own, sizes);
    comms::cList<PAllocInfo> infos;
    AllocateTextureSpaceForMultiplePatches(sizes, infos);
    for (size_t k = 0; k < bases.size(); ++k) {
        SubFaceList& L = *SubFaceLists[bases[k]];
        const PAllocInfo& p = infos[int(k)];
        const int n = L.CellsU;
        for (int r = 0; r <= n; ++r)
            for (int c = 0; c <= n; ++c) {
                const int g = r * (n + 1) + c;
                const int corner = g < L.GridCorner.Count() ? L.GridCorner[g] : -1;
                if (corner < 0 || corner >= UVVerts.NValues) continue;
                SetUV(UVVerts[corner], p.MinU + (p.MaxU - p.MinU) * float(c) / float(n),
                      p.MinV + (p.MaxV - p.MinV) * float(r) / float(n));
            }
        for (int s = 0; s < L.SubFaces.Count(); ++s) {
            const int f = L.SubFaces[s];
            if (f < 0 || f >= Faces.NValues) continue;
            Place(Faces[f], p);
            AddDirtyFace(unsigned(f));
            InvalidateFaceGeometry(unsigned(f), true, true);
        }
    }
    PlaceOwnPatches(*this, own, set, inGrid, sizes, infos, int(bases.size()));
    Finish(*this);
}

void PolyMesh::ReallocPTexPatches2(DynArray<int, 15>& faces) {
    const std::vector<bool> set = DeletePages(*this, faces);
    const std::vector<bool> inGrid(set.size(), false);
    const std::vector<int> own = OwnPatchFaces(*this, set, inGrid);
    comms::cList<comms::cVec<int, 2> > sizes;
    AddOwnSizes(*this, own, sizes);
    comms::cList<PAllocInfo> infos;
    AllocateTextureSpaceForMultiplePatches(sizes, infos);
    PlaceOwnPatches(*this, own, set, inGrid, sizes, infos, 0);
    Finish(*this);
}
