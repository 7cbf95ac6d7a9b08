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
