/// `comms::cFormat`, the pixel formats that textures, render targets and images are stored in,
/// with their channel counts. The values are stored numbers shared with the image files.
#pragma once

namespace comms {

struct cFormat {
    enum Enum {
        None = 0, R8, Rg8, Rgb8, Rgba8, R16, Rg16, Rgb16, Rgba16, R16f, Rg16f, Rgb16f, Rgba16f,
        R32f, Rg32f, Rgb32f, Rgba32f, Rgbe8, Rgb565, Rgba4, Rgb10a2, Depth16, Depth24,
        Depth24Stencil8, Dxt1, Dxt3, Dxt5, Count
    };
    /// Channels of a format; 0 for None and for values outside the enumeration.
    static int GetChannelCount(int format) {
        static const int kChannels[Count] = {0, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1,
                                             2, 3, 4, 3, 3, 4, 4, 1, 1, 1, 3, 4, 4};
        return format >= 0 && format < Count ? kChannels[format] : 0;
    }
};

} // namespace comms
