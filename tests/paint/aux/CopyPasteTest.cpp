// The copy and paste tool: its texel paste callback against a small clip (blend, border,
// mirror, specular, depth), clip files across mesh scales and damaged ones, and its keys.
#include "paint/aux/CopyPaste.h"

#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelRecords.h"
#include "tests/paint/aux/LogLines.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using CP = CopyPaste;

// An 8 x 8 clip: the left half red with full cover and depth 0.5, the right half blue with
// depth -0.25 and half cover; the top byte (specular) 200 on the left, 40 on the right.
std::vector<OneSavedPoint> HalfClip() {
    std::vector<OneSavedPoint> clip(64);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            clip[std::size_t(y * 8 + x)] =
                x < 4 ? OneSavedPoint{0xC8FF0000u, 1, 0.5f} : OneSavedPoint{0x280000FFu, 0.5f, -0.25f};
    return clip;
}

class ClipPaste : public ::testing::Test {
protected:
    void SetUp() override {
        saved[0] = GeneralPen::EnableChannel[0];
        saved[1] = GeneralPen::EnableChannel[1];
        saved[2] = GeneralPen::EnableChannel[2];
        saved[3] = GeneralPen::EnableChannel[3];
        shape = GeneralPen::CurrentShapePtr;
        GeneralPen::CurrentShapePtr = nullptr;
        CP::FlipX = false;
        CP::LastR = 0;
        PMS.LastPick.Hit = false;
        clip = HalfClip();
        // Off the mesh with no earlier copy the paste changes nothing, but hands the clip and
        // its depth factor to the texel callback.
        RestoreImage(8, clip.data(), false, 2);
    }
    void TearDown() override {
        for (int i = 0; i < 4; ++i) GeneralPen::EnableChannel[i] = saved[i];
        GeneralPen::CurrentShapePtr = shape;
        CP::FlipX = false;
    }
    static void Channels(bool depth, bool colour, bool specular) {
        GeneralPen::EnableChannel[0] = depth;
        GeneralPen::EnableChannel[1] = colour;
        GeneralPen::EnableChannel[3] = specular;
    }
    // The callback on one texel at pen-space (x, y).
    static float Paste(float x, float y, OneLayerPoint2D& texel) {
        ModPointInfoPL p{};
        p.X = x;
        p.Y = y;
        p.Layer = &texel;
        return CP::ModifyCopyPL(1, p, 1, 1);
    }
    bool saved[4];
    PenShapeFrameState* shape = nullptr;
    std::vector<OneSavedPoint> clip;
};

} // namespace

TEST_F(ClipPaste, TexelsTakeTheClipUnderThemInsideThePenOnly) {
    Channels(true, true, true);
    struct Case {
        const char* what;
        float x, y;
        bool flip;
        float result;
        unsigned colour;
        unsigned char specular;
        float depth;
    } cases[] = {
        // Pixel (2, 4): full red cover replaces the old colour, adds depth 0.5 x 2.
        {"left half", -0.4f, 0.1f, false, 1, 0xFFFF0000u, 200, -1 + 1.0f},
        // Mirrored, the same place reads the right half: half blue over the old grey.
        {"left half mirrored", -0.4f, 0.1f, true, 1, 0xFF4040BFu, 40, -1 - 0.5f},
        // Base pixel on the clip's border: the texel stays.
        {"border", -0.95f, 0.0f, false, 1, 0xFF808080u, 10, -1},
        // Outside the pen circle.
        {"outside", 0.8f, 0.8f, false, 0, 0xFF808080u, 10, -1},
    };
    for (const Case& c : cases) {
        CP::FlipX = c.flip;
        OneLayerPoint2D t{};
        t.Color = 0xFF808080u;
        t.Specular = 10;
        t.Depth = -1;
        EXPECT_EQ(Paste(c.x, c.y, t), c.result) << c.what;
        EXPECT_EQ(t.Color, c.colour) << c.what;
        EXPECT_EQ(t.Specular, c.specular) << c.what;
        EXPECT_FLOAT_EQ(t.Depth, c.depth) << c.what;
    }
}

TEST_F(ClipPaste, SwitchedOffChannelsAndEmptyPixelsKeepWhatTheTexelHolds) {
    // Only specular: colour and depth stay.
    Channels(false, false, true);
    OneLayerPoint2D t{};
    t.Color = 0x80123456u;
    t.Depth = -0.75f;
    Paste(-0.4f, 0.1f, t);
    EXPECT_EQ(t.Color, 0x80123456u);
    EXPECT_EQ(t.Specular, 200);
    EXPECT_FLOAT_EQ(t.Depth, -0.75f);

    // An empty clip pixel adds no colour and no depth: carved depth stays as it was.
    for (OneSavedPoint& p : clip) p = OneSavedPoint{};
    Channels(true, true, false);
    OneLayerPoint2D carved{};
    carved.Color = 0x40102030u;
    carved.Depth = -0.75f;
    Paste(0.1f, 0.1f, carved);
    EXPECT_EQ(carved.Color, 0x40102030u);
    EXPECT_FLOAT_EQ(carved.Depth, -0.75f);
}

namespace {

class ClipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        scale = PMS.Scale;
        m_CopyPaste.ClipPoints.reset();
        m_CopyPaste.ClipRadius = 0;
        CP::ImageSize = 512;
    }
    void TearDown() override {
        PMS.Scale = scale;
        m_CopyPaste.ClipPoints.reset();
        m_CopyPaste.ClipRadius = 0;
        CP::ImageSize = 512;
        CP::ClipboarDepthScale = 1;
    }
    static void Hold(const std::vector<OneSavedPoint>& points, int side, float radius) {
        m_CopyPaste.ClipPoints.reset(new OneSavedPoint[points.size()]);
        std::copy(points.begin(), points.end(), m_CopyPaste.ClipPoints.get());
        CP::ImageSize = side;
        m_CopyPaste.ClipRadius = radius;
    }
    std::string File(const char* name) const { return dir.Path() + "/" + name; }
    TempFolder dir;
    float scale = 1;
};

} // namespace

TEST_F(ClipFiles, AClipWrittenAtScaleTwoReadsAtScaleOneWithTwiceTheDepth) {
    Hold(HalfClip(), 8, 17);
    CP::ClipboarDepthScale = 3;
    PMS.Scale = 2;
    const std::string path = File("a.clip");
    m_CopyPaste.StoreData(path.c_str());
    // The held clip keeps its own depths after the write.
    EXPECT_EQ(m_CopyPaste.ClipPoints[0].Depth, 0.5f);
    Hold({OneSavedPoint{}}, 1, 1);
    CP::ClipboarDepthScale = 1;
    PMS.Scale = 1;
    ASSERT_TRUE(m_CopyPaste.RestoreData(path.c_str()));
    EXPECT_EQ(CP::ImageSize, 8);
    EXPECT_EQ(m_CopyPaste.ClipRadius, 17);
    EXPECT_EQ(CP::ClipboarDepthScale, 3);
    const std::vector<OneSavedPoint> original = HalfClip();
    for (std::size_t i = 0; i < original.size(); ++i) {
        EXPECT_EQ(m_CopyPaste.ClipPoints[i].Color, original[i].Color);
        EXPECT_FLOAT_EQ(m_CopyPaste.ClipPoints[i].Depth, original[i].Depth * 2);
    }
}

TEST_F(ClipFiles, ADamagedClipIsRefusedWithOneMessageAndTheClipStays) {
    Hold(HalfClip(), 8, 17);
    const std::string good = File("good.clip");
    m_CopyPaste.StoreData(good.c_str());
    std::ifstream in(good, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string huge = bytes;
    huge[12] = 0, huge[13] = 0, huge[14] = 1, huge[15] = 0;  // a side of 65536
    const std::vector<std::string> bad = {bytes.substr(0, 15), bytes.substr(0, bytes.size() - 1), huge, "CLIP"};
    Hold({OneSavedPoint{7, 1, 0.25f}}, 1, 5);
    for (std::size_t i = 0; i < bad.size(); ++i) {
        const std::string path = File("bad.clip");
        std::ofstream(path, std::ios::binary) << bad[i];
        const std::string before = comms::cLog::GetLog()->ToCharPtr();
        EXPECT_FALSE(m_CopyPaste.RestoreData(path.c_str())) << i;
        EXPECT_EQ(LogLinesSince(before), 1) << i;
        EXPECT_EQ(CP::ImageSize, 1) << i;
        EXPECT_EQ(m_CopyPaste.ClipRadius, 5) << i;
        EXPECT_EQ(m_CopyPaste.ClipPoints[0].Color, 7u) << i;
    }
    EXPECT_FALSE(m_CopyPaste.RestoreData(File("missing.clip").c_str()));
    EXPECT_EQ(CP::ImageSize, 1);
}

namespace {

std::set<int>& Held() {
    static std::set<int> keys;
    return keys;
}

} // namespace

TEST(CopyPasteKeys, CtrlCAndCtrlVAreTakenOnlyWhenTheToolsAreFree) {
    KeyStateHooks::IsDown = [](int code) { return Held().count(GetVKByCode(code)) > 0; };
    PMS.LastPick.Hit = false;
    Held() = {17};
    EXPECT_FALSE(m_CopyPaste.OnGlobalKey('X'));
    BasicTool::Locked = true;
    EXPECT_FALSE(m_CopyPaste.OnGlobalKey('C'));
    BasicTool::Locked = false;
    // Off the mesh a copy does nothing to the held clip, but the key is taken; Shift asks for a
    // pattern.
    m_CopyPaste.ClipPoints.reset(new OneSavedPoint[1]);
    Held() = {16, 17};
    EXPECT_TRUE(m_CopyPaste.OnGlobalKey('C'));
    EXPECT_TRUE(CP::AddPenMode);
    EXPECT_NE(m_CopyPaste.ClipPoints, nullptr);
    Held() = {};
    EXPECT_FALSE(m_CopyPaste.OnGlobalKey('C'));
    KeyStateHooks::IsDown = nullptr;
    Held().clear();
    m_CopyPaste.ClipPoints.reset();
    CP::AddPenMode = false;
}
