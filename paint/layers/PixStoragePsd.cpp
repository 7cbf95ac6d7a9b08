// The pixel storage's exchange of a rectangle with an image editor: a PSD file with the layers
// "Specular", "HeightMap" and "Color".
#include "paint/layers/PixStorage.h"

#include "framework/images/psd_io.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {
constexpr int kChannels = 4;

// Truncates, so 127.5 becomes 127, and does not clamp; the value has to lie within 0..255 already.
unsigned char Byte(float v) { return static_cast<unsigned char>(static_cast<int>(v)); }

// The height-map byte of a depth for a depth range.
unsigned char HeightByte(float depth, float range) { return Byte((depth / range + 0.5f) * 255); }

// Twice the largest magnitude of the depths over the w x h area at (x0, y0); 0 when all are 0.
float DepthRange(PixStorage& s, int x0, int y0, int w, int h) {
    float lo = 1e20f, hi = -1e20f;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // `GetPix0` creates missing cells, so measuring an area also allocates it, without
            // capturing anything.
            const PixCell* p = s.GetPix0(unsigned(x0 + i), unsigned(y0 + j));
            const float d = p != nullptr ? p->Depth : 0;
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
    if (w <= 0 || h <= 0) return 0;
    // Doubling the magnitude keeps depth / range within -0.5..0.5. Depths from -0.5 to 2 give
    // range 4, so depth 2 becomes byte 255 and depth 0 becomes 127.
    return 2 * std::max(std::fabs(lo), std::fabs(hi));
}
} // namespace

bool PixStorage::SaveToPSD(const char* path, Rct r) {
    const int w = std::max(int(r.width), 0), h = std::max(int(r.height), 0), x0 = int(r.x), y0 = int(r.y);
    psd_io doc;
    doc.Width = w;
    doc.Height = h;
    doc.Channels = 3;
    doc.Depth = 8;
    doc.ColorMode = 3;
    std::vector<unsigned char> spec(size_t(w) * h * kChannels), height(spec.size()), color(spec.size());
    HeightRange = DepthRange(*this, x0, y0, w, h);
    // A flat area would otherwise divide by zero in `HeightByte`.
    if (HeightRange == 0) HeightRange = 2;
    const PixCell empty;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const PixCell* q = GetPix0(unsigned(x0 + i), unsigned(y0 + j));
            const PixCell& p = q != nullptr ? *q : empty;
            unsigned char* s = &spec[(size_t(j) * w + i) * kChannels];
            unsigned char* g = &height[(size_t(j) * w + i) * kChannels];
            unsigned char* c = &color[(size_t(j) * w + i) * kChannels];
            s[0] = s[1] = s[2] = Byte(p.Specular);
            // Specular and height are written fully opaque; only the colour layer carries the
            // pixel's opacity in its fourth byte.
            s[3] = 255;
            g[0] = g[1] = g[2] = HeightByte(p.Depth, HeightRange);
            g[3] = 255;
            c[0] = Byte(p.Color[2]);
            c[1] = Byte(p.Color[1]);
            c[2] = Byte(p.Color[0]);
            c[3] = Byte(p.Opacity * 255);
        }
    }
    // `ReadFromPSD` looks the layers up by these exact names, so both places must change together.
    doc.AddMultichannel8bit(spec.data(), kChannels, "Specular");
    doc.AddMultichannel8bit(height.data(), kChannels, "HeightMap");
    doc.AddMultichannel8bit(color.data(), kChannels, "Color");
    return doc.Write(path);
}

Rct PixStorage::ReadFromPSD(const char* path, Rct r) {
    // The import works on a single plane, so `GetPix0` has to address plane 0 from here on.
    UseLayers = false;
    CurPlane = 0;
    FirstLayer = 0;
    psd_io doc;
    doc.Read(path);
    if (doc.Channels < 3 || doc.Depth != 8 || doc.Width <= 0 || doc.Height <= 0) {
        ShowModalMessageBox(TextManager::GetText("INCORRECT_PSD"), TextManager::GetText("READING_PSD"), Ok, 0, nullptr,
                            nullptr, nullptr);
        return r;
    }
    const int w = doc.Width, h = doc.Height, x0 = int(r.x), y0 = int(r.y);
    // Another size means the old pixels do not line up with the file, so they are dropped.
    if (w != int(r.width) || h != int(r.height)) Clear();
    // Must run before any height is written: the comparison below needs the range of the present
    // depths to tell edited bytes from unedited ones.
    HeightRange = DepthRange(*this, x0, y0, w, h);
    if (HeightRange == 0) HeightRange = PMS.Scale != 0 ? 4 / PMS.Scale : 4;
    auto layer = [&](const char* name, int& count) {
        return std::unique_ptr<unsigned char[]>(doc.GetMultichannel8bit(count, name));
    };
    // `n` is the byte count per pixel: with w = 100 and n = 4, pixel (3, 2) starts at (2 * 100 +
    // 3) * 4 = 812.
    auto forEach = [&](const unsigned char* data, int n, auto&& f) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                if (PixCell* p = GetPix0(unsigned(x0 + i), unsigned(y0 + j))) f(*p, data + (size_t(j) * w + i) * n);
    };
    int n = 0;
    // A missing layer leaves its values alone. Byte 127 decodes to depth 0, matching the
    // truncation on saving; with range 4, byte 191 gives 64 * 4 / 255, about 1.004.
    if (auto d = layer("HeightMap", n); d && n > 2) {
        forEach(d.get(), n, [&](PixCell& p, const unsigned char* b) {
            // Only edited heights are taken over, so unchanged pixels keep their precision.
            if (b[1] != HeightByte(p.Depth, HeightRange)) p.Depth = (float(b[1]) - 127) * HeightRange / 255;
        });
    }
    n = 0;
    if (auto d = layer("Specular", n); d && n > 2) forEach(d.get(), n, [](PixCell& p, const unsigned char* b) { p.Specular = b[1]; });
    n = 0;
    // Exactly four channels are required because the fourth supplies the opacity.
    if (auto d = layer("Color", n); d && n == 4) {
        forEach(d.get(), n, [](PixCell& p, const unsigned char* b) {
            p.Color[0] = b[0];
            p.Color[1] = b[1];
            p.Color[2] = b[2];
            p.Opacity = float(b[3]) / 255;
        });
    }
    r.width = float(w);
    r.height = float(h);
    return r;
}
