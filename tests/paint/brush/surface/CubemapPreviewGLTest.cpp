// The cube-mapping preview drawn through the shipped "cupreview" shader on the OpenGL test device
// with an off-axis perspective camera and read back: the paint mesh shows where it projects, in
// the material tinted by the pen colour, whatever shader drew last.
#include "tests/framework/render/ShippedShaderView.h"

#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenHooks.h"
#include "paint/brush/PenStyles.h"
#include "paint/brush/TexturePattern.h"
#include "paint/brush/surface/CubemapPreview.h"
#include "paint/mesh/PolyMesh.h"
#include "tests/paint/mesh/MeshFixture.h"

#include <memory>
#include <vector>

using namespace gltest;
using comms::cVec3;

namespace {

class CubemapPreviewGL : public ShippedShaderView {
protected:
    void SetUp() override {
        ShippedShaderView::SetUp();
        if (IsSkipped()) return;
        UseShipped({"cupreview"});
        PenHooks::MaterialNavigated = [] { return true; };
        GeneralPen::MappingType = 1;
        GeneralPen::EnableColor = true;
        previousColour = GeneralPen::Color;
        meshtest::BuildGrid(PMS, 2, 2, 0);  // the square [0, 2] x [0, 2] of z = 0, facing +z
    }
    void TearDown() override {
        if (!IsSkipped()) {
            GeneralPen::MappingType = 0;
            GlobalCubemapPreview();  // drops the cached mesh while its device is alive
            GeneralPen::CurrentPenPtr = nullptr;
            pen.reset();
            GeneralPen::Color = previousColour;
            PenHooks::MaterialNavigated = nullptr;
            PMS.Clear(true);
        }
        ShippedShaderView::TearDown();
    }
    // A pen whose material is flat white; the preview swaps the pen's first and third colour
    // components into its light colour.
    void UseWhiteMaterial() {
        pen = std::make_unique<OnePenStyle>();  // owns its patterns
        pen->ChannelPatterns[2] = new TexturePattern;
        pen->ChannelPatterns[2]->TextureID = FlatTexture({255, 255, 255, 255});
        GeneralPen::CurrentPenPtr = pen.get();
        GeneralPen::Color = comms::cVec4(0.5f, 0.25f, 0, 1);
    }
    // The 2 x 2 grid shows on its projected pixels, tinted by the pen (red 0, blue twice green),
    // and the frame stays black off the mesh.
    void ExpectTheTintedMaterialOverTheMeshOnly() {
        for (const cVec3& p : {cVec3(0.25f, 0.25f, 0), cVec3(1.75f, 0.25f, 0), cVec3(1, 1.75f, 0)}) {
            ASSERT_TRUE(LandingOf(p).Visible) << p.x << ", " << p.y;
            const uint32_t at = PixelAt(p);
            EXPECT_LE(Red(at), 2) << p.x << ", " << p.y << std::hex << " " << at;
            EXPECT_GT(Green(at), 20) << p.x << ", " << p.y << std::hex << " " << at;
            EXPECT_NEAR(Blue(at), 2 * Green(at), 3) << p.x << ", " << p.y << std::hex << " " << at;
        }
        for (const cVec3& p : {cVec3(-1, -0.5f, 0), cVec3(3, 1, 0), cVec3(1, 3, 0)}) {
            ASSERT_TRUE(LandingOf(p).Visible) << p.x << ", " << p.y;
            EXPECT_EQ(PixelAt(p) & 0xFFFFFF, 0u) << "off the mesh at " << p.x << ", " << p.y;
        }
    }

    comms::cVec4 previousColour;
    std::unique_ptr<OnePenStyle> pen;
};

} // namespace

TEST_F(CubemapPreviewGL, TheMaterialShowsOverTheMeshWhereItProjectsTintedByThePen) {
    UseWhiteMaterial();
    ClearWindow();
    UseFlat(1, 1, 1);  // another drawing's shader is the current one
    ASSERT_EQ(GlobalCubemapPreview(), 1);
    glFinish();
    ExpectTheTintedMaterialOverTheMeshOnly();
}

TEST_F(CubemapPreviewGL, ADeviceStartedAgainGetsThePreviewShaderAndVariablesItMade) {
    UseWhiteMaterial();
    ClearWindow();
    ASSERT_EQ(GlobalCubemapPreview(), 1);  // the first device's first shader
    GeneralPen::MappingType = 0;
    GlobalCubemapPreview();  // the preview closes while its device lives
    GeneralPen::CurrentPenPtr = nullptr;
    pen.reset();

    StartNewDevice();
    comms::RegisterAppVertexFormats();
    UseShipped({"cupreview"});
    UseWhiteMaterial();
    GeneralPen::MappingType = 1;
    ClearWindow();
    UseFlat(1, 1, 1);  // here another shader comes first and takes the id the preview had
    ASSERT_EQ(GlobalCubemapPreview(), 1);
    glFinish();
    ExpectTheTintedMaterialOverTheMeshOnly();
}

// The preview stays open across the restart: its mesh is built again in the new device's buffers,
// neither drawn from the buffers the new device gave another mesh under the old ids nor freeing
// them when the preview closes.
TEST_F(CubemapPreviewGL, APreviewOpenAcrossADeviceRestartDrawsAndFreesOnlyItsOwnBuffers) {
    UseWhiteMaterial();
    ClearWindow();
    ASSERT_EQ(GlobalCubemapPreview(), 1);  // the cached mesh now lives in the first device's buffers
    GeneralPen::CurrentPenPtr = nullptr;
    pen.reset();

    StartNewDevice();
    comms::RegisterAppVertexFormats();
    UseShipped({"cupreview"});
    // Another mesh takes the new device's first buffers: the 2 x 2 grid moved off the view's mesh
    // to x 3 to 5, in the preview's vertex layout.
    struct Vertex {
        float X, Y, Z;
        unsigned Color;
    };
    std::vector<Vertex> other;
    for (int y = 0; y <= 2; ++y)
        for (int x = 0; x <= 2; ++x) other.push_back({3.0f + float(x), float(y), 0, 0xFFFFFFFFu});
    std::vector<unsigned> otherIndices;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            const unsigned a = unsigned(3 * y + x);
            otherIndices.insert(otherIndices.end(), {a, a + 1, a + 4, a, a + 4, a + 3});
        }
    const int otherVB = comms::cRender::AddVertexBuffer(other.data(), int(other.size() * sizeof(Vertex)));
    const int otherIB = comms::cRender::AddIndexBuffer(otherIndices.data(), int(otherIndices.size()), 4);
    ASSERT_GE(otherVB, 0);
    ASSERT_GE(otherIB, 0);

    UseWhiteMaterial();
    ClearWindow();
    ASSERT_EQ(GlobalCubemapPreview(), 1);
    glFinish();
    ExpectTheTintedMaterialOverTheMeshOnly();

    GeneralPen::MappingType = 0;
    GlobalCubemapPreview();  // closes the preview on the new device
    const int nextVB = comms::cRender::AddVertexBuffer(other.data(), int(sizeof(Vertex)));
    const int nextIB = comms::cRender::AddIndexBuffer(otherIndices.data(), 3, 4);
    EXPECT_NE(nextVB, otherVB) << "the other mesh's vertex buffer was freed by the preview";
    EXPECT_NE(nextIB, otherIB) << "the other mesh's index buffer was freed by the preview";
}
