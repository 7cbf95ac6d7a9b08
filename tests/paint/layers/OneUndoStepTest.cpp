// Layer operations over a mesh that holds its paint in both stores (face entries and texel
// blocks) are one undo step each: one undo brings back both stores exactly, the next one the step
// before, and redo goes forward the same way.
#include "BothStoresScene.h"
#include "LayerBakingFixture.h"

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

namespace {

struct Operation {
    const char* name;
    std::function<void()> settings;  // the layers' settings the operation works with
    std::function<void()> run;
    bool redoable;  // its record is written to be redone
};

void PrintTo(const Operation& op, std::ostream* os) { *os << op.name; }

class OneUndoStep : public LayerBaking, public ::testing::WithParamInterface<Operation> {
protected:
    // Layer 1 an opaque grey and layer 2 a colour above it, on face 0 in both stores and on a
    // second face of its own.
    int Paint() {
        Layers(2);
        const int other = AddFace();
        for (int i = 0; i < kPoints; ++i) {
            Put(0, i, 1, 0x808080, 1.0f, 0.25f, 50);
            Put(0, i, 2, 0x2060C0 + unsigned(i) * 0x030201, 0.6f, 0.5f, 100);
            Put(other, i, 1, 0x404040, 0.5f, 0.1f);
            Put(other, i, 2, 0xC06020, 0.7f, 0.2f);
        }
        ListLinks();
        return other;
    }
    // A whole-layer edit of layer 1 in both stores, recorded as the step before the operation.
    void RepaintLayer1(int other) {
        PMS.DropLayerToUndo(1);
        for (int i = 0; i < kPoints; ++i) {
            Put(0, i, 1, 0x30A030, 0.9f, 0.35f, 70);
            Put(other, i, 1, 0x30A030, 0.9f);
        }
        SurfaceUndo::DropSurfaceUndo(true);
    }
};

// How the layers panel runs its blend bake: the whole layer backed up, its mask and settings
// baked, one record written.
void BakeBlending(int id) {
    PMS.StoreLayersInfo(PMS.LayersText);
    PMS.DropLayerToUndo(id);
    PMS.ApplyLayerMask(id);
    PMS.ConvertLayerToSimpleBlending(id, true);
    SurfaceUndo::DropSurfaceUndo(true);
    PMS.InvalidateLayer(id);
}

const Operation kOperations[] = {
    {"the mask applied", [] { PMS.GetLayer(2)->LinkedLayer = 1; },
     [] {
         PMS.ApplyLayerMask(2);
         SurfaceUndo::DropSurfaceUndo(true);
     },
     true},
    {"the blend baked",
     [] {
         PMS.GetLayer(2)->Contrast = 0.5f;
         PMS.GetLayer(2)->ColorTransparency = 0.7f;
         PMS.GetLayer(2)->LinkedLayer = 1;
     },
     [] { BakeBlending(2); }, true},
    {"merged down", [] { PMS.GetLayer(2)->Contrast = 0.5f; }, [] { PMS.MergeDown(2); }, false},
    {"merged onto a layer it masks", [] { PMS.GetLayer(1)->LinkedLayer = 2; }, [] { PMS.MergeDown(2); }, false},
    {"merged onto a blended layer",
     [] {
         PMS.GetLayer(1)->Brightness = 30;
         PMS.GetLayer(2)->ColorOp = 3;
     },
     [] { PMS.MergeDown(2); }, false},
    {"the layer deleted", [] {}, [] { PMS.DeleteLayer(2, true); }, false},
};

TEST_P(OneUndoStep, OneUndoTakesBackBothStoresAndTheNextOneTheStepBefore) {
    const Operation& op = GetParam();
    const int other = Paint();
    op.settings();
    const BothStoresScene start = BothStoresScene::Take(*Store);
    RepaintLayer1(other);
    const BothStoresScene before = BothStoresScene::Take(*Store);
    ASSERT_NE(before.Against(start), "");
    const int level = UndoMaster::UndoLevel;

    op.run();
    const BothStoresScene after = BothStoresScene::Take(*Store);
    ASSERT_NE(after.Against(before), "") << "the operation changes the paint";
    ASSERT_GT(UndoMaster::UndoLevel, level) << "the operation is recorded";
    // Nothing of the operation is left in the stroke history for a later step to carry.
    const int recorded = UndoMaster::UndoLevel;
    SurfaceUndo::DropSurfaceUndo(true);
    EXPECT_EQ(UndoMaster::UndoLevel, recorded) << "a backup was left behind";

    UndoMaster::Undo();
    EXPECT_EQ(BothStoresScene::Take(*Store).Against(before), "") << "one undo";
    UndoMaster::Undo();
    EXPECT_EQ(BothStoresScene::Take(*Store).Against(start), "") << "the second undo";
    UndoMaster::Redo();
    EXPECT_EQ(BothStoresScene::Take(*Store).Against(before), "") << "one redo";
    // A record written without redo makes the whole operation so, its texel blocks too.
    UndoMaster::Redo();
    EXPECT_EQ(BothStoresScene::Take(*Store).Against(op.redoable ? after : before), "") << "the second redo";
    if (!op.redoable) return;
    UndoMaster::Undo();
    EXPECT_EQ(BothStoresScene::Take(*Store).Against(before), "") << "undo after the redo";
}

std::string NameOf(const ::testing::TestParamInfo<Operation>& info) {
    std::string name;
    bool upper = true;
    for (const char* c = info.param.name; *c != 0; ++c) {
        if (*c == ' ') {
            upper = true;
            continue;
        }
        name += upper ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Operations, OneUndoStep, ::testing::ValuesIn(kOperations), NameOf);

} // namespace
