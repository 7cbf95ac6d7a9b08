/*
 * Builds a texture-sized float map of depths and writes it as a one-channel TIFF or EXR or as a
 * grey image. Both exports start from a map full of the unwritten marker, fill it from the texel
 * store or by rasterizing faces, and take one range M from its largest magnitude. The extension
 * then picks the writer, which encodes each texel, turns the rows upside down and pads around the
 * written texels before the file is saved. The layer export returns M times the mesh scale, the
 * coefficient a later load needs to get the depths back.
 */
#include "framework/core/EdgeFill.h"
#include "framework/images/cImage.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/render/RgbaImages.h"
#include "framework/scene/tiff32.h"
#include "paint/texels/ModelPointsScope.h"
#include "tools/io/DispMapFiles.h"
#include "tools/io/FaceRasterizer.h"
#include "tools/io/LayerMapFaces.h"
#include "tools/io/RastPN.h"
#include "ui/tools/StoredToolData.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

bool SkipHeightMBox = false;

namespace {

// A texel that no face wrote.
constexpr float kUnwritten = FLT_MAX;
constexpr unsigned short kEmpty16 = 1872;
// No written texel can have this colour: a grey level fills all three channels alike, so even
// level 128 is 0xFF808080 and padding can tell it from an empty one.
constexpr unsigned kEmpty8 = 0xFF000080u;

} // namespace

// The texts of the translations are not trusted as formats.
std::string FormatCoefficient(const char* text, float value) {
    const std::string t = text != nullptr ? text : "";
    std::string out;
    bool used = false;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '%') {
            out += t[i];
            continue;
        }
        // A doubled sign is one literal percent; stepping over the second keeps it from opening a
        // conversion of its own.
        if (i + 1 < t.size() && t[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // j passes the flags, then width and precision, and stops at the conversion letter: for
        // "%.3f" it ends at i + 3, on the 'f'.
        size_t j = i + 1;
        while (j < t.size() && std::strchr("-+ #0", t[j]) != nullptr) ++j;
        while (j < t.size() && j - i < 8 && (std::isdigit((unsigned char)t[j]) || t[j] == '.')) ++j;
        // One double is all that is passed on, so only the first conversion that takes a double
        // may reach snprintf. A "%s" or a second "%f" would read an argument that does not exist.
        if (!used && j < t.size() && j - i < 12 && std::strchr("fFgGeE", t[j]) != nullptr) {
            char number[64];
            // The buffer size bounds the result: a wide field such as "%200f" is cut to 63
            // characters.
            std::snprintf(number, sizeof number, t.substr(i, j - i + 1).c_str(), double(value));
            out += number;
            used = true;
            i = j;
        } else {
            // Only the sign is copied; the loop goes on with the character after it, so "%s" comes
            // out as written.
            out += '%';
        }
    }
    // A translation without a conversion would lose the number: "Scale" with 2.5 becomes "Scale
    // 2.5".
    if (!used) {
        char number[32];
        std::snprintf(number, sizeof number, " %g", double(value));
        out += number;
    }
    return out;
}

namespace {

void ShowCoefficient(float k) {
    ShowMessageBox(FormatCoefficient(TextManager::GetText("EXP_COEF"), k).c_str(),
                   TextManager::GetText("LAYERDISP_SAVING"), 16);
}

void ShowWriteError(const char* path) { ShowMapWriteError(path, "LAYERDISP_SAVING"); }

// The largest magnitude of the written texels; 1 / scale when that is 0 or nothing was written.
float RangeOf(const std::vector<float>& map, float scale) {
    float M = 0;
    // An infinite depth would make M infinite and turn every finite texel into 0. The unwritten
    // marker is itself finite, so it needs its own test.
    for (float v : map)
        if (v != kUnwritten && std::isfinite(v)) M = std::max(M, std::fabs(v));
    // M is never 0, since the writers divide by it. For a flat map at scale 4 it is 0.25, which
    // makes the coefficient M * scale exactly 1.
    return M > 0 ? M : 1.0f / (scale > 0 ? scale : 1.0f);
}

// The 32-bit value of a depth v by value type; false for a type outside the table.
bool StoredFloat(int type, float v, float M, float& out) {
    // With M = 4, a depth of -2 is stored as 0.25, -2, -0.5 or -1.5, in the order of the cases.
    switch (type) {
    case GREYBASED: out = 0.5f * v / M + 0.5f; return true;
    case ZEROBASED: out = v; return true;
    case ZEROBASED_NORM: out = v / M; return true;
    case ZEROBASED_ABS: out = v + 0.5f; return true;
    default: return false;
    }
}

// Truncated toward zero and kept in the low bits, as the files always held them.
unsigned LowBits(float level, unsigned mask) {
    // Converting a float outside the range of int is undefined, so such levels give 0; NaN fails
    // both comparisons and gives 0 too.
    return (level > -2e9f && level < 2e9f) ? unsigned(int(level)) & mask : 0u;
}

// The one-channel 16-bit or float file of the work map (rows bottom-up in the map, top-down in
// the file), padded; false when it could not be written (reported).
bool WriteTiffForm(const char* path, const std::vector<float>& map, int W, int H, float M, int type) {
    const int bits = GetDispBits(path);
    tiff_io image;
    if (!image.Create(W, H, 1, bits)) {
        ShowWriteError(path);
        return false;
    }
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const float v = map[size_t(x) + size_t(W) * size_t(y)];
            const size_t at = size_t(x) + size_t(W) * size_t(H - 1 - y);
            if (bits == 16) {
                // Depths from -M to M spread over roughly 1 to 65535, with zero depth at 32768.
                reinterpret_cast<unsigned short*>(image.Buffers[0])[at] =
                    v == kUnwritten ? kEmpty16 : (unsigned short)LowBits(32767 * v / M + 32768, 0xFFFFu);
            } else {
                float stored = 0;
                // The marker is tested before the value formula, which would otherwise store
                // FLT_MAX as if it were a depth.
                if (v == kUnwritten)
                    stored = EmptyFloatTexel();
                else if (!StoredFloat(type, v, M, stored))
                    stored = 0;
                reinterpret_cast<float*>(image.Buffers[0])[at] = stored;
            }
        }
    }
    if (bits == 16)
        FillEdges16(reinterpret_cast<unsigned short*>(image.Buffers[0]), W, H, 2 * W, kEmpty16, 50, 32768);
    else
        PadFloatMap(reinterpret_cast<float*>(image.Buffers[0]), W, H, 50, 0.5f);
    return WriteMapFile(path, "LAYERDISP_SAVING", [&](const char* file) { return image.write(file); });
}

// The 8-bit grey image of the work map, padded with `passes`; false when no image could be made
// (reported only with `reportImage`) or the file could not be written (always reported).
bool WriteGreyForm(const char* path, const std::vector<float>& map, int W, int H, float M, int passes,
                   bool reportImage) {
    comms::cImage image;
    if (!CreateRgbaImage(image, W, H) || image.GetPixels() == nullptr) {
        if (reportImage) ShowWriteError(path);
        return false;
    }
    auto* px = reinterpret_cast<unsigned*>(image.GetPixels());
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const float v = map[size_t(x) + size_t(W) * size_t(y)];
            // With M = 2, a depth of 1 gives 63.5 + 128 = 191.5, stored as 191. For an unwritten
            // texel the product overflows to infinity and LowBits returns 0, which the next line
            // discards.
            const unsigned g = LowBits(127 * v / M + 128, 0xFFu);
            px[size_t(x) + size_t(W) * size_t(H - 1 - y)] = v == kUnwritten ? kEmpty8 : 0xFF000000u | g << 16 | g << 8 | g;
        }
    }
    // Padding comes before the channel reordering because the empty marker is compared in the
    // packing used above.
    FillEdges(px, W, H, 4 * W, kEmpty8, passes, kEmpty8);
    ARGB2RGBA(image);
    return WriteMapFile(path, "LAYERDISP_SAVING", [&](const char* file) { return SaveRgbaImage(image, file); });
}

// Empty when a texture dimension is not positive; the exports test for that and report it as a
// failed write.
std::vector<float> WorkMap(const PolyMesh& m) {
    return std::vector<float>(m.TexWidth > 0 && m.TexHeight > 0 ? size_t(m.TexWidth) * size_t(m.TexHeight) : 0,
                              kUnwritten);
}

} // namespace

float SaveLayerDisplacement(PolyMesh& mesh, const char* path, bool currentOnly, int type) {
    mesh.SelRTSize();
    const int W = mesh.TexWidth, H = mesh.TexHeight;
    std::vector<float> map = WorkMap(mesh);
    if (ModelPointsScope* store = mesh.GetMPS(mesh.CurrRT)) {
        if (mesh.CurrLayer == -1)
            store->ExportDisplacement(map.data());
        else
            store->ExportLayerDisplacement(map.data(), mesh.CurrLayer);
    } else if (!map.empty()) {
        // Layer 0 measures the composed surface against its base: all layers together.
        if (mesh.CurrLayer == -1) mesh.CurrLayer = 0;
        RastPN target;
        for (int f = 0; f < mesh.Faces.NValues; ++f) {
            if (!MapFaceSelected(mesh, mesh.Faces[f], currentOnly)) continue;
            RasterizeLayerQuad(mesh, f, map.data(), mesh.CurrLayer, target, currentOnly);
            // True for faces 2047, 6143, 10239 and so on, one in 4096, so progress costs little
            // and a small mesh shows none.
            if ((f & 0xFFF) == 0x7FF) ShowGlobalProgress("SAVDISP_PROGRESS", f, mesh.Faces.NValues);
        }
    }
    const float M = RangeOf(map, mesh.Scale), K = M * mesh.Scale;
    if (map.empty()) {
        ShowWriteError(path);
        return K;
    }
    if (CheckDispExt(path)) {
        if (WriteTiffForm(path, map, W, H, M, type) && !SkipHeightMBox) ShowCoefficient(K);
        return K;
    }
    // The measured depths carry the layer's depth opacity already; the coefficient does not
    // scale them again.
    if (WriteGreyForm(path, map, W, H, M, 64, true)) ShowCoefficient(K);
    return K;
}

float SaveAllLayersDisplacement(PolyMesh& mesh, const char* path, bool currentOnly, int type) {
    const int remembered = mesh.CurrLayer;
    // The call below reads the layer from the mesh and may leave it at 0, hence the copy taken
    // first and put back after.
    mesh.CurrLayer = -1;
    const float k = SaveLayerDisplacement(mesh, path, currentOnly, type);
    mesh.CurrLayer = remembered;
    return k;
}

float SaveMidPolyDisplacement(PolyMesh& mesh, const char* path, bool currentOnly) {
    mesh.SelRTSize();
    const int W = mesh.TexWidth, H = mesh.TexHeight;
    std::vector<float> map = WorkMap(mesh);
    RastPN target;
    for (int f = 0; f < mesh.Faces.NValues && !map.empty(); ++f) {
        if (!MapFaceSelected(mesh, mesh.Faces[f], currentOnly) || mesh.Faces[f].Points == nullptr) continue;
        RasterizeOpacityQuad(mesh, f, map.data(), target);
        if ((f & 0xFFF) == 0x7FF) ShowGlobalProgress("SAVDISP_PROGRESS", f, mesh.Faces.NValues);
    }
    // A separate loop after the rasterizing, because a face's border samples reach into its
    // neighbours: resetting each face at once would give the next one 1 instead of a distance
    // there. It also runs when the map is empty, so the selected faces do not keep distances as
    // opacity.
    for (int f = 0; f < mesh.Faces.NValues; ++f) {
        OneFace& face = mesh.Faces[f];
        if (!MapFaceSelected(mesh, face, currentOnly) || face.Points == nullptr) continue;
        for (int i = 0; i < face.TexW * face.TexH; ++i) face.Points[i].Opacity = 1;
    }
    const float M = RangeOf(map, mesh.Scale), K = M * mesh.Scale;
    if (map.empty()) {
        if (!SkipHeightMBox) ShowWriteError(path);
        return CheckDispExt(path) ? 1.0f : K;
    }
    if (CheckDispExt(path)) {
        if (WriteTiffForm(path, map, W, H, M, GREYBASED) && !SkipHeightMBox) ShowCoefficient(K);
        return 1;
    }
    WriteGreyForm(path, map, W, H, M, 3, !SkipHeightMBox);
    return K;
}
