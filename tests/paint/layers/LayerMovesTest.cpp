// Deleting, duplicating, moving and placing layers: the stack, the faces' layer lists and the
// undo records change together.
#include "LayerFixture.h"

namespace {

// Four layers, with paint from 1 and 3 on a single face: the face's list is shorter than the
// stack, and a move in one need not be a move in the other.
class LayerMoves : public LayerStack {
protected:
    void SetUp() override {
        LayerStack::SetUp();
        face = AddFace();
        // With -1 for the position each new layer goes on top, and the identifiers 1 to 3 follow
        // the order of creation.
        for (int i = 0; i < 3; ++i) PMS.AddLayer(false, -1, -1);  // 0 1 2 3
        Paint(face, 1, 0x00102030u, 0.5f);
        Paint(face, 3, 0x00405060u, 1.0f);
    }
    int face = 0;
};

} // namespace

TEST_F(LayerMoves, MovingAtTheEndsChangesNothingAndRecordsNothing) {
    PMS.MoveLayerUp(3);
    PMS.MoveLayerDown(0);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
}

TEST_F(LayerMoves, MovingSwapsNeighboursInTheStackAndOnFaces) {
    PMS.MoveLayerUp(1);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 2, 1, 3}));
    // Layer 2 holds nothing on the face: entries 1 and 3 stay as they were.
    EXPECT_EQ(FaceIDs(face), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    // The stack goes from 0 2 1 3 over 0 2 3 1 to 0 3 2 1. On the face just the first of these
    // moves swaps entries, as layer 2 has none there.
    PMS.MoveLayerDown(3);
    PMS.MoveLayerDown(3);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 3, 2, 1}));
    EXPECT_EQ(FaceIDs(face), (std::vector<int>{0, 3, 1}));
    // LayerOrder is indexed by identifier and counts places from 1: layer 3 is at index 1 of the
    // stack and has place 2.
    EXPECT_EQ(PMS.LayerOrder[3], 2);
    EXPECT_EQ(PMS.LayerOrder[1], 4);
}

TEST_F(LayerMoves, PlacingPutsTheLayerBelowOrAboveItsTargetAndReordersFaces) {
    // The last argument chooses the side of the target: false is below, true above.
    PMS.PlaceLayer(3, 1, false);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 3, 1, 2}));
    EXPECT_EQ(FaceIDs(face), (std::vector<int>{0, 3, 1}));
    PMS.PlaceLayer(3, 2, true);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(FaceIDs(face), (std::vector<int>{0, 1, 3}));
    // Target -1 means the bottom of the stack, under layer 0 too, even with true passed.
    PMS.PlaceLayer(2, -1, true);
    EXPECT_EQ(StackIDs(), (std::vector<int>{2, 0, 1, 3}));
    // Unknown targets put the layer back where it was.
    PMS.PlaceLayer(1, 42, true);
    EXPECT_EQ(StackIDs(), (std::vector<int>{2, 0, 1, 3}));
}

TEST_F(LayerMoves, DuplicateLiesDirectlyAboveItsSourceWithItsSettingsAndPaint) {
    PMS.GetLayer(1)->ColorOp = 4;
    PMS.GetLayer(1)->Name.Assign("Skin");
    const int n = PMS.DuplicateLayer(1);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 4, 2, 3}));
    const OneLayerInfo* copy = PMS.GetLayer(4);
    EXPECT_STREQ(copy->Name.GetText(), "Skin copy");
    EXPECT_EQ(copy->ColorOp, 4);
    EXPECT_EQ(copy->LayerID, 4);
    EXPECT_EQ(FaceIDs(face), (std::vector<int>{0, 1, 4, 3}));
    const OneFaceLayer* l = PMS.GetSomeLayer(face, 4, false);
    // The copied entry must refer to the new layer's record and have its own points; with shared
    // ones, painting the copy would change the source.
    EXPECT_EQ(l->Layer, copy);
    EXPECT_NE(l->Points, PMS.GetSomeLayer(face, 1, false)->Points);
    EXPECT_EQ(l->Points[2].Color, 0x00102030u);
    EXPECT_EQ(l->Points[2].Opacity, 0.5f);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
}

TEST_F(LayerMoves, DeletingRemovesTheRecordAndEveryFaceEntry) {
    PMS.CurrLayer = 3;
    PMS.DeleteLayer(3, true);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(FaceIDs(face), (std::vector<int>{0, 1}));
    EXPECT_GE(UndoMaster::UndoLevel, 1);
    // Deleting an identifier that names nothing deletes nothing.
    PMS.DeleteLayer(9, false);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 2}));
}
