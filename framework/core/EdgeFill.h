/// Edge filling: pads the texels around UV islands before a texture map is written, so that
/// filtering and mip maps do not pull the empty background into the islands; and dumps of pixel
/// and float buffers to image files for inspection. Main thread (a full border fill may ask).
#pragma once

/// What the fill functions need of the application's options and image writer, which live in
/// subsystems built above this library; those install the hooks, each null hook has a default.
struct EdgeFillHooks {
    /// Passes of a full border fill; 64 without a hook.
    static inline int (*BorderEdgesWidth)() = nullptr;
    /// 0 ask before a full border fill, 1 always fill, 2 never fill; 0 without a hook.
    static inline int (*FillBordersMode)() = nullptr;
    /// Writes width x height packed pixels (rows top-down) to an image file chosen by the name's
    /// extension; true when written. Without a hook nothing is written and the dump is logged as
    /// failed.
    static inline bool (*SaveRgba)(const char* file, const unsigned* pixels, int width, int height) = nullptr;
};

/// Set by an exporter around a sequence of maps so that the question is asked at most once.
extern bool AutoUseFillPrevResult;
/// The last decision on a full border fill.
extern bool UseFillEdges;

/// 32-bit colour maps (pitch in bytes): grows the islands by one pixel per pass, each new pixel
/// the weighted average of the pixels set before the pass; the outermost rows and columns are
/// not filled. A non-zero `leftover` then fills every pixel still empty. More than 10 passes is
/// a full border fill, decided by the options (declining leaves the buffer as it was).
void FillEdges(unsigned* pixels, int width, int height, int pitch, unsigned empty, int passes, unsigned leftover);
/// 16-bit maps: as `FillEdges`, copying a neighbour instead of averaging, up to the borders.
void FillEdges16(unsigned short* pixels, int width, int height, int pitch, unsigned short empty, int passes,
                 unsigned short leftover);
/// Float maps: as `FillEdges16` with the all-ones float as the empty marker; every texel still
/// empty at the end becomes 0.
void FillEdgesF(float* pixels, int width, int height, int pitch, int passes);

/// Writes the packed pixels with channels 0 and 2 swapped; false when nothing was written.
bool SaveBufferTo(const char* file, const unsigned* pixels, int width, int height);
/// One opaque grey pixel per value, level trunc(v * 127 + 128) (values expected in -1..1).
bool SaveGreyFloatsTo(const char* file, const float* values, int width, int height);
/// Level trunc(scale * v * 127 + 128); below 0 opaque black, 256 or more opaque white.
bool SaveGreyFloatsToEx(const char* file, const float* values, int width, int height, float scale);
