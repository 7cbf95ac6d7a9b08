// The UV reference tile: conversions into it, and a set-up that never leaves a zero divisor.
#include "paint/modificator/UVReference.h"

#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/ModificatorHooks.h"

#include <gtest/gtest.h>

using comms::cVec2;

namespace {

// Starts each test with zero tile sizes and a scene holding one 1024 x 512 target. The unequal
// sides make a mix-up of width and height show in the results.
class UVReference : public ::testing::Test {
protected:
    void SetUp() override {
        // The state before any good call.
        GlobalUVRef = cVec2(0, 0);
        GlobalRTX = GlobalRTY = 0;
        iGlobalRTX = iGlobalRTY = iGlobalUVRefX = iGlobalUVRefY = 0;
        PMS.Clear(true);
        AddTarget(1024, 512);
        viewRT = 0;
        // The hook points at a member of the fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        PaintMeshHooks::CurViewRT = &viewRT;
    }
    void TearDown() override {
        PaintMeshHooks::CurViewRT = nullptr;
        ModificatorHooks::SToUV = nullptr;
        PMS.Clear(true);
    }
    static void AddTarget(int w, int h) {
        MRenderTarget* rt = new MRenderTarget;
        rt->rtSizeX = w;
        rt->rtSizeY = h;
        PMS.RenderTargets.Add(rt);
    }
    int viewRT = 0;
};

TEST_F(UVReference, TextureCoordinatesAreMovedByWholeUnitsIntoTheTile) {
    struct Case {
        cVec2 ref, in, out;
    } cases[] = {
        {cVec2(0.5f, 0.5f), cVec2(1.25f, -0.25f), cVec2(0.25f, 0.75f)},
        {cVec2(1.5f, 0.5f), cVec2(0.25f, 0.5f), cVec2(1.25f, 0.5f)},
        {cVec2(0.5f, 0.5f), cVec2(-3.75f, 7.5f), cVec2(0.25f, 0.5f)},
    };
    for (const Case& c : cases) {
        GlobalUVRef = c.ref;
        cVec2 uv = c.in;
        ConvToRefUV(uv);
        EXPECT_NEAR(uv.x, c.out.x, 1e-6f);
        EXPECT_NEAR(uv.y, c.out.y, 1e-6f);
    }
}

TEST_F(UVReference, TexelsWrapByTheTextureSizeAroundTheReferenceCorner) {
    InitUVRef(0.5f, 0.5f, 0);
    EXPECT_EQ(iGlobalRTX, 1024);
    EXPECT_EQ(iGlobalUVRefX, 0);
    int x = -1, y = -1;
    ConvToRefUVS(x, y);
    EXPECT_EQ(x, 1023);
    EXPECT_EQ(y, 511);
    // Several tiles are removed at once: two widths of 1024 in x and three heights of 512 in y.
    x = 2048 + 5, y = 512 * 3 + 7;
    ConvToRefUVS(x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 7);
    // The float overload keeps the fraction: -1.5 + 1024 = 1022.5, and 600 - 512 = 88.
    cVec2 p(-1.5f, 600);
    ConvToRefUVS(p);
    EXPECT_NEAR(p.x, 1022.5f, 1e-3f);
    EXPECT_NEAR(p.y, 88, 1e-3f);

    InitUVRef(1.5f, 0.5f, 0);  // the tile one texture to the right
    EXPECT_EQ(iGlobalUVRefX, 1024);
    x = 3, y = 3;
    ConvToRefUVS(x, y);
    EXPECT_EQ(x, 1027);
}

TEST_F(UVReference, TexelAndScreenModesTurnTheirInputIntoTextureCoordinates) {
    // Mode 2 divides texels by the target size: 256 / 1024 and 128 / 512 both give 0.25. The tile
    // corner lies half a texture below the reference, (0.25 - 0.5) * 1024 = -256 and (0.25 - 0.5)
    // * 512 = -128.
    InitUVRef(256, 128, 2);
    EXPECT_FLOAT_EQ(GlobalUVRef.x, 0.25f);
    EXPECT_FLOAT_EQ(GlobalUVRef.y, 0.25f);
    EXPECT_EQ(iGlobalUVRefX, -256);
    EXPECT_EQ(iGlobalUVRefY, -128);
    ModificatorHooks::SToUV = [](float x, float y) { return cVec2(x / 100, y / 100); };
    InitUVRef(70, 20, 1);
    EXPECT_FLOAT_EQ(GlobalUVRef.x, 0.7f);
    EXPECT_FLOAT_EQ(GlobalUVRef.y, 0.2f);
}

TEST_F(UVReference, NoCallLeavesAZeroDivisor) {
    // Before any good call the conversions leave their input alone.
    int x = 5, y = 5;
    ConvToRefUVS(x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 5);
    cVec2 p(5, 5);
    ConvToRefUVS(p);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 5);

    // A good call first, so that the rejected ones below have a known size and reference to
    // preserve.
    InitUVRef(0.5f, 0.5f, 0);
    AddTarget(0, 0);
    viewRT = 1;
    InitUVRef(0.2f, 0.2f, 0);  // a target without texels
    EXPECT_EQ(iGlobalRTX, 1024);
    EXPECT_FLOAT_EQ(GlobalUVRef.x, 0.5f);
    InitUVRef(0.2f, 0.2f, 1);  // a screen point without a UV view
    EXPECT_FLOAT_EQ(GlobalUVRef.x, 0.5f);
    viewRT = 7;
    InitUVRef(0.2f, 0.2f, 0);  // out of range: the view goes back to the first target
    EXPECT_EQ(viewRT, 0);
    EXPECT_EQ(iGlobalRTY, 512);
    // These results fit the corner 0 that belongs to the reference 0.5. A reference of 0.2 would
    // put the corner near -307 and leave -1 unchanged.
    x = -1, y = -1;
    ConvToRefUVS(x, y);
    EXPECT_EQ(x, 1023);
    EXPECT_EQ(y, 511);
}

} // namespace
