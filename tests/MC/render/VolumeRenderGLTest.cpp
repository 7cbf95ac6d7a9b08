// The volume render pass with the OpenGL device and the program's own voxel shaders: a sphere
// layer read back from the frame is shaded, brighter toward the light, and an incremental frame
// changes only the pixels of the dirty rectangle.
#include "VolumeFrameFixture.h"

namespace {

using namespace rendertest;

TEST_F(RenderFrame, SphereIsShadedBrighterTowardTheLight) {
    ClearWindow();
    volume->Render(false, false);
    const uint32_t centre = Pixel(32, 32) & 0xFFFFFF;
    EXPECT_NE(centre, 0u) << "the sphere covers the middle of the frame";
    EXPECT_EQ(Pixel(1, 1) & 0xFFFFFF, 0u) << "the corner shows the clear colour";
    // Window rows count from the bottom: (24, 40) is up and left of the centre, (40, 24) down right.
    const int upperLeft = Brightness(Pixel(24, 40)), lowerRight = Brightness(Pixel(40, 24));
    EXPECT_GT(upperLeft, lowerRight + 60) << std::hex << Pixel(24, 40) << " " << Pixel(40, 24);
    EXPECT_GT(lowerRight, 0) << "the ambient term keeps the far side visible";
    EXPECT_EQ(Channel(centre, 0), Channel(centre, 8)) << "a grey pen gives a grey sphere";
    EXPECT_GT(NumRendTri, 0);
}

// An incremental frame redraws only the dirty rectangle into the back buffer and copies the
// back buffer to the screen: with the pen turned red, only pixels inside the rectangle change.
TEST_F(RenderFrame, IncrementalFrameChangesOnlyTheDirtyRectangle) {
    VolumeObject::BackBufferTextureID = comms::cRender::AddRenderTarget(64, 64, comms::cFormat::Rgba8, GetNearestSID(), false, 0);
    ASSERT_NE(VolumeObject::BackBufferTextureID, -1);
    VolumeObject::BackBufferDepthID = comms::cRender::AddRenderDepth(VolumeObject::BackBufferTextureID);
    comms::cRender::PushRenderTarget(&VolumeObject::BackBufferTextureID, 1, VolumeObject::BackBufferDepthID, nullptr, false);
    ClearWindow();
    comms::cRender::PopRenderTarget();

    VolumeObject::Incremental = true;
    VolumeObject::WholeDirty = true;
    VolumeObject::DirtRect = Rct{0, 0, 64, 64};
    ClearWindow();
    volume->Render(false, false);
    const std::vector<uint32_t> first = Frame();
    EXPECT_NE(first[32 * 64 + 32], 0u) << "the copied back buffer shows the sphere";

    // The same frame drawn directly matches the copy of the back buffer.
    VolumeObject::Incremental = false;
    ClearWindow();
    volume->Render(false, false);
    const std::vector<uint32_t> direct = Frame();
    int different = 0;
    for (size_t i = 0; i < first.size(); ++i) different += !Near(first[i], direct[i]);
    EXPECT_EQ(different, 0) << "the back buffer lands on the screen the right way up";

    PenFrameState::Color = comms::cVec4(0.9f, 0.1f, 0.1f, 1);
    VolumeObject::Incremental = true;
    VolumeObject::DirtRect = Rct{20, 20, 12, 10};  // window pixels, y down
    // The mesh update repaints the background of the dirty area into the back buffer first.
    comms::cRender::PushRenderTarget(&VolumeObject::BackBufferTextureID, 1, VolumeObject::BackBufferDepthID, nullptr, false);
    IRS->SetViewPort(VolumeObject::DirtRect);
    ClearWindow();
    comms::cRender::PopRenderTarget();
    IRS->SetViewPort(InitVP);
    ClearWindow();
    volume->Render(false, false);
    const std::vector<uint32_t> second = Frame();
    int inside = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const size_t i = static_cast<size_t>(y) * 64 + x;
            const int top = 63 - y;  // the row counted from the top
            const bool inRect = x >= 20 && x < 32 && top >= 20 && top < 30;
            if (inRect) inside += first[i] != second[i];
            else EXPECT_TRUE(Near(first[i], second[i])) << x << "," << top;
        }
    EXPECT_GT(inside, 60) << "the sphere inside the rectangle turned red";
}

} // namespace
