// The voxel tool's extensions: the defaults an extension inherits, registration, their places in
// the mode lists, the built-in mesh saver, and the events the current extension receives.
#include "MC/tool/VoxSculptToolInstall.h"
#include "MC/tool/VoxelSculptTool.h"
#include "tests/MC/tool/VoxelToolFixture.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "MC/picking/VoxelPickHooks.h"
#include "MC/sculpt/SculptHooks.h"
#include "MC/surface/VoxelFrame.h"
#include "MC/volume/VoxSceneFile.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using VoxelExtensions = VoxelToolScene;

// Follows an extension along its way through the tool: the answers it inherits, its place in the
// VoxelExts registry, its insertion into an Enumerator of modes, and the calls that reach it as
// VoxelExtension::Current. The registry and Current are static and outlive a test. The fixture
// therefore resets Current and, on teardown, cuts the registry back to one entry, which is what
// the count of one expected here rests on. Tests that expect calls to be passed on run
// InstallVoxSculptToolHooks first and then set Current.
TEST_F(VoxelExtensions, DefaultAnswers) {
    VoxelExtension e;
    EXPECT_STREQ(e.GetID(), "???");
    EXPECT_EQ(e.GetPrevVoxelTool(), 0);
    EXPECT_EQ(e.GetPrevSurfaceTool(), 0);
    const std::pair<const char*, bool> answers[] = {
        {"PresentInVoxelTools", e.PresentInVoxelTools()},   {"PresentInSurfaceTools", e.PresentInSurfaceTools()},
        {"CreateToolset", e.CreateToolset()},               {"OnLMB_Down", e.OnLMB_Down()},
        {"OnLMB_Up", e.OnLMB_Up()},                         {"OnMMB_Down", e.OnMMB_Down()},
        {"OnMMB_Up", e.OnMMB_Up()},                         {"OnRMB_Down", e.OnRMB_Down()},
        {"OnRMB_Up", e.OnRMB_Up()},                         {"OnKey", e.OnKey('A')},
        {"AllowMMBNavigation", e.AllowMMBNavigation()},     {"AllowRMBNavigation", e.AllowRMBNavigation()},
        {"AllowRadisRMBControl", e.AllowRadisRMBControl()}, {"CanDrawInFreeSpace", e.CanDrawInFreeSpace()},
        {"DisableRadiusVariation", e.DisableRadiusVariation()}, {"DrawOnPlane", e.DrawOnPlane()},
        {"OnRectSelectionEnd", e.OnRectSelectionEnd(Rct{})}, {"AllowRectSelection", e.AllowRectSelection()},
        {"AllowDrag", e.AllowDrag()},                       {"NeedGlobalIndexing", e.NeedGlobalIndexing()},
    };
    // Names missing from this list are expected to answer false, so changing a default means
    // editing this list as well; the loop compares text, and a misspelt name makes its true answer
    // fail.
    const std::vector<std::string> trueByDefault = {"PresentInVoxelTools", "PresentInSurfaceTools", "AllowMMBNavigation",
                                                    "AllowRMBNavigation", "AllowRadisRMBControl", "AllowRectSelection",
                                                    "NeedGlobalIndexing"};
    for (const auto& a : answers) {
        bool expected = false;
        for (const std::string& name : trueByDefault) expected = expected || name == a.first;
        EXPECT_EQ(a.second, expected) << a.first;
    }
    EXPECT_EQ(e.NeedTrajectory(), 0);
    EXPECT_EQ(e.GetNumSaveChunks(), 0);
    EXPECT_EQ(e.GetSaveMagic(0), 0u);
}

TEST_F(VoxelExtensions, OnlyTheMeshSaverIsBuiltInAndItJoinsNoList) {
    ASSERT_EQ(VoxelExts.NValues, 1);
    auto* saver = dynamic_cast<MeshInVCellSaver*>(VoxelExts[0]);
    ASSERT_NE(saver, nullptr);
    EXPECT_EQ(saver->ExtensionID, 183);
    EXPECT_EQ(saver->GetSaveMagic(0), TagWord("MVSV"));
    Enumerator list;
    list.Add("SCULP_GROW", 0);
    list.Add("SCULP_DRAW", 40);
    // Entry 0 is the predecessor an extension names by default and both kinds of list are asked
    // for, so the unchanged count of 2 shows that the saver itself stayed out.
    InsertExtsInEnum(&list, true, true);
    ASSERT_EQ(list.GetAmount(), 2);
    for (int i = 0; i < list.GetAmount(); ++i) EXPECT_LT(list.GetVal(i), 183u);
}

// Extensions go right after their predecessor, only into the lists they are present in; one
// inserted later after the same entry comes first; a missing predecessor leaves it out.
TEST_F(VoxelExtensions, ExtensionsJoinTheListsAfterTheirPredecessors) {
    struct Placed : VoxelExtension {
        Placed(const char* id, int voxel, int surface, bool inVoxel, bool inSurface)
            : Id(id), Voxel(voxel), Surface(surface), InVoxel(inVoxel), InSurface(inSurface) {}
        const char* GetID() override { return Id; }
        int GetPrevVoxelTool() override { return Voxel; }
        int GetPrevSurfaceTool() override { return Surface; }
        bool PresentInVoxelTools() override { return InVoxel; }
        bool PresentInSurfaceTools() override { return InSurface; }
        // Keeps the pointer without copying the text, so the id must outlive the registered
        // object; the string literals below do.
        const char* Id;
        int Voxel, Surface;
        bool InVoxel, InSurface;
    };
    // IDs are given in call order after the saver's 183, so reordering these calls changes both
    // the numbers and the order of EXT_A and EXT_B in the list.
    VoxelExtension::Register(new Placed("EXT_A", 3, 40, true, false));  // 184
    VoxelExtension::Register(new Placed("EXT_B", 3, 41, true, true));   // 185
    VoxelExtension::Register(new Placed("EXT_C", 99, 40, true, true));  // 186
    VoxelExtension::Register(new Placed("EXT_D", 0, 0, true, true));    // 187, defaults: after 0, no 0 in surface
    const auto names = [](Enumerator& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.GetAmount(); ++i) out.push_back(list.GetStr(i));
        return out;
    };
    Enumerator voxels;
    for (int m : {0, 3, 4}) voxels.Add(("M" + std::to_string(m)).c_str(), static_cast<unsigned>(m));
    // Starting from M0 M3 M4, EXT_A lands after M3, EXT_B then pushes in between M3 and EXT_A,
    // EXT_C finds no 99 and is dropped, and EXT_D follows M0.
    InsertExtsInEnum(&voxels, true, false);
    EXPECT_EQ(names(voxels), (std::vector<std::string>{"M0", "EXT_D", "M3", "EXT_B", "EXT_A", "M4"}));
    EXPECT_EQ(voxels.FindVal("EXT_A"), 184u);
    Enumerator surface;
    for (int m : {40, 41}) surface.Add(("M" + std::to_string(m)).c_str(), static_cast<unsigned>(m));
    // EXT_A is not present in surface lists; EXT_B follows 41, EXT_C follows 40, and EXT_D looks
    // for 0, which this list lacks.
    InsertExtsInEnum(&surface, false, true);
    EXPECT_EQ(names(surface), (std::vector<std::string>{"M40", "EXT_C", "M41", "EXT_B"}));
}

TEST_F(VoxelExtensions, TheCurrentExtensionTakesClearAndTheButtonReleases) {
    struct Taking : VoxelExtension {
        int cleared = 0;
        void OnClear() override { ++cleared; }
        bool OnRMB_Up() override { return true; }
        bool OnMMB_Up() override { return true; }
    } ext;
    InstallVoxSculptToolHooks();
    EXPECT_FALSE(m_VoxelSculptTool.OnRMB_Up());
    // Before this line the same release returned false, so the true answers below come from the
    // extension.
    VoxelExtension::Current = &ext;
    EXPECT_TRUE(m_VoxelSculptTool.OnRMB_Up());
    EXPECT_TRUE(m_VoxelSculptTool.OnMMB_Up());
    m_VoxelSculptTool.OnClear();
    EXPECT_EQ(ext.cleared, 1);
    // ext lives on this test's stack, and the fixture's reset runs after it is gone, so the
    // pointer is cleared here.
    VoxelExtension::Current = nullptr;
}

} // namespace

namespace {

// An extension that lets the pick drag and draws on the plane.
class DraggingExtension : public VoxelExtension {
public:
    // The inherited answer is false, so a true seen through the hooks must come from this class.
    bool AllowDrag() override { return true; }
    bool DrawOnPlane() override { return true; }
};

} // namespace

// The volume pick asks the tool's current extension whether to drag and to draw on the plane,
// and the frame asks for the gizmo's last transform; without an extension the pick decides.
TEST_F(VoxelToolScene, ThePickAndTheFrameAskTheToolsCurrentExtension) {
    InstallVoxSculptToolHooks();
    DraggingExtension ext;
    for (VoxelExtension* current : {static_cast<VoxelExtension*>(nullptr), static_cast<VoxelExtension*>(&ext)}) {
        VoxelExtension::Current = current;
        const bool on = current != nullptr;
        EXPECT_EQ(VoxelPickHooks::ExtensionCurrent(), on);
        EXPECT_EQ(VoxelPickHooks::ExtensionAllowDrag(comms::cVec3::Zero), on);
        EXPECT_EQ(VoxelPickHooks::ExtensionDrawOnPlane(), on);
        // This hook answers with a number because it has to tell no extension, -1, from an
        // extension's answer, here 1.
        EXPECT_EQ(SculptHooks::ExtensionDrawOnPlane(), on ? 1 : -1);
    }
    VoxelExtension::Current = nullptr;
    VoxelSculptTool::CurrPos = comms::cVec3(1, 2, 3);
    VoxelSculptTool::CurrScale = comms::cVec3(2, 2, 2);
    VoxelFrameHooks::KeepLastTransform();
    EXPECT_EQ(VoxelSculptTool::LastPos, comms::cVec3(1, 2, 3));
    EXPECT_EQ(VoxelSculptTool::LastScale, comms::cVec3(2, 2, 2));
    // The fixture's Reset does not touch these four vectors, so the test itself puts them back to
    // zero at the end.
    VoxelSculptTool::CurrPos = VoxelSculptTool::LastPos = comms::cVec3::Zero;
    VoxelSculptTool::CurrScale = VoxelSculptTool::LastScale = comms::cVec3::Zero;
}
