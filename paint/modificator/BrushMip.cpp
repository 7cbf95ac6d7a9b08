// The world size of one texel under the pen: the ratio of the faces' world area to their
// texel area, so that pens smaller than a texel can be compensated.
#include "paint/modificator/SurfaceModificator.h"

#include "paint/modificator/PointListRings.h"

#include <cmath>

using comms::cVec3;

// Sums world and texel areas over the same faces, those with a valid render target, and takes the
// root of their ratio. A pick in UV space gives 1, and 0 means that no ratio could be formed.
void SurfaceModificator::CalcBrushMip() {
    if (PMS.LastPick.InUV) {
        BrushMinRadius = 1.0f;
        return;
    }
    double area = 0, texels = 0;
    std::vector<RingEntry> ring;
    for (int i = 0; i < NearFaces.NValues; ++i) {
        const int face = NearFaces[i];
        if (face < 0 || face >= PMS.Faces.NValues) continue;
        const int rt = PMS.Faces[face].RTIdx;
        if (rt < 0 || rt >= PMS.RenderTargets.NValues || PMS.RenderTargets[rt] == nullptr) continue;
        ReadRing(PMS, unsigned(face), ring);
        if (ring.empty()) continue;
        const double size = double(PMS.RenderTargets[rt]->rtSizeX) * double(PMS.RenderTargets[rt]->rtSizeY);
        const cVec3 P = StoredPos(PMS, ring[0].Vertex);
        const VertexUV& c0 = PMS.UVVerts[int(ring[0].Corner)];
        for (size_t k = 2; k < ring.size(); ++k) {
            const cVec3 a = StoredPos(PMS, ring[k - 1].Vertex) - P, b = StoredPos(PMS, ring[k].Vertex) - P;
            // The cross product is twice the triangle's area, as is the texel term below, so the
            // factor cancels in the ratio.
            area += cVec3::Cross(a, b).Length();
            const VertexUV& ca = PMS.UVVerts[int(ring[k - 1].Corner)];
            const VertexUV& cb = PMS.UVVerts[int(ring[k].Corner)];
            texels += std::fabs((ca.u - c0.u) * (cb.v - c0.v) - (ca.v - c0.v) * (cb.u - c0.u)) * size;
        }
    }
    BrushMinRadius = 0;
    // Areas grow with the square of the scale. At Scale 1, a unit quad over a quarter of a 1024 by
    // 1024 target gives sqrt(2 / 524288), or 1/512.
    const double x = double(PMS.Scale) * double(PMS.Scale) * area;
    if (x > 0 && texels > 0) BrushMinRadius = float(std::sqrt(x / texels));
}
