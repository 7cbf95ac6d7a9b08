/// A glyph font file's records made by the tests, so that text has a width without the shipped
/// fonts: write them as "Unicode/Font00.bf" in the program folder before the fonts load.
#pragma once

#include "framework/render/GlyphFonts.h"

#include <string>

namespace morv_test {

/// One record for every character from `first` to '~': a `width` x `height` cell at the image's
/// corner, advancing the pen `advance` pixels.
inline std::string GlyphRecords(unsigned first, unsigned char width, unsigned char height, unsigned char advance) {
    std::string records;
    for (unsigned code = first; code < 127; ++code) {
        const unsigned char r[kGlyphRecordBytes] = {static_cast<unsigned char>(code), 0, 0, 0, 0, 0, width, height, advance, 0, 0};
        records.append(reinterpret_cast<const char*>(r), sizeof(r));
    }
    return records;
}

} // namespace morv_test
