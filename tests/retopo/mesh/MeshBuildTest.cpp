// Building the retopology mesh from the paint mesh, from containers and from model files.
#include "MeshFixtures.h"

#include "framework/meshes/cMeshConatainer.h"
#include "paint/mesh/PolyMesh.h"
#include "tests/framework/meshes/MeshTestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using comms::cVec2;
using comms::cVec3;
using namespace retopotest;

namespace {

using Rec = comms::cVec<int, 3>;

// Two unit quads sharing the edge between vertices 1 and 4 in the scene paint mesh, with the
// second quad's corner UVs given.
void TwoQuads(const cVec2 (&second)[4]) {
    // The scene mesh is global and a test may call this twice, so the earlier quads must go first.
    PMS.Clear(false);
    // A scale other than 1 makes a missing conversion visible: vertex 5 at (2, 1, 0) must become
    // (4, 2, 0).
    PMS.Scale = 2.0f;
    for (int j = 0; j <= 1; ++j)
        for (int i = 0; i <= 2; ++i) PMS.AddVertexPos(cVec3(float(i), float(j), 0));
    const int rings[2][4] = {{0, 1, 4, 3}, {1, 2, 5, 4}};
    const cVec2 first[4] = {cVec2(0, 0), cVec2(0.5f, 0), cVec2(0.5f, 1), cVec2(0, 1)};
    for (unsigned f = 0; f < 2; ++f) {
        unsigned corners[4];
        for (int k = 0; k < 4; ++k) {
            VertexUV c{};
            c.PosIndex = c.NormalIndex = rings[f][k];
            c.u = f == 0 ? first[k].x : second[k].x;
            c.v = f == 0 ? first[k].y : second[k].y;
            corners[k] = PMS.AddVertexUV(&c);
        }
        // Runs to 4 inclusive so that the first corner is stored again at the end. A quad
        // therefore has 5 entries, which is what the size checks on FaceVerts expect.
        for (int k = 0; k <= 4; ++k) {
            PMS.AddFaceVertex(f, corners[k % 4]);
            PMS.BaseFaceVerts.add(f, corners[k % 4]);
        }
    }
}

// Counts stored entries, not keys, so an edge listed for two faces counts twice.
int Entries(EdgeTable& table) {
    int n = 0;
    hash_context all;
    table.start_scan(all);
    while (table.next(all) != nullptr) ++n;
    return n;
}

// Counts an entry only if looking up its key with index 0 leads back to the same node. Of several
// entries under one key just the first passes, which leaves one per edge.
int DistinctEdges(EdgeTable& table) {
    int n = 0;
    hash_context all;
    table.start_scan(all);
    for (int node; (node = table.next_i(all)) >= 0;) {
        if (*table.get(*table.key(node), 0, false) == *table.elem(node) && table.get_i(*table.key(node), 0, false) == node) ++n;
    }
    return n;
}

// Builds a strip of unit quads along x, with vertex 2i at the bottom and 2i + 1 at the top;
// positions and texture coordinates share their numbering. The caller owns the result.
comms::cMeshConatainer* Quads(int quads, int surfaces) {
    auto* c = new comms::cMeshConatainer;
    for (int i = 0; i <= quads; ++i) {
        c->Positions.Add(cVec3(float(i), 0, 0));
        c->Positions.Add(cVec3(float(i), 1, 0));
        c->TexCoords.Add(cVec2(float(i) / float(quads), 0));
        c->TexCoords.Add(cVec2(float(i) / float(quads), 1));
    }
    for (int s = 0; s < surfaces; ++s) {
        comms::cSurface surface;
        surface.Name = s == 0 ? "Head" : "Body";
        c->Materials.Add(surface);
    }
    for (int q = 0; q < quads; ++q) {
        // Each polygon is a header with corner count and surface, followed by one record per
        // corner with position and UV index. Quad q therefore starts at Raw[5q]. With no surfaces
        // the divisor becomes 1, as a modulo by 0 is undefined.
        c->Raw.Add(Rec(4, q % (surfaces > 0 ? surfaces : 1), 0));
        // For q = 0 the order is 0, 2, 3, 1, which is counterclockwise seen from +z and gives a
        // normal along +z.
        for (int k : {2 * q, 2 * q + 2, 2 * q + 3, 2 * q + 1}) c->Raw.Add(Rec(k, k, -1));
    }
    return c;
}

using Building = SceneMeshTest;

} // namespace

TEST_F(Building, ContinuousUVsGiveNoSeamAndMovedOnesASeamBetweenTwoIslands) {
    const cVec2 continuous[4] = {cVec2(0.5f, 0), cVec2(1, 0), cVec2(1, 1), cVec2(0.5f, 1)};
    TwoQuads(continuous);
    ClusteredMesh m;
    m.CreateFromPMS(&PMS, false);
    ASSERT_EQ(m.Faces.NValues, 2);
    EXPECT_EQ(m.FaceVerts.size(0), 5);
    EXPECT_EQ(m.FaceVerts.size(1), 5);
    EXPECT_EQ(m.FaceUVVerts.size(1), 5);
    EXPECT_EQ(Entries(m.EdgeFaces), 8) << "seven edges, the shared one listed for both quads";
    EXPECT_EQ(DistinctEdges(m.EdgeFaces), 7);
    EXPECT_EQ(m.EdgeFaces.size(EdgeKey(1, 4)), 2);
    EXPECT_EQ(Entries(m.SeamEdges), 0);
    EXPECT_EQ(m.Clusters.NValues, 1);
    EXPECT_EQ(m.Verts[5], cVec3(4, 2, 0)) << "positions are scaled into the scene";
    EXPECT_EQ(m.UVVerts[1].UV.y, 1.0f) << "v is flipped";
    // Entry 6 is the third corner of the second quad, 4 + 2: each quad's corners keep their own
    // entries, even on the shared edge where the coordinates agree.
    EXPECT_EQ(m.UVVerts[6].Vert, 5);

    // Only the second quad's two corners on the shared edge move, from 0.5 to 0.6, while the first
    // quad still ends at 0.5. The edge then has two different UV positions and separates the
    // islands.
    const cVec2 moved[4] = {cVec2(0.6f, 0), cVec2(1, 0), cVec2(1, 1), cVec2(0.6f, 1)};
    TwoQuads(moved);
    m.CreateFromPMS(&PMS, false);
    EXPECT_EQ(Entries(m.SeamEdges), 1);
    EXPECT_NE(m.SeamEdges.get(EdgeKey(1, 4), 0, false), nullptr);
    ASSERT_EQ(m.Clusters.NValues, 2);
    EXPECT_NE(m.Faces[0].Cluster, m.Faces[1].Cluster);

    m.CreateFromPMS(&PMS, true);
    EXPECT_EQ(m.Faces.NValues, 0) << "without render targets every polygon counts as a reference";
}

// A surface name of an imported file becomes its layer's name, cut to the longest a name keeps.
TEST_F(Building, AnImportedSurfaceNameIsBoundedAsTheLayerName) {
    ClusteredMesh m;
    std::unique_ptr<comms::cMeshConatainer> c(Quads(1, 1));
    c->Materials[0].Name = std::string(700, 'x').c_str();
    ASSERT_TRUE(m.AddMeshIntoScene(c.get(), nullptr, false));
    ASSERT_EQ(m.Groups.NValues, 1);
    EXPECT_EQ(std::string(m.Groups[0]->Name.GetText()), std::string(511, 'x'));
}

TEST_F(Building, ContainersAreAppendedWithALayerPerSurfaceAndNoWelding) {
    ClusteredMesh m;
    std::unique_ptr<comms::cMeshConatainer> c(Quads(2, 2));
    ASSERT_TRUE(m.AddMeshIntoScene(c.get(), nullptr, false));
    // The same container goes in a second time, so its 6 positions, 2 faces and 2 layers must all
    // be added again. Equal positions are not welded, and equal layer names are not merged.
    ASSERT_TRUE(m.AddMeshIntoScene(c.get(), nullptr, false));
    EXPECT_EQ(m.Verts.NValues, 12);
    EXPECT_EQ(m.Faces.NValues, 4);
    EXPECT_EQ(m.Groups.NValues, 4);
    EXPECT_EQ(m.CurGroup, 3);
    EXPECT_EQ(m.Faces[2].Group, 2);
    EXPECT_EQ(m.Faces[3].Group, 3);
    // Indices of the second copy are offset by the 6 vertices already there, so its first corner 0
    // becomes 6 and its UV entry 1 becomes 7.
    EXPECT_EQ(*m.FaceVerts.get(2, 0, false), 6u) << "the second copy's own vertices";
    EXPECT_EQ(m.FaceUVVerts.size(2), 5);
    EXPECT_EQ(m.UVVerts[7].Vert, 7);
    EXPECT_EQ(Entries(m.SeamEdges), 0);
    EXPECT_NEAR(m.Faces[0].Normal.z, 1.0f, 1e-6f);

    // The second quad's corners on the shared edge take UVs of their own: the edge is a seam.
    std::unique_ptr<comms::cMeshConatainer> cut(Quads(2, 1));
    // The strip has 6 texture coordinates, so the two added here get the indices 6 and 7.
    cut->TexCoords.Add(cVec2(0.7f, 0));
    cut->TexCoords.Add(cVec2(0.7f, 1));
    // Raw[5] is the second quad's header, so Raw[6] and Raw[9] are its first and last corners, at
    // positions 2 and 3. Only their UV index changes, from u = 0.5 to 0.7.
    cut->Raw[6][1] = 6;  // the second quad: corners 2, 4, 5, 3
    cut->Raw[9][1] = 7;
    ClusteredMesh s;
    ASSERT_TRUE(s.AddMeshIntoScene(cut.get(), nullptr, false));
    EXPECT_EQ(Entries(s.SeamEdges), 1);
    EXPECT_NE(s.SeamEdges.get(EdgeKey(2, 3), 0, false), nullptr);
}

TEST_F(Building, AMirroringPlacementKeepsTheFacesTurnedOutward) {
    ClusteredMesh m;
    std::unique_ptr<comms::cMeshConatainer> c(Quads(1, 1));
    comms::cMat4 mirror = comms::cMat4::Identity;
    // Negates x and shifts y by 5, so vertex 2 goes from (1, 0, 0) to (-1, 5, 0). Without reversed
    // corners the mirrored quad would face -z.
    mirror(0, 0) = -1;
    mirror(3, 1) = 5;
    ASSERT_TRUE(m.AddMeshIntoScene(c.get(), &mirror, false));
    EXPECT_EQ(m.Verts[2], cVec3(-1, 5, 0));
    EXPECT_NEAR(m.Faces[0].Normal.z, 1.0f, 1e-6f);
    // The corners 0, 2, 3, 1 now start with 1: the call changes the container it is given, which
    // matters to a caller who wants to use it again.
    EXPECT_EQ(c->Raw[1][0], 1) << "the container's corners were reversed";
}

TEST_F(Building, CornersBeyondTheContainerAreRefusedWithOneWarning) {
    ClusteredMesh m;
    Grid(m, 1);
    const std::vector<unsigned char> before = Record(m);
    struct Case {
        int corner, uv, count;
    } cases[] = {{4, 0, 4}, {0, 4, 4}, {-1, 0, 4}, {0, 0, 9}};
    for (const Case& k : cases) {
        std::unique_ptr<comms::cMeshConatainer> c(Quads(1, 1));
        c->Raw[0][0] = k.count;
        c->Raw[2][0] = k.corner;
        c->Raw[2][1] = k.uv;
        // A new mark for each case, so the two lines counted below are one warning from each of
        // the two calls.
        meshtest::LogMark mark;
        EXPECT_FALSE(m.AddMeshIntoScene(c.get(), nullptr, false));
        EXPECT_FALSE(m.CreateFromMC(c.get()));
        EXPECT_EQ(mark.Lines("not added"), 2);
        EXPECT_EQ(Record(m), before);
    }
    // No container at all counts as nothing to add, not as a failure.
    EXPECT_TRUE(m.AddMeshIntoScene(nullptr, nullptr, false));
}

TEST_F(Building, AContainerBecomesAMeshOfPositionsOnly) {
    ClusteredMesh m;
    std::unique_ptr<comms::cMeshConatainer> c(Quads(3, 0));
    // A polygon with no corners, which must be passed over: the face count stays at 3.
    c->Raw.Add(Rec(0, 0, 0));
    ASSERT_TRUE(m.CreateFromMC(c.get()));
    EXPECT_EQ(m.Faces.NValues, 3);
    EXPECT_EQ(m.UVVerts.NValues, 0);
    EXPECT_EQ(m.Groups.NValues, 0);
    EXPECT_EQ(m.Clusters.NValues, 1) << "one connected piece, one island";
    // Vertex 2 lies on the bottom edge between the first two quads; its neighbours are 0, 4 and 3.
    EXPECT_EQ(m.VertNeibs.size(2), 3);
}

TEST_F(Building, AModelFileMergedTwiceGivesTwoSeparateCubes) {
    meshtest::TempDir dir;
    const std::string path = dir.File("cube.obj");
    std::string obj;
    // The three low bits of i are the x, y and z of a cube corner. OBJ numbers its vertices from
    // 1, so the faces below name corner i as i + 1.
    for (int i = 0; i < 8; ++i)
        obj += "v " + std::to_string(i & 1) + " " + std::to_string((i >> 1) & 1) + " " + std::to_string((i >> 2) & 1) + "\n";
    obj += "f 1 3 4 2\nf 5 6 8 7\nf 1 2 6 5\nf 3 7 8 4\nf 1 5 7 3\nf 2 4 8 6\n";
    meshtest::Write(path, obj);
    ClusteredMesh m;
    ASSERT_TRUE(m.MergeMeshIntoScene(path.c_str(), nullptr, false));
    ASSERT_TRUE(m.MergeMeshIntoScene(path.c_str(), nullptr, false));
    EXPECT_EQ(m.Verts.NValues, 16);
    EXPECT_EQ(m.Faces.NValues, 12);
    // Vertex 8 is the first corner of the second cube and lies exactly on vertex 0. It still has
    // only the three neighbours of its own cube.
    EXPECT_EQ(m.VertNeibs.size(8), 3) << "no vertex is shared between the copies";
    EXPECT_FALSE(m.MergeMeshIntoScene(dir.File("missing.obj").c_str(), nullptr, false));
    EXPECT_EQ(m.Faces.NValues, 12);
}

TEST_F(Building, UVSetsFollowTheRenderTargetsByNameAndReferenceTargetsCanBeSkipped) {
    const cVec2 continuous[4] = {cVec2(0.5f, 0), cVec2(1, 0), cVec2(1, 1), cVec2(0.5f, 1)};
    TwoQuads(continuous);
    for (const char* name : {"Skin", "Skin"}) {
        MRenderTarget* target = new MRenderTarget;
        target->Name.Assign(name);
        PMS.RenderTargets.Add(target);
    }
    // No size, an external texture and no store together make this target a reference; the
    // assertion below checks that before the test relies on it.
    PMS.RenderTargets[1]->rtSizeX = PMS.RenderTargets[1]->rtSizeY = 0;
    PMS.RenderTargets[1]->UseExternalTexture = true;
    PMS.RenderTargets[1]->Store = nullptr;
    ASSERT_TRUE(PMS.RenderTargets[1]->IsRef());
    PMS.Faces[0].RTIdx = 0;
    PMS.Faces[1].RTIdx = 1;
    ClusteredMesh m;
    m.CreateFromPMS(&PMS, false);
    ASSERT_EQ(m.UVSets.NValues, 1) << "two targets of one name make one UV set";
    EXPECT_STREQ(m.UVSets[0]->Name.GetText(), "Skin");
    EXPECT_EQ(m.Faces[1].UVSet, 0);
    m.CreateFromPMS(&PMS, true);
    ASSERT_EQ(m.Faces.NValues, 1) << "the reference polygon is the last: it is not counted";
    EXPECT_EQ(m.FaceVerts.size(0), 5);
    // The remaining quad uses 0, 1, 4 and 3. Vertices are kept up to the highest index in use, so
    // the unused vertex 2 stays, 5 goes, and the count is 5 rather than 4.
    EXPECT_EQ(m.Verts.NValues, 5) << "its vertices beyond the others are not taken";
}

// A cleared mesh is a new one again: the build from the scene sized its tables for two quads, and
// after the clear the tables are those of a new mesh, so the same faces and seams give the same
// record (the seams are stored in table order).
TEST_F(Building, AClearedMeshStoresWhatANewMeshWithTheSameFacesAndSeamsStores) {
    const cVec2 moved[4] = {cVec2(0.6f, 0), cVec2(1, 0), cVec2(1, 1), cVec2(0.6f, 1)};
    TwoQuads(moved);
    ClusteredMesh used, fresh;
    used.CreateFromPMS(&PMS, false);
    ASSERT_EQ(used.Faces.NValues, 2);
    // The first build only serves to change the table sizes; Clear must undo that along with the
    // contents.
    used.Clear();
    EXPECT_EQ(used.SeamEdges.NBuckets, fresh.SeamEdges.NBuckets);
    EXPECT_EQ(used.EdgeFaces.NBuckets, fresh.EdgeFaces.NBuckets);
    EXPECT_EQ(used.FaceVerts.NBuckets, fresh.FaceVerts.NBuckets);
    for (ClusteredMesh* m : {&used, &fresh}) {
        // 39 seams are enough for a different bucket count to show in their stored order. The keys
        // need not be edges of the grid: 6-7, for example, joins the end of one row to the start
        // of the next.
        Grid(*m, 6);
        for (unsigned v = 0; v + 1 < 40; ++v) m->SeamEdges.add_once(EdgeKey(v, v + 1), 1u);
    }
    EXPECT_EQ(Record(used), Record(fresh));
}
