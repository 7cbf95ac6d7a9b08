// The start-up shader list: nothing built before the first frame, each shader built on its first
// request and the rest one per presented frame, their requests kept out of the request log, and
// the log started fresh.
#include "framework/render/InitShaders.h"
#include "tests/framework/render/FacadeFixture.h"

#include <fstream>
#include <sstream>

namespace {

class InitShadersTest : public FacadeFixture {
protected:
    void TearDown() override {
        while (BuildNextStartUpShader()) {
        }
        comms::cRender::s_AfterFrame = nullptr;
        LoggingStarted = false;
        FacadeFixture::TearDown();
    }
    std::string UnknownShaders() const {
        std::ifstream file(root + "/UnknownShaders.txt");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    int Built(const std::string& name) const {
        int n = 0;
        for (const auto& s : device->Shaders) n += s.Name == name;
        return n;
    }
    static void Frame() {
        comms::cRender::BeginFrame();
        comms::cRender::EndFrame();
    }
};

TEST_F(InitShadersTest, NothingIsBuiltBeforeTheFirstFrameAndTheRestFollowOnePerFrame) {
    WriteShader("Font");
    WriteShader("sphere");
    Write("UnknownShaders.txt", "old\n");
    LoggingStarted = false;
    const size_t before = device->Shaders.size();
    InitShaders();
    EXPECT_TRUE(LoggingStarted);
    EXPECT_FALSE(std::filesystem::exists(root + "/UnknownShaders.txt"));
    EXPECT_EQ(device->Shaders.size(), before);
    EXPECT_TRUE(ShaderRequests().empty());

    // The first frame asks for the font itself: it is built then, and not logged as unknown.
    const int font = IRS->GetShaderID("Font", comms::cVertex::PositionColoredTextured::FormatID, nullptr);
    EXPECT_GE(font, 0);
    LogNewShader("Font", comms::cVertex::PositionColoredTextured::FormatID, "");
    Frame();
    // One more start-up request after the frame; the list runs in its order from its start.
    ASSERT_GE(ShaderRequests().size(), 2u);
    EXPECT_EQ(ShaderRequests()[1], "hud2t");

    int frames = 1;
    while (comms::cRender::s_AfterFrame != nullptr && frames < 100) {
        Frame();
        ++frames;
    }
    // 42 requests take 42 frames; the font is found again, and "sphere", asked twice, is one shader.
    EXPECT_EQ(frames, 42);
    EXPECT_EQ(IRS->GetShaderID("Font", comms::cVertex::PositionColoredTextured::FormatID, nullptr), font);
    EXPECT_EQ(Built("Font"), 1);
    EXPECT_EQ(Built("sphere"), 1);
    EXPECT_FALSE(BuildNextStartUpShader());
    EXPECT_EQ(UnknownShaders(), "");
}

TEST_F(InitShadersTest, OnlyRequestsOffTheListAreLoggedAsUnknown) {
    InitShaders();
    const struct {
        const char* name;
        int format;
        const char* defines;
        bool known;
    } cases[] = {
        {"hud", 2, "#define SCREEN_SPACE", true},
        {"HUD", 2, "#define SCREEN_SPACE", true},
        {"Low/hud", 2, "#define SCREEN_SPACE", true},
        {"VeryLow/mcubes", 3, nullptr, true},
        {"mcubes", 3, "", true},
        {"hud", 2, "#define WORLD_SPACE", false},
        {"hud", 5, "#define SCREEN_SPACE", false},
        {"Custom/hud", 2, "#define SCREEN_SPACE", false},
        {"obj_sel", 5, "#define VIEW_ALL\n#define VERT_NORMAL", true},
        {"obj_sel", 5, "#define VIEW_ALL", true},
        {"obj_sel", 5, "#define VIEW_ALL ", false},
        // The device adds a final newline to every request it builds.
        {"obj_sel", 5, "#define VIEW_ALL\n", true},
        {"obj_sel", 5, "#define VIEW_ALL\n#define VERT_NORMAL\n", true},
        {"obj_sel", 5, "#define VIEW_ALL\n\n", false},
    };
    std::string expected;
    for (const auto& c : cases) {
        EXPECT_EQ(IsStartUpShader(c.name, c.format, c.defines), c.known) << c.name << " " << c.format;
        LogNewShader(c.name, c.format, c.defines);
        if (!c.known)
            expected += comms::cStr::Format("    IRS->GetShaderID(\"%s\",%d,\"%s\");\n", c.name, c.format,
                                            c.defines ? c.defines : "").ToCharPtr();
    }
    EXPECT_EQ(UnknownShaders(), expected);
}

} // namespace
