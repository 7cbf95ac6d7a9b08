// Final renders with the OpenGL device: the default sequence is a full orbit written as six-digit
// frame files, a single image kept from overwriting goes to a free name, and a doubled image is
// assembled from four tiles.
#include "VolumeFrameFixture.h"
#include "tests/MC/volume/WorkFolder.h"

#include "MC/render/AORenderer.h"
#include "MC/render/RenderFolders.h"
#include "MC/render/RenderImageFiles.h"
#include "MC/render/RenderParams.h"
#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/platform/CompatFiles.h"

#include <filesystem>
#include <string>

namespace {

using namespace rendertest;

class FinalRender : public RenderFrame {
protected:
    void SetUp() override {
        RenderFrame::SetUp();
        if (IsSkipped()) return;
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        RParam.reset_class(&RParam);
        AOR.FreeTextures();
    }
    void TearDown() override {
        AOR.FreeTextures();
        RParam.reset_class(&RParam);
        RenderFrame::TearDown();
    }
    static std::string RenderFolder() { return GetSafeUserFolder("RenderedImages/"); }
};

TEST_F(FinalRender, DefaultSequenceWritesAFullOrbitOfFrames) {
    RParam.RenderFramesSeq = true;
    RParam.SequenceName.Assign("orbit");
    RParam.MaxRenederSteps = 1;  // one ray a frame keeps the test short; the files are the same
    ASSERT_EQ(RParam.NumFinalFrames, 360);
    const comms::cVec3 eye = viewer->Pos;
    RParam.Render();
    const std::string folder = RenderFolder() + "orbit/";
    for (int f : {0, 1, 180, 359}) {
        EXPECT_TRUE(std::filesystem::exists(SequenceFrameFile(folder, f, false, false))) << f;
    }
    int frames = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) frames += entry.path().extension() == ".jpg";
    EXPECT_EQ(frames, 360);
    EXPECT_FALSE(std::filesystem::exists(folder + "000360.jpg"));
    EXPECT_NEAR(viewer->Pos.x, eye.x, 1e-3f) << "the camera is back where it was";
    EXPECT_NEAR(viewer->Pos.z, eye.z, 1e-3f);
    comms::cImage frame;
    ASSERT_TRUE(comms::cIO::LoadImage((folder + "000000.jpg").c_str(), &frame));
    EXPECT_EQ(frame.GetWidth(), 64);
}

// A sub-range renders only its frames; existing frames are kept with DontOverwriteFiles.
TEST_F(FinalRender, SubSequenceAndKeptFrames) {
    RParam.RenderFramesSeq = true;
    RParam.SequenceName.Assign("part");
    RParam.MaxRenederSteps = 1;
    RParam.NumFinalFrames = 30;
    RParam.RenderSubSequence = true;
    RParam.StartSubFrame = 10;
    RParam.EndSubFrame = 20;
    const std::string folder = RenderFolder() + "part/";
    std::filesystem::create_directories(folder);
    { std::ofstream(folder + "000012.jpg") << "mine"; }
    RParam.DontOverwriteFiles = true;
    RParam.Render();
    EXPECT_FALSE(std::filesystem::exists(folder + "000009.jpg"));
    EXPECT_TRUE(std::filesystem::exists(folder + "000010.jpg"));
    EXPECT_TRUE(std::filesystem::exists(folder + "000019.jpg"));
    EXPECT_FALSE(std::filesystem::exists(folder + "000020.jpg"));
    std::ifstream kept(folder + "000012.jpg");
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "mine");
}

// A one-frame sequence is a single image: kept from overwriting, the second render goes to a free
// name instead of being skipped.
TEST_F(FinalRender, SingleImageIsWrittenToAFreeNameWhenItsFileExists) {
    RParam.RenderFramesSeq = true;
    RParam.NumFinalFrames = 1;
    RParam.MaxRenederSteps = 2;
    RParam.RenderResult.Assign("still.png");
    RParam.DontOverwriteFiles = true;
    const std::string first = RenderFolder() + "still.png", second = RenderFolder() + "still_1.png";
    std::filesystem::remove(first);
    std::filesystem::remove(second);
    RParam.Render();
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(second));
    RParam.Render();
    EXPECT_TRUE(std::filesystem::exists(second));
}

// Render size 1 doubles the image: four tiles with half-pixel shifts, assembled.
TEST_F(FinalRender, DoubledImageIsAssembledFromFourTiles) {
    RParam.RenderFramesSeq = true;
    RParam.NumFinalFrames = 1;
    RParam.MaxRenederSteps = 1;
    RParam.RenderSize = 1;
    RParam.RenderResult.Assign("big.png");
    const std::string path = RenderFolder() + "big.png";
    std::filesystem::remove(path);
    RParam.Render();
    for (int t = 0; t < 4; ++t) EXPECT_TRUE(std::filesystem::exists(TileFile(t))) << t;
    comms::cImage image;
    ASSERT_TRUE(comms::cIO::LoadImage(path.c_str(), &image));
    EXPECT_EQ(image.GetWidth(), 128);
    EXPECT_EQ(image.GetHeight(), 128);
}

} // namespace
