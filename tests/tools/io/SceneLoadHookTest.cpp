// The scene loader as the command line reaches it, through the hook the start-up installs: a
// file that fails to load answers false and leaves the open scene and its name; a sound one
// answers true and becomes the last name. (The command line acts once per process: one file
// per test.)
#include "SceneFileFixture.h"

#include "framework/platform/cLinuxMain.h"
#include "ui/tools/CommandLine.h"
#include "ui/tools/FrameStep.h"
#include "ui/tools/SceneFileHooks.h"

#include <gtest/gtest.h>

namespace {

using namespace scenetest;

class SceneLoadHook : public SceneFile {
protected:
    void SetUp() override {
        SceneFile::SetUp();
        ASSERT_NE(SceneFileHooks::LoadMesh, nullptr);
        BuildPainted(PMS);
        good = Saved("good.hrb");
        std::snprintf(LastMeshName, sizeof LastMeshName, "%s", "open.hrb");
    }
    void TearDown() override {
        LastMeshName[0] = 0;
        SceneFile::TearDown();
    }
    void OpenFromCommandLine(const std::string& path) {
        cLinuxMain_CmdLineArgs = path.c_str();
        RestartCommandLine();
        for (int i = 0; i < 4; ++i) ParseCommandLine();
    }
    Bytes good;
};

TEST_F(SceneLoadHook, AFailedLoadAnswersFalseAndKeepsTheSceneAndItsName) {
    for (const auto& [name, bytes] : {std::pair<std::string, Bytes>{"cut.hrb", Bytes(good.begin(), good.end() - 5)},
                                      {"other.hrb", Bytes{'n', 'o', 't', ' ', 'a', ' ', 's', 'c', 'e', 'n', 'e'}}}) {
        SCOPED_TRACE(name);
        WriteFile(Path(name), bytes);
        EXPECT_FALSE(SceneFileHooks::LoadMesh(Path(name).c_str()));
        EXPECT_EQ(PMS.Faces.NValues, 2);
    }
    EXPECT_FALSE(SceneFileHooks::LoadMesh(Path("missing.hrb").c_str()));
    OpenFromCommandLine(Path("cut.hrb"));
    EXPECT_STREQ(LastMeshName, "open.hrb");
    EXPECT_EQ(PMS.Faces.NValues, 2);
    EXPECT_EQ(PMS.Layers.NValues, 2);
}

TEST_F(SceneLoadHook, ASoundLoadAnswersTrueAndBecomesTheLastName) {
    EXPECT_TRUE(SceneFileHooks::LoadMesh(Path("good.hrb").c_str()));
    PMS.Clear(false);
    OpenFromCommandLine(Path("good.hrb"));
    EXPECT_STREQ(LastMeshName, Path("good.hrb").c_str());
    EXPECT_EQ(PMS.Faces.NValues, 2);
}

} // namespace
