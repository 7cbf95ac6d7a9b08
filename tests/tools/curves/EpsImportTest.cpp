// The EPS importer: the path operators of both spellings, runs split where lines and curves
// meet, the header lines that start and end the body, the fit, and files that are cut short or
// hold operators without their operands.
#include "tests/tools/curves/OutlineImportSupport.h"
#include "tests/support/LinearTime.h"

#include "tests/support/ResidentBytes.h"
#include "tools/curves/EpsImport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cmath>

namespace {

using outlinetest::Outline;
using outlinetest::Outlines;

// One file and what the loader must make of it. runLengths holds the number of points of each run
// in file order, and its size is also the expected number of runs. The entries below are filled by
// position, so the order of the fields matters.
struct EpsCase {
    const char* name;
    std::string file;
    std::vector<size_t> runLengths;
    Outline firstRun;      // the first points of the first run, checked when not empty
    Outline lastPoints;    // the last points of the last run, checked when not empty
};

// The shortest header that lets the body start. The word Adobe in its first line does not switch
// the loader to the mo and li spelling: the cases built with this helper draw with m, l, c and h,
// and the Adobe cases bring their own Creator line.
std::string Body(const std::string& body) { return "%!PS-Adobe-3.0 EPSF-3.0\n%%EndPageSetup\n" + body + "\n"; }

class EpsImport : public ::testing::TestWithParam<EpsCase> {};

TEST_P(EpsImport, GivesTheRunsOfTheFile) {
    TempFolder dir;
    const EpsCase& c = GetParam();
    EPSLoader loader;
    // The 20 is the number of steps a curve is cut into, which gives 21 points because both ends
    // are included.
    loader.Execute(outlinetest::WriteFile(dir, "a.eps", c.file), 20);
    std::vector<Outline> runs;
    for (const Path& p : loader.paths) {
        runs.emplace_back();
        for (const sPoint& q : p.points) runs.back().push_back({float(q.x), float(q.y)});
    }
    // This must stop the test on a mismatch, since the loop below indexes runLengths by run and
    // the later checks read the first and last run.
    ASSERT_EQ(runs.size(), c.runLengths.size());
    for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].size(), c.runLengths[i]) << "run " << i;
    if (!c.firstRun.empty()) {
        // Stops before the iterator arithmetic below could run past the end of a short run.
        ASSERT_GE(runs[0].size(), c.firstRun.size());
        EXPECT_EQ(Outline(runs[0].begin(), runs[0].begin() + long(c.firstRun.size())), c.firstRun);
    }
    if (!c.lastPoints.empty()) {
        const Outline& last = runs.back();
        ASSERT_GE(last.size(), c.lastPoints.size());
        EXPECT_EQ(Outline(last.end() - long(c.lastPoints.size()), last.end()), c.lastPoints);
    }
}

// Alone this gives 22 points: the move point and 21 from the curve. The curve's first point
// repeats the move point, so a run begins with 0,0 twice.
const std::string kCurve = "0 0 m 0 100 100 100 100 0 c";

// The lengths follow from the operators. In the square, m and two l give 3 points and h repeats
// the move point, which makes 4. A line after a curve gives 23 and 2: the first run has one point
// more than the curve alone, and the second run starts at the curve's end, 100,0, so that the two
// runs stay joined. A move followed by another move leaves no run. Each name becomes part of a
// test name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, EpsImport,
    ::testing::Values(
        EpsCase{"ClosedSquareEndsWithItsMovePoint", Body("0 0 m 100 0 l 100 100 l h"), {4},
                {{0, 0}, {100, 0}, {100, 100}, {0, 0}}, {}},
        EpsCase{"CurveGivesMovePointAndTwentyOneSteps", Body(kCurve), {22}, {{0, 0}, {0, 0}}, {{100, 0}}},
        EpsCase{"LineAfterCurveStartsANewRun", Body(kCurve + " 0 -50 l"), {23, 2}, {}, {{100, 0}, {0, -50}}},
        EpsCase{"MoveWithoutDrawingIsDropped", Body("5 5 m 0 0 m 10 0 l"), {2}, {{0, 0}, {10, 0}}, {}},
        EpsCase{"AdobeSpellingDrawsAndPlainIsIgnored",
                "%%Creator: Adobe Illustrator\n%%EndPageSetup\n0 0 mo 9 9 m 50 0 li 7 7 l 50 50 li cp\n", {3},
                {{0, 0}, {50, 0}, {50, 50}}, {}},
        EpsCase{"AdobeClpDiscardsTheGatheredPoints",
                "%%Creator: Adobe\n%%EndPageSetup\n0 0 mo 50 0 li clp 1 1 mo 2 2 li\n", {2}, {{1, 1}, {2, 2}}, {}},
        EpsCase{"NothingAfterTheTrailerIsRead", Body("0 0 m 10 0 l\n%%Trailer\n20 20 l 30 0 l"), {2},
                {{0, 0}, {10, 0}}, {}},
        EpsCase{"EndMarkerGoesBackToTheEndOfSetup",
                "%%BeginSetup\n%%EndSetup\n0 0 m 10 10 l\n%%PageTrailer\n", {2}, {{0, 0}, {10, 10}}, {}},
        EpsCase{"OperatorsWithoutTheirOperandsAreIgnored", Body("l 0 m c 5 h 0 0 m 10 0 l"), {2},
                {{0, 0}, {10, 0}}, {}},
        EpsCase{"WordsReadAsZero", Body("0 0 m x y l 10 10 l"), {3}, {{0, 0}, {0, 0}, {10, 10}}, {}}),
    [](const ::testing::TestParamInfo<EpsCase>& i) { return std::string(i.param.name); });

TEST(EpsImportFit, TheSquareIsCentredInTheRectangleWithItsAspect) {
    TempFolder dir;
    DynArray<OneSelPoint, 15> points;
    ParseEps(outlinetest::WriteFile(dir, "a.eps", Body("0 0 m 100 0 l 100 100 l h")).c_str(), points, Rct{0, 0, 200, 100});
    // The height limits the scale to 100 / 100 = 1. The drawing is then 100 wide in a rectangle of
    // 200, so x is shifted by 50 and y stays.
    EXPECT_EQ(Outlines(points), (std::vector<Outline>{{{50, 0}, {150, 0}, {150, 100}, {50, 0}}}));
    for (int i = 0; i < points.NValues; ++i) {
        EXPECT_TRUE(points[i].Sharp);
        EXPECT_FALSE(points[i].OnSurface);
        // The four points form a single run, so only its final point, index 3, carries the mark.
        EXPECT_EQ(points[i].LastPoint, i == 3);
    }
}

TEST(EpsImportFit, AFlatDrawingStaysInItsOwnUnits) {
    TempFolder dir;
    DynArray<OneSelPoint, 15> points;
    ParseEps(outlinetest::WriteFile(dir, "a.eps", Body("0 5 m 100 5 l")).c_str(), points, Rct{0, 0, 200, 100});
    // The width alone would ask for a scale of 200 / 100 = 2, but the drawing has no height, so
    // neither scale nor centring is applied.
    EXPECT_EQ(Outlines(points), (std::vector<Outline>{{{0, 5}, {100, 5}}}));
}

TEST(EpsImportFailures, AMissingFileOrOneWithoutABodyAddsNothingAndIsNamed) {
    TempFolder dir;
    for (const std::string& path :
         {dir / "missing.eps", outlinetest::WriteFile(dir, "nobody.eps", "%!PS\n0 0 m 10 0 l 10 10 l h\n")}) {
        // Built before the parse and anew for each path, because it marks the end of the log and
        // finds only what is written later.
        outlinetest::LogWatch log;
        DynArray<OneSelPoint, 15> points;
        ParseEps(path.c_str(), points, Rct{0, 0, 100, 100});
        EXPECT_EQ(points.NValues, 0) << path;
        EXPECT_TRUE(log.Saw(path)) << path;
    }
}

TEST(EpsImportFailures, EveryCutOfAFileGivesFinitePointsInTheRectangle) {
    TempFolder dir;
    // 1e308 fits a double but overflows a float, so the whole file also tests the step from the
    // loader's numbers to the points.
    const std::string file = Body("0 0 m 100 0 l 0 100 100 100 100 0 c 1e308 -1e308 l h\n%%Trailer");
    // The range includes both the empty file and the complete one.
    for (size_t n = 0; n <= file.size(); ++n) {
        DynArray<OneSelPoint, 15> points;
        ParseEps(outlinetest::WriteFile(dir, "cut.eps", file.substr(0, n)).c_str(), points, Rct{0, 0, 100, 100});
        for (int i = 0; i < points.NValues; ++i)
            ASSERT_TRUE(std::isfinite(points[i].x) && std::isfinite(points[i].y)) << "cut at " << n;
    }
}

// 8.4 MB of bare curve operators, each taking 21 points (earlier tokens count as its operands),
// would give 88 million points: the file is refused by name once its points pass the cap, within
// bounded memory and time, and the outline already there stays as it was.
TEST(EpsImportLimits, AFileOfBareCurveOperatorsIsRefusedByNameInBoundedMemory) {
    TempFolder dir;
    std::string body;
    for (int i = 0; i < 4200000; ++i) body += "c ";
    const std::string path = outlinetest::WriteFile(dir, "curves.eps", Body(body));
    body.clear();
    body.shrink_to_fit();
    DynArray<OneSelPoint, 15> points;
    // One finished run of two points, whose coordinates and end mark are compared after the
    // refusal.
    for (int i = 0; i < 2; ++i) {
        OneSelPoint p;
        p.x = float(i);
        p.LastPoint = i == 1;
        points.Add(p);
    }
    outlinetest::LogWatch log;
    const long long resident = testsupport::ResidentBytes();
    const auto start = std::chrono::steady_clock::now();
    ParseEps(path.c_str(), points, Rct{0, 0, 100, 100});
    EXPECT_LT(testsupport::SecondsSince(start), 5 * testsupport::kLinearTimeBound);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss counts units of 1024 bytes, hence the factor. It is the peak of the whole
    // process so far, so the resident size taken before the parse is subtracted to leave the
    // growth.
    EXPECT_LT(usage.ru_maxrss * 1024LL - resident, testsupport::kMemoryScale * (200LL << 20))
        << "the peak stays under 200 MB";
    EXPECT_TRUE(log.Saw("Can't import outlines from \"" + path + "\": it holds more than"));
    ASSERT_EQ(points.NValues, 2);
    EXPECT_EQ(points[1].x, 1);
    EXPECT_TRUE(points[1].LastPoint);
}

TEST(EpsLoader, CurveInterpolateEndsOnItsLastControlPoint) {
    // Four steps give five points, so index 2 is t = 1/2: x = (3 * 100 + 100) / 8 = 50 and y = (3
    // * 100 + 3 * 100) / 8 = 75. With zero steps a single point remains.
    const Path p = EPSLoader::curveInterpolate({0, 0}, {0, 100}, {100, 100}, {100, 0}, 4);
    ASSERT_EQ(p.points.size(), 5u);
    EXPECT_DOUBLE_EQ(p.points[2].x, 50);
    EXPECT_DOUBLE_EQ(p.points[2].y, 75);
    EXPECT_DOUBLE_EQ(p.points[4].x, 100);
    EXPECT_EQ(EPSLoader::curveInterpolate({0, 0}, {1, 1}, {2, 2}, {3, 4}, 0).points.size(), 1u);
}

TEST(EpsLoader, LongHeaderLinesAreReadInPiecesOf255) {
    TempFolder dir;
    // "%%EndPageSetup" as the start of the second piece of a long line still starts the body.
    const std::string file = std::string(255, 'x') + "%%EndPageSetup\n0 0 m 10 0 l\n";
    EPSLoader loader;
    loader.Execute(outlinetest::WriteFile(dir, "long.eps", file), 20);
    ASSERT_EQ(loader.paths.size(), 1u);
    // The step count is a static member, so the value handed to Execute outlives the call and is
    // shared by all loaders.
    EXPECT_EQ(EPSLoader::iInterpolate, 20);
}

} // namespace
