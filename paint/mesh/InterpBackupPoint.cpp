// The surface position as it was before the stroke in progress changed the current layer.
#include "paint/mesh/FourTexels.h"
#include "paint/mesh/PolyMesh.h"

comms::cVec3 PolyMesh::GetInterpBackupPointPos(int face, float s, float t) {
    const FourTexels q = FetchFourTexels(*this, face, s, t, false);
    if (!q.All) return GetInterpPointPos(face, s, t);
    comms::cVec3 p[4];
    for (int k = 0; k < 4; ++k) {
        const PointInfo& at = q.P[k];
        p[k] = at.Point->Pos;
        // Each texel is taken back by what the stroke changed in its own face's current layer.
        const OneLayerPoint* backup = GetFaceHistory(at.Face, nullptr);
        const OneFaceLayer* current = GetSomeLayer(int(at.Face), CurrLayer, false);
        if (backup == nullptr || current == nullptr || current->Points == nullptr) continue;
        const int i = at.X + at.W * at.Y;
        p[k] += backup[i].Disp - current->Points[i].Disp;
    }
    return q.Blend(p);
}
