/// The image operations behind the platform's image hooks (clipboard pictures, downloaded
/// drops): an image made from rows of pixels, its rows read back, and freeing it.
#pragma once

#include <vector>

namespace comms {

class cImage;

/// Fills `cImageHooks` with the functions below; the program calls it once at start-up.
void InstallDesktopImageHooks();

/// Replaces the image by one level of R8, Rgb8 or Rgba8 (1, 3 or 4 channels) whose first row is
/// the last of `rows` (`stride` bytes apart); false for another channel count, an empty size or
/// when the image cannot be made.
bool DesktopImage_FromTopDownRows(cImage* image, int channels, int width, int height, const unsigned char* rows,
                                  int stride);
/// Level 0 of an image that is R8, Rgb8 or Rgba8 once uncompressed, as tightly packed rows top
/// to bottom; false for any other format.
bool DesktopImage_ToTopDownRows(const cImage& image, int* channels, int* width, int* height,
                                std::vector<unsigned char>* rows);
void DesktopImage_Free(cImage* image);

} // namespace comms
