// A scene with a painted model and a sculpted volume, saved through the program's wiring: a
// fresh process loads it back with the same texels and densities, and the built program started
// with the file as its argument opens it through its command line and names it in its title.
#include "app/Startup.h"
#include "MC/tool/VoxSculptToolInstall.h"
#include "MC/volume/VolumeObject.h"
#include "paint/mesh/PolyMesh.h"
#include "tests/MC/volume/SceneLayers.h"
#include "tests/app/SceneProcess.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "tests/support/TempFolder.h"
#include "tools/io/SceneLoader.h"
#include "tools/io/SceneWriter.h"
#include "ui/tools/FrameHooks.h"

#include <gtest/gtest.h>

// The X headers last: their macros would clash with the names above.
#include "tests/app/ProgramChild.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* kFileVariable = "MORV_SCENE_FILE_SECOND_RUN";
constexpr int kSeed = 11;

// The scene process of the other scene tests, with the voxel tool, whose chunk the scene holds.
void PrepareProcess() {
    morv_test::PrepareSceneProcess(false);
    static const bool installed = [] {
        InstallVoxSculptTool();
        return true;
    }();
    (void)installed;
}

unsigned short Density(int i) { return (unsigned short)((i * 90 + kSeed) & 0xFFFF); }
unsigned Texel(int face, int i) { return 0x40102030u + unsigned(face * 16 + i); }

// Two painted quads in the scene mesh and a volume with one sculpted cell.
void BuildScene() {
    meshtest::BuildGrid(PMS, 2, 1, 2);
    auto* material = new OneMaterial;
    material->Name.Assign("skin");
    PMS.AddMaterial(material);
    auto* object = new OneSubObject;
    object->Name.Assign("body");
    PMS.AddSubObject(object);
    PMS.RenderTargets.Add(new MRenderTarget);
    PMS.AddLayer(false, -1, -1);
    PMS.AddLayer(true, -1, -1);
    for (int f = 0; f < 2; ++f) {
        OneFaceLayer* base = PMS.GetSomeLayer(f, 0, true);
        OneFaceLayer* paint = PMS.GetSomeLayer(f, 1, true);
        for (int i = 0; i < 4; ++i) {
            base->Points[i] = OneLayerPoint{PMS.Faces[f].Points[i].Pos, 0x00808080u, 1, 0};
            paint->Points[i] = OneLayerPoint{comms::cVec3(0, 0, 0), Texel(f, i), 0.5f, 0};
        }
    }
    VolumeObject* v = voltest::NewVolume("sculpt");
    voltest::NewLayer(&RootVTree, v);
    VolumeCell* c = v->GetCell(0, 0, 0, true, false, false);
    c->Explicit(3, false);
    for (int i = 0; i < kCellSamples; ++i) c->Vox[i] = Density(i);
    c->Compact(true, false);
    CurVObj = v;
}

void ExpectScene() {
    ASSERT_EQ(PMS.Faces.NValues, 2);
    for (int f = 0; f < 2; ++f) {
        const OneFaceLayer* paint = PMS.GetSomeLayer(f, 1, false);
        ASSERT_NE(paint, nullptr);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(paint->Points[i].Color, Texel(f, i)) << f << " " << i;
    }
    ASSERT_NE(CurVObj, nullptr);
    const VolumeCell* c = CurVObj->GetCell(0, 0, 0, false, false, false);
    ASSERT_NE(c, nullptr);
    const unsigned short* vox = c->FilledVox();
    ASSERT_NE(vox, nullptr);
    for (int i = 0; i < kCellSamples; ++i) ASSERT_EQ(vox[i], Density(i)) << i;
}

// Run by the test below in a process of its own.
TEST(SceneFileEndToEnd, DISABLED_SecondRun) {
    const char* path = std::getenv(kFileVariable);
    ASSERT_NE(path, nullptr);
    PrepareProcess();
    ASSERT_TRUE(LoadMesh(PMS, path));
    ExpectScene();
}

TEST(SceneFileEndToEnd, AFreshProcessLoadsTheSameTexelsAndDensities) {
    PrepareProcess();
    TempFolder folder("morv_scene");
    BuildScene();
    const std::string path = folder / "scene.hrb";
    ASSERT_TRUE(SaveMesh(PMS, path.c_str()));
    const pid_t child = fork();
    if (child == 0) {
        setenv(kFileVariable, path.c_str(), 1);
        execl("/proc/self/exe", "app_tests", "--gtest_filter=SceneFileEndToEnd.DISABLED_SecondRun",
              "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second process did not find the scene";
}


TEST(SceneFileEndToEnd, TheProgramOpensTheFileOnItsCommandLine) {
    ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
    ProgramChild program;
    if (!program.Usable()) GTEST_SKIP() << "no virtual display";
    PrepareProcess();
    // The frame step reads the command line only once the main interface exists.
    if (FrameStepHooks::Root == nullptr) GTEST_SKIP() << "the frame step has no main interface yet";
    const std::string home = program.Folder() + "/home", work = program.Folder() + "/work",
                      path = work + "/painted_scene.hrb";
    std::filesystem::create_directories(work);
    BuildScene();
    ASSERT_TRUE(SaveMesh(PMS, path.c_str()));
    ASSERT_NE(program.StartIn(work, home, {path}), 0u) << "no window titled Morvane";
    std::string title;
    const Window window = morv_test::FindTitledWindow(program.Dpy, "painted_scene", 60 * ProgramChild::kWaitScale,
                                                      morv_test::TitleMatch::Anywhere, &title);
    EXPECT_NE(window, 0u) << "no window names the scene file";
    const auto log = [&] {
        std::ifstream file(home + "/MorvaneV3/Log.txt");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    };
    program.Eventually([&] { return log().find("Loading: done") != std::string::npos; }, 20,
                       "the log's end of the load");
    program.Stop();
    EXPECT_NE(log().find("Loading file: " + path), std::string::npos) << log();
    EXPECT_NE(log().find("Loading: done"), std::string::npos) << log();
    EXPECT_EQ(log().find("Can't load " + path), std::string::npos) << log();
}

} // namespace
