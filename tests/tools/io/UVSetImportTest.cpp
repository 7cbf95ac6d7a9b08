// The UV set import: the subdivision levels that fit the imported layout to the mesh, the
// matching of smoothed coordinates corner by corner, and the fit checks and questions of the
// import through its real boxes.
#include "tests/MC/volume/ModalAnswers.h"

#include "framework/meshes/MeshCodecsInstall.h"
#include "paint/mesh/PaintMeshDialogs.h"
#include "paint/mesh/PolyMesh.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "tests/support/TempFolder.h"
#include "tools/io/ModelImports.h"
#include "tools/io/UVSetImport.h"
#include "ui/tools/StdButtons.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using A = ModalAnswers;

TEST(UVSubdivisionLevels, FollowTheFaceCountsOfTheMesh) {
    struct Case {
        int Faces, Corners, Scene, Want;
    };
    const Case cases[] = {
        {1000, 4000, 1000, 0},    // the same quads: no subdivision
        {1000, 4000, 4000, 1},
        {1000, 4000, 16000, 2},   // subdivided twice at import
        {10, 30, 30, 1},          // triangles subdivided once: one face per corner
        {10, 30, 120, 2},
        {10, 30, 100, -1},        // no number of levels fits
        {1000, 4000, 999, -1},    // more faces than the mesh
        {0, 0, 10, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UVSubdivisionLevels(c.Faces, c.Corners, c.Scene), c.Want) << c.Faces << " " << c.Scene;
}

// A corner record at position `pos` with current (u, v) and base (u0, v0).
void AddCorner(PolyMesh& m, int pos, float u, float v, float u0, float v0) {
    VertexUV c{};
    c.PosIndex = pos;
    c.u = u;
    c.v = v;
    c.U0 = u0;
    c.V0 = v0;
    m.AddVertexUV(&c);
}

TEST(MatchSmoothedUVs, EachCornerTakesTheIslandNearestItsOwnCoordinate) {
    PolyMesh scene, imported;
    for (int i = 0; i < 3; ++i) {
        scene.AddVertexPos(comms::cVec3(float(i), 0, 0));
        imported.AddVertexPos(comms::cVec3(float(i), 0, 0));
    }
    // Position 0 is a seam: two corners in different islands.
    AddCorner(scene, 0, 0.1f, 0.1f, 0, 0);
    AddCorner(scene, 0, 0.9f, 0.9f, 0, 0);
    AddCorner(scene, 2, 0.4f, 0.6f, 0, 0);  // nothing imported at position 2
    AddCorner(imported, 0, 0.7f, 0.7f, 0.88f, 0.9f);
    AddCorner(imported, 0, 0.2f, 0.2f, 0.12f, 0.1f);
    AddCorner(imported, 0, 0.3f, 0.3f, 0.12f, 0.1f);  // equally near: the first wins
    AddCorner(imported, 1, 0.5f, 0.5f, 0.5f, 0.5f);
    MatchSmoothedUVs(scene, imported, 0, 2);
    const float want[3][2] = {{0.2f, 0.2f}, {0.7f, 0.7f}, {0.4f, 0.6f}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(scene.UVVerts[i].u, want[i][0]) << i;
        EXPECT_FLOAT_EQ(scene.UVVerts[i].v, want[i][1]) << i;
        EXPECT_FLOAT_EQ(scene.UVVerts[i].U0, want[i][0]) << i;
        EXPECT_FLOAT_EQ(scene.UVVerts[i].V0, want[i][1]) << i;
    }
}

// The scene mesh: two quads side by side (six positions) with 2 x 2 grids, as imported.
struct UVSetImport : ::testing::Test {
    TempFolder folder{"morv_uvset"};

    void SetUp() override {
        if (!A::Start()) GTEST_SKIP() << "no display";
        InitStdButtons();
        comms::InstallMeshCodecs();
        meshtest::BuildGrid(PMS, 2, 1, 2);
    }
    void TearDown() override {
        A::Stop();
        PMS.Clear(false);
    }
    // An OBJ with `positions` positions of the grid and the faces given.
    std::string Obj(int positions, const std::string& faces) {
        const std::string path = folder / "uv.obj";
        std::ofstream out(path);
        for (int k = 0; k < positions; ++k) out << "v " << k % 3 << " " << k / 3 << " 0\n";
        out << "vt 0 0\nvt 0.5 0\nvt 1 0\nvt 0 1\nvt 0.5 1\nvt 1 1\n" << faces;
        return path;
    }
    static std::string Texts() {
        std::string all;
        for (const std::string& t : A::Texts()) all += t;
        return all;
    }
};

TEST_F(UVSetImport, AModelThatDoesNotFitIsRefusedAndChangesNothing) {
    struct Case {
        int Positions;
        std::string Faces;
    };
    const Case cases[] = {
        {6, "f 1/1 2/2 5/5 4/4\n"},                          // one face fewer
        {7, "f 1/1 2/2 5/5 4/4\nf 2/2 3/3 6/6 5/5\n"},     // more positions than the mesh
    };
    for (const Case& c : cases) {
        A::Texts().clear();
        A::Script({{A::kEnter}});
        EXPECT_FALSE(ImportUVSet(PMS, Obj(c.Positions, c.Faces).c_str())) << c.Positions;
        EXPECT_NE(Texts().find(TextManager::GetText("INCORRECT_UV_INPUT")), std::string::npos) << c.Positions;
        EXPECT_EQ(PMS.Faces.NValues, 2);
        EXPECT_FLOAT_EQ(PMS.UVVerts[1].u, 0.5f);
    }
}

TEST_F(UVSetImport, AFittingModelAsksForTheSmoothingAndMarksEveryFace) {
    for (unsigned key : {A::kEnter, A::kEscape}) {
        PMS.DirtyFaces.reset();
        A::Texts().clear();
        A::Script({{key, [](BaseClass* o) { EXPECT_NE(dynamic_cast<uv_smoothing*>(o), nullptr); }}});
        EXPECT_TRUE(ImportUVSet(PMS, Obj(6, "f 1/1 2/2 5/5 4/4\nf 2/2 3/3 6/6 5/5\n").c_str()));
        EXPECT_NE(Texts().find(TextManager::GetText("SELECT_SMOOTHING")), std::string::npos);
        int dirty = 0;
        for (unsigned f = 0; f < 2; ++f) dirty += PMS.DirtyFaces[f] != nullptr ? 1 : 0;
        EXPECT_EQ(dirty, 2) << key;
    }
}

TEST_F(UVSetImport, AnUnreadableFileIsRefusedWithoutAQuestion) {
    EXPECT_FALSE(ImportUVSet(PMS, (folder / "missing.obj").c_str()));
    EXPECT_TRUE(A::Texts().empty());
}

} // namespace
