// Files written here as other programs read them, and damaged files cut short.
#include "MeshTestFiles.h"

#include "framework/meshes/cMeshIO.h"

#include <gtest/gtest.h>
#include <regex>

using comms::cMeshConatainer;
using comms::cMeshIO;
using meshtest::LogMark;
using meshtest::TempDir;

namespace {

// Returns the first number that follows the name and a colon in the text, or -1 if there is none.
// For example "Faces:   4" asked for "Faces" gives 4. The -1 equals no expected count, so a report
// that lacks the field fails the comparison and is printed.
int Field(const std::string& text, const char* name) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(std::string(name) + ":\\s*([0-9]+)"))) return -1;
    return std::stoi(m[1]);
}

} // namespace

TEST(MeshFilesOutside, AnIndependentReaderCountsTheSame) {
    if (!meshtest::HasTool("assimp")) GTEST_SKIP() << "assimp (assimp-utils) is not installed";
    TempDir dir;
    cMeshConatainer* m = meshtest::TwoObjectMesh();
    for (const char* name : {"t.obj", "t.stl", "t.ply"}) {
        ASSERT_TRUE(cMeshIO::SaveMesh(*m, dir.File(name).c_str()));
        int status = 0;
        const std::string info = meshtest::Run("assimp info " + dir.File(name), &status);
        ASSERT_EQ(status, 0) << info;
        // The reader triangulates: the quad and the two triangles are four faces.
        EXPECT_EQ(Field(info, "Faces"), 4) << name << "\n" << info;
        EXPECT_EQ(Field(info, "Vertices"), 8) << name << "\n" << info;
    }
    delete m;
}

TEST(MeshFilesOutside, CutFilesLoadNothingHalfWay) {
    TempDir dir;
    cMeshConatainer* m = meshtest::TwoObjectMesh();
    for (const char* name : {"c.obj", "c.stl", "c.ply"}) {
        ASSERT_TRUE(cMeshIO::SaveMesh(*m, dir.File(name).c_str()));
        const std::string bytes = meshtest::Read(dir.File(name));
        // Skipping the first letter of the name turns "c.obj" into "cut.obj". The extension has to
        // survive because the codec is chosen by it.
        const std::string cut = dir.File((std::string("cut") + (name + 1)).c_str());
        // Running k from 1 to 15 leaves out both the empty file and the whole one.
        for (int k = 1; k < 16; ++k) {
            meshtest::Write(cut, bytes.substr(0, bytes.size() * k / 16));
            LogMark mark;
            cMeshConatainer* got = cMeshIO::LoadMesh(cut.c_str());
            // A successful load logs a line too, so it is taken off the lines that quote the path.
            // Zero then means that nothing but success was reported.
            const int naming = mark.Lines("\"" + cut + "\"") - mark.Lines("Loaded mesh file");
            if (std::string(name) == "c.obj" && got != nullptr) {
                // A text file cut between statements is a smaller, sound mesh.
                EXPECT_EQ(naming, 0) << k;
                EXPECT_GE(got->Positions.Count(), 0);
                for (int i = 0; i < got->Raw.Count(); i += got->Raw[i][0] + 1)
                    for (int c = 1; c <= got->Raw[i][0]; ++c) EXPECT_LT(got->Raw[i + c][0], got->Positions.Count());
            } else {
                // An OBJ load that was refused lands here as well and passes; for STL and PLY a
                // refusal is the only accepted result.
                EXPECT_EQ(got, nullptr) << name << " " << k;
                EXPECT_LE(mark.Lines("cMesh"), 2) << mark.Since();
            }
            delete got;
        }
    }
    delete m;
}
