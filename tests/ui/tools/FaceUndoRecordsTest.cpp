// The freeze, visibility and face-selection records: their bytes, and undo and redo through
// the undo manager.
#include "PaintUndoSupport.h"

#include "ui/tools/FaceUndoRecords.h"

using namespace putest;

namespace {

// Checks three kinds of undo record in two ways: the exact bytes of a dropped step, and the mesh
// or selection after Undo and Redo. A record takes the state at the moment of the drop, so every
// test drops first and changes the data afterwards. Undo puts the recorded state back and stores
// the state it replaces as the redo step.
class FaceRecords : public PaintUndo {
protected:
    void SetUp() override {
        PaintUndo::SetUp();
        UndoMaster::RegisterUndoMaker(new FreezeUndo);
        UndoMaster::RegisterUndoMaker(new PolyHideUndo);
        UndoMaster::RegisterUndoMaker(new SelFaceUndo);
    }
};

void Faces(int count, unsigned char visible) {
    Mesh::Faces.assign(size_t(count), TestFace{});
    for (TestFace& f : Mesh::Faces) f.Visible = visible;
}

} // namespace

// After the four-byte tag and the face count come faces / 32 + 1 words: two for 32 or 33 faces,
// one for 5 and still one for none. A set bit means visible. With 5 faces and 1 and 4 hidden, bits
// 0, 2 and 3 remain, which is 1 + 4 + 8 = 0x0D.
TEST_F(FaceRecords, HideRecordWritesOneBitPerFaceAndAlwaysTheWordAfterTheLast) {
    struct Case {
        int faces;
        std::vector<int> hidden;
        std::vector<unsigned> words;
    };
    const Case cases[] = {
        {32, {}, {0xFFFFFFFFu, 0u}},            // a multiple of 32 ends with a word of zeros
        {33, {}, {0xFFFFFFFFu, 1u}},            // face 32 is bit 0 of the second word
        {33, {0, 31}, {0x7FFFFFFEu, 1u}},
        {5, {1, 4}, {0x0Du}},
        {0, {}, {0u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faces);
        // Clears the steps of the case before, so that step 0 is the record dropped in this one.
        UndoMaster::RemoveAllFromDisk();
        Faces(c.faces, 1);
        for (int h : c.hidden) Mesh::Faces[size_t(h)].Visible = 0;
        PolyHideUndo::Drop();
        const std::vector<unsigned char> b = ReadStep(0);
        ASSERT_EQ(b.size(), 8 + 4 * c.words.size());
        EXPECT_EQ(TagOf(b), "DIHP");
        EXPECT_EQ(Word(b, 4), unsigned(c.faces));
        for (size_t i = 0; i < c.words.size(); ++i) EXPECT_EQ(Word(b, 8 + 4 * i), c.words[i]) << i;
    }
}

TEST_F(FaceRecords, HideUndoRestoresVisibilityAndRedoRestoresTheChange) {
    // Forty faces need a second word, so face 35, bit 3 of that word, tests more than the first
    // one.
    Faces(40, 1);
    PolyHideUndo::Drop();
    Mesh::Faces[3].Visible = 0;
    Mesh::Faces[35].Visible = 0;
    UndoMaster::Undo();
    EXPECT_EQ(Mesh::Faces[3].Visible, 1);
    EXPECT_EQ(Mesh::Faces[35].Visible, 1);
    EXPECT_EQ(Mesh::Invalidated, (std::vector<int>{3, 35}));  // only the faces whose byte changed
    UndoMaster::Redo();
    EXPECT_EQ(Mesh::Faces[3].Visible, 0);
    EXPECT_EQ(Mesh::Faces[35].Visible, 0);
    EXPECT_EQ(Mesh::Faces[4].Visible, 1);
}

TEST_F(FaceRecords, HideRecordOfAnotherFaceCountRestoresNothingButKeepsTheRedo) {
    Faces(10, 1);
    PolyHideUndo::Drop();
    // The record says ten visible faces and the mesh now has eleven hidden ones, so any bit
    // applied would show as a visible face.
    Faces(11, 0);
    bool refreshed = false;
    // The hook lambda captures nothing, so it reaches the local flag through this static pointer.
    // The hook is cleared right after the undo, before the flag goes out of scope.
    static bool* flag = nullptr;
    flag = &refreshed;
    ToolUndoHooks::RefreshUVTool = [] { *flag = true; };
    UndoMaster::Undo();
    ToolUndoHooks::RefreshUVTool = nullptr;
    for (const TestFace& f : Mesh::Faces) EXPECT_EQ(f.Visible, 0);
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(TagOf(ReadStep(1)), "DIHP");  // the redo step
}

TEST_F(FaceRecords, FreezeRecordStoresGridFacesByStateAndValuesAsBytes) {
    Mesh::Faces.push_back(GridFace(2, 1, 0.0f, 0));   // nothing frozen: one byte 0
    Mesh::Faces.push_back(GridFace(2, 2, 1.0f, 2));   // all frozen: one byte 1
    Mesh::Faces.push_back(GridFace(2, 2, 0.0f, 1));   // partly: 2 and one byte per point
    TestFace& partial = Mesh::Faces[2];
    const float values[4] = {1.0f, 2.5f, 0.5f, -0.3f};
    // A point takes twelve floats, and its freeze value is the one at index 7.
    for (int p = 0; p < 4; ++p) partial.Points[size_t(p) * 12 + 7] = values[p];
    Mesh::Faces.push_back(TestFace{});           // no grid and no texels: nothing
    FreezeUndo::DropFreezeUndo();
    const std::vector<unsigned char> b = ReadStep(0);
    EXPECT_EQ(TagOf(b), "ZIRF");
    const std::vector<unsigned char> body(b.begin() + 4, b.end());
    // The byte for a face is not its FreezeState: state 2, all frozen, is written as 1, and state
    // 1, partly frozen, as 2. The values after the 2 are 1.0 as 255, 2.5 held to 255, 0.5 * 255 =
    // 127.5 cut to 127, and -0.3 raised to 0.
    EXPECT_EQ(body, (std::vector<unsigned char>{0, 1, 2, 255, 255, 127, 0}));
}

TEST_F(FaceRecords, FreezeBytesTruncateAndClamp) {
    // 0.999 * 255 is 254.7 and gives 254, so only values of 1 and above reach 255.
    const std::pair<float, int> cases[] = {{1.0f, 255}, {1.7f, 255}, {0.0f, 0}, {-1.0f, 0}, {0.5f, 127}, {0.999f, 254}};
    for (const auto& [value, byte] : cases) EXPECT_EQ(FreezeUndo::FreezeByte(value), byte) << value;
}

TEST_F(FaceRecords, FreezeUndoRestoresEachKindOfFace) {
    Mesh::Faces.push_back(GridFace(2, 2, 1.0f, 2));
    Mesh::Faces.push_back(GridFace(1, 1, 0.0f, 0));
    Mesh::Faces.push_back(GridFace(1, 2, 0.0f, 1));
    // One of the two points is frozen, and 0 and 1 are the values that survive the byte form
    // exactly.
    Mesh::Faces[2].Points[7] = 1.0f;
    FreezeUndo::DropFreezeUndo();
    Mesh::Faces[0] = GridFace(2, 2, 0.3f, 1);
    Mesh::Faces[1] = GridFace(1, 1, 0.7f, 1);
    Mesh::Faces[2] = GridFace(1, 2, 0.9f, 1);
    UndoMaster::Undo();
    // The record holds a single byte for this face, from which all four points are filled.
    for (int p = 0; p < 4; ++p) EXPECT_FLOAT_EQ(Mesh::Faces[0].Points[size_t(p) * 12 + 7], 1.0f);
    EXPECT_EQ(Mesh::Faces[0].FreezeState, 2);
    EXPECT_FLOAT_EQ(Mesh::Faces[1].Points[7], 0.0f);
    EXPECT_EQ(Mesh::Faces[1].FreezeState, 0);
    EXPECT_FLOAT_EQ(Mesh::Faces[2].Points[7], 1.0f);
    EXPECT_FLOAT_EQ(Mesh::Faces[2].Points[12 + 7], 0.0f);
    EXPECT_EQ(Mesh::Faces[2].FreezeState, 1);
    EXPECT_FLOAT_EQ(Mesh::Faces[0].Points[0], 0.5f);  // the other floats of a point stay
    UndoMaster::Redo();
    // Redo goes through bytes too: 0.3 * 255 = 76.5 is cut to 76, which comes back as about 0.298.
    EXPECT_NEAR(Mesh::Faces[0].Points[7], 0.3f, 1.0f / 255);
    EXPECT_EQ(Mesh::Faces[0].FreezeState, 1);
}

TEST_F(FaceRecords, FreezeRecordOfTexelFacesHoldsTheFoundTexelsWords) {
    static unsigned short words[3] = {0x1234, 0xBEEF, 7};
    TestFace face;
    face.RenderTarget = 2;
    // The order 1, 2, 0 differs from the order of the words, so the bytes show that the record
    // follows the face's texel list.
    face.Texels = {{1, 0}, {9, 9}, {2, 0}, {0, 0}};
    Mesh::Faces.push_back(face);
    // Texel (9, 9) lies in no block.
    PaintMeshUndoHooks::TexelFreezeWord = [](int target, int x, int y) -> unsigned short* {
        if (target != 2 || y != 0 || x > 2) return nullptr;
        return &words[x];
    };
    static std::vector<int> dirty;
    dirty.clear();
    PaintMeshUndoHooks::MarkTexelBlockDirty = [](int, int x, int) { dirty.push_back(x); };
    FreezeUndo::DropFreezeUndo();
    const std::vector<unsigned char> b = ReadStep(0);
    // Each word is written low byte first, 0xBEEF as EF BE. The texel without a block leaves no
    // gap, so reading back must skip the same texel, or every later word would land on the wrong
    // one.
    EXPECT_EQ(std::vector<unsigned char>(b.begin() + 4, b.end()),
              (std::vector<unsigned char>{0xEF, 0xBE, 7, 0, 0x34, 0x12}));
    words[0] = words[1] = words[2] = 0;
    UndoMaster::Undo();
    EXPECT_EQ(words[1], 0xBEEF);
    EXPECT_EQ(words[2], 7);
    EXPECT_EQ(words[0], 0x1234);
    // Each restored texel marks its block, in list order, and the one that was not found marks
    // nothing.
    EXPECT_EQ(dirty, (std::vector<int>{1, 2, 0}));
    PaintMeshUndoHooks::MarkTexelBlockDirty = nullptr;
}

TEST_F(FaceRecords, FreezeUndoTellsTheActiveTool) {
    struct FreezeTool : BasicTool {
        bool IsActive() override { return true; }
        void OnChangeFreezeState() override { ++changes; }
        int changes = 0;
    } tool;
    BasicTool::Tools.Add(&tool);
    Mesh::Faces.push_back(GridFace(1, 1, 0.0f, 0));
    FreezeUndo::DropFreezeUndo();
    UndoMaster::Undo();
    // The count runs over both the drop and the undo, so the tool hears of the change exactly
    // once.
    EXPECT_EQ(tool.changes, 1);
}

TEST_F(FaceRecords, SelectedFacesRoundTripThroughUndoAndRedo) {
    static std::vector<int> selected;
    selected = {5, 2, 9};
    ToolUndoHooks::SelFaces = [] { return &selected; };
    SelFaceUndo::Drop(selected);
    const std::vector<unsigned char> b = ReadStep(0);
    // Four bytes of tag, four of count and four for each of the three faces.
    ASSERT_EQ(b.size(), 20u);
    EXPECT_EQ(TagOf(b), "NUFS");
    EXPECT_EQ(Word(b, 4), 3u);
    EXPECT_EQ(Word(b, 8), 5u);
    EXPECT_EQ(Word(b, 16), 9u);
    // A selection of another length shows that undo and redo replace the whole list and do not
    // just overwrite entries.
    selected = {1};
    UndoMaster::Undo();
    EXPECT_EQ(selected, (std::vector<int>{5, 2, 9}));
    UndoMaster::Redo();
    EXPECT_EQ(selected, (std::vector<int>{1}));
}
