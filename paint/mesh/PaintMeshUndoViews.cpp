// Views of the scene mesh for the undo records: pointers into its face records, point grids,
// layer lists, positions and corners.
#include "paint/mesh/PaintMeshUndoViews.h"

#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"

#include <cstddef>
#include <new>

// A face's layer list is handed out as the records' layer grids: the two must agree.
static_assert(sizeof(UndoLayerGrid) == sizeof(OneFaceLayer), "layer grid views alias face layer entries");
static_assert(offsetof(UndoLayerGrid, Data) == offsetof(OneFaceLayer, Points), "layer grid data");
static_assert(offsetof(UndoLayerGrid, LayerId) == offsetof(OneFaceLayer, LayerID), "layer grid id");
static_assert(offsetof(UndoLayerGrid, Layer) == offsetof(OneFaceLayer, Layer), "layer grid object");
// The undo code steps through points as plain floats, so a change to the size of `SurfPoint3D` has
// to be matched in `kPointFloats`.
static_assert(sizeof(SurfPoint3D) == UndoFaceState::kPointFloats * sizeof(float), "point views alias points");
static_assert(offsetof(SurfPoint3D, Freeze) == UndoFaceState::kFreezeFloat * sizeof(float), "freeze float");
static_assert(offsetof(VertexPos, x) == 0 && sizeof(comms::cVec3) == 3 * sizeof(float), "position views");

namespace {

// One view per element, so that views handed out one after another stay distinct.
template <class View>
View* Slot(std::vector<View>& views, int index, int count) {
    // The list grows to the full element count at once, not to the index. With 100 faces the first
    // request makes 100 slots, and later ones return stable addresses; once the mesh has grown to
    // 120, the next request may move them all, so views must not be held across growth.
    if (index < 0 || index >= count) return nullptr;
    if (int(views.size()) < count) views.resize(size_t(count));
    return &views[size_t(index)];
}

// Keeps the byte count passed to `_ExMalloc` within an int: at 24 bytes an entry, the limit gives
// 25,165,824 bytes.
constexpr int kMaxLayers = 1 << 20;

std::vector<UndoFaceState> g_Faces;
std::vector<UndoVertexState> g_Vertices;
std::vector<UndoCornerState> g_Corners;

// The point total is reduced while the old sides are still known. Zeroing them afterwards means a
// second call subtracts nothing.
void FreeGrids(PolyMesh& m, OneFace& f) {
    m.TotalPoints -= int(f.TexW) * int(f.TexH);
    FreeFaceGrids(f);
    f.TexW = f.TexH = 0;
}

} // namespace

UndoFaceState* SceneFaceView(int face) {
    PolyMesh& m = PMS;
    UndoFaceState* v = Slot(g_Faces, face, m.Faces.NValues);
    if (v == nullptr) return nullptr;
    OneFace& f = m.Faces[face];
    // These pointers lead into the live face record, so writing through them changes the mesh.
    // `Width`, `Height` and `RenderTarget` below are copies, and a new size has to go through
    // `ResizeSceneFace`.
    v->Mode = &f.Level;
    v->FreezeState = &f.FreezeState;
    v->Visible = &f.Visible;
    v->Width = (unsigned short)f.TexW;
    v->Height = (unsigned short)f.TexH;
    v->RenderTarget = (unsigned short)f.RTIdx;
    v->Points = reinterpret_cast<float*>(f.Points);
    v->LayerGrids = reinterpret_cast<UndoLayerGrid*>(f.Layers);
    v->LayerCount = f.NumLayers;
    v->TexelCount = 0;
    v->Texels = f.PtArray != nullptr && PaintMeshHooks::TexelList != nullptr
                    ? PaintMeshHooks::TexelList(f.PtArray, v->TexelCount)
                    : nullptr;
    if (v->Texels == nullptr) v->TexelCount = 0;
    // The slot is reused between calls, so old entries are dropped first. Ring entries outside
    // `UVVerts` are skipped, so the list can be shorter than the ring.
    v->Corners.clear();
    DynArray<unsigned int, 15> ring;
    m.GetFaceVerts(unsigned(face), ring);
    for (int i = 0; i < ring.NValues; ++i) {
        if (ring[i] < unsigned(m.UVVerts.NValues)) v->Corners.push_back(m.UVVerts[int(ring[i])].PosIndex);
    }
    // The address of the history pointer is given, not its value, so the undo code can replace the
    // face's backup.
    v->Backup = reinterpret_cast<void**>(&f.History);
    return v;
}

UndoVertexState* SceneVertexView(int vertex) {
    UndoVertexState* v = Slot(g_Vertices, vertex, PMS.Verts.NValues);
    if (v == nullptr) return nullptr;
    VertexPos& p = PMS.Verts[vertex];
    v->Pos = reinterpret_cast<comms::cVec3*>(&p.x);
    v->Touched = &p.Touched;
    return v;
}

UndoCornerState* SceneCornerView(int corner) {
    UndoCornerState* v = Slot(g_Corners, corner, PMS.UVVerts.NValues);
    if (v == nullptr) return nullptr;
    VertexUV& c = PMS.UVVerts[corner];
    *v = UndoCornerState{&c.u, &c.v, &c.U0, &c.V0};
    return v;
}

// Returns corner indices as the hash yields them, not the position indices that `SceneFaceView`
// collects.
std::vector<int> SceneFaceCorners(int face) {
    std::vector<int> out;
    if (face < 0 || face >= PMS.Faces.NValues) return out;
    hash_context ctx;
    PMS.FaceVerts.start_scan(unsigned(face), ctx);
    while (const unsigned* c = PMS.FaceVerts.next(ctx)) out.push_back(int(*c));
    return out;
}

UndoFaceState* ResizeSceneFace(int face, int width, int height, int layers) {
    PolyMesh& m = PMS;
    if (face < 0 || face >= m.Faces.NValues || width < 0 || height < 0 || layers < 0) return nullptr;
    // Grid sides are 16-bit signed in the face record; a layer list is far below a million.
    if (width > 0x7FFF || height > 0x7FFF || layers > kMaxLayers) return nullptr;
    OneFace& f = m.Faces[face];
    // Rejected arguments return before this point with the face untouched. From here the old grids
    // are gone, so a failed allocation leaves an empty face rather than the former one.
    FreeGrids(m, f);
    const size_t cells = size_t(width) * size_t(height);
    SurfPoint3D* points = new (std::nothrow) SurfPoint3D[cells]();
    OneFaceLayer* list = layers > 0 ? static_cast<OneFaceLayer*>(_ExMalloc(int(sizeof(OneFaceLayer)) * layers)) : nullptr;
    bool ok = points != nullptr && (layers == 0 || list != nullptr);
    for (int i = 0; ok && i < layers; ++i) {
        list[i] = OneFaceLayer{new (std::nothrow) OneLayerPoint[cells](), 0, nullptr};
        // The count rises with each entry filled, so a failure midway leaves no unwritten entry
        // inside it.
        f.NumLayers = i + 1;
        ok = list[i].Points != nullptr;
    }
    f.Layers = list;
    f.MaxLayers = layers;
    f.Points = points;
    // The new arrays are already attached to the face, so the common cleanup can release a partial
    // result; with both sides still 0 it takes nothing off the point total.
    if (!ok) {
        FreeGrids(m, f);
        return nullptr;
    }
    f.TexW = short(width);
    f.TexH = short(height);
    // The largest product, 32767 x 32767 = 1,073,676,289, still fits a 32-bit int.
    m.TotalPoints += width * height;
    // The face's slot is refilled last, replacing the pointers to the freed grids.
    return SceneFaceView(face);
}
