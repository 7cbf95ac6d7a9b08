// The cube-mapping preview: off (and its mesh dropped) unless the material is navigated in cube
// mapping, nothing drawn without a material texture, and otherwise the paint mesh drawn fanned
// into triangles.
#include "framework/render/AppVertexFormats.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenHooks.h"
#include "paint/brush/PenStyles.h"
#include "paint/brush/TexturePattern.h"
#include "paint/brush/surface/CubemapPreview.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/SurfaceModificator.h"
#include "ui/tools/BasicTool.h"
#include "tests/paint/mesh/MeshFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The preview works on shared globals: the mesh PMS, the pen statics, the hook and the render
// instance. SetUp puts them in the state where the preview is on, with a mesh of one quad, and
// TearDown undoes it, so a test changes only the condition it is about.
class CubemapPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::RegisterAppVertexFormats();
        // The lambda has no capture, so it can read only a static; a test changes the hook's
        // answer by assigning to navigated, without installing it again.
        PenHooks::MaterialNavigated = [] { return navigated; };
        // The static outlives each fixture object, and the first test leaves it false.
        navigated = true;
        GeneralPen::MappingType = 1;
        GeneralPen::CurrentPenPtr = nullptr;
        meshtest::BuildGrid(PMS, 1, 1, 0);
    }
    void TearDown() override {
        GeneralPen::MappingType = 0;
        // A test may have pointed this at a local pen that is already destroyed, so it is cleared
        // before the preview runs again below. With the mapping type at 0 that call takes the
        // switched-off path, and it must come before the renderer is freed.
        GeneralPen::CurrentPenPtr = nullptr;
        PenHooks::MaterialNavigated = nullptr;
        GlobalCubemapPreview();  // drops the cached mesh
        PMS.Clear(true);
        comms::cRender::Free(true);
    }
    int IndexedDraws() const {
        return int(std::count_if(device->Calls.begin(), device->Calls.end(),
                                 [](const comms::cRecordingDevice::Call& c) { return c.Name.find("DrawIndexed") == 0; }));
    }
    static inline bool navigated = true;
    comms::cRecordingDevice* device = nullptr;
};

} // namespace

TEST_F(CubemapPreviewTest, AppliesOnlyWhileTheMaterialIsNavigatedInCubeMapping) {
    EXPECT_EQ(GlobalCubemapPreview(), 1) << "no material: on, nothing to draw";
    EXPECT_EQ(IndexedDraws(), 0);
    // Each condition is broken alone: the mapping type is restored before navigated goes false, so
    // each 0 has a single cause.
    GeneralPen::MappingType = 0;
    EXPECT_EQ(GlobalCubemapPreview(), 0);
    GeneralPen::MappingType = 1;
    navigated = false;
    EXPECT_EQ(GlobalCubemapPreview(), 0);
}

TEST_F(CubemapPreviewTest, DrawsTheShownFacesFannedIntoTriangles) {
    OnePenStyle pen;  // owns its patterns
    pen.ChannelPatterns[1] = new TexturePattern;
    pen.ChannelPatterns[1]->TextureID = 5;
    GeneralPen::CurrentPenPtr = &pen;
    ASSERT_EQ(GlobalCubemapPreview(), 1);
    EXPECT_EQ(IndexedDraws(), 1);
    // The quad face fanned into two triangles over the four vertices.
    const auto draw = std::find_if(device->Calls.begin(), device->Calls.end(),
                                   [](const comms::cRecordingDevice::Call& c) { return c.Name.find("DrawIndexed") == 0; });
    ASSERT_NE(draw, device->Calls.end());
    // A fan over 4 corners gives 4 - 2 = 2 triangles, hence 2 x 3 = 6 indices. The value is looked
    // for among all the arguments, so its position is not checked.
    EXPECT_NE(std::find(draw->Args.begin(), draw->Args.end(), 6.0), draw->Args.end()) << "six indices";
}

TEST(CubePreviewFade, FadesFromTheCapToNothingAtThePenRadius) {
    struct Case {
        float K;
        unsigned Colour;
    };
    // Only the top byte, the alpha, changes: 140 up to at least K = 0.5, 102 at 0.9, and 0 from
    // the radius on. NAN must also give the clear colour, though ordinary comparisons with it are
    // false.
    for (const Case& c : {Case{0, 0x8CFFFFFFu}, Case{0.5f, 0x8CFFFFFFu}, Case{0.9f, 0x66FFFFFFu}, Case{1, 0x00FFFFFFu},
                          Case{1.5f, 0x00FFFFFFu}, Case{NAN, 0x00FFFFFFu}})
        EXPECT_EQ(CubePreviewFade(c.K), c.Colour) << c.K;
}

TEST_F(CubemapPreviewTest, NearFacesAreDrawnAndTheRadiusComesBack) {
    BasicTool::Pick.Hit = true;
    BasicTool::Pick.Point[0] = BasicTool::Pick.Point[1] = BasicTool::Pick.Point[2] = 0;
    // The pen rests on the quad's corner; the widened radius takes the face under it.
    PMS.PutFacesInCells();
    PMS.LastPick = MeshPick{};
    PMS.LastPick.Face = 0;
    PMS.LastPick.Hit = true;
    SurfaceModificator::M = &PMS;
    SurfaceModificator::Pick = &PMS.LastPick;
    SurfaceModificator::PrevPrevPos = SurfaceModificator::PrevPos = SurfaceModificator::CurrPos = comms::cVec3::Zero;
    SurfaceModificator::PrevR = 0;
    SurfaceModificator::Radius = 10;
    PreviewCubemap();
    // Cleared before the checks, because a failing ASSERT leaves the test at once and TearDown
    // does not reset these pointers.
    SurfaceModificator::Pick = nullptr;
    SurfaceModificator::M = nullptr;
    BasicTool::Pick.Hit = false;
    EXPECT_EQ(SurfaceModificator::Radius, 10);
    const auto draw = std::find_if(device->Calls.begin(), device->Calls.end(),
                                   [](const comms::cRecordingDevice::Call& c) { return c.Name == "DrawArraysFromMemory"; });
    ASSERT_NE(draw, device->Calls.end()) << "the face's two triangles";
}
