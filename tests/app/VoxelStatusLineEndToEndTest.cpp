// The voxel tool's status line as the program wires it: after the start-up, with a 64^3 sphere
// as the current volume and the tool active, frames are drawn and the status line (the tool's
// `CollectInfo` after the frame's own text, as `ShowStats` builds it) reads the unit scale as
// uniform and the triangles the render pass counted, grouped in threes.
#include "app/AppCallbacks.h"
#include "app/AppFrame.h"
#include "app/Startup.h"

#include "MC/render/RenderGlobals.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "tests/MC/sculpt/SculptFixture.h"
#include "tests/MC/volume/SceneLayers.h"
#include "tests/app/StartedProgram.h"
#include "tests/support/TempFolder.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/ShowStats.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/MemberPanelButtons.h"
#include "ui/widgets/TextManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

BaseWidget& MainWindow() {
    static BaseWidget root;
    return root;
}

std::string Grouped(int n) {
    char text[32];
    ConvTo3DIG(n, text, sizeof(text));
    return text;
}

TEST(VoxelStatusLineEndToEnd, TheStatusLineEndsWithTheScaleAndTheCountedTriangles) {
    TempFolder temp("morv_voxstatus");
    const ProgramEnd end;
    const std::string& folder = temp.Path();
    ASSERT_FALSE(folder.empty());
    ASSERT_EQ(chdir(folder.c_str()), 0);
    std::filesystem::create_directories(folder + "/app");
    comms::cIO::SetDefaultSourceFolder((folder + "/app").c_str());
    setenv("MORV_FILES_PATH", (folder + "/user").c_str(), 1);
    setenv("HOME", folder.c_str(), 1);
    InstallStartupHooks();
    auto* device = new comms::cRecordingDevice;
    comms::cRender::SetInstance(device);
    ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
    comms::cMain_OnPreInit();
    FrameStepHooks::Root = [] { return &MainWindow(); };
    comms::cMain_OnInit();
    comms::cMain_OnRender(comms::cRect(0, 0, 800, 600));

    VolumeObject* sphere = voltest::NewVolume("Sphere");
    voltest::NewLayer(&RootVTree, sphere);
    sculpttest::MakeSphere(*sphere, 0, 28, -4, 3);  // 8 cells of 8 samples a side: 64^3
    ForEachCell(*sphere, [&](const tri_DWORD& k, const VolumeCell*) { sphere->MarkDirtyCell(k.x, k.y, k.z, false); });
    CurVObj = sphere;
    LastUsedVO = sphere;
    BasicTool::ActivateTool("VOX_SCULPT_TOOL");
    ASSERT_EQ(BasicTool::ActiveTool(), &m_VoxelSculptTool);
    for (int frame = 0; frame < 3; ++frame) comms::cMain_OnRender(comms::cRect(0, 0, 800, 600));
    ShowStats();  // the status line as the frame draws it

    char line[VoxelSculptTool::kInfoTextSize] = " Face: 7";
    BasicTool::ActiveTool()->CollectInfo(line);
    const std::string expected = std::string(" Face: 7") + TextManager::GetText("LinearScale") + ": 1.00 (" +
                                 TextManager::GetText("Uniform") + "); " + TextManager::GetText("OverallTriangles") +
                                 ": " + Grouped(NumRendTri) + "; " + TextManager::GetText("CurrObjTriangles") + ": " +
                                 Grouped(CurrObjTris);
    EXPECT_EQ(std::string(line), expected);
    EXPECT_GE(NumRendTri, 1000) << "the frames drew the sphere, so its count is grouped";
    EXPECT_EQ(CurrObjTris, NumRendTri) << "the sphere is the only volume";

    m_VoxelSculptTool.OnClear();
    ASSERT_EQ(chdir("/"), 0);
}

}  // namespace
