// Copies and instances of layers: where the new layers stand, what they share, their names, the
// space, degraded and mirrored copies, uninstancing and the split of a volume.
#include "ModalAnswers.h"
#include "SphereScene.h"

#include "ui/tools/PenFrameState.h"
#include "ui/tools/PenSelection.h"


using sculpttest::Snapshot;
using sculpttest::WithoutEmpty;

namespace {

// Written by the mode hook; -1 means that no mode has been set since SetUp.
int g_ToolMode = -1;
// Records of the split hook: its last arguments and the number of its calls.
VolumeObject* g_SplitDest = nullptr;
bool g_SplitErase = false;
int g_SplitCalls = 0;

} // namespace

// A scene with one layer whose volume has a block cell and a uniform cell, so comparing a copy
// covers both kinds of storage.
class LayerCopies : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        StartVolumeUndo();
        g_ToolMode = -1;
        LayerTreeHooks::SetCurrentMode = [](int mode, bool) { g_ToolMode = mode; };
        ball = NewVolume("Ball");
        top = NewLayer(&RootVTree, ball);
        BlockCell(*ball, 1, 0, 0, 7);
        UniformCell(*ball, 0, 2, 0, 40000);
        CurVObj = ball;
        LastUsedVO = ball;
        PenFrameState::SymmetryMask = 0;
        PenFrameState::SymmCenter = comms::cVec3::Zero;
    }
    void TearDown() override {
        // Both hooks are cleared here and not at the end of the tests, so a test that stops at a
        // failed ASSERT does not leave them set.
        LayerTreeHooks::SetCurrentMode = nullptr;
        WholeVolumeHooks::ApplyVHolesSymm = nullptr;
        PenFrameState::SymmetryMask = 0;
        VoxelScene::TearDown();
    }
    VolumeObject* ball = nullptr;
    VoxTreeBranch* top = nullptr;
};

TEST_F(LayerCopies, AnInstanceOfALayerWithSubLayersSharesEveryVolume) {
    VoxTreeBranch* a = NewLayer(top, NewVolume("Arm"));
    VoxTreeBranch* b = NewLayer(top, NewVolume("Leg"));
    NewLayer(&RootVTree, NewVolume("After"));
    // The third argument asks for instances in place of copies.
    VoxTreeBranch* clone = top->Clone(true, nullptr, true, false, comms::cMat4::Identity, true);
    ASSERT_NE(clone, nullptr);
    // Instances end in tool mode 22, while the copies in the tests below end in 21.
    EXPECT_EQ(g_ToolMode, 22);
    ASSERT_EQ(RootVTree.ChildObjects.NValues, 3);
    EXPECT_EQ(RootVTree.ChildObjects[1], clone);  // right after its source
    EXPECT_STREQ(clone->Name.GetText(), "Ball_inst000");
    ASSERT_EQ(clone->ChildObjects.NValues, 2);
    EXPECT_STREQ(clone->ChildObjects[0]->Name.GetText(), "Arm_inst000");
    EXPECT_STREQ(clone->ChildObjects[1]->Name.GetText(), "Leg_inst000");
    const std::pair<VoxTreeBranch*, VoxTreeBranch*> pairs[] = {
        {top, clone}, {a, clone->ChildObjects[0]}, {b, clone->ChildObjects[1]}};
    for (const auto& [source, copy] : pairs) {
        EXPECT_EQ(copy->Volume, source->Volume);
        EXPECT_EQ(copy->VobID, source->VobID);
        // Exactly one of the two layers has the Instance flag clear; that one is the owner of the
        // shared volume.
        EXPECT_NE(copy->Instance, source->Instance) << "one owner per volume";
        EXPECT_EQ(copy->Level, source->Level);
    }
    // Ball, Arm, Leg and After. The three new layers bring no volume of their own.
    EXPECT_EQ(VTree.NValues, 4);  // no volume was added
    // Cloning the whole subtree counts as a single undo step.
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
}

TEST_F(LayerCopies, ACopyOwnsItsCellsAndIsPlacedByTheGivenMatrix) {
    comms::cMat4 m = comms::cMat4::Identity;
    // Element 12 is the x translation, so the copy stands at x = 5.
    m.m[12] = 5;
    VoxTreeBranch* copy = top->Clone(false, nullptr, false, false, m, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(g_ToolMode, 21);
    EXPECT_STREQ(copy->Name.GetText(), "Ball_copy000");
    ASSERT_NE(copy->Volume, ball);
    EXPECT_FALSE(copy->Instance);
    EXPECT_EQ(copy->GetMatrix().m[12], 5);
    EXPECT_EQ(CurVObj, copy->Volume);
    EXPECT_TRUE(WithoutEmpty(Snapshot(*copy->Volume)) == WithoutEmpty(Snapshot(*ball)));
    const auto before = Snapshot(*ball);
    // Writes into the copy's block after the source's snapshot was taken. A block shared by both
    // would change the source too.
    copy->Volume->FindCell(1, 0, 0)->Vox[0] = 1234;
    EXPECT_TRUE(Snapshot(*ball) == before);
    // A second copy is numbered on.
    EXPECT_STREQ(top->Clone(false, nullptr, false, false, comms::cMat4::Identity, false)->Name.GetText(), "Ball_copy001");
    // A clone named Volume3 gives Volume3_inst000.
    top->Name.Assign("Volume3");
    EXPECT_STREQ(top->Clone(false, nullptr, true, false, comms::cMat4::Identity, false)->Name.GetText(), "Volume3_inst000");
}

TEST_F(LayerCopies, ALayerWithoutAPlaceInItsParentIsNotCopied) {
    VoxTreeBranch loose;
    loose.Volume = ball;
    // The layer names a parent whose child list does not contain it. There is then no position to
    // insert a copy after, and each operation has to give up.
    loose.Parent = &RootVTree;
    EXPECT_EQ(loose.Clone(false, nullptr, false, false, comms::cMat4::Identity, false), nullptr);
    EXPECT_EQ(loose.CloneSpaceVT(), nullptr);
    // With an axis set, a missing symmetry cannot be the reason why CloneSymm does nothing.
    PenFrameState::SymmetryMask = 1;
    loose.CloneSymm(false, nullptr, &loose, false);
    loose.CloneDegrade();
    EXPECT_EQ(RootVTree.ChildObjects.NValues, 1);
    // The refusals come before a volume is made, so none is left over.
    EXPECT_EQ(VTree.NValues, 1);
}

TEST_F(LayerCopies, UninstancingGivesAVolumeOfItsOwnAndMovesTheOwnerRole) {
    VoxTreeBranch* inst = NewLayer(&RootVTree, ball, true);
    inst->Name.Assign("Ball_inst003");
    comms::cMat4 m = comms::cMat4::Identity;
    m.m[13] = 2;
    inst->SetMatrix(m);
    // True fills the new volume with the shared cells; the call with false further down leaves it
    // empty.
    inst->UnIstance(true);
    // Only the "inst" part of the suffix goes: "Ball_inst003" becomes "Ball_003".
    EXPECT_STREQ(inst->Name.GetText(), "Ball_003");
    ASSERT_NE(inst->Volume, ball);
    EXPECT_FALSE(inst->Instance);
    EXPECT_EQ(inst->VobID, static_cast<int>(inst->Volume->ID));
    // The new volume takes the placement the instance had, not that of the shared volume.
    EXPECT_EQ(inst->Volume->Transform.m[13], 2);
    EXPECT_TRUE(WithoutEmpty(Snapshot(*inst->Volume)) == WithoutEmpty(Snapshot(*ball)));
    EXPECT_FALSE(top->Instance);

    // The owner leaves: the next instance becomes the owner, with its own placement.
    VoxTreeBranch* other = NewLayer(&RootVTree, ball, true);
    other->SetMatrix(m);
    // top is the owner here. When it leaves, the shared volume passes to the remaining instance
    // and its transform follows that layer's matrix, y = 2.
    top->UnIstance(false);
    EXPECT_FALSE(other->Instance);
    EXPECT_EQ(ball->Transform.m[13], 2);
    EXPECT_NE(top->Volume, ball);
    EXPECT_EQ(top->Volume->GetCellCount(), 0);
}

TEST_F(LayerCopies, ASpaceCopyIsEmptyInTheSourcesSpace) {
    comms::cMat4 m = comms::cMat4().Scaling(0.25f);
    top->SetMatrix(m);
    // Layer and volume are given the same matrix, and the copy is checked for both.
    ball->SetTransform(m);
    // Takes the expected name beforehand: the space copy is still called "Ball_space_copy",
    // without a number, and pushes this layer to index 2.
    NewLayer(&RootVTree, NewVolume("Ball_space_copy"));
    top->CloneSpace();
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    ASSERT_EQ(RootVTree.ChildObjects.NValues, 3);
    VoxTreeBranch* space = RootVTree.ChildObjects[1];
    EXPECT_STREQ(space->Name.GetText(), "Ball_space_copy");
    EXPECT_EQ(space->Volume->GetCellCount(), 0);
    EXPECT_EQ(space->Volume->Transform.m[0], 0.25f);
    EXPECT_EQ(space->GetMatrix().m[0], 0.25f);
    EXPECT_EQ(CurVObj, space->Volume);
    EXPECT_EQ(g_ToolMode, 21);
}

TEST_F(LayerCopies, AMirroredCopyWithoutASymmetryAxisOnlyTellsSo) {
    if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
    // The answer has to be queued before the call, because CloneSymm2 waits for the message to be
    // closed.
    ModalAnswers::Script({{ModalAnswers::kEnter}});
    top->CloneSymm2();
    ModalAnswers::Stop();
    ASSERT_EQ(ModalAnswers::Texts().size(), 1u);
    EXPECT_NE(ModalAnswers::Texts()[0].find(TextManager::GetText("NEED_SYMMETRY")), std::string::npos);
    EXPECT_EQ(RootVTree.ChildObjects.NValues, 1);
    EXPECT_EQ(VTree.NValues, 1);
}

TEST_F(LayerCopies, AMirroredCopyMirrorsTheVoxelsAndItsSubLayers) {
    NewLayer(top, NewVolume("Arm"));
    // Mask 1 is the mirror across x.
    PenFrameState::SymmetryMask = 1;
    top->CloneSymm2();
    ASSERT_EQ(RootVTree.ChildObjects.NValues, 2);
    VoxTreeBranch* mirror = RootVTree.ChildObjects[1];
    EXPECT_STREQ(mirror->Name.GetText(), "Ball_copy");
    ASSERT_EQ(mirror->ChildObjects.NValues, 1);
    EXPECT_STREQ(mirror->ChildObjects[0]->Name.GetText(), "Arm_copy");
    // A voxel at x becomes -x: cell 1 (voxels 8 .. 16) goes to cell -2 with its block reversed.
    const VolumeCell* to = mirror->Volume->FindCell(-2, 0, 0);
    ASSERT_NE(to, nullptr);
    ASSERT_NE(to->FilledVox(), nullptr);
    // Starts at 1 because voxel 8 maps to -8, which already belongs to cell -1. Voxels 9 to 15 map
    // to -9 to -15, inside cell -2.
    for (int i = 1; i < 8; ++i) {
        EXPECT_EQ(mirror->Volume->GetPreciseValue(-8 - i, 3, 4, nullptr), ball->GetPreciseValue(8 + i, 3, 4, nullptr)) << i;
    }
    // The uniform cell covers x = 0 to 7, which becomes -7 to 0, so it shows up in cell -1.
    ASSERT_NE(mirror->Volume->FindCell(-1, 2, 0), nullptr);
    EXPECT_EQ(mirror->Volume->FindCell(-1, 2, 0)->Uniform, 40000);
    // The top layer keeps its placement; its copy is a layer of its own with its own volume.
    EXPECT_EQ(mirror->GetMatrix().m[0], top->GetMatrix().m[0]);
    EXPECT_NE(mirror->ChildObjects[0]->Volume, top->ChildObjects[0]->Volume);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
}

TEST_F(LayerCopies, SplittingGivesTheSelectionADetachedVolumeOrANewLayer) {
    // Stands in for the step that moves the selected part, so the test sees which volume it is
    // given and whether the source is to be erased.
    WholeVolumeHooks::ApplyVHolesSymm = [](VolumeObject* dest, bool erase) {
        g_SplitDest = dest;
        g_SplitErase = erase;
        ++g_SplitCalls;
    };
    g_SplitCalls = 0;
    comms::cMat4 m = comms::cMat4().Scaling(3);
    ball->SetTransform(m);
    PenSelectionState::SelectionMode = 1;
    // The first argument chooses between a new layer and a detached volume, the second is passed
    // on as the erase flag.
    VolumeObject* detached = ball->SplitInTwo(false, true);
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(g_SplitDest, detached);
    EXPECT_TRUE(g_SplitErase);
    // The detached volume is not in VTree, so the test owns it and deletes it below.
    EXPECT_EQ(VTree.IndexOf(detached), -1);
    EXPECT_EQ(detached->Scale, ball->Scale);
    EXPECT_EQ(detached->Transform.m[0], 3);
    EXPECT_EQ(CurVObj, ball);
    delete detached;

    VolumeObject* layered = ball->SplitInTwo(true, false);
    ASSERT_NE(layered, nullptr);
    EXPECT_FALSE(g_SplitErase);
    EXPECT_EQ(CurVObj, layered);
    EXPECT_STREQ(RootVTree.ChildObjects[1]->Name.GetText(), "Ball_space_copy");
    // The split has to leave the user's selection mode as it was.
    EXPECT_EQ(PenSelectionState::SelectionMode, 1);

    VolumeObject stray;
    EXPECT_EQ(stray.SplitInTwo(false, false), nullptr);
    // Still the two calls from before: a volume without a layer is turned down before the hook
    // runs.
    EXPECT_EQ(g_SplitCalls, 2);
    PenSelectionState::SelectionMode = 0;
}

class DegradedCopy : public SphereScene {};

TEST_F(DegradedCopy, HasTwiceTheVoxelSizeAndHalvesTheSymmetryCentre) {
    // The centre is in voxels. Voxels of twice the size halve its numbers, (4, 8, 2) to (2, 4, 1),
    // and keep the point where it was.
    PenFrameState::SymmCenter = comms::cVec3(4, 8, 2);
    const float scale = v->Scale;
    layer->CloneDegrade();
    ASSERT_EQ(RootVTree.ChildObjects.NValues, 2);
    VoxTreeBranch* degraded = RootVTree.ChildObjects[1];
    EXPECT_STREQ(degraded->Name.GetText(), "Ball_degrade");
    EXPECT_FLOAT_EQ(degraded->Volume->Scale, 2 * scale);
    EXPECT_FLOAT_EQ(degraded->GetMatrix().m[0], 2 * scale);
    EXPECT_TRUE(PenFrameState::SymmCenter == comms::cVec3(2, 4, 1));
    // The sphere of radius 20 voxels has about 10 voxels in the copy.
    int extent = 0;
    ForEachCell(*degraded->Volume, [&](const tri_DWORD& k, const VolumeCell* c) {
        // Measured at cell origins, so it moves in steps of 8. Ten voxels to the negative side
        // reach cell -2 with its origin at -16, hence the upper limit; at full resolution the
        // sphere would go beyond it.
        if (c->HasFlags(VCF_INSIDE)) extent = std::max({extent, std::abs(8 * k.x), std::abs(8 * k.y), std::abs(8 * k.z)});
    });
    EXPECT_GE(extent, 8);
    EXPECT_LE(extent, 16);
    EXPECT_EQ(CurVObj, degraded->Volume);
}

TEST_F(LayerCopies, HiddenVoxelsBecomeALayerOfTheirOwnAfterTheSource) {
    top->SeparateHidden();
    EXPECT_EQ(RootVTree.ChildObjects.NValues, 1) << "no hidden-space volume, nothing to separate";
    VolumeObject hidden;
    UniformCell(hidden, 3, 0, 0, 50000);
    // The companion holds the hidden voxels. It is a local object here, so the pointer is cleared
    // again before the test ends and the object goes away.
    ball->Companion = &hidden;
    top->SetMatrix(comms::cMat4().Scaling(2));
    NewLayer(&RootVTree, NewVolume("After"));
    top->SeparateHidden();
    ball->Companion = nullptr;
    ASSERT_EQ(RootVTree.ChildObjects.NValues, 3);
    VoxTreeBranch* part = RootVTree.ChildObjects[1];
    EXPECT_STREQ(part->Name.GetText(), "Ball_Hidden");
    EXPECT_EQ(g_ToolMode, 21);
    ASSERT_NE(part->Volume, nullptr);
    EXPECT_EQ(part->GetMatrix().m[0], 2) << "placed like the source";
    ASSERT_NE(part->Volume->FindCell(3, 0, 0), nullptr);
    EXPECT_EQ(part->Volume->FindCell(3, 0, 0)->Uniform, 50000);
    ASSERT_NE(ball->FindCell(0, 2, 0), nullptr) << "the source keeps its own voxels";
    EXPECT_EQ(ball->FindCell(0, 2, 0)->Uniform, 40000);
    // The new layer gets the hidden cells alone, not those that were visible in the source.
    EXPECT_EQ(part->Volume->FindCell(0, 2, 0), nullptr);
    EXPECT_EQ(CurVObj, part->Volume);
}
