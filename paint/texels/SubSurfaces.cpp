// Building the surface-point grids of the faces on import: the grid size per face from the
// wanted number of points, the points on the face (bilinear or on a bicubic patch), the base
// layer from the positions and the model image, layer 1 from the material textures, and the
// neighbours across the four edges.
#include "paint/texels/SubSurfaceBuild.h"

#include "framework/core/BezierPatch.h"
#include "framework/core/DWORDS2.h"
#include "paint/brush/TexturePattern.h"
#include "paint/mesh/Bilinear.h"
#include "paint/mesh/PickHooks.h"
#include "paint/mesh/PolyMesh.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

// Sizes and fills a grid of points for the quad faces of a mesh, one material at a time.
// PolyMesh::CreateSubSurfaces turns the wanted point count into a spacing, then for each material
// loads its image, sets the globals below, runs CreateOneSubSurf through the mesh's multithreaded
// pass and frees the image again. The globals are the only channel to the workers, so they may
// change only between passes. FinishSubSurfaces has to come last, because it divides the summed
// vertices and switches the current layer from 0 to 1.
int mp_GM = -1;
float mp_divf = 1;
bool mp_Smooth = false;
TexturePattern GL_Texture;

using comms::cVec3;

namespace {

constexpr int kMaxGridPoints = 16000;
// Keeps the conversion of a side length to whole points defined on absurd texture coordinates.
constexpr float kMaxSide = 1e6f;

float UVDistance(const VertexUV& a, const VertexUV& b) { return std::hypot(a.u - b.u, a.v - b.v); }

// A pattern sample (x red, y green, z blue, w alpha) as a paint colour without its top byte.
unsigned PaintWord(const comms::cVec4& sample) {
    // Clamping comes before the conversion because a negative float has no defined unsigned value;
    // a NaN ends up as 0 through the argument order of std::max. A sample of (255, 128, 0) packs
    // to 0xFF8000.
    const auto byte = [](float c) { return unsigned(std::min(255.0f, std::max(0.0f, c))); };
    return (byte(sample.x) << 16) | (byte(sample.y) << 8) | byte(sample.z);
}

// A quad's first four ring entries, with positions that exist.
bool QuadCorners(PolyMesh& m, int face, unsigned corners[4]) {
    unsigned ring[5];
    if (!QuadRing(m, face, ring)) return false;
    for (int k = 0; k < 4; ++k) {
        corners[k] = ring[k];
        const VertexUV& c = m.UVVerts[int(ring[k])];
        // QuadRing has checked only the corner indices, so the position index of each corner is
        // tested here before callers use it on Verts.
        if (c.PosIndex < 0 || c.PosIndex >= m.Verts.NValues) return false;
    }
    return true;
}

// The face across the edge of position vertices a, b: -1 when no other face shares it.
unsigned Across(PolyMesh& m, unsigned face, int a, int b) {
    // The smaller index goes first so that two faces running along the edge in opposite directions
    // look up the same key.
    const DWORDS2 key{unsigned(std::min(a, b)), unsigned(std::max(a, b))};
    unsigned listed[2] = {0, 0};
    int n = 0;
    hash_context ctx;
    m.EdgeFaces.start_scan(key, ctx);
    while (const unsigned* f = m.EdgeFaces.next(ctx)) {
        // Only the first two faces found are kept, while n counts on. With 7 and 12 listed, face 7
        // gets 12 and face 12 gets 7; further faces on the same edge are never returned.
        if (n < 2) listed[n] = *f;
        ++n;
    }
    if (n < 2) return 0xFFFFFFFFu;
    return listed[0] == face ? listed[1] : listed[0];
}

// The material's texture for its faces' layer 1. A file that cannot be read leaves the
// material without one; the image reader names it in the log, and it is tried once per build
// however many materials share it.
void LoadMaterialTexture(OneMaterial& mtl, std::set<std::string>& failed) {
    const char* name = mtl.TexName.GetText();
    if (name[0] == 0) return;
    if (failed.count(name) == 0) {
        auto* pattern = new TexturePattern;
        if (pattern->LoadTexture(name, false) && pattern->getWidth() > 0) {
            // The material owns the pattern from here until DropMaterialTexture, and
            // CreateOneSubSurf reads it through Extra during the pass.
            mtl.Extra = pattern;
            mtl.TexSizeX = pattern->getWidth();
            mtl.TexSizeY = pattern->getHeight();
            return;
        }
        delete pattern;
        failed.insert(name);
    }
    mtl.TexSizeX = mtl.TexSizeY = 0;
}

void DropMaterialTexture(OneMaterial& mtl) {
    // The cast gives delete the real type, so that the pattern's destructor runs; a null Extra is
    // harmless.
    delete static_cast<TexturePattern*>(mtl.Extra);
    mtl.Extra = nullptr;
}

} // namespace

bool QuadRing(PolyMesh& m, int face, unsigned (&c)[5]) {
    int n = 0;
    hash_context ctx;
    m.FaceVerts.start_scan(unsigned(face), ctx);
    while (const unsigned* e = m.FaceVerts.next(ctx)) {
        // Entries past the fifth are counted but not stored, which keeps c in bounds while n still
        // tells a larger polygon from a quad. A triangle with its closing repeat has four entries
        // and fails the test below.
        if (n < 5) c[n] = *e;
        ++n;
    }
    if (n != 5) return false;
    for (int k = 0; k < 5; ++k)
        if (c[k] >= unsigned(m.UVVerts.NValues)) return false;
    return true;
}

void SubSurfGridSize(float sideW, float sideH, int& w, int& h) {
    const int W0 = std::max(2, int(std::min(sideW, kMaxSide)));
    const int H0 = std::max(2, int(std::min(sideH, kMaxSide)));
    int W = W0, H = H0;
    // e is a running error, as in line drawing, that spreads the single steps over both sides in
    // the ratio W0 to H0. For 200 x 100 the width loses two for each one the height loses, and the
    // loop stops at 179 x 89 = 15931 points.
    long long e = 0;
    while (static_cast<long long>(W) * H > kMaxGridPoints) {
        if (e < 0) {
            H -= 1;
            e += W0;
        } else {
            e -= H0;
            W -= 1;
        }
    }
    w = std::max(W, 2);
    h = std::max(H, 2);
}

void CreateOneSubSurf(int face) {
    PolyMesh& m = *CPMS;
    if (face < 0 || face >= m.Faces.NValues) return;
    OneFace& f = m.Faces[face];
    // A pass for one material leaves the faces of the others exactly as they are, so the passes
    // can follow one another.
    if (mp_GM != -1 && mp_GM != int(f.MtlIdx)) return;
    unsigned corner[4];
    if (!QuadCorners(m, face, corner)) {
        FreeFaceGrids(f);
        f.TexW = f.TexH = 0;
        for (unsigned& n : f.Neib) n = unsigned(face);
        return;
    }
    const VertexUV* c[4];
    cVec3 pos[4], nrm[4];
    for (int k = 0; k < 4; ++k) {
        c[k] = &m.UVVerts[int(corner[k])];
        const VertexPos& v = m.Verts[c[k]->PosIndex];
        pos[k] = cVec3(v.x, v.y, v.z);
        const int ni = c[k]->NormalIndex;
        // A missing or out-of-range normal counts as zero, and a zero normal is left unnormalised
        // because it has no direction.
        nrm[k] = ni >= 0 && ni < m.Normals.NValues ? m.Normals[ni] : cVec3::Zero;
        if (nrm[k].Length() > 0) nrm[k].Normalize();
    }
    int W = f.TexW, H = f.TexH;
    if (mp_GM != -1) {
        // The width is the mean of the two opposite sides divided by the spacing: sides of 0.25
        // and 0.75 with mp_divf 0.0625 give 0.5 / 0.0625 = 8 points. The height does the same with
        // the other two sides.
        SubSurfGridSize(((UVDistance(*c[0], *c[1]) + UVDistance(*c[2], *c[3])) / 2) / mp_divf,
                        ((UVDistance(*c[1], *c[2]) + UVDistance(*c[0], *c[3])) / 2) / mp_divf, W, H);
    }
    FreeFaceGrids(f);
    f.TexW = short(W);
    f.TexH = short(H);
    if (W > 0 && H > 0) {
        f.Points = new SurfPoint3D[size_t(W) * size_t(H)]();
        // This is layer 0, which CreateSubSurfaces makes current before the passes start.
        OneFaceLayer* base = m.GetCurrentLayer(face, true);
        const int mtl = f.MtlIdx;
        const TexturePattern* texture =
            mtl < m.Materials.NValues && m.Materials[mtl] != nullptr ? static_cast<TexturePattern*>(m.Materials[mtl]->Extra) : nullptr;
        OneFaceLayer* layer1 = texture != nullptr ? m.GetSomeLayer(face, 1, true) : nullptr;
        BezierPatch patch;
        // The patch takes corner 3 before corner 2, unlike the ring order passed to Bilinear
        // below.
        if (mp_Smooth) patch.create(pos[0], nrm[0], pos[1], nrm[1], pos[3], nrm[3], pos[2], nrm[2]);
        for (int j = 0; j < H; ++j)
            for (int i = 0; i < W; ++i) {
                const int idx = i + j * W;
                // Points sit at cell centres: W = 4 gives s = 0.125, 0.375, 0.625 and 0.875. None
                // lies on an edge, so neighbouring faces do not both place points there.
                const float s = (float(i) + 0.5f) / float(W), t = (float(j) + 0.5f) / float(H);
                const cVec3 p = mp_Smooth ? patch.get(s, t) : Bilinear(pos[0], pos[1], pos[2], pos[3], s, t);
                SurfPoint3D& sp = f.Points[idx];
                sp.Pos = p;
                sp.N = cVec3::Zero;
                sp.Freeze = 0;
                OneLayerPoint& bp = base->Points[idx];
                // Disp of the base layer holds the whole position, not an offset from it.
                bp.Disp = p;
                const float u = Bilinear(c[0]->U0, c[1]->U0, c[2]->U0, c[3]->U0, s, t);
                const float v = Bilinear(c[0]->V0, c[1]->V0, c[2]->V0, c[3]->V0, s, t);
                if (layer1 != nullptr) {
                    // The material image is read with v flipped, while GL_Texture below is read
                    // with v as it is.
                    const comms::cVec4 sample = texture->getPixelUV(u, 1 - v);
                    layer1->Points[idx].Color = PaintWord(sample);
                    layer1->Points[idx].Opacity = sample.w / 255;
                    bp.Color = 0x808080u;
                    bp.Opacity = mp_Smooth ? 0.0f : 1.0f;
                } else {
                    bp.Color = PaintWord(GL_Texture.getPixelUV(u, v));
                    bp.Opacity = 1;
                }
            }
    }
    // Neighbours are found by position index rather than by UV corner, so faces that a UV seam
    // separates still count as adjacent. Slots 0 and 1 are opposite edges, and so are 2 and 3.
    const int pv[4] = {c[0]->PosIndex, c[1]->PosIndex, c[2]->PosIndex, c[3]->PosIndex};
    f.Neib[0] = Across(m, unsigned(face), pv[0], pv[1]);
    f.Neib[1] = Across(m, unsigned(face), pv[2], pv[3]);
    f.Neib[2] = Across(m, unsigned(face), pv[3], pv[0]);
    f.Neib[3] = Across(m, unsigned(face), pv[1], pv[2]);
}

void PolyMesh::CreateSubSurfaces(int points, bool smooth) {
    mp_Smooth = smooth;
    GetLayer(0);
    CurrLayer = 0;
    if (PaintPickHooks::SelectCurrentLayer != nullptr) PaintPickHooks::SelectCurrentLayer(0);

    double area = 0;
    for (int f = 0; f < Faces.NValues; ++f) {
        unsigned k[4];
        if (!QuadCorners(*this, f, k)) continue;
        const VertexUV &c0 = UVVerts[int(k[0])], &c1 = UVVerts[int(k[1])], &c2 = UVVerts[int(k[2])], &c3 = UVVerts[int(k[3])];
        // Each quad counts as a rectangle with the mean lengths of its opposite sides, the same
        // measure CreateOneSubSurf uses for the grid.
        area += ((UVDistance(c0, c1) + UVDistance(c2, c3)) / 2) * ((UVDistance(c1, c2) + UVDistance(c0, c3)) / 2);
    }
    // The spacing is the side of the square that one point may cover: area 1 with 10000 points
    // gives 0.01. The next line falls back to 1 when there is no usable area or count, since
    // mp_divf is a divisor.
    const double div = points > 0 ? std::sqrt(area / points) : 0;
    mp_divf = div > 0 && std::isfinite(div) ? float(div) : 1.0f;
    TotalPoints = 0;
    CurrLayer = 0;

    std::set<std::string> failed;
    const int n = Faces.NValues;
    int before = 0;
    for (int k = 0; k < Materials.NValues; ++k) {
        OneMaterial* mtl = Materials[k];
        if (mtl == nullptr) continue;
        LoadMaterialTexture(*mtl, failed);
        mp_GM = k;
        int count = 0;
        for (int f = 0; f < n; ++f) count += Faces[f].MtlIdx == k ? 1 : 0;
        if (count > 0) {
            // The last two arguments are the start and length of this pass on the progress scale,
            // of which the materials share the first 70. With 100 faces, 50 done and 25 here, that
            // is 35 and 17.5. A positive count also rules out a division by n = 0.
            Apply_MT_Operation(0, CreateOneSubSurf, 70.0f * float(before) / float(n), 70.0f * float(count) / float(n));
            for (int f = 0; f < n; ++f)
                if (Faces[f].MtlIdx == k && Faces[f].Points != nullptr) TotalPoints += Faces[f].TexW * Faces[f].TexH;
        }
        before += count;
        DropMaterialTexture(*mtl);
    }

    FinishSubSurfaces(*this);
}

void FinishSubSurfaces(PolyMesh& m) {
    for (int i = 0; i < m.UVVerts.NValues; ++i) {
        VertexUV& c = m.UVVerts[i];
        if (c.PosIndex == -1) c.PosIndex = 0;
        if (c.NormalIndex == -1) c.NormalIndex = 0;
        if (c.PosIndex >= 0 && c.PosIndex < m.Verts.NValues) m.Verts[c.PosIndex].Touched = true;
    }
    m.Apply_MT_Attrib(0, 70, 15);
    m.Apply_MT_Operation(0, CrFaceNS, 85, 15);
    for (int i = 0; i < m.UVVerts.NValues; ++i) {
        const VertexUV& c = m.UVVerts[i];
        if (c.PosIndex >= 0 && c.PosIndex < m.Verts.NValues) {
            VertexPos& v = m.Verts[c.PosIndex];
            // The first corner that reaches a vertex divides its sum and sets W to 1, so later
            // corners sharing it change nothing: a sum of (6, 3, 0) with W = 3 becomes (2, 1, 0)
            // once.
            if (v.W != 0) {
                v.x /= v.W;
                v.y /= v.W;
                v.z /= v.W;
            }
            v.W = 1;
            v.Touched = false;
        }
        if (c.NormalIndex >= 0 && c.NormalIndex < m.Normals.NValues && m.Normals[c.NormalIndex].Length() > 0)
            m.Normals[c.NormalIndex].Normalize();
    }
    m.CurrLayer = 1;
    m.CreateUVEdgesInfo();
}
