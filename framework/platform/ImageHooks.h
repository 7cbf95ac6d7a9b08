/// The few image operations the desktop services need (clipboard pictures, downloaded drops).
/// The image class is built above this layer, so the program installs them; a null hook makes
/// the service answer as if no image were there.
#pragma once

#include <vector>

namespace comms {

class cImage;

struct cImageHooks {
    /// Empties the image.
    static inline void (*Free)(cImage* image) = nullptr;
    /// Replaces the image by a one-level image of 1, 3 or 4 channels (R8, Rgb8, Rgba8) whose
    /// first row is the last of `rows` (rows top to bottom, `stride` bytes apart); false when
    /// it cannot be made.
    static inline bool (*FromTopDownRows)(cImage* image, int channels, int width, int height,
                                          const unsigned char* rows, int stride) = nullptr;
    /// The pixels of an image that the BMP codec can write (R8, Rgb8 or Rgba8 after
    /// uncompressing, level 0 only), rows top to bottom and tightly packed; false for any other.
    static inline bool (*ToTopDownRows)(const cImage& image, int* channels, int* width, int* height,
                                        std::vector<unsigned char>* rows) = nullptr;
};

} // namespace comms
