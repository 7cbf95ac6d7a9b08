// The silhouette distance field: crossings of the 127.5 threshold are found along each row and
// column, grown outwards one pixel per round, and the two directions are combined.
#include "MC/sculpt/Sketch.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Marks a pixel that no crossing has reached. A line without a crossing keeps it to the end, and
// the tests below compare with it exactly.
constexpr float kUnset = std::numeric_limits<float>::max();

// One direction: `count` lines of `length` pixels, pixel (line, i) at line * lineStep + i * step.
void LineDistances(const unsigned int* pixels, int count, int length, int lineStep, int step, std::vector<float>& out) {
    auto value = [&](int at) { return static_cast<float>((pixels[at] >> 8) & 0xFF); };
    std::vector<int> front, next;
    for (int line = 0; line < count; ++line) {
        for (int i = 0; i + 1 < length; ++i) {
            const int a = line * lineStep + i * step, b = a + step;
            const float pa = value(a), pb = value(b);
            // The values are whole numbers, so none equals 127.5. Two pixels on different sides
            // therefore differ by at least 1, and the division by `span` never meets zero.
            if ((pa >= 127.5f) == (pb >= 127.5f)) continue;
            const float span = std::fabs(pb - pa);
            // With pa = 100 and pb = 200 the span is 100, so a gets -0.275 and b gets 0.725, one
            // pixel apart around the crossing. A pixel between two crossings is written twice and
            // keeps the later value.
            out[a] = (pa - 127.5f) / span;
            out[b] = (pb - 127.5f) / span;
            front.push_back(line * length + i);
            front.push_back(line * length + i + 1);
        }
    }
    while (!front.empty()) {
        for (int f : front) {
            const int line = f / length, i = f % length;
            const float v = out[line * lineStep + i * step];
            // Growing away from zero keeps the sign, so a pixel stays on the side of the crossing
            // it was reached from.
            const float grown = v >= 0 ? v + 1 : v - 1;
            for (int j : {i - 1, i + 1}) {
                if (j < 0 || j >= length) continue;
                float& slot = out[line * lineStep + j * step];
                // Each round moves one pixel, so the first value to arrive comes from the crossing
                // fewest steps away. Filling a pixel only once also makes the loop end.
                if (slot != kUnset) continue;
                slot = grown;
                next.push_back(line * length + j);
            }
        }
        front.swap(next);
        next.clear();
    }
}

} // namespace

void CreateDistanceField(const unsigned int* pixels, int w, int h, float* out, float sx, float sy) {
    if (pixels == nullptr || w <= 0 || h <= 0) return;
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::vector<float> rows(n, kUnset), columns(n, kUnset);
    LineDistances(pixels, h, w, w, 1, rows);
    LineDistances(pixels, w, h, 1, w, columns);
    for (size_t i = 0; i < n; ++i) {
        const bool hasRow = rows[i] != kUnset, hasColumn = columns[i] != kUnset;
        const float a = hasRow ? rows[i] * sx : 0, b = hasColumn ? columns[i] * sy : 0;
        if (hasRow && hasColumn) {
            // Treats a and b as the distances to a straight edge along the two axes and returns
            // the perpendicular distance with the sign of a: 3 and 4 give 12 / 5 = 2.4.
            const float length = std::sqrt(a * a + b * b);
            out[i] = length > 0 ? a * std::fabs(b) / length : 0;
        } else if (hasRow) {
            out[i] = a;
        } else if (hasColumn) {
            out[i] = b;
        } else {
            out[i] = -1000000;
        }
    }
}
