// The stroke history of the paint mesh: its lookups, the view lent to the surface undo maker,
// and freeing it.
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/OneFaceBackup.h"
#include "paint/mesh/PolyMesh.h"

#include <cstring>

comms::cSpinLock DropFaceToUndoMutex;

namespace {

// A backup the undo maker put into the view becomes a face backup of this mesh.
OneFaceBackup* Adopt(PolyMesh& m, UndoFaceBackup* b) {
    if (b == nullptr) return nullptr;
    OneFaceBackup* own = dynamic_cast<OneFaceBackup*>(b);
    const bool inRange = b->Face >= 0 && b->Face < m.Faces.NValues;
    if (own == nullptr) {
        own = new OneFaceBackup(std::move(*b));
        if (inRange && static_cast<void*>(m.Faces[b->Face].History) == static_cast<void*>(b)) {
            m.Faces[b->Face].History = own;
        }
        delete b;
    }
    if (inRange) own->EnsureScratch(size_t(m.Faces[own->Face].TexW) * size_t(m.Faces[own->Face].TexH));
    return own;
}

// The backup of the oldest entry of (face, layer); null also for an entry without one.
OneFaceBackup* FirstBackup(PolyMesh& m, unsigned face, int layer) {
    OneFaceBackup** b = m.FaceBackup.get(bi_DWORD{face, unsigned(layer)}, 0, false);
    return b != nullptr ? *b : nullptr;
}

} // namespace

std::vector<StrokeBackupEntry>* PolyMesh::LendStrokeHistory() {
    comms::cSpinLockGuard guard(DropFaceToUndoMutex);
    if (!HistoryLent.load()) {
        HistoryView.clear();
        hash_context ctx;
        FaceBackup.start_scan(ctx);
        for (int n = FaceBackup.next_i(ctx); n >= 0; n = FaceBackup.next_i(ctx)) {
            const bi_DWORD key = *FaceBackup.key(n);
            HistoryView.push_back(StrokeBackupEntry{int(key.a), int(key.b), *FaceBackup.elem(n)});
        }
        HistoryLent.store(true);
    }
    return &HistoryView;
}

void PolyMesh::TakeBackStrokeHistory() {
    if (!HistoryLent.load()) return;
    comms::cSpinLockGuard guard(DropFaceToUndoMutex);
    if (!HistoryLent.load()) return;
    FaceBackup.reset();
    for (StrokeBackupEntry& e : HistoryView) {
        FaceBackup.add(bi_DWORD{unsigned(e.Face), unsigned(e.Layer)}, Adopt(*this, e.Backup));
    }
    HistoryView.clear();
    HistoryLent.store(false);
}

OneLayerPoint* PolyMesh::GetFaceHistory(unsigned face, TempBrushInfo** info) {
    TakeBackStrokeHistory();
    OneFaceBackup* b = FirstBackup(*this, face, CurrLayer);
    if (b == nullptr) return nullptr;
    if (info != nullptr) *info = b->Scratch();
    return b->LayerPoints();
}

OneLayerPoint* PolyMesh::GetFaceHistory2(unsigned face) {
    TakeBackStrokeHistory();
    if (face >= unsigned(Faces.NValues)) return nullptr;
    OneFace& f = Faces[int(face)];
    if (f.History == nullptr) f.History = FirstBackup(*this, face, CurrLayer);
    return f.History != nullptr ? f.History->LayerPoints() : nullptr;
}

void PolyMesh::FreeUndoHistory() {
    TakeBackStrokeHistory();
    hash_context ctx;
    FaceBackup.start_scan(ctx);
    while (OneFaceBackup** b = FaceBackup.next(ctx)) {
        if (*b == nullptr) continue;
        const int face = (*b)->Face;
        if (face >= 0 && face < Faces.NValues && Faces[face].History == *b) Faces[face].History = nullptr;
        delete *b;
    }
    FaceBackup.reset();
}

void PolyMesh::CheckFaceOnEmptyness(int face, int id) {
    if (face < 0 || face >= Faces.NValues) return;
    OneFace& f = Faces[face];
    const int n = int(f.TexW) * int(f.TexH);
    // The opacity is widened before the comparison, so a stored 0.001f counts as paint.
    const auto holdsPaint = [](const OneLayerPoint& p) {
        return p.Disp.x * p.Disp.x + p.Disp.y * p.Disp.y + p.Disp.z * p.Disp.z > 0 || double(p.Opacity) > 0.001 ||
               (p.Color >> 24) != 0;
    };
    for (int k = 0; f.Layers != nullptr && k < f.NumLayers; ++k) {
        OneFaceLayer& l = f.Layers[k];
        if (l.LayerID != id) continue;
        // A record whose values were taken away holds none and goes as an empty one.
        bool painted = false;
        for (int i = 0; l.Points != nullptr && i < n && !painted; ++i) painted = holdsPaint(l.Points[i]);
        if (painted) continue;
        delete[] l.Points;
        std::memmove(static_cast<void*>(f.Layers + k), static_cast<const void*>(f.Layers + k + 1),
                     sizeof(OneFaceLayer) * size_t(f.NumLayers - k - 1));
        --f.NumLayers;
        return;
    }
}
