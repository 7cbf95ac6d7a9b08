/// The files of final renders: frame names of a sequence, the cut of a frame to the output size,
/// the removal of premultiplied alpha, the tiles of a high-resolution image and their assembly
/// into one picture.
#pragma once

#include <string>

namespace comms {
class cImage;
}

/// The frame file of frame f in the folder: six digits and ".tga" with alpha, ".bmp" when
/// asked, else ".jpg".
std::string SequenceFrameFile(const std::string& folder, int frame, bool alpha, bool bmp);
/// "Temp/tempimage<t>.tga" in the user folder.
std::string TileFile(int tile);
/// Cuts a 32-bit image to its centre w x h (each side at most the image's); nothing when it is
/// that size already.
void CropImageRGBA(comms::cImage& image, int w, int h);
/// Converts to `Rgba8` and divides every colour of a pixel with alpha by its alpha (255 at most).
void Unpremultiply(comms::cImage& image);
/// Assembles the n x n tiles read from their files into one image (w n x h n, tile t's pixel
/// (x, y) at (x n + n - 1 - t mod n, y n + n - 1 - t div n)); a tile that cannot be read leaves
/// its pixels black. False when no tile could be read.
bool AssembleTiles(int n, comms::cImage& out);
/// The path itself when no file of that name exists, else the first "<stem>_<k><ext>" (k from 1)
/// that is free.
std::string FreeFileName(const std::string& path);
/// True when the file opens for reading.
bool FileReadable(const std::string& path);
