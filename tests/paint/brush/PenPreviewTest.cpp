// The pen shape previews: the relief and flat images, their cached textures, and the pattern
// thumbnails drawn at most three per frame and saved in the user folder.
#include "framework/platform/Main.h"
#include "tests/support/ProcessFolder.h"
#include "tests/support/RecordingImages.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/Trajectory.h"

#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/platform/cIO.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Draws pen previews into images and cached textures on a recording device, then checks pixels,
// texture reuse and the limit on thumbnails drawn per frame. SetUp starts the recording images,
// points cMain_WorkPath at the process folder and zeroes ntot, the counter shared with the drawing
// code. A test sets ntot to 0 to begin a frame, or to 3 to stand for a frame whose allowance is
// spent.
class Previews : public ::testing::Test {
protected:
    void SetUp() override {
        comms::cRecordingDevice* device = nullptr;
        ASSERT_NO_FATAL_FAILURE(morv_test::StartRecordingImages(device));
        // The thumbnails live in the work folder, as in a program whose user folder is the home's.
        cMain_WorkPath = testsupport::ProcessFolder();
        ntot = 0;
    }
    void TearDown() override {
        morv_test::StopRecordingImages();
        // The caching test adds the address of its local pen, which is gone by now, so the list
        // must be emptied before another test uses it.
        GeneralPen::RadialShapes.Clear();
    }
    // Reads one 32-bit pixel from row-major data without a bounds check; in a 64 wide image (48,
    // 32) is index 32 * 64 + 48 = 2096.
    static unsigned Pixel(comms::cImage& image, int x, int y) {
        return reinterpret_cast<unsigned*>(image.GetPixels(0))[y * image.GetWidth() + x];
    }
};

} // namespace

TEST_F(Previews, ReliefAndFlatImages) {
    comms::cImage image;
    ASSERT_TRUE(CreateRgbaImage(image, 64, 64));
    BasicPenShape flat;
    flat.CreatePreview(image);
    EXPECT_EQ(Pixel(image, 32, 32), 0xFF7F7F7Fu) << "a flat shape shades mid grey";
    ConePen cone;
    cone.CreatePreviewBW(image);
    EXPECT_EQ(Pixel(image, 32, 32), 0xFFFFFFFFu) << "full weight at the centre";
    EXPECT_EQ(Pixel(image, 0, 32), 0x808080u) << "outside the pen";
    // The weight sits in the top byte: r = (48 - 32) / 32 = 0.5, and 0.5 * 255 = 127.5 is cut to
    // 127.
    EXPECT_EQ(Pixel(image, 48, 32) >> 24, 127u) << "half weight half way out";
}

TEST_F(Previews, TexturesAreCachedAndOnlyListedShapesGetAFlatOne) {
    ConePen cone;
    const int relief = cone.GetPreviewTexture();
    EXPECT_NE(relief, -1);
    EXPECT_EQ(cone.GetPreviewTexture(), relief);
    // The refusal must not be cached, because the same pen gets a texture once it is listed.
    EXPECT_EQ(cone.GetPreviewTextureBW(), -1) << "not in the pen list";
    GeneralPen::RadialShapes.Add(&cone);
    const int flat = cone.GetPreviewTextureBW();
    EXPECT_NE(flat, -1);
    EXPECT_EQ(cone.GetPreviewTextureBW(), flat);
}

TEST_F(Previews, PatternThumbnailsAreDrawnThreePerFrameAndReused) {
    std::vector<std::unique_ptr<PatternPen>> pens;
    const std::filesystem::path folder = std::filesystem::path(testsupport::ProcessFolder()) / "pens";
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 10; ++i) {
        pens.push_back(std::make_unique<PatternPen>());
        PatternPen& p = *pens.back();
        p.Pattern.CreateEmpty(8, 8);
        for (int t = 0; t < 64; ++t) p.Pattern.Texels()[t] = MCLTexel{0xFF808080u, t / 64.f, 0.5f, 0};
        ASSERT_TRUE(p.Pattern.SaveToFile((folder / ("pen" + std::to_string(i) + ".mclp")).string().c_str()));
    }
    int frames = 0, drawn = 0;
    // The cap of ten frames turns a thumbnail that never appears into a failure instead of an
    // endless loop.
    while (drawn < 10 && frames < 10) {
        ntot = 0;  // a new frame
        ++frames;
        // A pen that has its texture is skipped and so counted once; one that got -1 is tried
        // again next frame.
        for (auto& p : pens)
            if (p->PreviewTextureBW < 0 && p->GetPreviewTextureBW() != -1) ++drawn;
    }
    EXPECT_EQ(drawn, 10);
    // Three per frame gives 3 + 3 + 3 + 1, so four frames is the minimum.
    EXPECT_GE(frames, 4);
    int thumbnails = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::filesystem::path(testsupport::ProcessFolder())))
        if (e.path().filename().string().rfind("pr2_", 0) == 0) ++thumbnails;
    EXPECT_EQ(thumbnails, 10);

    // A fresh shape of the same file takes the thumbnail, newer than the pattern, without drawing.
    const std::filesystem::path file = pens[0]->Pattern.FileName.GetText();
    // Moving the pattern an hour back makes the thumbnail clearly newer, even where file times are
    // coarse.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::hours(1));
    PatternPen again;
    again.Pattern.FileName.Assign(pens[0]->Pattern.FileName.GetText());
    // With the allowance spent, a texture can come only from the saved thumbnail.
    ntot = 3;
    EXPECT_NE(again.GetPreviewTextureBW(), -1);
}
