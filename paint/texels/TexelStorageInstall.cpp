// What the paint mesh, the undo records and the frame step ask of the scene's texel stores.
#include "paint/texels/TexelStorageInstall.h"

#include "paint/mesh/PaintMeshHooks.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/PtexPatchSpace.h"
#include "paint/texels/TexelStoreWalk.h"
#include "paint/texels/TexelUndoBlocks.h"
#include "ui/tools/FrameHooks.h"

#include <vector>

namespace {

void RenumberSums(ModelPointsScope* store, const int* objects, int objectCount, const int* materials,
                  int materialCount) {
    texelwalk::ForEachQuad(*store, [&](const bi_DWORD&, MapQuad* q) {
        for (LayersSumm& s : q->Summ) {
            if (s.ObjByte < objectCount) s.ObjByte = (unsigned char)objects[s.ObjByte];
            if (s.MtlByte < materialCount) s.MtlByte = (unsigned char)materials[s.MtlByte];
        }
    });
}

// A store moved into `mesh`: it and every layer block now belong to the mesh's records.
void RebindStore(ModelPointsScope* store, PolyMesh& mesh) {
    store->Mesh = &mesh;
    texelwalk::ForEachQuad(*store, [&](const bi_DWORD&, MapQuad* q) {
        for (int i = 0; i < q->Layers.NValues; ++i) q->Layers[i]->Layer = mesh.GetLayer(q->Layers[i]->LayerID);
    });
    ModelPointsScope::UpdateLayersValidation();
}

// The view stays valid until the next call on the same thread.
const UndoTexel* TexelsOf(ShortPtArray* list, int& count) {
    thread_local std::vector<UndoTexel> texels;
    count = 0;
    if (list == nullptr) return nullptr;
    texels.resize(size_t(list->Count));
    for (int i = 0; i < list->Count; ++i) {
        texels[size_t(i)] = UndoTexel{(unsigned short)list->Points()[i].X, (unsigned short)list->Points()[i].Y};
    }
    count = list->Count;
    return texels.data();
}

unsigned short* FreezeWord(int target, int x, int y) {
    ModelPointsScope* s = PMS.GetMPS(target);
    LayersSumm* sum = s != nullptr ? s->GetAbsoluteLS(x, y) : nullptr;
    return sum != nullptr ? &sum->Freeze : nullptr;
}

// A freeze word changed: the block needs at least its normal texture again.
void MarkFreezeDirty(int target, int x, int y) {
    ModelPointsScope* s = PMS.GetMPS(target);
    MapQuadRef ref;
    if (s == nullptr || !s->GetQuadRef(ref, x, y, false, true, false)) return;
    if (ref.Quad->Dirty != 1) ref.Quad->Dirty = 2;
}

// The occupancy bits of a Ptex render target of the scene mesh.
UnlimitedBitset* PatchBits(int target, int& width, int& height) {
    if (target < 0 || target >= PMS.RenderTargets.NValues || PMS.RenderTargets[target] == nullptr) return nullptr;
    MRenderTarget& rt = *PMS.RenderTargets[target];
    if (rt.PatchSpace == nullptr) return nullptr;
    width = rt.rtSizeX;
    height = rt.rtSizeY;
    return &rt.PatchSpace->Used;
}

int* PatchFreeTexels(int target) {
    if (target < 0 || target >= PMS.RenderTargets.NValues || PMS.RenderTargets[target] == nullptr) return nullptr;
    PtexPatchSpace* space = PMS.RenderTargets[target]->PatchSpace;
    return space != nullptr ? &space->FreeTexels : nullptr;
}

// Faces whose paint was replaced wholesale, maybe at a new grid size: their Ptex patches packed
// anew, the faces recomposed, then their normals and render meshes.
void RefreshFaces(const std::vector<int>& faces) {
    DynArray<int, 15> listed;
    for (int f : faces) listed.Add(f);
    PMS.ReallocPTexPatches(listed);
    for (int f : faces) {
        PMS.AddDirtyFace(unsigned(f));
        PMS.CalcFaceAttributesWithLayers(f);
    }
    for (int f : faces) {
        PMS.CreateFaceNormals(f, false);
        PMS.InvalidateFaceGeometry(unsigned(f), true, true);
    }
}

} // namespace

void InstallTexelStorageHooks() {
    using P = PaintMeshHooks;
    P::DeleteTexelStore = [](ModelPointsScope* store) { delete store; };
    P::DeletePatchSpace = [](PtexPatchSpace* space) { delete space; };
    P::RenumberTexelSums = RenumberSums;
    P::RebindTexelStore = RebindStore;
    P::TexelList = TexelsOf;
    P::FreePtArray = [](ShortPtArray* list) { list->Free(); };
    P::CreateMeshes = [](PolyMesh& mesh) { mesh.CreateMeshes(); };

    using U = PaintMeshUndoHooks;
    U::TexelFreezeWord = FreezeWord;
    U::MarkTexelBlockDirty = MarkFreezeDirty;
    U::SetAllDirty = [] { PMS.SetAllDirty(); };
    U::UpdateDirtyFaces = [](bool freezeOnly, int target) { PMS.UpdateDirtyFaces(freezeOnly, target); };
    U::RefreshFaces = RefreshFaces;
    U::TexelUseBits = PatchBits;
    U::FreeTexelCount = PatchFreeTexels;

    using T = TexelStorageUndoHooks;
    T::Detect = texelundo::Detect;
    T::CollectBlocks = texelundo::CollectBlocks;
    T::RestoreBlock = texelundo::RestoreBlock;

    using F = FrameStepHooks;
    F::WorldNormalsSessionID = &WorldNormalsInQuad::SessionID;
    F::RefreshAll = [] { texelwalk::ForEachSceneStore([](ModelPointsScope& s) { s.RefreshAll(); }); };
    F::GlobalSetCurrentLayer = ModelPointsScope::GlobalSetCurrentLayer;
    F::UpdateDirtyFaces = [](bool freezeOnly, int target) { PMS.UpdateDirtyFaces(freezeOnly, target); };
    F::RefineMeshes = [] { PMS.RefineMeshes(); };
    F::CreateMeshes = [] { PMS.CreateMeshes(); };
    F::CreateMultiRenderTargets = [](int start) { PMS.CreateMultiRenderTargets(start); };
    F::SetAllDirty = [] { PMS.SetAllDirty(); };
}
