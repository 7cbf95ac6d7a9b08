/// Shaded sphere marker: the two unit sphere meshes, their constants and the pixel-radius form.
#include "framework/render/CoolSphere.h"

#include "framework/core/Shapes.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RenderSystemHooks.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"

#include <cmath>
#include <memory>

// The mesh being filled and the next free vertex and triangle in it. CreateSphere's callbacks
// receive no mesh, so BuildSphere passes it through these globals, and only one mesh can be built
// at a time.
BaseMesh* su_pMesh = nullptr;
int su_Vert = 0;
int su_Poly = 0;

using comms::cRender;

namespace {

// Ids and meshes kept for the run, made again after a device restart.
struct SphereState {
    int Generation = -1;
    int Shader = -1;
    std::unique_ptr<StaticMesh> Coarse, Fine;
};

SphereState& State() {
    static SphereState s;
    // Generation starts at -1, so with a device generation of 0 or more the first call comes
    // through here too and looks up the shader.
    if (s.Generation != cRender::GetDeviceGeneration()) {
        s.Generation = cRender::GetDeviceGeneration();
        s.Shader = IRS->GetShaderID("sphere", comms::cVertex::PositionNormalTextured::FormatID, nullptr);
        // The buffers of a restarted device are gone: the old meshes must not free ids that
        // the new device may have handed out again.
        for (StaticMesh* old : {s.Coarse.get(), s.Fine.get()})
            if (old) old->SharedVB = old->SharedIB = true;
        // Emptied pointers make the next DrawCoolSphere build both meshes again with the new
        // shader id.
        s.Coarse.reset();
        s.Fine.reset();
    }
    return s;
}

// Runs the generator three times with the same shape: to count vertices, to count triangles, then
// to emit them. The counts size the arrays first because uPutVert and uPutPoly drop whatever does
// not fit.
std::unique_ptr<StaticMesh> BuildSphere(int rows, int columns, int shader) {
    auto mesh = std::make_unique<StaticMesh>();
    const int nV = CreateSphere(rows, columns, 1, uPutVert, uPutPoly, ShapeAction_VertexCount);
    const int nT = CreateSphere(rows, columns, 1, uPutVert, uPutPoly, ShapeAction_TriangleCount);
    mesh->create(nV, 3 * nT, comms::cVertex::PositionNormalTextured::FormatID);
    su_pMesh = mesh.get();
    // Must be reset before the generating pass, or the new mesh would be filled from where the
    // last one ended.
    su_Vert = su_Poly = 0;
    CreateSphere(rows, columns, 1, uPutVert, uPutPoly, ShapeAction_Generate);
    mesh->setNVert(nV);
    mesh->setNPri(nT);
    mesh->setNInd(3 * nT);
    mesh->setShader(shader);
    return mesh;
}

void SetConst(int shader, const char* name, const comms::cVec4& value) {
    const int id = IRS->GetShaderVarID(shader, name);
    // A constant that the shader does not have is skipped.
    if (id != -1) IRS->SetShaderVar(shader, id, value);
}

} // namespace

void uPutVert(float x, float y, float z, float u, float v) {
    if (!su_pMesh || su_Vert >= su_pMesh->getMaxVert()) return;
    auto* vertices = reinterpret_cast<comms::cVertex::PositionNormalTextured*>(su_pMesh->getVertexData());
    if (!vertices) return;
    // On a unit sphere around the origin the position is also the normal, so the same vector is
    // stored twice.
    vertices[su_Vert++] = {comms::cVec3(x, y, z), comms::cVec3(x, y, z), comms::cVec2(u, v)};
}

void uPutPoly(int a, int b, int c) {
    // Tests the end of the triangle, not its start: with room for 6 indices, triangles 0 and 1
    // need 3 and 6 and fit, while triangle 2 needs 9 and is dropped.
    if (!su_pMesh || 3 * (su_Poly + 1) > su_pMesh->getMaxInd()) return;
    unsigned short* indices = su_pMesh->getIndices();
    if (!indices) return;
    unsigned short* t = indices + 3 * su_Poly++;
    // Indices are stored in 16 bits, so vertex numbers must not exceed 65535.
    t[0] = static_cast<unsigned short>(a), t[1] = static_cast<unsigned short>(b), t[2] = static_cast<unsigned short>(c);
}

void DrawCoolSphere(comms::cVec3 centre, float radius, unsigned colour, bool detailed) {
    SphereState& s = State();
    cRender::SetCullMode(comms::cCullMode::Back);
    if (!s.Coarse) s.Coarse = BuildSphere(8, 8, s.Shader);
    if (!s.Fine) s.Fine = BuildSphere(20, 20, s.Shader);
    IRS->SetShader(s.Shader);
    StaticMesh& mesh = detailed ? *s.Fine : *s.Coarse;
    // The mesh keeps radius 1; centre and radius reach the shader as one constant, so a single
    // mesh serves spheres of any size.
    SetConst(s.Shader, "Sphere", comms::cVec4(centre.x, centre.y, centre.z, radius));
    // The colour is 0xAARRGGBB and goes out as red, green, blue, alpha from 0 to 1: 0x80FF4000
    // becomes about (1, 0.25, 0, 0.5).
    SetConst(s.Shader, "Color",
             comms::cVec4(float((colour >> 16) & 0xFF), float((colour >> 8) & 0xFF), float(colour & 0xFF),
                          float(colour >> 24)) /
                 255.0f);
    const int light = IRS->GetShaderVarID(s.Shader, "LDir");
    if (light != -1) {
        comms::cVec3 l(0, 0, 0);
        const auto first = RenderSystemHooks::s_Hooks.FirstLightDirection;
        // The length test avoids dividing by zero. Without a hook `l` stays zero, and so does the
        // direction sent.
        if (first && first(&l) && l.Length() > 0) l.Normalize();
        comms::cVec3 d(0, 0, 0);
        // Treats `l` as components along the viewer's axes, sums them into one vector and reverses
        // it: (0, 0, 1) gives -Forward.
        if (const comms::cViewer* viewer = GetViewer()) d = -(viewer->Right * l.x + viewer->Up * l.y + viewer->Forward * l.z);
        IRS->SetShaderVar(s.Shader, light, d);
    }
    mesh.render();
    // The mode is left at None, not put back to what it was before the call.
    cRender::SetCullMode(comms::cCullMode::None);
}

void DrawCoolScreenSphere(comms::cVec3 centre, float pixelRadius, unsigned colour) {
    const comms::cViewer* viewer = GetViewer();
    const auto project = RenderSystemHooks::s_Hooks.WorldToScreenSpace;
    if (!viewer || !project) return;
    float x0, y0, x1, y1;
    if (!project(centre, &x0, &y0) || !project(centre + viewer->Up * 0.1f, &x1, &y1)) return;
    // The pixels that 0.1 units along the viewer's Up cover at this centre, so one unit covers 10
    // * d pixels.
    const float d = std::hypot(x1 - x0, y1 - y0);
    // Coinciding projections (a point on the eye or a degenerate view) give no scale.
    if (!(d > 0)) return;
    // Pixels divided by pixels per unit: a radius of 8 pixels with d = 4 gives 8 / 10 / 4 = 0.2
    // units, which at 40 pixels per unit is 8 pixels again.
    DrawCoolSphere(centre, pixelRadius / 10 / d, colour, false);
}
