// The shaders the retopology mesh draws with, built from the shipped sources by the OpenGL
// device on an off-screen context (Mesa under Xvfb), with the variables the drawing sets, and the
// mesh drawn through them and read back.
#include "MeshFixtures.h"

#include "framework/render/AppVertexFormats.h"
#include "paint/brush/GeneralPen.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/mesh/RetopoToolState.h"
#include "framework/images/cImages.h"
#include "tests/framework/render/cRenderGLTestFixture.h"

using namespace gltest;

namespace {

class RetopoShaders : public GlDeviceTest {};

} // namespace

TEST_F(RetopoShaders, FacesAndWiresBuildWithTheirVariables) {
    comms::RegisterAppVertexFormats();
    struct Case {
        const char* name;
        int format;
        std::vector<const char*> variables;
    } cases[] = {
        {"uv", comms::VertexTS::FormatID, {"TileFactor", "Transform", "Opc", "ViewBias"}},
        {"wires", comms::VertexPC::FormatID, {"Transform", "ViewBias"}},
        {"wires", comms::cVertex::PositionColored::FormatID, {"Transform", "ViewBias"}},
    };
    for (const Case& c : cases) {
        const int shader = MakeShader(c.name, ShippedDataFile(std::string("Shaders/") + c.name + ".glsl"), c.format, "#define WORLD_SPACE");
        ASSERT_GE(shader, 0) << c.name << " for format " << c.format;
        for (const char* v : c.variables) EXPECT_GE(comms::cRender::GetShaderConstID(shader, v), 0) << c.name << " " << v;
    }
}

namespace {

// A 4 x 4 quad grid over x and y in [x0, x0 + 1], drawn with clip space as world space.
class RetopoDrawGL : public GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        if (IsSkipped()) return;
        comms::RegisterAppVertexFormats();
        UseShipped({"uv", "wires"});
        // The image codecs live above the render layer: a white image stands for the checker.
        TestImage white = Flat(comms::cFormat::Rgba8, 4, 4, {255, 255, 255, 255});
        const int sampler = comms::cRender::GetSamplerStateID(comms::cFilter::Linear, comms::cAddressMode::Wrap,
                                                              comms::cAddressMode::Wrap, comms::cAddressMode::Wrap);
        RetopoToolState::CheckerCustomTexture = device->AddTexture(*AsImage(&white), sampler);
        viewer->ViewProj = comms::cMat4::Identity;
        comms::cRender::SetWorldMatrix(comms::cMat4::Identity);
        RetopoToolState::CheckerType = 3;
    }
    void TearDown() override {
        RetopoToolState::CheckerType = 1;
        RetopoToolState::CheckerCustomTexture = -1;
        GeneralPen::SymmetryMask = 0;
        GeneralPen::SymmCenter = comms::cVec3(0, 0, 0);
        mesh.reset();
        GlDeviceTest::TearDown();
    }
    void Build(float x0, bool retopo) {
        mesh = std::make_unique<ClusteredMesh>();
        mesh->RetopoMode = retopo;
        for (int y = 0; y <= 4; ++y)
            for (int x = 0; x <= 4; ++x) retopotest::AddVert(*mesh, x0 + 0.25f * float(x), -0.5f + 0.25f * float(y), 0);
        for (unsigned y = 0; y < 4; ++y)
            for (unsigned x = 0; x < 4; ++x) retopotest::AddFace(*mesh, {y * 5 + x, y * 5 + x + 1, y * 5 + x + 6, y * 5 + x + 5});
        mesh->CreateTopoLists();
        mesh->CalcFacesNormals();
    }
    int Grey(int x, int y) const { return int(Pixel(x, y) & 0xFF); }
    std::unique_ptr<ClusteredMesh> mesh;
};

} // namespace

TEST_F(RetopoDrawGL, TheGridShowsOverABlackFrame) {
    Build(-0.5f, false);
    ClearWindow();
    mesh->DrawMesh();
    glFinish();
    EXPECT_GT(Grey(32, 32), 200) << std::hex << Pixel(32, 32);
    EXPECT_EQ(Pixel(2, 2) & 0xFFFFFF, 0u);
}

TEST_F(RetopoDrawGL, TheMirroredHalfShowsAtHalfTheIntensity) {
    Build(0.1f, true);
    GeneralPen::SymmetryMask = 1;
    ClearWindow();
    mesh->DrawMesh();
    glFinish();
    const int kept = Grey(32 + 11, 32), mirrored = Grey(32 - 11, 32);
    EXPECT_GT(kept, 20);
    EXPECT_NEAR(double(mirrored), kept * 0.5, 4.0) << kept << " against " << mirrored;
}

// Points go through the matrices as rows (p * M), as every other drawing of the scene does: a
// view that moves the frame and a mirror about a plane off the origin both move the grid by their
// translation, where the columns' reading would divide it away through w.
TEST_F(RetopoDrawGL, TheViewAndTheMirrorMoveTheGridByTheirTranslation) {
    const struct Case {
        const char* what;
        float x0, viewShift, mirrorAt;
        int lit, dark;  // pixel columns on the middle row: covered by the grid, left black
    } cases[] = {
        {"the view shifted right by a quarter frame", -0.5f, 0.5f, 0.0f, 48, 16},
        {"the grid mirrored about x = 0.3", 0.8f, 0.0f, 0.3f, 20, 40},
    };
    for (const Case& c : cases) {
        Build(c.x0, c.mirrorAt != 0.0f);
        GeneralPen::SymmetryMask = c.mirrorAt != 0.0f ? 1 : 0;
        GeneralPen::SymmCenter = comms::cVec3(c.mirrorAt, 0, 0);
        viewer->ViewProj = comms::cMat4().Translation(c.viewShift, 0, 0);
        ClearWindow();
        mesh->DrawMesh();
        glFinish();
        EXPECT_GT(Grey(c.lit, 32), 20) << c.what << std::hex << " " << Pixel(c.lit, 32);
        EXPECT_EQ(Pixel(c.dark, 32) & 0xFFFFFF, 0u) << c.what << std::hex << " " << Pixel(c.dark, 32);
    }
}

namespace {

// The same grid drawn with the shipped white checker ("NoChecker"), decoded by the image codecs
// from a copy of the data folder's file, which keeps its shipped letter case.
class RetopoCheckerGL : public RetopoDrawGL {
protected:
    void SetUp() override {
        RetopoDrawGL::SetUp();
        if (IsSkipped()) return;
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        std::ifstream in(MORV_DATA_DIR "/Textures/checker0.tga", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        ASSERT_GT(bytes.str().size(), 18u);
        Write("Textures/checker0.tga", bytes.str());
        RetopoToolState::CheckerType = 0;
    }
};

} // namespace

TEST_F(RetopoCheckerGL, TheShippedWhiteCheckerShowsTheIslandColourUnchanged) {
    Build(-0.5f, false);
    ClearWindow();
    mesh->DrawMesh();
    glFinish();
    // The name the drawing asks for is in lower case; the shipped folder is "Textures".
    EXPECT_TRUE(Logged("Loaded image file \"textures/checker0.tga\""));
    EXPECT_FALSE(Logged("Can't load image file \"textures/checker0.tga\""));
    // A face of no island is grey 0x80; white texels leave it so, on every channel.
    for (int shift : {0, 8, 16}) EXPECT_NEAR(int((Pixel(32, 32) >> shift) & 0xFF), 128, 3) << std::hex << Pixel(32, 32);
    EXPECT_EQ(Pixel(2, 2) & 0xFFFFFF, 0u);
}
