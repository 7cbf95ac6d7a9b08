// Shader source files split into stages, shader identity through the defines rule, and the
// shipped shader sources.
#include "RenderFixture.h"

#include "framework/core/cStr.h"

#include <fstream>
#include <sstream>

using namespace comms;
using namespace std::string_literals;

namespace {

using ShaderSourceTest = RenderFixture;

// Results of one load, copied into std::string so that expectations compare text and not pointers.
// The line numbers count from 1 and give the source line on which a stage's text begins, normally
// the line after its marker.
struct Split {
    bool ok;
    std::string vertex, fragment;
    int vertexLine, fragmentLine;
};

// Leaves both line fields for LoadShader to fill. It does so even when it fails, which is why the
// test for an absent file can read them.
Split LoadSplit(const char* path) {
    cStr v, f;
    Split s;
    s.ok = cRender::Stub::LoadShader(path, &v, &f, &s.vertexLine, &s.fragmentLine);
    s.vertex = v.ToCharPtr();
    s.fragment = f.ToCharPtr();
    return s;
}

// The source is a std::string and not a char pointer so that a case can hold text beyond a zero
// byte; the literal of that case needs the s suffix, or it would end at the zero.
struct SplitCase {
    const char* name;
    std::string source;
    std::string vertex, fragment;
    int vertexLine, fragmentLine;
};

TEST_F(ShaderSourceTest, StagesSplitAtTheirMarkers) {
    const SplitCase cases[] = {
        {"usual order", "// Vertex shader\nV1\n// Fragment shader\nF1\n", "V1\n", "F1\n", 2, 4},
        {"vertex marker on line 3", "a\nb\n// Vertex shader (main)\nV\n// Fragment shader\nF", "V\n", "F", 4, 6},
        {"fragment first, any case", "// FRAGMENT SHADER\nF1\nF2\n// vertex shader\nV1\n", "V1\n", "F1\nF2\n", 5, 2},
        {"pixel marker instead", "// Vertex shader\nV\n// Pixel shader\nP\n", "V\n", "P\n", 2, 4},
        {"fragment wins over pixel", "// Vertex shader\nV\n// Pixel shader\nX\n// Fragment shader\nF\n",
         "V\n// Pixel shader\nX\n", "F\n", 2, 6},
        {"marker on the last line", "// Vertex shader\nV\n// Fragment shader", "V\n", "", 2, 3},
        {"text after a zero byte is ignored", "// Vertex shader\nV\n// Fragment shader\nF\n\0// Pixel\n"s,
         "V\n", "F\n", 2, 4},
    };
    for (const SplitCase& c : cases) {
        // The cases reuse one path, so they pass only if the loader reads the file anew on each
        // call.
        Write("Shaders/case.glsl", c.source);
        const Split s = LoadSplit("Shaders/case.glsl");
        EXPECT_TRUE(s.ok) << c.name;
        EXPECT_EQ(s.vertex, c.vertex) << c.name;
        EXPECT_EQ(s.fragment, c.fragment) << c.name;
        EXPECT_EQ(s.vertexLine, c.vertexLine) << c.name;
        EXPECT_EQ(s.fragmentLine, c.fragmentLine) << c.name;
    }
}

TEST_F(ShaderSourceTest, MissingMarkersOrFileFail) {
    Write("Shaders/novertex.glsl", "// Fragment shader\nF\n");
    EXPECT_FALSE(LoadSplit("Shaders/novertex.glsl").ok);
    EXPECT_TRUE(Logged("No vertex shader found."));
    Write("Shaders/nofragment.glsl", "// Vertex shader\nV\n");
    EXPECT_FALSE(LoadSplit("Shaders/nofragment.glsl").ok);
    EXPECT_TRUE(Logged("No fragment / pixel shader found"));
    const Split missing = LoadSplit("Shaders/absent.glsl");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.vertexLine, 1);
    EXPECT_EQ(missing.fragmentLine, 1);
    EXPECT_FALSE(cRender::Stub::LoadShaderFromCache("Font", "", "a", "b"));
}

// The defines are brought to one form before the device sees them: a missing final newline is
// added, so both spellings find one id, and the name matches in either case. Null and empty text
// also share an id, and empty text stays empty instead of becoming a lone newline.
TEST_F(ShaderSourceTest, DefinesWithOrWithoutFinalNewlineNameOneShader) {
    const int format = cVertex::PositionColoredTextured::FormatID;
    const int a = cRender::GetShaderID("Font", format, "#define SRC_2D\n#define OVERRIDE_ALPHA");
    const int b = cRender::GetShaderID("font", format, "#define SRC_2D\n#define OVERRIDE_ALPHA\n");
    EXPECT_GE(a, 0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(device->LastCall("GetShaderID")->Texts[1], "#define SRC_2D\n#define OVERRIDE_ALPHA\n");
    const int empty = cRender::GetShaderID("Font", format, "");
    EXPECT_EQ(cRender::GetShaderID("Font", format, nullptr), empty);
    EXPECT_NE(empty, a);
    EXPECT_EQ(device->LastCall("GetShaderID")->Texts[1], "");
    // AddShader makes a new entry even for a name, format and defines that already have one;
    // GetShaderID is the call that looks for a match first.
    EXPECT_NE(cRender::AddShader("Font", format, ""), empty);
    EXPECT_EQ(device->LastCall("AddShader")->Texts[1], "");
}

// Broken.glsl has no stage markers, so its sources can't be split, and the failure comes back as
// -1. An empty name and a negative format get the same answer.
TEST_F(ShaderSourceTest, ShaderFromABadFileOrFormatIsRefused) {
    device->ReadShaderSources = true;
    Write("Shaders/Broken.glsl", "void main() {}\n");
    EXPECT_EQ(cRender::GetShaderID("Broken", 0, nullptr), -1);
    EXPECT_EQ(cRender::GetShaderID("", 0, nullptr), -1);
    EXPECT_EQ(cRender::GetShaderID("Font", -1, nullptr), -1);
}

// A comma-separated line of the Precompile block becomes one #define line per name, each ended by
// CR LF: "FOG, SKY" is logged as two defines. A failed compile is logged but doesn't stop the run,
// so Cache.txt still appears and Temp.txt must not be left behind.
TEST_F(ShaderSourceTest, PrecompilingWithoutCompilersWritesAnEmptyIndex) {
    Write("Shaders/Sky.hlsl", "// Precompile\r\nNULL\r\nFOG, SKY\r\n// Vertex shader\r\nV\r\n// Fragment shader\r\nF\r\n");
    cRender::PrecompileShaders(0);
    EXPECT_TRUE(Logged("Can't compile vertex shader"));
    EXPECT_TRUE(Logged("Sky.hlsl"));
    EXPECT_TRUE(Logged("#define FOG\r\n#define SKY\r\n"));
    std::ifstream cache(root + "/Shaders/PC/Cache.txt");
    EXPECT_TRUE(cache.good());
    EXPECT_FALSE(std::ifstream(root + "/Shaders/PC/Temp.txt").good());
}

// The shipped sources: every one splits into both stages and leaves the version line to the
// device's prelude.
TEST(ShippedShaders, SplitAndCarryNoVersionLine) {
    const std::string folder = MORV_DATA_DIR "/Shaders";
    // Shaders are listed by name, so a newly shipped one is checked only once it is added here.
    for (const char* name : {"Font"}) {
        const std::string path = folder + "/" + name + ".glsl";
        std::ifstream in(path);
        // An unreadable file would give empty text, in which the search for a version line would
        // pass for the wrong reason.
        ASSERT_TRUE(in.good()) << path;
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find("#version"), std::string::npos) << name;
        cStr v, f;
        int vl, fl;
        ASSERT_TRUE(cRender::Stub::LoadShader(path.c_str(), &v, &f, &vl, &fl)) << name;
        EXPECT_NE(std::string(v.ToCharPtr()).find("attribute vec3 Pos;"), std::string::npos);
        EXPECT_NE(std::string(f.ToCharPtr()).find("s_Glyphs"), std::string::npos);
    }
}

} // namespace
