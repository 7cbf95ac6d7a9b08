/*
 * Holds a paint pattern as a grid of texels with height, specular, erase mask and a packed colour
 * whose top byte is opacity, and moves it between its own file format, pictures, TIFF and PSD.
 * Most loaders build a fresh vector and hand it to Replace last, so a rejected file leaves the old
 * texels alone; a layered PSD of the same size is instead merged into them. Activate loads on
 * demand from FileName, and the exports and imports call it first. The sampling methods are const
 * and load nothing. TIFF and PSD rows are stored bottom up.
 */
#include "paint/brush/MCLPattern.h"

#include "framework/images/PixelBuffers.h"
#include "framework/images/cImage.h"
#include "framework/images/psd_io.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/RgbaImages.h"
#include "framework/scene/tiff32.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

namespace {

// Tag, width and height take four bytes each; the texels follow directly.
constexpr long long kHeaderSize = 12;

std::string Upper(const char* name) {
    std::string s = name != nullptr ? name : "";
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Only the name is raised to upper case, so `what` must be given in capitals. The match may lie
// anywhere in the name, which lets ".TIF" cover ".tiff" as well.
bool Contains(const char* name, const char* what) { return Upper(name).find(what) != std::string::npos; }

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Low byte first, whatever the machine's own order: the bytes 64, 1, 0, 0 give 320. The casts keep
// the shift by 24 out of signed arithmetic.
unsigned ReadWord(const unsigned char* p) {
    return unsigned(p[0]) | (unsigned(p[1]) << 8) | (unsigned(p[2]) << 16) | (unsigned(p[3]) << 24);
}

void PutWord(std::vector<unsigned char>& out, unsigned w) {
    for (int s = 0; s < 32; s += 8) out.push_back(static_cast<unsigned char>((w >> s) & 0xFF));
}

// Texel indices and weights of a wrapped bilinear sample; false for coordinates that are not
// numbers.
struct Bilinear {
    int i0, i1, j0, j1;
    float fx, fy;

    // Wraps the coordinates into one tile: with w = 4, u = -0.25 becomes 0.75, so x = 3, i0 = 3
    // and i1 wraps to 0. Texel i sits exactly at u = i / w, without a half-texel offset. Both w
    // and h must be positive, since they are divisors here.
    bool Set(float u, float v, int w, int h) {
        float uu = u - std::floor(u), vv = v - std::floor(v);
        if (uu < 0) uu += 1;
        if (vv < 0) vv += 1;
        const float x = uu * w, y = vv * h;
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        const float fxl = std::floor(x), fyl = std::floor(y);
        i0 = static_cast<int>(fxl) % w;
        j0 = static_cast<int>(fyl) % h;
        // A tiny negative u can round up to exactly 1 after wrapping, giving x = w; the remainder
        // above turns that into column 0.
        if (i0 < 0 || j0 < 0) return false;
        i1 = (i0 + 1) % w;
        j1 = (j0 + 1) % h;
        fx = x - fxl;
        fy = y - fyl;
        return true;
    }
    template <class F>
    float Mix(F value) const {
        // The four weights add up to 1. With fx = 0.25 and fy = 0 the result is 0.75 of the texel
        // at i0 plus 0.25 of the one at i1.
        return (value(i0, j0) * (1 - fx) + value(i1, j0) * fx) * (1 - fy) +
               (value(i0, j1) * (1 - fx) + value(i1, j1) * fx) * fy;
    }
};

// The name without its extension (from the last dot of the file name).
std::string WithoutExtension(const char* name) {
    std::string s = name;
    // A dot inside a folder name must not count: "set.v2/stone" stays whole, while
    // "set.v2/stone.png" loses ".png".
    const size_t slash = s.find_last_of("\\/");
    const size_t dot = s.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) s.erase(dot);
    return s;
}

// Truncates, so 0.5 gives 127. Only the upper end is limited here; negative values have to be
// clamped by the caller.
int Byte(float v) { return std::min(255, static_cast<int>(v * 255)); }

// Whether a w x h pattern made from the picture `name` stays within the largest side; warns
// naming the file and the limit when it does not.
bool SideFits(const char* name, long long w, long long h) {
    if (w <= MCLPattern::MaxSide && h <= MCLPattern::MaxSide) return true;
    comms::cLog::Warning("Pattern picture \"%s\" would be %lld x %lld texels, more than %d per side", name, w, h,
                         MCLPattern::MaxSide);
    return false;
}

// `count` zeroed elements; false, with a warning naming the picture, when memory runs out.
template <class T>
bool Allocate(std::vector<T>& v, size_t count, const char* name) {
    if (AllocatePixels(v, count)) return true;
    comms::cLog::Warning("Not enough memory for the pattern of \"%s\"", name);
    return false;
}

} // namespace

void MCLPattern::CreateEmpty(int w, int h) {
    // If either side is not positive, both become 0, so that the texel count stays equal to width
    // times height.
    std::vector<MCLTexel> texels;
    if (w > 0 && h > 0) texels.assign(size_t(w) * size_t(h), MCLTexel());
    Replace(texels, w > 0 && h > 0 ? w : 0, w > 0 && h > 0 ? h : 0);
}

void MCLPattern::Replace(std::vector<MCLTexel>& texels, int w, int h) {
    // The caller's vector receives the old texels and frees them when it goes. Nothing is checked
    // here: w times h must equal the number of texels passed in.
    m_Texels.swap(texels);
    m_Width = w;
    m_Height = h;
}

void MCLPattern::Clear() {
    // Swapping with a temporary releases the memory, which clear() would keep as capacity.
    std::vector<MCLTexel>().swap(m_Texels);
    m_Width = m_Height = 0;
}

void MCLPattern::Activate() {
    if (FileName.GetText()[0] != 0 && m_Texels.empty()) {
        // The copy keeps the name valid while the load assigns a new FileName, as happens when a
        // picture is turned into a pattern file. After a failed load the texels stay empty, so the
        // next call tries again.
        const std::string name = FileName.GetText();
        ReadFromFile(name.c_str());
    }
}

bool MCLPattern::SaveToFile(const char* name) {
    if (name == nullptr) return false;
    // The pointer test avoids assigning the string to itself. The new name is kept even when the
    // save then fails or there is nothing to write.
    if (name != FileName.GetText()) FileName.Assign(name);
    if (m_Texels.empty()) return false;
    std::vector<unsigned char> bytes;
    bytes.reserve(size_t(kHeaderSize) + m_Texels.size() * sizeof(MCLTexel));
    PutWord(bytes, Tag);
    PutWord(bytes, unsigned(m_Width));
    PutWord(bytes, unsigned(m_Height));
    // Texels are written just as they lie in memory, 16 bytes each as ReadMCLP expects: a 64 x 32
    // pattern makes a file of 12 + 32768 = 32780 bytes.
    const unsigned char* raw = reinterpret_cast<const unsigned char*>(m_Texels.data());
    bytes.insert(bytes.end(), raw, raw + m_Texels.size() * sizeof(MCLTexel));
    // A pattern made from a shipped picture goes into the user folder, where its folder may not
    // exist yet.
    comms::cIO::CreatePath(FileName.GetText());
    if (!comms::cIO::SaveFile(FileName.GetText(), bytes.data(), static_cast<unsigned long>(bytes.size()), false, true))
        return false;
    // The bitmap goes only once its pattern file is complete.
    if (SourceImage.GetText()[0] != 0 && Upper(SourceImage.GetText()) != Upper(FileName.GetText()))
        comms::cIO::RemoveFile(SourceImage.GetText());
    return true;
}

bool MCLPattern::ReadFromFile(const char* name) {
    if (name == nullptr) return false;
    // This method and CreateFromBitmap pass names to each other on opposite results of the same
    // test, so the calls cannot go round in circles.
    if (!Contains(name, ".MCLP")) return CreateFromBitmap(name, false);
    if (!ReadMCLP(name)) return false;
    if (name != FileName.GetText()) FileName.Assign(name);
    return true;
}

bool MCLPattern::ReadMCLP(const char* name) {
    comms::cFile file;
    if (!comms::cIO::LoadFile(name, &file, false)) return false;
    const long long size = file.GetCount();
    const unsigned char* data = file.GetData();
    bool valid = size >= kHeaderSize && ReadWord(data) == Tag;
    long long w = 0, h = 0;
    // Width and height can each fill 32 bits, so 16 * w * h could overflow; dividing the file size
    // first bounds them before the product is formed. The size must match exactly, so extra bytes
    // at the end also count as damage. A width of 0 is accepted with a bare header and gives an
    // empty pattern.
    if (valid) {
        w = ReadWord(data + 4);
        h = ReadWord(data + 8);
        // The claimed size must fit in what the file holds before anything is allocated.
        valid = w <= (size - kHeaderSize) / 16 && (w == 0 || h <= (size - kHeaderSize) / 16 / w) &&
                kHeaderSize + 16 * w * h == size;
    }
    if (!valid) {
        comms::cLog::Warning("Damaged pattern file \"%s\"", name);
        return false;
    }
    std::vector<MCLTexel> texels;
    if (w > 0 && h > 0) {
        texels.resize(size_t(w * h));
        std::memcpy(texels.data(), data + kHeaderSize, size_t(16 * w * h));
    }
    Replace(texels, w > 0 && h > 0 ? int(w) : 0, w > 0 && h > 0 ? int(h) : 0);
    // Forgets any picture read earlier, so that a later save does not delete it.
    SourceImage.Assign("");
    return true;
}

bool MCLPattern::CreateFromBitmap(const char* name, bool noSave) {
    if (name == nullptr) return false;
    if (Contains(name, ".MCLP")) return ReadFromFile(name);
    if (!(Contains(name, ".TIF") ? ReadTIFF(name) : ReadImage(name))) return false;
    // Saving also changes FileName to the .mclp name. The texels are in memory by now, so the
    // result does not depend on the save.
    if (!noSave) SaveToFile((WithoutExtension(name) + ".mclp").c_str());
    return true;
}

bool MCLPattern::ReadTIFF(const char* name) {
    tiff_io tiff;
    if (!tiff.read(name, MaxSide)) return false;
    const int w = tiff.Width, h = tiff.Height, c = tiff.GetNumChannels();
    if (w <= 0 || h <= 0 || c <= 0 || !SideFits(name, w, h)) return false;
    std::vector<MCLTexel> texels;
    if (!Allocate(texels, size_t(w) * size_t(h), name)) return false;
    // The first pixel read sets the zero level, and heights are stored relative to it. The loop
    // must therefore start at pixel 0, 0.
    float reference = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float red = 1, green = 1, blue = 1, opacity = 0, height = 0, specular = 1, mask = 0;
            auto ch = [&](int i) { return tiff.GetPixel(x, y, i); };
            // One channel is height alone; two are opacity and height; with three, green doubles
            // as both; with four, the last does. From five on, the order is that of SaveToTIFF:
            // colour, opacity, height, specular, mask. Channels not present keep the defaults
            // above.
            if (c <= 2) {
                opacity = height = ch(0);
                if (c == 2) height = ch(1);
            } else {
                red = ch(0), green = ch(1), blue = ch(2);
                if (c == 3) opacity = height = green;
                if (c == 4) opacity = height = ch(3);
                if (c >= 5) opacity = ch(3), height = ch(4);
                if (c >= 6) specular = ch(5);
                if (c >= 7) mask = ch(6);
            }
            red = Clamp01(red), green = Clamp01(green), blue = Clamp01(blue), opacity = Clamp01(opacity);
            height = Clamp01(height), specular = Clamp01(specular), mask = Clamp01(mask);
            if (x == 0 && y == 0) reference = height;
            // Opacity follows the distance from the zero level: with a first pixel of 0.5, a value
            // of 0.75 gives height 0.25 and opacity byte 63.
            if (c == 1) opacity = std::fabs(height - reference);
            MCLTexel& t = texels[size_t(x) + size_t(w) * size_t(h - 1 - y)];
            t.Height = height - reference;
            t.Specular = specular;
            t.EraseMask = mask;
            t.Color = (unsigned(Byte(opacity)) << 24) | (unsigned(red * 255) << 16) | (unsigned(green * 255) << 8) |
                      unsigned(blue * 255);
        }
    }
    Replace(texels, w, h);
    return true;
}

bool MCLPattern::ReadImage(const char* name) {
    comms::cImage image;
    if (!LoadRgbaImage(image, name)) return false;
    const int w = image.GetWidth(), h = image.GetHeight();
    const unsigned* pixels = reinterpret_cast<const unsigned*>(image.GetPixels(0));
    if (w <= 0 || h <= 0 || pixels == nullptr || !SideFits(name, w, h)) return false;
    const size_t count = size_t(w) * size_t(h);
    // Alpha counts only if some pixel has a value other than 0, 1, 254 or 255. A picture that is
    // merely opaque, or cut out with hard edges, takes its height from the low colour byte
    // instead.
    bool hasAlpha = false;
    for (size_t i = 0; i < count && !hasAlpha; ++i) {
        const unsigned a = pixels[i] >> 24;
        hasAlpha = a != 0 && a != 1 && a != 254 && a != 255;
    }
    auto value = [&](unsigned p) { return int(hasAlpha ? p >> 24 : p & 0xFF); };
    // The first pixel is the zero level. If it is 128, a value of 28 gives height -100 / 255,
    // about -0.39, and opacity 100. Without usable alpha the colour becomes white, since the
    // picture's brightness has already gone into the height.
    const int v0 = value(pixels[0]);
    std::vector<MCLTexel> texels;
    if (!Allocate(texels, count, name)) return false;
    for (size_t i = 0; i < count; ++i) {
        const int v = value(pixels[i]);
        MCLTexel& t = texels[i];
        t.Height = float(v - v0) / 255;
        t.Specular = 1;
        t.EraseMask = 0;
        t.Color = (unsigned(std::abs(v - v0)) << 24) | (hasAlpha ? pixels[i] & 0xFFFFFF : 0xFFFFFFu);
    }
    Replace(texels, w, h);
    // The user's image itself is left as it is; saving the pattern removes it from the folder.
    SourceImage.Assign(name);
    return true;
}

// Brings a picture in under the pattern's own name. The first Activate may still turn a FileName
// that names a picture into its .mclp name. Passing true keeps CreateFromBitmap from saving beside
// the source, and SaveToFile then writes to the pattern's own file. If the read fails, nothing is
// saved.
bool MCLPattern::ReadFromTIFF(const char* name) {
    Activate();
    if (!CreateFromBitmap(name, true)) return false;
    const std::string own = FileName.GetText();
    const bool saved = SaveToFile(own.c_str());
    Activate();
    return saved;
}

void MCLPattern::UpdateHeightRange() {
    float lo = 1e20f, hi = -1e20f;
    for (const MCLTexel& t : m_Texels) lo = std::min(lo, t.Height), hi = std::max(hi, t.Height);
    // Twice the largest distance from 0, so that Height / HeightRange + 0.5 stays within 0 to 1.
    // Heights from -0.1 to 0.3 give 0.6, which maps 0.3 to 1 and 0 to 0.5. A flat or empty pattern
    // gets 2, to avoid dividing by zero.
    const float range = m_Texels.empty() ? 0 : 2 * std::max(std::fabs(lo), std::fabs(hi));
    HeightRange = range != 0 ? range : 2;
}

bool MCLPattern::SaveToTIFF(const char* name) {
    Activate();
    if (m_Texels.empty()) return false;
    tiff_io tiff;
    if (!tiff.Create(m_Width, m_Height, 7, 16)) return false;
    // Must come before the loop, which divides each height by the range.
    UpdateHeightRange();
    for (int y = 0; y < m_Height; ++y) {
        for (int x = 0; x < m_Width; ++x) {
            const MCLTexel& t = m_Texels[size_t(x) + size_t(m_Width) * size_t(m_Height - 1 - y)];
            tiff.SetPixel(x, y, t.EraseMask, 6);
            tiff.SetPixel(x, y, t.Specular, 5);
            tiff.SetPixel(x, y, t.Height / HeightRange + 0.5f, 4);
            tiff.SetPixel(x, y, float(t.Color >> 24) / 255, 3);
            tiff.SetPixel(x, y, float((t.Color >> 16) & 0xFF) / 255, 0);
            tiff.SetPixel(x, y, float((t.Color >> 8) & 0xFF) / 255, 1);
            tiff.SetPixel(x, y, float(t.Color & 0xFF) / 255, 2);
        }
    }
    return tiff.write(name);
}

bool MCLPattern::SaveToPSD(const char* name) {
    Activate();
    if (m_Texels.empty()) return false;
    psd_io psd;
    psd.Width = m_Width;
    psd.Height = m_Height;
    psd.Channels = 4;
    psd.Depth = 8;
    std::vector<unsigned char> layer(size_t(m_Width) * size_t(m_Height) * 4);
    // Walks the picture from its top row and hands over the texel from the mirrored row. One
    // buffer serves all four layers, so each fill has to stay paired with the call that adds it.
    auto fill = [&](auto rgba) {
        for (int y = 0; y < m_Height; ++y)
            for (int x = 0; x < m_Width; ++x) {
                const MCLTexel& t = m_Texels[size_t(x) + size_t(m_Width) * size_t(m_Height - 1 - y)];
                rgba(t, &layer[(size_t(x) + size_t(m_Width) * size_t(y)) * 4]);
            }
    };
    auto grey = [](unsigned char* p, int g) { p[0] = p[1] = p[2] = static_cast<unsigned char>(g), p[3] = 255; };
    fill([&](const MCLTexel& t, unsigned char* p) { grey(p, int(t.EraseMask * 255)); });
    psd.AddMultichannel8bit(layer.data(), 4, "EraseMask");
    fill([&](const MCLTexel& t, unsigned char* p) { grey(p, int(t.Specular * 255)); });
    psd.AddMultichannel8bit(layer.data(), 4, "Specular");
    UpdateHeightRange();
    // Height 0 lands on 127.5 and is cut to 127, the value ReadFromPSD subtracts again. The layer
    // order matters too, since that method tells layers apart by index.
    fill([&](const MCLTexel& t, unsigned char* p) { grey(p, int((t.Height / HeightRange + 0.5f) * 255)); });
    psd.AddMultichannel8bit(layer.data(), 4, "HeightMap");
    fill([&](const MCLTexel& t, unsigned char* p) {
        p[0] = (t.Color >> 16) & 0xFF, p[1] = (t.Color >> 8) & 0xFF, p[2] = t.Color & 0xFF, p[3] = t.Color >> 24;
    });
    psd.AddMultichannel8bit(layer.data(), 4, "Color");
    return psd.Write(name);
}

bool MCLPattern::ReadFromPSD(const char* name) {
    // The current texels are needed: a layered file of the same size is merged into them, and
    // their heights supply a range for decoding.
    Activate();
    psd_io psd;
    psd.Read(name);
    const int w = psd.Width, h = psd.Height;
    if (w <= 0 || h <= 0) return false;
    const size_t count = size_t(w) * size_t(h);
    const bool layered = psd.Channels > 3 || psd.Layers.NValues != 1;
    if (layered) {
        if (psd.Channels < 3 || psd.Depth != 8 || psd.Layers.NValues != 4 || !SideFits(name, w, h)) return false;
        // Another size cannot be matched texel by texel, so the merge starts from a fresh grid.
        if (w != m_Width || h != m_Height || m_Texels.empty()) {
            std::vector<MCLTexel> fresh;
            if (!Allocate(fresh, count, name)) return false;
            Replace(fresh, w, h);
            HeightRange = 2;
        }
        // The file does not carry the range. It is worked out from the texels before any of them
        // change, which gives the value SaveToPSD used if the pattern is still the same, and it
        // stays fixed during the loop.
        UpdateHeightRange();
        for (int l = 0; l < 4; ++l) {
            int channels = 0;
            const std::unique_ptr<unsigned char[]> data(psd.GetMultichannel8bit(channels, l));
            // A layer that gives no data or has another channel count is skipped, and its part of
            // the texels stays as it was.
            if (data == nullptr || (channels != 3 && channels != 4)) continue;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const unsigned char* p = &data[(size_t(x) + size_t(w) * size_t(y)) * size_t(channels)];
                    MCLTexel& t = m_Texels[size_t(x) + size_t(w) * size_t(h - 1 - y)];
                    const int g = p[1];
                    if (l == 0) t.EraseMask = g / 255.f;
                    // Height is replaced only where the byte differs from what the present height
                    // would give, so untouched texels keep full precision. With range 2, a height
                    // of 0.1 is exported as 140; decoding that would give about 0.102.
                    if (l == 1) t.Specular = g / 255.f;
                    if (l == 2 && g != (int((t.Height / HeightRange + 0.5f) * 255) & 255))
                        t.Height = static_cast<float>((g - 127) * double(HeightRange) / 255);
                    if (l == 3 && channels == 4)  // blue, green, red, alpha
                        t.Color = (unsigned(p[3]) << 24) | (unsigned(p[2]) << 16) | (unsigned(p[1]) << 8) | p[0];
                }
        }
    } else {
        // The first channel of the single layer is the stamp's height and opacity.
        const bool wide = psd.Depth == 16;
        std::vector<unsigned> values;
        if (!SideFits(name, w, h) || !Allocate(values, count, name)) return false;
        int channels = 0;
        if (wide) {
            const std::unique_ptr<uint16_t[]> data(psd.GetMultichannel16bit(channels, 0));
            if (data == nullptr || channels < 1) return false;
            // The file holds its samples big-endian; the planes keep them as read.
            for (size_t i = 0; i < count; ++i) {
                const unsigned v = data[i * size_t(channels)];
                // A sample read as 0x3412 becomes 0x1234.
                values[i] = ((v & 0xFF) << 8) | (v >> 8);
            }
        } else {
            const std::unique_ptr<unsigned char[]> data(psd.GetMultichannel8bit(channels, 0));
            if (data == nullptr || channels < 1) return false;
            for (size_t i = 0; i < count; ++i) values[i] = data[i * size_t(channels)];
        }
        auto sample = [&](size_t i) { return values[i]; };
        // The side leaves room for the stamp to turn about the image centre.
        double side = std::max(w, h);
        // Only non-zero pixels can enlarge the square. In a 100 x 60 picture with a mark at corner
        // 0, 0 the side grows to 2 * hypot(50, 30), about 116.6, rounded up to 117; with marks
        // near the centre alone it stays 100.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (sample(size_t(x) + size_t(w) * size_t(y)) != 0)
                    side = std::max(side, 2 * std::hypot(x - w / 2.0, y - h / 2.0));
        const long long s = static_cast<long long>(std::ceil(side));
        std::vector<MCLTexel> fresh;
        if (!SideFits(name, s, s) || !Allocate(fresh, size_t(s) * size_t(s), name)) return false;
        // Centres the picture in the square: with side 117 and a 100 x 60 picture the offsets are
        // 8 and 28.
        const long long ox = (s - w) / 2, oy = (s - h) / 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned v = sample(size_t(x) + size_t(w) * size_t(y));
                MCLTexel& t = fresh[size_t(x + ox) + size_t(s) * size_t(s - 1 - (y + oy))];
                t.Height = wide ? v / 65535.f : v / 255.f;
                // Opacity needs one byte, so a 16-bit sample is divided by 256: 65535 gives 255.
                // The colour itself is white.
                t.Color = ((wide ? v / 256 : v) << 24) | 0xFFFFFFu;
                t.Specular = 255;
                t.EraseMask = 0;
            }
        Replace(fresh, int(s), int(s));
        HeightRange = 1;
    }
    const std::string own = FileName.GetText();
    SaveToFile(own.c_str());
    Activate();
    return true;
}

// An empty pattern and coordinates that are not finite both give height 0.
float MCLPattern::GetH(float u, float v) const {
    Bilinear b;
    if (m_Texels.empty() || !b.Set(u, v, m_Width, m_Height)) return 0;
    return b.Mix([&](int i, int j) { return m_Texels[size_t(i) + size_t(m_Width) * size_t(j)].Height; });
}

// Takes the height difference across one texel, half a texel to either side, and uses the texel
// width as the z part. A flat spot gives (0, 0, 1); a rise of one texel width along u gives about
// (0.71, 0, 0.71).
comms::cVec3 MCLPattern::GetNormal(float u, float v) const {
    const float dx = GetH(u + 0.5f / m_Width, v) - GetH(u - 0.5f / m_Width, v);
    const float dy = GetH(u, v + 0.5f / m_Height) - GetH(u, v - 0.5f / m_Height);
    const float a = static_cast<float>(1.0 / m_Width);
    const float l = std::sqrt(dx * dx + dy * dy + a * a);
    // Written this way round, the test also catches a length that is not a number and skips the
    // division.
    if (!(l > 0)) return comms::cVec3(dx, dy, a);
    return comms::cVec3(dx / l, dy / l, a / l);
}

// False means only that there are no texels. Coordinates that are not finite still return true,
// with both results zero, so the caller cannot tell them from a blank spot by the return value.
bool MCLPattern::GetPoint(float u, float v, comms::cVec4& color, comms::cVec4& channels) const {
    if (m_Texels.empty()) return false;
    Bilinear b;
    if (!b.Set(u, v, m_Width, m_Height)) {
        color = channels = comms::cVec4(0, 0, 0, 0);
        return true;
    }
    auto at = [&](int i, int j) -> const MCLTexel& { return m_Texels[size_t(i) + size_t(m_Width) * size_t(j)]; };
    // Component k comes from byte k of the packed colour, counted from the lowest, so component 3
    // is the opacity. The factor is 1 / 255 and brings bytes to 0 to 1.
    for (int k = 0; k < 4; ++k)
        color[k] = b.Mix([&](int i, int j) { return float((at(i, j).Color >> (8 * k)) & 0xFF); }) * 0.003921569f;
    channels = comms::cVec4(b.Mix([&](int i, int j) { return at(i, j).Height; }),
                            b.Mix([&](int i, int j) { return at(i, j).Specular; }),
                            b.Mix([&](int i, int j) { return at(i, j).EraseMask; }), 0);
    return true;
}

// Fills this pattern at its present size, so it must already have texels, for instance from
// CreateEmpty. The source is not loaded on demand; without texels in it nothing changes.
void MCLPattern::CreateInterpolatedFrom(const MCLPattern* source) {
    if (source == nullptr || source->m_Width == 0 || source->m_Height == 0 || m_Texels.empty()) return;
    const int ws = source->m_Width, hs = source->m_Height;
    // Averaging is used only when the source is at least as large both ways, so that all its
    // texels count. If it is smaller in either direction, the sampling below fills the gaps.
    if (ws >= m_Width && hs >= m_Height) {
        struct Sum {
            comms::cVec4 c = comms::cVec4(0, 0, 0, 0);
            float h = 0, s = 0, m = 0;
            int n = 0;
        };
        std::vector<Sum> sums(m_Texels.size());
        for (int y = 0; y < hs; ++y)
            for (int x = 0; x < ws; ++x) {
                const MCLTexel& t = source->m_Texels[size_t(x) + size_t(ws) * size_t(y)];
                // Integer scaling picks the target cell: from 8 columns to 4, source columns 4 and
                // 5 both fall into column 2. The products are formed in long long so that large
                // sides do not overflow.
                Sum& s = sums[size_t(static_cast<long long>(m_Width) * x / ws) + size_t(m_Width) * size_t(static_cast<long long>(m_Height) * y / hs)];
                s.c = s.c + DW2V4D(t.Color);
                s.h += t.Height, s.s += t.Specular, s.m += t.EraseMask;
                s.n++;
            }
        for (size_t i = 0; i < sums.size(); ++i) {
            const Sum& s = sums[i];
            if (s.n == 0) continue;
            const float k = 1.f / s.n;
            m_Texels[i].Color = V4D2DW(s.c * k);
            m_Texels[i].Height = s.h * k, m_Texels[i].Specular = s.s * k, m_Texels[i].EraseMask = s.m * k;
        }
        return;
    }
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x) {
            comms::cVec4 c(0, 0, 0, 0), ch(0, 0, 0, 0);
            source->GetPoint(float(x) / m_Width, float(y) / m_Height, c, ch);
            MCLTexel& t = m_Texels[size_t(x) + size_t(m_Width) * size_t(y)];
            // GetPoint returns colour as 0 to 1, so it is scaled back to the byte range before
            // packing.
            t.Color = V4D2DW(c * 255.f);
            t.Height = ch.x, t.Specular = ch.y, t.EraseMask = ch.z;
        }
}
