/*
 * Answers questions about pixel formats from tables indexed by the enumeration value, and adds up
 * the size of mip chains. The size walk counts pixels or blocks first and multiplies by the unit
 * size at the end, so one loop serves plain and compressed formats.
 */
#include "framework/images/cFormatInfo.h"

#include "framework/core/cStr.h"

#include <algorithm>

namespace comms {

// The order must follow cFormat::Enum, since the value is the index.
const char* const FormatStrings[cFormat::Count] = {
    "None",   "R8",     "Rg8",     "Rgb8",    "Rgba8",   "R16",     "Rg16",    "Rgb16",  "Rgba16",
    "R16f",   "Rg16f",  "Rgb16f",  "Rgba16f", "R32f",    "Rg32f",   "Rgb32f",  "Rgba32f", "Rgbe8",
    "Rgb565", "Rgba4",  "Rgb10a2", "Depth16", "Depth24", "Depth24Stencil8", "Dxt1", "Dxt3", "Dxt5"};

const char* const DimensionStrings[cDimension::Count] = {"None", "1D", "2D", "3D", "Cube"};

namespace {

// Covers values 0 to 20, None to Rgb10a2. A format inserted among them needs an entry here and a
// new limit in BytesPerPixel.
const int kBytesPerPixel[21] = {0, 1, 2, 3, 4, 2, 4, 6, 8, 2, 4, 6, 8, 4, 8, 12, 16, 4, 2, 2, 4};

} // namespace

const char* cDimension::ToString(Enum value) {
    return value >= 0 && value < Count ? DimensionStrings[value] : nullptr;
}

const char* cFormatInfo::ToString(cFormat::Enum format) {
    return format >= 0 && format < cFormat::Count ? FormatStrings[format] : nullptr;
}

// An unknown name and "None" give the same result, so callers cannot tell them apart.
cFormat::Enum cFormatInfo::ToFormat(const char* name) {
    if (!name) return cFormat::None;
    for (int i = 0; i < cFormat::Count; i++) {
        if (cStr::CompareNoCase(FormatStrings[i], name) == 0) return static_cast<cFormat::Enum>(i);
    }
    return cFormat::None;
}

int cFormatInfo::ChannelCount(cFormat::Enum format) { return cFormat::GetChannelCount(format); }

int cFormatInfo::BytesPerPixel(cFormat::Enum format) {
    return format >= 0 && format < 21 ? kBytesPerPixel[format] : 0;
}

long long GetLevelsSize(cFormat::Enum format, int width, int height, int depth, int first, int levels, bool pixels) {
    // The limit on `first` keeps the shifts below within the width of an int.
    if (width <= 0 || height <= 0 || depth < 0 || first < 0 || first > 30) return 0;
    long long w = std::max(1, width >> first), h = std::max(1, height >> first),
              d = std::max(1, depth >> first);
    const bool blocks = !pixels && cFormatInfo::IsCompressed(format);
    long long sum = 0;
    for (int i = 0; i < levels; i++) {
        // Partial blocks count as whole ones: 5 x 5 pixels take 2 * 2 blocks.
        sum += blocks ? ((w + 3) / 4) * ((h + 3) / 4) * d : w * h * d;
        // Levels past 1 x 1 x 1 add nothing: 4 x 4 with 10 levels gives 16 + 4 + 1 = 21 pixels.
        if (w == 1 && h == 1 && d == 1) break;
        if (w >= 2) w /= 2;
        if (h >= 2) h /= 2;
        if (d >= 2) d /= 2;
    }
    if (!pixels) sum *= blocks ? cFormatInfo::BlockBytes(format) : cFormatInfo::BytesPerPixel(format);
    return depth == 0 ? sum * 6 : sum;
}

long long GetImageSize(cFormat::Enum format, int width, int height, int depth, int levels) {
    return GetLevelsSize(format, width, height, depth, 0, levels, false);
}

} // namespace comms
