// The facade's shader lookup order, debug dialog and request log, its window-pixel viewport
// conversions, and the free viewer it hands out.
#include "tests/framework/render/FacadeFixture.h"

#include "framework/render/cFreeViewer.h"

#include <fstream>
#include <sstream>

namespace {

// Low and Debug hand these to the render system as hooks, so a test changes an option by setting
// the flag before its next request.
bool s_Low = false, s_Debug = false;
bool Low() { return s_Low; }
bool Debug() { return s_Debug; }

// Answers are used up from the front, one for each box shown.
std::vector<int> s_Answers;
std::vector<std::string> s_BoxTexts;
// Stands in for the message box: it records the text, checks the caption and buttons, and returns
// the number of a button counted from 1. With no answer left it returns 2, Skip, so a request that
// keeps failing cannot ask for retries without end.
int ScriptedBox(const char* text, const char* caption, int, const char* const* buttons, int count) {
    s_BoxTexts.push_back(text);
    EXPECT_STREQ(caption, "Unable to compile shader");
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(buttons[0], "Retry");
    EXPECT_STREQ(buttons[1], "Skip");
    if (s_Answers.empty()) return 2;
    const int a = s_Answers.front();
    s_Answers.erase(s_Answers.begin());
    return a;
}

class IRenderSystemTest : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        s_Low = s_Debug = false;
        s_Answers.clear();
        s_BoxTexts.clear();
        RenderSystemHooks::s_Hooks.LowShadersQuality = Low;
        RenderSystemHooks::s_Hooks.DebugShadersMode = Debug;
        RenderSystemHooks::s_Hooks.ShowModalMessageBox = ScriptedBox;
        LoggingStarted = false;
    }

    // Shader ids index the device's list, and a negative id, a failed lookup, reads as "-" to
    // match the expected values in the tables.
    std::string ShaderNameOf(int id) const { return id < 0 ? "-" : device->Shaders[id].Name; }

    // Reads the whole request log. A log that does not exist gives an empty string, so "nothing
    // logged" needs no separate check for the file.
    std::string UnknownShaders() {
        std::ifstream in(root + "/UnknownShaders.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// One lookup: the quality option, the variants present on disk and the one that should be chosen.
// The N in the names is replaced by the base name of the case, and "-" means none is found.
struct LookupCase {
    bool Low;
    std::vector<std::string> Files;
    std::string Expected;
};

TEST_F(IRenderSystemTest, LookupPrefersVariantsInTheOrderOfTheQualityOption) {
    const LookupCase cases[] = {
        {false, {"N", "Low/N", "VeryLow/N"}, "N"},
        {false, {"Low/N", "VeryLow/N"}, "Low/N"},
        {false, {"VeryLow/N"}, "VeryLow/N"},
        {true, {"N", "Low/N", "VeryLow/N"}, "Low/N"},
        {true, {"N", "VeryLow/N"}, "VeryLow/N"},
        {true, {"N"}, "N"},
        {true, {}, "-"},
    };
    int index = 0;
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(index);
        // Each case gets a name of its own, so files and shaders left by earlier cases cannot
        // answer for it. In case 1, "Low/N" becomes "Low/Case1".
        const std::string base = "Case" + std::to_string(index++);
        for (const std::string& f : c.Files) {
            std::string path = f;
            path.replace(path.find('N'), 1, base);
            WriteShader(path);
        }
        s_Low = c.Low;
        std::string expected = c.Expected;
        if (expected != "-") expected.replace(expected.find('N'), 1, base);
        EXPECT_EQ(ShaderNameOf(IRS->GetShaderID(base.c_str(), 2, "#define SCREEN_SPACE")), expected);
    }
}

TEST_F(IRenderSystemTest, LowQualityTriesLowThenVeryLowThenTheName) {
    s_Low = true;
    device->ClearCalls();
    EXPECT_EQ(IRS->GetShaderID("N", 2, "#define SCREEN_SPACE"), -1);
    // After the low-quality order fails, the plain name brings its own fallback with it, which is
    // why both variants are asked for a second time.
    const std::vector<std::string> expected = {"Low/N", "VeryLow/N", "N", "Low/N", "VeryLow/N"};
    EXPECT_EQ(ShaderRequests(), expected);

    device->ClearCalls();
    IRS->GetShaderID("MyCustom", 2, nullptr);
    // Low quality is still on, yet this name is tried as it stands first and the variants follow
    // once.
    const std::vector<std::string> custom = {"MyCustom", "Low/MyCustom", "VeryLow/MyCustom"};
    EXPECT_EQ(ShaderRequests(), custom);
}

TEST_F(IRenderSystemTest, DebugModeLogsEachRequestLineOnce) {
    WriteShader("N");
    // Just the plain file exists while low quality is on. The log must still show one line, for
    // the name as requested, and no box may open.
    s_Debug = s_Low = true;
    LoggingStarted = true;
    const int id = IRS->GetShaderID("N", 2, "#define SCREEN_SPACE");
    EXPECT_EQ(ShaderNameOf(id), "N");
    EXPECT_EQ(IRS->GetShaderID("N", 2, "#define SCREEN_SPACE"), id);
    EXPECT_EQ(UnknownShaders(), "    IRS->GetShaderID(\"N\",2,\"#define SCREEN_SPACE\");\n");
    EXPECT_TRUE(s_BoxTexts.empty());
}

TEST_F(IRenderSystemTest, NothingIsLoggedBeforeLoggingStarts) {
    LogNewShader("N", 0, nullptr);
    EXPECT_EQ(UnknownShaders(), "");
    LoggingStarted = true;
    // The earlier call, made with logging off, must not count as already logged. Null defines are
    // written as an empty string.
    LogNewShader("N", 0, nullptr);
    EXPECT_EQ(UnknownShaders(), "    IRS->GetShaderID(\"N\",0,\"\");\n");
}

TEST_F(IRenderSystemTest, LongNamesAreNeitherCutNorOverflowed) {
    // Together the name and defines pass 1,600 characters, and the log line must hold them whole.
    const std::string name(700, 'q');
    const std::string defines = "#define " + std::string(900, 'D');
    LoggingStarted = true;
    LogNewShader(name.c_str(), 5, defines.c_str());
    EXPECT_EQ(UnknownShaders(), "    IRS->GetShaderID(\"" + name + "\",5,\"" + defines + "\");\n");

    s_Low = true;
    device->ClearCalls();
    IRS->GetShaderID(name.c_str(), 2, nullptr);
    ASSERT_FALSE(ShaderRequests().empty());
    EXPECT_EQ(ShaderRequests()[0], "Low/" + name);
    EXPECT_EQ(ShaderRequests()[1], "VeryLow/" + name);
}

TEST_F(IRenderSystemTest, DebugRetryAfterAFixReturnsTheShaderAndSkipGivesUp) {
    s_Debug = true;
    LoggingStarted = true;
    s_Answers = {1};
    // The first box answers Retry; the test writes the file before the second attempt.
    RenderSystemHooks::s_Hooks.ShowModalMessageBox = [](const char* text, const char* caption, int icon,
                                                        const char* const* buttons, int count) {
        const int answer = ScriptedBox(text, caption, icon, buttons, count);
        std::ofstream(std::string(comms::cIO::GetDefaultSourceFolder().ToCharPtr()) + "/Shaders/Fixed.glsl")
            << "// Vertex shader\nvoid main() {}\n// Fragment shader\nvoid main() {}\n";
        return answer;
    };
    // Opening a file for writing does not create its folder, so it has to exist before the box is
    // answered.
    std::filesystem::create_directories(root + "/Shaders");
    comms::cLog::Message("line before the attempt");
    const int id = IRS->GetShaderID("Fixed", 2, "#define X");
    EXPECT_EQ(ShaderNameOf(id), "Fixed");
    ASSERT_EQ(s_BoxTexts.size(), 1u);
    // Finding the text at position 0, with the search limited to that position, tests that the box
    // starts with it.
    EXPECT_EQ(s_BoxTexts[0].rfind("shader: Fixed\ndefines: #define X\ncompiling log:\n", 0), 0u);
    // The box shows what was logged during the attempt, not lines from before it.
    EXPECT_EQ(s_BoxTexts[0].find("line before the attempt"), std::string::npos);
    EXPECT_EQ(UnknownShaders(), "    IRS->GetShaderID(\"Fixed\",2,\"#define X\");\n");

    // The single Retry has been used up, so the scripted box now answers Skip: one box, then -1.
    RenderSystemHooks::s_Hooks.ShowModalMessageBox = ScriptedBox;
    s_BoxTexts.clear();
    EXPECT_EQ(IRS->GetShaderID("Missing", 2, nullptr), -1);
    EXPECT_EQ(s_BoxTexts.size(), 1u);
}

TEST_F(IRenderSystemTest, ScreenShaderFallsBackToHudSmooth) {
    WriteShader("hud_smooth");
    const int hud = IRS->GetScreenShader("absent");
    EXPECT_EQ(ShaderNameOf(hud), "hud_smooth");
    EXPECT_EQ(device->Shaders[hud].Defines.rfind("#define SCREEN_SPACE", 0), 0u);
}

// In holds x, y, width and height; Clip holds two corners, with y counted from the opposite edge
// of the 600-pixel window. For y 20 and height 50 that gives 600 - 70 = 530 to 600 - 20 = 580.
struct ViewPortCase {
    Rct In;
    comms::cRect Clip;
};

TEST_F(IRenderSystemTest, SetViewPortTurnsWindowPixelsIntoClipRectangles) {
    const ViewPortCase cases[] = {
        {{10, 20, 100, 50}, {10, 530, 110, 580}},
        {{0, 0, 800, 600}, {0, 0, 800, 600}},
        {{-200, 20, 100, 50}, {0, 0, 1, 1}},
        {{10, 700, 100, 50}, {0, 0, 1, 1}},
    };
    for (const ViewPortCase& c : cases) {
        // Rectangles wholly outside the window become one pixel instead of empty, as an empty clip
        // rectangle means no clipping at all.
        IRS->SetViewPort(c.In);
        EXPECT_EQ(comms::cRender::GetClipRect(), c.Clip) << c.In.x << "," << c.In.y;
    }
    IRS->SetViewPort(Rct{10, 20, 100, 50});
    const Rct back = IRS->GetViewPort();
    EXPECT_EQ(back.x, 10);
    EXPECT_EQ(back.y, 20);
    EXPECT_EQ(back.width, 100);
    EXPECT_EQ(back.height, 50);
}

TEST_F(IRenderSystemTest, GetViewPortWithoutClippingIsTheViewer) {
    comms::cRender::SetClipRect(comms::cRect::Empty);
    const Rct r = IRS->GetViewPort();
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, 800);
    EXPECT_EQ(r.height, 600);
}

TEST_F(IRenderSystemTest, ClearDeviceClearsOnlyTheColour) {
    IRS->ClearDevice();
    const auto* c = device->LastCall("Clear");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Args[0], 1);
    EXPECT_EQ(c->Args[1], 0);
}

TEST_F(IRenderSystemTest, TheFreeViewerIsTheViewerOnlyWhenItIsAFreeOne) {
    EXPECT_EQ(GetViewer(), viewer.get());
    EXPECT_EQ(GetFreeViewer(), nullptr) << "a plain viewer is no free one";
    // The viewer is still a plain one here, so this also runs ResetCameras with no free viewer
    // present.
    ResetCameras();
    comms::cFreeViewer free;
    comms::cRender::s_Viewer = &free;
    EXPECT_EQ(GetFreeViewer(), &free);
    comms::cRender::s_Viewer = nullptr;
    EXPECT_EQ(GetFreeViewer(), nullptr);
    // The free viewer lives on the stack, so the global pointer must be set back before the test
    // returns.
    comms::cRender::s_Viewer = viewer.get();
}

TEST_F(IRenderSystemTest, ColourWordsExchangeRedAndBlue) {
    unsigned int words[] = {0xFF102030u, 0x80AABBCCu};
    ARGB2RGBA(words, 2);
    EXPECT_EQ(words[0], 0xFF302010u);
    EXPECT_EQ(words[1], 0x80CCBBAAu);
    // A count of zero and a null pointer both do nothing. Had the first call touched the array,
    // the first word would have been swapped back.
    ARGB2RGBA(words, 0);
    ARGB2RGBA(nullptr, 2);
    EXPECT_EQ(words[0], 0xFF302010u);
}

} // namespace
