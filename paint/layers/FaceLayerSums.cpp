// The layer composition of a face's surface points: displacements by their depth operations
// (the first entry, the base positions, added last), colours by blend mode, opacity and link.
#include "paint/layers/FaceLayerSums.h"

#include "paint/layers/BlendModes.h"
#include "paint/layers/LayerMixing.h"
#include "paint/mesh/PolyMesh.h"

#include <algorithm>

namespace {

bool Takes(const OneFaceLayer& e) {
    return e.Points != nullptr && e.Layer != nullptr && e.Layer->Visible && e.Layer->ColorOp >= 0 &&
           e.Layer->ColorOp <= kLastBlendOp;
}

} // namespace

void CalcFaceAttributesWithLayers(PolyMesh& mesh, int face) {
    using namespace layermix;
    if (face < 0 || face >= mesh.Faces.NValues) return;
    OneFace& f = mesh.Faces[face];
    if (f.Points == nullptr || f.TexW <= 0 || f.TexH <= 0) return;
    const int points = int(f.TexW) * int(f.TexH);
    const int n = std::min(f.NumLayers, kMaxLayers);
    const float scale = mesh.Scale;
    const OneLayerPoint* link[kMaxLayers];
    for (int k = 0; k < n; ++k) {
        link[k] = nullptr;
        const OneFaceLayer& e = f.Layers[k];
        if (!Takes(e) || e.Layer->LinkedLayer == -1) continue;
        const OneFaceLayer* linked = mesh.GetSomeLayer(face, e.Layer->LinkedLayer, false);
        if (linked != nullptr && linked->Layer != nullptr && linked->Layer->Visible) link[k] = linked->Points;
    }
    DissolveRandom rnd{std::uint64_t(unsigned(face))};
    for (int t = 0; t < points; ++t) {
        SurfPoint3D& sp = f.Points[t];
        comms::cVec3 disp(0, 0, 0), base(0, 0, 0);
        comms::cVec4 acc(0, 0, 0, 0);
        float opacity = 0;
        bool first = true;
        for (int k = 0; k < n; ++k) {
            OneFaceLayer& e = f.Layers[k];
            if (!Takes(e)) continue;
            const OneLayerInfo& L = *e.Layer;
            OneLayerPoint& p = e.Points[t];
            const float m = LinkFactor(L, link[k] != nullptr, link[k] != nullptr ? link[k][t].Opacity : 0);

            comms::cVec3 dL = p.Disp * (m * L.DepthTransparency);
            if (L.EmbossPower != 0 && scale != 0) {
                p.Emboss = 2 * L.EmbossPower * p.Opacity / scale;
                dL += sp.N * p.Emboss;
            } else {
                p.Emboss = 0;
            }
            if (k == 0)
                base = dL;
            else
                ApplyDepthOpScaled(L.DepthOp, disp, dL, sp.N, scale);

            const float a2 = m * L.ColorTransparency;
            comms::cVec4 c = DW2V4D(p.Color);
            if (HasColourAdjustment(L)) AdjustColour(c, L);
            if (HasSpecAdjustment(L)) c.w = AdjustSpec(c.w, p.Opacity, L);
            float I, J;
            Weigh(c, acc, L.ColorOp, p.Opacity, a2, rnd, I, J);
            LayOver(c, acc, first, I, J, opacity);
            acc.w += c.w * m;
        }
        acc.w = std::min(acc.w, 255.0f);
        Clamp4(acc);
        sp.Color = V4D2DW(acc);
        sp.Opacity = opacity;
        sp.Pos = disp + base;
    }
}
