// Construction, ownership, size arithmetic, flipping and mip-level removal of `comms::cImage`.
#include "framework/images/cImage.h"

#include "framework/images/DxtBlocks.h"
#include "framework/platform/cLog.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <utility>

namespace comms {

// Opposite columns cancel, so an even area gives 0 and a change from left to right does not.
// SobelY is the transpose and responds from top to bottom.
const float cImage::SobelX[5][5] = {{1, 2, 0, -2, -1},
                                    {4, 8, 0, -8, -4},
                                    {6, 12, 0, -12, -6},
                                    {4, 8, 0, -8, -4},
                                    {1, 2, 0, -2, -1}};
const float cImage::SobelY[5][5] = {{1, 4, 6, 4, 1},
                                    {2, 8, 12, 8, 2},
                                    {0, 0, 0, 0, 0},
                                    {-2, -8, -12, -8, -2},
                                    {-1, -4, -6, -4, -1}};

// The result of Create is lost here, so callers test IsEmpty afterwards, as the PNG codec does for
// its palette conversion.
cImage::cImage(cFormat::Enum format, int width, int height, int depth, int mipMapCount) {
    Create(format, width, height, depth, mipMapCount);
}

// Takes ownership of `pixels`, which must come from new[] because Free uses delete[].
cImage::cImage(ESetCtor, unsigned char* pixels, cFormat::Enum format, int width, int height, int depth,
               int mipMapCount) {
    Set(pixels, format, width, height, depth, mipMapCount);
}

cImage::cImage(ECopyCtor, const void* source, cFormat::Enum format, int width, int height, int depth,
               int mipMapCount) {
    Copy(source, format, width, height, depth, mipMapCount);
}

// Copies the pixels too, so the two images share no memory. If the allocation fails, the new image
// is empty.
cImage::cImage(const cImage& other) { Copy(other); }

cImage& cImage::operator=(const cImage& other) {
    if (this != &other) Copy(other);
    return *this;
}

// Exchanges pointers without touching pixels and cannot fail. RemoveMipMaps and Flip use it to
// install a finished result in one step.
void cImage::Swap(cImage& other) {
    std::swap(m_Width, other.m_Width);
    std::swap(m_Height, other.m_Height);
    std::swap(m_Depth, other.m_Depth);
    std::swap(m_Format, other.m_Format);
    std::swap(m_MipMapCount, other.m_MipMapCount);
    std::swap(m_Pixels, other.m_Pixels);
}

// Frees the old contents before checking anything, so the image is empty after any failure. The
// new pixels are not initialised.
bool cImage::Create(cFormat::Enum format, int width, int height, int depth, int mipMapCount) {
    Free();
    if (format <= cFormat::None || format >= cFormat::Count || width <= 0 || height <= 0 || depth < 0 ||
        mipMapCount <= 0) {
        return false;
    }
    const long long size = GetImageSize(format, width, height, depth, mipMapCount);
    // The size and offset methods return int, so larger images are refused here.
    if (size > INT_MAX) return false;
    // Formats without a pixel size, such as the depth formats, come out as 0 bytes; they still get
    // one byte.
    unsigned char* pixels = new (std::nothrow) unsigned char[static_cast<size_t>(size > 0 ? size : 1)];
    if (!pixels) return false;
    Set(pixels, format, width, height, depth, mipMapCount);
    return true;
}

void cImage::Set(unsigned char* pixels, cFormat::Enum format, int width, int height, int depth, int mipMapCount) {
    // Passing the image's own buffer just changes its description; freeing it first would leave
    // m_Pixels dangling.
    if (pixels != m_Pixels) Free();
    m_Pixels = pixels;
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_MipMapCount = mipMapCount;
}

// `source` must not point into this image, because Create frees the old pixels before the copy. A
// null source leaves the new pixels uninitialised.
bool cImage::Copy(const void* source, cFormat::Enum format, int width, int height, int depth, int mipMapCount) {
    if (!Create(format, width, height, depth, mipMapCount)) return false;
    if (source) std::memcpy(m_Pixels, source, static_cast<size_t>(GetMipMappedSize(0, m_MipMapCount)));
    return true;
}

bool cImage::Copy(const cImage& other) {
    if (&other == this) return true;
    // Copying an empty image counts as success; Create would refuse its zero sizes.
    if (other.IsEmpty()) {
        Free();
        return true;
    }
    return Copy(other.m_Pixels, other.m_Format, other.m_Width, other.m_Height, other.m_Depth, other.m_MipMapCount);
}

// May be called repeatedly, since the pointer is null afterwards and delete[] accepts null.
void cImage::Free() {
    delete[] m_Pixels;
    m_Pixels = nullptr;
    m_Width = m_Height = m_Depth = m_MipMapCount = 0;
    m_Format = cFormat::None;
}

// Counts halvings of the longer side down to 1: 256 x 64 gives 9. Depth is not considered, and an
// empty image gives 0.
int cImage::GetMipMapCountFromDimensions() const {
    int count = 0;
    for (int size = std::max(m_Width, m_Height); size > 0; size >>= 1) count++;
    return count;
}

// Format None stands for the image's own format; another one tells how large the same levels would
// be in it.
int cImage::GetMipMappedSize(int first, int count, cFormat::Enum format) const {
    const cFormat::Enum f = format == cFormat::None ? m_Format : format;
    return static_cast<int>(GetLevelsSize(f, m_Width, m_Height, m_Depth, first, count, false));
}

unsigned char* cImage::GetPixels(int level) const {
    if (!m_Pixels || level < 0 || level >= m_MipMapCount) return nullptr;
    // Levels lie one after another, largest first, and a cube map keeps all six faces of a level
    // together. For 4 x 4 Rgba8, level 1 starts at byte 64 and level 2 at 80.
    return m_Pixels + GetMipMappedSize(0, level);
}

int cImage::GetSliceSize(int level, cFormat::Enum format) const {
    const cFormat::Enum f = format == cFormat::None ? m_Format : format;
    const int w = GetLevelWidth(level), h = GetLevelHeight(level);
    if (cFormatInfo::IsCompressed(f)) return ((w + 3) / 4) * ((h + 3) / 4) * cFormatInfo::BlockBytes(f);
    return w * h * cFormatInfo::BytesPerPixel(f);
}

int cImage::GetRowSize(int level, cFormat::Enum format) const {
    const cFormat::Enum f = format == cFormat::None ? m_Format : format;
    const int w = GetLevelWidth(level);
    // For compressed formats a row is a row of blocks, four pixels high: 5 pixels of Dxt1 need 2
    // blocks, 16 bytes.
    if (cFormatInfo::IsCompressed(f)) return ((w + 3) / 4) * cFormatInfo::BlockBytes(f);
    return w * cFormatInfo::BytesPerPixel(f);
}

int cImage::GetPixelCount(int first, int count) const {
    return static_cast<int>(GetLevelsSize(m_Format, m_Width, m_Height, m_Depth, first, count, true));
}

// A depth of 0 marks a cube map, which has six faces at each level; a volume loses slices as the
// levels shrink.
int cImage::GetSliceCount(int level) const { return m_Depth == 0 ? 6 : Half(m_Depth, level); }

void cImage::RemoveMipMaps() {
    if (m_MipMapCount < 2) return;
    cImage level0;
    // Level 0 comes first in memory, so copying with a count of 1 takes just that level. If the
    // allocation fails, the image keeps all its levels.
    if (!level0.Copy(m_Pixels, m_Format, m_Width, m_Height, m_Depth, 1)) return;
    Swap(level0);
}

bool cImage::Flip() {
    if (m_Format >= cFormat::Depth16 && m_Format <= cFormat::Depth24Stencil8) return false;
    const bool compressed = cFormatInfo::IsCompressed(m_Format);
    // Blocks hold 4 x 4 pixels, so a height such as 6 would put the flipped rows across block
    // borders.
    if (compressed && (m_Width % 4 != 0 || m_Height % 4 != 0)) {
        cLog::Warning("Compressed images must have dimensions that are multiples of 4");
        return false;
    }
    // Checked after the format tests, so an unsupported format is refused even when there would be
    // nothing to flip.
    if (IsEmpty() || (m_Depth == 1 && m_Height == 1)) return true;
    // The copy provides a buffer of the same layout, which the loop overwrites while it reads from
    // the untouched original.
    cImage flipped(*this);
    if (flipped.IsEmpty()) return false;
    for (int level = 0; level < m_MipMapCount; level++) {
        const int w = GetLevelWidth(level), h = GetLevelHeight(level);
        const int slice = GetSliceSize(level), row = GetRowSize(level);
        // Slices and cube faces are flipped one by one and keep their order.
        for (int s = 0; s < GetSliceCount(level); s++) {
            const unsigned char* src = GetPixels(level) + static_cast<size_t>(s) * slice;
            unsigned char* dst = flipped.GetPixels(level) + static_cast<size_t>(s) * slice;
            if (compressed) {
                FlipCompressedImage(dst, src, w, h, m_Format);
                continue;
            }
            for (int y = 0; y < h; y++) {
                // Row y goes to h - 1 - y: with 4 rows, 0 goes to 3 and 1 to 2.
                std::memcpy(dst + static_cast<size_t>(h - 1 - y) * row, src + static_cast<size_t>(y) * row,
                            static_cast<size_t>(row));
            }
        }
    }
    // Done after all levels are complete, so an early return leaves the image as it was.
    Swap(flipped);
    return true;
}

} // namespace comms
