/*
 * Feeds GetLCOLOR2 a table of lights, normals and gloss values, the lights and the view direction
 * through globals, and compares the packed diffuse and specular greys bit for bit.
 */
#include "tools/io/LightShading.h"

#include <gtest/gtest.h>

#include <cmath>

using comms::cVec3;

namespace {

TEST(LightShading, DiffuseAndSpecularGreysOfANormal) {
    const float h = std::sqrt(0.5f);
    struct Case {
        cVec3 light1, light2, n;
        float gloss;
        unsigned diffuse, specular;
    } cases[] = {
        {{0, 0, 1}, {0, 0, 0}, {0, 0, 2}, 0.5f, 0xFFFFFFFFu, 0xFF7F7F7Fu},  // 0.5 x 255 truncated
        {{0, 0, 1}, {0, 0, 0}, {0, 0, -1}, 1.0f, 0xFF000000u, 0xFFFFFFFFu},  // lit from behind
        {{0, 0, 1}, {0, 0, 0}, {h, 0, h}, 0.5f, 0xFFB4B4B4u, 0xFF000000u},   // reflection along x
        {{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, 0.0f, 0xFFFFFFFFu, 0xFF000000u},   // no gloss, no highlight
        {{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, 0.25f, 0xFFFFFFFFu, 0xFFFFFFFFu},  // (2 x 1)^5 limited
        {{0, 0, 0.3f}, {0, 0, 0}, {0, 0, 1}, 0.0f, 0xFF4C4C4Cu, 0xFF000000u},
    };
    G_VDir = cVec3(0, 0, -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diffuse);
        G_Light1 = c.light1;
        G_Light2 = c.light2;
        // The call normalizes its argument in place, so it gets a copy of the case's normal; the
        // first case passes length 2 and must come back with length 1.
        cVec3 n = c.n;
        unsigned d = 0, s = 0;
        GetLCOLOR2(n, c.gloss, d, s);
        EXPECT_NEAR(n.Length(), 1, 1e-6f);
        EXPECT_EQ(d, c.diffuse);
        EXPECT_EQ(s, c.specular);
    }
}

} // namespace
