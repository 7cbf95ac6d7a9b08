// The export half of the layer projection: the pixel entries and depth buffer of the view, and
// the layer and shading images made from them.
#include "tools/io/LayerProjection.h"

#include "MC/render/RenderGlobals.h"
#include "framework/core/cMat3.h"
#include "framework/core/cQuat.h"
#include "framework/core/cVec4.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"
#include "paint/mesh/MeshRings.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "tools/io/FaceSampling.h"
#include "tools/io/LightShading.h"
#include "ui/tools/BasicTool.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Progress is shown at faces 8191, 16383 and so on.
constexpr int kProgressStep = 8192;
// Slack of the depth test in OnPoint: within it a later point replaces an earlier one, so of two
// coinciding surfaces the one drawn last is kept.
constexpr float kDepthTolerance = 0.00001f;
// Reads as -1 when taken as int. A texel word cannot equal it, because a unit normal cannot have
// all three of its bytes at 255.
constexpr unsigned kNothing = 0xFFFFFFFFu;

// Maps -1, 0 and 1 to 1, 128 and 255; the clamp catches components slightly out of range.
unsigned NormalByte(float n) { return unsigned(std::clamp(int(n * 127 + 128), 0, 255)); }

// Screen x, y and depth of a world point.
comms::cVec3 Screen(const RastP& r, const comms::cVec3& world) {
    // x and y are divided by c[3] but the depth is not: it is the projected z times the factor,
    // the same measure that FaceInClip tests against 0.
    float c[4];
    ProjectPoint(r.M, world, c);
    const comms::cVec2 s = ProjectedToScreen(c, r.W, r.H);
    return comms::cVec3(s.x, s.y, c[2] * r.DepthFactor);
}

comms::cVec3 WorldOf(const PolyMesh& mesh, const VertexUV& corner) {
    const VertexPos& v = mesh.Verts[corner.PosIndex];
    return comms::cVec3(v.x, v.y, v.z) * mesh.Scale;
}

// Draws a face of a per-texel store as a fan around its first corner: entries 0 to 3 give the
// triangles 0-1-2 and 0-2-3. Each slot gets position, frame and texture coordinates together, so
// that OnPoint can blend them all with the same weights.
void RasterTexelFace(PolyMesh& mesh, int face, RastP& r) {
    const std::vector<unsigned> entries = RingOf(mesh, unsigned(face));
    comms::cVec3 s[3];
    auto load = [&](int slot, unsigned corner) {
        const VertexUV& c = mesh.UVVerts[int(corner)];
        s[slot] = Screen(r, WorldOf(mesh, c));
        r.N[slot] = mesh.Normals[c.NormalIndex].ToNormal();
        r.T[slot] = c.Tangent.ToNormal();
        r.Bn[slot] = c.Binormal.ToNormal();
        r.A[slot] = c.u;
        r.B[slot] = c.v;
    };
    for (size_t k = 2; k < entries.size(); ++k) {
        load(0, entries[0]);
        load(1, entries[k - 1]);
        load(2, entries[k]);
        r.Rasterize(s[0], s[1], s[2]);
    }
}

// Draws a face with surface points as small quads between neighbouring texel centres. Starting at
// -1 and running to the last texel includes the cells that bridge to the adjoining faces, which
// would otherwise leave gaps along the edges.
void RasterPointFace(PolyMesh& mesh, int face, RastP& r) {
    const OneFace& f = mesh.Faces[face];
    const int W = f.TexW, H = f.TexH;
    for (int j = -1; j < H; ++j) {
        for (int i = -1; i < W; ++i) {
            // Strict: past an open border the lenient walk answers with a point inside the
            // face, whose quad would cover the face with the wrong coordinates.
            const SurfPoint3D* p[4] = {mesh.GetPoint(unsigned(face), i, j, nullptr, true).Point,
                                       mesh.GetPoint(unsigned(face), i + 1, j, nullptr, true).Point,
                                       mesh.GetPoint(unsigned(face), i, j + 1, nullptr, true).Point,
                                       mesh.GetPoint(unsigned(face), i + 1, j + 1, nullptr, true).Point};
            if (p[0] == nullptr || p[1] == nullptr || p[2] == nullptr || p[3] == nullptr) continue;
            comms::cVec3 s[4];
            for (int k = 0; k < 4; ++k) s[k] = Screen(r, p[k]->Pos * mesh.Scale);
            // Coordinates are relative to this face, so the bridging cells reach past 0 and 1.
            // With W = 8 they run from -0.0625 to 1.0625; a face one texel wide reaches -0.5 and
            // 1.5, the full range that PackProjectionUV covers.
            const float u0 = (float(i) + 0.5f) / float(W), u1 = (float(i) + 1.5f) / float(W);
            const float v0 = (float(j) + 0.5f) / float(H), v1 = (float(j) + 1.5f) / float(H);
            r.A[0] = u0, r.B[0] = v0, r.A[1] = u1, r.B[1] = v0, r.A[2] = u0, r.B[2] = v1;
            r.Rasterize(s[0], s[1], s[2]);
            // The second half starts from the opposite corner, which keeps both triangles turning
            // the same way. A and B must be reloaded in the order of the points passed: 3, 2, 1.
            r.A[0] = u1, r.B[0] = v1, r.A[1] = u0, r.B[1] = v1, r.A[2] = u1, r.B[2] = v0;
            r.Rasterize(s[3], s[2], s[1]);
        }
    }
}

} // namespace

ProjectionRef::ProjectionRef() = default;
ProjectionRef::~ProjectionRef() { delete[] Entries; }

// Fixed point in steps of 1/32768, offset by 16384: 0 becomes 16384 and 1 becomes 49152. The upper
// end, 1.5, would be 65536 and is clamped to 65535.
unsigned PackProjectionUV(float u, float v) {
    auto half = [](float t) { return unsigned(std::clamp(int(t * 32768 + 16384), 0, 65535)); };
    return half(u) | half(v) << 16;
}

// Undoes the offset and scale, so 49152 gives 1 again; the fraction of a step cut off in packing
// is lost.
void UnpackProjectionUV(unsigned word, float& u, float& v) {
    u = (float(word & 0xFFFF) - 16384) / 32768;
    v = (float(word >> 16) - 16384) / 32768;
}

void ProjectPoint(const comms::cMat4& M, const comms::cVec3& p, float out[4]) {
    for (int j = 0; j < 4; ++j) out[j] = p.x * M.m[j] + p.y * M.m[4 + j] + p.z * M.m[8 + j] + M.m[12 + j];
}

// Moves the range -1 to 1 onto the view: with W = 800, a ratio c[0] / c[3] of 0.5 lands at x =
// 600.
comms::cVec2 ProjectedToScreen(const float c[4], int W, int H) {
    return comms::cVec2((c[0] / c[3] + 1) * float(W) / 2, (c[1] / c[3] + 1) * float(H) / 2);
}

float ProjectionDepthFactor() {
    const comms::cViewer* v = GetViewer();
    return v != nullptr && v->Ortho ? v->zFar : 1.0f;
}

// Keeps the nearest point of each pixel. w1 and w2 are the weights of the corners 1 and 2, and
// corner 0 has the rest. Both kinds of face store the packed coordinates; word 0 then depends on
// whether Store is set.
void RastP::OnPoint(int x, int y, float depth, float w1, float w2) {
    // The negated test drops not-a-number together with depths at or behind 0; the bounds protect
    // the two arrays from points beyond the view.
    if (!(depth > 0) || x < 0 || x >= W || y < 0 || y >= H) return;
    // Screen y grows upwards but row 0 is the top: with W = 4 and H = 3, the point (1, 0) goes to
    // 1 + 2 * 4 = 9.
    const size_t k = size_t(x) + size_t(H - 1 - y) * size_t(W);
    if (Depth[k] + kDepthTolerance < depth) return;
    Depth[k] = depth;
    const float a = A[0] + (A[1] - A[0]) * w1 + (A[2] - A[0]) * w2;
    const float b = B[0] + (B[1] - B[0]) * w1 + (B[2] - B[0]) * w2;
    Entries[2 * k + 1] = PackProjectionUV(a, b);
    if (Store == nullptr) {
        // A face index is not negative, and this sign is what the image functions use to tell it
        // from a texel word.
        Entries[2 * k] = unsigned(Face);
        return;
    }
    const comms::cVec2 nxy = Store->GetInterpNXNY(a, b);
    // A stored normal longer than unit has no z left.
    const float nz = std::sqrt(std::max(0.0f, 1 - nxy.x * nxy.x - nxy.y * nxy.y));
    const float w0 = 1 - w1 - w2;
    const comms::cVec3 n3 = N[0] * w0 + N[1] * w1 + N[2] * w2, t3 = T[0] * w0 + T[1] * w1 + T[2] * w2;
    const comms::cVec3 b3 = Bn[0] * w0 + Bn[1] * w1 + Bn[2] * w2;
    // The stored x and y tilt the interpolated normal against the tangent and binormal; with both
    // at 0 the result is the interpolated normal itself.
    const comms::cVec3 n = (n3 * nz - t3 * nxy.x - b3 * nxy.y).ToNormal();
    // Adding 128 sets the top bit for targets 0 to 127, which makes the word negative. Target 3 is
    // stored as 131, and masking with 0x7F gives 3 back.
    Entries[2 * k] = NormalByte(n.x) | NormalByte(n.y) << 8 | NormalByte(n.z) << 16 | unsigned(RenderTarget + 128) << 24;
}

// A cheap rejection before rasterizing. A face is dropped when all its corners fail the same test;
// one whose corners lie beyond different sides is kept, as it may still cross the view. With no
// usable corner all flags stay true and the face is rejected.
bool FaceInClip(PolyMesh* mesh, int face, RastP& rast, int W, int H) {
    bool allBehind = true, allLeft = true, allRight = true, allBelow = true, allAbove = true;
    for (unsigned corner : RingOf(*mesh, unsigned(face))) {
        if (int(corner) >= mesh->UVVerts.NValues) continue;
        float c[4];
        ProjectPoint(rast.M, WorldOf(*mesh, mesh->UVVerts[int(corner)]), c);
        const comms::cVec2 s = ProjectedToScreen(c, W, H);
        allBehind = allBehind && c[2] * rast.DepthFactor <= 0;
        allLeft = allLeft && s.x < 0;
        allRight = allRight && s.x >= float(W);
        allBelow = allBelow && s.y < 0;
        allAbove = allAbove && s.y >= float(H);
    }
    return !(allBehind || allLeft || allRight || allBelow || allAbove);
}

// Fills the entries and depth buffer from the faces in view. One RastP is reused for all faces, so
// its Face, Store and RenderTarget have to be right before each face is rasterized.
void CreateProjection(PolyMesh& mesh, ProjectionRef& ref, int W, int H) {
    const size_t n = W > 0 && H > 0 ? size_t(W) * size_t(H) : 0;
    RastP r;
    r.Entries = new unsigned[2 * n];
    r.Depth = new float[n];
    std::fill_n(r.Entries, 2 * n, kNothing);
    std::fill_n(r.Depth, n, kNoDepth);
    r.W = W;
    r.H = H;
    // The matrix is copied at the time of the call, so the view must already be set up. The copy
    // goes into the ref with the depths that were made through it.
    r.M = *IRS->GetWorldViewProjTM();
    r.DepthFactor = ProjectionDepthFactor();
    const int faces = mesh.Faces.NValues;
    for (int f = 0; f < faces && n > 0; ++f) {
        if (f % kProgressStep == kProgressStep - 1) BasicTool::ShowProgress(f, faces, "SAVCOLOR_PROGRESS");
        const OneFace& face = mesh.Faces[f];
        if (!face.Visible || !FaceInClip(&mesh, f, r, W, H)) continue;
        r.Face = f;
        if (face.PtArray != nullptr) {
            r.Store = mesh.GetMPS(face.UVSetIdx);
            r.RenderTarget = face.UVSetIdx;
            // A face whose render target has no store is left undrawn.
            if (r.Store != nullptr) RasterTexelFace(mesh, f, r);
        } else if (face.Points != nullptr) {
            // Clears the store of an earlier face; otherwise OnPoint would write texel words for
            // this one.
            r.Store = nullptr;
            RasterPointFace(mesh, f, r);
        }
    }
    // Lets a ref be filled again: the old entries are freed here, while an old depth buffer is
    // left to its owner.
    delete[] ref.Entries;
    ref.W = W;
    ref.H = H;
    ref.Depth = r.Depth;
    ref.Entries = r.Entries;
    ref.M = r.M;
}

// Looks the layer up afresh for each pixel, so one projection can serve several layers. The sign
// of word 0 picks the source: surface points of a face, or the texel store of a render target.
unsigned* GetLayerColorAndMaskByProjection(PolyMesh& mesh, ProjectionRef& ref, int layer) {
    const size_t n = size_t(std::max(ref.W, 0)) * size_t(std::max(ref.H, 0));
    auto* out = new unsigned[n]();
    for (size_t k = 0; k < n; ++k) {
        const unsigned w0 = ref.Entries[2 * k];
        if (w0 == kNothing) continue;
        float u, v;
        UnpackProjectionUV(ref.Entries[2 * k + 1], u, v);
        if (int(w0) >= 0) {
            // The entries may be older than the mesh, so the face must still exist and have its
            // points; otherwise the pixel stays 0.
            if (int(w0) >= mesh.Faces.NValues || mesh.Faces[int(w0)].Points == nullptr) continue;
            OneLayerPoint p = OneLayerPoint::Fresh();
            GetInterpLayerPoint(mesh, int(w0), layer, u, v, &p);
            // Opacity is cut to a whole byte, so 0.5 becomes 127, and it replaces the top byte of
            // the point's colour.
            out[k] = unsigned(std::clamp(int(255 * p.Opacity), 0, 255)) << 24 | (p.Color & 0xFFFFFFu);
        } else if (ModelPointsScope* store = mesh.GetMPS(int((w0 >> 24) & 0x7F))) {
            OneLayerPoint2D p{};
            store->GetInterpLayer(u, v, layer, &p, false);
            out[k] = p.Color;
        }
    }
    return out;
}

// Lights the normal of each pixel with the first global light. The light is given along the view's
// axes and is turned into world space here, so the shading follows the camera.
unsigned* GetShadingByProjection(PolyMesh& mesh, ProjectionRef& ref, unsigned** specular) {
    const comms::cVec3 L = GlobalLightList[0].ToNormal();
    // The axes used when there is no viewer: looking along negative Z.
    comms::cVec3 R = comms::cVec3::AxisX, U = comms::cVec3::AxisY, F = -comms::cVec3::AxisZ;
    if (const comms::cViewer* viewer = GetViewer()) {
        const comms::cMat3 axes = viewer->Orient.ToMat3();
        R = axes.GetRow(0);
        U = axes.GetRow(1);
        F = -axes.GetRow(2);
    }
    // These globals must be set before the loop, since GetLCOLOR2 is handed neither light nor view
    // direction. They keep their new values after the return.
    G_Light1 = -(R * L.x + U * L.y + F * L.z);
    G_Light2 = -(R * 0.5f - F * 0.2f);
    G_VDir = F;
    const size_t n = size_t(std::max(ref.W, 0)) * size_t(std::max(ref.H, 0));
    auto* shade = new unsigned[n]();
    unsigned* high = specular != nullptr ? new unsigned[n]() : nullptr;
    if (specular != nullptr) *specular = high;
    for (size_t k = 0; k < n; ++k) {
        const unsigned w0 = ref.Entries[2 * k];
        if (w0 == kNothing) continue;
        unsigned s = 0, h = 0;
        if (int(w0) < 0) {
            // Reverses NormalByte: 1, 128 and 255 become -1, 0 and 1. Normalizing afterwards
            // removes the length error left by rounding to bytes.
            comms::cVec3 nrm((float(w0 & 0xFF) - 128) / 127, (float((w0 >> 8) & 0xFF) - 128) / 127,
                             (float((w0 >> 16) & 0xFF) - 128) / 127);
            nrm.Normalize();
            GetLCOLOR2(nrm, 1, s, h);
        } else if (int(w0) < mesh.Faces.NValues && mesh.Faces[int(w0)].Points != nullptr) {
            float u, v;
            UnpackProjectionUV(ref.Entries[2 * k + 1], u, v);
            comms::cVec3 nrm;
            unsigned colour = 0;
            GetInterpSurfPoint(mesh, int(w0), u, v, nullptr, &nrm, &colour, nullptr);
            // The second argument comes from the top byte of the surface colour, scaled to 0 to 1;
            // texel words do not carry it and pass 1.
            GetLCOLOR2(nrm, float(colour >> 24) / 255, s, h);
        } else {
            // An index that no longer fits the mesh leaves the pixel 0 in both images.
            continue;
        }
        shade[k] = s;
        if (high != nullptr) high[k] = h;
    }
    return shade;
}
