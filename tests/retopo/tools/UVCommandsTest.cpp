// The UV tool's commands: strips of selected UV edges ordered, spaced and straightened, seams
// marked and cleared on the selection, islands numbered anew, and hiding in both rooms.
#include "tests/ui/tools/PaintUndoSupport.h"

#include "ABF/unwrap/UVTempTopology.h"
#include "framework/render/AppVertexFormats.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/RetopoToolInstall.h"
#include "retopo/tools/UVUndo.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "tests/paint/texels/TexelFixture.h"
#include "tests/retopo/mesh/MeshFixtures.h"
#include "tests/retopo/tools/UVFixtures.h"
#include "ui/tools/FaceUndoRecords.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

using comms::cVec2;

namespace {

std::set<std::pair<unsigned, unsigned>> Edges(const DynArray<DWORDS2, 15>& list) {
    std::set<std::pair<unsigned, unsigned>> out;
    for (int i = 0; i < list.NValues; ++i) out.insert({list[i].a, list[i].b});
    return out;
}

class UVCommands : public putest::PaintUndo {
protected:
    UV_map_Tool& t = m_RetopoTool;
    ClusteredMesh& m = m_RetopoTool.Mesh;
    void SetUp() override {
        PaintUndo::SetUp();
        UndoMaster::RegisterUndoMaker(new UV_Undo);
        UndoMaster::RegisterUndoMaker(new PolyHideUndo);
        InstallUVToolHooks();
        ForgetLastFamilyTool();
        ASSERT_EQ(uvtool(), &m_RetopoTool);
        retained = m.RetopoMode;
    }
    void TearDown() override {
        m.Clear();
        m.RetopoMode = retained;
        PMS.Clear(true);
        PaintUndo::TearDown();
    }
    bool retained = false;
    // UV vertices at the points (no faces: the strip commands read only the UV side).
    void Points(std::initializer_list<cVec2> uvs) {
        for (const cVec2& uv : uvs) m.UVVerts.Add(UVVert{0, 0, uv});
    }
    void Select(std::initializer_list<std::pair<unsigned, unsigned>> edges) {
        m.SelUVEdges.Clear();
        for (const auto& [a, b] : edges) m.SelUVEdges.Add(DWORDS2{std::min(a, b), std::max(a, b)});
    }
    std::vector<int> Strip(UnlimitedBitset& used, bool& found) {
        DynArray<int, 15> strip;
        found = t.ExtractStripFromEdges(used, strip);
        return std::vector<int>(strip.GetValues(), strip.GetValues() + strip.NValues);
    }
};

TEST_F(UVCommands, StripsComeOneChainAtATimeRunningTowardsGrowingUOrV) {
    // Chain 2-0-1 along u (listed out of order, its far end first) and chain 3-4 falling in v.
    Points({cVec2(0.5f, 0), cVec2(0.8f, 0), cVec2(0.2f, 0), cVec2(0, 0.9f), cVec2(0.05f, 0.3f)});
    Select({{0, 1}, {3, 4}, {0, 2}});
    UnlimitedBitset used;
    bool found = false;
    EXPECT_EQ(Strip(used, found), (std::vector<int>{2, 0, 1}));
    EXPECT_TRUE(found);
    EXPECT_EQ(Strip(used, found), (std::vector<int>{4, 3})) << "reversed: v grows from 4 to 3";
    EXPECT_TRUE(found);
    EXPECT_TRUE(Strip(used, found).empty());
    EXPECT_FALSE(found);
}

TEST_F(UVCommands, SpacingAndStraighteningMoveOnlyWhatTheStripAllows) {
    struct Case {
        const char* name;
        std::vector<cVec2> points;
        std::vector<std::pair<unsigned, unsigned>> edges;
        int command;  // 0 EquDst, 1 ToLine(false, false), 2 ToLine(true, false), 3 ToLine(true, true)
        std::vector<cVec2> want;
    };
    const Case cases[] = {
        {"uneven gaps", {cVec2(0, 0), cVec2(0.1f, 0.2f), cVec2(0.9f, 0), cVec2(1, 0)}, {{0, 1}, {1, 2}, {2, 3}}, 0,
         {cVec2(0, 0), cVec2(1.0f / 3, 0), cVec2(2.0f / 3, 0), cVec2(1, 0)}},
        {"one edge spaced", {cVec2(0.1f, 0.1f), cVec2(0.7f, 0.4f)}, {{0, 1}}, 0, {cVec2(0.1f, 0.1f), cVec2(0.7f, 0.4f)}},
        {"closed chain spaced", {cVec2(0, 0), cVec2(0.5f, 0.5f), cVec2(1, 0)}, {{0, 1}, {1, 2}, {2, 0}}, 0,
         {cVec2(0, 0), cVec2(0.5f, 0.5f), cVec2(1, 0)}},
        {"onto the chord", {cVec2(0, 0), cVec2(0.5f, 0.5f), cVec2(1, 0)}, {{0, 1}, {1, 2}}, 1,
         {cVec2(0, 0), cVec2(0.5f, 0), cVec2(1, 0)}},
        {"closed chain on a line", {cVec2(0, 0), cVec2(0.5f, 0.5f), cVec2(1, 0)}, {{0, 1}, {1, 2}, {2, 0}}, 1,
         {cVec2(0, 0), cVec2(0.5f, 0.5f), cVec2(1, 0)}},
        {"one edge horizontal", {cVec2(0.1f, 0.1f), cVec2(0.7f, 0.4f)}, {{0, 1}}, 2, {cVec2(0.1f, 0.1f), cVec2(0.7f, 0.1f)}},
        {"both axes", {cVec2(0.1f, 0.1f), cVec2(0.7f, 0.4f)}, {{0, 1}}, 3, {cVec2(0.1f, 0.1f), cVec2(0.7f, 0.4f)}},
    };
    for (const Case& c : cases) {
        m.Clear();
        UndoMaster::RemoveAllFromDisk();
        for (const cVec2& p : c.points) m.UVVerts.Add(UVVert{0, 0, p});
        m.SelUVEdges.Clear();
        for (const auto& [a, b] : c.edges) m.SelUVEdges.Add(DWORDS2{std::min(a, b), std::max(a, b)});
        if (c.command == 0) t.EquDst();
        else t.ToLine(c.command >= 2, c.command == 3);
        EXPECT_EQ(UndoMaster::UndoLevel, 1) << c.name;
        for (size_t k = 0; k < c.want.size(); ++k) {
            EXPECT_NEAR(m.UVVerts[int(k)].UV.x, c.want[k].x, 1e-6f) << c.name << " " << k;
            EXPECT_NEAR(m.UVVerts[int(k)].UV.y, c.want[k].y, 1e-6f) << c.name << " " << k;
        }
    }
}

// A cube cut into its six sides, each side unwrapped into an island.
void CutCube(ClusteredMesh& m) {
    retopotest::Cube(m);
    m.AutoEdges(true);
    m.Unwrap(1);
}

TEST_F(UVCommands, SeamsOnTheSelectionAreKeptOnceAndClearingReCutsAnyway) {
    CutCube(m);
    // A UV edge of face 0 that lies on a seam (every cube edge is one after the cut).
    DynArray<unsigned int, 15> uvs;
    m.ToDAUV(0, uvs);
    const unsigned a = uvs[0], b = uvs[1];
    const DWORDS2 key = EdgeKey(unsigned(m.UVVerts[int(a)].Vert), unsigned(m.UVVerts[int(b)].Vert));
    ASSERT_NE(m.SeamEdges.get(key, 0, false), nullptr);
    m.SelUVEdges.Add(DWORDS2{std::min(a, b), std::max(a, b)});
    t.uvSeams();
    EXPECT_EQ(m.SeamEdges.size(key), 1);
    EXPECT_EQ(m.SelUVEdges.NValues, 0) << "the re-cut clears the selection";
    m.SelUVEdges.Add(DWORDS2{std::min(a, b), std::max(a, b)});
    t.uvNoSeams();
    EXPECT_EQ(m.SeamEdges.size(key), 0);
    EXPECT_EQ(m.SelUVEdges.NValues, 0);
    EXPECT_EQ(UndoMaster::UndoLevel, 2);
}

TEST_F(UVCommands, ClearedIslandsAreNumberedFromOneByTheirLowestFace) {
    CutCube(m);
    std::reverse(m.Clusters.GetValues(), m.Clusters.GetValues() + m.Clusters.NValues);
    t.ClearClusters();
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    std::map<int, int> lowest;  // island -> its lowest face
    for (int f = 0; f < m.Faces.NValues; ++f)
        if (!lowest.count(m.Faces[f].Cluster)) lowest[m.Faces[f].Cluster] = f;
    ASSERT_EQ(lowest.size(), 6u);
    int island = 1, previous = -1;
    for (const auto& [id, face] : lowest) {
        EXPECT_EQ(id, island++);
        EXPECT_GT(face, previous) << "island " << id;
        previous = face;
    }
}

TEST_F(UVCommands, HidingActsOnTheMeshInTheRetopologyRoomAndOnThePaintMeshInTheUVRoom) {
    // Retopology room: the mesh's own faces, one undo step each.
    m.RetopoMode = true;
    retopotest::Grid(m, 2);
    m.SelFaces.Add(1);
    m.SelFaces.Add(3);
    const auto shown = [&] {
        std::vector<int> out;
        for (int k = 0; k < m.Faces.NValues; ++k) out.push_back(m.Faces[k].Visible);
        return out;
    };
    t.uvHide();
    EXPECT_EQ(shown(), (std::vector<int>{1, 0, 1, 0}));
    t.uvInvHide();
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 0, 1}));
    m.SelFaces.Clear();
    m.SelFaces.Add(0);
    t.uvUnHide();
    EXPECT_EQ(shown(), (std::vector<int>{1, 1, 0, 1})) << "only the selected face";
    t.uvUnHideAll();
    EXPECT_EQ(shown(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(UndoMaster::UndoLevel, 4);

    // UV room: face k of the mesh is paint face k; its render meshes are rebuilt.
    texeltest::RecordingRender render;
    comms::RegisterAppVertexFormats();
    UndoMaster::RemoveAllFromDisk();
    m.RetopoMode = false;
    meshtest::BuildGrid(PMS, 2, 2, 0);
    for (int f = 0; f < 4; ++f) PMS.Faces[f].Editable = PMS.Faces[f].Visible = true;
    const auto painted = [&] {
        std::vector<int> out;
        for (int k = 0; k < PMS.Faces.NValues; ++k) out.push_back(PMS.Faces[k].Visible ? 1 : 0);
        return out;
    };
    m.SelFaces.Clear();
    m.SelFaces.Add(2);
    t.uvHide();
    EXPECT_EQ(painted(), (std::vector<int>{1, 1, 0, 1}));
    EXPECT_EQ(UndoMaster::UndoLevel, 1) << "the paint mesh's hidden-faces step";
    t.uvInvHide();
    EXPECT_EQ(painted(), (std::vector<int>{0, 0, 1, 0}));
    m.SelFaces.Add(0);
    t.uvUnHide();
    EXPECT_EQ(painted(), (std::vector<int>{1, 0, 1, 0}));
    t.uvUnHideAll();
    EXPECT_EQ(painted(), (std::vector<int>{1, 1, 1, 1})) << "every face whose object and material are shown";
    EXPECT_EQ(UndoMaster::UndoLevel, 1) << "no step for inverting and showing";
    EXPECT_EQ(shown(), (std::vector<int>{1, 1, 1, 1})) << "the mesh's own faces stay";
}

} // namespace

namespace {

TEST_F(UVCommands, SmoothRelaxesTheSelectionInHalfThenHalfPlusOneThenFivePasses) {
    // The centre vertex of a 4 x 4 grid thrown far out: every pass still moves it, so one pass
    // more or fewer in any round shows in the result.
    constexpr int n = 4;
    constexpr unsigned centre = 12;
    const auto build = [&](ClusteredMesh& mesh) {
        uvtest::UVGrid(mesh, n);
        mesh.UVVerts[int(centre)].UV = cVec2(6, 6);
        mesh.SelUVVerts.Add(centre);
    };
    const auto relaxed = [&](int first, int second, int third) {
        ClusteredMesh mesh;
        build(mesh);
        uvTempHash topology;
        topology.Create(&mesh);
        mesh.UvSelToTemp();
        topology.RelaxTempSelected(2, first);
        topology.RelaxTempSelected(1, second);
        topology.RelaxTempSelected(0.5f, third);
        return mesh.UVVerts[int(centre)].UV;
    };
    build(m);
    t.Smooth(200);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_TRUE(m.Modified);
    EXPECT_EQ(m.TempSelUVVerts.NValues, 0);
    EXPECT_EQ(m.TempSelWeights.NValues, 0);
    const cVec2 got = m.UVVerts[int(centre)].UV;
    EXPECT_LT((got - cVec2(6, 6)).Length(), 7.0f) << "moved back towards the grid";
    const cVec2 expected = relaxed(100, 101, 5);
    EXPECT_NEAR(got.x, expected.x, 1e-5f);
    EXPECT_NEAR(got.y, expected.y, 1e-5f);
    for (const cVec2 other : {relaxed(100, 100, 5), relaxed(101, 101, 5), relaxed(100, 101, 4)})
        EXPECT_GT((got - other).Length(), 1e-3f) << "the fixture tells pass counts apart";
    EXPECT_EQ(m.UVVerts[0].UV.x, 0) << "unselected vertices stay";
}

TEST_F(UVCommands, LoopAndRingExtendTheSelectedEdgeAcrossTheGrid) {
    constexpr int n = 3;
    const auto at = [](unsigned x, unsigned y) { return y * (n + 1) + x; };
    uvtest::UVGrid(m, n);
    // The edge (1, 1)-(2, 1): its loop is row 1, its ring the edges parallel to it across the
    // column of quads x = 1.
    std::set<std::pair<unsigned, unsigned>> row, ring;
    for (unsigned x = 0; x < n; ++x) row.insert({at(x, 1), at(x + 1, 1)});
    for (unsigned y = 0; y <= n; ++y) ring.insert({at(1, y), at(2, y)});
    m.SelUVEdges.Add(DWORDS2{at(1, 1), at(2, 1)});
    t.uvEdgeLoop();
    EXPECT_EQ(Edges(m.SelUVEdges), row);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    m.SelUVEdges.Clear();
    m.SelUVEdges.Add(DWORDS2{at(1, 1), at(2, 1)});
    t.uvEdgeRing();
    EXPECT_EQ(Edges(m.SelUVEdges), ring);
    EXPECT_EQ(UndoMaster::UndoLevel, 2);
}

// A full undo step holds the UV selection too: undoing a command that grew the selected UV edges
// selects exactly the edges (and UV vertices) selected before it, and redo the grown ones.
// Closing holes fills the missing quad of a grid (and its outer rim) as one undo step, with the
// islands rebuilt over the new faces; the undo brings the hole back.
TEST_F(UVCommands, CloseHolesFillsTheMissingQuadOfAGridAsOneStep) {
    m.RetopoMode = true;
    retopotest::Grid(m, 3);
    m.EraseFace(4);  // the middle quad: vertices 5, 6, 10, 9
    m.CreateTopoLists();
    t.ExpandClusters();
    const auto live = [&] {
        int n = 0;
        DynArray<unsigned int, 15> ring;
        for (int f = 0; f < m.Faces.NValues; ++f) n += m.ToDA(unsigned(f), ring) > 0 ? 1 : 0;
        return n;
    };
    ASSERT_EQ(live(), 8);
    ASSERT_EQ(m.EdgeFaces.size(EdgeKey(5, 6)), 1);
    const std::vector<unsigned char> open = retopotest::Record(m);
    const int level = UndoMaster::UndoLevel;
    t.CloseHoles();
    EXPECT_EQ(UndoMaster::UndoLevel, level + 1);
    EXPECT_EQ(live(), 10) << "the hole and the rim";
    for (const DWORDS2 e : {EdgeKey(5, 6), EdgeKey(6, 10), EdgeKey(9, 10), EdgeKey(5, 9), EdgeKey(0, 1)})
        EXPECT_EQ(m.EdgeFaces.size(e), 2) << e.a << "-" << e.b;
    DynArray<unsigned int, 15> ring;
    for (int f = 0; f < m.Faces.NValues; ++f)
        if (m.ToDA(unsigned(f), ring) > 0) {
            EXPECT_GE(m.Faces[f].Cluster, 1) << "every face in an island, face " << f;
        }
    UndoMaster::Undo();
    EXPECT_EQ(live(), 8);
    EXPECT_EQ(retopotest::Record(m), open);
}

TEST_F(UVCommands, UndoBringsBackTheSelectedUVEdgesAndVertices) {
    constexpr int n = 3;
    const auto at = [](unsigned x, unsigned y) { return y * (n + 1) + x; };
    uvtest::UVGrid(m, n);
    const std::set<std::pair<unsigned, unsigned>> chosen = {{at(1, 1), at(2, 1)}, {at(0, 3), at(1, 3)}};
    for (const auto& [a, b] : chosen) m.SelUVEdges.Add(DWORDS2{a, b});
    m.SelUVVerts.Add(at(3, 0));
    t.uvEdgeLoop();
    const std::set<std::pair<unsigned, unsigned>> grown = Edges(m.SelUVEdges);
    ASSERT_GT(grown.size(), chosen.size());
    m.SelUVVerts.Clear();
    UndoMaster::Undo();
    EXPECT_EQ(Edges(m.SelUVEdges), chosen);
    ASSERT_EQ(m.SelUVVerts.NValues, 1);
    EXPECT_EQ(m.SelUVVerts[0], at(3, 0));
    UndoMaster::Redo();
    EXPECT_EQ(Edges(m.SelUVEdges), grown);
    EXPECT_EQ(m.SelUVVerts.NValues, 0);
}

} // namespace
