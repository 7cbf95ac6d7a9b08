/// `psd_io`: reader and writer of layered PSD files, and `psd_Layer`, one layer of it.
/// Stand-in until the PSD codec lands: every file is refused (`Read` and `Write` are false).
#pragma once

#include <string>
#include <vector>

struct psd_Layer {
    std::string Name;
    /// One buffer per channel, width x height samples (two bytes each, big-endian, at 16 bits).
    std::vector<std::vector<unsigned char>> Channels;
};

class psd_io {
public:
    /// Loads the file; false when it cannot be read.
    bool Read(const char* path);
    /// Writes the image; false when it cannot be written.
    bool Write(const char* path);
    /// Appends a layer from interleaved 8-bit data (red, green, blue, alpha at positions 0..3).
    void AddMultichannel8bit(const unsigned char* data, int channels, const char* name);
    /// Interleaved 8-bit data of a layer (blue, green, red, alpha with 4 channels); `channels`
    /// receives its channel count. Empty for a layer that does not exist.
    std::vector<unsigned char> GetMultichannel8bit(int& channels, int layer) const;

    int Width = 0, Height = 0;
    int NumChannels = 0;
    int BitsPerChannel = 8;
    std::vector<psd_Layer> Layers;
};
