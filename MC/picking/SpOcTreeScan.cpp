// Scans of the sparse octree: every triangle hit along a line, the choice of the surface point
// nearest to the scan's centre, and the density-field fallback.
#include "MC/picking/SpOcTree.h"

#include "MC/surface/MCVertexFields.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/BezierPatch.h"
#include "framework/core/cBounds.h"
#include "framework/core/cMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Only whether the box is met matters; the distance t is dropped.
bool LineMeets(const AABoundBox& box, const comms::cVec3& origin, const comms::cVec3& dir) {
    float t = 0;
    return comms::cBounds(box.Min, box.Max).RayIntersection(origin, dir, t);
}

// A zero vector comes back unchanged instead of being divided by 0.
comms::cVec3 Unit(comms::cVec3 v) {
    const float len = v.Length();
    if (len > 0) v /= len;
    return v;
}

// Takes the line into the volume's voxel space once instead of taking each triangle to the world,
// then converts only the hits back. dir must have unit length, because r.distance is a projection
// onto it.
void ScanLeaf(const SpOcTreeLeaf& leaf, const comms::cVec3& origin, const comms::cVec3& dir, float length,
              StackArray<SpScanResult, 16>& out) {
    const VolumeCellAttrib* a = leaf.cell->Attrib;
    if (a == nullptr) return;
    comms::cVec3 o = origin, end = origin + dir * length;
    o.TransformCoordinate(leaf.InvM);
    end.TransformCoordinate(leaf.InvM);
    // Both ends are transformed and subtracted so that the matrix's translation cancels out; the
    // new length may differ under scaling, hence the normalization.
    const comms::cVec3 d = Unit(end - o);
    // SurfVertices can stand in for Vertices only when the counts agree, since both are read with
    // the same indices. If they differ, the flat position and the winding use Vertices too.
    const bool preEdit = a->SurfVertices.NValues == a->Vertices.NValues;
    const int nv = a->Vertices.NValues;
    for (int t = 0; t + 2 < a->Indices.NValues; t += 3) {
        const int i0 = a->Indices[t], i1 = a->Indices[t + 1], i2 = a->Indices[t + 2];
        if (i0 >= nv || i1 >= nv || i2 >= nv) continue;
        const MCVertex &va = a->Vertices[i0], &vb = a->Vertices[i1], &vc = a->Vertices[i2];
        float u = 0, v = 0, hit = 0;
        if (!comms::cMath::RayTri(o, d, va.Pos, vb.Pos, vc.Pos, u, v, hit, false)) continue;
        // The weights w, u and v belong to va, vb and vc in that order: u = 0.2 and v = 0.3 leave
        // 0.5 for va.
        const float w = 1 - u - v;
        SpScanResult r;
        r.normal = Unit(va.N * w + vb.N * u + vc.N * v);
        NPatch patch;
        patch.create(va.Pos, va.N, vb.Pos, vb.N, vc.Pos, vc.N);
        r.position = patch.get(u, v);
        r.position.TransformCoordinate(leaf.M);
        const comms::cVec3 pa = preEdit ? a->SurfVertices[i0].Pos : va.Pos;
        const comms::cVec3 pb = preEdit ? a->SurfVertices[i1].Pos : vb.Pos;
        const comms::cVec3 pc = preEdit ? a->SurfVertices[i2].Pos : vc.Pos;
        r.flatPosition = pa * w + pb * u + pc * v;
        r.flatPosition.TransformCoordinate(leaf.M);
        // This cross product has the opposite order to the one in AddSmoothedVO, so for the same
        // corners 1 means the line runs against the normal computed there.
        r.alongRay = comms::cVec3::Dot(comms::cVec3::Cross(pb - pa, pc - pa), d) > 0 ? 1 : 0;
        // Measured in world space to the curved position, not to the flat hit: with length 20, a
        // point 13 along from the origin gives +3 and one 6 along gives -4.
        r.distance = comms::cVec3::Dot(r.position - origin, dir) - length / 2;
        r.volume = leaf.volume;
        r.freeze = w * GetFreezeWeight(va) + u * GetFreezeWeight(vb) + v * GetFreezeWeight(vc);
        out.Add(r);
    }
}

} // namespace

void SpOcTreeBase::Scan(const comms::cVec3& origin, const comms::cVec3& dir, float length,
                        StackArray<SpScanResult, 16>& out) const {
    if (level < 0) {
        // Chained leaves share a slot but not a box, so each is tested by itself.
        for (const SpOcTreeLeaf* leaf = static_cast<const SpOcTreeLeaf*>(this); leaf != nullptr; leaf = leaf->next)
            if (LineMeets(leaf->box, origin, dir)) ScanLeaf(*leaf, origin, dir, length, out);
        return;
    }
    if (!LineMeets(box, origin, dir)) return;
    for (const SpOcTreeBase* child : static_cast<const SpOcTreeLevel*>(this)->children)
        if (child != nullptr) child->Scan(origin, dir, length, out);
}

bool SpOcTree::Scan(comms::cVec3 p, comms::cVec3 dir, float halfLength, SpScanResult& result) const {
    // The caller's direction may have any length other than zero; the start and the distances
    // below need a unit vector.
    dir = Unit(dir);
    StackArray<SpScanResult, 16> found;
    SpOcTreeBase::Scan(p - dir * halfLength, dir, 2 * halfLength, found);
    if (found.Count() == 0) return false;
    std::vector<SpScanResult> sorted(found.data(), found.data() + found.Count());
    // Hits at equal distance keep the order in which the tree found them, so the choice below is
    // repeatable.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SpScanResult& x, const SpScanResult& y) { return x.distance < y.distance; });
    // behind ends as the last alongRay hit at or before the centre. front moves on through
    // alongRay hits past the centre until one of the other orientation follows: for 2 (1), 3 (1),
    // 5 (0), 7 (1) it stops at 3.
    int behind = -1, front = -1;
    for (int i = 0; i < static_cast<int>(sorted.size()); ++i) {
        const SpScanResult& r = sorted[static_cast<std::size_t>(i)];
        if (r.distance <= 0 && r.alongRay == 1) behind = i;
        else if (r.distance > 0 && r.alongRay == 1) front = i;
        else if (r.distance > 0 && r.alongRay == 0 && front >= 0) break;
    }
    // Without a single alongRay hit the first entry stands, the one with the smallest signed
    // distance.
    int chosen = 0;
    if (front >= 0 && behind >= 0) {
        chosen = front;
        const float df = sorted[static_cast<std::size_t>(front)].distance;
        const float db = sorted[static_cast<std::size_t>(behind)].distance;
        // The front hit wins outright when it is at least five times nearer than the one behind.
        // Otherwise a hit of opposite orientation between the centre and front means another sheet
        // lies in between, and behind is taken: -4 (1), 1 (0), 2 (1) gives 10 > 4 and so -4,
        // whereas a front at 0.5 gives 2.5 and stays.
        if (5 * std::fabs(df) > std::fabs(db)) {
            for (int i = std::min(front, behind) + 1; i < std::max(front, behind); ++i) {
                const SpScanResult& r = sorted[static_cast<std::size_t>(i)];
                if (r.alongRay == 0 && r.distance > 0) chosen = behind;
            }
        }
    } else if (front >= 0) {
        chosen = front;
    } else if (behind >= 0) {
        chosen = behind;
    }
    result = sorted[static_cast<std::size_t>(chosen)];
    return true;
}

bool SpOcTree::ScanAll(comms::cVec3 p, comms::cVec3 dir, float halfLength, SpScanResult& result, bool sharp) {
    // While a tree is built its answer is final; a miss does not go on to the density field.
    if (SPTree.size > 0) return SPTree.Scan(p, dir, halfLength, result);
    if (CurVObj == nullptr) return false;
    const bool hit = sharp ? CurVObj->ScanCellsGrad(p, dir, halfLength) : CurVObj->ScanCellsGradSm(p, dir, halfLength);
    if (!hit) return false;
    // p is read after the density scan and serves as both positions, as there is no triangle to
    // tell curved from flat. distance and freeze keep what the caller had in them.
    result.position = result.flatPosition = p;
    result.normal = CurVObj->GetInterpNormalThrough(p, 0);
    result.volume = CurVObj;
    result.alongRay = 1;
    return true;
}
