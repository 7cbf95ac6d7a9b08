// Filling the stroke history: a face is copied the first time a step is about to change its
// values of a layer; ending the step turns the history into one undo record.
#include "paint/mesh/OneFaceBackup.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/SurfaceUndo.h"
#include "ui/tools/UndoMaster.h"

#include <cstring>

namespace {

// What the step about to be recorded must carry of the layer stack: the stack before it.
void KeepLayersText(PolyMesh& m) {
    if (!m.LayersText.empty()) return;
    if (PaintLayersUndoHooks::StoreLayersInfo == nullptr) return;
    m.LayersText = PaintLayersUndoHooks::StoreLayersInfo();
}

template <class T>
void CopyOut(std::vector<unsigned char>& to, const T* from, size_t count) {
    to.resize(count * sizeof(T));
    if (count > 0) std::memcpy(to.data(), from, to.size());
}

// Where a (face, layer) stands in the step: recorded as having nothing, already saved, or free
// for a new backup (no entry, or only backups carried on from an earlier step).
enum class Slot { Empty, Saved, Free };

Slot FindSlot(PolyMesh& m, const bi_DWORD& key) {
    OneFaceBackup** first = m.FaceBackup.get(key, 0, false);
    if (first == nullptr) return Slot::Free;
    if (*first == nullptr) return Slot::Empty;
    hash_context ctx;
    m.FaceBackup.start_scan(key, ctx);
    while (OneFaceBackup** b = m.FaceBackup.next(ctx)) {
        if (*b != nullptr && !(*b)->IsHistory()) return Slot::Saved;
    }
    return Slot::Free;
}

} // namespace

void CopyFaceToBackup(PolyMesh* mesh, unsigned face, OneFaceBackup* b, bool keepEmpty) {
    PolyMesh& m = *mesh;
    const bool vertexShader = BasicTool::ActiveTool()->UseVertexBasedShader();
    const OneFace& f = m.Faces[int(face)];
    const size_t cells = size_t(f.TexW > 0 ? f.TexW : 0) * size_t(f.TexH > 0 ? f.TexH : 0);
    b->EnsureScratch(cells);
    b->FaceIdx() = int(face);
    b->IsHistory() = false;
    b->LayerID() = m.CurrLayer;
    OneFaceLayer* values = m.GetCurrentLayer(int(face), false);
    hash_context ctx;
    m.FaceVerts.start_scan(face, ctx);
    int k = 0;
    for (const unsigned* c = m.FaceVerts.next(ctx); c != nullptr && k < 4; c = m.FaceVerts.next(ctx), ++k) {
        const VertexUV& corner = m.UVVerts[int(*c)];
        const VertexPos& p = m.Verts[corner.PosIndex];
        const bool hasN = corner.NormalIndex >= 0 && corner.NormalIndex < m.Normals.NValues;
        b->SetCorner(k, comms::cVec3(p.x, p.y, p.z), hasN ? m.Normals[corner.NormalIndex] : comms::cVec3::Zero);
    }
    b->Cells12.clear();
    b->Grid.clear();
    b->Cells4.clear();
    // A record whose values were taken away holds no paint, as a missing one.
    if (values == nullptr || values->Points == nullptr) {
        if (keepEmpty) return;
        values = m.GetCurrentLayer(int(face), true);
        if (values == nullptr || values->Points == nullptr) return;
    }
    CopyOut(b->Grid, values->Points, cells);
    b->Cells4.resize(cells * sizeof(float));
    float* freezes = b->Freezes();
    comms::cVec3* baseNs = nullptr;
    if (vertexShader) {
        b->Cells12.resize(cells * sizeof(comms::cVec3));
        baseNs = b->BaseNs();
    }
    for (size_t i = 0; i < cells; ++i) {
        freezes[i] = f.Points[i].Freeze;
        if (baseNs != nullptr) baseNs[i] = f.Points[i].BaseN;
    }
}

void PolyMesh::DropFaceToUndo(unsigned face) {
    if (face >= unsigned(Faces.NValues)) return;
    // The history is lent only on the main thread between passes.
    TakeBackStrokeHistory();
    comms::cSpinLockGuard guard(DropFaceToUndoMutex);
    const bi_DWORD key{face, unsigned(CurrLayer)};
    const Slot slot = FindSlot(*this, key);
    if (slot == Slot::Empty) return;
    if (slot == Slot::Free) {
        OneFaceBackup* made = new OneFaceBackup;
        CopyFaceToBackup(this, face, made, false);
        FaceBackup.add(key, made);
    }
    KeepLayersText(*this);
}

void PolyMesh::DropFaceToUndo(int layer, unsigned face, bool withNeighbours, bool) {
    const int kept = CurrLayer;
    CurrLayer = layer;
    DropFaceToUndo(face);
    if (withNeighbours && face < unsigned(Faces.NValues)) {
        for (unsigned n : Faces[int(face)].Neib) {
            if (n != 0xFFFFFFFFu) DropFaceToUndo(n);
        }
    }
    CurrLayer = kept;
}

void PolyMesh::DropEvenEmptyFaceToUndo(unsigned face) {
    if (face >= unsigned(Faces.NValues)) return;
    TakeBackStrokeHistory();
    comms::cSpinLockGuard guard(DropFaceToUndoMutex);
    const bi_DWORD key{face, unsigned(CurrLayer)};
    const Slot slot = FindSlot(*this, key);
    if (slot == Slot::Empty) return;
    if (slot == Slot::Free) {
        OneFaceBackup* made = nullptr;
        if (Faces[int(face)].Points != nullptr) {
            made = new OneFaceBackup;
            CopyFaceToBackup(this, face, made, true);
        }
        FaceBackup.add(key, made);
    }
    KeepLayersText(*this);
}

void PolyMesh::DropFacesHistoryToUndo() { SurfaceUndo::DropSurfaceUndo(true); }

void PolyMesh::Undo() {
    if (PaintMeshHooks::ClearSculptHash != nullptr) PaintMeshHooks::ClearSculptHash();
    UndoMaster::Undo();
}
