// The application of a clip: under the pen (or where it was taken, when the pen is off the
// mesh) every texel of the per-texel faces goes through `ModifyCopyPL` in the modificator's
// parallel pass, and every surface point of the grid faces takes the clip's sample here. The
// parameters of the pass are set before it and only read by its workers.
#include "paint/aux/CopyPaste.h"

#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/texels/TexelRecords.h"

#include <algorithm>
#include <cmath>

using SM = SurfaceModificator;
using comms::cVec3;

namespace {

int cp_Size = 0;
const OneSavedPoint* cp_Ptr = nullptr;
float cp_ZScale = 1;
bool cp_IgnoreH = false;
bool cp_UsePenShape = false;
bool cp_ModPenShape = true;

// The pen shape's weight at pen-space (x, y), -1..1; inside the unit circle 1 without a shape.
float ShapeWeight(float x, float y) {
    const auto* shape = dynamic_cast<const BasicPenShape*>(GeneralPen::CurrentShapePtr);
    if (shape != nullptr) return shape->GetWeight(x, y);
    return x * x + y * y < 1 ? 1 : 0;
}

const OneSavedPoint& At(int x, int y) { return cp_Ptr[std::size_t(y) * std::size_t(cp_Size) + std::size_t(x)]; }

template <class Get>
float Bilinear(int ix, int iy, float fx, float fy, Get get) {
    return (get(At(ix, iy)) * (1 - fx) + get(At(ix + 1, iy)) * fx) * (1 - fy) +
           (get(At(ix, iy + 1)) * (1 - fx) + get(At(ix + 1, iy + 1)) * fx) * fy;
}

float OpacityOf(const OneSavedPoint& p) { return p.Opacity; }
float DepthOf(const OneSavedPoint& p) { return p.Depth; }

// The clip pixel position of a pen-space point and whether its base pixel lies inside the
// clip's border.
bool ClipPlace(float px, float py, int& ix, int& iy, float& fx, float& fy) {
    ix = int(std::floor(px));
    iy = int(std::floor(py));
    fx = px - float(ix);
    fy = py - float(iy);
    return ix > 0 && ix < cp_Size - 1 && iy > 0 && iy < cp_Size - 1;
}

unsigned BlendBytes(unsigned clip, unsigned old, float a, bool colour, bool specular) {
    unsigned out = 0;
    for (int k = 0; k < 4; ++k) {
        const float c = float((clip >> (8 * k)) & 0xFF), o = float((old >> (8 * k)) & 0xFF);
        const bool keep = k < 3 ? !colour : !specular;
        const unsigned v = keep ? unsigned(o) : unsigned(std::clamp(int(c * a + o * (1 - a)), 0, 255));
        out |= v << (8 * k);
    }
    return out;
}

// The grid faces near the pen take the clip through their surface points.
void PasteOnGridFaces(const cVec3& C, const cVec3& T, const cVec3& B, float K, float depthFactor, bool applyDepth) {
    const float F = float(cp_Size) / K, radius = SM::Radius / PMS.Scale;
    const bool* channel = GeneralPen::EnableChannel;
    for (int i = 0; i < SM::NearFaces.NValues; ++i) {
        const int face = SM::NearFaces[i];
        OneFace& f = PMS.Faces[face];
        if (f.Points == nullptr) continue;
        PMS.DropFaceToUndo(unsigned(face));
        OneFaceLayer* layer = PMS.GetCurrentLayer(face, true);
        if (layer == nullptr || layer->Points == nullptr) continue;
        for (int j = 0; j < f.TexW * f.TexH; ++j) {
            const SurfPoint3D& P = f.Points[j];
            const cVec3 d = P.Pos - C;
            if (!(d.Length() < radius)) continue;
            const float px = (cVec3::Dot(d, T) * F + float(cp_Size)) / 2, py = (cVec3::Dot(d, B) * F + float(cp_Size)) / 2;
            int ix, iy;
            float fx, fy;
            if (!ClipPlace(px, py, ix, iy, fx, fy)) continue;
            const float w = ShapeWeight(px * 2 / float(cp_Size) - 1, py * 2 / float(cp_Size) - 1);
            OneLayerPoint& L = layer->Points[j];
            float a = Bilinear(ix, iy, fx, fy, OpacityOf);
            if (a > 0 && (channel[1] || channel[3])) {
                a *= w;
                L.Color = BlendBytes(At(ix, iy).Color, L.Color, a, channel[1], channel[3]);
                L.Opacity = std::max(L.Opacity, a);
            }
            if (channel[0] && applyDepth) L.Disp = L.Disp + P.BaseN * (Bilinear(ix, iy, fx, fy, DepthOf) * depthFactor * w);
        }
    }
}

} // namespace

float CopyPaste::ModifyCopyPL(float, ModPointInfoPL& p, float, float) {
    const float x = p.X, y = p.Y;
    if (std::sqrt(x * x + y * y) >= 1 || cp_Ptr == nullptr || p.Layer == nullptr) return 0;
    const float size = float(cp_Size);
    const float px = FlipX ? (1 - (x + 1) / 2) * size : (x + 1) / 2 * size, py = (y + 1) / 2 * size;
    int ix, iy;
    float fx, fy;
    if (!ClipPlace(px, py, ix, iy, fx, fy)) return 1;
    const float w = ShapeWeight(px * 2 / size - 1, py * 2 / size - 1);
    const bool* channel = GeneralPen::EnableChannel;
    OneLayerPoint2D& L = *p.Layer;
    float a = Bilinear(ix, iy, fx, fy, OpacityOf);
    const unsigned clip = At(ix, iy).Color;
    if (a > 0 && channel[1]) {
        if (cp_UsePenShape || cp_ModPenShape) a *= w;
        const float o = (1 - a) * (float(L.Color >> 24) / 255), t = a + o;
        if (t > 0) {
            unsigned out = 0;
            for (int k = 0; k < 3; ++k) {
                const float c = float((clip >> (8 * k)) & 0xFF), old = float((L.Color >> (8 * k)) & 0xFF);
                out |= unsigned(std::clamp(int((c * a + old * o) / t), 0, 255)) << (8 * k);
            }
            L.Color = out | unsigned(std::clamp(int(t * 255), 0, 255)) << 24;
        }
    }
    if (channel[3]) L.Specular = (unsigned char)std::clamp(int(float(L.Specular) * (1 - w) + float(clip >> 24) * w), 0, 255);
    if (channel[0] && !cp_IgnoreH) L.Depth += Bilinear(ix, iy, fx, fy, DepthOf) * cp_ZScale * w;
    return 1;
}

void RestoreImage(int size, OneSavedPoint* points, bool rebuilt, float depthFactor) {
    cp_Size = size;
    cp_Ptr = points;
    cp_ZScale = depthFactor;
    cVec3 T, N, B;
    if (PMS.LastPick.Hit) {
        SM::GetTNB(T, N, B, false);
        cp_IgnoreH = false;
    } else {
        if (CopyPaste::LastR == 0) return;
        T = CopyPaste::LastT;
        B = CopyPaste::LastB;
        N = CopyPaste::LastN;
        PMS.LastPick.Pos = CopyPaste::LastPos;
        PMS.LastPick.Hit = true;
        SM::Set(&PMS, CopyPaste::LastR);
        // One's own clip put back where it was taken already carries its depth there.
        cp_IgnoreH = !rebuilt;
    }
    cp_UsePenShape = rebuilt;
    cp_ModPenShape = true;
    if (CopyPaste::FlipX) T = T * -1.0f;
    SM::LastNormal = SM::CreateVertList();
    if (!(PMS.Scale > 0)) return;
    const cVec3 C = PMS.LastPick.Pos / PMS.Scale;
    const float K = TangentSpread(C, T, B);
    if (!(K > 0)) return;
    SM::ApplyModFunfcionPL(CopyPaste::ModifyCopyPL, true);
    PasteOnGridFaces(C, T, B, K, depthFactor, !cp_IgnoreH);
}
