/// Names, channel counts and pixel sizes of the pixel formats (`comms::cFormat::Enum`), the
/// texture dimension kinds (`comms::cDimension`) and the byte size of mipmapped images.
#pragma once

#include "framework/render/cFormat.h"

namespace comms {

/// Names of the pixel formats by value, "None" to "Dxt5".
extern const char* const FormatStrings[cFormat::Count];

struct cDimension {
    enum Enum { None = 0, D1, D2, D3, Cube, Count };
    /// The name ("None", "1D", "2D", "3D", "Cube"), or null for a value outside the table.
    static const char* ToString(Enum value);
};

extern const char* const DimensionStrings[cDimension::Count];

/// The format helpers of the image class (the format enumeration itself belongs to the renderer).
struct cFormatInfo {
    /// The name of a format, or null for a value outside the table.
    static const char* ToString(cFormat::Enum format);
    /// The format of that name, compared ignoring case; None when no name matches.
    static cFormat::Enum ToFormat(const char* name);
    static int ChannelCount(cFormat::Enum format);
    /// Bytes of one pixel; 0 for None, the depth formats, the compressed formats and values
    /// outside the table.
    static int BytesPerPixel(cFormat::Enum format);
    static bool IsCompressed(cFormat::Enum format) {
        return format == cFormat::Dxt1 || format == cFormat::Dxt3 || format == cFormat::Dxt5;
    }
    /// Bytes of one 4 x 4 block of a compressed format (8 or 16), 0 for the others.
    static int BlockBytes(cFormat::Enum format) {
        return format == cFormat::Dxt1 ? 8 : IsCompressed(format) ? 16 : 0;
    }
};

/// Byte size of `levels` mip levels of an image of that format and size; a depth of 0 (a cube
/// map) counts one slice six times. Saturates at the largest long long it never reaches for
/// 32-bit sides.
long long GetImageSize(cFormat::Enum format, int width, int height, int depth, int levels);
/// The same walk from level `first` on; in pixels when `pixels` is set.
long long GetLevelsSize(cFormat::Enum format, int width, int height, int depth, int first, int levels, bool pixels);

} // namespace comms
