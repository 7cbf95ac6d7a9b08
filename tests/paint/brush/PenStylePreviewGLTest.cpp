// A pen style's channel preview in a real frame, drawn by the OpenGL device with the shipped
// shaders and read back: the channel's picture the right way up, grey without one.
#include "BrushGLFixture.h"
#include "paint/brush/PenStyles.h"
#include "paint/brush/TexturePattern.h"

#include "framework/core/Rct.h"
#include "framework/images/cImage.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PenStylePreviewGLTest : public BrushGLFixture {
protected:
    void SetUp() override {
        BrushGLFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        viewer = std::make_unique<comms::cViewer>();
        viewer->Viewport = comms::cRect(0, 0, kSide, kSide);
        viewer->Update();
        comms::cRender::SetViewer(viewer.get());
    }
    std::unique_ptr<comms::cViewer> viewer;
};

TEST_F(PenStylePreviewGLTest, AChannelShowsItsPictureUprightAndGreyWithoutOne) {
    // Two rows: red above blue.
    const unsigned char pixels[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    const int sampler = comms::cRender::GetSamplerStateID(comms::cFilter::Nearest, comms::cAddressMode::Clamp,
                                                          comms::cAddressMode::Clamp, comms::cAddressMode::Clamp);
    auto* pattern = new TexturePattern;
    pattern->TextureID = comms::cRender::AddTexture(
        comms::cImage(comms::cImage::CopyCtor, pixels, comms::cFormat::Rgba8, 2, 2, 1, 1), sampler);
    ASSERT_GE(pattern->TextureID, 0);
    OnePenStyle style;
    style.ChannelPatterns[1] = pattern;  // the style frees it

    uint32_t top = 0, bottom = 0, grey = 0;
    Rct picture{0, 0, 32, 64}, none{32, 0, 32, 64};  // window pixels, y down
    // A first frame, as the program's first frames do, loads what the batches draw with.
    comms::cRender::BeginFrame();
    style.MakePreview(0, none);
    comms::cRender::EndFrame();
    comms::cRender::BeginFrame();
    comms::cRender::Clear(true, true, comms::cColor(0, 0, 0, 1), 1);
    style.MakePreview(1, picture);
    style.MakePreview(0, none);
    top = context->ReadPixel(16, kSide - 1 - 8);  // ReadPixel counts rows from the bottom
    bottom = context->ReadPixel(16, kSide - 1 - 56);
    grey = context->ReadPixel(48, kSide - 1 - 32);
    comms::cRender::EndFrame();
    EXPECT_EQ(top, 0xFF0000FFu) << "the picture's first row at the top";
    EXPECT_EQ(bottom, 0xFFFF0000u);
    EXPECT_EQ(grey, 0xFF808080u);
}

}  // namespace
