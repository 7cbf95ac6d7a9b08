// The layers-info text, its restore, the "LR01" record and the hooks the undo records use.
#include "LayerFixture.h"

#include "ui/tools/PaintUndoState.h"

namespace {

// Stored turns the current layer and the stack into text, and the tests use that text as their
// measure: layers that were changed and then restored have to give the same text again.
// RestoreLayersInfo takes such a text and brings the stack and the face entries back in line with
// it. The record test reads the undo step itself through putest, and the last two tests reach the
// same state through undo, redo and the hooks.
std::string Stored() {
    std::string text;
    PMS.StoreLayersInfo(text);
    return text;
}

} // namespace

TEST_F(LayerStack, TextHoldsTheCurrentLayerThenTheStack) {
    PMS.AddLayer(false, -1, -1);
    PMS.AddLayer(true, "Skin");
    const std::string text = Stored();
    ASSERT_EQ(text.substr(0, 2), "1\n");
    EXPECT_NE(text.find("Skin"), std::string::npos);
    EXPECT_NE(text.find("Layer 0"), std::string::npos);
    EXPECT_LT(text.find("Layer 0"), text.find("Skin"));
}

TEST_F(LayerStack, RestoringTheStoredTextChangesNothing) {
    const int face = AddFace();
    PMS.AddLayer(false, -1, -1);
    PMS.AddLayer(false, -1, -1);
    OneFaceLayer* l = Paint(face, 2, 0x00112233u, 1);
    const std::string before = Stored();
    const OneLayerInfo* record = PMS.Layers[2];
    PMS.RestoreLayersInfo(before);
    EXPECT_EQ(Stored(), before);
    // Equal text would also result if the layers were deleted and rebuilt. The address checks are
    // there to tell that apart, since pointers taken before the restore have to stay usable.
    EXPECT_EQ(PMS.Layers[2], record);
    EXPECT_EQ(PMS.GetSomeLayer(face, 2, false), l);
}

TEST_F(LayerStack, RestoringAnEarlierTextBringsItsStackBack) {
    const int face = AddFace();
    PMS.AddLayer(false, -1, -1);
    PMS.AddLayer(false, -1, -1);
    PMS.AddLayer(false, -1, -1);
    PMS.GetLayer(2)->Name.Assign("Dirt");
    const std::string earlier = Stored();
    PMS.MoveLayerUp(1);
    PMS.DeleteLayer(2, false);
    Paint(face, 1, 0x00112233u, 1);
    Paint(face, 3, 0x00445566u, 1);
    PMS.AddLayer(true, -1, -1);  // 4, which the earlier stack does not have
    Paint(face, 4, 0x00778899u, 1);
    // By now layer 2 is gone and layer 4 is new and current. The restore has to recreate 2 with
    // its name, remove 4 and make 0 current, without giving the face an entry for 2.
    PMS.RestoreLayersInfo(earlier);
    EXPECT_EQ(Stored(), earlier);
    EXPECT_EQ(PMS.CurrLayer, 0);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_STREQ(PMS.GetLayer(2)->Name.GetText(), "Dirt");
    // The face keeps the entries of layers that are back, relinked, and loses layer 4.
    EXPECT_EQ(FaceIDs(face), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(PMS.GetSomeLayer(face, 3, false)->Layer, PMS.Layers[3]);
}

TEST_F(LayerStack, DamagedOrPartialTextsTouchNoMoreThanTheyHold) {
    PMS.AddLayer(false, -1, -1);
    PMS.AddLayer(false, -1, -1);
    PMS.RestoreLayersInfo("");
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1}));
    // The number alone is applied even without a newline after it, and the missing stack part does
    // not count as an empty stack.
    PMS.RestoreLayersInfo("1");
    EXPECT_EQ(PMS.CurrLayer, 1);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1}));
    // The stack part breaks off after its opening tags. It has to be ignored, because reading it
    // as an empty list would delete both layers.
    PMS.RestoreLayersInfo("0\n<ClassArray.OneLayerInfo><OneLayerInfo>");
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1}));
}

TEST_F(LayerStack, LayerRecordCarriesTheBackupAndEmptiesIt) {
    PMS.DropLayersInfoToUndo(5);
    std::vector<unsigned char> b = putest::ReadStep(0);
    ASSERT_EQ(b.size(), 13u);
    // The tag is a 32-bit word stored low byte first, so its letters read backwards. After it come
    // the argument 5, the text length and the text; with no backup that is a lone zero byte,
    // giving 4 + 4 + 4 + 1 = 13 bytes.
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "10RL");
    EXPECT_EQ(putest::Word(b, 4), 5u);
    EXPECT_EQ(putest::Word(b, 8), 1u);
    EXPECT_EQ(b[12], 0);

    PMS.AddLayer(false, -1, -1);
    const std::string before = Stored();
    PMS.SetColorTransparency(0, 0.25f);
    EXPECT_EQ(PMS.Layers[0]->ColorTransparency, 0.25f);
    EXPECT_TRUE(PMS.LayersText.empty());
    b = putest::ReadStep(1);
    // The step holds the text from before the opacity change, with 12 bytes in front of it and a
    // closing zero behind, which the next comparison leaves out.
    ASSERT_EQ(b.size(), 12 + before.size() + 1);
    EXPECT_EQ(std::string(b.begin() + 12, b.end() - 1), before);
}

TEST_F(LayerStack, UndoAndRedoOfAnOpacityGoThroughTheInstalledHooks) {
    PMS.AddLayer(false, -1, -1);
    PMS.SetGeometryTransparency(0, 0.5f);
    UndoMaster::Undo();
    EXPECT_EQ(PMS.Layers[0]->DepthTransparency, 1.0f);
    UndoMaster::Redo();
    // Redo can only bring 0.5 back if the undo kept the state it replaced.
    EXPECT_EQ(PMS.Layers[0]->DepthTransparency, 0.5f);
}

TEST_F(LayerStack, UndoHooksReachTheSceneMesh) {
    using U = PaintLayersUndoHooks;
    // Identifier 3 sits at stack index 0, so a hook that returned the index instead would be
    // noticed.
    PMS.AddLayer(true, -1, 3);
    EXPECT_EQ(U::CurrentLayer(), 3);
    EXPECT_EQ(U::StoreLayersInfo(), Stored());
    EXPECT_EQ(U::SavedLayersText(), &PMS.LayersText);
    const std::string text = Stored();
    PMS.AddLayer(false, -1, -1);
    U::RestoreLayersInfo(text.c_str());
    EXPECT_EQ(StackIDs(), (std::vector<int>{3}));
}
