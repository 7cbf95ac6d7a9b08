/*
 * Writes the paint mesh's normals to an image file and loads such images back as a layer. Saving
 * starts from an image filled with a marker value, takes the pixels from the current target's
 * texel store or else rasterizes the faces, then packs specular or displacement into the alpha,
 * pads the islands and writes the file. That order matters, because the alpha steps recognise
 * unwritten pixels by the marker, which padding replaces. Loading reads the image first and only
 * then adds a layer and paints it.
 */
#include "tools/io/NormalMapFiles.h"

#include "framework/core/EdgeFill.h"
#include "framework/images/cImage.h"
#include "framework/render/RgbaImages.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "tools/io/FaceRasterizer.h"
#include "tools/io/NM_question.h"
#include "tools/io/RastPN.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/StdButtons.h"
#include "ui/tools/StoredToolData.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr unsigned kEmpty = 0x17171717u;

bool Selected(const PolyMesh& m, const OneFace& f, bool currentOnly) {
    return !currentOnly || f.MtlIdx == m.CurrMtl || f.UVSetIdx == m.CurrRT;
}

// The faces drawn into the maps. The normals and the specular values go through targets of
// their own: a run with both packed outputs would write the specular into the normal map.
void DrawFaces(PolyMesh& m, unsigned* normals, unsigned* specular, float* displacement, bool tangentSpace,
               bool currentOnly) {
    RastPN nmap, spec;
    nmap.NormalMapOut = normals;
    spec.SpecOut = specular;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        if (!Selected(m, m.Faces[f], currentOnly)) continue;
        RasterizeQuad(m, f, nullptr, nullptr, nmap, false, tangentSpace);
        if (specular != nullptr) RasterizeQuad(m, f, nullptr, nullptr, spec, false, tangentSpace);
        if (displacement != nullptr) {
            // The normal output is taken away for this call, so that nothing drawn through `nmap`
            // can overwrite the normals just written, and is put back for the next face.
            nmap.NormalMapOut = nullptr;
            RasterizeLayerQuad(m, f, displacement, 0, nmap, false);
            nmap.NormalMapOut = normals;
        }
        if (f % 2048 == 2047) ShowGlobalProgress("SAVING_DIFFUSE_TEXTURE", f, m.Faces.NValues);
    }
}

// The displacement of each written pixel in its alpha, scaled by the largest magnitude; the
// float map runs bottom-up, the image top-down.
void DisplacementToAlpha(std::vector<unsigned>& img, const std::vector<float>& disp, int W, int H) {
    // With H = 4, image row 0 reads float row 3.
    const auto d = [&](int r, int c) { return disp[size_t(c) + size_t(W) * size_t(H - 1 - r)]; };
    float D = 0;
    for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c)
            if (img[size_t(c + W * r)] != kEmpty) D = std::max(D, std::fabs(d(r, c)));
    // A flat map would divide by zero below; with 1 every written pixel gets 128.
    if (D == 0) D = 1;
    for (int r = 0; r < H; ++r) {
        for (int c = 0; c < W; ++c) {
            unsigned& p = img[size_t(c + W * r)];
            if (p == kEmpty) continue;
            // No displacement gives 128, the largest outward value 255 and the largest inward
            // value 1; with D = 2, d = -1 gives 64.5, cut to 64.
            const int a = std::clamp(int(128 + d(r, c) * 127 / D), 0, 255);
            p = (p & 0x00FFFFFFu) | unsigned(a) << 24;
        }
    }
}

} // namespace

bool SaveNormalmap(PolyMesh& mesh, const char* path, bool tangentSpace, bool currentOnly) {
    mesh.SelRTSize();
    const int W = mesh.TexWidth, H = mesh.TexHeight;
    if (W <= 0 || H <= 0 || path == nullptr) return false;
    const size_t n = size_t(W) * size_t(H);
    std::vector<unsigned> img(n, kEmpty), spec;
    std::vector<float> disp;
    if (PenInterface::SaveSpecInNM) spec.assign(n, 0);
    if (PenInterface::SaveDispInNM) disp.assign(n, 0.0f);
    // The size is positive here, so an empty vector means that the switch is off, and the null
    // pointer carries this to the export and drawing calls.
    unsigned* specOut = spec.empty() ? nullptr : spec.data();
    float* dispOut = disp.empty() ? nullptr : disp.data();
    // A texel store is exported whole; `currentOnly` matters only when the faces are drawn.
    if (ModelPointsScope* store = mesh.GetMPS(mesh.CurrRT)) {
        if (tangentSpace)
            store->ExportNormarls(img.data(), AppOptions::NormalmapExportType != 0);
        else
            store->ExportWorldNormarls(img.data(), false);
        if (specOut != nullptr) store->ExportSpecular(specOut);
        if (dispOut != nullptr) store->ExportDisplacement(dispOut);
    } else {
        DrawFaces(mesh, img.data(), specOut, dispOut, tangentSpace, currentOnly);
    }
    if (specOut != nullptr) {
        // The green byte of the specular pixel becomes the alpha: 0xFF405060 gives 0x50. Unwritten
        // pixels must keep the whole marker, or the padding would no longer find them.
        for (size_t i = 0; i < n; ++i)
            if (img[i] != kEmpty) img[i] = (img[i] & 0x00FFFFFFu) | (spec[i] & 0x0000FF00u) << 16;
    }
    // Runs after the specular step, so with both switches on the displacement is what stays in the
    // alpha.
    if (dispOut != nullptr) DisplacementToAlpha(img, disp, W, H);
    FillEdges(img.data(), W, H, W * 4, kEmpty, path[0] != 0 ? 64 : 1, 0);
    comms::cImage image;
    if (!CreateRgbaImage(image, W, H)) return false;
    std::memcpy(image.GetPixels(), img.data(), n * sizeof(unsigned));
    ARGB2RGBA(image);
    return SaveRgbaImage(image, path);
}

bool CreateTangentSpaceNormalMap(PolyMesh& mesh, FaceCornerTable& faces, const char* path, bool currentOnly) {
    CreateTangentSpace(mesh, faces, false, false);
    return SaveNormalmap(mesh, path, true, currentOnly);
}

void ApplyNormalMapChannels(comms::cImage& image, bool flipRed, bool flipGreen, bool swapRedGreen) {
    auto* px = reinterpret_cast<unsigned*>(image.GetPixels());
    const size_t n = px != nullptr ? size_t(image.GetWidth()) * size_t(image.GetHeight()) : 0;
    for (size_t i = 0; i < n; ++i) {
        unsigned b = px[i] & 0xFFu, g = (px[i] >> 8) & 0xFFu, r = (px[i] >> 16) & 0xFFu;
        if (flipRed) r = 255 - r;
        // Both inversions come before the exchange, so they apply to the channels as loaded: r =
        // 10, g = 20 with red flipped and swapped ends as r = 20, g = 245.
        if (flipGreen) g = 255 - g;
        if (swapRedGreen) std::swap(r, g);
        px[i] = b | g << 8 | r << 16 | 0xFF000000u;
    }
}

void PaintNormalMapLayer(PolyMesh& mesh, comms::cImage& image, int layer, bool flipRed, bool flipGreen,
                         bool swapRedGreen) {
    // The layer must already exist, since its record is used unchecked.
    OneLayerInfo* info = mesh.GetLayer(layer);
    info->Name.Assign("Normalmap[ext]");
    info->ColorOp = 26;
    const int remembered = mesh.CurrLayer;
    mesh.CurrLayer = layer;
    ApplyNormalMapChannels(image, flipRed, flipGreen, swapRedGreen);
    // The image is changed in place, by the channel options and by the flip. If the flip fails
    // nothing is painted, but the layer keeps its new name and operation.
    if (image.Flip()) mesh.ApplyTexture(image, true);
    mesh.CurrLayer = remembered;
}

int LoadNormalmap(PolyMesh& mesh, const char* path, bool, bool noQuestion) {
    // One question object for the run, so that the last answers are offered again.
    static NM_question question;
    // Without the question, the switches are whatever `question` last held, all false at first.
    if (!noQuestion) {
        const int pressed = ShowModalMessageBox(TextManager::GetText("NORMALMAP_HELPER"),
                                                TextManager::GetText("LOADLOPOLYTANG"), OkCancel, 0, &question,
                                                nullptr, nullptr);
        if (pressed != 1) return pressed - 1;
    }
    comms::cImage image;
    // Loading comes before `AddLayer`, so a bad file leaves no empty layer behind.
    if (path == nullptr || !LoadRgbaImage(image, path)) return 0;
    // The new layer is made current only while it is painted.
    PaintNormalMapLayer(mesh, image, mesh.AddLayer(false, -1, -1), question.FlipRedChannel,
                        question.FlipGreenChannel, question.SwapRedGreen);
    return 0;
}
