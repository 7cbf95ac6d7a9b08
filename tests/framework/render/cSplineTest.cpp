/*
 * Checks an editable spline from construction to drawing: nodes are built from points, saved and
 * reloaded, recentred, resampled to equal lengths, then given gizmos and rendered. Building from
 * points fills the length cache that resampling, segment queries and the dotted curve depend on.
 * OnProcess puts the spline and its node gizmos on the widget layers or takes them off, and
 * OnRender applies a drag by looking at which gizmo holds the capture. The message box hook and
 * the widget layers are global state, so the fixtures restore or empty them after each test.
 */
#include "framework/render/cSpline.h"

#include "RecordedGeometry.h"
#include "RenderFixture.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/render/cMoveTool.h"
#include "framework/render/cViewer.h"
#include "framework/render/cWidgets.h"

#include <memory>
#include <string>
#include <vector>

using namespace comms;

namespace {

// The reflected factory hands back an object that needs a cast to cSpline; wrapping it at once
// gives the test ownership, so the destructor also runs when an ASSERT leaves the test early.
std::unique_ptr<cSpline> NewSpline() {
    return std::unique_ptr<cSpline>(static_cast<cSpline*>(cClass_NewReflected<cSpline>()));
}

// Compares by the distance between the points, not per component, so the tolerance is the radius
// of a sphere around the expected point. The message prints both points because the distance alone
// would not show which axis is off.
void ExpectNear(const cVec3& a, const cVec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(cVec3::Distance(a, b), 0.0f, tolerance) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                                      << ", " << b.y << ", " << b.z << ")";
}

// Takes the point by value because TransformCoordinate changes it in place; the caller's node must
// stay in spline space.
cVec3 World(const cSpline& s, cVec3 p) {
    p.TransformCoordinate(s.GetMatrix());
    return p;
}

// Widgets left on the layers would outlive the objects that own them.
class SplineWidgetsTest : public ::testing::Test {
protected:
    // Capture is dropped before the layers are emptied, so no widget id from one test is still
    // receiving input when the next one starts. Splines local to a test body are already destroyed
    // by now.
    void TearDown() override {
        cWidgets::ReleaseCapture();
        cWidgets::FreeAll();
    }
};

// The answers the confirmation box gives, and the texts it was shown.
struct ScriptedBox {
    // Static, so an answer outlives its test; each resample test therefore sets it before calling
    // SetUniformSampled.
    static inline int Answer = 1;  // 1 Yes, 2 No
    static inline std::string Text, Caption;
    static int Show(const char* text, const char* caption, const char* const*, int, int) {
        Text = text;
        Caption = caption;
        return Answer;
    }
};

// Swaps the global message box function for the scripted one, so that SetUniformSampled gets its
// answer without opening a window. The old function is saved before the swap and put back in
// TearDown, otherwise later tests would keep getting scripted answers.
class SplineResampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = cMessageBoxHost::s_Show;
        cMessageBoxHost::s_Show = ScriptedBox::Show;
        ScriptedBox::Text.clear();
        spline = NewSpline();
        // An open right-angle path: unequal tangents at the corner and ends make the resampled
        // nodes differ from the original ones.
        const cVec3 points[3] = {cVec3(0, 0, 0), cVec3(10, 0, 0), cVec3(10, 10, 0)};
        spline->SetFromPoints(points, 3);
    }
    void TearDown() override { cMessageBoxHost::s_Show = saved; }
    cMessageBoxHost::ShowFn saved = nullptr;
    std::unique_ptr<cSpline> spline;
};

TEST(SplineObject, DefaultsOfNodeAndSpline) {
    cSpline_Node node;
    EXPECT_EQ(node.EP, cVec3(0, 0, 0));
    EXPECT_EQ(node.CV0, cVec3(-10, 0, 0));
    EXPECT_EQ(node.CV1, cVec3(10, 0, 0));
    // -1 marks a gizmo that is not on any layer; the widget tests below rely on the same value
    // after the manipulator is switched off.
    for (int id : node.GizmoIDs) EXPECT_EQ(id, -1);

    auto spline = NewSpline();
    EXPECT_EQ(spline->SetUniformSampledNodeCount, 10);
    EXPECT_EQ(spline->WidgetID, -1);
    EXPECT_FALSE(spline->Closed);
    EXPECT_EQ(spline->Nodes.Count(), 0);
    EXPECT_EQ(spline->Transform.Scale, cVec3(1, 1, 1));
    EXPECT_EQ(spline->Transform.ShowManipulator, 0);
    EXPECT_STREQ(spline->GetClassName(), "cSpline");
    EXPECT_STREQ(node.GetClassName(), "cSpline_Node");
    EXPECT_TRUE(spline->CheckDirectCasting());
    EXPECT_TRUE(node.CheckDirectCasting());
}

TEST(SplineObject, MembersAreRegisteredInOrderWithButtonsAndSeparator) {
    auto spline = NewSpline();
    spline->RegisterMembers();
    std::vector<std::string> names;
    for (int i = 0; i < spline->GetAmountOfElements(); ++i) {
        const char* id = spline->GetElementID(i);
        // Building a std::string from a null pointer is undefined, so a missing id becomes visible
        // text and fails the comparison instead of crashing.
        names.push_back(id != nullptr ? id : "(null)");
    }
    // Order matters here as well as content. Buttons carry the name of their member function with
    // a leading ampersand, and the separator is the entry with an empty id.
    EXPECT_EQ(names, (std::vector<std::string>{"Transform", "&cSpline::CenterTransform", "Nodes", "Closed", "",
                                               "&cSpline::SetUniformSampled", "SetUniformSampledNodeCount"}));
    EXPECT_TRUE(spline->GetElementClass(1)->CheckIfFunction());
    EXPECT_NE(cClass_GetClassFromPalette("cTransform"), nullptr);
    EXPECT_NE(cClass_GetClassFromPalette("cSpline_Node"), nullptr);
}

TEST(SplineObject, NodesAndTransformSurviveTheXmlForm) {
    auto spline = NewSpline();
    const cVec3 points[3] = {cVec3(1, 2, 3), cVec3(4, 5, 6), cVec3(7, 8, 0)};
    spline->SetFromPoints(points, 3);
    spline->Closed = true;
    spline->Transform.Translate = cVec3(5, 0, 0);
    spline->SetUniformSampledNodeCount = 4;
    cStr text;
    ASSERT_TRUE(spline->WriteToString(&text));

    auto loaded = NewSpline();
    ASSERT_TRUE(loaded->ReadFromString(text));
    ASSERT_EQ(loaded->Nodes.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        ExpectNear(loaded->Nodes[i]->EP, spline->Nodes[i]->EP);
        ExpectNear(loaded->Nodes[i]->CV0, spline->Nodes[i]->CV0);
        ExpectNear(loaded->Nodes[i]->CV1, spline->Nodes[i]->CV1);
    }
    EXPECT_TRUE(loaded->Closed);
    EXPECT_EQ(loaded->SetUniformSampledNodeCount, 4);
    EXPECT_EQ(loaded->Transform.Translate, cVec3(5, 0, 0));
    // The back link must lead to the loaded spline and not to the one that was written, and the
    // node text counts from one, so index 2 reads as 3.
    EXPECT_EQ(loaded->Nodes[2]->GetSpline(), loaded.get());
    EXPECT_EQ(loaded->Nodes[2]->ToString(), cStr("3. Node"));
}

// An open spline clamps to its end nodes. A closed one steps over the seam node: -1 of 5 gives 3
// and not 4, and 5 of 5 gives 1 and not 0, as if the first and last node were the same place.
TEST(SplineObject, ReIndexWrapsClosedAndClampsOpen) {
    struct Case {
        int i, n;
        bool closed;
        int expected;
    } cases[] = {
        {0, 5, false, 0}, {4, 5, true, 4},  {-1, 5, false, 0}, {5, 5, false, 4},
        {-1, 5, true, 3}, {5, 5, true, 1},  {-1, 2, true, 0},  {2, 2, true, 1},
        // One closed point has no other to wrap to: both sides stay on it.
        {-1, 1, true, 0}, {1, 1, true, 0},  {0, 0, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReIndex(c.i, c.n, c.closed), c.expected) << c.i << " of " << c.n << " closed " << c.closed;
    }
}

// The tangent is (next - previous) / 6, subtracted for CV0 and added for CV1. With points at 0 and
// 6 on an open spline, the missing neighbour clamps to the point itself, so the chord is 6 and the
// control points lie 1 to either side.
TEST(SplineObject, SetFromPointsGivesTangentsOfAThirdOfHalfTheNeighbourChord) {
    auto spline = NewSpline();
    const cVec3 two[2] = {cVec3(0, 0, 0), cVec3(6, 0, 0)};
    spline->SetFromPoints(two, 2);
    ASSERT_EQ(spline->Nodes.Count(), 2);
    ExpectNear(spline->Nodes[0]->CV0, cVec3(-1, 0, 0));
    ExpectNear(spline->Nodes[0]->CV1, cVec3(1, 0, 0));
    ExpectNear(spline->Nodes[1]->CV0, cVec3(5, 0, 0));
    ExpectNear(spline->Nodes[1]->CV1, cVec3(7, 0, 0));
    EXPECT_EQ(spline->Nodes[1]->Parent, &spline->Nodes);
    EXPECT_NEAR(spline->Geometry.GetTotalLength(), 6.0f, 1e-3f) << "the cache is rebuilt";

    // Closed has to be set before SetFromPoints, because the neighbours used for the tangents
    // depend on it.
    spline->Closed = true;
    const cVec3 square[4] = {cVec3(0, 0, 0), cVec3(6, 0, 0), cVec3(6, 6, 0), cVec3(0, 6, 0)};
    spline->SetFromPoints(square, 4);
    ASSERT_EQ(spline->Nodes.Count(), 4) << "the old nodes are replaced";
    // The first point's neighbours are the second-to-last and the second point.
    ExpectNear(spline->Nodes[0]->CV1, cVec3(0, 0, 0) + (square[1] - square[2]) * (0.5f / 3.0f));

    // A lone point is its own neighbour on both sides, so the chord is zero and both tangents
    // collapse onto the point. A null array gives an empty spline, even with a count of 3.
    const cVec3 one[1] = {cVec3(2, 2, 2)};
    spline->SetFromPoints(one, 1);
    ASSERT_EQ(spline->Nodes.Count(), 1);
    ExpectNear(spline->Nodes[0]->CV0, cVec3(2, 2, 2));
    spline->SetFromPoints(nullptr, 3);
    EXPECT_EQ(spline->Nodes.Count(), 0);
}

// Scale and rotation are baked into the points and the translation becomes the centre of the box
// around the end points. Only the numbers stored in the nodes may change, so world positions are
// recorded first and compared afterwards.
TEST(SplineObject, CenterTransformKeepsWorldPositions) {
    auto spline = NewSpline();
    const cVec3 points[3] = {cVec3(0, 0, 0), cVec3(4, 2, 0), cVec3(8, 0, 2)};
    spline->SetFromPoints(points, 3);
    spline->Transform.Scale = cVec3(2, 2, 2);
    spline->Transform.Rotate = cAngles(0, 30, 0);
    spline->Transform.Translate = cVec3(5, 0, 0);
    std::vector<cVec3> before;
    cList<cVec3> ends;
    for (int i = 0; i < 3; ++i) {
        const cSpline_Node& n = *spline->Nodes[i];
        // Three entries per node in the order CV0, EP, CV1, which is what the 3 * i offsets below
        // index. Only the end points go into the box; control points may lie outside it.
        for (const cVec3& p : {n.CV0, n.EP, n.CV1}) before.push_back(World(*spline, p));
        ends.Add(World(*spline, n.EP));
    }
    cBounds box;
    box.FromPoints(ends);

    spline->CenterTransform();
    EXPECT_EQ(spline->Transform.Scale, cVec3(1, 1, 1));
    EXPECT_EQ(spline->Transform.Rotate.x, 0.0f);
    EXPECT_EQ(spline->Transform.Rotate.y, 0.0f);
    ExpectNear(spline->Transform.Translate, (box.minimum + box.maximum) * 0.5f);
    for (int i = 0; i < 3; ++i) {
        const cSpline_Node& n = *spline->Nodes[i];
        ExpectNear(World(*spline, n.CV0), before[3 * i]);
        ExpectNear(World(*spline, n.EP), before[3 * i + 1]);
        ExpectNear(World(*spline, n.CV1), before[3 * i + 2]);
        // The handle must move along with its end point, since a gap between the two is read as a
        // drag offset while that gizmo is captured.
        EXPECT_EQ(n.EPHandle, n.EP);
    }
    EXPECT_EQ(spline->Geometry.GetSegmentCount(), 0) << "the cache is emptied";

    // With no nodes there is no box to centre on, so the transform is left as it was.
    auto empty = NewSpline();
    empty->Transform.Translate = cVec3(1, 2, 3);
    empty->CenterTransform();
    EXPECT_EQ(empty->Transform.Translate, cVec3(1, 2, 3));
}

TEST_F(SplineResampleTest, DecliningKeepsTheNodes) {
    ScriptedBox::Answer = 2;
    spline->SetUniformSampled();
    ASSERT_EQ(spline->Nodes.Count(), 3);
    EXPECT_EQ(spline->Nodes[1]->EP, cVec3(10, 0, 0));
    EXPECT_EQ(ScriptedBox::Caption, "Confirm Set Uniform Sampled");
    EXPECT_EQ(ScriptedBox::Text, "Are you sure you want to set uniform sampled spline with 10 nodes ?");
}

TEST_F(SplineResampleTest, OpenSplineGetsEvenlySpacedNodesFromStartToEnd) {
    ScriptedBox::Answer = 1;
    spline->SetUniformSampledNodeCount = 5;
    // Read before resampling, which replaces the nodes and with them the curve being measured.
    const float length = spline->Geometry.GetTotalLength();
    spline->SetUniformSampled();
    ASSERT_EQ(spline->Nodes.Count(), 5);
    ExpectNear(spline->Nodes[0]->EP, cVec3(0, 0, 0), 1e-3f);
    ExpectNear(spline->Nodes[4]->EP, cVec3(10, 10, 0), 1e-2f);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(spline->Nodes[i]->Parent, &spline->Nodes);
    // The resampled curve spans the same length in equal pieces.
    EXPECT_NEAR(spline->Geometry.GetTotalLength(), length, length * 0.02f);
    // An open spline of 5 nodes has 4 segments, so each should cover a quarter of the length
    // measured before.
    for (int k = 0; k < 4; ++k) {
        float start = 0, end = 0;
        spline->Geometry.GetSegmentLengthRange(k, start, end);
        EXPECT_NEAR(end - start, length / 4, length * 0.02f) << k;
    }
}

// Counts below 3 are raised to 3, and the question shows the raised number, so the user confirms
// what will really be built.
TEST_F(SplineResampleTest, TooSmallCountsResampleWithThree) {
    ScriptedBox::Answer = 1;
    for (int count : {0, 1, 2}) {
        const cVec3 points[3] = {cVec3(0, 0, 0), cVec3(10, 0, 0), cVec3(10, 10, 0)};
        // Each pass starts again from the same three points, because the previous resample
        // replaced the nodes.
        spline->SetFromPoints(points, 3);
        spline->SetUniformSampledNodeCount = count;
        spline->SetUniformSampled();
        EXPECT_EQ(spline->Nodes.Count(), 3) << count;
        EXPECT_EQ(ScriptedBox::Text, "Are you sure you want to set uniform sampled spline with 3 nodes ?");
    }
}

TEST_F(SplineResampleTest, ClosedLoopIsDividedIntoEqualLengths) {
    ScriptedBox::Answer = 1;
    spline->Closed = true;
    const cVec3 square[4] = {cVec3(0, 0, 0), cVec3(10, 0, 0), cVec3(10, 10, 0), cVec3(0, 10, 0)};
    spline->SetFromPoints(square, 4);
    const float length = spline->Geometry.GetTotalLength();
    spline->SetUniformSampledNodeCount = 6;
    spline->SetUniformSampled();
    ASSERT_EQ(spline->Nodes.Count(), 6);
    ExpectNear(spline->Nodes[0]->EP, cVec3(0, 0, 0), 1e-3f);
    // A closed spline has as many segments as nodes, the last one leading back to the first node,
    // so the length is divided by 6 and not by 5.
    ASSERT_EQ(spline->Geometry.GetSegmentCount(), 6);
    for (int k = 0; k < 6; ++k) {
        float start = 0, end = 0;
        spline->Geometry.GetSegmentLengthRange(k, start, end);
        EXPECT_NEAR(end - start, length / 6, length * 0.03f) << k;
    }
}

TEST_F(SplineResampleTest, FewerThanTwoNodesIsLeftAlone) {
    ScriptedBox::Answer = 1;
    const cVec3 one[1] = {cVec3(3, 0, 0)};
    spline->SetFromPoints(one, 1);
    spline->SetUniformSampled();
    ASSERT_EQ(spline->Nodes.Count(), 1);
    EXPECT_EQ(spline->Nodes[0]->EP, cVec3(3, 0, 0));
}

// The index comes from the position in the parent list, counted from one; a spline without a
// parent has the bare name.
TEST(SplineObject, TextNamesTheIndexInsideAListOfSplines) {
    cClassList<cSpline> list;
    cSpline* first = static_cast<cSpline*>(cClass_NewReflected<cSpline>());
    cSpline* second = static_cast<cSpline*>(cClass_NewReflected<cSpline>());
    for (cSpline* s : {first, second}) {
        s->SetParent(&list);
        list.List.Add(s);
    }
    EXPECT_EQ(first->ToString(), cStr("1. Spline"));
    EXPECT_EQ(second->ToString(), cStr("2. Spline"));
    EXPECT_EQ(NewSpline()->ToString(), cStr("Spline"));
}

TEST_F(SplineWidgetsTest, ManipulatorSwitchPlacesTheSplineAndItsGizmos) {
    auto spline = NewSpline();
    const cVec3 points[2] = {cVec3(0, 0, 0), cVec3(6, 0, 0)};
    spline->SetFromPoints(points, 2);
    spline->Transform.Translate = cVec3(0, 3, 0);
    spline->OnProcess();
    EXPECT_EQ(spline->WidgetID, -1) << "no manipulator, not placed";
    EXPECT_EQ(spline->Nodes[0]->GizmoIDs[0], -1);

    spline->Transform.ShowManipulator = 1;
    spline->OnProcess();
    ASSERT_NE(spline->WidgetID, -1);
    EXPECT_EQ(cWidgets::GetWidget(spline->WidgetID), static_cast<cWidget*>(spline.get()));
    // The upper bits of a widget id hold its layer: the spline is on layer 0 and its gizmos on
    // layer 1.
    EXPECT_EQ(spline->WidgetID >> 16, 0);
    cSpline_Node& node = *spline->Nodes[1];
    EXPECT_EQ(node.EPHandle, node.EP);
    // The middle gizmo is bound to EPHandle and not to EP, so that OnRender can still see how far
    // the handle has moved from the node and shift the control points by the same amount.
    cVec3* targets[3] = {&node.CV0, &node.EPHandle, &node.CV1};
    for (int i = 0; i < 3; ++i) {
        auto* tool = dynamic_cast<cMoveTool*>(cWidgets::GetWidget(node.GizmoIDs[i]));
        ASSERT_NE(tool, nullptr) << i;
        EXPECT_EQ(node.GizmoIDs[i] >> 16, 1);
        EXPECT_EQ(tool->BoundPos, targets[i]);
        EXPECT_EQ(tool->Parent.GetTranslation(), cVec3(0, 3, 0)) << "gizmos get the spline's matrix";
    }
    const int id = spline->WidgetID;
    spline->OnProcess();
    EXPECT_EQ(spline->WidgetID, id) << "placed once";

    const int gizmo = node.GizmoIDs[0];
    spline->Transform.ShowManipulator = 0;
    spline->OnProcess();
    EXPECT_EQ(spline->WidgetID, -1);
    EXPECT_EQ(cWidgets::GetWidget(id), nullptr);
    EXPECT_EQ(cWidgets::GetWidget(gizmo), nullptr);
    for (int i : node.GizmoIDs) EXPECT_EQ(i, -1);

    // Back on: the end-point handle starts from where the node now is.
    node.EP = cVec3(7, 1, 0);
    // Values other than 1 switch the manipulator on too; what counts is that it is not zero.
    spline->Transform.ShowManipulator = 4;
    spline->OnProcess();
    EXPECT_EQ(node.EPHandle, cVec3(7, 1, 0));
    EXPECT_NE(node.GizmoIDs[2], -1);
}

TEST_F(SplineWidgetsTest, DestructionTakesTheSplineAndGizmosOffTheLayers) {
    // The ids are kept outside the block so they can still be looked up once the destructor has
    // run.
    int splineId = -1, gizmo = -1;
    {
        auto spline = NewSpline();
        const cVec3 points[2] = {cVec3(0, 0, 0), cVec3(6, 0, 0)};
        spline->SetFromPoints(points, 2);
        spline->Transform.ShowManipulator = 1;
        spline->OnProcess();
        splineId = spline->WidgetID;
        gizmo = spline->Nodes[0]->GizmoIDs[1];
        ASSERT_NE(cWidgets::GetWidget(gizmo), nullptr);
    }
    EXPECT_EQ(cWidgets::GetWidget(splineId), nullptr);
    EXPECT_EQ(cWidgets::GetWidget(gizmo), nullptr);
}

class SplineRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        viewer.SetLookAtViewProjection(cVec3(0, 0, 50), cVec3::Zero, 60, cRect(0, 0, 640, 480), 0.1f, 200);
        cRender::s_Viewer = &viewer;
        spline = NewSpline();
        const cVec3 points[2] = {cVec3(0, 0, 0), cVec3(10, 0, 0)};
        spline->SetFromPoints(points, 2);
        spline->Transform.ShowManipulator = 1;
        spline->OnProcess();
        // Drops the calls recorded during setup, so each test sees only the draws of its own
        // OnRender.
        device->ClearCalls();
    }
    void TearDown() override {
        cWidgets::ReleaseCapture();
        // The spline goes while the widget layers are still in place, so its destructor can take
        // off its own widget and gizmos before FreeAll clears the rest.
        spline.reset();
        cWidgets::FreeAll();
        RenderFixture::TearDown();
    }
    // Widget ids: the gizmo of CV0, EPHandle or CV1 of node k.
    void Capture(int k, int which) { cWidgets::m_idSendTo = spline->Nodes[k]->GizmoIDs[which]; }
    cViewer viewer;
    std::unique_ptr<cSpline> spline;
};

TEST_F(SplineRenderTest, DrawsADotPerUnitOfLengthAtTheTransformedCurve) {
    spline->Transform.Translate = cVec3(0, 2, 0);
    spline->OnRender();
    size_t dots = 0;
    std::vector<cVec3> centres;
    for (const auto* draw : DrawsOf(*device)) {
        const auto v = VerticesOf<cVertex::PositionColored>(*draw);
        // Dots are quads of four vertices sent in one batch, 44 for 11 dots; handle lines have too
        // few vertices and are skipped.
        if (v.size() < 8 || v.size() % 4 != 0) continue;
        dots = v.size() / 4;
        for (size_t q = 0; q < dots; ++q) {
            cVec3 c = (v[4 * q].Pos + v[4 * q + 1].Pos + v[4 * q + 2].Pos + v[4 * q + 3].Pos) * 0.25f;
            centres.push_back(c);
        }
    }
    ASSERT_EQ(dots, 11u) << "t = 0, 0.1, ... 1 on a 10-unit spline";
    ExpectNear(centres.front(), cVec3(0, 2, 0), 1e-3f);
    ExpectNear(centres.back(), cVec3(10, 2, 0), 1e-3f);
}

TEST_F(SplineRenderTest, AZeroLengthSplineDrawsOnlyItsHandles) {
    const cVec3 same[2] = {cVec3(1, 1, 1), cVec3(1, 1, 1)};
    spline->SetFromPoints(same, 2);
    spline->OnRender();
    for (const auto* draw : DrawsOf(*device)) {
        EXPECT_LE(VerticesOf<cVertex::PositionColored>(*draw).size(), 2u) << "lines only, no dots";
    }
    EXPECT_FALSE(DrawsOf(*device).empty());
}

// The opposite control point turns to stay in line through the end point but keeps its own length.
// With EP at the origin, CV1 at (0, 3, 0) and CV0 2 away, CV0 goes to (0, -2, 0); then CV0 at (4,
// 0, 0) sends CV1, still 3 long, to (-3, 0, 0).
TEST_F(SplineRenderTest, DraggingAControlPointTurnsTheOppositeOne) {
    cSpline_Node& node = *spline->Nodes[0];
    node.CV0 = cVec3(-2, 0, 0);
    node.CV1 = cVec3(0, 3, 0);  // dragged up
    Capture(0, 2);
    spline->OnRender();
    ExpectNear(node.CV0, cVec3(0, -2, 0));
    EXPECT_EQ(node.CV1, cVec3(0, 3, 0));

    node.CV0 = cVec3(4, 0, 0);
    Capture(0, 0);
    spline->OnRender();
    ExpectNear(node.CV1, cVec3(-3, 0, 0));

    // A control point on top of the end point gives no direction.
    node.CV0 = node.EP;
    node.CV1 = cVec3(5, 5, 5);
    spline->OnRender();
    EXPECT_EQ(node.CV1, cVec3(5, 5, 5));
}

TEST_F(SplineRenderTest, DraggingTheEndPointHandleMovesTheWholeNode) {
    cSpline_Node& node = *spline->Nodes[1];
    // Copied before the render, because the drag changes the node in place.
    const cVec3 cv0 = node.CV0, cv1 = node.CV1;
    node.EPHandle = node.EP + cVec3(0, 0, 4);
    Capture(1, 1);
    spline->OnRender();
    EXPECT_EQ(node.EP, node.EPHandle);
    ExpectNear(node.CV0, cv0 + cVec3(0, 0, 4));
    ExpectNear(node.CV1, cv1 + cVec3(0, 0, 4));

    cWidgets::ReleaseCapture();
    // The handle is far from its end point but nothing is captured, so the offset must not be
    // applied.
    node.EPHandle = cVec3(100, 0, 0);
    spline->OnRender();
    EXPECT_NE(node.EP, cVec3(100, 0, 0)) << "no drag, no coupling";
}

} // namespace
