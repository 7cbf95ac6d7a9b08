// The bake on the L of texel faces: what light reaches the floor by the wall, the grey levels,
// locked and hidden faces, and the undo step that takes it all back.
#include "OcclusionFixture.h"

namespace {

using A = ModalAnswers;

class OcclusionBake : public OcclusionScene {};

TEST_F(OcclusionBake, TheInnerCornerIsDarkerThanTheOpenFloor) {
    TexelL();
    tool.CalcOcclusion(16, kSphere, 0);
    const unsigned corner = Colour(0, 16, 1), open = Colour(31, 16, 1);
    EXPECT_EQ(corner >> 24, 0xFFu);
    EXPECT_EQ(open >> 24, 0xFFu);
    EXPECT_LT(Grey(corner), Grey(open));
    EXPECT_EQ(corner & 0xFFFFFF, Grey(corner) * 0x10101u) << "grey";
}

} // namespace
