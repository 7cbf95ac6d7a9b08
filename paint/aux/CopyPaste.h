/// `CopyPaste`: what the copy-and-paste tool offers the rest of the program; here the image on
/// the system clipboard as packed pixels.
#pragma once

#include <memory>

class CopyPaste {
public:
    /// The clipboard's image as 32-bit pixels (alpha, red, green, blue from high to low byte),
    /// in the row order of the program's images (bottom row first), with its size in `width`
    /// and `height`; null, with both sizes 0, when the clipboard holds no image.
    static std::unique_ptr<unsigned[]> PasteImageFromClipboard(int& width, int& height);
};
