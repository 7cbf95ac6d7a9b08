// Strokes end to end through the surfaces they work on: a slice across the whole screen width of
// a marching-cubes sphere gives one closed curve round it, and a 3 x 3 net drawn on a paint-mesh
// sphere becomes 4 quads that leave as an OBJ file holding them on the surface.
#include "StrokeFixtures.h"

#include "MC/picking/ABOcTree.h"
#include "MC/picking/PickingInstall.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/SceneLayers.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <unistd.h>

using namespace retopotest;
using comms::cVec3;

namespace {

class StrokesEndToEnd : public StrokeView {
protected:
    void TearDown() override {
        RootVTree.ChildObjects.reset_class(&RootVTree.ChildObjects);
        VTree.reset_class(&VTree);
        PMS.Clear(false);
        StrokeView::TearDown();
    }
    DrawnLines set;
};

// A latitude-longitude sphere of n x n quads and radius r round the origin in the scene mesh.
void PaintSphere(int n, float r) {
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const float lat = 3.14159265f * (float(j) / float(n) - 0.5f), lon = 6.2831853f * float(i) / float(n);
            const cVec3 d(std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat));
            PMS.AddVertexPos(d * r);
            PMS.AddVertexN(d);
            VertexUV c{};
            c.PosIndex = c.NormalIndex = j * (n + 1) + i;
            PMS.AddVertexUV(&c);
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const unsigned f = unsigned(j * n + i), v0 = unsigned(j * (n + 1) + i);
            for (unsigned c : {v0, v0 + 1, v0 + unsigned(n) + 2, v0 + unsigned(n) + 1, v0}) PMS.AddFaceVertex(f, c);
            PMS.Faces[int(f)].Visible = true;
            PMS.FinalizeFace(f);
        }
    PMS.PutFacesInCells();
    PMS.CreateOcScan();
}

} // namespace

TEST_F(StrokesEndToEnd, ASliceAcrossTheScreenCutsOneClosedCurveRoundAVoxelSphere) {
    InstallPickingHooks();
    VolumeObject* v = voltest::NewVolume("sphere");
    surftest::MakeSphere(*v, 32, 20, 0, 7);
    v->UpdateMesh(false);
    voltest::NewLayer(&RootVTree, v);
    ABOcTree* tree = GetOcTree(*v);
    ASSERT_NE(tree, nullptr);
    v->OcTreeRebuild = true;
    tree->Update(v);
    // The screen row of world y = 32.3, from edge to edge; then the row of the lattice plane
    // y = 32 itself, where surface vertices lie exactly on the line.
    for (float y : {32.3f, 32.0f}) {
        set.Clear();
        set.AddSlice(0, 400 - y, 800, 400 - y);
        ASSERT_EQ(set.Strokes.NValues, 1) << y;
        OneDrawnStroke& c = *set.Strokes[0];
        EXPECT_TRUE(c.Closed) << y;
        EXPECT_TRUE(c.Finished);
        ASSERT_GT(c.Points.NValues, 40);
        for (int i = 0; i < c.Points.NValues; ++i) {
            const cVec3& p = c.Points[i].Pos;
            EXPECT_NEAR(p.y, y, 0.01f) << i;
            EXPECT_NEAR(cVec3::Distance(p, cVec3(32, 32, 32)), 20, 1.0f) << i;
        }
    }
}

TEST_F(StrokesEndToEnd, ANetOnAPaintSphereBecomesFourQuadsSavedAsOBJOnTheSurface) {
    PaintSphere(96, 10);
    ToolScope tool;
    ClusteredMesh mesh;
    tool.mesh = &mesh;
    RetopoToolState::AutoSnap = true;
    // Three curves along x and three along y over the cap facing +z, drawn looking down -z.
    for (int axis = 0; axis < 2; ++axis)
        for (int i = -1; i <= 1; ++i) {
            auto* c = new OneDrawnStroke;
            for (int k = 0; k <= 30; ++k) {
                const float s = -4.5f + 9.0f * float(k) / 30.0f, t = 3.0f * float(i);
                const float x = axis == 0 ? s : t, y = axis == 0 ? t : s;
                c->Knots.Add(StrokeKnot{cVec3(x, y, std::sqrt(100 - x * x - y * y)), cVec3(0, 0, -1), 0});
            }
            c->HasKnots = c->Finished = true;
            set.Append(c);
            c->Update(true);
        }
    set.ApplyToMesh(&mesh);
    CommandFrame(mesh);
    EXPECT_EQ(FaceCount(mesh, 4), 4);
    comms::cMeshConatainer out;
    mesh.VisToMesh(&out, 0, "retopo");
    const std::string pattern = MakeTempFolder("strokenet");
    ASSERT_FALSE(pattern.empty());
    const std::string path = std::string(pattern) + "/net.obj";
    comms::cMeshIO::Init();
    ASSERT_TRUE(comms::cMeshIO::SaveMesh(out, path.c_str()));
    comms::cMeshConatainer* back = comms::cMeshIO::LoadMesh(path.c_str());
    std::system(("rm -rf " + std::string(pattern)).c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetPolyCount(), 4);
    EXPECT_EQ(back->Positions.Count(), 9);
    for (int i = 0; i < back->Raw.Count();) {
        const int corners = back->Raw[i][0];
        EXPECT_EQ(corners, 4);
        i += corners + 1;
    }
    for (int i = 0; i < back->Positions.Count(); ++i) {
        cVec3 p = back->Positions[i];
        EXPECT_LT(PMS.FindClosestPointOnMesh(p), 1e-3f) << i;
    }
    delete back;
}
