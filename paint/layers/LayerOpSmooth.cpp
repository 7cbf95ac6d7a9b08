// Smoothing and sharpening of a layer: each point blended with the mean of its four neighbours,
// on face texel grids and in texel blocks.
#include "paint/layers/LayerOpSmooth.h"

#include "paint/brush/ColorConversions.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/layers/LayerOpFreeze.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"

#include <algorithm>

namespace {

// Blends a layer point with the mean of its four direct neighbours, by Degree and by how far the
// point is frozen; a negative degree pushes the point away from the mean and so sharpens it.
// ApplyToPointOnFace serves face grids and walks to the neighbours through the mesh, while
// ApplyToPointPL serves texel blocks and finds them with NeighbourTexel or, for a point without
// texel coordinates, by sampling around its UV. Both weigh neighbour colours by opacity where they
// read whole texels, and both write their result to the point's Layer record.
constexpr int kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};

// Clamps before the cast, since a float outside the byte range has no defined conversion; the
// fraction is cut off, so 99.8 gives 99.
unsigned char SpecularByte(float v) { return static_cast<unsigned char>(int(std::min(std::max(v, 0.0f), 255.0f))); }

// The value of a neighbour texel of the layer: a face texel, or the face texel a padding texel
// copies; null when there is none.
const OneLayerPoint2D* NeighbourTexel(ModelPointsScope& store, int layer, int x, int y) {
    MapQuadRef ref(layer);
    if (!store.GetQuadRef(ref, x, y, false, false, false) || ref.LayerBlock == nullptr) return nullptr;
    const LayersSumm& s = ref.Summ();
    if (s.Kind() == LayersSumm::kFace) return &ref.LayerBlock->Points[ref.Index];
    if (s.Kind() != LayersSumm::kPadding) return nullptr;
    MapQuadRef src(layer);
    if (!store.GetQuadRef(src, s.SrcX(), s.SrcY(), false, false, false) || src.LayerBlock == nullptr) return nullptr;
    // Padding is followed for one step only: a source that is not itself a face texel counts as no
    // neighbour.
    return src.Summ().Kind() == LayersSumm::kFace ? &src.LayerBlock->Points[src.Index] : nullptr;
}

} // namespace

void LayerOpSmooth::RegisterSmoothMembers() {
    // The ranges are static so that the addresses passed on below stay valid after this method
    // returns.
    static CtrlFSliderRange degree{0, 1, 1, 1, 0};
    static CtrlISliderRange repeats{1, 10};
    REG_MEMBER_EX(CtrlFSlider, Degree, "Degree", &degree, 0xFFFFFFFF);
    REG_MEMBER_EX(CtrlISlider, RepeatCount, "RepeatCount", &repeats, 0xFFFFFFFF);
    RegisterCommonMembers();
}

void LayerOpSmooth::ApplyToPointOnFace(ModPointInfo* p) {
    // Freeze protects a face texel exactly as it protects a texel of a block.
    float a = layerop::FreezeOf(p->Point);
    if (layerop::Untouchable(a)) return;
    if (ApplyToFrozenAreas) a = 0;
    comms::cVec3 csum(0, 0, 0);
    double wsum = 0, tsum = 0;
    int n = 0;
    for (const auto& d : kNeighbours) {
        const PointInfo q = PMS.GetPoint(unsigned(p->Face), p->Column + d[0], p->Row + d[1], nullptr, true);
        if (q.Point == nullptr) continue;
        // The face's history takes precedence; the points of its current layer are read only when
        // it has none.
        const OneLayerPoint* v = PMS.GetFaceHistory(q.Face, nullptr);
        if (v == nullptr) {
            const OneFaceLayer* e = PMS.GetCurrentLayer(int(q.Face), false);
            v = e != nullptr ? e->Points : nullptr;
        }
        if (v == nullptr) continue;
        const OneLayerPoint& nb = v[q.Y * q.W + q.X];
        const comms::cVec4 c = DW2V4D(nb.Color);
        // Colour is weighted by opacity, but specular and the count n are not. Neighbours of
        // colour 200 at opacity 1 and 50 at opacity 0 give a mean colour of 200 and a mean opacity
        // of 0.5.
        csum += comms::cVec3(c.x, c.y, c.z) * nb.Opacity;
        tsum += c.w;
        wsum += nb.Opacity;
        ++n;
    }
    // Without a neighbour there is nothing to blend with.
    if (n == 0) return;
    comms::cVec4 mean;
    float meanOpacity;
    // Keeps the division away from a zero weight: with practically no paint around, the mean is
    // mid-grey at almost no opacity.
    if (wsum > 0.00001) {
        const comms::cVec3 m = csum / float(wsum);
        mean = comms::cVec4(m.x, m.y, m.z, float(tsum / n));
        meanOpacity = float(wsum / n);
    } else {
        mean = comms::cVec4(128, 128, 128, float(tsum / n));
        meanOpacity = float(wsum);
    }
    float d = Degree;
    if (!ApplyToFrozenAreas) d *= 1 - a;
    OneLayerPoint& own = *p->Layer;
    comms::cVec4 c = DW2V4D(own.Color);
    // With d at -0.5, an own value of 100 and a mean of 80 give 100 * 1.5 - 80 * 0.5 = 110,
    // further from the mean. From 1 upwards the mean is taken unmixed.
    if (d < 1) {
        c = c * (1 - d) + mean * d;
        clamp4D(c);
        // Sharpening may push the specular beyond its byte.
        c.w = std::min(std::max(c.w, 0.0f), 255.0f);
    } else {
        c = mean;
    }
    own.Color = V4D2DW(c);
    own.Opacity = std::min(std::max((1 - d) * own.Opacity + d * meanOpacity, 0.0f), 1.0f);
}

void LayerOpSmooth::ApplyToPointPL(ModPointInfoPL* p) {
    float a = layerop::FreezeOf(p->Texel);
    if (layerop::Untouchable(a)) return;
    if (ApplyToFrozenAreas) a = 0;
    if (p->Scope == nullptr || p->LayerInfo == nullptr) return;
    ModelPointsScope& store = *p->Scope;
    const int layer = p->LayerInfo->LayerID;
    comms::cVec4 mean;
    float meanSpec;
    // A negative TexX means the point has no texel address, so its neighbours are sampled by UV
    // instead.
    if (p->TexX >= 0) {
        comms::cVec3 csum(0, 0, 0);
        float asum = 0, ssum = 0;
        int n = 0;
        for (const auto& d : kNeighbours) {
            const OneLayerPoint2D* v = NeighbourTexel(store, layer, p->TexX + d[0], p->TexY + d[1]);
            if (v == nullptr) continue;
            const comms::cVec4 c = DW2V4D(v->Color);
            csum += comms::cVec3(c.x, c.y, c.z) * c.w;
            asum += c.w;
            ssum += v->Specular;
            ++n;
        }
        if (n == 0) return;
        // The sums are divided by n first and by the mean alpha next, which equals csum / asum.
        // Colours 200 at alpha 255 and 40 at alpha 0 give 25500 / 127.5 = 200. At zero alpha the
        // colour stays 0 and nothing is divided.
        mean = comms::cVec4(csum.x / n, csum.y / n, csum.z / n, asum / n);
        if (mean.w > 0)
            for (int i = 0; i < 3; ++i) mean[i] /= mean.w;
        meanSpec = ssum / n;
    } else {
        // One texel expressed in UV; a store without a size gives a step of 0, so the samples fall
        // on the point itself.
        const float du = store.Width > 0 ? 1.0f / store.Width : 0, dv = store.Height > 0 ? 1.0f / store.Height : 0;
        const float at[4][2] = {{p->U - du, p->V}, {p->U + du, p->V}, {p->U, p->V + dv}, {p->U, p->V - dv}};
        comms::cVec4 csum(0, 0, 0, 0);
        float ssum = 0;
        for (const auto& uv : at) {
            // Starts at zero, so a sample that is not filled in adds nothing, yet the divisor
            // below stays 4.
            OneLayerPoint2D v{};
            store.GetInterpLayer(uv[0], uv[1], layer, &v, false);
            csum += DW2V4D(v.Color);
            ssum += v.Specular;
        }
        mean = csum * 0.25f;
        meanSpec = ssum / 4;
    }
    float d = Degree;
    if (!ApplyToFrozenAreas) d *= 1 - a;
    OneLayerPoint2D& own = *p->Layer;
    comms::cVec4 c = DW2V4D(own.Color) * (1 - d) + mean * d;
    clamp4D(c);
    // Sharpening may push the alpha beyond its byte.
    c.w = std::min(std::max(c.w, 0.0f), 255.0f);
    own.Color = V4D2DW(c);
    own.Specular = SpecularByte((1 - d) * float(own.Specular) + d * meanSpec);
}
