/*
 * Turns the points of rasterized triangles into map texels. For each point `OnPoint` first calls
 * `Claim`, which wraps the coordinates into the map and settles by stamp whether the face may
 * write there; only then are the corner values blended into the outputs that are set. The size,
 * corner values and `Stamp` must be in place before a face is drawn. `RastPN2` shares the claim
 * but fills only the planes, with displacement vectors or positions.
 */
#include "tools/io/RastPN.h"

#include "paint/mesh/Bilinear.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/FaceSampling.h"
#include "ui/interface/PenInterface.h"

#include <algorithm>
#include <new>

namespace {

int Wrap(int a, int n) {
    // The remainder takes the sign of `a`, so with n = 8, -1 becomes 7 and 9 becomes 1.
    const int r = a % n;
    return r < 0 ? r + n : r;
}

unsigned PackClamped(const comms::cVec4& c) {
    return V4D2DW(comms::cVec4(std::clamp(c.x, 0.0f, 255.0f), std::clamp(c.y, 0.0f, 255.0f),
                               std::clamp(c.z, 0.0f, 255.0f), std::clamp(c.w, 0.0f, 255.0f)));
}

} // namespace

RastPN::~RastPN() { delete[] DepthBuf; }

int RastPN::Claim(int& x, int& y) {
    if (Width <= 0 || Height <= 0) return -1;
    const size_t n = size_t(Width) * size_t(Height);
    // Sized once, so Width and Height must not change after the first texel. If memory runs out
    // every point is accepted and the face drawn last wins.
    if (DepthBuf == nullptr) {
        DepthBuf = new (std::nothrow) float[n];
        if (DepthBuf != nullptr) std::fill(DepthBuf, DepthBuf + n, 0.0f);
    }
    x = Wrap(x, Width);
    y = Wrap(y, Height);
    const int i = x + Width * y;
    if (DepthBuf != nullptr) {
        // The buffer starts at 0, so a face with stamp 0 can write, but one with a negative stamp
        // cannot.
        if (Stamp < DepthBuf[i]) return -1;
        DepthBuf[i] = Stamp;
    }
    return i;
}

void RastPN::OnPoint(int x, int y, float, float w1, float w2) {
    const int i = Claim(x, y);
    if (i < 0) return;
    if (PosOut != nullptr) PosOut[i] = Barycentric(VPos, w1, w2);
    if (NrmOut != nullptr) NrmOut[i] = Barycentric(VNrm, w1, w2);
    if (ValOut != nullptr) ValOut[i] = Barycentric(VVal, w1, w2);
    if (PlaneX != nullptr || PlaneY != nullptr || PlaneZ != nullptr) {
        const comms::cVec3 n = Barycentric(VNrm, w1, w2);
        if (PlaneX != nullptr) PlaneX[i] = n.x;
        if (PlaneY != nullptr) PlaneY[i] = n.y;
        if (PlaneZ != nullptr) PlaneZ[i] = n.z;
    }
    if (ColorOut == nullptr && NormalMapOut == nullptr && SpecOut == nullptr) return;
    // x and y were wrapped by `Claim`; with Height 4, y = 0 lands in row 3.
    const int j = x + Width * (Height - 1 - y);
    const unsigned c = PackClamped(Barycentric(VCol, w1, w2));
    if (ColorOut != nullptr) ColorOut[j] = c;
    // The blended alpha survives only when it is to carry the specular; otherwise the pixel is
    // opaque.
    if (NormalMapOut != nullptr) NormalMapOut[j] = PenInterface::SaveSpecInNM ? c : (c | 0xFF000000u);
    if (SpecOut != nullptr) SpecOut[j] = c | 0xFF000000u;
}

void RastPN2::OnPoint(int x, int y, float, float w1, float w2) {
    const int i = Claim(x, y);
    if (i < 0 || PlaneX == nullptr || Mesh == nullptr) return;
    // The second half starts at corner 2, so weights (0, 0) mean s = t = 1, and w1 = 1 leads to s
    // = 0, t = 1.
    const float s = SecondHalf ? 1 - w1 : w1, t = SecondHalf ? 1 - w2 : w2;
    const comms::cVec3 P = Mesh->GetInterpPointPos(Face, s, t);
    comms::cVec3 r = P;
    if (Space != 2) {
        // The offset of the surface from its position on layer 0.
        const comms::cVec3 d = P - GetInterpLayerPointPos(*Mesh, Face, s, t, 0);
        if (Space == 1) {
            // Blending shortens the corner vectors, so they are made unit again before the offset
            // is projected on them; the result holds T, B, N in x, y, z.
            const comms::cVec3 T = Unit(Barycentric(CornerT, w1, w2)), N = Unit(Barycentric(CornerN, w1, w2)),
                               B = Unit(Barycentric(CornerB, w1, w2));
            r = comms::cVec3(comms::cVec3::Dot(T, d), comms::cVec3::Dot(B, d), comms::cVec3::Dot(N, d));
        } else {
            r = comms::cVec3(d.x, d.y, -d.z);
        }
    }
    PlaneX[i] = r.x;
    if (PlaneY != nullptr) PlaneY[i] = r.y;
    if (PlaneZ != nullptr) PlaneZ[i] = r.z;
}
