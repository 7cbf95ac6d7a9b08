// The render tool: the "REND" chunk (every setting kept, damage refused with the scene's name,
// names kept inside the render folder), the light of the plain render, the hotkey test and the
// view hash that restarts the progressive picture.
#include "RecordingFixture.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/render/AORenderer.h"
#include "MC/render/RenderGlobals.h"
#include "MC/render/RenderKeys.h"
#include "MC/render/RenderTool.h"
#include "MC/volume/VoxSceneFile.h"
#include "framework/core/CoreHooks.h"
#include "framework/core/KeyCodes.h"
#include "framework/platform/cInput.h"
#include "framework/render/cViewer.h"
#include "ui/tools/SceneFileHooks.h"

#include <memory>
#include <vector>

namespace {

using comms::cVec3;
using rendertest::RecordingTest;

// Static storage, because the message hook is a lambda without captures and could not reach a
// member of the fixture. It outlives a single test, so SetUp empties it.
std::vector<std::string>& Shown() {
    static std::vector<std::string> texts;
    return texts;
}

// Saves and loads the settings of the global m_RenderTool through memory streams. The message box
// is replaced by a recorder, so a refusal becomes an entry in Shown() instead of a window waiting
// for a click.
class RenderToolChunk : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        Shown().clear();
        comms::cCoreHooks::MessageBox = [](const char* text, const char*, int) {
            Shown().push_back(text != nullptr ? text : "");
            return 1;
        };
        SceneFileHooks::PaintMeshFileName = [] { return "scene.hrb"; };
    }
    void TearDown() override {
        comms::cCoreHooks::MessageBox = nullptr;
        SceneFileHooks::PaintMeshFileName = nullptr;
        RecordingTest::TearDown();
    }
    static std::vector<unsigned char> Chunk() {
        MemoryBinStream s;
        m_RenderTool.SaveData(s);
        return std::vector<unsigned char>(s.GetData(), s.GetData() + s.Size());
    }
    // Feeds only the first `size` bytes, which is how a cut chunk is made; size 0 leaves the
    // stream empty. Reading goes back to the start because the length field comes first.
    static void Load(const std::vector<unsigned char>& bytes, size_t size) {
        MemoryBinStream s;
        if (size > 0) s.Write(bytes.data(), static_cast<long long>(size));
        s.SetReadPos(0);
        m_RenderTool.LoadData(s);
    }
    static void Distinct(RenderParams& p) {
        p.ViewSize = 1;
        p.ViewSizeX = 300;
        p.ViewSizeY = 200;
        p.RenderSize = 2;
        p.Lightness = 90;
        p.AO_Percent = 40;
        p.RenderFramesSeq = true;
        p.NumFinalFrames = 12;
        p.SequenceName.Assign("turn");
        p.RenderResult.Assign("still.png");
        AddDefaultLight(p.Lights);
        p.Lights[0]->xPos = 12;
    }
};

TEST_F(RenderToolChunk, TagAndLayout) {
    EXPECT_EQ(m_RenderTool.GetSaveMagic(), TagWord("REND"));
    EXPECT_STREQ(m_RenderTool.GetPageID(), "Render");
    const std::vector<unsigned char> bytes = Chunk();
    ASSERT_GE(bytes.size(), 5u);
    // Little-endian, and it counts the text plus its terminating zero but not its own four bytes:
    // a text of eight characters gives a length of 9 and a chunk of 13 bytes.
    const unsigned length = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | unsigned(bytes[3]) << 24;
    EXPECT_EQ(length + 4, bytes.size());
    EXPECT_EQ(bytes.back(), 0);
    const std::string text(bytes.begin() + 4, bytes.end() - 1);
    EXPECT_EQ(text.rfind("<RenderParams>", 0), 0u) << text;
}

TEST_F(RenderToolChunk, EveryMemberRoundTrips) {
    Distinct(RParam);
    RParam.StartSubFrame = 4;
    RParam.EndSubFrame = 8;
    RParam.MaxRenederSteps = 500;
    RParam.HideGuides = false;
    const std::vector<unsigned char> bytes = Chunk();
    // Wipes the settings so that the values checked below can come only from the bytes. NumRays is
    // made non-zero so that the 0 expected later must be the work of the load.
    RParam.reset_class(&RParam);
    AOR.NumRays = 5;
    Load(bytes, bytes.size());
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(RParam.ViewSize, 1u);
    EXPECT_EQ(RParam.ViewSizeX, 300);
    EXPECT_EQ(RParam.ViewSizeY, 200);
    EXPECT_EQ(RParam.RenderSize, 2u);
    EXPECT_EQ(RParam.Lightness, 90);
    EXPECT_EQ(RParam.AO_Percent, 40);
    EXPECT_TRUE(RParam.RenderFramesSeq);
    EXPECT_FALSE(RParam.HideGuides);
    EXPECT_EQ(RParam.NumFinalFrames, 12);
    EXPECT_EQ(RParam.StartSubFrame, 4);
    EXPECT_EQ(RParam.EndSubFrame, 8);
    EXPECT_EQ(RParam.MaxRenederSteps, 500);
    EXPECT_STREQ(RParam.SequenceName.GetText(), "turn");
    EXPECT_STREQ(RParam.RenderResult.GetText(), "still.png");
    ASSERT_EQ(RParam.Lights.NValues, 1);
    EXPECT_EQ(RParam.Lights[0]->xPos, 12);
    EXPECT_EQ(AOR.NumRays, 0) << "loading restarts the AO accumulation";
    // Saving again must give identical bytes, which also covers written settings that have no
    // check of their own above.
    EXPECT_EQ(Chunk(), bytes);
}

// Cut anywhere, the chunk changes nothing and names the scene.
TEST_F(RenderToolChunk, TruncatedChunkIsRefusedAtEveryLength) {
    Distinct(RParam);
    const std::vector<unsigned char> bytes = Chunk();
    RParam.reset_class(&RParam);
    // These values differ from those in the chunk (90 and "turn"), and the light list is empty
    // where the chunk holds one light, so a load that applied a part before failing would be seen.
    RParam.Lightness = 33;
    RParam.SequenceName.Assign("mine");
    for (size_t size = 0; size < bytes.size(); ++size) {
        Shown().clear();
        Load(bytes, size);
        EXPECT_EQ(RParam.Lightness, 33) << size;
        EXPECT_STREQ(RParam.SequenceName.GetText(), "mine") << size;
        EXPECT_EQ(RParam.Lights.NValues, 0) << size;
        ASSERT_EQ(Shown().size(), 1u) << size;
        EXPECT_NE(Shown()[0].find("scene.hrb"), std::string::npos) << Shown()[0];
    }
}

TEST_F(RenderToolChunk, LengthBeyondTheChunkOrForeignTextIsRefused) {
    RParam.Lightness = 33;
    // 0xFFFFFFFF claims far more than the two bytes that follow, and adding the four bytes of the
    // field in 32 bits would wrap to 3. Length 0 leaves no room for the terminator. Length 3 fits
    // its bytes exactly, but they end in '>'. The last row is well formed, eight characters and a
    // zero, and fails only on its root element.
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"huge length", {0xFF, 0xFF, 0xFF, 0xFF, 'x', 0}},
        {"zero length", {0, 0, 0, 0}},
        {"no terminating zero", {3, 0, 0, 0, '<', 'a', '>'}},
        {"other element", {9, 0, 0, 0, '<', 'a', '>', '1', '<', '/', 'a', '>', 0}},
    };
    for (const Case& c : cases) {
        Shown().clear();
        Load(c.bytes, c.bytes.size());
        EXPECT_EQ(RParam.Lightness, 33) << c.what;
        EXPECT_EQ(Shown().size(), 1u) << c.what;
    }
}

TEST_F(RenderToolChunk, NamesFromTheSceneStayInTheRenderFolder) {
    // What remains is the part after the last separator, with slash and backslash both counting:
    // "..\..\c.tga" keeps "c.tga". A bare ".." has no usable part and becomes an empty name.
    struct Case {
        const char* sequence;
        const char* result;
        const char* sequenceKept;
        const char* resultKept;
    } cases[] = {
        {"turn", "a.png", "turn", "a.png"},
        {"../../etc", "/tmp/x.jpg", "etc", "x.jpg"},
        {"a/../../b", "..\\..\\c.tga", "b", "c.tga"},
        {"..", "C:\\pics\\d.bmp", "", "d.bmp"},
    };
    for (const Case& c : cases) {
        RParam.reset_class(&RParam);
        RParam.SequenceName.Assign(c.sequence);
        RParam.RenderResult.Assign(c.result);
        const std::vector<unsigned char> bytes = Chunk();
        RParam.reset_class(&RParam);
        Load(bytes, bytes.size());
        EXPECT_STREQ(RParam.SequenceName.GetText(), c.sequenceKept) << c.sequence;
        EXPECT_STREQ(RParam.RenderResult.GetText(), c.resultKept) << c.result;
    }
}

TEST(RenderKeys, HotkeyNeedsExactlyItsModifiers) {
    InitWinCodes();
    comms::cInput::Init();
    EXPECT_FALSE(CheckSCR(nullptr));
    const RenderHotKey plain{'U', false, false, false}, ctrl{'U', true, false, false};
    EXPECT_FALSE(CheckSCR(&plain)) << "nothing is held";
    EXPECT_FALSE(CheckSCR(&ctrl));
    EXPECT_FALSE(BreakRender());
}

// Installs a camera and a main light of known length, and records that light while the paint mesh
// is being drawn, since DrawMesh puts the old one back before it returns.
class PlainRender : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        viewer = std::make_unique<comms::cViewer>();
        viewer->SetLookAtViewProjection(cVec3(0, 0, 50), cVec3(0, 0, 0), 60, comms::cRect(0, 0, 64, 64), 1, 1000);
        comms::cRender::SetViewer(viewer.get());
        SetupVPTM();
        saved = GlobalLightList[0];
        // Length 2 rather than 1, so the tests can tell whether a replacement light takes over the
        // length of the one it replaces.
        GlobalLightList[0] = cVec3(0, 0, 2);
        seen.clear();
        VolumeRenderHooksSeen();
    }
    void TearDown() override {
        GlobalLightList[0] = saved;
        // The renderer was given a plain pointer to the viewer this fixture owns, so it is cleared
        // before the fixture is destroyed.
        comms::cRender::s_Viewer = nullptr;
        RecordingTest::TearDown();
    }
    // The main light while the plain render draws, through the paint mesh's drawing.
    static void VolumeRenderHooksSeen();
    static cVec3 DrawnLight() { return seen.empty() ? cVec3(-9, -9, -9) : seen.back(); }

    std::unique_ptr<comms::cViewer> viewer;
    cVec3 saved;
    static inline std::vector<cVec3> seen;
};

} // namespace

#include "MC/render/VolumeRenderHooks.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"

namespace {

void PlainRender::VolumeRenderHooksSeen() {
    VolumeRenderHooks::DrawPaintMesh = [](int) { seen.push_back(GlobalLightList[0]); };
}

TEST_F(PlainRender, StrongestLightLightsThePlainRender) {
    VolumeObject volume;
    CurVObj = &volume;
    // Light i stands at 10 x (i + 1) degrees, so an expected xPos of 10 or 20 tells which one was
    // chosen. On equal power the first wins, and a light being edited wins even with power 0.1
    // against 0.9.
    struct Case {
        const char* what;
        std::vector<float> powers;
        int edited;
        float lightness;
        bool lit;
        float xPos;  // of the chosen light
    } cases[] = {
        {"first of two equal", {0.5f, 0.5f}, -1, 100, true, 10},
        {"the stronger", {0.2f, 0.7f}, -1, 100, true, 20},
        {"edited wins", {0.9f, 0.1f}, 1, 100, true, 20},
        {"all zero keeps the light", {0, 0}, -1, 100, false, 0},
        {"half lightness", {1}, -1, 50, true, 10},
    };
    for (const Case& c : cases) {
        RParam.reset_class(&RParam);
        for (size_t i = 0; i < c.powers.size(); ++i) {
            AddDefaultLight(RParam.Lights);
            RParam.Lights[int(i)]->Power = c.powers[i];
            RParam.Lights[int(i)]->xPos = 10.0f * float(i + 1);
            RParam.Lights[int(i)]->yPos = 0;
        }
        RParam.EditedLight = c.edited;
        RParam.EditingLight = c.edited != -1;
        RParam.Lightness = c.lightness;
        seen.clear();
        m_RenderTool.DrawMesh();
        ASSERT_FALSE(seen.empty()) << c.what;
        const cVec3 l = DrawnLight();
        if (c.lit) {
            // The old length 2 scaled by the lightness in percent: at 50 the factor is 1, so a
            // light at 10 degrees gives x = -0.174 and z = 0.985.
            const float k = 2 * c.lightness / 100;
            EXPECT_NEAR(l.x, -std::sin(c.xPos * 3.1415927f / 180) * k, 1e-5f) << c.what;
            EXPECT_NEAR(l.z, std::cos(c.xPos * 3.1415927f / 180) * k, 1e-5f) << c.what;
        } else {
            EXPECT_EQ(l.z, 2) << c.what;
        }
        EXPECT_EQ(GlobalLightList[0].x, 0) << "restored exactly";
        EXPECT_EQ(GlobalLightList[0].z, 2) << "restored exactly";
    }
    // The volume lives on this test's stack, so the global pointer must not outlast it.
    CurVObj = nullptr;
    VolumeRenderHooks::DrawPaintMesh = nullptr;
}

TEST_F(PlainRender, ViewHashFollowsCameraZoomSettingsAndLight) {
    // The camera and the light are each changed alone and put back. The return to the base value
    // shows that the hash depends on the current state, not on how often it changed.
    const int base = GetRendHash();
    EXPECT_EQ(GetRendHash(), base) << "nothing changed, nothing restarts";
    viewer->Pos = cVec3(0, 0, 60);
    EXPECT_NE(GetRendHash(), base);
    viewer->Pos = cVec3(0, 0, 50);
    EXPECT_EQ(GetRendHash(), base);
    GlobalLightList[0] = cVec3(0, 1, 2);
    EXPECT_NE(GetRendHash(), base);
    GlobalLightList[0] = cVec3(0, 0, 2);
    RParam.AO_Percent = 50;
    EXPECT_NE(GetRendHash(), base);
    // Both results fit the sum of the components times 1000, cut to an integer: 1 + 2 + 3 gives
    // 6000, and -1.5 gives -1 where rounding down would give -2.
    EXPECT_EQ(V3H(cVec3(1, 2, 3)), 6000);
    EXPECT_EQ(V3H(cVec3(-0.0015f, 0, 0)), -1) << "truncated toward zero";
}

} // namespace
