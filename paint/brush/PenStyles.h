/// `OnePenStyle` (a material: up to four channel images that the paint routines sample) and
/// `TextureMask` (a stencil image over the view). Both hold only file names while inactive and
/// load their images into texture patterns while current.
#pragma once

#include "ClassEngine/reflection/_str.h"
#include "framework/core/Rct.h"

class DistortedGrid;
class TexturePattern;
class xmlQuote;

/// Logs the steps of choosing a material's channel image (off at start).
extern bool DebugAddMaterial;

class OnePenStyle {
public:
    OnePenStyle() = default;
    /// Frees the channel patterns and the kept grid.
    ~OnePenStyle();
    OnePenStyle(const OnePenStyle&) = delete;
    OnePenStyle& operator=(const OnePenStyle&) = delete;

    /// Loads the channel images that have no pattern yet and sets flags 0, 1 and 3.
    void Activate();
    /// Releases the channel images; the grid and the colour adjustments are kept.
    void DeActivate();
    /// Lets the user choose the channel's image; saves the material list in every case.
    void SelectTexture(int channel);
    /// The channel's pattern becomes the image at `path`, which becomes its texture name.
    void SelectTexture(int channel, const char* path);
    /// `PreviewTexture` from the first image among colour, depth, specular; -1 without one.
    void CreatePreview();
    /// Draws the channel's loaded image into r (grey without one).
    void MakePreview(int channel, Rct& r);
    void MakePreview(Rct&) {}
    /// Reads "Pattern0".."Pattern3" (texture names and enabled flags); missing ones keep the
    /// defaults.
    void FromXML(xmlQuote& xml);
    /// Writes one "Pattern%d" element per channel that has an image.
    void ToXML(xmlQuote& xml);

    /// 0 depth, 1 colour, 2 third channel (an opacity image for growth), 3 specular.
    TexturePattern* ChannelPatterns[4] = {nullptr, nullptr, nullptr, nullptr};
    bool ChannelEnabled[4] = {true, true, false, true};
    /// The distortion grid while the material is inactive.
    DistortedGrid* SavedGrid = nullptr;
    /// Hue, saturation, value, brightness, contrast, gamma of the colour channel.
    float ColorAdjust[6] = {0, 1, 1, 0, 0, 1};
    _str FileName;
    _str TextureNames[4];
    int PreviewTexture = -1;
};

class TextureMask {
public:
    TextureMask() = default;
    ~TextureMask();
    TextureMask(const TextureMask&) = delete;
    TextureMask& operator=(const TextureMask&) = delete;

    /// Loads `FileName` into `Pattern`; callers deactivate first.
    void Activate();
    /// Frees `Pattern`, keeping its grid in `SavedGrid`.
    void DeActivate();

    int PreviewTexture = -1;
    int PreviewTexture2 = -1;
    _str FileName;
    DistortedGrid* SavedGrid = nullptr;
    TexturePattern* Pattern = nullptr;
};

/// Writes a "DST1" file of the pattern's placements, colour adjustment, camera and grid; false,
/// with a message naming the file, when it cannot be written whole (the old file then stays).
bool StoreDistortion(TexturePattern* pattern, const char* path);
/// Reads a "DST1" or "DSTR" file into the pattern, the two placements and the viewer. A file
/// that cannot be opened, has another tag, or whose length or grid does not fit is refused
/// with a message naming it and changes nothing; false then.
bool RestoreDistortion(TexturePattern* pattern, const char* path);
