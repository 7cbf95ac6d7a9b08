// The walk of the layer tree: copies and signature, removal of pending layers, master hand-over,
// handles, unused volumes and the solo view.
#include "LayerTreeFixture.h"

namespace {

using TreeWalk = VoxelScene;

// Gives the identity with a translation in elements 12 to 14. Its inverse only flips the signs of
// these three, so the tests can check InvM by hand: x = 1 in M must give x = -1 in InvM.
comms::cMat4 Moved(float x, float y, float z) {
    comms::cMat4 m = comms::cMat4::Identity;
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}

// With the second argument true, a hidden layer cuts its whole subtree from the queue, so even the
// visible child B is missing. The walk still goes down to remove pending layers, otherwise a layer
// deleted under a hidden parent would stay in the tree.
TEST_F(TreeWalk, HiddenLayerListsNothingOfItsSubtreeButStillRemovesPendingChildren) {
    VolumeObject* a = NewVolume("A");
    VolumeObject* b = NewVolume("B");
    VolumeObject* c = NewVolume("C");
    VoxTreeBranch* la = NewLayer(&RootVTree, a);
    NewLayer(la, b);
    VoxTreeBranch* lc = NewLayer(la, c);
    la->Visible = false;
    lc->DestroyPending = true;
    DynArray<VORenderQueue, 15> queue;
    EXPECT_EQ(RootVTree.ProcessNode(queue, true, false), 0);
    EXPECT_EQ(queue.NValues, 0);
    EXPECT_EQ(la->ChildObjects.NValues, 1);
    EXPECT_EQ(VTree.NValues, 2);  // the removed master took its volume along
    queue.Clear();
    // The return value is a signature of the walk: an entry for a layer directly under the root
    // counts 2, one a level deeper counts 3. Here that is `la` with 2 and B's layer with 3, parent
    // before child. C's layer adds nothing because the first walk already removed it.
    EXPECT_EQ(RootVTree.ProcessNode(queue, false, false), 2 + 3);
    ASSERT_EQ(queue.NValues, 2);
    EXPECT_EQ(queue[0].Layer, la);
    EXPECT_EQ(queue[1].Volume, b);
}

TEST_F(TreeWalk, KeepPendingSkipsMarkedLayersWithoutRemovingThem) {
    VolumeObject* a = NewVolume("A");
    VoxTreeBranch* la = NewLayer(&RootVTree, a);
    la->DestroyPending = true;
    DynArray<VORenderQueue, 15> queue;
    // The third argument makes the walk leave the tree as it is: the marked layer is neither
    // listed nor counted, and it remains a child of the root until ProcessNodeCleanup removes it
    // and its volume.
    EXPECT_EQ(RootVTree.ProcessNode(queue, false, true), 0);
    EXPECT_EQ(RootVTree.ChildObjects.NValues, 1);
    RootVTree.ProcessNodeCleanup();
    EXPECT_EQ(RootVTree.ChildObjects.NValues, 0);
    EXPECT_EQ(VTree.NValues, 0);
}

// The two matrices of the master differ on purpose. Its entry must show x = 1 from the volume and
// not 50 from the layer, while the instance shows y = 2 from its own layer matrix.
TEST_F(TreeWalk, InstancesUseTheirOwnMatrixAndMastersTheVolumes) {
    VolumeObject* a = NewVolume("A");
    a->SetTransform(Moved(1, 0, 0));
    VoxTreeBranch* master = NewLayer(&RootVTree, a);
    master->SetMatrix(Moved(50, 0, 0));
    VoxTreeBranch* instance = NewLayer(master, a, true);
    instance->SetMatrix(Moved(0, 2, 0));
    DynArray<VORenderQueue, 15> queue;
    EXPECT_EQ(RootVTree.ProcessNode(queue, true, false), 2 + 3);
    ASSERT_EQ(queue.NValues, 2);
    EXPECT_FLOAT_EQ(queue[0].M.m[12], 1);
    EXPECT_FLOAT_EQ(queue[0].InvM.m[12], -1);
    EXPECT_FLOAT_EQ(queue[1].M.m[13], 2);
    EXPECT_FLOAT_EQ(queue[1].InvM.m[13], -2);
}

TEST_F(TreeWalk, CompanionGivesASecondEntryOnlyWhenHiddenVolumesAreWalked) {
    VolumeObject* a = NewVolume("A");
    VolumeObject* hidden = NewVolume("H");
    a->Companion = hidden;
    NewLayer(&RootVTree, a);
    DynArray<VORenderQueue, 15> all, visible;
    EXPECT_EQ(RootVTree.ProcessNode(all, false, false), 2);
    // The companion has no layer of its own, and its entry follows that of the volume it belongs
    // to. It adds nothing to the signature, which is 2 with or without it.
    ASSERT_EQ(all.NValues, 2);
    EXPECT_EQ(all[1].Volume, hidden);
    EXPECT_EQ(RootVTree.ProcessNode(visible, true, false), 2);
    EXPECT_EQ(visible.NValues, 1);
}

TEST_F(TreeWalk, RepeatListsTheCurrentVolumeFiveTimesAndNothingElse) {
    VolumeObject* a = NewVolume("A");
    VolumeObject* b = NewVolume("B");
    NewLayer(&RootVTree, a);
    NewLayer(&RootVTree, b);
    CurVObj = a;
    LayerTreeHooks::Period = [](comms::cVec3& p) {
        p = comms::cVec3(0, 128, 0);
        return true;
    };
    DynArray<VORenderQueue, 15> queue;
    EXPECT_EQ(RootVTree.ProcessNode(queue, true, false), 5 * 2);
    ASSERT_EQ(queue.NValues, 5);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(queue[k].Volume, a);
        // The copies are centred on the volume's own place: for a period of 128 the offsets in y
        // are -256, -128, 0, 128 and 256, so entry 2 is the unmoved one.
        EXPECT_FLOAT_EQ(queue[k].M.m[13], 128.0f * (k - 2)) << k;
        EXPECT_FLOAT_EQ(queue[k].InvM.m[13], -128.0f * (k - 2)) << k;
    }
}

TEST_F(TreeWalk, WrapAndAxialModesListTheToolTransforms) {
    VolumeObject* a = NewVolume("A");
    VolumeObject* other = NewVolume("O");
    NewLayer(&RootVTree, a);
    NewLayer(&RootVTree, other);
    // Static, so that the hook lambdas can read them without a capture while the loop below
    // changes them between walks.
    static int mode = 23;
    static int transforms = 0;
    LayerTreeHooks::CurrentMode = [] { return mode; };
    LayerTreeHooks::InActiveList = [](VolumeObject* v) { return std::string(v->Name.GetText()) == "A"; };
    LayerTreeHooks::WrapTransforms = [](VolumeObject*, DynArray<comms::cMat4, 15>& out) {
        for (int k = 0; k < transforms; ++k) out.Add(Moved(static_cast<float>(k), 0, 0));
    };
    LayerTreeHooks::AxialTransforms = [](DynArray<comms::cMat4, 15>& out) { out.Add(Moved(9, 9, 9)); };
    struct Case {
        int mode, transforms, entriesOfA, signature;
    };
    // O is outside the active list, so it gives one plain entry worth 2 in each case. In mode 23 A
    // is listed once per wrap transform: none leaves 2, three give 3 * 2 + 2 = 8. Mode 24 takes
    // the single axial matrix, and mode 5 ignores the three wrap transforms, so both end at 2 + 2
    // = 4.
    const Case cases[] = {{23, 0, 0, 2}, {23, 3, 3, 8}, {24, 0, 1, 4}, {5, 3, 1, 4}};
    for (const Case& c : cases) {
        mode = c.mode;
        transforms = c.transforms;
        DynArray<VORenderQueue, 15> queue;
        EXPECT_EQ(RootVTree.ProcessNode(queue, true, false), c.signature) << c.mode;
        int ofA = 0;
        for (int i = 0; i < queue.NValues; ++i) ofA += queue[i].Volume == a;
        EXPECT_EQ(ofA, c.entriesOfA) << c.mode;
    }
    // The hook outlives the test body, so it is cleared here.
    LayerTreeHooks::AxialTransforms = nullptr;
}

// The hidden instance comes first in the tree, yet the visible one becomes the master. The volume
// then takes over that layer's matrix (z = 6), because a master is drawn with the volume's
// transform and would otherwise jump from where the instance stood.
TEST_F(TreeWalk, RemovingAMasterHandsTheVolumeToAVisibleInstanceFirst) {
    VolumeObject* a = NewVolume("A");
    VoxTreeBranch* master = NewLayer(&RootVTree, a);
    VoxTreeBranch* hiddenInstance = NewLayer(&RootVTree, a, true);
    hiddenInstance->SetMatrix(Moved(1, 0, 0));
    hiddenInstance->Visible = false;
    VoxTreeBranch* visibleInstance = NewLayer(&RootVTree, a, true);
    visibleInstance->SetMatrix(Moved(0, 0, 6));
    master->DestroyPending = true;
    RootVTree.ProcessNodeCleanup();
    EXPECT_EQ(VTree.NValues, 1);
    EXPECT_FALSE(visibleInstance->Instance);
    EXPECT_TRUE(hiddenInstance->Instance);
    EXPECT_FLOAT_EQ(a->Transform.m[14], 6);
}

// With no visible instance left, the hidden one becomes the master so that the volume survives,
// but the volume keeps its transform (x = 3) and does not take y = 4. The removal happens here
// within ProcessNode, whose third argument is false.
TEST_F(TreeWalk, AHiddenInstanceTakesOverWithoutMovingTheVolume) {
    VolumeObject* a = NewVolume("A");
    a->SetTransform(Moved(3, 0, 0));
    VoxTreeBranch* master = NewLayer(&RootVTree, a);
    VoxTreeBranch* instance = NewLayer(&RootVTree, a, true);
    instance->SetMatrix(Moved(0, 4, 0));
    instance->Visible = false;
    master->DestroyPending = true;
    DynArray<VORenderQueue, 15> queue;
    RootVTree.ProcessNode(queue, false, false);
    EXPECT_EQ(VTree.NValues, 1);
    EXPECT_FALSE(instance->Instance);
    EXPECT_FLOAT_EQ(a->Transform.m[12], 3);
    EXPECT_EQ(RootVTree.ChildObjects.NValues, 1);
}

// No instance can take the volume over, so it is deleted with its layer. Both global pointers to
// it must be reset, or they would dangle.
TEST_F(TreeWalk, RemovingTheOnlyLayerDeletesTheVolumeAndForgetsIt) {
    VolumeObject* a = NewVolume("A");
    VoxTreeBranch* la = NewLayer(&RootVTree, a);
    CurVObj = a;
    LastUsedVO = a;
    la->DestroyPending = true;
    RootVTree.ProcessNodeCleanup();
    EXPECT_EQ(VTree.NValues, 0);
    EXPECT_EQ(CurVObj, nullptr);
    EXPECT_EQ(LastUsedVO.load(), nullptr);
}

TEST_F(TreeWalk, ApproveFindsLiveLayersOnly) {
    VolumeObject* a = NewVolume("A");
    VoxTreeBranch* la = NewLayer(&RootVTree, a);
    VoxTreeBranch* lb = NewLayer(la, a, true);
    const long long handle = lb->Handle();
    EXPECT_EQ(VoxTreeBranch::Approve(handle), lb);
    lb->DestroyPending = true;
    // Looking up a handle can change the tree: a pending layer is not only refused but also taken
    // out of its parent, as the next check shows.
    EXPECT_EQ(VoxTreeBranch::Approve(handle), nullptr);
    EXPECT_EQ(la->ChildObjects.NValues, 0);
    EXPECT_EQ(VoxTreeBranch::Approve(0), nullptr);
}

TEST_F(TreeWalk, ListInstancesLikeThisListsEveryCopyOfTheVolume) {
    VolumeObject* a = NewVolume("A");
    VolumeObject* b = NewVolume("B");
    VoxTreeBranch* la = NewLayer(&RootVTree, a);
    NewLayer(&RootVTree, b);
    VoxTreeBranch* li = NewLayer(&RootVTree, a, true);
    comms::cList<VoxTreeBranch*> list;
    // A leftover entry: the count of 2 below shows that the call empties the list before filling
    // it. The result is in tree order and holds the master and the calling instance itself.
    list.Add(nullptr);
    li->ListInstancesLikeThis(list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], la);
    EXPECT_EQ(list[1], li);
}

TEST_F(TreeWalk, UnusedVolumesGoExceptTheCurrentAndTheLastUsed) {
    VolumeObject* shown = NewVolume("S");
    VolumeObject* current = NewVolume("C");
    VolumeObject* last = NewVolume("L");
    // No layer, CurVObj or LastUsedVO refers to this volume, so it is the one that goes; the other
    // three keep their order in VTree.
    NewVolume("U");
    NewLayer(&RootVTree, shown);
    CurVObj = current;
    LastUsedVO = last;
    RemoveUnusedVObjects();
    ASSERT_EQ(VTree.NValues, 3);
    EXPECT_EQ(VTree[0], shown);
    EXPECT_EQ(VTree[1], current);
    EXPECT_EQ(VTree[2], last);
    // The current volume is shown by no layer: the first shown one takes its place.
    EXPECT_EQ(CurVObj, shown);
}

TEST_F(TreeWalk, TwoSoloTogglesRestoreWhatWasVisible) {
    VolumeObject* v = NewVolume("V");
    VoxTreeBranch* group = NewLayer(&RootVTree, v, true);
    VoxTreeBranch* solo = NewLayer(group, v, true);
    VoxTreeBranch* other = NewLayer(&RootVTree, v);
    VoxTreeBranch* hidden = NewLayer(&RootVTree, v, true);
    hidden->Visible = false;
    solo->ShowHideButThis();
    EXPECT_TRUE(solo->Visible);
    // The parent of the solo layer has to stay visible, since a hidden layer hides its whole
    // subtree.
    EXPECT_TRUE(group->Visible);
    EXPECT_FALSE(other->Visible);
    EXPECT_FALSE(hidden->Visible);
    // Three layers were visible before the call: `group`, `solo` and `other`. The layer hidden
    // beforehand is not counted, which is why the second toggle leaves it hidden.
    EXPECT_EQ(VisibleObjs.Count(), 3);
    // Hidden between the toggles to show that the second one also makes the volume itself visible
    // again.
    v->Visible = false;
    solo->ShowHideButThis();
    EXPECT_TRUE(other->Visible);
    EXPECT_TRUE(group->Visible);
    EXPECT_FALSE(hidden->Visible);
    EXPECT_TRUE(v->Visible);
    EXPECT_EQ(VisibleObjs.Count(), 0);
}

} // namespace
