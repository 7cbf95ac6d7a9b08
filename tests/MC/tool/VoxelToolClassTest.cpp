// The voxel tool as the framework sees it: installation with the curve saver, the hooks it hands
// to the volume and surface code, its per-mode answers, its work hint, its sample tables and
// its preset file.
#include "MC/tool/CurvesSaver.h"
#include "MC/tool/RandPoss.h"
#include "MC/tool/VoxSculptToolInstall.h"
#include "MC/tool/VoxelSculptTool.h"
#include "tests/MC/tool/VoxelToolFixture.h"

#include "ClassEngine/reflection/MT_ChunksWriter.h"
#include "MC/surface/SurfaceHooks.h"
#include "MC/surface/VoxelFrame.h"
#include "MC/tool/VoxelToolOptionHooks.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeHooks.h"
#include "MC/volume/VoxSceneFile.h"
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/Main.h"
#include "ui/tools/PenFrameState.h"

#include <cmath>
#include <fstream>
#include <set>
#include <string>

namespace {

TEST(VoxelToolInstall, TheToolAtPriority17ThenTheHiddenCurveSaver) {
    // The list is emptied so that the count of two is exact, and the two flags are set to the
    // opposite of what installation has to leave behind.
    BasicTool::Tools.Clear();
    m_VoxelSculptTool.Placer.Enabled = true;
    CubesUsed = false;
    InstallVoxSculptTool();
    ASSERT_EQ(BasicTool::Tools.NValues, 2);
    EXPECT_EQ(BasicTool::Tools[0], &m_VoxelSculptTool);
    EXPECT_STREQ(BasicTool::Tools[0]->ToolName.GetText(), "VOX_SCULPT_TOOL");
    EXPECT_FLOAT_EQ(BasicTool::Tools[0]->GetPriory(), 17.0f);
    EXPECT_EQ(BasicTool::Tools[1], &m_CurvesSaver);
    EXPECT_STREQ(BasicTool::Tools[1]->ToolName.GetText(), "CURV_SAVER");
    // The saver is left out of the tool panel but is still a registered tool, which lets it take
    // part in saving with one chunk of its own under the tag "VCUR".
    EXPECT_FALSE(m_CurvesSaver.CheckIfInToolPanel());
    EXPECT_EQ(m_CurvesSaver.GetNumSaveChunks(), 1);
    EXPECT_EQ(m_CurvesSaver.GetSaveMagic(), TagWord("VCUR"));
    EXPECT_FALSE(m_VoxelSculptTool.Placer.Enabled);
    EXPECT_TRUE(CubesUsed);
    EXPECT_EQ(VoxelSculptTool::Instance, &m_VoxelSculptTool);
    BasicTool::Tools.Clear();
}

// The volume and surface code reach the tool only through these hooks. Each one is checked by
// changing the tool and asking the hook, or by calling the hook and looking at the tool.
TEST_F(VoxelToolScene, TheInstalledHooksFollowTheToolsModeAndActivity) {
    InstallVoxSculptToolHooks();
    VolumeObject* v = NewVolume("V");
    NewLayer(&RootVTree, v);
    CurVObj = v;
    VoxelSculptTool::CurrentMode = 3;
    EXPECT_EQ(LayerTreeHooks::CurrentMode(), 3);
    EXPECT_EQ(SurfaceHooks::CurrentMode(), 3);
    // The hook holds the address of the tool's flag, so a later change of the setting is seen
    // without installing again.
    EXPECT_EQ(SurfaceHooks::UseCUDA, &VoxelSculptTool::UseCUDA);
    LayerTreeHooks::SetCurrentMode(7, false);
    EXPECT_EQ(VoxelSculptTool::CurrentMode, 7);
    LayerTreeHooks::SwitchMode(3);
    EXPECT_EQ(VoxelSculptTool::CurrentMode, 3);
    // Surface-mode restoring follows the mode: 40 edits the surface, 3 the voxels.
    EXPECT_FALSE(VolumeHooks::RestoreInSurfaceMode());
    // The same hook answers false in mode 3 and true in mode 40, so it looks at the mode on each
    // call and not just at installation.
    LayerTreeHooks::SwitchMode(40);
    EXPECT_TRUE(VolumeHooks::RestoreInSurfaceMode());
    EXPECT_FALSE(SurfaceHooks::ToolActive());
    m_VoxelSculptTool.Activate();
    EXPECT_TRUE(SurfaceHooks::ToolActive());
    EXPECT_TRUE(VoxelSculptTool::Activated);
    m_VoxelSculptTool.DeActivate();
    EXPECT_FALSE(SurfaceHooks::ToolActive());
    m_VoxelSculptTool.Placer.Position = comms::cVec3(1, 2, 3);
    // The three coordinates differ, so y = 2 cannot come from a mixed-up axis.
    EXPECT_EQ(LayerTreeHooks::GizmoCenter().y, 2);
    // After a volume undo the box gizmo's working matrix starts again from the identity,
    // whatever the accumulated placement it keeps.
    m_VoxelSculptTool.Placer.M0 = comms::cMat4().Translation(comms::cVec3(4, 0, 0));
    // Both matrices start out equal, so the checks below can tell that M0 alone is reset. Element
    // 12 is the x translation, and it has to keep its 4.
    m_VoxelSculptTool.Placer.GlobalTransform = m_VoxelSculptTool.Placer.M0;
    LayerTreeHooks::ResetGizmoFrames();
    EXPECT_TRUE(m_VoxelSculptTool.Placer.M0 == comms::cMat4::Identity);
    EXPECT_FLOAT_EQ(m_VoxelSculptTool.Placer.GlobalTransform.m[12], 4);
    // The volume undo asks whether the current extension is a surface tool.
    struct Placed : VoxelExtension {
        bool surface = false;
        bool PresentInSurfaceTools() override { return surface; }
    } ext;
    EXPECT_FALSE(LayerTreeHooks::ExtensionInSurfaceTools());
    VoxelExtension::Current = &ext;
    // An extension being present is not enough; the answer comes from its PresentInSurfaceTools.
    EXPECT_FALSE(LayerTreeHooks::ExtensionInSurfaceTools());
    ext.surface = true;
    EXPECT_TRUE(LayerTreeHooks::ExtensionInSurfaceTools());
    // `ext` lives on the stack of this test, so the global pointer has to be cleared before it
    // goes.
    VoxelExtension::Current = nullptr;
}

// Every mode from 0 to 58 against the lists of modes in which an answer differs from the rest.
TEST_F(VoxelToolScene, PerModeAnswers) {
    // One row describes a whole question: the modes in the set must answer `inside` and the others
    // the opposite. For AllowSoftStroke mode 11 must give false and mode 12 true. A mode that
    // changes sides has to be moved in or out of its set here.
    struct Case {
        const char* answer;
        bool (VoxelSculptTool::*ask)();
        std::set<int> modes;  // the modes answering `inside`
        bool inside;
    } cases[] = {
        {"AllowSoftStroke", &VoxelSculptTool::AllowSoftStroke, {11, 16, 21, 22, 24, 29, 43}, false},
        {"DisableRadiusVariation", &VoxelSculptTool::DisableRadiusVariation, {45, 52, 53, 54}, true},
        {"NeedPutPointOnSurfaceInSoftStrokeMode", &VoxelSculptTool::NeedPutPointOnSurfaceInSoftStrokeMode,
         {0, 4, 5, 6, 40, 45, 49, 52}, true},
        {"AllowRectSelection", &VoxelSculptTool::AllowRectSelection,
         {21, 22, 23, 24, 25, 26, 31, 32, 33, 34, 38, 39}, false},
        {"NeedSnapMidPoints", &VoxelSculptTool::NeedSnapMidPoints, {5, 7, 48, 49, 50, 52, 53}, true},
        {"CanDrawInFreeSpace", &VoxelSculptTool::CanDrawInFreeSpace, {32, 38, 42}, true},
    };
    VoxelSculptTool& tool = m_VoxelSculptTool;
    for (const Case& c : cases) {
        for (int m = 0; m <= 58; ++m) {
            VoxelSculptTool::CurrentMode = m;
            EXPECT_EQ((tool.*c.ask)(), c.modes.count(m) ? c.inside : !c.inside) << c.answer << " in mode " << m;
        }
    }
    // With pressure types 4 and 5 the mid points snap where the pen must stay on the surface.
    PenFrameState::PenPressureType = 4;
    // Mode 3 is not in the NeedSnapMidPoints row above, so with pressure type 0 it answers false.
    // The true here is therefore the work of the pressure type, while modes 9 and 42 stay false in
    // spite of it.
    VoxelSculptTool::CurrentMode = 3;
    EXPECT_TRUE(tool.NeedSnapMidPoints());
    VoxelSculptTool::CurrentMode = 9;
    EXPECT_FALSE(tool.NeedSnapMidPoints());
    VoxelSculptTool::CurrentMode = 42;
    EXPECT_FALSE(tool.NeedSnapMidPoints());
    // The pressure type is global and would change the mid-point answers of later tests.
    PenFrameState::PenPressureType = 0;
}

// A sharp shape joins the stroke's steps where the extension asks for an airbrush trajectory, in
// the surface extrusion modes 47 to 50 when the pen shape is sharp, and wherever the stroke is
// extruded.
TEST_F(VoxelToolScene, SharpShapesAreSupportedByTheExtensionTheExtrusionModesOrTheExtrudedStroke) {
    // Stands in for an extension whose trajectory kind each row of the table chooses.
    struct Trajectory : VoxelExtension {
        int kind = 0;
        int NeedTrajectory() override { return kind; }
    } ext;
    InstallVoxSculptToolHooks();
    // Static, so that the lambda can read it without a capture while the loop changes it from case
    // to case.
    static bool sharp = false;
    VoxelToolOptionHooks::PenShapeSharp = [] { return sharp; };
    CurVObj = NewVolume("V");
    // With an extension the kind decides: 1 and 2 are supported without a sharp shape, and 3 is
    // not even with one. Without an extension, 47 and 50 are the ends of the extrusion range and
    // need the sharp shape, as the refusal in 48 shows; 46 and 51 lie just outside. Mode 7 is
    // supported even without a sharp shape.
    struct Case {
        int mode;
        int extension;  // its trajectory kind, -1 for none
        bool sharpShape, supported;
    } cases[] = {
        {3, 2, false, true},   {3, 1, false, true},   {3, 3, true, false},  {47, -1, true, true},
        {50, -1, true, true},  {48, -1, false, false}, {46, -1, true, false}, {51, -1, true, false},
        {7, -1, false, true},  {3, -1, true, false},
    };
    for (const Case& c : cases) {
        VoxelSculptTool::CurrentMode = c.mode;
        ext.kind = c.extension;
        // A kind of -1 means that no extension is current, which differs from an extension that
        // answers 0.
        VoxelExtension::Current = c.extension >= 0 ? &ext : nullptr;
        sharp = c.sharpShape;
        EXPECT_EQ(m_VoxelSculptTool.SupportsSharpShape(), c.supported)
            << "mode " << c.mode << ", extension " << c.extension << ", sharp " << c.sharpShape;
    }
    VoxelExtension::Current = nullptr;
    VoxelToolOptionHooks::PenShapeSharp = nullptr;
}

// The extension's answers are chosen against the tool's own. By the table in PerModeAnswers, modes
// 21, 24, 26, 32 and 38 refuse rectangle selection, and 0, 21, 24 and 26 refuse free space, yet
// all of them must answer true here.
TEST_F(VoxelToolScene, TheCurrentExtensionDecidesRectSelectionNavigationAndFreeSpaceInEveryMode) {
    struct Deciding : VoxelExtension {
        bool AllowRectSelection() override { return true; }
        bool AllowMMBNavigation() override { return false; }
        bool AllowRMBNavigation() override { return false; }
        bool CanDrawInFreeSpace() override { return true; }
    } ext;
    VoxelExtension::Current = &ext;
    for (int m : {0, 21, 24, 26, 32, 38}) {
        VoxelSculptTool::CurrentMode = m;
        EXPECT_TRUE(m_VoxelSculptTool.AllowRectSelection()) << m;
        EXPECT_FALSE(m_VoxelSculptTool.AllowMMBNavigation()) << m;
        EXPECT_FALSE(m_VoxelSculptTool.AllowRMBNavigation()) << m;
        EXPECT_TRUE(m_VoxelSculptTool.CanDrawInFreeSpace()) << m;
    }
    VoxelExtension::Current = nullptr;
}

TEST_F(VoxelToolScene, HandlesUnderThePointerLetTheToolActInFreeSpace) {
    VoxelSculptTool& tool = m_VoxelSculptTool;
    VoxelSculptTool::CurrentMode = 3;
    EXPECT_FALSE(tool.CanDrawInFreeSpace());
    tool.SHandler.HandleActive = true;
    EXPECT_FALSE(tool.CanDrawInFreeSpace()) << "shown, but no handle under the pointer";
    // It takes both an active handle and a hot part: the check above has the first alone and still
    // gives false.
    tool.SHandler.HotPart = 2;
    EXPECT_TRUE(tool.CanDrawInFreeSpace());
    EXPECT_FALSE(tool.AllowPutOnSurfaceInLinesMode());
    // Assigning a fresh object clears the active flag and the hot part together, so the following
    // checks do not succeed because of the handle.
    tool.SHandler = StrightHandlers();
    // In the curve modes with the rotate key mode on, only a picked curve point would count.
    VoxelSculptTool::cmRotateMode = true;
    // Mode 32 normally allows drawing in free space, as the table in PerModeAnswers shows, so the
    // false below is caused by the rotate key mode.
    VoxelSculptTool::CurrentMode = 32;
    EXPECT_FALSE(tool.CanDrawInFreeSpace());
    VoxelSculptTool::cmRotateMode = false;
    // Rectangle selection is ignored only for as long as a handle is being dragged; the second
    // check makes sure that it comes back.
    tool.SHandler.Transforming = true;
    EXPECT_TRUE(tool.IgnoreRectSelection());
    tool.SHandler.Transforming = false;
    EXPECT_FALSE(tool.IgnoreRectSelection());
}

// Any single reason is enough to refuse. The test starts from a state that allows incremental
// rendering, brings in one reason at a time and takes it away before the next, so each refusal can
// be traced to one cause.
TEST_F(VoxelToolScene, IncrementalRenderIsRefusedByTheWKeyTheModesAndTheSettings) {
    VoxelSculptTool& tool = m_VoxelSculptTool;
    // The code of the one key that counts as held; -1 stands for none.
    static int held = -1;
    KeyStateHooks::IsDown = [](int code) { return code == held; };
    VoxelSculptTool::CurrentMode = 3;
    EXPECT_FALSE(tool.AllowIncrementalRender()) << "an inactive tool";
    tool.Activate();
    EXPECT_TRUE(tool.AllowIncrementalRender());
    held = GetCodeByVK('W');
    EXPECT_FALSE(tool.AllowIncrementalRender());
    held = -1;
    EXPECT_TRUE(tool.AllowIncrementalRender());
    for (int m : {21, 22, 23, 24, 32, 37, 38, 39}) {
        VoxelSculptTool::CurrentMode = m;
        EXPECT_FALSE(tool.AllowIncrementalRender()) << m;
    }
    // Back to a mode that allows it, so that the next two refusals come from the settings.
    VoxelSculptTool::CurrentMode = 3;
    VoxelSculptTool::CastShadows = true;
    EXPECT_FALSE(tool.AllowIncrementalRender());
    VoxelSculptTool::CastShadows = false;
    VoxelSculptTool::IncrementalRender = false;
    EXPECT_FALSE(tool.AllowIncrementalRender());
    VoxelSculptTool::IncrementalRender = true;
    tool.DeActivate();
    KeyStateHooks::IsDown = nullptr;
}

// A stage above 0 wins over the mode's hint: mode 37 shows its own text at stage 0 but the
// percentage at 37.9. The number is cut, not rounded, so 37.9 reads 37% and 0.5 reads 0%. At stage
// 0 a mode without a hint gives a single space, not an empty text.
TEST_F(VoxelToolScene, WorkHintShowsTheTruncatedStageOrTheModesHint) {
    struct Case {
        float stage;
        int mode;
        const char* hint;
    } cases[] = {
        {0, 3, " "}, {0, 0, " "}, {0, 37, "VOX_PRIM_WORKHINT"}, {37.9f, 3, "#Surface->voxels: 37%"},
        {37.9f, 37, "#Surface->voxels: 37%"}, {100, 3, "#Surface->voxels: 100%"}, {0.5f, 3, "#Surface->voxels: 0%"},
    };
    for (const Case& c : cases) {
        VoxelSculptTool::ApplySurfaceStage = c.stage;
        VoxelSculptTool::CurrentMode = c.mode;
        EXPECT_STREQ(m_VoxelSculptTool.GetWorkHint(), c.hint) << c.stage << " " << c.mode;
    }
    // The stage is static, and a value left above 0 would replace the hint in every mode.
    VoxelSculptTool::ApplySurfaceStage = 0;
}

// The hash is 0 both without a volume and with one in voxel mode, and 1 in surface mode.
TEST_F(VoxelToolScene, ToolsListHashFollowsTheVolumesSurfaceMode) {
    EXPECT_EQ(m_VoxelSculptTool.GetToolsListHash(), 0);
    VolumeObject* v = NewVolume("V");
    CurVObj = v;
    EXPECT_EQ(m_VoxelSculptTool.GetToolsListHash(), 0);
    v->SurfMode = true;
    EXPECT_EQ(m_VoxelSculptTool.GetToolsListHash(), 1);
    PenFrameState::SelectionMode = 2;
    // The volume is still in surface mode here, so the 2 shows that this hash follows the
    // selection mode and does not add the surface flag.
    EXPECT_EQ(m_VoxelSculptTool.GetToolsetHash(), 2);
    PenFrameState::SelectionMode = 0;
    EXPECT_TRUE(m_VoxelSculptTool.RequiresChannel(0));
    EXPECT_FALSE(m_VoxelSculptTool.RequiresChannel(1));
    EXPECT_EQ(m_VoxelSculptTool.GetIconInfo().Index, 28);
}

// The tables are built in pairs: entry i + 1 is entry i mirrored through the origin, so the loop
// steps by two. Changing the sign of a float loses nothing, which is why the pairs are compared
// exactly.
TEST(RandPoss, OppositePairsInsideTheBallAndUnitDirections) {
    SetupRandPoss();
    for (int i = 0; i < 128; i += 2) {
        EXPECT_EQ(RandPoss[i + 1].x, -RandPoss[i].x) << i;
        EXPECT_EQ(RandPoss[i + 1].y, -RandPoss[i].y) << i;
        EXPECT_EQ(RandPoss[i + 1].z, -RandPoss[i].z) << i;
        EXPECT_EQ(RandPoss2[i + 1].z, -RandPoss2[i].z) << i;
        const float length = RandPoss[i].Length();
        EXPECT_LE(length, 1.0f + 1e-6f);
        // Lengths are whole multiples of 1/32768.
        EXPECT_NEAR(length * 32768, std::round(length * 32768), 0.05f) << i;
    }
    for (const comms::cVec3& n : RandPoss2) EXPECT_NEAR(n.Length(), 1.0f, 1e-5f);
}

// Covers the preset file in both directions: a mode switch must leave a file behind, and
// RestoreState must survive one that cannot be parsed and name it in the log.
TEST_F(VoxelToolScene, PresetFileIsWrittenOnEveryModeSwitchAndADamagedOneIsReportedByName) {
    VolumeObject* v = NewVolume("V");
    NewLayer(&RootVTree, v);
    CurVObj = v;
    // The work folder is taken once per run; the program sets it before anything is written.
    if (cMain_WorkPath.IsEmpty()) cMain_WorkPath = folder.c_str();
    const std::string path = std::string(cMain_WorkPath.m_Str) + "/ToolsPresets/VoxelToolSets.xml";
    VoxelSculptTool::SetCurrentMode(3, false);
    MT_ChunksWriter::EndAll();
    std::ifstream written(path);
    EXPECT_TRUE(written.good()) << path;
    {
        // The inner block matters: the stream is closed at its end, so the broken text is on disk
        // before RestoreState reads the file.
        std::ofstream damaged(path, std::ios::trunc);
        damaged << "<VoxelSculptTool><unclosed";
    }
    // Drops what the mode switch may have logged, so only messages from the restore are counted.
    Logged().clear();
    m_VoxelSculptTool.RestoreState();
    int named = 0;
    for (const std::string& line : Logged()) {
        // The line has to contain the full path as well as the word, and exactly one may do so, so
        // a repeated report fails too.
        if (line.find(path) != std::string::npos && line.find("damaged") != std::string::npos) ++named;
    }
    EXPECT_EQ(named, 1);
    EXPECT_FALSE(m_VoxelSculptTool.ShowAllMembers);
}

} // namespace
