// Handle placement along a segment and the ray picks of handles.
#include "tools/geometry/handles/HandlePicking.h"

#include <cfloat>
#include <utility>

#include "framework/core/TriangleQueries.h"
#include "framework/meshes/cMeshConatainer.h"
#include "tools/geometry/handles/StrightHandlers.h"
#include "tools/geometry/handles/HandleMeshes.h"

using comms::cMat4;
using comms::cSeg;
using comms::cVec3;

namespace {

bool IsZero(const cVec3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

void NormalizeIfLong(cVec3& v) {
    if (v.Length() > 0) v.Normalize();
}

cVec3 Placed(cVec3 p, const cMat4& m) {
    p.TransformCoordinate(m);
    return p;
}

} // namespace

// The rows of the result are the images of the local x, y and z axes, then the origin. For p1 =
// (0, 0, 0), p2 = (0, 10, 0), along 0.5, width 0.05, length 2 and mode 0, w is 0.5: x maps to
// (-0.5, 0, 0), y to (0, 1, 0), z to (0, 0, -0.5) and the origin to (0, 5, 0).
cMat4 GetLTransform(cVec3 p1, cVec3 p2, float along, float width, float length, int mode, cVec3* refAxis,
                    cVec3* axisDir) {
    const cVec3 d = p2 - p1;
    const float L = d.Length();
    const cVec3 u = refAxis != nullptr ? *refAxis : (mode == 0 ? cVec3::AxisX : StrightHandlers::Axe1);
    // Coincident ends give a zero axis rather than 0/0, so the matrix stays finite.
    const cVec3 a = axisDir != nullptr ? *axisDir : (L > 0 ? d / L : cVec3::Zero);
    cVec3 s = cVec3::Cross(a, u);
    // A line parallel to u, such as one along world X in mode 0, has a zero cross product with it,
    // so Y stands in.
    if (IsZero(s)) s = cVec3::Cross(a, cVec3::AxisY);
    NormalizeIfLong(s);
    cVec3 v = cVec3::Cross(a, s);
    if (mode == 2) {
        std::swap(v, s);
        v = -v;
    }
    const float w = L * width;
    v = v * w;
    s = s * w;
    const cVec3 axis = a * (length * w);
    // A negative length mirrors the y axis; exchanging the cross axes mirrors once more, which
    // keeps the triangle winding that back-face culling depends on.
    if (length < 0) std::swap(v, s);
    const cVec3 o = p1 + d * along;
    return cMat4(v.x, v.y, v.z, 0, axis.x, axis.y, axis.z, 0, s.x, s.y, s.z, 0, o.x, o.y, o.z, 1);
}

float PickTri(cSeg& ray, cVec3 a, cVec3 b, cVec3 c) {
    float u = 0, v = 0;
    return RayTri(ray.start, ray.direction, a, b, c, u, v);
}

// `Raw` is walked as polygons, each a head record with its corner count and then that many corner
// records. A head of 4 at record 0 has corners at 1 to 4, the next head is at 5, and the fan tests
// corners (0, 1, 2) and (0, 2, 3).
float PickObject(cSeg& ray, comms::cMeshConatainer& mesh, const cMat4& m) {
    float best = FLT_MAX;
    const int records = mesh.Raw.Count(), positions = mesh.Positions.Count();
    for (int h = 0; h < records;) {
        const int count = mesh.Raw[h][0];
        if (count <= 0 || count > records - h - 1) break;  // a head claiming more corners than are left
        const int first = h + 1;
        // Advanced before the checks below, so a skipped polygon still leads on to the next head.
        h = first + count;
        if (count < 3) continue;
        bool inside = true;
        for (int k = 0; k < count && inside; k++) {
            const int p = mesh.Raw[first + k][0];
            inside = p >= 0 && p < positions;
        }
        if (!inside) continue;
        const auto corner = [&](int k) { return Placed(mesh.Positions[mesh.Raw[first + k][0]], m); };
        const cVec3 c0 = corner(0);
        for (int k = 2; k < count; k++) {
            const float t = PickTri(ray, c0, corner(k - 1), corner(k));
            if (t < best) best = t;
        }
    }
    return best;
}

float PickObject(cSeg& ray, const cMat4& m, int type) {
    if (type != HM_Sphere && type >= 0 && type < HM_Count) {
        comms::cMeshConatainer* mesh = HandleMesh(type);
        return mesh != nullptr ? PickObject(ray, *mesh, m) : FLT_MAX;
    }
    const cVec3 centre = Placed(cVec3::Zero, m);
    // With a uniform scale of 2, (1, 1, 1) lands 2 * 1.732 = 3.46 from the centre, and that is the
    // pick radius.
    return PickSphere(ray, centre, cVec3::Distance(centre, Placed(cVec3(1, 1, 1), m)));
}

float PickSphere(cSeg& ray, cVec3 centre, float radius) {
    const cVec3 q = ray.ProjectPoint(cSeg::Line, centre).point;
    if (radius > cVec3::Distance(centre, q)) return cVec3::Dot(q - ray.start, ray.direction);
    return FLT_MAX;
}
