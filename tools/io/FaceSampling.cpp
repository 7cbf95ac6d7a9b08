// Every member blends the same four texels (paint/mesh/FourTexels.h); layer values are read from the face that owns
// each fetched texel, so a sample near an edge blends both faces.
#include "tools/io/FaceSampling.h"

#include "paint/mesh/FourTexels.h"
#include "paint/mesh/PolyMesh.h"

#include <algorithm>

namespace {

unsigned BlendColor(const FourTexels& t, const unsigned (&c)[4]) {
    const comms::cVec4 q[4] = {DW2V4D(c[0]), DW2V4D(c[1]), DW2V4D(c[2]), DW2V4D(c[3])};
    return V4D2DW(t.Blend(q));
}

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

void WriteLayerPoint(const FourTexels& t, const LayerFour& l, OneLayerPoint* out) {
    const comms::cVec3 d[4] = {l.L[0].Disp, l.L[1].Disp, l.L[2].Disp, l.L[3].Disp};
    const float o[4] = {l.L[0].Opacity, l.L[1].Opacity, l.L[2].Opacity, l.L[3].Opacity};
    const unsigned c[4] = {l.L[0].Color, l.L[1].Color, l.L[2].Color, l.L[3].Color};
    out->Disp = t.Blend(d);
    out->Opacity = t.Blend(o);
    out->Color = BlendColor(t, c);
}

// One field of the four surface points.
template <class T, class F>
T SurfBlend(const FourTexels& t, F field) {
    const T x[4] = {field(*t.P[0].Point), field(*t.P[1].Point), field(*t.P[2].Point), field(*t.P[3].Point)};
    return t.Blend(x);
}

unsigned SurfColor(const FourTexels& t) {
    const unsigned c[4] = {t.P[0].Point->Color, t.P[1].Point->Color, t.P[2].Point->Color, t.P[3].Point->Color};
    return BlendColor(t, c);
}

comms::cVec3 Pos(const SurfPoint3D& p) { return p.Pos; }
comms::cVec3 Nrm(const SurfPoint3D& p) { return p.N; }
comms::cVec3 BaseNrm(const SurfPoint3D& p) { return p.BaseN; }
float Opac(const SurfPoint3D& p) { return p.Opacity; }
float Frz(const SurfPoint3D& p) { return p.Freeze; }

const comms::cVec3 kUp(0, 0, 1);
constexpr unsigned kGrey = 0xff808080u;

} // namespace

void GetInterpLayerPoint(PolyMesh& mesh, int face, int layer, float u, float v, OneLayerPoint* out) {
    const FourTexels t = FetchFourTexels(mesh, face, u, v, false);
    if (out != nullptr) WriteLayerPoint(t, LayerValues(mesh, t, layer, true), out);
}

void GetInterpLayerPoint(PolyMesh& mesh, int face, float u, float v, OneLayerPoint* out) {
    const FourTexels t = FetchFourTexels(mesh, face, u, v, false);
    if (out != nullptr) WriteLayerPoint(t, LayerValues(mesh, t, mesh.CurrLayer, false), out);
}

comms::cVec3 GetInterpLayerPointPos(PolyMesh& mesh, int face, float u, float v, int layer) {
    const FourTexels t = FetchFourTexels(mesh, face, u, v, false);
    const LayerFour l = LayerValues(mesh, t, layer, false);
    const comms::cVec3 d[4] = {l.L[0].Disp, l.L[1].Disp, l.L[2].Disp, l.L[3].Disp};
    return t.Blend(d);
}

void GetInterpLayerPointDCS(PolyMesh& mesh, int face, float u, float v, OneLayerPoint* p, bool depth, bool color,
                            bool specular, float* freeze) {
    const FourTexels t = FetchFourTexels(mesh, face, u, v, false);
    const LayerFour l = LayerValues(mesh, t, mesh.CurrLayer, true);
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
    if (freeze != nullptr) *freeze = t.All ? SurfBlend<float>(t, Frz) : 0.0f;
}

void GetInterpLayerDC(PolyMesh& mesh, int face, float u, float v, float& depth, float& opacity, comms::cVec4& color) {
    const FourTexels t = FetchFourTexels(mesh, face, u, v, false);
    const LayerFour l = LayerValues(mesh, t, mesh.CurrLayer, true);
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

void GetInterpSurfPoint(PolyMesh& mesh, int face, float u, float v, comms::cVec3* pos, comms::cVec3* n,
                        unsigned* color, unsigned char* opacity) {
    const FourTexels t = FetchFourTexels(mesh, face, u, v, false);
    if (pos != nullptr) *pos = t.All ? SurfBlend<comms::cVec3>(t, Pos) : comms::cVec3::Zero;
    if (opacity != nullptr) {
        const float o = t.All ? SurfBlend<float>(t, Opac) * 255.0f : 0.0f;
        *opacity = static_cast<unsigned char>(std::clamp(int(o), 0, 255));
    }
    if (n != nullptr) *n = t.All ? SurfBlend<comms::cVec3>(t, Nrm) : kUp;
    if (color != nullptr) *color = t.All ? SurfColor(t) : kGrey;
}

void GetInterpSurfPointAll(PolyMesh& mesh, int face, float u, float v, comms::cVec3* pos, comms::cVec3* n,
                           unsigned* color, float* opacity, comms::cVec3* baseNormal, float* freeze) {
    const FourTexels t = FetchFourTexels(mesh, face, u, v, false);
    if (pos != nullptr) *pos = t.All ? SurfBlend<comms::cVec3>(t, Pos) : comms::cVec3::Zero;
    if (opacity != nullptr) *opacity = t.All ? SurfBlend<float>(t, Opac) : 0.0f;
    if (n != nullptr) *n = t.All ? Unit(SurfBlend<comms::cVec3>(t, Nrm)) : kUp;
    if (baseNormal != nullptr) *baseNormal = t.All ? Unit(SurfBlend<comms::cVec3>(t, BaseNrm)) : kUp;
    if (freeze != nullptr) *freeze = t.All ? SurfBlend<float>(t, Frz) : 0.0f;
    if (color != nullptr) *color = t.All ? SurfColor(t) : kGrey;
}

float GetInterpFreeze(PolyMesh& mesh, int face, float u, float v) {
    const FourTexels t = FetchFourTexels(mesh, face, u, v, false);
    return t.All ? SurfBlend<float>(t, Frz) : 0.0f;
}

comms::cVec3 GetInterpPointN(PolyMesh& mesh, int face, float u, float v) {
    const FourTexels t = FetchFourTexels(mesh, face, u, v, false);
    return t.All ? Unit(SurfBlend<comms::cVec3>(t, Nrm)) : comms::cVec3::Zero;
}

comms::cVec3 GetInterpPointN0(PolyMesh& mesh, int face, float u, float v) {
    const FourTexels t = FetchFourTexels(mesh, face, u, v, false);
    return t.All ? Unit(SurfBlend<comms::cVec3>(t, BaseNrm)) : comms::cVec3::Zero;
}
