// The pixel storage's capture: registering faces in the cells they cover, rasterising the
// paint of a cell's faces (per surface point or per texel), copying texels in UV mode and
// composing the layer planes into plane 0.
#include "paint/layers/PixStorage.h"

#include "framework/platform/cTimer.h"
#include "framework/render/IRenderSystem.h"
#include "paint/layers/PixStorageShared.h"
#include "paint/layers/PointMerger.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"

#include <algorithm>
#include <cmath>

using namespace pixstorage;

namespace {
constexpr int kFacesPerCall = 500;
// A face is dropped when its last cell index exceeds its first by more than this, so one
// registered face adds at most 512 x 512 cells.
constexpr int kMaxCellSpan = 511;
constexpr int kUVCells = 64;

// The stored corners of a face's closed corner list, the repeated first one included.
template <class F>
void ForEachCorner(PolyMesh& mesh, int face, F&& f) {
    // The table holds several corner indices under one face key, and the scan yields them in turn.
    // Indices beyond `UVVerts` are passed over, so a caller may get fewer corners than were
    // stored.
    hash_context ctx;
    mesh.FaceVerts.start_scan(unsigned(face), ctx);
    while (unsigned* corner = mesh.FaceVerts.next(ctx)) {
        if (*corner >= unsigned(mesh.UVVerts.NValues)) continue;
        f(mesh.UVVerts[int(*corner)]);
    }
}

comms::cVec3 VertexOf(PolyMesh& mesh, const VertexUV& corner) {
    // A corner without a valid position stands at the model origin, so callers need no check of
    // their own.
    if (corner.PosIndex < 0 || corner.PosIndex >= mesh.Verts.NValues) return comms::cVec3(0, 0, 0);
    const VertexPos& v = mesh.Verts[corner.PosIndex];
    return comms::cVec3(v.x, v.y, v.z) * mesh.Scale;
}

void FillPixel(PixCell& p, const OneLayerPoint2D& v) {
    // The blue, green, red order of `Color` carries over, and the packed alpha becomes an opacity
    // of 0..1. `ZDepth` stays untouched because `OnPoint` has already set it for the depth test.
    const comms::cVec4 c = DW2V4D(v.Color);
    p.Depth = v.Depth;
    p.Color[0] = c.x;
    p.Color[1] = c.y;
    p.Color[2] = c.z;
    p.Specular = float(v.Specular);
    p.Opacity = c.w / 255;
}
} // namespace

// Registration resumes across calls: `FacesDone` is the index of the next face in `PMS.Faces`, and
// each call continues from there. Only face lists are filled here; pixels follow in `Validate2`.
int PixStorage::UpdateValidation(bool all) {
    if (!LWVTSet || ProjectionChanged(LWVT, Proj)) {
        LWVT = Proj;
        LWVTSet = true;
        // The layer choice is carried over `Clear`, since only the cells built for the old matrix
        // have to go.
        const bool useLayers = UseLayers;
        Clear();
        UseLayers = useLayers;
    }
    int n = PMS.Faces.NValues - FacesDone;
    if (n <= 0) return n;
    float t0 = 0;
    if (!all) {
        n = std::min(n, kFacesPerCall);
        t0 = comms::cTimer::GetTimeMs();
    }
    int handled = 0;
    for (; handled < n; ++handled) {
        const int f = FacesDone + handled;
        // The clock is read once per 16 faces, and not before the first 16, so each call makes
        // progress even when a single face uses up the 5 ms.
        if (!all && handled > 0 && handled % 16 == 0 && comms::cTimer::GetTimeMs() - t0 > 5) break;
        // Faces skipped here or further down still count as handled, so `FacesDone` moves past
        // them and the next call does not meet them again.
        if (!PMS.Faces[f].Visible) continue;
        float x0 = 1e7f, y0 = 1e7f, x1 = -1e7f, y1 = -1e7f;
        bool behind = false, first = true, any = false;
        ForEachCorner(PMS, f, [&](const VertexUV& corner) {
            // The corner list repeats its first corner at the end, so leaving out the first one
            // still visits every corner once.
            if (first) {
                first = false;
                return;
            }
            comms::cVec3 p = GetToScreen(VertexOf(PMS, corner));
            // Bounds are meaningless once a corner lies at or behind the viewer, so the whole face
            // is dropped. The negated comparison catches a NaN depth as well.
            if (!(p.z > 0)) behind = true;
            p *= Scale;
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
            any = true;
        });
        if (behind || !any) continue;
        // Bounds beyond the int range cannot be registered; such a face lies far off-screen.
        if (!(x0 > -2e9f && x1 < 2e9f && y0 > -2e9f && y1 < 2e9f)) continue;
        // The shift divides by the cell side of 32 and rounds down for negative values too: x from
        // 30 to 70 gives cells 0 to 2, and -1 gives cell -1. The bounding box decides, so a cell
        // can list a face that covers none of its pixels.
        const int kx0 = int(x0) >> 5, kx1 = int(x1) >> 5, ky0 = int(y0) >> 5, ky1 = int(y1) >> 5;
        if (kx1 - kx0 > kMaxCellSpan || ky1 - ky0 > kMaxCellSpan) continue;
        // Cell keys are unsigned, so the part left of or above the origin is cut off before the
        // key is built.
        for (int kx = std::max(kx0, 0); kx <= kx1; ++kx)
            for (int ky = std::max(ky0, 0); ky <= ky1; ++ky)
                GetOrAddCell(bi_DWORD{unsigned(kx), unsigned(ky)})->Faces.Add(f);
    }
    FacesDone += handled;
    return handled;
}

void PixStorage::Validate(Rct r) {
    // Negative positions fall into cell 0. The far edge is inclusive: at `Scale` 1, x 50 and width
    // 14 reach 64 / 32 = 2, so cells 1 and 2 are both captured.
    auto K = [&](float v) { return std::max(int(v * Scale), 0) / CellInfo::kSide; };
    for (int kx = K(r.x); kx <= K(r.x + r.width); ++kx) {
        for (int ky = K(r.y); ky <= K(r.y + r.height); ++ky) {
            bi_DWORD key{unsigned(kx), unsigned(ky)};
            Validate2(key);
        }
    }
}

void PixStorage::Validate2(bi_DWORD& key) {
    CellInfo* cell = FindCell(key);
    if (cell == nullptr) return;
    if (UVMode)
        CaptureUVCell(*cell, key);
    else
        CaptureScreenCell(*cell);
    // Set only after the capture has returned. A cell without faces is marked too, though it may
    // have no planes.
    cell->Valid = true;
}

// Faces are drawn whole, so `OnPoint` also writes into neighbouring cells, and `Rendered` keeps
// those from drawing the same face again. Only this cell's plane 0 is composed here; a neighbour
// composes its own when it is captured.
void PixStorage::CaptureScreenCell(CellInfo& cell) {
    ClipX1 = int(InitVP.width * Scale);
    ClipY1 = int(InitVP.height * Scale);
    if (cell.Faces.NValues == 0) return;
    if (cell.Pixels == nullptr) AllocatePlanes(cell);
    for (int i = 0; i < cell.Faces.NValues; ++i) {
        const int f = cell.Faces[i];
        if (f < 0 || f >= PMS.Faces.NValues) continue;
        // Faces with a per-texel store are sampled from it by texture coordinate; the others are
        // drawn from their own point grid.
        if (ModelPointsScope::StoreOfFace(&PMS, f) != nullptr)
            RenderFace2(&PMS, f);
        else
            RenderFace(&PMS, f);
    }
    if (UseLayers) ComposePlane0(cell, cell.Faces[cell.Faces.NValues - 1]);
}

void PixStorage::CaptureUVCell(CellInfo& cell, bi_DWORD key) {
    // The key counts cells, so key (2, 1) starts at texel (64, 32).
    const int px0 = int(key.a) * CellInfo::kSide, py0 = int(key.b) * CellInfo::kSide;
    if (ModelPointsScope* mps = PMS.GetMPS(RenderTarget)) {
        DynArray<int, 15> layers;
        VisibleLayerList(*this, layers);
        for (int i = 0; i < layers.NValues; ++i) {
            CapturePlane = UseLayers ? i + 1 : 0;
            for (int r = 0; r < CellInfo::kSide; ++r) {
                for (int c = 0; c < CellInfo::kSide; ++c) {
                    MapQuadRef ref(layers[i]);
                    // A texel without a layer block is left as it is, which for a fresh cell means
                    // the defaults of `PixCell`.
                    if (!mps->GetQuadRef(ref, px0 + c, py0 + r, false, false, false) || ref.LayerBlock == nullptr) continue;
                    if (PixCell* p = PixelOfPlane(unsigned(px0 + c), unsigned(py0 + r), CapturePlane))
                        FillPixel(*p, ref.LayerBlock->Points[ref.Index]);
                }
            }
        }
        CapturePlane = 0;
        if (UseLayers && cell.Pixels != nullptr) ComposePlane0(cell, 0);
    }
    if (TexW <= 0 || TexH <= 0) return;
    // Converts the cell's first and last texel into rows of the 64 x 64 face lookup grid. With
    // `TexH` 1024 and `py0` 32, rows 32 / 1024 * 64 = 2 to 63 / 1024 * 64 = 3 are searched.
    const int gy0 = int(std::floor(py0 / TexH * kUVCells)), gy1 = int(std::floor((py0 + 31) / TexH * kUVCells));
    const int gx0 = int(std::floor(px0 / TexW * kUVCells)), gx1 = int(std::floor((px0 + 31) / TexW * kUVCells));
    for (int gy = gy0; gy <= gy1; ++gy) {
        for (int gx = gx0; gx <= gx1; ++gx) {
            hash_context ctx;
            // Grid indices past the texture edge wrap around, so column 65 reads column 1.
            PMS.UVCellFaces.start_scan(bi_DWORD{unsigned(gx % kUVCells), unsigned(gy % kUVCells)}, ctx);
            while (unsigned* f = PMS.UVCellFaces.next(ctx)) {
                if (*f >= unsigned(PMS.Faces.NValues)) continue;
                const OneFace& face = PMS.Faces[int(*f)];
                // Faces with a store are left out because the texel copy above serves them. A face
                // met again in another grid cell is stopped by `Rendered`.
                if (face.RTIdx != RenderTarget || ModelPointsScope::StoreOfFace(&PMS, int(*f)) != nullptr) continue;
                RenderFace(&PMS, int(*f));
            }
        }
    }
}

// One merger, prepared for a single face, serves the whole cell. It is reset for each pixel, and
// the layers are then applied from the bottom up.
void PixStorage::ComposePlane0(CellInfo& cell, int face) {
    PointMerger m;
    m.PrepareForFace(face);
    // Depth is measured along the x axis: a displacement (d, 0, 0) counts as depth d.
    SurfPoint3D axis{};
    axis.N = comms::cVec3(1, 0, 0);
    m.Points = &axis;
    m.W = m.H = m.WH = 1;
    PixCell* plane0 = cell.Pixels;
    for (int i = 0; i < CellInfo::kCellPixels; ++i) {
        m.PrepareForPoint(0);
        OneLayerPoint neutral{comms::cVec3(0, 0, 0), 0x808080u, 0, 0};
        // Layer 0 is fed a neutral mid-grey point without displacement or opacity, so the planes
        // are merged on top of a defined base.
        if (PMS.Layers.NValues > 0) m.ApplyLayerPoint(&neutral, PMS.Layers[0], 0, true);
        int k = 0;
        // `k` counts visible layers just as the plane list does: with layers 1 and 3 visible and 2
        // hidden, layer 3 reads plane 2, whose pixel 5 is at index 2 * 1024 + 5 = 2053. The break
        // keeps the index inside the allocated planes if more layers are visible now.
        for (int l = FirstLayer; l < PMS.Layers.NValues; ++l) {
            OneLayerInfo* layer = PMS.Layers[l];
            if (!layer->Visible) continue;
            ++k;
            if (k > cell.LayerIDs.NValues) break;
            const PixCell& p = cell.Pixels[size_t(k) * CellInfo::kCellPixels + i];
            OneLayerPoint v{comms::cVec3(p.Depth, 0, 0),
                            V4D2DW(comms::cVec4(p.Color[0], p.Color[1], p.Color[2], p.Specular)), p.Opacity, 0};
            m.ApplyLayerPoint(&v, layer, 0, true);
        }
        PixCell& out = plane0[i];
        out.Color[0] = m.Color.x;
        out.Color[1] = m.Color.y;
        out.Color[2] = m.Color.z;
        out.Specular = m.Color.w;
        out.Depth = m.Disp.x;
        out.Opacity = m.Opacity;
        // Any value other than `kEmptyZ` marks the pixel as filled, so after composing no pixel of
        // plane 0 counts as empty.
        out.ZDepth = 0;
    }
}

void PixStorage::RenderFace(PolyMesh* mesh, int face) {
    if (Rendered.get(unsigned(face), 0, false) != nullptr) return;
    // Entered before drawing and shared with `RenderFace2`, so a face listed in many cells is
    // drawn once for all of them.
    Rendered.add(unsigned(face), unsigned(face));
    // A null store makes `OnPoint` blend the `Vert` arrays instead of sampling texels.
    CurMPS = nullptr;
    OneFace& F = mesh->Faces[face];
    DynArray<int, 15>& layers = LToRender[0];
    VisibleLayerList(*this, layers);
    const int W = F.TexW, H = F.TexH;
    comms::cVec2 uvc[4];
    if (UVMode) {
        int n = 0;
        ForEachCorner(*mesh, face, [&](const VertexUV& corner) {
            if (n < 4) uvc[n++] = comms::cVec2(corner.u * TexW, corner.v * TexH);
        });
        // The closing corner counts here: a triangle a, b, c, a also yields four entries, with
        // `uvc[3]` equal to a.
        if (n < 4) return;
    }
    for (int li = 0; li < layers.NValues && F.Points != nullptr && W > 0 && H > 0; ++li) {
        CapturePlane = li + 1;
        const int layerID = layers[li];
        // The stroke history holds the current layer's paint before the stroke; other layers
        // are not painted by a stroke and read as they stand.
        const bool withHistory = layerID == mesh->CurrLayer;
        // Quads span neighbouring grid points and start at -1, so they reach one point beyond each
        // border and close the gap to the adjoining faces. `GetPoint` reports which face owns such
        // a point.
        for (int r = -1; r < H; ++r) {
            for (int c = -1; c < W; ++c) {
                PointInfo q[4] = {mesh->GetPoint(unsigned(face), c, r, nullptr, true),
                                  mesh->GetPoint(unsigned(face), c + 1, r, nullptr, true),
                                  mesh->GetPoint(unsigned(face), c, r + 1, nullptr, true),
                                  mesh->GetPoint(unsigned(face), c + 1, r + 1, nullptr, true)};
                if (!q[0].Point || !q[1].Point || !q[2].Point || !q[3].Point) continue;
                comms::cVec3 pos[4];
                comms::cVec4 col[4];
                float op[4], dep[4];
                for (int k = 0; k < 4; ++k) {
                    if (UVMode) {
                        const int gc = c + (k & 1), gr = r + (k >> 1);
                        // Points sit at the centres of their grid squares, hence the half step.
                        // The position is then bilinear between the corners; s = t = 1 lands on
                        // `uvc[2]`.
                        const float s = (gc + 0.5f) / W, t = (gr + 0.5f) / H;
                        const comms::cVec2 p = uvc[0] + (uvc[1] - uvc[0]) * s + (uvc[3] - uvc[0]) * t +
                                               (uvc[2] - uvc[1] - uvc[3] + uvc[0]) * (s * t);
                        pos[k] = comms::cVec3(p.x, p.y, 0);
                    } else {
                        pos[k] = GetToScreen(q[k].Point->Pos * mesh->Scale) * Scale;
                    }
                    OneLayerPoint v = OneLayerPoint::Fresh();
                    const OneLayerPoint* src = nullptr;
                    const unsigned pf = q[k].Face;
                    // Row-major index in the grid of the face that owns the point, which need not
                    // be `face`.
                    const int idx = q[k].Y * q[k].W + q[k].X;
                    if (withHistory)
                        if (const OneLayerPoint* h = mesh->GetFaceHistory(pf, nullptr)) src = h + idx;
                    if (src == nullptr)
                        if (const OneFaceLayer* e = mesh->GetSomeLayer(int(pf), layerID, false))
                            if (e->Points != nullptr) src = e->Points + idx;
                    if (src != nullptr) v = *src;
                    col[k] = DW2V4D(v.Color);
                    op[k] = v.Opacity;
                    // Depth is the part of the displacement along the point's normal; sideways
                    // movement is lost.
                    dep[k] = comms::cVec3::Dot(q[k].Point->N, v.Disp);
                }
                // Both triangles share the diagonal from point 1 to point 2, so together they
                // cover the quad.
                const int tri[2][3] = {{0, 1, 2}, {3, 1, 2}};
                for (const auto& t : tri) {
                    for (int k = 0; k < 3; ++k) {
                        VertColor[k] = col[t[k]];
                        VertOpacity[k] = op[t[k]];
                        VertDepth[k] = dep[t[k]];
                    }
                    Rasterize(pos[t[0]], pos[t[1]], pos[t[2]]);
                }
            }
        }
    }
    CapturePlane = 0;
}

void PixStorage::RenderFace2(PolyMesh* mesh, int face) {
    if (Rendered.get(unsigned(face), 0, false) != nullptr) return;
    Rendered.add(unsigned(face), unsigned(face));
    DynArray<int, 15>& layers = LToRender[1];
    VisibleLayerList(*this, layers);
    ModelPointsScope* store = ModelPointsScope::StoreOfFace(mesh, face);
    struct Corner {
        comms::cVec2 uv;
        comms::cVec3 scr;
    };
    DynArray<Corner, 15> corners;
    ForEachCorner(*mesh, face, [&](const VertexUV& corner) {
        corners.Add(Corner{comms::cVec2(corner.u, corner.v), GetToScreen(VertexOf(*mesh, corner)) * Scale});
    });
    for (int li = 0; li < layers.NValues; ++li) {
        CapturePlane = li + 1;
        CaptureLayer = layers[li];
        if (store != nullptr) CurMPS = store;
        // Draws a fan around corner 0. The closed list makes the last triangle end on its own
        // origin, so it has no area.
        for (int k = 2; k < corners.NValues; ++k) {
            const Corner &o = corners[0], &b = corners[k - 1], &c = corners[k];
            TexMap[0] = o.uv.x;
            TexMap[1] = o.uv.y;
            TexMap[2] = b.uv.x - o.uv.x;
            TexMap[3] = b.uv.y - o.uv.y;
            TexMap[4] = c.uv.x - o.uv.x;
            TexMap[5] = c.uv.y - o.uv.y;
            Rasterize(o.scr, b.scr, c.scr);
        }
    }
    CurMPS = nullptr;
    CapturePlane = 0;
}

void PixStorage::OnPoint(int x, int y, float z, float a, float b) {
    if (!UVMode && (x < ClipX0 || x >= ClipX1 || y < ClipY0 || y >= ClipY1)) return;
    PixCell* p = PixelOfPlane(unsigned(x), unsigned(y), CapturePlane);
    // On equal depth the later point wins, which matters in UV mode, where `RenderFace` gives
    // every vertex z 0. A NaN depth is rejected. Each plane has its own `ZDepth`, so layers do not
    // hide one another.
    if (p == nullptr || !(z <= p->ZDepth)) return;
    p->ZDepth = z;
    if (CurMPS != nullptr) {
        const float u = TexMap[0] + a * TexMap[2] + b * TexMap[4];
        const float v = TexMap[1] + a * TexMap[3] + b * TexMap[5];
        OneLayerPoint2D s{};
        CurMPS->GetInterpLayer(u, v, CaptureLayer, &s, false);
        FillPixel(*p, s);
        return;
    }
    // `a` and `b` are the weights of the second and third vertex: values 10, 20, 40 with a = 0.5
    // and b = 0.25 give 10 + 5 + 7.5 = 22.5.
    auto mix = [&](float A0, float A1, float A2) { return A0 + a * (A1 - A0) + b * (A2 - A0); };
    p->Depth = mix(VertDepth[0], VertDepth[1], VertDepth[2]);
    p->Opacity = mix(VertOpacity[0], VertOpacity[1], VertOpacity[2]);
    for (int i = 0; i < 3; ++i) p->Color[i] = mix(VertColor[0][i], VertColor[1][i], VertColor[2][i]);
    p->Specular = mix(VertColor[0].w, VertColor[1].w, VertColor[2].w);
}
