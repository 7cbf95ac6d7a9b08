// Pen copy across the topological symmetry (the faces under the pen take the other half's paint,
// weighted by the pen), the pen's weight at a surface point, and mapping a point of a face onto
// its counterpart.
#include "paint/tools/CopyFaceToFace.h"
#include "paint/tools/SymmTransform.h"
#include "paint/tools/TopoSymmFaces.h"
#include "paint/tools/TopoSymmTool.h"
#include "paint/tools/TopoSymmTransfer.h"

#include "framework/core/cVec4.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/brush/points/PointSteps.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/StrokePass.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/tools/Dependence.h"

#include <cmath>
#include <vector>

unsigned char mod2 = 0, mod3 = 0, mod4 = 0;

namespace {

using SM = SurfaceModificator;
using namespace topo;

// Linear mix: w 0 keeps the target and 1 replaces it; opacity 0.2 towards 0.8 at w 0.25 gives
// 0.35. The weight is not clamped here. Colours are unpacked to vectors for the mix and packed
// again.
void Blend(OneLayerPoint& into, const OneLayerPoint& from, float w) {
    into.Disp = into.Disp * (1 - w) + from.Disp * w;
    into.Opacity = (1 - w) * into.Opacity + w * from.Opacity;
    into.Color = V4D2DW(DW2V4D(into.Color) * (1 - w) + DW2V4D(from.Color) * w);
}

// Sets the pen axes and the novar switch that GetPenDegree reads, so it has to run before any
// weight is asked for in a frame.
void PreparePenFrame() {
    const int type = GeneralPen::PenPressureType;
    novar = type == 0 || type == 4 || type == 5 || type >= 7;
    SM::GetTNB(mp_T, mp_N0, mp_B, true);
    mp_dist = comms::cVec3::Distance(SM::PrevPos, SM::CurrPos);
    mp_aspect = GeneralPen::CurrentStripPtr != nullptr ? GeneralPen::CurrentStripPtr->GetAspect() : 1.0f;
}

int CursorFace() { return PMS.LastPick.Hit ? PMS.LastPick.Face : -1; }

} // namespace

// Measures the point's offset from the stroke along the pen axes in units of R, rejects what lies
// outside, and scales the shape and mask weights by R / r. With novar set and no mod switch, R and
// r are equal and the factor is 1.
float GetPenDegree(SurfPoint3D* point) {
    if (point == nullptr) return 0;
    const comms::cVec3 p = point->Pos * PMS.Scale;
    float t = 0;
    const comms::cVec3 offset = SM::GetDVToRode(p, t);
    const float c = SM::GetCubicR(t, true);
    const float pen = GeneralPen::PenRadius;
    const float R = novar ? c : pen;
    float r = c;
    // This switch comes with novar, so R equals c: with a pen radius of 10 and c 5, r becomes 2.5
    // and the final factor R / r is 2.
    if (mod2) r = R / pen * c;
    if (mod3) r = float(double(r) * 2.0 * (double(pen) - double(R)) / (double(SM::Radius) + 0.0001));
    float x = 0, y = 0;
    // With mod4 set, x and y stay 0, so every texel is weighted as if at the pen's centre;
    // CopyInPen limits the area by parent face instead.
    if (!mod4) {
        x = comms::cVec3::Dot(offset, mp_T) / R;
        y = comms::cVec3::Dot(offset, mp_B) / R;
        const float h = comms::cVec3::Dot(offset, mp_N0) / R;
        // Cuts off points more than R above or below the pen plane. The negated test also rejects
        // a NaN, such as 0 / 0 when R is 0; the circle test below is written the same way.
        if (!(1 - h * h > 0)) return 0;
    }
    if (!(std::sqrt(x * x + y * y) < 1)) return 0;
    // Drops points whose normal points along the view direction, that is, surfaces turned away
    // from the viewer.
    if (SM::UseViewDir && comms::cVec3::Dot(SM::ViewDir, point->N) > 0) return 0;
    float s = 1;
    if (GeneralPen::CurrentShapePtr != nullptr) {
        comms::cVec4 colour, channels;
        bool spots = false;
        PointSteps::ShapeWeights(x, y, colour, channels, spots);
        s = colour.w * (1 - point->Freeze);
    }
    const float m = PointSteps::MaskFactor(PointSteps::Place{point->Pos, point->N, 0, 0}, PMS.Scale);
    float weight = m * s * R / r;
    if (GeneralPen::DepthOnColorDependence != 0) {
        ModPointInfo none;
        OperateDependence(weight, none);
    }
    return weight;
}

// Works in passes over the faces near the pen: complete the layers, resample the pairs whose grids
// do not fit, blend the fitting pairs directly, then blend the resampled ones. Unmatched faces are
// left out by each.
void TopoSymmTool::CopyInPen() {
    PreparePenFrame();
    DynArray<int, 15>& near = SM::NearFaces;
    const auto each = [&](auto&& body) {
        for (int i = 0; i < near.NValues; ++i) {
            const int target = near[i];
            const FaceToFace* rec = SymmMap[unsigned(target)];
            if (rec == nullptr || int(rec->opposite) >= PMS.Faces.NValues) continue;
            body(target, int(rec->opposite), rec->shift);
        }
    };
    each([](int target, int source, unsigned) {
        if (Visible(PMS, target) && Visible(PMS, source)) CompleteLayers(target, source);
    });

    // Filled before any blending, because a source may itself lie under the pen and be a target;
    // the buffers keep its paint from before this frame's blending.
    std::vector<GridBuffer> buffers;
    each([&](int target, int source, unsigned t) {
        const OneFace &T = PMS.Faces[target], &S = PMS.Faces[source];
        if (T.Points == nullptr || S.Points == nullptr || KeepsSizeRule(S, T, t)) return;
        GridBuffer b;
        if (Resample(source, t, b)) buffers.push_back(std::move(b));
    });

    const int type = GeneralPen::PenPressureType;
    mod2 = type == 7;
    mod3 = type == 8;
    mod4 = type == 9;
    const int cursor = CursorFace();
    if (mod4 && cursor < 0) return;
    // In this mode the copy covers the paint faces that share the cursor face's parent, and no
    // others.
    const unsigned cursorParent = cursor >= 0 ? PMS.GetParent(cursor) : 0xFFFFFFFFu;
    each([&](int target, int source, unsigned t) {
        if (mod4 && PMS.GetParent(target) != cursorParent) return;
        if (!Visible(PMS, target) || !Visible(PMS, source)) return;
        TouchCorners(target);
        TouchCorners(source);
        if (!BothLayers(target, source)) return;
        // The undo call has to come before the texels of the target change.
        PMS.DropFaceToUndo(unsigned(target));
        PMS.AddDirtyFace(unsigned(target));
        PMS.AddDirtyFace(unsigned(source));
        const OneFace &T = PMS.Faces[target], &S = PMS.Faces[source];
        if (T.PtArray != nullptr && S.PtArray != nullptr) ProjFaceOnFacePL(source, target, false, false, false, false, true, int(t));
        if (!KeepsSizeRule(S, T, t)) return;
        CopyFaceToFace frame;
        const bool framed = frame.Create(target);
        const OneLayerPoint* sp = PMS.GetCurrentLayer(source, false)->Points;
        OneLayerPoint* tp = PMS.GetCurrentLayer(target, false)->Points;
        const ShiftFlags f = FlagsOf(t);
        for (int y = 0; y < S.TexH; ++y)
            for (int x = 0; x < S.TexW; ++x) {
                int tx = x, ty = y;
                TargetTexel(tx, ty, T.TexW, T.TexH, f);
                // The weight is taken at the target texel, not the source, so the pen's outline
                // falls on the half being painted.
                const float w = GetPenDegree(&T.Points[tx + ty * T.TexW]);
                OneLayerPoint from = sp[x + y * S.TexW];
                // Adding 0.5 samples the frame at the texel centre: column 0 of 64 gives about
                // 0.0078.
                if (framed) from.Disp = from.Disp * frame.GetTransform((tx + 0.5f) / T.TexW, (ty + 0.5f) / T.TexH);
                Blend(tp[tx + ty * T.TexW], from, w);
            }
    });

    for (const GridBuffer& b : buffers) {
        if (mod4 && PMS.GetParent(b.Target) != cursorParent) continue;
        PMS.DropFaceToUndo(unsigned(b.Target));
        OneFaceLayer* layer = PMS.GetCurrentLayer(b.Target, true);
        if (layer == nullptr || layer->Points == nullptr) continue;
        const OneFace& T = PMS.Faces[b.Target];
        // The buffer is laid out like the target's grid, so one index serves the layer, the buffer
        // and the surface point.
        for (size_t i = 0; i < b.Points.size(); ++i) Blend(layer->Points[i], b.Points[i], GetPenDegree(&T.Points[i]));
        PMS.AddDirtyFace(unsigned(b.Target));
    }
    FinishFaces(2);
}

bool TopoSymmTool::TransformPt(comms::cVec3& pos, comms::cVec3&, int face) {
    // On failure pos keeps its value. The direction argument is not touched in either case.
    SymmTransform map;
    if (!map.CreateFrom(face, false)) return false;
    pos = map.TransformPt(pos);
    return true;
}
