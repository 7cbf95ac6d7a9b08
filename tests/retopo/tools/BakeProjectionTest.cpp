// The sources and layers of a projection: an untouched voxel volume gives no voxel source and
// leaves no layer behind, the paired layers are fresh ones (a user layer named like a voxel
// layer keeps its place), and a source face below projects its distance onto the destination's texels.
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "retopo/tools/BakeProjection.h"
#include "retopo/tools/BakeTextureTool.h"
#include "tests/MC/volume/LayerTreeFixture.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "tests/paint/texels/TexelFixture.h"
#include "tests/retopo/tools/BakeFixture.h"

#include <set>
#include <string>

namespace {

// A set drops repeats, so two layers both named "Skin" count once; telling them apart takes their
// LayerID.
std::set<std::string> LayerNames(PolyMesh& m) {
    std::set<std::string> out;
    for (int i = 0; i < m.Layers.NValues; ++i) out.insert(m.Layers[i]->Name.GetText());
    return out;
}

// The scene mesh, the voxel layer table and CurVObj are globals shared between tests, so both ends
// of each test clear them.
class BakeProjection : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        PMS.Clear(false);
        ClearVolLayers();
    }
    void TearDown() override {
        ClearVolLayers();
        PMS.Clear(false);
        // A test may have pointed this at one of its volumes; it is reset before the base class
        // takes the scene down.
        CurVObj = nullptr;
        VoxelScene::TearDown();
    }
};

// Volume, volume layer and paint layer all carry the name "Skin", so a lookup by name would pick
// the user's paint layer.
TEST_F(BakeProjection, AnEmptyVolumeIsNoSourceAndLeavesNoLayerWhileTheUsersLayerStays) {
    baketest::AddMaterials(PMS, {}, 1);
    baketest::AddQuad(PMS, 0, 0, 1, 1, [](float, float) { return 0.0f; }, 0, 0, 1, 1);
    VolumeObject* skin = NewVolume("Skin");
    VoxTreeBranch* layer = NewLayer(&RootVTree, skin);
    layer->Name.Assign("Skin");
    CurVObj = skin;
    const int user = PMS.AddLayer(false, "Skin");
    const int before = PMS.Layers.NValues;

    // AskAboutScan puts its answer into the two globals checked next; the quad makes polygons the
    // source.
    AskAboutScan();
    EXPECT_FALSE(GlobalScanVoxels) << "a volume without surface is no source";
    EXPECT_TRUE(GlobalScanPolygons);

    CreateVolLayers(PMS);
    ASSERT_EQ(VolLayerCount(), 1);
    EXPECT_NE(int(VolLayer[1]), user) << "the user's layer is never taken for a voxel layer";
    EXPECT_EQ(PMS.Layers.NValues, before + 1);
    // The first call's paint layer is now out of the table but still in the mesh, which holds
    // before + 2 layers.
    CreateVolLayers(PMS);  // again: the table starts over
    EXPECT_EQ(VolLayerCount(), 1);

    // Works from the table, so it removes only the layer paired by the second call, bringing
    // before + 2 down to before + 1.
    RemoveUntouchedLayers();
    EXPECT_EQ(PMS.Layers.NValues, before + 1) << "only the paired layer of the second call went";
    bool userKept = false;
    // Compared by LayerID, since the name alone could belong to a voxel layer.
    for (int i = 0; i < PMS.Layers.NValues; ++i) userKept |= PMS.Layers[i]->LayerID == user;
    EXPECT_TRUE(userKept);
    EXPECT_EQ(LayerNames(PMS).count("Skin"), 1u);
}

// The quad would be a source by itself, as the test before shows; here the voxel surface has to
// switch it off.
TEST_F(BakeProjection, AVolumeWithSurfaceTakesPrecedenceOverThePaintMesh) {
    baketest::AddMaterials(PMS, {}, 1);
    baketest::AddQuad(PMS, 0, 0, 1, 1, [](float, float) { return 0.0f; }, 0, 0, 1, 1);
    VolumeObject* sphere = NewVolume("Sphere");
    NewLayer(&RootVTree, sphere);
    sphere->CreateSphere(comms::cVec3(16, 16, 16), 8, false, false);
    // Cells are marked before UpdateMesh so that it has them to work on; a volume left without
    // surface would not count as a source.
    ForEachCell(*sphere, [&](const tri_DWORD& k, const VolumeCell*) { sphere->MarkDirtyCell(k.x, k.y, k.z, false); });
    sphere->UpdateMesh(false);
    CurVObj = sphere;
    AskAboutScan();
    EXPECT_TRUE(GlobalScanVoxels);
    EXPECT_FALSE(GlobalScanPolygons) << "voxels alone when both are there";
}

// SetUp does not reset the two flags, and an earlier test can leave one true, so AskAboutScan has
// to set both to false itself.
TEST_F(BakeProjection, WithoutVisibleFacesOrVolumesThereIsNoSource) {
    AskAboutScan();
    EXPECT_FALSE(GlobalScanVoxels);
    EXPECT_FALSE(GlobalScanPolygons);
}

TEST_F(BakeProjection, ASourceFaceWithoutPaintBelowProjectsItsDistanceAsDepth) {
    // Source: the scene mesh, flat at z = 0 without paint of its own. Destination: a quad half a
    // unit above with its own texel store; its layer 1 receives the depth and neutral grey.
    baketest::AddMaterials(PMS, {}, 1);
    // Reaches one unit past the destination's [0, 2] square on each side, so every texel has
    // source below it.
    baketest::AddQuad(PMS, -1, -1, 3, 3, [](float, float) { return 0.0f; }, 0, 0, 1, 1);
    PMS.CalcNormals();
    texeltest::StoreMesh dst(32, 32);
    const int p[4] = {texeltest::Pos(dst.M(), 0, 0, 0.5f), texeltest::Pos(dst.M(), 2, 0, 0.5f),
                      texeltest::Pos(dst.M(), 2, 2, 0.5f), texeltest::Pos(dst.M(), 0, 2, 0.5f)};
    // These UVs are in texels, not in the unit square: 32 texels over 2 units make a texel 1/16 of
    // a unit wide.
    const comms::cVec2 uv[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
    texeltest::Quad(dst.M(), p, uv, 32, 32);
    dst.M().CurrLayer = 1;
    dst.Build();
    AskAboutScan();
    ASSERT_TRUE(GlobalScanPolygons);
    global_bk_dest_layer = 1;
    global_bk_dest_layer_color = -1;
    // The texels checked later start at depth 7, so a value left untouched cannot pass for a
    // projected one.
    for (int x : {5, 20})
        for (int y : {5, 20}) texeltest::WritePoint(dst.S(), x, y, 1).Depth = 7;
    BakeTextureTool tool;
    tool.ProjectNormals = false;
    tool.ProjectMeshOnOtherMesh(&PMS, &dst.M());
    for (int x : {5, 20})
        for (int y : {5, 20}) {
            OneLayerPoint2D* t = texeltest::PointAt(dst.S(), x, y, 1);
            // Stops here when the layer has no point at this texel, since the next checks read
            // through the pointer.
            ASSERT_NE(t, nullptr);
            EXPECT_NEAR(t->Depth, -0.5f, 1e-3f) << x << ", " << y;
            EXPECT_EQ(t->Color, 0xff808080u);
        }
    EXPECT_EQ(CurBTool, nullptr);
}

// The same distance as for texels, but stored as a vector per surface point: layer 0 holds the
// point's position, layer 1 the offset from it to the source.
TEST_F(BakeProjection, ASurfacePointAboveTheSourceGetsTheOffsetDownToItInItsSecondLayer) {
    baketest::AddMaterials(PMS, {}, 1);
    baketest::AddQuad(PMS, -1, -1, 10, 10, [](float, float) { return 0.0f; }, 0, 0, 1, 1);
    PMS.CalcNormals();
    PolyMesh dst;
    meshtest::BuildGrid(dst, 1, 1, 4);
    OneFace& face = dst.Faces[0];
    OneFaceLayer* base = dst.GetSomeLayer(0, 0, true);
    ASSERT_NE(base, nullptr);
    // The face has 4 x 4 points. The point and its layer 0 entry are raised together, because both
    // have to describe the same place at z = 0.5.
    for (int k = 0; k < 16; ++k) {
        face.Points[k].Pos.z = 0.5f;
        base->Points[k].Disp = face.Points[k].Pos;
    }
    BakeTextureTool tool;
    tool.ProjectMeshOnOtherMesh(&PMS, &dst);
    OneFaceLayer* top = dst.GetSomeLayer(0, 1, false);
    ASSERT_NE(top, nullptr);
    // A corner, an inner point and the opposite corner of the 4 x 4 grid. The source is flat, so
    // the offset runs straight down with x and y at 0.
    for (int k : {0, 5, 15}) {
        EXPECT_NEAR(top->Points[k].Disp.x, 0, 1e-4f) << k;
        EXPECT_NEAR(top->Points[k].Disp.y, 0, 1e-4f) << k;
        EXPECT_NEAR(top->Points[k].Disp.z, -0.5f, 1e-4f) << k;
    }
}

} // namespace
