/// `MCLPattern`: the multi-channel image behind the pattern pens and strips (per texel a colour
/// with alpha, a height, a specular amount and an erase mask), its ".mclp" file and its
/// conversions from images, TIFF and PSD files and back. Sampling repeats the pattern with
/// period 1 and only reads, so parallel loops may sample it.
#pragma once

#include "ClassEngine/reflection/_str.h"
#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"

#include <vector>

/// One texel, also its 16-byte form on disk.
struct MCLTexel {
    /// Alpha in bits 24-31, the colour bytes in bits 0-23.
    unsigned Color = 0;
    float Height = 0;
    float Specular = 0;
    float EraseMask = 0;
};
static_assert(sizeof(MCLTexel) == 16, "a texel is 16 bytes on disk");

class MCLPattern {
public:
    /// The tag at the start of a ".mclp" file, first character in the most significant byte.
    static constexpr unsigned Tag = ('M' << 24) | ('C' << 16) | ('L' << 8) | 'P';
    /// The largest side of a pattern made from a picture (1 GiB of texels); larger pictures and
    /// stamps are refused with a warning before their texels are allocated.
    static constexpr int MaxSide = 8192;

    /// w x h zeroed texels.
    void CreateEmpty(int w, int h);
    /// Frees the texels; the names are kept.
    void Clear();
    void DeActivate() { Clear(); }
    /// Loads the pattern's file when it has a name and no texels.
    void Activate();

    /// Writes the texels as a ".mclp" file beside `name` and moves it over `name` only when
    /// complete; then deletes the bitmap the pattern was converted from. False (the old files
    /// kept) when the write failed or there is nothing to write.
    bool SaveToFile(const char* name);
    /// A ".mclp" file is read; any other image is converted and saved as one. A damaged file
    /// is refused with a message naming it, and the pattern keeps what it held. False then.
    bool ReadFromFile(const char* name);
    /// Converts a ".mclp", TIFF or other image file into this pattern and, unless `noSave`,
    /// saves it beside the source as ".mclp". False when the file cannot be read or passes
    /// MaxSide.
    bool CreateFromBitmap(const char* name, bool noSave);
    /// The TIFF's content replaces the pattern and is saved into the pattern's own file.
    bool ReadFromTIFF(const char* name);
    /// A 7-channel 16-bit TIFF: red, green, blue, alpha, height, specular, mask.
    bool SaveToTIFF(const char* name);
    /// A PSD with the layers "EraseMask", "Specular", "HeightMap" and "Color".
    bool SaveToPSD(const char* name);
    /// Reads a layered PSD written by `SaveToPSD` or a flat grey stamp; unsupported layouts,
    /// and pictures or stamps that pass MaxSide, change nothing. The result is saved into the
    /// pattern's own file.
    bool ReadFromPSD(const char* name);

    /// The bilinearly interpolated height; 0 without texels.
    float GetH(float u, float v) const;
    float GetDepth(float u, float v) const { return GetH(u, v); }
    /// The normal of the height field from central differences half a texel apart.
    comms::cVec3 GetNormal(float u, float v) const;
    /// color = the colour bytes 0..1 (bits 0-7 first, alpha last), channels = (height,
    /// specular, mask, 0). Without texels both stay untouched and the result is false.
    bool GetPoint(float u, float v, comms::cVec4& color, comms::cVec4& channels) const;
    /// Resamples `source` into this pattern's texels (box filter when shrinking).
    void CreateInterpolatedFrom(const MCLPattern* source);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool HasTexels() const { return !m_Texels.empty(); }
    MCLTexel* Texels() { return m_Texels.data(); }
    const MCLTexel* Texels() const { return m_Texels.data(); }

    /// The pattern's ".mclp" file.
    _str FileName;
    /// The bitmap this pattern was converted from, while that conversion is not saved.
    _str SourceImage;
    /// Twice the largest absolute height: maps heights into 8-bit and TIFF channels.
    float HeightRange = 2;

private:
    bool ReadMCLP(const char* name);
    bool ReadTIFF(const char* name);
    bool ReadImage(const char* name);
    void UpdateHeightRange();
    void Replace(std::vector<MCLTexel>& texels, int w, int h);

    std::vector<MCLTexel> m_Texels;
    int m_Width = 0, m_Height = 0;
};
