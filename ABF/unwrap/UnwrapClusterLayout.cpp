// An island's planar projection, its bounding-box reorientation, moves, areas and mesh export.
#include "ABF/unwrap/UnwrapCluster.h"

#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"

#include <cmath>

using comms::cVec2;
using comms::cVec3;

namespace {

// Lays an island out flat and adjusts or measures the layout, working directly on the vertices' uv
// and on the half-edge triangles built earlier. The planar projection fills uv from the 3D
// positions, while the rotation, moves and scaling change the uv already there, so they belong
// after an unwrap. The rotation also relies on the interior flags set when the island was
// finalized. Areas and export take the three half-edges of each face from position 3f on.
constexpr float kFloatMax = 3.4028235e38f;

float Cross2(const cVec2& a, const cVec2& b) { return a.x * b.y - a.y * b.x; }

cVec2 UV(const UnwVertex& v) { return cVec2(v.uv[0], v.uv[1]); }

// Up to two edge directions of the convex hull through point a: a direction with every other
// point on its non-positive side, and one with every point on its non-negative side.
void Find2Dir(const std::vector<cVec2>& points, std::size_t a, cVec2& first, cVec2& second) {
    // A point inside the hull leaves both at zero, and OptimizeRotation drops such directions by
    // their length.
    first = cVec2(0, 0);
    second = cVec2(0, 0);
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (k == a) continue;
        const cVec2 candidate = points[k] - points[a];
        bool positive = false, negative = false;
        for (std::size_t o = 0; o < points.size(); ++o) {
            if (o == a || o == k) continue;
            // The sign tells on which side of the candidate the other point lies. In the unit
            // square from (0, 0), the direction (0, 1) has the rest on its negative side and
            // becomes first, (1, 0) becomes second, and the diagonal has points on both sides and
            // is passed over.
            const float side = Cross2(candidate, points[o] - points[a]);
            if (side > 0.0f) positive = true;
            if (side < 0.0f) negative = true;
        }
        if (!positive) first = candidate;
        if (!negative) second = candidate;
    }
}

} // namespace

void UnwrapCluster::UnwrapPlanar() {
    cVec3 N(0, 0, 0);
    for (int f = 0; f < faceCount; ++f) {
        const UnwEdge* e = &edges[static_cast<std::size_t>(3 * f)];
        const cVec3 A = e->vertex->pos, B = e->next->vertex->pos, C = e->next->next->vertex->pos;
        // Each cross product is as long as twice the triangle's area, so large triangles weigh
        // more in the mean normal.
        N += cVec3::Cross(B - A, C - A);
    }
    // The normals of a closed surface can cancel out; the UVs then stay as they were. The negated
    // test catches NaN too.
    if (!(N.Length() > 0.0f)) return;
    N.Normalize();
    cVec3 T = cVec3::Cross(cVec3::AxisX, N);
    // The X axis gives no perpendicular when the normal is parallel to it, so Y steps in.
    if (T.Length() == 0.0f) T = cVec3::Cross(cVec3::AxisY, N);
    if (T.Length() > 0.0f) T.Normalize();
    cVec3 S = cVec3::Cross(T, N);
    if (S.Length() > 0.0f) S.Normalize();
    // For a normal along +Z, T is (0, -1, 0) and S is (-1, 0, 0), so u = -x and v = -y: a half
    // turn without mirroring, in the units of the 3D positions.
    for (UnwVertex& v : verts) {
        v.uv[0] = cVec3::Dot(S, v.pos);
        v.uv[1] = cVec3::Dot(T, v.pos);
    }
}

void UnwrapCluster::OptimizeRotation() {
    std::vector<cVec2> boundary;
    for (const UnwVertex& v : verts)
        if (!v.interior) boundary.push_back(UV(v));
    std::vector<cVec2> kept;
    // Trying every pair of points against all the others grows with the cube of their number, so
    // at most 300 are kept, spread evenly over the list: of 450, the positions 0, 1, 3, 4 and so
    // on.
    if (boundary.size() > 300) {
        for (std::size_t d = 0; d < 300; ++d) kept.push_back(boundary[d * boundary.size() / 300]);
    } else {
        kept = boundary;
    }
    if (kept.size() < 2) return;
    std::vector<cVec2> candidates;
    for (std::size_t a = 0; a < kept.size(); ++a) {
        cVec2 first, second;
        Find2Dir(kept, a, first, second);
        for (cVec2 d : {first, second}) {
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            if (length != 0.0f) candidates.push_back(d / length);
        }
    }
    const cVec2* winner = nullptr;
    float bestScore = kFloatMax;
    // The smallest rectangle around a point set has a side along an edge of its convex hull, so
    // only hull directions need testing. A unit square standing on a corner scores 2 along the
    // axes and 1 along its own edge.
    for (const cVec2& d : candidates) {
        float sMin = kFloatMax, sMax = -kFloatMax, tMin = kFloatMax, tMax = -kFloatMax;
        for (const cVec2& p : kept) {
            const float s = d.x * p.x + d.y * p.y, t = d.y * p.x - d.x * p.y;
            sMin = std::fmin(sMin, s), sMax = std::fmax(sMax, s);
            tMin = std::fmin(tMin, t), tMax = std::fmax(tMax, t);
        }
        const float score = (sMax - sMin) * (tMax - tMin);
        if (score < bestScore) bestScore = score, winner = &d;
    }
    if (winner == nullptr) return;
    // The map (s, t) has determinant -1: the layout is mirrored across a line, as callers expect.
    const cVec2 d = *winner;
    // All vertices are mapped, not just the sampled border ones. The direction has unit length, so
    // distances and areas do not change.
    for (UnwVertex& v : verts) {
        const float u = v.uv[0], w = v.uv[1];
        v.uv[0] = d.x * u + d.y * w;
        v.uv[1] = d.y * u - d.x * w;
    }
}

void UnwrapCluster::UVToOrigin() {
    float minU = kFloatMax, minV = kFloatMax;
    for (const UnwVertex& v : verts) minU = std::fmin(minU, v.uv[0]), minV = std::fmin(minV, v.uv[1]);
    // The smallest u and v both become 0: minima of -2 and 3 give a move by (2, -3). Without
    // vertices, Move has nothing to shift.
    Move(cVec2(-minU, -minV));
}

void UnwrapCluster::Move(cVec2 d) {
    for (UnwVertex& v : verts) v.uv[0] += d.x, v.uv[1] += d.y;
}

void UnwrapCluster::ScaleUV(float s) {
    // Scales about the origin, so an island lying away from it also changes place; after
    // UVToOrigin its lower corner stays at 0.
    for (UnwVertex& v : verts) v.uv[0] *= s, v.uv[1] *= s;
}

cVec2 UnwrapCluster::GetCenter() const {
    if (verts.empty()) return cVec2(0, 0);
    cVec2 sum(0, 0);
    for (const UnwVertex& v : verts) sum += UV(v);
    // This is the mean of the vertices, not the middle of the bounding box, so densely meshed
    // parts pull it towards them.
    return sum / static_cast<float>(verts.size());
}

float UnwrapCluster::GetGeoSquare() const {
    float sum = 0.0f;
    for (int f = 0; f < faceCount; ++f) {
        const UnwEdge* e = &edges[static_cast<std::size_t>(3 * f)];
        const cVec3 A = e->vertex->pos, B = e->next->vertex->pos, C = e->next->next->vertex->pos;
        sum += cVec3::Cross(B - A, C - A).Length();
    }
    return sum * 0.5f;
}

float UnwrapCluster::GetUVSquare() const {
    if (faceCount == 0) return 0.0f;
    float S1 = 0.0f, S2 = 0.0f;
    for (int f = 0; f < faceCount; ++f) {
        const UnwEdge* e = &edges[static_cast<std::size_t>(3 * f)];
        const cVec2 A = UV(*e->vertex), B = UV(*e->next->vertex), C = UV(*e->next->next->vertex);
        // The absolute value lets mirrored triangles count as positive, which matters because
        // OptimizeRotation mirrors the layout.
        S1 += std::fabs(Cross2(B - A, C - A));
        const cVec2 AB = B - A;
        S2 += std::sqrt(A.x * A.x + A.y * A.y) * std::sqrt(AB.x * AB.x + AB.y * AB.y);
    }
    // A layout collapsed onto a line still reports an area, so scale factors stay finite.
    if (S2 / 2000.0f > S1 / 2.0f) return (S2 / 2000.0f) * 100.0f * 0.5f;
    return S1 / 2.0f;
}

bool UnwrapCluster::ExportUV(const char* path) const {
    comms::cMeshConatainer mesh;
    comms::cMeshConatainer::Object object;
    object.Name = "UnwrapCluster";
    mesh.Objects.Add(object);
    comms::cSurface surface;
    surface.Name = "UnwrapCluster";
    mesh.Materials.Add(surface);
    // Position and texture coordinate are added in pairs, so one index serves for both in the
    // corner entries below.
    for (const UnwVertex& v : verts) {
        mesh.Positions.Add(v.pos);
        mesh.TexCoords.Add(UV(v));
    }
    for (int f = 0; f < faceCount; ++f) {
        mesh.Raw.Add(comms::cVec<int, 3>(3, 0, 0));
        for (int k = 0; k < 3; ++k) {
            // The index comes from the vertex's place in the list, not from id, which is scratch
            // space for the solvers.
            const int i = static_cast<int>(edges[static_cast<std::size_t>(3 * f + k)].vertex - verts.data());
            mesh.Raw.Add(comms::cVec<int, 3>(i, i, -1));
        }
    }
    return comms::cMeshIO::SaveMesh(mesh, path);
}
