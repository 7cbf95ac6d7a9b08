// The bake's buffers and the map files made from them: packed colour and normal maps, and the
// displacement map as float, 16-bit or 8-bit image.
#include "framework/core/EdgeFill.h"
#include "framework/render/IRenderSystem.h"
#include "framework/scene/tiff32.h"
#include "retopo/tools/BakeSampler.h"
#include "retopo/tools/BakeSteps.h"
#include "retopo/tools/BakeTextureTool.h"
#include "tools/io/LayerMapFaces.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr unsigned short kEmpty16 = 1872;
// Its colour bytes differ, while a real grey has three equal ones, so no sample can be mistaken
// for an empty texel.
constexpr unsigned kEmpty8 = 0xff000080u;

// An unwanted buffer counts as success and is left untouched, which lets Allocate chain all its
// requests in one condition.
template <class T>
bool Take(BakeArray<T>& v, size_t n, bool wanted) {
    return !wanted || v.Take(n);
}

std::string Upper(const char* s) {
    std::string out = s != nullptr ? s : "";
    // The cast matters: toupper is undefined for negative values other than EOF, which a signed
    // char above 127 would give.
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool Empty(float v) { return v == kEmptyDisplacement; }

// Types 1 to 3 keep the sign and are not clamped. The default maps -A..A to 0..1 with zero at
// mid-grey: d = 1 with A = 2 gives 0.75.
float Normalised(float d, float A, int type) {
    switch (type) {
        case 1: return d;
        case 2: return d / A;
        case 3: return d + 0.5f;
        default: return std::min(1.0f, std::max(0.0f, d / A * 0.5f + 0.5f));
    }
}

} // namespace

// W and H must be set beforehand. The chain stops at the first failure and whatever was already
// taken is freed, so the caller gets all the wanted buffers or none. Specular is also needed
// without a file of its own when a normal map stores it in alpha.
bool BakeBuffers::Allocate(const OutTexList& out, const BakeParams& p) {
    const size_t n = size_t(W) * size_t(H);
    const bool ok = Take(Color, n, !out.ColorName.empty()) &&
                    Take(Specular, n, !out.SpecularName.empty() || p.StoreSpecularToTSNM || p.StoreSpecularToWSNM) &&
                    Take(TangentNormal, n, !out.TangentNormalName.empty()) &&
                    Take(WorldNormal, n, !out.WorldNormalName.empty()) &&
                    Take(Displacement, n, !out.DisplacementName.empty() && p.SmoothMesh);
    if (!ok) {
        for (auto* v : {&Color, &Specular, &TangentNormal, &WorldNormal}) v->Free();
        Displacement.Free();
        return false;
    }
    Reset();
    return true;
}

void BakeBuffers::Reset() {
    const int n = W * H;
    if (!Color.empty()) setdwords(Color.data(), n, kEmptyColor);
    if (!Specular.empty()) setdwords(Specular.data(), n, kEmptyColor);
    if (!TangentNormal.empty()) setdwords(TangentNormal.data(), n, kEmptyNormal);
    if (!WorldNormal.empty()) setdwords(WorldNormal.data(), n, kEmptyNormal);
    if (!Displacement.empty()) setfloats(Displacement.data(), n, kEmptyDisplacement);
}

// Takes the smallest magnitude among the eight neighbours of each inner texel, then the largest of
// those. A single spike therefore cannot set the scale, because its neighbours also see lower
// values. Texels next to an empty one are skipped.
float DisplacementAmplitude(const float* d, int W, int H) {
    float largest = 0;
    for (int y = 1; y < H - 1; ++y) {
        for (int x = 1; x < W - 1; ++x) {
            float smallest = 3.4e38f;
            bool skip = false;
            for (int dy = -1; dy <= 1 && !skip; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0) continue;
                    const float v = d[(y + dy) * W + x + dx];
                    if (Empty(v)) {
                        skip = true;
                        break;
                    }
                    smallest = std::min(smallest, std::fabs(v));
                }
            }
            if (!skip) largest = std::max(largest, smallest);
        }
    }
    // The margin keeps the chosen level inside the range: a level of 2 gives A = 2.1. A flat or
    // wholly empty map gets 1.05, since the callers divide by A.
    const float A = 1.05f * largest;
    return A > 0 ? A : 1.05f;
}

// Works in place: on return the buffer holds padded texels with red and blue exchanged, so it must
// be reset before another bake. Padding comes first because `empty` and `leftover` are given in
// the unexchanged order.
bool WritePackedMap(const char* file, unsigned* pixels, int W, int H, bool padding, unsigned empty, unsigned leftover) {
    if (padding) FillEdges(pixels, W, H, W * 4, empty, 64, leftover);
    // The texels are 0xAARRGGBB words (red in bits 16-23) and the dump writer exchanges bytes
    // 0 and 2 of what it is given: it gets them exchanged, so that red reaches the file as red.
    ARGB2RGBA(pixels, W * H);
    return WriteMapFile(file, "BAKE_TOOL", [&](const char* side) { return SaveBufferTo(side, pixels, W, H); });
}

bool WriteDisplacementMap(const char* file, float* d, int W, int H, const BakeParams& params) {
    const float A = DisplacementAmplitude(d, W, H);
    const std::string kind = Upper(params.DisplcementMap.GetText());
    const size_t n = size_t(W) * size_t(H);
    // The format follows the extension in the parameters, not `file`. This test must precede the
    // one for .TIF, which .TIFF also contains.
    if (kind.find(".TIFF") != std::string::npos || kind.find(".EXR") != std::string::npos) {
        tiff_io image;
        if (!image.Create(W, H, 1, 32)) return false;
        float* out = reinterpret_cast<float*>(image.GetPtr(0));
        // All bits set is a NaN. It is copied as bytes to keep the exact pattern, and without
        // padding it stays in the image as the mark of an unbaked texel.
        const unsigned nan = 0xFFFFFFFFu;
        for (size_t i = 0; i < n; ++i) {
            if (Empty(d[i]))
                std::memcpy(&out[i], &nan, 4);
            else
                out[i] = Normalised(d[i], A, params.DispNormType);
        }
        if (params.CreatePadding) FillEdgesF(out, W, H, W * 4, 50);
        // The writer goes through a file beside the target itself.
        const bool ok = image.write(file);
        if (!ok) ShowMapWriteError(file, "BAKE_TOOL");
        return ok;
    }
    if (kind.find(".TIF") != std::string::npos) {
        tiff_io image;
        if (!image.Create(W, H, 1, 16)) return false;
        unsigned short* out = reinterpret_cast<unsigned short*>(image.GetPtr(0));
        for (size_t i = 0; i < n; ++i) {
            // Zero becomes 32768, A becomes 65535 and -A becomes 1; spikes beyond A are clamped.
            // With A = 2, d = 1 gives 49151. DispNormType plays no part here or in the 8-bit
            // branch.
            out[i] = Empty(d[i]) ? kEmpty16
                                 : static_cast<unsigned short>(std::min(65535, std::max(0, int(d[i] * 32767 / A + 32768))));
        }
        if (params.CreatePadding) FillEdges16(out, W, H, W * 2, kEmpty16, 50, 32768);
        const bool ok = image.write(file);
        if (!ok) ShowMapWriteError(file, "BAKE_TOOL");
        return ok;
    }
    BakeArray<unsigned> grey;
    if (!grey.Take(n)) return false;
    for (size_t i = 0; i < n; ++i) {
        if (Empty(d[i])) {
            grey[i] = kEmpty8;
            continue;
        }
        // The same mapping in 8 bits: zero gives 128 and A gives 255. The multiplication then
        // repeats the byte, so 128 becomes 0xFF808080.
        const unsigned c = unsigned(std::min(255, std::max(0, int(d[i] * 127 / A + 128))));
        grey[i] = 0xFF000000u | (c * 0x010101u);
    }
    // Runs whatever CreatePadding says, unlike the fills of the other two formats.
    FillEdges(grey.data(), W, H, W * 4, kEmpty8, 3, kEmpty8);
    return WriteMapFile(file, "BAKE_TOOL", [&](const char* side) { return SaveBufferTo(side, grey.data(), W, H); });
}
