// Adding volumes and layers: names, volumes and matrices of new layers, positions, unique names,
// the relinking of a read tree, panel indentation and whole-subtree backups.
#include "LayerTreeFixture.h"

#include <string>
#include <vector>

namespace {

using comms::cMat4;

// Uniform scale on the diagonal and the translation in elements 12 to 14. Placed(2, 5, 6, 7) takes
// the point (1, 0, 0) to (7, 6, 7). The inverse has scale 1 / scale and translation -t / scale,
// which is how the expected inverses in the tests are worked out.
cMat4 Placed(float scale, float x, float y, float z) {
    cMat4 m = cMat4::Identity;
    m.m[0] = m.m[5] = m.m[10] = scale;
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}

// Takes plain floats so that a layer's Tr and the m array of a cMat4 go through the same check.
// The expectation is not fatal, so one run reports each wrong element with its index.
void ExpectMatrix(const float* got, const cMat4& want, const char* what) {
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(got[i], want.m[i]) << what << " element " << i;
}

// Copies the names in list order, so comparing the result checks count, order and spelling at
// once.
std::vector<std::string> ChildNames(VoxTreeBranch& b) {
    std::vector<std::string> names;
    for (int i = 0; i < b.ChildObjects.NValues; ++i) names.emplace_back(b.ChildObjects[i]->Name.GetText());
    return names;
}

// Swaps the shader hook for a recorder, so tests can see which volumes were given a shader. The
// hook and the swizzle state are globals and have to be put back after each test.
class LayerAdd : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        // The lambda captures nothing and reaches its list through the static Shaders(). The third
        // argument is not recorded.
        LayerTreeHooks::SetShader = [](VolumeObject& v, const char* name, const char*) {
            Shaders().push_back({&v, name});
        };
        // The list outlives a single test, so entries of an earlier one, with pointers to its
        // volumes, must go before this test counts its own.
        Shaders().clear();
    }
    void TearDown() override {
        LayerTreeHooks::SetShader = nullptr;
        // The swizzle test turns this on. Left on, it would make FindVOBS fill PostSwizzle in
        // later tests too.
        SwizzleVobID = false;
        PostSwizzle.clear();
        VoxelScene::TearDown();
    }
    // A function-local static is built on first use and shared by the hook and the tests.
    static std::vector<std::pair<VolumeObject*, std::string>>& Shaders() {
        static std::vector<std::pair<VolumeObject*, std::string>> list;
        return list;
    }
};

TEST_F(LayerAdd, FirstUserLayerOfAFreshSceneIsVolume1UnderRoot) {
    EXPECT_STREQ(RootVTree.Name.GetText(), "Root");
    VObjGUID = 1;  // the counter as the root leaves it in a fresh run
    VoxTreeBranch* first = RootVTree.Add();
    VoxTreeBranch* second = RootVTree.Add();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(first->Name.GetText(), "Volume1");
    EXPECT_STREQ(second->Name.GetText(), "Volume2");
    EXPECT_EQ(ChildNames(RootVTree), (std::vector<std::string>{"Volume1", "Volume2"}));
    // Adding to the root makes volumes for the new children only; the root itself stays without
    // one.
    EXPECT_EQ(RootVTree.Volume, nullptr);
    ASSERT_EQ(VTree.NValues, 2);
    EXPECT_EQ(first->Volume, VTree[0]);
    EXPECT_EQ(second->Volume, VTree[1]);
    EXPECT_STREQ(VTree[0]->Name.GetText(), "Volume1");
    // The layer keeps the ID as a signed int while the volume's is unsigned, hence the cast here
    // and in later checks.
    EXPECT_EQ(first->VobID, static_cast<int>(VTree[0]->ID));
    EXPECT_NE(VTree[0]->ID, VTree[1]->ID);
    EXPECT_EQ(first->Parent, &RootVTree);
    EXPECT_EQ(first->Level, 1);
    EXPECT_EQ(CurVObj, second->Volume);  // the newest volume is current, the layer is not selected
    EXPECT_FALSE(second->Selected);
    // One shader call per new volume, in the order of creation, so entry 1 belongs to the second
    // layer.
    ASSERT_EQ(Shaders().size(), 2u);
    EXPECT_EQ(Shaders()[1].first, VTree[1]);
    EXPECT_EQ(Shaders()[1].second, "mcubes");
}

TEST_F(LayerAdd, AddWithMatrixRecordsAnUndoStepAndPlacesTheVolume) {
    VoxTreeBranch* parent = NewLayer(&RootVTree, NewVolume("P"));
    const cMat4 m = Placed(2, 5, 6, 7);
    // Cleared after the parent is built, so a true value below can only come from Add itself.
    SomethingVODropped = false;
    VoxTreeBranch* l = parent->Add(m, "Named");
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(SomethingVODropped);
    EXPECT_STREQ(l->Name.GetText(), "Named");
    EXPECT_STREQ(l->Volume->Name.GetText(), "Named");
    EXPECT_EQ(l->Level, 2);
    EXPECT_EQ(l->Parent, parent);
    ExpectMatrix(l->Tr, m, "Tr");
    // The inverse of scale 2 with translation (5, 6, 7): scale 1 / 2, translation -5 / 2, -6 / 2
    // and -7 / 2.
    ExpectMatrix(l->InvM.m, Placed(0.5f, -2.5f, -3, -3.5f), "InvM");
    ExpectMatrix(l->Tr2.m, cMat4::Identity, "Tr2");
    ExpectMatrix(l->Volume->Transform.m, m, "volume transform");
    // The volume's Scale follows from the matrix, whose three diagonal elements are all 2.
    EXPECT_FLOAT_EQ(l->Volume->Scale, 2);
    EXPECT_EQ(parent->ChildObjects.NValues, 1);
}

TEST_F(LayerAdd, AddByNameReusesAnExistingChildOnlyWhenAsked) {
    VoxTreeBranch* parent = NewLayer(&RootVTree, NewVolume("P"));
    const int before = VTree.NValues;
    SomethingVODropped = false;
    // The second argument asks for reuse of a child with this name, the third is an optional
    // matrix. The first call finds no such child and makes one; the second returns it.
    VoxTreeBranch* a = parent->Add("Part", true, nullptr);
    VoxTreeBranch* again = parent->Add("Part", true, nullptr);
    EXPECT_EQ(again, a);
    // Two calls but only one more volume: the reusing call must not leave a spare volume behind.
    EXPECT_EQ(VTree.NValues, before + 1);
    EXPECT_FALSE(SomethingVODropped);  // the callers record their own step
    EXPECT_STREQ(a->Name.GetText(), "Part");
    EXPECT_STREQ(a->Volume->Name.GetText(), "Part");
    EXPECT_NE(parent->Add("part", true, nullptr), a);        // names compare case-sensitively
    EXPECT_NE(parent->Add("Part", false, nullptr), a);       // without reuse a second one is made
    // Both calls above appended a layer, so the list shows the reused "Part" once and then the two
    // new ones in call order.
    EXPECT_EQ(ChildNames(*parent), (std::vector<std::string>{"Part", "part", "Part"}));
    const cMat4 m = Placed(3, 1, 1, 1);
    VoxTreeBranch* placed = parent->Add("Placed", false, &m);
    ExpectMatrix(placed->Tr, m, "given matrix");
    ExpectMatrix(placed->Volume->Transform.m, m, "its volume");
}

// A child added without a matrix starts in its parent volume's space only when that volume's
// transform and stored inverse agree on the unit y point.
TEST_F(LayerAdd, NewChildInheritsAWellFormedParentTransform) {
    // One row per reason to inherit or not. The transform and inverse are written to the parent
    // only when it has a volume, so the last row shows the fallback to identity.
    struct Case {
        const char* what;
        bool parentHasVolume;
        cMat4 transform, inverse;
        bool inherits;
    };
    // With this matrix the point (0, 1, 0) goes to (10, 2, -4). The true inverse, scale 0.5 and
    // translation (-5, 0, 2), brings it back to (0, 1, 0). The identity used as the stale inverse
    // leaves it at (10, 2, -4), so the pair disagrees and the child starts at identity.
    const cMat4 scaled = Placed(2, 10, 0, -4);
    cMat4 scaledInverse;
    ASSERT_TRUE(cMat4::Invert(scaled, &scaledInverse));
    const Case cases[] = {
        {"well-formed", true, scaled, scaledInverse, true},
        {"stale inverse", true, scaled, cMat4::Identity, false},
        {"no parent volume", false, scaled, scaledInverse, false},
    };
    for (const Case& c : cases) {
        // Each case needs an empty root; layers and volumes of the case before would otherwise
        // remain.
        ClearScene();
        VoxTreeBranch* parent = NewLayer(&RootVTree, c.parentHasVolume ? NewVolume("P") : nullptr);
        if (c.parentHasVolume) {
            // The two fields are assigned separately so that they can disagree, as the stale row
            // needs.
            parent->Volume->Transform = c.transform;
            parent->Volume->InvTransform = c.inverse;
        }
        // Add and Insert are separate ways to make a child and must follow the same rule, so both
        // results go through the same checks.
        VoxTreeBranch* byName = parent->Add("N", false, nullptr);
        VoxTreeBranch* inserted = parent->Insert(0);
        for (VoxTreeBranch* l : {byName, inserted}) {
            ASSERT_NE(l, nullptr) << c.what;
            ExpectMatrix(l->Tr, c.inherits ? c.transform : cMat4::Identity, c.what);
            ExpectMatrix(l->InvM.m, c.inherits ? c.inverse : cMat4::Identity, c.what);
            ExpectMatrix(l->Volume->Transform.m, c.inherits ? c.transform : cMat4::Identity, c.what);
        }
    }
}

TEST_F(LayerAdd, InsertPlacesTheLayerAndRefusesPositionsOutsideTheList) {
    VoxTreeBranch* parent = NewLayer(&RootVTree, NewVolume("P"));
    VoxTreeBranch* a = NewLayer(parent, NewVolume("A"));
    VoxTreeBranch* b = NewLayer(parent, NewVolume("B"));
    // Position 1 lies between A and B. The list then has three entries, so Insert(3) below is an
    // append: a position equal to the count is still valid.
    VoxTreeBranch* middle = parent->Insert(1);
    ASSERT_NE(middle, nullptr);
    VoxTreeBranch* last = parent->Insert(3);
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(parent->ChildObjects.NValues, 4);
    EXPECT_EQ(parent->ChildObjects[0], a);
    EXPECT_EQ(parent->ChildObjects[1], middle);
    EXPECT_EQ(parent->ChildObjects[2], b);
    EXPECT_EQ(parent->ChildObjects[3], last);
    EXPECT_EQ(middle->Parent, parent);
    EXPECT_EQ(middle->Level, 2);
    EXPECT_EQ(middle->VobID, static_cast<int>(middle->Volume->ID));
    EXPECT_STREQ(middle->Volume->Name.GetText(), middle->Name.GetText());
    const int volumes = VTree.NValues;
    // With four children the valid positions are 0 to 4, so -1 and 5 are the nearest ones outside.
    // The refusal has to come before a volume is made, or VTree would keep a volume that no layer
    // uses.
    for (int bad : {-1, 5}) {
        EXPECT_EQ(parent->Insert(bad), nullptr) << bad;
        EXPECT_EQ(VTree.NValues, volumes) << bad;
        EXPECT_EQ(parent->ChildObjects.NValues, 4) << bad;
    }
}

TEST_F(LayerAdd, AddNewVolumeInsertsRightAfterTheCurrentLayer) {
    VoxTreeBranch* group = NewLayer(&RootVTree, nullptr);
    VoxTreeBranch* a = NewLayer(group, NewVolume("A"));
    VoxTreeBranch* b = NewLayer(group, NewVolume("B"));
    // The current volume decides the place. Its layer A is at index 0 of the group, so the new
    // layer goes to index 1 and B moves on to 2.
    CurVObj = a->Volume;
    SomethingVODropped = false;
    AddNewVolume();
    EXPECT_TRUE(SomethingVODropped);
    ASSERT_EQ(group->ChildObjects.NValues, 3);
    EXPECT_EQ(group->ChildObjects[0], a);
    EXPECT_EQ(group->ChildObjects[2], b);
    VoxTreeBranch* added = group->ChildObjects[1];
    EXPECT_EQ(added->Parent, group);
    EXPECT_EQ(CurVObj, added->Volume);

    // Without a current layer nothing happens.
    const int volumes = VTree.NValues;
    // The flag is cleared as well, so the test also shows that no undo step is recorded when there
    // is nothing to insert after.
    CurVObj = nullptr;
    SomethingVODropped = false;
    AddNewVolume();
    EXPECT_FALSE(SomethingVODropped);
    EXPECT_EQ(VTree.NValues, volumes);
    EXPECT_EQ(group->ChildObjects.NValues, 3);
}

TEST_F(LayerAdd, CreateUniqSpaceTakesTheFirstFreeNumber) {
    // fromSelf picks the base name: the source's own name when true, its parent's name when false.
    // The suffix and a three-digit number are then put behind it.
    struct Case {
        const char* source;
        const char* parent;
        std::vector<const char*> existing;
        bool fromSelf;
        const char* suffix;
        const char* expected;
    };
    // Row one: "A_copy000" is cut back to "A_copy"; 000 is the source and 001 exists, so 002 is
    // next. "Volume3" has no suffix to cut and starts at 000. With an empty suffix the number
    // follows the name directly. In "x_copyy_copy7" the cut is at the first "_copy", which leaves
    // "x" and gives "x_copy000".
    const Case cases[] = {
        {"A_copy000", "G", {"A_copy001"}, true, "_copy", "A_copy002"},
        {"Volume3", "G", {}, true, "_inst", "Volume3_inst000"},
        {"Volume3_inst000", "G", {}, true, "_inst", "Volume3_inst001"},
        {"Child", "Group", {}, false, "_copy", "Group_copy000"},
        {"Plain", "G", {"Plain000"}, true, "", "Plain001"},
        {"x_copyy_copy7", "G", {}, true, "_copy", "x_copy000"},
    };
    for (const Case& c : cases) {
        ClearScene();
        VoxTreeBranch* group = NewLayer(&RootVTree, nullptr);
        group->Name.Assign(c.parent);
        VoxTreeBranch* source = NewLayer(group, NewVolume(c.source));
        // The taken names sit under the root, outside the source's group, so a search among
        // siblings alone would hand out a duplicate.
        for (const char* name : c.existing) NewLayer(&RootVTree, NewVolume(name));
        const int layers = RootVTree.ChildObjects.NValues;
        VoxTreeBranch* made = source->CreateUniqSpace(c.fromSelf, c.suffix);
        ASSERT_NE(made, nullptr) << c.source;
        EXPECT_STREQ(made->Name.GetText(), c.expected) << c.source;
        EXPECT_EQ(made->Parent, nullptr) << c.source;  // made, not inserted
        EXPECT_EQ(RootVTree.ChildObjects.NValues, layers) << c.source;
        EXPECT_EQ(group->ChildObjects.NValues, 1) << c.source;
        // The returned layer is in no child list, so whoever asked for it has to insert it or
        // delete it.
        delete made;
    }
}

TEST_F(LayerAdd, DelSpaceRemovesOnlyTheVolumeWithThatID) {
    VolumeObject* a = NewVolume("A");
    VolumeObject* b = NewVolume("B");
    VolumeObject* c = NewVolume("C");
    // Fixed IDs make it certain that 44 matches no volume and 22 matches exactly one.
    a->ID = 11;
    b->ID = 22;
    c->ID = 33;
    CurVObj = b;
    // An unknown ID leaves the list as it is.
    VTree.DelSpace(44);
    ASSERT_EQ(VTree.NValues, 3);
    VTree.DelSpace(22);
    ASSERT_EQ(VTree.NValues, 2);
    EXPECT_EQ(VTree[0], a);
    // The list closes up and keeps its order: C moves from index 2 to index 1, so stored list
    // positions do not survive a deletion.
    EXPECT_EQ(VTree[1], c);
    EXPECT_EQ(CurVObj, nullptr);  // a deleted volume is not left current
}

TEST_F(LayerAdd, AddSpaceIDsAreDistinctAndTheVolumeBecomesCurrent) {
    const cMat4 m = Placed(4, 1, 2, 3);
    // AddSpace returns the ID of the new volume, not its position in the list.
    const unsigned first = VTree.AddSpace(m, "One");
    const unsigned second = VTree.AddSpace(cMat4::Identity, "Two");
    ASSERT_EQ(VTree.NValues, 2);
    EXPECT_EQ(VTree[0]->ID, first);
    EXPECT_EQ(VTree[1]->ID, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(CurVObj, VTree[1]);
    EXPECT_STREQ(VTree[0]->Name.GetText(), "One");
    ExpectMatrix(VTree[0]->Transform.m, m, "transform");
    // Scale 4 and x translation 1 give an inverse translation of -1 / 4.
    EXPECT_FLOAT_EQ(VTree[0]->InvTransform.m[12], -0.25f);
    EXPECT_FLOAT_EQ(VTree[0]->Scale, 4);
}

class FindVolumes : public LayerAdd {};

// Three layers, one for each way to find a volume. Their names and IDs are chosen so that only the
// intended way can succeed.
TEST_F(FindVolumes, BindsByIDThenByNameThenMakesAVolume) {
    VolumeObject* byID = NewVolume("Other");
    byID->ID = 501;
    VolumeObject* byName = NewVolume("Named");
    byName->ID = 777;
    VoxTreeBranch* group = NewLayer(&RootVTree, nullptr);
    VoxTreeBranch* l1 = NewLayer(group, nullptr);
    l1->VobID = 501;
    // No volume has this name, so the layer can only be bound through ID 501.
    l1->Name.Assign("Whatever");
    l1->DestroyPending = true;
    l1->InCache = true;
    // The layer carries the cache state it was read with; binding hands it on to the volume, as
    // the checks on byID show.
    l1->CacheName.Assign("Cache/Other_3.volume");
    // Placed below l1 so that the walk has to go on through a layer that has just been bound.
    VoxTreeBranch* l2 = NewLayer(l1, nullptr);
    l2->VobID = 602;
    l2->Name.Assign("Named");
    l2->DestroyPending = true;
    VoxTreeBranch* l3 = NewLayer(group, nullptr);
    l3->VobID = 903;
    l3->Name.Assign("Lost");
    l3->DestroyPending = true;
    // Parents as a reader may leave them.
    l1->Parent = l2->Parent = l3->Parent = nullptr;

    // Walks down the child lists and sets each Parent from them, so the lists are what counts and
    // the cleared parents do no harm.
    FindVOBS(&RootVTree);

    EXPECT_EQ(RootVTree.Volume, nullptr);
    // A group without a volume is left alone. A volume made for it would also push the count below
    // past three: the two from the start and "Lost".
    EXPECT_EQ(group->Volume, nullptr);
    EXPECT_EQ(l1->Parent, group);
    EXPECT_EQ(l2->Parent, l1);
    EXPECT_EQ(l3->Parent, group);
    EXPECT_EQ(l1->Volume, byID);
    EXPECT_FALSE(l1->DestroyPending);
    EXPECT_TRUE(byID->InCache);
    EXPECT_STREQ(byID->CacheFileName.GetText(), "Cache/Other_3.volume");
    EXPECT_EQ(l2->Volume, byName);
    // After a match by name the volume takes the layer's ID, 777 becoming 602, so the two agree
    // again.
    EXPECT_EQ(byName->ID, 602u);
    EXPECT_FALSE(l2->DestroyPending);
    ASSERT_EQ(VTree.NValues, 3);
    EXPECT_EQ(l3->Volume, VTree[2]);
    EXPECT_EQ(VTree[2]->ID, 903u);
    EXPECT_STREQ(VTree[2]->Name.GetText(), "Lost");
    EXPECT_FALSE(l3->DestroyPending);
}

TEST_F(FindVolumes, CacheNamesLeadingOutOfTheCacheFolderAreDropped) {
    VolumeObject* v = NewVolume("V");
    v->ID = 5;
    // An absolute path, a path that starts in the cache folder but climbs out of it, and one that
    // climbs at once.
    for (const char* bad : {"/etc/passwd", "Cache/../../x.volume", "../x.volume"}) {
        ClearScene();
        // ClearScene has removed the volume of the last round, so the pointer must be fetched
        // again before it is used.
        v = NewVolume("V");
        v->ID = 5;
        VoxTreeBranch* l = NewLayer(&RootVTree, nullptr);
        l->VobID = 5;
        l->InCache = true;
        l->CacheName.Assign(bad);
        FindVOBS(&RootVTree);
        // Only the cache state is dropped; the layer still gets its volume.
        EXPECT_EQ(l->Volume, v) << bad;
        EXPECT_FALSE(v->InCache) << bad;
        EXPECT_STREQ(v->CacheFileName.GetText(), "") << bad;
    }
}

TEST_F(FindVolumes, SwizzleMarksTheListPositionsOfNewlyBoundVolumes) {
    NewVolume("A")->ID = 1;
    NewVolume("B")->ID = 2;
    NewVolume("C")->ID = 3;
    VoxTreeBranch* unbound = NewLayer(&RootVTree, nullptr);
    unbound->VobID = 3;
    VoxTreeBranch* bound = NewLayer(&RootVTree, VTree[1]);
    bound->VobID = 2;
    // With this on, FindVOBS sets a bit in PostSwizzle at the VTree position of each volume it
    // binds. C is at position 2, so bit 2 is expected. A has no layer and B's layer was bound
    // before, so bits 0 and 1 stay clear.
    SwizzleVobID = true;
    FindVOBS(&RootVTree);
    EXPECT_FALSE(PostSwizzle.get(0));
    EXPECT_FALSE(PostSwizzle.get(1));  // that layer already had its volume
    EXPECT_TRUE(PostSwizzle.get(2));
    EXPECT_EQ(unbound->Volume, VTree[2]);
}

TEST_F(LayerAdd, OnlyTheOpenStateRowIsIndentedByTheLevel) {
    VoxTreeBranch* a = NewLayer(&RootVTree, NewVolume("A"));
    VoxTreeBranch* b = NewLayer(a, NewVolume("B"));
    // The member name is compared with its case, and a null name must give 0. The level counts
    // from the root, so B below A is at 2.
    const struct {
        const char* member;
        int expected;
    } cases[] = {{"OpenState", 2}, {"openstate", 0}, {"Visible", 0}, {"Root", 0}, {nullptr, 0}};
    for (const auto& c : cases) EXPECT_EQ(b->GetElementLevel(c.member), c.expected) << (c.member ? c.member : "null");
    EXPECT_EQ(a->GetElementLevel("OpenState"), 1);
}

TEST_F(LayerAdd, SetDirtyBacksUpEveryCellOfTheSubtree) {
    VoxTreeBranch* top = NewLayer(&RootVTree, NewVolume("Top"));
    VoxTreeBranch* sub = NewLayer(top, NewVolume("Sub"));
    VoxTreeBranch* other = NewLayer(&RootVTree, NewVolume("Other"));
    // Block cells and uniform cells, negative coordinates and a sub-layer are all covered; "Other"
    // is outside the subtree and must stay without a backup.
    BlockCell(*top->Volume, 0, 0, 0, 1);
    UniformCell(*top->Volume, -3, 4, 2, 40000);
    BlockCell(*sub->Volume, 7, -1, 0, 9);
    UniformCell(*other->Volume, 1, 1, 1, 0);
    top->SetDirty();
    EXPECT_NE(top->Volume->FindCell(0, 0, 0)->Backup, nullptr);
    EXPECT_NE(top->Volume->FindCell(-3, 4, 2)->Backup, nullptr);
    EXPECT_NE(sub->Volume->FindCell(7, -1, 0)->Backup, nullptr);
    EXPECT_EQ(other->Volume->FindCell(1, 1, 1)->Backup, nullptr);
    // Each volume lists its own changes: two cells for Top, while the cell of Sub is not counted
    // here.
    EXPECT_EQ(top->Volume->ChangedList.NValues, 2);
    EXPECT_EQ(top->Volume->GetBackup(0, 0, 0)->Vox[5], top->Volume->FindCell(0, 0, 0)->Vox[5]);
}

} // namespace
