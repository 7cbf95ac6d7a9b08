// The per-texel frames of a face: each covered texel's tangent, binormal and normal interpolated
// from the corners, made orthogonal, and its world normal.
#include "paint/texels/RasterTBN.h"

#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelOptionsState.h"

#include <cmath>

namespace {

constexpr unsigned kStampBits = 0x7FFFFFFFu;

// v minus its part along the unit vector n.
comms::cVec3 Without(const comms::cVec3& v, const comms::cVec3& n) { return v - n * comms::cVec3::Dot(v, n); }

} // namespace

void RasterTBN::OnPoint(int x, int y, float, float a, float b) {
    if (Scope == nullptr || Scope->Mesh == nullptr) return;
    if (Ref.LayerToFind != Scope->Mesh->CurrLayer) {
        // The cursor keeps its block while the texels stay in it: a new layer needs a new look.
        Ref = MapQuadRef(Scope->Mesh->CurrLayer);
    }
    if (!Scope->GetQuadRef(Ref, x, y, true, false, false)) return;
    WorldNormalsInQuad*& records = Mode == 0 ? Ref.Quad->WorldNrm : Ref.Quad->WorldNrm2;
    if (records == nullptr) records = new WorldNormalsInQuad[kQuadTexels]();
    WorldNormalsInQuad& r = records[Ref.Index];

    const bool computed = !(r.WorldNormal == comms::cVec3::Zero);
    if (Mode == 0) {
        if (computed && (r.Stamp & kStampBits) == (unsigned(StampLayer) & kStampBits) && r.Face == unsigned(StampFace))
            return;
        r.Face = kComputedFace;
    } else {
        const unsigned session = unsigned(WorldNormalsInQuad::SessionID) & kStampBits;
        if (computed && (r.Stamp & kStampBits) == session) return;
        r.Stamp = (r.Stamp & WorldNormalsInQuad::kChangeMark) | session;
    }

    const float w0 = 1 - a - b;
    comms::cVec3 T = VertTan[0] * w0 + VertTan[1] * a + VertTan[2] * b;
    comms::cVec3 B = VertBin[0] * w0 + VertBin[1] * a + VertBin[2] * b;
    comms::cVec3 N = VertNrm[0] * w0 + VertNrm[1] * a + VertNrm[2] * b;
    if (Mode == 0) {
        N.Normalize();
        T = Without(T, N);
        B = Without(B, N);
    } else {
        N.Normalize();
    }
    T.Normalize();
    B.Normalize();
    if (AppOptionsTexelState::TBN_Normalisation != 0) {
        T = Without(T, B);
        T.Normalize();
    } else {
        B = Without(B, T);
        B.Normalize();
    }

    // The rows hold, in order, the tangent, the binormal and the normal: `T2W` and `DW2V3` read
    // the packed z along the first row and the packed x along the last.
    r.NormalRow = Mode == 0 ? T : T * -1.0f;
    r.BinormalRow = B;
    r.TangentRow = N;

    if (Mode == 0) {
        if (Ref.LayerBlock != nullptr) r.WorldNormal = r.DW2V3(Ref.LayerBlock->Points[Ref.Index].Color);
        return;
    }
    const LayersSumm& s = Ref.Summ();
    float e = float(int(s.NX) + int(s.MapNX) - 128), g = float(int(s.NY) + int(s.MapNY) - 128);
    clampnm(e, g);
    const float nx = (e - 128) / 127, ny = (g - 128) / 127;
    const float zz = 1 - nx * nx - ny * ny;
    const float nz = zz < 0 ? 0.0f : std::sqrt(zz);
    r.WorldNormal = (r.NormalRow * nx + B * ny + N * nz).ToNormal();
}
