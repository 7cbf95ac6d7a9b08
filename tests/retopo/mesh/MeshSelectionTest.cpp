// Adjacency queries and the selections: repair, conversion, pen collections and sharp edges.
#include "MeshFixtures.h"

#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"

#include <gtest/gtest.h>

using comms::cVec3;
using namespace retopotest;

namespace {

// The hook's lambda captures nothing and reaches the list of steps through this pointer. Only one
// UndoWatch may live at a time: a second would redirect the pointer, and its destructor would
// clear the hook for both.
std::vector<bool>* undoSteps = nullptr;

class UndoWatch {
public:
    std::vector<bool> steps;
    UndoWatch() {
        undoSteps = &steps;
        RetopoMeshHooks::DropUndo = [](bool selectionOnly) { undoSteps->push_back(selectionOnly); };
    }
    // The hook goes first, so that no later mesh call can write through the pointer into a
    // destroyed list.
    ~UndoWatch() {
        RetopoMeshHooks::DropUndo = nullptr;
        undoSteps = nullptr;
    }
};

} // namespace

TEST(ClusteredMeshAdjacency, NeighboursAllowedEdgesAndTheNextEdgeOfARing) {
    ClusteredMesh m;
    Grid(m, 2);
    DynArray<FaceNeibInfo, 15> list;
    m.GetFaceNeib(0, list);
    ASSERT_EQ(list.NValues, 2) << "two of the corner quad's edges are inner";
    EXPECT_EQ(list[0].a, 1u);
    EXPECT_EQ(list[0].b, 4u);
    EXPECT_EQ(list[0].Face, 1);
    EXPECT_EQ(list[1].Face, 2);
    // Quad 0 already runs from 0 to 1, so another face may take that edge only from 1 to 0, which
    // keeps the winding of neighbours consistent.
    EXPECT_FALSE(m.CheckAllowedEdge(0, 1));
    EXPECT_TRUE(m.CheckAllowedEdge(1, 0));
    EXPECT_TRUE(m.CheckAllowedEdge(0, 8)) << "an edge without faces";

    ClusteredMesh single;
    for (int i = 0; i < 4; ++i) AddVert(single, float(i == 1 || i == 2), float(i >= 2), 0);
    AddFace(single, {0, 1, 2, 3});
    single.CreateTopoLists();
    single.GetFaceNeib(0, list);
    EXPECT_EQ(list.NValues, 0);
    EdgeSet selected, visited;
    selected.add(EdgeKey(2, 3), 1);
    DWORDS2 out{0, 0};
    // A result of 0 means no edge was found. The third argument excludes nothing when 0, while 1
    // excludes this only face.
    EXPECT_EQ(single.FindConnectiveEdge(EdgeKey(0, 1), out, 0, selected, visited), -1);
    EXPECT_EQ(out.a, 2u);
    EXPECT_EQ(out.b, 3u);
    EXPECT_EQ(single.FindConnectiveEdge(EdgeKey(0, 1), out, 1, selected, visited), 0) << "skipped";
    visited.add(EdgeKey(2, 3), 1);
    EXPECT_EQ(single.FindConnectiveEdge(EdgeKey(0, 1), out, 0, selected, visited), 0) << "visited";
}

TEST(ClusteredMeshSelection, ConversionsBuildTheTargetFromScratchAfterAnUndoStep) {
    UndoWatch undo;
    ClusteredMesh m;
    Grid(m, 2);
    m.SelVerts.Add(4);
    m.SelVertWeights.Add(0.5f);
    // Face 3 also touches vertex 4, so the count of four below shows that it is not listed twice.
    m.SelFaces.Add(3);
    m.ToFaces();
    EXPECT_EQ(m.SelFaces.NValues, 4) << "the centre vertex's four quads";
    EXPECT_EQ(m.SelVerts.NValues + m.SelVertWeights.NValues + m.SelEdges.NValues, 0);
    m.ToVerts();
    // The four quads cover all nine vertices, and each weight starts again at 1 instead of the
    // earlier 0.5.
    EXPECT_EQ(m.SelVerts.NValues, 9);
    for (int i = 0; i < m.SelVertWeights.NValues; ++i) EXPECT_EQ(m.SelVertWeights[i], 1.0f);
    EXPECT_EQ(m.SelFaces.NValues, 0);
    m.SelVerts.NValues = m.SelVertWeights.NValues = 0;
    m.SelVerts.Add(0);
    m.ToEdges();
    EXPECT_EQ(m.SelEdges.NValues, 2);
    m.ToEdges();  // nothing to convert
    // Four conversions leave three steps, each marked as selection only: the call with nothing to
    // convert drops none.
    EXPECT_EQ(undo.steps, std::vector<bool>({true, true, true}));
}

TEST(ClusteredMeshSelection, RepairDropsWhatNoLongerExists) {
    ClusteredMesh m;
    Grid(m, 2);
    // The vertex to be lost comes first, so its weight must leave from the same index; otherwise
    // vertex 2 would end up with 0.3 instead of 0.7.
    m.SelVerts.Add(8);
    m.SelVertWeights.Add(0.3f);
    m.SelVerts.Add(2);
    m.SelVertWeights.Add(0.7f);
    m.SelEdges.Add(EdgeKey(2, 5));
    // Vertices 0 and 8 are opposite corners of the grid, so this was never an edge of a face.
    m.SelEdges.Add(EdgeKey(0, 8));
    m.SelFaces.Add(3);
    m.SelFaces.Add(1);
    DynArray<unsigned int, 15> none;
    m.FromDA(3, none);
    m.CreateTopoLists();  // vertex 8 is freed with its only face
    m.CleanupSel();
    ASSERT_EQ(m.SelVerts.NValues, 1);
    EXPECT_EQ(m.SelVerts[0], 2u);
    ASSERT_EQ(m.SelVertWeights.NValues, 1);
    EXPECT_EQ(m.SelVertWeights[0], 0.7f);
    EXPECT_EQ(m.SelEdges.NValues, 1);
    ASSERT_EQ(m.SelFaces.NValues, 1);
    EXPECT_EQ(m.SelFaces[0], 1u);

    // These indices are out of range: the grid has nine vertices, its last face is 3, and it has
    // no UV vertices.
    m.SelVerts.Add(40);
    m.SelFaces.Add(4);
    m.SelUVVerts.Add(0);
    m.ValidateSel();
    EXPECT_EQ(m.SelVerts.NValues, 1);
    EXPECT_EQ(m.SelFaces.NValues, 1);
    EXPECT_EQ(m.SelUVVerts.NValues, 0);
    m.ClearSel();
    EXPECT_EQ(m.SelVerts.NValues + m.SelEdges.NValues + m.SelFaces.NValues + m.SelVertWeights.NValues, 0);
}

TEST(ClusteredMeshSelection, SharpEdgesOfACubeButNoneOfAFlatGrid) {
    UndoWatch undo;
    ClusteredMesh cube;
    Cube(cube);
    cube.SelSharp(30);
    EXPECT_EQ(cube.SelEdges.NValues, 12);
    EXPECT_TRUE(cube.Modified);
    ClusteredMesh grid;
    Grid(grid, 3);
    grid.SelEdges.Add(EdgeKey(0, 1));
    grid.SelSharp(30);
    EXPECT_EQ(grid.SelEdges.NValues, 0);
    // A step is dropped even when no sharp edge is found, and it is not marked as selection only,
    // unlike those of the conversions.
    EXPECT_EQ(undo.steps, std::vector<bool>({false, false}));
}

TEST(ClusteredMeshSelection, PenCollectionsFloodInsideThePenSphere) {
    ClusteredMesh m;
    Grid(m, 4);
    for (int v = 0; v < m.Verts.NValues; ++v) m.VisibleVerts.set(v, true);
    // The pen radius and the last pick are shared by the whole program, so both are put back
    // below. Until then use EXPECT, not ASSERT, which would return early and leave them changed
    // for later tests.
    const float radius = GeneralPen::PenRadius;
    GeneralPen::PenRadius = 1.5f;
    PMS.LastPick.Pos = cVec3(2, 2, 0);
    DynArray<unsigned int, 15> verts;
    m.CollectVertsInBrush(verts);
    // Diagonal neighbours of (2, 2) are 1.414 away and count; the next vertices along the axes are
    // 2 away and do not.
    EXPECT_EQ(verts.NValues, 9) << "no pick: every visible vertex strictly inside";
    verts.NValues = 0;
    m.CurPick.SetNone();
    // Vertex 12 is (2, 2) itself, where the flood starts, so it heads the list.
    m.CurPick.Vert = 12;
    m.CollectVertsInBrush(verts);
    EXPECT_EQ(verts.NValues, 9);
    EXPECT_EQ(verts[0], 12u);
    DynArray<unsigned int, 15> faces;
    m.CurPick.SetNone();
    m.CurPick.Face = 5;
    m.CollectFacesInBrush(faces);
    // The nearest centres, such as (1.5, 1.5), are 0.71 away; the next, such as (0.5, 1.5), are
    // 1.58 away.
    EXPECT_EQ(faces.NValues, 4) << "the quads whose centres lie within 1.5 of (2, 2)";
    DynArray<DWORDS2, 15> edges;
    m.CurPick.SetNone();
    m.CollectEdgesInBrush(edges);
    // Without a picked edge nothing is collected, whereas vertices fall back to the visible ones.
    EXPECT_EQ(edges.NValues, 0);
    GeneralPen::PenRadius = radius;
    PMS.LastPick.Pos = cVec3(0, 0, 0);

    m.CollectVertsInsidePen(cVec3(0, 0, 0), 2);
    ASSERT_EQ(m.SelVerts.NValues, 4);  // (0,0), (1,0), (0,1), (1,1)
    EXPECT_FLOAT_EQ(m.SelVertWeights[0], 1.0f);
    // Vertex (1, 0) is at half the radius of 2, so its weight is 1 - 0.5625 = 0.4375.
    EXPECT_FLOAT_EQ(m.SelVertWeights[1], 1.0f - 0.25f * 1.5f * 1.5f);
}

TEST(ClusteredMeshSelection, ConnectedFacesGrowToWholePieces) {
    ClusteredMesh m;
    Grid(m, 2);
    const unsigned a = AddVert(m, 9, 9, 0), b = AddVert(m, 10, 9, 0), c = AddVert(m, 9, 10, 0);
    // The triangle is face 4 and shares no vertex with the grid, so growth from face 3 must stop
    // at the four quads.
    AddFace(m, {a, b, c});
    m.CreateTopoLists();
    m.SelFaces.Add(3);
    m.ExpandConnectedSelFaces();
    ASSERT_EQ(m.SelFaces.NValues, 4);
    EXPECT_EQ(m.SelFaces[0], 3u) << "members keep their insertion order";
    EXPECT_EQ(m.SelFaces.find(4u), -1);
}
