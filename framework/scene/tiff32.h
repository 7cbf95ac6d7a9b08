/// `tiff_io`: an image of any number of channels with 8, 16 or 32 bits per channel whose pixels
/// are set and read as floats (8- and 16-bit samples stand for 0..1). It is written and read as
/// uncompressed TIFF, or by extension as EXR, BMP, PNG, JPG or TGA.
#pragma once

#include "framework/core/cStr.h"

class tiff_io {
public:
    static constexpr int SlotCount = 32;

    tiff_io() = default;
    tiff_io(const tiff_io&) = delete;
    tiff_io& operator=(const tiff_io&) = delete;
    ~tiff_io() { clear(); }

    /// Allocates a zeroed image on an empty one; false (image left empty) for sizes or depths it
    /// cannot hold.
    bool Create(int width, int height, int channels, int bits);
    void clear();
    unsigned char* GetPtr(int slot) const { return slot >= 0 && slot < SlotCount ? Buffers[slot] : nullptr; }
    int GetNumChannels() const { return ChannelCount; }
    int GetBitsPerChannel() const { return SampleBits; }
    /// The sample at the position clamped to the image (channel 0 for a channel it lacks); 0
    /// without pixels.
    float GetPixel(int x, int y, int channel) const;
    /// Bilinear sample at u, v in 0..1 over the whole image; edges repeat.
    float GetPixelF(float u, float v, int channel) const;
    /// Stores one sample (8 and 16 bits clamped to 0..1); positions or channels outside are ignored.
    void SetPixel(int x, int y, float value, int channel);
    /// Writes by extension through a file beside the target; false, with a warning naming the
    /// path, when nothing complete was written.
    bool write(const char* path);
    /// Empties the image, then reads it; false (image empty, warning naming the file) when the
    /// file is missing, damaged or of a layout this image cannot hold. A `largestSide` above 0
    /// refuses, with a warning naming the file and the limit, a picture with a wider or taller
    /// side before its pixels are allocated (before they are decoded where the header tells).
    bool read(const char* path, int largestSide = 0);
    /// The file `read` reads: the user folder's copy of a data-folder file when there is one.
    static comms::cStr GetExistingFile(const char* path);
    /// value x 65535 clamped to 0..65535.
    static unsigned short clampw(float value);

    unsigned char* Buffers[SlotCount] = {};
    int Width = 0;
    int Height = 0;
    int ChannelCount = 0;
    int SampleBits = 0;
    int SampleBytes = 0;
    int RowBytes = 0;
    int PixelBytes = 0;

private:
    bool WriteExr(const char* path);
    bool WriteRgba(const char* path);
    bool WriteTiff(const char* path);
    bool ReadExr(const char* path, int largestSide);
    bool ReadRgba(const char* path, int largestSide);
    bool ReadTiff(const char* path, int largestSide);
};
