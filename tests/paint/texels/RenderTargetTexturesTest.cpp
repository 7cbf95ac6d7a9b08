// The colour and normal textures of render targets that keep their own: made for the targets
// that need them, replaced, cleared, sized as the renderer made them, and a target whose
// textures cannot be made reported once and left without textures at its old size.
#include "framework/platform/cLog.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/mesh/PolyMesh.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A device that gives every render target twice the asked size, or fails them all.
class Device : public comms::cRecordingDevice {
public:
    // A test sets this before the mesh asks for textures. The override then returns -1 without
    // reaching the recording base class.
    bool Fail = false;
    int AddRenderTarget(int w, int h, comms::cFormat::Enum f, int s, bool cube, int sixth) override {
        if (Fail) return -1;
        // Doubling the size lets a test tell the size the renderer made from the size the mesh
        // asked for.
        return cRecordingDevice::AddRenderTarget(2 * w, 2 * h, f, s, cube, sixth);
    }
};

class RenderTargetTextures : public ::testing::Test {
protected:
    void SetUp() override {
        device = new Device;
        // The device must be in place before Init. The fixture keeps its own pointer to read the
        // recorded calls.
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
    }
    void TearDown() override {
        // The mesh goes first, while the renderer and its device still exist.
        mesh.reset();
        comms::cRender::Free(true);
    }
    // A texture id of -1 stands for no texture. The list holds pointers, so the returned reference
    // stays good when later calls add more targets.
    MRenderTarget& Add(int w, int h, bool external = false, int color = -1, int normal = -1) {
        auto* rt = new MRenderTarget;
        rt->rtSizeX = w;
        rt->rtSizeY = h;
        rt->UseExternalTexture = external;
        rt->ColorTexture = color;
        rt->NormalTexture = normal;
        mesh->RenderTargets.Add(rt);
        return *rt;
    }
    int Freed(int id) const {
        int n = 0;
        // Compares the first argument of each recorded call with the id, counting only calls since
        // the last ClearCalls.
        for (const auto* c : device->CallsNamed("FreeTexture")) n += int(c->Args[0]) == id ? 1 : 0;
        return n;
    }
    static int Occurrences(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    Device* device = nullptr;
    std::unique_ptr<PolyMesh> mesh = std::make_unique<PolyMesh>();
};

TEST_F(RenderTargetTextures, OnlyTargetsWithoutTexturesGetThemAndNothingIsDeleted) {
    MRenderTarget& has = Add(64, 64);
    // With -1 only missing textures are made. This first call equips one target, so the second
    // call has a finished target to leave alone.
    mesh->CreateMultiRenderTargets(-1);
    const int color = has.ColorTexture, normal = has.NormalTexture;
    MRenderTarget& fresh = Add(32, 16);
    MRenderTarget& external = Add(0, 0, true, 77, 78);
    device->ClearCalls();
    mesh->CreateMultiRenderTargets(-1);
    // One colour and one normal texture, both for the 32 x 16 target.
    EXPECT_EQ(device->CountCalls("AddRenderTarget"), 2);
    EXPECT_EQ(device->CountCalls("FreeTexture"), 0);
    EXPECT_EQ(has.ColorTexture, color);
    EXPECT_EQ(has.NormalTexture, normal);
    EXPECT_NE(fresh.ColorTexture, -1);
    EXPECT_NE(fresh.NormalTexture, -1);
    EXPECT_NE(fresh.ColorTexture, fresh.NormalTexture);
    EXPECT_EQ(external.ColorTexture, 77);
    EXPECT_EQ(external.NormalTexture, 78);
}

TEST_F(RenderTargetTextures, FromAStartEveryOwnTextureIsReplacedAndTheSizeFollowsTheRenderer) {
    MRenderTarget& a = Add(64, 32);
    MRenderTarget& external = Add(0, 0, true, 77, 78);
    mesh->CreateMultiRenderTargets(-1);
    EXPECT_EQ(a.rtSizeX, 128) << "the renderer made it twice as large";
    EXPECT_EQ(a.rtSizeY, 64);
    const int color = a.ColorTexture, normal = a.NormalTexture;
    device->ClearCalls();
    // Starting at 0 replaces existing textures too. The size written back by the first call is the
    // one asked for now, so the width goes 64, 128, 256.
    mesh->CreateMultiRenderTargets(0);
    EXPECT_EQ(Freed(color), 1);
    EXPECT_EQ(Freed(normal), 1);
    EXPECT_EQ(Freed(77) + Freed(78), 0);
    EXPECT_NE(a.ColorTexture, color);
    EXPECT_EQ(a.rtSizeX, 256);
    EXPECT_EQ(external.ColorTexture, 77);
    // Both new textures were cleared before use.
    EXPECT_EQ(device->CountCalls("Clear"), 2);
}

TEST_F(RenderTargetTextures, ATargetWhoseTexturesCannotBeMadeIsReportedOnceAndKeepsItsSize) {
    MRenderTarget& a = Add(4096, 2048);
    device->Fail = true;
    const std::string before = comms::cLog::GetLog()->ToCharPtr();
    mesh->CreateMultiRenderTargets(-1);
    // Cutting off the text logged before the call keeps messages of earlier tests out of the
    // count.
    const std::string log = std::string(comms::cLog::GetLog()->ToCharPtr()).substr(before.size());
    // The target needs two textures, yet its failure gives a single message.
    EXPECT_EQ(Occurrences(log, "Unable to create render target. It is possible to lack of video-memory."), 1);
    EXPECT_EQ(a.ColorTexture, -1);
    EXPECT_EQ(a.NormalTexture, -1);
    EXPECT_EQ(a.rtSizeX, 4096);
    EXPECT_EQ(a.rtSizeY, 2048);
    EXPECT_EQ(device->CountCalls("Clear"), 0);
}

TEST_F(RenderTargetTextures, ClearingTouchesOnlyOwnTextures) {
    Add(8, 8);
    Add(0, 0, true, 77, 78);
    mesh->CreateMultiRenderTargets(-1);
    // Making the textures clears them as well, so those calls are dropped before ClearRT is
    // counted.
    device->ClearCalls();
    mesh->ClearRT();
    EXPECT_EQ(device->CountCalls("Clear"), 2) << "the own two, not the shown image's";
}

} // namespace
