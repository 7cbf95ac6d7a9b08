// `ApplyHPMesh`: position maps of the model rendered per UV set, sampled at every surface point
// of the faces of the matching render target.
#include "tools/io/HighPolyTransfer.h"

#include "framework/core/EdgeFill.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "paint/mesh/MeshDrawing.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/ModelImports.h"
#include "ui/tools/BasicTool.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr int kStreamProgressStep = 8192;
constexpr int kFaceProgressStep = 4096;
// The fill widens the drawn islands, so that samples at an island's edge can still find four
// covered texels.
constexpr int kBorderPasses = 4;

// The all-ones float: the empty texel of the float edge fill.
float EmptyTexel() {
    // This bit pattern is a NaN, which compares unequal even to itself, so it has to be recognised
    // by its bits.
    float f;
    const unsigned all = 0xFFFFFFFFu;
    std::memcpy(&f, &all, sizeof f);
    return f;
}

// The model's positions in three maps, plus a coverage map grown by the same border fill, which
// tells the texels the fill reached from those it gave up on (it leaves 0 there, a position
// like any other).
struct PositionMaps {
    // The maps go through `Prepare`, `RenderTarget` and `Finish` in that order before `Sample` may
    // read them. One object serves all UV sets in turn.
    WorldRender Render;
    std::vector<float> Covered;

    void Prepare(int w, int h, float empty) {
        if (Render.W != w || Render.H != h) Render.Resize(w, h);
        // Refilled even when the size is unchanged, or positions of the previous UV set would
        // remain.
        std::fill(Render.x.begin(), Render.x.end(), empty);
        std::fill(Render.y.begin(), Render.y.end(), empty);
        std::fill(Render.z.begin(), Render.z.end(), empty);
    }
    void Finish(float limit) {
        const int w = Render.W, h = Render.H;
        const float none = EmptyTexel();
        Covered.assign(Render.x.size(), 1.0f);
        for (size_t k = 0; k < Render.x.size(); ++k) {
            // Testing x is enough, as `Prepare` puts the same large value in all three maps. With
            // a scale of 1 the empty value 1e18 is above the limit 10000, while a drawn x of 250
            // stays. A drawn x above the limit is dropped as well.
            if (!(Render.x[k] > limit)) continue;
            Render.x[k] = Render.y[k] = Render.z[k] = Covered[k] = none;
        }
        // Coverage has the same empty texels as the positions, so the same fill reaches the same
        // ones. The row stride is in bytes, four per float.
        for (std::vector<float>* m : {&Render.x, &Render.y, &Render.z, &Covered})
            FillEdgesF(m->data(), w, h, 4 * w, kBorderPasses);
    }
    // The bilinear position at map coordinates (x, y), wrapping; false over an empty texel.
    bool Sample(float x, float y, comms::cVec3& p) const {
        const int w = Render.W, h = Render.H;
        const float fx = std::floor(x), fy = std::floor(y);
        // The second modulo brings negative values into range: for n = 8, -1 gives -1, then 7.
        auto wrap = [](long long v, int n) { return int(((v % n) + n) % n); };
        // In a map 8 wide, x = 7.25 blends column 7 at 0.75 with column 0 at 0.25.
        const int c0 = wrap((long long)fx, w), c1 = wrap((long long)fx + 1, w);
        const int r0 = wrap((long long)fy, h), r1 = wrap((long long)fy + 1, h);
        const float ax = x - fx, ay = y - fy;
        const size_t k00 = size_t(c0) + size_t(w) * size_t(r0), k10 = size_t(c1) + size_t(w) * size_t(r0);
        const size_t k01 = size_t(c0) + size_t(w) * size_t(r1), k11 = size_t(c1) + size_t(w) * size_t(r1);
        // One uncovered texel rejects the whole sample, since its 0 would pull the blended
        // position towards the origin.
        for (size_t k : {k00, k10, k01, k11})
            if (!(Covered[k] > 0.5f)) return false;
        auto mix = [&](const std::vector<float>& m) {
            return (m[k00] * (1 - ax) + m[k10] * ax) * (1 - ay) + (m[k01] * (1 - ax) + m[k11] * ax) * ay;
        };
        p = comms::cVec3(mix(Render.x), mix(Render.y), mix(Render.z));
        return true;
    }
};

// An empty `start` matches any text.
bool BeginsWith(const char* text, const char* start) { return std::strncmp(text, start, std::strlen(start)) == 0; }

// RENDERING: the polygons of UV-set index `target` drawn into the maps.
void RenderTarget(const comms::cMeshConatainer& c, const std::vector<comms::cVec2>& uv, const PolyMesh& mesh,
                  int target, PositionMaps& maps) {
    // `Raw` is a flat stream: a head pair with the corner count and a packed word, then one pair
    // per corner with its position index and texture coordinate index.
    const int n = c.Raw.Count();
    const float w = float(maps.Render.W), h = float(maps.Render.H);
    int passed = 0;
    for (int at = 0; at < n;) {
        if (passed > kStreamProgressStep) {
            passed -= kStreamProgressStep;
            BasicTool::ShowProgress(at, n, "RENDERING");
        }
        const int corners = c.Raw[at][0];
        const int packed = c.Raw[at][1];
        ++at;
        ++passed;
        if (corners <= 0) continue;
        // A count running past the end of the stream is cut to the pairs that are left.
        const int count = std::min(corners, n - at);
        const int first = at;
        // Advanced before the target test, so that a skipped polygon still leaves `at` on the next
        // head.
        at += count;
        passed += count;
        if (int((unsigned(packed) >> 16) & 0xFFFF) != target) continue;
        auto vertex = [&](int k, comms::cVec3& screen, comms::cVec3& world) {
            const int p = c.Raw[first + k][0], t = c.Raw[first + k][1];
            if (p < 0 || t < 0 || p >= c.Positions.Count() || t >= int(uv.size())) return false;
            screen = comms::cVec3(uv[size_t(t)].x * w, uv[size_t(t)].y * h, 0);
            // The shift is taken off here because `MorphTarget` stores these values as surface
            // positions.
            world = c.Positions[p] - mesh.Shift;
            return true;
        };
        comms::cVec3 s0, w0, sPrev, wPrev;
        // A bad first corner drops the whole polygon, as every triangle of the fan uses it; a bad
        // later corner ends the fan but keeps the triangles already drawn.
        if (!vertex(0, s0, w0)) continue;
        for (int j = 1; j < count; ++j) {
            comms::cVec3 s, wp;
            if (!vertex(j, s, wp)) break;
            // Corners 0, 1, 2, 3 give the triangles 0, 1, 2 and 0, 2, 3. The world positions must
            // be set before `Rasterize` draws the matching screen triangle.
            if (j >= 2) {
                maps.Render.P0 = w0;
                maps.Render.P1 = wPrev;
                maps.Render.P2 = wp;
                maps.Render.Rasterize(s0, sPrev, s);
            }
            sPrev = s;
            wPrev = wp;
        }
    }
}

// MORPHING: every quad of render target `target` sampled into the current layer.
void MorphTarget(PolyMesh& mesh, int target, const PositionMaps& maps) {
    const float limit = 10000.0f * mesh.Scale;
    const int faces = mesh.Faces.NValues;
    for (int k = 0; k < faces; ++k) {
        if (k % kFaceProgressStep == 0) BasicTool::ShowProgress(k, faces, "MORPHING");
        OneFace& f = mesh.Faces[k];
        if (f.RTIdx != target) continue;
        DynArray<unsigned, 15> ring;
        // The mapping below needs exactly four corners in ring order, so other faces keep their
        // points.
        if (mesh.GetFaceVerts(unsigned(k), ring) != 4) continue;
        comms::cVec2 c[4];
        for (int i = 0; i < 4; ++i) {
            const VertexUV& v = mesh.UVVerts[int(ring[i])];
            c[i] = comms::cVec2(v.U0, v.V0);
        }
        OneFaceLayer* current = mesh.GetCurrentLayer(k, true);
        OneFaceLayer* base = mesh.GetSomeLayer(k, 0, true);
        if (current == nullptr || base == nullptr || current->Points == nullptr || base->Points == nullptr) continue;
        const bool onBase = mesh.CurrLayer == 0;
        const int W = f.TexW, H = f.TexH;
        for (int j = 0; j < H; ++j) {
            for (int i = 0; i < W; ++i) {
                // Texel centres: with W = 4, s runs 0.125, 0.375, 0.625, 0.875.
                const float s = (float(i) + 0.5f) / float(W), t = (float(j) + 0.5f) / float(H);
                // Bilinear over the quad; the last term makes s = t = 1 land exactly on `c[2]`,
                // also when the quad is no parallelogram.
                const comms::cVec2 uv = c[0] + (c[1] - c[0]) * s + (c[3] - c[0]) * t + (c[0] + c[2] - c[1] - c[3]) * (s * t);
                comms::cVec3 p;
                if (!maps.Sample(uv.x * float(maps.Render.W), uv.y * float(maps.Render.H), p)) continue;
                // Written as a negated test so that a NaN length is skipped too. Skipped points
                // keep their old `Disp`.
                if (!(p.Length() < limit)) continue;
                const int at = i + W * j;
                // Layer 0 stores the position itself, other layers the offset from it: a base of
                // (1, 2, 3) and p = (1, 2, 5) store (0, 0, 2).
                current->Points[at].Disp = onBase ? p : p - base->Points[at].Disp;
            }
        }
    }
}

} // namespace

int HighPolyTargetFor(const PolyMesh& mesh, const char* uvSet) {
    const int n = mesh.RenderTargets.NValues;
    // This pass covers all targets before the looser one starts: with targets "H" and "Head_01",
    // the set "Head" goes to "Head_01" although "H" comes first.
    for (int k = 0; k < n; ++k)
        if (BeginsWith(mesh.RenderTargets[k]->Name.GetText(), uvSet)) return k;
    for (int k = 0; k < n; ++k)
        if (BeginsWith(uvSet, mesh.RenderTargets[k]->Name.GetText())) return k;
    return n - 1;
}

// False means only that the model did not load; a model whose sets reach no usable target still
// returns true.
bool ApplyHPMesh(PolyMesh& mesh, const char* path) {
    std::unique_ptr<comms::cMeshConatainer> c(comms::cMeshIO::LoadMesh(path));
    if (c == nullptr) return false;
    std::vector<comms::cVec2> uv(size_t(c->TexCoords.Count()));
    for (int i = 0; i < c->TexCoords.Count(); ++i) uv[size_t(i)] = c->TexCoords[i];
    PositionMaps maps;
    // Scaled like the limit given to `Finish`, so it stays far above it at any positive mesh
    // scale.
    const float empty = 1e18f * mesh.Scale;
    for (int s = 0; s < c->TextureNames.Count(); ++s) {
        const int target = HighPolyTargetFor(mesh, c->TextureNames[s].ToCharPtr());
        if (target < 0) continue;
        const MRenderTarget& rt = *mesh.RenderTargets[target];
        // A zero size would make the wrap in `Sample` divide by zero.
        if (rt.rtSizeX < 1 || rt.rtSizeY < 1) continue;
        maps.Prepare(rt.rtSizeX, rt.rtSizeY, empty);
        RenderTarget(*c, uv, mesh, target, maps);
        maps.Finish(10000.0f * mesh.Scale);
        MorphTarget(mesh, target, maps);
    }
    // Done once after all sets, since they all write to the same current layer.
    mesh.InvalidateLayer(mesh.CurrLayer);
    return true;
}
