// Resizing of `comms::cImage` and rounding of its sides to powers of two.
#include "framework/images/Rescale.h"
#include "framework/images/cImage.h"

namespace comms {

// Turns away cube maps and unsupported formats first, before the steps that change the image.
// Decompression has to come before `out` is made, as it changes the format that also picks the
// element type below.
bool cImage::Resize(int width, int height) {
    if (IsEmpty() || width <= 0 || height <= 0) return false;
    if ((m_Format > cFormat::Rgba32f && !cFormatInfo::IsCompressed(m_Format)) || m_Depth == 0) return false;
    Uncompress();
    RemoveMipMaps();
    cImage out(m_Format, width, height, m_Depth, 1);
    if (out.IsEmpty()) return false;
    const int channels = cFormatInfo::ChannelCount(m_Format);
    if (m_Format <= cFormat::Rgba8) {
        Rescale(m_Pixels, out.m_Pixels, m_Width, m_Height, m_Depth, width, height, m_Depth, channels, true);
    } else if (m_Format <= cFormat::Rgba16f) {
        // Half floats are resampled as bit patterns, so only by picking.
        Rescale(reinterpret_cast<const unsigned short*>(m_Pixels), reinterpret_cast<unsigned short*>(out.m_Pixels),
                m_Width, m_Height, m_Depth, width, height, m_Depth, channels, m_Format <= cFormat::Rgba16);
    } else {
        Rescale(reinterpret_cast<const float*>(m_Pixels), reinterpret_cast<float*>(out.m_Pixels), m_Width, m_Height,
                m_Depth, width, height, m_Depth, channels, true);
    }
    Swap(out);
    return true;
}

bool cImage::MakePowerOfTwo() {
    auto isPowerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    // Nothing is resized in this case, so mip levels and compression survive; otherwise `Resize`
    // drops both.
    if (isPowerOfTwo(m_Width) && isPowerOfTwo(m_Height)) return true;
    auto round = [](int size) {
        long long p = 1;
        while (p < size) p *= 2;
        // p is the smallest power of two not below the size. 95 goes down to 64 because 380 < 384,
        // while 96 goes up to 128. The 64-bit arithmetic keeps 4 * size from overflowing.
        return static_cast<int>(4LL * size < 3 * p ? p / 2 : p);
    };
    return Resize(round(m_Width), round(m_Height));
}

} // namespace comms
