// The shader files the program ships: every shader name that the code asks the renderer for by a
// literal has its source in the data folder, and the sources compile and link on the device for
// the vertex formats and defines their callers pass.
#include "cRenderGLTestFixture.h"

#include "framework/render/AppVertexFormats.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

using namespace comms;
using namespace gltest;

namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shader names passed as literals to the renderer's look-ups in the program's sources.
std::set<std::string> AskedShaderNames() {
    static const std::regex asked(R"re((GetShaderID|GetScreenShader|GetWorldShader)\(\s*"([^"]+)")re");
    std::set<std::string> names;
    for (const char* top : {"framework", "ClassEngine", "MC", "paint", "ui", "retopo", "ABF", "tools", "app"}) {
        const fs::path folder = fs::path(MORV_SOURCE_DIR) / top;
        if (!fs::exists(folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string source = FileText(entry.path());
            for (std::sregex_iterator it(source.begin(), source.end(), asked), end; it != end; ++it)
                names.insert((*it)[2].str());
        }
    }
    return names;
}

TEST(ShippedShaderFiles, EveryShaderTheCodeAsksForByNameShips) {
    const std::set<std::string> names = AskedShaderNames();
    ASSERT_GT(names.size(), 20u) << "the scan found the look-ups";
    std::string missing;
    for (const std::string& name : names)
        if (!fs::exists(fs::path(MORV_DATA_DIR) / "Shaders" / (name + ".glsl"))) missing += name + " ";
    EXPECT_EQ(missing, "");
}

class ShippedShaderBuild : public GlDeviceTest {};

TEST_F(ShippedShaderBuild, TheBillboardPreviewAndOverlayShadersLink) {
    comms::RegisterAppVertexFormats();
    cIO::SetDefaultSourceFolder(MORV_DATA_DIR);
    struct Case {
        const char* Name;
        int Format;
        const char* Defines;
    };
    const Case cases[] = {
        {"ColoredTextured", cVertex::PositionColoredTextured::FormatID, ""},
        {"Textured", cVertex::PositionTextured::FormatID, ""},
        {"mpreview", cVertex::PositionNormalTextured::FormatID, nullptr},
        {"cupreview", VertexPC::FormatID, nullptr},
        {"obj_preview_pen", cVertex::PositionColoredTextured2::FormatID, "#define SCREEN_SPACE"},
        {"preview_rect", 2, "#define SCREEN_SPACE"},
        {"mcubes_nrm", 2, "#define SCREEN_SPACE"},
    };
    for (const Case& c : cases) {
        const int id = cRender::GetShaderID(c.Name, c.Format, c.Defines);
        ASSERT_NE(id, -1) << c.Name;
        cRender::SetShader(id);
        EXPECT_NE(CurrentProgram(), 0) << c.Name << " did not link";
    }
}

// The renderer uploads every matrix laid out as in C++, where points are rows: a shader that
// puts a matrix on the left of a point reads it transposed and draws in the wrong place.
TEST(ShippedShaderFiles, NoShaderPutsAMatrixOnTheLeftOfAPoint) {
    static const std::regex declared(R"re(uniform\s+mat4\s+(\w+)\s*;)re");
    std::string wrong;
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(MORV_DATA_DIR) / "Shaders")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".glsl") continue;
        ++files;
        const std::string source = FileText(entry.path());
        for (std::sregex_iterator it(source.begin(), source.end(), declared), end; it != end; ++it) {
            const std::regex onTheLeft("\\b" + (*it)[1].str() + "\\s*\\*");
            if (std::regex_search(source, onTheLeft)) wrong += entry.path().filename().string() + ":" + (*it)[1].str() + " ";
        }
    }
    EXPECT_GT(files, 40u) << "the scan found the shaders";
    EXPECT_EQ(wrong, "");
}

} // namespace
