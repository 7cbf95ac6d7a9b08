/// `comms::cMaterial_Import`: turns an image the user chooses into a DXT-compressed ".dds"
/// texture for a material map (or a particle sprite) and points the target swatch file at it.
/// Modal: it runs the image load and save dialogs. The work itself is `cMaterial_ImportWith`
/// (cMaterialImportWith.h), which the program installs as `cClassHooks::Import`.
#pragma once

#include "framework/classes/cMaterial.h"

namespace comms {

class cImageSwatchFile;

struct cMaterial_ImportArgs {
    cMaterial::ImportType::Enum Type = cMaterial::ImportType::Diffuse;
    bool DiffuseKeepAlpha = true;
    bool DiffuseMipMaps = true;
    bool NormalKeepAlpha = false;
    bool NormalInvertGreen = false;
    float HeightScaleZ = 1.0f;
    bool HeightSaveAsAlpha = true;
    cImageSwatchFile* DiffuseTarget = nullptr;
    cImageSwatchFile* NormalTarget = nullptr;
    cImageSwatchFile* OtherTarget = nullptr;
    /// Set when a file was written (and, but for particles, the target updated).
    bool Imported = false;
};

/// The folder of the last source image imported; empty when the program starts.
extern cStr cMaterial_ImportPath;

/// Runs the installed import on the record; without one nothing is imported.
void cMaterial_Import(cMaterial_ImportArgs* args);

/// Combines a normal map with a height-derived one, pixel by pixel, into `heightNormals`; both
/// hold three bytes per pixel (x, y, z) and `count` pixels.
void cMaterial_CombineNormals(const unsigned char* normals, unsigned char* heightNormals, int count);

} // namespace comms
