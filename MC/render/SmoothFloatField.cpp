/*
 * Blurs a float grid in place by averaging each filled inner cell with its filled direct
 * neighbours.
 */
#include "MC/render/SmoothFloatField.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

bool Empty(float v) { return v <= kEmptyFieldCell; }

}  // namespace

void SmoothFloatField(float* field, int width, int height, int passes) {
    if (field == nullptr || width < 3 || height < 3 || passes < 1) return;
    const std::size_t w = std::size_t(width);
    std::vector<float> copy(w * std::size_t(height));
    for (int pass = 0; pass < passes; ++pass) {
        // Each pass reads from this snapshot; reading `field` itself would carry values already
        // smoothed into the cells to the right and below.
        std::copy(field, field + copy.size(), copy.begin());
        for (std::size_t y = 1; y + 1 < std::size_t(height); ++y) {
            for (std::size_t x = 1; x + 1 < w; ++x) {
                const std::size_t at = y * w + x;
                if (Empty(copy[at])) continue;
                float sum = copy[at];
                int count = 1;
                for (const std::size_t n : {at + 1, at - 1, at + w, at - w}) {
                    // Empty neighbours don't count in the divisor: a cell of 4 with neighbours 1
                    // and 7 and two empty ones becomes 12 / 3 = 4.
                    if (Empty(copy[n])) continue;
                    sum += copy[n];
                    ++count;
                }
                field[at] = sum / float(count);
            }
        }
    }
}
