/*
 * Gathers the colours around a point, each multiplied by its opacity, divides by the total opacity
 * and moves the given colour toward or away from that mean. The vertex form reads values from the
 * stroke's start through a hook, while the texel form reads the current layer and resolves texels
 * that stand for others. Both write only to the colour passed in.
 */
#include "paint/brush/points/NeighbourColours.h"

#include "paint/brush/points/PaintPoint.h"
#include "paint/brush/points/PaintPointHooks.h"
#include "paint/mesh/LayerInfo.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelBlocks.h"

namespace {

// A state byte below 16 means no data; upper bits 2 mean the texel stands for another one.
constexpr unsigned kStateNoData = 16;
// Compared after a shift by four, so it matches state bytes 32 to 47: 37 >> 4 is 2.
constexpr unsigned kStandsFor = 2;

// The current-layer value of texel (x, y), following a texel that stands for another; null
// where the block has no stroke-start data of the layer or the texel holds nothing.
const OneLayerPoint2D* NeighbourValue(ModelPointsScope& scope, int layerID, int x, int y) {
    // One redirection is followed. The first pass looks at the texel asked for, the second at the
    // one it stands for, and a further redirection ends in null. The bounds are tested again for
    // the new position.
    for (int hop = 0; hop < 2; ++hop) {
        if (x < 0 || y < 0 || x >= scope.Width || y >= scope.Height) return nullptr;
        MapQuadRef ref(layerID);
        if (!scope.GetQuadRef(ref, x, y, false, false, false) || ref.Quad == nullptr) return nullptr;
        const MapQuad& quad = *ref.Quad;
        // The stroke backup serves only as a test that the block takes part in this layer's
        // stroke; the value returned below is the layer's current one.
        if (quad.StrokeBackup == nullptr || quad.StrokeBackup->LayerID != layerID) return nullptr;
        const LayersSumm& summ = quad.Summ[ref.Index];
        const unsigned state = summ.SrcKind >> 24;
        if (state < kStateNoData) return nullptr;
        if ((state >> 4) == kStandsFor) {
            x = summ.SrcX();
            y = summ.SrcY();
            continue;
        }
        const LayerQuad* layer = quad.FindLayer(layerID);
        return layer != nullptr ? &layer->Points[ref.Index] : nullptr;
    }
    return nullptr;
}

// A negative amount pushes away from the mean: 100 with mean 200 becomes 125 at 0.25 and 75 at
// -0.25.
void MoveToward(comms::cVec4& color, const comms::cVec3& mean, float amount) {
    color.x += (mean.x - color.x) * amount;
    color.y += (mean.y - color.y) * amount;
    color.z += (mean.z - color.z) * amount;
}

} // namespace

void PerformCOP(ModPointInfo* p, float amount, comms::cVec4& color) {
    if (p == nullptr || PaintPointHooks::StrokeStartValue == nullptr) return;
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    comms::cVec3 sum(0, 0, 0);
    float weight = 0;
    for (const auto& s : steps) {
        // A step off the face's edge may land on another face, so the lookup below uses the face
        // and position found, not the ones asked for.
        const PointInfo at = PMS.GetPoint(unsigned(p->Face), p->Column + s[0], p->Row + s[1], nullptr, false);
        if (at.Point == nullptr) continue;
        const OneLayerPoint* start = PaintPointHooks::StrokeStartValue(int(at.Face), at.X, at.Y);
        if (start == nullptr) continue;
        const comms::cVec4 c = DW2V4D(start->Color);
        // Weighting by opacity keeps faint neighbours from tinting the mean: 200 at opacity 1 and
        // 100 at 0.5 give 250 / 1.5, about 167.
        sum += comms::cVec3(c.x, c.y, c.z) * start->Opacity;
        weight += start->Opacity;
    }
    if (weight > 0) MoveToward(color, sum * (1 / weight), amount);
}

void PerformCOPL(ModPointInfoPL* p, float amount, comms::cVec4& color) {
    if (p == nullptr || p->Scope == nullptr || p->LayerInfo == nullptr) return;
    const int steps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    int count = 0;
    float opacity = 0;
    comms::cVec3 sum(0, 0, 0);
    for (const auto& s : steps) {
        const OneLayerPoint2D* v = NeighbourValue(*p->Scope, p->LayerInfo->LayerID, p->TexX + s[0], p->TexY + s[1]);
        if (v == nullptr) continue;
        const comms::cVec4 c = DW2V4D(v->Color);
        ++count;
        opacity += c.w;
        sum += comms::cVec3(c.x, c.y, c.z) * c.w;
    }
    // Transparent neighbours count toward the mean opacity but not the mean colour. Opacities 255
    // and 0 average to 127.5, while the colour comes from the first alone. If all are transparent,
    // there is no colour to divide out and nothing changes.
    if (count == 0 || !(opacity > 0)) return;
    color.w += (opacity / count - color.w) * amount;
    MoveToward(color, sum * (1 / opacity), amount);
}
