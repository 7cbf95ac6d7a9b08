// The projection of the scene onto another paint mesh's texel layers: the voxel-layer table,
// the choice of sources and the per-texel rays.
#include "retopo/tools/BakeProjection.h"

#include "MC/picking/SpOcTree.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/BezierPatch.h"
#include "framework/core/cVec4.h"
#include "paint/brush/TexturePattern.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelRecords.h"
#include "retopo/tools/BakeTextureTool.h"
#include "tools/geometry/OcScan.h"
#include "tools/io/FaceSampling.h"
#include "ui/tools/StoredToolData.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

using comms::cVec3;

DynArray<unsigned, 15> VolLayer;
std::unique_ptr<std::atomic<int>[]> VolLayerTuoched;
PolyMesh* BakeSrcMesh = nullptr;
PolyMesh* BakeDstMesh = nullptr;
// Points at a grid on the stack of ProjectMeshOnOtherMesh, so it is valid only while that call
// runs its faces.
OcScan* GlobalBakeScanner = nullptr;
bool global_bk_normals = false;
// -1 stands for no layer: TexelOf then returns null and ProjectTexel leaves the texel alone.
int global_bk_dest_layer = -1;
int global_bk_dest_layer_color = -1;
bool GlobalScanVoxels = false;
bool GlobalScanPolygons = false;
bool dpparam_bake = false;
float dpparam_length = 20;

namespace {

constexpr unsigned kNoFace = 0xFFFFFFFFu;

// The volumes of the voxel layer tree, each once.
std::vector<std::pair<VoxTreeBranch*, VolumeObject*>> TreeVolumes() {
    DynArray<VORenderQueue, 15> queue;
    RootVTree.ProcessNode(queue, false, false);
    std::vector<std::pair<VoxTreeBranch*, VolumeObject*>> out;
    for (int i = 0; i < queue.NValues; ++i) {
        VolumeObject* v = queue[i].Volume;
        if (v == nullptr) continue;
        // A volume queued twice keeps the layer of its first entry, and that layer later names the
        // paint layer made by CreateVolLayers.
        if (std::none_of(out.begin(), out.end(), [v](const auto& e) { return e.second == v; }))
            out.emplace_back(queue[i].Layer, v);
    }
    return out;
}

bool HoldsSurface(VolumeObject& v) {
    bool any = false;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* cell) {
        if (cell != nullptr && cell->Attrib != nullptr && cell->Attrib->Indices.NValues > 0) any = true;
    });
    return any;
}

int PairOf(int volumeId) {
    // The table is read two entries at a time, key first and paint layer id second. With {7, 3, 9,
    // 4}, volume 9 gives pair 1, whose layer is VolLayer[1 * 2 + 1] = 4. An unknown volume gives
    // -1.
    for (int i = 0; i + 1 < VolLayer.NValues; i += 2)
        if (VolLayer[i] == unsigned(volumeId)) return i / 2;
    return -1;
}

// The position is in mesh units; callers multiply by the mesh's Scale to reach bake space.
cVec3 PosOf(PolyMesh& m, unsigned corner) {
    const VertexPos& v = m.Verts[m.UVVerts[int(corner)].PosIndex];
    return cVec3(v.x, v.y, v.z);
}

std::vector<unsigned> Ring(PolyMesh& m, int face) {
    std::vector<unsigned> out;
    for (int n = 0;; ++n) {
        // The corner count is not known beforehand, so corners are read until the lookup returns
        // null.
        const unsigned* c = m.FaceVerts.get(unsigned(face), n, false);
        if (c == nullptr) break;
        out.push_back(*c);
    }
    return out;
}

float LongestEdge(PolyMesh& m, int face) {
    float L = 0;
    const std::vector<unsigned> ring = Ring(m, face);
    // Only consecutive entries are measured; the closing edge counts because the ring ends with
    // its first corner again. A ring of fewer than two entries gives 0.
    for (size_t k = 0; k + 1 < ring.size(); ++k) L = std::max(L, cVec3::Distance(PosOf(m, ring[k]), PosOf(m, ring[k + 1])));
    return L;
}

OneLayerPoint2D* TexelOf(ModelPointsScope& s, int x, int y, int layer) {
    if (layer < 0) return nullptr;
    MapQuadRef ref(layer);
    // The result points into the layer block, so writing through it changes the store directly. A
    // negative layer or a quad that is not found gives null, and callers must test for it.
    if (!s.GetQuadRefMT(ref, x, y, false, false, false) || ref.LayerBlock == nullptr) return nullptr;
    return &ref.LayerBlock->Points[ref.Index];
}

// One fan triangle of the destination face: its curved patch and its corners' texture points.
struct FanTriangle {
    NPatch Patch;
    comms::cVec2 A, B, C;
};

// The source face that the ray from P along n meets nearest within the limit, through the grid.
struct SourceHit {
    cVec3 Point, Normal;
    unsigned Face = kNoFace;
    Vector2D Local{0, 0}, Tex{0, 0};
};

bool FindSourceHit(const cVec3& P, const cVec3& n, float limit, DynArray<int, 15>& candidates, SourceHit& h) {
    // Without the polygon source chosen, the grid or the source mesh there is no hit, and the
    // caller keeps whatever the voxels gave.
    if (!GlobalScanPolygons || GlobalBakeScanner == nullptr || BakeSrcMesh == nullptr) return false;
    // The list is a buffer the caller reuses from point to point, so the faces of the previous ray
    // must go first.
    candidates.Clear();
    // The grid only collects candidate faces, with depths of 60; the ray test below then decides
    // among them with depths of 30 and the given limit.
    GlobalBakeScanner->Scan(P, n, 60, 60, candidates, 4095);
    return BakeSrcMesh->ScanRayInArray(P, n, h.Point, h.Face, &h.Local, candidates, global_bf_hull, &h.Tex, &h.Normal,
                                       limit, 30, 30) &&
           h.Face < unsigned(BakeSrcMesh->Faces.NValues);
}

// Voxels are tried first and write their result at once. A mesh face found within the voxel
// distance then overwrites it, so the order of the two searches decides which source wins.
void ProjectTexel(ModelPointsScope& store, int face, const ShortPoint& point, const std::vector<FanTriangle>& fan,
                  float s, float R, DynArray<int, 15>& candidates) {
    OneLayerPoint2D* nd = TexelOf(store, point.X, point.Y, global_bk_dest_layer);
    if (nd == nullptr) return;
    OneLayerPoint2D* col = global_bk_dest_layer_color != -1 ? TexelOf(store, point.X, point.Y, global_bk_dest_layer_color)
                                                             : nullptr;
    // Adding one half samples the middle of the texel: X = 10 in a store 1024 wide gives u = 10.5
    // / 1024, about 0.01025.
    const float u = (float(point.X) + 0.5f) / float(store.Width), v = (float(point.Y) + 0.5f) / float(store.Height);
    size_t best = 0;
    cVec3 bestUV(0, 0, FLT_MAX);
    for (size_t k = 0; k < fan.size(); ++k) {
        // The third component ranks the triangles: the smallest one wins, and its first two
        // components then locate the point on that triangle's patch.
        const cVec3 b = getuv(comms::cVec2(u, v), fan[k].A, fan[k].B, fan[k].C);
        if (b.z < bestUV.z) bestUV = b, best = k;
    }
    // This must come before fan[best], which would read past the end of an empty vector.
    if (fan.empty()) return;
    // Rays run in bake space, hence the factor s; depths written to the records are divided by s
    // again.
    const cVec3 P = fan[best].Patch.getL(bestUV.x, bestUV.y) * s;
    cVec3 n = point.N;
    if (n.Length() > 0) n.Normalize();
    float D = FLT_MAX;
    SpScanResult r{};
    // Without a voxel hit D stays FLT_MAX, so the voxels set no bound on the polygon search below.
    if (GlobalScanVoxels && SpOcTree::ScanAll(P, n, 3 * R, r, true)) {
        const cVec3 H = r.position;
        D = cVec3::Distance(H, P);
        if (global_bk_normals) {
            // The volume's normal is turned round before use. Without a current volume the ray
            // direction stands in for it.
            cVec3 vn = CurVObj != nullptr ? CurVObj->GetInterpNormalSmThrough(H, 0.5f) * -1.0f : n;
            if (vn.Length() > 0) vn.Normalize();
            nd->Color = store.GetLocalNColor(face, u, v, vn);
            nd->Specular = dpparam_bake && CurVObj != nullptr
                               ? (unsigned char)std::min(255.0f, 255 * CurVObj->GetOcclusionThrough(H, dpparam_length))
                               : 0;
            // When normals are projected the colour of this record carries the normal in the
            // face's local frame, so no depth is kept.
            nd->Depth = 0;
        } else {
            // The depth is signed along n and back in mesh units: a hit 3 units out along n at
            // scale 1.5 gives 2, and one behind the point gives a negative depth.
            nd->Depth = cVec3::Dot(H - P, n) / s;
            nd->Color = 0xff808080u;
            nd->Specular = 0;
        }
        // With paired layers the colour of each volume goes to its own paint layer. Without them
        // one blended colour goes to the colour layer, if there is one.
        if (VolLayer.NValues > 0) {
            DynArray<BakedLayerInfo, 15> layers;
            cVec3 ln = n;
            VolumeObject::GetInterpColorThroughLayered(H, layers, ln);
            for (int i = 0; i < layers.NValues && i < 16; ++i) {
                // A volume that has no pair in the table is skipped, as there is no paint layer to
                // receive it.
                const int pair = PairOf(layers[i].ID);
                if (pair < 0) continue;
                if (OneLayerPoint2D* t = TexelOf(store, point.X, point.Y, int(VolLayer[pair * 2 + 1]))) {
                    comms::cVec4 c = layers[i].Color;
                    // The weight of the volume at this point becomes the alpha of its paint layer,
                    // so 0.5 is passed on as 127.5.
                    c.w = layers[i].Weight * 255;
                    t->Color = V4D2DW(comms::cVec4(c.z, c.y, c.x, c.w));
                    t->Specular = (unsigned char)std::min(255.0f, std::max(0.0f, layers[i].Specular));
                    // Texels of different faces may raise the same flag, which an atomic store
                    // allows without a lock. The index is the pair, not the paint layer id.
                    VolLayerTuoched[pair].store(1, std::memory_order_relaxed);
                }
            }
            // ln was seeded with the ray direction, and its value after the layered lookup
            // replaces the normal written above.
            if (global_bk_normals && ln.Length() > 0) nd->Color = store.GetLocalNColor(face, u, v, ln);
        } else if (col != nullptr) {
            int specular = 0;
            cVec3 cn = cVec3::Zero;
            col->Color = VolumeObject::GetInterpColorThrough(H, &specular, &cn);
            col->Specular = (unsigned char)specular;
            // cn starts at zero, so a length of 0 means the lookup gave no normal and the one
            // written earlier stays.
            if (global_bk_normals && cn.Length() > 0) nd->Color = store.GetLocalNColor(face, u, v, cn);
        }
    }
    SourceHit h;
    if (!FindSourceHit(P, n, D, candidates, h)) return;
    const cVec3& hit = h.Point;
    const cVec3& faceNormal = h.Normal;
    const unsigned src = h.Face;
    const Vector2D local = h.Local, tex = h.Tex;
    // These defaults replace the voxel values before the kind of source face is known, because not
    // each branch below writes all three fields.
    nd->Depth = global_bk_normals ? 0 : cVec3::Dot(hit - P, n) / s;
    nd->Color = 0xff808080u;
    nd->Specular = 0;
    const OneFace& f = BakeSrcMesh->Faces[int(src)];
    // The source face is read by the way it keeps its paint: a texel store, surface points of its
    // own, or neither, in which case the image of its render target or plain grey is used.
    if (ModelPointsScope* from = BakeSrcMesh->GetMPS(f.RTIdx)) {
        LayersSumm sum{};
        from->GetInterpLayersSumm(tex.x, tex.y, &sum);
        if (global_bk_normals) {
            const comms::cVec2 nxy = from->GetInterpNXNY(tex.x, tex.y);
            cVec3 T, B, N;
            from->GetTBN(int(src), tex.x, tex.y, T, B, N);
            // The part along N is rebuilt from unit length: nxy = (0.6, 0) gives 0.8 N - 0.6 T.
            // The max keeps the square root from a negative argument when interpolation makes nxy
            // too long.
            cVec3 pn = N * std::sqrt(std::max(0.0f, 1 - nxy.x * nxy.x - nxy.y * nxy.y)) - T * nxy.x - B * nxy.y;
            if (pn.Length() > 0) pn.Normalize();
            nd->Color = store.GetLocalNColor(face, u, v, pn);
        } else {
            nd->Depth = sum.Depth;
            nd->Color = sum.Color;
        }
        if (col != nullptr) {
            col->Color = sum.Color;
            col->Specular = sum.Specular;
        }
    } else if (f.Points != nullptr) {
        if (global_bk_normals) {
            nd->Color = store.GetLocalNColor(face, u, v, GetInterpPointN(*BakeSrcMesh, int(src), local.x, local.y) * -1.0f);
        } else {
            unsigned colour = 0xff808080u;
            unsigned char opacity = 0;
            GetInterpSurfPoint(*BakeSrcMesh, int(src), local.x, local.y, nullptr, nullptr, &colour, &opacity);
            // A surface point keeps specular in the top byte and opacity apart, while a texel
            // keeps opacity on top. Colour 0x40112233 with opacity 0xFF becomes Color 0xFF112233
            // and Specular 0x40.
            nd->Color = (unsigned(opacity) << 24) | (colour & 0xFFFFFFu);
            nd->Specular = (unsigned char)(colour >> 24);
        }
    } else {
        TexturePattern* pattern = CurBTool != nullptr ? CurBTool->PatternOf(f.RTIdx) : nullptr;
        const unsigned colour =
            pattern != nullptr ? (V4D2DW(pattern->getPixelUV(tex.x, 1 - tex.y)) | 0xFF000000u) : 0xff808080u;
        if (global_bk_normals) {
            cVec3 fn = faceNormal * -1.0f;
            if (fn.Length() > 0) fn.Normalize();
            nd->Color = store.GetLocalNColor(face, u, v, fn);
            nd->Specular = dpparam_bake ? 128 : 0;
            if (col != nullptr) col->Color = colour;
        } else {
            nd->Color = colour;
        }
    }
}

// One surface point of a destination face without texel store: its layer-1 record receives the
// offset from its base (layer 0), the colour and the weight of what its ray finds.
void ProjectSurfacePoint(PolyMesh& dst, int face, int k, float s, float R, DynArray<int, 15>& candidates) {
    OneFaceLayer* base = dst.GetSomeLayer(face, 0, true);
    OneFaceLayer* top = dst.GetSomeLayer(face, 1, true);
    // Both records need their point arrays: the offset written to layer 1 is measured from the
    // point in layer 0.
    if (base == nullptr || top == nullptr || base->Points == nullptr || top->Points == nullptr) return;
    const SurfPoint3D& point = dst.Faces[face].Points[k];
    OneLayerPoint& out = top->Points[k];
    const cVec3 P = point.Pos * s;
    cVec3 N = point.N;
    if (N.Length() > 0) N.Normalize();
    float D = FLT_MAX;
    SpScanResult r{};
    if (GlobalScanVoxels && SpOcTree::ScanAll(P, N, 3 * R, r, false)) {
        const cVec3 H = r.position;
        D = cVec3::Distance(H, P);
        int specular = 0;
        const unsigned colour = VolumeObject::GetInterpColorThrough(H, &specular, nullptr);
        // The hit is taken back to mesh units before the base position is subtracted, so Disp is a
        // full vector and not only a distance along N.
        out.Disp = H / s - base->Points[k].Disp;
        // Here the top byte holds specular and not alpha: colour 0xFF112233 with specular 0x40 is
        // stored as 0x40112233, and the opacity has its own field.
        out.Color = (colour & 0xFFFFFFu) | (unsigned(specular & 0xFF) << 24);
        out.Opacity = 1;
    }
    SourceHit h;
    if (!FindSourceHit(P, N, D, candidates, h)) return;
    const cVec3& hit = h.Point;
    const unsigned src = h.Face;
    const Vector2D local = h.Local, tex = h.Tex;
    const OneFace& f = BakeSrcMesh->Faces[int(src)];
    if (ModelPointsScope* from = BakeSrcMesh->GetMPS(f.RTIdx)) {
        LayersSumm sum{};
        from->GetInterpLayersSumm(tex.x, tex.y, &sum);
        out.Disp = N * sum.Depth;
        out.Color = (sum.Color & 0xFFFFFFu) | (unsigned(sum.Specular) << 24);
        // The alpha of the summed layers becomes an opacity from 0 to 1, so 128 gives about 0.502.
        out.Opacity = float(sum.Color >> 24) / 255;
    } else if (f.Points != nullptr) {
        // Every layer of the source face into the same layer of this point.
        for (int l = 0; l < f.NumLayers; ++l) {
            // The layer is matched by id and not by position in the face's list. The ids mean the
            // same on both meshes because ProjectMeshOnOtherMesh copies the layer list before the
            // faces run.
            const int id = f.Layers[l].LayerID;
            OneFaceLayer* to = dst.GetSomeLayer(face, id, true);
            if (to != nullptr && to->Points != nullptr)
                BakeSrcMesh->GetInterpLayerPoint(int(src), id, local.x, local.y, &to->Points[k]);
        }
    } else {
        out.Disp = hit / s - base->Points[k].Disp;
        // Without an image only the offset is written, and the point keeps its earlier colour and
        // opacity.
        if (TexturePattern* pattern = CurBTool != nullptr ? CurBTool->PatternOf(f.RTIdx) : nullptr) {
            out.Color = V4D2DW(pattern->getPixelUV(tex.x, 1 - tex.y));
            out.Opacity = 1;
        }
    }
}

} // namespace

void AskAboutScan() {
    GlobalScanPolygons = false;
    // The search looks at the scene mesh and stops at its first visible face.
    for (int f = 0; f < PMS.Faces.NValues && !GlobalScanPolygons; ++f) GlobalScanPolygons = PMS.Faces[f].Visible;
    GlobalScanVoxels = false;
    if (CurVObj != nullptr)
        for (const auto& e : TreeVolumes())
            if (HoldsSurface(*e.second)) GlobalScanVoxels = true;
    // After this at most one source is on, so a projection started from here never mixes voxel and
    // polygon hits.
    if (GlobalScanVoxels) GlobalScanPolygons = false;
}

int VolLayerCount() { return VolLayer.NValues / 2; }

void ClearVolLayers() {
    VolLayer.Clear();
    VolLayerTuoched.reset();
}

void CreateVolLayers(PolyMesh& mesh) {
    ClearVolLayers();
    for (const auto& e : TreeVolumes()) {
        const int key = int(e.second->ID);
        // TreeVolumes removes repeated pointers; this also skips a second volume with the same ID,
        // since PairOf could reach only the first pair.
        if (PairOf(key) >= 0) continue;
        // Always a layer of its own: the user's layer of the same name keeps its paint.
        const int id = mesh.AddLayer(true, -1, -1);
        if (e.first != nullptr) mesh.GetLayer(id)->Name.Assign(e.first->Name.GetText());
        // Key and id must be added in this order and together, as PairOf and the i * 2 + 1 lookups
        // rely on it.
        VolLayer.Add(unsigned(key));
        VolLayer.Add(unsigned(id));
    }
    // The extra flag keeps the array from being empty when there are no pairs: three pairs give
    // four flags. The loop then sets them one by one, the spare included.
    VolLayerTuoched.reset(new std::atomic<int>[size_t(VolLayerCount()) + 1]);
    for (int i = 0; i <= VolLayerCount(); ++i) VolLayerTuoched[i] = 0;
}

void FillVolLayers(PolyMesh& mesh) {
    for (int i = 0; i < VolLayerCount(); ++i) ModelPointsScope::CopyLayer(&mesh, 0, int(VolLayer[i * 2 + 1]), true);
}

void RemoveUntouchedLayers() {
    for (int i = 0; i < VolLayerCount(); ++i) {
        const int id = int(VolLayer[i * 2 + 1]);
        // A missing flag array counts as untouched. The pairs stay in VolLayer afterwards, so ids
        // of deleted layers remain there until ClearVolLayers.
        if (VolLayerTuoched != nullptr && VolLayerTuoched[i].load() != 0)
            ModelPointsScope::CompactFaces(id);
        else
            PMS.DeleteLayer(id, false);
    }
}

void BakeOneFaceProc(int face) {
    PolyMesh& m = *BakeDstMesh;
    const OneFace& f = m.Faces[face];
    ModelPointsScope* store = m.GetMPS(f.RTIdx);
    const std::vector<unsigned> ring = Ring(m, face);
    float L = LongestEdge(m, face);
    const unsigned parent = m.GetParent(face);
    // The parent's edges count too, so a small face split from a large one still searches as far
    // as its parent would.
    if (parent != kNoFace && int(parent) < m.Faces.NValues) L = std::max(L, LongestEdge(m, int(parent)));
    const float s = m.Scale;
    // R is in bake space already: the voxel rays reach 3 R, with no second scale.
    const float R = 2.6f * L * s;
    DynArray<int, 15> candidates;
    // A face without a texel list or store is handled point by point through its own TexW by TexH
    // grid; with no points either, nothing is done.
    if (f.PtArray == nullptr || store == nullptr) {
        if (f.Points == nullptr) return;
        for (int k = 0; k < int(f.TexW) * int(f.TexH); ++k) ProjectSurfacePoint(m, face, k, s, R, candidates);
        return;
    }
    // The closing corner is counted, so 4 is a triangle and 5 a quad. Other sizes from 6 to 16 are
    // accepted as well.
    if (ring.size() > 16 || ring.size() < 4) return;
    std::vector<FanTriangle> fan;
    auto normalOf = [&](unsigned c) {
        const int n = m.UVVerts[int(c)].NormalIndex;
        // A corner without a valid normal index takes +Z, so the patch always receives a normal.
        return n >= 0 && n < m.Normals.NValues ? m.Normals[n] : cVec3(0, 0, 1);
    };
    auto uvOf = [&](unsigned c) { return comms::cVec2(m.UVVerts[int(c)].u, m.UVVerts[int(c)].v); };
    // The triangles share corner 0: a quad gives (0, 1, 2) and (0, 2, 3), and its repeated last
    // corner adds one without area.
    for (size_t k = 2; k < ring.size(); ++k) {
        FanTriangle t;
        t.Patch.create(PosOf(m, ring[0]), normalOf(ring[0]), PosOf(m, ring[k - 1]), normalOf(ring[k - 1]),
                       PosOf(m, ring[k]), normalOf(ring[k]));
        t.A = uvOf(ring[0]);
        t.B = uvOf(ring[k - 1]);
        t.C = uvOf(ring[k]);
        fan.push_back(t);
    }
    ShortPtArray* list = f.PtArray;
    for (int i = 0; i < list->Count; ++i) ProjectTexel(*store, face, list->Points()[i], fan, s, R, candidates);
}

void BakeTextureTool::ProjectMeshOnOtherMesh(PolyMesh* src, PolyMesh* dst) {
    if (src == nullptr || dst == nullptr) return;
    AskAboutScan();
    VolumeObject::EstimateAllObjectsColor();
    // Set before the faces run, because they reach the images through CurBTool->PatternOf.
    CurBTool = this;
    // The images come from the source mesh, since PatternOf is asked with the RTIdx of source
    // faces.
    PrepareTPRTS(src);
    BakeSrcMesh = src;
    BakeDstMesh = dst;
    global_bk_normals = ProjectNormals;
    src->Layers.Copy(&dst->Layers, false);
    dst->LayerOrder.Clear();
    for (int i = 0; i < src->LayerOrder.NValues; ++i) dst->LayerOrder.Add(src->LayerOrder[i]);

    OcScan grid;
    // The box starts inside out, so the first vertex sets both ends of each axis.
    AABoundBox box{cVec3(1e30f, 1e30f, 1e30f), cVec3(-1e30f, -1e30f, -1e30f)};
    for (int v = 0; v < src->Verts.NValues; ++v) {
        const cVec3 p = cVec3(src->Verts[v].x, src->Verts[v].y, src->Verts[v].z) * src->Scale;
        for (int k = 0; k < 3; ++k) box.Min[k] = std::min(box.Min[k], p[k]), box.Max[k] = std::max(box.Max[k], p[k]);
    }
    const int faces = src->Faces.NValues;
    grid.Create(box, 128);
    // The bucket count grows with the mesh and is set before faces are added: 100000 faces give
    // 120000 buckets.
    if (grid.Cells != nullptr) grid.Cells->NBuckets = faces + 20000;
    SpOcTree::CreateAll(false);
    // Progress is shown about thirty times: 3000 faces give a step of 101. The added 1 keeps the
    // remainder below from dividing by zero on meshes under 30 faces.
    const int step = faces / 30 + 1;
    for (int f = 0; f < faces; ++f) {
        if (f % step == 0) ShowGlobalProgress("OCTREE_PROGRESS", f, faces);
        // Hidden faces never enter the grid, so rays cannot find them.
        if (!src->Faces[f].Visible) continue;
        AABoundBox fb{cVec3(1e30f, 1e30f, 1e30f), cVec3(-1e30f, -1e30f, -1e30f)};
        for (unsigned c : Ring(*src, f)) {
            const cVec3 p = PosOf(*src, c) * src->Scale;
            for (int k = 0; k < 3; ++k) fb.Min[k] = std::min(fb.Min[k], p[k]), fb.Max[k] = std::max(fb.Max[k], p[k]);
        }
        // The face index is what the grid stores, and what Scan later hands to ScanRayInArray as a
        // candidate.
        grid.AddAABB(fb, f);
    }
    GlobalBakeScanner = &grid;
    // The grid, octrees, images and globals must all be ready here, as BakeOneFaceProc takes only
    // a face index and reads the rest from them.
    dst->Apply_MT_Operation(0, BakeOneFaceProc, 0, 1);
    // The pointer is dropped before the local grid goes out of scope.
    GlobalBakeScanner = nullptr;
    BakeSrcMesh = BakeDstMesh = nullptr;
    ClearTPRTS();
    global_bk_normals = false;
    // Layer 1 is the one ProjectSurfacePoint writes.
    dst->CurrLayer = 1;
    VolumeObject::ClearAllEstimateStructures();
    SpOcTree::ClearAll();
    CurBTool = nullptr;
}
