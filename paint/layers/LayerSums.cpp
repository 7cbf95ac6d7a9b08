// The layer composition of a texel block: every visible layer over the ones below by its blend
// mode, opacity and link mask, depths by their depth operations.
#include "paint/layers/LayerSums.h"

#include "paint/layers/CombineSteps.h"

#include <algorithm>

void UpdateLayersSumm(MapQuad& quad, PolyMesh* mesh) {
    using namespace layermix;
    BlockCombination bc(quad);
    const float scale = mesh != nullptr ? mesh->Scale : PMS.Scale;
    for (int t = 0; t < kQuadTexels; ++t) {
        TexelRun run;
        for (int k = 0; k < bc.n; ++k) {
            if (Combines(quad.Layers[k])) CombineTexel(run, *quad.Layers[k], bc.link[k], t, scale, bc.rnd);
        }
        LayersSumm& s = quad.Summ[t];
        s.Depth = run.depth;
        const float spec = run.spec;
        s.Specular = (unsigned char)(spec > 255 ? 255 : spec < 0 ? 0 : int(spec));
        comms::cVec4& acc = run.acc;
        acc.w = run.opacity > 1 ? 255 : run.opacity * 255;
        // Weights outside 0..1 (transparencies read from files) must not spill into the
        // neighbouring bytes of the word.
        Clamp4(acc);
        s.Color = V4D2DW(acc);
    }
}
