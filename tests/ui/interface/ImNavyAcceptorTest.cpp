// The picker image's navigation: the zoom never drops below the fitted (or pixel) size, a zoom up
// to 1 keeps the image centred, a pan stops where the image edge meets the fitted view, and the
// reset toggles between the fitted and the pixel-exact view.
#include "ui/interface/ImNavyAcceptor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using N = ImNavyAcceptor;

struct Sizes {
    float imW, imH, WW, WH;
};

// The navigation state is static, so all seven values are set together; a value left out would
// carry over from the case before. Without the last three arguments the view starts at zoom 1 with
// no pan.
void Start(const Sizes& s, float scale = 1, float dx = 0, float dy = 0) {
    N::imW = s.imW;
    N::imH = s.imH;
    N::WW = s.WW;
    N::WH = s.WH;
    N::ImScale = scale;
    N::imDx = dx;
    N::imDy = dy;
}

class ImageNavigation : public ::testing::Test {
protected:
    // Puts back the 128 sizes, zoom 1 and zero pan that StartsFittedAtTheDefaults reads without
    // calling Start, so that test passes in whatever order the tests run.
    void TearDown() override { Start({128, 128, 128, 128}); }
};

TEST_F(ImageNavigation, StartsFittedAtTheDefaults) {
    EXPECT_EQ(N::ImScale, 1.0f);
    EXPECT_EQ(N::imDx, 0.0f);
    EXPECT_EQ(N::imDy, 0.0f);
    for (float v : {N::imW, N::imH, N::WW, N::WH}) EXPECT_EQ(v, 128.0f);
}

TEST_F(ImageNavigation, GesturesEndInsideTheLimits) {
    // The three sizes cover fits of 2, 1 and 0.5. With fit 2 the smallest zoom is 1 / 2 = 0.5,
    // while the wide image (128 / 256 = 0.5) still may not go below 1.
    const Sizes small{64, 64, 128, 128}, same{128, 128, 128, 128}, wide{256, 128, 128, 128};
    struct Case {
        const char* what;
        Sizes sizes;
        float scale, dx, dy;
        std::function<void()> gesture;
        float wantScale, wantDx, wantDy;
    };
    // At zoom 2 a pan of 10 becomes 10 * 2 / 2 = 10, and -6 becomes +6 because the vertical sign
    // is turned. A pan of 1000 is cut to 64, half of the 128 image. A zoom factor multiplies the
    // present scale before the limit applies: 1 * 0.1 = 0.1 is raised to 0.5.
    const Case cases[] = {
        {"zoom out of a small image stops at 1 / fit", small, 1, 0, 0, [] { PIAC.tex_scale(0, 0, 0.1f, 0); }, 0.5f, 0, 0},
        {"zoom out of a large image stops at 1", wide, 1, 0, 0, [] { PIAC.tex_scale(0, 0, 0.25f, 0); }, 1, 0, 0},
        {"a pan at zoom 1 or less stays centred", small, 0.8f, 0, 0, [] { PIAC.tex_translate(10, 5); }, 0.8f, 0, 0},
        {"zooming back to 1 drops the pan", same, 2, 40, -30, [] { PIAC.tex_scale(0, 0, 0.5f, 0); }, 1, 0, 0},
        {"a pan to the right stops at the right edge", same, 2, 0, 0, [] { PIAC.tex_translate(1000, 0); }, 2, 64, 0},
        {"a pan to the left stops at the left edge", same, 2, 0, 0, [] { PIAC.tex_translate(-1000, 0); }, 2, -64, 0},
        {"a pan down moves the image the other way", same, 2, 0, 0, [] { PIAC.tex_translate(0, 1000); }, 2, 0, -64},
        {"a small pan moves by twice the offset over the scale", same, 2, 0, 0, [] { PIAC.tex_translate(10, -6); }, 2, 10,
         6},
        {"a pan of an image without size does nothing", {0, 0, 128, 128}, 2, 5, 7, [] { PIAC.tex_translate(100, 100); }, 2,
         5, 7},
    };
    for (const Case& c : cases) {
        Start(c.sizes, c.scale, c.dx, c.dy);
        c.gesture();
        EXPECT_FLOAT_EQ(N::ImScale, c.wantScale) << c.what;
        EXPECT_FLOAT_EQ(N::imDx, c.wantDx) << c.what;
        EXPECT_FLOAT_EQ(N::imDy, c.wantDy) << c.what;
    }
}

TEST_F(ImageNavigation, ResetTogglesBetweenFittedAndPixelExactViews) {
    struct Case {
        Sizes sizes;
        float first, second;
    };
    // fit 0.5: one image pixel per screen pixel is zoom 2; fit 2: it is 0.5, the smallest zoom.
    const Case cases[] = {{{256, 256, 128, 128}, 2, 1}, {{64, 32, 128, 128}, 0.5f, 1}};
    // The second reset starts from the zoom the first one left, which is what shows the toggle.
    // For the 64 by 32 image the side ratios are 2 and 4; the smaller one is the fit, hence 0.5
    // and not 0.25.
    for (const Case& c : cases) {
        Start(c.sizes, 1, 0, 0);
        PIAC.tex_reset();
        EXPECT_FLOAT_EQ(N::ImScale, c.first) << c.sizes.imW;
        PIAC.tex_reset();
        EXPECT_FLOAT_EQ(N::ImScale, c.second) << c.sizes.imW;
    }
    // Zoom 3 is neither of the two views. From there the reset goes to the fitted one and drops
    // the pan of 50.
    Start({256, 256, 128, 128}, 3, 50, 0);
    PIAC.tex_reset();
    EXPECT_EQ(N::ImScale, 1.0f);
    EXPECT_EQ(N::imDx, 0.0f);
}

TEST_F(ImageNavigation, AnEmptyImageLeavesTheZoomFinite) {
    // A zero image size and a zero view size each make a ratio of the two useless, as a divisor or
    // as a result. The pan starts at 3 so that clearing it is visible.
    for (const Sizes s : {Sizes{0, 0, 128, 128}, Sizes{64, 64, 0, 0}}) {
        Start(s, 1, 3, 3);
        PIAC.tex_reset();
        // The scale gesture multiplies the zoom the reset left, so an infinite or NaN zoom from
        // either step would still be there for the check below.
        PIAC.tex_scale(0, 0, 2, 0);
        EXPECT_TRUE(std::isfinite(N::ImScale));
        EXPECT_EQ(N::imDx, 0.0f);
        EXPECT_EQ(N::imDy, 0.0f);
    }
}

TEST_F(ImageNavigation, TurningTheImageDoesNothing) {
    // Zoom and pan start away from their defaults, so a turn that reset the view would be noticed
    // too.
    Start({128, 128, 128, 128}, 2, 10, 10);
    static_cast<NavyAcceptor&>(PIAC).tex_rotate(0, 0, 1);
    EXPECT_EQ(N::ImScale, 2.0f);
    EXPECT_EQ(N::imDx, 10.0f);
}

} // namespace
