// The pieces the region passes share: the stroke backup with the averaged normal, the corner
// map of a face into texture space and the UV view's screen-to-texel map.
#include "paint/modificator/RegionPass.h"

#include "paint/mesh/PaintMeshHooks.h"
#include "paint/modificator/ModificatorHooks.h"
#include "paint/modificator/PointListRings.h"
#include "paint/modificator/StrokePass.h"

#include <algorithm>
#include <vector>

using SM = SurfaceModificator;
using comms::cVec2;
using comms::cVec3;

// Works in two steps: the normals are summed first, then the listed vertices go into the backup. A
// vertex an earlier step of the stroke has backed up counts with its stored normal, so the result
// does not follow the deformation the stroke itself makes.
cVec3 BackupNearVertsAndAverageNormal() {
    cVec3 sum = cVec3::Zero;
    for (int i = 0; i < SM::NearVerts.NValues; ++i) {
        const NearVertInfo& v = SM::NearVerts[i];
        const VertexBackup* b = SM::Backup.get(unsigned(v.Vertex), 0, false);
        const cVec3 n = b != nullptr ? b->N : v.Normal;
        if (!SM::UseViewDir || cVec3::Dot(n, SM::ViewDir) < 0) sum += n;
    }
    AddNearVertsToBackup();
    // The sum is zero for an empty list, or when every normal was rejected as facing away; the
    // fallback keeps `Normalize` from working on a zero vector.
    if (sum.Length() == 0) sum = cVec3::AxisX;
    sum.Normalize();
    return sum;
}

bool FaceCornerMap::Read(PolyMesh& m, int face, float sx, float sy) {
    std::vector<RingEntry> ring;
    ReadRing(m, unsigned(face), ring);
    if (ring.empty()) return false;
    cVec2 c[4];
    // A triangle's ring A B C A gives c[3] = c[0], so E3 is zero. The index is clamped to the last
    // entry for shorter rings, and entries after the fourth are ignored.
    for (size_t k = 0; k < 4; ++k) {
        const VertexUV& uv = m.UVVerts[int(ring[std::min(k, ring.size() - 1)].Corner)];
        c[k] = cVec2(uv.u * sx, uv.v * sy);
    }
    C0 = c[0];
    E1 = c[1] - c[0];
    E3 = c[3] - c[0];
    // Chosen so that s = t = 1 lands on the third corner: C0 + E1 + E3 + E2 = c[2].
    E2 = c[2] - c[0] - E1 - E3;
    return true;
}

bool ViewTextureSize(int& w, int& h) {
    // A missing hook becomes -1, which the range check below rejects.
    const int view = PaintMeshHooks::CurViewRT != nullptr ? *PaintMeshHooks::CurViewRT : -1;
    if (view < 0 || view >= PMS.RenderTargets.NValues || PMS.RenderTargets[view] == nullptr) return false;
    w = PMS.RenderTargets[view]->rtSizeX;
    h = PMS.RenderTargets[view]->rtSizeY;
    return w > 0 && h > 0;
}

bool ScreenToViewTexels(float x, float y, cVec2& out) {
    int w = 0, h = 0;
    if (ModificatorHooks::SToUV == nullptr || !ViewTextureSize(w, h)) return false;
    const cVec2 uv = ModificatorHooks::SToUV(x, y);
    out = cVec2(uv.x * float(w), uv.y * float(h));
    return true;
}
