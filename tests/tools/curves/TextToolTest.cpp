// The text tool: the "TEX3" record (its layout, its round trip, and records that are cut, hold
// counts past their bytes or another tag, refused by name with the tool unchanged), Enter's
// scales and radius with the settings put back, the weights of the text stroke and the 3D text
// request of the voxel tool.
#include "tests/framework/meshes/MeshTestFiles.h"
#include "tests/paint/modificator/RecordingRender.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ToolkitDisplay.h"
#include "tests/tools/curves/CurveStrokeFixture.h"

#include "MC/tool/VoxelCurveHooks.h"
#include "framework/images/DesktopImageHooks.h"
#include "framework/images/cImage.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/Main.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/platform/cLog.h"
#include "paint/brush/points/PaintPoint.h"
#include "tools/curves/CurveToolInstall.h"
#include "tools/curves/TextTool.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using curvetest::Lay;

// Holds nothing but the record, so two states are equal when their points, corner flags, closed
// flag, font and text are. OnModel is not part of the record, and a change to it goes unnoticed in
// this comparison.
struct TextState {
    Bytes record;
    bool operator==(const TextState& o) const { return record == o.record; }
};

// The record also takes in the closed flag, the font and the text, which are static members, so a
// state mixes what belongs to t with what all text tools share.
TextState State(const TextTool& t) { return {t.TextRecord()}; }

// Sets three points and the shared settings to values that are easy to find in the record. The
// statics outlive the tool, which is why the fixture's TearDown puts the font and the text back.
void LayThree(TextTool& t) {
    Lay(t, {{0, 0, 0, 1, 1}, {5, 1, 0, 2, 0}, {10, 0, 0, 1.5f, 1}});
    CurveTool::ClosedCurve = true;
    TextTool::TextFont = 77;
    TextTool::TypeTextThere.Assign("abc");
}

class TextRecord : public curvetest::CurveTest {
protected:
    void TearDown() override {
        TextTool::TextFont = 0;
        TextTool::TypeTextThere.Assign("Some text");
        curvetest::CurveTest::TearDown();
    }
    TextTool text;
};

TEST_F(TextRecord, ThreePointsAndAbcMake122BytesThatReadBack) {
    LayThree(text);
    const Bytes record = text.TextRecord();
    // The size adds up as 8 bytes for the tag and the point count n, 32 bytes and one corner flag
    // for each point, 12 bytes for the closed flag, the font and the text length m, then the
    // letters: 8 + 33 * 3 + 12 + 3 = 122.
    ASSERT_EQ(record.size(), 122u);
    // The tag is stored as a little-endian word, so its letters appear reversed in the bytes.
    EXPECT_EQ(std::string(record.begin(), record.begin() + 4), "3XET");
    EXPECT_EQ(std::string(record.end() - 3, record.end()), "abc");
    EXPECT_EQ(record[8 + 32 * 3], 1);      // the first corner flag
    EXPECT_EQ(record[8 + 33 * 3], 1);      // closed
    EXPECT_EQ(record[12 + 33 * 3], 77);    // the font value

    TextTool other;
    // The settings are static, so they still hold what LayThree gave them. Without other values
    // here the checks below would pass even if the read left them alone.
    CurveTool::ClosedCurve = false;
    TextTool::TextFont = 0;
    TextTool::TypeTextThere.Assign("zzz");
    other.OnModel = true;
    const char* why = nullptr;
    ASSERT_TRUE(other.ReadTextRecord(record.data(), record.size(), why));
    EXPECT_EQ(other.TextRecord(), record);
    EXPECT_TRUE(CurveTool::ClosedCurve);
    EXPECT_EQ(TextTool::TextFont, 77);
    EXPECT_STREQ(TextTool::TypeTextThere.GetText(), "abc");
    EXPECT_TRUE(other.OnModel) << "a text record carries no model flag";
    EXPECT_TRUE(other.HasSpline());
}

TEST_F(TextRecord, DamagedRecordsAreRefusedAndChangeNothing) {
    LayThree(text);
    const Bytes good = text.TextRecord();
    std::vector<std::pair<std::string, Bytes>> cases;
    // Cuts run from the empty record to 121 bytes, where only the last letter is gone, so each
    // field is cut at its start and in its middle.
    for (size_t n = 0; n < good.size(); ++n) cases.push_back({"cut at " + std::to_string(n), Bytes(good.begin(), good.begin() + long(n))});
    // Copies the good record and overwrites four bytes with w, lowest byte first as in the record:
    // 0x80000000 becomes 00 00 00 80.
    auto withWord = [&](size_t at, unsigned w) {
        Bytes b = good;
        for (int k = 0; k < 4; ++k) b[at + size_t(k)] = (unsigned char)(w >> (8 * k));
        return b;
    };
    // The text length m lies at 16 + 99 = 115, and three bytes of text follow it. 2^31 is negative
    // when taken as a signed int, and 4 asks for a single byte more than there is.
    cases.push_back({"m = 2^31", withWord(16 + 99, 0x80000000u)});
    cases.push_back({"m one past", withWord(16 + 99, 4)});
    // With n = 2^31 - 1 the product 33 * n doesn't fit 32 bits, so a size check that wraps could
    // let it through. With n = 4 the points alone need 8 + 132 = 140 bytes of the 122.
    cases.push_back({"n = 2^31 - 1", withWord(4, 0x7fffffffu)});
    cases.push_back({"n negative", withWord(4, 0xffffffffu)});
    cases.push_back({"n one more", withWord(4, 4)});
    cases.push_back({"another tag", withWord(0, 0x43555232u)});

    // The target differs from the good record in its points, closed flag and text, so a record
    // that was applied in part before the refusal would show in the state.
    TextTool target;
    Lay(target, {{1, 1, 1, 1}, {2, 2, 2, 1}});
    CurveTool::ClosedCurve = false;
    TextTool::TypeTextThere.Assign("kept");
    const TextState before = State(target);
    for (const auto& [name, bytes] : cases) {
        // Set back to null for each case, so that every refusal has to give its own reason.
        const char* why = nullptr;
        EXPECT_FALSE(target.ReadTextRecord(bytes.data(), bytes.size(), why)) << name;
        EXPECT_NE(why, nullptr) << name;
        EXPECT_TRUE(State(target) == before) << name;
    }
}

TEST_F(TextRecord, FilesAreWrittenWholeAndDamagedOnesAreNamed) {
    TempFolder dir;
    LayThree(text);
    const std::string path = dir / "a.text";
    text.StoreData(path.c_str());
    std::ifstream in(path, std::ios::binary);
    const Bytes onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(onDisk, text.TextRecord());

    const std::string cut = dir / "cut.text";
    // 60 bytes end inside the second point, which takes bytes 40 to 71. The temporary stream
    // closes at the end of this statement, so the file is complete before RestoreData opens it.
    std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(onDisk.data()), 60);
    // The log also holds messages of earlier steps. Only what comes after this mark is searched,
    // so that the names found were written by the two failed reads.
    const size_t mark = std::string(comms::cLog::GetLog()->ToCharPtr()).size();
    const TextState before = State(text);
    EXPECT_FALSE(text.RestoreData(cut.c_str()));
    EXPECT_FALSE(text.RestoreData((dir / "missing.text").c_str()));
    const std::string log = std::string(comms::cLog::GetLog()->ToCharPtr()).substr(mark);
    EXPECT_NE(log.find(cut), std::string::npos);
    EXPECT_NE(log.find("missing.text"), std::string::npos);
    EXPECT_TRUE(State(text) == before);
}

// A text tool that notes the settings and the weights its stroke points see.
struct TextRecorder : TextTool {
    // The settings are static and are put back once the stroke ends, so they can only be seen
    // while it runs. The call goes on to TextTool, which leaves the weights as they are without
    // the recording.
    float Modify(ModPointInfo& info, float u, float v) override {
        Radius.push_back(CurveRadiusModulator);
        Spacing.push_back(UseSpacing);
        return TextTool::Modify(info, u, v);
    }
    std::vector<float> Radius;
    std::vector<bool> Spacing;
};

// A 256 x 64 image of a 200 x 40 text: bright where x < 100.
void GiveText(TextTool& t) {
    comms::cImage image;
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_TRUE(image.Create(comms::cFormat::Rgba8, 256, 64, 1, 1));
    unsigned char* p = image.GetPixels();
    for (int k = 0; k < 256 * 64; ++k)
        for (int c = 0; c < 4; ++c) p[4 * k + c] = (k % 256) < 100 ? 255 : 0;
    t.TextPattern.CreateFromImage(image, false, "");
    TextTool::ActualSizeX = 200;
    TextTool::ActualSizeY = 40;
}

class TextEnter : public curvetest::StrokePlane {};

TEST_F(TextEnter, ScalesAndRadiusFitTheTextToTheCurveAndSettingsComeBack) {
    TextRecorder t;
    GiveText(t);
    // A straight curve 2 units long at radius 0.1: 20 local radii.
    Lay(t, {{1, 2, 0, 0.1f}, {2, 2, 0, 0.1f}, {3, 2, 0, 0.1f}});
    EXPECT_NEAR(t.LengthInLocalRadii(), 20, 1e-3);
    CurveTool::UseSpacing = true;
    CurveTool::CurveRadiusModulator = 1;
    CurveTool::CurveDepthModulator = 0.8f;
    EXPECT_TRUE(t.OnKey(13));
    // The scales are the part of the image that the text covers: 200 / 256 = 0.78125 and 40 / 64 =
    // 0.625.
    EXPECT_FLOAT_EQ(t.TextUScale, 0.78125f);
    EXPECT_FLOAT_EQ(t.TextVScale, 0.625f);
    ASSERT_FALSE(t.Radius.empty()) << "one continuous stroke, also with spacing on";
    // At a modulator of 2 the radius is 0.2 and the stroke 0.4 wide. The text is 200 / 40 = 5
    // times as long as it is high, so it takes 5 * 0.4 = 2 units, the whole curve.
    EXPECT_NEAR(t.Radius[0], 2, 1e-3);
    EXPECT_FALSE(t.Spacing[0]);
    EXPECT_TRUE(CurveTool::UseSpacing);
    EXPECT_EQ(CurveTool::CurveRadiusModulator, 1);
    EXPECT_EQ(CurveTool::CurveDepthModulator, 0.8f);
}

// Tries three states in turn: no pattern, a curve of one point, and a text of zero width. OnKey
// returns true in each of them, and the recorder is shared, so its empty list at the end covers
// all three.
TEST_F(TextEnter, NothingHappensWithoutARenderedTextOrACurve) {
    TextRecorder t;
    Lay(t, {{1, 2, 0, 0.1f}, {3, 2, 0, 0.1f}});
    EXPECT_TRUE(t.OnKey(13)); // no pattern yet
    GiveText(t);
    Lay(t, {{1, 2, 0, 0.1f}});
    EXPECT_TRUE(t.OnKey(13));
    TextTool::ActualSizeX = 0;
    Lay(t, {{1, 2, 0, 0.1f}, {3, 2, 0, 0.1f}});
    EXPECT_TRUE(t.OnKey(13));
    EXPECT_TRUE(t.Radius.empty());
    // The size is static, so the zero must not stay behind for later tests.
    TextTool::ActualSizeX = 1;
}

TEST_F(TextEnter, WeightsFollowTheTextAndVanishOnTheEdges) {
    TextTool t;
    GiveText(t);
    t.TextUScale = 0.78125f;
    t.TextVScale = 0.625f;
    ModPointInfo info;
    info.X = info.Y = 0.7f;
    struct Case {
        float u, v, weight;
    };
    // Bright text columns are x < 100 of 256: u < 0.5 of the text's 200.
    for (const Case& c : {Case{0.25f, 0.5f, 1}, Case{0.75f, 0.5f, 0}, Case{0, 0.5f, 0}, Case{1, 0.5f, 0},
                          Case{0.25f, 0, 0}, Case{0.25f, 1, 0}}) {
        EXPECT_NEAR(t.Modify(info, c.u, c.v), c.weight, 0.02) << c.u << ", " << c.v;
    }
    // Modify clears the point's own X and Y, which started at 0.7.
    EXPECT_EQ(info.X, 0);
    EXPECT_EQ(info.Y, 0);
    TextTool::FlipText = true;
    EXPECT_EQ(t.GetFlipSign(), -1);
    TextTool::FlipText = false;
    EXPECT_EQ(t.GetFlipSign(), 1);
}

} // namespace

namespace {

// Rebuilds as the voxel tool's text mode sees them, with the files going to a folder of the test.
class TextRebuild : public curvetest::CurveTest {
protected:
    void SetUp() override {
        curvetest::CurveTest::SetUp();
        saved = cMain_WorkPath;
        // The path ends in a slash because file names are appended to it directly, as with
        // Temp/text.obj in the last test.
        cMain_WorkPath = (dir.Path() + "/").c_str();
        // A text no earlier test built, so the first step rebuilds.
        static int run = 0;
        TextTool::TypeTextThere.Assign(("rebuild " + std::to_string(++run)).c_str());
        TextTool::Text3DThickness = 8;
    }
    // Undoes the shared state that the tests here change, including the hook that
    // InstallCurveToolServices sets.
    void TearDown() override {
        cMain_WorkPath = saved;
        TextTool::Create3DText = false;
        TextTool::TypeTextThere.Assign("Some text");
        VoxelCurveHooks::ProcessText3D = nullptr;
        curvetest::CurveTest::TearDown();
    }
    TempFolder dir;
    comms::cStr saved;
};

// Create3DText serves as the probe: Process clears it when it rebuilds and leaves it set when the
// text and the thickness are those of the last build. It is therefore raised again before the
// second step.
TEST_F(TextRebuild, OnlyAChangedTextOrThicknessRebuildsAndEachRebuildClearsTheRequest) {
    TextTool::Create3DText = true;
    m_TextTool.Process();
    EXPECT_FALSE(TextTool::Create3DText) << "the first step rebuilds";
    TextTool::Create3DText = true;
    m_TextTool.Process();
    EXPECT_TRUE(TextTool::Create3DText) << "nothing changed";
    TextTool::TypeTextThere.Assign(TextTool::TypeTextThere.GetText());
    m_TextTool.Process();
    EXPECT_TRUE(TextTool::Create3DText) << "the same text again";
    TextTool::Text3DThickness = 9;
    m_TextTool.Process();
    EXPECT_FALSE(TextTool::Create3DText) << "only the thickness changed";
}

TEST_F(TextRebuild, TheVoxelToolsRequestReportsWhetherTheTextWasRebuilt) {
    InstallCurveToolServices();
    ASSERT_NE(VoxelCurveHooks::ProcessText3D, nullptr);
    EXPECT_TRUE(VoxelCurveHooks::ProcessText3D(5));
    EXPECT_FALSE(TextTool::Create3DText);
    // The same text and thickness give no rebuild and false. The request is down here all the
    // same, whereas a plain Process without a change leaves it raised.
    EXPECT_FALSE(VoxelCurveHooks::ProcessText3D(5));
    EXPECT_FALSE(TextTool::Create3DText);
    // The argument is the thickness: 6 in place of 5 is enough for a rebuild, and the value stays
    // in Text3DThickness.
    EXPECT_TRUE(VoxelCurveHooks::ProcessText3D(6));
    EXPECT_EQ(TextTool::Text3DThickness, 6);
}

// The number after a label of `assimp info`'s report ("Vertices:  24"), or -1.
long InfoCount(const std::string& info, const char* label) {
    const size_t at = info.find(label);
    if (at == std::string::npos) return -1;
    std::istringstream in(info.substr(at + std::string(label).size()));
    long n = -1;
    in >> n;
    return n;
}

TEST_F(TextRebuild, TheSlabMeshOfAnIReadsInAnIndependentReaderWithOurCounts) {
    if (std::system("command -v assimp > /dev/null 2>&1") != 0) GTEST_SKIP() << "assimp is not installed";
    // The text is drawn with the system font into the main window's pixmaps.
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == 0 || !testsupport::OpenToolkit()) GTEST_SKIP() << "no display";
    // The window is shared by the whole process, so one that an earlier test made is used again.
    if (cLinuxMain_GetWindow() == nullptr) {
        ASSERT_TRUE(cLinuxMain_CreateWindow());
    }
    comms::InstallDesktopImageHooks();
    RecordingRender render;  // the text's picture becomes a texture too
    TextTool::TypeTextThere.Assign("I");
    TextTool::Create3DText = true;
    m_TextTool.Process();
    const std::string path = dir.Path() + "/Temp/text.obj";
    std::unique_ptr<comms::cMeshConatainer> mesh(comms::cMeshIO::LoadMesh(path.c_str()));
    ASSERT_NE(mesh, nullptr) << path;
    // Without this check an empty mesh could agree with an empty report, 0 against 0.
    ASSERT_GT(mesh->GetPolyCount(), 0);

    int status = 0;
    // Identical vertices joined: the reader's vertices are then the file's positions.
    const std::string info = meshtest::Run("assimp info '" + path + "' -jiv", &status);
    ASSERT_EQ(status, 0) << info;
    EXPECT_EQ(InfoCount(info, "Faces:"), mesh->GetPolyCount()) << info;
    EXPECT_EQ(InfoCount(info, "Vertices:"), mesh->Positions.Count()) << info;
}

} // namespace
