// Building psd_io layers from pixel buffers, reading them back, sampling and edge padding.
#include "framework/images/psd_io.h"

#include "framework/platform/cLog.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// Splits interleaved or word-packed canvas pixels into layers of separate planes and turns layers
// back into canvas buffers, where pixels the layer does not reach stay zero. Planes may be held
// packed, so the 8-bit whole-layer readers call Unpack before touching samples and Pack when done,
// while 16-bit planes are read raw. Scaled reads go through GetInterpValue, which blends four
// GetIValue results. Padding works on all layers together, growing values outwards, ring by ring,
// from the area that the first layer's mask marks.
constexpr int MaxMultichannel = 9;
// Padding stops once the next ring would hold more pixels than this.
constexpr size_t MaxFront = 25000000;

// The caller still has to fill in NumChannels, ChannelIds and ChannelData. A null name becomes an
// empty one.
std::unique_ptr<psd_Layer> CanvasLayer(const psd_io& psd, const char* name) {
    std::unique_ptr<psd_Layer> layer(new psd_Layer);
    layer->Right = psd.Width;
    layer->Bottom = psd.Height;
    layer->Name.Assign(name != nullptr ? name : "");
    return layer;
}

// Transparency (-1) comes last, after any extra channels: n = 4 gives 0, 1, 2, -1 and n = 6 gives
// 0, 1, 2, 3, 4, -1. With n = 3 there is no transparency entry.
void AddMultichannelIds(psd_Layer* layer, int n) {
    for (int16_t id = 0; id < 3; id++) layer->ChannelIds.Add(id);
    for (int16_t id = 3; id <= n - 2; id++) layer->ChannelIds.Add(id);
    if (n >= 4) layer->ChannelIds.Add(-1);
}

// Calls visit(plane index, canvas index) for every pixel of the layer that lies on the canvas.
template <class Visit>
void ForCanvasPixels(const psd_io& psd, const psd_Layer& layer, Visit visit) {
    const int w = layer.GetWidth();
    for (int row = 0; row < layer.GetHeight(); row++) {
        const int y = layer.Top + row;
        if (y < 0 || y >= psd.Height) continue;
        for (int col = 0; col < w; col++) {
            const int x = layer.Left + col;
            if (x < 0 || x >= psd.Width) continue;
            // The plane index counts from the layer's corner, the canvas index from the canvas's:
            // with Left -2, Top 1, layer width 4 and canvas width 10, row 0 and column 2 give 2
            // and 10. Widening before the multiplication avoids int overflow.
            visit(static_cast<long long>(row) * w + col, static_cast<long long>(y) * psd.Width + x);
        }
    }
}

// An absent or null plane reads as 0. The index is not checked, and the plane must already be
// unpacked.
unsigned char Sample(const psd_Layer& layer, int channel, long long index) {
    const unsigned char* plane = channel < layer.ChannelData.NValues ? layer.ChannelData[channel] : nullptr;
    return plane != nullptr ? plane[index] : 0;
}

// A layer access that memory cannot serve is refused: null, with a warning.
template <class T>
T* NoMemory(long long bytes, T* partial = nullptr) {
    // Frees the half-built result, so a caller can return this call directly; delete[] on null
    // does nothing.
    delete[] partial;
    comms::cLog::Warning("Not enough memory for %lld bytes of PSD layer pixels", bytes);
    return nullptr;
}

// A zeroed buffer of `count` elements handed out to a caller; null, with a warning, when the
// machine cannot give it, so a canvas too large for memory is a refusal, not a crash.
template <class T>
T* CanvasBuffer(long long count) {
    // The division keeps the byte size from wrapping round, and the trailing parentheses zero the
    // elements. A count of 0 still gives a non-null buffer, so null means a refusal.
    T* buffer = count >= 0 && static_cast<unsigned long long>(count) <= SIZE_MAX / sizeof(T)
                    ? new (std::nothrow) T[static_cast<size_t>(count)]()
                    : nullptr;
    return buffer != nullptr ? buffer : NoMemory<T>(count * static_cast<long long>(sizeof(T)));
}

// Unpacked size at one byte per sample; it only feeds the memory warnings.
long long PlaneBytes(const psd_Layer& layer) {
    return static_cast<long long>(layer.GetWidth()) * layer.GetHeight() * layer.ChannelData.NValues;
}

// Takes canvas coordinates. Right and Bottom are exclusive: Left 0 and Right 4 hold x from 0 to 3.
bool Inside(const psd_Layer& layer, int x, int y) {
    return x >= layer.Left && x < layer.Right && y >= layer.Top && y < layer.Bottom;
}

} // namespace

// Stores transparency as the first plane: 0x80FF4020 gives 0x80 for id -1, 0xFF for 0, 0x40 for 1
// and 0x20 for 2. GetRGBMASK puts the bytes back in the same places.
void psd_io::AddRGBMASK(const uint32_t* words, const char* name) {
    std::unique_ptr<psd_Layer> layer = CanvasLayer(*this, name);
    const long long count = static_cast<long long>(Width) * Height;
    const int16_t ids[4] = {-1, 0, 1, 2};
    const int shifts[4] = {24, 16, 8, 0};
    for (int c = 0; c < 4; c++) {
        unsigned char* plane = new (std::nothrow) unsigned char[count];
        if (plane == nullptr) {
            // The layer joins Layers only once all four planes exist, so a failure leaves the
            // document unchanged.
            for (int k = 0; k < layer->ChannelData.NValues; k++) delete[] layer->ChannelData[k];
            return;
        }
        for (long long i = 0; i < count; i++) plane[i] = static_cast<unsigned char>(words[i] >> shifts[c]);
        layer->ChannelIds.Add(ids[c]);
        layer->ChannelData.Add(plane);
    }
    layer->NumChannels = 4;
    psd_Layer* added = layer.release();
    Layers.Add(added);
    added->Pack();
}

// Pixel i of channel c comes from data[i * n + c]: with n = 3, pixel 2 of channel 1 is byte 7. An
// n outside 1 to MaxMultichannel adds nothing.
void psd_io::AddMultichannel8bit(const unsigned char* data, int n, const char* name) {
    if (n < 1 || n > MaxMultichannel) return;
    std::unique_ptr<psd_Layer> layer = CanvasLayer(*this, name);
    const long long count = static_cast<long long>(Width) * Height;
    layer->NumChannels = n;
    AddMultichannelIds(layer.get(), n);
    for (int c = 0; c < n; c++) {
        unsigned char* plane = new unsigned char[count];
        for (long long i = 0; i < count; i++) plane[i] = data[i * n + c];
        layer->ChannelData.Add(plane);
    }
    layer->Pack();
    Layers.Add(layer.release());
}

// Returns the number of layers, so a new layer's index is the result minus one; a refused n
// returns the count unchanged. The planes are left unpacked because GetMultichannel16bit reads no
// samples from a packed layer.
int psd_io::AddMultichannel16bit(const uint16_t* data, int n, const char* name) {
    if (n < 1 || n > MaxMultichannel) return Layers.NValues;
    std::unique_ptr<psd_Layer> layer = CanvasLayer(*this, name);
    const long long count = static_cast<long long>(Width) * Height;
    layer->NumChannels = n;
    layer->SampleBytes = 2;
    AddMultichannelIds(layer.get(), n);
    for (int c = 0; c < n; c++) {
        uint16_t* samples = new uint16_t[count];
        for (long long i = 0; i < count; i++) samples[i] = data[i * n + c];
        layer->ChannelData.Add(reinterpret_cast<unsigned char*>(samples));
    }
    Layers.Add(layer.release());
    return Layers.NValues;
}

// At the canvas's own size samples are copied across; at any other size each word is interpolated.
// Fewer than three channels, or no planes, gives a zeroed buffer, while null means memory ran out.
uint32_t* psd_io::GetRGBMASK(int index, int width, int height) {
    const long long count = static_cast<long long>(width > 0 ? width : 0) * (height > 0 ? height : 0);
    uint32_t* words = CanvasBuffer<uint32_t>(count);
    if (words == nullptr) return nullptr;
    psd_Layer& layer = *Layers[index];
    bool planes = false;
    for (int c = 0; c < layer.ChannelData.NValues; c++) planes = planes || layer.ChannelData[c] != nullptr;
    if (layer.NumChannels < 3 || !planes) return words;
    if (!layer.Unpack()) return NoMemory(PlaneBytes(layer), words);
    // A layer of three planes has no transparency plane: it is opaque.
    const int lacking = layer.NumChannels == 3 ? 1 : 0;
    if (width == Width && height == Height) {
        ForCanvasPixels(*this, layer, [&](long long at, long long canvas) {
            uint32_t word = 0;
            // Plane 0 lands in bits 24 to 31 and plane 3 in bits 0 to 7. With three planes, c = 0
            // writes 255 and c = 1 to 3 read planes 0 to 2.
            for (int c = 0; c < 4; c++) word |= uint32_t(c < lacking ? 255 : Sample(layer, c - lacking, at)) << (24 - 8 * c);
            words[canvas] = word;
        });
    } else {
        for (int y = 0; y < height; y++) {
            for (int x = 0; x < width; x++) {
                // These are fractions of the canvas, not of the layer: for width 100 on a canvas
                // 200 wide, x = 25 gives u = 0.25, which becomes column 50.
                const float u = static_cast<float>(x) / width, v = static_cast<float>(y) / height;
                uint32_t word = 0;
                for (int c = 0; c < 4; c++)
                    word |= uint32_t(c < lacking ? 255 : GetInterpValue(index, c - lacking, u, v)) << (24 - 8 * c);
                words[static_cast<long long>(y) * width + x] = word;
            }
        }
    }
    layer.Pack();
    return words;
}

// The count is set before anything can fail, so it holds the channel number even when null is
// returned.
unsigned char* psd_io::GetMultichannel8bit(int& count, int index) {
    psd_Layer& layer = *Layers[index];
    count = layer.NumChannels;
    const int n = count;
    unsigned char* out = CanvasBuffer<unsigned char>(static_cast<long long>(Width) * Height * n);
    if (out == nullptr) return nullptr;
    if (!layer.Unpack()) return NoMemory(PlaneBytes(layer), out);
    // With four channels the bytes are ordered blue, green, red, transparency by identifier.
    std::vector<int> slot(static_cast<size_t>(n > 0 ? n : 0));
    for (int d = 0; d < n; d++) {
        slot[d] = d;
        if (n != 4) continue;
        const int id = d < layer.ChannelIds.NValues ? layer.ChannelIds[d] : -2;
        // Identifiers 0, 1, 2, -1 get slots 2, 1, 0, 3. A different identifier, or a plane without
        // one (-2), gets slot -1 and is skipped.
        slot[d] = id == 2 ? 0 : id == 1 ? 1 : id == 0 ? 2 : id == -1 ? 3 : -1;
    }
    ForCanvasPixels(*this, layer, [&](long long at, long long canvas) {
        for (int d = 0; d < n; d++) {
            if (slot[d] >= 0) out[canvas * n + slot[d]] = Sample(layer, d, at);
        }
    });
    layer.Pack();
    return out;
}

// The first layer with exactly this name wins. The count is left untouched when the name is null
// or not found.
unsigned char* psd_io::GetMultichannel8bit(int& count, const char* name) {
    if (name == nullptr) return nullptr;
    for (int i = 0; i < Layers.NValues; i++) {
        if (std::strcmp(Layers[i]->Name.GetText(), name) == 0) return GetMultichannel8bit(count, i);
    }
    return nullptr;
}

// Planes keep their stored order, with no reordering by identifier even for four channels.
uint16_t* psd_io::GetMultichannel16bit(int& count, int index) {
    const psd_Layer& layer = *Layers[index];
    count = layer.NumChannels;
    const int n = count;
    uint16_t* out = CanvasBuffer<uint16_t>(static_cast<long long>(Width) * Height * n);
    if (out == nullptr) return nullptr;
    // Only raw planes of two bytes per sample hold width x height 16-bit samples; the 8-bit
    // planes of a layered file are half that long and read as missing data.
    if (layer.Packed || layer.SampleBytes != 2) return out;
    ForCanvasPixels(*this, layer, [&](long long at, long long canvas) {
        for (int d = 0; d < n && d < layer.ChannelData.NValues; d++) {
            const auto* plane = reinterpret_cast<const uint16_t*>(layer.ChannelData[d]);
            if (plane != nullptr) out[canvas * n + d] = plane[at];
        }
    });
    return out;
}

// Takes canvas coordinates; a point off the layer, a bad channel or a failed Unpack reads as 0.
// The layer is left unpacked, so the caller must call Pack when finished.
int psd_io::GetIValue(int index, int channel, int x, int y) {
    psd_Layer& layer = *Layers[index];
    if (!layer.Unpack() || channel < 0 || channel >= layer.NumChannels || !Inside(layer, x, y)) return 0;
    return Sample(layer, channel, static_cast<long long>(y - layer.Top) * layer.GetWidth() + (x - layer.Left));
}

// Neighbours off the layer count as 0, so values blend towards 0 along its right and bottom edges.
int psd_io::GetInterpValue(int index, int channel, float u, float v) {
    const float X = u * static_cast<float>(Width), Y = v * static_cast<float>(Height);
    const int x0 = static_cast<int>(std::floor(X)), y0 = static_cast<int>(std::floor(Y));
    const float fx = X - static_cast<float>(x0), fy = Y - static_cast<float>(y0);
    const float a = static_cast<float>(GetIValue(index, channel, x0, y0));
    const float b = static_cast<float>(GetIValue(index, channel, x0 + 1, y0));
    const float c = static_cast<float>(GetIValue(index, channel, x0, y0 + 1));
    const float d = static_cast<float>(GetIValue(index, channel, x0 + 1, y0 + 1));
    // Bilinear blend: a = 10, b = 20, c = 30, d = 80 with fx = fy = 0.5 gives 15 + 10 + 10 = 35.
    // The cast below drops any fraction.
    const float value = ((b - a) * fx + a) + (c - a) * fy + ((a + d) - b - c) * fx * fy;
    return static_cast<int>(value) & 0xff;
}

// Coverage comes from the first layer alone, so all layers are padded along one outline. With no
// layers, or a first layer named Wireframe, nothing is covered and no ring is filled.
void psd_io::CreateCommonPadding(int rings) {
    const long long pixels = static_cast<long long>(Width) * Height;
    std::vector<bool> covered(static_cast<size_t>(pixels), false), queued(static_cast<size_t>(pixels), false);
    auto isCovered = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < Width && y < Height && covered[static_cast<size_t>(y) * Width + x];
    };
    if (Layers.NValues > 0 && std::strcmp(Layers[0]->Name.GetText(), "Wireframe") != 0) {
        psd_Layer& first = *Layers[0];
        for (int c = 0; first.Unpack() && c < first.NumChannels && c < first.ChannelData.NValues; c++) {
            // Colour identifiers 0 to 2 do not mark coverage. The unsigned cast turns -1 into
            // 65535, so one comparison accepts transparency and the extra channels from 3 up.
            const bool mask = c < first.ChannelIds.NValues && static_cast<uint16_t>(first.ChannelIds[c]) > 2;
            if (!mask || first.ChannelData[c] == nullptr) continue;
            ForCanvasPixels(*this, first, [&](long long at, long long canvas) {
                if (first.ChannelData[c][at] != 0) covered[static_cast<size_t>(canvas)] = true;
            });
        }
    }
    // The four edge neighbours must stay first: loops up to k < 4 use them to spread the front,
    // while averaging uses all eight.
    static const int offsets[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    std::vector<std::pair<int, int>> front, next;
    // The first front leaves out the outermost rows and columns, but later rings can reach them.
    for (int y = 1; y < Height - 1; y++) {
        for (int x = 1; x < Width - 1; x++) {
            if (isCovered(x, y)) continue;
            bool touches = false;
            for (int k = 0; k < 4; k++) touches = touches || isCovered(x + offsets[k][0], y + offsets[k][1]);
            if (touches) front.emplace_back(x, y);
        }
    }
    for (int ring = 0; ring < rings && !front.empty(); ring++) {
        for (int i = 0; i < Layers.NValues; i++) {
            psd_Layer& layer = *Layers[i];
            for (int c = 0; layer.Unpack() && c < layer.ChannelData.NValues; c++) {
                unsigned char* plane = layer.ChannelData[c];
                if (plane == nullptr) continue;
                const int w = layer.GetWidth();
                for (const auto& p : front) {
                    if (!Inside(layer, p.first, p.second)) continue;
                    int sum = 0, n = 0;
                    for (const auto& o : offsets) {
                        const int x = p.first + o[0], y = p.second + o[1];
                        // Only pixels covered before this ring count, so the result does not
                        // depend on the order of the front.
                        if (!Inside(layer, x, y) || !isCovered(x, y)) continue;
                        sum += plane[static_cast<long long>(y - layer.Top) * w + (x - layer.Left)];
                        n++;
                    }
                    if (n == 0) continue;
                    // Adding n / 2 rounds to nearest: a sum of 35 over 2 neighbours gives 36 / 2 =
                    // 18.
                    const int mean = (sum + n / 2) / n;
                    plane[static_cast<long long>(p.second - layer.Top) * w + (p.first - layer.Left)] =
                        static_cast<unsigned char>(mean < 255 ? mean : 255);
                }
            }
        }
        // Must wait until every layer is filled, or this ring's pixels would feed one another, and
        // must precede the search below, or the ring would be picked again.
        for (const auto& p : front) covered[static_cast<size_t>(p.second) * Width + p.first] = true;
        next.clear();
        for (const auto& p : front) {
            for (int k = 0; k < 4; k++) {
                const int x = p.first + offsets[k][0], y = p.second + offsets[k][1];
                if (x < 0 || y < 0 || x >= Width || y >= Height) continue;
                const size_t at = static_cast<size_t>(y) * Width + x;
                if (covered[at] || queued[at]) continue;
                // A pixel can border several front pixels; marking it at once keeps it from
                // entering next twice.
                queued[at] = true;
                next.emplace_back(x, y);
            }
        }
        front.swap(next);
        if (front.size() > MaxFront) break;
    }
    if (Depth == 8) {
        for (int i = 0; i < Layers.NValues; i++) Layers[i]->Pack();
    }
}
