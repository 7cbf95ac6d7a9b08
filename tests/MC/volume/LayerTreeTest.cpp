// The layer record: naming, search, the current layer, matrices, names, parent changes, drag
// rules and member edits.
#include "LayerTreeFixture.h"

#include "ui/widgets/BaseWidget.h"

#include <cstring>
#include <new>

namespace {

// The tests build small trees under RootVTree and check how layers and volumes stay in step.
// Several layers can show one volume: one of them is the master, whose matrix the volume carries,
// and the rest are instances with matrices of their own; a layer with no volume is a group. Moved
// makes the translations used throughout, with the offset in elements 12 to 14, so a check of
// element 13, for example, reads the y offset. The tree, the current volume and the hooks are
// global, so a test that sets a hook the fixture does not reset clears it itself.
comms::cMat4 Moved(float x, float y, float z) {
    comms::cMat4 m = comms::cMat4::Identity;
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}

using LayerTree = VoxelScene;

TEST_F(LayerTree, FirstLayerIsRootAndLaterOnesCountUp) {
    EXPECT_STREQ(RootVTree.Name.GetText(), "Root");
    // The counter runs on through the whole process, so the names are worked out from its present
    // value. If it stands at 7, the layers become Volume7, Volume8 and Volume9 and the counter
    // ends at 10.
    const int next = VObjGUID;
    VoxTreeBranch a, b, c;
    const std::string expected[] = {"Volume" + std::to_string(next), "Volume" + std::to_string(next + 1),
                                    "Volume" + std::to_string(next + 2)};
    EXPECT_EQ(a.Name.GetText(), expected[0]);
    EXPECT_EQ(b.Name.GetText(), expected[1]);
    EXPECT_EQ(c.Name.GetText(), expected[2]);
    EXPECT_EQ(VObjGUID, next + 3);
}

// The gizmo centre is stored with the layer in scene and cache files: a new layer holds zero
// there, not what its memory held before.
TEST_F(LayerTree, ANewLayerHasAZeroGizmoCentreWhateverItsMemoryHeld) {
    alignas(VoxTreeBranch) unsigned char memory[sizeof(VoxTreeBranch)];
    // A zero filler alone would pass even if the constructor left the field untouched. The other
    // two expose that: four 0xFF bytes read as a float are NaN, which equals nothing.
    for (unsigned char filler : {0x00, 0x5A, 0xFF}) {
        std::memset(memory, filler, sizeof memory);
        auto* layer = new (memory) VoxTreeBranch;
        EXPECT_EQ(layer->GizmoCenter.x, 0.f) << int(filler);
        EXPECT_EQ(layer->GizmoCenter.y, 0.f) << int(filler);
        EXPECT_EQ(layer->GizmoCenter.z, 0.f) << int(filler);
        EXPECT_FALSE(layer->GizmoCenrtified);
        // Placement new does not destroy the object by itself, and the next round builds another
        // one in the same memory.
        layer->~VoxTreeBranch();
    }
}

// In tree order the instance inside the group comes before the master, so a search that stopped at
// the first layer with the volume would return the wrong one. The group holds only an instance and
// therefore finds nothing, while CollectInstances takes all three layers, master included.
TEST_F(LayerTree, FindSkipsInstancesEvenWhenOneComesFirst) {
    VolumeObject* v = NewVolume("V");
    VoxTreeBranch* group = NewLayer(&RootVTree, nullptr);
    VoxTreeBranch* first = NewLayer(group, v, true);
    VoxTreeBranch* master = NewLayer(&RootVTree, v);
    NewLayer(master, v, true);
    EXPECT_EQ(RootVTree.find(v), master);
    EXPECT_EQ(group->find(v), nullptr);
    EXPECT_EQ(RootVTree.find(nullptr), nullptr);
    CurVObj = v;
    EXPECT_EQ(VoxTreeBranch::Current(), master);
    EXPECT_TRUE(HasCubesInfo());
    comms::cList<VoxTreeBranch*> all;
    RootVTree.CollectInstances(v, all);
    ASSERT_EQ(all.Count(), 3);
    EXPECT_EQ(all[0], first);
}

// A volume has one master at a time, so making an instance current swaps the two flags and gives
// the volume the instance's matrix, here y = 5. From then on find returns the former instance.
TEST_F(LayerTree, SetCurOnAnInstanceMakesItTheMasterWithItsMatrix) {
    VolumeObject* v = NewVolume("V");
    VoxTreeBranch* master = NewLayer(&RootVTree, v);
    master->SetMatrix(Moved(1, 0, 0));
    VoxTreeBranch* instance = NewLayer(&RootVTree, v, true);
    instance->SetMatrix(Moved(0, 5, 0));
    // Only a change of the stamp matters, so it is compared for inequality and not for a certain
    // step.
    const unsigned short stamp = VolumeObject::RenderStamp;
    VolumeObject::SetCur(instance);
    EXPECT_FALSE(instance->Instance);
    EXPECT_TRUE(master->Instance);
    EXPECT_FLOAT_EQ(v->Transform.m[13], 5);
    EXPECT_EQ(CurVObj, v);
    EXPECT_EQ(LastUsedVO.load(), v);
    EXPECT_NE(VolumeObject::RenderStamp, stamp);
    EXPECT_EQ(RootVTree.find(v), instance);
}

TEST_F(LayerTree, SetCurPassesTheVolumeColourToThePen) {
    // Static, because the hook's lambda captures nothing and could not reach an ordinary local.
    static comms::cVec4 pen;
    LayerTreeHooks::SetPenColor = [](const comms::cVec4& c) { pen = c; };
    VolumeObject* v = NewVolume("V");
    v->Color = 0xFF336699;
    VoxTreeBranch* l = NewLayer(&RootVTree, v);
    l->SetMatrix(comms::cMat4::Identity);
    VolumeObject::SetCur(l);
    LayerTreeHooks::SetPenColor = nullptr;
    // The unpacked channels run from 0 to 255 and the pen wants 0 to 1, so the alpha 0xFF becomes
    // 255 / 255 = 1.
    const comms::cVec4 expected = DW2V4D(0xFF336699) * (1.0f / 255.0f);
    EXPECT_FLOAT_EQ(pen.x, expected.x);
    EXPECT_FLOAT_EQ(pen.w, expected.w);
    EXPECT_FLOAT_EQ(pen.w, 1.0f);
}

// The layer that loses its selection is the parent of the new one, so clearing must reach upwards
// too. A group has no volume to make current, so selecting it changes neither its flag nor
// CurVObj.
TEST_F(LayerTree, SelectCurrentSelectsOnlyThisLayerOfItsTree) {
    VolumeObject* a = NewVolume("A");
    VolumeObject* b = NewVolume("B");
    VoxTreeBranch* la = NewLayer(&RootVTree, a);
    VoxTreeBranch* lb = NewLayer(la, b);
    la->SetMatrix(comms::cMat4::Identity);
    lb->SetMatrix(comms::cMat4::Identity);
    la->Selected = true;
    lb->SelectCurrent();
    EXPECT_FALSE(la->Selected);
    EXPECT_TRUE(lb->Selected);
    EXPECT_EQ(CurVObj, b);
    VoxTreeBranch* group = NewLayer(&RootVTree, nullptr);
    group->SelectCurrent();
    EXPECT_FALSE(group->Selected);
    EXPECT_EQ(CurVObj, b);
}

TEST_F(LayerTree, PushThenPopLeavesTheVolumeMatrixBitIdentical) {
    VolumeObject* v = NewVolume("V");
    comms::cMat4 m = Moved(0.1f, 0.2f, 0.3f);
    // One third, like 0.1 in the offsets, has no exact binary form. Undoing a push by arithmetic,
    // or inverting the matrix again, could change the last bits, and the byte comparison at the
    // end would show it.
    m.m[0] = 1.0f / 3.0f;
    v->SetTransform(m);
    const comms::cMat4 t = v->Transform, inv = v->InvTransform;
    VoxTreeBranch* a = NewLayer(&RootVTree, v, true);
    VoxTreeBranch* b = NewLayer(&RootVTree, v, true);
    a->SetMatrix(Moved(7, 0, 0));
    b->SetMatrix(Moved(0, 7, 0));
    a->PushMatrix();
    EXPECT_FLOAT_EQ(v->Transform.m[12], 7);
    b->PushMatrix();
    EXPECT_FLOAT_EQ(v->Transform.m[13], 7);
    // Pushes nest, so pops run in reverse order: the first brings back the matrix pushed by a, the
    // second the volume's own.
    b->PopMatrix();
    EXPECT_FLOAT_EQ(v->Transform.m[12], 7);
    a->PopMatrix();
    EXPECT_EQ(std::memcmp(v->Transform.m, t.m, sizeof(t.m)), 0);
    EXPECT_EQ(std::memcmp(v->InvTransform.m, inv.m, sizeof(inv.m)), 0);
}

// The move is added to each layer's own place: the master goes from (1, 0, 0) to (1, 0, 2) and the
// instance from (0, 1, 0) to (0, 1, 2), with the inverse following as -2. The volume takes the
// master's result. The companion has no layer here and is still moved.
TEST_F(LayerTree, ApplyTransformMovesEveryLayerOfTheVolumeAndTheCompanion) {
    VolumeObject* v = NewVolume("V");
    VolumeObject* companion = NewVolume("C");
    v->Companion = companion;
    VoxTreeBranch* master = NewLayer(&RootVTree, v);
    VoxTreeBranch* instance = NewLayer(&RootVTree, v, true);
    master->SetMatrix(Moved(1, 0, 0));
    instance->SetMatrix(Moved(0, 1, 0));
    VoxTreeBranch::ApplyTransformToInstances(Moved(0, 0, 2), v);
    EXPECT_FLOAT_EQ(master->Tr[14], 2);
    EXPECT_FLOAT_EQ(instance->Tr[14], 2);
    EXPECT_FLOAT_EQ(instance->Tr[13], 1);
    EXPECT_FLOAT_EQ(instance->InvM.m[14], -2);
    EXPECT_FLOAT_EQ(v->Transform.m[12], 1);
    EXPECT_FLOAT_EQ(v->Transform.m[14], 2);
    EXPECT_FLOAT_EQ(companion->Transform.m[14], 2);
}

// Matrices flow from volume to master, so the master gets x = 4. The instance keeps its own y = 3,
// and the group's offset of 9 is wiped. The cache flag and file name are copied from the volume as
// well, the name also to instances.
TEST_F(LayerTree, SetupVOMatCopiesMastersAndGivesGroupsTheIdentity) {
    VolumeObject* v = NewVolume("V");
    v->SetTransform(Moved(4, 0, 0));
    v->InCache = true;
    v->CacheFileName.Assign("Cache/V_1.volume");
    VoxTreeBranch* group = NewLayer(&RootVTree, nullptr);
    group->SetMatrix(Moved(9, 9, 9));
    VoxTreeBranch* master = NewLayer(group, v);
    VoxTreeBranch* instance = NewLayer(group, v, true);
    instance->SetMatrix(Moved(0, 3, 0));
    SetupVOMat(&RootVTree);
    EXPECT_FLOAT_EQ(group->Tr[12], 0);
    EXPECT_FLOAT_EQ(master->Tr[12], 4);
    EXPECT_FLOAT_EQ(instance->Tr[13], 3);
    EXPECT_TRUE(master->InCache);
    EXPECT_STREQ(instance->CacheName.GetText(), "Cache/V_1.volume");
    SetVIDS(&RootVTree);
    EXPECT_EQ(master->VobID, static_cast<int>(v->ID));
}

// The tree is Root with a and d, b under a, and c under b; b is the group. The root itself is the
// first entry in the collected order, which makes five.
TEST_F(LayerTree, StructureHelpersWalkTheSubtreeInPreOrder) {
    VolumeObject* v = NewVolume("V");
    VoxTreeBranch* a = NewLayer(&RootVTree, v);
    VoxTreeBranch* b = NewLayer(a, nullptr);
    VoxTreeBranch* c = NewLayer(b, v, true);
    VoxTreeBranch* d = NewLayer(&RootVTree, v, true);
    DynArray<VoxTreeBranch*, 15> order;
    CollectChildVO(&RootVTree, order);
    ASSERT_EQ(order.NValues, 5);
    EXPECT_EQ(order[1], a);
    EXPECT_EQ(order[2], b);
    EXPECT_EQ(order[3], c);
    EXPECT_EQ(order[4], d);
    // Starts at -1 so that the 0 checked below must have been written by FindParent, which reports
    // the position in the parent's child list.
    int index = -1;
    EXPECT_EQ(FindParent(&RootVTree, c, index), b);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(FindParent(&RootVTree, d, index), &RootVTree);
    EXPECT_EQ(index, 1);
    // The search goes only downwards from its start, and a lies above b.
    EXPECT_EQ(FindParent(b, a, index), nullptr);
    EXPECT_TRUE(find_ptr(a, c));
    EXPECT_FALSE(find_ptr(b, d));
    EXPECT_TRUE(c->ApproveThis());
    EXPECT_FALSE(b->ApproveThis());
    // RefreshLevels takes the start layer's level as given and numbers downwards from it, so 5
    // leads to 6 and 7.
    a->Level = 5;
    RefreshLevels(a);
    EXPECT_EQ(b->Level, 6);
    EXPECT_EQ(c->Level, 7);
    // The walk passes through the group b without marking it and still reaches c below. The layer
    // d shares the volume but lies outside the subtree, so it stays.
    SetDestroyState(a);
    EXPECT_TRUE(a->DestroyPending);
    EXPECT_FALSE(b->DestroyPending);
    EXPECT_TRUE(c->DestroyPending);
    EXPECT_FALSE(d->DestroyPending);
}

// The search covers the start layer and everything below it, so Head is free when starting from b
// although its parent has that name. Case counts, which makes "ear" differ from "Ear", and a null
// name passes as unique.
TEST_F(LayerTree, NameIsUniqueOnlyWhenNoLayerOfTheSubtreeHasIt) {
    VoxTreeBranch* a = NewLayer(&RootVTree, nullptr);
    a->Name.Assign("Head");
    VoxTreeBranch* b = NewLayer(a, nullptr);
    b->Name.Assign("Ear");
    struct Case {
        VoxTreeBranch* root;
        const char* name;
        bool unique;
    };
    const Case cases[] = {{a, "Head", false}, {a, "Ear", false}, {a, "ear", true},
                          {b, "Head", true},  {a, nullptr, true}, {&RootVTree, "Root", false}};
    for (const Case& c : cases) EXPECT_EQ(IsNameUniq(c.root, c.name), c.unique) << (c.name ? c.name : "null");
}

TEST_F(LayerTree, RenameChangesLayerAndVolumeOnlyWhenAccepted) {
    VolumeObject* v = NewVolume("Old");
    VoxTreeBranch* l = NewLayer(&RootVTree, v);
    static bool accept = false;
    // The stub writes the new name even when it answers no, so the first call shows that the
    // buffer is ignored on refusal. Its check for "Old" runs in both calls and confirms that the
    // first left the name alone.
    LayerTreeHooks::InputText = [](int, int, char* buffer, int size) {
        EXPECT_STREQ(buffer, "Old");
        EXPECT_EQ(size, 512);
        std::strcpy(buffer, "New");
        return accept;
    };
    l->Rename();
    EXPECT_STREQ(v->Name.GetText(), "Old");
    accept = true;
    l->Rename();
    LayerTreeHooks::InputText = nullptr;
    EXPECT_STREQ(v->Name.GetText(), "New");
    EXPECT_STREQ(l->Name.GetText(), "New");
}

TEST_F(LayerTree, ChangeParentMovesUnderTheTargetOrTheRoot) {
    VolumeObject* v = NewVolume("V");
    VoxTreeBranch* a = NewLayer(&RootVTree, v);
    VoxTreeBranch* b = NewLayer(&RootVTree, v, true);
    VoxTreeBranch* c = NewLayer(b, v, true);
    VoxTreeBranch* cc = NewLayer(c, v, true);
    // The target is passed as a handle, not a pointer. Both parents sit at level 1, so c stays at
    // level 2 and its child at 3.
    c->ChangeParent(a->Handle());
    EXPECT_EQ(c->Parent, a);
    EXPECT_EQ(c->Level, 2);
    EXPECT_EQ(b->ChildObjects.NValues, 0);
    ASSERT_EQ(a->ChildObjects.NValues, 1);
    EXPECT_EQ(a->ChildObjects[0], c);
    EXPECT_EQ(cc->Level, 3);  // the moved layer's children keep their numbers
    c->ChangeParent(0x1234);  // matches no layer: the top level
    EXPECT_EQ(c->Parent, &RootVTree);
    EXPECT_EQ(c->Level, 1);
    EXPECT_EQ(RootVTree.ChildObjects[RootVTree.ChildObjects.NValues - 1], c);
}

// Moving a under itself, its child or its grandchild would close a ring that the root no longer
// reaches, so the search for c from the root must still succeed after each try. The last call
// repeats this for a layer that is not at the top level.
TEST_F(LayerTree, ChangeParentIntoItsOwnSubtreeIsRefused) {
    VolumeObject* v = NewVolume("V");
    VoxTreeBranch* a = NewLayer(&RootVTree, v);
    VoxTreeBranch* b = NewLayer(a, v, true);
    VoxTreeBranch* c = NewLayer(b, v, true);
    for (VoxTreeBranch* target : {a, b, c}) {
        a->ChangeParent(target->Handle());
        EXPECT_EQ(a->Parent, &RootVTree);
        EXPECT_EQ(RootVTree.ChildObjects.NValues, 1);
        EXPECT_TRUE(find_ptr(&RootVTree, c));
    }
    b->ChangeParent(c->Handle());
    EXPECT_EQ(b->Parent, a);
    EXPECT_EQ(c->Parent, b);
}

// The member name decides only about dragging, where "Root" is the name button. Accepting a drop
// depends on the layer having a volume, whatever the member, null included.
TEST_F(LayerTree, OnlyTheNameButtonOfAVolumeLayerCanBeDragged) {
    VoxTreeBranch* withVolume = NewLayer(&RootVTree, NewVolume("V"));
    VoxTreeBranch* group = NewLayer(&RootVTree, nullptr);
    struct Case {
        VoxTreeBranch* layer;
        const char* member;
        bool drag, accept;
    };
    const Case cases[] = {{withVolume, "Root", true, true},   {withVolume, "Visible", false, true},
                          {withVolume, "+", false, true},     {withVolume, nullptr, false, true},
                          {group, "Root", false, false},      {group, "Visible", false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.layer->CanBeDragged(c.member), c.drag) << (c.member ? c.member : "null");
        EXPECT_EQ(c.layer->CanAcceptDrag(c.member), c.accept) << (c.member ? c.member : "null");
    }
}

TEST_F(LayerTree, DraggedWidgetIsRaisedAndReturnsToItsPlace) {
    VoxTreeBranch* l = NewLayer(&RootVTree, NewVolume("V"));
    BaseWidget w;
    w.X = 10;
    w.Y = 20;
    w.Width = 30;
    w.Height = 40;
    w.Topmost = false;
    BaseWidget* previous = BaseWidget::CurrentWidget;
    // The drag calls receive only a member name and work on CurrentWidget, so the test puts its
    // own widget there and restores the old one before w goes out of scope.
    BaseWidget::CurrentWidget = &w;
    l->OnStartDrag("Root");
    EXPECT_TRUE(w.Topmost);
    // Stands for the movement during the drag; OnEndDrag must bring back the rectangle the widget
    // had at the start.
    w.X = 300;
    w.Y = 400;
    l->OnEndDrag("Root");
    BaseWidget::CurrentWidget = previous;
    EXPECT_FALSE(w.Topmost);
    EXPECT_EQ(w.X, 10);
    EXPECT_EQ(w.Y, 20);
    EXPECT_EQ(w.Width, 30);
    EXPECT_EQ(w.Height, 40);
}

// A child adds bit 1 to the open layer's mask, 2 + 1 = 3, and closing the layer gives 8 instead.
// StoreMode sets all bits whatever the state; it is static, so it is switched off again for later
// tests.
TEST_F(LayerTree, ClassMaskShowsTheChildListOnlyForAnOpenLayerWithChildren) {
    VoxTreeBranch* a = NewLayer(&RootVTree, nullptr);
    EXPECT_EQ(a->GetClassMask(), 2u);
    NewLayer(a, nullptr);
    EXPECT_EQ(a->GetClassMask(), 3u);
    a->OpenState = false;
    EXPECT_EQ(a->GetClassMask(), 8u);
    VoxTreeBranch::StoreMode = true;
    EXPECT_EQ(a->GetClassMask(), 0xFFFFFFFFu);
    VoxTreeBranch::StoreMode = false;
}

// The edited member is OpenState, not Visible, and the hidden volume is shown all the same. A
// group has no volume to show and returns false.
TEST_F(LayerTree, MemberEditsShowTheVolumeAgain) {
    VolumeObject* v = NewVolume("V");
    VoxTreeBranch* l = NewLayer(&RootVTree, v);
    v->Visible = false;
    const unsigned short stamp = VolumeObject::RenderStamp;
    EXPECT_TRUE(l->OnChangeMember(nullptr, l, nullptr, "OpenState"));
    EXPECT_TRUE(v->Visible);
    EXPECT_NE(VolumeObject::RenderStamp, stamp);
    VoxTreeBranch* group = NewLayer(&RootVTree, nullptr);
    EXPECT_FALSE(group->OnChangeMember(nullptr, group, nullptr, "Visible"));
}

TEST_F(LayerTree, SelectSpaceMakesTheLastVolumeWithTheIdentifierCurrent) {
    VolumeObject* a = NewVolume("A");
    VolumeObject* b = NewVolume("B");
    VolumeObject* c = NewVolume("C");
    // Two volumes now share an identifier, and C wins because it comes later in the list than A.
    // An identifier that matches nothing leaves the current volume as it was.
    c->ID = a->ID;
    VTree.SelectSpace(a->ID);
    EXPECT_EQ(CurVObj, c);
    VTree.SelectSpace(b->ID);
    EXPECT_EQ(CurVObj, b);
    VTree.SelectSpace(0xDEAD);
    EXPECT_EQ(CurVObj, b);
}

} // namespace
