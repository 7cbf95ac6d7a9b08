/// `comms::cImage`, the framework's one image type: one buffer of pixels in a pixel format, for
/// a 2D image, a volume of slices or a cube map (depth 0, six faces a level), with a chain of
/// mip levels. Row 0 is the bottom row of the picture. Codecs fill it, the renderer uploads it.
#pragma once

#include "framework/images/cFormatInfo.h"

namespace comms {

class cImage {
public:
    enum ESetCtor { SetCtor };
    enum ECopyCtor { CopyCtor };

    /// Gradient kernels of normal-map generation, row = vertical offset -2..2.
    static const float SobelX[5][5];
    static const float SobelY[5][5];

    cImage() = default;
    cImage(cFormat::Enum format, int width, int height, int depth, int mipMapCount);
    cImage(ESetCtor, unsigned char* pixels, cFormat::Enum format, int width, int height, int depth, int mipMapCount);
    cImage(ECopyCtor, const void* source, cFormat::Enum format, int width, int height, int depth, int mipMapCount);
    cImage(const cImage& other);
    cImage& operator=(const cImage& other);
    ~cImage() { Free(); }

    /// Replaces the image by one of that layout with uninitialised pixels; false (image empty)
    /// when the size is invalid, passes 2^31 - 1 bytes or cannot be allocated.
    bool Create(cFormat::Enum format, int width, int height, int depth, int mipMapCount);
    /// Takes ownership of a buffer from array new (no copy).
    void Set(unsigned char* pixels, cFormat::Enum format, int width, int height, int depth, int mipMapCount);
    /// Creates the layout and copies its byte size from `source`; false as `Create`.
    bool Copy(const void* source, cFormat::Enum format, int width, int height, int depth, int mipMapCount);
    bool Copy(const cImage& other);
    void Free();

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetDepth() const { return m_Depth; }
    cFormat::Enum GetFormat() const { return m_Format; }
    int GetMipMapCount() const { return m_MipMapCount; }
    bool IsEmpty() const { return m_Pixels == nullptr; }

    /// Levels down to 1 pixel: floor(log2(max(width, height))) + 1, 0 for an empty image.
    int GetMipMapCountFromDimensions() const;
    /// Bytes of `count` levels from `first` on in `format` (None: the image's own).
    int GetMipMappedSize(int first, int count, cFormat::Enum format = cFormat::None) const;
    /// The first byte of a level, or null when the level is not below the mipmap count.
    unsigned char* GetPixels(int level = 0) const;
    /// Bytes of one 2D slice (or cube face) of a level.
    int GetSliceSize(int level, cFormat::Enum format = cFormat::None) const;
    /// Bytes of one row (one row of blocks for the compressed formats) of a level.
    int GetRowSize(int level, cFormat::Enum format = cFormat::None) const;
    int GetPixelCount(int first, int count) const;
    /// Slices of a level: 6 for a cube map, else max(1, depth >> level).
    int GetSliceCount(int level) const;
    int GetLevelWidth(int level) const { return Half(m_Width, level); }
    int GetLevelHeight(int level) const { return Half(m_Height, level); }

    // Whole-image operations; those returning bool give false for formats or sizes they do not
    // handle and then leave the image as it was (unless said otherwise).

    /// Vertical flip of every slice of every level; refuses compressed images whose sides are
    /// not multiples of 4 (with a warning).
    bool Flip();
    /// Trilinear (nearest for half floats) resize of level 0; drops mip levels and decompresses.
    bool Resize(int width, int height);
    /// Rounds each side to a power of two (down below three quarters of the next one).
    bool MakePowerOfTwo();
    void RemoveMipMaps();
    /// Builds a box-filtered chain of at most `count` levels (limited to the dimensions).
    bool CreateMipMaps(int count);
    bool RemoveChannels(bool keepRed, bool keepGreen, bool keepBlue, bool keepAlpha);
    /// Both indices must be below the channel count.
    bool SwapChannels(int a, int b);
    bool CopyChannel(int from, int to);
    bool InvertChannel(int channel);
    bool ToGrayScale();
    bool ToFormat(cFormat::Enum format);
    /// Normal map of a height image; may have decompressed, stripped or resized the image
    /// before it returns false.
    bool ToNormalMap(cFormat::Enum format, float scale, bool keepAlpha);
    /// R8 and Rgb8 to Dxt1, Rgba8 to Dxt5; other formats stay.
    void Compress();
    /// Dxt1 to Rgb8, Dxt3 and Dxt5 to Rgba8; other formats stay.
    void Uncompress();

private:
    static int Half(int size, int level) { return level < 31 && size >> level > 1 ? size >> level : 1; }
    // Exchanges the buffer and fields with another image.
    void Swap(cImage& other);

    int m_Width = 0;
    int m_Height = 0;
    int m_Depth = 0;
    cFormat::Enum m_Format = cFormat::None;
    int m_MipMapCount = 0;
    unsigned char* m_Pixels = nullptr;
};

} // namespace comms
