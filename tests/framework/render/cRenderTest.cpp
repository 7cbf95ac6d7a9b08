// The device interface: installation, lifetime, frame bracket, textures and forwarded constants.
#include "RenderFixture.h"

#include <memory>

using namespace comms;

namespace {

// Images are opaque to the render layer; these stand for them.
struct FakeImage {
    int width, height;
};

// The handles in these tests are made from FakeImage objects, so casting back gives the real type.
// Constness is cast away so that the const getters can share this helper.
FakeImage* Fake(const cImage* image) { return reinterpret_cast<FakeImage*>(const_cast<cImage*>(image)); }

// Stands in for the image library with nothing but sizes. Create hands out a heap object that
// Destroy must delete through its true type, because cImage is never a real object here.
class FakeImages : public cRender::ImageService {
public:
    cImage* Create() override { return reinterpret_cast<cImage*>(new FakeImage{0, 0}); }
    void Destroy(cImage* image) override { delete Fake(image); }
    void Copy(cImage* dst, const cImage& src) override { *Fake(dst) = *Fake(&src); }
    int GetWidth(const cImage& image) override { return Fake(&image)->width; }
    int GetHeight(const cImage& image) override { return Fake(&image)->height; }
    // Turns whatever size it gets into 256 x 256. With resizes off it fails and leaves the image
    // as it was.
    bool MakePowerOfTwo(cImage* image) override {
        FakeImage* f = Fake(image);
        if (!resizes) return false;
        f->width = 256;
        f->height = 256;
        return true;
    }
    bool resizes = true;
};

// Installs the fake images for the length of a test. The service pointer is static and outlives
// the fixture, so teardown clears it before the member it points to is gone.
class RenderDeviceTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        cRender::s_Images = &images;
    }
    void TearDown() override {
        cRender::s_Images = nullptr;
        RenderFixture::TearDown();
    }
    FakeImages images;
};

TEST(RenderDevice, NoDeviceAnswersKindZeroAndIgnoresFrees) {
    // Checks the precondition first: a device left installed by an earlier test would make the
    // rest meaningless.
    ASSERT_EQ(cRender::GetInstance(), nullptr);
    EXPECT_EQ(cRender::GetType(), 0);
    EXPECT_FALSE(cRender::GetFlipRenderTarget());
    cRender::FreeTexture(1);
    cRender::FreeShader(1);
    cRender::FreeVertexBuffer(1);
    cRender::FreeIndexBuffer(1);
    cRender::Free(true);
    EXPECT_EQ(cRender::GetInstance(), nullptr);
}

TEST(RenderDevice, FlipRenderTargetOnlyForDeviceKindTwo) {
    cRecordingDevice device;
    cRender::SetInstance(&device);
    device.Type = 2;
    EXPECT_TRUE(cRender::GetFlipRenderTarget());
    device.Type = 1;
    EXPECT_FALSE(cRender::GetFlipRenderTarget());
    // The device lives on the stack, so it has to be uninstalled before the function returns.
    cRender::SetInstance(nullptr);
}

// Init asks the device first and stops when it refuses, so a single call is recorded and no vertex
// format is registered. The test keeps ownership through the unique_ptr and uninstalls the device
// before that destroys it.
TEST(RenderDevice, FailedInitResetsNothingAndRegistersNoFormats) {
    auto device = std::make_unique<cRecordingDevice>();
    device->InitResult = false;
    cRender::SetInstance(device.get());
    EXPECT_FALSE(cRender::Init(nullptr, 7));
    ASSERT_EQ(device->Calls.size(), 1u);
    EXPECT_EQ(device->Calls[0].Name, "Init");
    EXPECT_EQ(device->Calls[0].Args[0], 7);
    EXPECT_TRUE(device->VertexFormats.empty());
    cRender::SetInstance(nullptr);
}

TEST_F(RenderDeviceTest, InitResetsStatesAndRegistersFormats) {
    auto fresh = new cRecordingDevice;
    // Free(true) lets go of the fixture's device, so the member is pointed at the fresh one;
    // otherwise later uses of it would reach the released device.
    cRender::Free(true);
    cRender::SetInstance(fresh);
    device = fresh;
    ASSERT_TRUE(cRender::Init(nullptr, 0));
    // The states are reset after the device's own Init, once it can accept them.
    const char* order[] = {"Init", "SetDepthState", "SetBlendState", "SetCullMode", "SetWireframe", "SetClipRect"};
    for (int i = 0; i < 6; i++) EXPECT_EQ(fresh->Calls[i].Name, order[i]) << i;
    EXPECT_EQ(fresh->VertexFormats.size(), 12u);
    EXPECT_TRUE(Logged("Registering vertex formats..."));
}

// A begin inside an open frame and an end without one are swallowed, so the device sees strictly
// paired calls.
TEST_F(RenderDeviceTest, FrameIsBegunAndEndedOnce) {
    cRender::EndFrame();
    EXPECT_EQ(device->CountCalls("EndFrame"), 0);
    cRender::BeginFrame();
    cRender::BeginFrame();
    EXPECT_EQ(device->CountCalls("BeginFrame"), 1);
    cRender::EndFrame();
    cRender::EndFrame();
    EXPECT_EQ(device->CountCalls("EndFrame"), 1);
}

// Free(false) shuts the device down but keeps it installed. The stacks are emptied so that states
// saved before can't be popped after a later Init. Free(true) also removes the instance.
TEST_F(RenderDeviceTest, FreeWithoutReleaseKeepsDeviceAndEmptiesStacks) {
    cRender::PushBlendState();
    cRender::PushDepthState();
    cRender::PushWorldMatrix();
    cRender::PushClipRect();
    cRender::PushCullMode();
    cRender::Free(false);
    EXPECT_EQ(cRender::GetInstance(), device);
    EXPECT_EQ(device->CountCalls("Free"), 1);
    EXPECT_EQ(cRender::s_BlendStatesStack.Count(), 0);
    EXPECT_EQ(cRender::s_DepthStatesStack.Count(), 0);
    EXPECT_EQ(cRender::s_WorldMatricesStack.Count(), 0);
    EXPECT_EQ(cRender::s_ClipRectsStack.Count(), 0);
    EXPECT_EQ(cRender::s_CullModesStack.Count(), 0);
    cRender::Free(true);
    EXPECT_EQ(cRender::GetInstance(), nullptr);
    cRender::Free(true);  // a second release finds no device and does nothing
}

// 256 and 128 are both powers of two, so the caller's image is passed on without a copy, which the
// equal addresses show.
TEST_F(RenderDeviceTest, PowerOfTwoImageGoesToDeviceItself) {
    FakeImage image{256, 128};
    const cImage& handle = *reinterpret_cast<cImage*>(&image);
    EXPECT_EQ(cRender::AddTexture(handle, 3), 0);
    EXPECT_EQ(device->LastCall("AddTexture")->Image, &handle);
}

// 300 x 200 needs resizing, which changes an image in place. It is therefore done on a copy, and
// the caller's image keeps its size.
TEST_F(RenderDeviceTest, OtherImageGoesAsResizedCopy) {
    FakeImage image{300, 200};
    const cImage& handle = *reinterpret_cast<cImage*>(&image);
    EXPECT_GE(cRender::AddTexture(handle, 3), 0);
    EXPECT_NE(device->LastCall("AddTexture")->Image, &handle);
    EXPECT_EQ(image.width, 300);
    EXPECT_EQ(image.height, 200);
}

// The resize failure has to end the call, or the device would get an image whose sides are not
// powers of two.
TEST_F(RenderDeviceTest, FailedResizeSendsNothing) {
    images.resizes = false;
    FakeImage image{300, 200};
    EXPECT_EQ(cRender::AddTexture(*reinterpret_cast<cImage*>(&image), 3), -1);
    EXPECT_EQ(device->CountCalls("AddTexture"), 0);
}

// A file that can't be loaded has no size to judge, so the failure must come before the size check
// and its warning.
TEST_F(RenderDeviceTest, MissingImageFileFailsWithoutPowerOfTwoWarning) {
    EXPECT_EQ(cRender::AddTexture("Textures/missing.png", 0), -1);
    EXPECT_EQ(device->CountCalls("AddTexture"), 0);
    EXPECT_FALSE(Logged("non power of two"));
}

// The constant's id comes first, followed by the components: left, top, right, bottom for a
// rectangle, and red, green, blue, alpha for each colour, so two colours give eight numbers.
TEST_F(RenderDeviceTest, RectangleAndColourConstantsGoAsVectors) {
    cRender::SetShaderConst(5, cRect(1, 2, 3, 4));
    const cRecordingDevice::Call* c = device->LastCall("SetShaderConst");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Slot, 48);
    EXPECT_EQ(c->Args, (std::vector<double>{5, 1, 2, 3, 4}));

    const cColor colours[2] = {cColor(0.5f, 0.25f, 1, 1), cColor(0, 0, 0, 0.5f)};
    cRender::SetShaderConst(6, colours, 2);
    // Fetched again because c still refers to the rectangle's call.
    c = device->LastCall("SetShaderConst");
    EXPECT_EQ(c->Slot, 54);
    EXPECT_EQ(c->Args, (std::vector<double>{6, 0.5, 0.25, 1, 1, 0, 0, 0, 0.5}));
}

// The caller names just a target; the depth format is filled in by cRender.
TEST_F(RenderDeviceTest, RenderDepthAlwaysAsksForDepthStencil) {
    const int target = cRender::AddRenderTarget(64, 32, cFormat::Rgba8, 0, false, 1);
    ASSERT_GE(target, 0);
    cRender::AddRenderDepth(target);
    EXPECT_EQ(device->LastCall("AddRenderDepth")->Args, (std::vector<double>{double(target), cFormat::Depth24Stencil8}));
}

} // namespace
