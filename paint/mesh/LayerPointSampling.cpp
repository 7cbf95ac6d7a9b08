// The layer members of the face sampling family. Each fetched texel reads the layer record of the
// face that owns it, so a sample near an edge blends the layer values of both faces; only the
// members that may create a record take the layer-lookup lock (through `GetSomeLayer`).
#include "paint/mesh/FourTexels.h"
#include "paint/mesh/PolyMesh.h"

namespace {

// The layer value of a fetched texel: the owning face's record of `layer` (created with
// `create`), or a fresh value when that face has none.
OneLayerPoint LayerValue(PolyMesh& m, const PointInfo& p, int layer, bool create) {
    OneFaceLayer* rec = p.Point != nullptr ? m.GetSomeLayer(int(p.Face), layer, create) : nullptr;
    if (rec == nullptr || rec->Points == nullptr || p.X < 0 || p.Y < 0 || p.X >= p.W || p.Y >= p.H)
        return OneLayerPoint::Fresh();
    return rec->Points[p.X + p.W * p.Y];
}

struct LayerFour {
    OneLayerPoint L[4];
};

LayerFour LayerValues(PolyMesh& m, const FourTexels& t, int layer, bool create) {
    LayerFour r;
    for (int k = 0; k < 4; ++k) r.L[k] = LayerValue(m, t.P[k], layer, create);
    return r;
}

comms::cVec3 BlendDisp(const FourTexels& t, const LayerFour& l) {
    const comms::cVec3 d[4] = {l.L[0].Disp, l.L[1].Disp, l.L[2].Disp, l.L[3].Disp};
    return t.Blend(d);
}

void WriteLayerPoint(const FourTexels& t, const LayerFour& l, OneLayerPoint* out) {
    const float o[4] = {l.L[0].Opacity, l.L[1].Opacity, l.L[2].Opacity, l.L[3].Opacity};
    const unsigned c[4] = {l.L[0].Color, l.L[1].Color, l.L[2].Color, l.L[3].Color};
    out->Disp = BlendDisp(t, l);
    out->Opacity = t.Blend(o);
    out->Color = t.BlendColor(c);
}

} // namespace

void PolyMesh::GetInterpLayerPoint(int face, int layer, float u, float v, OneLayerPoint* out) {
    const FourTexels t = FetchFourTexels(*this, face, u, v, false);
    if (out != nullptr) WriteLayerPoint(t, LayerValues(*this, t, layer, true), out);
}

void PolyMesh::GetInterpLayerPoint(int face, float u, float v, OneLayerPoint* out) {
    const FourTexels t = FetchFourTexels(*this, face, u, v, false);
    if (out != nullptr) WriteLayerPoint(t, LayerValues(*this, t, CurrLayer, false), out);
}

comms::cVec3 PolyMesh::GetInterpLayerPointPos(int face, float u, float v, int layer) {
    const FourTexels t = FetchFourTexels(*this, face, u, v, false);
    return BlendDisp(t, LayerValues(*this, t, layer, false));
}

bool PolyMesh::GetInterpLayerPointDCS(int face, float u, float v, OneLayerPoint* p, bool depth, bool color,
                                      bool specular, float* freeze) {
    const FourTexels t = FetchFourTexels(*this, face, u, v, false);
    const LayerFour l = LayerValues(*this, t, CurrLayer, true);
    OneLayerPoint s;
    WriteLayerPoint(t, l, &s);
    if (p != nullptr) {
        if (depth) p->Disp = s.Disp;
        if (color || specular) {
            p->Opacity = s.Opacity;
            unsigned c = s.Color;
            if (!color) c = (p->Color & 0x00FFFFFFu) | (c & 0xFF000000u);
            if (!specular) c = (c & 0x00FFFFFFu) | (p->Color & 0xFF000000u);
            p->Color = c;
        }
    }
    if (freeze != nullptr) {
        float f[4] = {0, 0, 0, 0};
        if (t.All)
            for (int k = 0; k < 4; ++k) f[k] = t.P[k].Point->Freeze;
        *freeze = t.Blend(f);
    }
    return t.All;
}

void PolyMesh::GetInterpLayerDC(int face, float u, float v, float& depth, float& opacity, comms::cVec4& color) {
    const FourTexels t = FetchFourTexels(*this, face, u, v, false);
    const LayerFour l = LayerValues(*this, t, CurrLayer, true);
    float d[4], o[4];
    comms::cVec4 c[4];
    for (int k = 0; k < 4; ++k) {
        d[k] = t.P[k].Point != nullptr ? comms::cVec3::Dot(t.P[k].Point->BaseN, l.L[k].Disp) : 0.0f;
        o[k] = l.L[k].Opacity;
        c[k] = DW2V4D(l.L[k].Color);
    }
    depth = t.Blend(d);
    opacity = t.Blend(o);
    color = t.Blend(c);
}
