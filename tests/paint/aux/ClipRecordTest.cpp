// The clip side rule, the "CLIP" record (round trip across mesh scales, damaged records refused
// with the clip untouched) and the free name of a pattern made from a clip.
#include "paint/aux/ClipRecord.h"

#include "ClassEngine/reflection/MemoryBinStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

namespace {

std::vector<unsigned char> Bytes(MemoryBinStream& s) {
    return std::vector<unsigned char>(s.GetData(), s.GetData() + s.Size());
}

std::vector<OneSavedPoint> Ramp(int side) {
    std::vector<OneSavedPoint> points(std::size_t(side) * side);
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = OneSavedPoint{0xC0000000u | unsigned(i), float(i % 5) / 4, float(i) * 0.25f - 1};
    return points;
}

std::vector<unsigned char> Record(int side, float meshScale) {
    const std::vector<OneSavedPoint> points = Ramp(side);
    MemoryBinStream out;
    WriteClipRecord(out, 12.5f, 3, side, points.data(), meshScale);
    return Bytes(out);
}

ClipRecord Held() {
    ClipRecord r;
    r.Radius = 7;
    r.DepthScale = 2;
    r.Side = 1;
    r.Points = {OneSavedPoint{1, 0.5f, 0.25f}};
    return r;
}

void ExpectHeld(const ClipRecord& r) {
    EXPECT_EQ(r.Radius, 7);
    EXPECT_EQ(r.DepthScale, 2);
    ASSERT_EQ(r.Side, 1);
    ASSERT_EQ(r.Points.size(), 1u);
    EXPECT_EQ(r.Points[0].Color, 1u);
    EXPECT_EQ(r.Points[0].Depth, 0.25f);
}

} // namespace

TEST(ClipSide, GrowsInPowersOfTwoWithTheTexelsUnderThePen) {
    struct Case {
        long long texels;
        int side;
    } cases[] = {{0, 128}, {4160, 128}, {4161, 256}, {16512, 256}, {16513, 512}, {1LL << 40, 512}};
    for (const Case& c : cases) EXPECT_EQ(ClipSideFor(128, c.texels), c.side) << c.texels;
}

TEST(ClipRecord, HeaderIsTheReversedTagRadiusScaleAndSide) {
    const std::vector<unsigned char> r = Record(2, 1);
    ASSERT_EQ(r.size(), 16u + 4 * 12);
    EXPECT_EQ(std::memcmp(r.data(), "PILC", 4), 0);
    float radius, scale;
    std::memcpy(&radius, r.data() + 4, 4);
    std::memcpy(&scale, r.data() + 8, 4);
    EXPECT_EQ(radius, 12.5f);
    EXPECT_EQ(scale, 3);
    EXPECT_EQ(r[12], 2);
}

TEST(ClipRecord, DepthsTravelInWorldUnits) {
    // Written on a mesh of scale 2, read on one of scale 1: twice the depth in mesh units.
    const std::vector<unsigned char> r = Record(3, 2);
    const std::vector<OneSavedPoint> original = Ramp(3);
    for (float readScale : {1.0f, 2.0f}) {
        ClipRecord out;
        const char* why = nullptr;
        ASSERT_TRUE(ReadClipRecord(r.data(), r.size(), readScale, out, why)) << why;
        EXPECT_EQ(out.Radius, 12.5f);
        EXPECT_EQ(out.DepthScale, 3);
        ASSERT_EQ(out.Side, 3);
        for (std::size_t i = 0; i < original.size(); ++i) {
            EXPECT_EQ(out.Points[i].Color, original[i].Color);
            EXPECT_EQ(out.Points[i].Opacity, original[i].Opacity);
            EXPECT_FLOAT_EQ(out.Points[i].Depth, original[i].Depth * 2 / readScale);
        }
    }
}

TEST(ClipRecord, DamagedRecordsAreRefusedAndTheClipStays) {
    const std::vector<unsigned char> good = Record(4, 1);
    // Cut at every byte.
    for (std::size_t n = 0; n < good.size(); ++n) {
        ClipRecord held = Held();
        const char* why = nullptr;
        EXPECT_FALSE(ReadClipRecord(good.data(), n, 1, held, why)) << n;
        EXPECT_NE(why, nullptr) << n;
        ExpectHeld(held);
    }
    auto with = [&](std::size_t at, unsigned word) {
        std::vector<unsigned char> r = good;
        std::memcpy(r.data() + at, &word, 4);
        return r;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), zero = 0;
    unsigned nanWord, zeroWord;
    std::memcpy(&nanWord, &nan, 4);
    std::memcpy(&zeroWord, &zero, 4);
    const std::vector<std::vector<unsigned char>> bad = {
        with(0, 0x12345678u),     // not a clip
        with(12, 65536u),         // a side whose pixels the file can't hold
        with(12, 0xFFFFFFFFu),    // a side whose pixel count would wrap
        with(12, 0u),             // no pixels
        with(4, zeroWord),        // a radius that can't divide the pen radius
        with(8, nanWord),         // a depth scale that is no number
        with(16 + 8, nanWord),    // a pixel depth that is no number
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        ClipRecord held = Held();
        const char* why = nullptr;
        EXPECT_FALSE(ReadClipRecord(bad[i].data(), bad[i].size(), 1, held, why)) << i;
        EXPECT_NE(why, nullptr) << i;
        ExpectHeld(held);
    }
}

TEST(ClipPatternName, TakesTheFirstFreeNumber) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "clip_pattern_names";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string folder = dir.string() + "/";
    EXPECT_EQ(FreeClipPatternName(folder.c_str()), folder + "zData000000.mclp");
    std::ofstream(folder + "zData000000.mclp") << "x";
    EXPECT_EQ(FreeClipPatternName(folder.c_str()), folder + "zData000001.mclp");
    std::filesystem::remove_all(dir);
}
