// The fill modificator: the pattern placed in world space by the fill tool's frame, and the
// adjustments of depth, colour, specular and freeze it makes per point.
#include "paint/tools/FillModificator.h"

#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/MeshRings.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/tools/FillTool.h"

#include <algorithm>
#include <cmath>

using comms::cVec3;
using comms::cVec4;

// Applies the fill tool's pattern to whatever the pen is about to write. `Setup` picks the pattern
// and unpacks the two colours, so it has to run before any point is handled. For a point, the
// context form of `Prepare` moves it into the fill frame, asks the pattern for three colour
// factors and a value, and stores the four numbers in the caller's context. The Modify methods
// rebuild them from that context and scale depth, colour or specular, which keeps per-point data
// out of the shared object.
FillModificator FillMOD;
FillModificator* GLMOD = nullptr;
bool RequiresUV = false;

namespace {

// A NaN comes out as `lo`, because std::max keeps its first argument when the comparison fails.
float Clamp(float v, float lo, float hi) { return std::min(hi, std::max(lo, v)); }

void ClampColour(cVec4& c) {
    for (int k = 0; k < 3; ++k) c[k] = Clamp(c[k], 0, 255);
}

} // namespace

cVec4 FillModificator::Prepare(cVec3 q, const cVec3& m, const comms::cVec2& uv) const {
    if (Pattern == nullptr) return cVec4(0, 0, 0, 0);
    const comms::cMat3& t = FillTool::Transform;
    cVec3 p = (q - FillTool::Pos1) * t;
    const cVec3 n = m * t;
    const float power = FillTool::DistPower;
    // Zero power skips the bending, since the new z is divided by it.
    if (power != 0) {
        const float e = std::exp(-power * p.z);
        p.x *= e;
        p.y *= e;
        p.z = (e - 1) / power;
    }
    return Pattern->GetValue4D(p, n, uv);
}

void FillModificator::ModDepth(float& depth, const cVec4* v) const {
    // With ExtrudeValue 0 and Amplitude 1, a value of 1 keeps the depth, 0.5 cancels it and 0
    // reverses its sign.
    if (FillTool::DistortDepth) depth *= (2 * v->w + FillTool::ExtrudeValue - 1) * FillTool::Amplitude;
}

void FillModificator::ModColor(cVec4& colour, float& opacity, const cVec4* v) const {
    if (!FillTool::DistortColor) {
        for (int k = 0; k < 3; ++k) colour[k] *= (*v)[k];
        ClampColour(colour);
        return;
    }
    // ColorShift moves only the blend between the two colours: value 0.5 with shift 0.5 gives t =
    // 0.75. The opacity below uses the unshifted value.
    const float t = Clamp(v->w + 0.5f * FillTool::ColorShift, 0, 1);
    // Divisor 128 makes a blended 128 neutral, so brighter blends can lighten the colour; with 255
    // a blend can only keep or darken it, for pattern factors up to 1.
    const float divisor = GeneralPen::EnableColor ? 128.f : 255.f;
    for (int k = 0; k < 3; ++k) {
        const float c = Color1[k] * (1 - t) + Color2[k] * t;
        colour[k] *= c * (*v)[k] / divisor;
    }
    ClampColour(colour);
    opacity = Clamp(opacity * (FillTool::Opacity1 + (FillTool::Opacity2 - FillTool::Opacity1) * v->w), 0, 1);
}

void FillModificator::ModSpecl(float& specular, float&, const cVec4* v) const {
    if (FillTool::DistortSpecular)
        specular = Clamp(specular * (FillTool::Specular1 + (FillTool::Specular2 - FillTool::Specular1) * v->w), 0, 255);
}

void FillModificator::ModFreeze(float& freeze, const cVec4* v) const {
    // A freeze of 0.4 meeting value 0.5 at degree 1 becomes 0.5, while 0.7 stays 0.7.
    freeze = Clamp(std::max(freeze, v->w * FillTool::FreezeDegree), 0, 1);
}

void FillModificator::Setup() {
    if (FillTool::DistortionType != 0) {
        // DistortionType counts from 1, so type 1 is list entry 0. Pattern only borrows the
        // object; Ptr or the list keeps it.
        const int k = FillTool::DistortionType - 1;
        if (FillTool::Ptr.ptr != nullptr)
            Pattern = FillTool::Ptr.ptr;
        else if (k < FillTool::Distorters.GetAmountOfElements())
            Pattern = FillTool::Distorters[k];
        if (Pattern != nullptr) Pattern->Setup();
    }
    Color1 = DW2V4D(FillTool::COLOR1);
    Color2 = DW2V4D(FillTool::COLOR2);
}

// Without the `::` the name would find this method instead of the global flag.
bool FillModificator::RequiresUV() const { return ::RequiresUV; }

void FillModificator::Prepare(const cVec3& normal, const comms::cVec2& uv, const cVec3& position,
                              GlobalModContext& context) const {
    const cVec4 v = Prepare(position, normal, uv);
    for (int k = 0; k < 4; ++k) context.Values[k] = v[k];
}

namespace {
cVec4 ValueOf(const GlobalModContext& c) { return cVec4(c.Values[0], c.Values[1], c.Values[2], c.Values[3]); }
} // namespace

void FillModificator::ModifyDepth(const GlobalModContext& context, float& amount) const {
    const cVec4 v = ValueOf(context);
    ModDepth(amount, &v);
}

void FillModificator::ModifyColor(const GlobalModContext& context, cVec4& color, float& opacity) const {
    const cVec4 v = ValueOf(context);
    ModColor(color, opacity, &v);
}

void FillModificator::ModifySpecular(const GlobalModContext& context, float& value, float& opacity) const {
    const cVec4 v = ValueOf(context);
    ModSpecl(value, opacity, &v);
}

comms::cVec2 FillModificator::PointUV(ModPointInfo& point) const { return GetUVfrmPI(point); }

comms::cVec2 FillModificator::PointUV(ModPointInfoPL& texel) const { return GetUVfrmPI(texel); }

comms::cVec2 GetUVfrmPI(ModPointInfoPL& p) { return comms::cVec2(float(p.TexX), float(p.TexY)); }

comms::cVec2 GetUVfrmPI(ModPointInfo& p) {
    if (p.Face < 0 || p.Face >= PMS.Faces.NValues) return comms::cVec2(0, 0);
    const OneFace& f = PMS.Faces[p.Face];
    const std::vector<unsigned> ring = RingOf(PMS, unsigned(p.Face));
    // The blend below needs four corners and divides by the face's texel counts.
    if (ring.size() < 4 || f.TexW <= 0 || f.TexH <= 0) return comms::cVec2(0, 0);
    comms::cVec2 c[4];
    for (int k = 0; k < 4; ++k) {
        if (ring[size_t(k)] >= unsigned(PMS.UVVerts.NValues)) return comms::cVec2(0, 0);
        const VertexUV& corner = PMS.UVVerts[int(ring[size_t(k)])];
        c[k] = comms::cVec2(corner.u, corner.v);
    }
    // The half step samples the texel's centre: column 0 of 4 gives u = 0.125.
    const float u = (float(p.Column) + 0.5f) / float(f.TexW), v = (float(p.Row) + 0.5f) / float(f.TexH);
    // Bilinear blend with the corners in ring order: u = v = 0 gives c[0], and u = v = 1 gives
    // c[2].
    comms::cVec2 uv = c[0] + (c[1] - c[0]) * u + (c[3] - c[0]) * v + (c[2] - c[1] - c[3] + c[0]) * (u * v);
    const comms::cVec2 size = TargetTextureSize(p.Face);
    return comms::cVec2(uv.x * size.x, uv.y * size.y);
}

comms::cVec2 TargetTextureSize(int face) {
    if (face < 0 || face >= PMS.Faces.NValues) return comms::cVec2(1, 1);
    const int rt = PMS.Faces[face].RTIdx;
    // The size is used as a multiplier, so (1, 1) leaves the coordinates as they were.
    if (rt < 0 || rt >= PMS.RenderTargets.GetAmountOfElements()) return comms::cVec2(1, 1);
    return comms::cVec2(float(PMS.RenderTargets[rt]->rtSizeX), float(PMS.RenderTargets[rt]->rtSizeY));
}

bool nequalM(comms::cMat4& a, comms::cMat4& b) {
    static const cVec3 kAxes[6] = {cVec3(50, 0, 0), cVec3(-50, 0, 0), cVec3(0, 50, 0),
                                   cVec3(0, -50, 0), cVec3(0, 0, 50), cVec3(0, 0, -50)};
    // Points far from the origin magnify small rotations: 0.0001 radians moves a point at 50 by
    // 0.005, enough to count as different.
    for (const cVec3& p : kAxes) {
        cVec3 pa = p, pb = p;
        pa.TransformCoordinate(a);
        pb.TransformCoordinate(b);
        // The distance is squared, so this limit stands for 0.001.
        if (cVec3::DistanceSq(pa, pb) > 0.000001f) return true;
    }
    return false;
}
