// The render meshes of a meshed sphere: the exact buffers handed to a recording device, and the
// sphere's surface in a frame drawn with the OpenGL device and read back.
#include "MC/surface/MCMeshInCell.h"
#include "MC/surface/SurfaceHooks.h"
#include "framework/render/cRecordingDevice.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/framework/render/cRenderGLTestFixture.h"

namespace {

using namespace comms;

// Calls f(entry) for every render mesh of the volume.
template <class F>
void ForMeshes(VolumeObject& v, F f) {
    hash_context ctx;
    v.MeshCells.start_scan(ctx);
    while (MCMeshInCell** e = v.MeshCells.next(ctx)) f(**e);
}

TEST(SurfaceDraw, RenderMeshesCarryEveryCellTriangle) {
    cRecordingDevice recorder;
    cRender::SetInstance(&recorder);
    ASSERT_TRUE(cRender::Init(nullptr, 0));
    recorder.ClearCalls();
    SurfaceHooks::MCubesShader = 7;
    {
        VolumeObject v;
        // Cells -1..1 span two mesh cells per axis: eight render meshes.
        surftest::MakeSphere(v, 0, 7, -1, 1);
        v.UpdateMesh(false);
        int meshes = 0, indices = 0;
        ForMeshes(v, [&](MCMeshInCell& e) {
            ++meshes;
            indices += e.Mesh->getNInd();
            EXPECT_EQ(e.Mesh->getShader(), 7);
            EXPECT_EQ(e.Mesh->VertexFormat, cVertex::PositionNormal::FormatID);
            EXPECT_EQ(e.Mesh->getNPri() * 3, e.Mesh->getNInd());
            // The arrays went into device buffers: 24-byte vertices and 16-bit indices below
            // the vertex count.
            ASSERT_GE(e.Mesh->VB, 0);
            ASSERT_GE(e.Mesh->IB16, 0);
            EXPECT_EQ(recorder.VertexBuffers[e.Mesh->VB].size(), size_t(e.Mesh->getNVert()) * 24);
            const std::vector<unsigned char>& ib = recorder.IndexBuffers[e.Mesh->IB16];
            ASSERT_EQ(ib.size(), size_t(e.Mesh->getNInd()) * 2);
            const auto* index = reinterpret_cast<const unsigned short*>(ib.data());
            for (int i = 0; i < e.Mesh->getNInd(); ++i) ASSERT_LT(index[i], e.Mesh->getNVert());
        });
        EXPECT_EQ(meshes, 8);
        EXPECT_EQ(indices, 3 * v.GetPolycount());
        EXPECT_EQ(recorder.CountCalls("AddVertexBuffer"), 8);
        EXPECT_EQ(recorder.CountCalls("AddIndexBuffer"), 8);
        EXPECT_EQ(recorder.CountCalls("FreeVertexBuffer") + recorder.CountCalls("FreeIndexBuffer"), 0)
            << "a first upload frees no buffer";
        recorder.ClearCalls();
        ForMeshes(v, [](MCMeshInCell& e) { e.Mesh->render(); });
        EXPECT_EQ(recorder.CountCalls("DrawIndexed"), 8);
        // A re-mesh of one cell replaces only the render mesh of its mesh cell.
        recorder.ClearCalls();
        v.MarkDirtyCell(0, 0, 0, false);
        v.UpdateMesh(false);
        EXPECT_EQ(recorder.CountCalls("AddVertexBuffer"), 1);
        EXPECT_EQ(recorder.CountCalls("FreeVertexBuffer"), 1);
    }
    SurfaceHooks::MCubesShader = -1;
    cRender::Free(false);
    cRender::SetInstance(nullptr);
}

// Voxel space 0..32 maps onto the window (2 pixels per voxel); surfaces facing the viewer are lit
// (the density gradient points into the solid).
const char* const kLitShader = R"(// Vertex shader
attribute vec3 Pos;
attribute vec3 Normal;
varying float v_Light;
void main() { gl_Position = vec4(Pos.x / 16.0 - 1.0, Pos.y / 16.0 - 1.0, -Pos.z / 64.0, 1.0); v_Light = -Normal.z; }
// Fragment shader
varying float v_Light;
void main() { gl_FragColor = vec4(0.0, clamp(v_Light, 0.0, 1.0), 1.0, 1.0); }
)";

using SurfaceFrame = gltest::GlDeviceTest;

TEST_F(SurfaceFrame, MeshedSphereShowsInTheReadBackFrame) {
    const int shader = MakeShader("MCubesTest", kLitShader, cVertex::PositionNormal::FormatID);
    ASSERT_GE(shader, 0);
    SurfaceHooks::MCubesShader = shader;
    VolumeObject v;
    surftest::MakeSphere(v, 16, 10, 0, 3);  // radius 10 voxels about (16, 16, 16): 20 pixels from the centre
    v.UpdateMesh(false);
    ClearWindow();
    cRender::SetDepthState(cRender::GetDepthStateID(true, true, cDepthFunc::Less));
    ForMeshes(v, [](MCMeshInCell& e) { e.Mesh->render(); });
    SurfaceHooks::MCubesShader = -1;
    // Pixel (32, 32) looks at the sphere's pole, whose normal faces the viewer along z.
    const uint32_t centre = Pixel(32, 32);
    EXPECT_EQ(centre & 0xFF, 0u);
    EXPECT_GT((centre >> 8) & 0xFF, 200u) << std::hex << centre;
    EXPECT_EQ((centre >> 16) & 0xFF, 255u);
    // Inside the outline everything is surface, outside nothing is.
    EXPECT_NE(Pixel(32 + 16, 32), gltest::Rgba(0, 0, 0));
    EXPECT_NE(Pixel(32, 32 - 16), gltest::Rgba(0, 0, 0));
    EXPECT_EQ(Pixel(32 + 23, 32), gltest::Rgba(0, 0, 0));
    EXPECT_EQ(Pixel(2, 2), gltest::Rgba(0, 0, 0));
    EXPECT_EQ(Pixel(32 - 16, 32 + 16), gltest::Rgba(0, 0, 0));
}

} // namespace
