// The voxel sculpt tool's clear hook, its mouse-release forwarding, small commands and the
// debugging grid drawn through a recording device.
#include "MC/tool/VoxSculptToolInstall.h"
#include "MC/primitives/CylinderPrims.h"
#include "MC/primitives/SpherePrim.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/tool/VoxelToolHooks.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeRecord.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/render/BaseMesh.h"
#include "tests/framework/render/RecordedGeometry.h"
#include "tests/framework/render/RenderFixture.h"
#include "ui/tools/InterfaceState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The log that the hooks append to in call order. A function-local static can be reached from
// lambdas that capture nothing, and it outlives each test, so SetUp has to empty it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// The tool keeps most of what is checked here in static members, and the scene is global, so both
// outlive the `tool` object. SetUp fills them by hand with values that differ from the cleared
// state, and TearDown brings them back so that the next test starts from an empty scene.
class VoxelToolClear : public ::testing::Test {
protected:
    void SetUp() override {
        Calls().clear();
        VoxelToolHooks::ExtensionOnClear = [] { Calls().push_back("extension"); };
        VoxelToolHooks::ClearSplineBoxes = [] { Calls().push_back("splines"); };
        VoxelToolHooks::ClearCudaArrays = [] { Calls().push_back("cuda"); };
        // The deleter compares the pointer and does not follow it. "raw mesh" in the log therefore
        // shows that OnClear passed on exactly the pointer stored in CurrRawMesh.
        VoxelToolHooks::DeleteRawMesh = [](comms::cMeshConatainer* m) {
            Calls().push_back(m == Marker() ? "raw mesh" : "other mesh");
        };
        // A scene of two volumes under two layers, one current, with the tool's meshes.
        for (const char* name : {"A", "B"}) {
            // Each layer is entered in three lists: its volume in VTree, the branch among the
            // root's children and the branch in VisibleObjs. OnClear has to empty all three, and
            // under SkipVoxelClear only the last.
            VoxTreeBranch* l = new VoxTreeBranch;
            l->Parent = &RootVTree;
            l->Level = 1;
            l->Volume = new VolumeObject;
            VTree.Add(l->Volume);
            RootVTree.ChildObjects.Add(l);
            VisibleObjs.Add(l);
            l->Name.Assign(name);
        }
        // The two pointers name different volumes, B and A, so each has to be reset on its own
        // account. Indices 1 and 0 hold these volumes only if VTree was empty before the loop.
        CurVObj = VTree[1];
        LastUsedVO = VTree[0];
        VoxelSculptTool::NumMerges = 7;
        VoxelSculptTool::CurrMesh = new StaticMesh;
        VoxelSculptTool::CurrRawMesh = Marker();
    }
    void TearDown() override {
        VoxelToolHooks::ExtensionOnClear = nullptr;
        VoxelToolHooks::ClearSplineBoxes = nullptr;
        VoxelToolHooks::ClearCudaArrays = nullptr;
        VoxelToolHooks::DeleteRawMesh = nullptr;
        // Left on, this flag would make OnClear keep the layers in the tests that expect an empty
        // scene.
        SkipVoxelClear = false;
        PenInterfaceFrameState::NeedRecreate = false;
        // Needed even though OnClear was tested: after the SkipVoxelClear test both layers and
        // both volumes are still here.
        RootVTree.ChildObjects.reset_class(&RootVTree.ChildObjects);
        VTree.reset_class(&VTree);
        CurVObj = nullptr;
        LastUsedVO = nullptr;
        VisibleObjs.Free();
        // The marker is no mesh and its deleter was uninstalled above, so the pointer must not
        // stay for code that would treat it as a real model.
        VoxelSculptTool::CurrRawMesh = nullptr;
    }
    // Stands for a merge model: only the installed deleter may look at it.
    static comms::cMeshConatainer* Marker() {
        // The address of a static byte is unique and the same on every call, so SetUp and the
        // deleter get equal pointers without a model being built.
        static char place;
        return reinterpret_cast<comms::cMeshConatainer*>(&place);
    }
    VoxelSculptTool tool;
};

// A single OnClear call has to do three jobs: run the four hooks, rebuild the primitive list, and
// reset the scene and the tool's own state. The log is compared as a whole, so a hook that runs
// twice, is left out or comes in another order fails the test.
TEST_F(VoxelToolClear, ClearEmptiesTheSceneAndWhatTheToolHolds) {
    VoxelSculptTool::PrimIndex = 40;  // an entry of a preset folder that is gone
    VoxelSculptTool::PrimParam = new SpherePrim;
    tool.CHandler.Placer.Position = comms::cVec3(1, 2, 3);
    tool.OnClear();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"extension", "raw mesh", "splines", "cuda"}));
    // The primitive list is built again, without a current shape, and the panels follow.
    ASSERT_EQ(VoxelSculptTool::PrimList.NValues, 9);
    // The casts pin the two ends of the list, the sphere at 0 and the gear at 8; the loop below
    // checks the numbering of the entries between them too.
    EXPECT_NE(dynamic_cast<SpherePrim*>(VoxelSculptTool::PrimList[0]), nullptr);
    EXPECT_NE(dynamic_cast<GearPrim*>(VoxelSculptTool::PrimList[8]), nullptr);
    for (int k = 0; k < 9; ++k) {
        // The list is flat after a rebuild: both indices equal the position in the list, and the
        // sub-index is 0.
        EXPECT_EQ(VoxelSculptTool::PrimList[k]->GeneralIndex, k);
        EXPECT_EQ(VoxelSculptTool::PrimList[k]->CurIndex, k);
        EXPECT_EQ(VoxelSculptTool::PrimList[k]->SubIndex, 0);
    }
    EXPECT_EQ(VoxelSculptTool::PrimParam, nullptr);
    // Index 40 lies past the nine entries, so keeping it would let a later lookup read outside the
    // list.
    EXPECT_EQ(VoxelSculptTool::PrimIndex, 0) << "brought back into the list";
    EXPECT_TRUE(PenInterfaceFrameState::NeedRecreate);
    EXPECT_EQ(tool.CHandler.Placer.Position, comms::cVec3(0, 0, 0)) << "the transform box back at the centre";
    EXPECT_EQ(VoxelSculptTool::NumMerges, 0);
    EXPECT_EQ(VoxelSculptTool::CurrMesh, nullptr);
    EXPECT_EQ(VoxelSculptTool::CurrRawMesh, nullptr);
    EXPECT_EQ(VisibleObjs.Count(), 0);
    EXPECT_EQ(VTree.NValues, 0);
    EXPECT_EQ(RootVTree.ChildObjects.NValues, 0);
    EXPECT_EQ(CurVObj, nullptr);
    EXPECT_EQ(LastUsedVO.load(), nullptr);
}

// The flag splits the clear in two. The tool's own state and the list of visible objects are still
// emptied, while the volumes, the layer tree and the current volume stay as they were.
TEST_F(VoxelToolClear, SkipVoxelClearKeepsTheLayersAndTheCurrentVolume) {
    VolumeObject* current = CurVObj;
    SkipVoxelClear = true;
    tool.OnClear();
    EXPECT_EQ(VoxelSculptTool::NumMerges, 0);
    EXPECT_EQ(VoxelSculptTool::CurrMesh, nullptr);
    EXPECT_EQ(VisibleObjs.Count(), 0);
    EXPECT_EQ(VTree.NValues, 2);
    EXPECT_EQ(RootVTree.ChildObjects.NValues, 2);
    EXPECT_EQ(CurVObj, current);
    // "cuda" is the last hook of a full clear, so finding it at the end shows that OnClear does
    // not return early when the flag is set.
    EXPECT_EQ(Calls().back(), "cuda");
}

// Each hook may be null, and OnClear has to test for that before calling it. Without a deleter the
// raw mesh pointer is still set to null, and the scene is emptied just the same.
TEST_F(VoxelToolClear, ClearWorksWithoutAnyInstalledService) {
    VoxelToolHooks::ExtensionOnClear = nullptr;
    VoxelToolHooks::ClearSplineBoxes = nullptr;
    VoxelToolHooks::ClearCudaArrays = nullptr;
    VoxelToolHooks::DeleteRawMesh = nullptr;
    tool.OnClear();
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(VoxelSculptTool::CurrRawMesh, nullptr);
    EXPECT_EQ(VTree.NValues, 0);
}

// Without a hook a release is reported as not handled; with one, the hook's answer is returned.
// The first pair of hooks gives different answers, true for the right button and false for the
// middle one, so forwarding to the wrong hook would show.
TEST(VoxelTool, ButtonReleasesGoToTheExtension) {
    VoxelSculptTool tool;
    EXPECT_FALSE(tool.OnRMB_Up());
    EXPECT_FALSE(tool.OnMMB_Up());
    VoxelToolHooks::ExtensionOnRMB_Up = [] { return true; };
    VoxelToolHooks::ExtensionOnMMB_Up = [] { return false; };
    EXPECT_TRUE(tool.OnRMB_Up());
    EXPECT_FALSE(tool.OnMMB_Up());
    VoxelToolHooks::ExtensionOnMMB_Up = [] { return true; };
    EXPECT_TRUE(tool.OnMMB_Up());
    // This test has no fixture to clean up after it, so it must remove the global hooks itself.
    VoxelToolHooks::ExtensionOnRMB_Up = nullptr;
    VoxelToolHooks::ExtensionOnMMB_Up = nullptr;
}

// AutoScale only has to raise a global flag, which is lowered first so that the change can be
// seen. ZeroQWE is given all four key modes switched on, so one that it left out would stay true.
TEST(VoxelTool, AutoScaleAndGizmoKeyModes) {
    PerformAutoscale = false;
    VoxelSculptTool tool;
    tool.AutoScale();
    EXPECT_TRUE(PerformAutoscale);
    VoxelSculptTool::cmExtrudeMode = VoxelSculptTool::cmMoveMode = true;
    VoxelSculptTool::cmRotateMode = VoxelSculptTool::cmScaleMode = true;
    ZeroQWE();
    EXPECT_FALSE(VoxelSculptTool::cmExtrudeMode);
    EXPECT_FALSE(VoxelSculptTool::cmMoveMode);
    EXPECT_FALSE(VoxelSculptTool::cmRotateMode);
    EXPECT_FALSE(VoxelSculptTool::cmScaleMode);
    VoxelSculptTool::cmExtrudeMode = true;  // its start value, which other tests of this program read
}

TEST(VoxelTool, InstallRegistersTheToolAndItsLayerTreeServices) {
    InstallVoxSculptTool();
    BasicTool* tool = BasicTool::GetTool("VOX_SCULPT_TOOL");
    ASSERT_NE(tool, nullptr);
    EXPECT_NE(dynamic_cast<VoxelSculptTool*>(tool), nullptr);
    EXPECT_FLOAT_EQ(tool->GetPriory(), 17);
    // The addresses are compared, not the values: the layer tree works on the tool's own counter,
    // so neither side holds a copy that could go stale.
    ASSERT_EQ(LayerTreeHooks::NumMerges, &VoxelSculptTool::NumMerges);
    // A value other than 0, so that the zero read below can only come from the hook.
    VoxelSculptTool::ApplySurfaceStage = 3;
    ASSERT_NE(LayerTreeHooks::ResetApplySurfaceStage, nullptr);
    LayerTreeHooks::ResetApplySurfaceStage();
    EXPECT_EQ(VoxelSculptTool::ApplySurfaceStage, 0);
}

// The layer-tree walk draws the axial copies around the straight handle of the installed tool.
TEST(VoxelTool, AxialCopiesTurnAboutTheStraightHandle) {
    InstallVoxSculptTool();
    ASSERT_NE(LayerTreeHooks::AxialTransforms, nullptr);
    // The two pivots span an axis parallel to z that passes through x = 10, y = 0.
    m_VoxelSculptTool.SHandler.Pivot1 = comms::cVec3(10, 0, 0);
    m_VoxelSculptTool.SHandler.Pivot2 = comms::cVec3(10, 0, 5);
    // The clone count is a static that other tests share, so it is saved here and put back at the
    // end.
    const int clones = VoxelSculptTool::NumAxialClones;
    VoxelSculptTool::NumAxialClones = 4;
    DynArray<comms::cMat4, 15> copies;
    LayerTreeHooks::AxialTransforms(copies);
    // Four clones divide the full turn into steps of 360 / 4 = 90 degrees, which makes copies[1]
    // the quarter turn checked below.
    ASSERT_EQ(copies.NValues, 4);
    // A quarter turn about the vertical axis through (10, 0): the origin goes to (10, -10) or (10, 10).
    comms::cVec3 turned = comms::cVec3::Zero;
    turned.TransformCoordinate(copies[1]);
    EXPECT_NEAR(turned.x, 10, 1e-3);
    // The absolute value accepts either sense of rotation.
    EXPECT_NEAR(std::fabs(turned.y), 10, 1e-3);
    EXPECT_NEAR(turned.z, 0, 1e-3);
    m_VoxelSculptTool.SHandler.Pivot2 = m_VoxelSculptTool.SHandler.Pivot1;
    // The array still holds four matrices, so it is emptied first; otherwise the count could not
    // show that the call added nothing.
    copies.Clear();
    LayerTreeHooks::AxialTransforms(copies);
    EXPECT_EQ(copies.NValues, 0) << "a handle of length zero has no axis";
    VoxelSculptTool::NumAxialClones = clones;
    m_VoxelSculptTool.SHandler.Pivot1 = m_VoxelSculptTool.SHandler.Pivot2 = comms::cVec3::Zero;
}

using DebugGrid = RenderFixture;

// The grid lies in the plane x = 0 and spans -8 to 7 on y and z, which gives 16 * 16 = 256
// spheres. Two cells of eight voxels a side are filled, and the remaining grid points have no cell
// behind them and must come out black. Without a current volume nothing is drawn.
TEST_F(DebugGrid, OneSpherePerVoxelColouredByTheHighDensityByte) {
    CurVObj = nullptr;
    DrawGridIn3D();
    EXPECT_TRUE(DrawsOf(*device).empty());

    VolumeObject v;
    // Only the high byte may reach the colour: 0xAB12 gives red 171 / 255. The low bytes 0x12 and
    // 0x80 are there to show up if they were used instead.
    v.GetCell(0, 0, 0, true, false, false)->Uniform = 0xAB12;  // voxels 0..7 on every axis
    v.GetCell(0, -1, 0, true, false, false)->Uniform = 0x0480;  // y from -8 to -1, z from 0 to 7
    CurVObj = &v;
    DrawGridIn3D();
    // `v` is a local, so the global pointer is cleared as soon as the drawing is done.
    CurVObj = nullptr;
    const auto draws = DrawsOf(*device);
    ASSERT_EQ(draws.size(), 256u);
    using Colored = comms::cVertex::PositionColored;
    // Expected colours go through the renderer's own conversion, so the test does not depend on
    // the channel order of a colour word.
    const auto word = [](int red) { return comms::cRenderUI::ToColorWord(comms::cColor(red / 255.0f, 0, 0, 1)); };
    std::set<std::pair<int, int>> seen;
    for (const auto* d : draws) {
        const auto vertices = VerticesOf<Colored>(*d);
        ASSERT_GE(vertices.size(), 2u);
        // The last two vertices are the poles, 0.25 either side of the centre along y.
        const comms::cVec3 top = vertices[vertices.size() - 2].Pos, bottom = vertices.back().Pos;
        EXPECT_NEAR(top.y - bottom.y, 0.5f, 1e-5);
        // The centre is halfway between the poles: -2.75 and -3.25 add up to -6, so y is -3.
        // Rounding is used because a plain cast would cut -2.9999 to -2.
        const int y = static_cast<int>(std::lround((top.y + bottom.y) / 2));
        const int z = static_cast<int>(std::lround(top.z));
        EXPECT_NEAR(top.x, 0, 1e-5);
        // The point y = -3, z = 2 falls in the second cell and expects 0x04, while y = 3, z = 2
        // expects 0xAB. Both cells cover z from 0 to 7, so a negative z expects 0.
        const int red = z >= 0 ? (y >= 0 ? 0xAB : 0x04) : 0;
        for (const auto& p : vertices) ASSERT_EQ(p.Color, word(red)) << y << " " << z;
        EXPECT_TRUE(y >= -8 && y < 8 && z >= -8 && z < 8) << y << " " << z;
        // The set drops repeats. With 256 draws, all inside the bounds checked above, 256
        // different pairs leave no point missing and none drawn twice.
        seen.insert({y, z});
    }
    EXPECT_EQ(seen.size(), 256u);  // every grid point once
}

} // namespace
