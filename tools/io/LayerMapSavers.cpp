/*
 * Renders the composed colour or specular into an image, pads the islands and writes the result as
 * a file. Both public savers share one routine and differ in which output the store or the
 * rasterizer fills. The pixels are painted in place in the image, and padding comes before the
 * channel reorder and the write.
 */
#include "framework/core/EdgeFill.h"
#include "framework/images/cImage.h"
#include "framework/render/RgbaImages.h"
#include "paint/texels/ModelPointsScope.h"
#include "tools/io/FaceRasterizer.h"
#include "tools/io/LayerMapFaces.h"
#include "tools/io/LayerMaps.h"
#include "tools/io/RastPN.h"
#include "ui/tools/StoredToolData.h"

#include <cstring>

namespace {

// The composed colour (`specular` false) or specular of the surface as an image file.
void SaveSurfaceMap(PolyMesh& m, const char* path, bool currentOnly, bool specular) {
    // Comes before the size is read, so that the image and the loops use the dimensions in force
    // after the call.
    m.SelRTSize();
    const int W = m.TexWidth, H = m.TexHeight;
    comms::cImage image;
    if (W <= 0 || H <= 0 || !CreateRgbaImage(image, W, H) || image.GetPixels() == nullptr) return;
    auto* map = reinterpret_cast<unsigned*>(image.GetPixels());
    const size_t n = size_t(W) * size_t(H);
    // Every texel starts as the empty marker 0x80808080.
    std::memset(map, 128, n * sizeof(unsigned));
    if (ModelPointsScope* store = m.GetMPS(m.CurrRT)) {
        if (specular)
            store->ExportSpecular(map);
        else
            store->ExportColor(map);
    } else {
        RastPN target;
        (specular ? target.SpecOut : target.ColorOut) = map;
        for (int f = 0; f < m.Faces.NValues; ++f) {
            if (!MapFaceSelected(m, m.Faces[f], currentOnly)) continue;
            RasterizeQuad(m, f, nullptr, nullptr, target, currentOnly, false);
            // Reports at faces 2047, 4095, 6143 and so on, when they are selected.
            if ((f & 0x7FF) == 0x7FF) ShowGlobalProgress("SAVING_DIFFUSE_TEXTURE", f, m.Faces.NValues);
        }
    }
    // Without a path WriteMapFile writes nothing and shows its error box, so the larger padding
    // would be wasted work.
    const bool named = path != nullptr && path[0] != 0;
    FillEdges(map, W, H, 4 * W, 0x80808080u, named ? 64 : 1, 0);
    // Has to follow FillEdges, which works on the packed words and their marker.
    ARGB2RGBA(image);
    WriteMapFile(path, "TEXTURE_SAVING", [&](const char* file) { return SaveRgbaImage(image, file); });
}

} // namespace

void SaveTexture(PolyMesh& mesh, const char* path, bool currentOnly) { SaveSurfaceMap(mesh, path, currentOnly, false); }

void SaveSpecular(PolyMesh& mesh, const char* path, bool currentOnly) { SaveSurfaceMap(mesh, path, currentOnly, true); }
