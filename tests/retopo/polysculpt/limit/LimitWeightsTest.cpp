// The numerical limit stencil of a double cone, and the cone it writes to the user folder.
#include "tests/framework/meshes/MeshTestFiles.h"

#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/Main.h"
#include "retopo/polysculpt/limit/LimitSurface.h"
#include "retopo/polysculpt/subdiv/SubdWeights.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using namespace meshtest;

// Runs CreateLimitWeights and checks the weights it returns and the mesh file it leaves behind.
// SetUp points the global work path at a temporary folder, so the file lands there, and TearDown
// puts the saved path back while that folder object still exists. The result packs the diagonal
// weight in x, the edge weight in y and the centre weight in z.
class LimitWeights : public testing::Test {
protected:
    void SetUp() override {
        saved = cMain_WorkPath;
        cMain_WorkPath = dir.path.c_str();
    }
    void TearDown() override { cMain_WorkPath = saved; }
    TempDir dir;
    comms::cStr saved;
};

TEST_F(LimitWeights, CreateLimitWeightsOfValenceFour) {
    // An arbitrary value that the call has to leave in place; the test then sets the global to 0
    // itself.
    ctclK = 0.25f;
    const comms::cVec3 w = CreateLimitWeights(4);
    EXPECT_EQ(ctclK, 0.25f);
    ctclK = 0.0f;
    EXPECT_NEAR(w.x, 0.0238, 5e-4);  // diagonal
    EXPECT_NEAR(w.y, 0.0630, 5e-4);  // edge
    EXPECT_NEAR(w.z, 0.6528, 5e-4);  // centre
    EXPECT_NEAR(w.z + 4 * w.y + 4 * w.x, 1.0, 1e-4);

    const std::string path = dir.File("Temp/mesh0.obj");
    ASSERT_TRUE(std::filesystem::exists(path));
    std::unique_ptr<comms::cMeshConatainer> cone(comms::cMeshIO::LoadMesh(path.c_str()));
    ASSERT_NE(cone, nullptr);
    // Ten positions fit two apexes over a shared ring of four edge and four diagonal points, with
    // four polygons at each apex.
    EXPECT_EQ(cone->Positions.Count(), 10);
    EXPECT_EQ(cone->GetPolyCount(), 8);
    if (HasTool("assimp")) {
        int status = 0;
        const std::string info = meshtest::Run("assimp info '" + path + "' -r", &status);
        EXPECT_EQ(status, 0) << info;
        const std::size_t at = info.find("Faces:");
        ASSERT_NE(at, std::string::npos) << info;
        // Skips the six characters of "Faces:"; stoi passes over the blanks that follow.
        EXPECT_EQ(std::stoi(info.substr(at + 6)), 8) << info;
    }
}

TEST_F(LimitWeights, LimitWeightsDifferFromTheTableByValence) {
    // K = -1 weights of valence 3 and 5: centre, edge and diagonal still sum to 1 over a ring.
    for (int n : {3, 5}) {
        const comms::cVec3 w = CreateLimitWeights(n);
        EXPECT_NEAR(w.z + n * w.y + n * w.x, 1.0, 1e-4) << n;
        EXPECT_GT(w.z, w.y) << n;
        EXPECT_GT(w.y, w.x) << n;
    }
}

} // namespace
