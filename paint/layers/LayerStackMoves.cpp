// Deleting, duplicating and moving layers: the stack, every face's layer list and every texel
// block's layer blocks change together, so all three keep the stack's order.
#include "paint/layers/LayerWalks.h"

#include "ui/tools/SurfaceUndo.h"

#include <cstring>
#include <utility>

namespace {

// Exchanges the stack records at indices a and b and their positions.
void SwapStack(PolyMesh& m, int a, int b) {
    std::swap(m.Layers[a], m.Layers[b]);
    // The ids are read after the records changed places; exchanging their entries keeps
    // LayerOrder, which maps an id to its position, in step with the stack. Ids outside the table
    // are skipped.
    const int ia = m.Layers[a]->LayerID, ib = m.Layers[b]->LayerID;
    if (ia >= 0 && ia < m.LayerOrder.NValues && ib >= 0 && ib < m.LayerOrder.NValues)
        std::swap(m.LayerOrder[ia], m.LayerOrder[ib]);
}

// Where a list holds `moving` directly followed (step 1) or preceded (step -1) by `other`,
// exchanges the two; true when it did.
template <class T, class IdOf>
bool SwapNeighbours(T* list, int count, int moving, int other, int step, IdOf idOf) {
    for (int i = 0; i < count; ++i) {
        if (idOf(list[i]) != moving) continue;
        const int j = i + step;
        // A list without `other` beside the moving layer is already in the new order. When 1 moves
        // up past 2 in the stack 1, 2, 3, a list holding 1, 3 stays as it is.
        if (j < 0 || j >= count || idOf(list[j]) != other) return false;
        std::swap(list[i], list[j]);
        return true;
    }
    return false;
}

// MoveLayerUp (step 1) and MoveLayerDown (step -1).
void MoveLayer(PolyMesh& m, int id, int step) {
    layerwalk::ClearSculptHash();
    // The text has to be taken before the swap, as it describes the stack that undo goes back to.
    m.StoreLayersInfo(m.LayersText);
    const int k = layerwalk::IndexOf(m, id);
    if (k >= 0) {
        const int j = k + step;
        // The top layer cannot go up, nor the bottom one down: nothing is recorded then, and
        // the backup is not left behind for a later record to carry.
        if (j < 0 || j >= m.Layers.NValues) {
            m.LayersText.clear();
            return;
        }
        // Read before SwapStack, because afterwards index j holds the moving layer itself.
        const int other = m.Layers[j]->LayerID;
        SwapStack(m, k, j);
        layerwalk::ForEachBlock(m, [&](ModelPointsScope& s, const bi_DWORD& key, MapQuad& q) {
            if (SwapNeighbours(q.Layers.GetValues(), q.Layers.NValues, id, other, step,
                               [](const LayerQuad* b) { return b->LayerID; }))
                s.MarkQuad(key, &q);
        });
        for (int f = 0; f < m.Faces.NValues; ++f) {
            OneFace& face = m.Faces[f];
            if (face.Layers != nullptr)
                SwapNeighbours(face.Layers, face.NumLayers, id, other, step, [](const OneFaceLayer& e) { return e.LayerID; });
        }
    }
    m.InvalidateLayer(id);
    m.DropLayersInfoToUndo(id);
}

int Position(const PolyMesh& m, int id) { return id >= 0 && id < m.LayerOrder.NValues ? m.LayerOrder[id] : -1; }

} // namespace

// Works in three passes: drop entries, re-link the rest, then sort by Position. Dropping comes
// first so that the later passes look up ids that still have a position, apart from the first
// entry, which is kept whatever its id.
void layerwalk::ReorderFaces(PolyMesh& m) {
    int largest = -1;
    for (int i = 0; i < m.Layers.NValues; ++i) largest = m.Layers[i]->LayerID > largest ? m.Layers[i]->LayerID : largest;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        OneFace& face = m.Faces[f];
        if (face.Points == nullptr || face.Layers == nullptr) continue;
        // k stays put after a removal, since the next entry has moved into its place.
        for (int k = 1; k < face.NumLayers;) {
            const int id = face.Layers[k].LayerID;
            if (id > largest || Position(m, id) == -1) {
                m.DelLayerOnFace(f, id);
            } else {
                ++k;
            }
        }
        // Loading the stack from text can replace its records, so the pointers are looked up again
        // by id.
        for (int k = 0; k < face.NumLayers; ++k) face.Layers[k].Layer = m.GetLayer(face.Layers[k].LayerID);
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (int k = 0; k + 1 < face.NumLayers; ++k) {
                // Equal positions are not exchanged, which keeps their order and lets the loop
                // end. Positions 2, 0, 1 become 0, 1, 2 in one pass, and a second pass without a
                // swap stops it.
                if (Position(m, face.Layers[k].LayerID) <= Position(m, face.Layers[k + 1].LayerID)) continue;
                std::swap(face.Layers[k], face.Layers[k + 1]);
                swapped = true;
            }
        }
    }
}

// The backup has to come first, while faces and blocks still hold the paint, and hiding needs the
// record that DelElement later takes out of the stack. Faces, stack and blocks then lose the layer
// in turn. Without `undoable` the backup, the hiding and the closing undo step are left out.
void PolyMesh::DeleteLayer(int id, bool undoable) {
    layerwalk::ClearSculptHash();
    if (undoable) {
        DropLayerToUndo(id);
        SetVisible(id, false);
        InvalidateLayer(id);
    }
    for (int f = 0; f < Faces.NValues; ++f) {
        OneFace& face = Faces[f];
        for (int k = 0; face.Layers != nullptr && k < face.NumLayers;) {
            if (face.Layers[k].LayerID == id) {
                DelLayerOnFace(f, id);
            } else {
                ++k;
            }
        }
    }
    const int k = layerwalk::IndexOf(*this, id);
    if (k >= 0) Layers.DelElement(k);
    layerwalk::ForEachBlock(*this, [&](ModelPointsScope& s, const bi_DWORD& key, MapQuad& q) {
        bool removed = false;
        for (int i = 0; i < q.Layers.NValues;) {
            if (q.Layers[i]->LayerID == id) {
                q.FreeLayerAt(i);
                removed = true;
            } else {
                ++i;
            }
        }
        if (removed) s.MarkQuad(key, &q);
    });
    if (undoable) SurfaceUndo::DropSurfaceUndo(false);
}

// The id must name an existing layer, as its record is used without a check. Returns the id of the
// new layer, whose paint is a separate copy of the source's.
int PolyMesh::DuplicateLayer(int id) {
    StoreLayersInfo(LayersText);
    layerwalk::ClearSculptHash();
    const int n = AddLayer(false, -1, -1);
    OneLayerInfo* source = GetLayer(id);
    OneLayerInfo* copy = GetLayer(n);
    // Carries the last record down until it lies directly above the source: A, B, C, n with source
    // A becomes A, n, B, C.
    for (int k = Layers.NValues - 1; k > 0 && Layers[k - 1] != source; --k) SwapStack(*this, k, k - 1);
    source->Copy(copy, false);
    // Set again after Copy so that the record keeps its own id whatever was copied into it.
    copy->LayerID = n;
    copy->Name.Assign(source->Name.GetText());
    copy->Name.Add(" copy");
    for (int f = 0; f < Faces.NValues; ++f) {
        OneFace& face = Faces[f];
        for (int k = 0; face.Layers != nullptr && k < face.NumLayers; ++k) {
            if (face.Layers[k].LayerID != id) continue;
            // A record without values holds no paint to copy.
            if (face.Layers[k].Points == nullptr || !layerwalk::HasGrid(face)) break;
            const size_t cells = size_t(face.TexW) * size_t(face.TexH);
            OneLayerPoint* points = new OneLayerPoint[cells];
            std::memcpy(static_cast<void*>(points), face.Layers[k].Points, cells * sizeof(OneLayerPoint));
            // On success the face's entry keeps the array; on failure it is still owned here and
            // must be freed. Index k + 1 puts the copy directly above its source.
            if (!InsertFaceLayer(face, k + 1, OneFaceLayer{points, n, copy})) delete[] points;
            break;
        }
    }
    layerwalk::ForEachBlock(*this, [&](ModelPointsScope& s, const bi_DWORD& key, MapQuad& q) {
        // Looked up without creating, so blocks that lack the source layer gain no block for the
        // copy.
        const LayerQuad* from = q.GetLayerRef(this, source, false);
        if (from == nullptr) return;
        LayerQuad* to = q.GetLayerRef(this, copy, true);
        // The block list may have grown: look the source up again.
        from = q.GetLayerRef(this, source, false);
        if (to == nullptr || from == nullptr) return;
        std::memcpy(static_cast<void*>(to->Points), from->Points, sizeof(to->Points));
        s.MarkQuad(key, &q);
    });
    InvalidateLayer(n);
    DropLayersInfoToUndo(CurrLayer);
    return n;
}

// Up means towards higher stack indices, which are composed over the lower ones.
void PolyMesh::MoveLayerUp(int id) { MoveLayer(*this, id, 1); }

void PolyMesh::MoveLayerDown(int id) { MoveLayer(*this, id, -1); }

void PolyMesh::PlaceLayer(int id, int target, bool above) {
    layerwalk::ClearSculptHash();
    StoreLayersInfo(LayersText);
    const int k = layerwalk::IndexOf(*this, id);
    if (k < 0) {
        LayersText.clear();
        return;
    }
    OneLayerInfo* layer = Layers[k];
    Layers.Del(k, 1);
    int at = 0;
    if (target != -1) {
        // The target is looked up after the layer was taken out, so its index needs no correction.
        // Placing A above C in A, B, C leaves B, C with t = 1, and inserting at 2 gives B, C, A. A
        // target of -1 means the bottom, and a layer targeting itself is no longer found and
        // returns to k.
        const int t = layerwalk::IndexOf(*this, target);
        // A target that names no layer puts the layer back where it was.
        at = t < 0 ? k : above ? t + 1 : t;
    }
    // If the insertion is refused, the record goes to the end of the stack rather than being lost.
    if (!Layers.Insert(at, layer)) Layers.Add(layer);
    // Must precede ReorderFaces, which drops and sorts entries by the positions in LayerOrder.
    RebuildLayerOrder(-1);
    layerwalk::ReorderFaces(*this);
    ModelPointsScope::UpdateLayersValidation();
    InvalidateLayer(id);
    DropLayersInfoToUndo(id);
}
