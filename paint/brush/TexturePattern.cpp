/*
 * Keeps pattern images in memory, warps and recolours them, and maps surface points to their
 * texture coordinates. Pixels holds the loaded image, DistortedPixels the same image warped by the
 * grid, and AdjustedPixels the recoloured result; the samplers read the last of these that is
 * filled. Grid edits only move nodes, so RenderGrid must run before they show, and it reruns
 * ApplyHSLBC. The transforms build a matrix M from reset, scale, rotate and translate, which ToUV
 * and ToUV2 apply. Undo records find their pattern by its Identity and replace its grid.
 */
#include "paint/brush/TexturePattern.h"

#include "ClassEngine/reflection/BinStream.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/core/cMath.h"
#include "framework/images/cImage.h"
#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cViewer.h"
#include "paint/brush/ColorConversions.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenHooks.h"
#include "paint/brush/PenStyles.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

TexturePatternTransform TransMtl, TransMask;
TexturePattern TP;
int pmmhash = 0;

namespace {

using comms::cVec2;
using comms::cVec3;
using comms::cVec4;

// Counting starts at 1 because an identity of 0 in an undo record means that there was no grid.
// The atomic keeps numbers distinct when patterns are made on several threads.
std::atomic<unsigned> s_NextIdentity{1};

// The result lies in [0, 1) for finite input. The last test matters for tiny negative values:
// -1e-9 + 1 rounds to exactly 1 as a float and has to become 0. Infinity and NaN give NaN, which
// getPixelUV checks for.
float Frac(float x) {
    float f = x - std::floor(x);
    if (f < 0) f += 1;
    if (f >= 1) f = 0;
    return f;
}

// The remainder in C++ takes the sign of i, so -1 with n = 8 gives -1 and is raised to 7. n must
// be positive.
int Wrap(int i, int n) {
    const int m = i % n;
    return m < 0 ? m + n : m;
}

// (c / 255)^16 by repeated squaring.
float Pow16(float c) {
    for (int k = 0; k < 4; ++k) c *= c;
    return c;
}

// The extension is looked for anywhere in the name, in either case, so a name like "a.jpg.png"
// matches too. The cast to unsigned char is needed because toupper is undefined for negative
// characters.
bool IsOpaqueKind(const char* name) {
    std::string s = name != nullptr ? name : "";
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s.find(".JPG") != std::string::npos || s.find(".BMP") != std::string::npos;
}

// The falloff of a grid node at normalised distance f < 1: 1 at the centre, 0 at the rim.
float NodeFalloff(float f) { return 1 - f * f * (2 - f) * (2 - f); }

// Row vector times matrix, with the translation in m[12] to m[14]. Pass w = 1 for a point and w =
// 0 for an offset, which must not be translated. There is no perspective divide.
cVec3 RowTimes(const cVec3& p, float w, const comms::cMat4& m) {
    return cVec3(p.x * m.m[0] + p.y * m.m[4] + p.z * m.m[8] + w * m.m[12],
                 p.x * m.m[1] + p.y * m.m[5] + p.z * m.m[9] + w * m.m[13],
                 p.x * m.m[2] + p.y * m.m[6] + p.z * m.m[10] + w * m.m[14]);
}

// The cube face projection of p for the face of the largest normal component; false when no
// component is strictly the largest.
bool FaceProjection(const cVec3& p, int axis, cVec3& q) {
    switch (axis) {
    case 0: q = cVec3(p.z, -p.y, 0); return true;
    case 1: q = cVec3(-p.x, p.z, 0); return true;
    case 2: q = cVec3(-p.x, -p.y, 0); return true;
    default: q = p; return false;
    }
}

// The sign is ignored: (0.2, -0.9, 0.3) gives 1. A tie for the largest, such as (0.7, 0.7, 0),
// gives -1, so callers must check before using the result as an index.
int StrictlyLargestAxis(const cVec3& n) {
    const float a[3] = {std::fabs(n.x), std::fabs(n.y), std::fabs(n.z)};
    for (int i = 0; i < 3; ++i)
        if (a[i] > a[(i + 1) % 3] && a[i] > a[(i + 2) % 3]) return i;
    return -1;
}

} // namespace

// Four square roots make the sixteenth root, the inverse of Pow16: 65536 goes to 256, 16, 4 and 2.
float sq8(float x) {
    double r = x;
    for (int k = 0; k < 4; ++k) r = std::sqrt(r);
    return static_cast<float>(r);
}

// Exchanges the lowest and the third byte: 0x11223344 becomes 0x11443322. A second call restores
// the word.
void SwapDW(unsigned* w) {
    const unsigned v = *w;
    *w = (v & 0xFF00FF00u) | ((v & 0xFF) << 16) | ((v >> 16) & 0xFF);
}

// Reverses the row order and swaps two bytes of each pixel. Both steps undo themselves when
// repeated, which lets ApplyHSLBC call this before and after an upload.
void SwapF(unsigned* pixels, int width, int height) {
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels + size_t(y) * width, pixels + size_t(y + 1) * width,
                         pixels + size_t(height - 1 - y) * width);
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i) SwapDW(&pixels[i]);
}

// The identity belongs to the object, not to the image: clear and LoadTexture keep it, while a
// pattern made again by Activate gets a new one, so older undo records no longer match it.
TexturePattern::TexturePattern()
    : ChangeCounter(std::floor(comms::cMath::Rand01() * 32768 + 0.5f)), Identity(s_NextIdentity++) {}

TexturePattern::~TexturePattern() {
    clear();
    delete Grid;
}

// Swapping with an empty vector releases the memory, which vector::clear would keep. The adjusted
// texture was created by this pattern and is deleted; TextureID is only forgotten. The grid and
// the adjustments stay.
void TexturePattern::clear() {
    std::vector<unsigned>().swap(Pixels);
    std::vector<unsigned>().swap(DistortedPixels);
    std::vector<unsigned>().swap(AdjustedPixels);
    std::vector<unsigned char>().swap(GreyMap);
    Width = Height = 0;
    TextureID = -1;
    if (AdjustedTextureID != -1 && IRS != nullptr) IRS->DeleteTexture(AdjustedTextureID);
    AdjustedTextureID = -1;
}

bool TexturePattern::LoadTexture(const char* name, bool grey) {
    clear();
    FileName.Assign(name);
    comms::cImage image;
    if (name == nullptr || !LoadRgbaImage(image, name)) return false;
    image.Flip();
    CreateFromImage(image, grey, name);
    return true;
}

// Fills Pixels or, with grey, only GreyMap, and measures the levels. The warped and adjusted
// layers are not emptied here, so a pattern that held another image must be cleared first, as
// LoadTexture does.
void TexturePattern::CreateFromImage(comms::cImage& image, bool grey, const char* name) {
    const int w = image.GetWidth(), h = image.GetHeight();
    const unsigned* src = reinterpret_cast<const unsigned*>(image.GetPixels(0));
    if (w <= 0 || h <= 0 || src == nullptr) return;
    const size_t count = size_t(w) * size_t(h);
    Width = w;
    Height = h;
    Mean = LowLevel = HighLevel = cVec4(0, 0, 0, 0);
    int histogram[256] = {};
    cVec4 sum(0, 0, 0, 0), high(0, 0, 0, 0), low(0, 0, 0, 0);
    auto add = [&](const cVec4& c) {
        sum += c;
        histogram[std::clamp(static_cast<int>(c.y), 0, 255)]++;
        for (int k = 0; k < 4; ++k) {
            // Averaging sixteenth powers lets the brightest values dominate, so the root taken
            // later is a soft maximum, and the mirrored sum a soft minimum. For half black and
            // half white the mean is 0.5, its root 0.958, and the levels are about 244 and 11.
            high[k] += Pow16(c[k] / 255);
            low[k] += Pow16(1 - c[k] / 255);
        }
    };
    if (!grey) {
        Pixels.assign(src, src + count);
        bool allClear = true;
        for (unsigned p : Pixels) allClear = allClear && (p >> 24) == 0;
        // An image whose alpha is zero throughout would be wholly transparent, so it is treated
        // like the opaque formats and gets full alpha.
        if (IsOpaqueKind(name) || allClear)
            for (unsigned& p : Pixels) p |= 0xFF000000u;
        for (unsigned p : Pixels) add(DW2V4D(p));
    } else {
        GreyMap.resize(count);
        for (size_t i = 0; i < count; ++i) {
            GreyMap[i] = static_cast<unsigned char>((src[i] >> 8) & 0xFF);
            const float g = GreyMap[i];
            add(cVec4(g, g, g, g));
        }
    }
    const float k = 1.f / float(count);
    Mean = sum * k;
    for (int c = 0; c < 4; ++c) {
        HighLevel[c] = 255 * sq8(high[c] * k);
        LowLevel[c] = 255 * (1 - sq8(low[c] * k));
    }
    // Replaces the soft minimum by the first bin of the second component at which more than a
    // hundredth of the pixels has been counted. With 10000 pixels that is the bin where the count
    // reaches 101. Bin 255 is not visited, so an all-white image keeps the 255 computed above.
    long long running = 0;
    for (int bin = 0; bin < 255; ++bin) {
        running += histogram[bin];
        if (running > static_cast<long long>(count) / 100) {
            LowLevel = cVec4(float(bin), float(bin), float(bin), float(bin));
            break;
        }
    }
}

const unsigned* TexturePattern::ActivePixels() const {
    if (!AdjustedPixels.empty()) return AdjustedPixels.data();
    if (!DistortedPixels.empty()) return DistortedPixels.data();
    if (!Pixels.empty()) return Pixels.data();
    return nullptr;
}

// Bilinear lookup that repeats the image in both directions. Colour images are shifted by half a
// texel so that texel centres return their exact value: at size 4 x 4, u = 0.125 lands on texel 0,
// and u = 0 lies halfway between texels 3 and 0. A grey map is read without the shift, and a
// pattern without pixels gives 1 in all components.
cVec4 TexturePattern::getPixelUV(float u, float v) const {
    const unsigned* src = ActivePixels();
    const bool greyOnly = src == nullptr && !GreyMap.empty();
    if (src == nullptr && !greyOnly) return cVec4(1, 1, 1, 1);
    const float e = greyOnly ? 0 : -0.5f / Width;
    const float x = Frac(u + e) * Width, y = Frac(v + e) * Height;
    // Converting NaN or infinity to int is undefined, so such coordinates have to leave before the
    // casts.
    if (!std::isfinite(x) || !std::isfinite(y)) return cVec4(0, 0, 0, 0);
    const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
    if (i < 0 || j < 0 || i >= Width || j >= Height) return cVec4(0, 0, 0, 0);
    const int i1 = (i + 1) % Width, j1 = (j + 1) % Height;
    const float fx = x - i, fy = y - j;
    auto at = [&](int a, int b) {
        const size_t k = size_t(a) + size_t(Width) * size_t(b);
        if (greyOnly) {
            const float g = GreyMap[k];
            return cVec4(g, g, g, 255);
        }
        return DW2V4D(src[k]);
    };
    return (at(i, j) * (1 - fx) + at(i1, j) * fx) * (1 - fy) + (at(i, j1) * (1 - fx) + at(i1, j1) * fx) * fy;
}

// The two points come from ToUV2, which puts the weight of the second projection in b.z; at 0 only
// the first is sampled.
cVec4 TexturePattern::getPixelUV2(const cVec3& a, const cVec3& b) const {
    const cVec4 s = getPixelUV(a.x, a.y);
    if (b.z > 0) return s * (1 - b.z) + getPixelUV(b.x, b.y) * b.z;
    return s;
}

// Unfiltered lookup with wrapping, so x = -1 reads the last column. A grey map is not consulted:
// such a pattern gives zeros here.
cVec4 TexturePattern::getPixelXY(int x, int y) const {
    const unsigned* src = ActivePixels();
    if (src == nullptr || Width <= 0 || Height <= 0) return cVec4(0, 0, 0, 0);
    return DW2V4D(src[size_t(Wrap(x, Width)) + size_t(Width) * size_t(Wrap(y, Height))]);
}

// Alpha values 0 and 250 to 255 count as no real mask. If no pixel has another value, the second
// byte becomes the alpha and the colour turns white: 0xFF204060 becomes 0x40FFFFFF. Only Pixels
// changes, so the derived layers have to be built afterwards.
void TexturePattern::CheckAlpha() {
    for (unsigned p : Pixels) {
        const unsigned a = p >> 24;
        if (a >= 1 && a <= 249) return;
    }
    for (unsigned& p : Pixels) p = (p << 16) | 0xFFFFFFu;
}

// Writes the recoloured source into AdjustedPixels: hue, saturation and value first, then
// brightness and contrast, then gamma. Neutral settings empty that layer instead, so sampling
// falls back to the warped or loaded pixels.
void TexturePattern::ApplyHSLBC(const unsigned* source, bool makeTexture) {
    const bool hsv = Hue != 0 || Saturation != 1 || Value != 1;
    const bool bc = Brightness != 0 || Contrast != 0;
    if (!hsv && !bc && Gamma == 1) {
        std::vector<unsigned>().swap(AdjustedPixels);
        return;
    }
    if (source == nullptr || Width <= 0 || Height <= 0) return;
    AdjustedPixels.resize(size_t(Width) * size_t(Height), 0);
    // The slope around the mid value 128: contrast 0.5 gives about 2, -0.5 gives 0.5. The 1.0001
    // keeps the divisor above zero at contrast 1.
    const float k = Contrast > 0 ? static_cast<float>(1 / (1.0001 - Contrast)) : 1 + Contrast;
    // Rows are independent: each slice writes only its own rows.
    tbb::parallel_for(tbb::blocked_range<int>(0, Height), [&](const tbb::blocked_range<int>& rows) {
        for (int y = rows.begin(); y < rows.end(); ++y)
            for (int x = 0; x < Width; ++x) {
                const size_t i = size_t(x) + size_t(Width) * size_t(y);
                cVec4 c = DW2V4D(source[i]);
                if (hsv) {
                    cVec3 rgb(c.x, c.y, c.z), h;
                    RGBtoHSV(rgb, h);
                    // Hue is an angle in degrees and wraps, so 350 + 20 becomes 10; saturation and
                    // value are capped instead, at 1 and 255.
                    h.x += Hue;
                    while (h.x > 360) h.x -= 360;
                    while (h.x < 0) h.x += 360;
                    h.y = std::min(1.f, h.y * Saturation);
                    h.z = std::min(255.f, h.z * Value);
                    HSVtoRGB(h, rgb);
                    c = cVec4(rgb.x, rgb.y, rgb.z, c.w);
                }
                if (bc)
                    for (int ch = 0; ch < 3; ++ch) c[ch] = std::clamp((c[ch] - 128) * k + 128 + 100 * Brightness, 0.f, 255.f);
                if (Gamma != 1)
                    for (int ch = 0; ch < 3; ++ch) c[ch] = static_cast<float>(std::pow(c[ch] / 255.0, double(Gamma)) * 255);
                AdjustedPixels[i] = V4D2DW(c);
            }
    });
    if (!makeTexture) return;
    // The upload needs the other row and byte order, while the samplers need the present one, so
    // the second SwapF at the end must stay paired with this one.
    SwapF(AdjustedPixels.data(), Width, Height);
    if (AdjustedTextureID != -1 && IRS != nullptr) IRS->DeleteTexture(AdjustedTextureID);
    // The image gets a copy: it frees the pixels it holds, and these stay the pattern's.
    comms::cImage image;
    // The old texture is already deleted, so its id must not survive if the image cannot be
    // created.
    AdjustedTextureID = -1;
    if (image.Create(comms::cFormat::Rgba8, Width, Height, 1, 1)) {
        std::memcpy(image.GetPixels(0), AdjustedPixels.data(), AdjustedPixels.size() * sizeof(unsigned));
        AdjustedTextureID = GetTextureByRgbaImage(image);
    }
    SwapF(AdjustedPixels.data(), Width, Height);
}

// A side below 1 becomes 1, because Wrap divides by N.
DistortedGrid::DistortedGrid(int side) : N(side > 0 ? side : 1), Nodes(size_t(N) * size_t(N), cVec2(0, 0)) {}

// Indices wrap, so the grid tiles like the image. Reading the copy while no edit is open finds an
// empty list and gives a zero offset.
cVec2 DistortedGrid::GetValue(int i, int j, bool fromCopy) const {
    const std::vector<cVec2>& list = fromCopy ? StartOfEdit : Nodes;
    const size_t k = size_t(Wrap(i, N)) + size_t(N) * size_t(Wrap(j, N));
    return k < list.size() ? list[k] : cVec2(0, 0);
}

// Interpolates the offsets of the four surrounding nodes, in texture coordinates. With N = 4, u =
// 0.9 gives x = 3.6, which blends nodes 3 and 0, so the warp has no seam at the image edge.
cVec2 DistortedGrid::GetDistortion(float u, float v) const {
    const float x = u * N, y = v * N;
    const float fx = x - std::floor(x), fy = y - std::floor(y);
    const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
    const cVec2 a = GetValue(i, j, false), b = GetValue(i + 1, j, false);
    const cVec2 c = GetValue(i, j + 1, false), d = GetValue(i + 1, j + 1, false);
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
}

bool DistortedGrid::CheckDistortion() const {
    for (const cVec2& n : Nodes)
        if (n.x != 0 || n.y != 0) return true;
    return false;
}

// Rebuilds the warped layer from the loaded pixels. Because getPixelUV reads the topmost filled
// layer, DistortedPixels is emptied and AdjustedPixels set aside first; otherwise each call would
// warp an already warped or recoloured image again.
void DistortedGrid::RenderGrid(TexturePattern* p) const {
    if (p == nullptr) return;
    std::vector<unsigned>().swap(p->DistortedPixels);
    if (p->Pixels.empty()) return;
    std::vector<unsigned> adjusted;
    adjusted.swap(p->AdjustedPixels);
    const int w = p->Width, h = p->Height;
    std::vector<unsigned> warped(p->Pixels.size());
    tbb::parallel_for(tbb::blocked_range<int>(0, h), [&](const tbb::blocked_range<int>& rows) {
        for (int y = rows.begin(); y < rows.end(); ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = size_t(x) + size_t(w) * size_t(y);
                const float u = float(x) / w, v = float(y) / h;
                const cVec2 d = GetDistortion(u, v);
                // A pixel with zero offset is copied, so untouched areas keep their exact values
                // instead of passing through the bilinear filter.
                warped[i] = d.x * d.x + d.y * d.y != 0 ? V4D2DW(p->getPixelUV(u + d.x, v + d.y)) : p->Pixels[i];
            }
    });
    p->DistortedPixels.swap(warped);
    p->AdjustedPixels.swap(adjusted);
    // The first call makes the texture from the unwarped pixels; the second overwrites
    // AdjustedPixels with the warped image and leaves that texture alone. In the reverse order the
    // samplers would read the unwarped image.
    p->ApplyHSLBC(p->Pixels.data(), true);
    if (!p->DistortedPixels.empty()) p->ApplyHSLBC(p->DistortedPixels.data(), false);
    p->ChangeCounter += 1;
}

// Only the first move of an edit takes the copy. DistortUndo::Drop empties it, after which the
// next move starts a new one.
void DistortedGrid::BeginEdit() {
    if (StartOfEdit.empty()) StartOfEdit = Nodes;
}

template <class F>
void DistortedGrid::ForNodesNear(float x, float y, float radius, const comms::cMat4& m, F body) {
    // The centre goes through m into texture space, where the shortest wrapped offset to each node
    // is found: from 0.05 to 0.95 is -0.1, not 0.9. The offset then goes back through the inverse,
    // so the radius is measured in the units of x and y. A zero radius reaches no node.
    const cVec3 c = RowTimes(cVec3(x, y, 0), 1, m);
    comms::cMat4 inv = m;
    comms::cMat4::Invert(m, &inv);
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) {
            float ox = Frac(float(i) / N - c.x), oy = Frac(float(j) / N - c.y);
            if (ox > 0.5f) ox -= 1;
            if (oy > 0.5f) oy -= 1;
            const cVec3 back = RowTimes(cVec3(ox, oy, 0), 0, inv);
            const float f = std::sqrt(back.x * back.x + back.y * back.y) / radius;
            if (f < 1) body(i, j, f);
        }
}

void DistortedGrid::MoveGrid(float x, float y, float radius, cVec2 delta, const comms::cMat4& m) {
    BeginEdit();
    // The shift fades smoothly with distance: the full delta at the centre, 0.4375 of it at half
    // the radius, nothing at the rim.
    ForNodesNear(x, y, radius, m, [&](int i, int j, float f) { Nodes[size_t(i) + size_t(N) * j] += delta * NodeFalloff(f); });
}

// Here the centre and the radius are already in texture coordinates, so no matrix is involved. The
// factor 32 applies on top of the falloff: at half the radius a node moves by 14 times delta.
void DistortedGrid::MoveGrid(cVec2 centre, float radius, cVec2 delta) {
    BeginEdit();
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) {
            float ox = Frac(float(i) / N - centre.x), oy = Frac(float(j) / N - centre.y);
            if (ox > 0.5f) ox -= 1;
            if (oy > 0.5f) oy -= 1;
            const float f = std::sqrt(ox * ox + oy * oy) / radius;
            if (f < 1) Nodes[size_t(i) + size_t(N) * j] += delta * (32 * NodeFalloff(f));
        }
}

void DistortedGrid::SmoothGrid(float x, float y, float radius, const comms::cMat4& m) {
    ForNodesNear(x, y, radius, m, [&](int i, int j, float f) {
        // t is the share of the neighbours' mean: 1 at the centre, falling to 1 - SmoothDegree at
        // the rim. Nodes are replaced in place, so later ones average neighbours that are already
        // smoothed.
        const float t = 1 - GeneralPen::SmoothDegree * f * f * (2 - f) * (2 - f);
        const cVec2 mean = (GetValue(i, j - 1, false) + GetValue(i, j + 1, false) + GetValue(i + 1, j, false) +
                            GetValue(i - 1, j, false)) * 0.25f;
        cVec2& node = Nodes[size_t(i) + size_t(N) * j];
        node = mean * t + node * (1 - t);
    });
}

void TexturePatternTransform::tex_reset() {
    Angle = 0;
    Scale = 1;
    Translation = cVec3::Zero;
    // Scales pixels to texture coordinates: for a 512-wide pattern, 512 units cover one repeat.
    // Without a known size M keeps its previous value, which avoids a division by zero.
    if (PatternWidth > 0 && PatternHeight > 0) M.ScalingAt(0, 0, 1 / PatternWidth, 1 / PatternHeight);
}

void TexturePatternTransform::tex_scale(float x, float y, float sx, float sy) {
    Scale *= sx;
    comms::cMat4 s;
    s.ScalingAt(x, y, sx, sy);
    // With row vectors the left factor acts first, so the scaling happens around (x, y) in the
    // space of the incoming points, before the existing mapping.
    M = s * M;
}

void TexturePatternTransform::tex_rotate(float x, float y, float amount) {
    if (_SHIFT()) {
        // Turns accumulate; whole eighths of a turn are taken off what is kept.
        const float eighth = float(comms::cMath::dPi) / 4;
        Angle += 24 * amount;
        const float whole = std::trunc(Angle / eighth);
        Angle -= whole * eighth;
    } else {
        // Without shift the angle is replaced, not added to. It is in radians and converted for
        // RotationAt: an amount of 0.01 gives 0.12, about 6.9 degrees.
        Angle = 12 * amount;
    }
    comms::cMat4 r;
    r.RotationAt(cVec2(x, y), Angle * 180 / float(comms::cMath::dPi));
    M = r * M;
}

namespace {

// Projects a world point to window pixels, with y growing downwards: the centre of clip space
// lands at half the width and height. Fails without a render system or when w is 0.
bool ScreenPoint(const cVec3& p, cVec3& out) {
    if (IRS == nullptr) return false;
    const comms::cMat4& m = *IRS->GetWorldViewProjTM();
    const float cx = p.x * m.m[0] + p.y * m.m[4] + p.z * m.m[8] + m.m[12];
    const float cy = p.x * m.m[1] + p.y * m.m[5] + p.z * m.m[9] + m.m[13];
    const float cz = p.x * m.m[2] + p.y * m.m[6] + p.z * m.m[10] + m.m[14];
    const float cw = p.x * m.m[3] + p.y * m.m[7] + p.z * m.m[11] + m.m[15];
    if (cw == 0) return false;
    out = cVec3((cx / cw + 1) * InitVP.width * 0.5f, (1 - cy / cw) * InitVP.height * 0.5f, cz / cw);
    return true;
}

} // namespace

// In screen mapping the shift is in window pixels and is applied before M. In cube mapping the
// texture lies on the surface, so the drag is converted into a texture offset at the picked point
// and applied after M.
void TexturePatternTransform::tex_translate(float dx, float dy) {
    comms::cViewer* viewer = GetViewer();
    const cVec3* pick = PenHooks::MeshPickPoint != nullptr ? PenHooks::MeshPickPoint() : nullptr;
    if (GeneralPen::MappingType == 0 || this != &TransMtl || viewer == nullptr || pick == nullptr) {
        Translation = Translation + cVec3(dx, dy, 0);
        comms::cMat4 t;
        t.Translation(dx, -dy, 0);
        M = t * M;
        return;
    }
    // One fixed normal facing the viewer makes the three lookups below use the same cube face;
    // differences between points on different faces would mean nothing.
    const cVec3 c = *pick, normal = viewer->Forward * -1.f;
    auto uv = [&](cVec3 p) {
        ToUV(p, &normal);
        return cVec3(p.x, p.y, 0);
    };
    const cVec3 base = uv(c);
    // Measures how the texture coordinates change for one world unit to the right and one up, then
    // scales that by the drag.
    const cVec3 d = (uv(c + viewer->Right) - base) * dx + (uv(c + viewer->Up) - base) * dy;
    Translation = Translation + d;
    cVec3 s0, s1;
    if (!ScreenPoint(c, s0) || !ScreenPoint(c + viewer->Up, s1)) return;
    const float len = std::hypot(s1.x - s0.x, s1.y - s0.y);
    if (!(len > 0)) return;
    comms::cMat4 t;
    // len is the window length of one world unit. If a unit spans 50 pixels, a drag of 100 moves
    // the texture by the change for two units.
    t.Translation(d * (1 / len));
    M = M * t;
}

// ToUV reads the half sizes set here, so this has to run before it and after a viewport change. W
// contains the M and the camera of this moment and goes stale when either changes.
void TexturePatternTransform::CreateWorldToUVSpace() {
    HalfWidth = InitVP.width * 0.5f;
    HalfHeight = InitVP.height * 0.5f;
    comms::cViewer* viewer = GetViewer();
    if (viewer == nullptr) return;
    const comms::cMat4 v(HalfWidth, 0, 0, 0, 0, HalfHeight, 0, 0, 0, 0, 1, 0, HalfWidth, HalfHeight, 0, 1);
    W = viewer->View * viewer->Proj * v * M;
}

void TexturePatternTransform::ToUV(cVec3& p, const cVec3* normal) const {
    if (GeneralPen::MappingType != 0 && normal != nullptr) {
        cVec3 q;
        // On a tie the projection returns the point itself, so its own x and y go through M.
        FaceProjection(p, StrictlyLargestAxis(*normal), q);
        const cVec3 r = RowTimes(q, 1, M);
        p.x = r.x, p.y = r.y;
        return;
    }
    if (IRS == nullptr) return;
    const comms::cMat4& m = *IRS->GetWorldViewProjTM();
    const float cx = p.x * m.m[0] + p.y * m.m[4] + p.z * m.m[8] + m.m[12];
    const float cy = p.x * m.m[1] + p.y * m.m[5] + p.z * m.m[9] + m.m[13];
    const float cz = p.x * m.m[2] + p.y * m.m[6] + p.z * m.m[10] + m.m[14];
    const float cw = p.x * m.m[3] + p.y * m.m[7] + p.z * m.m[11] + m.m[15];
    const cVec3 s((cx / cw + 1) * HalfWidth, (1 - cy / cw) * HalfHeight, cz / cw);
    const cVec3 r = RowTimes(s, 1, M);
    p.x = r.x, p.y = r.y;
}

// Adds a second cube projection near the edge between two faces, with its weight in second.z. A
// weight of 0 means the first projection alone.
void TexturePatternTransform::ToUV2(cVec3& p, cVec3& second, const cVec3* normal) const {
    second.z = 0;
    const bool cube = GeneralPen::MappingType != 0 && normal != nullptr;
    // ToUV overwrites p, and the second projection needs the untouched position.
    const cVec3 original = p;
    ToUV(p, normal);
    if (!cube) {
        p.z = 0;
        return;
    }
    const int axis = StrictlyLargestAxis(*normal);
    if (axis < 0) return;
    const float a[3] = {std::fabs(normal->x), std::fabs(normal->y), std::fabs(normal->z)};
    int secondAxis = -1;
    for (int i = 0; i < 3; ++i)
        if (i != axis && (secondAxis < 0 || a[i] > a[secondAxis])) secondAxis = i;
    const float l = a[secondAxis] / a[axis];
    if (!(l > 0.75f)) return;
    cVec3 q;
    FaceProjection(original, secondAxis, q);
    const cVec3 r = RowTimes(q, 1, M);
    // The weight grows from 0 at a ratio of 0.75 towards 0.5 as the two components become equal; a
    // ratio of 0.9 gives 0.3. Near 0.5 both faces count alike, so the blend does not jump where
    // the main axis changes.
    second = cVec3(r.x, r.y, (l - 0.75f) * 2);
}

bool CompareTP(const TexturePattern* p, unsigned id) { return p != nullptr && p->Identity == id; }

void ApplyTP(TexturePattern* p) {
    if (GeneralPen::DistortMode != 0 || p == nullptr) return;
    if (p->Grid != nullptr) p->Grid->RenderGrid(p);
    else std::vector<unsigned>().swap(p->DistortedPixels);
}

// One pattern owns the grid, but it is rendered into each loaded channel, so that all images of
// the material are warped alike.
void ApplyTPtoPen(TexturePattern* p, OnePenStyle* s) {
    if (GeneralPen::DistortMode != 0 || p == nullptr || s == nullptr) return;
    for (TexturePattern* channel : s->ChannelPatterns) {
        if (channel == nullptr) continue;
        if (p->Grid != nullptr) p->Grid->RenderGrid(channel);
        else std::vector<unsigned>().swap(channel->DistortedPixels);
    }
}

// Reads a node count and that many offset pairs, the tail of the record Drop writes. The old grid
// goes first, so a zero or refused count leaves the pattern without one. The side is the root of
// the count: 1024 nodes make a 32 x 32 grid.
void LoadTPBS(BinStream& s, TexturePattern* p) {
    delete p->Grid;
    p->Grid = nullptr;
    const unsigned n = s.ReadDWORD();
    // Each node takes 8 bytes: a count the record cannot hold is refused.
    if (n != 0 && static_cast<long long>(n) * 8 <= s.BytesLeft()) {
        const int side = static_cast<int>(std::sqrt(double(n)));
        DistortedGrid* grid = new DistortedGrid(side);
        grid->Nodes.assign(n, cVec2(0, 0));
        s.Read(grid->Nodes.data(), static_cast<long long>(n) * 8);
        p->Grid = grid;
    }
    pmmhash++;
}

unsigned int DistortUndo::GetMagic() { return UndoMaster::Tag("DSTR"); }

// The record is tag, identity, node count and nodes; without a grid it is the tag and a 0, at
// which Undo stops. Clearing StartOfEdit closes the current edit.
void DistortUndo::Drop(TexturePattern* p) {
    if (p == nullptr) return;
    MemoryBinStream s;
    s.WriteDWORD(UndoMaster::Tag("DSTR"));
    if (p->Grid == nullptr) {
        s.WriteDWORD(0);
    } else {
        s.WriteDWORD(p->Identity);
        s.WriteDWORD(static_cast<unsigned>(p->Grid->Nodes.size()));
        s.Write(p->Grid->Nodes.data(), static_cast<long long>(p->Grid->Nodes.size()) * 8);
        p->Grid->StartOfEdit.clear();
    }
    UndoMaster::SaveUndoInfo(s);
}

void DistortUndo::Undo(BinStream& s) {
    const unsigned id = s.ReadDWORD();
    if (id == 0) return;
    for (int i = 0; i < GeneralPen::Pens.NValues; ++i) {
        OnePenStyle* style = GeneralPen::Pens[i];
        if (style == nullptr) continue;
        for (TexturePattern* p : style->ChannelPatterns) {
            if (!CompareTP(p, id)) continue;
            // Drop stores the present grid before LoadTPBS deletes it, so the undo can itself be
            // reversed.
            Drop(p);
            LoadTPBS(s, p);
            ApplyTPtoPen(p, style);
            return;
        }
    }
    // The position of the node count; each matching mask rewinds to it, because LoadTPBS consumes
    // the data.
    const long long at = s.GetReadPos();
    for (int i = 0; i < GeneralPen::Patterns.NValues; ++i) {
        TextureMask* mask = GeneralPen::Patterns[i];
        if (mask == nullptr || !CompareTP(mask->Pattern, id)) continue;
        Drop(mask->Pattern);
        s.SetReadPos(at);
        LoadTPBS(s, mask->Pattern);
        ApplyTP(mask->Pattern);
    }
}

// Averages the loaded pixels inside a centred disc and returns the result with full alpha. An
// unreadable file, or an image so narrow that the disc is empty, gives opaque white.
unsigned GetAvgColor(const char* file) {
    TexturePattern p;
    if (!p.LoadTexture(file, false) || p.Pixels.empty()) return 0xFFFFFFFFu;
    const int w = p.Width, h = p.Height, c = w / 2;
    // The disc is centred and sized from the width: the samplers it is made for are square.
    const double R = std::trunc(c / 1.3);
    cVec4 sum(0, 0, 0, 0);
    long long count = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double dx = x - c, dy = y - c;
            if (dx * dx + dy * dy >= R * R) continue;
            sum += DW2V4D(p.Pixels[size_t(x) + size_t(w) * size_t(y)]);
            ++count;
        }
    }
    if (count == 0) return 0xFFFFFFFFu;
    return V4D2DW(sum * (1.0f / float(count))) | 0xFF000000u;
}
