#include "framework/core/cMath.h"

#include "framework/core/DWORDS2.h"
#include "framework/core/cVec3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

using comms::cMath;
using comms::cVec3;

namespace {

unsigned int Bits(float f) {
    unsigned int i;
    std::memcpy(&i, &f, sizeof i);
    return i;
}

float FromBits(unsigned int i) {
    float f;
    std::memcpy(&f, &i, sizeof f);
    return f;
}

TEST(cMathConstants, ValuesAndBitPatterns) {
    EXPECT_EQ(Bits(cMath::Infinity), 0x7149F2CAu);
    EXPECT_EQ(Bits(cMath::EpsilonSq), Bits(cMath::MatrixEpsilon) + 1) << "EpsilonSq is one unit above 1e-6";
    EXPECT_EQ(cMath::Pi, 3.14159274f);
    EXPECT_EQ(cMath::TwoPi, 6.28318548f);
    EXPECT_EQ(cMath::HalfPi, 1.57079637f);
    EXPECT_EQ(cMath::QuarterPi, 0.785398185f);
    EXPECT_EQ(cMath::RadsPerDeg, 0.0174532924f);
    EXPECT_EQ(cMath::DegsPerRad, 57.2957764f);
    EXPECT_EQ(cMath::FloatMinValue, FLT_MIN);
    EXPECT_EQ(cMath::FloatMaxValue, FLT_MAX);
    EXPECT_EQ(cMath::DoubleMinValue, -DBL_MAX);
    EXPECT_EQ(cMath::IntMinValue, std::numeric_limits<int>::min());
    EXPECT_EQ(cMath::Sqrt1Over2, 0.707106769f);
    EXPECT_EQ(cMath::Sqrt1Over3, 0.577350259f);
}

class cMathRandom : public ::testing::Test {
protected:
    void TearDown() override { cMath::AcquireClockSeconds = nullptr; }
};

TEST_F(cMathRandom, KnownSequenceAfterSeedZero) {
    cMath::Randomize(0);
    EXPECT_EQ(comms::s_RandSeed, 0u) << "0 is stored, not replaced by the clock";
    EXPECT_FLOAT_EQ(cMath::Rand01(), 0.866802096f);
    EXPECT_EQ(comms::s_RandSeed, 0x3C6EF35Fu);
    EXPECT_FLOAT_EQ(cMath::Rand01(), 0.626257181f);
    cMath::Randomize(0);
    EXPECT_FLOAT_EQ(cMath::RandRange1(), 0.733604193f);
}

TEST_F(cMathRandom, AllOnesSeedTakesWholeSecondsOfTheClock) {
    cMath::AcquireClockSeconds = [] { return 1234567.99; };
    cMath::Randomize(0xFFFFFFFFu);
    EXPECT_EQ(comms::s_RandSeed, 1234567u);
    cMath::AcquireClockSeconds = [] { return 4294967296.0 + 5.5; };
    cMath::Randomize(0xFFFFFFFFu);
    EXPECT_EQ(comms::s_RandSeed, 5u) << "reduced to the low 32 bits";
    cMath::AcquireClockSeconds = nullptr;
    cMath::Randomize(0xFFFFFFFFu);
    EXPECT_GT(comms::s_RandSeed, 1600000000u) << "without a hook the system clock is read";
}

TEST_F(cMathRandom, DrawsStayInTheirRanges) {
    cMath::Randomize(12345);
    float lo01 = 1, hi01 = 0, loR = 1, hiR = -1;
    for (int i = 0; i < 100000; i++) {
        const float a = cMath::Rand01(), b = cMath::RandRange1();
        lo01 = std::min(lo01, a);
        hi01 = std::max(hi01, a);
        loR = std::min(loR, b);
        hiR = std::max(hiR, b);
    }
    EXPECT_GE(lo01, 0.0f);
    EXPECT_LT(hi01, 1.0f);
    EXPECT_GE(loR, -1.0f);
    EXPECT_LT(hiR, 1.0f);
    EXPECT_LT(lo01, 0.001f);
    EXPECT_GT(hiR, 0.999f);
}

TEST_F(cMathRandom, ConcurrentDrawsEachTakeTheirOwnStep) {
    cMath::Randomize(7);
    constexpr int kThreads = 4, kDraws = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++) {
        threads.emplace_back([] {
            for (int i = 0; i < kDraws; i++) cMath::RandRange1();
        });
    }
    for (std::thread& t : threads) t.join();
    unsigned int expected = 7;
    for (int i = 0; i < kThreads * kDraws; i++) expected = expected * 1664525u + 1013904223u;
    EXPECT_EQ(comms::s_RandSeed, expected);
}

TEST(cMathHalf, FloatToHalfRoundsAndSaturates) {
    struct Case {
        float value;
        unsigned short half;
    } cases[] = {
        {1.0f, 0x3C00},
        {0.5f, 0x3800},
        {65504.0f, 0x7BFF},
        {65519.0f, 0x7BFF},
        {65520.0f, 0x7C00},
        {1e6f, 0x7C00},
        {1.0f + 1.0f / 2048.0f, 0x3C01},  // a tie rounds away from zero
        {std::ldexp(1.0f, -25), 0x0001},  // half the smallest subnormal rounds up
        {std::ldexp(3.0f, -25), 0x0002},  // subnormal tie rounds away from zero
        {std::ldexp(1.0f, -14), 0x0400},
        {1e-10f, 0x0000},
        {-0.0f, 0x8000},
        {-2.0f, 0xC000},
        {std::numeric_limits<float>::infinity(), 0x7C00},
        {-std::numeric_limits<float>::infinity(), 0xFC00},
        {std::numeric_limits<float>::denorm_min(), 0x0000},
    };
    for (const Case& c : cases) EXPECT_EQ(cMath::Float2Half(c.value), c.half) << c.value;
}

TEST(cMathHalf, NaNStaysNaN) {
    // A NaN whose payload lies only in the low bits would become infinity if nothing kept a bit.
    EXPECT_EQ(cMath::Float2Half(FromBits(0x7F800001u)), 0x7C01);
    EXPECT_EQ(cMath::Float2Half(FromBits(0xFFC00000u)), 0xFE00);
    EXPECT_TRUE(std::isnan(cMath::Half2Float(0x7E00)));
}

TEST(cMathHalf, HalfToFloatIsExact) {
    EXPECT_EQ(cMath::Half2Float(0x0001), std::ldexp(1.0f, -24));
    EXPECT_EQ(cMath::Half2Float(0x03FF), std::ldexp(1023.0f, -24));
    EXPECT_EQ(cMath::Half2Float(0x0400), std::ldexp(1.0f, -14));
    EXPECT_EQ(cMath::Half2Float(0x7BFF), 65504.0f);
    EXPECT_EQ(cMath::Half2Float(0xFC00), -std::numeric_limits<float>::infinity());
    const float negZero = cMath::Half2Float(0x8000);
    EXPECT_EQ(negZero, 0.0f);
    EXPECT_TRUE(std::signbit(negZero));
}

TEST(cMathHalf, EveryHalfSurvivesTheRoundTrip) {
    int failures = 0;
    for (unsigned int h = 0; h <= 0xFFFF; h++) {
        const bool nan = (h & 0x7C00) == 0x7C00 && (h & 0x03FF) != 0;
        if (nan) continue;
        if (cMath::Float2Half(cMath::Half2Float(static_cast<unsigned short>(h))) != h && failures++ < 5) {
            ADD_FAILURE() << std::hex << h;
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(cMathEndian, FormatRecords) {
    unsigned char a[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(cMath::EndianSwap(a, "2wd", 1), a + 8);
    const unsigned char wantA[8] = {2, 1, 4, 3, 8, 7, 6, 5};
    EXPECT_EQ(0, std::memcmp(a, wantA, 8));

    unsigned char b[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(cMath::EndianSwap(b, "bw", 2), b + 6);
    const unsigned char wantB[6] = {1, 3, 2, 4, 6, 5};
    EXPECT_EQ(0, std::memcmp(b, wantB, 6));

    unsigned char c[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Unknown letters advance nothing and trailing digits are ignored.
    EXPECT_EQ(cMath::EndianSwap(c, "xq7", 1), c + 8);
    const unsigned char wantC[8] = {8, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_EQ(0, std::memcmp(c, wantC, 8));

    unsigned char d[4] = {1, 2, 3, 4};
    // A repeat count of 0 drops its letter; a count of 10 takes two digits.
    EXPECT_EQ(cMath::EndianSwap(d, "0d", 1), d);
    EXPECT_EQ(cMath::EndianSwap(d, nullptr, 3), d);
    EXPECT_EQ(cMath::EndianSwap(d, "d", 0), d);
    const unsigned char wantD[4] = {1, 2, 3, 4};
    EXPECT_EQ(0, std::memcmp(d, wantD, 4));
    unsigned char e[20] = {};
    e[0] = 1;
    e[9] = 2;
    EXPECT_EQ(cMath::EndianSwap(e, "10w", 1), e + 20);
    EXPECT_EQ(e[1], 1);
    EXPECT_EQ(e[8], 2);
}

TEST(cMathEndian, FixedSizeItems) {
    unsigned char a[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(cMath::EndianSwap2(a, 4), a + 8);
    const unsigned char want2[8] = {2, 1, 4, 3, 6, 5, 8, 7};
    EXPECT_EQ(0, std::memcmp(a, want2, 8));
    EXPECT_EQ(cMath::EndianSwap4(a, 2), a + 8);
    const unsigned char want4[8] = {3, 4, 1, 2, 7, 8, 5, 6};
    EXPECT_EQ(0, std::memcmp(a, want4, 8));
    EXPECT_EQ(cMath::EndianSwap8(a, 1), a + 8);
    const unsigned char want8[8] = {6, 5, 8, 7, 2, 1, 4, 3};
    EXPECT_EQ(0, std::memcmp(a, want8, 8));
    EXPECT_EQ(cMath::EndianSwap4(a, 0), a);
    EXPECT_EQ(cMath::EndianSwap8(a, -3), a);
    EXPECT_EQ(0, std::memcmp(a, want8, 8));
}

TEST(cMathChecksum, DiffersFromCrc32AndTakesTheLengthAsSigned32Bits) {
    EXPECT_EQ(cMath::Checksum("abc", 3), 0x833FC369u);
    EXPECT_EQ(cMath::Checksum("abc", 0), 0u);
    EXPECT_EQ(cMath::Checksum("abc", 0xFFFFFFFFul), 0u) << "-1 as a 32-bit length";
    if (sizeof(unsigned long) > 4) {
        EXPECT_EQ(cMath::Checksum("abc", (1ul << 32) + 3), 0x833FC369u) << "only the low 32 bits count";
    }
    EXPECT_NE(cMath::Checksum("abd", 3), cMath::Checksum("abc", 3));
}

TEST(cMathTriangle, PointInTriangleEdgesAndProjection) {
    const cVec3 a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    struct Case {
        cVec3 p;
        bool inside;
    } cases[] = {
        {a, true},
        {b, false},
        {c, false},
        {{0.5f, 0.5f, 0}, false},  // edge b-c is outside
        {{0.5f, 0, 0}, true},      // edge a-b is inside
        {{0, 0.5f, 0}, true},      // edge a-c is inside
        {{0.2f, 0.2f, 0}, true},
        {{0.2f, 0.2f, 5}, true},   // judged by its projection
        {{0.6f, 0.6f, 0}, false},
        {{-0.1f, 0.2f, 0}, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(cMath::PointInTriangle(k.p, a, b, c), k.inside) << k.p.x << " " << k.p.y << " " << k.p.z;
    }
    EXPECT_FALSE(cMath::PointInTriangle(a, a, b, cVec3(2, 0, 0))) << "a degenerate triangle holds nothing";
}

TEST(cMathTriangle, RayTriFrontBackAndParallel) {
    const cVec3 p0(0, 0, 0), p1(1, 0, 0), p2(0, 1, 0);
    float u = -1, v = -1, t = -1;
    ASSERT_TRUE(cMath::RayTri(cVec3(0.25f, 0.25f, 1), cVec3(0, 0, -1), p0, p1, p2, u, v, t, true));
    EXPECT_FLOAT_EQ(t, 1);
    EXPECT_FLOAT_EQ(u, 0.25f);
    EXPECT_FLOAT_EQ(v, 0.25f);

    t = 42;
    EXPECT_FALSE(cMath::RayTri(cVec3(0.25f, 0.25f, -1), cVec3(0, 0, 1), p0, p1, p2, u, v, t, true));
    EXPECT_EQ(t, 42) << "t is written only on a hit";
    ASSERT_TRUE(cMath::RayTri(cVec3(0.25f, 0.25f, -1), cVec3(0, 0, 1), p0, p1, p2, u, v, t, false));
    EXPECT_FLOAT_EQ(t, 1);
    EXPECT_FLOAT_EQ(u, 0.25f);

    EXPECT_FALSE(cMath::RayTri(cVec3(0, 0, 1), cVec3(1, 0, 0), p0, p1, p2, u, v, t, false)) << "parallel";
    EXPECT_FALSE(cMath::RayTri(cVec3(0.8f, 0.8f, 1), cVec3(0, 0, -1), p0, p1, p2, u, v, t, false)) << "outside";
}

TEST(cMathTriangle, RayTriParameterIsInUnitsOfTheDirectionAndMayBeNegative) {
    const cVec3 p0(1, -1, 2), p1(3, 0, 2.5f), p2(0, 2, 3);
    const cVec3 orig(1, 0.2f, 10), dir(0, 0.1f, 2);
    float u, v, t;
    ASSERT_TRUE(cMath::RayTri(orig, dir, p0, p1, p2, u, v, t, false));
    const cVec3 hit = orig + t * dir;
    const cVec3 bary = (1 - u - v) * p0 + u * p1 + v * p2;
    EXPECT_NEAR(hit.x, bary.x, 1e-4f);
    EXPECT_NEAR(hit.y, bary.y, 1e-4f);
    EXPECT_NEAR(hit.z, bary.z, 1e-4f);
    EXPECT_LT(t, 0) << "the triangle lies behind the origin";
}

struct GlobalItem {
    int key;
    bool operator<(const GlobalItem& o) const { return key < o.key; }
};

TEST(cMathTemplates, HelpersAndStandardSortLiveTogether) {
    EXPECT_EQ(min(2.0f, 3.0f), 2.0f);
    EXPECT_EQ(max(7u, 3u), 7u);
    EXPECT_EQ(max(-4, -9), -4);
    int a = 1, b = 2;
    swap(a, b);
    swap2(a, b);
    swap(a, b);
    EXPECT_EQ(a, 2);
    // The unqualified swap of the standard algorithms must find exactly one candidate for math
    // types and for types of the global namespace alike.
    std::vector<cVec3> v = {{3, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    std::sort(v.begin(), v.end(), [](const cVec3& l, const cVec3& r) { return l.x < r.x; });
    EXPECT_EQ(v[0].x, 1);
    std::vector<GlobalItem> g = {{3}, {1}, {2}};
    std::sort(g.begin(), g.end());
    EXPECT_EQ(g[2].key, 3);
}

TEST(DWORDS2, SortPutsTheSmallerFirst) {
    struct Case {
        DWORDS2 in, out;
    } cases[] = {{{7, 3}, {3, 7}}, {{3, 7}, {3, 7}}, {{5, 5}, {5, 5}}, {{0xFFFFFFFFu, 1}, {1, 0xFFFFFFFFu}}};
    for (Case c : cases) {
        c.in.sort();
        EXPECT_EQ(c.in.a, c.out.a);
        EXPECT_EQ(c.in.b, c.out.b);
    }
}

} // namespace
