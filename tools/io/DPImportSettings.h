/// The per-pixel import's settings arithmetic: the enumerators its dialog offers, the texture
/// size of a UV set's entry and the size proposed from an image, and the displacement map named
/// by a material.
#pragma once

#include <string>

class ImpUV2;

/// Texture sides are limited to this many pixels.
constexpr int kLargestDPTextureSide = 16384;

/// Fills "DPTEXTURE_SIZE_ENUM" once (while empty) and refills "INSUBD" ("NOSUBD", then "#" and
/// the face count after each further level, the last one the first of a million or more; no
/// level for a model without faces), "UV_SMOOTHING" and "UVMapping". Returns the number of
/// levels offered.
unsigned FillDPImportEnums(int faceCount);
/// One side of a render target: index 0 takes the custom size (1 when it is not above 0),
/// index i > 0 is 32 << i; at most `kLargestDPTextureSide`.
int DPTextureSide(unsigned sizeIndex, int customSize);
/// `DPTextureSide` of the entry's width and height.
int DPTextureWidth(const ImpUV2& entry);
int DPTextureHeight(const ImpUV2& entry);
/// The size index proposed for an image side: 1 up to 64 pixels, else the smallest index from 2
/// whose side holds it (the largest index of the list for a side beyond it).
unsigned DPProposedSizeIndex(int imageSide);

/// A displacement map to load: its file, the depth scale and whether it holds float values.
struct DPDisplacementMap {
    std::string Path;
    float Scale = 1;
    bool Exr = false;
};
/// Reads a material's displacement map name: an ".exr" name (any case) holds floats; a name with
/// "-bm " gives the depth scale (the number after it divided by `unit`), and a file named after
/// the number and blanks replaces the name and is read as an image.
DPDisplacementMap ParseDPDisplacementName(const std::string& name, float unit);
