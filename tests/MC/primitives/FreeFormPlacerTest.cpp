// The free-form placer on presets written by the test: lattice and surface cages with their
// handles and connectors, a dragged lattice corner, the inner radius, the symmetry lock, the
// two handle modes, and damaged preset files.
#include "MC/primitives/FreeFormPlacer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "tests/MC/primitives/OrthoViewFixture.h"
#include "tests/support/TempFolder.h"

using comms::cVec3;

namespace {

// A cube of half size 0.5 about the origin, its faces winding outwards.
const char* kCube =
    "v -0.5 -0.5 -0.5\nv 0.5 -0.5 -0.5\nv 0.5 0.5 -0.5\nv -0.5 0.5 -0.5\n"
    "v -0.5 -0.5 0.5\nv 0.5 -0.5 0.5\nv 0.5 0.5 0.5\nv -0.5 0.5 0.5\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 4 8 7 3\nf 1 5 8 4\nf 2 3 7 6\n";

// A square pyramid whose base corners lie 0.5 from the y axis.
const char* kPyramid =
    "v 0.5 0 0\nv 0 0 0.5\nv -0.5 0 0\nv 0 0 -0.5\nv 0 1 0\n"
    "f 1 2 3 4\nf 1 5 2\nf 2 5 3\nf 3 5 4\nf 4 5 1\n";

// Each test writes a small preset folder, loads it into a placer of unit sizes and drags cage
// handles by setting Captured and Pos before a call to Process. The deformed surface, the handles
// and the stored points are then compared with positions in the preset's own coordinates.
class FreeForm : public OrthoViewTest {
protected:
    void SetUp() override {
        OrthoViewTest::SetUp();
        comms::cMeshIO::Init();
    }
    // A preset folder with the given files; answers the surface's path.
    std::string Preset(const char* name, const char* surface, const char* cage, const char* params) {
        const std::string folder = m_Dir / name;
        std::filesystem::create_directories(folder);
        // A null text leaves the file out of the folder. The stream is a temporary and closes at
        // the end of the statement, so the text is on disk before the preset is loaded.
        if (surface != nullptr) std::ofstream(folder + "/Surface.obj") << surface;
        if (cage != nullptr) std::ofstream(folder + "/Cage.txt") << cage;
        if (params != nullptr) std::ofstream(folder + "/Params.txt") << params;
        // The path is returned even when no surface was written, which is how a missing surface is
        // tested.
        return folder + "/Surface.obj";
    }
    template <class T>
    static int Count(FreeFormPlacer& p) {
        int n = 0;
        // Counts by the object's real type, since Handles mixes the box's parts with cage handles
        // and connectors.
        for (int i = 0; i < p.Handles.NValues; i++) n += dynamic_cast<T*>(p.Handles[i]) != nullptr ? 1 : 0;
        return n;
    }
    // Loads the preset into a box of unit sizes, so that preset and world coordinates agree.
    static void Load(FreeFormPlacer& p, const std::string& path) {
        // Set before the mesh is assigned, so the loading already sees a box of size 1.
        p.Sizes = cVec3(1, 1, 1);
        p.AssignMesh(path.c_str());
    }
    static void Place(FreeFormPlacer& p) { p.SetParams(cVec3::Zero, cVec3::AxisX, cVec3::AxisY, cVec3::AxisZ, cVec3(1, 1, 1)); }
    TempFolder m_Dir{"morv_freeform"};
};

void ExpectNear(const cVec3& got, const cVec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}

} // namespace

TEST_F(FreeForm, ALatticeCageBendsTheSurfaceAndItsCornerFollowsExactly) {
    FreeFormPlacer p;
    Load(p, Preset("Lattice", kCube, "2 2 2", nullptr));
    ASSERT_NE(p.SurfaceMesh, nullptr);
    EXPECT_EQ(p.CageHandles.size(), 8u);
    // The 12 edges of the one cell that 2 x 2 x 2 points form.
    EXPECT_EQ(Count<ActiveLineConnector>(p), 12);
    EXPECT_EQ(Count<ActiveFaceConnector>(p), 0);
    Place(p);
    // The first index runs along x: point 1 is (0.5, -0.5, -0.5) and point 7 has the upper end on
    // all three axes.
    ExpectNear(p.CageHandles[7]->Pos, cVec3(0.5f, 0.5f, 0.5f), "the last lattice point at the far corner");
    ASSERT_NE(p.PreviewMesh, nullptr);
    EXPECT_EQ(p.PStore.NValues, 8);
    // Drag the far corner out; surface vertex 6 lies at that corner.
    p.CageHandles[7]->Captured = true;
    p.CageHandles[7]->Pos = cVec3(1, 2, 3);
    p.Process();
    // Positions count from 0, so 6 is the seventh vertex line of the cube, (0.5, 0.5, 0.5).
    ExpectNear(p.DeformedSurface->Positions[6], cVec3(1, 2, 3), "the corner vertex");
    ExpectNear(p.DeformedSurface->Positions[0], cVec3(-0.5f, -0.5f, -0.5f), "the opposite corner stays");
    ExpectNear(p.PStore[7]->Pt, cVec3(1, 2, 3), "stored");
}

TEST_F(FreeForm, WithoutACageTheSurfaceIsItsOwnCage) {
    FreeFormPlacer p;
    Load(p, Preset("Plain", kCube, nullptr, nullptr));
    EXPECT_EQ(p.CageHandles.size(), 8u);
    EXPECT_EQ(Count<ActiveFaceConnector>(p), 6);
    // Six faces with four sides each. An edge shared by two faces is counted for both, unlike the
    // 12 of the lattice.
    EXPECT_EQ(Count<ActiveLineConnector>(p), 24);
    Place(p);
    p.CageHandles[0]->Captured = true;
    p.CageHandles[0]->Pos = cVec3(-1, -1, -1);
    p.Process();
    ExpectNear(p.DeformedSurface->Positions[0], cVec3(-1, -1, -1), "the vertex is the handle");
}

TEST_F(FreeForm, TheInnerRadiusMovesPointsOnItsCircle) {
    FreeFormPlacer p;
    // The parameters are pairs of key and number; the unknown first pair must not stop the reading
    // of the second.
    Load(p, Preset("Ring", kPyramid, "2 2 2", "Other 3 InnerRadius 0.5"));
    ASSERT_TRUE(p.UseInnerRadius);
    EXPECT_FLOAT_EQ(p.InnerRadiusDef, 0.5f);
    p.InnerRadius = 0.3f;
    // Asks for the surface to be built anew with the changed radius.
    p.NeedsRebuild = true;
    Place(p);
    ExpectNear(p.DeformedSurface->Positions[0], cVec3(0.3f, 0, 0), "pulled in to 0.3");
    // The apex lies on the y axis, so there is no distance from the axis to shrink.
    ExpectNear(p.DeformedSurface->Positions[4], cVec3(0, 1, 0), "the apex stays");
    p.InnerRadius = 0;
    Place(p);
    // A radius of 0 is raised to this least value.
    EXPECT_FLOAT_EQ(p.InnerRadius, 0.001f);
}

TEST_F(FreeForm, TheSymmetryLockMirrorsADraggedPoint) {
    FreeFormPlacer p;
    Load(p, Preset("Mirror", kCube, "2 2 2", nullptr));
    Place(p);
    p.x = true;
    p.CageHandles[1]->Captured = true;  // (0.5, -0.5, -0.5)
    p.CageHandles[1]->Pos = cVec3(0.5f, -0.5f, -0.5f);
    // One step with the handle captured but not yet moved, so that the drag starts from the rest
    // position.
    p.Process();
    p.CageHandles[1]->Pos = cVec3(0.9f, -0.5f, -0.5f);
    p.Process();
    p.Process();
    // Handle 0 started at x -0.5, the mirror image of handle 1, and must land at minus 0.9.
    EXPECT_NEAR(p.CageHandles[0]->Pos.x, -0.9f, 1e-3) << "its partner across x follows";
}

TEST_F(FreeForm, TheModesShowEitherTheBoxOrTheCage) {
    FreeFormPlacer p;
    Load(p, Preset("Modes", kCube, nullptr, nullptr));
    Place(p);
    p.Process();
    EXPECT_TRUE(p.CageHandles[0]->Visible);
    EXPECT_FALSE(p.Arrows[0]->Visible) << "the box is hidden while the cage is edited";
    p.TransformAsAWhole = true;
    // The change of mode shows in the parts after the next step.
    p.Process();
    EXPECT_FALSE(p.CageHandles[0]->Visible);
    EXPECT_TRUE(p.Arrows[0]->Visible);
}

TEST_F(FreeForm, DamagedPresetsLoadWhatTheyCan) {
    struct Case {
        const char* what;
        const char* surface;
        const char* cage;
        const char* params;
        bool surfaceLoads;
        // Eight means that the cage was rejected and the cube's own vertices serve as handles.
        size_t handles;
        bool inner;
    } cases[] = {
        {"no surface", nullptr, "2 2 2", nullptr, false, 0, false},
        {"a huge cage", kCube, "100000 100000 100000", nullptr, true, 8, false},
        {"a negative cage", kCube, "-1 2 2", nullptr, true, 8, false},
        {"a short cage", kCube, "2 2", nullptr, true, 8, false},
        {"a key of 200 characters", kCube, nullptr, nullptr, true, 8, false},
    };
    // The pair after the long key is valid by itself, so an inner radius would appear if reading
    // went on past the key.
    const std::string longKey = std::string(200, 'k') + " 1 InnerRadius 0.5";
    int k = 0;
    for (const Case& c : cases) {
        FreeFormPlacer p;
        const std::string name = "Bad" + std::to_string(k++);
        // k has already been raised for the name, so 5 picks the fifth case, the long key.
        Load(p, Preset(name.c_str(), c.surface, c.cage, k == 5 ? longKey.c_str() : c.params));
        EXPECT_EQ(p.SurfaceMesh != nullptr, c.surfaceLoads) << c.what;
        EXPECT_EQ(p.CageHandles.size(), c.handles) << c.what;
        EXPECT_EQ(p.UseInnerRadius, c.inner) << c.what << ": reading stops at the long key";
        // Zero means that no lattice is in use.
        EXPECT_EQ(p.LatticeDims[0], 0) << c.what;
        // Placing and stepping must also work for the preset without a surface, which has no
        // handles at all.
        Place(p);
        p.Process();
    }
}
