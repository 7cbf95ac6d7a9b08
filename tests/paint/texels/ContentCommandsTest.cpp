// The channel and layer content commands on surface-point grids and texel stores: copy, move,
// clamp, delete and applying an image, each undoable through the face backups.
#include "FaceUndoFixture.h"

#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cRender.h"
#include "paint/brush/GeneralPen.h"
#include "paint/layers/PaintLayersInstall.h"
#include "paint/mesh/PaintMeshInstall.h"
#include "paint/texels/ContentDialogs.h"
#include "paint/texels/FaceUndoInstall.h"
#include "paint/mesh/PaintMeshDialogs.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "paint/texels/TexelChannels.h"
#include "ui/tools/SurfaceUndo.h"
#include "ui/tools/UndoHooks.h"
#include "ui/tools/UndoMaster.h"

#include <cstring>

namespace {

// Two points on a side give each face four points, which is why the loops over k stop at 4.
constexpr int kGrid = 2;
// These are the channel numbers the commands take, not byte positions: red sits in byte 2 of Color
// and green in byte 1.
constexpr int kRed = 0, kGreen = 1;

// Byte 0 is the lowest one, so Byte(0x00C80000, 2) is 0xC8, or 200.
unsigned char Byte(unsigned c, int k) { return (unsigned char)(c >> (8 * k)); }

// Each test fills layers through At, runs a command on the scene mesh and reads the result through
// Values. Commands that are to be undone first need their step ended, by DropFacesHistoryToUndo or
// by the command itself.
class ContentCommands : public FaceUndoManager {
protected:
    // The base runs first because it installs the hooks and undo makers the commands rely on. Two
    // faces, 0 and 1, then share layers 0, 1 and 2, with layer 1 current.
    void SetUp() override {
        FaceUndoManager::SetUp();
        meshtest::BuildGrid(PMS, 2, 1, kGrid);
        for (int id : {0, 1, 2}) PMS.GetLayer(id);
        PMS.CurrLayer = 1;
    }
    // The channel switches are static, so a test that turns one off would otherwise change the
    // tests after it.
    void TearDown() override {
        FaceUndoManager::TearDown();
        GeneralPen::EnableChannel[0] = true;
        GeneralPen::EnableChannel[1] = true;
        GeneralPen::EnableChannel[3] = false;
    }
    // Creates the layer on the face when it is missing, so it belongs in the setup of a test and
    // not in a check that a layer is gone.
    static OneLayerPoint& At(int face, int layer, int k) { return PMS.GetSomeLayer(face, layer, true)->Points[k]; }
    // Looks without creating: null means that the face does not have the layer.
    static OneLayerPoint* Values(int face, int layer) {
        OneFaceLayer* l = PMS.GetSomeLayer(face, layer, false);
        return l != nullptr ? l->Points : nullptr;
    }
};

TEST_F(ContentCommands, SetChannelReportsAChangeOnlyOnce) {
    SurfPoint3D& p = PMS.Faces[0].Points[0];
    OneLayerPoint& v = At(0, 1, 0);
    EXPECT_TRUE(SetChannel(&p, &v, kRed, 0, comms::cVec2(1, 1), 1, true));
    // The red byte already holds the value from the first call, so nothing changes.
    EXPECT_FALSE(SetChannel(&p, &v, kRed, 0, comms::cVec2(1, 1), 1, true));
    EXPECT_EQ(Byte(v.Color, 2), 255);
}

TEST_F(ContentCommands, ReplaceClearsTheDestinationThenCopiesAndUndoBringsItBack) {
    // Face 0 holds red on layer 1; face 1 green on layer 2; point 3 of face 0 is frozen.
    for (int k = 0; k < 4; ++k) {
        At(0, 1, k) = OneLayerPoint{comms::cVec3(0, 0, 0), 0x00C80000u, 1, 0};
        At(1, 2, k) = OneLayerPoint{comms::cVec3(0, 0, 0), 0x00006400u, 1, 0};
        At(0, 2, k) = OneLayerPoint{comms::cVec3(0, 0, 0), 0x00003200u, 1, 0};
    }
    PMS.Faces[0].Points[3].Freeze = 1;
    // Taken by value, since the command overwrites the point in place.
    const OneLayerPoint before = At(0, 2, 0);
    // Face 0 has a source, so its green goes from 50 to 200. Face 1 has no layer 1, so its green
    // of 100 drops to 0 instead of staying.
    PMS.CopyChannel(1, kRed, 2, kGreen, 0, 1);
    EXPECT_EQ(Byte(Values(1, 2)[0].Color, 1), 0);    // cleared, no source there
    EXPECT_EQ(Byte(Values(0, 2)[0].Color, 1), 200);  // the source red
    EXPECT_EQ(Byte(Values(0, 2)[3].Color, 1), 0x32); // frozen point untouched
    // Ends the step, so that the backups made by the command become something Undo can restore.
    PMS.DropFacesHistoryToUndo();
    PMS.Undo();
    EXPECT_EQ(std::memcmp(&Values(0, 2)[0], &before, sizeof before), 0);
    EXPECT_EQ(Byte(Values(1, 2)[0].Color, 1), 0x64);
}

TEST_F(ContentCommands, CopyingMakesTheDestinationTheCurrentLayer) {
    InstallPaintLayersHooks();
    At(0, 1, 0) = OneLayerPoint{comms::cVec3(0, 0, 0), 0x00C80000u, 1, 0};
    PMS.CopyChannel(1, kRed, 2, kGreen, 2, 1);
    EXPECT_EQ(PMS.CurrLayer, 2);
    // The hook is static and neither TearDown clears it, so it is cleared here.
    PaintMeshHooks::SetActiveLayer = nullptr;
}

TEST_F(ContentCommands, MoveLeavesTheSourceChannelEmptyAndUndoable) {
    for (int k = 0; k < 4; ++k) At(1, 1, k) = OneLayerPoint{comms::cVec3(0, 0, 0), 0x00C80000u, 1, 0};
    // A fifth argument of 1 moves where 0 replaces. Both layers change, so the backups must cover
    // the source too, or Undo could not bring its 200 back.
    PMS.CopyChannel(1, kRed, 2, kRed, 1, 1);
    EXPECT_EQ(Byte(Values(1, 1)[2].Color, 2), 0);
    EXPECT_EQ(Byte(Values(1, 2)[2].Color, 2), 200);
    PMS.DropFacesHistoryToUndo();
    PMS.Undo();
    EXPECT_EQ(Byte(Values(1, 1)[2].Color, 2), 200);
}

TEST_F(ContentCommands, ClampOfAllLayersLeavesTheBaseLayerOnGrids) {
    for (int k = 0; k < 4; ++k) {
        At(0, 0, k).Disp = comms::cVec3(0, 0, 50);
        At(0, 1, k).Disp = comms::cVec3(0, 0, 50);
        At(0, 2, k).Disp = comms::cVec3(0, 0, -50);
    }
    // The full clamp would take 20 off the displacement of 50; a freeze of 0.5 lets half of that
    // through, which leaves 40.
    PMS.Faces[0].Points[1].Freeze = 0.5f;
    // Layer -1 stands for all layers, yet on point grids the base layer keeps its 50.
    PMS.ClampDepth(-30, 30, -1);
    EXPECT_EQ(Values(0, 0)[0].Disp.z, 50.0f);
    EXPECT_EQ(Values(0, 1)[0].Disp.z, 30.0f);
    EXPECT_EQ(Values(0, 2)[0].Disp.z, -30.0f);
    EXPECT_EQ(Values(0, 1)[1].Disp.z, 40.0f);  // half frozen: half way
}

TEST_F(ContentCommands, DeletingColourScalesOpacityByTheFreezeAmount) {
    GeneralPen::EnableChannel[0] = false;
    for (int k = 0; k < 4; ++k) At(0, 1, k) = OneLayerPoint{comms::cVec3(0, 0, 0), 0x00C80000u, 1, 0};
    PMS.Faces[0].Points[1].Freeze = 0.5f;
    PMS.DeleteLayerContence(1);
    ASSERT_NE(Values(0, 1), nullptr);
    EXPECT_EQ(Values(0, 1)[0].Opacity, 0.0f);
    // Opacity 1 times the freeze of 0.5 remains, and this one point is enough to keep the layer on
    // the face.
    EXPECT_EQ(Values(0, 1)[1].Opacity, 0.5f);
    // Without anything left the face loses the layer.
    PMS.Faces[0].Points[1].Freeze = 0;
    // With no freeze left the remaining 0.5 goes to 0 as well, so no point holds anything and the
    // layer is removed.
    PMS.DeleteLayerContence(1);
    EXPECT_EQ(Values(0, 1), nullptr);
}

TEST_F(ContentCommands, ApplyingAnImageIsUndoableAndATransparentOneRemovesTheLayer) {
    comms::cImages::InstallImageService();
    comms::cImage image;
    ASSERT_TRUE(CreateRgbaImage(image, 4, 4));
    auto* px = reinterpret_cast<unsigned*>(image.GetPixels());
    for (int i = 0; i < 16; ++i) px[i] = 0xFF0000FFu;  // opaque, byte 0 = 255
    // The top byte 0x11 and the opacity 0.25 differ from what the image brings, so the checks can
    // tell a kept value from a written one.
    At(0, 1, 0) = OneLayerPoint{comms::cVec3(0, 0, 0), 0x11223344u, 0.25f, 0};
    const OneLayerPoint before = At(0, 1, 0);
    PMS.ApplyTexture(image, false);
    EXPECT_EQ(Byte(Values(0, 1)[0].Color, 0), 255);
    EXPECT_EQ(Byte(Values(0, 1)[0].Color, 3), 0x11);  // the specular byte is kept
    EXPECT_EQ(Values(0, 1)[0].Opacity, 1.0f);
    // No DropFacesHistoryToUndo stands before this call, unlike after the channel commands:
    // applying an image has to leave a finished step.
    PMS.Undo();
    EXPECT_EQ(std::memcmp(&Values(0, 1)[0], &before, sizeof before), 0);
    // Face 1 had no layer 1 before the image, so Undo takes the whole layer away rather than
    // leaving blank values.
    EXPECT_EQ(Values(1, 1), nullptr);

    // Clear over face 0 (u below 0.5), opaque over face 1.
    comms::cImage half;
    ASSERT_TRUE(CreateRgbaImage(half, 8, 8));
    auto* hp = reinterpret_cast<unsigned*>(half.GetPixels());
    // Columns 0 to 4 of each row are clear and 5 to 7 opaque, so a sample at u 0.5, between
    // columns 3 and 4, still meets clear pixels only.
    for (int i = 0; i < 64; ++i) hp[i] = i % 8 < 5 ? 0u : 0xFF00FF00u;
    PMS.ApplyTexture(half, false);
    EXPECT_EQ(Values(0, 1), nullptr);
    ASSERT_NE(Values(1, 1), nullptr);
    comms::cRender::s_Images = nullptr;
}

TEST_F(ContentCommands, DialogListsFollowTheLayersAndCompleteUnsetChoices) {
    CCOP.SrcLayer = unsigned(-1);
    CCOP.DstLayer = 7;
    PMS.CurrLayer = 2;
    // Neither -1 nor 7 is an existing layer, so both choices fall back to the current layer, 2.
    PrepareCopyChannels();
    EXPECT_EQ(CCOP.SrcLayer, 2u);
    EXPECT_EQ(CCOP.DstLayer, 2u);
    EXPECT_EQ(ENUM.Get("LRLIST")->GetAmount(), 3);
    EXPECT_EQ(ENUM.Get("CNLIST")->GetAmount(), 7);
    // Without texel stores the base layer is not offered for clamping.
    DCL.LayerToClamp = 9;
    EXPECT_EQ(PrepareClampDepth(), (std::vector<int>{-1, 1, 2}));
    EXPECT_EQ(DCL.LayerToClamp, 0u);
    // The choices are global; they go back to unset for later tests.
    CCOP.SrcLayer = CCOP.DstLayer = unsigned(-1);
}

TEST(TexelContentCommands, MoveClearsTheSourceOnUnfrozenTexelsOnly) {
    texeltest::SceneStore scene(32);
    ModelPointsScope& s = *scene.Store;
    texeltest::WritePoint(s, 3, 3, 1).Color = 0xFFC80000u;
    texeltest::WritePoint(s, 4, 3, 1).Color = 0xFFC80000u;
    // Texels store the freeze as a 16-bit number, so 65535 is fully frozen, as 1 is on point
    // grids.
    s.GetAbsoluteLS(4, 3)->Freeze = 65535;
    PMS.CopyChannel(1, kRed, 2, kRed, 1, 1);
    EXPECT_EQ(Byte(texeltest::PointAt(s, 3, 3, 1)->Color, 2), 0);
    EXPECT_EQ(Byte(texeltest::PointAt(s, 3, 3, 2)->Color, 2), 200);
    // The frozen texel keeps its source red, where its neighbour at (3, 3) was emptied.
    EXPECT_EQ(Byte(texeltest::PointAt(s, 4, 3, 1)->Color, 2), 200);
}

} // namespace

namespace {

using TexelCommandUndo = FaceUndoManager;

TEST_F(TexelCommandUndo, ClampReachesTheBaseLayerOfTexelsAndUndoRestoresIt) {
    texeltest::SceneStore scene(32);
    ModelPointsScope& s = *scene.Store;
    texeltest::WritePoint(s, 5, 5, 0).Depth = 50;
    texeltest::WritePoint(s, 6, 5, 1).Depth = -50;
    // The same call as in the grid test, but here the base layer is clamped too, from 50 to 30.
    PMS.ClampDepth(-30, 30, -1);
    EXPECT_EQ(texeltest::PointAt(s, 5, 5, 0)->Depth, 30.0f);
    EXPECT_EQ(texeltest::PointAt(s, 6, 5, 1)->Depth, -30.0f);
    PMS.DropFacesHistoryToUndo();
    PMS.Undo();
    EXPECT_EQ(texeltest::PointAt(s, 5, 5, 0)->Depth, 50.0f);
    EXPECT_EQ(texeltest::PointAt(s, 6, 5, 1)->Depth, -50.0f);
}

} // namespace
