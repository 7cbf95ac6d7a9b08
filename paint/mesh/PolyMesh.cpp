// The paint mesh's life cycle: construction, Clear, the removal of unused list records and the
// access to render targets' texel stores.
#include "paint/mesh/PolyMesh.h"

#include "ClassEngine/containers/cList.h"
#include "framework/core/UnlimitedBitset.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/IRenderSystem.h"
#include "paint/mesh/MeshInCell.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <cfloat>
#include <vector>

// The solo lists are defined before the scene mesh, so that they outlive it at exit.
comms::cList<OneMaterial*> OneMaterial::TempList;
comms::cList<OneSubObject*> OneSubObject::TempList;
PolyMesh PMS;
PolyMesh* CPMS = &PMS;

namespace {

using H = PaintMeshHooks;

// Covers hooks that take no arguments; a hook that needs arguments is tested for null where it is
// called.
template <class F>
void Call(F* hook) {
    if (hook != nullptr) hook();
}

// Deletes a render target's own textures (not those it only shows).
void FreeTargetTextures(MRenderTarget& rt) {
    // An early return leaves the ids of a target that only shows textures as they were; they are
    // not set back to -1.
    if (rt.UseExternalTexture) return;
    // An id of -1 means no texture. Without a render system there is nothing to ask, so the ids
    // are merely forgotten below.
    if (rt.ColorTexture != -1 && IRS != nullptr) IRS->DeleteTexture(rt.ColorTexture);
    if (rt.NormalTexture != -1 && IRS != nullptr) IRS->DeleteTexture(rt.NormalTexture);
    rt.ColorTexture = rt.NormalTexture = -1;
}

// The face's paint: points, layer values, the layer list and the texel list.
void FreeFacePaint(OneFace& f) {
    FreeFaceGrids(f);
    if (f.PtArray != nullptr && H::FreePtArray != nullptr) H::FreePtArray(f.PtArray);
    f.PtArray = nullptr;
}

// Keeps the marked records of a class array in order, deleting the rest; table[old] = new.
template <class T>
std::vector<int> KeepMarked(ClassArray<T>& list, const UnlimitedBitset& used) {
    // The table is sized before anything is deleted, and its size bounds the loop, because the
    // list's own count shrinks on the way.
    std::vector<int> table(size_t(list.NValues), -1);
    int kept = 0;
    // `old` counts the places the records had at the start, `at` the place in the shrinking list.
    // After a deletion the next record has moved into `at`, so only a kept record advances it.
    // With five records of which 0, 2 and 3 are marked, the table becomes 0, -1, 1, 2, -1.
    for (int old = 0, at = 0; old < int(table.size()); ++old) {
        if (used.get(old)) {
            table[size_t(old)] = kept++;
            ++at;
        } else {
            list.DelElement(at);
        }
    }
    return table;
}

// An index that named a record is renumbered; any other (none, out of range) stays.
int Renumber(int index, const std::vector<int>& table) {
    // Gives -1 for a record that was deleted, so callers must rule that case out or pass only
    // indices that were marked as used.
    return index >= 0 && index < int(table.size()) ? table[size_t(index)] : index;
}

} // namespace

void FreeFaceGrids(OneFace& f) {
    delete[] f.Points;
    f.Points = nullptr;
    // The value arrays go first, since their pointers live in the list that is freed next. The
    // list comes from the `_Ex` allocator, so it must not be released with `delete[]`.
    for (int i = 0; i < f.NumLayers; ++i) delete[] f.Layers[i].Points;
    if (f.Layers != nullptr) _ExFree(f.Layers);
    f.Layers = nullptr;
    // With the pointers null and the counts at zero, a second call on the same face does nothing.
    f.NumLayers = f.MaxLayers = 0;
}

MRenderTarget::~MRenderTarget() {
    // Textures are not released here: whoever drops a target calls `FreeTargetTextures` first, as
    // `Clear` and `DeleteUnused` do.
    if (Store != nullptr && H::DeleteTexelStore != nullptr) H::DeleteTexelStore(Store);
    if (PatchSpace != nullptr && H::DeletePatchSpace != nullptr) H::DeletePatchSpace(PatchSpace);
    Store = nullptr;
    PatchSpace = nullptr;
}

// All four conditions must hold: a target with a size on either axis, or with a texel store, is
// not a reference even when its texture is external.
bool MRenderTarget::IsRef() const { return rtSizeX == 0 && rtSizeY == 0 && UseExternalTexture && Store == nullptr; }

PolyMesh::PolyMesh() {
    // An inverted box, minimum above maximum, stands for a mesh without points.
    Bounds.Min = comms::cVec3(1e11f, 1e11f, 1e11f);
    Bounds.Max = comms::cVec3(-1e11f, -1e11f, -1e11f);
}

PolyMesh::~PolyMesh() { Clear(true); }

// Even with `notScene` true this touches state shared by all meshes: the solo lists, `LastStamp`,
// the viewed render target and the last mesh name are reset too. The tools, the widgets and the
// undo files on disk are left alone in that case.
void PolyMesh::Clear(bool notScene) {
    Call(H::ClearFaceMap);
    // The solo lists hold bare pointers to records, so they are emptied before the records
    // themselves go.
    OneSubObject::TempList.SetCount(0);
    OneMaterial::TempList.SetCount(0);

    EdgesIndex.reset();
    OcScanner.Clear();
    VertToUV.reset();
    CloseSW_Globals();
    UVCellFaces.reset();
    UVSetStore.Free();

    UVSets.reset_class(static_cast<BaseClass*>(&UVSets));
    SubFaceLists.reset_class(static_cast<BaseClass*>(&SubFaceLists));
    Call(H::ClearHideHistory);

    if (!notScene) {
        Call(H::ForgetLastSavedScene);
        comms::cIO::RemoveFile(GetSafeUserFolder2("Exchange/last_saved_hrb_file.txt"));
    }

    for (int i = 0; i < RenderTargets.NValues; ++i) {
        MRenderTarget* rt = RenderTargets[i];
        if (rt == nullptr) continue;
        FreeTargetTextures(*rt);
        if (rt->Store != nullptr && H::DeleteTexelStore != nullptr) H::DeleteTexelStore(rt->Store);
        // Null, so that the target's destructor does not delete the store a second time.
        rt->Store = nullptr;
    }
    RenderTargets.reset_class(static_cast<BaseClass*>(&RenderTargets));

    if (!notScene) {
        Call(H::ClearFillThumbnail);
        Call(H::ClearPickAcceptor);
        BasicTool::ActivateTool("StdPen");
        for (int i = 0; i < BasicTool::Tools.NValues; ++i) {
            if (BasicTool::Tools[i] != nullptr) BasicTool::Tools[i]->OnClear();
        }
        Widgets::DestroyDeadWidgets();
        CleanupInterfacePools();
    }

    for (int i = 0; i < LowPolyMeshes.NValues; ++i) delete LowPolyMeshes[i];
    LowPolyMeshes.Clear();
    LowPolyDirty = true;

    // The render meshes are deleted here, but the table keeps their old pointers until
    // `CellMeshes.reset()` below; nothing in between may follow them.
    hash_context ctx;
    CellMeshes.start_scan(ctx);
    while (MeshInCell** m = CellMeshes.next(ctx)) {
        delete *m;
    }
    if (H::CurViewRT != nullptr) *H::CurViewRT = 0;

    ParentList.Clear();
    InvParentList.Clear();
    SubdRecords.Clear();
    VMapHash.reset();
    VMapTypes.reset_class(static_cast<BaseClass*>(&VMapTypes));

    TotalPoints = 0;
    if (H::LastMeshName != nullptr) H::LastMeshName[0] = 0;
    MeshName.Clear();

    if (!notScene) {
        Call(H::RemoveConnectors);
        Call(H::ClearSculptHash);
    }

    LastStamp = 0;
    Pos0.Clear();
    CellMeshes.reset();
    Verts.Clear();
    UVVerts.Clear();
    Normals.Clear();

    FaceVerts.reset();
    BaseFaceVerts.reset();
    CellFaces.reset();
    BlockFaces.reset();
    Blocks.reset();
    BlockCells.reset();
    Bounds.Min = comms::cVec3(FLT_MAX, FLT_MAX, FLT_MAX);
    Bounds.Max = comms::cVec3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    DirtyFaces.reset();
    EdgeFaces.reset();
    CellTableA.reset();
    CellTableB.reset();
    CellBounds.reset();
    BlockBounds.reset();

    Layers.reset_class(static_cast<BaseClass*>(&Layers));
    CurrLayer = 0;
    LayerOrder.Clear();
    Materials.reset_class(static_cast<BaseClass*>(&Materials));
    SubObjects.reset_class(static_cast<BaseClass*>(&SubObjects));

    // The paint hangs on raw pointers in the face records, so it has to be freed while `Faces`
    // still holds them.
    for (int i = 0; i < Faces.NValues; ++i) FreeFacePaint(Faces[i]);
    Faces.Clear();
    LayersText.clear();

    if (!notScene) {
        Call(H::ClearStrokeBackup);
        if (H::FreeUndoHistory != nullptr) H::FreeUndoHistory(*this);
        UndoMaster::RemoveAllFromDisk();
        Call(H::ClearLayersMenuFlag);
        Call(H::CloseThumbnails);
        Widgets::DestroyDeadWidgets();
    }
    // A mesh that is not the scene's (a part, a copy, one being destroyed) owns its face backups
    // all the same.
    if (notScene) FreeUndoHistory();

    // With scale 1 and no shift, stored and scene positions are the same.
    Scale = 1.0f;
    Shift = comms::cVec3::Zero;
}

// Works in three steps: mark what the faces use, compact each list while noting old and new
// indices, then translate every stored index. The material and sub-object tables must be ready
// before the render targets are handled, because the texel sums of the kept targets are renumbered
// with them.
void PolyMesh::DeleteUnused() {
    UnlimitedBitset usedUV, usedRT, usedMtl, usedObj;
    for (int i = 0; i < Faces.NValues; ++i) {
        const OneFace& f = Faces[i];
        usedUV.set(f.UVSetIdx, true);
        usedRT.set(f.RTIdx, true);
        usedMtl.set(f.MtlIdx, true);
        usedObj.set(f.ObjIdx, true);
    }
    const std::vector<int> uvTable = KeepMarked(UVSets, usedUV);
    const std::vector<int> mtlTable = KeepMarked(Materials, usedMtl);
    const std::vector<int> objTable = KeepMarked(SubObjects, usedObj);

    // Same scheme as `KeepMarked`, written out because a kept target needs its texel sums
    // renumbered and a dropped one its textures freed.
    std::vector<int> rtTable(size_t(RenderTargets.NValues), -1);
    int kept = 0;
    for (int old = 0, at = 0; old < int(rtTable.size()); ++old) {
        MRenderTarget* rt = RenderTargets[at];
        if (usedRT.get(old)) {
            rtTable[size_t(old)] = kept++;
            ++at;
            if (rt != nullptr && rt->Store != nullptr && H::RenumberTexelSums != nullptr) {
                H::RenumberTexelSums(rt->Store, objTable.data(), int(objTable.size()), mtlTable.data(),
                                     int(mtlTable.size()));
            }
            continue;
        }
        // Must come before the deletion, as the target's destructor leaves textures alone.
        if (rt != nullptr) FreeTargetTextures(*rt);
        RenderTargets.DelElement(at);
    }

    for (int u = 0; u < UVSets.NValues; ++u) {
        ClassArray<OneMtlInUVSet>& list = UVSets[u]->MtlsList;
        for (int k = 0; k < list.NValues;) {
            OneMtlInUVSet* entry = list[k];
            const int m = entry != nullptr ? entry->MtlIndex : -1;
            // Entries of deleted materials are removed before the renumbering, which would
            // otherwise store -1 in them. With the table 0, -1, 1 the entry for material 1
            // disappears and the one for material 2 becomes 1. Null entries and indices outside
            // the table are kept.
            if (m >= 0 && m < int(mtlTable.size()) && mtlTable[size_t(m)] < 0) {
                list.DelElement(k);
                continue;
            }
            if (entry != nullptr) entry->MtlIndex = Renumber(m, mtlTable);
            ++k;
        }
    }

    for (int i = 0; i < Faces.NValues; ++i) {
        OneFace& f = Faces[i];
        // Each index that names a record was marked by this same face above, so none of these
        // lookups can yield -1 for a deleted record.
        f.UVSetIdx = short(Renumber(f.UVSetIdx, uvTable));
        f.RTIdx = short(Renumber(f.RTIdx, rtTable));
        f.ObjIdx = (unsigned short)Renumber(f.ObjIdx, objTable);
        f.MtlIdx = (unsigned short)Renumber(f.MtlIdx, mtlTable);
    }

    Call(H::OnChangeMtlList);
    Call(H::OnChangeObjList);
    // The viewed index may now lie past the end: index 2 with two targets left falls back to 0 and
    // the preview is made again. An empty list passes the test as well, since 0 >= 0.
    if (H::CurViewRT != nullptr && *H::CurViewRT >= RenderTargets.NValues) {
        *H::CurViewRT = 0;
        if (H::RecreateTexPreview != nullptr) H::RecreateTexPreview(PreviewTexB);
    }
}

ModelPointsScope* PolyMesh::GetMPS(int rt) {
    if (rt < 0 || rt >= RenderTargets.NValues || RenderTargets[rt] == nullptr) return nullptr;
    return RenderTargets[rt]->Store;
}

int PolyMesh::AddMaterial(OneMaterial* material) { return AddListRecord(Materials, material, "materials"); }

int PolyMesh::AddSubObject(OneSubObject* object) { return AddListRecord(SubObjects, object, "sub-objects"); }

// The body stands in this source file, so only the two callers above use it; a caller elsewhere
// would need it in the header.
template <class T>
int PolyMesh::AddListRecord(ClassArray<T>& list, T* record, const char* what) {
    // A list of 255 still takes one more record, at index 255, the largest a byte can hold; a list
    // of 256 refuses.
    if (list.NValues >= kMaxListRecords) {
        comms::cLog::Warning("The paint mesh holds at most %d %s: one more is not added", kMaxListRecords, what);
        // The mesh takes ownership even when it refuses, so after -1 the caller must not touch or
        // delete the record.
        delete record;
        return -1;
    }
    return list.Add(record);
}

// Kept for callers that name them; the mesh has nothing to do here.
void PolyMesh::RemoveVertex(unsigned) {}
void PolyMesh::CreateRenderTargets() {}
void PolyMesh::WriteObj(const char*) {}
void PolyMesh::Subdivide(PolyMesh*) {}
