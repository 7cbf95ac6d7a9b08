// Colouring of the conditions preview: each sample's weight under the pen's dependence
// condition, shown as grey levels or as the pen colour laid over the captured surface.
#include "ui/interface/ConditionsPreview.h"

#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/tools/Dependence.h"
#include "paint/tools/FillPreviewPoint.h"
#include "paint/tools/thumbnail/FillThumbnail.h"
#include "ui/tools/UndoMaster.h"

#include <algorithm>
#include <vector>

namespace {

using G = GeneralPen;

// The colours of the last capture, sample by sample.
std::vector<unsigned> g_Captured;

unsigned Byte(float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 255.0f)); }

// The weight of the grid point of `sample`, or a negative value when the sample has no point.
float SampleWeight(PolyMesh& mesh, const PreviewPoint& sample) {
    ModPointInfo point;
    if (!PreviewSamplePoint(mesh, sample, point)) return -1;
    float weight = 1;
    OperateDependence(weight, point);
    return std::clamp(weight, 0.0f, 1.0f);
}

} // namespace

int ConditionsPreviewSum() {
    const float dependence = static_cast<float>(G::DepthOnColorDependence) + G::AverageColorLevel + G::ColorDistance +
                             G::HeightScale + G::CavityScale + G::CavityRadius;
    const comms::cVec4& c = G::Color;
    return UndoMaster::UndoLevel + G::EnableChannel[1] + G::EnableChannel[3] + BW_Preview +
           static_cast<int>(static_cast<float>(static_cast<int>(dependence * 1000)) + 1000 * (c.x + c.y + c.z));
}

unsigned ConditionsPreviewColour(unsigned own, float weight, bool grey, float gloss) {
    if (grey) {
        const unsigned level = Byte(weight * 255);
        return level | level << 8 | level << 16;
    }
    const comms::cVec4& pen = G::Color;
    const float pens[3] = {pen.x, pen.y, pen.z};
    unsigned out = 0;
    for (int k = 0; k < 3; ++k) {
        const float mine = static_cast<float>((own >> (8 * k)) & 0xFF);
        out |= Byte(pens[k] * 255 * weight + mine * (1 - weight)) << (8 * k);
    }
    return out | Byte(gloss * weight + static_cast<float>(own >> 24) * (1 - weight)) << 24;
}

void KeepCapturedColours(const FillThumbnail& preview) {
    g_Captured.resize(static_cast<std::size_t>(preview.Points.NValues));
    for (int s = 0; s < preview.Points.NValues; ++s) g_Captured[static_cast<std::size_t>(s)] = preview.Points[s].color;
}

void RecolourConditionsPreview(FillThumbnail& preview) {
    const float gloss = !G::EnableChannel[3] ? 0 : G::SpecularDegree > 1 ? 255 : G::SpecularDegree * 255;
    const int n = std::min(preview.Points.NValues, static_cast<int>(g_Captured.size()));
    for (int s = 0; s < n; ++s) {
        PreviewPoint& sample = preview.Points[s];
        const float weight = SampleWeight(PMS, sample);
        if (weight < 0) continue;
        sample.color = ConditionsPreviewColour(g_Captured[static_cast<std::size_t>(s)], weight, BW_Preview, gloss);
    }
    preview.CalcNormals();
    preview.FillTextures();
}
