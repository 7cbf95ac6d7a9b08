// The volume render pass with the OpenGL device and the program's own voxel shaders: a sphere
// layer read back from the frame is shaded, brighter toward the light, and an incremental frame
// changes only the pixels of the dirty rectangle and shows translucent drawing as a direct frame.
#include "VolumeFrameFixture.h"

#include "framework/render/ImmediateBatches.h"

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
    MakeBackBuffer();
    if (HasFatalFailure()) return;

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

// Translucent drawing of the main pass (lines drawn with the paint mesh here, like the floor
// grid's fading lines in the voxel room) leaves the back buffer's alpha below one. The copy of a
// whole incremental frame shows it as a frame drawn directly does, over the sphere and over the
// background alike: the view looks the same whichever way the camera's rest lets it be drawn.
TEST_F(RenderFrame, AnIncrementalFrameShowsTranslucentDrawingAsADirectFrameDoes) {
    MakeBackBuffer();
    if (HasFatalFailure()) return;
    // The program's frames blend by the source's alpha.
    comms::cRender::SetBlendState(comms::cRender::GetBlendStateID(comms::cBlendFactor::SrcAlpha, comms::cBlendFactor::InvSrcAlpha,
                                                                  comms::cBlendMode::Add, 15));
    UseShipped({"Colored"});  // the shader of the immediate batches' world lines
    // Black lines of a quarter's opacity across the whole view between the eye and the sphere,
    // drawn in the main pass as the floor grid's are.
    VolumeRenderHooks::DrawPaintMesh = [](int pass) {
        if (pass != 2) return;
        for (float y = 8; y <= 24; y += 0.125f) ::rsLine(cVec3(0, y, 40), cVec3(32, y, 40), 0x40000000u);
        rsFlush(false, false, false, true);
    };
    const auto drawn = [&](bool incremental) {
        VolumeObject::Incremental = incremental;
        VolumeObject::WholeDirty = true;
        VolumeObject::DirtRect = Rct{0, 0, 64, 64};
        // The mesh update repaints the background of the dirty area into the back buffer first.
        comms::cRender::PushRenderTarget(&VolumeObject::BackBufferTextureID, 1, VolumeObject::BackBufferDepthID, nullptr, false);
        ClearWindow(0.2f, 0.3f, 0.4f);
        comms::cRender::PopRenderTarget();
        ClearWindow(0.2f, 0.3f, 0.4f);
        volume->Render(true, false);
        return Frame();
    };
    const std::vector<uint32_t> direct = drawn(false), copied = drawn(true);
    VolumeRenderHooks::DrawPaintMesh = nullptr;
    ASSERT_EQ(direct.size(), copied.size());
    EXPECT_LT(Brightness(direct[1]), 0x33 + 0x4C + 0x66 - 30) << "the lines dim the background";
    EXPECT_GT(Brightness(direct[32 * 64 + 32]), Brightness(direct[1]) + 60) << "the sphere shows through the lines";
    int different = 0;
    std::string first;
    for (size_t i = 0; i < direct.size(); ++i) {
        if (Near(direct[i], copied[i])) continue;
        if (++different == 1) first = std::to_string(i % 64) + "," + std::to_string(i / 64);
    }
    EXPECT_EQ(different, 0) << "the copied frame differs first at " << first;
}

} // namespace
