// The volume render pass with the OpenGL device and the program's own voxel shaders: a sphere
// layer read back from the frame is shaded, brighter toward the light, and an incremental frame
// changes only the pixels of the dirty rectangle.
#include "tests/MC/surface/SphereVolume.h"
#include "tests/framework/render/cRenderGLTestFixture.h"

#include "MC/render/RenderGlobals.h"
#include "MC/render/VolumeRenderHooks.h"
#include "MC/render/VoxShaderParams.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VORenderQueue.h"
#include "framework/render/IRenderSystem.h"
#include "paint/mesh/ShaderDefaults.h"
#include "ui/tools/PenFrameState.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using comms::cVec3;

std::string DataFile(const std::string& relative) {
    // The shipped data folder beside the tests' own data.
    const std::filesystem::path data = std::filesystem::path(MORV_TEST_DATA).parent_path().parent_path() / "data";
    std::ifstream in(data / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each channel of a and b differs by at most 2 (the software renderer's rounding).
bool Near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2) return false;
    }
    return true;
}

int Channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }
int Brightness(uint32_t pixel) { return Channel(pixel, 0) + Channel(pixel, 8) + Channel(pixel, 16); }

class RenderFrame : public gltest::GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        if (IsSkipped()) return;
        for (const char* name : {"mcubes", "mcubes_rt", "mcubes_rto", "shadowcast", "hud_smooth"}) {
            Write(std::string("Shaders/") + name + ".glsl", DataFile(std::string("Shaders/") + name + ".glsl"));
        }
        viewer->SetLookAtViewProjection(cVec3(16, 16, 50), cVec3(16, 16, 16), 60, comms::cRect(0, 0, 64, 64), 1, 1000);
        SetupVPTM();
        VolumeRenderHooks::SetShaderDefaults = SetShaderDefaults;
        VoxelSculptToolState::ShadersState = 7;
        ActivateMCubes(false, false);
        // The light falls from the upper left, away from the viewer.
        GlobalLightList[0] = cVec3(0.5f, -0.5f, 0.7071f);
        PenFrameState::Color = comms::cVec4(0.8f, 0.8f, 0.8f, 1);
        volume = new VolumeObject;
        VTree.Add(volume);
        surftest::MakeSphere(*volume, 16, 10, 0, 3);
        volume->UpdateMesh(false);
        layer = new VoxTreeBranch;
        RootVTree.SetMatrix(comms::cMat4::Identity);
        layer->SetMatrix(comms::cMat4::Identity);
        layer->Parent = &RootVTree;
        layer->Volume = volume;
        RootVTree.ChildObjects.Add(layer);
        CurVObj = volume;
        VolumeObject::Incremental = false;
    }
    void TearDown() override {
        RootVTree.ChildObjects.reset_class(&RootVTree.ChildObjects);
        VTree.reset_class(&VTree);
        CurVObj = nullptr;
        VisibleObjs.Free();
        VolumeRenderHooks::SetShaderDefaults = nullptr;
        VoxelSculptToolState::ShadersState = 7;
        PenFrameState::Color = comms::cVec4(0, 0, 0, 0);
        GlobalLightList[0] = cVec3(0.408f, -0.408f, 0.816f);
        VolumeObject::Incremental = false;
        VolumeObject::BackBufferTextureID = VolumeObject::BackBufferDepthID = -1;
        ShadowTextureID = ShadowDepthID = DepthTexureID = DepthBufferID = -1;
        GlDeviceTest::TearDown();
    }
    // The whole frame, 0xRRGGBB words, row by row from the bottom.
    std::vector<uint32_t> Frame() const {
        std::vector<uint32_t> out;
        for (int y = 0; y < contextHeight; ++y)
            for (int x = 0; x < contextWidth; ++x) out.push_back(Pixel(x, y) & 0xFFFFFF);
        return out;
    }

    VolumeObject* volume = nullptr;
    VoxTreeBranch* layer = nullptr;
};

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
