// The model subdivision as the program wires it at start-up: a container read into a paint mesh,
// smoothed there and read back (shape, counts, object and surface names, dropped texture
// coordinates), the round trip without levels, a damaged container, and the voxel tool's
// subdivide button on the merge model opened from a file.
#include "tests/app/StartedProgram.h"

#include "MC/tool/RawMeshHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "framework/core/CoreHooks.h"
#include "framework/meshes/cMeshConatainer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using Record = comms::cVec<int, 3>;
using T = VoxelSculptTool;

// A cube of corners (+-1, +-1, +-1) with texture coordinates, two objects of three faces each
// ("top" moved away, "bottom" scaled) and two named surfaces; no normals (one is computed per
// vertex, so every edge is soft).
std::unique_ptr<comms::cMeshConatainer> Cube() {
    auto m = std::make_unique<comms::cMeshConatainer>();
    for (int i = 0; i < 8; ++i) m->Positions.Add(comms::cVec3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f));
    for (const comms::cVec2& t : {comms::cVec2(0, 0), comms::cVec2(1, 0), comms::cVec2(1, 1), comms::cVec2(0, 1)})
        m->TexCoords.Add(t);
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (int f = 0; f < 6; ++f) {
        m->Raw.Add(Record(4, f % 2, f / 3));
        for (int k = 0; k < 4; ++k) m->Raw.Add(Record(quads[f][k], k, -1));
    }
    for (const char* name : {"top", "bottom"}) {
        comms::cMeshConatainer::Object o;
        o.Name = name;
        o.Transform = comms::cMat4().Translation(comms::cVec3(5, 6, 7));
        m->Objects.Add(o);
        comms::cSurface s;
        s.Name = std::string(name) == "top" ? "skin" : "bone";
        m->Materials.Add(s);
    }
    return m;
}

int Quads(const comms::cMeshConatainer& m) {
    int quads = 0;
    for (int at = 0; at < m.Raw.Count(); at += m.Raw[at][0] + 1) quads += m.Raw[at][0] == 4 ? 1 : 0;
    return quads;
}

// The positions of the smoothed cube sorted by kind: 8 old corners at 5/9, 12 edge points with
// two coordinates at 3/4 and 6 face points at the face centres.
void ExpectSmoothedCube(const comms::cMeshConatainer& m) {
    int corners = 0, edges = 0, faces = 0;
    for (int i = 0; i < m.Positions.Count(); ++i) {
        int at59 = 0, at34 = 0, at1 = 0, at0 = 0;
        for (int k = 0; k < 3; ++k) {
            const float a = std::fabs(m.Positions[i][k]);
            at59 += std::fabs(a - 5.f / 9.f) < 1e-5f;
            at34 += std::fabs(a - 0.75f) < 1e-5f;
            at1 += std::fabs(a - 1.f) < 1e-5f;
            at0 += a < 1e-5f;
        }
        corners += at59 == 3;
        edges += at34 == 2 && at0 == 1;
        faces += at1 == 1 && at0 == 2;
    }
    EXPECT_EQ(corners, 8);
    EXPECT_EQ(edges, 12);
    EXPECT_EQ(faces, 6);
}

class MeshSubdivisionEndToEnd : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(StartProgramIn(temp.Path()), nullptr); }
    void TearDown() override {
        m_VoxelSculptTool.ClearMeshes();
        ASSERT_EQ(chdir("/"), 0);
    }
    TempFolder temp{"morv_subdmesh"};
    const ProgramEnd end;
};

} // namespace

TEST_F(MeshSubdivisionEndToEnd, OneLevelGivesTheSmoothedCubeWithNamesAndNoTextureCoordinates) {
    std::unique_ptr<comms::cMeshConatainer> cube = Cube();
    std::unique_ptr<comms::cMeshConatainer> out(T::SubdivideMesh(cube.get(), 1, false));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetPolyCount(), 24);
    EXPECT_EQ(Quads(*out), 24);
    EXPECT_EQ(out->Positions.Count(), 26);
    ExpectSmoothedCube(*out);
    EXPECT_EQ(out->TexCoords.Count(), 0);

    // Every corner without texture coordinate and with a normal; each face's children keep its
    // material and object numbers (four children per face).
    int perObject[2] = {0, 0}, perMaterial[2] = {0, 0};
    for (int at = 0; at < out->Raw.Count(); at += out->Raw[at][0] + 1) {
        const Record& head = out->Raw[at];
        ASSERT_TRUE(head[2] == 0 || head[2] == 1) << head[2];
        ASSERT_TRUE(head[1] == 0 || head[1] == 1) << head[1];
        ++perObject[head[2]];
        ++perMaterial[head[1]];
        for (int k = 1; k <= head[0]; ++k) {
            const Record& c = out->Raw[at + k];
            EXPECT_EQ(c[1], -1);
            EXPECT_TRUE(c[2] >= 0 && c[2] < out->Normals.Count());
            EXPECT_TRUE(c[0] >= 0 && c[0] < out->Positions.Count());
        }
    }
    EXPECT_EQ(perObject[0], 12);
    EXPECT_EQ(perObject[1], 12);
    EXPECT_EQ(perMaterial[0], 12);
    EXPECT_EQ(perMaterial[1], 12);

    ASSERT_EQ(out->Objects.Count(), 2);
    EXPECT_STREQ(out->Objects[0].Name.ToCharPtr(), "top");
    EXPECT_STREQ(out->Objects[1].Name.ToCharPtr(), "bottom");
    for (int o = 0; o < 2; ++o) EXPECT_EQ(out->Objects[o].Transform, comms::cMat4::Identity);
    ASSERT_EQ(out->Materials.Count(), 2);
    EXPECT_STREQ(out->Materials[0].Name.ToCharPtr(), "skin");
    EXPECT_STREQ(out->Materials[1].Name.ToCharPtr(), "bone");

    // The source is left as it was.
    EXPECT_EQ(cube->GetPolyCount(), 6);
    EXPECT_EQ(cube->TexCoords.Count(), 4);
    EXPECT_EQ(cube->Objects[0].Transform, comms::cMat4().Translation(comms::cVec3(5, 6, 7)));
}

TEST_F(MeshSubdivisionEndToEnd, LevelsZeroRebuildsTwoLevelsGiveNinetySixQuadsAndADamagedMeshGivesNone) {
    struct Case {
        const char* name;
        int levels;
        bool damaged;
        int polygons, positions;
    };
    for (const Case& c : {Case{"no level", 0, false, 6, 8}, Case{"negative", -3, false, 6, 8},
                          Case{"two levels", 2, false, 96, 98}, Case{"damaged", 1, true, 0, 0}}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<comms::cMeshConatainer> cube = Cube();
        if (c.damaged) cube->Raw[3][0] = 8;  // a corner past the eight positions
        // As the spline bodies call it: the source is freed.
        std::unique_ptr<comms::cMeshConatainer> out(T::SubdivideMesh(cube.release(), c.levels, true));
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->GetPolyCount(), c.polygons);
        EXPECT_EQ(out->Positions.Count(), c.positions);
        EXPECT_EQ(out->TexCoords.Count(), 0);
        ASSERT_EQ(out->Objects.Count(), 2);
        EXPECT_EQ(out->Objects[0].Transform, comms::cMat4::Identity);
        if (c.levels <= 0) {
            for (int i = 0; i < 8; ++i) EXPECT_EQ(std::fabs(out->Positions[i].x), 1.0f) << "positions unchanged";
        }
    }
}

TEST_F(MeshSubdivisionEndToEnd, TheButtonSubdividesTheMergeModelOpenedFromAFile) {
    const std::string model = temp.Path() + "/box.obj";
    std::ofstream(model) << "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
                            "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";
    T::SetCurrentMode(30, false);
    m_VoxelSculptTool.OpenRawMesh(model.c_str());
    ASSERT_NE(T::CurrRawMesh, nullptr);
    ASSERT_EQ(T::CurrRawMesh->GetPolyCount(), 6);
    const comms::cVec3 before = T::MeshSquare;
    m_VoxelSculptTool.SUBD_MESH();
    ASSERT_NE(T::CurrRawMesh, nullptr);
    EXPECT_EQ(Quads(*T::CurrRawMesh), 24);
    ExpectSmoothedCube(*T::CurrRawMesh);
    EXPECT_NE(T::CurrMesh, nullptr);
    ASSERT_NE(RawMeshHooks::CalcMeshProjSquare, nullptr);
    EXPECT_EQ(T::MeshSquare, RawMeshHooks::CalcMeshProjSquare(*T::CurrRawMesh));
    EXPECT_LT(T::MeshSquare.x, before.x) << "the smoothed cube is smaller than the box";

    // An empty model stays empty.
    m_VoxelSculptTool.OpenRawMesh(new comms::cMeshConatainer, true);
    m_VoxelSculptTool.SUBD_MESH();
    ASSERT_NE(T::CurrRawMesh, nullptr);
    EXPECT_EQ(T::CurrRawMesh->GetPolyCount(), 0);
    EXPECT_EQ(T::CurrRawMesh->Positions.Count(), 0);
}
