/// Clips of the copy and paste tool: the 12-byte clip pixel, the clip side chosen from the texel
/// count under the pen, and the "CLIP" file record (radius, depth scale, side, pixels).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class BinStream;

/// One pixel of a clip, 12 bytes as the clip files hold it.
struct OneSavedPoint {
    /// Packed colour (component 0 lowest); the top byte is the specular value 0-255.
    unsigned Color = 0;
    /// Coverage of the layer at the pixel, 0..1.
    float Opacity = 0;
    /// Displacement along the surface normal, in mesh units.
    float Depth = 0;
};
static_assert(sizeof(OneSavedPoint) == 12, "clip pixels are 12 bytes in the files");

/// The largest clip side a capture makes.
constexpr int kLargestClipSide = 512;

/// The side of a capture: `request` doubled until it reaches the integer part of twice the
/// square root of `texels` (at most 512).
int ClipSideFor(int request, long long texels);

/// A clip as the files carry it.
struct ClipRecord {
    float Radius = 0;
    float DepthScale = 1;
    int Side = 0;
    /// Side x Side pixels, row by row, depths in mesh units.
    std::vector<OneSavedPoint> Points;
};

/// Writes the record; each depth is stored times `meshScale` (world units).
void WriteClipRecord(BinStream& out, float radius, float depthScale, int side, const OneSavedPoint* points,
                     float meshScale);
/// Reads a record of `size` bytes, dividing each depth by `meshScale`. A record that is not a
/// clip, is cut short, claims more pixels than it holds or carries unusable numbers is refused
/// (false, the reason in `why`) and `out` is left as it was.
bool ReadClipRecord(const unsigned char* data, std::size_t size, float meshScale, ClipRecord& out, const char*& why);

/// The first "<folder>zData%06d.mclp" (k from 0 to 9999) that can't be opened for reading;
/// with all 10000 present, the one numbered 9999.
std::string FreeClipPatternName(const char* folder);
