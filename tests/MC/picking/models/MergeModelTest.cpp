// Polygon models into volumes: the handling of negative objects, separate layers, symmetry
// copies, shells, the many-model merge and the projected areas.
#include "ModelFixture.h"

#include "MC/picking/MeshMerger.h"
#include "MC/picking/models/ModelMerge.h"
#include "MC/sculpt/VoxelSculptToolState.h"

namespace {

using namespace modeltest;
using pickingtest::Box;
using V3 = comms::cVec3;

class MergeModel : public OneVolumeModelScene {};

// A body with a hole object that pokes out of its top, over a volume that already holds a
// block inside the hole but outside the body: the order of the merges shows in three voxels.
TEST_F(MergeModel, NegativeObjectsAreIgnoredCutFirstOrCutAfterByTheNegativeHandling) {
    struct Case {
        int negatives;
        bool centre, prefilled, corner;
    };
    const Case cases[] = {
        {0, true, true, true},    // the hole is ignored
        {1, true, false, true},   // the hole is cut from what was there, then the body added
        {2, false, false, true},  // the body is added, then the hole cut through it
        {7, false, true, false},  // any other value merges nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.negatives);
        v->Clear();
        comms::cMeshConatainer block;
        AddObject(block, "Block", Box(V3(12, 12, 30), V3(20, 20, 34)));
        v->MergeModel(&block, MM_ADD, false, false, false, 0, -1);
        ASSERT_TRUE(Inside(*v, 16, 16, 32));

        comms::cMeshConatainer model;
        AddObject(model, "Body", Box(V3(4, 4, 4), V3(28, 28, 28)));
        AddObject(model, "X_NEGATIVE", Box(V3(12, 12, 12), V3(20, 20, 36)));
        v->MergeModel(&model, MM_ADD, false, false, false, c.negatives, -1);
        EXPECT_EQ(Inside(*v, 16, 16, 16), c.centre);
        EXPECT_EQ(Inside(*v, 16, 16, 32), c.prefilled);
        EXPECT_EQ(Inside(*v, 6, 6, 6), c.corner);
        EXPECT_FALSE(Inside(*v, 2, 2, 2));
    }
}

TEST_F(MergeModel, TheMatrixFormPlacesTheModelAndGivesItsPositionsBack) {
    v->SetTransform(comms::cMat4().Scaling(0.5f));  // a voxel is half a world unit
    comms::cMeshConatainer model;
    AddObject(model, "Body", Box(V3(0, 0, 0), V3(4, 4, 4)));
    const V3 first = model.Positions[0];
    v->MergeModel(&model, comms::cMat4().Translation(2, 2, 2), false, false, false, 0, -1);
    // World 2 .. 6 is voxels 4 .. 12.
    EXPECT_TRUE(Inside(*v, 8, 8, 8));
    EXPECT_FALSE(Inside(*v, 2, 8, 8));
    EXPECT_FALSE(Inside(*v, 14, 8, 8));
    EXPECT_EQ(model.Positions[0].x, first.x);
    EXPECT_EQ(model.Positions[0].z, first.z);

    v->MergeModel(&model, comms::cMat4().Translation(2, 2, 2), true, false, false, 0, -1);
    EXPECT_FALSE(Inside(*v, 8, 8, 8));
}

TEST_F(MergeModel, SeparateObjectsGoIntoChildLayersNamedAfterThemAndNegativesMakeNone) {
    comms::cMeshConatainer model;
    AddObject(model, "Body", Box(V3(4, 4, 4), V3(20, 20, 20)));
    AddObject(model, "Hole_negative", Box(V3(8, 8, 8), V3(12, 12, 12)));
    v->MergeModel(&model, MM_ADD, false, false, true, 0, -1);
    ASSERT_EQ(layer->ChildObjects.NValues, 1);
    VoxTreeBranch* body = layer->ChildObjects[0];
    EXPECT_STREQ(body->Name.GetText(), "Body");
    ASSERT_NE(body->Volume, nullptr);
    EXPECT_TRUE(Inside(*body->Volume, 10, 10, 10));  // the hole is not cut with negatives 0
    EXPECT_EQ(CountInside(*v, 0, 24), 0);
    EXPECT_EQ(CurVObj, v);

    // A second merge reuses the child of that name.
    v->MergeModel(&model, MM_ADD, false, false, true, 0, -1);
    EXPECT_EQ(layer->ChildObjects.NValues, 1);

    // With negatives 1 the hole is cut from this volume before the body goes into its layer.
    comms::cMeshConatainer block;
    AddObject(block, "Block", Box(V3(8, 8, 8), V3(12, 12, 12)));
    v->MergeModel(&block, MM_ADD, false, false, false, 0, -1);
    ASSERT_TRUE(Inside(*v, 10, 10, 10));
    v->MergeModel(&model, MM_ADD, false, false, true, 1, -1);
    EXPECT_FALSE(Inside(*v, 10, 10, 10));
    EXPECT_EQ(layer->ChildObjects.NValues, 1);
}

TEST_F(MergeModel, SeparateMergeWithoutAnOwningLayerChangesNothing) {
    VolumeObject* loose = NewVolume("Loose");
    comms::cMeshConatainer model;
    AddObject(model, "Body", Box(V3(4, 4, 4), V3(20, 20, 20)));
    loose->MergeModel(&model, MM_ADD, false, false, true, 0, -1);
    EXPECT_EQ(loose->GetCellCount(), 0);
    EXPECT_EQ(CurVObj, v);
}

TEST_F(MergeModel, CutThroughVolumesCutsNegativesFromEveryLayerBelow) {
    VolumeObject* below = NewVolume("Below");
    NewLayer(layer, below);
    comms::cMeshConatainer block;
    AddObject(block, "Block", Box(V3(8, 8, 8), V3(12, 12, 12)));
    v->MergeModel(&block, MM_ADD, false, false, false, 0, -1);
    below->MergeModel(&block, MM_ADD, false, false, false, 0, -1);

    comms::cMeshConatainer model;
    AddObject(model, "Body", Box(V3(30, 30, 30), V3(40, 40, 40)));
    AddObject(model, "Hole_negative", Box(V3(6, 6, 6), V3(14, 14, 14)));
    VoxelSculptToolState::CutThroughVolumes = true;
    v->MergeModel(&model, MM_ADD, false, false, true, 1, -1);
    VoxelSculptToolState::CutThroughVolumes = false;
    EXPECT_FALSE(Inside(*v, 10, 10, 10));
    EXPECT_FALSE(Inside(*below, 10, 10, 10));
}

TEST_F(MergeModel, SymmetryMergesAMirroredCopyAndRestoresTheModel) {
    PenFrameState::SymmetryMask = 1;
    PenFrameState::SymmCenter = V3(16, 0, 0);
    comms::cMeshConatainer model;
    AddObject(model, "Body", Box(V3(4, 4, 4), V3(12, 12, 12)));
    model.Objects[0].Transform = comms::cMat4().Translation(1, 2, 3);
    const comms::cMat4 objectTransform = model.Objects[0].Transform;
    v->MergeModelSymm(&model, comms::cMat4::Identity, MM_ADD, false, false, 0, -1);
    EXPECT_TRUE(Inside(*v, 8, 8, 8));
    EXPECT_TRUE(Inside(*v, 24, 8, 8));  // mirrored about x = 16
    EXPECT_FALSE(Inside(*v, 16, 8, 8));
    EXPECT_EQ(model.Positions[0].x, 4);
    EXPECT_TRUE(model.Objects[0].Transform == objectTransform);
}

TEST_F(MergeModel, TheManyModelMergeRunsOnceEvenForAnEmptyList) {
    comms::cMeshConatainer block;
    AddObject(block, "Block", Box(V3(4, 4, 4), V3(12, 12, 12)));
    v->MergeModel(&block, MM_ADD, false, false, false, 0, -1);
    comms::cList<MergeQueueElement> list;
    MergeQueueElement e;
    e.Mesh = &block;
    e.Matrix = comms::cMat4().Translation(20, 0, 0);
    list.Add(e);
    v->MergeModelsSymm(list, MM_ADD, false, false, 0, 0);
    EXPECT_TRUE(Inside(*v, 8, 8, 8));
    EXPECT_TRUE(Inside(*v, 28, 8, 8));
    EXPECT_EQ(block.Positions[0].x, 4);

    comms::cList<MergeQueueElement> empty;
    v->MergeModelsSymm(empty, MM_INTERSECT, false, false, 0, 0);
    EXPECT_FALSE(Inside(*v, 8, 8, 8));
    EXPECT_FALSE(Inside(*v, 28, 8, 8));
}

TEST_F(MergeModel, AShellOfAnOpenQuadIsAClosedSlabAndOfAClosedBoxAHollowBox) {
    comms::cMeshConatainer quad;
    comms::cMeshConatainer::Object o;
    o.Name = "Quad";
    quad.Objects.Add(o);
    for (const V3& p : {V3(4, 4, 16), V3(28, 4, 16), V3(28, 28, 16), V3(4, 28, 16)}) quad.Positions.Add(p);
    AddPolygon(quad, {0, 1, 2, 3}, 0);
    v->MergeModelShell(&quad, comms::cMat4::Identity, MM_ADD, 2, 2, false, 0, -1);
    EXPECT_TRUE(Inside(*v, 16, 16, 16));
    EXPECT_TRUE(Inside(*v, 16, 16, 15));
    EXPECT_TRUE(Inside(*v, 16, 16, 17));
    EXPECT_FALSE(Inside(*v, 16, 16, 20));
    EXPECT_FALSE(Inside(*v, 16, 16, 12));
    EXPECT_FALSE(Inside(*v, 31, 16, 16));  // the walls close the slab at the quad's border

    v->Clear();
    // Shared corners make every side occur twice: no walls.
    comms::cMeshConatainer welded;
    welded.Objects.Add(o);
    for (int i = 0; i < 8; ++i) welded.Positions.Add(V3((i & 1) ? 28.f : 4.f, (i & 2) ? 28.f : 4.f, (i & 4) ? 28.f : 4.f));
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) AddPolygon(welded, {f[0], f[1], f[2], f[3]}, 0);
    v->MergeModelShell(&welded, comms::cMat4::Identity, MM_ADD, 2, 2, false, 0, -1);
    EXPECT_TRUE(Inside(*v, 16, 16, 4));
    EXPECT_TRUE(Inside(*v, 4, 16, 16));
    EXPECT_FALSE(Inside(*v, 16, 16, 16));  // hollow
    EXPECT_FALSE(Inside(*v, 16, 16, 0));
}

TEST(ProjectedAreas, AreSummedPerAxisPlane) {
    struct Case {
        std::vector<V3> corners;
        V3 expected;
    };
    const Case cases[] = {
        {{V3(0, 0, 0), V3(1, 0, 0), V3(0, 1, 0)}, V3(0, 0, 0.5f)},
        {{V3(0, 0, 0), V3(0, 1, 0), V3(1, 0, 0)}, V3(0, 0, 0.5f)},  // the winding does not matter
        {{V3(0, 0, 0), V3(2, 0, 0), V3(2, 0, 3), V3(0, 0, 3)}, V3(0, 6, 0)},
        {{V3(0, 0, 0), V3(1, 0, 0), V3(0, 1, 1)}, V3(0, 0.5f, 0.5f)},
    };
    for (const Case& c : cases) {
        comms::cMeshConatainer mesh;
        std::vector<int> corners;
        for (const V3& p : c.corners) corners.push_back(mesh.Positions.Add(p));
        AddPolygon(mesh, corners, 0);
        const V3 s = CalcMeshProjSquare(mesh);
        EXPECT_FLOAT_EQ(s.x, c.expected.x);
        EXPECT_FLOAT_EQ(s.y, c.expected.y);
        EXPECT_FLOAT_EQ(s.z, c.expected.z);
    }
    comms::cMeshConatainer empty;
    const V3 none = CalcMeshProjSquare(empty);
    EXPECT_EQ(none.x + none.y + none.z, 0);
    // A polygon naming a missing position is left out.
    comms::cMeshConatainer broken;
    broken.Positions.Add(V3(0, 0, 0));
    AddPolygon(broken, {0, 5, 9}, 0);
    EXPECT_EQ(CalcMeshProjSquare(broken).z, 0);
}

} // namespace
