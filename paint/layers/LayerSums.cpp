// The layer composition of a texel block: every visible layer laid over the ones below by its
// opacity, depths added.
#include "paint/layers/LayerSums.h"

#include "paint/mesh/LayerInfo.h"
#include "paint/texels/TexelBlocks.h"

#include <algorithm>

namespace {

constexpr int kMaxLayerBlocks = 1024;
constexpr int kLastColorOp = 25;

unsigned Mix(unsigned from, unsigned to, float a, int shift) {
    const float x = float((from >> shift) & 255u), y = float((to >> shift) & 255u);
    return unsigned(int(x + (y - x) * a + 0.5f)) << shift;
}

} // namespace

void UpdateLayersSumm(MapQuad& quad, PolyMesh*) {
    float depth[kQuadTexels] = {};
    float coverage[kQuadTexels] = {};
    unsigned colour[kQuadTexels] = {};
    unsigned char specular[kQuadTexels] = {};
    const int n = std::min(quad.Layers.NValues, kMaxLayerBlocks);
    for (int l = 0; l < n; ++l) {
        const LayerQuad* block = quad.Layers[l];
        const OneLayerInfo* layer = block->Layer;
        if (layer == nullptr || !layer->Visible || layer->ColorOp < 0 || layer->ColorOp > kLastColorOp) continue;
        for (int i = 0; i < kQuadTexels; ++i) {
            const OneLayerPoint2D& v = block->Points[i];
            depth[i] += v.Depth;
            const float a = float(v.Color >> 24) / 255;
            if (!(a > 0)) continue;
            colour[i] = Mix(colour[i], v.Color, a, 0) | Mix(colour[i], v.Color, a, 8) | Mix(colour[i], v.Color, a, 16);
            specular[i] = (unsigned char)int(float(specular[i]) + (float(v.Specular) - float(specular[i])) * a + 0.5f);
            coverage[i] = a + coverage[i] * (1 - a);
        }
    }
    for (int i = 0; i < kQuadTexels; ++i) {
        LayersSumm& s = quad.Summ[i];
        s.Depth = depth[i];
        s.Color = (colour[i] & 0x00FFFFFFu) | (unsigned(int(coverage[i] * 255 + 0.5f)) << 24);
        s.Specular = specular[i];
    }
}
