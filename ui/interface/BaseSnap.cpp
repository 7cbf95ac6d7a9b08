// Snapping to base vertices: the candidates are the corners of the base faces of the faces
// under the pen; the one nearest to the picked point in 3D wins, and only when its projection is
// close enough to the pen on the screen.
#include "ui/interface/BaseSnap.h"

#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/ScreenProjection.h"
#include "paint/modificator/SurfaceModificator.h"

namespace {

constexpr float kSnapPixels = 16;

} // namespace

void SnapToOrivVerts(comms::cVec2& point) {
    const DynArray<int, 15>& near = SurfaceModificator::NearFaces;
    if (near.NValues == 0 || !PMS.LastPick.Hit) return;
    const comms::cVec3 picked = PMS.LastPick.Pos;
    bool found = false;
    float best = 0;
    comms::cVec3 candidate;
    for (int i = 0; i < near.NValues; ++i) {
        if (near[i] < 0) continue;
        hash_context ctx;
        PMS.BaseFaceVerts.start_scan(PMS.GetParent(near[i]), ctx);
        while (const unsigned* c = PMS.BaseFaceVerts.next(ctx)) {
            if (*c >= static_cast<unsigned>(PMS.UVVerts.NValues)) continue;
            const int v = PMS.UVVerts[static_cast<int>(*c)].PosIndex;
            if (v < 0 || v >= PMS.Verts.NValues) continue;
            const VertexPos& p = PMS.Verts[v];
            const comms::cVec3 world = comms::cVec3(p.x, p.y, p.z) * PMS.Scale;
            const float d = (world - picked).LengthSq();
            if (!found || d < best) {
                found = true;
                best = d;
                candidate = world;
            }
        }
    }
    if (!found) return;
    comms::cVec3 screen = candidate;
    WorldToScreenSpace(screen);
    const comms::cVec2 delta(screen.x - point.x, screen.y - point.y);
    if (delta.x * delta.x + delta.y * delta.y >= kSnapPixels * kSnapPixels) return;
    point = comms::cVec2(screen.x, screen.y);
    PMS.LastPick.Pos = candidate;
}
