// The cube-mapping preview: a copy of the paint mesh with the normals packed in its vertex
// colours, built once per preview, drawn with the material's placement and the pen colour.
#include "paint/brush/surface/CubemapPreview.h"

#include "framework/render/AppVertexFormats.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "MC/render/staticmesh/StaticFromRawMesh.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenScreenHelpers.h"
#include "paint/brush/PenStyles.h"
#include "paint/brush/TexturePattern.h"
#include "paint/mesh/MeshDrawing.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/SurfaceModificator.h"
#include "framework/render/ImmediateBatches.h"
#include "ui/tools/BasicTool.h"

#include <algorithm>
#include <cmath>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using comms::cVec3;

// The preview mesh and the device generation whose buffers hold it.
struct PreviewMesh {
    std::unique_ptr<StaticMesh> Mesh;
    // Written together with Mesh when the preview is built; the start value -1 is never compared,
    // because the generation is read only while Mesh is set.
    int Generation = -1;
};
PreviewMesh cum_preview;

// A mesh drawn on a device that is gone is let go without freeing its buffer ids: on the new
// device the same ids may be another mesh's.
void ForgetMeshOfGoneDevice() {
    // Releasing the pointer leaves it null, so the next preview on the new device builds its own
    // mesh.
    if (cum_preview.Mesh != nullptr && cum_preview.Generation != comms::cRender::GetDeviceGeneration())
        DeleteMeshOfGoneDevice(cum_preview.Mesh.release());
}

// Each component goes from -1..1 to 1..255 with 128 as zero, so (0, 0, 1) packs to 0x808080FF. The
// mask wraps instead of clamping, so the components must stay within -1..1.
unsigned PackNormal(const cVec3& n) {
    const auto c = [](float v) { return unsigned(int(127 * v + 128) & 0xFF); };
    return 0x80000000u | (c(n.x) << 16) | (c(n.y) << 8) | c(n.z);
}

// The material's texture for the preview: channel 2, else 1, else 0; -1 without one.
int MaterialTexture() {
    const OnePenStyle* pen = GeneralPen::CurrentPenPtr;
    if (pen == nullptr) return -1;
    // The first channel that has a pattern decides, even if its TextureID is -1; the channels
    // after it are not tried then.
    for (int c : {2, 1, 0})
        if (pen->ChannelPatterns[c] != nullptr) return pen->ChannelPatterns[c]->TextureID;
    return -1;
}

// Makes one vertex per mesh position, not per UV corner, so the corners that meet at a position
// share a single vertex and normal.
std::unique_ptr<StaticMesh> BuildPreviewMesh(PolyMesh& m) {
    struct Vertex {
        float X, Y, Z;
        unsigned Color;
    };
    static_assert(sizeof(Vertex) == 16, "position and colour word");
    // Positions that no usable corner refers to keep this default normal, so every vertex has
    // something to pack.
    std::vector<cVec3> normals(size_t(m.Verts.NValues), cVec3(0, 0, 1));
    for (int k = 0; k < m.UVVerts.NValues; ++k) {
        const VertexUV& c = m.UVVerts[k];
        // Later corners overwrite earlier ones: where several normals meet at one position, the
        // last in UVVerts order wins.
        if (c.PosIndex >= 0 && c.PosIndex < m.Verts.NValues && c.NormalIndex >= 0 && c.NormalIndex < m.Normals.NValues)
            normals[size_t(c.PosIndex)] = m.Normals[c.NormalIndex];
    }
    std::vector<unsigned> indices;
    DynArray<unsigned int, 15> ring;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        if (!m.Faces[f].Visible) continue;
        ring.NValues = 0;
        const int n = int(m.GetFaceVerts(unsigned(f), ring));
        std::vector<unsigned> corners;
        for (int k = 0; k < n; ++k) {
            const unsigned corner = ring[k];
            if (corner >= unsigned(m.UVVerts.NValues)) break;
            const int p = m.UVVerts[int(corner)].PosIndex;
            if (p < 0 || p >= m.Verts.NValues) break;
            corners.push_back(unsigned(p));
        }
        // A bad corner ended the loop above early and left the list short; the whole face is
        // dropped rather than drawn with a missing corner.
        if (int(corners.size()) != n) continue;
        // Fans the face from its first corner: four corners give 0,1,2 and 0,2,3, and fewer than
        // three give nothing.
        for (int k = 2; k < n; ++k) indices.insert(indices.end(), {corners[0], corners[size_t(k - 1)], corners[size_t(k)]});
    }
    auto mesh = std::make_unique<StaticMesh>();
    mesh->create(m.Verts.NValues, int(indices.size()), comms::VertexPC::FormatID);
    auto* v = reinterpret_cast<Vertex*>(mesh->getVertexData());
    for (int k = 0; k < m.Verts.NValues && v != nullptr; ++k) {
        const VertexPos& p = m.Verts[k];
        v[k] = Vertex{p.x * m.Scale, p.y * m.Scale, p.z * m.Scale, PackNormal(normals[size_t(k)])};
    }
    if (unsigned* out = mesh->getIndices4(); out != nullptr && !indices.empty())
        std::memcpy(out, indices.data(), indices.size() * sizeof(unsigned));
    mesh->setNVert(m.Verts.NValues);
    mesh->setNInd(int(indices.size()));
    mesh->setNPri(int(indices.size()) / 3);
    mesh->unlock();
    return mesh;
}

} // namespace

int GlobalCubemapPreview() {
    // Must come before the reset below, which would otherwise destroy a mesh of a gone device in
    // the ordinary way.
    ForgetMeshOfGoneDevice();
    if (!NaviMTL() || GeneralPen::MappingType != 1) {
        // Dropping the mesh here is also what refreshes it: while the preview stays on, the cached
        // copy is not compared with the paint mesh, so changed geometry shows after the preview
        // has been left and entered again.
        cum_preview.Mesh.reset();
        return 0;
    }
    const int texture = MaterialTexture();
    // Looked up on every call, not kept: the ids belong to the render device that made them, and
    // a device started again numbers its shaders and variables anew.
    const int shader = IRS->GetShaderID("cupreview", comms::VertexPC::FormatID, nullptr);
    // Still 1, since the preview applies even though nothing can be drawn; a mesh already built
    // stays cached.
    if (texture == -1 || shader == -1) return 1;
    if (cum_preview.Mesh == nullptr) {
        cum_preview.Mesh = BuildPreviewMesh(PMS);
        cum_preview.Generation = comms::cRender::GetDeviceGeneration();
    }
    StaticMesh* const mesh = cum_preview.Mesh.get();
    const int scrToUV = IRS->GetShaderVarID(shader, "ScrToUV"), light = IRS->GetShaderVarID(shader, "LightColor");
    mesh->setShader(shader);
    mesh->setTexture(texture, 0);
    // The variables go to the current shader: the preview's must be current before they are set.
    IRS->SetShader(shader);
    if (scrToUV != -1) IRS->SetShaderVar(shader, scrToUV, TransMtl.M);
    SetShaderDefaults(shader, 1);
    const comms::cVec4 c = GeneralPen::EnableColor ? GeneralPen::Color : comms::cVec4(1, 1, 1, 1);
    // The x and z components change places and the colour is doubled; with the pen colour off the
    // light is (2, 2, 2, 1).
    if (light != -1) IRS->SetShaderVar(shader, light, comms::cVec4(2 * c.z, 2 * c.y, 2 * c.x, 1));
    mesh->render();
    return 1;
}

// Alpha stays at the cap of 140 up to k of about 0.863, then drops steeply: k = 0.9 gives 102, k =
// 0.95 gives 51 and k = 1 gives 0. The negated test also sends a NaN to the transparent result.
unsigned CubePreviewFade(float k) {
    if (!(k <= 1)) return 0x00FFFFFFu;
    const int alpha = std::min(140, int(std::floor(1024 - 1024 * k)));
    return (unsigned(std::max(alpha, 0)) << 24) | 0x00FFFFFFu;
}

void PreviewCubemap() {
    if (!BasicTool::Pick.Hit) return;
    const cVec3 pick(BasicTool::Pick.Point[0], BasicTool::Pick.Point[1], BasicTool::Pick.Point[2]);
    const float radius = SurfaceModificator::Radius;
    // CreateVertList works from the shared Radius, so it is widened for this listing only. The
    // fade still uses PenRadius, so corners beyond the pen come out transparent.
    SurfaceModificator::Radius = std::max(radius, 50.f);
    SurfaceModificator::CreateVertList();
    PolyMesh& m = PMS;
    DynArray<unsigned int, 15> ring;
    for (int i = 0; i < SurfaceModificator::NearFaces.NValues; ++i) {
        const int f = SurfaceModificator::NearFaces[i];
        if (f < 0 || f >= m.Faces.NValues) continue;
        ring.NValues = 0;
        if (m.GetFaceVerts(unsigned(f), ring) != 4) continue;
        cVec3 p[4], uv[4];
        unsigned colour[4];
        bool valid = true;
        for (int k = 0; k < 4 && valid; ++k) {
            const unsigned corner = ring[k];
            // The index is tested before it is used; the short-circuit keeps a bad corner from
            // reading outside UVVerts.
            valid = corner < unsigned(m.UVVerts.NValues) && m.UVVerts[int(corner)].PosIndex >= 0 &&
                    m.UVVerts[int(corner)].PosIndex < m.Verts.NValues;
            if (!valid) break;
            const VertexPos& v = m.Verts[m.UVVerts[int(corner)].PosIndex];
            p[k] = cVec3(v.x, v.y, v.z) * m.Scale;
            // The small addend keeps the division defined for a pen radius of 0.
            colour[k] = CubePreviewFade(cVec3::Distance(p[k], pick) / (GeneralPen::PenRadius + 0.0001f));
        }
        if (!valid) continue;
        // One flat normal serves all four corners, so ToUV gets the same direction across the
        // quad. A quad whose edges give no cross product keeps the zero vector instead of being
        // divided by a zero length.
        cVec3 n = cVec3::Cross(p[1] - p[0], p[3] - p[0]);
        if (n.Length() > 0) n.Normalize();
        for (int k = 0; k < 4; ++k) {
            // ToUV works in place: the position goes in, and x and y are read back as the texture
            // coordinates.
            uv[k] = p[k];
            TransMtl.ToUV(uv[k], &n);
        }
        for (const auto& t : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}})
            comms::rsPoly(p[t[0]], p[t[1]], p[t[2]], uv[t[0]].x, uv[t[0]].y, uv[t[1]].x, uv[t[1]].y, uv[t[2]].x, uv[t[2]].y,
                          colour[t[0]], colour[t[1]], colour[t[2]]);
    }
    rsFlush(false, true, false, false);
    // Both the radius and the list are shared state; listing again after the restore leaves
    // NearFaces matching the real radius for whoever reads it next.
    SurfaceModificator::Radius = radius;
    SurfaceModificator::CreateVertList();
}
