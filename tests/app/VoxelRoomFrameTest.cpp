// The voxel room as the program wires it at start-up: one sphere layer, the voxel tool active,
// the frame update draws the layer with the program's shaders; after a brush edit, once the
// camera has stood still, the incremental frame changes no pixel outside the edit's dirty
// rectangle.
#include "app/Startup.h"

#include "MC/render/RenderGlobals.h"
#include "MC/surface/VoxelFrame.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cTimer.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cRenderGL.h"
#include "framework/render/cViewer.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/Restored.h"
#include "tests/support/TempFolder.h"
#include "ui/tools/OptionsState.h"
#include "ui/tools/PenFrameState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSize = 96;

int Brightness(uint32_t p) { return int(p & 0xFF) + int((p >> 8) & 0xFF) + int((p >> 16) & 0xFF); }

// What the frame update hands the volume render pass.
struct FrameSeen {
    bool Incremental = false;
    Rct Dirt{0, 0, 0, 0};
};
FrameSeen g_Seen;
void (*g_Draw)() = nullptr;

class VoxelRoomFrame : public ::testing::Test {
protected:
    void SetUp() override {
        context = std::make_unique<morv_test::GlTestContext>(kSize, kSize);
        if (!context->IsValid()) GTEST_SKIP() << "no GL context: " << context->Error();
        InstallStartupHooks();
        // The shipped data is read; whatever the tool writes (presets, undo steps) goes to a
        // folder of the test's own.
        ASSERT_FALSE(scratch.Path().empty());
        ASSERT_EQ(chdir(scratch.Path().c_str()), 0);
        comms::cIO::SetDefaultSourceFolder(MORV_DATA_DIR);
        comms::cIO::SetDefaultSourceWriteFolder(scratch.Path().c_str());
        comms::cRender::SetInstance(new comms::cRenderGL);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        viewer = std::make_unique<comms::cViewer>();
        viewer->SetLookAtViewProjection(comms::cVec3(32, 32, 95), comms::cVec3(32, 32, 32), 60,
                                        comms::cRect(0, 0, kSize, kSize), 1, 1000);
        comms::cRender::SetViewer(viewer.get());
        SetupVPTM();
        g_Draw = VoxelFrameHooks::DrawCurrentVolume;
        ASSERT_NE(g_Draw, nullptr) << "the render room draws the current volume";
        VoxelFrameHooks::DrawCurrentVolume = [] {
            g_Seen = {VolumeObject::Incremental, VolumeObject::DirtRect};
            g_Draw();
        };
        PenFrameState::Color = comms::cVec4(0.8f, 0.7f, 0.6f, 1);
        GlobalLightList[0] = comms::cVec3(0.408f, -0.408f, 0.816f);  // from the upper left, toward the view
        AppOptionsFrameState::ShowGrid = false;
        m_VoxelSculptTool.Activate();
        // The first frame of an active tool without layers makes one; this test brings its own.
        auto* volume = new VolumeObject;
        VTree.Add(volume);
        RootVTree.SetMatrix(comms::cMat4::Identity);
        auto* layer = new VoxTreeBranch;
        layer->SetMatrix(comms::cMat4::Identity);
        layer->Parent = &RootVTree;
        layer->Volume = volume;
        RootVTree.ChildObjects.Add(layer);
        CurVObj = volume;
        volume->CreateSphere(comms::cVec3(32, 32, 32), 18, false, false);
    }
    void TearDown() override {
        if (g_Draw != nullptr) VoxelFrameHooks::DrawCurrentVolume = g_Draw;
        m_VoxelSculptTool.DeActivate();
        RootVTree.ChildObjects.reset_class(&RootVTree.ChildObjects);
        VTree.reset_class(&VTree);
        CurVObj = nullptr;
        PenFrameState::Color = comms::cVec4(0, 0, 0, 0);
        comms::cRender::s_Viewer = nullptr;
        if (comms::cRender::GetInstance() != nullptr) comms::cRender::Free(true);
        context.reset();
        comms::cIO::SetDefaultSourceWriteFolder("");
        if (chdir("/tmp") != 0) ADD_FAILURE() << "cannot leave the scratch folder";
    }
    // One frame of the program: the clock ticks, the background is cleared, the voxel room updates.
    void Frame() {
        comms::cTimer::Acquire();
        comms::cRender::Clear(true, true, comms::cColor(0, 0, 0, 1), 1);
        TestMCubes();
    }
    std::vector<uint32_t> Pixels() const {
        std::vector<uint32_t> out;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) out.push_back(context->ReadPixel(x, y) & 0xFFFFFF);
        return out;
    }

    // The light and the ground grid as the test reads them, whatever an earlier start of the
    // program in this process read from its options (the grid is drawn once the voxel tool is
    // installed).
    Restored<comms::cVec3> light{GlobalLightList[0]};
    Restored<bool> grid{AppOptionsFrameState::ShowGrid};
    TempFolder scratch{"morv_voxel_room"};
    std::unique_ptr<morv_test::GlTestContext> context;
    std::unique_ptr<comms::cViewer> viewer;
};

TEST_F(VoxelRoomFrame, SphereIsShadedAndAnEditRedrawsOnlyItsRectangle) {
    Frame();
    const uint32_t centre = context->ReadPixel(kSize / 2, kSize / 2) & 0xFFFFFF;
    EXPECT_NE(centre, 0u) << "the sphere covers the middle";
    EXPECT_EQ(context->ReadPixel(1, 1) & 0xFFFFFF, 0u);
    const int upperLeft = Brightness(context->ReadPixel(kSize / 2 - 12, kSize / 2 + 12));
    const int lowerRight = Brightness(context->ReadPixel(kSize / 2 + 12, kSize / 2 - 12));
    EXPECT_GT(upperLeft, lowerRight + 30) << "brighter toward the light";

    // The camera stands still long enough for incremental frames.
    for (int i = 0; i < 6 && !g_Seen.Incremental; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        Frame();
    }
    ASSERT_TRUE(g_Seen.Incremental) << "a still camera redraws incrementally";
    const std::vector<uint32_t> before = Pixels();

    // A brush dab on the sphere's right side.
    CurVObj->CreateSphere(comms::cVec3(49, 32, 40), 5, false, false);
    Frame();
    ASSERT_TRUE(g_Seen.Incremental);
    const Rct dirt = g_Seen.Dirt;
    ASSERT_GT(dirt.width, 0);
    ASSERT_LT(dirt.width, kSize) << "the edit's rectangle, not the whole view";
    const std::vector<uint32_t> after = Pixels();
    int outside = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const size_t i = size_t(y) * kSize + x;
            if (before[i] == after[i]) continue;
            const float top = float(kSize - 1 - y);  // rows of the dirty rectangle count from the top
            const bool in = x >= dirt.x && x <= dirt.x + dirt.width && top >= dirt.y && top <= dirt.y + dirt.height;
            if (!in) ++outside;
        }
    EXPECT_EQ(outside, 0) << "nothing outside the dirty rectangle changes";
}

} // namespace
