// The mesher's normals from the blocks around a cell against edge sampling through the volume:
// bit for bit on every kind of neighbour (explicit, uniform, missing, overlaps that disagree,
// blocks of another size), mirrored cells, cells from the volume's edge-sampling source, points
// on the block's faces and points just off the lattice.
#include "MC/surface/NeighbourBlocks.h"
#include "MC/volume/EdgeSampling.h"
#include "tests/MC/surface/SphereVolume.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

namespace {

using comms::cVec3;

// Edge sampling's normal as the volume's own cells give it.
cVec3 Reference(const VolumeObject& v, const cVec3& p, int axis) {
    return edgesampling::EdgeVertexNormal(p, axis, [&](const int c[3]) { return v.FindEdgeCell(c[0], c[1], c[2]); });
}

bool SameBits(const cVec3& a, const cVec3& b) { return std::memcmp(&a, &b, sizeof(cVec3)) == 0; }

// Points on the grid edges of cell c along each axis: lattice ends, fractions near 0 and 1 and
// within edge sampling's tolerance of a sample, and random fractions.
std::vector<std::pair<cVec3, int>> EdgePoints(const int c[3], std::mt19937& random) {
    std::vector<std::pair<cVec3, int>> points;
    std::uniform_real_distribution<float> fraction(0.0f, 1.0f);
    const float special[] = {0.0f, 0.0004f, 0.001f, 0.4999f, 0.5f, 0.9995f, 0.99999994f};
    for (int axis = 0; axis < 3; ++axis)
        for (int j = 0; j <= 8; j += 2)
            for (int k = 0; k <= 8; k += 4)
                for (int lo = 0; lo < 8; ++lo) {
                    std::vector<float> fractions(std::begin(special), std::end(special));
                    fractions.push_back(fraction(random));
                    for (float f : fractions) {
                        cVec3 p;
                        const int b = (axis + 1) % 3, d = (axis + 2) % 3;
                        p[axis] = float(8 * c[axis] + lo) + f;
                        p[b] = float(8 * c[b] + j);
                        p[d] = float(8 * c[d] + k);
                        points.emplace_back(p, axis);
                    }
                }
    return points;
}

struct VolumeCase {
    const char* name;
    std::function<void(VolumeObject&)> make;
    int lo, hi;  // cells checked on every axis
};

TEST(NeighbourBlocks, NormalsEqualEdgeSamplingThroughTheVolume) {
    std::mt19937 noise(11);
    // The edge-sampling source of simplified meshing: a larger sphere round the cells below.
    VolumeObject source;
    surftest::MakeSphere(source, 8, 11, -1, 2);
    const VolumeCase cases[] = {
        {"sphere across the origin", [](VolumeObject& v) { surftest::MakeSphere(v, 0.5f, 9.3f, -2, 1); }, -2, 1},
        {"uniform cells compacted away",
         [](VolumeObject& v) {
             surftest::MakeSphere(v, 12.2f, 7.1f, 0, 3);
             for (int z = 0; z <= 3; ++z)
                 for (int y = 0; y <= 3; ++y)
                     for (int x = 0; x <= 3; ++x) v.GetCell(x, y, z, false, false, false)->Compact(true, false);
         },
         0, 3},
        {"uniform cells of uneven densities",
         [](VolumeObject& v) {
             surftest::FillCells(v, 0, 2, [](int x, int, int z) {
                 return static_cast<unsigned short>(z + (x > 11 ? 1 : 0) < 12 ? 40123 : 20011);
             });
             for (int z = 0; z <= 2; ++z)
                 for (int y = 0; y <= 2; ++y)
                     for (int x = 0; x <= 2; ++x) v.GetCell(x, y, z, false, false, false)->Compact(true, false);
         },
         0, 2},
        {"cut by the end of the volume", [](VolumeObject& v) { surftest::MakeSphere(v, 8, 13, 0, 1); }, 0, 1},
        {"overlaps that disagree",
         [&](VolumeObject& v) {
             surftest::FillCells(v, -1, 1, [&](int, int, int) { return static_cast<unsigned short>(30000 + noise() % 6000); });
         },
         -1, 1},
        {"a block of another size among explicit ones",
         [](VolumeObject& v) {
             surftest::MakeSphere(v, 11.3f, 9.2f, 0, 2);
             v.GetCell(2, 1, 1, false, false, false)->Edge = 5;
         },
         0, 2},
        {"cells the volume lacks taken from its source",
         [&](VolumeObject& v) {
             surftest::MakeSphere(v, 8, 9, 0, 1);
             v.Fallback = &source;
         },
         0, 1},
    };
    for (const VolumeCase& vc : cases) {
        VolumeObject v;
        vc.make(v);
        std::mt19937 random(5);
        int checked = 0;
        for (int z = vc.lo; z <= vc.hi; ++z)
            for (int y = vc.lo; y <= vc.hi; ++y)
                for (int x = vc.lo; x <= vc.hi; ++x) {
                    const int c[3] = {x, y, z};
                    const NeighbourBlocks around(v, c);
                    for (const auto& [p, axis] : EdgePoints(c, random)) {
                        const cVec3 want = Reference(v, p, axis), got = around.EdgeVertexNormal(p, axis);
                        ASSERT_TRUE(SameBits(got, want)) << vc.name << " cell " << x << " " << y << " " << z << " at "
                                                         << p.x << " " << p.y << " " << p.z << " axis " << axis;
                        ++checked;
                    }
                }
        EXPECT_GT(checked, 0) << vc.name;
    }
}

TEST(NeighbourBlocks, PointsBeyondTheCellAskTheVolume) {
    VolumeObject v;
    surftest::MakeSphere(v, 12, 10, 0, 3);
    const int c[3] = {1, 1, 1};
    const NeighbourBlocks around(v, c);
    // Two cells away from cell 1 the blocks at hand end; the volume still has them.
    for (const cVec3& p : {cVec3(25.5f, 12, 12), cVec3(12, 4, 25.25f), cVec3(-0.5f, 12, 12)}) {
        const int axis = p.x != std::floor(p.x) ? 0 : 2;
        EXPECT_TRUE(SameBits(around.EdgeVertexNormal(p, axis), Reference(v, p, axis))) << p.x << " " << p.z;
    }
}

} // namespace
