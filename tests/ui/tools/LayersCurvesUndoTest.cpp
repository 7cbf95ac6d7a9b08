// The layer-list and curve-point records.
#include "PaintUndoSupport.h"

#include "ui/tools/CurvesUndo.h"
#include "ui/tools/LayersUndo.h"

using namespace putest;

namespace {

// Drops layer-list and curve-point records, checks the bytes of the step files they leave, and
// runs them through undo and redo. The base SetUp must run first, because it deletes every
// registered maker; the two makers added after it are the ones replay can use. State passes
// between the tests and the hooks through the static members of Mesh and Curve.
class LayerCurveRecords : public PaintUndo {
protected:
    void SetUp() override {
        PaintUndo::SetUp();
        UndoMaster::RegisterUndoMaker(new LayersUndo);
        UndoMaster::RegisterUndoMaker(new CurvesUndo);
    }
};

struct Curve {
    static inline CurvePointArrays Points;
    // Only the address of this int matters: it serves as the active tool's pointer, and the record
    // stores it as the tool's identity.
    static inline int Tool = 0;
};

} // namespace

TEST_F(LayerCurveRecords, LayerRecordHoldsTheSavedTextWithItsZero) {
    // The expected size counts the closing zero: 11 characters give 12, and an empty text still
    // gives 1, so the files are 24 and 13 bytes long.
    const std::pair<std::string, size_t> cases[] = {{"<layers a/>", 12}, {"", 1}};
    for (const auto& [text, n] : cases) {
        // Clearing the steps makes step 0 belong to this case, not to the previous one.
        UndoMaster::RemoveAllFromDisk();
        Mesh::Saved = text;
        LayersUndo::Drop(3);
        const std::vector<unsigned char> b = ReadStep(0);
        ASSERT_EQ(b.size(), 12 + n);
        EXPECT_EQ(TagOf(b), "10RL");
        EXPECT_EQ(Word(b, 4), 3u);
        EXPECT_EQ(Word(b, 8), n);
        EXPECT_EQ(std::string(b.begin() + 12, b.end() - 1), text);
        EXPECT_EQ(b.back(), 0);
        // Drop consumes the saved text, so it has to be set again before the next record.
        EXPECT_TRUE(Mesh::Saved.empty());
    }
}

TEST_F(LayerCurveRecords, LayerUndoRestoresTheRecordedListAndRedoTheLaterOne) {
    // Static, so the captureless lambda below can reach it.
    static std::vector<int> invalidated;
    invalidated.clear();
    PaintLayersUndoHooks::InvalidateLayer = [](int layer) { invalidated.push_back(layer); };
    Mesh::Layers = "before";
    Mesh::Saved = Mesh::Layers;
    LayersUndo::Drop(0);
    Mesh::Layers = "after";
    // Differs from the 0 passed to Drop, so the check below proves that undo invalidates the
    // current layer, not the recorded one.
    Mesh::CurrentLayer = 2;
    UndoMaster::Undo();
    EXPECT_EQ(Mesh::Layers, "before");
    EXPECT_EQ(invalidated, std::vector<int>{2});
    // "after" was set once the record existed, so redo can only get it from what undo stored.
    UndoMaster::Redo();
    EXPECT_EQ(Mesh::Layers, "after");
    // The fixture's TearDown does not reset this hook.
    PaintLayersUndoHooks::InvalidateLayer = nullptr;
}

TEST_F(LayerCurveRecords, CurveRecordIsWrittenOnlyWhileTheCurveToolIsActive) {
    CurvesUndo::Drop();
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    ToolUndoHooks::ActiveCurveTool = [] { return static_cast<void*>(&Curve::Tool); };
    ToolUndoHooks::GetCurvePoints = [](void*) { return Curve::Points; };
    Curve::Points = CurvePointArrays{};
    Curve::Points.Positions = {comms::cVec3(1, 2, 3), comms::cVec3(4, 5, 6)};
    Curve::Points.Second = {comms::cVec3(7, 8, 9), comms::cVec3(10, 11, 12)};
    Curve::Points.PickRadius = {13, 14};
    Curve::Points.Second32 = {15, 16};
    Curve::Points.Bytes = {17, 18};
    CurvesUndo::Drop();
    const std::vector<unsigned char> b = ReadStep(0);
    // A 16-byte header, then the arrays one after another: positions at 16, second vectors at 40,
    // radii at 64, second words at 72, bytes at 80, 82 in total.
    ASSERT_EQ(b.size(), 16u + 2 * (12 + 12 + 4 + 4 + 1));
    EXPECT_EQ(TagOf(b), "VRUC");
    // Widened to 64 bits so that the shift by 32 stays defined; the low word is stored first.
    const auto identity = static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&Curve::Tool));
    EXPECT_EQ(Word(b, 4), unsigned(identity));
    EXPECT_EQ(Word(b, 8), unsigned(identity >> 32));
    EXPECT_EQ(Word(b, 12), 2u);
    EXPECT_FLOAT_EQ(FloatAt(b, 16 + 12), 4);       // second position
    EXPECT_FLOAT_EQ(FloatAt(b, 40), 7);            // the second vec3 array
    EXPECT_EQ(Word(b, 64), 13u);                   // pick radii
    EXPECT_EQ(Word(b, 72), 15u);                   // second 32-bit array
    EXPECT_EQ(b[80], 17);
    EXPECT_EQ(b[81], 18);
    ToolUndoHooks::ActiveCurveTool = nullptr;
    ToolUndoHooks::GetCurvePoints = nullptr;
}

TEST_F(LayerCurveRecords, CurveUndoRebuildsTheToolsArrays) {
    ToolUndoHooks::ActiveCurveTool = [] { return static_cast<void*>(&Curve::Tool); };
    ToolUndoHooks::GetCurvePoints = [](void*) { return Curve::Points; };
    ToolUndoHooks::SetCurvePoints = [](void*, const CurvePointArrays& p) { Curve::Points = p; };
    Curve::Points = CurvePointArrays{};
    Curve::Points.Positions = {comms::cVec3(1, 0, 0)};
    Curve::Points.Second = {comms::cVec3(0, 1, 0)};
    Curve::Points.PickRadius = {5};
    Curve::Points.Second32 = {6};
    Curve::Points.Bytes = {1};
    CurvesUndo::Drop();
    // Only two of the five arrays grow, so the state undo saves for redo has arrays of unequal
    // length.
    Curve::Points.Positions.push_back(comms::cVec3(2, 0, 0));
    Curve::Points.Bytes.push_back(9);
    UndoMaster::Undo();
    ASSERT_EQ(Curve::Points.Positions.size(), 1u);
    EXPECT_FLOAT_EQ(Curve::Points.Second[0].y, 1);
    EXPECT_EQ(Curve::Points.PickRadius[0], 5u);
    EXPECT_EQ(Curve::Points.Bytes[0], 1);
    UndoMaster::Redo();
    EXPECT_EQ(Curve::Points.Positions.size(), 2u);
    EXPECT_EQ(Curve::Points.Bytes[1], 9);  // arrays the tool had short are written as zeros
}
