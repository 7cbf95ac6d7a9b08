// A sphere layer in front of the OpenGL test device, drawn with the program's own shaders copied
// from the shipped data folder: the frame fixture of the render room's read-back tests.
#pragma once

#include "tests/MC/surface/SphereVolume.h"
#include "tests/framework/render/cRenderGLTestFixture.h"

#include "MC/render/RenderGlobals.h"
#include "MC/render/RenderRoomInstall.h"
#include "MC/render/VolumeRenderHooks.h"
#include "MC/render/VoxShaderParams.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/render/IRenderSystem.h"
#include "paint/mesh/MeshDrawing.h"
#include "ui/tools/PenFrameState.h"

#include <cstdlib>

namespace rendertest {

using comms::cVec3;

// Each channel of a and b differs by at most 2 (the software renderer's rounding).
inline bool Near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2) return false;
    }
    return true;
}

inline int Channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }
inline int Brightness(uint32_t pixel) { return Channel(pixel, 0) + Channel(pixel, 8) + Channel(pixel, 16); }

class RenderFrame : public gltest::GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        if (IsSkipped()) return;
        // The render room frees the shader parameters a drawn volume gets.
        InstallRenderRoomHooks();
        UseShipped({"mcubes", "mcubes_rt", "mcubes_rto", "shadowcast", "hud_smooth", "hud_div", "hud_smoothA"});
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
    // A back buffer of the frame's size for incremental frames, cleared as the frame is.
    void MakeBackBuffer() {
        VolumeObject::BackBufferTextureID =
            comms::cRender::AddRenderTarget(contextWidth, contextHeight, comms::cFormat::Rgba8, GetNearestSID(), false, 0);
        ASSERT_NE(VolumeObject::BackBufferTextureID, -1);
        VolumeObject::BackBufferDepthID = comms::cRender::AddRenderDepth(VolumeObject::BackBufferTextureID);
        comms::cRender::PushRenderTarget(&VolumeObject::BackBufferTextureID, 1, VolumeObject::BackBufferDepthID, nullptr, false);
        ClearWindow();
        comms::cRender::PopRenderTarget();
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

} // namespace rendertest
