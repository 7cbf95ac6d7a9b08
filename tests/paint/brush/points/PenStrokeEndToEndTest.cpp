// End to end through the landed code: the standard pen's texel routine run over every texel of
// one face of the scene mesh's store as the surface modificator will run it, recorded by the
// surface undo record, exported red, and brought back to the grey base by an undo.
#include "tests/paint/texels/SceneStoreUndoFixture.h"

#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/NeighbourColours.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/brush/points/PaintPointInstall.h"
#include "paint/texels/PaintCallbackPairs.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/SurfaceUndo.h"
#include "ui/tools/UndoMaster.h"

#include <vector>

using namespace texeltest;

namespace {

constexpr unsigned kRed = 0xFFFF0000u;

class PenStroke : public SceneStoreUndo {
protected:
    void SetUp() override {
        SceneStoreUndo::SetUp();
        if (HasFatalFailure()) return;

        // The red standard pen: colour only, full opacity, no shape, material or mask.
        GeneralPen::CurrentShapePtr = nullptr;
        GeneralPen::CurrentPen = GeneralPen::CurrentPattern = GeneralPen::CurrentStrip = 0;
        for (bool& on : GeneralPen::EnableChannel) on = false;
        GeneralPen::EnableChannel[1] = true;
        GeneralPen::EnableColor = true;
        GeneralPen::CurrColor1 = comms::cVec4(0, 0, 1, 1);
        GeneralPen::ColorOpacity = 1;
        GeneralPen::AllowOpacityVariation = false;
        SurfaceModificatorState::UseViewDir = SurfaceModificatorState::SimplifiedMaker = false;
    }
};

} // namespace

TEST_F(PenStroke, RedStrokeOnOneFaceIsUndoneToGrey) {
    const std::vector<unsigned> grey = ExportSums();
    OneFace& face = PMS.Faces[0];
    ShortPtArray* list = face.PtArray;
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->Count, 0);

    // The modificator's per-face body: a write access, the layer backup, one record per texel.
    MapQuadRef ref;
    int painted = 0;
    for (int i = 0; i < list->Count; ++i) {
        const ShortPoint& sp = list->Points()[i];
        ASSERT_TRUE(store->GetQuadRef(ref, sp.X, sp.Y, true, true, true));
        ref.Quad->DropLayerToLBackup(1);
        ASSERT_NE(ref.Quad->CurrentBlock, nullptr);
        OneLayerPoint2D start = ref.Quad->CurrentBlock->Points[ref.Index];
        ModPointInfoPL p{};
        p.Texel = &ref.Summ();
        p.Layer = &ref.Quad->CurrentBlock->Points[ref.Index];
        p.Start = &start;
        p.Position = sp.Pos;
        p.Normal = sp.N;
        p.Weight = 1;
        p.TexX = sp.X;
        p.TexY = sp.Y;
        p.LayerInfo = PMS.GetLayer(1);
        p.Scope = store;
        if (GeneralPen::ModifyPointPL(PMS.Scale, p, 1, 1) > 0) ++painted;
        ref.Quad->Changed = 1;
    }
    EXPECT_EQ(painted, list->Count);
    PlanePicUndo::DropSurfaceUndo(true);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);

    const std::vector<unsigned> stroke = ExportSums();
    int red = 0;
    for (size_t i = 0; i < stroke.size(); ++i) {
        if (stroke[i] == kRed) {
            ++red;
        } else {
            EXPECT_EQ(stroke[i], grey[i]) << "texel " << i << " outside the face keeps the base";
        }
    }
    EXPECT_EQ(red, list->Count);

    UndoMaster::Undo();
    EXPECT_EQ(ExportSums(), grey);
}

TEST_F(PenStroke, TheStandardPairsReachTheTexelStores) {
    InstallPaintPointHooks();
    InitPLFN();
    EXPECT_EQ(ConvertPLFN(GeneralPen::ModifyPointPS), GeneralPen::ModifyPointPLPS);
    EXPECT_EQ(ConvertPLFN(GeneralPen::ModifyPoint), GeneralPen::ModifyPointPL);
    EXPECT_EQ(ConvertPLFN(GeneralPen::ModifyPointGrow), GeneralPen::ModifyPointGrowPL);
}

TEST_F(PenStroke, TexelNeighbourhoodAverageUsesBlocksWithStrokeStartData) {
    // A texel inside face 0 whose eight neighbours lie in the same block.
    ShortPtArray* list = PMS.Faces[0].PtArray;
    int cx = -1, cy = -1;
    for (int i = 0; i < list->Count && cx < 0; ++i) {
        const ShortPoint& sp = list->Points()[i];
        if (sp.X % 16 == 5 && sp.Y % 16 == 5) {
            cx = sp.X;
            cy = sp.Y;
        }
    }
    ASSERT_GE(cx, 0);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            OneLayerPoint2D& v = WritePoint(*store, cx + dx, cy + dy, 1);
            v.Color = (dx == 0 && dy == 0) ? 0x00000000u : (dx == 1 ? 0xFF0000FFu : 0x80FF0000u);
        }
    ModPointInfoPL p{};
    p.TexX = cx;
    p.TexY = cy;
    p.LayerInfo = PMS.GetLayer(1);
    p.Scope = store;
    comms::cVec4 c(0, 0, 0, 0);
    PerformCOPL(&p, 1, c);
    EXPECT_EQ(c.x, 0) << "no stroke-start data: the colour stays";

    MapQuadRef ref(1);
    ASSERT_TRUE(store->GetQuadRef(ref, cx, cy, false, false, false));
    ref.Quad->StrokeBackup = ModelPointsScope::AllocLQ();
    *ref.Quad->StrokeBackup = *ref.Quad->FindLayer(1);
    PerformCOPL(&p, 1, c);
    // Three neighbours blue at 255, five red at 128: opacity-weighted means.
    const float opacity = 3 * 255.f + 5 * 128.f;
    EXPECT_NEAR(c.x, 3 * 255.f * 255 / opacity, 0.01f);
    EXPECT_NEAR(c.z, 5 * 128.f * 255 / opacity, 0.01f);
    EXPECT_NEAR(c.w, opacity / 8, 0.01f);
    PerformCOPL(nullptr, 1, c);
}
