/*
 * Reads one layer, or the composed specular, into a new array the size of the current texture. The
 * getters allocate without throwing and give null when the size or the allocation fails. A texel
 * store on the current UV set's target then fills the map by itself; otherwise the selected faces
 * are rasterized one by one through a RastPN target. Depth maps also start from an empty marker
 * and end with padding, while packed maps start at zero.
 */
#include "paint/texels/ModelPointsScope.h"
#include "tools/io/FaceRasterizer.h"
#include "tools/io/LayerMapFaces.h"
#include "tools/io/LayerMaps.h"
#include "tools/io/RastPN.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/TextManager.h"

#include <cstring>
#include <new>
#include <string>

namespace {

// Zero for a texture without a positive width and height, which the getters turn into a null
// result. The factors are widened before multiplying, so a large texture does not overflow int.
size_t MapSize(const PolyMesh& m) {
    return m.TexWidth > 0 && m.TexHeight > 0 ? size_t(m.TexWidth) * size_t(m.TexHeight) : 0;
}

} // namespace

unsigned* GetLayerColor(PolyMesh& mesh, int layer, bool currentOnly) {
    OneLayerInfo* info = mesh.GetLayer(layer);
    const size_t n = MapSize(mesh);
    unsigned* map = n > 0 ? new (std::nothrow) unsigned[n]() : nullptr;
    if (map == nullptr) return nullptr;
    if (ModelPointsScope* store = mesh.GetMPS(mesh.CurrRT)) {
        store->ExportLayerColor(map, layer);
        return map;
    }
    const std::string progress =
        std::string(info->Name.GetText()) + " : " +
        TextManager::GetText("SAVCOLOR_PROGRESS");
    RastPN target;
    for (int f = 0; f < mesh.Faces.NValues; ++f) {
        if (!MapFaceSelected(mesh, mesh.Faces[f], currentOnly)) continue;
        RasterizeLayerQuadColor(mesh, f, map, layer, target, currentOnly);
        // The mask spaces the reports 4096 faces apart: faces 2047, 6143 and so on, when they are
        // selected.
        if ((f & 0xFFF) == 0x7FF) BasicTool::ShowProgress(f, mesh.Faces.NValues, progress.c_str());
    }
    return map;
}

unsigned* GetLayerSpecular(PolyMesh& mesh, int layer, bool currentOnly) {
    const size_t n = MapSize(mesh);
    unsigned* map = n > 0 ? new (std::nothrow) unsigned[n]() : nullptr;
    if (map == nullptr) return nullptr;
    if (ModelPointsScope* store = mesh.GetMPS(mesh.CurrRT)) {
        store->ExportLayerSpecular(map, layer, layer != 0);
        return map;
    }
    RastPN target;
    target.SpecOut = map;
    for (int f = 0; f < mesh.Faces.NValues; ++f)
        if (MapFaceSelected(mesh, mesh.Faces[f], currentOnly))
            RasterizeQuad(mesh, f, nullptr, nullptr, target, currentOnly, false);
    return map;
}

float* GetLayerDisplacement(PolyMesh& mesh, int layer, bool currentOnly) {
    if (mesh.GetLayer(layer) == nullptr) return nullptr;
    const size_t n = MapSize(mesh);
    float* map = n > 0 ? new (std::nothrow) float[n] : nullptr;
    if (map == nullptr) return nullptr;
    // Bytes of 0xFF give the same bit pattern as EmptyFloatTexel, so an untouched texel stays
    // distinct from a real depth of 0.
    std::memset(map, 0xFF, n * sizeof(float));
    if (ModelPointsScope* store = mesh.GetMPS(mesh.CurrRT)) {
        store->ExportLayerDisplacement(map, layer);
    } else {
        RastPN target;
        for (int f = 0; f < mesh.Faces.NValues; ++f)
            if (MapFaceSelected(mesh, mesh.Faces[f], currentOnly))
                RasterizeLayerQuad(mesh, f, map, layer, target, currentOnly);
    }
    PadFloatMap(map, mesh.TexWidth, mesh.TexHeight, 10, EmptyFloatTexel());
    return map;
}
