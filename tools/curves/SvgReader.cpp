// Reads an SVG drawing with libxml2 (no DTD, no external entity, nothing from the network) and
// walks its elements, driving the render engine callbacks of the outline importer. libxml2 is
// loaded by the first drawing read.
#include "tools/curves/SvgImport.h"

#include "framework/platform/cLog.h"
#include "tools/curves/OutlineOutput.h"
#include "tools/curves/XmlLibrary.h"


#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace {

// Bounds the recursion of `Walk`. The root counts as level 1, so 256 levels still pass.
constexpr int kMaxDepth = 256;

// Loaded by `ReadSvgMemory` before anything below runs.
const XmlCalls& Xml() { return *LoadXml(); }

// A cursor over SVG number lists: numbers separated by blanks and at most one comma.
struct Scanner {
    const char* p;
    const char* end;

    void SkipSeparators() {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == ',')) ++p;
    }
    bool AtEnd() {
        SkipSeparators();
        return p >= end;
    }
    // Finds the number's extent by hand, as numbers may touch: "10-5" reads as 10 and -5, "1.5.5"
    // as 1.5 and .5. On failure the cursor stays in front of the offending text, past the
    // separators.
    bool Number(double& v) {
        SkipSeparators();
        const char* s = p;
        const char* q = p;
        if (q < end && (*q == '+' || *q == '-')) ++q;
        const char* digits = q;
        while (q < end && *q >= '0' && *q <= '9') ++q;
        if (q < end && *q == '.') {
            ++q;
            while (q < end && *q >= '0' && *q <= '9') ++q;
        }
        // At least one digit is needed; a bare sign or a lone point is no number.
        if (q == digits || (q == digits + 1 && *digits == '.')) return false;
        // An "e" belongs to the number only if digits follow it. That way "2em" gives 2 and leaves
        // "em" for the unit.
        if (q < end && (*q == 'e' || *q == 'E')) {
            const char* e = q + 1;
            if (e < end && (*e == '+' || *e == '-')) ++e;
            if (e < end && *e >= '0' && *e <= '9') {
                while (e < end && *e >= '0' && *e <= '9') ++e;
                q = e;
            }
        }
        // `std::from_chars` takes a minus sign but no plus.
        if (*s == '+') ++s;
        const auto r = std::from_chars(s, q, v);
        // Values too large for a double fail here, so callers get finite numbers only.
        if (r.ec != std::errc() || !std::isfinite(v)) return false;
        p = q;
        return true;
    }
    // Reads exactly one character, since arc flags may be written without a gap: "01" is two
    // flags, 0 and then 1.
    bool Flag(bool& f) {
        SkipSeparators();
        if (p >= end || (*p != '0' && *p != '1')) return false;
        f = *p++ == '1';
        return true;
    }
};

// libxml2 returns an allocated copy, which is freed here once the string has its own. A missing
// attribute and an empty one both give an empty string; `HasAttribute` tells them apart.
std::string Attribute(xmlNode* node, const char* name) {
    xmlChar* v = Xml().GetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (v == nullptr) return {};
    std::string s(reinterpret_cast<const char*>(v));
    (*Xml().Free)(v);
    return s;
}

bool HasAttribute(xmlNode* node, const char* name) {
    return Xml().HasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

// A missing or unreadable value counts as 0.
svg_length Length(xmlNode* node, const char* name, unsigned orientation) {
    const std::string s = Attribute(node, name);
    Scanner sc{s.data(), s.data() + s.size()};
    double v = 0;
    if (!sc.Number(v)) return svg_length(0, svg_length::PX, orientation);
    // All the text after the number has to match a unit in the table. Anything else, such as "px"
    // or nothing at all, means user units.
    const std::string unit(sc.p, sc.end);
    static const struct {
        const char* name;
        unsigned unit;
    } units[] = {{"cm", svg_length::CM}, {"em", svg_length::EM}, {"ex", svg_length::EX}, {"in", svg_length::IN},
                 {"mm", svg_length::MM}, {"pc", svg_length::PC}, {"%", svg_length::PERCENT}, {"pt", svg_length::PT}};
    for (const auto& u : units)
        if (unit == u.name) return svg_length(v, u.unit, orientation);
    return svg_length(v, svg_length::PX, orientation);
}

double Opacity(xmlNode* node) {
    const std::string s = Attribute(node, "opacity");
    Scanner sc{s.data(), s.data() + s.size()};
    double v = 1;
    return sc.Number(v) ? v : 1;
}

// The element's transform list, its functions applied right to left; false when it has none.
bool TransformAttribute(xmlNode* node, Transform& out) {
    // An attribute that is present but empty gives the identity and true.
    if (!HasAttribute(node, "transform")) return false;
    const std::string s = Attribute(node, "transform");
    Scanner sc{s.data(), s.data() + s.size()};
    out = Transform();
    while (!sc.AtEnd()) {
        const char* name = sc.p;
        while (sc.p < sc.end && *sc.p != '(') ++sc.p;
        std::string fn(name, sc.p);
        while (!fn.empty() && (fn.back() == ' ' || fn.back() == '\t' || fn.back() == '\n' || fn.back() == '\r'))
            fn.pop_back();
        // Each `break` in this loop ends the list at the first error and keeps the functions read
        // before it.
        if (sc.p >= sc.end) break;
        ++sc.p;
        double v[6];
        int n = 0;
        while (n < 6 && sc.Number(v[n])) ++n;
        // A seventh number is left unread, so the closing bracket isn't found and the list ends
        // here.
        sc.SkipSeparators();
        if (sc.p >= sc.end || *sc.p != ')') break;
        ++sc.p;
        Transform m;
        const double rad = 3.1415926535 / 180;
        if (fn == "matrix" && n == 6) {
            m = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (fn == "translate" && (n == 1 || n == 2)) {
            m.e = v[0];
            m.f = n == 2 ? v[1] : 0;
        } else if (fn == "scale" && (n == 1 || n == 2)) {
            m.a = v[0];
            m.d = n == 2 ? v[1] : v[0];
        } else if (fn == "rotate" && (n == 1 || n == 3)) {
            const double c = std::cos(v[0] * rad), sn = std::sin(v[0] * rad);
            m = {c, sn, -sn, c, 0, 0};
            // Moves the centre to the origin, turns, and moves back. rotate(90, 10, 0) leaves (10,
            // 0) in place and takes (11, 0) to (10, 1).
            if (n == 3) m = Concatenate(Concatenate(Transform{1, 0, 0, 1, v[1], v[2]}, m), Transform{1, 0, 0, 1, -v[1], -v[2]});
        } else if (fn == "skewX" && n == 1) {
            m.c = std::tan(v[0] * rad);
        } else if (fn == "skewY" && n == 1) {
            m.b = std::tan(v[0] * rad);
        } else {
            break;
        }
        // Multiplying on the right makes the last function act first: "translate(10,0) scale(2)"
        // takes x = 3 to 6 and then to 16.
        out = Concatenate(out, m);
    }
    return true;
}

// Walks the element tree depth first and turns each shape into engine calls between
// `begin_element` and `end_element`. It owns neither the state nor the name, so both must outlive
// it.
class Walker {
public:
    Walker(RenderEngineState& state, const char* name) : m_State(state), m_Name(name) {}

    // False when the drawing was refused (a warning names the file).
    bool Walk(xmlNode* node, int depth) {
        if (depth > kMaxDepth) return Refuse("its elements nest deeper than 256");
        const char* tag = reinterpret_cast<const char*>(node->name);
        if (std::strcmp(tag, "svg") == 0 || std::strcmp(tag, "g") == 0 || std::strcmp(tag, "a") == 0 ||
            std::strcmp(tag, "switch") == 0) {
            // The view box has to be known before the children are read, because their percentage
            // lengths refer to it.
            if (std::strcmp(tag, "svg") == 0) Viewport(node);
            // The group must be opened before its transform is applied: this call saves the
            // parent's matrix, which `transform` then multiplies.
            m_State.begin_group(Opacity(node));
            ApplyTransform(node);
            // A refusal returns through all levels without closing their groups, so the state is
            // not fit for use after it.
            for (xmlNode* c = node->children; c != nullptr; c = c->next)
                if (c->type == XML_ELEMENT_NODE && !Walk(c, depth + 1)) return false;
            m_State.end_group(Opacity(node));
            return true;
        }
        enum { Path, Rect, Circle, Ellipse, Line, Polyline, Polygon, Other } kind = Other;
        if (std::strcmp(tag, "path") == 0) kind = Path;
        else if (std::strcmp(tag, "rect") == 0) kind = Rect;
        else if (std::strcmp(tag, "circle") == 0) kind = Circle;
        else if (std::strcmp(tag, "ellipse") == 0) kind = Ellipse;
        else if (std::strcmp(tag, "line") == 0) kind = Line;
        else if (std::strcmp(tag, "polyline") == 0) kind = Polyline;
        else if (std::strcmp(tag, "polygon") == 0) kind = Polygon;
        if (kind == Other) return true; // text, images, definitions and styles draw no outline
        // As with groups, the matrix is saved first and the element's own transform applied after.
        m_State.begin_element();
        ApplyTransform(node);
        const unsigned H = svg_length::HORIZONTAL, V = svg_length::VERTICAL;
        switch (kind) {
        case Path: PathData(Attribute(node, "d")); break;
        case Rect: RectElement(node); break;
        case Circle: {
            // The radius has no axis, so a percentage is taken of the view box diagonal.
            const svg_length r = Length(node, "r", svg_length::OTHER);
            m_State.render_ellipse(Length(node, "cx", H), Length(node, "cy", V), r, r);
            break;
        }
        case Ellipse:
            m_State.render_ellipse(Length(node, "cx", H), Length(node, "cy", V), Length(node, "rx", H),
                                   Length(node, "ry", V));
            break;
        case Line:
            m_State.render_line(Length(node, "x1", H), Length(node, "y1", V), Length(node, "x2", H),
                                Length(node, "y2", V));
            break;
        default: Points(Attribute(node, "points"), kind == Polygon); break;
        }
        m_State.end_element();
        // `Points` and `PathData` stop by themselves once the limit is passed, but one more
        // command can overshoot it, a cubic by up to 65538 points. This check then refuses the
        // whole drawing, so a cut-off shape isn't imported.
        if (m_State.pointCount > RenderEngineState::MaxPoints) return Refuse("it holds too many points");
        return true;
    }

    // Returns false so that callers can warn and give up in a single expression.
    bool Refuse(const char* why) {
        comms::cLog::Warning("Can't import outlines from \"%s\": %s", m_Name, why);
        return false;
    }

private:
    void Viewport(xmlNode* node) {
        m_State.set_viewport_dimension(Length(node, "width", svg_length::HORIZONTAL),
                                       Length(node, "height", svg_length::VERTICAL));
        // The view box is taken over only if all four numbers can be read and neither size is
        // negative; otherwise the earlier one stays in force.
        const std::string vb = Attribute(node, "viewBox");
        Scanner sc{vb.data(), vb.data() + vb.size()};
        double v[4];
        if (sc.Number(v[0]) && sc.Number(v[1]) && sc.Number(v[2]) && sc.Number(v[3]) && v[2] >= 0 && v[3] >= 0)
            m_State.apply_view_box(v[0], v[1], v[2], v[3]);
    }

    // Without the attribute the matrix inherited from the parent stays current.
    void ApplyTransform(xmlNode* node) {
        Transform m;
        if (TransformAttribute(node, m)) m_State.transform(m.a, m.b, m.c, m.d, m.e, m.f);
    }

    void RectElement(xmlNode* node) {
        const unsigned H = svg_length::HORIZONTAL, V = svg_length::VERTICAL;
        svg_length w = Length(node, "width", H), h = Length(node, "height", V);
        svg_length rxl = Length(node, "rx", H), ryl = Length(node, "ry", V);
        // One corner radius given serves both; neither may pass half the side.
        const bool hasRx = HasAttribute(node, "rx"), hasRy = HasAttribute(node, "ry");
        // The radii are converted to user units before they are compared, as they may be given in
        // different units from the sides. A 40 by 10 rectangle with only rx = 8 gets ry = 8 as
        // well, which is then cut to 5. They are passed on as PX, which is not converted again.
        double rx = lengthInUserUnits(&m_State, &rxl), ry = lengthInUserUnits(&m_State, &ryl);
        if (hasRx && !hasRy) ry = rx;
        if (hasRy && !hasRx) rx = ry;
        const double halfW = lengthInUserUnits(&m_State, &w) / 2, halfH = lengthInUserUnits(&m_State, &h) / 2;
        rx = std::fmin(rx, halfW);
        ry = std::fmin(ry, halfH);
        m_State.render_rect(Length(node, "x", H), Length(node, "y", V), w, h, svg_length(rx, svg_length::PX, H),
                            svg_length(ry, svg_length::PX, V));
    }

    // Points are taken in pairs, and a leftover coordinate is dropped: "1,2 3,4 5" gives two
    // points. A polyline stays open here, and a list without a point closes nothing.
    void Points(const std::string& list, bool close) {
        Scanner sc{list.data(), list.data() + list.size()};
        double x = 0, y = 0;
        bool first = true;
        while (sc.Number(x) && sc.Number(y) && m_State.pointCount <= RenderEngineState::MaxPoints) {
            if (first) m_State.move_to(x, y);
            else m_State.line_to(x, y);
            first = false;
        }
        if (close && !first) m_State.close_path();
    }

    // Path data, absolute and relative; drawing stops at the first error, as viewers do.
    void PathData(const std::string& d) {
        Scanner sc{d.data(), d.data() + d.size()};
        RenderEngineState& s = m_State;
        // The path's position (cx, cy), the start of its subpath and the last control point, all
        // in the element's own coordinates and absolute even for relative commands.
        double cx = 0, cy = 0, startX = 0, startY = 0, ctrlX = 0, ctrlY = 0;
        char command = 0, previous = 0;
        bool closed = false;
        while (!sc.AtEnd() && s.pointCount <= RenderEngineState::MaxPoints) {
            // Text that isn't a command letter repeats the previous command with new numbers. That
            // is an error before the first command and after a Z, which takes no numbers.
            const char c = *sc.p;
            if (std::strchr("MmLlHhVvCcSsQqTtAaZz", c) != nullptr) {
                command = c;
                ++sc.p;
            } else if (command == 0 || command == 'Z' || command == 'z') {
                return;
            }
            // Lower-case letters are the relative commands; their coordinates count from the
            // current point, held in `ox` and `oy`.
            const bool rel = command >= 'a';
            const char up = char(rel ? command - 32 : command);
            const double ox = rel ? cx : 0, oy = rel ? cy : 0;
            if (up == 'Z') {
                s.close_path();
                // Closing returns to the subpath's start, from which a relative command after it
                // counts.
                cx = startX;
                cy = startY;
                closed = true;
                previous = 'Z';
                continue;
            }
            // Drawing on after Z opens a new subpath at the old start, which needs a recorded
            // first point: "M0 0 L10 0 L10 10 Z L5 5" ends with a second path from (0, 0) to (5,
            // 5). M sets its own start.
            if (closed && up != 'M') s.move_to(startX, startY);
            closed = false;
            double v[7];
            // Too few numbers end the path, and what was drawn before stays.
            auto read = [&](int n) {
                for (int i = 0; i < n; ++i)
                    if (!sc.Number(v[i])) return false;
                return true;
            };
            if (up == 'M') {
                if (!read(2)) return;
                cx = startX = ox + v[0];
                cy = startY = oy + v[1];
                s.move_to(cx, cy);
                // Further pairs after a move are lines: "M0 0 10 0 10 10" is one move and two
                // lines.
                command = rel ? 'l' : 'L';
            } else if (up == 'L') {
                if (!read(2)) return;
                cx = ox + v[0];
                cy = oy + v[1];
                s.line_to(cx, cy);
            } else if (up == 'H') {
                if (!read(1)) return;
                cx = ox + v[0];
                s.line_to(cx, cy);
            } else if (up == 'V') {
                if (!read(1)) return;
                cy = (rel ? cy : 0) + v[0];
                s.line_to(cx, cy);
            } else if (up == 'C' || up == 'S') {
                double x1, y1;
                if (up == 'C') {
                    if (!read(6)) return;
                    x1 = ox + v[0];
                    y1 = oy + v[1];
                    // Moves the second control point and the end to where S has them, so that both
                    // commands share the code below. The order matters, as each value is read
                    // before it is overwritten.
                    v[0] = v[2], v[1] = v[3], v[2] = v[4], v[3] = v[5];
                } else {
                    if (!read(4)) return;
                    // S mirrors the last control point about the current point, so that the curve
                    // goes on in the same direction: current 50 and control 40 give 60. After a
                    // command other than C or S there is nothing to mirror, and the current point
                    // serves instead.
                    const bool smooth = previous == 'C' || previous == 'S';
                    x1 = smooth ? 2 * cx - ctrlX : cx;
                    y1 = smooth ? 2 * cy - ctrlY : cy;
                }
                ctrlX = ox + v[0];
                ctrlY = oy + v[1];
                cx = ox + v[2];
                cy = oy + v[3];
                // `cx` and `cy` already hold the end; the engine takes the start from its own
                // current position.
                s.curve_to(x1, y1, ctrlX, ctrlY, cx, cy);
            } else if (up == 'Q' || up == 'T') {
                if (up == 'Q') {
                    if (!read(4)) return;
                    ctrlX = ox + v[0];
                    ctrlY = oy + v[1];
                    v[0] = v[2], v[1] = v[3];
                } else {
                    if (!read(2)) return;
                    // The mirrored point is itself kept for the next T. On one axis, a control at
                    // 10 and an end at 20, followed by T 40 and T 60, give controls at 30 and 50.
                    const bool smooth = previous == 'Q' || previous == 'T';
                    ctrlX = smooth ? 2 * cx - ctrlX : cx;
                    ctrlY = smooth ? 2 * cy - ctrlY : cy;
                }
                cx = ox + v[0];
                cy = oy + v[1];
                s.quadratic_curve_to(ctrlX, ctrlY, cx, cy);
            } else { // 'A'
                bool large = false, sweep = false;
                // Read strictly in the order of the text: two radii, the rotation, two flags, then
                // the end point. The flags need `Flag`, because `Number` would take "01" as one
                // value.
                if (!read(3) || !sc.Flag(large) || !sc.Flag(sweep) || !sc.Number(v[3]) || !sc.Number(v[4])) return;
                cx = ox + v[3];
                cy = oy + v[4];
                s.arc_to(v[0], v[1], v[2], large, sweep, cx, cy);
            }
            // Set only after a command has been carried out, and read by S and T to see whether
            // there is a control point to mirror.
            previous = up;
        }
    }

    RenderEngineState& m_State;
    const char* m_Name;
};

// Any external entity declared stops the parser: the drawing is refused before anything
// outside the file could be read.
void EntityDecl(void* context, const xmlChar* name, int type, const xmlChar* publicId, const xmlChar* systemId,
                xmlChar* content) {
    // `_private` points to the `external` flag in `ReadSvgMemory`, which is valid for as long as
    // the parse runs.
    auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
    if (type == XML_EXTERNAL_GENERAL_PARSED_ENTITY || type == XML_EXTERNAL_GENERAL_UNPARSED_ENTITY ||
        type == XML_EXTERNAL_PARAMETER_ENTITY || systemId != nullptr) {
        *static_cast<bool*>(ctxt->_private) = true;
        Xml().StopParser(ctxt);
        return;
    }
    // Internal entities still go to libxml2's own handler, which this function replaces; otherwise
    // references to them could not be resolved.
    Xml().SAX2EntityDecl(context, name, type, publicId, systemId, content);
}

// Every recorded point can be held as a float outline point.
bool InFloatRange(const RenderEngineState& state) {
    const double limit = double(std::numeric_limits<float>::max());
    for (const Element& e : state.elements)
        for (const Path& p : e.paths)
            for (const sPoint& q : p.points)
                if (!(std::fabs(q.x) <= limit && std::fabs(q.y) <= limit)) return false;
    return true;
}

} // namespace

bool ReadSvgMemory(const char* data, size_t size, const char* name, RenderEngineState& state) {
    Walker walker(state, name);
    // The parser takes the size as an int, so anything larger has to be refused before the
    // conversion.
    if (size > size_t(0x7fffffff)) return walker.Refuse("it is too large");
    // Has to succeed before the walk, as `Xml` uses the loaded library without a check.
    const XmlCalls* xml = LoadXmlForUser();
    if (xml == nullptr) return false;
    xmlParserCtxtPtr ctxt = xml->CreateMemoryParserCtxt(data, int(size));
    if (ctxt == nullptr) return walker.Refuse("it is not an SVG drawing");
    bool external = false;
    // The flag and both handlers must be in place before `ParseDocument`, which calls them while
    // it reads.
    ctxt->_private = &external;
    ctxt->sax->entityDecl = EntityDecl;
    ctxt->sax->externalSubset = nullptr; // no external DTD, whatever the document names
    xml->CtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xml->ParseDocument(ctxt);
    // The result and the document are taken out before the context is freed. Freeing the context
    // doesn't free the document, which from here on belongs to this function.
    const bool wellFormed = ctxt->wellFormed != 0;
    xmlDocPtr doc = ctxt->myDoc;
    ctxt->myDoc = nullptr;
    xml->FreeParserCtxt(ctxt);
    bool ok;
    xmlNode* root = doc != nullptr ? xml->DocGetRootElement(doc) : nullptr;
    // Tested first, so that a parse stopped by `EntityDecl` is reported with its real cause and
    // not as damage.
    if (external)
        ok = walker.Refuse("it declares an external entity");
    else if (!wellFormed || root == nullptr)
        ok = walker.Refuse("it is damaged or not an SVG drawing");
    else if (std::strcmp(reinterpret_cast<const char*>(root->name), "svg") != 0)
        ok = walker.Refuse("it is not an SVG drawing");
    else
        ok = walker.Walk(root, 1) && (InFloatRange(state) || walker.Refuse("its coordinates are out of range"));
    // Reached after a refusal too, so the tree is freed either way; the recorded points are copies
    // and don't refer to it.
    if (doc != nullptr) xml->FreeDoc(doc);
    return ok;
}

bool ReadSvgFile(const char* fileName, RenderEngineState& state) {
    // Binary mode passes the bytes on unchanged, leaving the encoding to the XML parser.
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        comms::cLog::Warning("Can't import outlines from \"%s\": the file can't be read", fileName);
        return false;
    }
    // The extra brackets around the first argument keep the line from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadSvgMemory(text.data(), text.size(), fileName, state);
}

void ParseSvg(const char* fileName, DynArray<OneSelPoint, 15>& points, const Rct& rect) {
    RenderEngineState state;
    // After a refusal the state may be half filled, so it is dropped and `points` stays untouched.
    if (!ReadSvgFile(fileName, state)) return;
    for (const Element& e : state.elements)
        for (const Path& p : e.paths) {
            // Each path gives its points plus the first one again, so a triangle adds four and an
            // open line is closed too. Only the repeated point passes true as the last argument.
            for (const sPoint& q : p.points) AddOutlinePoint(points, q.x, q.y, true, false);
            if (!p.points.empty()) AddOutlinePoint(points, p.points[0].x, p.points[0].y, true, true);
        }
    FitOutlinesIntoRect(points, rect);
}
