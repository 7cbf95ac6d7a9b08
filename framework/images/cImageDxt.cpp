// DXT compression and decompression of `comms::cImage`, level by level, slice by slice, block
// by block. Blocks at the right and top edges of sides that are not multiples of 4 are partial.
// The block rows of a slice are independent, so they run in parallel with the same result.
#include "framework/images/DxtBlocks.h"
#include "framework/images/cImage.h"

#include <tbb/parallel_for.h>

#include <algorithm>

namespace comms {

namespace {

// Writes the low byte first on every host, so the stored block does not depend on the host's byte
// order.
void Store(unsigned char* p, uint64_t v) {
    for (int i = 0; i < 8; i++) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

} // namespace

// Encodes into a second image and swaps it in. Nothing is returned: for other formats or after a
// failed allocation the image stays as it is, so a caller that needs blocks has to look at the
// format afterwards.
void cImage::Compress() {
    cFormat::Enum target;
    if (m_Format == cFormat::R8 || m_Format == cFormat::Rgb8) target = cFormat::Dxt1;
    else if (m_Format == cFormat::Rgba8) target = cFormat::Dxt5;
    else return;
    cImage out(target, m_Width, m_Height, m_Depth, m_MipMapCount);
    if (out.IsEmpty()) return;
    const int step = cFormatInfo::BytesPerPixel(m_Format);
    for (int level = 0; level < m_MipMapCount; level++) {
        const int w = GetLevelWidth(level), h = GetLevelHeight(level);
        const int stride = w * step, slice = GetSliceSize(level), outSlice = out.GetSliceSize(level);
        for (int s = 0; s < GetSliceCount(level); s++) {
            const unsigned char* src = GetPixels(level) + static_cast<size_t>(s) * slice;
            unsigned char* dst = out.GetPixels(level) + static_cast<size_t>(s) * outSlice;
            const int blockRow = out.GetRowSize(level);
            const cFormat::Enum format = m_Format;
            // Rounds up, so a height of 5 has two block rows and a height of 1 has one. Each task
            // derives its block pointer from its row number and writes only that row. parallel_for
            // returns when all rows are done, so `out` is complete before the swap.
            tbb::parallel_for(0, (h + 3) / 4, [=](int row) {
                const int by = 4 * row;
                unsigned char* block = dst + static_cast<size_t>(row) * blockRow;
                for (int bx = 0; bx < w; bx += 4) {
                    // A width of 6 leaves a block of 2 columns at bx = 4, and the encoders are
                    // told that true size.
                    const int bw = std::min(4, w - bx), bh = std::min(4, h - by);
                    const unsigned char* p = src + static_cast<size_t>(by) * stride + static_cast<size_t>(bx) * step;
                    if (format == cFormat::R8) {
                        Store(block, EncodeGrayDXTColorBlock(bw, bh, step, stride, p));
                    } else if (format == cFormat::Rgb8) {
                        Store(block, EncodeDXTColorBlock(bw, bh, step, stride, p));
                    } else {
                        // A Dxt5 block has 16 bytes: the alpha half comes first, taken from the
                        // fourth byte of each pixel, then the colour half.
                        Store(block, EncodeDXT5AlphaBlock(bw, bh, step, stride, p + 3));
                        Store(block + 8, EncodeDXTColorBlock(bw, bh, step, stride, p));
                    }
                    block += cFormatInfo::BlockBytes(target);
                }
            });
        }
    }
    Swap(out);
}

void cImage::Uncompress() {
    if (!cFormatInfo::IsCompressed(m_Format)) return;
    auto isPowerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    // Further levels are kept only when both sides are powers of two. They are dropped before
    // `out` is made, so that it is laid out with the reduced count.
    if (!isPowerOfTwo(m_Width) || !isPowerOfTwo(m_Height)) RemoveMipMaps();
    // Rgb8 has no alpha, so the one-bit transparency that Dxt1 blocks can carry is not kept.
    const cFormat::Enum target = m_Format == cFormat::Dxt1 ? cFormat::Rgb8 : cFormat::Rgba8;
    cImage out(target, m_Width, m_Height, m_Depth, m_MipMapCount);
    if (out.IsEmpty()) return;
    const int step = cFormatInfo::BytesPerPixel(target);
    for (int level = 0; level < m_MipMapCount; level++) {
        const int w = GetLevelWidth(level), h = GetLevelHeight(level);
        const int stride = w * step, slice = GetSliceSize(level), outSlice = out.GetSliceSize(level);
        for (int s = 0; s < GetSliceCount(level); s++) {
            const unsigned char* src = GetPixels(level) + static_cast<size_t>(s) * slice;
            unsigned char* dst = out.GetPixels(level) + static_cast<size_t>(s) * outSlice;
            const int blockRow = GetRowSize(level);
            const cFormat::Enum format = m_Format;
            tbb::parallel_for(0, (h + 3) / 4, [=](int row) {
                const int by = 4 * row;
                const unsigned char* block = src + static_cast<size_t>(row) * blockRow;
                for (int bx = 0; bx < w; bx += 4) {
                    // The clipped size tells the decoder which pixels exist: a 2 x 2 level still
                    // occupies a whole block, but only 2 x 2 of its pixels have a place in the
                    // output.
                    DecodeDXTBlock(block, format, std::min(4, w - bx), std::min(4, h - by),
                                   dst + static_cast<size_t>(by) * stride + static_cast<size_t>(bx) * step, stride);
                    block += cFormatInfo::BlockBytes(format);
                }
            });
        }
    }
    Swap(out);
}

} // namespace comms
