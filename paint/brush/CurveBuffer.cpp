// The unsigned selection buffer: column crossings of the outline paired into inside runs, the
// row pass on the exchanged outline, and the relaxation that rounds the distances off.
#include "paint/brush/OutlineEdges.h"
#include "paint/brush/SelectionBuffers.h"

#include "framework/images/cImage.h"
#include "framework/render/RgbaImages.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The crossings of the outline with the grid columns, and the inside runs between their pairs.
// Columns beyond the grid are dropped: an outline left of the grid is clipped at its edge.
void FillColumns(CurveBuffer& b, const DynArray<OneSelPoint, 15>& points, bool swap) {
    // Gathered per column because the edges arrive in outline order, while the pairing below needs
    // every crossing of a column at once.
    std::vector<std::vector<float>> crossings(b.W);
    ForEachOutlineEdge(points, swap, b.X0, b.Y0, [&](float x1, float y1, float x2, float y2) {
        const double a = double(x1) - 0.001, e = double(x2) - 0.001;
        const float first = std::max(0.f, std::ceil(x1));
        if (first >= float(b.W)) return;
        // A column counts only when x1 <= c < x2, so where two edges meet exactly on a column
        // while running on across it, the point is counted once and the crossings still pair up.
        // The same test keeps e - a above zero in the division.
        for (int c = int(first); c < x2 && c < b.W; ++c)
            crossings[c].push_back(float(y1 + (c - a) * (y2 - y1) / (e - a)));
    });
    // Each column writes only its own cells.
    tbb::parallel_for(tbb::blocked_range<int>(0, b.W), [&](const tbb::blocked_range<int>& cols) {
        for (int c = cols.begin(); c < cols.end(); ++c) {
            std::vector<float>& col = crossings[c];
            std::sort(col.begin(), col.end());
            // Sorted crossings alternate between entering and leaving the outline, so the runs are
            // 0-1, 2-3 and so on; a last crossing without a partner is ignored.
            for (size_t k = 0; k + 1 < col.size(); k += 2) {
                const float ya = col[k], yb = col[k + 1];
                const float top = std::max(0.f, std::floor(ya));
                if (top >= float(b.H)) continue;
                // A cell gets the distance along the column to the nearer end of its run. With ya
                // = 2.5 and yb = 6.2, rows 2 to 6 get 0, 0.5, 1.5, 1.2 and 0.2; row 2 lies before
                // the crossing and its -0.5 is clamped to 0.
                for (int r = int(top); r < yb && r < b.H; ++r)
                    b.Data[c + size_t(r) * b.W] = std::max(0.f, std::min(r - ya, yb - r));
            }
        }
    });
}

// The inner call passes `full` as false, so the recursion goes one level deep. Too few points or a
// refused grid size leave the buffer empty, and every lookup then gives `Outside`, here 0.
void Build(CurveBuffer& b, DynArray<OneSelPoint, 15>& points, bool full, bool swap) {
    b.Clear();
    b.Outside = 0;
    if (points.NValues < 3) return;
    int minx, miny, maxx, maxy;
    OutlineBounds(points, swap, minx, miny, maxx, maxy);
    const int x0 = (minx < 0 || miny < 0) ? 0 : minx;
    // The sizes are computed in 64 bits so that extreme coordinates cannot overflow before the
    // check.
    if (!GridFits((long long)maxx - x0 + 4, (long long)maxy - miny + 4)) return;
    b.X0 = x0 - 2;
    // The margin leaves a border around the outline: miny = 10 and maxy = 20 give Y0 = 8 and H =
    // 14, rows 8 to 21.
    b.Y0 = miny - 2;
    b.W = maxx - x0 + 4;
    b.H = maxy - miny + 4;
    b.Data.assign(size_t(b.W) * b.H, 0.f);
    FillColumns(b, points, swap);
    if (!full) return;
    CurveBuffer rows;
    Build(rows, points, false, !swap);
    tbb::parallel_for(tbb::blocked_range<int>(0, b.H), [&](const tbb::blocked_range<int>& lines) {
        for (int j = lines.begin(); j < lines.end(); ++j)
            for (int i = 0; i < b.W; ++i) {
                float& v = b.Data[i + size_t(j) * b.W];
                // `rows` was built with the axes exchanged, so its x is this buffer's y. The
                // smaller of the two distances stays.
                v = std::min(v, rows.GetIDist(b.Y0 + j, b.X0 + i));
            }
    });
    // The relaxation runs in place, row after row: each row sees the rows above it relaxed.
    for (int pass = 0; pass < 7; ++pass) {
        bool changed = false;
        // Border cells are skipped because the 3 x 3 neighbourhood must stay within the grid.
        for (int j = 1; j < b.H - 1; ++j)
            for (int i = 1; i < b.W - 1; ++i) {
                float m = 10000;
                for (int dj = -1; dj <= 1; ++dj)
                    for (int di = -1; di <= 1; ++di) m = std::min(m, b.Data[i + di + size_t(j + dj) * b.W]);
                float& v = b.Data[i + size_t(j) * b.W];
                // A cell may exceed its lowest neighbour by about one diagonal step: 5 beside a 0
                // becomes 1.4. The limit lies just above the new value, so a lowered cell does not
                // trigger again for the same neighbour.
                if (v > m + 1.41f) {
                    v = m + 1.4f;
                    changed = true;
                }
            }
        if (!changed) break;
    }
}

} // namespace

// Zero W and H make every lookup miss before `Data` is indexed. `Outside` is left as it was.
void CurveBuffer::Clear() {
    Data.clear();
    Data.shrink_to_fit();
    X0 = Y0 = W = H = 0;
}

float CurveBuffer::GetIDist(int x, int y) const {
    const long long i = (long long)x - X0, j = (long long)y - Y0;
    if (i < 0 || i >= W || j < 0 || j >= H) return Outside;
    return Data[size_t(i) + size_t(j) * W];
}

float CurveBuffer::GetDist(float x, float y) const {
    const float fi = std::floor(x), fj = std::floor(y);
    // Written as a negated test so that NaN also ends here; the bound keeps the conversion to int
    // and the i + 1 below in range.
    if (!(std::fabs(fi) < 1e9f && std::fabs(fj) < 1e9f)) return Outside;
    const int i = int(fi), j = int(fj);
    const float fx = x - fi, fy = y - fj;
    const float c00 = GetIDist(i, j), c10 = GetIDist(i + 1, j), c01 = GetIDist(i, j + 1), c11 = GetIDist(i + 1, j + 1);
    // Bilinear blend of the four surrounding cells; with c00 = c01 = 1, c10 = c11 = 3 and fx = 0.5
    // it gives 2 for any fy.
    return c00 + (c10 - c00) * fx + (c01 - c00) * fy + (c11 + c00 - c10 - c01) * fx * fy;
}

void CurveBuffer::CreateCurveBuffer(DynArray<OneSelPoint, 15>& points, bool full) { Build(*this, points, full, false); }

// Writes the magnitude of scale * value + offset as opaque grey, with the lowest byte set to full
// for negatives: -0.5 at scale 1 and offset 0 becomes 0xFF7F7FFF. NaN comes out white.
bool SaveFloatBuff(const float* values, int w, int h, float scale, float offset, const char* path) {
    comms::cImage image;
    if (values == nullptr || w <= 0 || h <= 0 || !CreateRgbaImage(image, w, h)) return false;
    unsigned* out = reinterpret_cast<unsigned*>(image.GetPixels());
    for (int i = 0; i < w * h; ++i) {
        const float c = (scale * values[i] + offset) * 255;
        const float a = std::fabs(c);
        const unsigned g = a > 255 || !(a == a) ? 255u : unsigned(a);
        unsigned word = 0xFF000000u | g << 16 | g << 8 | g;
        if (c < 0) word |= 0xFFu;
        out[i] = word;
    }
    return SaveRgbaImage(image, path);
}
