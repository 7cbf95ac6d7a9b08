// Models placed as instance layers: the voxelized first placement, instances for later ones,
// the mirrored placements of symmetry and the refused placements.
#include "ModelFixture.h"

#include "MC/sculpt/VoxelSculptToolState.h"

#include <cmath>

namespace {

using namespace modeltest;
using pickingtest::Box;
using V3 = comms::cVec3;

// Places one small box model under a parent layer again and again and checks the child layers that
// result. The first placement makes a child with voxels of its own, and later ones add instances
// that share its volume. The tests also cover the density used for voxelizing, blocked and refused
// placements, mirrored copies, and negative objects cut out of the parent volume. The fixture's
// model, parent and static settings are the starting point, and individual tests change them
// before placing.
class MergeInstances : public ModelScene {
protected:
    // The base set-up has to run first, because the parent volume and layer are built in the scene
    // it prepares.
    void SetUp() override {
        ModelScene::SetUp();
        parentVolume = NewVolume("Parent");
        parent = NewLayer(&RootVTree, parentVolume);
        CurVObj = parentVolume;
        LastUsedVO = parentVolume;
        AddObject(rock, "Stone", Box(V3(-2, -2, -2), V3(2, 2, 2)));
        // The new layer's name comes from this path without folder and extension, hence "rock" in
        // the checks.
        rock.Name = "/models/rock.obj";
        VoxelSculptToolState::ExtraIntanceDensity = 2;
        VoxelSculptToolState::RespectNegativeVolumes = true;
    }
    VolumeObject* parentVolume = nullptr;
    VoxTreeBranch* parent = nullptr;
    comms::cMeshConatainer rock;
};

// Compares all 16 elements with a tolerance, as the products of scale and placement are floating
// point.
void ExpectMatrix(const comms::cMat4& actual, const comms::cMat4& expected) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], 1e-5) << "element " << i;
}

TEST_F(MergeInstances, TheFirstPlacementVoxelizesTheModelAndLaterOnesAddInstances) {
    const comms::cMat4 at = comms::cMat4().Translation(10, 20, 30);
    parent->MergeInstance(&rock, at);
    ASSERT_EQ(parent->ChildObjects.NValues, 1);
    VoxTreeBranch* model = parent->ChildObjects[0];
    EXPECT_STREQ(model->Name.GetText(), "rock");
    EXPECT_FALSE(model->Instance);
    EXPECT_STREQ(model->ExData.GetText(), "0.500000 1.000000");
    // The voxel scale applies before the placement: voxel (4, 0, 0) becomes (2, 0, 0) and lands at
    // (12, 20, 30).
    ExpectMatrix(model->GetMatrix(), comms::cMat4().Scaling(0.5f) * at);
    // Two voxels per model unit: the 4-unit box spans voxels -4 .. 4.
    ASSERT_NE(model->Volume, nullptr);
    EXPECT_TRUE(Inside(*model->Volume, 0, 0, 0));
    EXPECT_TRUE(Inside(*model->Volume, 3, 3, 3));
    EXPECT_FALSE(Inside(*model->Volume, 6, 0, 0));
    EXPECT_EQ(CurVObj, parentVolume);

    // Kept so that the instance placement below can be shown to leave the shared volume untouched.
    const int cells = model->Volume->GetCellCount();
    const comms::cMat4 later = comms::cMat4().Scaling(3.0f) * comms::cMat4().Translation(-5, 0, 0);
    parent->MergeInstance(&rock, later);
    ASSERT_EQ(parent->ChildObjects.NValues, 2);
    VoxTreeBranch* copy = parent->ChildObjects[1];
    EXPECT_STREQ(copy->Name.GetText(), "rock_inst000");
    EXPECT_TRUE(copy->Instance);
    EXPECT_EQ(copy->Volume, model->Volume);
    // The same voxel scale goes in front of the new placement: 0.5 * 3 gives 1.5, with the offset
    // still at x = -5.
    ExpectMatrix(copy->GetMatrix(), comms::cMat4().Scaling(0.5f) * later);
    EXPECT_EQ(model->Volume->GetCellCount(), cells);  // no voxels made

    parent->MergeInstance(&rock, at);
    ASSERT_EQ(parent->ChildObjects.NValues, 3);
    EXPECT_STREQ(parent->ChildObjects[1]->Name.GetText(), "rock_inst001");  // the newest first
}

TEST_F(MergeInstances, TheExtraDensityFollowsTheParentScaleAndZeroKeepsItsVoxelSize) {
    struct Case {
        float extra, parentScale;
        const char* exData;
    };
    // The first number expected is parentScale / extra, so 2 / 4 gives 0.5 just as 1 / 2 does; an
    // extra of 0 gives 1.
    const Case cases[] = {{2, 1, "0.500000 1.000000"}, {0, 1, "1.000000 1.000000"}, {4, 2, "0.500000 1.000000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exData);
        // Each case needs an empty parent, otherwise the second placement would only add an
        // instance and the child count would not be 1.
        ClearScene();
        parentVolume = NewVolume("Parent");
        parent = NewLayer(&RootVTree, parentVolume);
        parent->SetMatrix(comms::cMat4().Scaling(c.parentScale));
        VoxelSculptToolState::ExtraIntanceDensity = c.extra;
        parent->MergeInstance(&rock, comms::cMat4::Identity);
        ASSERT_EQ(parent->ChildObjects.NValues, 1);
        EXPECT_STREQ(parent->ChildObjects[0]->ExData.GetText(), c.exData);
    }
}

TEST_F(MergeInstances, AnUnnamedModelIsModelAndAForeignLayerOfItsNameBlocksIt) {
    rock.Name = "";
    parent->MergeInstance(&rock, comms::cMat4::Identity);
    ASSERT_EQ(parent->ChildObjects.NValues, 1);
    EXPECT_STREQ(parent->ChildObjects[0]->Name.GetText(), "Model");

    // With its ExData emptied, the layer no longer counts as an earlier placement of this model.
    // The name is still taken, so the next merge adds neither a model nor an instance.
    parent->ChildObjects[0]->ExData.Assign("");
    parent->MergeInstance(&rock, comms::cMat4().Translation(4, 0, 0));
    EXPECT_EQ(parent->ChildObjects.NValues, 1);
}

TEST_F(MergeInstances, PlacementsWithoutScaleAreRefused) {
    parent->MergeInstance(&rock, comms::cMat4().Scaling(1, 0, 1));
    EXPECT_EQ(parent->ChildObjects.NValues, 0);
    // Here the placement is sound but the parent is flattened along y, which is refused as well.
    parent->SetMatrix(comms::cMat4().Scaling(1, 0, 1));
    parent->MergeInstance(&rock, comms::cMat4::Identity);
    EXPECT_EQ(parent->ChildObjects.NValues, 0);
}

TEST_F(MergeInstances, SymmetryAddsOneMirroredInstancePerAxisAsOneUndoStep) {
    // Bits 1 and 4 select mirroring along x and z, so three children are expected: the model and
    // two instances.
    PenFrameState::SymmetryMask = 1 | 4;
    PenFrameState::SymmCenter = V3(0, 0, 0);
    const int level = UndoMaster::UndoLevel;
    parent->MergeInstanceSymm(&rock, comms::cMat4().Translation(6, 0, 7));
    ASSERT_EQ(parent->ChildObjects.NValues, 3);
    EXPECT_EQ(UndoMaster::UndoLevel, level + 1);
    EXPECT_STREQ(parent->ChildObjects[0]->Name.GetText(), "rock");
    // The instances, newest first: mirrored along z, then along x; none along both.
    const comms::cMat4 z = parent->ChildObjects[1]->GetMatrix();
    const comms::cMat4 x = parent->ChildObjects[2]->GetMatrix();
    // Row 3 of the matrix holds the translation, so (3, 0) is x and (3, 2) is z.
    EXPECT_NEAR(z(3, 0), 6, 1e-4);
    EXPECT_NEAR(z(3, 2), -7, 1e-4);
    EXPECT_NEAR(x(3, 0), -6, 1e-4);
    EXPECT_NEAR(x(3, 2), 7, 1e-4);
}

TEST_F(MergeInstances, NegativeObjectsAreCutFromTheLayersBelowWhenRespected) {
    comms::cMeshConatainer block;
    AddObject(block, "Block", Box(V3(0, 0, 0), V3(8, 8, 8)));
    parentVolume->MergeModel(&block, 0, false, false, false, 0, -1);
    // Added to the same rock that already holds "Stone", so one model carries a solid and a
    // negative object.
    AddObject(rock, "Hole_NEGATIVE", Box(V3(2, 2, 2), V3(6, 6, 6)));

    VoxelSculptToolState::RespectNegativeVolumes = false;
    parent->MergeInstance(&rock, comms::cMat4().Translation(20, 0, 0));
    EXPECT_TRUE(Inside(*parentVolume, 4, 4, 4));

    VoxelSculptToolState::RespectNegativeVolumes = true;
    const int level = UndoMaster::UndoLevel;
    // The rock already has its layer from the placement above, so this one adds an instance, and
    // the hole is still cut.
    parent->MergeInstance(&rock, comms::cMat4::Identity);
    EXPECT_FALSE(Inside(*parentVolume, 4, 4, 4));
    // Voxel 1 lies in the block (0 .. 8) but outside the hole (2 .. 6), so it must survive.
    EXPECT_TRUE(Inside(*parentVolume, 1, 1, 1));
    EXPECT_EQ(UndoMaster::UndoLevel, level + 1);
}

} // namespace
