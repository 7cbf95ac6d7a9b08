/// `EXR_io`: float images with named channels of one size, stored and restored as OpenEXR files
/// (FLOAT channels, ZIP compression). Library errors become a false result; nothing is thrown.
#pragma once

#include <functional>
#include <vector>

struct exr_channel {
    /// At most 63 significant characters.
    char name[64] = {};
    /// Width x height floats, row by row from the top scan line.
    std::vector<float> data;
};

class EXR_io {
public:
    static constexpr int MaxChannels = 256;

    /// Frees all channels and sets the size that channels added afterwards get.
    void SetSize(int width, int height);
    /// A new channel of width x height floats (zero) for the caller to fill; null when there
    /// are 256 channels already, the name has 64 characters or more, or memory runs out.
    float* AddChannel(const char* name);
    /// Frees every channel; count, width and height become 0.
    void Clear();
    /// Writes all channels; false when the library reports an error.
    bool Store(const char* path);
    /// Reads three channels "R", "G", "B" (each replaced by "X", "Y", "Z" when the file has a
    /// channel of that name; a channel the file lacks is 0). False, with the object empty, for an
    /// empty data window or a damaged file.
    bool Restore(const char* path);
    /// Reads every channel of the file in its (sorted) order. False, with the object empty, for
    /// an empty data window, a damaged file, more than 256 channels or a name too long.
    bool Restore2(const char* path);
    /// Reads the channels `Restore` reads straight into a caller's buffer: once the file has
    /// passed its checks, `place(width, height)` gives room for width x height pixels of three
    /// interleaved floats, or null to refuse the file. False when refused, empty or damaged;
    /// the object itself holds no pixels.
    bool RestoreInterleaved(const char* path, const std::function<float*(int width, int height)>& place);

    int ChannelCount = 0;
    std::vector<exr_channel> Channels;
    int Width = 0;
    int Height = 0;

private:
    bool Read(const char* path, bool threeChannels, const std::function<float*(int, int)>* place);
};
