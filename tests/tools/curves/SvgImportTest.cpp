// The SVG importer: shapes and path commands recorded as flattened paths through the group and
// element transforms, lengths in their units, the closed outlines and the fit, and drawings
// that are refused by name (damaged, nested too deep, declaring external entities).
#include "tests/tools/curves/OutlineImportSupport.h"

#include "tools/curves/SvgImport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using outlinetest::Outline;
using outlinetest::Outlines;

// The attributes are pasted straight after the namespace, so a caller has to begin them with a
// space, as the viewBox test does.
std::string Svg(const std::string& body, const std::string& attributes = "") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\"" + attributes + ">" + body + "</svg>";
}

// Every recorded path of the drawing, in order.
std::vector<Outline> Paths(const std::string& svg, bool* accepted = nullptr) {
    // Reading from memory into a state stops before the closing and fitting that ParseSvg adds, so
    // these tests see the paths as recorded, in user units.
    RenderEngineState state;
    const bool ok = ReadSvgMemory(svg.data(), svg.size(), "test.svg", state);
    // An empty result can mean a refused drawing or one that draws nothing; the flag tells the two
    // apart.
    if (accepted != nullptr) *accepted = ok;
    std::vector<Outline> out;
    for (const Element& e : state.elements)
        for (const Path& p : e.paths) {
            // A path without points still gets its entry, which is how the case with two closes
            // can expect an empty outline.
            out.emplace_back();
            for (const sPoint& q : p.points) out.back().push_back({float(q.x), float(q.y)});
        }
    return out;
}

// The body goes inside the svg element, and paths lists every recorded path with all its points.
struct SvgCase {
    const char* name;
    std::string body;
    std::vector<Outline> paths;
};

class SvgShapes : public ::testing::TestWithParam<SvgCase> {};

TEST_P(SvgShapes, RecordTheirOutlines) {
    bool accepted = false;
    // The comparison is exact, so the cases keep to coordinates that come out as whole numbers.
    EXPECT_EQ(Paths(Svg(GetParam().body), &accepted), GetParam().paths);
    EXPECT_TRUE(accepted);
}

// A closed shape does not repeat its first point here: the rectangle records 4 points. Transforms
// apply from the inside out. In the group case x = 0 moves to 10 and doubles to 20, and the far
// edge goes from 1 to 11 to 22. In the list case scale comes first, so x = 1 becomes 3 and then 8,
// and x = 2 becomes 6 and then 11. An inch is 100 units, and 2.54cm, 72pt and 25.4mm are each one
// inch, so both ends of that line fall on 100,100.
INSTANTIATE_TEST_SUITE_P(
    Drawings, SvgShapes,
    ::testing::Values(
        SvgCase{"Rect", "<rect width='100' height='50'/>", {{{0, 0}, {100, 0}, {100, 50}, {0, 50}}}},
        SvgCase{"LineIsOpen", "<line x1='1' y1='2' x2='3' y2='4'/>", {{{1, 2}, {3, 4}}}},
        SvgCase{"RelativePathCommands", "<path d='m10 10 l10 0 v10 h-10 z'/>",
                {{{10, 10}, {20, 10}, {20, 20}, {10, 20}}}},
        SvgCase{"AbsolutePathCommands", "<path d='M10,10L20,10V20H10Z'/>", {{{10, 10}, {20, 10}, {20, 20}, {10, 20}}}},
        SvgCase{"ImplicitLinesAfterAMove", "<path d='M0 0 5 0 5 5'/>", {{{0, 0}, {5, 0}, {5, 5}}}},
        SvgCase{"TwoSubpaths", "<path d='M0 0 L1 0 M5 5 L6 5'/>", {{{0, 0}, {1, 0}}, {{5, 5}, {6, 5}}}},
        SvgCase{"DrawingAfterCloseStartsAtTheSubpathStart", "<path d='M1 1 L4 1 Z l0 3'/>",
                {{{1, 1}, {4, 1}}, {{1, 1}, {1, 4}}}},
        SvgCase{"TwoClosesLeaveAnEmptyPath", "<path d='M0 0 L1 0 Z Z'/>", {{{0, 0}, {1, 0}}, {}}},
        SvgCase{"Polyline", "<polyline points='0,0 10,0 10,10'/>", {{{0, 0}, {10, 0}, {10, 10}}}},
        SvgCase{"Polygon", "<polygon points='0 0 10 0 10 10'/>", {{{0, 0}, {10, 0}, {10, 10}}}},
        SvgCase{"ArcWithZeroRadiusIsALine", "<path d='M0 0 A0 5 0 0 1 10 0'/>", {{{0, 0}, {10, 0}}}},
        SvgCase{"ArcToTheCurrentPointAddsNothing", "<path d='M3 3 A5 5 0 0 1 3 3'/>", {{{3, 3}}}},
        SvgCase{"GroupScaleAndElementTranslate",
                "<g transform='scale(2)'><rect transform='translate(10)' width='1' height='1'/></g>",
                {{{20, 0}, {22, 0}, {22, 2}, {20, 2}}}},
        SvgCase{"TransformListAppliesRightToLeft", "<line transform='translate(5 0) scale(3)' x1='1' y1='1' x2='2' y2='1'/>",
                {{{8, 3}, {11, 3}}}},
        SvgCase{"LengthsInTheirUnits", "<line x1='1in' y1='2.54cm' x2='72pt' y2='25.4mm'/>", {{{100, 100}, {100, 100}}}},
        SvgCase{"PercentWithoutAViewBoxIsZero", "<line x1='50%' y1='0' x2='10' y2='0'/>", {{{0, 0}, {10, 0}}}},
        SvgCase{"TextImagesAndDefinitionsDrawNothing",
                "<text>abc</text><image width='5' height='5'/><defs><rect width='5' height='5'/></defs>", {}}),
    [](const ::testing::TestParamInfo<SvgCase>& i) { return std::string(i.param.name); });

TEST(SvgLengths, PercentOfTheViewBoxPerAxis) {
    const auto paths = Paths(Svg("<line x1='50%' y1='50%' x2='0' y2='0'/>", " viewBox='0 0 200 100'"));
    ASSERT_EQ(paths.size(), 1u);
    // Each axis takes its own extent: half of 200 for x and half of 100 for y.
    EXPECT_EQ(paths[0][0], std::make_pair(100.0f, 50.0f));
    RenderEngineState s;
    s.apply_view_box(0, 0, 300, 400);
    svg_length other(10, svg_length::PERCENT, svg_length::OTHER);
    // A length tied to neither axis uses the diagonal over the square root of 2. For 300 by 400
    // the diagonal is 500, so 10 percent comes to about 35.36.
    EXPECT_NEAR(lengthInUserUnits(&s, &other), 0.1 * 500 / std::sqrt(2.0), 1e-9);
    svg_length em(72, svg_length::EM, svg_length::OTHER);
    EXPECT_DOUBLE_EQ(lengthInUserUnits(&s, &em), s.fontSize);
}

TEST(SvgCurves, CircleQuartersTakeFourStepsEach) {
    const auto paths = Paths(Svg("<circle cx='0' cy='0' r='10'/>"));
    ASSERT_EQ(paths.size(), 1u);
    // The move point and four quarters of 4 steps make 1 + 16 = 17 points.
    ASSERT_EQ(paths[0].size(), 17u);
    for (const auto& p : paths[0]) EXPECT_NEAR(std::hypot(p.first, p.second), 10, 0.03);
    // Index 4 ends the first quarter and index 16 the last. The circle starts at its leftmost
    // point, passes through negative y first and returns to its start.
    EXPECT_EQ(paths[0][4], std::make_pair(0.0f, -10.0f));
    EXPECT_EQ(paths[0][16], std::make_pair(-10.0f, 0.0f));
}

TEST(SvgCurves, StepsGrowWithTheBendOfTheCubic) {
    // D = 0, 5, 6 and 22 give 3, 4, 6 and 10 steps after the move point.
    const std::vector<std::pair<std::string, size_t>> cases = {
        {"M0 0 C0 0 0 0 0 0", 4}, {"M0 0 C5 0 5 0 0 0", 5}, {"M0 0 C0 0 6 0 0 0", 7}, {"M0 0 C0 0 22 0 0 0", 11}};
    // The expected counts include the move point, so each is one more than the number of steps: 10
    // steps give 11 points.
    for (const auto& [d, count] : cases) {
        const auto paths = Paths(Svg("<path d='" + d + "'/>"));
        ASSERT_EQ(paths.size(), 1u) << d;
        EXPECT_EQ(paths[0].size(), count) << d;
    }
    // A bend too large to count is cut into a bounded number of steps.
    const auto huge = Paths(Svg("<path d='M0 0 C0 0 1e300 0 0 0'/>"));
    ASSERT_EQ(huge.size(), 1u);
    // The limit is 65536 + 3 = 65539 points, so the huge control point cannot turn into an
    // allocation of matching size.
    EXPECT_LE(huge[0].size(), (1u << 16) + 3);
}

TEST(SvgCurves, QuadraticAndSmoothCommandsReflectTheirControlPoints) {
    // A quadratic bend is raised to the cubic with the same curve: its middle at t = 1/2.
    const auto q = Paths(Svg("<path d='M0 0 Q10 10 20 0'/>"));
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].back(), std::make_pair(20.0f, 0.0f));
    // S mirrors the previous control point 10,10 about the current point 10,0, which gives 10,-10.
    // The second drawing writes that point out, so both must flatten to identical points.
    const auto s = Paths(Svg("<path d='M0 0 C0 10 10 10 10 0 S20 -10 20 0'/>"));
    const auto c = Paths(Svg("<path d='M0 0 C0 10 10 10 10 0 C10 -10 20 -10 20 0'/>"));
    EXPECT_EQ(s, c);
    // T mirrors the quadratic's own control point: 5,5 about 10,0 gives 15,-5, as written out in
    // the next path.
    const auto t = Paths(Svg("<path d='M0 0 Q5 5 10 0 T20 0'/>"));
    const auto qq = Paths(Svg("<path d='M0 0 Q5 5 10 0 Q15 -5 20 0'/>"));
    EXPECT_EQ(t, qq);
}

TEST(SvgCurves, HalfCircleArcStepsByFourAndAHalfDegrees) {
    const auto paths = Paths(Svg("<path d='M0 0 A10 10 0 0 1 20 0'/>"));
    ASSERT_EQ(paths.size(), 1u);
    const Outline& p = paths[0];
    // Half a turn at 4.5 degrees is 180 / 4.5 = 40 steps, hence at least 41 points. The assertion
    // also guards the fixed indices read below.
    ASSERT_GE(p.size(), 41u);
    // Index 0 is the move point, and the arc then records its own start again at index 1, so the
    // measured steps begin there.
    EXPECT_NEAR(p[1].first, 0, 1e-4);
    EXPECT_NEAR(p[1].second, 0, 1e-4);
    EXPECT_EQ(p.back(), std::make_pair(20.0f, 0.0f));
    const double step = 4.5 * 3.1415926535 / 180;
    for (size_t i = 1; i + 1 < p.size() && i <= 40; ++i) {
        // The chord of 20 equals the diameter, which puts the centre at 10,0.
        EXPECT_NEAR(std::hypot(p[i].first - 10, p[i].second), 10, 1e-3) << i;
        const double a0 = std::atan2(p[i].second, p[i].first - 10), a1 = std::atan2(p[i + 1].second, p[i + 1].first - 10);
        // The pair that reaches the last point is left out: that point is the exact end given in
        // the path, so its distance from the one before need not be a full step.
        if (i + 2 < p.size()) {
            // The arc starts at angle pi, where atan2 jumps between pi and -pi. The remainder
            // folds the difference back into that range, so such a jump does not look like a full
            // turn.
            EXPECT_NEAR(std::fabs(std::remainder(a1 - a0, 2 * 3.1415926535)), step, 1e-4) << i;
        }
    }
}

TEST(SvgCurves, RoundedRectKeepsItsStraightEdgesBetweenTheCorners) {
    const auto paths = Paths(Svg("<rect x='0' y='0' width='100' height='50' rx='10'/>"));
    ASSERT_EQ(paths.size(), 1u);
    const Outline& p = paths[0];
    EXPECT_EQ(p.front(), std::make_pair(10.0f, 0.0f));
    // The top edge runs from rx = 10 to 100 - 10 = 90, with no points between its ends.
    EXPECT_EQ(p[1], std::make_pair(90.0f, 0.0f));
    EXPECT_EQ(p.back(), std::make_pair(10.0f, 0.0f));
    for (const auto& q : p) {
        // The small margin allows for rounding in the corner points, which may touch the sides but
        // not bulge past them.
        EXPECT_GE(q.first, -1e-4);
        EXPECT_LE(q.first, 100 + 1e-4);
        EXPECT_GE(q.second, -1e-4);
        EXPECT_LE(q.second, 50 + 1e-4);
    }
}

TEST(SvgParse, RectFittedGivesAClosedSharpOutline) {
    TempFolder dir;
    DynArray<OneSelPoint, 15> points;
    ParseSvg(outlinetest::WriteFile(dir, "r.svg", Svg("<rect width='100' height='50'/>")).c_str(), points,
             Rct{0, 0, 200, 100});
    // Both axes scale by 2, so the rectangle is filled without centring. The reader records 4
    // points, and ParseSvg repeats the first to close the run.
    EXPECT_EQ(Outlines(points), (std::vector<Outline>{{{0, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 0}}}));
    for (int i = 0; i < points.NValues; ++i) {
        EXPECT_TRUE(points[i].Sharp);
        EXPECT_EQ(points[i].LastPoint, i == 4);
    }
}

TEST(SvgParse, LinesCirclesAndEmptyPathsBecomeClosedRuns) {
    TempFolder dir;
    DynArray<OneSelPoint, 15> points;
    ParseSvg(outlinetest::WriteFile(dir, "m.svg",
                                    Svg("<line x1='0' y1='0' x2='10' y2='0'/><circle r='10'/><path d='M0 0 L1 1 Z Z'/>"))
                 .c_str(),
             points, Rct{0, 0, 0, 0});
    const auto runs = Outlines(points);
    // Four paths are recorded but only three runs come out, because the empty path left by the
    // second Z is dropped.
    ASSERT_EQ(runs.size(), 3u);
    // Each run is its recorded path plus the repeated first point: 2 + 1 for the line, 17 + 1 for
    // the circle and 2 + 1 for the last path.
    EXPECT_EQ(runs[0].size(), 3u);
    EXPECT_EQ(runs[1].size(), 18u);
    EXPECT_EQ(runs[2].size(), 3u);
}

// Entities that expand to a billion copies of a word, used in an attribute.
std::string Laughs() {
    std::string dtd = "<!DOCTYPE svg [<!ENTITY l0 'lol'>";
    // Each level names the one below ten times, so l9 stands for 10 to the power of 9 copies of
    // l0, about 3 GB of text from a file of well under a kilobyte.
    for (int k = 1; k < 10; ++k) {
        dtd += "<!ENTITY l" + std::to_string(k) + " '";
        for (int j = 0; j < 10; ++j) dtd += "&l" + std::to_string(k - 1) + ";";
        dtd += "'>";
    }
    // The plain rectangle after the path would still give an outline if only the path were
    // skipped, so the test shows that the whole drawing is refused.
    return dtd + "]><svg xmlns='http://www.w3.org/2000/svg'><path d='&l9;'/><rect width='1' height='1'/></svg>";
}

TEST(SvgRefused, HostileOrDamagedDrawingsAreNamedAndAddNothing) {
    // Ten thousand levels must be refused, while the next test requires 200 to pass, so a change
    // of the nesting limit has to stay between the two.
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += "<g>";
    deep += "<rect width='1' height='1'/>";
    for (int i = 0; i < 10000; ++i) deep += "</g>";
    TempFolder dir;
    // The entity case refers to this text. It is a valid shape, so reading it in would add an
    // outline.
    outlinetest::WriteFile(dir, "secret.txt", "<rect width='5' height='5'/>");
    // Most cases hold a drawable rectangle, so adding nothing means a refusal and not merely an
    // empty drawing. In huge.svg the coordinate 1e300 fits a double but not a float.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"deep.svg", Svg(deep)},
        {"entity.svg", "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY e SYSTEM 'file://" + (dir / "secret.txt") +
                           "'>]><svg xmlns='http://www.w3.org/2000/svg'>&e;<rect width='1' height='1'/></svg>"},
        {"param.svg", "<!DOCTYPE svg [<!ENTITY % p SYSTEM 'http://127.0.0.1:1/x'> %p;]><svg><rect width='1' height='1'/></svg>"},
        {"damaged.svg", "<svg><rect width='1' height='1'/>"},
        {"notsvg.svg", "<html><rect width='1' height='1'/></html>"},
        {"empty.svg", ""},
        {"huge.svg", Svg("<line x1='0' y1='0' x2='1e300' y2='1'/>")},
        {"laughs.svg", Laughs()}};
    for (const auto& [name, text] : cases) {
        outlinetest::LogWatch log;
        const std::string path = outlinetest::WriteFile(dir, name, text);
        DynArray<OneSelPoint, 15> points;
        // A point already in the array shows that a refusal leaves the caller's points alone,
        // neither cleared nor moved.
        OneSelPoint kept;
        kept.x = 7;
        points.Add(kept);
        ParseSvg(path.c_str(), points, Rct{0, 0, 100, 100});
        // Stops here on a wrong count, since the next check reads index 0.
        ASSERT_EQ(points.NValues, 1) << name;
        EXPECT_EQ(points[0].x, 7) << name;
        EXPECT_TRUE(log.Saw(path)) << name;
    }
}

TEST(SvgRefused, InternalEntitiesAreReadAndNestingOf200IsFine) {
    std::string nested;
    for (int i = 0; i < 200; ++i) nested += "<g>";
    nested += "<rect width='&w;' height='1'/>";
    for (int i = 0; i < 200; ++i) nested += "</g>";
    bool accepted = false;
    // The document type has to stand before the root element, so it is put in front of the
    // finished svg text. The entity gives the width 4, which places the second corner at 4,0.
    const auto paths = Paths("<!DOCTYPE svg [<!ENTITY w '4'>]>" + Svg(nested), &accepted);
    EXPECT_TRUE(accepted);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0][1], std::make_pair(4.0f, 0.0f));
}

TEST(SvgRefused, EveryCutOfADrawingGivesFinitePointsOrARefusal) {
    // One drawing passes through a rotation, a cubic, an arc, a quadratic, a rounded rectangle and
    // an ellipse, so the cuts fall inside numbers, commands, attributes and tags of each kind.
    const std::string svg = Svg("<g transform='rotate(30 5 5)'><path d='M0 0 C0 10 10 10 10 0 A5 5 0 1 0 0 0 Q1 1 2 2 z'/>"
                                "<rect x='1' y='1' width='8' height='4' rx='1' ry='2'/><ellipse rx='3' ry='2'/></g>");
    for (size_t n = 0; n <= svg.size(); ++n) {
        RenderEngineState state;
        // The result is not checked, because a cut may be accepted or refused. The text goes on in
        // memory after n bytes, so the reader has to keep to the size it is given.
        ReadSvgMemory(svg.data(), n, "cut.svg", state);
        for (const Element& e : state.elements)
            for (const Path& p : e.paths)
                for (const sPoint& q : p.points) ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y)) << n;
    }
}

} // namespace
