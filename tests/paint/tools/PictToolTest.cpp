// The curved picture tool: the strip's mapping of the pictures, the picture pen's samples, the
// curve's length in radius units, the application's settings put back, the drawing's choice of
// picture, and the "PIC2" files with damaged and hostile ones that must change nothing.
#include "tests/framework/render/FacadeFixture.h"
#include "tests/support/TempFolder.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "ClassEngine/reflection/OneClassStorage.h"
#include "ClassEngine/reflection/OneClassMemberStorage.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/tools/PictPen.h"
#include "paint/tools/PictTool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using comms::cVec3;
using comms::cVec4;

// Every setting the tool keeps, so that a refused file can be shown to change nothing.
struct Settings {
    std::vector<cVec3> Points;
    std::vector<float> Radii;
    bool Closed;
    float PExtrusion, Falloff;
    int NumRepeats, Color, Depth, Specular;
};

Settings Now() {
    std::vector<cVec3> points;
    std::vector<float> radii;
    for (int i = 0; i < m_PictTool.Points.Count(); ++i) {
        points.push_back(m_PictTool.Points[i]);
        radii.push_back(m_PictTool.Radii[i]);
    }
    return Settings{points, radii, CurveTool::ClosedCurve, PictTool::PExtrusion, PictTool::Falloff,
                    PictTool::NumRepeats, PictTool::ColorTexture, PictTool::DepthTexture, PictTool::SpecularTexture};
}

void ExpectSame(const Settings& a, const Settings& b) {
    ASSERT_EQ(a.Points.size(), b.Points.size());
    for (size_t i = 0; i < a.Points.size(); ++i) {
        EXPECT_EQ(a.Points[i], b.Points[i]);
        EXPECT_EQ(a.Radii[i], b.Radii[i]);
    }
    EXPECT_EQ(a.Closed, b.Closed);
    EXPECT_EQ(a.PExtrusion, b.PExtrusion);
    EXPECT_EQ(a.Falloff, b.Falloff);
    EXPECT_EQ(a.NumRepeats, b.NumRepeats);
    EXPECT_EQ(a.Color, b.Color);
    EXPECT_EQ(a.Depth, b.Depth);
    EXPECT_EQ(a.Specular, b.Specular);
}

// A corner point with the normal z and the depth 0.25.
struct Pt {
    float x, y, z, radius;
};

Pt Point(float x, float y, float z, float radius) { return Pt{x, y, z, radius}; }

void SetPoints(std::initializer_list<Pt> points) {
    m_PictTool.ClearAllPoints();
    for (const Pt& p : points)
        m_PictTool.InsertPoint(m_PictTool.Points.Count(), cVec3(p.x, p.y, p.z), cVec3(0, 0, 1), p.radius, 0.25f, 1);
    m_PictTool.CreateSpline();
}

void SetPoints(PictCurve& curve, std::initializer_list<Pt> points) {
    for (const Pt& p : points) {
        // The five arrays run in parallel, one entry per point, so each gets its value in the same
        // pass. This overload fills a curve without touching the global tool, for files with
        // contents the tool itself does not hold.
        curve.Points.push_back(cVec3(p.x, p.y, p.z));
        curve.Normals.push_back(cVec3(0, 0, 1));
        curve.Radii.push_back(p.radius);
        curve.Depths.push_back(0.25f);
        curve.Hardness.push_back(1);
    }
}

Bytes BytesOf(const PictCurve& curve) {
    MemoryBinStream s;
    WritePictCurve(curve, s);
    // The bytes are copied out while the stream still exists, and they form a complete file image
    // that the tests can cut or patch before writing it to disk.
    return Bytes(s.GetData(), s.GetData() + s.Size());
}

void Word(Bytes& b, size_t at, unsigned w) {
    // The low byte goes first, as in the file: the value 4 at offset 4 becomes 04 00 00 00. Bytes
    // are overwritten and not inserted, so the length of the data stays the same.
    for (int k = 0; k < 4; ++k) b[at + size_t(k)] = (unsigned char)(w >> (8 * k));
}

class PictToolTest : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        Reset();
    }
    void TearDown() override {
        Reset();
        FacadeFixture::TearDown();
    }
    static void Reset() {
        m_PictTool.ClearAllPoints();
        CurveTool::ClosedCurve = false;
        CurveTool::WhatToDo = 0;
        PictTool::ColorTexture = PictTool::DepthTexture = PictTool::SpecularTexture = -1;
        PictTool::NumRepeats = 1;
        PictTool::Falloff = PictTool::PExtrusion = 0;
        PictTool::ActualSizeX = PictTool::ActualSizeY = 1;
        SymmMul = 1;
    }
    std::string File(const char* name) { return folder / name; }
    static void Write(const std::string& path, const Bytes& b) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a following RestoreData opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    static Bytes Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A closed curve of three points with a colour and a depth picture.
    void GiveCurve() {
        SetPoints({Point(0, 0, 0, 1), Point(4, 0, 0, 2), Point(4, 3, 1, 0.5f)});
        CurveTool::ClosedCurve = true;
        PictTool::PExtrusion = -0.5f;
        PictTool::Falloff = 0.75f;
        PictTool::NumRepeats = 4;
        PictTool::ColorTexture = IRS->GetTextureID("scales.png", false);
        PictTool::DepthTexture = IRS->GetTextureID("scales depth.png", false);
    }
    TempFolder folder{"morv_pict"};
};

TEST_F(PictToolTest, ACurveOfTenPointsWithoutPicturesIs366Bytes) {
    for (int i = 0; i < 10; ++i)
        m_PictTool.InsertPoint(i, cVec3(float(i), 0, 0), cVec3(0, 0, 1), 1, 0.25f, 1);
    const std::string path = File("ten.pict");
    m_PictTool.StoreData(path.c_str());
    const Bytes b = Read(path);
    // 4 bytes of tag, 4 of count, 10 x 33 for the points, 16 of settings and 3 x 4 for the name
    // lengths. A point takes 33 bytes: position 12, normal 12, radius 4, depth 4 and the hardness
    // in a single byte.
    ASSERT_EQ(b.size(), 366u);
    // The tag's first character is its most significant byte, written little-endian.
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "2CIP");
    EXPECT_EQ(b[4], 10);
    const Bytes names(b.end() - 12, b.end());
    EXPECT_EQ(names, Bytes(12, 0)) << "three empty names are three zero lengths";
}

TEST_F(PictToolTest, AStoredCurveComesBackWithItsPicturesAndSettings) {
    GiveCurve();
    const Settings stored = Now();
    const std::string path = File("curve.pict");
    m_PictTool.StoreData(path.c_str());
    // The file comes to 163 bytes: 8 + 99 + 16 + 15 + 21 + 4. The stored length of a name includes
    // its closing zero, so the 10 characters of scales.png are written as 11.
    const Bytes b = Read(path);
    // 3 points, the tail, "scales.png" and "scales depth.png" with their zeros, an empty name.
    EXPECT_EQ(b.size(), 8 + 33 * 3 + 16 + (4 + 11) + (4 + 17) + 4u);
    Reset();
    ASSERT_TRUE(m_PictTool.RestoreData(path.c_str()));
    const Settings back = Now();
    ExpectSame(back, stored);
    EXPECT_EQ(m_PictTool.Normals[2], cVec3(0, 0, 1));
    EXPECT_EQ(m_PictTool.Depths[2], 0.25f);
    EXPECT_EQ(m_PictTool.Hardness[2], 1);
    EXPECT_STREQ(IRS->GetTextureName(PictTool::ColorTexture), "scales.png");
    EXPECT_EQ(PictTool::SpecularTexture, -1);
}

TEST_F(PictToolTest, AStoreThatCannotBeWrittenIsReportedAndKeepsTheOldFile) {
    GiveCurve();
    const std::string path = File("kept.pict");
    m_PictTool.StoreData(path.c_str());
    const Bytes old = Read(path);
    ASSERT_FALSE(old.empty());
    // A folder of the target's name: no file can take its place.
    const std::string blocked = File("blocked.pict");
    std::filesystem::create_directory(blocked);
    m_PictTool.StoreData(blocked.c_str());
    EXPECT_TRUE(Logged(blocked.c_str())) << "the failed write names its file";
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    // Clearing drops the points only; the pictures and settings remain, so the new file has 163 -
    // 99 = 64 bytes. Bytes of the longer old file left behind the new ones would show in the size.
    m_PictTool.ClearAllPoints();
    m_PictTool.StoreData(path.c_str());
    EXPECT_EQ(Read(path).size(), old.size() - 3 * 33) << "a written store replaces the old file whole";
}

TEST_F(PictToolTest, AFileCutAtAnyByteIsRefusedByNameAndChangesNothing) {
    GiveCurve();
    const Bytes whole = BytesOf(m_PictTool.Stored());
    // The tool gets values that differ from the cut file's: one point, an open curve, 2 repeats. A
    // restore that wrote its settings as it read them would leave some of them changed, so the
    // whole file must be read and checked before the first write to the tool.
    SetPoints({Point(9, 9, 9, 3)});
    CurveTool::ClosedCurve = false;
    PictTool::NumRepeats = 2;
    const Settings before = Now();
    const std::string path = File("cut.pict");
    // Every length from 0 to one byte short of the whole is tried, so the cut falls inside the
    // tag, the count, each point, the settings and the names. The longest cut lacks just the last
    // byte of the third name's length.
    for (size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        Write(path, Bytes(whole.begin(), whole.begin() + long(n)));
        EXPECT_FALSE(m_PictTool.RestoreData(path.c_str()));
        ExpectSame(Now(), before);
    }
    EXPECT_TRUE(Logged(path.c_str())) << "the refusal names the file";
    Write(path, whole);
    EXPECT_TRUE(m_PictTool.RestoreData(path.c_str()));
    EXPECT_EQ(m_PictTool.Points.Count(), 3);
}

TEST_F(PictToolTest, HostileCountsNamesAndTagsAreRefused) {
    GiveCurve();
    const Bytes whole = BytesOf(m_PictTool.Stored());
    // The first name's length word follows the header, three points and the settings, at offset
    // 123. Behind it lie 36 bytes, so a claimed length of 40 runs past the end by 4.
    const size_t firstName = 8 + 33 * 3 + 16;
    struct Case {
        const char* what;
        size_t at;
        unsigned value;
    };
    // Taken as signed numbers, 2^31 and 2^32 - 1 are negative and would pass a test against an
    // upper limit only. A count of 4 moves everything behind the points by 33 bytes: 132 bytes of
    // points still fit into the 155 after the header, but the first name's length then falls at
    // offset 156, in the middle of a text. The other tag differs from the right one in its lowest
    // byte alone and must be refused all the same.
    const Case cases[] = {
        {"2^31 points", 4, 0x80000000u},
        {"2^32 - 1 points", 4, 0xFFFFFFFFu},
        {"one point more than the file holds", 4, 4},
        {"a name of 2^31 bytes", firstName, 0x80000000u},
        {"a name longer than the file", firstName, 40},
        {"another tag", 0, 0x50494333u},
    };
    SetPoints({Point(1, 2, 3, 4)});
    const Settings before = Now();
    const std::string path = File("hostile.pict");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b = whole;
        Word(b, c.at, c.value);
        Write(path, b);
        EXPECT_FALSE(m_PictTool.RestoreData(path.c_str()));
        ExpectSame(Now(), before);
    }
    EXPECT_FALSE(m_PictTool.RestoreData(File("missing.pict").c_str()));
    ExpectSame(Now(), before);
}

TEST_F(PictToolTest, APictureNameSteppingOutOfItsFolderIsRefused) {
    PictCurve curve;
    SetPoints(curve, {Point(0, 0, 0, 1), Point(1, 0, 0, 1)});
    const std::string path = File("names.pict");
    // A step is refused with either separator, at the start, in the middle or as the whole name.
    // The name a/../b.png is refused too, although it ends up in its own folder: what counts is
    // the presence of a step and not where the path leads.
    for (const char* name : {"../secret.png", "Textures\\..\\..\\x.jpg", "a/../b.png", ".."}) {
        SCOPED_TRACE(name);
        curve.Names[1] = name;
        Write(path, BytesOf(curve));
        EXPECT_FALSE(m_PictTool.RestoreData(path.c_str()));
        EXPECT_EQ(m_PictTool.Points.Count(), 0);
    }
    // Here the last part only begins with two dots. A search for ".." anywhere in the text would
    // refuse it; a part has to equal ".." to count as a step.
    curve.Names[1] = "Textures\\Pictures\\..scales.png";
    Write(path, BytesOf(curve));
    EXPECT_TRUE(m_PictTool.RestoreData(path.c_str())) << "dots inside a name are no step";
}

TEST_F(PictToolTest, RepeatCountsFromAFileStayWithinThePanelsRange) {
    PictCurve curve;
    const std::string path = File("repeats.pict");
    // Counts out of range are brought to the nearer end of 1 to 10 and the file is still accepted:
    // 0 and -5 give 1, a million gives 10. The curve has no points, which is no reason for a
    // refusal either.
    for (const auto& [stored, taken] : std::vector<std::pair<int, int>>{{0, 1}, {-5, 1}, {7, 7}, {1000000, 10}}) {
        curve.NumRepeats = stored;
        Write(path, BytesOf(curve));
        ASSERT_TRUE(m_PictTool.RestoreData(path.c_str()));
        EXPECT_EQ(PictTool::NumRepeats, taken) << stored;
    }
}

TEST(PictNames, ReadSTakesTheTextUpToItsFirstZero) {
    struct Case {
        std::string bytes;
        unsigned length;
        bool ok;
        const char* text;
    };
    // The length says how many bytes to take from the stream, and the text ends at the first zero
    // among them or at the length: the 5 bytes of ab, zero, cd give ab, and abc without a zero is
    // taken whole. Four announced bytes with only three there fail and leave the text empty.
    const Case cases[] = {
        {"", 0, true, ""},
        {std::string("abc\0", 4), 4, true, "abc"},
        {std::string("ab\0cd", 5), 5, true, "ab"},
        {"abc", 3, true, "abc"},
        {"abc", 4, false, ""},
        {"", 0x80000000u, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        MemoryBinStream s;
        s.WriteDWORD(c.length);
        if (!c.bytes.empty()) s.Write(c.bytes.data(), (long long)c.bytes.size());
        std::string text = "old";
        EXPECT_EQ(readS(s, text), c.ok);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(PictToolTest, TheStripMapsThePictureAlongAndAcrossTheCurve) {
    struct Case {
        float u, v;
        int repeats;
        float symm;
        int what;
        float falloff;
        float weight, x, y;
    };
    // Across, y is v - 0.5 times SymmMul. Along, x is the fraction of u x repeats less 0.5: 0.9 x
    // 3 = 2.7 gives 0.2. The erasing weight agrees with (1 - 2|y| x Falloff) squared: (1 - 0.5 x
    // 0.5)^2 = 0.5625.
    const Case cases[] = {
        {0.5f, 0.5f, 3, 1, 0, 0, 1, 0, 0},               // 1.5 repeats in: the picture's centre
        {0.5f, 0.75f, 1, 1, 0, 0.5f, 1, 0, 0.25f},        // painting: 1 all across
        {0.5f, 0.75f, 1, 1, 1, 0.5f, 0.5625f, 0, 0.25f},  // erasing: 0.75^2 towards the edge
        {0.25f, 0.75f, 2, -1, 0, 0, 1, 0, -0.25f},        // a mirrored copy: flipped across
        {0.25f, 0.75f, 2, 1, 0, 0, 1, 0, 0.25f},          // mirrored twice: not flipped
        {0.9f, 0.5f, 3, 1, 2, 0, 1, 0.2f, 0},             // 2.7 repeats in
        {0.5f, 0.5f, 1, 1, 4, 1, 1, 0, 0},                 // the strip's middle at any falloff
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.u << " " << c.v << " repeats " << c.repeats << " what " << c.what);
        PictTool::NumRepeats = c.repeats;
        SymmMul = c.symm;
        CurveTool::WhatToDo = c.what;
        PictTool::Falloff = c.falloff;
        ModPointInfo point;
        ModPointInfoPL texel{};
        EXPECT_NEAR(m_PictTool.Modify(point, c.u, c.v), c.weight, 1e-5);
        EXPECT_NEAR(point.X, c.x, 1e-5);
        EXPECT_NEAR(point.Y, c.y, 1e-5);
        EXPECT_NEAR(m_PictTool.ModifyPL(texel, c.u, c.v), c.weight, 1e-5);
        EXPECT_NEAR(texel.X, c.x, 1e-5);
        EXPECT_NEAR(texel.Y, c.y, 1e-5);
    }
    // The borders themselves count as outside: a u or v of exactly 0 or 1 already gives the weight
    // 0, like a point far off the strip.
    for (const auto& [u, v] : std::vector<std::pair<float, float>>{{0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0.5f, 1}, {-1, 2}}) {
        ModPointInfo point;
        EXPECT_EQ(m_PictTool.Modify(point, u, v), 0) << u << " " << v << ": outside the strip";
    }
}

// A buffer of one repeated pixel (blue in the lowest byte), so that any sample gives it.
void Uniform(TexturePattern& p, unsigned word) {
    p.Width = p.Height = 4;
    p.Pixels.assign(16, word);
}

TEST(PictPenSamples, ColourDepthAndSpecularComeFromThePictures) {
    TexturePattern colour, depth, specular;
    Uniform(colour, 0xFF804020u);
    Uniform(depth, 0x0000C800u);   // second component 200
    Uniform(specular, 0x00003300u); // second component 51
    PictPen pen;
    pen.Color = &colour;
    pen.Depth = &depth;
    pen.Specular = &specular;
    pen.Extrusion = 0.5f;
    pen.Falloff = 0.5f;
    struct Case {
        float y, l;
    };
    // At the middle the depth is (200 - 0.5 x 128) / 255 = 0.533; at y = 0.25 to either side the
    // weight 0.5625 lowers it to 0.3. The colour components and the specular are not scaled; for
    // the colour the weight is handed on in col.w.
    for (const Case c : {Case{0, 1}, Case{0.25f, 0.5625f}, Case{-0.25f, 0.5625f}}) {
        SCOPED_TRACE(c.y);
        cVec4 col, extra;
        pen.GetWeight8D(0.1f, c.y, col, extra);
        EXPECT_NEAR(col.x, 0x20 / 255.0f, 1e-4);
        EXPECT_NEAR(col.y, 0x40 / 255.0f, 1e-4);
        EXPECT_NEAR(col.z, 0x80 / 255.0f, 1e-4);
        EXPECT_NEAR(col.w, c.l, 1e-4);
        EXPECT_NEAR(extra.x, (0.5f * -128 + 200) * c.l / 255, 1e-4);
        EXPECT_NEAR(extra.y, 51 / 255.0f, 1e-4);
        EXPECT_EQ(extra.z, 0);
        EXPECT_EQ(extra.w, 0);
    }
    TexturePattern empty;
    pen.Depth = &empty;
    pen.Specular = &empty;
    cVec4 col, extra;
    // Sampled at the centre, where the weight is 1, so the zero depth cannot come from the
    // falloff. Without pixels the extrusion must not apply either, or the result would be -64 /
    // 255.
    pen.GetWeight8D(0, 0, col, extra);
    EXPECT_EQ(extra.x, 0) << "no depth picture, no depth";
    EXPECT_EQ(extra.y, 1) << "no specular picture, full specular";
}

TEST_F(PictToolTest, TheCurveIsMeasuredInUnitsOfItsRadius) {
    EXPECT_EQ(m_PictTool.CurveLength(), 0) << "no points";
    SetPoints({Point(0, 0, 0, 2)});
    EXPECT_EQ(m_PictTool.CurveLength(), 0) << "one point";
    SetPoints({Point(0, 0, 0, 2), Point(10, 0, 0, 2)});
    EXPECT_NEAR(m_PictTool.CurveLength(), 5, 1e-4);
    // The length 10 over the radius 2 gives 5 above. With radius 0 there is nothing to divide by,
    // so the stretch is left out instead of turning the sum infinite.
    SetPoints({Point(0, 0, 0, 0), Point(10, 0, 0, 0)});
    EXPECT_EQ(m_PictTool.CurveLength(), 0) << "points without a radius add nothing";
    SetPoints({Point(0, 0, 0, 2), Point(10, 0, 0, 2)});
    PictTool::ActualSizeX = 0;
    EXPECT_EQ(m_PictTool.CurveLength(), 0) << "before a picture size is known";
}

TEST_F(PictToolTest, EnterAppliesAndPutsTheCurveSettingsAndThePenShapeBack) {
    SetPoints({Point(0, 0, 0, 1)});
    GiveCurve();
    CurveTool::UseSpacing = true;
    CurveTool::CurveDepthModulator = 1.5f;
    CurveTool::CurveRadiusModulator = 0.75f;
    // The shape lives on the stack, so the global pointer must be put back before the test
    // returns, or later tests would follow it to a dead object.
    BasicPenShape shape;
    PenShapeFrameState* was = GeneralPen::CurrentShapePtr;
    GeneralPen::CurrentShapePtr = &shape;
    EXPECT_TRUE(m_PictTool.OnKey(13));
    EXPECT_TRUE(CurveTool::UseSpacing);
    EXPECT_EQ(CurveTool::CurveDepthModulator, 1.5f);
    EXPECT_EQ(CurveTool::CurveRadiusModulator, 0.75f);
    EXPECT_EQ(GeneralPen::CurrentShapePtr, &shape);
    for (const TexturePattern* b : {&m_PictTool.ColorBuffer, &m_PictTool.DepthBuffer, &m_PictTool.SpecularBuffer})
        EXPECT_EQ(b->ActivePixels(), nullptr) << "the buffers hold pictures only while applying";
    GeneralPen::CurrentShapePtr = was;
    CurveTool::UseSpacing = false;
    CurveTool::CurveDepthModulator = CurveTool::CurveRadiusModulator = 1;
}

TEST_F(PictToolTest, DrawingFallsBackFromColourToDepthToSpecularToThePlaceholder) {
    const int depth = IRS->GetTextureID("depth.png", false);
    const int specular = IRS->GetTextureID("specular.png", false);
    PictTool::NumRepeats = 3;
    struct Case {
        int depth, specular;
    };
    // The colour picture stays at -1 from Reset. Each case takes away one more picture, so the
    // depth, then the specular and at last the placeholder is left to draw.
    for (const Case c : {Case{depth, specular}, Case{-1, specular}, Case{-1, -1}}) {
        SCOPED_TRACE(testing::Message() << c.depth << " " << c.specular);
        PictTool::DepthTexture = c.depth;
        PictTool::SpecularTexture = c.specular;
        // The sizes go back to 1 so that those expected below must come from this very draw. The
        // width covers all repeats, 3 times the picture's, and the height just one.
        PictTool::ActualSizeX = PictTool::ActualSizeY = 1;
        device->ClearCalls();
        GeneralPen::EnableChannel[1] = true;
        m_PictTool.DrawSpline();
        EXPECT_TRUE(GeneralPen::EnableChannel[1]) << "the colour channel is on again after drawing";
        EXPECT_EQ(PictTool::ActualSizeX, 3 * device->LoadedTextureWidth);
        EXPECT_EQ(PictTool::ActualSizeY, device->LoadedTextureHeight);
    }
    // The channel is tried in both states, since a drawing that simply switched it on at the end
    // would pass the loop above.
    GeneralPen::EnableChannel[1] = false;
    m_PictTool.DrawSpline();
    EXPECT_FALSE(GeneralPen::EnableChannel[1]) << "an off channel stays off";
    GeneralPen::EnableChannel[1] = true;
}

TEST_F(PictToolTest, TheFirstFrameLoadsTheDefaultPicturesOnce) {
    m_PictTool.Process();
    EXPECT_STREQ(IRS->GetTextureName(PictTool::ColorTexture), "Textures\\Pictures\\Snake skin.jpg");
    EXPECT_STREQ(IRS->GetTextureName(PictTool::DepthTexture), "Textures\\Pictures\\Snake skin depth.jpg");
    EXPECT_EQ(PictTool::SpecularTexture, PictTool::DepthTexture);
    // Taking the colour picture away stands for the user's choice; a load that ran whenever no
    // picture is set would bring it back here.
    PictTool::ColorTexture = -1;
    m_PictTool.Process();
    EXPECT_EQ(PictTool::ColorTexture, -1) << "later frames leave the user's choice";
}

TEST_F(PictToolTest, TheWorkHintAsksForAPointUntilTheCurveHasOne) {
    EXPECT_STREQ(m_PictTool.GetWorkHint(), "CURVE_TOOL_HINT_ADD_POINT");
    SetPoints({Point(0, 0, 0, 1)});
    EXPECT_STREQ(m_PictTool.GetWorkHint(), "CURVE_TOOL_HINT_WORKHINT");
    _str kind, extension;
    m_PictTool.GetAutostoreData(kind, extension);
    EXPECT_STREQ(kind.GetText(), "Pict");
    EXPECT_STREQ(extension.GetText(), "pict");
}

} // namespace

namespace {

TEST(PictPanel, MembersAreRegisteredInTheirOrderWithTheCurveActions) {
    InitClassList();  // the slider member types, known to the registry from start-up on
    m_PictTool.RegisterMembers();
    std::vector<std::string> names;
    OneClassStorage* storage = m_PictTool.GetClassStorage();
    ASSERT_NE(storage, nullptr);
    // A member without a name has a null pointer, from which a std::string must not be built, so
    // it is listed as an empty text. The last expected entry is an empty one.
    for (int i = 0; i < storage->Members.NValues; ++i)
        names.push_back(storage->Members[i]->Name != nullptr ? storage->Members[i]->Name : "");
    const std::vector<std::string> expected = {
        "WhatToDo", "DepthTexture", "ColorTexture", "SpecularTexture", "NumRepeats", "Falloff", "PExtrusion", "D",
        "IgnoreBackFaces", "ClosedCurve", "CurveDepthModulator", "CurveRadiusModulator", "CurveOpacityModulator", "2",
        "SetCircle", "SetLine", "2", "Subdiv", "Equdist", "ToggleHardness", "D", "2", "STORE_PICT", "RESTORE_PICT", ""};
    EXPECT_EQ(names, expected);
    Enumerator* actions = ENUM.Get("CURVE_WHAT_TO_DO");
    ASSERT_EQ(actions->GetAmount(), 5);
    EXPECT_STREQ(actions->GetStr(0), "CURVE_PAINT");
    EXPECT_STREQ(actions->GetStr(4), "CURVE_ABSOLUTE");
    Enumerator* shapes = ENUM.Get("CURVE_SHAPES_ENUM");
    ASSERT_EQ(shapes->GetAmount(), 9);
    EXPECT_STREQ(shapes->GetStr(8), "DOUBLEARROW_CURVE1");
}

} // namespace
