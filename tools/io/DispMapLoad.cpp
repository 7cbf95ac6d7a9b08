#include "framework/platform/cLog.h"
#include "framework/scene/tiff32.h"
#include "paint/brush/TexturePattern.h"
#include "paint/texels/ModelPointsScope.h"
#include "tools/io/DispMapFiles.h"
#include "tools/io/LayerMapFaces.h"

#include <cmath>

namespace {

// Depth a p + b of a sample p of a 32-bit or 16-bit file, by value type; c = coefficient / scale.
bool ValueLine(int type, float c, float& a, float& b) {
    switch (type) {
    case GREYBASED: a = 2 * c, b = -c; return true;
    case ZEROBASED: a = 1, b = 0; return true;
    case ZEROBASED_NORM: a = c, b = 0; return true;
    case ZEROBASED_ABS: a = 1, b = -0.5f; return true;
    default: return false;
    }
}

// A map whose size is not the texture's would be stretched over the islands.
bool SizeMatches(const PolyMesh& m, const char* path, int w, int h) {
    if (w == m.TexWidth && h == m.TexHeight) return true;
    comms::cLog::Warning("Displacement map \"%s\" is %d x %d, the texture %d x %d: not loaded", path, w, h,
                         m.TexWidth, m.TexHeight);
    return false;
}

void LoadFileInto(PolyMesh& m, const char* path, float coefficient, bool currentOnly, int type) {
    const int layer = m.CurrLayer;
    const float c = coefficient / (m.Scale > 0 ? m.Scale : 1.0f);
    ModelPointsScope* store = m.GetMPS(m.CurrRT);
    // The base layer's texels hold positions; a depth written there would flatten the model.
    if (store == nullptr && layer == 0) {
        comms::cLog::Warning("Displacement map \"%s\": the base layer takes no depth", path);
        return;
    }
    if (CheckDispExt(path)) {
        tiff_io image;
        if (!image.read(path) || !SizeMatches(m, path, image.Width, image.Height)) return;
        float a = 0, b = 0;
        if (!ValueLine(type, c, a, b)) return;
        if (store != nullptr) {
            store->ImportLayerDisplacement(&image, layer, a, b);
            return;
        }
        const auto depth = [&](float U, float V) { return a * image.GetPixelF(U, 1 - V, 0) + b; };
        WriteLayerDepths(m, layer, currentOnly, depth, [&](float U, float V) { return std::fabs(depth(U, V)) > 1e-6f; });
        return;
    }
    TexturePattern pattern;
    // The image loader names a file it cannot read.
    if (!pattern.LoadTexture(path, false) || pattern.getWidth() == 0) return;
    if (!SizeMatches(m, path, pattern.getWidth(), pattern.getHeight())) return;
    if (store != nullptr) {
        store->ImportLayerDisplacement(&pattern, layer, c / 128, -c);
        return;
    }
    const float hw = 0.5f / float(pattern.getWidth()), hh = 0.5f / float(pattern.getHeight());
    const auto green = [&](float U, float V) { return pattern.getPixelUV(U - hw, 1 - V - hh).y; };
    WriteLayerDepths(
        m, layer, currentOnly, [&](float U, float V) { return (green(U, V) - 128) * c / 128; },
        [&](float U, float V) { return unsigned(green(U, V)) != 0; });
}

} // namespace

void LoadLayerDisplacement(PolyMesh& mesh, const char* path, float coefficient, bool currentOnly, int type) {
    if (path != nullptr) LoadFileInto(mesh, path, coefficient, currentOnly, type);
    mesh.InvalidateLayer(mesh.CurrLayer);
}
