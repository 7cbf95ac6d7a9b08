// Importing a model without texture coordinates with the full unwrap chosen: the reader reaches
// the unwrap through the hook the start-up installs, and the cube comes in with one UV set of six
// islands apart inside the unit square.
#include "tests/ABF/unwrap/PaintMeshBuild.h"
#include "tests/tools/io/SceneFileFixture.h"

#include "tools/io/ImportQuestionHooks.h"
#include "tools/io/ModelImports.h"
#include "tools/io/ModelReadHooks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace unwraptest;

const char* kCube =
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";

// The import question answered with the full unwrap, no smoothing, the faces as they are.
int ChooseFullUnwrap(float& resolution, bool&, float&, bool& preserve, int&, int&, PolyMesh*) {
    resolution = 0.002f;
    preserve = true;
    return 3;
}

class FullUnwrapImport : public scenetest::SceneFile {
protected:
    void SetUp() override {
        SceneFile::SetUp();
        kept = ImportQuestionHooks::AskAboutUV;
        ImportQuestionHooks::AskAboutUV = ChooseFullUnwrap;
    }
    void TearDown() override {
        ImportQuestionHooks::AskAboutUV = kept;
        SceneFile::TearDown();
    }
    int (*kept)(float&, bool&, float&, bool&, int&, int&, PolyMesh*) = nullptr;
};

TEST_F(FullUnwrapImport, ACubeWithoutUVsReadAsOBJGetsSixIslandsApart) {
    ASSERT_NE(ModelReadHooks::PerformFullUnwrap, nullptr) << "the start-up installs the unwrap";
    const std::string path = Path("cube.obj");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << kCube;
    ASSERT_TRUE(ReadObj(PMS, path.c_str(), false, nullptr, false));
    ASSERT_EQ(PMS.Faces.NValues, 6);
    EXPECT_EQ(PMS.UVSets.NValues, 1);
    EXPECT_EQ(PMS.RenderTargets.NValues, 1);
    const std::vector<std::vector<int>> islands = IslandsByCorners(PMS);
    ASSERT_EQ(islands.size(), 6u);
    std::vector<UVBox> boxes;
    for (const auto& island : islands) {
        boxes.push_back(BoxOf(PMS, island));
        EXPECT_GT(boxes.back().Width(), 0.05f);
        EXPECT_GT(boxes.back().Height(), 0.05f);
        EXPECT_GE(boxes.back().u0, 0.0f);
        EXPECT_GE(boxes.back().v0, 0.0f);
        EXPECT_LE(boxes.back().u1, 1.0f);
        EXPECT_LE(boxes.back().v1, 1.0f);
    }
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << i << " " << j;
    EXPECT_EQ(LogSince().find("not available yet"), std::string::npos) << LogSince();
}

} // namespace
