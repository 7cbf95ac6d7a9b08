/// Stamping a line of text, with a dark outline, into an image. The text is rendered by the
/// platform's interface font and the image class lives above this library, so both come
/// through hooks that the platform and the image subsystem install.
#pragma once

namespace comms {
class cImage;
}

struct ImageTextHooks {
    /// Renders the text at the font size (the interface font's size is restored afterwards) into
    /// an image of `rows` rows of `pitch` packed pixels stored bottom-up, the text at its top
    /// left, and gives the text's width and height; null when it cannot. The buffer stays valid
    /// until the next call.
    static inline const unsigned* (*RenderText)(const char* text, int size, int& width, int& height, int& pitch,
                                                int& rows) = nullptr;
    /// The image's packed pixels (rows top-down, `width` per row) and size; null when it has
    /// none of 4 bytes per pixel.
    static inline unsigned* (*GetPixels)(comms::cImage& image, int& width, int& height) = nullptr;
};

/// Writes the text into the image with its top-left corner at (x, y), or centred (1) or
/// right/bottom-aligned (2) on it, at the font size; with `shade` the ground under the text is
/// slightly darkened. Pixels falling outside the image are dropped. Nothing happens without the
/// hooks.
void TypeTextOnImage(comms::cImage& image, int x, int y, const char* text, int horizontal, int vertical, int size,
                     bool shade);

/// The compositing step on plain buffers: the text is w x h pixels at the top left of an image
/// of `textRows` rows of `textPitch` packed pixels stored bottom-up; `pixels` is the
/// destination, top-down, `width` per row.
void TypeTextOnPixels(unsigned* pixels, int width, int height, int x, int y, const unsigned* text, int w, int h,
                      int textPitch, int textRows, int horizontal, int vertical, bool shade);
