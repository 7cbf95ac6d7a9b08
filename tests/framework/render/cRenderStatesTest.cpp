// Cached render states, the state stacks, matrices, automatic constant names and render targets.
#include "RenderFixture.h"

#include "framework/render/cViewer.h"

using namespace comms;

namespace {

using RenderStatesTest = RenderFixture;

// Each setter compares its value with the cached one and calls the device only on a difference.
// The values -1, -1, None and false are what ResetStates leaves, so setting them again sends
// nothing, while the three changed values after them make exactly three calls.
TEST_F(RenderStatesTest, RepeatedStatesReachTheDeviceOnce) {
    cRender::SetBlendState(5);
    cRender::SetBlendState(5);
    EXPECT_EQ(device->CountCalls("SetBlendState"), 1);
    cRender::ResetStates();
    device->ClearCalls();
    cRender::SetBlendState(-1);
    cRender::SetDepthState(-1);
    cRender::SetCullMode(cCullMode::None);
    cRender::SetWireframe(false);
    EXPECT_TRUE(device->Calls.empty());
    cRender::SetCullMode(cCullMode::Back);
    cRender::SetWireframe(true);
    cRender::SetDepthState(2);
    EXPECT_EQ(device->Calls.size(), 3u);
}

// A reset bypasses the comparison with the cache, so the device and the cache agree afterwards
// whatever the device held before. The order of the five calls is part of the expectation.
TEST_F(RenderStatesTest, ResetSendsEveryStateEvenWhenUnchanged) {
    cRender::ResetStates();
    const char* names[] = {"SetDepthState", "SetBlendState", "SetCullMode", "SetWireframe", "SetClipRect"};
    ASSERT_EQ(device->Calls.size(), 5u);
    for (int i = 0; i < 5; i++) EXPECT_EQ(device->Calls[i].Name, names[i]);
}

// A pop goes through the same comparison as a set: going from 4 back to 3 makes one call.
TEST_F(RenderStatesTest, PoppedBlendStateIsSentOnlyWhenItDiffers) {
    cRender::SetBlendState(3);
    cRender::PushBlendState();
    cRender::SetBlendState(4);
    device->ClearCalls();
    cRender::PopBlendState();
    EXPECT_EQ(cRender::GetBlendState(), 3);
    EXPECT_EQ(device->CountCalls("SetBlendState"), 1);

    // Here the pushed state is still current when it is popped, so the count stays at 1.
    cRender::PushBlendState();
    cRender::PopBlendState();
    EXPECT_EQ(device->CountCalls("SetBlendState"), 1);
    cRender::PopBlendState();  // empty stack: nothing
    EXPECT_EQ(cRender::GetBlendState(), 3);
}

// Depth and cull mode have separate stacks, so a pop of one leaves the saved value of the other
// alone.
TEST_F(RenderStatesTest, DepthAndCullStacksRestore) {
    cRender::SetDepthState(1);
    cRender::SetCullMode(cCullMode::Front);
    cRender::PushDepthState();
    cRender::PushCullMode();
    cRender::SetDepthState(7);
    cRender::SetCullMode(cCullMode::Back);
    cRender::PopCullMode();
    cRender::PopDepthState();
    EXPECT_EQ(cRender::GetDepthState(), 1);
    EXPECT_EQ(cRender::GetCullMode(), cCullMode::Front);
}

// One move from the base rectangle; sent tells whether the device must hear of it.
struct ClipCase {
    cRect next;
    bool sent;
};

// The tolerance lies between 0.0005 and 0.002 per edge: moving all four edges by 0.0005 is still
// the same rectangle, while a single edge moved by 0.002 is a new one.
TEST_F(RenderStatesTest, ClipRectangleWithinToleranceSendsNothing) {
    const cRect base(10, 20, 110, 220);
    const ClipCase cases[] = {
        {cRect(10.0005f, 20.0005f, 110.0005f, 220.0005f), false},
        {cRect(10.002f, 20, 110, 220), true},
        {cRect(10, 20, 110, 220.002f), true},
        {cRect(10, 20, 110, 220), false},
        {cRect::Empty, true},
    };
    for (const ClipCase& c : cases) {
        // The base is set again in each round because a sent case leaves its own rectangle
        // current, and the next case would then be measured from that. Clearing afterwards drops
        // the call the base itself may have made.
        cRender::SetClipRect(base);
        device->ClearCalls();
        cRender::SetClipRect(c.next);
        EXPECT_EQ(device->CountCalls("SetClipRect"), c.sent ? 1 : 0) << c.next.left << " " << c.next.bottom;
        if (c.sent) {
            EXPECT_EQ(cRender::GetClipRect(), c.next);
        }
    }
}

// The right and bottom edges lie before the left and top ones, so this rectangle counts as empty.
// Two empty rectangles are equal for the cache even though their numbers differ.
TEST_F(RenderStatesTest, AnotherEmptyClipRectangleSendsNothing) {
    ASSERT_TRUE(cRender::GetClipRect().IsEmpty());
    cRender::SetClipRect(cRect(5, 5, 0, 0));
    EXPECT_EQ(device->CountCalls("SetClipRect"), 0);
}

TEST_F(RenderStatesTest, ClipRectStackRestores) {
    cRender::SetClipRect(cRect(0, 0, 10, 10));
    cRender::PushClipRect();
    cRender::SetClipRect(cRect(1, 1, 5, 5));
    cRender::PopClipRect();
    EXPECT_EQ(cRender::GetClipRect(), cRect(0, 0, 10, 10));
}

// Translation is stored in row 3, so the inverse of a move by (1, 2, 3) holds -1 and -3 in columns
// 0 and 2 of that row.
TEST_F(RenderStatesTest, WorldMatrixRefreshesConstantsAndInvertsLazily) {
    cMat4 m;
    m.Translation(1, 2, 3);
    cRender::SetWorldMatrix(m);
    EXPECT_EQ(device->CountCalls("SetShaderAutoConstants"), 1);
    const cMat4& inv = cRender::GetWorldMatrixInverse();
    EXPECT_FLOAT_EQ(inv(3, 0), -1);
    EXPECT_FLOAT_EQ(inv(3, 2), -3);

    cMat4 singular = cMat4::Identity;
    // A zero row makes the determinant 0, so no inverse exists. Both the inverse and the normal
    // matrix then answer identity instead of infinities or values kept from the matrix before.
    singular.SetRow(1, cVec4(0, 0, 0, 0));
    cRender::SetWorldMatrix(singular);
    EXPECT_EQ(cRender::GetWorldMatrixInverse(), cMat4::Identity);
    EXPECT_EQ(cRender::GetNormalMatrix(), cMat3::Identity);
}

// The reciprocals of 2, 4 and 8 are expected on the diagonal; transposing a diagonal matrix
// changes nothing.
TEST_F(RenderStatesTest, NormalMatrixIsInverseTransposeOfScale) {
    cMat4 m;
    m.Scaling(2, 4, 8);
    cRender::SetWorldMatrix(m);
    const cMat3& n = cRender::GetNormalMatrix();
    EXPECT_FLOAT_EQ(n(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(n(1, 1), 0.25f);
    EXPECT_FLOAT_EQ(n(2, 2), 0.125f);
}

TEST_F(RenderStatesTest, PopWorldMatrixOnEmptyStackChangesNothing) {
    cMat4 m;
    m.Translation(4, 5, 6);
    cRender::SetWorldMatrix(m);
    // SetWorldMatrix refreshes the constants itself, so its call has to be dropped before checking
    // that the empty pop makes none.
    device->ClearCalls();
    cRender::PopWorldMatrix();
    EXPECT_EQ(cRender::GetWorldMatrix(), m);
    EXPECT_EQ(device->CountCalls("SetShaderAutoConstants"), 0);

    cRender::PushWorldMatrix();
    cRender::SetWorldMatrix(cMat4::Identity);
    cRender::PopWorldMatrix();
    EXPECT_EQ(cRender::GetWorldMatrix(), m);
}

// The slots run from 0 to 3. A write outside them is dropped without a call to the device, but a
// read outside them answers with slot 0: slot 7 gives m because slot 0 holds it, while slot 3 is
// still identity.
TEST_F(RenderStatesTest, TextureMatrixSlotsOutsideRangeAreIgnored) {
    cMat4 m;
    m.Scaling(3);
    cRender::SetTextureMatrix(m, 4);
    cRender::SetTextureMatrix(m, -1);
    EXPECT_EQ(device->CountCalls("SetShaderAutoConstants"), 0);
    EXPECT_EQ(cRender::GetTextureMatrix(0), cMat4::Identity);
    cRender::SetTextureMatrix(m, 0);
    EXPECT_EQ(cRender::GetTextureMatrix(7), m);
    EXPECT_EQ(cRender::GetTextureMatrix(3), cMat4::Identity);
}

// Lookup is case sensitive and gives -1 for an unknown name; an index outside 0 to 20 gives null.
TEST(RenderAutoConst, NamesAreExactAndBounded) {
    EXPECT_STREQ(cRender::AutoConst::ToString(0), "g_ViewportWidth");
    EXPECT_STREQ(cRender::AutoConst::ToString(20), "g_TextureMatrix3");
    EXPECT_EQ(cRender::AutoConst::ToString(21), nullptr);
    EXPECT_EQ(cRender::AutoConst::ToString(-1), nullptr);
    EXPECT_EQ(cRender::AutoConst::FromString("g_WorldMatrix"), 4);
    EXPECT_EQ(cRender::AutoConst::FromString("g_worldmatrix"), -1);
    EXPECT_EQ(cRender::AutoConst::FromString("g_ScreenMatrixInverse"), 12);
    // The round trip also proves that the names are unique, since two equal names could not both
    // lead back to their own index.
    for (int i = 0; i < cRender::AutoConst::Count; i++) {
        EXPECT_EQ(cRender::AutoConst::FromString(cRender::AutoConst::ToString(i)), i);
    }
}

// The texts are not always the enumerator's spelling: TrilinearAniso has a space in its text.
TEST(RenderEnums, SamplingNames) {
    EXPECT_STREQ(cFilter::ToString(cFilter::Nearest), "Nearest");
    EXPECT_STREQ(cFilter::ToString(cFilter::TrilinearAniso), "Trilinear Aniso");
    EXPECT_STREQ(cAddressMode::ToString(cAddressMode::Clamp), "Clamp");
    EXPECT_STREQ(cAddressMode::ToString(cAddressMode::Wrap), "Wrap");
}

// The setters detect a repeated state by its id, so one description under two ids would be sent
// again for no reason.
TEST_F(RenderStatesTest, EqualDescriptionsShareAnId) {
    const int a = cRender::GetBlendStateID(cBlendFactor::SrcAlpha, cBlendFactor::InvSrcAlpha, cBlendMode::Add, 15);
    const int b = cRender::GetBlendStateID(cBlendFactor::One, cBlendFactor::One, cBlendMode::Add, 15);
    EXPECT_NE(a, b);
    EXPECT_EQ(cRender::GetBlendStateID(cBlendFactor::SrcAlpha, cBlendFactor::InvSrcAlpha, cBlendMode::Add, 15), a);
    EXPECT_EQ(cRender::GetDepthStateID(true, true, cDepthFunc::Less), cRender::GetDepthStateID(true, true, cDepthFunc::Less));
}

// Sets up an 800 x 400 window viewer, whose aspect is 2, a 256 x 128 target with a depth buffer
// and a 64 x 64 target. The differing sizes and aspects let a test tell from the viewport which of
// them is bound.
class RenderTargetStackTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        viewer = new cViewer;
        viewer->Viewport = cRect(0, 0, 800, 400);
        viewer->Update();
        cRender::SetViewer(viewer);
        first = cRender::AddRenderTarget(256, 128, cFormat::Rgba8, 0, false, 1);
        second = cRender::AddRenderTarget(64, 64, cFormat::Rgba8, 0, true, 1);
        depth = cRender::AddRenderDepth(first);
        // Drops the calls made while the targets were created, so that tests see just their own.
        device->ClearCalls();
    }
    // SetViewer gave cRender this pointer, so the base teardown runs while the viewer still
    // exists, and the fixture, which owns it, deletes it last.
    void TearDown() override {
        RenderFixture::TearDown();
        delete viewer;
    }
    cViewer* viewer = nullptr;
    int first = -1, second = -1, depth = -1;
};

// A push saves the clip rectangle, empties it and fits the viewport to the target; a pop binds the
// entry below again with its own depth buffer. The last pop returns to the window: no targets,
// depth -1, the 800 x 400 viewport and the clip rectangle of 50 x 50.
TEST_F(RenderTargetStackTest, NestedTargetsRebindInOrder) {
    const int faces[1] = {3};
    cRender::SetClipRect(cRect(0, 0, 50, 50));
    cRender::PushRenderTarget(&first, 1, depth, nullptr, false);
    EXPECT_TRUE(cRender::GetClipRect().IsEmpty());
    EXPECT_EQ(viewer->Viewport, cRect(0, 0, 256, 128));
    cRender::PushRenderTarget(&second, 1, -1, faces, false);
    EXPECT_EQ(viewer->Viewport, cRect(0, 0, 64, 64));
    device->ClearCalls();

    cRender::PopRenderTarget();
    // The recorded arguments are the target count, the depth id and the target ids. Faces follow
    // only if the entry was pushed with them.
    EXPECT_EQ(device->LastCall("SetRenderTargets")->Args, (std::vector<double>{1, double(depth), double(first)}));
    EXPECT_EQ(viewer->Viewport, cRect(0, 0, 256, 128));
    cRender::PopRenderTarget();
    EXPECT_EQ(device->LastCall("SetRenderTargets")->Args, (std::vector<double>{0, -1}));
    EXPECT_EQ(viewer->Viewport, cRect(0, 0, 800, 400));
    EXPECT_EQ(cRender::GetClipRect(), cRect(0, 0, 50, 50));
    EXPECT_EQ(device->LastCall("SetViewport")->Args, (std::vector<double>{0, 0, 800, 400}));
    device->ClearCalls();
    cRender::PopRenderTarget();  // empty stack
    EXPECT_TRUE(device->Calls.empty());
}

// A pop takes no arguments, so face 5 can come back only from the stack entry. If the entry didn't
// keep it, the rebind would lack the last argument.
TEST_F(RenderTargetStackTest, CubeFacesTravelWithTheEntry) {
    const int faces[1] = {5};
    cRender::PushRenderTarget(&second, 1, -1, faces, false);
    EXPECT_EQ(device->LastCall("SetRenderTargets")->Args, (std::vector<double>{1, -1, double(second), 5}));
    cRender::PushRenderTarget(&first, 1, depth, nullptr, false);
    cRender::PopRenderTarget();
    EXPECT_EQ(device->LastCall("SetRenderTargets")->Args, (std::vector<double>{1, -1, double(second), 5}));
}

TEST_F(RenderTargetStackTest, KeepAspectHoldsTheWindowAspect) {
    cRender::PushRenderTarget(&first, 1, -1, nullptr, true);
    EXPECT_FLOAT_EQ(viewer->Aspect, 2.0f);
    cRender::PopRenderTarget();
    // The first target has the window's ratio, 256 / 128 = 2, and would pass even without the
    // flag. The square one shows the difference.
    cRender::PushRenderTarget(&second, 1, -1, nullptr, true);
    EXPECT_FLOAT_EQ(viewer->Aspect, 2.0f);  // 800 x 400, not the square target's 1
    cRender::PopRenderTarget();
    // The aspect held for the push must not outlast it; 0 means that none is fixed.
    EXPECT_EQ(viewer->FixedAspect, 0);
}

} // namespace
