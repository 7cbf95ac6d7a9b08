// The signed selection buffer: every cell's distance to the outline, positive inside by the
// even-odd count of the edges above it. A column table makes the inside test cheap, clusters of
// edges (long edges alone, short ones by hexagon cells of 48 pixels) are rejected whole by a
// bit-pattern square root, and a shuffle keeps neighbouring edges apart in the lists.
#include "paint/brush/OutlineEdges.h"
#include "paint/brush/PenProfiles.h"
#include "paint/brush/SelectionBuffers.h"

#include "framework/core/cMath.h"
#include "framework/platform/KeyState.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

/// One outline edge in grid coordinates, left end first.
struct dCalcSeg {
    float x1, y1, x2, y2;
    float mx, my;
    float ux, uy;
    float len;
    float reach;
    float slope;
};

/// A group of edges rejected together when its circle lies farther than the best distance.
struct dCalcSuperSeg {
    float cx = 0, cy = 0, radius = 0;
    std::vector<dCalcSeg> Segs;
};

namespace dcalc {

// Working state of one build (main thread only; the parallel passes only read it).
std::vector<dCalcSeg> Seg;
std::vector<dCalcSuperSeg> Sup;
/// The edges spanning each grid column.
std::vector<std::vector<int>> seghash;
float* buf = nullptr;
std::vector<float> buf2;
int Lx = 0, Ly = 0;

// Square root read off the float's bit pattern: cheap, within a few percent.
float ApproxSqrt(float v) {
    int bits;
    std::memcpy(&bits, &v, 4);
    bits = ((bits - 0x800000) >> 1) + 0x20000000;
    float r;
    std::memcpy(&r, &bits, 4);
    return r;
}

float FastGetPointToLineDist2D(float px, float py, const dCalcSeg& s) {
    const float dx = px - s.x1, dy = py - s.y1;
    const float t = dx * s.ux + dy * s.uy;
    if (t < 0) return std::sqrt(dx * dx + dy * dy);
    if (t > s.len) {
        const float ex = px - s.x2, ey = py - s.y2;
        return std::sqrt(ex * ex + ey * ey);
    }
    return std::fabs(dx * s.uy - dy * s.ux);
}

void CalcDistSup(int i) {
    const int x = i % Lx, y = i / Lx;
    const float px = float(x), py = float(y);
    int above = 0;
    if (x < int(seghash.size()))
        for (int e : seghash[x]) {
            const dCalcSeg& s = Seg[e];
            if (py > (px - s.x1) * s.slope + s.y1) ++above;
        }
    float d = FLT_MAX;
    for (int c = 0; c < int(Sup.size()); ++c) {
        const dCalcSuperSeg& g = Sup[c];
        const float gx = px - g.cx, gy = py - g.cy;
        if (ApproxSqrt(gx * gx + gy * gy) - g.radius >= d) continue;
        for (int k = 0; k < int(g.Segs.size()); ++k) {
            const dCalcSeg& s = g.Segs[k];
            const float sx = px - s.mx, sy = py - s.my;
            if (ApproxSqrt(sx * sx + sy * sy) - s.reach >= d) continue;
            d = std::min(d, FastGetPointToLineDist2D(px, py, s));
        }
    }
    buf[i] = (above & 1) ? d : -d;
}

void CalcSmooth(int i) {
    const float v = buf[i];
    buf2[i] = v;
    const int x = i % Lx, y = i / Lx;
    if (!(v > 1) || x == 0 || y == 0 || x == Lx - 1 || y == Ly - 1) return;
    const float k = std::min((v - 1) * 0.25f, 1.f);
    const float a = (buf[i - 1] + buf[i + 1] + buf[i - Lx] + buf[i + Lx]) * 0.25f;
    buf2[i] = v * (1 - k) + a * k;
}

// Runs body(i) for every cell, a row per task.
template <class F>
void ForEachCell(F body) {
    tbb::parallel_for(tbb::blocked_range<int>(0, Ly), [&](const tbb::blocked_range<int>& rows) {
        for (int y = rows.begin(); y < rows.end(); ++y)
            for (int x = 0; x < Lx; ++x) body(x + y * Lx);
    });
}

void CollectEdges(const DynArray<OneSelPoint, 15>& points, int x0, int y0) {
    Seg.clear();
    ForEachOutlineEdge(points, false, x0, y0, [](float x1, float y1, float x2, float y2) {
        dCalcSeg s;
        s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2;
        s.mx = (x1 + x2) / 2, s.my = (y1 + y2) / 2;
        const float dx = x2 - x1, dy = y2 - y1, l = std::sqrt(dx * dx + dy * dy);
        s.ux = l > 0 ? dx / l : 0;
        s.uy = l > 0 ? dy / l : 0;
        s.len = l > 0 ? l : 1;
        s.reach = s.len / 1.8f;
        s.slope = x2 > x1 ? dy / dx : 0;
        Seg.push_back(s);
    });
    const int n = int(Seg.size());
    for (int k = 0; k < n; ++k) {
        const int i = int(std::floor(comms::cMath::Rand01() * 32768 + 0.5f)) % n;
        const int j = int(std::floor(comms::cMath::Rand01() * 32768 + 0.5f)) % n;
        if (i != j) std::swap(Seg[i], Seg[j]);
    }
}

void HashColumns() {
    seghash.assign(size_t(Lx) + 1, {});
    for (int e = 0; e < int(Seg.size()); ++e) {
        const dCalcSeg& s = Seg[e];
        const int last = int(std::min(std::floor(s.x2), float(Lx)));
        for (int c = int(std::max(std::floor(s.x1) + 1, 0.f)); c <= last; ++c) seghash[c].push_back(e);
    }
}

void BuildClusters() {
    Sup.clear();
    std::map<std::pair<int, int>, int> byHex;  // hexagon cell -> cluster, in order of first use
    for (int e = 0; e < int(Seg.size()); ++e) {
        const dCalcSeg& s = Seg[e];
        if (s.reach >= 8) {
            dCalcSuperSeg g;
            g.cx = s.mx, g.cy = s.my, g.radius = s.reach;
            g.Segs.push_back(s);
            Sup.push_back(g);
            continue;
        }
        int col, row;
        PointToHex(s.x1, s.y1, 48, col, row);
        const auto it = byHex.emplace(std::make_pair(col, row), int(Sup.size())).first;
        if (it->second == int(Sup.size())) Sup.push_back(dCalcSuperSeg());
        Sup[it->second].Segs.push_back(s);
    }
    for (int c = 0; c < int(Sup.size()); ++c) {
        dCalcSuperSeg& g = Sup[c];
        if (g.radius > 0) continue;  // a long edge's own cluster
        float sx = 0, sy = 0;
        for (int k = 0; k < int(g.Segs.size()); ++k) sx += g.Segs[k].mx, sy += g.Segs[k].my;
        g.cx = sx / int(g.Segs.size()), g.cy = sy / int(g.Segs.size());
        float r2 = 0;
        for (int k = 0; k < int(g.Segs.size()); ++k) {
            const dCalcSeg& s = g.Segs[k];
            r2 = std::max({r2, (s.x1 - g.cx) * (s.x1 - g.cx) + (s.y1 - g.cy) * (s.y1 - g.cy),
                           (s.x2 - g.cx) * (s.x2 - g.cx) + (s.y2 - g.cy) * (s.y2 - g.cy)});
        }
        g.radius = 1.01f * std::sqrt(r2);
    }
}

} // namespace dcalc

void CurveBuffer::CreateSignedCurveBuffer(DynArray<OneSelPoint, 15>& points, bool) {
    Outside = -100000;
    Clear();
    if (points.NValues < 3) return;
    int minx, miny, maxx, maxy;
    OutlineBounds(points, false, minx, miny, maxx, maxy);
    if (!GridFits((long long)maxx - minx + 128, (long long)maxy - miny + 128)) return;
    X0 = minx - 64;
    Y0 = miny - 64;
    W = maxx - minx + 128;
    H = maxy - miny + 128;
    Data.assign(size_t(W) * H, 0.f);
    dcalc::buf = Data.data();
    dcalc::Lx = W;
    dcalc::Ly = H;
    dcalc::CollectEdges(points, X0, Y0);
    dcalc::HashColumns();
    dcalc::BuildClusters();
    dcalc::ForEachCell(dcalc::CalcDistSup);
    dcalc::buf2.assign(Data.size(), 0.f);
    for (int pass = 0; pass < 16; ++pass) {
        dcalc::ForEachCell(dcalc::CalcSmooth);
        Data = dcalc::buf2;
        dcalc::buf = Data.data();
    }
    dcalc::buf2.clear();
    dcalc::buf2.shrink_to_fit();
    if (_KEY(32)) SaveFloatBuff(Data.data(), W, H, 0.05f, 0, "temp/lay3.bmp");
}
