/// `psd_io`, a layered PSD document held in memory, and `psd_Layer`, one of its layers: 8-bit
/// channel planes kept PackBits-compressed between pixel accesses, written and read as PSD files.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/_str.h"

#include <cstdint>

class psd_Layer : public BaseClass {
public:
    ~psd_Layer() override;

    /// Compresses every plane (PackBits with the row table) unless the layer is packed already.
    void Pack();
    /// Decodes every plane back to width x height raw bytes unless the layer is unpacked.
    /// False, the layer left packed, when the memory for the planes cannot be had.
    bool Unpack();
    int GetWidth() const { return Right - Left; }
    int GetHeight() const { return Bottom - Top; }

    int NumChannels = 0;
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int BlendOp = 0;
    uint8_t Opacity = 255;
    bool TransparencyLocked = false;
    bool Hidden = false;
    bool Packed = false;
    _str Name;
    DynArray<int16_t, 4> ChannelIds;
    DynArray<unsigned char*, 4> ChannelData;
    DynArray<int, 4> PackedSizes;
    /// Bytes per sample of the raw planes: 1, or 2 for 16-bit planes, which are never packed.
    /// Every plane holds width x height x SampleBytes bytes while the layer is unpacked.
    int SampleBytes = 1;
};

struct psd_io {
    /// The format's largest canvas or layer side.
    static constexpr int MaxSide = 30000;

    psd_io() = default;
    psd_io(const psd_io&) = delete;
    psd_io& operator=(const psd_io&) = delete;
    /// Deletes every plane of every layer, then the layers.
    ~psd_io();

    /// Writes the document as a PSD file (through a temporary file renamed over the target).
    /// Depths other than 8 and 16 are refused with a warning and nothing is written; false when
    /// the file could not be written.
    bool Write(const char* path);
    /// Fills an empty document from a PSD file. A file that is not a PSD leaves the document
    /// empty; a damaged one, or one whose sides pass MaxSide, is refused with a warning naming
    /// it and leaves it empty too.
    void Read(const char* path);

    // Layer access; buffers handed out are allocated with array new and belong to the caller.

    /// Appends a packed 4-channel layer (ids -1, 0, 1, 2) from Width x Height colour words.
    void AddRGBMASK(const uint32_t* words, const char* name);
    /// Appends a packed n-channel layer (at most 9) from interleaved 8-bit samples.
    void AddMultichannel8bit(const unsigned char* data, int n, const char* name);
    /// Appends an unpacked n-channel layer of 16-bit samples; returns the number of layers.
    int AddMultichannel16bit(const uint16_t* data, int n, const char* name);
    /// width x height colour words of the layer, resampled when the size is not the canvas';
    /// a layer of three planes (no transparency) is opaque inside its rectangle. Null, with a
    /// warning, when they cannot be allocated.
    uint32_t* GetRGBMASK(int layer, int width, int height);
    /// Width x Height x count interleaved bytes of the layer; count becomes its channel count.
    /// Null, with a warning, when the buffer cannot be allocated.
    unsigned char* GetMultichannel8bit(int& count, int layer);
    /// The same for the first layer of that name; null, count unchanged, when none matches.
    unsigned char* GetMultichannel8bit(int& count, const char* name);
    /// Width x Height x count 16-bit samples of a layer that covers the canvas; planes that do
    /// not hold 16-bit samples read as 0. Null, with a warning, when it cannot be allocated.
    uint16_t* GetMultichannel16bit(int& count, int layer);
    /// The 8-bit sample at canvas (x, y); 0 outside the layer or for a channel it lacks.
    int GetIValue(int layer, int channel, int x, int y);
    /// Bilinear sample at normalised canvas coordinates, 0-255.
    int GetInterpValue(int layer, int channel, float u, float v);
    /// Grows every layer outward from the covered area by `rings` pixel rings.
    void CreateCommonPadding(int rings);

    int Width = 0;
    int Height = 0;
    int Channels = 3;
    int Depth = 8;
    int ColorMode = 3;
    ClassArray<psd_Layer> Layers;
};

/// PackBits-encodes a raw 8-bit plane, row table first, into `output` (emptied first).
void psdCompressTo(const unsigned char* plane, DynArray<unsigned char, 1024>& output, int width, int height);
/// Decodes `size` source bytes into one width x height plane; compression off copies. Returns the
/// source bytes consumed, or -1 when the source ends before the plane's rows do.
int psdDecompressTo(const unsigned char* source, unsigned char* plane, int width, int height, int size,
                    bool compression);
/// The blend key written for an operation number ("norm" for one without a key).
uint32_t _3D2Ps_op(int operation);
/// The operation number of a blend key; 0 for an unknown key.
int Ps23D_op(uint32_t key);
