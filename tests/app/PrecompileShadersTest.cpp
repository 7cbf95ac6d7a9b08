// Shader precompilation, reached from the settings' developer button: each platform's compiler
// runs with its template's words as separate arguments, is waited for, and every variant whose
// vertex or pixel stage it fails is logged and left out of the index. A script written by the
// test plays the compiler.
#include "framework/platform/cLog.h"
#include "framework/render/cRender.h"
#include "tests/framework/platform/ScratchFolder.h"

#include <filesystem>
#include <string>

using namespace comms;

namespace {

class PrecompileShaders : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        // A program folder with a blank in its name: paths must stay one argument each.
        program = root + "/my app";
        std::filesystem::create_directories(program);
        cIO::SetDefaultSourceFolder(program.c_str());
        logStart = cLog::GetLog()->Length();
        Write(program + "/Shaders/Sky.hlsl",
              "// Precompile\r\nNULL\r\nFOG\r\n// skipped\r\nBAD\r\nBADPS\r\n// Vertex shader\r\nV\r\n// Pixel shader\r\nP\r\n");
    }
    // The compiler: records its arguments, fails a source holding BAD (its vertex stage) or
    // BADPS (its pixel stage only), else copies the source to the output.
    void WriteCompiler(const char* name) {
        const std::string path = program + "/Libs/PrecompileShaders/" + name;
        Write(path,
              "#!/bin/sh\n"
              "for a in \"$@\"; do printf '[%s]' \"$a\"; done >> '" + root + "/calls.txt'\n"
              "echo >> '" + root + "/calls.txt'\n"
              "src=''; obj=''\n"
              "for a in \"$@\"; do case \"$a\" in *Temp.txt) src=\"$a\";; *.VS|*.PS) obj=\"${a#/Fo}\";; esac; done\n"
              "if tr -d '\\r' < \"$src\" | grep -qx '#define BAD'; then exit 2; fi\n"
              "case \"$obj\" in *.PS) if grep -q 'define BADPS' \"$src\"; then exit 3; fi;; esac\n"
              "cp \"$src\" \"$obj\"\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    bool Logged(const std::string& text) const {
        return std::string(cLog::GetLog()->ToCharPtr()).find(text, logStart) != std::string::npos;
    }
    int CountLogged(const std::string& text) const {
        const std::string log = cLog::GetLog()->ToCharPtr();
        int count = 0;
        for (size_t at = log.find(text, logStart); at != std::string::npos; at = log.find(text, at + 1)) ++count;
        return count;
    }
    size_t logStart = 0;
};

TEST_F(PrecompileShaders, EachPlatformsCompilerGetsSeparateArgumentsAndItsFailuresAreReported) {
    const struct {
        int platform;
        const char* compiler;
        const char* folder;
    } cases[] = {
        {0, "PC.exe", "Shaders/PC"},
        {1, "Xbox360.exe", "Shaders/Xbox360"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(root + "/calls.txt");
        logStart = cLog::GetLog()->Length();
        WriteCompiler(c.compiler);
        cRender::PrecompileShaders(c.platform);
        const std::string out = program + "/" + c.folder + "/";
        const std::string temp = out + "Temp.txt";
        const std::string calls = Read(root + "/calls.txt");
        const std::string firstCall = calls.substr(0, calls.find('\n'));
        if (c.platform == 0) {
            EXPECT_EQ(firstCall, "[/T][vs_3_0][/Fo][" + out + "00000000.VS][" + temp + "]");
        } else {
            EXPECT_EQ(firstCall, "[" + temp + "][/Tvs_3_0][/Fo" + out + "00000000.VS]");
        }
        // Waited for: every output is there when the command returns.
        EXPECT_EQ(Read(out + "00000000.VS"), "V\r\n") << c.platform;
        EXPECT_EQ(Read(out + "00000000.PS"), "P\r\n") << c.platform;
        EXPECT_EQ(Read(out + "00000001.VS"), "#define FOG\r\nV\r\n") << c.platform;
        EXPECT_TRUE(Exists(out + "00000003.VS")) << c.platform;
        EXPECT_FALSE(Exists(out + "00000002.VS")) << c.platform;
        EXPECT_FALSE(Exists(out + "00000003.PS")) << c.platform;
        EXPECT_FALSE(Exists(temp)) << c.platform;
        EXPECT_TRUE(Logged("Can't compile vertex shader \"Shaders\\Sky.hlsl\"\r\n#define BAD\r\n")) << c.platform;
        EXPECT_TRUE(Logged("Can't compile pixel shader \"Shaders\\Sky.hlsl\"\r\n#define BADPS\r\n")) << c.platform;
        EXPECT_EQ(CountLogged("Can't compile"), 2) << c.platform;
        EXPECT_EQ(Read(out + "Cache.txt"), "Shaders\\Sky.hlsl\r\nNULL\r\n00000000\r\n\r\n"
                                           "Shaders\\Sky.hlsl\r\nFOG\r\n00000001\r\n\r\n")
            << c.platform;
    }
}

TEST_F(PrecompileShaders, ACompilerThatCannotStartFailsEveryVariant) {
    // Present but not executable.
    Write(program + "/Libs/PrecompileShaders/PC.exe", "#!/bin/sh\nexit 0\n");
    cRender::PrecompileShaders(0);
    EXPECT_TRUE(Logged("Can't compile vertex shader \"Shaders\\Sky.hlsl\"\r\n"));
    EXPECT_FALSE(Exists(program + "/Shaders/PC/00000000.VS"));
    EXPECT_EQ(Read(program + "/Shaders/PC/Cache.txt"), "");
}

} // namespace
