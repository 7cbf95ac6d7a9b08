// Bakes that cannot run: buffers larger than the memory the process may have are refused whole
// before anything is written, and a target mesh file that cannot be read bakes nothing.
#include "retopo/tools/BakeSteps.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/retopo/tools/BakeFixture.h"
#include "ui/widgets/TextManager.h"

#include "tests/support/TextFiles.h"

#include <sys/resource.h>

#include <fstream>

using namespace baketest;
using A = ModalAnswers;

namespace {

// The address space in use now, from the kernel's status of this process.
size_t AddressSpaceInUse() {
    // Reads the status file word by word, so numbers and units pass through key as well; only the
    // exact word "VmSize:" stops the loop, and the next word is then its value. If the file cannot
    // be opened or has no such entry, kb stays 0 and so does the result.
    std::ifstream status("/proc/self/status");
    std::string key;
    size_t kb = 0;
    while (status >> key) {
        if (key == "VmSize:") {
            status >> kb;
            break;
        }
    }
    // The kernel gives the figure in kB, while setrlimit takes bytes: 2048 becomes 2097152.
    return kb * 1024;
}

// One map takes 8192 * 8192 * 4 bytes, which is 256 MiB. With 400 MiB above the present use the
// first fits and a second, at 512 MiB together, does not, so Allocate fails partway and has to
// give back what it already holds. The limit is set inside the death test's child process, so the
// other tests keep their memory. The child reports through its exit code, 0 only when the refusal
// and the empty buffers are both seen.
TEST(BakeBuffersDeathTest, MapsThatCannotBeHadAreRefusedWholeWithNothingKept) {
    // The child starts the test program anew instead of going on from a fork of a process that may
    // have threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Room for one 8192 x 8192 map of 32-bit texels, not for four.
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = AddressSpaceInUse() + (size_t(400) << 20);
            setrlimit(RLIMIT_AS, &limit);
            BakeParams p;
            p.SmoothMesh = true;
            OutTexList out;
            out.ColorName = "c.png";
            out.TangentNormalName = "n.png";
            out.WorldNormalName = "w.png";
            out.DisplacementName = "d.exr";
            BakeBuffers b;
            b.W = b.H = 8192;
            const bool refused = !b.Allocate(out, p);
            const bool nothingKept = b.Color.empty() && b.TangentNormal.empty() && b.WorldNormal.empty() &&
                                     b.Displacement.empty() && b.Specular.empty();
            std::exit(refused && nothingKept ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The size is 8 x 4, hence 32 texels per buffer. Width and height differ, so a buffer sized from
// one side alone would be caught.
TEST(BakeBuffers, EveryBufferAskedForIsMadeAtItsEmptyValue) {
    BakeParams p;
    // No specular name is set below, so the flag together with the tangent normal map is what asks
    // for this buffer.
    p.StoreSpecularToTSNM = true;  // the specular buffer only for the alpha channel
    OutTexList out;
    out.TangentNormalName = "n.png";
    out.DisplacementName = "d.exr";  // without smoothing: no displacement buffer
    BakeBuffers b;
    b.W = 8;
    b.H = 4;
    ASSERT_TRUE(b.Allocate(out, p));
    EXPECT_TRUE(b.Color.empty());
    EXPECT_TRUE(b.WorldNormal.empty());
    EXPECT_TRUE(b.Displacement.empty());
    ASSERT_EQ(b.Specular.size(), 32u);
    ASSERT_EQ(b.TangentNormal.size(), 32u);
    for (size_t i = 0; i < 32; ++i) {
        // The two empty values differ: colour-like maps start at 0xff070881, normal maps at the
        // grey 0xff808080. A texel that no face covers keeps them into the written file.
        EXPECT_EQ(b.Specular[i], 0xff070881u);
        EXPECT_EQ(b.TangentNormal[i], 0xff808080u);
    }
}

// Adds nothing to the fixture; the scene mesh stays as cleared by SetUp.
class BakeEmptyScene : public BakeTest {};

TEST_F(BakeEmptyScene, ASceneWithoutCornersGivesNoTargetAndNoMap) {
    OutTexList out;
    out.ColorName = Dir / "c.png";
    out.TangentNormalName = Dir / "n.png";
    // The outcome has to be NoTarget and not Done, since a caller could not otherwise tell that
    // the named files are absent.
    EXPECT_EQ(Bake(out), BakeOutcome::NoTarget);
    EXPECT_FALSE(Exists(out.ColorName));
    EXPECT_FALSE(Exists(out.TangentNormalName));
    EXPECT_EQ(CurBTool, nullptr);
}

class BakeMeshFile : public BakeTest {
protected:
    void SetUp() override {
        BakeTest::SetUp();
        // A skip in SetUp leaves out the test body but still runs TearDown, so Stop is reached
        // even when Start has failed.
        if (!A::Start()) GTEST_SKIP() << "no display";
    }
    void TearDown() override {
        A::Stop();
        BakeTest::TearDown();
    }
};

// The damaged file has two vertices and a face that refers to a ninth.
TEST_F(BakeMeshFile, AFileThatCannotBeReadIsNamedAndNothingIsBaked) {
    baketest::AddMaterials(PMS, {}, 1);
    baketest::AddQuad(PMS, 0, 0, 1, 1, [](float, float) { return 0.0f; }, 0, 0, 1, 1);
    FinishScene();
    // SaveState and the tool's own loading name the settings file relative to the current folder,
    // so the test moves into its temporary folder before either and returns afterwards.
    const std::string cwd = std::filesystem::current_path().string();
    std::filesystem::create_directories(Dir / "ToolsPresets");
    std::filesystem::current_path(Dir.Path());
    // Saved settings: a damaged target file and a colour map.
    const std::string damaged = Dir / "target.obj";
    morv_test::WriteTextFile(damaged, "v 0 0 0\nv 1 0 0\nf 1 2 9\n");
    Tool.Params.MeshName.Assign(damaged.c_str());
    Tool.Params.ColorMap.Assign((Dir / "c.png").c_str());
    Tool.SaveState();
    // The dialog confirmed as it is, then the box about the file.
    A::Script({{A::kEnter}, {A::kEnter}});
    // The result is 0 although no map is written, whereas a cancelled dialog gives a nonzero
    // value; the return value therefore does not tell whether a bake took place.
    EXPECT_EQ(Tool.PerformTextureBaking(static_cast<const char*>(nullptr)), 0);
    // Go back before the checks: a failing ASSERT leaves the function at once and would keep the
    // process in the temporary folder.
    std::filesystem::current_path(cwd);
    ASSERT_EQ(A::Texts().size(), 2u);
    EXPECT_NE(A::Texts()[1].find(damaged), std::string::npos) << A::Texts()[1];
    EXPECT_FALSE(Exists(Dir / "c.png")) << "no map of another mesh under the user's names";
}

TEST_F(BakeMeshFile, CancellingTheDialogBakesNothingAndKeepsTheSavedSettings) {
    const std::string cwd = std::filesystem::current_path().string();
    std::filesystem::create_directories(Dir / "ToolsPresets");
    std::filesystem::current_path(Dir.Path());
    Tool.Params.ColorMap.Assign((Dir / "c.png").c_str());
    Tool.SaveState();
    // The callback changes the dialog's object while it is open, as a user would, and Escape then
    // discards it. The cast passes over objects of other classes.
    A::Script({{A::kEscape, [](BaseClass* o) {
                    if (auto* p = dynamic_cast<BakeParams*>(o)) p->TexSizeX = 4;
                }}});
    EXPECT_NE(Tool.PerformTextureBaking(static_cast<const char*>(nullptr)), 0);
    // A second tool starts from the class defaults, where TexSizeX is 1. Reading 0 below thus
    // shows both that the file was loaded and that the 4 entered in the dialog did not reach it.
    BakeTextureTool other;
    other.LoadState();
    std::filesystem::current_path(cwd);
    EXPECT_EQ(other.Params.TexSizeX, 0) << "the values entered before Cancel are not saved";
    EXPECT_FALSE(Exists(Dir / "c.png"));
}

} // namespace
