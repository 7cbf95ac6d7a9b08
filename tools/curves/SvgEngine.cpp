// The render engine callbacks: every element's outline recorded as flattened paths through the
// current transform.
#include "tools/curves/SvgImport.h"

#include <cmath>

namespace {

constexpr double kCircle = 0.5522847498; // control point distance of a quarter circle
constexpr double kPi = 3.1415926535;
constexpr double kTwoPi = 6.283185307;
// A cubic is cut into at most 2^kMaxStepPower + 2 steps, however large its coordinates.
constexpr int kMaxStepPower = 16;

// Measures how far three control points are from lying evenly spaced on a line, summed over both
// axes. Truncation drops a bend of less than one unit per axis, so nearly straight curves give 0.
double SecondDifference(double a0, double a1, double a2, double b0, double b1, double b2) {
    return std::fabs(std::trunc(a0 - 2 * a1 + a2)) + std::fabs(std::trunc(b0 - 2 * b1 + b2));
}

} // namespace

double lengthInUserUnits(RenderEngineState* state, svg_length* length) {
    const double v = length->value;
    switch (length->unit) {
    case svg_length::CM: return v * 0.39370078740157477 * state->resolution;
    case svg_length::MM: return v * 0.03937007874015748 * state->resolution;
    case svg_length::IN: return v * state->resolution;
    case svg_length::PT: return v * (1.0 / 72) * state->resolution;
    case svg_length::PC: return v * (1.0 / 6) * state->resolution;
    case svg_length::EM: return v * state->fontSize / 72;
    case svg_length::EX: return v * state->fontSize * 0.45 / 72;
    // A percentage refers to the view box side that the length runs along; a length without an
    // axis, such as a circle's radius, takes the diagonal over the square root of 2. In a 300 by
    // 400 view box, 50% of that kind is 0.5 * 500 / 1.414, about 177. Until a view box is applied,
    // percentages give 0.
    case svg_length::PERCENT: {
        const double w = state->viewBoxWidth, h = state->viewBoxHeight;
        if (length->orientation == svg_length::HORIZONTAL) return v / 100 * w;
        if (length->orientation == svg_length::VERTICAL) return v / 100 * h;
        return v / 100 * std::sqrt(w * w + h * h) / 1.4142135623730951;
    }
    default: return v;
    }
}

// Saves the current matrix for `transform` to build on and for `end_group` to restore, so the two
// calls must be paired.
void RenderEngineState::begin_group(double opacity) {
    groupOpacity = opacity;
    transformStack.push_back(current);
    ++groupDepth;
}

void RenderEngineState::begin_element() {
    currentPath.points.clear();
    currentPath.ResetClose();
    elementPaths.clear();
    transformStack.push_back(current);
}

// A path that was not closed is still in `currentPath` and has to be filed now. An element that
// recorded nothing adds no entry, but its saved matrix is popped all the same.
void RenderEngineState::end_element() {
    if (!currentPath.points.empty()) elementPaths.push_back(currentPath);
    if (!elementPaths.empty()) elements.push_back(Element{elementPaths});
    popTransform();
}

void RenderEngineState::end_group(double opacity) {
    groupOpacity = opacity;
    popTransform();
    --groupDepth;
}

void RenderEngineState::popTransform() {
    if (transformStack.empty()) return;
    current = transformStack.back();
    transformStack.pop_back();
}

// Files the subpath in progress first, so that the points of two subpaths don't run together.
void RenderEngineState::move_to(double x, double y) {
    if (!currentPath.points.empty()) {
        elementPaths.push_back(currentPath);
        currentPath.points.clear();
        currentPath.ResetClose();
    }
    line_to(x, y);
}

// Stores the transformed point but remembers the untransformed position, because curves and arcs
// are computed in the element's own coordinates and transformed only here. `pointCount` runs on
// over the whole drawing, which the reader's limit depends on.
void RenderEngineState::line_to(double x, double y) {
    const Transform& t = current;
    currentPath.points.push_back({t.a * x + t.c * y + t.e, t.b * x + t.d * y + t.f});
    ++pointCount;
    currentX = x;
    currentY = y;
}

void RenderEngineState::curve_to(double x1, double y1, double x2, double y2, double x3, double y3) {
    // Copied because every `line_to` below overwrites the current position.
    const double x0 = currentX, y0 = currentY;
    const double d = std::fmax(SecondDifference(x0, x1, x2, y0, y1, y2), SecondDifference(x1, x2, x3, y1, y2, y3));
    int k = 0;
    if (d > 0) {
        // Halving the step cuts the deviation to a quarter, hence half the binary logarithm. With
        // d = 100 and flatness 0.5, m is 150, the rounded logarithm 8 and k 4, which makes 18
        // steps. The limits are applied before the conversion to int, as an infinite value has no
        // int.
        const double m = d / flatness * 0.75;
        const double power = std::ceil(std::log2(m)) / 2;
        k = power > kMaxStepPower ? kMaxStepPower : power < 0 ? 0 : int(power);
    }
    const int steps = (1 << k) + 2;
    // Starts at 1 because the start point is already recorded; the last step has t = 1 and so ends
    // on the end point itself.
    for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, e = t * t * t;
        line_to(a * x0 + b * x1 + c * x2 + e * x3, a * y0 + b * y1 + c * y2 + e * y3);
    }
}

// Raises the curve to the equivalent cubic, whose control points lie two thirds of the way from
// each end to the single one. On one axis, start 0, control 30 and end 60 give 20 and 40.
void RenderEngineState::quadratic_curve_to(double x1, double y1, double x2, double y2) {
    curve_to(2.0 / 3 * x1 + 1.0 / 3 * currentX, 2.0 / 3 * y1 + 1.0 / 3 * currentY, 2.0 / 3 * x1 + 1.0 / 3 * x2,
             2.0 / 3 * y1 + 1.0 / 3 * y2, x2, y2);
}

void RenderEngineState::arc_to(double rx, double ry, double xAxisRotation, bool largeArc, bool sweep, double x, double y) {
    if (rx == 0 || ry == 0) {
        line_to(x, y);
        return;
    }
    const double x1 = currentX, y1 = currentY;
    if (x == x1 && y == y1) return;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    const double angle = (xAxisRotation - 360 * std::trunc(xAxisRotation / 360)) * kPi / 180;
    const double cosA = std::cos(angle), sinA = std::sin(angle);
    // Half the chord, turned into the ellipse's own axes. From (10, 0) to (0, 10) with both radii
    // 10 and only `sweep` set, this gives (5, -5), a radicand of 1, the centre (0, 0), and angles
    // from 0 to a quarter turn.
    const double hx = (x1 - x) / 2, hy = (y1 - y) / 2;
    const double px = cosA * hx + sinA * hy, py = -sinA * hx + cosA * hy;
    const double lambda = px * px / (rx * rx) + py * py / (ry * ry);
    // Radii too short to span the chord grow just enough to do so: radii of 5 over a chord of 20
    // give lambda 4 and become 10. The radicand is then about 0, and the absolute value below
    // keeps rounding from making it negative.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double rx2 = rx * rx, ry2 = ry * ry;
    const double den = rx2 * py * py + ry2 * px * px;
    const double radicand = den > 0 ? std::fabs((rx2 * ry2 - rx2 * py * py - ry2 * px * px) / den) : 0;
    const double coef = (largeArc != sweep ? 1 : -1) * std::sqrt(radicand);
    const double cpx = coef * rx * py / ry, cpy = -coef * ry * px / rx;
    const double cx = cosA * cpx - sinA * cpy + (x1 + x) / 2, cy = sinA * cpx + cosA * cpy + (y1 + y) / 2;
    double t1 = std::atan2((py - cpy) / ry, (px - cpx) / rx);
    double t2 = std::atan2((-py - cpy) / ry, (-px - cpx) / rx);
    // Makes the angles run in the requested direction. With `sweep`, t1 = 3 and t2 = -3 turn into
    // 3 and 3.283, a short way forward instead of a long way back.
    if (sweep) {
        if (t2 < t1) t2 += kTwoPi;
    } else if (t1 < t2) {
        t1 += kTwoPi;
    }
    const double step = (t2 - t1) / 40;
    // A zero step would leave t at t1 forever. The step may be negative, so the loop tests both
    // bounds.
    if (std::isfinite(step) && step != 0) {
        const double lo = std::fmin(t1, t2), hi = std::fmax(t1, t2);
        for (double t = t1; t >= lo && t <= hi; t += step)
            line_to(cx + cosA * rx * std::cos(t) - sinA * ry * std::sin(t),
                    cy + sinA * rx * std::cos(t) + cosA * ry * std::sin(t));
    }
    // Rounding can lose the loop's last sample, so the end point is added exactly.
    line_to(x, y);
}

// The current position stays at the last point recorded, not at the subpath's start, so a caller
// that goes on drawing has to move there first.
void RenderEngineState::close_path() {
    currentPath.SetClose();
    elementPaths.push_back(currentPath);
    currentPath.points.clear();
}

// With t a shift by 10 and m a scaling by 2, x = 3 maps to 2 * 3 + 10 = 16. Swapping the arguments
// would give 26.
Transform Concatenate(const Transform& t, const Transform& m) {
    Transform r;
    r.a = t.a * m.a + t.c * m.b;
    r.b = t.b * m.a + t.d * m.b;
    r.c = t.a * m.c + t.c * m.d;
    r.d = t.b * m.c + t.d * m.d;
    r.e = t.a * m.e + t.c * m.f + t.e;
    r.f = t.b * m.e + t.d * m.f + t.f;
    return r;
}

// Builds on the matrix saved by the last `begin_group` or `begin_element`, not on `current`, so a
// second call at the same level replaces the first instead of adding to it.
void RenderEngineState::transform(double a, double b, double c, double d, double e, double f) {
    current = Concatenate(transformStack.empty() ? Transform() : transformStack.back(), Transform{a, b, c, d, e, f});
}

// Only recorded, as the base of percentage lengths; the matrix isn't touched.
void RenderEngineState::apply_view_box(double x, double y, double width, double height) {
    viewBoxX = x;
    viewBoxY = y;
    viewBoxWidth = width;
    viewBoxHeight = height;
}

void RenderEngineState::set_viewport_dimension(const svg_length& width, const svg_length& height) {
    viewportWidth = width;
    viewportHeight = height;
}

void RenderEngineState::render_line(svg_length x1, svg_length y1, svg_length x2, svg_length y2) {
    move_to(lengthInUserUnits(this, &x1), lengthInUserUnits(this, &y1));
    line_to(lengthInUserUnits(this, &x2), lengthInUserUnits(this, &y2));
}

// Four cubic quarters, starting at the smallest x and going through the smallest y.
void RenderEngineState::render_ellipse(svg_length cxl, svg_length cyl, svg_length rxl, svg_length ryl) {
    const double cx = lengthInUserUnits(this, &cxl), cy = lengthInUserUnits(this, &cyl);
    const double rx = lengthInUserUnits(this, &rxl), ry = lengthInUserUnits(this, &ryl);
    const double kx = kCircle * rx, ky = kCircle * ry;
    move_to(cx - rx, cy);
    curve_to(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    curve_to(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    curve_to(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    curve_to(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    close_path();
}

// Rounds the corners only if both radii are nonzero, and expects them to be no more than half the
// side, which `RectElement` sees to. Larger ones would make the straight edges run backwards.
void RenderEngineState::render_rect(svg_length xl, svg_length yl, svg_length wl, svg_length hl, svg_length rxl,
                                    svg_length ryl) {
    const double x = lengthInUserUnits(this, &xl), y = lengthInUserUnits(this, &yl);
    const double w = lengthInUserUnits(this, &wl), h = lengthInUserUnits(this, &hl);
    const double rx = lengthInUserUnits(this, &rxl), ry = lengthInUserUnits(this, &ryl);
    if (rx == 0 || ry == 0) {
        move_to(x, y);
        line_to(x + w, y);
        line_to(x + w, y + h);
        line_to(x, y + h);
        close_path();
        return;
    }
    const double kx = kCircle * rx, ky = kCircle * ry;
    move_to(x + rx, y);
    line_to(x + w - rx, y);
    curve_to(x + w - rx + kx, y, x + w, y + ry - ky, x + w, y + ry);
    line_to(x + w, y + h - ry);
    curve_to(x + w, y + h - ry + ky, x + w - rx + kx, y + h, x + w - rx, y + h);
    line_to(x + rx, y + h);
    curve_to(x + rx - kx, y + h, x, y + h - ry + ky, x, y + h - ry);
    line_to(x, y + ry);
    curve_to(x, y + ry - ky, x + rx - kx, y, x + rx, y);
    close_path();
}
