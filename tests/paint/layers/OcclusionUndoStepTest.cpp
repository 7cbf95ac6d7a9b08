// The occlusion bake over a mesh with texel faces and gridded faces, and with the layer it adds
// for itself: each is one undo step, which one undo takes back in both stores and redo brings
// again.
#include "BothStoresScene.h"
#include "OcclusionFixture.h"

#include <vector>

namespace {

using A = ModalAnswers;

class OcclusionUndoStep : public OcclusionScene {
protected:
    static constexpr int kGrid = 4;

    // The texel L, and beside its floor a floor of point grids, which the wall shades too.
    void MixedL() {
        // The base layer first, as the stack of every mesh has it.
        PMS.GetLayer(0);
        TexelL();
        const int face = occlusiontest::Face({{0, kSize, 0}, {kSize, kSize, 0}, {kSize, 2 * kSize, 0}, {0, 2 * kSize, 0}},
                                             {0, 0, 1}, {{0, 0}, {32, 0}, {32, 32}, {0, 32}});
        OneFace& f = PMS.Faces[face];
        f.RTIdx = -1;
        f.TexW = f.TexH = kGrid;
        f.Points = new SurfPoint3D[kGrid * kGrid]();
        OneFaceLayer* base = PMS.GetSomeLayer(face, 0, true);
        for (int y = 0; y < kGrid; ++y)
            for (int x = 0; x < kGrid; ++x) {
                SurfPoint3D& p = f.Points[x + y * kGrid];
                p.Pos = comms::cVec3((float(x) + 0.5f) * kSize / kGrid, kSize + (float(y) + 0.5f) * kSize / kGrid, 0);
                p.N = p.BaseN = comms::cVec3(0, 0, 1);
                base->Points[x + y * kGrid].Disp = p.Pos;
            }
        grid = face;
        // Layer 1 holds paint in blocks of both faces of the texel L.
        for (int x : {0, 5, 40}) texeltest::WritePoint(*store, x, 3, 1).Color = 0x40204060u;
        PMS.InvalidateLayer(1);
        PMS.UpdateDirtyFaces(false, -1);
    }
    // Paint of layer 1 in both stores, recorded as the step before the bake.
    void PaintLayer1() {
        PMS.DropLayerToUndo(1);
        for (int x : {0, 5, 40}) texeltest::WritePoint(*store, x, 3, 1).Color = 0x80123456u;
        OneFaceLayer* l = PMS.GetSomeLayer(grid, 1, true);
        for (int i = 0; i < kGrid * kGrid; ++i) {
            l->Points[i].Color = 0x00654321u;
            l->Points[i].Opacity = 0.5f;
        }
        SurfaceUndo::DropSurfaceUndo(true);
        PMS.InvalidateLayer(1);
        PMS.UpdateDirtyFaces(false, -1);
    }
    BothStoresScene Take() { return BothStoresScene::Take(*store); }

    int grid = -1;
};

TEST_F(OcclusionUndoStep, OneUndoTakesTheBakeBackFromBothStoresAndTheNextOneThePaintBefore) {
    MixedL();
    const BothStoresScene start = Take();
    PaintLayer1();
    const BothStoresScene before = Take();
    ASSERT_NE(before.Against(start), "");

    tool.CalcOcclusion(16, kSphere, 1);
    const BothStoresScene after = Take();
    ASSERT_NE(after.Against(before), "");
    // The bake changed both stores.
    ASSERT_NE(texeltest::PointAt(*store, 0, 16, 1), nullptr);
    ASSERT_NE(PMS.GetSomeLayer(grid, 1, false)->Points[0].Color, 0x00654321u);

    UndoMaster::Undo();
    EXPECT_EQ(Take().Against(before), "") << "one undo";
    UndoMaster::Undo();
    EXPECT_EQ(Take().Against(start), "") << "the second undo";
    UndoMaster::Redo();
    EXPECT_EQ(Take().Against(before), "") << "one redo";
    UndoMaster::Redo();
    EXPECT_EQ(Take().Against(after), "") << "the second redo";
}

TEST_F(OcclusionUndoStep, TheMenuCommandsNewLayerAndItsBakeGoWithOneUndo) {
    MixedL();
    PaintLayer1();
    const BothStoresScene before = Take();
    const std::vector<int> stack = StackIDs();
    A::Script({{A::kEnter, [](BaseClass* o) { static_cast<AskAboutLights_class*>(o)->OCCLUSION_TYPE = kSphere; }}});
    tool.PerformCommand(0);
    ASSERT_EQ(PMS.Layers.NValues, int(stack.size()) + 1);
    const int added = PMS.CurrLayer;
    ASSERT_NE(PMS.GetSomeLayer(grid, added, false), nullptr) << "the grid floor is baked";
    ASSERT_NE(texeltest::PointAt(*store, 0, 16, added), nullptr) << "so is the texel floor";

    UndoMaster::Undo();
    EXPECT_EQ(StackIDs(), stack);
    EXPECT_EQ(Take().Against(before), "");
    // The box keeps its last choice for the run: the tests after this one start from the defaults.
    ASSERT_FALSE(A::Objects().empty());
    A::Objects()[0]->reset_class(A::Objects()[0]);
}

} // namespace
