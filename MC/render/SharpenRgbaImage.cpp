// Sharpening of the small shader picture: each inner pixel pushed away from the alpha-weighted
// average of its four neighbours, in place and in row order.
#include "MC/render/ShaderPreviews.h"

#include "framework/images/cImage.h"

#include <algorithm>

void SharpenRgbaImage(comms::cImage& image) {
    const int w = image.GetWidth(), h = image.GetHeight();
    unsigned char* px = image.GetPixels(0);
    if (px == nullptr || w < 3 || h < 3) return;
    auto at = [&](int x, int y) { return px + 4 * (static_cast<size_t>(y) * w + x); };
    for (int y = 1; y < h - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            const unsigned char* n[4] = {at(x - 1, y), at(x + 1, y), at(x, y + 1), at(x, y - 1)};
            float sum[4] = {0, 0, 0, 0};
            for (const unsigned char* q : n) {
                for (int c = 0; c < 4; ++c) sum[c] += q[c];
            }
            if (sum[3] > 0) {
                const float k = 255 / sum[3];
                for (float& s : sum) s *= k;
            }
            unsigned char* own = at(x, y);
            for (int c = 0; c < 3; ++c) own[c] = static_cast<unsigned char>(std::clamp(2.0f * own[c] - sum[c], 0.0f, 255.0f));
            own[3] = static_cast<unsigned char>(std::clamp(sum[3], 0.0f, 255.0f));
        }
    }
}
