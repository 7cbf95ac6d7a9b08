// Scans that put a point onto the iso-surface straight from the densities: the cell-grid walk
// of one volume (`ScanRay`) and the fixed-step marches through all visible volumes.
#include "MC/picking/CubeStepper.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/cBounds.h"

#include <algorithm>
#include <cmath>

namespace {

// Moves a point to where the density passes this level, which separates outside from inside.
// ScanRay walks the cells of one volume and, within a flagged cell, its voxel cubes, then refines
// the crossing by interpolation. ScanCellsGrad and ScanCellsGradSm share March, which samples at
// fixed steps in both directions. ScanCells follows the smoothed normal instead and hands over to
// ScanCellsGrad when that normal is missing or points along dir. These three give up at once when
// CurVTree holds no volumes.
constexpr float kLevel = 32768;
constexpr int kIntervals = kCellEdge - 1;  // voxel intervals per cell edge

bool Finite(const comms::cVec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool NoVolumes() { return CurVTree == nullptr || CurVTree->NValues == 0; }

// A step count from a float, capped; 0 for a negative or undefined value.
int Steps(float count, int cap) { return count >= float(cap) ? cap : count >= 0 ? static_cast<int>(count) : 0; }

float SceneScale() {
    float scale = 1, cellSize = 0;
    comms::cVec3 shift = comms::cVec3::Zero;
    if (LayerTreeHooks::SceneScale != nullptr) LayerTreeHooks::SceneScale(scale, shift, cellSize);
    return scale;
}

// Standard marching-cubes corner order.
constexpr int kCorners[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};

// True when the surface crosses voxel cube (x, y, z) of the block (corners strictly above the level
// on some but not all corners).
bool Crosses(const unsigned short* vox, int x, int y, int z) {
    int mask = 0;
    for (int k = 0; k < 8; ++k) {
        // A corner exactly at the level counts as outside here, while March counts it as inside.
        if (vox[CellSampleIndex(x + kCorners[k][0], y + kCorners[k][1], z + kCorners[k][2])] > kLevel) mask |= 1 << k;
    }
    return mask != 0 && mask != 255;
}

// The march shared by both gradient scans: from p along +dir (inside start) or -dir, `count`
// steps, then the same count the other way; the crossing of the first change of side.
template <class Sampler>
bool March(comms::cVec3& p, comms::cVec3 dir, float step, int count, Sampler density) {
    dir.Normalize2();
    const float s0 = density(p) - kLevel;
    const bool inside = s0 >= 0;
    if (count <= 0) return false;
    // A start inside the material first goes along dir, one outside first goes against it.
    const comms::cVec3 forward = dir * (inside ? step : -step);
    for (const comms::cVec3& d : {forward, -forward}) {
        // The second direction starts over from the original point and its density.
        comms::cVec3 a = p;
        float sa = s0;
        for (int i = 0; i < count; ++i) {
            const comms::cVec3 b = a + d;
            const float sb = density(b) - kLevel;
            if ((sb >= 0) != inside) {
                // Linear crossing between the two samples: sa = 100 and sb = -300 give (100b +
                // 300a) / 400, a quarter of the way from a to b. The samples lie on different
                // sides, so the divisor is not zero.
                p = (b * sa - a * sb) / (sa - sb);
                return true;
            }
            a = b;
            sa = sb;
        }
    }
    return false;
}

} // namespace

// Takes p and dir in the volume's voxel space. maxDist limits the gap from an outside start to the
// bounds, not the walk within them. Such a start is moved to the entry point, and p keeps that
// position even if the walk then finds nothing.
bool VolumeObject::ScanRay(comms::cVec3& p, comms::cVec3 dir, float maxDist) {
    // A zero direction would never leave its cell.
    if (!Finite(p) || !Finite(dir) || dir.LengthSq() == 0 || MinX > MaxX) return false;
    const float cs = float(CellSize);
    const comms::cBounds box(comms::cVec3(MinX * cs, MinY * cs, MinZ * cs),
                             comms::cVec3((MaxX + 1) * cs, (MaxY + 1) * cs, (MaxZ + 1) * cs));
    bool outside = false;
    for (int a = 0; a < 3; ++a) outside = outside || p[a] < box.minimum[a] || p[a] > box.maximum[a];
    if (outside) {
        float t = 0;
        if (!box.RayIntersection(p, dir, t)) return false;
        const comms::cVec3 entry = p + dir * t;
        if (comms::cVec3::Distance(entry, p) > maxDist) return false;
        // The half-unit push takes the start off the boundary face, where rounding could pick the
        // cell on either side.
        p = entry + dir * 0.5f;
    }
    CubeStepper outer;
    outer.Init(p / cs, dir);
    while (true) {
        const int cx = outer.Cube[0], cy = outer.Cube[1], cz = outer.Cube[2];
        // The sole way out of this loop without a hit: more than two cells beyond the bounds.
        if (cx < MinX - 2 || cx > MaxX + 2 || cy < MinY - 2 || cy > MaxY + 2 || cz < MinZ - 2 || cz > MaxZ + 2) return false;
        const VolumeCell* cell = GetBackup(cx, cy, cz);
        if (cell != nullptr && (cell->GetFlags() & VCF_INSIDE)) {
            const comms::cVec3 origin(cx * cs, cy * cs, cz * cs);
            const comms::cBounds cellBox(origin, origin + comms::cVec3(cs, cs, cs));
            float t = 0;
            if (cellBox.RayIntersection(p, dir, t)) {
                const comms::cVec3 e = p + dir * t;
                CubeStepper inner;
                inner.Init((e + dir * 0.01f - origin) / cs * float(kIntervals), dir);
                auto clampIndex = [](int i) { return std::min(std::max(i, 0), kIntervals - 1); };
                // Rounding at the cell face may give an index of -1 or kIntervals, which would end
                // the inner walk before its first cube.
                inner.SetCube(clampIndex(inner.Cube[0]), clampIndex(inner.Cube[1]), clampIndex(inner.Cube[2]));
                const unsigned short* vox = cell->FilledVox();
                while (true) {
                    const int ix = inner.Cube[0], iy = inner.Cube[1], iz = inner.Cube[2];
                    if (ix < 0 || ix >= kIntervals || iy < 0 || iy >= kIntervals || iz < 0 || iz >= kIntervals) break;
                    // Without a sample block the first cube is taken as the hit; testing for null
                    // first keeps Crosses from reading it.
                    if (vox == nullptr || Crosses(vox, ix, iy, iz)) {
                        const comms::cVec3 v = origin + inner.Running * (cs / float(kIntervals));
                        // Projects the stepper's position back onto the ray, which relies on dir
                        // having unit length, and takes a second sample point one unit further.
                        const comms::cVec3 q = p + dir * comms::cVec3::Dot(v - p, dir), q2 = q + dir;
                        const float a = GetInterpValue(q, true), c = GetInterpValue(q2, true);
                        // The straight line through both densities is solved for the level: 30768
                        // and 34768 give 2000 / 4000, halfway. Equal densities would divide by
                        // zero, so the cube's corner is used instead.
                        if (a != c) p = q + (q2 - q) * ((kLevel - a) / (c - a));
                        else p = origin + comms::cVec3(float(ix), float(iy), float(iz)) * (cs / float(kIntervals));
                        return true;
                    }
                    inner.Step();
                }
            }
        }
        outer.Step();
    }
}

bool VolumeObject::ScanCellsGrad(comms::cVec3& p, comms::cVec3 dir, float maxDist) {
    if (NoVolumes()) return false;
    // With Scale and SceneScale at 1, a maxDist of 10 gives 20 steps of 0.25 each way; the cap of
    // 120 ends the march at 30 times Scale.
    const int count = Steps(2 * maxDist / Scale / SceneScale(), 120);
    return March(p, dir, 0.25f * Scale, count, [this](const comms::cVec3& q) { return GetInterpValueThrough(q, false); });
}

bool VolumeObject::ScanCellsGradSm(comms::cVec3& p, comms::cVec3 dir, float maxDist) {
    if (NoVolumes()) return false;
    // Two steps of half a Scale per Scale of distance cover maxDist each way, up to 50 times Scale
    // at the cap.
    const int count = Steps(2 * maxDist / Scale, 100);
    return March(p, dir, 0.5f * Scale, count, [this](const comms::cVec3& q) { return GetInterpValueSmThrough(q); });
}

// Leaves p unchanged on failure. The search makes at most 20 steps of a quarter Scale, a path of 5
// times Scale.
bool VolumeObject::ScanCells(comms::cVec3& p, comms::cVec3 dir, float maxDist) {
    if (NoVolumes()) return false;
    float s = GetInterpValueSmThrough(p) - kLevel;
    comms::cVec3 n = GetInterpNormalSmThrough(p, 0.1f);
    if (n.LengthSq() == 0 || comms::cVec3::Dot(dir, n) > 0) return ScanCellsGrad(p, dir, Scale * maxDist);
    comms::cVec3 at = p;
    for (int i = 0; i < 20; ++i) {
        const comms::cVec3 step = n * (0.25f * Scale);
        // The normal is used as pointing towards higher density: below the level the point moves
        // along it, otherwise against it.
        const comms::cVec3 next = s < 0 ? at + step : at - step;
        const float s2 = GetInterpValueSmThrough(next) - kLevel;
        if (s * s2 < 0) {
            p = (next * s - at * s2) / (s - s2);
            return true;
        }
        // Taking the normal afresh at each point lets the path bend with the surface.
        n = GetInterpNormalSmThrough(next, 0.1f);
        at = next;
        s = s2;
    }
    return false;
}
