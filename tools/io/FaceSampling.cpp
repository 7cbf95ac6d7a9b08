// Every member blends the same four texels (paint/mesh/FourTexels.h); the layer members are the paint
// mesh's own (paint/mesh/LayerPointSampling.cpp).
#include "tools/io/FaceSampling.h"

#include "paint/mesh/FourTexels.h"
#include "paint/mesh/PolyMesh.h"

#include <algorithm>

namespace {

// One field of the four surface points.
template <class T, class F>
T SurfBlend(const FourTexels& t, F field) {
    // The four pointers are read without a test, so `t.All` has to be checked before the call; the
    // callers take their defaults when it is false.
    const T x[4] = {field(*t.P[0].Point), field(*t.P[1].Point), field(*t.P[2].Point), field(*t.P[3].Point)};
    return t.Blend(x);
}

// Packed colours go through `BlendColor`, because blending them as whole integers would carry
// fractions of one channel into the next.
unsigned SurfColor(const FourTexels& t) {
    const unsigned c[4] = {t.P[0].Point->Color, t.P[1].Point->Color, t.P[2].Point->Color, t.P[3].Point->Color};
    return t.BlendColor(c);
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
    mesh.GetInterpLayerPoint(face, layer, u, v, out);
}

void GetInterpLayerPoint(PolyMesh& mesh, int face, float u, float v, OneLayerPoint* out) {
    mesh.GetInterpLayerPoint(face, u, v, out);
}

comms::cVec3 GetInterpLayerPointPos(PolyMesh& mesh, int face, float u, float v, int layer) {
    return mesh.GetInterpLayerPointPos(face, u, v, layer);
}

void GetInterpLayerPointDCS(PolyMesh& mesh, int face, float u, float v, OneLayerPoint* p, bool depth, bool color,
                            bool specular, float* freeze) {
    mesh.GetInterpLayerPointDCS(face, u, v, p, depth, color, specular, freeze);
}

void GetInterpLayerDC(PolyMesh& mesh, int face, float u, float v, float& depth, float& opacity, comms::cVec4& color) {
    mesh.GetInterpLayerDC(face, u, v, depth, opacity, color);
}

// One fetch serves all the outputs, so they share the same four texels and weights, and either all
// of them are blended or all take their defaults. A null output skips its blend.
void GetInterpSurfPoint(PolyMesh& mesh, int face, float u, float v, comms::cVec3* pos, comms::cVec3* n,
                        unsigned* color, unsigned char* opacity) {
    const FourTexels t = FetchFourTexels(mesh, face, u, v, false);
    if (pos != nullptr) *pos = t.All ? SurfBlend<comms::cVec3>(t, Pos) : comms::cVec3::Zero;
    if (opacity != nullptr) {
        // The cast drops the fraction, and the clamp comes before the narrowing so that a value
        // outside the range cannot wrap: 0.5 gives 127.5 and is stored as 127, 1.2 gives 306 and
        // is stored as 255.
        const float o = t.All ? SurfBlend<float>(t, Opac) * 255.0f : 0.0f;
        *opacity = static_cast<unsigned char>(std::clamp(int(o), 0, 255));
    }
    // The blend is shorter than its inputs where they differ: two perpendicular unit normals at
    // equal weight give a length of about 0.71. Callers that need a direction of unit length must
    // normalize it.
    if (n != nullptr) *n = t.All ? SurfBlend<comms::cVec3>(t, Nrm) : kUp;
    if (color != nullptr) *color = t.All ? SurfColor(t) : kGrey;
}

// Opacity stays a float here, neither scaled to a byte nor clamped, unlike in
// `GetInterpSurfPoint`.
void GetInterpSurfPointAll(PolyMesh& mesh, int face, float u, float v, comms::cVec3* pos, comms::cVec3* n,
                           unsigned* color, float* opacity, comms::cVec3* baseNormal, float* freeze) {
    const FourTexels t = FetchFourTexels(mesh, face, u, v, false);
    if (pos != nullptr) *pos = t.All ? SurfBlend<comms::cVec3>(t, Pos) : comms::cVec3::Zero;
    if (opacity != nullptr) *opacity = t.All ? SurfBlend<float>(t, Opac) : 0.0f;
    // `Unit` comes after the blend, since weighting unit normals does not keep their length.
    if (n != nullptr) *n = t.All ? Unit(SurfBlend<comms::cVec3>(t, Nrm)) : kUp;
    if (baseNormal != nullptr) *baseNormal = t.All ? Unit(SurfBlend<comms::cVec3>(t, BaseNrm)) : kUp;
    if (freeze != nullptr) *freeze = t.All ? SurfBlend<float>(t, Frz) : 0.0f;
    if (color != nullptr) *color = t.All ? SurfColor(t) : kGrey;
}

float GetInterpFreeze(PolyMesh& mesh, int face, float u, float v) {
    const FourTexels t = FetchFourTexels(mesh, face, u, v, false);
    // A missing texel gives the same 0 as four unfrozen points, so the result alone does not tell
    // the two apart.
    return t.All ? SurfBlend<float>(t, Frz) : 0.0f;
}

comms::cVec3 GetInterpPointN(PolyMesh& mesh, int face, float u, float v) {
    const FourTexels t = FetchFourTexels(mesh, face, u, v, false);
    // The miss value is the zero vector and not `kUp`, so a caller can tell it from a real
    // direction, which `GetInterpSurfPointAll` does not allow.
    return t.All ? Unit(SurfBlend<comms::cVec3>(t, Nrm)) : comms::cVec3::Zero;
}

comms::cVec3 GetInterpPointN0(PolyMesh& mesh, int face, float u, float v) {
    const FourTexels t = FetchFourTexels(mesh, face, u, v, false);
    return t.All ? Unit(SurfBlend<comms::cVec3>(t, BaseNrm)) : comms::cVec3::Zero;
}
