// The room's debug overlay and guides as the recording device receives them: which points,
// boxes and segments are drawn, when Escape empties the lists, the measuring line's ticks, the
// plane that only grows the dirty area, and the drag of a background base point.
#include "RecordingFixture.h"

#include "MC/picking/ScreenRects.h"
#include "MC/picking/SpOcTree.h"
#include "MC/picking/VoxelPickHooks.h"
#include "MC/render/DebugOverlay.h"
#include "MC/render/GuideDrawing.h"
#include "MC/render/VolumeRenderHooks.h"
#include "MC/sculpt/PolynomeBackground.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "ui/widgets/WidgetHooks.h"

#include <set>

namespace {

using comms::cVec3;

std::set<int> g_Held;  // virtual keys held
float g_PixelsPerUnit = 10;
int g_Boxes = 0;

class Overlay : public rendertest::RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        ClearDbg();
        g_Held.clear();
        g_PixelsPerUnit = 10;
        g_Boxes = 0;
        // The screen is the world's x, y scaled; the depth is the world's z.
        PickingHooks::WorldToScreenSpace = [](cVec3& p) { p = cVec3(p.x * g_PixelsPerUnit, p.y * g_PixelsPerUnit, p.z); };
        KeyStateHooks::IsDown = [](int code) {
            for (int vk : g_Held)
                if (GetCodeByVK(vk) == code) return true;
            return false;
        };
        VolumeRenderHooks::DrawAABB2 = [](AABoundBox&, unsigned) { ++g_Boxes; };
    }
    void TearDown() override {
        ClearDbg();
        PickingHooks::WorldToScreenSpace = nullptr;
        KeyStateHooks::IsDown = nullptr;
        VolumeRenderHooks::DrawAABB2 = nullptr;
        WidgetMemberHooks::MeasureScale = nullptr;
        VoxelPickHooks::PickPoint = nullptr;
        RecordingTest::TearDown();
    }
    // Vertices the batches drew as lines, respectively as anything else.
    int LineVertices() const { return Vertices(true); }
    int OtherVertices() const { return Vertices(false); }
    int Vertices(bool lines) const {
        int n = 0;
        for (const char* name : {"DrawArraysFromMemory", "DrawIndexedFromMemory"})
            for (const auto* c : recorder.CallsNamed(name))
                if ((c->Args[0] == comms::cTopology::LineList) == lines) n += static_cast<int>(c->Args[1]);
        return n;
    }
    // The vertex counts of each line draw, in order.
    std::vector<int> LineDraws() const {
        std::vector<int> out;
        for (const auto* c : recorder.CallsNamed("DrawArraysFromMemory"))
            if (c->Args[0] == comms::cTopology::LineList) out.push_back(static_cast<int>(c->Args[1]));
        return out;
    }
};

} // namespace

TEST_F(Overlay, SegmentsComeInPairsAndAnOddLastPointIsIgnored) {
    const struct {
        int points;
        int lineVertices;
    } rows[] = {{2, 2}, {3, 2}, {4, 4}};
    for (const auto& row : rows) {
        ClearDbg();
        for (int i = 0; i < row.points; ++i) DbgLines.Add(cVec3(float(i), 0, 1));
        recorder.ClearCalls();
        DrawDbgPoints();
        EXPECT_EQ(LineVertices(), row.lineVertices) << row.points;
    }
    // A segment end without a colour is drawn all the same.
    EXPECT_EQ(DbgColor.NValues, 0);
}

TEST_F(Overlay, PointsBehindTheEyeAreSkipped) {
    AddDbgPoint(cVec3(1, 1, 5), 0xFF00FF00);
    DrawDbgPoints();
    const int one = OtherVertices();
    ASSERT_GT(one, 0);
    recorder.ClearCalls();
    AddDbgPoint(cVec3(2, 2, -1), 0xFF00FF00);  // depth not above 0
    AddDbgPoint(cVec3(3, 3, 0), 0xFF00FF00);
    DrawDbgPoints();
    EXPECT_EQ(OtherVertices(), one);
    EXPECT_EQ(DbgPoints.NValues, 3);  // kept without Escape
}

TEST_F(Overlay, EscapeEmptiesWhatWasDrawnThisFrame) {
    AddDbgPoint(cVec3(1, 1, 5), 0xFF00FF00);
    AddDbgLine(cVec3(0, 0, 1), cVec3(1, 0, 1), 0xFFFF0000, 0xFF0000FF);
    AddDbgAABB2(AABoundBox{cVec3(0, 0, 0), cVec3(1, 1, 1)}, 0xFFFFFFFF);
    g_Held.insert(27);
    DrawDbgPoints();
    EXPECT_GT(OtherVertices(), 0);
    EXPECT_EQ(LineVertices(), 2);
    EXPECT_EQ(g_Boxes, 1);
    for (int n : {DbgPoints.NValues, DbgPointsColors.NValues, DbgLines.NValues, DbgColor.NValues, DbgAABB2.NValues,
                  DbgAABB2Color.NValues})
        EXPECT_EQ(n, 0);
    // Nothing left: the next frame draws nothing.
    recorder.ClearCalls();
    DrawDbgPoints();
    EXPECT_EQ(LineVertices() + OtherVertices(), 0);
}

TEST_F(Overlay, ClearFreesEveryList) {
    AddDbgPoint(cVec3(1, 1, 1), 1);
    AddDbgLine(cVec3(0, 0, 0), cVec3(1, 0, 0), 1, 2);
    AddDbgAABB2(AABoundBox{cVec3(0, 0, 0), cVec3(1, 1, 1)}, 3);
    EXPECT_EQ(DbgLines.NValues, 2);
    EXPECT_EQ(DbgColor.NValues, 2);
    ClearDbg();
    for (int capacity : {DbgPoints.MaxValues, DbgPointsColors.MaxValues, DbgLines.MaxValues, DbgColor.MaxValues,
                         DbgAABB2.MaxValues, DbgAABB2Color.MaxValues})
        EXPECT_EQ(capacity, 0);
}

TEST_F(Overlay, MeasuringLineTicksFollowTheUnitAndTheScreen) {
    static float scale = 1;
    WidgetMemberHooks::MeasureScale = &scale;
    const struct {
        float length, pixelsPerUnit;
        int ticks;
    } rows[] = {
        {0.35f, 1000, 3},  // close: the step refines to 0.1 while ticks stay over 60 pixels apart
        {0.35f, 10, 0},    // far: one unit is 10 pixels, no refinement, no whole unit
        {42, 10, 4},       // four ticks of 10
        {7, 10, 7},
    };
    for (const auto& row : rows) {
        g_PixelsPerUnit = row.pixelsPerUnit;
        recorder.ClearCalls();
        DrawMeasLine(cVec3(0, 0, 1), cVec3(row.length, 0, 1), 0xFF00FF00, 0xFFFF0000, true);
        const std::vector<int> draws = LineDraws();
        ASSERT_GE(draws.size(), 1u) << row.length;
        EXPECT_EQ(draws[0], 2) << row.length;
        EXPECT_EQ(draws.size() > 1 ? draws[1] : 0, 2 * row.ticks) << row.length << " " << row.pixelsPerUnit;
    }
    recorder.ClearCalls();
    DrawMeasLine(cVec3(1, 1, 1), cVec3(1, 1, 1), 0xFF00FF00, 0xFFFF0000, true);  // no length: the line only
    EXPECT_EQ(LineDraws(), (std::vector<int>{2}));
}

TEST_F(Overlay, PlaneForTheDirtyAreaDrawsNothing) {
    VolumeObject::DirtRect = Rct{10000, 10000, -20000, -20000};
    DrawPlane(true, cVec3(10, 10, 0), cVec3(0, 0, 1), 1);
    EXPECT_EQ(LineVertices() + OtherVertices(), 0);
    // The four corners' marks lie within 9..11 world units, 90..110 pixels, widened by the marks.
    EXPECT_GE(VolumeObject::DirtRect.x, 80);
    EXPECT_LE(VolumeObject::DirtRect.x, 90);
    EXPECT_GE(VolumeObject::DirtRect.x + VolumeObject::DirtRect.width, 110);
    EXPECT_LE(VolumeObject::DirtRect.x + VolumeObject::DirtRect.width, 120);

    const Rct before = VolumeObject::DirtRect;
    DrawPlane(false, cVec3(10, 10, 0), cVec3(0, 0, 1), 1);
    EXPECT_EQ(LineVertices(), 6);  // three of the four edges
    EXPECT_GT(OtherVertices(), 0);
    EXPECT_EQ(VolumeObject::DirtRect.width, before.width);
}

TEST_F(Overlay, RightButtonDragsABasePointUntilReleased) {
    PBG.BasePoints.Clear();
    for (const cVec3& p : {cVec3(0, 0, 0), cVec3(10, 0, 0), cVec3(0, 10, 0)}) PBG.BasePoints.Add(p);
    const int savedBase = PolyBasePoints;
    PolyBasePoints = 1;
    PBG.Editing = true;
    PBG.Changed = false;
    PBG.DraggedPoint = 1;
    static cVec3 pick(4, 5, 6);
    VoxelPickHooks::PickPoint = &pick;
    g_Held.insert(2);
    RenderPickBasePoint();
    EXPECT_EQ(PBG.BasePoints[1], pick);
    EXPECT_TRUE(PBG.Changed);
    EXPECT_EQ(PBG.DraggedPoint, 1);
    g_Held.clear();
    pick = cVec3(7, 7, 7);
    RenderPickBasePoint();
    EXPECT_EQ(PBG.DraggedPoint, -1);
    EXPECT_EQ(PBG.BasePoints[1], cVec3(4, 5, 6));
    // Neither in use nor edited: nothing is dragged or drawn.
    PBG.Editing = false;
    PolyBasePoints = 0;
    PBG.DraggedPoint = 0;
    g_Held.insert(2);
    recorder.ClearCalls();
    RenderPickBasePoint();
    EXPECT_EQ(PBG.BasePoints[0], cVec3(0, 0, 0));
    EXPECT_EQ(LineVertices() + OtherVertices(), 0);
    PBG.DraggedPoint = -1;
    PBG.BasePoints.Clear();
    PolyBasePoints = savedBase;
}

TEST_F(Overlay, OcTreeLevelDrawsItsNodesAndTheLeavesAbove) {
    static std::vector<float> drawn;  // the boxes' minimum x
    drawn.clear();
    VolumeRenderHooks::DrawAABB = [](AABoundBox& box) { drawn.push_back(box.Min.x); };
    // root (level 0) -> node (level 1, box at 1) -> leaf at 2; root -> leaf at 3.
    SpOcTreeLevel root, node;
    SpOcTreeLeaf deep, shallow;
    root.level = 0;
    node.level = 1;
    node.box.Min.x = 1;
    deep.level = shallow.level = -1;
    deep.box.Min.x = 2;
    shallow.box.Min.x = 3;
    root.children[0] = &node;
    root.children[5] = &shallow;
    node.children[2] = &deep;
    const struct {
        int level;
        std::vector<float> boxes;
    } rows[] = {{1, {1, 3}}, {2, {2, 3}}, {0, {root.box.Min.x}}};
    for (const auto& row : rows) {
        drawn.clear();
        root.DrawLevel(row.level, 0);
        EXPECT_EQ(drawn, row.boxes) << row.level;
    }
    for (SpOcTreeBase*& c : root.children) c = nullptr;
    for (SpOcTreeBase*& c : node.children) c = nullptr;
    VolumeRenderHooks::DrawAABB = nullptr;
}
