// The pen cursor: in a real frame the disc drawn by the OpenGL device under the test display
// with the shipped cursor shader shows the pen shape's relief (brighter where the shape is
// higher), read back from the frame, on the surface and in the texture preview's window
// pixels; and Caps Lock hides the pen behind a central spot.
#include "BrushGLFixture.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenHooks.h"

#include "framework/images/cImages.h"
#include "framework/platform/cIO.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "framework/render/cRenderGL.h"
#include "framework/render/cViewer.h"
#include "tests/support/GlTestContext.h"
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/OptionsState.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/BaseWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

int Brightness(uint32_t p) { return int(p & 0xFF) + int((p >> 8) & 0xFF) + int((p >> 16) & 0xFF); }

class PenCursorGLTest : public BrushGLFixture {
protected:
    void SetUp() override {
        BrushGLFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        viewer = std::make_unique<comms::cViewer>();
        viewer->SetLookAtViewProjection(comms::cVec3(0, 0, 80), comms::cVec3(0, 0, 0), 60, comms::cRect(0, 0, kSide, kSide),
                                        1, 1000);
        comms::cRender::SetViewer(viewer.get());
        savedVP = InitVP;
        InitVP = Rct{0, 0, kSide, kSide};
        GeneralPen::RadialShapes.Add(&cone);
        GeneralPen::CurrentShapePtr = &cone;
        GeneralPen::PenRadius = 40;
        GeneralPen::FocalShift = 0;
        GeneralPen::Falloff = 0;
        GeneralPen::DistortMode = 0;
        GeneralPen::PenPressureType = 0;
    }
    void TearDown() override {
        GeneralPen::CurrentShapePtr = nullptr;
        GeneralPen::RadialShapes.Clear();
        InitVP = savedVP;
        BrushGLFixture::TearDown();
    }
    // One frame with the cursor at the origin; the pixels asked for.
    template <size_t N>
    void Frame(bool opacity, const int (&at)[N][2], uint32_t (&out)[N]) {
        comms::cRender::BeginFrame();
        comms::cRender::Clear(true, true, comms::cColor(0, 0, 0, 1), 1);
        IRS->SetWorldViewProjTM(viewer->ViewProj);
        GeneralPen::RenderOnPen(comms::cVec3(0, 0, 0), 40, false, false, opacity, false, false);
        for (size_t i = 0; i < N; ++i) out[i] = context->ReadPixel(at[i][0], at[i][1]);
        comms::cRender::EndFrame();
    }

    std::unique_ptr<comms::cViewer> viewer;
    ConePen cone;
    Rct savedVP{};
};

} // namespace

TEST_F(PenCursorGLTest, TheDiscShowsTheShapesRelief) {
    // The disc of radius 40 at distance 80 under 60 degrees covers most of the frame.
    uint32_t px[3];
    Frame(false, {{32, 32}, {32 + 10, 32}, {32 + 20, 32}}, px);
    EXPECT_GT(Brightness(px[0]), 60) << std::hex << px[0];
    EXPECT_GT(Brightness(px[0]), Brightness(px[1]) + 20) << std::hex << px[0] << " " << px[1];
    EXPECT_GT(Brightness(px[1]), Brightness(px[2])) << std::hex << px[1] << " " << px[2];
}

TEST_F(PenCursorGLTest, TheTexturePreviewDiscShowsTheReliefAtTheMappedPlace) {
    // The pen at texture (0.25, 0.5) of a 160 x 160 target, the window showing the texture over
    // its 64 pixels: a pen of 40 texels is a disc of 16 pixels around pixel (16, 32).
    ToolSelectionHooks::PickInUV = [] { return true; };
    PenHooks::PenTexCoords = [](comms::cVec2& uv) {
        uv = comms::cVec2(0.25f, 0.5f);
        return true;
    };
    PenHooks::RenderTargetSize = [](float& w, float& h) {
        w = h = 160;
        return true;
    };
    PenHooks::UVToS = [](comms::cVec3& p) { p = comms::cVec3(p.x * kSide, p.y * kSide, 0); };
    comms::cRender::BeginFrame();
    comms::cRender::Clear(true, true, comms::cColor(0, 0, 0, 1), 1);
    GeneralPen::RenderOnPenUV();
    const uint32_t centre = context->ReadPixel(16, 32), inside = context->ReadPixel(16 + 10, 32),
                   mirrored = context->ReadPixel(48, 32);
    comms::cRender::EndFrame();
    ToolSelectionHooks::PickInUV = nullptr;
    PenHooks::PenTexCoords = nullptr;
    PenHooks::RenderTargetSize = nullptr;
    PenHooks::UVToS = nullptr;
    EXPECT_GT(Brightness(centre), 60) << std::hex << centre;
    EXPECT_GT(Brightness(centre), Brightness(inside) + 20) << std::hex << centre << " " << inside;
    EXPECT_EQ(Brightness(mirrored), 0) << "the other half of the window stays clear: " << std::hex << mirrored;
}

namespace {

std::set<int> g_Held;

// The same cursor drawn to the recording device, for what is drawn rather than how it looks.
class PenCursorHiding : public ::testing::Test {
protected:
    void SetUp() override {
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        KeyStateHooks::IsDown = [](int code) { return g_Held.count(GetVKByCode(code)) > 0; };
        g_Held.clear();
        PenInterfaceFrameState::WholeScreen = &screen;
        savedWVP = *IRS->GetWorldViewProjTM();
        savedVP = InitVP;
        IRS->SetWorldViewProjTM(comms::cMat4::Identity);  // in front of the camera, w = 1
        InitVP = Rct{0, 0, 64, 64};
        GeneralPen::DistortMode = 0;
        GeneralPen::PenPressureType = 0;
    }
    void TearDown() override {
        KeyStateHooks::IsDown = nullptr;
        PenInterfaceFrameState::WholeScreen = nullptr;
        AppOptionsFrameState::HidePenConstantlyInCapsMode = false;
        IRS->SetWorldViewProjTM(savedWVP);
        InitVP = savedVP;
        comms::cRender::Free(true);
    }
    // The number of vertices drawn from memory by the cursor.
    size_t Drawn() {
        device->Calls.clear();
        GeneralPen::RenderOnPen(comms::cVec3(0, 0, 0), 10, false, false, false, false, false);
        size_t n = 0;
        for (const auto& c : device->Calls) n += c.Name == "DrawArraysFromMemory" ? c.Vertices.size() : 0;
        return n;
    }
    comms::cRecordingDevice* device = nullptr;
    BaseWidget screen;
    comms::cMat4 savedWVP;
    Rct savedVP{};
};

} // namespace

TEST_F(PenCursorHiding, CapsLockHidesThePenBehindASpot) {
    const size_t shown = Drawn();
    EXPECT_GT(shown, 0u);
    g_Held.insert(20);
    EXPECT_EQ(Drawn(), shown) << "without the option the pen hides only while painting";
    AppOptionsFrameState::HidePenConstantlyInCapsMode = true;
    const size_t hidden = Drawn();
    EXPECT_GT(hidden, 0u) << "the central spot";
    EXPECT_LT(hidden, shown);
    EXPECT_EQ(screen.Cursor, 254);
    g_Held.clear();
    Drawn();
    EXPECT_EQ(screen.Cursor, 9);
    GeneralPen::DistortMode = 1;
    EXPECT_EQ(Drawn(), 0u) << "nothing while distorting";
}
