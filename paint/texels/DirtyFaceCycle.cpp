// The dirty cycle of the paint mesh: the dirty faces, and once per frame the colour and normal
// textures of every render target brought up to date: texel stores through their dirty blocks,
// the other targets by drawing each dirty face's surface points as a grid in texture space.
#include "framework/core/cVec4.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "paint/mesh/Bilinear.h"
#include "paint/mesh/HashCounts.h"
#include "paint/mesh/MeshInCell.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/OptionsState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// One vertex of the face grid batch.
struct GridVertex {
    float x, y;
    unsigned Color;
    unsigned Normal;
};
static_assert(sizeof(GridVertex) == 16, "grid vertices are 16 bytes");

// The grid indices are 16 bits wide, so 65536 is the most vertices one indexed batch can address.
// Point batches use no indices and may be larger.
constexpr int kBatchVertices = 65536;
constexpr int kBatchIndices = 300000;
constexpr int kPlaneVertices = 266256;

// The batches, shaders and the last seen displacement switch, made once and kept.
struct FaceDrawing {
    BaseMesh* Mesh = nullptr;
    BaseMesh* Points = nullptr;
    // A MRT_ShaderOrg of -1 means that colour and normals cannot be written in one draw; Shaders
    // replaces the initial values before the first use.
    int ClrShader = -1, NrmShader = -1, MRT_ShaderOrg = -2, NumMRTOrg = 0;
    /// The device generation the shader ids belong to.
    int Generation = -1;
    bool DispMS = false;
};
FaceDrawing& Drawing() {
    static FaceDrawing d;
    return d;
}

// Shader ids are fetched again whenever the device generation differs from the remembered one;
// otherwise the kept ids are reused.
void Shaders(FaceDrawing& d) {
    if (d.Generation == comms::cRender::GetDeviceGeneration()) return;
    d.Generation = comms::cRender::GetDeviceGeneration();
    const int format = comms::VertexUVTS::FormatID;
    d.ClrShader = IRS->GetShaderID("obj_render_color", format, nullptr);
    d.NrmShader = IRS->GetShaderID("obj_render_normals", format, nullptr);
    d.NumMRTOrg = comms::cRender::GetMRTCount();
    d.MRT_ShaderOrg = d.NumMRTOrg < 2 ? -1 : IRS->GetShaderID("obj_render_mrt", format, nullptr);
}

BaseMesh* Batch(bool plane) {
    FaceDrawing& d = Drawing();
    // A reference to the pointer, so the batch created below is stored in FaceDrawing and reused
    // by later calls.
    BaseMesh*& m = plane ? d.Points : d.Mesh;
    if (m == nullptr) {
        m = new BaseMesh;
        m->create(plane ? kPlaneVertices : kBatchVertices, plane ? 16 : kBatchIndices, comms::VertexUVTS::FormatID);
        if (plane) m->setTopology(comms::cTopology::PointList);
    }
    return m;
}

// Draws what the batch holds with one shader, into the pushed target when `target` is not -1.
void DrawBatch(BaseMesh& bm, int shader, int target) {
    if (bm.getNVert() == 0) return;
    if (target != -1) IRS->PushRenderTarget(target);
    bm.setShader(shader);
    bm.render();
    if (target != -1) IRS->PopRenderTarget();
}

// Tells Flush where the batch goes: normals only into a target the caller has pushed, both
// textures at once with the Mrt shader, or, when Mrt is -1, two draws that each push their own
// target.
struct Pass {
    bool NormalsOnly;
    int Mrt;
    int NormalTarget, ColorTarget;
};

void Flush(BaseMesh& bm, const Pass& p) {
    const FaceDrawing& d = Drawing();
    if (bm.getNVert() > 0) {
        if (p.NormalsOnly) {
            DrawBatch(bm, d.NrmShader, -1);
        } else if (p.Mrt == -1) {
            DrawBatch(bm, d.NrmShader, p.NormalTarget);
            DrawBatch(bm, d.ClrShader, p.ColorTarget);
        } else {
            DrawBatch(bm, p.Mrt, -1);
        }
    }
    // The counts return to zero even after an empty flush, so the next AddFace starts at vertex 0
    // and its indices match.
    bm.setNVert(0);
    bm.setNInd(0);
    bm.setNPri(0);
}

comms::cVec2 Lerp(const comms::cVec2& a, const comms::cVec2& b, float t) { return a + (b - a) * t; }

unsigned PackNormal(const SurfPoint3D& p) {
    // Freeze is stored as a shortened normal: a component of 1 packs to 255 when unfrozen, but at
    // Freeze 1 the factor is 0.3 and it packs to 165. The top byte is carried over from Color.
    const float k = 1 - 0.7f * p.Freeze;
    const auto b = [&](float c) { return unsigned(int((k * c * 0.5f + 0.5f) * 255)) & 255u; };
    return b(p.N.x) | (b(p.N.y) << 8) | (b(p.N.z) << 16) | (p.Color & 0xFF000000u);
}

unsigned PackColor(const SurfPoint3D& p) {
    const unsigned c = p.Color;
    // Swaps the lowest and third bytes and puts opacity in place of the top one: 0xAA112233 with
    // Opacity 1 becomes 0xFF332211.
    const unsigned swapped = (c & 0x0000FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
    return swapped | (unsigned(int(std::floor(p.Opacity * 255))) << 24);
}

// Appends the face's grid to the batch.
void AddFace(PolyMesh& m, unsigned f, BaseMesh& bm, bool plane, float ox, float oy) {
    const OneFace& face = m.Faces[int(f)];
    const int W = face.TexW, H = face.TexH;
    unsigned c[4];
    hash_context ctx;
    m.FaceVerts.start_scan(f, ctx);
    for (unsigned& k : c) {
        // Corners are read before anything is written, so leaving here keeps the batch unchanged.
        const unsigned* e = m.FaceVerts.next(ctx);
        // A ring naming a corner the mesh does not hold is not drawn.
        if (e == nullptr || *e >= unsigned(m.UVVerts.NValues)) return;
        k = *e;
    }
    comms::cVec2 uv[4], pad[4];
    for (int k = 0; k < 4; ++k) {
        const VertexUV& v = m.UVVerts[int(c[k])];
        uv[k] = comms::cVec2(v.u, v.v);
        pad[k] = v.PadDir;
    }
    // Cells are always split between their second and third vertices, which follows the corner 1
    // to 3 diagonal. When that diagonal is the longer one in texture space, the columns are
    // emitted backwards and the split follows corners 0 to 2 instead.
    const bool reverse = (uv[1] - uv[3]).LengthSq() > (uv[0] - uv[2]).LengthSq();
    const unsigned border = plane ? 0u : face.UVBorder;
    GridVertex* out = reinterpret_cast<GridVertex*>(bm.getVertexData()) + bm.getNVert();
    const int first = bm.getNVert();
    // Rows and columns run one step beyond the face on each side, giving (W + 2) * (H + 2)
    // vertices.
    for (int i = -1; i <= H; ++i) {
        for (int n = 0; n <= W + 1; ++n) {
            const int j = reverse ? W - n : n - 1;
            // Samples sit at texel centres: with W = 4, column 0 is at 0.125, and the outer
            // columns -1 and 4 fall at -0.125 and 1.125.
            float s = (float(j) + 0.5f) / float(W), r = (float(i) + 0.5f) / float(H);
            comms::cVec2 d(0, 0);
            bool moved = false;
            // Each border bit pins its outer row or column to the face edge and adds that edge's
            // pad direction. A corner vertex with two bits set sums both directions, which is why
            // the result is normalized before scaling.
            if ((border & 8) && j == -1) s = 0, d += Lerp(pad[0], pad[3], r), moved = true;
            if ((border & 2) && j == W) s = 1, d += Lerp(pad[1], pad[2], r), moved = true;
            if ((border & 1) && i == -1) r = 0, d += Lerp(pad[0], pad[1], s), moved = true;
            if ((border & 4) && i == H) r = 1, d += Lerp(pad[3], pad[2], s), moved = true;
            comms::cVec2 p = Bilinear(uv[0], uv[1], uv[2], uv[3], s, r);
            if (moved) {
                const float l = d.Length();
                if (l > 0) p += comms::cVec2(d.x / l * ox, d.y / l * oy);
            }
            const PointInfo pt = m.GetPoint(f, j, i, nullptr, false);
            const SurfPoint3D& sp = *pt.Point;
            *out++ = GridVertex{p.x, p.y, PackColor(sp), PackNormal(sp)};
        }
    }
    bm.setNVert(first + (W + 2) * (H + 2));
    // Points need no triangles, which is why Batch gives the point mesh only a token index buffer.
    if (plane) return;
    unsigned short* idx = bm.getIndices() + bm.getNInd();
    for (int i = 0; i <= H; ++i) {
        for (int j = 0; j <= W; ++j) {
            // Vertex a starts the cell and b lies one row further on. Both count from first, since
            // the batch may already hold other faces.
            const int a = first + i * (W + 2) + j, b = a + W + 2;
            const int tri[6] = {a, a + 1, b, a + 1, b + 1, b};
            for (int t : tri) *idx++ = (unsigned short)t;
        }
    }
    bm.setNInd(bm.getNInd() + 6 * (W + 1) * (H + 1));
    bm.setNPri(bm.getNInd() / 3);
}

} // namespace

// Ignores faces out of range or without points, and looks the face up first so that it is listed
// only once however often it is touched.
void PolyMesh::AddDirtyFace(unsigned face) {
    if (face >= unsigned(Faces.NValues) || Faces[int(face)].Points == nullptr) return;
    if (DirtyFaces.get(face, 0, false) == nullptr) DirtyFaces.add(face, face);
}

void PolyMesh::SetAllDirty() {
    for (int f = 0; f < Faces.NValues; ++f) AddDirtyFace(unsigned(f));
}

// A call for one target leaves DirtyFaces as it is, so the other targets can still pick the faces
// up; only the pass over all targets empties the set.
void PolyMesh::UpdateDirtyFaces(bool freezeOnly, int renderTarget) {
    if (renderTarget >= 0) {
        UpdateTargetFaces(freezeOnly, renderTarget);
        return;
    }
    FaceDrawing& d = Drawing();
    // When the displacement switch differs from the last seen value, the cell meshes are
    // invalidated once, and GeoChanged is raised only if there was such a mesh.
    if (d.DispMS != PenInterfaceFrameState::DisplaceObject) {
        bool any = false;
        hash_context ctx;
        PMS.CellMeshes.start_scan(ctx);
        while (MeshInCell** m = PMS.CellMeshes.next(ctx)) {
            if (*m == nullptr) continue;
            (*m)->Invalidate();
            any = true;
        }
        if (any) GeoChanged = true;
        d.DispMS = PenInterfaceFrameState::DisplaceObject;
    }
    for (int t = 0; t < RenderTargets.NValues; ++t) UpdateTargetFaces(freezeOnly, t);
    DirtyFaces.reset();
}

void PolyMesh::UpdateTargetFaces(bool freezeOnly, int t) {
    if (t >= RenderTargets.NValues || RenderTargets[t] == nullptr) return;
    MRenderTarget& rt = *RenderTargets[t];
    // Targets with external textures are updated by their store alone and never reach the grid
    // drawing below.
    if (rt.UseExternalTexture) {
        if (rt.Store != nullptr) rt.Store->UpdateDirtyQuads();
        return;
    }
    if (EntryCount(DirtyFaces) == 0 || comms::cRender::GetInstance() == nullptr) return;
    const bool invalidate = rt.Store == nullptr || PenInterfaceFrameState::DisplaceObject;
    // Kept so that the caller's viewport can be put back after the target changes.
    const Rct viewport = IRS->GetViewPort();
    FaceDrawing& d = Drawing();
    Shaders(d);
    const bool plane = rt.PatchSpace != nullptr;
    BaseMesh& bm = *Batch(plane);
    const int mrt = AppOptionsFrameState::UseMRT ? d.MRT_ShaderOrg : -1;

    Pass pass{false, mrt, rt.NormalTexture, rt.ColorTexture};
    bool pushed = false;
    // Freeze lives in the normal texture, so a freeze-only update can skip colour. This shortcut
    // applies only on devices with fewer than two simultaneous targets.
    if (d.NumMRTOrg < 2 && freezeOnly) {
        pass.NormalsOnly = true;
        IRS->PushRenderTarget(rt.NormalTexture);
        pushed = true;
    } else if (mrt != -1) {
        const int targets[2] = {rt.ColorTexture, rt.NormalTexture};
        comms::cRender::PushRenderTarget(targets, 2, -1, nullptr, false);
        pushed = true;
    }
    // The padding is three pixels on targets wider than 1024 and a fixed 3/1024 of the width
    // otherwise, so a 512 target gets 1.5 pixels.
    const float ox = rt.rtSizeX > 1024 ? 3.0f / float(rt.rtSizeX) : 3.0f / 1024;
    const float oy = rt.rtSizeY > 1024 ? 3.0f / float(rt.rtSizeY) : 3.0f / 1024;
    comms::cRender::PushBlendState();
    comms::cRender::SetBlendState(-1);

    hash_context ctx;
    DirtyFaces.start_scan(ctx);
    while (const unsigned* fp = DirtyFaces.next(ctx)) {
        const unsigned f = *fp;
        // The set may name faces beyond the present count, so the index is checked before Faces is
        // read.
        if (f >= unsigned(Faces.NValues)) continue;
        if (invalidate) InvalidateFaceGeometry(f, true, true);
        const OneFace& face = Faces[int(f)];
        if (face.RTIdx != t || face.TexW <= 0 || face.TexH <= 0 || face.Points == nullptr) continue;
        // A 64 by 64 face needs 66 * 66 = 4356 vertices and 6 * 65 * 65 = 25350 indices, so the
        // index limit fills the batch first, after 11 such faces.
        const int needV = (face.TexW + 2) * (face.TexH + 2), needI = plane ? 0 : 6 * (face.TexW + 1) * (face.TexH + 1);
        // A grid larger than a whole batch cannot be drawn by it: such faces are left out.
        if (needV > bm.getMaxVert() || needI > bm.getMaxInd()) continue;
        // Flushing before the face is added keeps its grid whole in one batch.
        if (bm.getNVert() + needV > bm.getMaxVert() || bm.getNInd() + needI > bm.getMaxInd()) Flush(bm, pass);
        GetCurrentLayer(int(f), false);
        if (FaceVerts.size(f) != 5) continue;
        AddFace(*this, f, bm, plane, ox, oy);
    }
    if (VDispLoaded) {
        CreateN0byVN();
        VDispLoaded = false;
    }
    // Draws the faces left over from the loop. It has to come before the pop, because a pushed
    // target is where these draws land.
    Flush(bm, pass);
    if (pushed) IRS->PopRenderTarget();
    IRS->SetViewPort(viewport);
    comms::cRender::PopBlendState();
}
