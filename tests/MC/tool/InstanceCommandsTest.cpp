// The instance commands of the voxel tool: which matrix each new instance gets (mirrors across
// the axis planes, the point reflection, the mirror in the layer's own space about the symmetry
// centre), where it goes in the tree, that each command writes exactly one undo step, and that
// the un-instance commands give the layers volumes of their own.
#include "MC/tool/VoxelSculptTool.h"
#include "tests/MC/volume/LayerTreeFixture.h"

#include "ui/tools/PenFrameState.h"

#include <cmath>

namespace {

using Cmd = void (VoxelSculptTool::*)();

// Writes elements 0, 5 and 10 over the identity and leaves element 15 at 1. Diag(-1, 1, 1) is
// therefore the mirror across the plane x = 0.
comms::cMat4 Diag(float x, float y, float z) {
    comms::cMat4 m = comms::cMat4::Identity;
    m.m[0] = x, m.m[5] = y, m.m[10] = z;
    return m;
}

// The shift goes into elements 12 to 14, so points multiply from the left and in a product A * B
// the left factor A acts first. The expected matrices below depend on that order.
comms::cMat4 Moved(float x, float y, float z) {
    comms::cMat4 m = comms::cMat4::Identity;
    m.m[12] = x, m.m[13] = y, m.m[14] = z;
    return m;
}

// Compares element by element and goes on after a mismatch, so one run lists all the wrong
// elements.
void ExpectMatrix(const comms::cMat4& got, const comms::cMat4& want, const char* what) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got.m[i], want.m[i], 1e-4f) << what << " element " << i;
}

class InstanceCommands : public VoxelScene {
protected:
    // Builds the common start: one layer under the root whose volume has cell (0, 0, 0) filled
    // with 65535, and that volume selected. The option and symmetry settings are statics that
    // outlive a test, so they are set here as well as in TearDown.
    void SetUp() override {
        VoxelScene::SetUp();
        StartVolumeUndo();
        CurVTree = &VTree;
        v = NewVolume("Body");
        UniformCell(*v, 0, 0, 0, 65535);
        layer = NewLayer(&RootVTree, v);
        Select(v);
        VoxelSculptTool::InstInSubtree = true;
        PenFrameState::SymmetryMask = 0;
        PenFrameState::SymmCenter = comms::cVec3::Zero;
    }
    void TearDown() override {
        VoxelSculptTool::InstInSubtree = true;
        PenFrameState::SymmetryMask = 0;
        PenFrameState::SymmCenter = comms::cVec3::Zero;
        VoxelScene::TearDown();
    }
    // Sets both selection pointers together. A test that needs them to differ has to write one of
    // them again afterwards.
    static void Select(VolumeObject* volume) {
        CurVObj = volume;
        LastUsedVO = volume;
    }
    // A layer and its volume placed by m, as the tree keeps them.
    static void Place(VoxTreeBranch* l, const comms::cMat4& m) {
        // The layer and its volume must carry the same matrix, so both are written here. Setting
        // one alone would give the commands two different placements for one layer.
        l->SetMatrix(m);
        l->Volume->SetTransform(m);
    }
    // The layer the command made: the current one, when it is not the source.
    VoxTreeBranch* Made() {
        // Relies on the command making its new instance current. It compares with the member
        // layer, so a test that rebuilds the scene must assign layer again before calling this.
        // Null means that nothing new became current.
        VoxTreeBranch* now = VoxTreeBranch::Current();
        return now != layer ? now : nullptr;
    }
    // Looks at the root's children and at their children, and returns the first layer flagged as
    // an instance. It goes no deeper than these two levels.
    VoxTreeBranch* FindInstance() {
        for (int i = 0; i < RootVTree.ChildObjects.NValues; ++i) {
            VoxTreeBranch* l = RootVTree.ChildObjects[i];
            if (l->Instance) return l;
            for (int j = 0; j < l->ChildObjects.NValues; ++j)
                if (l->ChildObjects[j]->Instance) return l->ChildObjects[j];
        }
        return nullptr;
    }
    VoxelSculptTool tool;
    VolumeObject* v = nullptr;
    VoxTreeBranch* layer = nullptr;
};

TEST_F(InstanceCommands, EachCommandGivesItsMatrixOnALayerAtTheOrigin) {
    struct Case {
        const char* name;
        Cmd command;
        comms::cMat4 m;
    } cases[] = {
        {"NewInstance", &VoxelSculptTool::NewInstance, comms::cMat4::Identity},
        {"NewMirrorX", &VoxelSculptTool::NewMirrorX, Diag(-1, 1, 1)},
        {"NewMirrorY", &VoxelSculptTool::NewMirrorY, Diag(1, -1, 1)},
        {"NewMirrorZ", &VoxelSculptTool::NewMirrorZ, Diag(1, 1, -1)},
        {"NewInverse", &VoxelSculptTool::NewInverse, Diag(-1, -1, -1)},
        {"NewMirrorInstance, no symmetry", &VoxelSculptTool::NewMirrorInstance, Diag(-1, 1, 1)},
    };
    // Each case gets a fresh scene, because the command before it added a layer and moved the
    // current one. The layer sits at the origin, so here the order of placement and mirror makes
    // no difference to the product.
    for (const Case& c : cases) {
        ClearScene();
        StartVolumeUndo();
        v = NewVolume("Body");
        UniformCell(*v, 0, 0, 0, 65535);
        layer = NewLayer(&RootVTree, v);
        Select(v);
        // Read after the scene is built, so that only the command's own step is counted.
        const int level = UndoMaster::UndoLevel;
        (tool.*c.command)();
        VoxTreeBranch* made = Made();
        // Has to stop the test, since made is dereferenced in the checks below.
        ASSERT_NE(made, nullptr) << c.name;
        // The new instance takes the volume's master role over from the source.
        EXPECT_TRUE(layer->Instance) << c.name;
        EXPECT_EQ(made->Volume, v) << c.name << ": an instance shares the volume";
        ExpectMatrix(made->GetMatrix(), c.m, c.name);
        EXPECT_EQ(UndoMaster::UndoLevel, level + 1) << c.name << ": one undo step";
        ExpectMatrix(layer->GetMatrix(), comms::cMat4::Identity, "the source stays");
    }
}

TEST_F(InstanceCommands, TheInverseFlipsTheSignOfEveryElementButW) {
    tool.NewInverse();
    VoxTreeBranch* made = Made();
    ASSERT_NE(made, nullptr);
    const comms::cMat4 m = made->GetMatrix();
    for (int i = 0; i < 16; ++i) {
        // Multiples of 5 are the diagonal elements 0, 5, 10 and 15, and 15 is taken out first. The
        // comparison is exact, yet a zero whose sign was flipped still passes because -0.0f equals
        // 0.0f.
        const float want = i == 15 ? 1.0f : (i % 5 == 0 ? -1.0f : 0.0f);
        EXPECT_EQ(m.m[i], want) << i;
    }
    // The point reflection turns the shape inside out.
    const float det = m.m[0] * (m.m[5] * m.m[10] - m.m[6] * m.m[9]) - m.m[1] * (m.m[4] * m.m[10] - m.m[6] * m.m[8]) +
                      m.m[2] * (m.m[4] * m.m[9] - m.m[5] * m.m[8]);
    // With -1 on the diagonal and zeros elsewhere, only the first term remains: -1 * ((-1) * (-1)
    // - 0) = -1. A rotation would give +1, so the sign tells the two apart.
    EXPECT_FLOAT_EQ(det, -1);
}

TEST_F(InstanceCommands, TheMirrorInstanceMirrorsInTheLayersOwnSpace) {
    // A moved layer: the plain x mirror acts after the placement, the mirror instance before it.
    Place(layer, Moved(10, 0, 0));
    tool.NewMirrorX();
    // Placement first, then mirror: x becomes -(x + 10), so element 12 is -10 and the copy lands
    // on the other side of the world plane.
    ExpectMatrix(Made()->GetMatrix(), Moved(10, 0, 0) * Diag(-1, 1, 1), "NewMirrorX");
    ClearScene();
    StartVolumeUndo();
    // This volume gets no voxels, since only the matrices are compared.
    v = NewVolume("Body");
    layer = NewLayer(&RootVTree, v);
    Place(layer, Moved(10, 0, 0));
    Select(v);
    tool.NewMirrorInstance();
    // Mirror first, then placement: x becomes -x + 10, so element 12 stays 10 and the copy is
    // flipped where the source stands.
    ExpectMatrix(Made()->GetMatrix(), Diag(-1, 1, 1) * Moved(10, 0, 0), "NewMirrorInstance");
}

// Bits 1, 2 and 4 of the mask select x, y and z. The cases cover a single axis, the pair x and z
// (mask 5), and all three axes about the origin (mask 7), which is the point reflection.
TEST_F(InstanceCommands, TheMirrorInstanceScalesAboutTheSymmetryCentreOnTheMaskedAxes) {
    struct Case {
        int mask;
        comms::cVec3 centre;
    } cases[] = {{1, comms::cVec3(4, 0, 0)}, {2, comms::cVec3(0, -3, 0)}, {5, comms::cVec3(1, 2, 3)}, {7, comms::cVec3(0, 0, 0)}};
    for (const Case& c : cases) {
        ClearScene();
        StartVolumeUndo();
        v = NewVolume("Body");
        layer = NewLayer(&RootVTree, v);
        // The shift along y is not zero, so a mirror applied on the wrong side of the placement
        // would show for the masks that include y.
        Place(layer, Moved(0, 5, 0));
        Select(v);
        PenFrameState::SymmetryMask = c.mask;
        PenFrameState::SymmCenter = c.centre;
        tool.NewMirrorInstance();
        ASSERT_NE(Made(), nullptr) << c.mask;
        comms::cMat4 q = comms::cMat4::Identity;
        // Scaling by -1 about the centre maps a coordinate a to 2c - a and leaves the unmasked
        // axes alone.
        q.ScalingAt(c.centre, (c.mask & 1) ? -1.f : 1.f, (c.mask & 2) ? -1.f : 1.f, (c.mask & 4) ? -1.f : 1.f);
        ExpectMatrix(Made()->GetMatrix(), q * Moved(0, 5, 0), "mask");
        // A point of the layer's space maps to its mirror image about the centre, then is placed.
        comms::cVec3 p(1, 1, 1), want = p;
        // Works out the image without matrices, as a second check on the product above. For mask 1
        // and centre (4, 0, 0) the point (1, 1, 1) goes to x = 2 * 4 - 1 = 7, and the placement
        // then lifts y to 6, giving (7, 6, 1).
        for (int a = 0; a < 3; ++a)
            if (c.mask & (1 << a)) want[a] = 2 * c.centre[a] - p[a];
        want.y += 5;
        // Overwrites p in place, which is why want was derived from it beforehand.
        p.TransformCoordinate(Made()->GetMatrix());
        EXPECT_NEAR(comms::cVec3::Distance(p, want), 0, 1e-4f) << c.mask;
    }
}

TEST_F(InstanceCommands, TheSubtreeOptionPlacesTheInstanceUnderOrAfterTheSource) {
    // A second root layer gives the position a meaning: in the second half, an instance appended
    // at the end would stand behind this layer instead of right after the source.
    NewLayer(&RootVTree, NewVolume("Other"));
    tool.NewInstance();
    ASSERT_EQ(layer->ChildObjects.NValues, 1);
    EXPECT_EQ(layer->ChildObjects[0], Made());
    EXPECT_EQ(RootVTree.ChildObjects.NValues, 2);

    // From here the instance must become a sibling. The root then holds the source, the instance
    // and the other layer, and the source has no children. TearDown puts the option back.
    VoxelSculptTool::InstInSubtree = false;
    ClearScene();
    StartVolumeUndo();
    v = NewVolume("Body");
    layer = NewLayer(&RootVTree, v);
    NewLayer(&RootVTree, NewVolume("Other"));
    Select(v);
    tool.NewInstance();
    ASSERT_EQ(RootVTree.ChildObjects.NValues, 3);
    EXPECT_EQ(RootVTree.ChildObjects[1], Made()) << "right after the source";
    EXPECT_EQ(layer->ChildObjects.NValues, 0);
}

TEST_F(InstanceCommands, WithoutACurrentLayerNothingIsMadeAndNoUndoStepWritten) {
    Select(nullptr);
    const int level = UndoMaster::UndoLevel;
    // All six commands run before the checks, so one unchanged undo level and one unchanged tree
    // answer for all of them.
    for (Cmd c : {&VoxelSculptTool::NewInstance, &VoxelSculptTool::NewMirrorInstance, &VoxelSculptTool::NewMirrorX,
                  &VoxelSculptTool::NewMirrorY, &VoxelSculptTool::NewMirrorZ, &VoxelSculptTool::NewInverse}) {
        (tool.*c)();
    }
    EXPECT_EQ(UndoMaster::UndoLevel, level);
    EXPECT_EQ(RootVTree.ChildObjects.NValues, 1);
    EXPECT_EQ(layer->ChildObjects.NValues, 0);
}

TEST_F(InstanceCommands, UnInstanceThisGivesTheLayerItsOwnCopyInOneUndoStep) {
    tool.NewInstance();
    VoxTreeBranch* instance = Made();
    ASSERT_NE(instance, nullptr);
    // Taken after NewInstance, which has already written a step of its own.
    const int level = UndoMaster::UndoLevel;
    tool.UnInstanceThis();
    EXPECT_EQ(UndoMaster::UndoLevel, level + 1);
    ASSERT_NE(instance->Volume, v);
    EXPECT_EQ(instance->Volume->GetPreciseValue(3, 3, 3, nullptr), 65535) << "the voxels are copied";
    EXPECT_EQ(layer->Volume, v);
}

TEST_F(InstanceCommands, UnInstanceLikeThisSeparatesEveryLayerSharingTheVolume) {
    // Two instances are made, one under the source and one as a sibling, so three layers share the
    // volume before the command and both placements are covered.
    tool.NewInstance();
    Select(v);
    VoxelSculptTool::InstInSubtree = false;
    tool.NewMirrorX();
    VoxelSculptTool::InstInSubtree = true;
    Select(v);
    const int level = UndoMaster::UndoLevel;
    tool.UnInstanceLikeThis();
    EXPECT_EQ(UndoMaster::UndoLevel, level + 1);
    comms::cList<VoxTreeBranch*> sharing;
    layer->ListInstancesLikeThis(sharing);
    for (int i = 0; i < sharing.Count(); ++i) EXPECT_EQ(sharing[i]->Volume, layer->Volume);
    // The one entry left is a layer holding the source layer's own volume, as the loop above
    // checks.
    EXPECT_EQ(sharing.Count(), 1) << "no layer shares a volume any more";
    EXPECT_EQ(FindInstance(), nullptr);
}

// Unlike the commands that make instances, these add a step even when no layer is current. The
// scene is not rebuilt between the cases, so the undo level is read anew in each round.
TEST_F(InstanceCommands, TheUnInstanceCommandsWriteTheirUndoStepEvenWithNothingToDo) {
    struct Case {
        const char* name;
        Cmd command;
        bool withLayer;
    } cases[] = {
        {"UnInstanceAll on a tree without instances", &VoxelSculptTool::UnInstanceAll, true},
        {"UnInstanceThis without a current layer", &VoxelSculptTool::UnInstanceThis, false},
        {"UnInstanceLikeThis without a current layer", &VoxelSculptTool::UnInstanceLikeThis, false},
    };
    for (const Case& c : cases) {
        Select(c.withLayer ? v : nullptr);
        // Select(nullptr) clears both pointers. Putting this one back leaves only CurVObj null in
        // the cases without a layer.
        LastUsedVO = v;
        const int level = UndoMaster::UndoLevel;
        (tool.*c.command)();
        EXPECT_EQ(UndoMaster::UndoLevel, level + 1) << c.name;
        EXPECT_EQ(FindInstance(), nullptr) << c.name;
    }
}

TEST_F(InstanceCommands, UnInstanceAllLeavesNoSharedVolume) {
    tool.NewInstance();
    Select(v);
    tool.NewInverse();
    // Makes sure there is something to separate, otherwise the null result after the command would
    // prove nothing.
    ASSERT_NE(FindInstance(), nullptr);
    tool.UnInstanceAll();
    EXPECT_EQ(FindInstance(), nullptr);
    DynArray<VORenderQueue, 15> walk;
    RootVTree.ProcessNode(walk, false, false);
    // The source and the two instances. The count must hold before the three entries are indexed,
    // and the checks below then cover all three pairs.
    ASSERT_EQ(walk.NValues, 3);
    EXPECT_NE(walk[0].Volume, walk[1].Volume);
    EXPECT_NE(walk[1].Volume, walk[2].Volume);
    EXPECT_NE(walk[0].Volume, walk[2].Volume);
}

} // namespace
