/// The SVG outline importer: this program's own SVG reader (on libxml2) walks the drawing and
/// calls the render engine callbacks of `RenderEngineState`, which record every element's
/// outline as flattened paths in transformed user units; `ParseSvg` appends them as selection
/// outlines fitted into a rectangle.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/Rct.h"
#include "tools/curves/EpsImport.h"

#include <deque>
#include <string>
#include <vector>

struct OneSelPoint;

/// The SVG matrix mapping (x, y) to (a x + c y + e, b x + d y + f).
struct Transform {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

/// `parent` x `m`: the matrix that applies `m` first, then `parent`.
Transform Concatenate(const Transform& parent, const Transform& m);

/// A length as the drawing states it: a value, a unit and the axis it measures.
struct svg_length {
    enum Unit { CM, EM, EX, IN, MM, PC, PERCENT, PT, PX };
    enum Orientation { HORIZONTAL, VERTICAL, OTHER };
    double value = 0;
    unsigned unit : 4;
    unsigned orientation : 2;
    svg_length(double v = 0, unsigned u = PX, unsigned o = OTHER) : value(v), unit(u), orientation(o) {}
};

/// The paths recorded for one rendered element.
struct Element {
    std::vector<Path> paths;
};

/// The render engine's closure; the callbacks below are its engine table.
struct RenderEngineState {
    std::vector<Element> elements;
    double flatness = 0.5;     // user units
    double resolution = 100;   // user units per inch
    double currentX = 0, currentY = 0; // before the current transform
    double groupOpacity = 1;
    int groupDepth = 0;
    std::string fontFamily;
    Path currentPath;
    std::vector<Path> elementPaths;
    double fontSize = 12;      // the only style value read again (em and ex lengths)
    svg_length viewportWidth{0, svg_length::PX, svg_length::HORIZONTAL};
    svg_length viewportHeight{0, svg_length::PX, svg_length::VERTICAL};
    double viewBoxX = 0, viewBoxY = 0, viewBoxWidth = 0, viewBoxHeight = 0;
    std::deque<Transform> transformStack{Transform()};
    Transform current;
    /// Points recorded so far; the reader refuses a drawing that would exceed `MaxPoints`.
    size_t pointCount = 0;
    static constexpr size_t MaxPoints = kMaxOutlinePoints;

    void begin_group(double opacity);
    void begin_element();
    void end_element();
    void end_group(double opacity);
    void move_to(double x, double y);
    void line_to(double x, double y);
    void curve_to(double x1, double y1, double x2, double y2, double x3, double y3);
    void quadratic_curve_to(double x1, double y1, double x2, double y2);
    void arc_to(double rx, double ry, double xAxisRotation, bool largeArc, bool sweep, double x, double y);
    void close_path();
    void transform(double a, double b, double c, double d, double e, double f);
    void apply_view_box(double x, double y, double width, double height);
    void set_viewport_dimension(const svg_length& width, const svg_length& height);
    void render_line(svg_length x1, svg_length y1, svg_length x2, svg_length y2);
    void render_ellipse(svg_length cx, svg_length cy, svg_length rx, svg_length ry);
    void render_rect(svg_length x, svg_length y, svg_length width, svg_length height, svg_length rx, svg_length ry);

private:
    void popTransform();
};

double lengthInUserUnits(RenderEngineState* state, svg_length* length);

/// Reads the drawing into the state; false (with a warning naming the file) for a file that
/// can't be read, isn't a well-formed SVG drawing, declares external entities, nests deeper than
/// 256 elements, holds more points than `RenderEngineState::MaxPoints` or coordinates no float holds.
bool ReadSvgFile(const char* fileName, RenderEngineState& state);
/// The same for a drawing in memory; `name` names it in warnings.
bool ReadSvgMemory(const char* data, size_t size, const char* name, RenderEngineState& state);

/// Appends every path of the drawing as a closed outline (all points sharp, the first point
/// repeated) and fits the array into the rectangle; a refused file adds nothing and fits nothing.
void ParseSvg(const char* fileName, DynArray<OneSelPoint, 15>& points, const Rct& rect);
