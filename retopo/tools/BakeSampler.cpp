// Per-texel sampling of the bake and the bands of rows it runs in.
#include "retopo/tools/BakeSampler.h"

#include "MC/picking/SpOcTree.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "paint/brush/TexturePattern.h"
#include "framework/core/cVec4.h"
#include "framework/platform/cThread.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelRecords.h"
#include "retopo/tools/BakeTextureTool.h"
#include "tools/geometry/OcScan.h"
#include "tools/io/FaceSampling.h"
#include "ui/options/AppOptions.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <cmath>

using comms::cVec3;

namespace {

constexpr unsigned kNoFace = 0xFFFFFFFFu;
// A band owns its rows alone, so bands can write the shared output buffers without locks.
constexpr int kRowsPerBand = 8;

// The low byte is repeated in three channels under full alpha: 0x40 gives 0xFF404040. Values above
// 255 wrap, they are not clamped.
unsigned Grey(int s) { return 0xFF000000u + unsigned(s & 0xFF) * 0x010101u; }

unsigned WorldTexel(const cVec3& n) {
    // Components from -1 to 1 map to 1 to 255 with 0 at 128, so the normal (0, 0, 1) gives 128,
    // 128, 255.
    return V4D2DW(comms::cVec4(127 * n.x + 128, 127 * n.y + 128, 127 * n.z + 128, 255));
}

cVec3 Unit(cVec3 v) {
    if (v.Length() > 0) v.Normalize();
    return v;
}

cVec3 Blend(const cVec3& a, const cVec3& b, const cVec3& c, float wb, float wc) {
    // The weight of a is what remains, 1 - wb - wc, so the corners come back exactly at (0, 0),
    // (1, 0) and (0, 1).
    return a + (b - a) * wb + (c - a) * wc;
}

bool Listed(const DynArray<int, 15>& list, int face) {
    for (int i = 0; i < list.NValues; ++i)
        if (list[i] == face) return true;
    return false;
}

// The edge neighbours of every face listed now, each once (first, fourth, second, third).
void GrowByNeighbours(DynArray<int, 15>& list) {
    // The count is taken before the loop, so one call adds a single ring of neighbours and faces
    // added here wait for the next call.
    const int count = list.NValues;
    static const int kOrder[4] = {0, 3, 1, 2};
    for (int i = 0; i < count; ++i) {
        const int f = list[i];
        if (f < 0 || f >= PMS.Faces.NValues) continue;
        for (int k : kOrder) {
            const unsigned n = PMS.Faces[f].Neib[k];
            if (n == kNoFace || Listed(list, int(n))) continue;
            list.Add(int(n));
        }
    }
}

} // namespace

unsigned TangentTexel(const cVec3& n, const cVec3& T, const cVec3& B, const cVec3& N, bool maya) {
    const float b = cVec3::Dot(B, n);
    // A normal equal to N gives 255, 128, 128 in this argument order. The flag flips only the B
    // part: 0.6 along B gives 204.2 with maya set and 51.8 without.
    return V4D2DW(comms::cVec4(127 * cVec3::Dot(N, n) + 128, 127 * (maya ? b : -b) + 128, 127 * cVec3::Dot(T, n) + 128,
                               255));
}

// Only the settings are copied. Triangle, patch, candidates and row range stay with each
// rasteriser, while the output buffers and the grid are shared through pointers.
void BakeRastr::CopySettings(const BakeRastr& from) {
    VerticesOnly = from.VerticesOnly;
    Out = from.Out;
    InScanDepth = from.InScanDepth;
    OutScanDepth = from.OutScanDepth;
    Grid = from.Grid;
    SameSubObject = from.SameSubObject;
}

void BakeRastr::WriteEmpty(int index) {
    // A null buffer means that map is not wanted, here and in the sampling code.
    if (Out.Color != nullptr) Out.Color[index] = kEmptyColor;
    if (Out.Specular != nullptr) Out.Specular[index] = kEmptyColor;
    if (Out.WorldNormal != nullptr) Out.WorldNormal[index] = kEmptyNormal;
    if (Out.TangentNormal != nullptr) Out.TangentNormal[index] = kEmptyNormal;
    if (Out.Displacement != nullptr) Out.Displacement[index] = kEmptyDisplacement;
}

// A miss returns false before anything is written, so OnPoint can widen the candidates and try
// again, or keep the voxel result.
bool BakeRastr::SamplePolygon(int index, const cVec3& P, const cVec3& N, const cVec3& S, float limit, float wb,
                              float wc) {
    cVec3 hit, faceNormal;
    unsigned face = kNoFace;
    Vector2D local{0, 0}, tex{0, 0};
    if (!PMS.ScanRayInArray(P, N, hit, face, &local, Candidates, global_bf_hull, &tex, &faceNormal, limit, InScanDepth,
                            OutScanDepth) ||
        face == kNoFace || face >= unsigned(PMS.Faces.NValues))
        return false;
    const OneFace& f = PMS.Faces[int(face)];
    cVec3 Q, n;
    unsigned colour = kEmptyNormal;
    unsigned alpha = 255;
    int specular = 0;
    ModelPointsScope* store = PMS.GetMPS(f.RTIdx);
    if (store != nullptr) {
        LayersSumm sum{};
        store->GetInterpLayersSumm(tex.x, tex.y, &sum);
        const comms::cVec2 nxy = store->GetInterpNXNY(tex.x, tex.y);
        // The missing component follows from unit length: (0.6, 0) gives 0.8. The max guards the
        // square root when interpolation makes the pair too long.
        const float nz = std::sqrt(std::max(0.0f, 1 - nxy.x * nxy.x - nxy.y * nxy.y));
        cVec3 T, B, Ns;
        store->GetTBN(int(face), tex.x, tex.y, T, B, Ns);
        n = Unit(Ns * nz - T * nxy.x - B * nxy.y);
        Q = P + N * sum.Depth;
        colour = sum.Color;
        alpha = sum.Color >> 24;
        specular = sum.Specular;
    } else if (f.Points != nullptr) {
        unsigned char opacity = 0;
        GetInterpSurfPoint(PMS, int(face), local.x, local.y, &Q, &n, &colour, &opacity);
        n = Unit(n);
        alpha = opacity;
        // For surface points the top byte of the colour is specular, and the alpha comes from the
        // separate opacity.
        specular = int(colour >> 24);
    } else {
        Q = hit / PMS.Scale;
        n = Unit(faceNormal);
        // A face without paint of its own: its render target's image, else neutral grey.
        if (TexturePattern* pattern = CurBTool != nullptr ? CurBTool->PatternOf(f.RTIdx) : nullptr)
            colour = V4D2DW(pattern->getPixelUV(tex.x, 1 - tex.y));
        alpha = 255;
    }
    if (Out.Color != nullptr) Out.Color[index] = (alpha << 24) | (colour & 0xFFFFFFu);
    if (Out.Specular != nullptr) Out.Specular[index] = Grey(specular);
    if (Out.WorldNormal != nullptr) Out.WorldNormal[index] = WorldTexel(n);
    if (Out.TangentNormal != nullptr) {
        // The tangent frame is that of the target triangle, blended at this texel, while n comes
        // from the mesh that was hit.
        const cVec3 T = Unit(Blend(Tri[0].T, Tri[1].T, Tri[2].T, wb, wc));
        const cVec3 B = Unit(Blend(Tri[0].B, Tri[1].B, Tri[2].B, wb, wc));
        Out.TangentNormal[index] = TangentTexel(n, T, B, N, AppOptions::NormalmapExportType == 1);
    }
    if (Out.Displacement != nullptr) Out.Displacement[index] = cVec3::Dot(Q - S, N);
    return true;
}

void BakeRastr::OnPoint(int x, int y, float, float wb, float wc) {
    // A face that crosses several bands is rasterised in each of them, and this row test lets each
    // band write only its own part. Without it two threads could write the same texel.
    if (x < 0 || y < 0 || x >= Out.W || y >= Out.H || y < RowBegin || y >= RowEnd) return;
    const int index = y * Out.W + x;
    const cVec3 P = Blend(Tri[0].P, Tri[1].P, Tri[2].P, wb, wc);
    const cVec3 N = Unit(Blend(Tri[0].N, Tri[1].N, Tri[2].N, wb, wc));
    float s = wb, t = wb + wc;
    // The two triangles of a quad share one patch. The first, corners 0, 1, 2, maps to (0, 0), (1,
    // 0), (1, 1); the second, corners 0, 2, 3, maps to (0, 0), (1, 1), (0, 1). So wc = 1 in the
    // second gives s = 0, t = 1, which is corner 3.
    if (TriIndex == 0) {
        s = wb + wc;
        t = wc;
    }
    // Without a patch (not a quad, or no displacement) the flat point is the reference.
    const cVec3 S = HasPatch ? Patch.get(s, t) : P;

    Candidates.Clear();
    if (Grid != nullptr) Grid->Scan(P, N, InScanDepth, OutScanDepth, Candidates, 1000000);
    if (SameSubObject) {
        int kept = 0;
        for (int i = 0; i < Candidates.NValues; ++i) {
            const int f = Candidates[i];
            // Compacting in place works because kept never runs ahead of i.
            if (f >= 0 && f < PMS.Faces.NValues && PMS.Faces[f].ObjIdx == SubObject) Candidates[kept++] = f;
        }
        Candidates.NValues = kept;
    }

    bool sampled = false;
    float limit = kEmptyDisplacement;
    SpScanResult r{};
    if (CurVObj != nullptr && SpOcTree::ScanAll(P, N, 20, r, true)) {
        const cVec3 H = r.position;
        limit = cVec3::Distance(H, P);
        int specular = 0;
        const unsigned colour = VolumeObject::GetInterpColorThrough(H, &specular, nullptr);
        const cVec3 n = CurVObj->GetInterpNormalSmThrough(H, 0.5f);
        if (Out.Color != nullptr) Out.Color[index] = colour;
        if (Out.Specular != nullptr) Out.Specular[index] = Grey(specular);
        if (Out.WorldNormal != nullptr)
            Out.WorldNormal[index] = V4D2DW(comms::cVec4(128 - 127 * n.x, 128 - 127 * n.y, 128 - 127 * n.z, 255));
        if (Out.TangentNormal != nullptr) {
            const cVec3 T = Unit(Blend(Tri[0].T, Tri[1].T, Tri[2].T, wb, wc));
            const cVec3 B = Unit(Blend(Tri[0].B, Tri[1].B, Tri[2].B, wb, wc));
            Out.TangentNormal[index] = TangentTexel(n * -1.0f, T, B, N, AppOptions::NormalmapExportType == 1);
        }
        if (Out.Displacement != nullptr) Out.Displacement[index] = cVec3::Dot(H - S, N);
        sampled = true;
    }
    for (int search = 0; search < 3; ++search) {
        // The polygon is tried even after a voxel hit, but only up to the voxel distance, and then
        // overwrites it. With a voxel hit one try is enough; without one the candidates grow twice
        // before the texel is left empty.
        if (SamplePolygon(index, P, N, S, limit, wb, wc)) return;
        if (sampled) return;
        if (search < 2) GrowByNeighbours(Candidates);
    }
    WriteEmpty(index);
}

namespace {

// One face's corners in bake space and its texel rows.
struct FaceSpan {
    int Face;
    int RowMin, RowMax;
};

cVec3 BakeSpace(const PolyMesh& m, int pos) {
    const VertexPos& v = m.Verts[pos];
    // The scene mesh's shift and scale are used whichever mesh m is, so the target lines up with
    // the scene that is sampled. Position 10 with shift 4 and scale 2 gives 12.
    return (cVec3(v.x, v.y, v.z) - PMS.Shift) * PMS.Scale;
}

void Corners(PolyMesh& m, int face, std::vector<unsigned>& out) {
    out.clear();
    for (int n = 0;; ++n) {
        const unsigned* c = m.FaceVerts.get(unsigned(face), n, false);
        if (c == nullptr) break;
        out.push_back(*c);
    }
}

BakeCorner CornerOf(PolyMesh& m, unsigned corner, int W, int H) {
    BakeCorner k;
    const VertexUV& c = m.UVVerts[int(corner)];
    k.P = BakeSpace(m, c.PosIndex);
    k.N = c.NormalIndex >= 0 && c.NormalIndex < m.Normals.NValues ? m.Normals[c.NormalIndex] : cVec3(0, 0, 1);
    k.T = c.Tangent;
    k.B = c.Binormal;
    // Image rows run against v: on a 1024 by 1024 map, u = 0.25 and v = 0.75 give pixel (256,
    // 256).
    k.X = cVec3(c.u * float(W), (1 - c.v) * float(H), 0);
    return k;
}

void BakeFaceInBand(BakeRun& run, BakeRastr& r, int face, std::vector<unsigned>& ring) {
    PolyMesh& m = *run.Target;
    // Set before rasterising, since OnPoint filters its candidates by it.
    r.SubObject = m.Faces[face].ObjIdx;
    if (PauseThread.load(std::memory_order_relaxed)) comms::cThread::Sleep(200);
    Corners(m, face, ring);
    r.HasPatch = false;
    // Five entries are a quad, as the ring repeats its first corner at the end.
    if (run.Displacement && ring.size() == 5) {
        const BakeCorner c0 = CornerOf(m, ring[0], r.Out.W, r.Out.H), c1 = CornerOf(m, ring[1], r.Out.W, r.Out.H),
                         c2 = CornerOf(m, ring[2], r.Out.W, r.Out.H), c3 = CornerOf(m, ring[3], r.Out.W, r.Out.H);
        // Corner 3 goes before corner 2, which puts them at (0, 1) and (1, 1), as OnPoint's s and
        // t expect.
        r.Patch.create(c0.P, c0.N, c1.P, c1.N, c3.P, c3.N, c2.P, c2.N);
        r.HasPatch = true;
    }
    for (size_t k = 0; k < ring.size(); ++k) {
        const BakeCorner c = CornerOf(m, ring[k], r.Out.W, r.Out.H);
        if (k == 0) {
            r.Tri[0] = c;
        } else if (k >= 2) {
            r.Tri[2] = c;
            r.TriIndex = int(k) - 2;
            r.Rasterize(r.Tri[0].X, r.Tri[1].X, r.Tri[2].X);
        }
        // Updated only after the triangle is drawn, so the next one starts from the previous
        // corner: (0, 1, 2), then (0, 2, 3).
        if (k >= 1) r.Tri[1] = c;
    }
}

} // namespace

void BakeOneUVSet(BakeRun& run) {
    PolyMesh& m = *run.Target;
    const BakeRastr& proto = *run.Prototype;
    const int H = proto.Out.H;
    std::vector<FaceSpan> spans;
    std::vector<unsigned> ring;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const OneFace& face = m.Faces[f];
        if (!face.Visible || face.UVSetIdx != run.UVSet) continue;
        Corners(m, f, ring);
        if (ring.empty()) continue;
        float lo = 1e30f, hi = -1e30f;
        for (unsigned c : ring) {
            const float y = (1 - m.UVVerts[int(c)].v) * float(H);
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
        // Faces wholly above or below the image are dropped.
        if (!(hi >= 0 && lo < float(H))) continue;
        // Clamping comes before the conversion, so far-off coordinates cannot overflow the int.
        // One spare row is kept on each side: 10.3 to 20.6 becomes 9 to 22.
        spans.push_back({f, int(std::floor(std::max(lo, 0.0f))) - 1, int(std::ceil(std::min(hi, float(H)))) + 1});
    }
    // Rounded up so a partial last band is kept: 20 rows give 3 bands, the last covering rows 16
    // to 19.
    run.Bands = (H + kRowsPerBand - 1) / kRowsPerBand;
    auto band = [&](int b) {
        if (run.Cancel.load(std::memory_order_relaxed)) return;
        BakeRastr r;
        r.CopySettings(proto);
        r.RowBegin = b * kRowsPerBand;
        r.RowEnd = std::min(H, r.RowBegin + kRowsPerBand);
        std::vector<unsigned> corners;
        for (const FaceSpan& s : spans) {
            // RowMax is inclusive and RowEnd is not: rows 9 to 22 fall in bands 1 and 2 and in no
            // other.
            if (s.RowMax < r.RowBegin || s.RowMin >= r.RowEnd) continue;
            if (run.Cancel.load(std::memory_order_relaxed)) break;
            BakeFaceInBand(run, r, s.Face, corners);
        }
    };
    // A worker count of zero or less still gets one thread.
    tbb::task_arena arena(std::max(1, run.Workers));
    arena.execute([&] {
        tbb::parallel_for(tbb::blocked_range<int>(0, run.Bands.load()), [&](const tbb::blocked_range<int>& range) {
            for (int b = range.begin(); b != range.end(); ++b) {
                band(b);
                // Released by every band, acquired below: the texels a band wrote are visible to
                // whoever reads the buffers after this function, whatever the scheduler does.
                run.BandsDone.fetch_add(1, std::memory_order_acq_rel);
            }
        });
    });
    run.BandsDone.load(std::memory_order_acquire);
    // Also set after a cancelled run, whose skipped bands are counted in BandsDone too, so only
    // Cancel tells whether the maps are complete.
    run.Finished.store(true);
}
