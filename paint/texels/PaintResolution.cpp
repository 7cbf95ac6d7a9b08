// Changing the paint detail of a render target: a texel store is rebuilt at the target's
// texture size and the painting carried across; surface-point grids are resized towards a
// number of points, every layer and the points resampled, and the displacement smoothed where
// the grids grew.
#include "framework/render/IRenderSystem.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/GridSizeCap.h"
#include "paint/texels/ModelPointsScope.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// The four texel-space corners of a four-cornered face; false for any other face.
bool QuadCorners(PolyMesh& m, int face, const MRenderTarget& rt, comms::cVec2 (&p)[4]) {
    DynArray<unsigned int, 15> ring;
    if (m.GetFaceVerts(unsigned(face), ring) != 4) return false;
    for (int k = 0; k < 4; ++k) {
        const VertexUV& c = m.UVVerts[int(ring[k])];
        p[k] = comms::cVec2(c.u * float(rt.rtSizeX), c.v * float(rt.rtSizeY));
    }
    return true;
}

float Dist(const comms::cVec2& a, const comms::cVec2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// One face of the target with its corners and its new grid size.
struct SizedFace {
    int Face;
    bool Quad;
    comms::cVec2 P[4];
    int W = 0, H = 0;
};

// Sizes every face for cell size f; the total number of points. `capped` tells whether every
// four-cornered face met the point limit.
long long SizeFaces(std::vector<SizedFace>& faces, float f, bool& capped) {
    long long total = 0;
    capped = true;
    for (SizedFace& s : faces) {
        if (!s.Quad) {
            s.W = s.H = 0;
            continue;
        }
        const double w = 0.5 * (Dist(s.P[0], s.P[1]) + Dist(s.P[3], s.P[2])) / f;
        const double h = 0.5 * (Dist(s.P[1], s.P[2]) + Dist(s.P[0], s.P[3])) / f;
        s.W = w < 1e9 ? int(w) : 1000000000;
        s.H = h < 1e9 ? int(h) : 1000000000;
        capped = capped && static_cast<long long>(s.W) * s.H > kMaxFacePoints;
        CapGridSize(s.W, s.H);
        total += static_cast<long long>(s.W) * s.H;
    }
    return total;
}

float CellSize(double area, long long t) {
    const float f = t > 0 ? float(std::sqrt(area / double(t))) : 0.0f;
    return f > 0 && std::isfinite(f) ? f : 1.0f;
}

struct Sample {
    float Fx, Fy;
    int X0, Y0;
};

// Where new point (i, j) of a w x h grid reads the old grid of ow x oh.
Sample SampleAt(int i, int j, int w, int h, int ow, int oh) {
    const float sx = (float(i) + 0.5f) / float(w) * float(ow) - 0.5f;
    const float sy = (float(j) + 0.5f) / float(h) * float(oh) - 0.5f;
    const float x0 = std::floor(sx), y0 = std::floor(sy);
    return Sample{sx - x0, sy - y0, int(x0), int(y0)};
}

float Blend(float s00, float s10, float s01, float s11, float fx, float fy) {
    return s00 + (s10 - s00) * fx + (s01 - s00) * fy + (s00 + s11 - s10 - s01) * fx * fy;
}

// The layer value at an old grid point reached across edges; a face without values of the
// layer counts as fresh values.
OneLayerPoint ValueAt(PolyMesh& m, const PointInfo& p, int layer) {
    if (p.Point == nullptr) return OneLayerPoint::Fresh();
    const OneFaceLayer* l = m.GetSomeLayer(int(p.Face), layer, false);
    return l != nullptr ? l->Points[p.X + p.Y * p.W] : OneLayerPoint::Fresh();
}

OneLayerPoint BlendValues(const OneLayerPoint (&v)[4], float fx, float fy) {
    OneLayerPoint out{};
    const auto b = [&](auto get) { return Blend(get(v[0]), get(v[1]), get(v[2]), get(v[3]), fx, fy); };
    out.Disp = comms::cVec3(b([](const OneLayerPoint& p) { return p.Disp.x; }), b([](const OneLayerPoint& p) { return p.Disp.y; }),
                            b([](const OneLayerPoint& p) { return p.Disp.z; }));
    out.Opacity = b([](const OneLayerPoint& p) { return p.Opacity; });
    out.Emboss = b([](const OneLayerPoint& p) { return p.Emboss; });
    out.Color = 0;
    for (int k = 0; k < 4; ++k) {
        const float c = b([k](const OneLayerPoint& p) { return float((p.Color >> (8 * k)) & 0xFF); });
        out.Color |= unsigned(c < 0 ? 0 : c > 255 ? 255 : c) << (8 * k);
    }
    return out;
}

// The four old points around new point (i, j) of a face.
void Around(PolyMesh& m, int face, const Sample& s, PointInfo (&p)[4]) {
    p[0] = m.GetPoint2(unsigned(face), s.X0, s.Y0);
    p[1] = m.GetPoint2(unsigned(face), s.X0 + 1, s.Y0);
    p[2] = m.GetPoint2(unsigned(face), s.X0, s.Y0 + 1);
    p[3] = m.GetPoint2(unsigned(face), s.X0 + 1, s.Y0 + 1);
}

// Progress over the handled faces, shown every 2048 of them.
struct Progress {
    int Done = 0, Total = 1;
    void Step() {
        if (++Done % 2048 == 1023) BasicTool::ShowProgress(Done, Total, TextManager::GetText("RESIZING_OBJ"));
    }
};

// The layer ids to resample: the stack's in its order, then any other id a face holds, so that
// no face keeps values of its old grid size.
std::vector<int> LayerIds(PolyMesh& m, const std::vector<SizedFace>& faces) {
    std::vector<int> ids;
    const auto add = [&](int id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    };
    for (int li = 0; li < m.Layers.NValues; ++li) add(m.Layers[li]->LayerID);
    for (const SizedFace& s : faces) {
        const OneFace& f = m.Faces[s.Face];
        for (int k = 0; k < f.NumLayers; ++k) add(f.Layers[k].LayerID);
    }
    return ids;
}

void ResampleLayers(PolyMesh& m, std::vector<SizedFace>& faces, Progress& progress) {
    const int kept = m.CurrLayer;
    for (const int id : LayerIds(m, faces)) {
        m.CurrLayer = id;
        std::vector<OneLayerPoint*> made(faces.size(), nullptr);
        for (size_t k = 0; k < faces.size(); ++k) {
            const SizedFace& s = faces[k];
            const OneFace& f = m.Faces[s.Face];
            if (m.GetSomeLayer(s.Face, id, false) == nullptr || s.W == 0) continue;
            progress.Step();
            OneLayerPoint* out = new OneLayerPoint[size_t(s.W) * size_t(s.H)];
            for (int j = 0; j < s.H; ++j)
                for (int i = 0; i < s.W; ++i) {
                    const Sample at = SampleAt(i, j, s.W, s.H, f.TexW, f.TexH);
                    PointInfo p[4];
                    Around(m, s.Face, at, p);
                    const OneLayerPoint v[4] = {ValueAt(m, p[0], id), ValueAt(m, p[1], id), ValueAt(m, p[2], id),
                                                ValueAt(m, p[3], id)};
                    out[i + j * s.W] = BlendValues(v, at.Fx, at.Fy);
                }
            made[k] = out;
        }
        for (size_t k = 0; k < faces.size(); ++k) {
            OneFaceLayer* l = m.GetSomeLayer(faces[k].Face, id, false);
            if (l == nullptr) continue;
            if (made[k] == nullptr) {
                m.DelLayerOnFace(faces[k].Face, id);
                continue;
            }
            delete[] l->Points;
            l->Points = made[k];
        }
    }
    m.CurrLayer = kept;
}

void ResamplePoints(PolyMesh& m, std::vector<SizedFace>& faces) {
    std::vector<SurfPoint3D*> made(faces.size(), nullptr);
    for (size_t k = 0; k < faces.size(); ++k) {
        const SizedFace& s = faces[k];
        if (s.W == 0) continue;
        const OneFace& f = m.Faces[s.Face];
        SurfPoint3D* out = new SurfPoint3D[size_t(s.W) * size_t(s.H)]();
        for (int j = 0; j < s.H; ++j)
            for (int i = 0; i < s.W; ++i) {
                const Sample at = SampleAt(i, j, s.W, s.H, f.TexW, f.TexH);
                PointInfo p[4];
                Around(m, s.Face, at, p);
                SurfPoint3D* q[4];
                for (int c = 0; c < 4; ++c) q[c] = p[c].Point != nullptr ? p[c].Point : p[0].Point;
                if (q[0] == nullptr) continue;
                SurfPoint3D& o = out[i + j * s.W];
                const auto b = [&](auto get) { return Blend(get(*q[0]), get(*q[1]), get(*q[2]), get(*q[3]), at.Fx, at.Fy); };
                o.BaseN = comms::cVec3(b([](const SurfPoint3D& v) { return v.BaseN.x; }),
                                       b([](const SurfPoint3D& v) { return v.BaseN.y; }),
                                       b([](const SurfPoint3D& v) { return v.BaseN.z; }));
                o.Freeze = b([](const SurfPoint3D& v) { return v.Freeze; });
            }
        made[k] = out;
    }
    for (size_t k = 0; k < faces.size(); ++k) {
        OneFace& f = m.Faces[faces[k].Face];
        delete[] f.Points;
        f.Points = made[k];
        f.TexW = short(faces[k].W);
        f.TexH = short(faces[k].H);
        if (made[k] == nullptr) {
            while (f.NumLayers > 0) m.DelLayerOnFace(faces[k].Face, f.Layers[0].LayerID);
        }
    }
}

// One pass of averaging every point's depth with its four grid neighbours, in place.
void SmoothDepth(PolyMesh& m, const std::vector<SizedFace>& faces, Progress& progress) {
    const int kept = m.CurrLayer;
    for (const SizedFace& s : faces) {
        OneFace& f = m.Faces[s.Face];
        if (f.Points == nullptr) continue;
        progress.Step();
        for (int y = 0; y < f.TexH; ++y)
            for (int x = 0; x < f.TexW; ++x) {
                const PointInfo p[5] = {m.GetPoint2(unsigned(s.Face), x - 1, y), m.GetPoint2(unsigned(s.Face), x + 1, y),
                                        m.GetPoint2(unsigned(s.Face), x, y - 1), m.GetPoint2(unsigned(s.Face), x, y + 1),
                                        m.GetPoint2(unsigned(s.Face), x, y)};
                for (int li = 0; li < f.NumLayers; ++li) {
                    const int id = f.Layers[li].LayerID;
                    m.CurrLayer = id;
                    comms::cVec3 sum(0, 0, 0);
                    int n = 0;
                    for (const PointInfo& q : p) {
                        const OneFaceLayer* l = q.Point != nullptr ? m.GetSomeLayer(int(q.Face), id, false) : nullptr;
                        if (l == nullptr) continue;
                        sum += l->Points[q.X + q.Y * q.W].Disp;
                        ++n;
                    }
                    if (n > 0) f.Layers[li].Points[x + y * f.TexW].Disp = sum * (1.0f / float(n));
                }
            }
    }
    m.CurrLayer = kept;
}

void ResizeGrids(PolyMesh& m, int total, int target) {
    const MRenderTarget& rt = *m.RenderTargets[target];
    std::vector<SizedFace> faces;
    long long present = 0;
    double area = 0;
    long long layerCount = 0;
    for (int i = 0; i < m.Faces.NValues; ++i) {
        const OneFace& f = m.Faces[i];
        if (f.RTIdx != target) continue;
        SizedFace s{i, false, {}};
        s.Quad = QuadCorners(m, i, rt, s.P);
        present += static_cast<long long>(f.TexW) * f.TexH;
        layerCount += f.NumLayers;
        if (s.Quad) {
            area += ((Dist(s.P[0], s.P[3]) + Dist(s.P[1], s.P[2])) / 2) * ((Dist(s.P[0], s.P[1]) + Dist(s.P[2], s.P[3])) / 2);
        }
        faces.push_back(s);
    }
    if (faces.empty()) return;
    const bool grow = total == 0;
    long long t = grow ? present : total;
    const bool resize = present != 0 && (grow || std::llabs(t - present) > 5000);
    int passes = 0;
    if (resize) {
        bool capped = false;
        long long points = SizeFaces(faces, CellSize(area, t), capped);
        // Growing towards the present count; once every face is capped it cannot grow further
        // (and a count below 30 still grows by one point at a time).
        while (grow && points < present && !capped) {
            t += t / 30 > 0 ? t / 30 : 1;
            points = SizeFaces(faces, CellSize(area, t), capped);
        }
        m.TotalPoints = int(points);
        const double ratio = std::sqrt(double(t / present)) - 1;
        passes = ratio > 0 ? int(ratio) : 0;
        // Undo records and stroke backups are laid out for the old grid sizes.
        UndoMaster::RemoveAllFromDisk();
        m.FreeUndoHistory();
        Progress progress;
        progress.Total = int(2 * faces.size() + size_t(passes) * size_t(m.Faces.NValues) + size_t(layerCount));
        ResampleLayers(m, faces, progress);
        ResamplePoints(m, faces);
        for (int k = 0; k < passes; ++k) SmoothDepth(m, faces, progress);
        for (const SizedFace& s : faces) {
            progress.Step();
            m.CalcFaceAttributesWithLayers(s.Face);
        }
    }
    for (const SizedFace& s : faces) {
        if (resize) m.CreateFaceNormals(s.Face, false);
        m.AddDirtyFace(unsigned(s.Face));
    }
}

// Rebuilds the target's texel store at its texture size; the old store, when kept, is returned
// for the caller to destroy.
ModelPointsScope* RebuildStore(PolyMesh& m, int target, bool keepOld) {
    // The store's texel frames are built from the corners' tangent frames.
    if (PaintMeshHooks::CreateTangentSpace != nullptr) PaintMeshHooks::CreateTangentSpace(m);
    MRenderTarget& rt = *m.RenderTargets[target];
    ModelPointsScope* old = rt.Store;
    ModelPointsScope* made = new ModelPointsScope;
    made->Width = rt.rtSizeX;
    made->Height = rt.rtSizeY;
    made->Mesh = &m;
    rt.Store = made;
    if (rt.ColorTexture != -1) IRS->DeleteTexture(rt.ColorTexture);
    if (rt.NormalTexture != -1) IRS->DeleteTexture(rt.NormalTexture);
    rt.UseExternalTexture = true;
    made->CreateTextures(rt.rtSizeX, rt.rtSizeY);
    made->CreateFromMesh(&m, target, true);
    rt.ColorTexture = made->ColorRT;
    rt.NormalTexture = made->NormalRT;
    hash_context ctx;
    ModelPointsScope::ReUVHash.start_scan(ctx);
    const bool reUV = ModelPointsScope::ReUVHash.next(ctx) != nullptr;
    if (old != nullptr) old->ColorRT = old->NormalRT = -1;
    // Without a re-UV table the painting comes from the old store, with one from the stores
    // it names.
    if (reUV) {
        made->ResizeTo(made);
    } else if (old != nullptr) {
        old->ResizeTo(made);
    }
    if (keepOld) return old;
    delete old;
    return nullptr;
}

void ResizeTarget(PolyMesh& m, int total, int target, std::vector<ModelPointsScope*>* noted) {
    if (target < 0 || target >= m.RenderTargets.NValues || m.RenderTargets[target] == nullptr) return;
    if (m.RenderTargets[target]->Store != nullptr || total == -1) {
        ModelPointsScope* old = RebuildStore(m, target, noted != nullptr);
        if (noted != nullptr && old != nullptr) noted->push_back(old);
    } else {
        ResizeGrids(m, total, target);
    }
}

} // namespace

void PolyMesh::ResizeMesh(int total, int target) {
    if (target != -1) {
        ResizeTarget(*this, total, target, nullptr);
        return;
    }
    std::vector<ModelPointsScope*> noted;
    for (int t = 0; t < RenderTargets.NValues; ++t) ResizeTarget(*this, total, t, &noted);
    for (ModelPointsScope* s : noted) delete s;
    ModelPointsScope::ReUVHash.reset();
}
