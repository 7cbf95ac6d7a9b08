// Stand-ins for the paint mesh's layer sampling at face parameters, until the paint mesh's own
// sampling lands: the painted position is the surface position, and the current layer's value
// is the bilinear blend of the four texels around (u, v).
#include "paint/mesh/FourTexels.h"
#include "paint/mesh/PolyMesh.h"

#include "framework/core/cVec4.h"

comms::cVec3 PolyMesh::GetInterpLayerPointPos(int face, float u, float v, int) { return GetInterpPointPos(face, u, v); }

bool PolyMesh::GetInterpLayerPointDCS(int face, float u, float v, OneLayerPoint* out, bool depth, bool colour,
                                      bool specular, float* freeze) {
    if (face < 0 || face >= Faces.NValues) return false;
    const FourTexels q = FetchFourTexels(*this, face, u, v, false);
    if (!q.All) return false;
    OneLayerPoint values[4];
    float freezes[4];
    for (int k = 0; k < 4; ++k) {
        const PointInfo& p = q.P[k];
        const OneFaceLayer* layer = GetCurrentLayer(int(p.Face), false);
        if (layer == nullptr || layer->Points == nullptr) return false;
        values[k] = layer->Points[p.X + p.Y * p.W];
        freezes[k] = p.Point->Freeze;
    }
    if (depth) {
        const comms::cVec3 d[4] = {values[0].Disp, values[1].Disp, values[2].Disp, values[3].Disp};
        out->Disp = q.Blend(d);
    }
    if (colour) {
        const comms::cVec4 c[4] = {DW2V4D(values[0].Color), DW2V4D(values[1].Color), DW2V4D(values[2].Color),
                                   DW2V4D(values[3].Color)};
        out->Color = V4D2DW(q.Blend(c));
        const float o[4] = {values[0].Opacity, values[1].Opacity, values[2].Opacity, values[3].Opacity};
        out->Opacity = q.Blend(o);
    }
    if (specular) {
        const float e[4] = {values[0].Emboss, values[1].Emboss, values[2].Emboss, values[3].Emboss};
        out->Emboss = q.Blend(e);
    }
    if (freeze != nullptr) *freeze = q.Blend(freezes);
    return true;
}
