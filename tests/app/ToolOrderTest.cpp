// The program hands the tool framework the install functions of every higher subsystem; the
// registry they build follows the fixed order.
#include "tests/ui/tools/ToolTestSupport.h"

#include "app/ToolInstalls.h"

using ttest::ToolTest;

TEST_F(ToolTest, InitAllToolsBuildsTheRegistryInPriorityOrderWithTiesInInstallationOrder) {
    InstallToolInstallHooks();
    BasicTool::InitAllTools();
    const std::vector<std::pair<std::string, float>> expected = {
        {"StdPen", 0}, {"Airbrush", 1}, {"ChangeColor", 2}, {"ChangeHeight", 3}, {"SmudgeTool", 3.1f},
        {"CloneTool", 5}, {"RectTransformTool", 5.5f}, {"CopyPaste", 6}, {"CurveTool", 7}, {"TextTool", 7.5f},
        {"PictTool", 7.6f}, {"EraserTool", 8}, {"CutFace", 9}, {"FreezeTool", 10}, {"FillTool", 11},
        {"PickTool", 12}, {"PlaneTool", 13}, {"SculptTool", 14}, {"RetopoTool", 14.5f}, {"TopoSymmTool", 15},
        {"uv_mapper_tool", 15}, {"MeasureTool", 17}, {"VOX_SCULPT_TOOL", 17}, {"PTEX_RES", 30},
        {"BakeTexture", 100000}, {"LayerOpSmooth", 100000}, {"LayerOpSharpen", 100000}, {"CorrectHSV", 100000},
        {"CorrectCMYK", 100000}, {"TransformColorSpace", 100000}, {"CorrectBrightContrast", 100000},
        {"CorrectRGB", 100000}, {"CorrectGamma", 100000}, {"OcclusionTool", 100000}, {"WrapTool", 100000},
        {"ResizeTool", 100000}, {"CURV_SAVER", 100000}, {"RenderTool", 100000}, {"StillImageTool", 100000},
        {"PTEX_SAVER", 100000}};
    ASSERT_EQ(BasicTool::Tools.NValues, int(expected.size()));
    for (int i = 0; i < BasicTool::Tools.NValues; i++) {
        EXPECT_STREQ(BasicTool::Tools[i]->ToolName.GetText(), expected[i].first.c_str()) << i;
        EXPECT_FLOAT_EQ(BasicTool::Tools[i]->GetPriory(), expected[i].second) << expected[i].first;
    }
    BasicTool* still = BasicTool::GetTool("StillImageTool");
    ASSERT_NE(still, nullptr);
    EXPECT_TRUE(still->AlwaysActive);
    EXPECT_FALSE(still->CheckIfInToolPanel());
    InstallToolInstallHooks();  // the stand-in tools are kept; installing is done once per run
}

TEST_F(ToolTest, PenOpTypeOfEachInstalledToolCountsTheToolPanelToolsOfItsPageBeforeIt) {
    InstallToolInstallHooks();
    BasicTool::InitAllTools();
    // The tools are kept for the run, and an earlier start in this process numbered their pages
    // when it built its page tabs; here no page is numbered yet, as in a fresh process.
    for (int i = 0; i < BasicTool::Tools.NValues; i++) BasicTool::Tools[i]->PageIndex = 0;
    const char* names[] = {"StdPen", "FillTool", "PTEX_RES", "RenderTool", "PTEX_SAVER"};
    for (const char* name : names) {
        BasicTool* const tool = BasicTool::GetTool(name);
        ASSERT_NE(tool, nullptr) << name;
        int before = 0;
        for (int i = 0; i < BasicTool::Tools.NValues && BasicTool::Tools[i] != tool; i++) {
            BasicTool* t = BasicTool::Tools[i];
            if (t->CheckIfInToolPanel() && t->PageIndex == tool->PageIndex && t->GetMenuCategory() == tool->GetMenuCategory())
                before++;
        }
        BasicTool::ActivateTool(name);
        EXPECT_EQ(PenSelectionState::PenOpType, before) << name;
    }
    // Of the tools before "PTEX_SAVER" the 23 with a button count, all on page 0 while no page is
    // numbered: the menu commands (layer operations, bake, wrap, resize), the savers, the
    // always-active tool and the tools whose button waits for scene data (topological symmetry,
    // per-face resolution) do not.
    EXPECT_EQ(PenSelectionState::PenOpType, 23);
    // Once the sculpt, retopology, UV, voxel and render tools have pages of their own, they no
    // longer count for a tool of the paint page.
    const char* others[] = {"SculptTool", "RetopoTool", "uv_mapper_tool", "VOX_SCULPT_TOOL", "RenderTool"};
    for (int i = 0; i < 5; i++) {
        BasicTool* const tool = BasicTool::GetTool(others[i]);
        ASSERT_NE(tool, nullptr) << others[i];
        tool->PageIndex = i + 1;
    }
    BasicTool::ActivateTool("PTEX_SAVER");
    EXPECT_EQ(PenSelectionState::PenOpType, 18);
    for (const char* name : others) BasicTool::GetTool(name)->PageIndex = 0;
}
