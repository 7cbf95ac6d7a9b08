// The rectangle transform tool's paste (Enter) and its four per-point callbacks: every point
// under the pen is seen at a screen point, mapped through the quadrilateral into the source
// rectangle and given the captured image's sample there; the erase pair removes the captured
// area at its old place. The callbacks run on the modificator's workers and only read the
// tool's state.
#include "paint/aux/RectTransformTool.h"

#include "framework/core/cVec4.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/LayerInfo.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/modificator/ScreenProjection.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/modificator/UVReference.h"
#include "paint/texels/TexelRecords.h"
#include "ui/interface/TexPreviewMapping.h"
#include "ui/tools/SurfaceUndo.h"

#include <algorithm>
#include <cmath>
#include <vector>

using SM = SurfaceModificator;
using T = RectTransformTool;
using comms::cVec3;
using comms::cVec4;

namespace {

// 1 - r^2 inside the unit circle of pen-space positions; 0 (the point is left alone) outside.
float PenWeight(float x, float y) {
    // The weight falls smoothly to the rim: the centre gives 1, the position (0.3, 0.4) has r =
    // 0.5 and gives 0.75.
    const float r = std::sqrt(x * x + y * y);
    return r < 1 ? 1 - r * r : 0;
}

// The source point of a screen point; false when the quadrilateral gives no finite point.
bool SourceOf(float x, float y, Vector2D& s) {
    // TransformPoint divides by a perspective term that can be zero; the infinity or NaN this
    // gives is caught here, before it is used as a pixel position.
    s = Vector2D{x, y};
    T::TransformPoint(s);
    return std::isfinite(s.x) && std::isfinite(s.y);
}

Vector2D ScreenOfScene(const cVec3& position, float scale) {
    cVec3 q = position * scale;
    WorldToScreenSpace(q);
    return Vector2D{q.x, q.y};
}

Vector2D ScreenOfTexel(float tx, float ty) {
    const cVec3 q = UVSToS(cVec3(tx, ty, 0));
    return Vector2D{q.x, q.y};
}

PixCell SampleAt(Vector2D s) {
    PixCell c;
    T::PBUFF.GetPixF(s.x, s.y, c);
    return c;
}

// Where the capture saw no surface the sample is all zeros: pasting it must not fill in carved
// depth, as raising a negative depth to the sample's 0 would.
bool EmptySample(const PixCell& c) { return !(c.Opacity > 0); }

// The borders count as inside. A NaN fails all four comparisons and would count as inside too, so
// SourceOf has to be asked first.
bool InsideBasicRect(Vector2D s) {
    const Rct& r = T::BasicRect;
    return !(s.x < r.x || s.y < r.y || s.x > r.x + r.width || s.y > r.y + r.height);
}

// The layers a paste writes: every visible layer from the storage's first one when the image
// was captured per layer, else the current layer.
std::vector<int> PasteLayers() {
    if (!T::PBUFF.UseLayers) return {PMS.CurrLayer};
    std::vector<int> ids;
    // The list holds layer ids, not indexes, because SetActiveLayer takes an id; a negative
    // FirstLayer starts the walk at 0.
    for (int i = std::max(T::PBUFF.FirstLayer, 0); i < PMS.Layers.NValues; ++i)
        if (PMS.Layers[i] != nullptr && PMS.Layers[i]->Visible) ids.push_back(PMS.Layers[i]->LayerID);
    return ids;
}

} // namespace

// The paste borrows the pen's selection: the outline is carried to the quadrilateral and set as
// the points of mode 2, and the mode goes back to 0 at the end. TransformInv must already match
// Current. PBUFF is not cleared, so the same image can be pasted again.
void RectTransformTool::PerformTransform() {
    GeneralPen::SelectionMode = 2;
    GeneralPen::SelPoints.Clear();
    for (int i = 0; i < SrcCurve.NValues; ++i) {
        // Working on a copy keeps the point's other fields and leaves SrcCurve in source
        // coordinates for the next paste or draw.
        OneSelPoint p = SrcCurve[i];
        Vector2D q{p.x, p.y};
        TransformPointBack(q);
        p.x = q.x;
        p.y = q.y;
        GeneralPen::SelPoints.Add(p);
    }
    // The area to visit is the upright box around the corners: (10, 20), (110, 20), (130, 90) and
    // (30, 90) give x 10, y 20, width 120 and height 70.
    float x0 = 100000, y0 = 100000, x1 = -100000, y1 = -100000;
    for (const Vector2D& c : Current) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    const Rct B{x0, y0, x1 - x0, y1 - y0};
    GeneralPen::RectSelection = B;
    const float* R = TexPreviewRect;
    // One overlap test, touching edges included, decides for the whole paste whether it goes to
    // the texture preview or to the scene. The callbacks read OverUV to choose their projection,
    // so it must be set before they run.
    OverUV = R[0] <= B.x + B.width && B.x <= R[0] + R[2] && R[1] <= B.y + B.height && B.y <= R[1] + R[3];
    PMS.LastPick.InUV = OverUV;
    const std::vector<int> layers = PasteLayers();
    const int previous = PMS.CurrLayer;
    comms::cVec2 centre(B.x + B.width / 2, B.y + B.height / 2);
    SToUV(centre);
    InitUVRef(centre.x, centre.y, 0);
    for (int j = 0; j < int(layers.size()); ++j) {
        PMS.SetActiveLayer(layers[j]);
        // The planes are numbered from 1 by position in the list, not by layer id: layers 4 and 7
        // read planes 1 and 2. CurPlane returns to 0 after the loop.
        PBUFF.CurPlane = j + 1;
        if (OverUV) {
            SM::CreateRectPickUV(B);
            SM::ApplyModFunfcionInRectUV(ModifyPoint, B, 0, true);
        } else {
            SM::CreateRectPick(B);
            SM::ApplyModFunfcionInRectSymm(ModifyPoint, B, 0, true);
        }
        SurfaceUndo::DropSurfaceUndo(true);
    }
    PBUFF.CurPlane = 0;
    PMS.SetActiveLayer(previous);
    GeneralPen::SelectionMode = 0;
}

float RectTransformTool::ModifyPoint(float scale, ModPointInfo& p, float, float) {
    const float w = PenWeight(p.X, p.Y);
    if (!(w > 0) || p.Point == nullptr || p.Layer == nullptr) return 0;
    const Vector2D q = OverUV ? ScreenOfTexel(p.TexU, p.TexV) : ScreenOfScene(p.Point->Pos, scale);
    Vector2D s;
    // A point that maps outside the source keeps its layer values, though its pen weight is still
    // returned.
    if (!SourceOf(q.x, q.y, s) || !InsideBasicRect(s)) return w;
    const PixCell c = SampleAt(s);
    OneLayerPoint& V = *p.Layer;
    const cVec3 N = p.Point->N;
    if (GeneralPen::EnableChannel[0] && PMS.CurrLayer > 0) {
        const float d = c.Depth * DepthMod;
        // DepthAction adds to the displacement; otherwise the sample can only raise it. With w =
        // 0.75 and a present height of 2 along the normal, a depth of 3 gives 2.25 and replaces
        // it, while a depth of 2 gives 1.5 and changes nothing. Replacing also drops any sideways
        // part of the old displacement.
        if (GeneralPen::DepthAction) V.Disp = V.Disp + N * (d * w);
        else if (!EmptySample(c) && d * w > cVec3::Dot(N, V.Disp)) V.Disp = N * (d * w);
    }
    if (GeneralPen::EnableChannel[1] || GeneralPen::EnableChannel[3]) {
        const float op = std::clamp(c.Opacity * OpacityMod, 0.0f, 1.0f);
        float sp = std::clamp(c.Specular * SpecularMod, 0.0f, 255.0f);
        const cVec4 old = DW2V4D(V.Color);
        cVec4 sample(c.Color[0], c.Color[1], c.Color[2], 0);
        // A switched-off channel is blended with its own old value, which leaves it as it was.
        if (!GeneralPen::EnableChannel[3]) sp = old.w;
        if (!GeneralPen::EnableChannel[1]) sample = old;
        // The new colour is laid over the old one: a is its share, K what remains of the old. With
        // Opacity 1, op 1 and w 0.75 an old 100 and a new 200 give 175. On an empty layer K is 0,
        // so the sample's colour is taken whole and the opacity becomes a. When t is 0 there is
        // nothing to divide by.
        const float a = w * op, K = (1 - a) * V.Opacity, t = K + a;
        if (t > 0) {
            cVec4 out;
            for (int i = 0; i < 3; ++i) out[i] = (old[i] * K + sample[i] * a) / t;
            out.w = (old.w * K + sp * a) / t;
            V.Color = V4D2DW(out);
            V.Opacity = t;
        }
    }
    return w;
}

float RectTransformTool::ModifyPointPL(float scale, ModPointInfoPL& p, float, float) {
    const float w = PenWeight(p.X, p.Y);
    if (!(w > 0) || p.Layer == nullptr) return 0;
    Vector2D q;
    if (OverUV) {
        int tx = p.TexX, ty = p.TexY;
        // The texel is converted in place, so copies are passed and the point's own TexX and TexY
        // stay unchanged.
        ConvToRefUVS(tx, ty);
        q = ScreenOfTexel(float(tx), float(ty));
    } else {
        q = ScreenOfScene(p.Position, scale);
    }
    Vector2D s;
    if (!SourceOf(q.x, q.y, s)) return w;
    const PixCell c = SampleAt(s);
    OneLayerPoint2D& L = *p.Layer;
    if (GeneralPen::EnableChannel[0]) {
        const float d = c.Depth * DepthMod;
        if (GeneralPen::DepthAction) L.Depth += d * w;
        else if (!EmptySample(c) && d * w > L.Depth) L.Depth = d * w;
    }
    if (GeneralPen::EnableChannel[3]) {
        const float sp = std::min(c.Specular * SpecularMod, 255.0f);
        // Gloss is added up, not blended: 100 with a sample of 80 at w = 0.75 gives 160. The sum
        // is capped at 255 before it is narrowed, or it would wrap around in the byte.
        L.Specular = static_cast<unsigned char>(std::min(255, int(float(L.Specular) + sp * std::min(w, 1.0f))));
    }
    if (GeneralPen::EnableChannel[1]) {
        cVec4 col = DW2V4D(L.Color);
        const float o = c.Opacity * OpacityMod * 255;
        const float a0 = o > 255 ? 1 : o / 255;
        // Here the opacity is the colour's own alpha. An old alpha near 0.5 under a = 0.5 leaves e
        // = 0.25 and t = 0.75, so an old 100 and a new 200 give about 167 with alpha 191.
        const float a = std::min(w * a0, 1.0f), k = 1 - a, e = (col.w / 255) * k, t = a + e;
        if (t != 0) {
            for (int i = 0; i < 3; ++i) col[i] = (col[i] * e + c.Color[i] * a) / t;
            col.w = t * 255;
            L.Color = V4D2DW(col);
        }
    }
    return w;
}

// Erasing fades by the pen's weight: the centre loses everything, a point with r = 0.5 keeps a
// quarter. Colour and specular share one Opacity here, so either channel fades both, and
// displacement on layer 0 is left alone.
float RectTransformTool::ModifyPointErase(float, ModPointInfo& p, float, float) {
    const float w = PenWeight(p.X, p.Y);
    if (!(w > 0) || p.Layer == nullptr) return 0;
    const float f = 1 - w;
    if (GeneralPen::EnableChannel[0] && PMS.CurrLayer > 0) p.Layer->Disp = p.Layer->Disp * f;
    if (GeneralPen::EnableChannel[3] || GeneralPen::EnableChannel[1]) p.Layer->Opacity *= f;
    return w;
}

float RectTransformTool::ModifyPointErasePL(float, ModPointInfoPL& p, float, float) {
    const float w = PenWeight(p.X, p.Y);
    if (!(w > 0) || p.Layer == nullptr) return 0;
    const float f = 1 - w;
    OneLayerPoint2D& L = *p.Layer;
    if (GeneralPen::EnableChannel[0] && PMS.CurrLayer > 0) L.Depth *= f;
    if (GeneralPen::EnableChannel[3]) L.Specular = static_cast<unsigned char>(int(float(L.Specular) * f));
    if (GeneralPen::EnableChannel[1]) {
        // Only the top byte, the alpha, is scaled, 200 at f = 0.25 becoming 50; the mask keeps the
        // colour below it.
        const unsigned alpha = unsigned(float(L.Color >> 24) * f);
        L.Color = (L.Color & 0x00FFFFFFu) | (alpha << 24);
    }
    return w;
}
