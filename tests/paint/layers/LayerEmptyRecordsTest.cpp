// A face's record of a layer may hold no values (its paint was handed elsewhere or never made):
// duplicating the layer and the fill pass such a record by, and a fill of every face gives it
// values as it would a missing record.
#include "LayerFixture.h"

#include "paint/brush/GeneralPen.h"

namespace {

class LayerEmptyRecords : public LayerStack {
protected:
    void SetUp() override {
        LayerStack::SetUp();
        painted = AddFace();
        empty = AddFace();
        PMS.AddLayer(false, -1, -1);
        Paint(painted, 1, 0x80102030u, 0.5f);
        EmptyRecord(empty, 1);
        keptColour = GeneralPen::Color;
    }
    void TearDown() override {
        GeneralPen::Color = keptColour;
        LayerStack::TearDown();
    }
    static const OneFaceLayer* Record(int face, int id) { return PMS.GetSomeLayer(face, id, false); }
    // Gives the face a record of the layer whose values have been taken away.
    static void EmptyRecord(int face, int id) {
        PMS.DelLayerOnFace(face, id);
        OneFaceLayer* l = Paint(face, id, 0x80405060u, 0.5f);
        delete[] l->Points;
        l->Points = nullptr;
    }

    int painted = 0, empty = 0;
    comms::cVec4 keptColour;
};

} // namespace

TEST_F(LayerEmptyRecords, ADuplicateCopiesTheValuesThereAreAndNoEmptyRecord) {
    const int copy = PMS.DuplicateLayer(1);
    ASSERT_NE(Record(painted, copy), nullptr);
    EXPECT_EQ(Record(painted, copy)->Points[3].Color, 0x80102030u);
    EXPECT_EQ(Record(empty, copy), nullptr);
    ASSERT_NE(Record(empty, 1), nullptr);
    EXPECT_EQ(Record(empty, 1)->Points, nullptr);
}

TEST_F(LayerEmptyRecords, AFillOfEveryFaceGivesTheEmptyRecordValuesAndAnOpaqueOnlyFillNot) {
    GeneralPen::Color = comms::cVec4(0, 0, 1, 1);  // the third component packs into bits 16-23
    PMS.FillByColor(1, true);
    EXPECT_EQ(Record(empty, 1)->Points, nullptr);
    EXPECT_FLOAT_EQ(Record(painted, 1)->Points[0].Opacity, 1.0f);
    PMS.FillByColor(1, false);
    const OneFaceLayer* filled = Record(empty, 1);
    ASSERT_NE(filled->Points, nullptr);
    for (int i = 0; i < kSide * kSide; ++i) {
        EXPECT_EQ(filled->Points[i].Color & 0x00FFFFFFu, 0x00FF0000u);
        EXPECT_FLOAT_EQ(filled->Points[i].Opacity, 1.0f);
    }
}

TEST_F(LayerEmptyRecords, AWholeLayerEditAndItsUndoAndRedoPassTheEmptyRecordBy) {
    struct Case {
        const char* name;
        void (PolyMesh::*edit)(int);
    };
    const Case cases[] = {
        {"zero colour", &PolyMesh::SetZeroColor},          {"zero specular", &PolyMesh::SetZeroSpecular},
        {"zero height", &PolyMesh::SetZeroHeight},         {"invert colour", &PolyMesh::InvertColor},
        {"invert specular", &PolyMesh::InvertSpecular},    {"colour to specular", &PolyMesh::CopyColorToSpecular},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paint(painted, 1, 0x80102030u, 0.5f);
        EmptyRecord(empty, 1);
        (PMS.*c.edit)(1);
        PMS.DropFacesHistoryToUndo();
        const OneLayerPoint edited = Record(painted, 1)->Points[0];
        PMS.Undo();
        ASSERT_NE(Record(painted, 1), nullptr);
        EXPECT_EQ(Record(painted, 1)->Points[0].Color, 0x80102030u);
        EXPECT_FLOAT_EQ(Record(painted, 1)->Points[0].Opacity, 0.5f);
        // The record held no paint before the edit and holds none after its undo.
        const OneFaceLayer* after = Record(empty, 1);
        EXPECT_TRUE(after == nullptr || after->Points == nullptr);
        UndoMaster::Redo();
        EXPECT_EQ(Record(painted, 1)->Points[0].Color, edited.Color);
        EXPECT_FLOAT_EQ(Record(painted, 1)->Points[0].Opacity, edited.Opacity);
    }
}

TEST_F(LayerEmptyRecords, AStrokeOnTheEmptyRecordUndoesToNoPaintAndAnEmptinessCheckDropsIt) {
    const int kept = PMS.CurrLayer;
    PMS.CurrLayer = 1;
    PMS.DropFaceToUndo(unsigned(empty));
    ASSERT_NE(Record(empty, 1)->Points, nullptr) << "backed up as fresh values";
    Paint(empty, 1, 0x80405060u, 0.5f);
    PMS.DropFacesHistoryToUndo();
    PMS.Undo();
    const OneFaceLayer* after = Record(empty, 1);
    EXPECT_TRUE(after == nullptr || after->Points == nullptr);
    PMS.CurrLayer = kept;

    EmptyRecord(empty, 1);
    PMS.CheckLayerOnEmptyness(1);
    EXPECT_EQ(Record(empty, 1), nullptr);
    ASSERT_NE(Record(painted, 1), nullptr);
    EXPECT_EQ(Record(painted, 1)->Points[0].Color, 0x80102030u);
}
