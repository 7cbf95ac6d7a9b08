// The flat pen previews shipped in the data folder are the pictures the program draws for the
// radial pens: each file, decoded as the program decodes it, matches the drawn preview of the pen
// at that place in the pens folder's list, so loading it instead of drawing changes nothing.
#include "tests/support/ProcessFolder.h"
#include "paint/brush/BasicPenShape.h"

#include "framework/images/cCodecTga.h"
#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/render/RgbaImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct ShippedPreview {
    int Index;
    std::unique_ptr<BasicPenShape> Shape;
};

TEST(ShippedPenPreviews, EachFileIsTheDrawnPreviewOfItsPen) {
    comms::cImages::InstallImageService();
    ShippedPreview table[] = {
        {0, std::make_unique<SimplePen>()}, {1, std::make_unique<ConePen>()},    {2, std::make_unique<SharpPen>()},
        {3, std::make_unique<SpherePen>()}, {4, std::make_unique<VolcanoPen>()}, {5, std::make_unique<PlanePen>()},
    };
    for (const ShippedPreview& row : table) {
        const std::string path = std::string(MORV_DATA_DIR) + "/Textures/preview_pen" + std::to_string(row.Index) + ".tga";
        SCOPED_TRACE(path);
        comms::cFile file;
        ASSERT_TRUE(comms::cIO::LoadFile(path.c_str(), &file, true));
        comms::cImage shipped;
        ASSERT_TRUE(comms::cCodecTga().Decode(file, &shipped));
        ASSERT_EQ(shipped.GetWidth(), 64);
        ASSERT_EQ(shipped.GetHeight(), 64);
        comms::cImage drawn;
        ASSERT_TRUE(CreateRgbaImage(drawn, 64, 64));
        row.Shape->CreatePreviewBW(drawn);
        ASSERT_EQ(shipped.GetFormat(), drawn.GetFormat());
        const unsigned char* a = shipped.GetPixels(0);
        const unsigned char* b = drawn.GetPixels(0);
        int worst = 0, varied = 0;
        for (int k = 0; k < 64 * 64 * 4; ++k) {
            worst = std::max(worst, std::abs(int(a[k]) - int(b[k])));
            if (k % 4 == 3 && b[k] != b[3]) ++varied;
        }
        // One step of rounding in the weight is allowed; the shape itself must be the same.
        EXPECT_LE(worst, 1);
        EXPECT_GT(varied, 100) << "the preview shows a profile, not a flat square";
    }
}

} // namespace
