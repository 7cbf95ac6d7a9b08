// The sphere, box and ellipsoid written into a volume: the sphere's ball for each operation
// code, the box's and the ellipsoid's meshes and placements handed to the model merge, and the
// ellipsoid's generated ball at its two resolutions.
#include "MC/primitives/CubPrim.h"
#include "MC/primitives/CylinderPrims.h"
#include "MC/primitives/PrimitiveHooks.h"
#include "MC/primitives/SpherePrim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MC/primitives/PrimLib.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/cMeshConatainer.h"
#include "tests/MC/primitives/OrthoViewFixture.h"
#include "tests/MC/sculpt/SculptFixture.h"

using comms::cMat4;
using comms::cVec3;

namespace {

// One merge handed to the voxelizer.
struct Merge {
    // Borrowed from the shape or the preset library; the tests compare it and never free it.
    comms::cMeshConatainer* mesh = nullptr;
    cMat4 m = cMat4::Identity;
    // An op of -1 with no calls means that nothing has been merged yet.
    int op = -1, calls = 0;
};
// The hook that fills this record captures nothing and so cannot reach the fixture; a static
// serves instead, and SetUp clears it because it outlives each test.
Merge& Last() {
    static Merge merge;
    return merge;
}

// Shapes that merge a mesh are seen through the recorded hook call, with no voxels written; the
// sphere writes its ball into m_Volume, where At reads it back.
class ShapeCreation : public ShippedMeshesTest {
protected:
    void SetUp() override {
        ShippedMeshesTest::SetUp();
        Last() = Merge{};
        PrimitiveHooks::MergeModelSymm = [](VolumeObject&, comms::cMeshConatainer* mesh, const cMat4& m, int op, bool,
                                            bool, int, int) {
            Last().mesh = mesh;
            Last().m = m;
            Last().op = op;
            ++Last().calls;
        };
        // Creation needs a current volume besides the one passed in; without it the box merges
        // nothing.
        CurVObj = &m_Volume;
    }
    void TearDown() override {
        // The current volume and the hook are global, so they are cleared before m_Volume is
        // destroyed and the next test starts.
        CurVObj = nullptr;
        PrimitiveHooks::MergeModelSymm = nullptr;
        ShippedMeshesTest::TearDown();
    }
    // The density of voxel (x, y, z).
    unsigned short At(int x, int y, int z) {
        // Cells span 8 voxels a side but are stored with 9 samples a side, hence the steps of 1, 9
        // and 81. Voxel (32, 32, 27) is in cell (4, 4, 3) at index 81 * 3 = 243. Coordinates must
        // not be negative, as integer division rounds towards zero. A snapshot is taken on each
        // call, so a read after a change is current.
        const auto cells = sculpttest::Snapshot(m_Volume);
        const auto it = cells.find(sculpttest::Key{x / 8, y / 8, z / 8});
        // A cell that is not in the volume counts as empty, which is what the first case relies on
        // outside the ball.
        if (it == cells.end()) return 0;
        return it->second[size_t(x % 8 + 9 * (y % 8) + 81 * (z % 8))];
    }
    VolumeObject m_Volume;
};

// Takes its point by value because TransformCoordinate works in place.
cVec3 Moved(cVec3 p, const cMat4& m) {
    p.TransformCoordinate(m);
    return p;
}

} // namespace

TEST_F(ShapeCreation, TheSphereAddsSubtractsOrIntersectsItsBall) {
    struct Case {
        const char* what;
        int op;
        bool full;  // the volume starts full around the ball
        unsigned short inside, outside;
    } cases[] = {{"add into nothing", 0, false, 65535, 0},
                 {"subtract from a full block", 1, true, 0, 65535},
                 {"intersect with a full block", 2, true, 65535, 0}};
    for (const Case& c : cases) {
        m_Volume.Clear();
        // The full block has to reach past the ball: the outside probe at z = 44 lies in cell 5
        // and must still be full after the subtraction.
        if (c.full) sculpttest::FillCells(m_Volume, 2, 5, [](int, int, int) { return 65535; });
        SpherePrim sphere;
        sphere.Placer.Pos = cVec3(32, 32, 32);
        sphere.Placer.Radius = 8;
        sphere.CreateObject(&m_Volume, c.op);
        EXPECT_EQ(At(32, 32, 32), c.inside) << c.what;
        // With a radius of 8, the probes 5 and 12 from the centre lie well off the surface, where
        // densities in between would blur the result.
        EXPECT_EQ(At(32, 32, 27), c.inside) << c.what << ": 5 from the centre";
        EXPECT_EQ(At(32, 32, 44), c.outside) << c.what << ": 12 from the centre";
    }
}

TEST_F(ShapeCreation, TheBoxAndTheEllipsoidHandTheirPlacedMeshesToTheMerge) {
    CubPrim box;
    box.Placer.Position = cVec3(5, 6, 7);
    // The sizes are half extents along the box's own axes. With A along y, B along -x and C along
    // z, the unit corner (1, 1, 1) goes 10 up y, 20 down x and 30 up z from (5, 6, 7), to (-15,
    // 16, 37).
    box.Placer.Sizes = cVec3(10, 20, 30);
    box.Placer.Axes[0] = cVec3::AxisY;
    box.Placer.Axes[1] = cVec3::AxisNegX;
    box.CreateObject(&m_Volume, 2);
    ASSERT_EQ(Last().calls, 1);
    // The double slash matters: the library keys its entries by exact path, so another spelling
    // would give another mesh and the pointers would differ.
    EXPECT_EQ(Last().mesh, GetPrim("ToolsPresets//Cube2.obj", false)->Mesh);
    EXPECT_NE(Last().mesh, nullptr) << "the shipped box mesh";
    EXPECT_EQ(Last().op, 2);
    const cVec3 corner = Moved(cVec3(1, 1, 1), Last().m);
    EXPECT_NEAR(corner.x, 5 - 20, 1e-4);
    EXPECT_NEAR(corner.y, 6 + 10, 1e-4);
    EXPECT_NEAR(corner.z, 7 + 30, 1e-4);

    EllipsePrim ellipse;
    ellipse.Placer.Sizes = cVec3(10, 5, 8);
    ellipse.CreateObject(&m_Volume, 0);
    ASSERT_EQ(Last().calls, 2);
    ASSERT_EQ(Last().mesh, ellipse.PreviewMesh);
    // 41 meridians (four per unit of the larger of the A and C semi-axes) of 12 points (two
    // rings per unit of the B semi-axis).
    EXPECT_EQ(ellipse.PreviewMesh->Positions.Count(), 41 * 12);
    // 12 points on a meridian leave 11 bands, and the 41 meridians close into a ring, giving 41 *
    // 11 faces.
    EXPECT_EQ(ellipse.PreviewMesh->GetPolyCount(), 41 * 11);
    // The ball stays at unit radius; the semi-axes set its resolution here, not its shape.
    for (int i = 0; i < ellipse.PreviewMesh->Positions.Count(); i++)
        EXPECT_NEAR(ellipse.PreviewMesh->Positions[i].Length(), 1, 1e-5);

    CurVObj = nullptr;
    box.CreateObject(&m_Volume, 0);
    EXPECT_EQ(Last().calls, 2) << "nothing without a current volume";
}

TEST_F(ShapeCreation, TheEllipsoidsPreviewKeepsItsResolutionWhateverTheSizes) {
    EllipsePrim ellipse;
    ellipse.Placer.Sizes = cVec3(3, 4, 5);
    // False asks for the preview, built as if each semi-axis were 32: 4 * 32 + 1 = 129 meridians
    // of 2 * 32 + 2 = 66 points. Its resolution does not depend on the sizes, so a resize keeps
    // the same mesh.
    ellipse.UpdateMesh(false);
    comms::cMeshConatainer* preview = ellipse.PreviewMesh;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Positions.Count(), 129 * 66) << "the resolution of a 32-unit ellipsoid";
    ellipse.Placer.Sizes = cVec3(9, 9, 9);
    ellipse.UpdateMesh(false);
    EXPECT_EQ(ellipse.PreviewMesh, preview) << "not rebuilt";
    ellipse.Placer.Sizes = cVec3(0, 0, 0);
    // True builds from the actual sizes. Zero sizes leave a mesh with no points rather than a null
    // pointer, and CreateObject must not hand that to the merge.
    ellipse.UpdateMesh(true);
    EXPECT_EQ(ellipse.PreviewMesh->Positions.Count(), 0) << "a box of no size gives no ball";
    ellipse.CreateObject(&m_Volume, 0);
    EXPECT_EQ(Last().calls, 0) << "and creates nothing";
}

TEST_F(ShapeCreation, TubesAndGearsBuildTheirRingsAndMergeSlightlyThinner) {
    TubePrim tube;
    tube.Placer.SetParams(cVec3::Zero, cVec3(0, 100, 0), 40, 10, 1, 1);
    tube.UpdateMesh();
    ASSERT_NE(tube.PreviewMesh, nullptr);
    // 8 * 40 + 1 = 321 segments with four points each.
    EXPECT_EQ(tube.PreviewMesh->Positions.Count(), 321 * 4) << "eight segments per unit of the larger radius";
    EXPECT_EQ(tube.PreviewMesh->GetPolyCount(), 321 * 4);
    // The segment count hangs on the larger radius, so changing the smaller one from 10 to 20
    // keeps the mesh.
    comms::cMeshConatainer* built = tube.PreviewMesh;
    tube.Placer.SetParams(cVec3::Zero, cVec3(0, 100, 0), 40, 20, 1, 1);
    tube.UpdateMesh();
    EXPECT_EQ(tube.PreviewMesh, built) << "the larger radius did not change";
    tube.CreateObject(&m_Volume, 1);
    ASSERT_EQ(Last().calls, 1);
    EXPECT_EQ(Last().op, 1);
    // (1, -1, 0) is on the rim of the first end, so it lands at that end's radius, 40 less 0.01.
    // The placer must show 40 again afterwards, or repeated merges would shrink the shape.
    const cVec3 rim = Moved(cVec3(1, -1, 0), Last().m);
    EXPECT_NEAR(std::hypot(rim.x, rim.z), 39.99, 1e-3) << "merged a hundredth inside the preview";
    EXPECT_FLOAT_EQ(tube.Placer.Radius1, 40) << "the radii are given back";

    GearPrim gear;
    gear.UpdateMesh();
    ASSERT_NE(gear.PreviewMesh, nullptr);
    EXPECT_EQ(gear.PreviewMesh->Positions.Count(), 64 * 4) << "64 outline points";
    EXPECT_EQ(gear.PreviewMesh->GetPolyCount(), 256);
    int pulledIn = 0;
    // The first of the four points of each outline point lies one unit off the middle plane, so a
    // radius of 0.9 shows as a length of √(0.81 + 1), about 1.345, against √2 at the full radius.
    for (int i = 0; i < 64; i++) pulledIn += std::fabs(gear.PreviewMesh->Positions[4 * i].Length() - std::sqrt(0.81f + 1)) < 1e-4 ? 1 : 0;
    EXPECT_EQ(pulledIn, 32) << "every other pair lies 0.1 inside";

    NGonPrim hexagon;
    hexagon.UpdateMesh();
    ASSERT_NE(hexagon.PreviewMesh, nullptr);
    EXPECT_EQ(hexagon.PreviewMesh->Positions.Count(), 6 * 4);
    // Point 4 starts the second outline point, 60 degrees round from the first: cos 60° = 0.5.
    EXPECT_NEAR(hexagon.PreviewMesh->Positions[4].x, 0.5f, 1e-5) << "a regular hexagon";
    gear.GearOrder = -5;
    gear.UpdateMesh();
    EXPECT_EQ(gear.PreviewMesh->Positions.Count(), 0) << "a damaged order builds nothing";
}

TEST_F(ShapeCreation, ACapsuleMergesBodyAndCapsTogetherAndRefusesCoincidentEnds) {
    // Static so that the hook, which captures nothing, can write to it.
    static int pieces = 0;
    // The capsule goes through the list hook in one call, unlike the single-mesh shapes: a body
    // and two caps make 3 pieces.
    PrimitiveHooks::MergeModelsSymm = [](VolumeObject&, comms::cList<MergeQueueElement>& list, int, bool, bool, int,
                                         int) { pieces = list.Count(); };
    CapsulePrim capsule;
    capsule.CreateObject(&m_Volume, 0);
    EXPECT_EQ(pieces, 3);
    pieces = 0;
    // Written straight to the field because SetParams would refuse coincident ends; CreateObject
    // therefore has to check for itself.
    capsule.Placer.Pos2 = capsule.Placer.Pos1;  // as a loaded record may leave it
    capsule.CreateObject(&m_Volume, 0);
    EXPECT_EQ(pieces, 0) << "coincident ends create nothing";
    // The fixture clears the single-mesh hook alone, so this one is cleared here.
    PrimitiveHooks::MergeModelsSymm = nullptr;

    CylinderPrim cylinder;
    cylinder.CreateObject(&m_Volume, 0);
    EXPECT_EQ(Last().mesh, GetPrim("ToolsPresets//Cylinder2.obj", true)->Mesh);
    EXPECT_NE(Last().mesh, nullptr);
}
