// The pick tool's sampling callbacks: each reads one point under the pen and adds into the
// shared sums, so the samplings run on one thread.
#include "paint/tools/PickTool.h"

#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/LayerInfo.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelBlocks.h"
#include "paint/texels/TexelRecords.h"
#include "ui/tools/OptionsState.h"

#include <algorithm>
#include <cmath>

namespace {

// The pen weight of a point inside the pen disc (r < 1); false outside it.
bool PenWeight(float x, float y, float& r, float& w) {
    r = std::sqrt(x * x + y * y);
    // Written as a negated comparison so that a NaN distance is turned away along with the rim, r
    // = 1.
    if (!(r < 1)) return false;
    const auto* shape = static_cast<const BasicPenShape*>(GeneralPen::CurrentShapePtr);
    w = shape != nullptr ? shape->GetWeight(x, y) : 1.0f;
    return true;
}

// Blue, green, red and the fourth byte of a packed colour as floats 0..255.
comms::cVec4 Unpack(unsigned c, unsigned char fourth) {
    // For c = 0x336699 the result starts with blue 153, green 102, red 51. The fourth value is
    // passed apart because texels keep specular outside the packed colour.
    return comms::cVec4(float(c & 0xFF), float((c >> 8) & 0xFF), float((c >> 16) & 0xFF), float(fourth));
}

// Either adds a weighted sample or, in central-point mode, replaces the sums with the sample
// nearest the pen centre. At equal distances the first one stays.
void Accumulate(float r, float w, const comms::cVec4& c, float d) {
    using P = PickTool;
    if (!AppOptionsFrameState::PickFromCentralPoint) {
        P::Summ = P::Summ + c * w;
        P::W += w;
        P::AvgZ += w * d;
    } else if (r < P::rmax) {
        P::rmax = r;
        P::Summ = c;
        // A weight of 1 lets the later division by W return this single sample unchanged.
        P::W = 1;
        P::AvgZ = d;
    }
}

void KeepDepth(float depth) {
    // Without a positive radius the ratio below has no meaning, so W stays as it is.
    if (!(GeneralPen::PenRadius > 0)) return;
    // Depth -0.2 at mesh scale 10 under a pen of radius 4 gives 2 / 4 = 0.5; dents and bumps count
    // alike.
    PickTool::W = std::max(PickTool::W, std::fabs(depth * PMS.Scale) / GeneralPen::PenRadius);
}

void OfferLayer(float w, int candidate, float e) {
    // A point without a painted layer arrives with e = 0, and its product cannot exceed BestW,
    // which starts at 0. The candidate -1 therefore never replaces a found layer.
    if (w * e > PickTool::BestW) {
        PickTool::TopL = candidate;
        PickTool::BestW = w * e;
    }
}

} // namespace

float PickTool::ModifyPoint(float, ModPointInfo& p, float, float) {
    float r = 0, w = 0;
    if (p.Point == nullptr || p.Layer == nullptr || !PenWeight(p.X, p.Y, r, w)) return 0;
    const unsigned c = AppOptionsFrameState::PickFromAllLayers ? p.Point->Color : p.Layer->Color;
    // Vertex layers store a displacement vector; its part along the normal is the signed depth
    // that texels hold directly.
    Accumulate(r, w, Unpack(c, (unsigned char)(c >> 24)), comms::cVec3::Dot(p.Point->N, p.Layer->Disp));
    return 0;
}

float PickTool::ModifyPointPL(float, ModPointInfoPL& p, float, float) {
    float r = 0, w = 0;
    if (p.Texel == nullptr || p.Layer == nullptr || !PenWeight(p.X, p.Y, r, w)) return 0;
    if (AppOptionsFrameState::PickFromAllLayers) {
        Accumulate(r, w, Unpack(p.Texel->Color, p.Texel->Specular), p.Texel->Depth);
    } else {
        // A single layer's colour counts by its opacity, so faint texels barely tint the average:
        // alpha 51 scales the weight by 0.2.
        w *= float(p.Layer->Color >> 24) / 255.0f;
        Accumulate(r, w, Unpack(p.Layer->Color, p.Layer->Specular), p.Layer->Depth);
    }
    return 0;
}

float PickTool::ModifyPointD(float, ModPointInfo& p, float, float) {
    float r = 0, w = 0;
    if (p.Point == nullptr || p.Layer == nullptr || !PenWeight(p.X, p.Y, r, w)) return 0;
    KeepDepth(comms::cVec3::Dot(p.Layer->Disp, p.Point->N));
    return 0;
}

float PickTool::ModifyPointDPL(float, ModPointInfoPL& p, float, float) {
    float r = 0, w = 0;
    // Only the layer record is read here, so unlike the colour sampling no texel is required.
    if (p.Layer == nullptr || !PenWeight(p.X, p.Y, r, w)) return 0;
    KeepDepth(p.Layer->Depth);
    return 0;
}

float PickTool::ModifyPointL(float, ModPointInfo& p, float, float) {
    float r = 0, w = 0;
    // Opacity can only lower the weight as long as it stays within 1, so a point whose pen weight
    // does not beat BestW is skipped before the layer search.
    if (!PenWeight(p.X, p.Y, r, w) || !(w > BestW)) return 0;
    if (p.Face < 0 || p.Face >= PMS.Faces.NValues) return 0;
    const OneFace& f = PMS.Faces[p.Face];
    // The cell must lie inside the face's grid, since the index below is used without further
    // checks.
    if (p.Column < 0 || p.Row < 0 || p.Column >= f.TexW || p.Row >= f.TexH) return 0;
    // Points are stored row by row: column 3 of row 2 in a grid 8 wide is 3 + 2 * 8 = 19.
    const int at = p.Column + p.Row * f.TexW;
    int candidate = -1;
    float e = 0;
    // The search runs from the last layer down and stops at the first visible one with opacity
    // above 0.01.
    for (int i = f.NumLayers - 1; i >= 0; --i) {
        const OneFaceLayer& l = f.Layers[i];
        if (l.Points == nullptr || l.Layer == nullptr || !l.Layer->Visible || !(l.Points[at].Opacity > 0.01f)) continue;
        candidate = l.LayerID;
        e = l.Points[at].Opacity;
        break;
    }
    OfferLayer(w, candidate, e);
    return 0;
}

float PickTool::ModifyPointLPL(float, ModPointInfoPL& p, float, float) {
    float r = 0, w = 0;
    if (p.Scope == nullptr || !PenWeight(p.X, p.Y, r, w) || !(w > BestW)) return 0;
    MapQuadRef ref;
    if (!p.Scope->GetQuadRef(ref, p.TexX, p.TexY, false, false, false) || ref.Quad == nullptr) return 0;
    int candidate = -1;
    float e = 0;
    // This walk goes upward without a break, so the last block with any opacity overwrites the
    // earlier ones.
    for (int i = 0; i < ref.Quad->Layers.NValues; ++i) {
        const LayerQuad* block = ref.Quad->Layers[i];
        // A null block counts as opacity 0 and is skipped before its LayerID is read.
        const unsigned opacity = block != nullptr ? block->Points[ref.Index].Color >> 24 : 0;
        if (opacity == 0) continue;
        candidate = block->LayerID;
        e = float(opacity) / 255.0f;
    }
    OfferLayer(w, candidate, e);
    return 0;
}
