/// The DXT (S3TC) block encoders of `comms::cImage::Compress`, the block decoder of
/// `Uncompress` and the vertical flip of compressed slices. Encoders take a block of w x h
/// pixels (w, h up to 4) at `pixels`, `step` bytes between pixels and `stride` between rows.
#pragma once

#include "framework/render/cFormat.h"

#include <cstdint>

namespace comms {

/// Colour block: colour 0 in bits 0-15, colour 1 in 16-31, 2-bit indices above; colour 0 is
/// always the greater (four-colour mode).
uint64_t EncodeDXTColorBlock(int w, int h, int step, int stride, const unsigned char* pixels);
/// Colour block of one-channel pixels (grey endpoints).
uint64_t EncodeGrayDXTColorBlock(int w, int h, int step, int stride, const unsigned char* pixels);
/// Alpha part of a Dxt5 block: alpha 0 in bits 0-7, alpha 1 in 8-15, 3-bit indices above.
uint64_t EncodeDXT5AlphaBlock(int w, int h, int step, int stride, const unsigned char* alpha);
/// Writes the w x h pixels of one block (8 bytes for Dxt1, 16 otherwise) as Rgb8 (Dxt1) or
/// Rgba8 pixels, `stride` bytes between rows.
void DecodeDXTBlock(const unsigned char* block, cFormat::Enum format, int w, int h, unsigned char* out, int stride);
/// Writes the vertically flipped compressed slice of a level of that size into `dst`.
void FlipCompressedImage(unsigned char* dst, const unsigned char* src, int width, int height, cFormat::Enum format);

} // namespace comms
