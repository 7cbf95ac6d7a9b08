// The surface export as the user drives it, through its real dialogs: the layer menu's export
// of a scaled layer as binary STL, the decimated export at the asked percentage, and a file
// that cannot be written.
#include "MC/surface/HalfEdgeMesh.h"
#include "MC/surface/VoxMeshExport.h"
#include "framework/meshes/MeshCodecsInstall.h"
#include "framework/meshes/cMeshIO.h"
#include "MC/surface/DecimationParams.h"
#include "MC/volume/VolumeExportHooks.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/Main.h"
#include "framework/platform/cDialogScript.h"
#include "framework/platform/cIO.h"
#include "tests/MC/surface/MeshDistance.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/LayerTreeFixture.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>

namespace {

using A = ModalAnswers;
using V = comms::cVec3;

// In voxels, about the centre 32, so the ball reaches from 8 to 56 along each axis. The layer's
// scaling by 2 turns that into radius 48 about 64, the numbers the STL test checks.
constexpr float kRadius = 24;

// The output of a command, or "" when it cannot be run.
std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        // Appends exactly the n bytes each read returned, so a short read is handled like a full
        // one; the loop ends when a read gives 0.
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

// Walks Raw in steps of four records: a polygon header, then three corner records whose first
// number indexes Positions. It holds for meshes made of triangles; one polygon with another corner
// count would put the later steps out of phase.
std::vector<surftest::Triangle> Triangles(const comms::cMeshConatainer& mesh) {
    std::vector<surftest::Triangle> out;
    for (int at = 0; at + 3 < mesh.Raw.Count(); at += 4)
        out.push_back({mesh.Positions[mesh.Raw[at + 1][0]], mesh.Positions[mesh.Raw[at + 2][0]],
                       mesh.Positions[mesh.Raw[at + 3][0]]});
    return out;
}

class ExportDialogs : public VoxelScene {
protected:
    // A skip here still lets TearDown run. It leaves `source` empty, and that is how TearDown
    // knows the source folder was never replaced.
    void SetUp() override {
        VoxelScene::SetUp();
        if (!A::Start()) GTEST_SKIP() << "no display";
        // The user folder and the files the widgets log to live in a folder of the program's own.
        static TempFolder work("morv_export");
        // Saved before the replacement in the next line, since the setting is global and TearDown
        // has to put it back.
        source = comms::cIO::GetDefaultSourceFolder().ToCharPtr();
        comms::cIO::SetDefaultSourceFolder(work.Path().c_str());
        if (cMain_WorkPath.IsEmpty()) cMain_WorkPath = work.Path().c_str();
        // Stands in for the system's file dialog: the path comes from the script's "file" answer.
        // With no such answer it returns false and leaves the path as it was. The lambda captures
        // nothing, as the script is reached through static calls.
        VolumeExportHooks::ShowFileDialog = [](bool, const char* const*, int, const char*, const char*, const char*,
                                               DString& path) {
            comms::cStr answer;
            if (!comms::cDialogScript::Answer("file", &answer)) return false;
            path.Assign(answer.ToCharPtr());
            return true;
        };
        ball = NewVolume("Ball");
        surftest::MakeSphere(*ball, 32, kRadius, 0, 7);
        ball->UpdateMesh(false);
        layer = NewLayer(&RootVTree, ball);
        // The scale sits on the layer and not in the voxels, so an exporter that ignored the
        // layer's matrix would write a ball of radius 24 about 32.
        layer->SetMatrix(comms::cMat4().Scaling(2));
    }
    void TearDown() override {
        A::Stop();
        comms::cDialogScript::ClearScript();
        // The hook is global and would otherwise stay set for tests that run later in the same
        // program.
        VolumeExportHooks::ShowFileDialog = nullptr;
        if (!source.empty()) comms::cIO::SetDefaultSourceFolder(source.c_str());
        VoxelScene::TearDown();
    }
    std::string source;
    // The layer menu's "export" with a scripted file name and "no" to simplifying.
    void ExportAsStl(const std::string& path) {
        // Both answers have to be queued before ExportObject, because its dialogs open while that
        // call is still running. Escape is the "no" to simplifying, which leaves the polygon count
        // at the volume's own.
        comms::cDialogScript::ScriptAnswers({path.c_str()});
        A::Script({{A::kEscape}});
        layer->ExportObject();
    }
    VolumeObject* ball = nullptr;
    VoxTreeBranch* layer = nullptr;
};

TEST_F(ExportDialogs, AScaledLayerExportsAsStlAtItsSize) {
    const std::string path = folder + "/ball.stl";
    ExportAsStl(path);
    ASSERT_EQ(A::Texts().size(), 1u) << "the question whether to simplify";
    const int n = ball->GetPolycount();
    ASSERT_GT(n, 1000);
    const std::string file = morv_test::ReadTextFile(path);
    // Binary STL is an 80-byte header, a 4-byte triangle count and 50 bytes per triangle: twelve
    // floats and a 2-byte attribute. 1000 triangles would thus give 84 + 50000 = 50084 bytes, so a
    // missing or extra record shows in the size alone.
    ASSERT_EQ(file.size(), 84u + 50u * static_cast<unsigned>(n));
    unsigned count = 0;
    std::memcpy(&count, file.data() + 80, 4);
    EXPECT_EQ(count, static_cast<unsigned>(n));
    float worst = 0;
    for (int f = 0; f < n; ++f)
        for (int k = 1; k <= 3; ++k) {
            float c[3];
            // A record starts with its normal, so k runs from 1: the corners sit 12, 24 and 36
            // bytes in. The floats are not aligned to four bytes in the file, hence the copy
            // instead of a cast.
            std::memcpy(c, file.data() + 84 + 50 * f + 12 * k, 12);
            worst = std::max(worst, std::fabs((V(c[0], c[1], c[2]) - V(64, 64, 64)).Length() - 2 * kRadius));
        }
    EXPECT_LT(worst, 1.0f) << "every corner at twice the radius about twice the centre";
    const std::string info = CommandOutput("assimp info '" + path + "' 2>&1");
    std::smatch faces;
    if (info.empty()) GTEST_SKIP() << "assimp is not installed";
    ASSERT_TRUE(std::regex_search(info, faces, std::regex("Faces:\\s*([0-9]+)"))) << info;
    // A reader independent of this program has to count the same faces as the header states.
    EXPECT_EQ(std::stoi(faces[1]), n);
}

TEST_F(ExportDialogs, DecimationToAQuarterStaysOnTheSurface) {
    VolumeObject::SetCur(layer);
    comms::cMeshConatainer full, reduced;
    ASSERT_TRUE(ball->ToRawMesh(true, true, &full, comms::cMat4::Identity, false, 0));
    // The last argument is the share to remove, so 0.75 keeps a quarter. A mesh of 4000 triangles
    // has to come out at 1000, give or take 40.
    ASSERT_TRUE(ball->ToRawMesh(true, true, &reduced, comms::cMat4::Identity, true, 0.75f));
    const int n = full.Raw.Count() / 4, kept = reduced.Raw.Count() / 4;
    EXPECT_EQ(n, ball->GetPolycount());
    EXPECT_NEAR(kept, n / 4.0, n / 100.0);
    // Measured from the reduced mesh to the full one. Halving the result turns world units back
    // into voxels, so the limit is half a voxel on average.
    const surftest::MeshDistance original(Triangles(full), 4);
    // World units are two voxels.
    EXPECT_LT(original.MeanDistanceOf(Triangles(reduced)) / 2, 0.5f);
}

TEST_F(ExportDialogs, TheAskedPercentageIsShownAndRemembered) {
    comms::cMeshConatainer first;
    ball->ToRawMesh(true, true, &first, comms::cMat4::Identity, true, 0.75f);  // asks nothing
    EXPECT_TRUE(A::Texts().empty());
    const int n = ball->GetPolycount();
    // Static so that the script's callbacks can write to it without capturing anything.
    static float shown;
    A::Script({{A::kEnter, [](BaseClass* o) {
                    auto* p = static_cast<DecimationParams*>(o);
                    shown = p->ReductionPercent;
                    p->ReductionPercent = 40;
                }}});
    comms::cMeshConatainer second;
    // A share of 0 makes the call ask for the percentage, where the 0.75 above was taken without a
    // dialog. The callback reads the shown value first and then overwrites it with 40, which Enter
    // accepts.
    ASSERT_TRUE(ball->ToRawMesh(true, true, &second, comms::cMat4::Identity, true, 0));
    ASSERT_EQ(A::Objects().size(), 1u);
    // The dialog edits the global object itself, not a copy, which is why the chosen value is
    // still there for the next export.
    EXPECT_EQ(A::Objects()[0], &DecParams);
    EXPECT_FLOAT_EQ(shown, 75) << "the last percentage used";
    EXPECT_EQ(DecParams.CurrentPolycount, n);
    // Removing 40 percent leaves 60: 4000 triangles become 2400, within 40.
    EXPECT_NEAR(second.Raw.Count() / 4, n * 0.6, n / 100.0);
    // Cancelled: nothing is removed, and the percentage shown next is still the chosen one.
    A::Script({{A::kEscape, [](BaseClass* o) { shown = static_cast<DecimationParams*>(o)->ReductionPercent; }}});
    comms::cMeshConatainer third;
    // Cancelling is not a failure: the call still returns true and fills the container with the
    // full mesh.
    ASSERT_TRUE(ball->ToRawMesh(true, true, &third, comms::cMat4::Identity, true, 0));
    EXPECT_FLOAT_EQ(shown, 40);
    EXPECT_EQ(third.Raw.Count() / 4, n);
}

TEST_F(ExportDialogs, TheRoomExportWritesModelsThroughTheCodecsAndStlDirectly) {
    // Needed before the export and the reload below, which both find the OBJ format through the
    // installed codecs.
    comms::InstallMeshCodecs();
    CurVObj = ball;
    const int n = ball->GetPolycount();
    // A model format asks for the percentage only; the shown one is kept.
    const std::string obj = folder + "/ball.obj";
    A::Script({{A::kEnter}});
    ExportVoxMesh(true, obj.c_str());
    ASSERT_EQ(A::Objects().size(), 1u);
    // Enter accepts whatever percentage the global object holds, which may come from an earlier
    // test. The expected share is therefore worked out from it: 75 would give 0.25.
    const float kept = 1 - DecParams.ReductionPercent / 100;
    std::unique_ptr<comms::cMeshConatainer> back(comms::cMeshIO::LoadMesh(obj.c_str()));
    ASSERT_NE(back, nullptr);
    EXPECT_NEAR(back->GetPolyCount(), n * kept, n / 100.0 + 2);
    // STL, not simplified: every volume of the list, written from the cell meshes.
    VolumeObject* second = NewVolume("Second");
    surftest::MakeSphere(*second, 20, 10, 0, 4);
    second->UpdateMesh(false);
    const std::string stl = folder + "/all.stl";
    A::Script({{A::kEscape}});
    ExportVoxMesh(false, stl.c_str());
    // One header and one count cover both volumes: the triangle counts add up, the 84 bytes appear
    // once.
    EXPECT_EQ(morv_test::ReadTextFile(stl).size(), 84u + 50u * static_cast<unsigned>(n + second->GetPolycount()));
}

TEST_F(ExportDialogs, AnStlThatCannotBeWrittenKeepsTheEarlierFile) {
    const std::string path = folder + "/kept.stl";
    { std::ofstream(path) << "earlier"; }
    // The file beside it, into which the export writes first, cannot be made.
    std::filesystem::create_directory(path + ".tmp");
    // A directory now holds the temporary name, so opening a file there fails. The earlier
    // contents survive because the target is not touched until the temporary file is complete.
    ExportAsStl(path);
    EXPECT_EQ(morv_test::ReadTextFile(path), "earlier");
    EXPECT_TRUE(Told(path)) << "the failure names the file";
    std::filesystem::remove(path + ".tmp");
    // The helper queues its answers again, as the first attempt used them up. The directory has to
    // be gone by now, or this export would fail in the same way.
    ExportAsStl(path);
    EXPECT_EQ(morv_test::ReadTextFile(path).size(), 84u + 50u * static_cast<unsigned>(ball->GetPolycount())) << "written once it can be";
}

} // namespace
