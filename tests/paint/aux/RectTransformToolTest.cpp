// The rectangle transform tool: the map between the quadrilateral and the source rectangle, the
// handles and drags, the keys, activation, and the capture of a selection with its outline.
#include "tests/paint/aux/RectTransformFixture.h"

#include "paint/texels/PaintCallbackPairs.h"
#include "paint/aux/AuxToolInstall.h"
#include "paint/mesh/HashCounts.h"

#include <cmath>

namespace {

using recttest::RectTool;
using recttest::T;

// The tolerance is a hundredth of a pixel in each coordinate, taken separately. The checks are
// non-fatal, so a wrong corner still lets the remaining corners and cases report, and the text
// passed in tells which one failed.
void ExpectAt(Vector2D got, float x, float y, const std::string& what) {
    EXPECT_NEAR(got.x, x, 1e-2) << what;
    EXPECT_NEAR(got.y, y, 1e-2) << what;
}

using RectMapping = RectTool;

// SetQuad gives the tool a quadrilateral, after which TransformPoint takes picture points to the
// source rectangle and TransformPointBack takes them the other way. Checking both directions on
// the same corners shows that the two matrices are inverse to each other and that corner k stays
// corner k.
TEST_F(RectMapping, EveryQuadrilateralMapsItsCornersOntoTheSourceCornersAndBack) {
    struct Case {
        Vector2D Q[4];
        bool Affine;
        const char* What;
    };
    // A quadrilateral is affine when its opposite corners have equal sums. The parallelogram has
    // 100 + 230 = 200 + 130 in x and 100 + 220 = 120 + 200 in y. The last case has 100 + 260
    // against 300 + 120 in x, so it needs a true perspective map.
    const Case cases[] = {
        {{{100, 100}, {200, 100}, {200, 180}, {100, 180}}, true, "axis-aligned rectangle"},
        {{{100, 100}, {200, 120}, {230, 220}, {130, 200}}, true, "parallelogram"},
        {{{150, 50}, {250, 150}, {150, 250}, {50, 150}}, true, "rotated square"},
        {{{100, 100}, {300, 90}, {260, 260}, {120, 200}}, false, "perspective quadrilateral"},
    };
    // The rectangle lies off the origin and has unequal sides, so a lost offset or a swap of width
    // and height would show in the corners.
    T::BasicRect = Rct{10, 20, 50, 70};
    const Rct& r = T::BasicRect;
    const Vector2D source[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (const Case& c : cases) {
        SetQuad(c.Q[0], c.Q[1], c.Q[2], c.Q[3]);
        if (c.Affine) {
            // These two entries hold the perspective part of the map. They have to vanish for a
            // parallelogram, else points between the corners would be spaced unevenly even though
            // the corners themselves fit.
            EXPECT_NEAR(T::Transform(0, 2), 0, 1e-6) << c.What;
            EXPECT_NEAR(T::Transform(1, 2), 0, 1e-6) << c.What;
        }
        for (int k = 0; k < 4; ++k) {
            // Both transforms change their argument in place, so the table's corner is copied
            // first.
            Vector2D p = c.Q[k];
            T::TransformPoint(p);
            ExpectAt(p, source[k].x, source[k].y, std::string(c.What) + ": corner to source");
            Vector2D back = source[k];
            T::TransformPointBack(back);
            ExpectAt(back, c.Q[k].x, c.Q[k].y, std::string(c.What) + ": source to corner");
        }
    }
}

TEST_F(RectMapping, DegenerateQuadrilateralsGiveFiniteMapsWithoutFailing) {
    // Three corners on one line, and everything collapsed onto the origin (after Escape).
    const Vector2D quads[2][4] = {{{0, 0}, {50, 0}, {100, 0}, {0, 80}}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}};
    for (const auto& q : quads) {
        SetQuad(q[0], q[1], q[2], q[3]);
        for (Vector2D p : {Vector2D{10, 10}, Vector2D{0, 0}, Vector2D{75, 40}}) {
            T::TransformPoint(p);
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
    }
    // The collapsed quadrilateral is singular: both matrices stay uninverted.
    const comms::cMat3 m = MapQuadToUnitSquare({0, 0}, {0, 0}, {0, 0}, {0, 0});
    // This reads the state left by the loop's last pass, so the collapsed quadrilateral has to
    // stay last in the table.
    EXPECT_EQ(T::Transform, m);
    EXPECT_EQ(T::TransformInv, m);
    // With only the last entry set, each point goes to (0, 0, 1). The division by the third
    // coordinate is then by 1, which is why the loop above gets finite results from a singular
    // matrix.
    EXPECT_EQ(m, comms::cMat3(0, 0, 0, 0, 0, 0, 0, 0, 1));
}

TEST_F(RectMapping, PointInRectCountsCrossingsOfTheEdges) {
    SetQuad({100, 100}, {200, 120}, {180, 220}, {90, 200});
    struct Case {
        Vector2D P;
        bool Inside;
    };
    // The left edge runs from (90, 200) to (100, 100) and stands at x = 95 for y = 150, so the
    // second point lies exactly on it and counts as inside. At that height the right edge is at x
    // = 194, which leaves 210 outside.
    const Case cases[] = {{{150, 150}, true}, {{95, 150}, true},  {{50, 150}, false},
                          {{150, 90}, false}, {{150, 230}, false}, {{210, 150}, false}};
    for (const Case& c : cases) EXPECT_EQ(T::PointInRect(c.P), c.Inside) << c.P.x << "," << c.P.y;
}

using RectHandles = RectTool;

// Handles are numbered around the outline: corner k is handle 2k and the midpoint of the edge that
// starts at corner k is 2k + 1. So (200, 100), corner 1, is handle 2, and (100, 150), on the edge
// from corner 3 back to corner 0, is 7. A press out of reach of the handles gives index -1 and
// mode 1 inside the quadrilateral or mode 2 outside it.
TEST_F(RectHandles, APressPicksTheLastHandleInReachOrStartsAMoveOrARotation) {
    struct Case {
        Vector2D At;
        int Handle, Mode;
    };
    const Case cases[] = {
        {{101, 102}, 0, 0}, {{150, 103}, 1, 0}, {{200, 100}, 2, 0}, {{200, 150}, 3, 0}, {{198, 199}, 4, 0},
        {{100, 150}, 7, 0}, {{150, 150}, -1, 1}, {{300, 300}, -1, 2},
    };
    for (const Case& c : cases) {
        HoldRect(100, 100, 100, 100);
        // The mode set by one case's press would make the next press pick nothing, so it is put
        // back each time.
        T::MoveMode = 0;
        Press(c.At.x, c.At.y);
        EXPECT_EQ(T::DragPointIndex, c.Handle) << c.At.x << "," << c.At.y;
        EXPECT_EQ(T::MoveMode, c.Mode) << c.At.x << "," << c.At.y;
    }
    // All handles of a tiny quadrilateral are within reach: the midpoint of edge 3 wins.
    T::MoveMode = 0;
    HoldRect(100, 100, 2, 2);
    // The point is also inside the quadrilateral, so this shows that a handle in reach goes before
    // a move.
    Press(101, 101);
    EXPECT_EQ(T::DragPointIndex, 7);
    // While a move or rotation is on, a press picks nothing.
    T::MoveMode = 2;
    // Corner 0 lies exactly under this press and would be handle 0 in mode 0. The index was 7 just
    // before, so -1 also shows that the old pick isn't kept.
    Press(100, 100);
    EXPECT_EQ(T::DragPointIndex, -1);
}

TEST_F(RectHandles, DraggingScalesDistortsMovesAndRotatesTheQuadrilateral) {
    struct Case {
        Vector2D From, To;
        std::set<int> Keys;
        Vector2D Want[4];
        const char* What;
    };
    // With Shift the step (20, 0) is projected onto the diagonal (1, 1), which leaves (10, 10) and
    // puts the corner at (210, 210). A midpoint dragged by (5, -10) uses only the -10 that runs
    // along the upright sides; with Ctrl the edge takes the whole step. In the quarter turn the
    // corner (100, 100) lies at (-50, -50) from the pivot, turns to (50, -50) and lands on (200,
    // 100).
    const Case cases[] = {
        {{200, 200}, {220, 230}, {}, {{100, 100}, {220, 100}, {220, 230}, {100, 230}},
         "a corner scales about the opposite corner"},
        {{200, 200}, {220, 200}, {16}, {{100, 100}, {210, 100}, {210, 210}, {100, 210}},
         "Shift keeps the corner on its diagonal"},
        {{200, 200}, {220, 230}, {17}, {{100, 100}, {200, 100}, {220, 230}, {100, 200}},
         "Ctrl moves the corner alone"},
        {{150, 100}, {155, 90}, {}, {{100, 90}, {200, 90}, {200, 200}, {100, 200}},
         "a midpoint moves its edge along the neighbouring sides"},
        {{150, 100}, {155, 90}, {16}, {{100, 90}, {200, 90}, {200, 200}, {100, 200}},
         "Shift has no effect on a midpoint"},
        {{150, 100}, {155, 90}, {17}, {{105, 90}, {205, 90}, {200, 200}, {100, 200}},
         "Ctrl moves the edge freely"},
        {{150, 150}, {160, 170}, {}, {{110, 120}, {210, 120}, {210, 220}, {110, 220}}, "inside: a move"},
        {{250, 150}, {150, 250}, {}, {{200, 100}, {200, 200}, {100, 200}, {100, 100}},
         "outside: a quarter turn about the pivot"},
        {{250, 150}, {150, 150}, {}, {{100, 100}, {200, 100}, {200, 200}, {100, 200}},
         "the cursor on the pivot turns nothing"},
    };
    for (const Case& c : cases) {
        HoldRect(100, 100, 100, 100);
        T::MoveMode = 0;
        T::Pivot = Vector2D{150, 150};
        Press(c.From.x, c.From.y);
        // The keys go down after the press, so the modifiers have to be read while dragging and
        // not when the handle is picked.
        for (int k : c.Keys) recttest::Held().insert(k);
        Move(c.To.x, c.To.y);
        for (int k = 0; k < 4; ++k) ExpectAt(T::Current[k], c.Want[k].x, c.Want[k].y, c.What);
        // The pivot has to follow the distorted shape as well. After the Ctrl drag of one corner
        // to (220, 230) the mean is (155, 157.5), no longer the centre of the first rectangle.
        const float mx = (T::Current[0].x + T::Current[1].x + T::Current[2].x + T::Current[3].x) / 4;
        const float my = (T::Current[0].y + T::Current[1].y + T::Current[2].y + T::Current[3].y) / 4;
        ExpectAt(T::Pivot, mx, my, std::string(c.What) + ": the pivot is the corners' mean");
        // The set of held keys is shared by the whole test program, so a Shift or Ctrl left in it
        // would change the next case.
        recttest::Held().clear();
    }
    // With the button up the drag ends, and the frame step ends the move.
    HoldRect(100, 100, 100, 100);
    Press(200, 200);
    // Emptying the set releases the button too, and the following move is what notices it and lets
    // go of the handle.
    recttest::Held().clear();
    Move(300, 300);
    EXPECT_EQ(T::DragPointIndex, -1);
    ExpectAt(T::Current[2], 200, 200, "nothing moves with the button up");
    T::MoveMode = 1;
    m_RectTransformTool.Process();
    EXPECT_EQ(T::MoveMode, 0);
}

TEST_F(RectHandles, HandleColoursShowTheDraggedAndTheHoveredHandle) {
    // Different handles are dragged and hovered, so each state shows its own colour: red for the
    // dragged one, white for the hovered one, green for the rest.
    T::DragPointIndex = 3;
    T::MouseOverIndex = 5;
    EXPECT_EQ(T::GetPointColor(3), 0xFFFF0000u);
    EXPECT_EQ(T::GetPointColor(5), 0xFFFFFFFFu);
    EXPECT_EQ(T::GetPointColor(0), 0xFF00FF00u);
    // Drawing finds the hovered handle in the same frame.
    HoldRect(100, 100, 100, 100);
    // The cursor is about a pixel and a half from corner 1 at (200, 100), which is handle 2. The
    // index still holds 5 from above, so DrawRect has to find it anew.
    recttest::CursorAt() = comms::cVec2(199, 101);
    T::DrawRect();
    EXPECT_EQ(T::MouseOverIndex, 2);
}

using RectPhases = RectTool;

TEST_F(RectPhases, ActivationStartsARectangleSelectionAndDeactivationPutsThePenBack) {
    // A value other than 0 is needed here: activation sets 0, and only a different number can show
    // that the old one was kept and put back.
    GeneralPen::PenPressureType = 2;
    m_RectTransformTool.Activate();
    EXPECT_TRUE(m_RectTransformTool.IsActive());
    EXPECT_EQ(GeneralPen::SelectionMode, 1);
    EXPECT_EQ(GeneralPen::PenPressureType, 0);
    m_RectTransformTool.DeActivate();
    EXPECT_FALSE(m_RectTransformTool.IsActive());
    EXPECT_EQ(GeneralPen::SelectionMode, 0);
    EXPECT_EQ(GeneralPen::PenPressureType, 2);
    // While selecting, every frame collapses the quadrilateral and drops the held image.
    HoldRect(10, 10, 20, 20);
    Fill(10, 10, 4, 4, Cell(1, 2, 3, 4, 5, 1));
    // A mode other than 0 means that a selection is still going on. Process then gives up what was
    // held, and corner 2 goes from (30, 30) to the origin.
    GeneralPen::SelectionMode = 3;
    m_RectTransformTool.Process();
    ExpectAt(T::Current[2], 0, 0, "collapsed");
    EXPECT_EQ(EntryCount(T::PBUFF.Cells), 0);
}

TEST_F(RectPhases, EscapeCollapsesAndSelectsAgainAndPasteMergedTurnsThePerLayerImageOff) {
    HoldRect(10, 10, 20, 20);
    GeneralPen::PenPressureType = 3;
    EXPECT_FALSE(m_RectTransformTool.OnKey(27));
    ExpectAt(T::Current[1], 0, 0, "collapsed");
    // The source rectangle falls back to a width of 1 at x = 0 and not to an empty one.
    EXPECT_EQ(T::BasicRect.width, 1);
    EXPECT_EQ(T::BasicRect.x, 0);
    EXPECT_EQ(GeneralPen::SelectionMode, 1);
    EXPECT_EQ(GeneralPen::PenPressureType, 0);

    HoldRect(10, 10, 20, 20);
    // Both flags are on before Enter, so the false expected below can only come from the paste
    // itself.
    T::PBUFF.UseLayers = true;
    T::PasteMerged = true;
    EXPECT_FALSE(m_RectTransformTool.OnKey(13));
    EXPECT_FALSE(T::PBUFF.UseLayers);
    EXPECT_EQ(GeneralPen::SelectionMode, 0) << "the paste ends in holding";
    EXPECT_FALSE(m_RectTransformTool.OnKey('A'));
}

TEST_F(RectPhases, ASelectionOfThreePixelsEitherWayIsCapturedWithItsOutline) {
    struct Case {
        Rct R;
        int Mode;
        bool Taken;
        int Points;
    };
    // The 2 x 2 selection is refused, while one long side is enough to be taken. A rectangle gives
    // its four corners and the first again, 5 points; an ellipse gives 32 steps and the closing
    // point, 33; mode 3 keeps the pen's three points without closing them.
    const Case cases[] = {
        {{40, 50, 2, 2}, 1, false, 0},   {{40, 50, 2, 100}, 1, true, 5}, {{40, 50, 100, 2}, 1, true, 5},
        {{40, 50, 60, 30}, 4, true, 33}, {{40, 50, 60, 30}, 3, true, 3}, {{40, 50, 60, 30}, 0, true, 0},
    };
    for (const Case& c : cases) {
        recttest::ResetTool();
        // The framework hands the selection over as the cursor functions count.
        for (Vector2D p : {Vector2D{5, 5}, Vector2D{50, 8}, Vector2D{20, 90}}) {
            OneSelPoint s;
            const comms::cVec2 q = recttest::InCursorFrame(p.x, p.y);
            s.x = q.x;
            s.y = q.y;
            GeneralPen::SelPoints.Add(s);
        }
        // Mode 0 would mean that nothing is being selected, so the case without an outline runs
        // under 7, a mode for which no curve is made.
        GeneralPen::SelectionMode = c.Mode == 0 ? 7 : c.Mode;
        const comms::cVec2 centre = recttest::InCursorFrame(70, 65);
        GeneralPen::Center[0] = centre.x;
        GeneralPen::Center[1] = centre.y;
        GeneralPen::RadiusX = 30;
        GeneralPen::RadiusY = 15;
        m_RectTransformTool.OnRectSelectionEnd(recttest::InCursorFrame(c.R));
        const std::string what = std::to_string(c.R.width) + " x " + std::to_string(c.R.height) + " mode " +
                                 std::to_string(c.Mode);
        if (!c.Taken) {
            EXPECT_EQ(GeneralPen::SelectionMode, c.Mode) << what;
            // The rectangle keeps the x it had before the call, so a refused selection leaves the
            // old state alone.
            EXPECT_EQ(T::BasicRect.x, 100) << what;
            continue;
        }
        EXPECT_EQ(GeneralPen::SelectionMode, 0) << what;
        EXPECT_EQ(T::BasicRect.x, c.R.x) << what;
        EXPECT_EQ(T::BasicRect.height, c.R.height) << what;
        ExpectAt(T::Current[0], c.R.x, c.R.y, what);
        ExpectAt(T::Current[2], c.R.x + c.R.width, c.R.y + c.R.height, what);
        ExpectAt(T::Pivot, c.R.x + c.R.width / 2, c.R.y + c.R.height / 2, what);
        // This one is fatal because the lines below index the curve up to its last point.
        ASSERT_EQ(T::SrcCurve.NValues, c.Points) << what;
        if (c.Mode == 3) ExpectAt(Vector2D{T::SrcCurve[1].x, T::SrcCurve[1].y}, 50, 8, what + ": the pen's own points");
        // Besides skipping the open lasso, this keeps the case with no points from reading index
        // -1.
        if (c.Mode != 1 && c.Mode != 4) continue;
        EXPECT_EQ(T::SrcCurve[0].x, T::SrcCurve[c.Points - 1].x) << what << ": closed";
        EXPECT_EQ(T::SrcCurve[0].y, T::SrcCurve[c.Points - 1].y) << what << ": closed";
    }
    // The ellipse's points lie on the pen's ellipse; the lasso's are the pen's own.
    recttest::ResetTool();
    GeneralPen::SelectionMode = 4;
    const comms::cVec2 centre = recttest::InCursorFrame(70, 65);
    GeneralPen::Center[0] = centre.x;
    GeneralPen::Center[1] = centre.y;
    m_RectTransformTool.OnRectSelectionEnd(recttest::InCursorFrame(Rct{40, 50, 60, 30}));
    // The radii are not set again here, so the 30 and 15 of the loop still hold. Point 0 is at
    // angle zero, x = 70 + 30. Point 8 of 32 is a quarter turn on, y = 65 + 15.
    EXPECT_FLOAT_EQ(T::SrcCurve[0].x, 100);
    EXPECT_FLOAT_EQ(T::SrcCurve[0].y, 65);
    EXPECT_NEAR(T::SrcCurve[8].x, 70, 1e-4);
    EXPECT_NEAR(T::SrcCurve[8].y, 80, 1e-4);
}

TEST_F(RectPhases, TheInstalledToolIsFoundByNameWithBothCallbackPairs) {
    InstallRectTransformTool();
    EXPECT_EQ(BasicTool::GetTool("RectTransformTool"), &m_RectTransformTool);
    EXPECT_EQ(m_RectTransformTool.GetPriory(), 5.5f);
    EXPECT_EQ(m_RectTransformTool.GetIconInfo().Index, 48);
    // Each callback must convert to its own partner, so a swap of the painting and the erasing
    // pair would fail here.
    EXPECT_EQ(ConvertPLFN(T::ModifyPoint), T::ModifyPointPL);
    EXPECT_EQ(ConvertPLFN(T::ModifyPointErase), T::ModifyPointErasePL);
    _str name, kind;
    m_RectTransformTool.GetAutostoreData(name, kind);
    EXPECT_STREQ(name.GetText(), "Rect");
    EXPECT_STREQ(kind.GetText(), "rect");
    // "IncludingLayer0" shows only with the per-layer capture on a mesh with texel stores.
    T::CopyVisibleLayers = true;
    // The expected mask depends on the storage in use: all bits when layer 0 is allowed, otherwise
    // only the lowest bit, the same as with the flag off.
    EXPECT_EQ(m_RectTransformTool.GetClassMask(), PixStorage::AllowLayer0() ? 0xFFFFFFFFu : 1u);
    T::CopyVisibleLayers = false;
    EXPECT_EQ(m_RectTransformTool.GetClassMask(), 1u);
}

} // namespace
