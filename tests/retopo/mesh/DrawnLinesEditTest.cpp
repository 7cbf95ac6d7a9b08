// Editing the curves as the stroke mode's input does: freehand and knot-by-knot drawing, closing,
// joining, opening and splitting at a knot, dragging knots, deleting, and what `Draw` shows.
#include "StrokeFixtures.h"

#include "framework/platform/KeyState.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cVertex.h"

#include <cstring>

using namespace retopotest;
using comms::cVec3;

namespace {

// A curve is driven by the calls the input would make: AddPoint fixes a sample or knot,
// SetLastPoint moves the loose last knot, and EndStroke or a meeting of ends finishes the curve
// and makes the set idle again. Other tests take ready-made curves and set the hover, drag or
// selection fields by hand before calling the one operation under test. In this view one world
// unit is one pixel, so the coordinates can be read directly as screen distances. The key hook is
// global state and is cleared after each test.
class DrawnStrokeEdit : public StrokeView {
protected:
    void TearDown() override {
        KeyStateHooks::IsDown = nullptr;
        StrokeView::TearDown();
    }
    static void HoldCtrl(bool held) {
        // The flag is static because the lambda captures nothing. The hook ignores which key is
        // asked for, so while it is held every key reads as down.
        static bool ctrl = false;
        ctrl = held;
        KeyStateHooks::IsDown = [](int) { return ctrl; };
    }
    // A freehand drag through the points, then the release.
    void Freehand(std::initializer_list<cVec3> points) {
        for (const cVec3& p : points) set.AddPoint(p, 0xFFFFFFFFu);
        set.EndStroke();
    }
    DrawnLines set;
};

} // namespace

TEST_F(DrawnStrokeEdit, FreehandCurvesTurnIntoKnotsOnlyFromSixSamples) {
    // The samples are 5 pixels apart, so none is skipped as too close, and the curves lie 50
    // pixels apart, so they don't join.
    Freehand({cVec3(0, 0, 0), cVec3(5, 0, 0), cVec3(10, 0, 0), cVec3(15, 0, 0), cVec3(20, 0, 0)});
    Freehand({cVec3(0, 50, 0), cVec3(5, 50, 0), cVec3(10, 50, 0), cVec3(15, 50, 0), cVec3(20, 50, 0), cVec3(25, 50, 0)});
    ASSERT_EQ(set.Strokes.NValues, 2);
    EXPECT_FALSE(set.Strokes[0]->HasKnots);
    EXPECT_EQ(set.Strokes[0]->Points.NValues, 5);
    EXPECT_TRUE(set.Strokes[1]->HasKnots);
    EXPECT_TRUE(set.Strokes[0]->Finished && set.Strokes[1]->Finished);
    // Idle means no curve is being drawn, so the next AddPoint starts a third one.
    EXPECT_TRUE(set.Idle);
    // Samples closer than a pixel to the last one are skipped.
    set.AddPoint(cVec3(0, 100, 0), 0xFFFFFFFFu);
    set.AddPoint(cVec3(0.5f, 100, 0), 0xFFFFFFFFu);
    EXPECT_EQ(set.Last()->Points.NValues, 1);
}

TEST_F(DrawnStrokeEdit, EndsMeetingOnScreenCloseACurveButNotEndsAtTheSameWorldPoint) {
    // The last sample is 5 pixels from the first, near enough to close the curve. With four
    // samples it stays a raw curve, so the result shows in Points.
    Freehand({cVec3(0, 0, 0), cVec3(30, 0, 0), cVec3(30, 30, 0), cVec3(0, 5, 0)});
    EXPECT_TRUE(set.Strokes[0]->Closed);
    // Closing moves the last sample exactly onto the first, so a closed curve repeats its starting
    // position at its end.
    EXPECT_EQ(set.Strokes[0]->Points[3].Pos, cVec3(0, 0, 0));
    Freehand({cVec3(0, 100, 0), cVec3(30, 100, 0), cVec3(30, 130, 0), cVec3(0, 100, 0)});
    // Here the last sample equals the first exactly, and such a curve stays open.
    EXPECT_FALSE(set.Strokes[1]->Closed);
}

TEST_F(DrawnStrokeEdit, AKnotCurveReturningToItsFirstKnotIsFinishedAndClosed) {
    // With the key held, points become knots at once instead of freehand samples.
    HoldCtrl(true);
    set.AddPoint(cVec3(0, 0, 0), 0xFFFFFFFFu);
    set.SetLastPoint(cVec3(0, 0, 0), 0xFFFFFFFFu);
    set.SetLastPoint(cVec3(40, 0, 0), 0xFFFFFFFFu);
    OneDrawnStroke* c = set.Last();
    EXPECT_TRUE(c->HasKnots && c->FollowKnots);
    // One knot is fixed at the start, and the second is the loose one that follows the cursor.
    ASSERT_EQ(c->Knots.NValues, 2);
    set.AddPoint(cVec3(40, 0, 0), 0xFFFFFFFFu);
    set.SetLastPoint(cVec3(40, 40, 0), 0xFFFFFFFFu);
    EXPECT_EQ(c->Knots.NValues, 3) << "the moving knot follows the cursor";
    EXPECT_EQ(c->Knots[2].Pos, cVec3(40, 40, 0));
    set.AddPoint(cVec3(40, 40, 0), 0xFFFFFFFFu);
    set.SetLastPoint(cVec3(3, 2, 0), 0xFFFFFFFFu);
    // Moving the loose knot to within about 3.6 pixels of the first does not close the curve; it
    // takes the AddPoint that follows.
    EXPECT_FALSE(c->Finished);
    set.AddPoint(cVec3(3, 2, 0), 0xFFFFFFFFu);
    EXPECT_TRUE(c->Finished);
    EXPECT_TRUE(c->Closed);
    EXPECT_TRUE(set.Idle);
    // The fixed knot added at the meeting point is dropped; the moving one becomes the first.
    ASSERT_EQ(c->Knots.NValues, 4);
    EXPECT_EQ(c->Knots[3].Pos, c->Knots[0].Pos);
    EXPECT_GT(c->Points.NValues, 0);
}

TEST_F(DrawnStrokeEdit, JoiningAppendsTheOtherCurveUnlessTheDrawnEndIsTied) {
    for (bool tied : {false, true}) {
        // A new set for each round, because a successful join changes the number of curves.
        DrawnLines lines;
        KnotCurve(lines, {cVec3(50, 0, 0), cVec3(80, 0, 0), cVec3(80, 30, 0)});
        auto* c = new OneDrawnStroke;
        c->Knots.Add(StrokeKnot{cVec3(0, 0, 0), cVec3(0, 0, 1), 0});
        // The drawn end is about 2.2 pixels from the other curve's start at (50, 0), and the
        // release point about 2.8.
        c->Knots.Add(StrokeKnot{cVec3(48, 1, 0), cVec3(0, 0, 1), 0});
        c->HasKnots = true;
        // An end tied to a mesh vertex has to stay there, so it may not be merged into another
        // curve.
        if (tied) c->EndVert = 3;
        lines.Append(c);
        // Marks the appended curve as still being drawn; a successful join sets the flag back.
        lines.Idle = false;
        EXPECT_EQ(lines.TryToEndStroke(cVec3(52, 2, 0)), !tied);
        if (tied) {
            EXPECT_EQ(lines.Strokes.NValues, 2);
            continue;
        }
        ASSERT_EQ(lines.Strokes.NValues, 1);
        // The curve being drawn survives and takes over the other's knots, so pointers to it stay
        // valid.
        EXPECT_EQ(lines.Strokes[0], c);
        // Two knots and three knots give four, since the two that meet become one.
        EXPECT_EQ(c->Knots.NValues, 4);
        EXPECT_EQ(c->Knots[3].Pos, cVec3(80, 30, 0));
        EXPECT_TRUE(c->Finished && lines.Idle);
    }
}

TEST_F(DrawnStrokeEdit, ACtrlClickOnAKnotSplitsAnOpenCurveAndOpensAClosedOne) {
    OneDrawnStroke* open = KnotCurve(set, {cVec3(0, 0, 0), cVec3(40, 0, 0), cVec3(80, 0, 0), cVec3(120, 0, 0)});
    open->EndVert = 9;
    // The break reads the hovered curve and knot, which Draw would otherwise have set from the
    // pick.
    set.HoverStroke = 0;
    set.HoverKnot = 2;
    EXPECT_TRUE(set.TryToBreakStroke());
    ASSERT_EQ(set.Strokes.NValues, 2);
    OneDrawnStroke* tail = set.Strokes[1];
    // Four knots become 3 + 2, because the broken knot is doubled and each half keeps a copy as
    // its new end.
    EXPECT_EQ(open->Knots.NValues, 3);
    EXPECT_EQ(tail->Knots.NValues, 2);
    EXPECT_FLOAT_EQ(open->Knots[2].Pos.x, 70) << "a quarter of the way back";
    // The two copies are pulled apart by a quarter of their neighbouring spans: 80 - 40 / 4 = 70
    // and 80 + 40 / 4 = 90.
    EXPECT_FLOAT_EQ(tail->Knots[0].Pos.x, 90);
    EXPECT_EQ(tail->EndVert, 9u);
    // 0xFFFFFFFF stands for an end with no vertex. The tie went with the old end to the tail, so
    // the new end of the front part is free.
    EXPECT_EQ(open->EndVert, 0xFFFFFFFFu);

    DrawnLines loop;
    OneDrawnStroke* c = KnotCurve(loop, {cVec3(0, 0, 0), cVec3(40, 0, 0), cVec3(40, 40, 0), cVec3(0, 0, 0)}, true);
    loop.HoverStroke = 0;
    loop.HoverKnot = 1;
    // The result is true only when a second curve came out of the break; opening a loop leaves one
    // curve and gives false.
    EXPECT_FALSE(loop.TryToBreakStroke());
    EXPECT_FALSE(c->Closed);
    // The repeated closing knot is dropped and the broken one doubled, so the count stays 4: (40,
    // 10), (40, 40), (0, 0), (30, 0).
    ASSERT_EQ(c->Knots.NValues, 4);
    EXPECT_EQ(c->Knots[0].Pos, cVec3(40, 10, 0));
    EXPECT_EQ(c->Knots[3].Pos, cVec3(30, 0, 0));
    loop.HoverKnot = 0;
    EXPECT_FALSE(loop.TryToBreakStroke()) << "the first knot is never hovered for a break";
}

TEST_F(DrawnStrokeEdit, DraggingTheFirstKnotOfAClosedCurveMovesTheLast) {
    OneDrawnStroke* c = KnotCurve(set, {cVec3(0, 0, 0), cVec3(40, 0, 0), cVec3(40, 40, 0), cVec3(0, 0, 0)}, true);
    set.Dragging = true;
    set.DragStroke = 0;
    set.DragKnot = 0;
    PickAt(cVec3(-10, -5, 0));
    set.OnDrag();
    EXPECT_EQ(c->Knots[0].Pos, cVec3(-10, -5, 0));
    // In a closed curve the last knot repeats the first, so moving just one of them would tear the
    // loop open.
    EXPECT_EQ(c->Knots[3].Pos, cVec3(-10, -5, 0));
    set.AddPoint(cVec3(7, 7, 0), 0xFFFFFFFFu);
    EXPECT_EQ(set.Strokes.NValues, 1) << "no points are added while a knot is dragged";
    set.OnUp();
    EXPECT_FALSE(set.Dragging);
    EXPECT_TRUE(c->Closed);
    EXPECT_EQ(set.DragStroke, -1);
}

TEST_F(DrawnStrokeEdit, DeletingTheSelectedCurveAlwaysClearsTheSelection) {
    KnotCurve(set, {cVec3(0, 0, 0), cVec3(40, 0, 0)});
    KnotCurve(set, {cVec3(0, 50, 0), cVec3(40, 50, 0)});
    // 5 is out of range and -1 means no selection, so only 0 deletes a curve. The second curve
    // then moves up to index 0.
    for (int selected : {5, 0, -1}) {
        set.CurStroke = selected;
        set.DelCurStroke();
        EXPECT_EQ(set.CurStroke, -1);
    }
    ASSERT_EQ(set.Strokes.NValues, 1);
    EXPECT_EQ(set.Strokes[0]->Knots[0].Pos.y, 50);
}

TEST_F(DrawnStrokeEdit, DrawShowsCurvesInTheirColoursAndHoversTheKnotUnderThePick) {
    comms::cRender::Stub* before = comms::cRender::GetInstance();
    auto* device = new comms::cRecordingDevice;
    comms::cRender::SetInstance(device);
    // A device start of its own, and another at the end: the resources the drawing helpers keep
    // are looked up again on the next device instead of naming this one's.
    ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
    KnotCurve(set, {cVec3(0, 0, 0), cVec3(40, 0, 0), cVec3(80, 0, 0)});
    KnotCurve(set, {cVec3(0, 50, 0), cVec3(40, 50, 0), cVec3(40, 90, 0), cVec3(0, 50, 0)}, true);
    set.CurStroke = 0;
    // This is one pixel across and one up or down from knot 2 of the second curve, at (40, 90).
    PickAt(cVec3(41, 89, 0));
    // Drawing also updates the hovered curve and knot from the current pick.
    set.Draw(nullptr);
    EXPECT_EQ(set.HoverStroke, 1);
    EXPECT_EQ(set.HoverKnot, 2);
    std::set<unsigned> colours;
    for (const auto* c : device->CallsNamed("DrawArraysFromMemory"))
        for (size_t k = 12; k + 4 <= c->Vertices.size(); k += 16) {
            unsigned w;
            std::memcpy(&w, &c->Vertices[k], 4);
            colours.insert(w);
        }
    for (unsigned expected : {0x30FFFFFFu, 0xFFFFFFFFu, 0x30FF8000u, 0xFFFF8000u})
        EXPECT_EQ(colours.count(comms::rsVertexColor(expected)), 1u) << std::hex << expected;
    // Far from both curves, so the hover left by the previous Draw must be cleared.
    PickAt(cVec3(300, 300, 0));
    set.Draw(nullptr);
    EXPECT_EQ(set.HoverKnot, -1);
    comms::cRender::Init(nullptr, 0);
    // The earlier device is put back before the recording one is deleted, so the global instance
    // never points to freed memory.
    comms::cRender::SetInstance(before);
    delete device;
}
