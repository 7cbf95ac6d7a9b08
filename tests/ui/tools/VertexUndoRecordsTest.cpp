// The vertex position and vertex selection records: bytes in node order, replay with the redo
// recorded after the restore, and the pass-over for tools without the vertex-based shader.
#include "PaintUndoSupport.h"

#include "ui/tools/FaceUndoRecords.h"
#include "ui/tools/VertexUndoRecords.h"

using namespace putest;

namespace {

// The tool these tests add to the tool list. It is active at once, and a test clears Vertex to act
// as a tool that draws without the vertex-based shader.
struct VertexTool : BasicTool {
    bool IsActive() override { return true; }
    bool UseVertexBasedShader() override { return Vertex; }
    bool Vertex = true;
};

class VertexRecords : public PaintUndo {
protected:
    void SetUp() override {
        PaintUndo::SetUp();
        UndoMaster::RegisterUndoMaker(new VertUndo);
        UndoMaster::RegisterUndoMaker(new VertSelUndo);
        // Only the pass-over test needs the face visibility maker: it puts a step of another kind
        // below the vertex step.
        UndoMaster::RegisterUndoMaker(new PolyHideUndo);
        BasicTool::Tools.Add(&tool);
        Mesh::Vertices.assign(4, TestVertex{});
        for (int i = 0; i < 4; ++i) Mesh::Vertices[size_t(i)].Pos = comms::cVec3(float(i), 0, 0);
        Mesh::Faces.assign(2, TestFace{});
        // Face 0 uses vertices 0 to 2 and face 1 only vertex 3, so a restore that moves vertex 1
        // must invalidate face 0 and leave face 1 alone.
        Mesh::Faces[0].Corners = {0, 1, 2};
        Mesh::Faces[1].Corners = {3};
    }
    VertexTool tool;
};

} // namespace

TEST_F(VertexRecords, PositionRecordListsLiveNodesInNodeOrder) {
    VertexPositionTable table;
    table.add(7, comms::cVec3(1, 2, 3));
    table.add(2, comms::cVec3(4, 5, 6));
    table.add(9, comms::cVec3(0, 0, 0));
    table.del(9, -1);  // a freed node is not counted
    // The hook below is a lambda without captures, so its counter has to be static; it is set to 0
    // again so that a repeated run in one process starts clean.
    static int cleared = 0;
    cleared = 0;
    ToolUndoHooks::ClearVertexBackup = [] { ++cleared; };
    VertUndo::Drop(table);
    ToolUndoHooks::ClearVertexBackup = nullptr;
    const std::vector<unsigned char> b = ReadStep(0);
    // An 8-byte head, tag and count, then 16 bytes a node: a 4-byte vertex number and three
    // floats. Vertex 7 comes before 2 because it was added first; the numbers are not sorted.
    ASSERT_EQ(b.size(), 8u + 2 * 16);
    EXPECT_EQ(TagOf(b), "TREV");
    EXPECT_EQ(Word(b, 4), 2u);
    EXPECT_EQ(Word(b, 8), 7u);
    EXPECT_FLOAT_EQ(FloatAt(b, 12), 1);
    EXPECT_FLOAT_EQ(FloatAt(b, 20), 3);
    EXPECT_EQ(Word(b, 24), 2u);
    EXPECT_FLOAT_EQ(FloatAt(b, 28), 4);
    EXPECT_EQ(cleared, 1);
}

TEST_F(VertexRecords, PositionUndoRestoresInvalidatesTouchedFacesAndRecordsTheRedo) {
    VertexPositionTable table;
    table.add(1, Mesh::Vertices[1].Pos);
    // The record must be dropped before the vertex is moved, as it holds the position to go back
    // to, x = 1.
    VertUndo::Drop(table);
    Mesh::Vertices[1].Pos = comms::cVec3(10, 10, 10);
    static int normals = 0;
    normals = 0;
    PaintMeshUndoHooks::CalcNormals = [] { ++normals; };
    UndoMaster::Undo();
    PaintMeshUndoHooks::CalcNormals = nullptr;
    EXPECT_FLOAT_EQ(Mesh::Vertices[1].Pos.x, 1);
    EXPECT_EQ(Mesh::Vertices[1].Touched, 0);
    EXPECT_EQ(Mesh::Invalidated, std::vector<int>{0});
    EXPECT_EQ(normals, 1);
    // Undo itself wrote step 1: one node, so 8 + 16 = 24 bytes. Without that record the Redo below
    // would have nothing to replay.
    const std::vector<unsigned char> redo = ReadStep(1);
    ASSERT_EQ(redo.size(), 24u);
    EXPECT_FLOAT_EQ(FloatAt(redo, 12), 10);  // the position the restore replaced
    UndoMaster::Redo();
    EXPECT_FLOAT_EQ(Mesh::Vertices[1].Pos.x, 10);
}

TEST_F(VertexRecords, VertexStepIsPassedOverWhenTheToolDoesNotUseTheVertexShader) {
    Mesh::Faces[0].Visible = 1;
    PolyHideUndo::Drop();  // step 0: the face shown
    Mesh::Faces[0].Visible = 0;
    VertexPositionTable table;
    table.add(2, Mesh::Vertices[2].Pos);
    VertUndo::Drop(table);  // step 1
    Mesh::Vertices[2].Pos = comms::cVec3(50, 0, 0);
    tool.Vertex = false;
    // Two steps are recorded. Undo passes over step 1 and undoes step 0 in the same call, so the
    // level falls from 2 to 0.
    UndoMaster::Undo();
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    EXPECT_EQ(Mesh::Faces[0].Visible, 1);            // the step below was undone instead
    EXPECT_FLOAT_EQ(Mesh::Vertices[2].Pos.x, 50);    // the vertex step changed nothing
}

TEST_F(VertexRecords, SelectionRecordRoundTripsThroughTheSculptPool) {
    static float selection[3] = {0.25f, 0.5f, 1.0f};
    // Answers null for a vertex outside the three-entry array, so no number can lead past its end.
    ToolUndoHooks::VertexSelection = [](int v) { return v >= 0 && v < 3 ? &selection[v] : nullptr; };
    static int lists = 0;
    lists = 0;
    ToolUndoHooks::CreateSelLists = [] { ++lists; };
    VertexSelectionTable table;
    table.add(0, selection[0]);
    table.add(2, selection[2]);
    VertSelUndo::Drop(table);
    const std::vector<unsigned char> b = ReadStep(0);
    // Each entry is 8 bytes, a vertex number and one float, so the second entry starts at 8 + 8 =
    // 16.
    ASSERT_EQ(b.size(), 8u + 2 * 8);
    EXPECT_EQ(TagOf(b), "LESV");
    EXPECT_EQ(Word(b, 8), 0u);
    EXPECT_FLOAT_EQ(FloatAt(b, 12), 0.25f);
    EXPECT_EQ(Word(b, 16), 2u);
    selection[0] = selection[2] = 0;
    UndoMaster::Undo();
    EXPECT_FLOAT_EQ(selection[0], 0.25f);
    EXPECT_FLOAT_EQ(selection[2], 1.0f);
    EXPECT_EQ(lists, 1);
    // The redo writes back the zeros that the undo replaced, which shows that they were recorded
    // during the undo.
    UndoMaster::Redo();
    EXPECT_FLOAT_EQ(selection[0], 0);
    ToolUndoHooks::CreateSelLists = nullptr;
}
