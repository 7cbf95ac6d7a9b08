// Booleans of closed meshes: what is kept, closedness and volume of the result, the retries after
// a degenerate contact, and the limits of the working lists.
#include "tests/tools/geometry/boolean/BoolFixtures.h"

#include "framework/platform/cLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using booltest::Box;
using booltest::Closed;
using booltest::Volume;
using meshtest::TriCount;

class Boolean : public booltest::UserFolderTest {
protected:
    std::vector<dVector> Positions(BasicMesh& m) {
        std::vector<dVector> out;
        ForEachSlot(m.Verts, [&](int, unsigned int, const BasicVertex& v) { out.push_back(v.Pos); });
        return out;
    }
    bool Moved(const std::vector<dVector>& before, BasicMesh& m) {
        const std::vector<dVector> now = Positions(m);
        for (std::size_t i = 0; i < now.size(); ++i) {
            if ((now[i] - before[i]).Length() > 0) return true;
        }
        return false;
    }
};

TEST_F(Boolean, DisjointMeshesAreBothKeptWhole) {
    BasicMesh a, b, out;
    Box(a, 128, dVector(0, 0, 0));
    Box(b, 128, dVector(300.3, 10.1, 20.2));
    out.boolean(a, b, false);
    EXPECT_EQ(TriCount(out), 24);
    EXPECT_EQ(meshtest::Count(out), 16);
    EXPECT_TRUE(Closed(out));
    EXPECT_NEAR(Volume(out), 2 * 128.0 * 128 * 128, 1e-3);
}

// Cubes of 128 overlapping by half along x, the second moved by the given offset.
struct OverlapCase {
    const char* name;
    dVector shift;   // of the second cube, before scaling by 128
    double tolerance;   // relative, of the volumes
};

TEST_F(Boolean, OverlappingCubesGiveTheirIntersectionAndWithInversionsTheirUnion) {
    const OverlapCase cases[] = {
        // Integer corners after scaling: the cut is exact.
        {"on the integer lattice", dVector(0.5, 0.125, 0.25), 1e-6},
        // The cut lines lie on the faces as rounded to whole units while the corners keep their
        // places: the faces of the result move by up to half a unit, about 0.5 % of this box.
        {"off the lattice", dVector(0.5, 0.13, 0.27), 1e-2},
    };
    for (const OverlapCase& k : cases) {
        SCOPED_TRACE(k.name);
        const dVector lo = k.shift * 128;
        const double box = (128 - lo.X) * (128 - lo.Y) * (128 - lo.Z);
        {
            BasicMesh a, b, out;
            Box(a, 128, dVector(0, 0, 0));
            Box(b, 128, lo);
            const std::vector<dVector> before = Positions(b);
            out.boolean(a, b, false);
            EXPECT_FALSE(Moved(before, b)) << "no contact was degenerate";
            EXPECT_TRUE(Closed(out));
            EXPECT_NEAR(Volume(out), box, box * k.tolerance);
            // Nothing of the result lies outside the intersection box.
            for (const dVector& p : Positions(out)) {
                EXPECT_GE(p.X, lo.X - 0.5);
                EXPECT_GE(p.Y, lo.Y - 0.5);
                EXPECT_GE(p.Z, lo.Z - 0.5);
                EXPECT_LE(std::max({p.X, p.Y, p.Z}), 128.5);
            }
        }
        {
            BasicMesh a, b, out;
            Box(a, 128, dVector(0, 0, 0));
            Box(b, 128, lo);
            booltest::Union(out, a, b);
            const double both = 2 * 128.0 * 128 * 128 - box;
            EXPECT_TRUE(Closed(out));
            EXPECT_NEAR(Volume(out), both, both * k.tolerance);
        }
    }
}

// Two spheres of 2000 triangles, large enough that the integer cut resolves their triangles, the
// second's axis tilted so that no two rings of vertices share a plane. Some local triangulations
// of these cuts have a sliver between a cut line and a corner that a single growth leaves open.
void CrossingSpheres(BasicMesh& a, BasicMesh& b, double tilt) {
    booltest::Sphere(a, dVector(0, 0, 0), 1024, 50, 21);
    booltest::Sphere(b, dVector(570.3, 325.7, 191.9), 896, 50, 21, tilt);
}

TEST_F(Boolean, CrossingSpheresGiveClosedUnionAndIntersectionThatAddUp) {
    for (double tilt : {0.37, 0.61}) {
        SCOPED_TRACE(tilt);
        BasicMesh a, b;
        CrossingSpheres(a, b, tilt);
        ASSERT_EQ(TriCount(a), 2000);
        const double va = Volume(a), vb = Volume(b);
        BasicMesh inter, uni;
        {
            BasicMesh a1, b1;
            CrossingSpheres(a1, b1, tilt);
            inter.boolean(a1, b1, false);
        }
        {
            BasicMesh a2, b2;
            CrossingSpheres(a2, b2, tilt);
            booltest::Union(uni, a2, b2);
        }
        EXPECT_TRUE(Closed(inter));
        EXPECT_TRUE(Closed(uni));
        const double vi = Volume(inter), vu = Volume(uni);
        EXPECT_GT(vi, 0.1 * vb);
        EXPECT_LT(vi, vb);
        EXPECT_GT(vu, va);
        EXPECT_NEAR(vi + vu, va + vb, 1e-3 * (va + vb));
    }
}

TEST_F(Boolean, TouchingAlongAnEdgeIsRetriedOnAJitteredCopy) {
    BasicMesh a, b;
    Box(a, 128, dVector(0, 0, 0));
    Box(b, 128, dVector(128, 128, 0));
    {
        // The first attempt meets the shared edge and leaves nothing behind.
        bool_struct bs;
        bs.A = &a, bs.B = &b;
        EXPECT_FALSE(bs.do_boolean());
        EXPECT_EQ(TriCount(bs.Result), 0);
        EXPECT_EQ(TriCount(bs.Work), 0);
        EXPECT_EQ(bs.Points.Blocks.NValues * 512 - bs.Points.FreeNodes.NValues, 0);
        EXPECT_FALSE(BoolState()._isCriticalSituation);
    }
    const std::vector<dVector> before = Positions(b);
    BasicMesh out;
    out.boolean(a, b, false);
    EXPECT_TRUE(Moved(before, b));
    // Jittered, the cubes either part or overlap a little: the result is closed either way.
    EXPECT_TRUE(TriCount(out) == 0 || Closed(out));
}

TEST_F(Boolean, FourDegenerateAttemptsLeaveAnEmptyResult) {
    // So far from the origin the rounding to 32-bit floats swallows any jitter, so every attempt
    // meets the same shared edge.
    const double far = 1 << 30;
    BasicMesh a, b, out;
    Box(a, 128, dVector(far, far, far));
    Box(b, 128, dVector(far + 128, far + 128, far));
    const std::vector<dVector> before = Positions(b);
    out.boolean(a, b, false);
    EXPECT_TRUE(Moved(before, b));
    EXPECT_EQ(TriCount(out), 0);
    EXPECT_EQ(meshtest::Count(out), 0);
}

// A 12-triangle box against a 1,520-triangle sphere that crosses the box's top within one of its
// triangles: the sphere's edges pierce that triangle more often than one local triangulation
// holds. Nothing is made, and b is not moved, since moving it cannot make the cut any coarser.
TEST_F(Boolean, ACutBeyondALocalTriangulationMakesNothingAndMovesNeitherMesh) {
    BasicMesh a, b, out;
    Box(a, 128, dVector(0, 0, 0));
    booltest::Sphere(b, dVector(32.31, 89.77, 120.61), 19.2, 40, 20);
    ASSERT_EQ(TriCount(a), 12);
    ASSERT_EQ(TriCount(b), 1520);
    const std::vector<dVector> beforeA = Positions(a), beforeB = Positions(b);
    const std::size_t logged = std::string(comms::cLog::GetLog()->ToCharPtr()).size();
    EXPECT_FALSE(out.boolean(a, b, false));
    EXPECT_EQ(TriCount(out), 0);
    EXPECT_FALSE(Moved(beforeA, a));
    EXPECT_FALSE(Moved(beforeB, b));
    const std::string log = std::string(comms::cLog::GetLog()->ToCharPtr()).substr(logged);
    EXPECT_NE(log.find("local triangulation"), std::string::npos) << log;
}

TEST_F(Boolean, MeshesTooLargeForExactProductsAreRefused) {
    BasicMesh a, b, out;
    Box(a, 1 << 20, dVector(0, 0, 0));
    Box(b, 1 << 20, dVector(300000.3, 100000.1, 200000.2));
    out.boolean(a, b, false);
    EXPECT_EQ(TriCount(out), 0);
}

} // namespace
