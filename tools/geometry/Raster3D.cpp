// The moving-triangle rasterizer: slices of the motion, each rasterized in the plane across the
// slicing axis, and the planar samples turned back into voxels with their times.
#include "tools/geometry/Raster3D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Float steps stop being whole voxels beyond this offset, so no sweep goes further.
constexpr int kMaxSliceOffset = 1 << 24;

float Along(const comms::cVec3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

} // namespace

// Puts the slicing coordinate where the planar rasterizer expects depth. The voxel step in
// `OnPoint` undoes this with the same exchange.
comms::cVec3 Rasterizator3D::SwapAxis(const comms::cVec3& p) const {
    if (MainAxis == 0) return comms::cVec3(p.z, p.y, p.x);
    if (MainAxis == 1) return comms::cVec3(p.x, p.z, p.y);
    return p;
}

// Slice s is the triangle formed when each corner has travelled s units along the main axis, so
// corners moving at different rates reach it at different times.
void Rasterizator3D::Rasterize(const comms::cVec3 (&from)[3], const comms::cVec3 (&to)[3]) {
    comms::cVec3 n = comms::cVec3::Cross(from[1] - from[0], from[2] - from[0]);
    n.Normalize();
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    MainAxis = ay > ax && ay > az ? 1 : az > ax && az > ay ? 2 : 0;
    // The summed corner motion along the normal tells whether the normal points with the sweep.
    // Flipping it when the sum is negative lets its main component give the direction of the slice
    // steps.
    float push = 0;
    for (int k = 0; k < 3; ++k) push += comms::cVec3::Dot(to[k] - from[k], n);
    if (push < 0) n = -n;
    const int step = Along(n, MainAxis) > 0 ? 1 : -1;
    float delta[3];
    for (int k = 0; k < 3; ++k) {
        delta[k] = Along(to[k], MainAxis) - Along(from[k], MainAxis);
        // The time of a slice divides by this distance, so a corner with no movement along the
        // axis has no usable time.
        if (delta[k] == 0) return;
    }
    for (int s = 0; s <= kMaxSliceOffset && s >= -kMaxSliceOffset; s += step) {
        comms::cVec3 slice[3];
        bool anyWithin = false;
        for (int k = 0; k < 3; ++k) {
            // With a distance of 4, slices 0, 1 and 4 get times 0, 0.25 and 1, and slice 5 gets
            // 1.25, past the end. Slice 0 gives time 0 for each corner, so the sweep does not stop
            // before its first triangle.
            SliceT[k] = static_cast<float>(s) / delta[k];
            anyWithin |= SliceT[k] >= 0 && SliceT[k] <= 1;
            slice[k] = SwapAxis(from[k] + (to[k] - from[k]) * SliceT[k]);
        }
        // With corners moving in opposite directions the times never all leave 0 .. 1 on one
        // side, so the sweep ends once every corner has passed its own end.
        if (!anyWithin) return;
        // `SliceT` has to be filled before this call, because `OnPoint` interpolates the sample
        // times from it.
        RasterOpGeoUV::Rasterize(slice[0], slice[1], slice[2]);
    }
}

// Extends each corner's path to both ends of the bounding box along the chosen axis, then blends
// between those two end triangles to get each slice.
void Rasterizator3D::Rasterize2(const comms::cVec3 (&from)[3], const comms::cVec3 (&to)[3]) {
    comms::cVec3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    for (int k = 0; k < 3; ++k) {
        for (const comms::cVec3* p : {&from[k], &to[k]}) {
            lo = comms::cVec3(std::min(lo.x, p->x), std::min(lo.y, p->y), std::min(lo.z, p->z));
            hi = comms::cVec3(std::max(hi.x, p->x), std::max(hi.y, p->y), std::max(hi.z, p->z));
        }
    }
    float bestMove = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // Holds the weakest alignment with this axis among the corners that move along it.
        // Alignments under 0.01 count as FLT_MAX so they don't lower the minimum, and `moves`
        // rejects an axis on which that leaves no real value.
        float m = FLT_MAX;
        bool moves = false;
        for (int k = 0; k < 3; ++k) {
            comms::cVec3 dir = to[k] - from[k];
            dir.Normalize();
            const float c = std::fabs(Along(dir, axis));
            if (c >= 0.01f) moves = true;
            m = std::min(m, c < 0.01f ? FLT_MAX : c);
        }
        // On a tie the later axis wins, because the comparison accepts equality.
        if (moves && m >= bestMove) {
            bestMove = m;
            MainAxis = axis;
        }
    }
    const float a0 = Along(lo, MainAxis), a1 = Along(hi, MainAxis);
    int mover = -1;
    for (int k = 0; k < 3; ++k) {
        // This threshold is on distance, not on the normalized direction used above, so a tiny
        // motion can pick an axis and still end here without a mover.
        if (std::fabs(Along(to[k], MainAxis) - Along(from[k], MainAxis)) >= 0.01f) mover = k;
    }
    if (mover < 0) return;
    float tLo[3], tHi[3];
    comms::cVec3 pLo[3], pHi[3];
    for (int k = 0; k < 3; ++k) {
        const float d = Along(to[k], MainAxis) - Along(from[k], MainAxis);
        const float start = Along(from[k], MainAxis);
        if (std::fabs(d) >= 0.01f) {
            // These times may lie outside 0 .. 1. In a box from 0 to 10, a corner going from 2 to
            // 6 reaches the ends at -0.5 and 2.
            tLo[k] = (a0 - start) / d;
            tHi[k] = (a1 - start) / d;
            pLo[k] = from[k] + (to[k] - from[k]) * tLo[k];
            pHi[k] = from[k] + (to[k] - from[k]) * tHi[k];
        } else {
            // Dividing by a nearly zero distance would throw the end points far away, so this
            // corner borrows the path of one that does move.
            const comms::cVec3 motion = to[mover] - from[mover];
            const float m = Along(motion, MainAxis);
            tLo[k] = (a0 - start) / m;
            tHi[k] = (a1 - start) / m;
            pLo[k] = from[k] + motion * tLo[k];
            pHi[k] = to[k] + motion * tHi[k];
        }
    }
    // Written as a negated comparison so that a NaN extent also stops here.
    if (!(a1 - a0 < static_cast<float>(kMaxSliceOffset))) return;
    SliceIndex = 0;
    // Slices lie above a0 and go up to floor(a1): 0.5 to 3.2 gives 1, 2 and 3. A box of no
    // thickness gives no slices, so the division by its extent is not reached.
    for (float slice = std::floor(a0) + 1; slice < std::floor(a1) + 1; slice += 1, ++SliceIndex) {
        const float w = (slice - a0) / (a1 - a0);
        for (int k = 0; k < 3; ++k) {
            SliceT[k] = (1 - w) * tLo[k] + w * tHi[k];
            SliceTri[k] = SwapAxis(pLo[k] * (1 - w) + pHi[k] * w);
        }
        RasterOpGeoUV::Rasterize(SliceTri[0], SliceTri[1], SliceTri[2]);
    }
}

void Rasterizator3D::OnPoint(int x, int y, float depth, float u, float v) {
    // Corner times 0, 0.5 and 1 with u = 0.5 and v = 0.25 give t = 0.5.
    const float t = SliceT[0] + (SliceT[1] - SliceT[0]) * u + (SliceT[2] - SliceT[0]) * v;
    if (!(t >= 0 && t <= 1)) return;
    // Rounds the depth to the nearest whole voxel; the range check that follows also rejects NaN
    // before the cast.
    const float main = std::floor(depth + 0.5f);
    if (!(main >= -2e9f && main <= 2e9f)) return;
    const int z = static_cast<int>(main);
    if (MainAxis == 0) OnPoint(z, y, x, u, v, t);
    else if (MainAxis == 1) OnPoint(x, z, y, u, v, t);
    else OnPoint(x, y, z, u, v, t);
}

void Rasterizator3D::OnPoint(int, int, int, float, float, float) {}

void TestRast3D() {}
