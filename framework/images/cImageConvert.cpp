// Format conversion and normal-map generation of `comms::cImage`.
#include "framework/images/PixelElements.h"
#include "framework/images/cImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace comms {

namespace {

// Expands a shared-exponent pixel: the exponent bias is 128, and another 8 turns the byte
// mantissas into fractions of 256. Bytes 128, 64, 0, 129 give a factor of 2^-7 and so 1.0, 0.5, 0.
// An exponent byte of 0 means black, and alpha is 1 because the format has none.
void ReadRgbe(const unsigned char* p, float rgba[4]) {
    const float f = p[3] ? std::ldexp(1.0f, p[3] - 136) : 0.0f;
    for (int c = 0; c < 3; c++) rgba[c] = p[c] * f;
    rgba[3] = 1;
}

// Inverse of `ReadRgbe`: one factor brings the largest colour to at least 128 and below 256, and
// the others share its exponent. For 1.0, 0.5, 0 frexp gives 0.5 with e = 1, so s is 128 and the
// bytes are 128, 64, 0 and 129. Red sits in the low byte, which a little-endian store puts first.
uint32_t PackRgbe(const float rgba[4]) {
    const float m = std::max(rgba[0], std::max(rgba[1], rgba[2]));
    if (m < 1e-32f) return 0;
    int e;
    const float mantissa = std::frexp(m, &e);
    const float s = mantissa * 256 / m;
    return static_cast<uint32_t>(e + 128) << 24 | static_cast<uint32_t>(static_cast<int>(rgba[0] * s)) |
           static_cast<uint32_t>(static_cast<int>(rgba[1] * s)) << 8 |
           static_cast<uint32_t>(static_cast<int>(rgba[2] * s)) << 16;
}

uint32_t PackRgb10a2(const float rgba[4]) {
    // Clamps to the range 0 to 1 and rounds to the nearest step, so 0.5 becomes 512 of 1023 and 2
    // of 3.
    auto q = [](float v, int top) {
        return static_cast<uint32_t>(v < 0 ? 0 : v > 1 ? top : static_cast<int>(v * top + 0.5f));
    };
    return q(rgba[0], 1023) << 22 | q(rgba[1], 1023) << 12 | q(rgba[2], 1023) << 2 | q(rgba[3], 3);
}

} // namespace

// Takes each pixel through four floats, except on the direct Rgb8 to Rgba8 path. The result is
// built in a second image and swapped in last, so a refusal or failed allocation changes nothing.
bool cImage::ToFormat(cFormat::Enum format) {
    if (IsEmpty()) return false;
    const bool fromRgbe = m_Format == cFormat::Rgbe8;
    if (fromRgbe && format != cFormat::Rgb32f && format != cFormat::Rgba32f) return false;
    if (!fromRgbe && m_Format > cFormat::Rgba32f) return false;
    if (format <= cFormat::None || (format > cFormat::Rgba32f && format != cFormat::Rgbe8 && format != cFormat::Rgb10a2)) {
        return false;
    }
    if (format == m_Format) return true;
    cImage out(format, m_Width, m_Height, m_Depth, m_MipMapCount);
    if (out.IsEmpty()) return false;
    const int pixels = GetPixelCount(0, m_MipMapCount);
    if (m_Format == cFormat::Rgb8 && format == cFormat::Rgba8) {
        for (int i = 0; i < pixels; i++) {
            std::memcpy(out.m_Pixels + static_cast<size_t>(i) * 4, m_Pixels + static_cast<size_t>(i) * 3, 3);
            out.m_Pixels[static_cast<size_t>(i) * 4 + 3] = 255;
        }
        Swap(out);
        return true;
    }
    const int srcChannels = cFormatInfo::ChannelCount(m_Format), dstChannels = cFormatInfo::ChannelCount(format);
    const int srcPixel = cFormatInfo::BytesPerPixel(m_Format), dstPixel = cFormatInfo::BytesPerPixel(format);
    const ElementKind srcKind = ElementKindOf(m_Format), dstKind = ElementKindOf(format);
    const int srcBytes = ElementBytes(srcKind), dstBytes = ElementBytes(dstKind);
    for (int i = 0; i < pixels; i++) {
        const unsigned char* p = m_Pixels + static_cast<size_t>(i) * srcPixel;
        unsigned char* q = out.m_Pixels + static_cast<size_t>(i) * dstPixel;
        float rgba[4] = {0, 0, 0, 1};
        if (fromRgbe) {
            ReadRgbe(p, rgba);
        } else {
            for (int c = 0; c < srcChannels; c++) rgba[c] = ReadElement(p + c * srcBytes, srcKind);
            // A single channel counts as grey and is spread over the three colours. The weights
            // below add up to 1, so a one-channel target gets the same grey back, up to rounding.
            if (srcChannels == 1) rgba[1] = rgba[2] = rgba[0];
        }
        if (format == cFormat::Rgbe8 || format == cFormat::Rgb10a2) {
            const uint32_t word = format == cFormat::Rgbe8 ? PackRgbe(rgba) : PackRgb10a2(rgba);
            std::memcpy(q, &word, 4);
            continue;
        }
        if (dstChannels == 1) rgba[0] = 0.2125f * rgba[0] + 0.7154f * rgba[1] + 0.0721f * rgba[2];
        for (int c = 0; c < dstChannels; c++) WriteElement(q + c * dstBytes, dstKind, rgba[c]);
    }
    Swap(out);
    return true;
}

bool cImage::ToNormalMap(cFormat::Enum format, float scale, bool keepAlpha) {
    if (IsEmpty()) return false;
    Uncompress();
    RemoveMipMaps();
    if (!MakePowerOfTwo()) return false;
    cImage alpha;
    // The alpha copy is taken after the resize, so its pixels match the final ones, and before
    // `ToGrayScale`, which drops alpha.
    if (keepAlpha && format == cFormat::Rgba8 && m_Format == cFormat::Rgba8 && !alpha.Copy(*this)) return false;
    if (m_Format == cFormat::Rgb8 || m_Format == cFormat::Rgba8) ToGrayScale();
    if (m_Format != cFormat::R8) return false;

    if (m_Depth >= 2) {
        if (format != cFormat::Rgb8 && format != cFormat::Rgba8) return false;
        cImage volume(cFormat::Rgba8, m_Width, m_Height, m_Depth, 1);
        if (volume.IsEmpty()) return false;
        for (int z = 0; z < m_Depth; z++) {
            // Each slice takes the 2D path below as an image of depth 1, so the recursion ends
            // there and gradients do not cross slices. The sides are powers of two by now, so the
            // slice keeps its size and the copy fits.
            cImage slice;
            if (!slice.Copy(m_Pixels + static_cast<size_t>(z) * GetSliceSize(0), cFormat::R8, m_Width, m_Height, 1, 1) ||
                !slice.ToNormalMap(cFormat::Rgba8, 1.0f, false)) {
                return false;
            }
            std::memcpy(volume.m_Pixels + static_cast<size_t>(z) * volume.GetSliceSize(0), slice.m_Pixels,
                        static_cast<size_t>(volume.GetSliceSize(0)));
        }
        if (format == cFormat::Rgb8 && !volume.RemoveChannels(true, true, true, false)) return false;
        Swap(volume);
        return true;
    }

    // How a normal is packed into one word. Components arrive as 0 to 2, so a scale of 127.5 spans
    // 0 to 255. For Rgba8 the height mask and shift put the source height into alpha. `bytes` is
    // how many low bytes of the word are stored.
    struct Packing {
        float scale[3];
        uint32_t mask[3];
        int shift[3];
        uint32_t heightMask;
        int heightShift;
        int bytes;
    };
    Packing k;
    switch (format) {
    case cFormat::Rgba8: k = {{127.5f, 127.5f, 127.5f}, {255, 255, 255}, {0, 8, 16}, 255, 24, 4}; break;
    case cFormat::Rg8: k = {{127.5f, 127.5f, 0}, {255, 255, 0}, {8, 0, 0}, 0, 0, 2}; break;
    case cFormat::Rgb565: k = {{15.5f, 31.5f, 15.5f}, {31, 63, 31}, {11, 5, 0}, 0, 0, 2}; break;
    case cFormat::Rgb10a2: k = {{511.5f, 511.5f, 511.5f}, {1023, 1023, 1023}, {0, 10, 20}, 3, 30, 4}; break;
    default: return false;
    }
    cImage out(format, m_Width, m_Height, 1, 1);
    if (out.IsEmpty()) return false;
    // The z part of the normal before it is scaled to unit length; a larger value flattens the
    // map. A 256 x 128 image with a scale of 1 gets 128 / 256 = 0.5.
    const float depthTerm = scale * 128 / static_cast<float>(std::max(m_Width, m_Height));
    for (int y = 0; y < m_Height; y++) {
        for (int x = 0; x < m_Width; x++) {
            float gx = 0, gy = 0;
            for (int r = 0; r < 5; r++) {
                // Wraps at the borders, so the map tiles. Adding the height keeps the remainder
                // from being negative: row -2 of 4 gives -2 + 4 = 2.
                const int yy = ((y + r - 2) % m_Height + m_Height) % m_Height;
                for (int c = 0; c < 5; c++) {
                    const int xx = ((x + c - 2) % m_Width + m_Width) % m_Width;
                    const float h = m_Pixels[static_cast<size_t>(yy) * m_Width + xx];
                    gx += h * SobelX[r][c];
                    gy += h * SobelY[r][c];
                }
            }
            gx *= 8.169935e-5f;
            gy *= 8.169935e-5f;
            const float n = 1 / std::sqrt(gx * gx + gy * gy + depthTerm * depthTerm);
            // Shifts the unit normal from -1..1 to 0..2. With both gradients 0 and a z part of 0.5
            // this is 1, 1, 2, stored in Rgba8 as 127, 127, 255.
            const float v[3] = {gx * n + 1, gy * n + 1, depthTerm * n + 1};
            uint32_t word = 0;
            for (int c = 0; c < 3; c++) {
                word |= (static_cast<uint32_t>(static_cast<int>(v[c] * k.scale[c])) & k.mask[c]) << k.shift[c];
            }
            const uint32_t height = m_Pixels[static_cast<size_t>(y) * m_Width + x];
            word |= (height & k.heightMask) << k.heightShift;
            std::memcpy(out.m_Pixels + (static_cast<size_t>(y) * m_Width + x) * k.bytes, &word, static_cast<size_t>(k.bytes));
        }
    }
    Swap(out);
    if (!alpha.IsEmpty()) {
        // Replaces the height that the packing put into alpha.
        for (int i = 0; i < m_Width * m_Height; i++) m_Pixels[static_cast<size_t>(i) * 4 + 3] = alpha.m_Pixels[static_cast<size_t>(i) * 4 + 3];
    }
    return true;
}

} // namespace comms
