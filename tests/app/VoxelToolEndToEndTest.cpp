// The voxel tool as the program wires it at start-up: with a sculpted sphere layer and a cached
// layer, activating the tool and running frames meshes the volume and hands its surface to the
// render device; the tool's three chunks, a cleared scene and the same bytes loaded back give
// the layer tree, the cells and the cache file back byte for byte; undoing a volume step
// recorded in mode 3 returns to mode 3.
#include "app/AppCallbacks.h"
#include "app/AppFrame.h"
#include "tests/app/StartedProgram.h"
#include "app/Startup.h"

#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeCell.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxSceneFile.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "tests/MC/sculpt/SculptFixture.h"
#include "tests/MC/tool/VoxelChunkBytes.h"
#include "tests/MC/volume/SceneLayers.h"
#include "tests/support/TempFolder.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/BaseWidget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using voxchunks::Bytes;
using voxchunks::Chunk;
using voxchunks::FileBytes;
using voxchunks::Load;

int SurfaceVertices(VolumeObject& v) {
    int n = 0;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* c) { n += c->Attrib != nullptr ? c->Attrib->Vertices.NValues : 0; });
    return n;
}

using voltest::NewLayer;
using voltest::NewVolume;

TEST(VoxelToolEndToEnd, FramesMeshAndDrawTheSceneWhichSavesAndLoadsBackWhole) {
    TempFolder temp("morv_voxtool");
    const ProgramEnd end;
    const std::string& folder = temp.Path();
    comms::cRecordingDevice* device = StartProgramIn(folder);
    ASSERT_NE(device, nullptr);
    comms::cMain_OnRender(comms::cRect(0, 0, 800, 600));  // the first frame's set-up starts a new scene
    ASSERT_EQ(VTree.NValues, 0);
    VolumeObject* sphere = NewVolume("Sphere");
    VoxTreeBranch* sphereLayer = NewLayer(&RootVTree, sphere);
    sculpttest::MakeSphere(*sphere, 0, 20, -3, 2);
    ForEachCell(*sphere, [&](const tri_DWORD& k, const VolumeCell*) { sphere->MarkDirtyCell(k.x, k.y, k.z, false); });
    VolumeObject* cached = NewVolume("Cached");
    NewLayer(sphereLayer, cached);
    sculpttest::MakeSphere(*cached, 0, 6, -1, 0);
    // The program's own writer parks the layer in its cache file under the work folder that the
    // start-up chose (here from MORV_FILES_PATH).
    ASSERT_TRUE(cached->ToCache());
    ASSERT_TRUE(cached->InCache);
    const std::string cachePath = ConfinedCachePath(cached->CacheFileName.GetText());
    const Bytes cacheContent = FileBytes(cachePath);
    ASSERT_FALSE(cacheContent.empty());
    CurVObj = sphere;
    LastUsedVO = sphere;

    BasicTool::ActivateTool("VOX_SCULPT_TOOL");
    ASSERT_EQ(BasicTool::ActiveTool(), &m_VoxelSculptTool);
    EXPECT_EQ(SurfaceVertices(*sphere), 0) << "nothing has meshed it yet";
    device->Calls.clear();
    for (int frame = 0; frame < 3; ++frame) comms::cMain_OnRender(comms::cRect(0, 0, 800, 600));
    EXPECT_TRUE(VoxelSculptTool::Activated);
    EXPECT_GT(SurfaceVertices(*sphere), 0) << "the frames mesh the volume";
    // The render pass that draws the cells has not landed; what is drawn so far is uploaded.
    EXPECT_GT(device->CountCalls("AddVertexBuffer"), 0) << "the frames hand the surface to the device";

    std::vector<Bytes> chunks;
    ASSERT_EQ(m_VoxelSculptTool.GetNumSaveChunks(), 3);
    for (int i = 0; i < 3; ++i) chunks.push_back(Chunk(i));
    m_VoxelSculptTool.OnClear();
    std::remove(cachePath.c_str());
    ASSERT_EQ(VTree.NValues, 0);
    ASSERT_EQ(CurVObj, nullptr);
    for (int i = 0; i < 3; ++i) Load(i, chunks[i]);

    ASSERT_EQ(RootVTree.ChildObjects.NValues, 1);
    VoxTreeBranch* top = RootVTree.ChildObjects[0];
    EXPECT_STREQ(top->Name.GetText(), "Sphere");
    ASSERT_EQ(top->ChildObjects.NValues, 1);
    EXPECT_STREQ(top->ChildObjects[0]->Name.GetText(), "Cached");
    EXPECT_TRUE(FileBytes(cachePath) == cacheContent);
    EXPECT_EQ(cachePath.rfind(folder + "/user/", 0), 0u) << cachePath;
    ASSERT_NE(CurVObj, nullptr);
    EXPECT_EQ(Chunk(0), chunks[0]) << "the cells come back byte for byte";

    // A volume step recorded in mode 3 and undone in mode 12 switches the tool back.
    UndoMaster::RemoveAllFromDisk();
    UndoMaster::RegisterUndoMaker(new Volume_Undo);
    VoxelSculptTool::SetCurrentMode(3, false);
    CurVObj->CreateBackup(0, 0, 0);
    Volume_Undo::Drop();
    ASSERT_EQ(UndoMaster::UndoLevel, 1);
    VoxelSculptTool::SetCurrentMode(12, false);
    UndoMaster::Undo();
    EXPECT_EQ(VoxelSculptTool::CurrentMode, 3);
    UndoMaster::RemoveAllFromDisk();
    m_VoxelSculptTool.OnClear();
    ASSERT_EQ(chdir("/"), 0);
}

}  // namespace
