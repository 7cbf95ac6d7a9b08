/// The facade's RGBA image helpers: images held as 0xAARRGGBB words (the bytes of each Rgba8
/// pixel with the first and third exchanged), their files, and a cache of small texture previews.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"

namespace comms {
class cImage;
}

/// One cached preview; owned by `TPreviews` until the renderer is freed (its texture goes with
/// the device).
struct PreviewEntry {
    comms::cStr FileName;
    int Width = 0;
    int Height = 0;
    int TextureID = -1;
};

/// A preview texture and its size; texture -1 (size 0 x 0) when the file cannot be loaded.
struct TexturePreview {
    int TextureID = -1;
    int Width = 0;
    int Height = 0;
};

/// The previews built so far, looked up by file name without regard to case.
extern comms::cList<PreviewEntry*> TPreviews;

/// Replaces the image by an uninitialised Rgba8 image of one level; false when it cannot.
bool CreateRgbaImage(comms::cImage& image, int width, int height);
/// Loads an image file as 0xAARRGGBB words (compressed files decompressed first); false when
/// the file cannot be loaded or converted, the image then holding nothing usable.
bool LoadRgbaImage(comms::cImage& image, const char* fileName);
/// Saves the image upside down as image files keep it, as Rgb8 into newly made folders when the
/// first try fails. The caller's image is left as it was; true when a file was written.
bool SaveRgbaImage(const comms::cImage& image, const char* fileName);
/// Exchanges bytes 0 and 2 of each word of the pixel data (width x height words).
void ARGB2RGBA(comms::cImage& image);
/// A texture of the file scaled to fit maxWidth x maxHeight, built once per file name; a file
/// that cannot be loaded gives (-1, 0, 0) and is tried again by the next call.
TexturePreview GetPreviewOfTexture(const char* fileName, int maxWidth, int maxHeight);
/// Empties the preview cache: the renderer's end, whose device takes the previews' textures.
void ForgetTexturePreviews();
