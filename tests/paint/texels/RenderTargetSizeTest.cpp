// The texture size that the exporters take from the current render target.
#include "TexelFixture.h"

#include <gtest/gtest.h>

namespace {

// Sets the mesh's current index and reads back the chosen size. Index 0 takes the target's 64 x 32
// although UV set 0 says 128, index 1 takes UV set 1's 256 x 512, and -2 and 5 leave the preset 7
// x 9 alone.
TEST(RenderTargetSize, TheCurrentTargetsStoreOrUVSetGivesTheSize) {
    texeltest::StoreMesh s(64, 32);
    PolyMesh& m = s.M();
    m.RenderTargets[0]->rtSizeX = 64;
    m.RenderTargets[0]->rtSizeY = 32;
    m.UVSets.Add(new RTUVSet);
    m.UVSets.Add(new RTUVSet);
    m.UVSets[0]->uvTexSizeX = m.UVSets[0]->uvTexSizeY = 128;
    m.UVSets[1]->uvTexSizeX = 256;
    m.UVSets[1]->uvTexSizeY = 512;
    struct Case {
        int rt, w, h;
    } cases[] = {{0, 64, 32}, {1, 256, 512}, {-2, 7, 9}, {5, 7, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rt);
        m.TexWidth = 7;
        m.TexHeight = 9;
        m.CurrRT = c.rt;
        m.SelRTSize();
        EXPECT_EQ(m.TexWidth, c.w);
        EXPECT_EQ(m.TexHeight, c.h);
    }
}

} // namespace
