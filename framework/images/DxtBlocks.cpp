/*
 * Encodes pixel blocks into 64-bit colour and alpha blocks, decodes them, and flips compressed
 * slices without decoding. Each encoder finds the block's extremes, derives two endpoints with the
 * first one greater, and gives every pixel the index of a palette entry on the scale between them.
 * Pixel (x, y) has its colour index at bit 8y + 2x of the index word and its Dxt5 alpha index at
 * bit 16 + 12y + 3x, whatever the block size. Rows therefore sit at fixed positions, which lets
 * `FlipBlock` reorder them by moving bits.
 */
#include "framework/images/DxtBlocks.h"

#include <algorithm>
#include <cstring>

namespace comms {

namespace {

// Assembles the bytes lowest first whatever the machine's byte order, so bit offsets in the value
// match those the encoders use.
uint64_t Load64(const unsigned char* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; i--) v = v << 8 | p[i];
    return v;
}

void Store64(unsigned char* p, uint64_t v) {
    for (int i = 0; i < 8; i++) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

int To565(const int c[3]) { return (c[0] >> 3) << 11 | (c[1] >> 2) << 5 | (c[2] >> 3); }

// The dropped low bits come back as zeros, so a full 5-bit channel decodes to 31 << 3 = 248, not
// 255.
void From565(int v, int c[3]) {
    c[0] = (v >> 11 & 31) << 3;
    c[1] = (v >> 5 & 63) << 2;
    c[2] = (v & 31) << 3;
}

// Flips the pixel rows inside a block whose level is `height` pixels high.
void FlipBlock(unsigned char* block, cFormat::Enum format, int height) {
    // Dxt3 and Dxt5 blocks put 8 bytes of alpha before the colour part. In the colour part, bytes
    // 4 to 7 hold one pixel row of indices each.
    unsigned char* colour = format == cFormat::Dxt1 ? block : block + 8;
    if (height >= 4) {
        std::swap(colour[4], colour[7]);
        std::swap(colour[5], colour[6]);
    } else {
        std::swap(colour[4], colour[5]);
    }
    if (format == cFormat::Dxt3) {
        if (height >= 4) {
            // Dxt3 alpha takes two bytes per row (4 bits a pixel), so rows are exchanged as byte
            // pairs.
            std::swap(block[0], block[6]);
            std::swap(block[1], block[7]);
            std::swap(block[2], block[4]);
            std::swap(block[3], block[5]);
        } else {
            std::swap(block[0], block[2]);
            std::swap(block[1], block[3]);
        }
    } else if (format == cFormat::Dxt5) {
        // A Dxt5 alpha row is 12 bits and straddles byte boundaries, so the rows are rearranged in
        // a 64-bit value. The two endpoint bytes stay as they are.
        const uint64_t v = Load64(block);
        uint64_t rows[4];
        for (int r = 0; r < 4; r++) rows[r] = v >> (16 + 12 * r) & 0xfff;
        uint64_t out = v & 0xffff;
        const int order4[4] = {3, 2, 1, 0};
        for (int r = 0; r < 4; r++) {
            // Level heights 2 and 3 exchange the first two rows; the rest carry no pixels.
            const uint64_t row = height >= 4 ? rows[order4[r]] : r < 2 ? rows[1 - r] : 0;
            out |= row << (16 + 12 * r);
        }
        Store64(block, out);
    }
}

} // namespace

uint64_t EncodeDXTColorBlock(int w, int h, int step, int stride, const unsigned char* pixels) {
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            const unsigned char* p = pixels + y * stride + x * step;
            for (int c = 0; c < 3; c++) {
                lo[c] = std::min(lo[c], static_cast<int>(p[c]));
                hi[c] = std::max(hi[c], static_cast<int>(p[c]));
            }
        }
    }
    const int range[3] = {hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]};
    // The channel with the widest range drives the fit; ties go to the lower channel number.
    const int principal = range[0] >= range[1] && range[0] >= range[2] ? 0 : range[1] >= range[2] ? 1 : 2;
    int a[3], b[3];
    a[principal] = hi[principal];
    b[principal] = lo[principal];
    for (int c = 0; c < 3; c++) {
        if (c == principal) continue;
        // A constant channel needs no fit. Past this point the principal range is at least this
        // channel's nonzero range, which keeps the divisor `d` below from being zero.
        if (lo[c] == hi[c]) {
            a[c] = b[c] = lo[c];
            continue;
        }
        // Least-squares line of the channel against the principal one, in wrapping 32-bit
        // arithmetic as the block format's reference encoder does.
        uint32_t n = 0, sp = 0, sq = 0, sc = 0, sr = 0;
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) {
                const unsigned char* p = pixels + y * stride + x * step;
                const uint32_t pv = p[principal], cv = p[c];
                n++;
                sp += pv;
                sq += pv * pv;
                sc += cv;
                sr += cv * pv;
            }
        }
        const int32_t d = static_cast<int32_t>(n * sq - sp * sp);
        const uint32_t s = n * sr - sp * sc;
        const uint32_t i = sq * sc - sp * sr;
        // The fitted line is evaluated at the principal channel's two extremes. Two pixels with
        // principal 0 and 100 and channel 80 and 30 give d = 10000, s = -5000 and i = 800000,
        // hence va = 30 and vb = 80.
        const int32_t va = static_cast<int32_t>(i + s * static_cast<uint32_t>(a[principal])) / d;
        const int32_t vb = static_cast<int32_t>(i + s * static_cast<uint32_t>(b[principal])) / d;
        // The fitted line can leave the byte range at its ends.
        a[c] = std::clamp(va, 0, 255);
        b[c] = std::clamp(vb, 0, 255);
    }
    int palette[4][3];
    for (int c = 0; c < 3; c++) {
        palette[0][c] = a[c];
        palette[1][c] = b[c];
        palette[2][c] = (2 * a[c] + b[c]) / 3;
        palette[3][c] = (a[c] + 2 * b[c]) / 3;
    }
    uint32_t indices = 0;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            const unsigned char* p = pixels + y * stride + x * step;
            int best = 0, bestDistance = 1 << 30;
            for (int k = 0; k < 4; k++) {
                int distance = 0;
                for (int c = 0; c < 3; c++) distance += (p[c] - palette[k][c]) * (p[c] - palette[k][c]);
                // The strict comparison keeps the lowest index on a tie. Distances use the 8-bit
                // endpoints, before their reduction to 5:6:5.
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = k;
                }
            }
            indices |= static_cast<uint32_t>(best) << (8 * y + 2 * x);
        }
    }
    uint32_t c0 = static_cast<uint32_t>(To565(a)), c1 = static_cast<uint32_t>(To565(b));
    // Equal endpoints would select the three-colour mode in Dxt1. Setting the lowest green bit in
    // one and clearing it in the other makes c0 greater by 32.
    if (c0 == c1) {
        c0 |= 0x20;
        c1 &= ~0x20u;
    } else if (c0 < c1) {
        // A channel that falls while the principal one rises can leave c0 smaller. After the swap,
        // flipping the low bit of every index exchanges 0 with 1 and 2 with 3, so each pixel keeps
        // its colour.
        std::swap(c0, c1);
        indices ^= 0x55555555u;
    }
    return c0 | c1 << 16 | static_cast<uint64_t>(indices) << 32;
}

uint64_t EncodeGrayDXTColorBlock(int w, int h, int step, int stride, const unsigned char* pixels) {
    int m = 255, M = 0;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            const int v = pixels[y * stride + x * step];
            m = std::min(m, v);
            M = std::max(M, v);
        }
    }
    // Rounds 0-255 to the 5-bit range: 100 gives 6231 / 510 = 12, and 255 gives 31.
    auto q = [](int v) { return (62 * v + 31) / 510; };
    int hi = q(M), lo = q(m), r;
    if (hi != lo) {
        r = M - m;
    } else if (hi > 30) {
        lo = hi - 1;
        m--;
        r = M - m;
    } else {
        hi = hi + 1;
        M++;
        r = M - m;
    }
    // Green has 6 bits, so the 5-bit level is doubled there by shifting 6 instead of 5.
    const uint32_t c0 = static_cast<uint32_t>(hi << 11 | hi << 6 | hi);
    const uint32_t c1 = static_cast<uint32_t>(lo << 11 | lo << 6 | lo);
    // `t` counts thirds upward from the minimum, while the format stores the endpoints as 0 (high)
    // and 1 (low) and the blends as 2 and 3.
    static const int kIndex[4] = {1, 3, 2, 0};
    uint32_t indices = 0;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            const int t = ((pixels[y * stride + x * step] - m) * 3 + r / 2) / r;
            indices |= static_cast<uint32_t>(kIndex[std::clamp(t, 0, 3)]) << (8 * y + 2 * x);
        }
    }
    return c0 | c1 << 16 | static_cast<uint64_t>(indices) << 32;
}

uint64_t EncodeDXT5AlphaBlock(int w, int h, int step, int stride, const unsigned char* alpha) {
    int m = 255, M = 0;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            const int v = alpha[y * stride + x * step];
            m = std::min(m, v);
            M = std::max(M, v);
        }
    }
    int a0, a1, r;
    // A flat block still needs a0 > a1 and a nonzero `r`. The true value stays an exact endpoint:
    // 255 becomes a0 (t = 7, index 0), any other value a1 (t = 0, index 1).
    if (M == m) {
        if (M == 255) {
            a0 = 255;
            a1 = 254;
            m = 254;
        } else {
            a0 = M + 1;
            a1 = M;
        }
        r = 1;
    } else {
        a0 = M;
        a1 = m;
        r = M - m;
    }
    // Maps sevenths above the minimum to format indices. With extremes 10 and 80, alpha 40 gives t
    // = (210 + 35) / 70 = 3 and index 5, which decodes to (3 * 80 + 4 * 10) / 7 = 40.
    static const int kIndex[8] = {1, 7, 6, 5, 4, 3, 2, 0};
    uint64_t bits = static_cast<uint64_t>(a0) | static_cast<uint64_t>(a1) << 8;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            const int t = ((alpha[y * stride + x * step] - m) * 7 + r / 2) / r;
            bits |= static_cast<uint64_t>(kIndex[std::clamp(t, 0, 7)]) << (16 + 12 * y + 3 * x);
        }
    }
    return bits;
}

void DecodeDXTBlock(const unsigned char* block, cFormat::Enum format, int w, int h, unsigned char* out, int stride) {
    const int channels = format == cFormat::Dxt1 ? 3 : 4;
    const unsigned char* colour = format == cFormat::Dxt1 ? block : block + 8;
    const int c0 = colour[0] | colour[1] << 8, c1 = colour[2] | colour[3] << 8;
    int palette[4][3];
    From565(c0, palette[0]);
    From565(c1, palette[1]);
    for (int c = 0; c < 3; c++) {
        // Only Dxt1 lets the endpoint order choose the mode; c0 <= c1 there means three colours
        // plus black. Dxt3 and Dxt5 colour is read as four colours in either order.
        if (c0 > c1 || format != cFormat::Dxt1) {
            palette[2][c] = (2 * palette[0][c] + palette[1][c] + 1) / 3;
            palette[3][c] = (palette[0][c] + 2 * palette[1][c] + 1) / 3;
        } else {
            palette[2][c] = (palette[0][c] + palette[1][c] + 1) / 2;
            palette[3][c] = 0;
        }
    }
    const uint32_t indices = colour[4] | colour[5] << 8 | colour[6] << 16 | static_cast<uint32_t>(colour[7]) << 24;
    int alphas[8] = {};
    const uint64_t alphaBits = Load64(block);
    if (format == cFormat::Dxt5) {
        const int a0 = block[0], a1 = block[1];
        alphas[0] = a0;
        alphas[1] = a1;
        // The order of the alpha endpoints picks eight interpolated values, or six plus exact 0
        // and 255. For example, 0 and 255 give 51, 102, 153 and 204 as entries 2 to 5.
        if (a0 > a1) {
            for (int i = 2; i < 8; i++) alphas[i] = ((8 - i) * a0 + (i - 1) * a1) / 7;
        } else {
            for (int i = 2; i < 6; i++) alphas[i] = ((6 - i) * a0 + (i - 1) * a1) / 5;
            alphas[6] = 0;
            alphas[7] = 255;
        }
    }
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            unsigned char* p = out + y * stride + x * channels;
            const int* c = palette[indices >> (8 * y + 2 * x) & 3];
            for (int k = 0; k < 3; k++) p[k] = static_cast<unsigned char>(c[k]);
            // Multiplying by 17 spreads 4 bits over the full byte range: 15 becomes 255.
            if (format == cFormat::Dxt3) p[3] = static_cast<unsigned char>((alphaBits >> (16 * y + 4 * x) & 15) * 17);
            if (format == cFormat::Dxt5) p[3] = static_cast<unsigned char>(alphas[alphaBits >> (16 + 12 * y + 3 * x) & 7]);
        }
    }
}

// `dst` and `src` must not overlap: block rows are copied in reverse order, then the pixel rows
// inside each copied block are flipped in place.
void FlipCompressedImage(unsigned char* dst, const unsigned char* src, int width, int height, cFormat::Enum format) {
    const int blockBytes = format == cFormat::Dxt1 ? 8 : 16;
    // Partial blocks count as whole ones: a Dxt1 width of 5 takes 2 blocks, 16 bytes a row.
    const int rowBytes = (width + 3) / 4 * blockBytes;
    const int rows = (height + 3) / 4;
    for (int r = 0; r < rows; r++) {
        const int from = height > 4 ? rows - 1 - r : r;
        std::memcpy(dst + static_cast<size_t>(r) * rowBytes, src + static_cast<size_t>(from) * rowBytes,
                    static_cast<size_t>(rowBytes));
    }
    // A single pixel row is its own mirror image, so the plain copy is already the result.
    if (height < 2) return;
    for (int r = 0; r < rows; r++) {
        for (int b = 0; b < rowBytes; b += blockBytes) FlipBlock(dst + static_cast<size_t>(r) * rowBytes + b, format, height);
    }
}

} // namespace comms
