// One application of a layer operation: every texel block and every face texel of each layer
// processed goes through the operation's per-point hooks, `RepeatCount` passes, with one undo
// record per layer taken from the state before the first pass.
#include "paint/layers/BasicLayerOp.h"

#include "paint/brush/points/PaintPoint.h"
#include "paint/layers/LayerWalks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "ui/tools/SurfaceUndo.h"

#include <vector>

namespace {

struct Limits {
    int Object, Material;
    bool AdmitsTexel(const LayersSumm& s) const {
        return (Material < 0 || s.MtlByte == (unsigned char)Material) && (Object < 0 || s.ObjByte == (unsigned char)Object);
    }
    bool AdmitsFace(const OneFace& f) const {
        return f.Visible && f.Editable && (Material < 0 || f.MtlIdx == Material) && (Object < 0 || f.ObjIdx == Object);
    }
};

bool HasMarkedNeighbour(const OneFace& f, const std::vector<unsigned char>& marks) {
    for (unsigned n : f.Neib)
        if (n != unsigned(-1) && n < marks.size() && marks[n]) return true;
    return false;
}

// The faces that a spreading operation may give paint of the layer within `rings` passes:
// faces without an entry up to `rings` face rings beyond the faces that hold one.
std::vector<int> FacesReachedBySpreading(PolyMesh& m, const std::vector<unsigned char>& holds, int rings) {
    std::vector<unsigned char> reached(holds);
    std::vector<int> added;
    for (int ring = 0; ring < rings; ++ring) {
        std::vector<unsigned char> next(reached);
        for (int f = 0; f < m.Faces.NValues; ++f) {
            if (reached[size_t(f)] || !HasMarkedNeighbour(m.Faces[f], reached)) continue;
            next[size_t(f)] = 1;
            added.push_back(f);
        }
        reached.swap(next);
    }
    return added;
}

} // namespace

void BasicLayerOp::Apply() {
    PolyMesh& m = PMS;
    const bool e = ApplyToEmptyFaces();
    const Limits lim{LimitByObject, LimitByMaterial};
    std::vector<unsigned char> holds(size_t(m.Faces.NValues), 0);
    std::vector<int> layers;
    if (ApplyToAllLayers) {
        for (int i = 0; i < m.Layers.NValues; ++i)
            if (m.Layers[i]->Visible) layers.push_back(m.Layers[i]->LayerID);
    } else {
        layers.push_back(m.CurrLayer);
    }
    const int passes = RepeatCount > 0 ? RepeatCount : 1;
    const int userLayer = m.CurrLayer;
    int counted = 0;
    for (const int L : layers) {
        m.SetActiveLayer(L);
        OneLayerInfo* info = m.GetLayer(L);
        for (int k = 0; k < passes; ++k) {
            layerwalk::ForEachStore(m, [&](ModelPointsScope& store) {
                texelwalk::ForEachQuad(store, [&](const bi_DWORD& key, MapQuad* q) {
                    // A block made here is backed up as it is made (empty), so that an undo
                    // takes the paint spread into it away again.
                    LayerQuad* block = q->GetLayerRef(&m, info, e);
                    if (block == nullptr) return;
                    if (k == 0) {
                        q->DropLayerToLBackup(L);
                        store.BackupMade = true;
                    }
                    int processed = 0;
                    for (int i = 0; i < kQuadTexels; ++i) {
                        if (!lim.AdmitsTexel(q->Summ[i])) continue;
                        ModPointInfoPL p{};
                        p.Texel = &q->Summ[i];
                        p.Layer = p.Start = &block->Points[i];
                        p.Weight = 1;
                        p.TexX = int(key.a) * kQuadSide + i % kQuadSide;
                        p.TexY = int(key.b) * kQuadSide + i / kQuadSide;
                        p.LayerInfo = info;
                        p.Scope = &store;
                        ApplyToPointPL(&p);
                        ++processed;
                    }
                    if (processed > 0) store.MarkQuad(key, q);
                    q->TryToDeleteLayer(L);
                });
            });
            for (int f = 0; f < m.Faces.NValues; ++f) {
                holds[size_t(f)] = m.GetCurrentLayer(f, false) != nullptr;
                if (holds[size_t(f)]) m.DropFaceToUndo(unsigned(f));
            }
            // Faces the spreading will reach hold nothing yet: recorded as empty in the undo
            // record, so that an undo removes the paint it gives them.
            if (k == 0 && e)
                for (const int f : FacesReachedBySpreading(m, holds, passes)) m.DropEvenEmptyFaceToUndo(unsigned(f));
            for (int f = 0; f < m.Faces.NValues; ++f) {
                OneFace& F = m.Faces[f];
                if (!lim.AdmitsFace(F)) continue;
                if ((++counted & 2047) == 2047) ShowProgress(counted, m.Faces.NValues * passes * int(layers.size()), nullptr);
                if (!holds[size_t(f)] && !(e && HasMarkedNeighbour(F, holds))) continue;
                OneFaceLayer* entry = m.GetCurrentLayer(f, true);
                if (entry == nullptr) continue;
                if (layerwalk::HasGrid(F) && entry->Points != nullptr) {
                    OneLayerPoint* history = m.GetFaceHistory(unsigned(f), nullptr);
                    for (int y = 0; y < F.TexH; ++y) {
                        for (int x = 0; x < F.TexW; ++x) {
                            const int i = y * F.TexW + x;
                            ModPointInfo p;
                            p.Column = x;
                            p.Row = y;
                            p.Face = f;
                            p.Point = &F.Points[i];
                            p.Layer = &entry->Points[i];
                            p.Start = history != nullptr ? history + i : p.Layer;
                            p.LayerInfo = info;
                            ApplyToPointOnFace(&p);
                        }
                    }
                }
                m.CheckFaceOnEmptyness(f, L);
            }
            if (k == 0) SurfaceUndo::DropSurfaceUndo(false);
            m.FreeUndoHistory();
        }
        for (int f = 0; f < m.Faces.NValues; ++f) {
            if (m.GetCurrentLayer(f, false) == nullptr) continue;
            m.AddDirtyFace(unsigned(f));
            m.CalcFaceAttributesWithLayers(f);
        }
    }
    m.SetActiveLayer(userLayer);
}
