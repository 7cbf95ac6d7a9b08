// The point record of a preview sample.
#include "paint/tools/FillPreviewPoint.h"

#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/tools/thumbnail/FillThumbnail.h"

// Finds the sample's grid point by row: with TexW 64, tu 5 and tv 2 give 2 * 64 + 5 = 133. Success
// does not promise a layer: Layer and Start are null when the face has no points in the current
// one.
bool PreviewSamplePoint(PolyMesh& mesh, const PreviewPoint& sample, ModPointInfo& point) {
    const int f = sample.face;
    if (f < 0 || f >= mesh.Faces.NValues) return false;
    OneFace& face = mesh.Faces[f];
    if (face.Points == nullptr || sample.tu < 0 || sample.tv < 0 || sample.tu >= face.TexW || sample.tv >= face.TexH)
        return false;
    const int i = sample.tv * face.TexW + sample.tu;
    point.Column = sample.tu;
    point.Row = sample.tv;
    point.Face = f;
    point.Point = &face.Points[i];
    OneFaceLayer* layer = mesh.GetCurrentLayer(f, false);
    point.Layer = point.Start = layer != nullptr && layer->Points != nullptr ? &layer->Points[i] : nullptr;
    return true;
}
