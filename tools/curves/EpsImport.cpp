/*
 * Turns the path operators of an EPS file into outline points. `HeaderScan` picks the operator
 * names and the offset where the body starts, then `ScanBody` walks the tokens from there, keeping
 * the latest ones as operands and collecting points into one current path. A path is handed over
 * when a move starts another, when it switches between lines and curves, or when the scan ends.
 * `ParseEps` receives each path through `PathFinished`, writes it as an outline and finally fits
 * the array into the rectangle.
 */
#include "tools/curves/EpsImport.h"

#include "framework/platform/cLog.h"
#include "tools/curves/OutlineOutput.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

const char* const EPSLoader::opNoAdobe[SIZE_OP_ARRAY] = {"m", "l", "c", "h"};
const char* const EPSLoader::opAdobe[SIZE_OP_ARRAY] = {"mo", "li", "cv", "cp"};
const char* const EPSLoader::brEnd[SIZE_END_ARRAY] = {"%%PageTrailer", "%%Trailer"};

namespace {

constexpr size_t kMaxLine = 255;

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == '\0'; }

std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && Blank(line[i])) ++i;
        size_t j = i;
        while (j < line.size() && !Blank(line[j])) ++j;
        if (j > i) out.emplace_back(line, i, j - i);
        i = j;
    }
    return out;
}

bool IsEndMarker(const std::string& token) {
    for (const char* m : EPSLoader::brEnd)
        if (token == m) return true;
    return false;
}

// A number a float can't hold reads as 0, like any token that is not a number.
double Number(const std::string& token) {
    // Text without a leading number gives 0 from `strtod`. The comparison is also false for a NaN,
    // so that becomes 0 too, as does 1e39, which is above the float range.
    const double v = std::strtod(token.c_str(), nullptr);
    return std::fabs(v) <= double(std::numeric_limits<float>::max()) ? v : 0;
}

// Finds where the body starts: after "%%EndPageSetup", or at the position remembered after
// "%%EndSetup" (the file's start without one) when an end marker comes first. npos: no body.
size_t HeaderScan(const std::string& text, EPSLoader& loader) {
    size_t afterSetup = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        const size_t lineEnd = end == std::string::npos ? text.size() : end;
        // A long line is read as several lines of at most 255 characters.
        const size_t cut = lineEnd - pos > kMaxLine ? pos + kMaxLine : lineEnd;
        // An uncut line steps past its newline, while a cut one goes on at the cut: 600 characters
        // give pieces of 255, 255 and 90. The first token of each piece is tested as if it began a
        // line.
        const size_t next = cut == lineEnd ? (end == std::string::npos ? text.size() : end + 1) : cut;
        const std::vector<std::string> t = Tokens(text.substr(pos, cut - pos));
        pos = next;
        if (t.empty()) continue;
        if (t[0] == "%%Creator:" && t.size() > 1 && t[1] == "Adobe") {
            // Only the operator names change here; the scan goes on, since the start of the body
            // is still to be found.
            loader.operators.assign(EPSLoader::opAdobe, EPSLoader::opAdobe + EPSLoader::SIZE_OP_ARRAY);
            loader.Adobe = true;
        } else if (t[0] == "%%EndSetup") {
            afterSetup = pos;
        } else if (t[0] == "%%EndPageSetup") {
            return pos;
        } else if (IsEndMarker(t[0])) {
            return afterSetup;
        }
    }
    return std::string::npos;
}

} // namespace

EPSLoader::EPSLoader() : operators(opNoAdobe, opNoAdobe + SIZE_OP_ARRAY) { iInterpolate = 5; }

bool EPSLoader::InList(const std::vector<std::string>& list, const std::string& token) {
    for (const std::string& s : list)
        if (s == token) return true;
    return false;
}

// The Bernstein weights are computed in float and the sums rounded to float. The end point is
// added outside the loop, so it is p3 itself and not a sum at t near 1. With n = 5 the samples lie
// at t = 0, 0.2, 0.4, 0.6 and 0.8, then p3, six points in all; with n = 0 only p3 remains.
Path EPSLoader::curveInterpolate(sPoint p0, sPoint p1, sPoint p2, sPoint p3, int n) {
    Path path;
    const float step = n > 0 ? 1.0f / float(n) : 0.0f;
    for (int k = 0; k < n; ++k) {
        const float t = float(k) * step, u = 1.0f - t;
        const double a = double(u * u * u), b = double(3 * u * u * t), c = double(3 * u * t * t), d = double(t * t * t);
        path.points.push_back({double(float(a * p0.x + b * p1.x + c * p2.x + d * p3.x)),
                               double(float(a * p0.y + b * p1.y + c * p2.y + d * p3.y))});
    }
    path.points.push_back({double(float(p3.x)), double(float(p3.y))});
    return path;
}

bool EPSLoader::Execute(const std::string& fileName, int steps) {
    // The step count is static, so it is shared by all loaders, and constructing another one sets
    // it back to 5.
    iInterpolate = steps;
    m_FoundBody = false;
    m_TooManyPoints = false;
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return true;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t start = HeaderScan(text, *this);
    if (start == std::string::npos) return true;
    m_FoundBody = true;
    ScanBody(text, start);
    return true;
}

void EPSLoader::ScanBody(const std::string& text, size_t start) {
    Path path;
    sPoint current, lastMove;
    std::string previousOp;
    // Operands are read back from the tokens before the operator; only the last six can be.
    std::vector<std::string> history;
    // Counts back from the newest token, 1 being the last. For "10 20 m" operand(2) is 10 and
    // operand(1) is 20. The caller must have checked that the history is that long.
    auto operand = [&](int back) { return Number(history[history.size() - size_t(back)]); };
    // A finished path's points move out of the scan (to the list or to `PathFinished`); the
    // path goes on with its flags.
    size_t stored = 0;
    auto store = [&]() {
        stored += path.points.size();
        // Moving the path takes its points but copies the two flags, which is why they survive.
        // The clear that follows gives the moved-from vector a known empty state.
        Path done = std::move(path);
        path.points.clear();
        if (PathFinished) {
            PathFinished(done);
        } else {
            paths.push_back(std::move(done));
        }
    };
    // Splits the path where lines and curves meet. The current point ends the old run and also
    // starts the new one, so the two still touch.
    auto restartAtCurrent = [&]() {
        path.points.push_back(current);
        store();
        path.points.clear();
        path.points.push_back(current);
    };

    size_t i = start;
    while (i < text.size()) {
        while (i < text.size() && Blank(text[i])) ++i;
        size_t j = i;
        while (j < text.size() && !Blank(text[j])) ++j;
        if (j == i) break;
        const std::string token = text.substr(i, j - i);
        i = j;
        if (IsEndMarker(token)) break;
        const size_t have = history.size();
        // The points gathered for a clip are dropped instead of being stored as an outline.
        if (Adobe && token == "clp") {
            path.points.clear();
        } else if (token == operators[0]) {
            if (have >= 2) {
                // A path is stored late, when the next move arrives, so a close operator can still
                // mark it. A lone point makes no outline and is discarded.
                if (path.points.size() >= 2) store();
                path.points.clear();
                path.ResetClose();
                path.SetLine();
                current = lastMove = {operand(2), operand(1)};
                path.points.push_back(current);
            }
            previousOp = token;
        } else if (token == operators[1]) {
            if (have >= 2) {
                if (path.IsCurve()) restartAtCurrent();
                path.SetLine();
                current = {operand(2), operand(1)};
                path.points.push_back(current);
            }
            previousOp = token;
        } else if (token == operators[2]) {
            if (have >= 6) {
                // A curve straight after a move stays in the path the move began. After a line the
                // run is split first, so no run mixes both kinds.
                if (!path.IsCurve() && previousOp != operators[0]) restartAtCurrent();
                path.SetCurve();
                const sPoint p1{operand(6), operand(5)}, p2{operand(4), operand(3)}, p3{operand(2), operand(1)};
                // Adds `iInterpolate` + 1 points, 21 at the 20 steps `ParseEps` asks for,
                // beginning with the current point.
                const Path run = curveInterpolate(current, p1, p2, p3, iInterpolate);
                path.points.insert(path.points.end(), run.points.begin(), run.points.end());
                current = p3;
            }
            previousOp = token;
        } else if (token == operators[3]) {
            if (!path.points.empty()) {
                const sPoint& a = path.points.front();
                const sPoint& b = path.points.back();
                // With plain operators an open path gets its starting point appended, so a square
                // drawn with three lines ends up with five points. With the Adobe names only the
                // flag is set.
                if (!Adobe && (a.x != b.x || a.y != b.y)) path.points.push_back(lastMove);
                path.SetClose();
            }
            previousOp = token;
        }
        // The operator itself joins the history after it has been handled, so operand(1) is the
        // token before it. Six entries are enough for the three points of a curve.
        history.push_back(token);
        if (history.size() > 6) history.erase(history.begin());
        // Checked after each token, so the total can pass the limit by no more than one operator's
        // points. Leaving here does not store the current path, but earlier ones have already been
        // handed over.
        if (stored + path.points.size() > kMaxOutlinePoints) {
            m_TooManyPoints = true;
            return;
        }
    }
    if (path.points.size() >= 2) store();
}

void ParseEps(const char* fileName, DynArray<OneSelPoint, 15>& points, const Rct& rect) {
    EPSLoader loader;
    // Marks where this call's points begin, so a refused file removes just those and leaves the
    // caller's earlier outlines alone.
    const int before = points.NValues;
    // Each path becomes outline points as soon as it is finished and is let go then, so the
    // file's points are never held twice.
    loader.PathFinished = [&points](Path& p) {
        for (size_t k = 0; k < p.points.size(); ++k)
            AddOutlinePoint(points, p.points[k].x, p.points[k].y, true, k + 1 == p.points.size());
    };
    loader.Execute(fileName, 20);
    if (loader.TooManyPoints()) {
        points.Del(before, points.NValues - before);
        comms::cLog::Warning("Can't import outlines from \"%s\": it holds more than %zu points", fileName,
                             kMaxOutlinePoints);
        return;
    }
    if (!loader.FoundBody()) comms::cLog::Warning("Can't import outlines from \"%s\": it is not a readable EPS file", fileName);
    // The fit covers the whole array, so outlines that were there before the import are scaled and
    // moved along with the new ones.
    FitOutlinesIntoRect(points, rect);
}
