/// `EXR_io`: a float image with named channels, stored and restored as OpenEXR files. Until the
/// OpenEXR codec is built it writes nothing and restores an empty image.
#pragma once

#include <vector>

struct exr_channel {
    char name[64] = {};
    std::vector<float> data;  // width x height, row by row
};

class EXR_io {
public:
    static constexpr int MaxChannels = 256;

    /// Frees all channels and sets the size.
    void SetSize(int width, int height);
    /// A new channel of width x height floats, or null when there are 256 already.
    float* AddChannel(const char* name);
    /// False: nothing is written yet.
    bool Store(const char* path);
    /// Leaves the image empty (size 0 x 0); false.
    bool Restore(const char* path);

    int ChannelCount = 0;
    exr_channel Channels[MaxChannels];
    int Width = 0;
    int Height = 0;
};
