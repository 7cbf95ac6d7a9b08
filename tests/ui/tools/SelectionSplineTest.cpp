// The spline outline: its outline text and spline files, the control-point undo record, the
// whole-spline commands and the toolbar placement.
#include "PaintUndoSupport.h"
#include "ToolTestSupport.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/render/cRecordingDevice.h"
#include "ui/tools/SelectionSpline.h"
#include "ui/tools/SplineHooks.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/WidgetHooks.h"
#include "tests/support/RecordedBoxes.h"

#include <cmath>
#include <vector>

using namespace putest;
using S = PenSelectionState;

namespace {

// Fills in the flags and the world point itself, so the tests do not rely on defaults. World
// values are offset from the screen ones (x 1.5 gives sx 2.0), which shows up any mix-up between
// the two.
OneSelPoint Point(float x, float y, bool surface = false) {
    OneSelPoint p;
    p.x = x;
    p.y = y;
    p.sx = p.sy = p.sz = 0;
    p.OnSurface = surface;
    p.Sharp = p.BSpline = p.LastPoint = false;
    if (surface) {
        p.sx = x + 0.5f;
        p.sy = y + 0.25f;
        p.sz = -3;
    }
    return p;
}

// Takes the length from the stream and not from a terminator, so a stray zero byte stays in the
// string where a test can find it.
std::string Text(MemoryBinStream& s) { return std::string(reinterpret_cast<const char*>(s.GetData()), size_t(s.Size())); }

// Scales and rotates about the centre, then shifts: the unwrapper's 2D transform as rows
// (x' = x m00 + y m10 + m20).
comms::cMat3 Construct(const float c[2], const float shift[2], float sx, float sy, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
    const float m00 = sx * cs, m01 = sx * sn, m10 = -sy * sn, m11 = sy * cs;
    // The last row keeps the centre in place: it is c minus the transformed c, plus the shift.
    // With centre (5, 5), scale 1.5 and no rotation it is 5 - 7.5 = -2.5, so x 5 maps to 7.5 - 2.5
    // = 5 and x 0 to -2.5.
    return comms::cMat3(m00, m01, 0, m10, m11, 0, c[0] - c[0] * m00 - c[1] * m10 + shift[0],
                        c[1] - c[0] * m01 - c[1] * m11 + shift[1], 1);
}

// State of the replaced input dialog. Answers is a queue used up from the front, and Presets
// collects the text each dialog opened with. Both are static because the hook is a lambda without
// captures.
struct Entry {
    static inline std::vector<std::string> Answers;
    static inline std::vector<std::string> Presets;
};

// Runs the spline commands with the undo system of its base class, a known 2D transform and a
// scripted input dialog. All of these hooks are global, so what SetUp installs has to be taken out
// again in TearDown.
class Splines : public PaintUndo {
protected:
    void SetUp() override {
        PaintUndo::SetUp();
        ttest::ResetTools();
        UndoMaster::RegisterUndoMaker(new SelCurveUndo);
        SplineHooks::Construct2DTransform = Construct;
        Entry::Answers.clear();
        Entry::Presets.clear();
        WidgetDialogHooks::InputString = [](int, int, comms::cStr* text) {
            // Recorded before the queue is looked at, so a cancelled dialog leaves its preset too.
            // An empty queue plays the cancel: false comes back and the text is untouched.
            Entry::Presets.push_back(text->ToCharPtr());
            if (Entry::Answers.empty()) return false;
            *text = Entry::Answers.front().c_str();
            Entry::Answers.erase(Entry::Answers.begin());
            return true;
        };
    }
    void TearDown() override {
        SplineHooks::Construct2DTransform = nullptr;
        SplineHooks::ParseSvg = nullptr;
        // Goes back to the real dialog and not to null, unlike the hooks above. The base class is
        // torn down last, mirroring SetUp.
        WidgetDialogHooks::InputString = &comms::cIO::InputString;
        ttest::ResetTools();
        PaintUndo::TearDown();
    }
    // Clears first, so a loop can call it again for a fresh outline. The corners run round the
    // square from (0, 0), index 2 is (10, 10), and the centre is (5, 5).
    static void Square() {
        S::SelPoints.Clear();
        S::SelPoints.Add(Point(0, 0));
        S::SelPoints.Add(Point(10, 0));
        S::SelPoints.Add(Point(10, 10));
        S::SelPoints.Add(Point(0, 10));
    }
};

} // namespace

TEST_F(Splines, OutlineTextRoundTripsPointsFlagsAndWorldPointsOfSurfacePoints) {
    S::SelPoints.Add(Point(1.5f, 2.25f, true));
    OneSelPoint screen = Point(7, 8);
    screen.Sharp = true;
    screen.LastPoint = true;
    screen.sx = 99;  // not on the model: not stored
    S::SelPoints.Add(screen);
    OneSelPoint smooth = Point(-4, 5);
    smooth.BSpline = true;
    S::SelPoints.Add(smooth);
    S::BSpilnes = true;
    MemoryBinStream s;
    S::StoreSelPts(s);
    const std::string text = Text(s);
    EXPECT_EQ(text.find('\0'), std::string::npos);
    EXPECT_NE(text.find("sx"), std::string::npos);
    // Points, flag and setting are all wiped, so whatever is found after the restore can only come
    // from the text.
    S::SelPoints.Clear();
    S::HaveRectSelection = false;
    S::BSpilnes = false;
    s.SetReadPos(0);
    S::RestoreSelPts(s);
    ASSERT_EQ(S::SelPoints.NValues, 3);
    EXPECT_TRUE(S::HaveRectSelection);
    EXPECT_TRUE(S::BSpilnes);  // the menu setting comes back from the text
    const OneSelPoint& a = S::SelPoints[0];
    EXPECT_FLOAT_EQ(a.x, 1.5f);
    EXPECT_FLOAT_EQ(a.y, 2.25f);
    EXPECT_TRUE(a.OnSurface);
    EXPECT_FLOAT_EQ(a.sx, 2.0f);
    EXPECT_FLOAT_EQ(a.sz, -3);
    const OneSelPoint& b = S::SelPoints[1];
    EXPECT_TRUE(b.Sharp);
    EXPECT_TRUE(b.LastPoint);
    EXPECT_FALSE(b.OnSurface);
    EXPECT_FLOAT_EQ(b.x, 7);
    EXPECT_NE(b.sx, 99.0f);
    EXPECT_TRUE(S::SelPoints[2].BSpline);
    EXPECT_FALSE(S::SelPoints[2].Sharp);
}

TEST_F(Splines, PointsOffTheModelStoreNoWorldPoint) {
    S::SelPoints.Add(Point(3, 4));
    MemoryBinStream s;
    S::StoreSelPts(s);
    const std::string text = Text(s);
    EXPECT_EQ(text.find("sx"), std::string::npos) << text;
    // A flag is written even when it is false, whereas the world point of a point off the model is
    // left out entirely.
    EXPECT_NE(text.find("LastPoint"), std::string::npos) << text;
}

TEST_F(Splines, DamagedTextGivesNoPoints) {
    Square();
    MemoryBinStream s;
    const char damaged[] = "<SplineGrabber><pts><SplinePoint><x>1";
    // One less than the array size keeps the terminator out of the stream. The text breaks off
    // inside an element, and the restore then leaves an empty outline, not the old square; keeping
    // the old points is up to the caller, as the refused imports below show.
    s.Write(damaged, sizeof(damaged) - 1);
    S::RestoreSelPts(s);
    EXPECT_EQ(S::SelPoints.NValues, 0);
}

TEST_F(Splines, SplineFileRoundTripsAndSelectsSplineMode) {
    Square();
    S::SelPoints[2].Sharp = true;
    const std::string path = folder + "/outline.spline";
    ASSERT_TRUE(SaveSplineFile(path.c_str()));
    S::SelPoints.Clear();
    // Set to something other than 5, so that the mode seen after loading is the loader's doing.
    S::SelectionMode = 1;
    LoadSplineFile(path.c_str());
    ASSERT_EQ(S::SelPoints.NValues, 4);
    EXPECT_FLOAT_EQ(S::SelPoints[2].x, 10);
    EXPECT_TRUE(S::SelPoints[2].Sharp);
    EXPECT_EQ(S::SelectionMode, 5);
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    MemoryBinStream text;
    S::StoreSelPts(text);
    EXPECT_EQ(file, Text(text));  // the file is the outline text and nothing else
}

TEST_F(Splines, VectorImportFitsIntoTheMiddleOfTheWorkAreaAndSwitchesToTransform) {
    static SplineFitRect seen;
    // Replaces the parser, so the file need not exist; what matters is the rectangle it is given.
    // The one point it adds must replace the four of the square.
    SplineHooks::ParseSvg = [](const char*, DynArray<OneSelPoint, 15>& points, const SplineFitRect& r) {
        seen = r;
        points.Add(Point(r.x, r.y));
    };
    static BaseWidget* dock = nullptr;
    dock = new BaseWidget;
    dock->ScreenX = 100;
    dock->ScreenY = 40;
    dock->Width = 800;
    dock->Height = 600;
    WidgetInterfaceHooks::EmptyDock = [] { return dock; };
    Square();
    // The extension is in capitals on purpose: it has to be matched without regard to case.
    LoadSplineFile("/nowhere/shape.SVG");
    // Unhooked before the widget is deleted, so the hook cannot return a dead one.
    WidgetInterfaceHooks::EmptyDock = nullptr;
    delete dock;
    EXPECT_EQ(S::SelPoints.NValues, 1);
    // The target is half the work area in each direction, centred: 100 + 800 / 4 = 300 and 40 +
    // 600 / 4 = 190, with a size of 400 by 300.
    EXPECT_FLOAT_EQ(seen.x, 300);
    EXPECT_FLOAT_EQ(seen.y, 190);
    EXPECT_FLOAT_EQ(seen.width, 400);
    EXPECT_FLOAT_EQ(seen.height, 300);
    EXPECT_TRUE(BasicTool::splTrnMode);
    EXPECT_FALSE(BasicTool::splAddMode);
}

TEST_F(Splines, UnreadableImageLeavesThePointsUnchanged) {
    Square();
    S::SelectionMode = 3;
    LoadSplineFile((folder + "/missing.png").c_str());
    EXPECT_EQ(S::SelPoints.NValues, 4);
    EXPECT_EQ(S::SelectionMode, 3) << "the selection, its mode included, stays";
}

TEST_F(Splines, ARefusedImportKeepsTheSelectionAsItWas) {
    // The importers add nothing for a file they refuse.
    SplineHooks::ParseSvg = [](const char*, DynArray<OneSelPoint, 15>&, const SplineFitRect&) {};
    SplineHooks::ParseEps = [](const char*, DynArray<OneSelPoint, 15>&, const SplineFitRect&) {};
    const std::string damaged = folder + "/damaged.spline";
    std::ofstream(damaged) << "<SplineGrabber><pts><SplinePoint><x>1";
    // Covers two vector formats whose parsers add nothing, a spline file cut short and one that
    // does not exist.
    const std::vector<std::string> files = {folder + "/bad.svg", folder + "/bad.EPS", damaged, folder + "/missing.spline"};
    for (const std::string& file : files) {
        // Made anew in each pass, so the boxes counted below belong to one file.
        RecordedBoxes boxes;
        Square();
        S::SelPoints[1].Sharp = true;
        // Mode and flags are set to values a successful import would change: it would select mode
        // 5 or switch from adding to transforming. Any step taken before the file is known to be
        // good would show up here.
        S::SelectionMode = 2;
        BasicTool::splAddMode = true;
        BasicTool::splTrnMode = false;
        LoadSplineFile(file.c_str());
        ASSERT_EQ(S::SelPoints.NValues, 4) << file;
        EXPECT_FLOAT_EQ(S::SelPoints[2].x, 10) << file;
        EXPECT_TRUE(S::SelPoints[1].Sharp) << file;
        EXPECT_EQ(S::SelectionMode, 2) << file;
        EXPECT_TRUE(BasicTool::splAddMode) << file;
        EXPECT_FALSE(BasicTool::splTrnMode) << file;
        // A vector file that gave nothing is named in one box; a spline file is the tool's own.
        const bool vector = file.find("bad.") != std::string::npos;
        ASSERT_EQ(RecordedBoxes::Texts().size(), vector ? 1u : 0u) << file;
        if (vector) {
            EXPECT_NE(RecordedBoxes::Texts()[0].find(file), std::string::npos);
        }
    }
    SplineHooks::ParseSvg = nullptr;
    SplineHooks::ParseEps = nullptr;
}

TEST_F(Splines, UndoRecordIsTaggedAndRestoresThePointsWithoutRedo) {
    Square();
    SelCurveUndo::Drop();
    const std::vector<unsigned char> b = ReadStep(0);
    ASSERT_GT(b.size(), 4u);
    // The same four bytes seen two ways: N, U, C, S in memory order read as 0x5343554E in a
    // little-endian word.
    EXPECT_EQ(Word(b, 0), 0x5343554Eu);
    EXPECT_EQ(TagOf(b), "NUCS");
    S::SelPoints.Clear();
    UndoMaster::Undo();
    EXPECT_EQ(S::SelPoints.NValues, 4);
    // Emptied again so that a redo that put points back would be noticed. The undo above restored
    // four; the redo must leave none.
    S::SelPoints.Clear();
    UndoMaster::Redo();
    EXPECT_EQ(S::SelPoints.NValues, 0);
}

// The fraction is cut off before the percentage is applied: 150.7 counts as 150, a factor of 1.5,
// which puts the first corner at 5 - 7.5 = -2.5. Trailing letters are ignored.
TEST_F(Splines, ScaleTakesTheWholeNumberOfTheInputAsPercent) {
    const std::pair<std::string, float> cases[] = {{"150.7", 1.5f}, {"50", 0.5f}, {"200abc", 2.0f}};
    for (const auto& [answer, factor] : cases) {
        SCOPED_TRACE(answer);
        // Each case starts from the same square; otherwise the factors would multiply from one
        // pass to the next.
        Square();
        Entry::Answers = {answer};
        ScaleSpl();
        EXPECT_EQ(Entry::Presets.back(), "100.0");
        // About the centre (5, 5).
        EXPECT_NEAR(S::SelPoints[0].x, 5 - 5 * factor, 1e-4);
        EXPECT_NEAR(S::SelPoints[2].y, 5 + 5 * factor, 1e-4);
    }
    // Cut towards zero, so -30.9 gives -30 and not -31. Text without a number gives 0.
    EXPECT_EQ(SplineInputNumber("-30.9"), -30);
    EXPECT_EQ(SplineInputNumber("x"), 0);
}

TEST_F(Splines, CancelledInputChangesNothingAndRecordsNothing) {
    Square();
    ScaleSpl();
    RotateSpl();
    EXPECT_FLOAT_EQ(S::SelPoints[1].x, 10);
    // No record may be taken until the dialog has been answered, or a cancel would leave an empty
    // step in the undo list.
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    EXPECT_EQ(Entry::Presets, (std::vector<std::string>{"100.0", "0"}));
}

TEST_F(Splines, RotationTurnsAboutTheMeanAndEveryTransformUnglues) {
    S::SelPoints.Add(Point(0, 0, true));
    S::SelPoints.Add(Point(10, 0, true));
    Entry::Answers = {"90"};
    RotateSpl();
    // Mean (5, 0): the points swap to (5, -5) and (5, 5) in some order of rotation sense.
    EXPECT_NEAR(S::SelPoints[0].x, 5, 1e-4);
    EXPECT_NEAR(std::fabs(S::SelPoints[0].y), 5, 1e-4);
    EXPECT_NEAR(S::SelPoints[0].y, -S::SelPoints[1].y, 1e-4);
    // A point on the model is placed again from its world point at each draw, which would throw
    // the rotation away. Clearing the flag makes the new screen position the one that counts.
    EXPECT_FALSE(S::SelPoints[0].OnSurface);
    EXPECT_FALSE(S::SelPoints[1].OnSurface);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);  // a transform records the points first
}

TEST_F(Splines, FlipsMirrorAboutTheCentre) {
    S::SelPoints.Add(Point(0, 0));
    S::SelPoints.Add(Point(4, 2));
    FlipSplX();
    // The centre is (2, 1), so x 0 becomes 4 and, with the second flip, y 0 becomes 2.
    EXPECT_FLOAT_EQ(S::SelPoints[0].x, 4);
    EXPECT_FLOAT_EQ(S::SelPoints[0].y, 0);
    FlipSplY();
    EXPECT_FLOAT_EQ(S::SelPoints[0].y, 2);
    S::SelPoints.Clear();
    FlipSplX();  // nothing with no points
    // One step for each of the two real flips; the one on an empty outline must return before it
    // records.
    EXPECT_EQ(UndoMaster::UndoLevel, 2);
}

TEST_F(Splines, DetachAndBSplineSettingChangeOnlyTheirFlags) {
    S::SelPoints.Add(Point(1, 1, true));
    OneSelPoint sharp = Point(2, 2, true);
    sharp.Sharp = true;
    S::SelPoints.Add(sharp);
    S::BSpilnes = true;
    // A point already marked sharp is passed over, since the two flags exclude each other. Neither
    // this command nor the detaching one records an undo step.
    SetBSplines();
    EXPECT_TRUE(S::SelPoints[0].BSpline);
    EXPECT_FALSE(S::SelPoints[1].BSpline);
    DetouchSplines();
    EXPECT_FALSE(S::SelPoints[0].OnSurface);
    EXPECT_FLOAT_EQ(S::SelPoints[1].x, 2);
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    float c[2];
    GetSplCenter(c);
    // The centre is the mean, (1 + 2) / 2 = 1.5. With no points it comes out as 0 instead of a
    // division by zero.
    EXPECT_FLOAT_EQ(c[0], 1.5f);
    S::SelPoints.Clear();
    GetSplCenter(c);
    EXPECT_FLOAT_EQ(c[0], 0);
}

TEST_F(Splines, ApplyHandsTheSamePolylineTwiceAndKeepsTheControlPoints) {
    ttest::LogTool tool;
    // Put into the list and marked active by hand, without the usual installation and activation.
    tool.Active = true;
    BasicTool::Tools.Add(&tool);
    // The pen doubles every point into the polyline.
    ToolSelectionHooks::SelPointsToSpline = [](DynArray<OneSelPoint, 15>& points) {
        // The list is both source and target, so the doubled points are collected apart before it
        // is cleared.
        DynArray<OneSelPoint, 15> copy;
        for (int i = 0; i < points.NValues; ++i) {
            copy.Add(points[i]);
            copy.Add(points[i]);
        }
        points.Clear();
        for (int i = 0; i < copy.NValues; ++i) points.Add(copy[i]);
    };
    Square();
    ApplySpline();
    ApplySpline();
    ToolSelectionHooks::SelPointsToSpline = nullptr;
    ASSERT_EQ(tool.Handed.size(), 2u);
    // Holds the count of the latest hand-over: 4 control points doubled make 8. Had the first call
    // left its polyline in place of the control points, the second would have handed over 16.
    EXPECT_EQ(tool.HandedPoints, 8);
    // The bounds begin 2 left of the square and are 12 wide, so they end at its right edge, 10.
    EXPECT_FLOAT_EQ(tool.Handed[0].x, -2);
    EXPECT_FLOAT_EQ(tool.Handed[0].width, 12);
    EXPECT_FLOAT_EQ(tool.Handed[1].height, tool.Handed[0].height);
    EXPECT_EQ(S::SelPoints.NValues, 4);
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
}

TEST_F(Splines, ClearRecordsThenEmpties) {
    Square();
    S::HaveRectSelection = true;
    ClearSplines();
    EXPECT_EQ(S::SelPoints.NValues, 0);
    EXPECT_FALSE(S::HaveRectSelection);
    // Succeeds only because the points were recorded before they were emptied; in the other order
    // the step would hold nothing.
    UndoMaster::Undo();
    EXPECT_EQ(S::SelPoints.NValues, 4);
}

TEST_F(Splines, PointEditorRowsAndTheirOkResult) {
    Square();
    S::SelPoints[1].Sharp = true;
    S::SelPoints[1].BSpline = true;
    S::SelPoints[3].LastPoint = true;
    S::SelPoints[0].OnSurface = true;
    ClassArray<SplinePoint2> rows;
    // Besides filling the rows, this changes the outline: a point marked both sharp and BSpline
    // loses the second flag in both places. Labels count from 1, so index 1 reads #2.
    BuildSplineRows(rows);
    ASSERT_EQ(rows.NValues, 4);
    EXPECT_STREQ(rows[1]->Label.GetText(), "#2");
    EXPECT_FALSE(rows[1]->BSpline);
    EXPECT_FALSE(S::SelPoints[1].BSpline);  // cleared in the outline too
    EXPECT_TRUE(rows[3]->LastPoint);
    rows[2]->x = 33;
    // Writes the rows back as the new outline. The edited x arrives, the end-of-contour flag
    // survives, the first point comes off the model, and the outline counts as in progress again.
    ApplySplineRows(rows);
    EXPECT_FLOAT_EQ(S::SelPoints[2].x, 33);
    EXPECT_TRUE(S::SelPoints[3].LastPoint);
    EXPECT_FALSE(S::SelPoints[0].OnSurface);
    EXPECT_TRUE(S::HaveRectSelection);
    ClassArray<SplinePoint2> none;
    // An empty set of rows is ignored and does not wipe the outline.
    ApplySplineRows(none);
    EXPECT_EQ(S::SelPoints.NValues, 4);
}

TEST_F(Splines, ToolbarMenuLinesRunTheirCommands) {
    // Gives the widgets a renderer that only records, and it must be in place before the toolbar
    // is built.
    comms::cRender::SetInstance(new comms::cRecordingDevice);
    ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
    // Static because the hook below is a lambda without captures and can reach only such a
    // variable.
    static BaseWidget* root = nullptr;
    root = new BaseWidget;
    ToolRegistryHooks::Root = [] { return root; };
    S::SelPoints.Add(Point(100, 80));
    S::SelPoints.Add(Point(40, 60));
    SetupSMTmb(true);
    ASSERT_NE(SplineMenuTmb, nullptr);
    BaseWidget* clear = root->Find("$ClearSpl", true);
    ASSERT_NE(clear, nullptr);
    // Sends the press through the widget's own callbacks, so the link from menu line to command is
    // checked and not just the command.
    clear->CallCallbacks(EV_LBUTTONDOWN);
    EXPECT_EQ(S::SelPoints.NValues, 0);
    // The toolbar goes before the root it was built under, and the renderer is freed last, once no
    // widget is left.
    SplineMenuTmb->Destroy();
    delete root;
    ToolRegistryHooks::Root = nullptr;
    comms::cRender::Free(true);
}

TEST_F(Splines, ToolbarFloatsRightOfAndAboveTheOutlineAndHidesWithoutPoints) {
    comms::cRender::SetInstance(new comms::cRecordingDevice);
    ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
    static BaseWidget* root = nullptr;
    root = new BaseWidget;
    ToolRegistryHooks::Root = [] { return root; };
    S::SelPoints.Add(Point(100.7f, 80.2f));
    S::SelPoints.Add(Point(40, 60.9f));
    SetupSMTmb(true);
    ASSERT_NE(SplineMenuTmb, nullptr);
    EXPECT_TRUE(SplineMenuTmb->Visible);
    EXPECT_TRUE(SplineMenuTmb->Floating);
    // Taken from the largest x and the smallest y, which here belong to different points: 100.7 +
    // 30 and 60.9 - 40, with the fraction dropped, give 130 and 20.
    EXPECT_FLOAT_EQ(SplineMenuTmb->FloatX, 130);
    EXPECT_FLOAT_EQ(SplineMenuTmb->FloatY, 20);
    EXPECT_FLOAT_EQ(SplineMenuTmb->Width, 18);
    S::SelPoints.Clear();
    // With no points the existing toolbar is hidden but kept, so it still has to be destroyed
    // below.
    SetupSMTmb(true);
    EXPECT_FALSE(SplineMenuTmb->Visible);
    SplineMenuTmb->Destroy();
    EXPECT_EQ(SplineMenuTmb, nullptr);  // cleared when the toolbar dies
    delete root;
    ToolRegistryHooks::Root = nullptr;
    comms::cRender::Free(true);
}
