// The pick tool: what its sampling callbacks add up from vertex points, texels and layers, and
// how the sums become the pen's colour, specular, depth and reference levels.
#include "paint/tools/PickTool.h"

#include "tests/paint/mesh/MeshFixture.h"

#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/LayerInfo.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/tools/PaintToolInstall.h"
#include "paint/tools/PenToolsInstall.h"
#include "paint/tools/PenToolHooks.h"
#include "paint/texels/TexelRecords.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/OptionsState.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using comms::cVec3;
using comms::cVec4;
using Opt = AppOptionsFrameState;

namespace {

// A vertex point with its current-layer value: colour through all layers, layer colour (the
// top byte is the specular) and a depth along the normal (0, 0, 1).
struct VertexPoint {
    SurfPoint3D Point{};
    OneLayerPoint Layer{};
    // Info holds pointers into this same object, so a copy would go on reading the original's
    // Point and Layer. The tests therefore hand these objects around by address.
    ModPointInfo Info;
    VertexPoint(float x, float y, unsigned summed, unsigned layer, float depth) {
        Point.N = cVec3(0, 0, 1);
        Point.Color = summed;
        // The sideways 0.5 lies across the normal, so it must not enter the depth. Only the
        // projection on N gives the depth back; the length of Disp for depth 0 would be 0.5
        // instead of 0.
        Layer.Disp = cVec3(0.5f, 0, depth);
        Layer.Color = layer;
        Info.Point = &Point;
        Info.Layer = &Layer;
        Info.Start = &Layer;
        Info.X = x;
        Info.Y = y;
    }
};

// A texel with its sum record and its current-layer value (the top colour byte is the opacity).
struct TexelPoint {
    LayersSumm Summ{};
    OneLayerPoint2D Layer{};
    ModPointInfoPL Info{};
    TexelPoint(float x, float y, unsigned summed, unsigned char summedSpec, float summedDepth, unsigned layer,
               unsigned char spec, float depth) {
        Summ.Color = summed;
        Summ.Specular = summedSpec;
        Summ.Depth = summedDepth;
        Layer.Color = layer;
        Layer.Specular = spec;
        Layer.Depth = depth;
        Info.Texel = &Summ;
        Info.Layer = &Layer;
        Info.Start = &Layer;
        Info.X = x;
        Info.Y = y;
    }
};

void ExpectVec(const cVec4& v, float x, float y, float z, float w) {
    EXPECT_NEAR(v.x, x, 1e-4f);
    EXPECT_NEAR(v.y, y, 1e-4f);
    EXPECT_NEAR(v.z, z, 1e-4f);
    EXPECT_NEAR(v.w, w, 1e-4f);
}

class Pick : public ::testing::Test {
protected:
    void SetUp() override {
        saved[0] = Opt::PickFromAllLayers;
        saved[1] = Opt::PickDepthToo;
        saved[2] = Opt::PickFromCentralPoint;
        Opt::PickFromAllLayers = false;
        Opt::PickDepthToo = true;
        Opt::PickFromCentralPoint = false;
        PMS.Clear(true);
        PMS.Scale = 1;
        GeneralPen::CurrentShapePtr = nullptr;
        GeneralPen::DepthOnColorDependence = 0;
        GeneralPen::EnableChannel[0] = true;
        GeneralPen::EnableChannel[3] = false;
        GeneralPen::PenRadius = 2;
        GeneralPen::DeepDegree = 0.5f;
        GeneralPen::SpecularDegree = 0.25f;
        GeneralPen::AverageColorLevel = 128;
        GeneralPen::HeightScale = 3;
        GeneralPen::Color = cVec4(0, 0, 0, 0);
        GeneralPen::Color2 = cVec4(0, 0, 0, 1);
        PickTool::Summ = cVec4(0, 0, 0, 0);
        PickTool::W = PickTool::AvgZ = 0;
        // The largest float lets the first central point win against it, whatever its distance.
        // TopL -1 and BestW 0 likewise stand for no layer found yet, so that a painted point can
        // beat them.
        PickTool::rmax = FLT_MAX;
        PickTool::TopL = -1;
        PickTool::BestW = 0;
    }
    void TearDown() override {
        Opt::PickFromAllLayers = saved[0];
        Opt::PickDepthToo = saved[1];
        Opt::PickFromCentralPoint = saved[2];
        PMS.Clear(true);
    }
    // Sums as a colour sampling over n points of weight 1 would leave them.
    static void Sums(const cVec4& average255, float avgZ, float n = 1) {
        // The callbacks leave weighted sums, not averages, so the average is multiplied by n and
        // the taker's division by W gives it back. Sums of (51, 102, 204, 80) with n = 2 leaves
        // (102, 204, 408, 160) and W = 2.
        PickTool::Summ = average255 * n;
        PickTool::W = n;
        PickTool::AvgZ = avgZ * n;
    }
    bool saved[3] = {};
};

TEST_F(Pick, InstalledWithTheThreeSamplingsAndTheFramePicks) {
    InstallPickTool();
    EXPECT_EQ(BasicTool::GetTool("PickTool"), &m_PickTool);
    EXPECT_EQ(m_PickTool.GetPriory(), 12);
    EXPECT_EQ(ConvertPLFN(PickTool::ModifyPoint), PickTool::ModifyPointPL);
    EXPECT_EQ(ConvertPLFN(PickTool::ModifyPointD), PickTool::ModifyPointDPL);
    EXPECT_EQ(ConvertPLFN(PickTool::ModifyPointL), PickTool::ModifyPointLPL);
    InstallPenToolServices();
    EXPECT_EQ(FrameStepHooks::DoPick, &PickTool::DoPick);
    EXPECT_EQ(FrameStepHooks::DoPickDepth, &PickTool::DoPickDepth);
    EXPECT_EQ(FrameStepHooks::DoPickLayer, &PickTool::DoPickLayer);
    EXPECT_FALSE(m_PickTool.RequiresChannel(0));
    EXPECT_TRUE(m_PickTool.RequiresChannel(1));
    EXPECT_TRUE(m_PickTool.RequiresChannel(3));
}

TEST_F(Pick, VertexColoursAddUpWeightedFromTheCurrentLayerOrThroughAllLayers) {
    // The layer colour is split from the lowest byte up: 0x40102030 adds 0x30 to x, 0x20 to y,
    // 0x10 to z and its top byte 0x40 to w. With b the sum is (0x40, 0x40, 0x40, 0xC0) over W = 2.
    // The depths 0.5 and 1.5 add up to 2.
    VertexPoint a(0.2f, 0, 0xFF0000FFu, 0x40102030u, 0.5f);
    VertexPoint b(0, 0.6f, 0xFF00FF00u, 0x80302010u, 1.5f);
    VertexPoint outside(0.8f, 0.6f, 0xFFFFFFFFu, 0xFFFFFFFFu, 9);  // r = 1: not inside the pen
    for (VertexPoint* p : {&a, &b, &outside}) EXPECT_EQ(PickTool::ModifyPoint(1, p->Info, 0, 0), 0);
    EXPECT_FLOAT_EQ(PickTool::W, 2);
    ExpectVec(PickTool::Summ, 0x30 + 0x10, 0x20 + 0x20, 0x10 + 0x30, 0x40 + 0x80);
    EXPECT_FLOAT_EQ(PickTool::AvgZ, 2);
    EXPECT_EQ(a.Layer.Color, 0x40102030u) << "sampling changes no paint";

    PickTool::Summ = cVec4(0, 0, 0, 0);
    PickTool::W = PickTool::AvgZ = 0;
    Opt::PickFromAllLayers = true;
    PickTool::ModifyPoint(1, a.Info, 0, 0);
    ExpectVec(PickTool::Summ, 0xFF, 0, 0, 0xFF);
    EXPECT_FLOAT_EQ(PickTool::AvgZ, 0.5f) << "the depth is the current layer's in both cases";
}

TEST_F(Pick, TheCentralPointWinsWithWeightOneWhateverTheOrder) {
    Opt::PickFromCentralPoint = true;
    VertexPoint farther(0.5f, 0, 0, 0x00000011u, 1);
    VertexPoint nearest(0, 0.1f, 0, 0x00000022u, 2);
    VertexPoint far(0.9f, 0, 0, 0x00000033u, 3);
    // 0.5 beats the initial FLT_MAX, 0.1 replaces it and 0.9 is turned away. A nearer point
    // overwrites the sums and does not add to them, hence W = 1 and the depth 2 of the nearest
    // point alone, not 1 + 2.
    for (VertexPoint* p : {&farther, &nearest, &far}) PickTool::ModifyPoint(1, p->Info, 0, 0);
    EXPECT_FLOAT_EQ(PickTool::W, 1);
    EXPECT_FLOAT_EQ(PickTool::rmax, 0.1f);
    ExpectVec(PickTool::Summ, 0x22, 0, 0, 0);
    EXPECT_FLOAT_EQ(PickTool::AvgZ, 2);
}

TEST_F(Pick, TexelsAreWeightedByTheirLayerOpacityOrTakenFromTheirSums) {
    TexelPoint half(0.1f, 0, 0x00AABBCCu, 200, 7, 0x80010203u, 60, 0.25f);
    TexelPoint clear(0.2f, 0, 0x00AABBCCu, 200, 7, 0x00FFFFFFu, 255, 5);
    PickTool::ModifyPointPL(1, half.Info, 0, 0);
    PickTool::ModifyPointPL(1, clear.Info, 0, 0);
    // The opacity byte 0x80 is 128, so the weight is about 0.502, and colour, specular and depth
    // are all multiplied by it. The clear texel has opacity 0 and adds nothing, though its
    // specular 255 and depth 5 would stand out.
    const float w = 128.0f / 255;
    EXPECT_NEAR(PickTool::W, w, 1e-6f);
    ExpectVec(PickTool::Summ, 3 * w, 2 * w, 1 * w, 60 * w);
    EXPECT_NEAR(PickTool::AvgZ, 0.25f * w, 1e-6f);

    PickTool::Summ = cVec4(0, 0, 0, 0);
    PickTool::W = PickTool::AvgZ = 0;
    Opt::PickFromAllLayers = true;
    // Taken from the sums, a texel counts with weight 1 whatever its opacity on the current layer,
    // so the same clear texel now counts in full. Its colour, specular 200 and depth 7 all come
    // from the sum record, unlike the vertex case, where the depth stays the layer's.
    PickTool::ModifyPointPL(1, clear.Info, 0, 0);
    EXPECT_FLOAT_EQ(PickTool::W, 1);
    ExpectVec(PickTool::Summ, 0xCC, 0xBB, 0xAA, 200);
    EXPECT_FLOAT_EQ(PickTool::AvgZ, 7);
    // Without a sum record or a layer value a texel adds nothing.
    clear.Info.Texel = nullptr;
    // The pick from all layers is still on here, so the missing layer value alone is enough to
    // drop this texel, although its colour would have come from the sum record it still has.
    half.Info.Layer = nullptr;
    PickTool::ModifyPointPL(1, clear.Info, 0, 0);
    PickTool::ModifyPointPL(1, half.Info, 0, 0);
    EXPECT_FLOAT_EQ(PickTool::W, 1);
}

TEST_F(Pick, TheToolsStrokeSetsPenColourZeroAndFullSpecularOnlyWithTheLeftButton) {
    // Half of (102, 204, 408) over 255 gives 0.2, 0.4 and 0.8. The averaged specular 80 is not
    // used: the stroke sets the degree to 1 and the fourth colour component to 1.
    Sums(cVec4(51, 102, 204, 80), 0, 2);
    PickTool::TakeStrokePick(false);
    ExpectVec(GeneralPen::Color, 0.2f, 0.4f, 0.8f, 1);
    EXPECT_FLOAT_EQ(GeneralPen::SpecularDegree, 1);
    Sums(cVec4(255, 0, 51, 80), 0);
    PickTool::TakeStrokePick(true);
    ExpectVec(GeneralPen::Color2, 1, 0, 0.2f, 1);
    ExpectVec(GeneralPen::Color, 0.2f, 0.4f, 0.8f, 1);
    EXPECT_FLOAT_EQ(GeneralPen::SpecularDegree, 1) << "the right button leaves the specular";
}

TEST_F(Pick, TheAveragedDepthBecomesThePenDepthPerRadius) {
    PMS.Scale = 2;
    // The depth loses its sign and is divided by the radius: |-0.2 x 2| / 2 = 0.2.
    Sums(cVec4(0, 0, 0, 0), -0.2f);  // -0.4 after the mesh scale
    PickTool::TakeColourPick(false);
    EXPECT_FLOAT_EQ(GeneralPen::DeepDegree, 0.2f);
    struct Case {
        bool depthToo, channel;
        float radius;
    };
    // Each case fails exactly one condition: the option, channel 0, or a radius to divide by. The
    // degree must then stay at the 0.5 set just before the pick.
    for (const Case& c : {Case{false, true, 2}, Case{true, false, 2}, Case{true, true, 0}}) {
        GeneralPen::DeepDegree = 0.5f;
        Opt::PickDepthToo = c.depthToo;
        GeneralPen::EnableChannel[0] = c.channel;
        GeneralPen::PenRadius = c.radius;
        Sums(cVec4(0, 0, 0, 0), -0.2f);
        PickTool::TakeColourPick(false);
        EXPECT_FLOAT_EQ(GeneralPen::DeepDegree, 0.5f) << c.depthToo << c.channel << c.radius;
    }
}

TEST_F(Pick, NothingUnderThePenChangesNoPenValue) {
    // W = 0 means that no point was sampled, so there is no average to divide out. All three
    // takers must return before writing; the expected values are those of SetUp.
    PickTool::W = 0;
    PickTool::TakeColourPick(false);
    PickTool::TakeStrokePick(false);
    PickTool::TakeRectPick();
    ExpectVec(GeneralPen::Color, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(GeneralPen::SpecularDegree, 0.25f);
    EXPECT_FLOAT_EQ(GeneralPen::DeepDegree, 0.5f);
}

TEST_F(Pick, ThePickFromAnywhereSetsColourSpecularOrTheDependenceLevel) {
    struct Case {
        int mode;
        float level, height, specular;
        bool colour;
    };
    // Averages: blue 0.2, green 0.4, red 0.6, specular 0.5.
    const Case cases[] = {
        {0, 128, 3, 0.5f, true},     {1, 153, 3, 0.25f, false},   {2, 153, 3, 0.25f, false},
        {3, 102, 3, 0.25f, false},   {4, 102, 3, 0.25f, false},   {5, 51, 3, 0.25f, false},
        {6, 51, 3, 0.25f, false},    {7, 102, 3, 0.25f, false},   {8, 102, 3, 0.25f, false},
        {9, 128, 3, 0.25f, false},   {12, 128, 0.001f, 0.25f, false}, {13, 128, 0.001f, 0.25f, false},
        {15, 128, 3, 0.25f, false},
    };
    // The colour modes expect one averaged component times 255 as the level: red 153 for 1 and 2,
    // green 102 for 3 and 4, blue 51 for 5 and 6. Modes 12 and 13 set the height scale instead,
    // which stops at 0.001 for an average depth of 0 and does not drop to 0. Modes 9 and 15 change
    // nothing here.
    for (const Case& c : cases) {
        SetUp();
        GeneralPen::DepthOnColorDependence = c.mode;
        Sums(cVec4(51, 102, 153, 127.5f), 0, 4);
        PickTool::TakeColourPick(false);
        EXPECT_NEAR(GeneralPen::AverageColorLevel, c.level, 1e-3f) << c.mode;
        EXPECT_FLOAT_EQ(GeneralPen::HeightScale, c.height) << c.mode;
        EXPECT_FLOAT_EQ(GeneralPen::SpecularDegree, c.specular) << c.mode;
        if (c.colour)
            ExpectVec(GeneralPen::Color, 0.2f, 0.4f, 0.6f, 255);
        else
            ExpectVec(GeneralPen::Color, 0, 0, 0, 0);
    }
    GeneralPen::DepthOnColorDependence = 12;
    Sums(cVec4(0, 0, 0, 0), 0.75f);
    PickTool::TakeColourPick(false);
    EXPECT_FLOAT_EQ(GeneralPen::HeightScale, 0.75f);
}

TEST_F(Pick, ARightButtonPickKeepsTheAveragedSpecularOnce) {
    GeneralPen::EnableChannel[3] = true;
    GeneralPen::DepthOnColorDependence = 1;
    Sums(cVec4(0, 0, 255, 102), 0);
    PickTool::TakeColourPick(true);
    EXPECT_FLOAT_EQ(GeneralPen::SpecularDegree, 0.25f) << "colour modes take no specular";
    EXPECT_FLOAT_EQ(GeneralPen::AverageColorLevel, 128) << "the right button sets no level";

    GeneralPen::DepthOnColorDependence = 0;
    Sums(cVec4(0, 0, 255, 102), 0);
    PickTool::TakeColourPick(true);
    EXPECT_FLOAT_EQ(GeneralPen::SpecularDegree, 0.4f);
    ExpectVec(GeneralPen::Color2, 0, 0, 1, 255);
    ExpectVec(GeneralPen::Color, 0, 0, 0, 0);
}

TEST_F(Pick, ARectangleSetsThePenColourOrTheLevelButNoDepth) {
    // The depth -3 is put in to show that it is ignored: it reaches neither the pen depth here nor
    // the height scale in mode 12 below, which keeps the 3 of SetUp.
    Sums(cVec4(255, 51, 0, 255), -3);
    PickTool::TakeRectPick();
    ExpectVec(GeneralPen::Color, 1, 0.2f, 0, 255);
    EXPECT_FLOAT_EQ(GeneralPen::SpecularDegree, 1);
    EXPECT_FLOAT_EQ(GeneralPen::DeepDegree, 0.5f);
    GeneralPen::DepthOnColorDependence = 5;
    Sums(cVec4(255, 51, 0, 255), -3);
    PickTool::TakeRectPick();
    EXPECT_FLOAT_EQ(GeneralPen::AverageColorLevel, 255);
    GeneralPen::DepthOnColorDependence = 12;
    PickTool::TakeRectPick();
    EXPECT_FLOAT_EQ(GeneralPen::HeightScale, 3);
}

TEST_F(Pick, TheDepthSamplingKeepsTheLargestDepthPerRadius) {
    PMS.Scale = 2;
    VertexPoint low(0.1f, 0, 0, 0, 0.5f), deep(0.3f, 0, 0, 0, -1.5f), outside(1, 0, 0, 0, 9);
    // In the depth sampling W is a running maximum and not a sum of weights. The points give 0.5
    // and 1.5, and the one at r = 1 is skipped although its depth 9 would win. The texel below
    // then raises W to 2.5 x 2 / 2 = 2.5.
    for (VertexPoint* p : {&low, &deep, &outside}) PickTool::ModifyPointD(1, p->Info, 0, 0);
    EXPECT_FLOAT_EQ(PickTool::W, 1.5f);  // |-1.5 x 2| / 2
    TexelPoint texel(0, 0, 0, 0, 0, 0, 0, 2.5f);
    PickTool::ModifyPointDPL(1, texel.Info, 0, 0);
    EXPECT_FLOAT_EQ(PickTool::W, 2.5f);
    GeneralPen::PenRadius = 0;
    texel.Layer.Depth = 100;
    PickTool::ModifyPointDPL(1, texel.Info, 0, 0);
    EXPECT_FLOAT_EQ(PickTool::W, 2.5f) << "no depth per radius without a radius";
    // On the base layer the depth pick does nothing.
    PMS.CurrLayer = 0;
    PickTool::DoPickDepth();
    EXPECT_FLOAT_EQ(GeneralPen::DeepDegree, 0.5f);
}

// Face 0 of a 3 x 3 grid with layers 1 (below) and 2 (on top) painted at some points.
class LayerPick : public Pick {
protected:
    void SetUp() override {
        Pick::SetUp();
        // The grid comes after Pick::SetUp, which clears the mesh. Points are numbered row by row,
        // row x 3 + column, so point 4 is the middle one and point 5 the next in its row.
        meshtest::BuildGrid(PMS, 1, 1, 0);
        meshtest::GiveGrid(PMS, 0, 3, 3);
        for (int id : {1, 2}) PMS.GetLayer(id);
        Paint(1, 4, 0.5f);
        Paint(2, 4, 0.3f);
        Paint(2, 5, 0.005f);
        Paint(1, 5, 0.9f);
    }
    static void Paint(int layer, int at, float opacity) {
        OneFaceLayer* l = PMS.GetSomeLayer(0, layer, true);
        ASSERT_NE(l, nullptr);
        l->Points[at].Opacity = opacity;
    }
    static void At(ModPointInfo& p, int column, int row, float x) {
        p.Face = 0;
        p.Column = column;
        p.Row = row;
        p.X = x;
        p.Y = 0;
    }
};

TEST_F(LayerPick, TheTopVisiblePaintedLayerOfTheStrongestPointWins) {
    ModPointInfo p;
    At(p, 1, 1, 0.5f);  // point 4: layer 2 lies on top with opacity 0.3
    PickTool::ModifyPointL(1, p, 0, 0);
    EXPECT_EQ(PickTool::TopL, 2);
    EXPECT_FLOAT_EQ(PickTool::BestW, 0.3f);
    At(p, 2, 1, 0.2f);  // point 5: layer 2 barely painted (0.005), so layer 1 at 0.9
    PickTool::ModifyPointL(1, p, 0, 0);
    EXPECT_EQ(PickTool::TopL, 1);
    EXPECT_FLOAT_EQ(PickTool::BestW, 0.9f);
    // A hidden layer is looked through.
    PickTool::TopL = -1;
    PickTool::BestW = 0;
    PMS.GetLayer(2)->Visible = false;
    At(p, 1, 1, 0.5f);
    PickTool::ModifyPointL(1, p, 0, 0);
    EXPECT_EQ(PickTool::TopL, 1);
    // Points outside the grid or the pen are left alone.
    At(p, 3, 1, 0.1f);
    // Column 3 is outside a grid of columns 0 to 2, yet row 1 x 3 + 3 = 6 is a valid index. The
    // column must be checked by itself, or the point would be taken for the first of row 2.
    PickTool::ModifyPointL(1, p, 0, 0);
    At(p, 1, 1, 1.0f);
    PickTool::ModifyPointL(1, p, 0, 0);
    EXPECT_EQ(PickTool::TopL, 1);
    EXPECT_FLOAT_EQ(PickTool::BestW, 0.5f);
}

// The active tool of the voxel room.
class VoxelRoomTool : public BasicTool {
public:
    const char* GetPageID() override { return "Voxels"; }
    bool IsActive() override { return Active; }
    float GetPriory() override { return -1000; }
    bool Active = false;
};

TEST_F(LayerPick, TheLayerPickInTheVoxelRoomDoesNothing) {
    // Static, because the tool list keeps the pointer after the test ends. Active is true only
    // around the call under test, so the tool left in the list does not put later tests in the
    // voxel room.
    static VoxelRoomTool voxels;
    BasicTool::InstallTool(&voxels, "PickTestVoxelRoom");
    static std::vector<std::string> messages;
    messages.clear();
    PenToolHooks::ShowFloatingWarning = [](const char* text, int) { messages.push_back(text); };
    voxels.Active = true;
    // TopL and CurrLayer differ on purpose: a sampling would change TopL, and a switch to the
    // layer found would make CurrLayer 2.
    PickTool::TopL = 2;
    PMS.CurrLayer = 1;
    PickTool::DoPickLayer();
    voxels.Active = false;
    PenToolHooks::ShowFloatingWarning = nullptr;
    EXPECT_EQ(PickTool::TopL, 2) << "no sampling ran";
    EXPECT_EQ(PMS.CurrLayer, 1);
    EXPECT_TRUE(messages.empty());
}

} // namespace
