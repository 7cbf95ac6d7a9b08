// The light directions of the occlusion bake: how many, how they are spread, and that they come
// from the program's generator in a fixed order.
#include "paint/layers/OcclusionDirections.h"

#include "framework/core/cMath.h"

#include <gtest/gtest.h>

#include <cmath>

using comms::cVec3;

namespace {

constexpr int kHemisphere = 0, kSphere = 1, kMiddle = 2;

TEST(OcclusionDirections, TheCountIsRoundedDownToAMultipleOfFour) {
    const struct {
        int count, expected;
    } cases[] = {{18, 16}, {16, 16}, {4, 4}, {7, 4}, {512, 512}, {3, 0}, {0, 0}, {-8, 0}};
    for (const auto& c : cases) {
        comms::cMath::Randomize(7);
        const std::vector<cVec3> d = ChooseOcclusionDirections(c.count, kMiddle);
        EXPECT_EQ(int(d.size()), c.expected) << c.count;
        for (const cVec3& v : d) EXPECT_NEAR(v.Length(), 1.0f, 1e-5f) << c.count;
    }
}

TEST(OcclusionDirections, TheSpreadDecidesHowFarBelowTheHorizonTheyGo) {
    for (unsigned seed : {1u, 2u, 3u}) {
        comms::cMath::Randomize(seed);
        for (const cVec3& v : ChooseOcclusionDirections(512, kHemisphere)) EXPECT_GE(v.y, 0.0f) << seed;
    }
    const auto below = [](int spread) {
        comms::cMath::Randomize(5);
        int n = 0;
        for (const cVec3& v : ChooseOcclusionDirections(512, spread)) n += v.y < 0 ? 1 : 0;
        return n;
    };
    // The whole sphere has about half below; the middle spread draws y from -4096 .. 28672, so
    // it goes below, but less often.
    EXPECT_GT(below(kSphere), 200);
    EXPECT_GT(below(kMiddle), 0);
    EXPECT_LT(below(kMiddle), below(kSphere));
}

TEST(OcclusionDirections, TheFirstIsTheFirstCandidateDrawnZThenYThenX) {
    const auto q = [] { return int(std::floor(comms::cMath::Rand01() * 32768.0f + 0.5f)); };
    const struct {
        int spread;
        int (*y)(int);
    } cases[] = {{kHemisphere, [](int r) { return r / 2; }},
                 {kSphere, [](int r) { return r - 16384; }},
                 {kMiddle, [](int r) { return r - 4096; }}};
    for (const auto& c : cases) {
        comms::cMath::Randomize(99);
        const int z = q() - 16384, y = c.y(q()), x = q() - 16384;
        const cVec3 expected = cVec3(float(x), float(y), float(z)).ToNormal();
        comms::cMath::Randomize(99);
        const std::vector<cVec3> d = ChooseOcclusionDirections(4, c.spread);
        ASSERT_EQ(d.size(), 4u);
        EXPECT_EQ(d[0], expected) << c.spread;
    }
}

TEST(OcclusionDirections, EachLaterOneKeepsAwayFromThoseBefore) {
    // The best of 25 candidates: four directions over the sphere are never close together,
    // which plain random draws often are.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        comms::cMath::Randomize(seed);
        const std::vector<cVec3> d = ChooseOcclusionDirections(4, kSphere);
        for (size_t i = 0; i < d.size(); ++i)
            for (size_t j = 0; j < i; ++j) EXPECT_LT(cVec3::Dot(d[i], d[j]), 0.5f) << seed << " " << i << " " << j;
    }
}

} // namespace
