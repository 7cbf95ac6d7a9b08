/*
 * Grows the coloured areas of a map into its empty pixels, and writes pixel or float buffers out
 * as images. Each fill settles the number of passes, checks the buffer, runs Grow with traits that
 * say what is empty and how a new pixel gets its value, and may then overwrite what is still
 * empty. Grow advances a frontier of pixel records and reads values from a copy taken before the
 * pass. The decision on a full fill stays in a global so that later calls can reuse it. The dumps
 * convert their elements through DumpMade, which ends in the SaveRgba hook.
 */
#include "framework/core/EdgeFill.h"

#include "framework/core/CoreHooks.h"
#include "framework/core/ExMalloc.h"
#include "framework/core/PackedColors.h"

#include <cstring>
#include <utility>

bool AutoUseFillPrevResult = false;
bool UseFillEdges = false;

namespace {

// Records keep coordinates as 16-bit integers, so maps are limited to this side.
constexpr int kMaxSide = 32767;

struct Texel {
    short x, y;
};

// A list of texel records growing by its count + half its capacity + 16.
class TexelList {
public:
    TexelList() = default;
    TexelList(const TexelList&) = delete;
    TexelList& operator=(const TexelList&) = delete;
    ~TexelList() { _ExFree(m_Items); }

    bool Add(int x, int y) {
        if (m_Count >= m_Capacity) {
            // Growth from empty gives 16 slots, then 16 + 8 + 16 = 40. On either failure below,
            // the old items and capacity stay valid.
            const long long capacity = static_cast<long long>(m_Count) + m_Capacity / 2 + 16;
            if (capacity * static_cast<long long>(sizeof(Texel)) > 0x7FFFFFFFLL) return false;
            Texel* items = static_cast<Texel*>(_ExRealloc(m_Items, static_cast<int>(capacity * sizeof(Texel))));
            if (items == nullptr) return false;
            m_Items = items;
            m_Capacity = static_cast<int>(capacity);
        }
        m_Items[m_Count++] = Texel{static_cast<short>(x), static_cast<short>(y)};
        return true;
    }
    int Count() const { return m_Count; }
    const Texel& operator[](int i) const { return m_Items[i]; }
    void Swap(TexelList& other) {
        std::swap(m_Items, other.m_Items);
        std::swap(m_Count, other.m_Count);
        std::swap(m_Capacity, other.m_Capacity);
    }
    void Clear() { m_Count = 0; }

private:
    Texel* m_Items = nullptr;
    int m_Count = 0;
    int m_Capacity = 0;
};

// Decides a full border fill (more than 10 passes) by the options; false when the buffer must
// stay as it is. `passes` becomes the number the options give.
bool DecidePasses(int& passes) {
    if (passes <= 10) return true;
    const int width = EdgeFillHooks::BorderEdgesWidth ? EdgeFillHooks::BorderEdgesWidth() : 64;
    // The mode is not consulted here: the stored answer alone decides, so UseFillEdges has to be
    // set before the first full fill of the sequence, or that fill is declined.
    if (AutoUseFillPrevResult) {
        if (!UseFillEdges) return false;
        passes = width;
        return true;
    }
    const int mode = EdgeFillHooks::FillBordersMode ? EdgeFillHooks::FillBordersMode() : 0;
    if (mode == 2) {
        UseFillEdges = false;
        return false;
    }
    if (mode == 0) {
        // Yes and No buttons in the warning style; 8 is Yes.
        const int answer = comms::cCoreHooks::ShowMessage(comms::cCoreHooks::Localised("QUEST_FILL_EDGES_ON_TEXTURE"),
                                                          comms::cCoreHooks::Localised("TEXTURE_SAVING"), 8 | 4);
        // Without a message box ShowMessage answers 4 for these flags, so a headless run in ask
        // mode declines.
        if (answer != 8) {
            UseFillEdges = false;
            return false;
        }
    }
    passes = width;
    UseFillEdges = true;
    return true;
}

// The row of a buffer with a pitch in bytes.
template <class T>
inline T* Row(T* base, int pitch, int y) {
    return reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(base) + static_cast<long long>(pitch) * y);
}

bool ValidBuffer(const void* pixels, int width, int height, int pitch, int elementSize) {
    if (pixels == nullptr || width <= 0 || height <= 0) return false;
    // This also turns away a negative pitch, so rows must be stored in ascending order.
    if (pitch < width * elementSize) return false;
    if (width > kMaxSide || height > kMaxSide) {
        comms::cCoreHooks::LogMessage("Edge filling skipped: a %d x %d map exceeds %d pixels per side", width,
                                      height, kMaxSide);
        return false;
    }
    return true;
}

// The common growth of all three fills over a buffer and its copy. `Traits` gives the empty
// test, the value of a first-ring pixel, the value a neighbour takes from a recorded pixel, and
// whether the passes may reach the outermost rows and columns.
template <class T, class Traits>
void Grow(T* pixels, int width, int height, int pitch, int passes, const Traits& traits) {
    const long long bytes = static_cast<long long>(pitch) * height;
    if (bytes > 0x7FFFFFFFLL) return;
    T* copy = static_cast<T*>(_ExMalloc(static_cast<int>(bytes)));
    if (copy == nullptr) return;
    std::memcpy(copy, pixels, static_cast<size_t>(bytes));
    auto at = [pitch](T* base, int x, int y) -> T& { return Row(base, pitch, y)[x]; };

    TexelList recorded, next;
    // The first ring looks at all four neighbours without bounds checks, so the scan stays one
    // pixel inside the map. A map under 3 pixels wide or high therefore gets no ring and no
    // growth.
    for (int y = 1; y < height - 1; ++y) {
        for (int x = 1; x < width - 1; ++x) {
            if (!traits.IsEmpty(at(pixels, x, y))) continue;
            T value;
            // Neighbours come from the untouched copy; reading the live pixels would let a value
            // just written count as an island pixel and smear along the scan.
            if (!traits.FirstRing(copy, pitch, x, y, value)) continue;
            at(pixels, x, y) = value;
            recorded.Add(x, y);
        }
    }
    // The copy must now hold the first ring, because the passes take their values from it.
    std::memcpy(copy, pixels, static_cast<size_t>(bytes));

    const int border = traits.ReachBorder ? 0 : 1;
    static const int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // The ring above is not counted as a pass, so passes = 2 can grow an island by three pixels.
    // An empty frontier ends the loop early.
    for (int pass = 0; pass < passes && recorded.Count() > 0; ++pass) {
        next.Clear();
        for (int i = 0; i < recorded.Count(); ++i) {
            const int x = recorded[i].x, y = recorded[i].y;
            // An average could equal the empty marker; such a pixel still counts as empty and does
            // not spread.
            if (traits.IsEmpty(at(pixels, x, y))) continue;
            for (const auto& step : kSteps) {
                const int nx = x + step[0], ny = y + step[1];
                if (nx < border || ny < border || nx >= width - border || ny >= height - border) continue;
                // Once filled, a pixel is skipped when a second record reaches it, so in the
                // copying fills the earlier record decides its value.
                if (!traits.IsEmpty(at(pixels, nx, ny))) continue;
                at(pixels, nx, ny) = traits.Spread(copy, pitch, x, y, nx, ny);
                next.Add(nx, ny);
            }
        }
        std::memcpy(copy, pixels, static_cast<size_t>(bytes));
        recorded.Swap(next);
    }
    _ExFree(copy);
}

struct AverageTraits {
    unsigned Empty;
    // GetAvCL is given a pixel and a stride but no map size, so nothing in the call tells it where
    // the map ends; pixels on the rim are left out.
    static constexpr bool ReachBorder = false;
    bool IsEmpty(unsigned v) const { return v == Empty; }
    bool FirstRing(unsigned* copy, int pitch, int x, int y, unsigned& value) const {
        const unsigned* p = Row(copy, pitch, y) + x;
        // The stride counts pixels, so the pitch has to be a multiple of 4 for p[stride] to be the
        // pixel below.
        const int stride = pitch / 4;
        // Only side neighbours count; touching an island at a corner is not enough.
        if (p[-1] == Empty && p[1] == Empty && p[-stride] == Empty && p[stride] == Empty) return false;
        value = GetAvCL(p, stride, Empty);
        return true;
    }
    unsigned Spread(unsigned* copy, int pitch, int, int, int nx, int ny) const {
        return GetAvCL(Row(copy, pitch, ny) + nx, pitch / 4, Empty);
    }
};

// Copying fills; `Same` tells the empty marker.
template <class T, class Same>
struct CopyTraits {
    Same IsEmpty;
    static constexpr bool ReachBorder = true;
    bool FirstRing(T* copy, int pitch, int x, int y, T& value) const {
        // The order is left, right, above, below, and the first set pixel wins: with left empty,
        // right 7 and above 9, the value is 7.
        const T* candidates[4] = {Row(copy, pitch, y) + x - 1, Row(copy, pitch, y) + x + 1,
                                  Row(copy, pitch, y - 1) + x, Row(copy, pitch, y + 1) + x};
        for (const T* c : candidates) {
            if (!IsEmpty(*c)) {
                value = *c;
                return true;
            }
        }
        return false;
    }
    T Spread(T* copy, int pitch, int x, int y, int, int) const { return Row(copy, pitch, y)[x]; }
};

template <class T, class Same>
CopyTraits<T, Same> MakeCopyTraits(Same same) {
    return CopyTraits<T, Same>{same};
}

template <class T, class Same>
void FillLeftover(T* pixels, int width, int height, int pitch, Same isEmpty, T leftover) {
    // The whole map is covered, including the rim that an averaging fill skips; bytes between a
    // row's last pixel and the pitch are not touched.
    for (int y = 0; y < height; ++y) {
        T* row = Row(pixels, pitch, y);
        for (int x = 0; x < width; ++x) {
            if (isEmpty(row[x])) row[x] = leftover;
        }
    }
}

bool Dump(const char* file, const unsigned* pixels, int width, int height) {
    if (EdgeFillHooks::SaveRgba != nullptr && EdgeFillHooks::SaveRgba(file, pixels, width, height)) return true;
    comms::cCoreHooks::LogMessage("Can't save image \"%s\"", file != nullptr ? file : "");
    return false;
}

// A width x height buffer of pixels made by `pixel(i)`; false when it cannot be had.
template <class Make>
bool DumpMade(const char* file, int width, int height, Make pixel) {
    // The limit keeps count * 4 within an int: 0x1FFFFFFF * 4 = 2147483644.
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > 0x1FFFFFFFLL) return false;
    const int count = width * height;
    unsigned* pixels = static_cast<unsigned*>(_ExMalloc(count * 4));
    if (pixels == nullptr) return false;
    for (int i = 0; i < count; ++i) pixels[i] = pixel(i);
    const bool saved = Dump(file, pixels, width, height);
    _ExFree(pixels);
    return saved;
}

unsigned Grey(int level) { return static_cast<unsigned>(level) * 0x010101u + 0xFF000000u; }

} // namespace

void FillEdges(unsigned* pixels, int width, int height, int pitch, unsigned empty, int passes, unsigned leftover) {
    // The decision comes first because it may replace the pass count; a declined fill returns
    // before the leftover step too, so no pixel changes.
    if (!DecidePasses(passes) || !ValidBuffer(pixels, width, height, pitch, 4)) return;
    Grow(pixels, width, height, pitch, passes, AverageTraits{empty});
    // Zero means no leftover fill, so it cannot be requested as a fill value.
    if (leftover != 0) FillLeftover(pixels, width, height, pitch, [empty](unsigned v) { return v == empty; }, leftover);
}

void FillEdges16(unsigned short* pixels, int width, int height, int pitch, unsigned short empty, int passes,
                 unsigned short leftover) {
    if (!DecidePasses(passes) || !ValidBuffer(pixels, width, height, pitch, 2)) return;
    auto isEmpty = [empty](unsigned short v) { return v == empty; };
    Grow(pixels, width, height, pitch, passes, MakeCopyTraits<unsigned short>(isEmpty));
    if (leftover != 0) FillLeftover(pixels, width, height, pitch, isEmpty, leftover);
}

void FillEdgesF(float* pixels, int width, int height, int pitch, int passes) {
    if (!DecidePasses(passes) || !ValidBuffer(pixels, width, height, pitch, 4)) return;
    // The all-ones float is a NaN, which is unequal even to itself, so a plain == could not find
    // it.
    auto isEmpty = [](const float& v) { return badv(v); };
    Grow(pixels, width, height, pitch, passes, MakeCopyTraits<float>(isEmpty));
    FillLeftover(pixels, width, height, pitch, isEmpty, 0.0f);
}

bool SaveBufferTo(const char* file, const unsigned* pixels, int width, int height) {
    if (pixels == nullptr) return false;
    return DumpMade(file, width, height, [pixels](int i) {
        const unsigned c = pixels[i];
        // For 0xAABBCCDD this gives 0xAADDCCBB.
        return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
    });
}

bool SaveGreyFloatsTo(const char* file, const float* values, int width, int height) {
    if (values == nullptr) return false;
    return DumpMade(file, width, height, [values](int i) {
        // Values outside -1..1 spill into the neighbouring channels, as the plain formula does.
        const float level = values[i] * 127.0f + 128.0f;
        // Converting a float beyond the int range is undefined, so such values, and NaN, become
        // level 0. In range, -1 gives 1, 0 gives 128 and 1 gives 255.
        const int truncated = (level > -2e9f && level < 2e9f) ? static_cast<int>(level) : 0;
        return Grey(truncated);
    });
}

bool SaveGreyFloatsToEx(const char* file, const float* values, int width, int height, float scale) {
    if (values == nullptr) return false;
    return DumpMade(file, width, height, [values, scale](int i) {
        const float level = scale * values[i] * 127.0f + 128.0f;
        // The negated test also catches NaN, which ends up black.
        if (!(level >= 0.0f)) return 0xFF000000u;
        if (level >= 256.0f) return 0xFFFFFFFFu;
        return Grey(static_cast<int>(level));
    });
}
