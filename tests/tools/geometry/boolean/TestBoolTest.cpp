// The file entry: two PLY files of the working folder become their union, which an independent
// reader takes as it stands; missing or damaged inputs are refused by name and nothing is written.
#include "tests/tools/geometry/boolean/BoolFixtures.h"

#include "framework/platform/Main.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cLog.h"
#include "tests/framework/meshes/MeshTestFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Offsets of the second cube whose corners fall on whole units once scaled: the cut is exact.
const dVector kShift(0.5, 0.125, 0.25);
const double kUnion = 128.0 * 128 * 128 * (2 - 0.5 * 0.875 * 0.75);

// The working folder and the user folder point at folders of the test's own while it runs.
class TestBoolFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(work.Path().empty());
        ASSERT_FALSE(user.Path().empty());
        old = fs::current_path();
        fs::current_path(work.Path());
        saved = cMain_WorkPath;
        cMain_WorkPath = user.Path().c_str();
    }
    void TearDown() override {
        fs::current_path(old);
        cMain_WorkPath = saved;
    }
    // The unit cube moved by d, as a PLY file of the working folder.
    void WriteCube(const char* name, dVector d) {
        BasicMesh m;
        booltest::Box(m, 1, d);
        m.WriteToPly((work / name).c_str());
    }
    void WriteText(const char* name, const std::string& text) { std::ofstream(work / name, std::ios::binary) << text; }
    bool Written() { return fs::exists(work / "!rt.ply"); }
    // Runs the entry on a unit cube and its copy moved by `kShift`; reads back what it wrote.
    void UnionOfCubes(BasicMesh& rt) {
        WriteCube("!arg1.ply", dVector(0, 0, 0));
        WriteCube("!arg2.ply", kShift);
        TestBool();
        ASSERT_TRUE(Written());
        ASSERT_TRUE(rt.ReadFromPly((work / "!rt.ply").c_str()));
    }
    static std::string Log() { return comms::cLog::GetLog()->ToCharPtr(); }

    TempFolder work{"morv_bool_work"}, user{"morv_bool_user"};
    fs::path old;
    comms::cStr saved;
};

TEST_F(TestBoolFiles, WritesTheUnionOfTheTwoFiles) {
    BasicMesh rt;
    UnionOfCubes(rt);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(booltest::Closed(rt));
    EXPECT_NEAR(booltest::Volume(rt), kUnion, kUnion * 1e-6);
    // The inputs stay as they were.
    BasicMesh in;
    ASSERT_TRUE(in.ReadFromPly((work / "!arg2.ply").c_str()));
    EXPECT_NEAR(booltest::Volume(in), 1, 1e-6);
}

TEST_F(TestBoolFiles, MissingOrDamagedInputsAreRefusedByName) {
    const std::string header = "ply\nformat ascii 1.0\nelement vertex 3\nproperty float32 x\nproperty float32 y\n"
                               "property float32 z\nelement face 1\nproperty list uint8 int32 vertex_indices\nend_header\n";
    struct Case {
        const char* name;
        const char* file;      // the input that is bad
        std::string content;   // empty: the file is missing
    } cases[] = {
        {"first missing", "!arg1.ply", ""},
        {"second missing", "!arg2.ply", ""},
        {"more vertices claimed than held", "!arg1.ply",
         "ply\nformat ascii 1.0\nelement vertex 4000000\nproperty float32 x\nproperty float32 y\n"
         "property float32 z\nelement face 1\nproperty list uint8 int32 vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"},
        {"a face beyond the vertices", "!arg2.ply", header + "0 0 0\n1 0 0\n0 1 0\n3 0 1 3\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        WriteCube("!arg1.ply", dVector(0, 0, 0));
        WriteCube("!arg2.ply", kShift);
        fs::remove(work / k.file);
        if (!k.content.empty()) WriteText(k.file, k.content);
        const std::size_t logged = Log().size();
        TestBool();
        EXPECT_FALSE(Written());
        EXPECT_NE(Log().substr(logged).find(k.file), std::string::npos) << Log().substr(logged);
    }
}

// A box and a sphere whose cut goes beyond one local triangulation: the message box says the
// boolean could not be made, and the inputs and an earlier result stay as they were.
TEST_F(TestBoolFiles, AUnionThatCannotBeMadeIsSaidInABoxAndWritesNothing) {
    BasicMesh sphere;
    booltest::Sphere(sphere, dVector(0.2524, 0.7013, 0.9422), 0.15, 40, 20);
    sphere.WriteToPly((work / "!arg2.ply").c_str());
    WriteCube("!arg1.ply", dVector(0, 0, 0));
    WriteText("!rt.ply", "an earlier result");
    const std::string arg1 = meshtest::Read(work / "!arg1.ply");
    const std::string arg2 = meshtest::Read(work / "!arg2.ply");
    comms::cMessageBoxHost::ScriptAnswers({1});
    const std::size_t logged = Log().size();
    TestBool();
    comms::cMessageBoxHost::ClearScript();
    EXPECT_NE(Log().substr(logged).find("BOOL_NOT_MADE"), std::string::npos) << Log().substr(logged);
    EXPECT_EQ(meshtest::Read(work / "!rt.ply"), "an earlier result");
    EXPECT_EQ(meshtest::Read(work / "!arg1.ply"), arg1);
    EXPECT_EQ(meshtest::Read(work / "!arg2.ply"), arg2);
}

TEST_F(TestBoolFiles, BlenderReadsTheUnionWithTheSameCounts) {
    if (!meshtest::HasTool("blender")) GTEST_SKIP() << "blender is not installed";
    BasicMesh rt;
    UnionOfCubes(rt);
    if (HasFatalFailure()) return;
    meshtest::TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    int status = -1;
    const std::string out = meshtest::RunBlender(dir, "read",
                                                 "import bpy, sys\n"
                                                 "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
                                                 "bpy.ops.import_mesh.ply(filepath=sys.argv[-1])\n"
                                                 "m = bpy.context.selected_objects[0].data\n"
                                                 "print('COUNTS %d %d' % (len(m.vertices), len(m.polygons)))\n",
                                                 "'" + (work / "!rt.ply") + "'", &status);
    ASSERT_EQ(status, 0) << out;
    const std::string expected = "COUNTS " + std::to_string(meshtest::Count(rt)) + " " + std::to_string(meshtest::TriCount(rt));
    EXPECT_NE(out.find(expected), std::string::npos) << out;
}

} // namespace
