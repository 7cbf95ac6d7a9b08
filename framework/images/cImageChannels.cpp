// Channel edits and grey-scale conversion of `comms::cImage`, over all levels as one run of
// pixels.
#include "framework/images/PixelElements.h"
#include "framework/images/cImage.h"

#include <cstring>

namespace comms {

// Packs the kept channels together in a new buffer and swaps it in, so a failed allocation leaves
// the image untouched. Flags for channels the format lacks are ignored: keeping only alpha of an
// Rgb8 image counts as keeping nothing and returns false, while keeping red, green and blue of it
// returns true with no work.
bool cImage::RemoveChannels(bool keepRed, bool keepGreen, bool keepBlue, bool keepAlpha) {
    if (IsEmpty() || m_Format > cFormat::Rgba32f) return false;
    const int channels = cFormatInfo::ChannelCount(m_Format);
    const bool keep[4] = {keepRed, keepGreen && channels > 1, keepBlue && channels > 2, keepAlpha && channels > 3};
    int kept = 0;
    for (int c = 0; c < channels; c++) kept += keep[c] ? 1 : 0;
    if (kept == 0) return false;
    if (kept == channels) return true;
    // Relies on the formats of one element kind standing next to each other in the enum, in order
    // of channel count. Rgba8 with three kept channels gives Rgba8 + 3 - 4, the entry just before
    // it. Only the number kept matters here, so green alone of an Rgb8 image becomes the single
    // channel of the result.
    const cFormat::Enum target = static_cast<cFormat::Enum>(m_Format + kept - channels);
    cImage out(target, m_Width, m_Height, m_Depth, m_MipMapCount);
    if (out.IsEmpty()) return false;
    const int bytes = ElementBytes(ElementKindOf(m_Format));
    const int pixels = GetPixelCount(0, m_MipMapCount);
    const unsigned char* src = m_Pixels;
    unsigned char* dst = out.m_Pixels;
    for (int i = 0; i < pixels; i++) {
        for (int c = 0; c < channels; c++, src += bytes) {
            if (!keep[c]) continue;
            std::memcpy(dst, src, static_cast<size_t>(bytes));
            dst += bytes;
        }
    }
    Swap(out);
    return true;
}

bool cImage::SwapChannels(int a, int b) {
    if (IsEmpty() || m_Format > cFormat::Rgba32f) return false;
    const int bytes = ElementBytes(ElementKindOf(m_Format)), pixel = bytes * cFormatInfo::ChannelCount(m_Format);
    const int pixels = GetPixelCount(0, m_MipMapCount);
    // Four bytes hold the widest element, a 32-bit float.
    unsigned char t[4];
    for (unsigned char* p = m_Pixels; p < m_Pixels + static_cast<size_t>(pixels) * pixel; p += pixel) {
        std::memcpy(t, p + a * bytes, static_cast<size_t>(bytes));
        std::memcpy(p + a * bytes, p + b * bytes, static_cast<size_t>(bytes));
        std::memcpy(p + b * bytes, t, static_cast<size_t>(bytes));
    }
    return true;
}

bool cImage::CopyChannel(int from, int to) {
    if (IsEmpty() || m_Format > cFormat::Rgba32f) return false;
    const int channels = cFormatInfo::ChannelCount(m_Format);
    if (from < 0 || to < 0 || from >= channels || to >= channels) return false;
    const int bytes = ElementBytes(ElementKindOf(m_Format)), pixel = bytes * channels;
    const int pixels = GetPixelCount(0, m_MipMapCount);
    for (unsigned char* p = m_Pixels; p < m_Pixels + static_cast<size_t>(pixels) * pixel; p += pixel) {
        // memmove, because `from` and `to` may be equal and the two ranges then overlap.
        std::memmove(p + to * bytes, p + from * bytes, static_cast<size_t>(bytes));
    }
    return true;
}

bool cImage::InvertChannel(int channel) {
    if (IsEmpty() || m_Format > cFormat::Rgba32f) return false;
    const int channels = cFormatInfo::ChannelCount(m_Format);
    if (channel < 0 || channel >= channels) return false;
    const ElementKind kind = ElementKindOf(m_Format);
    const int bytes = ElementBytes(kind), pixel = bytes * channels;
    const int pixels = GetPixelCount(0, m_MipMapCount);
    // Starts at the wanted channel of the first pixel and steps by whole pixels, so the end of the
    // buffer still bounds the loop.
    for (unsigned char* p = m_Pixels + channel * bytes; p < m_Pixels + static_cast<size_t>(pixels) * pixel; p += pixel) {
        if (kind == ElementKind::U8) {
            p[0] = static_cast<unsigned char>(~p[0]);
        } else if (kind == ElementKind::U16) {
            // Inverting both bytes gives 65535 - v whatever the byte order, so no 16-bit read is
            // needed.
            p[0] = static_cast<unsigned char>(~p[0]);
            p[1] = static_cast<unsigned char>(~p[1]);
        } else {
            // Floats are mirrored within the range 0 to 1, so a value above 1 turns negative.
            WriteElement(p, kind, 1 - ReadElement(p, kind));
        }
    }
    return true;
}

bool cImage::ToGrayScale() {
    if (m_Format != cFormat::Rgb8 && m_Format != cFormat::Rgba8 && m_Format != cFormat::Rgb16 &&
        m_Format != cFormat::Rgba16) {
        return false;
    }
    const bool wide = m_Format == cFormat::Rgb16 || m_Format == cFormat::Rgba16;
    const cFormat::Enum target = wide ? cFormat::R16 : cFormat::R8;
    cImage out(target, m_Width, m_Height, m_Depth, m_MipMapCount);
    if (out.IsEmpty()) return false;
    const int channels = cFormatInfo::ChannelCount(m_Format);
    const int pixels = GetPixelCount(0, m_MipMapCount);
    for (int i = 0; i < pixels; i++) {
        if (wide) {
            unsigned short rgb[3];
            std::memcpy(rgb, m_Pixels + static_cast<size_t>(i) * channels * 2, 6);
            // The weights add up to 256, so the shift by 8 divides by their sum and white stays
            // white: 256 * 65535 + 128 still fits 32 bits and yields 65535. The 128 rounds to
            // nearest.
            const unsigned short g = static_cast<unsigned short>((77u * rgb[0] + 151u * rgb[1] + 28u * rgb[2] + 128) >> 8);
            std::memcpy(out.m_Pixels + static_cast<size_t>(i) * 2, &g, 2);
        } else {
            const unsigned char* p = m_Pixels + static_cast<size_t>(i) * channels;
            // Pure red of 255 gives (77 * 255 + 128) >> 8 = 77.
            out.m_Pixels[i] = static_cast<unsigned char>((77 * p[0] + 151 * p[1] + 28 * p[2] + 128) >> 8);
        }
    }
    Swap(out);
    return true;
}

} // namespace comms
