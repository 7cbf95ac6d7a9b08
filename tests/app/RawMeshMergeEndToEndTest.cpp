// The merge mode as the program wires it at start-up: a small OBJ model opened as the raw mesh
// over a sphere volume is placed by the box placer in the frames of mode 30, merged on Enter,
// and adds its surface to the volume once it is meshed; the tool's chunks saved and loaded back
// give the merged cells byte for byte. A truncated model is refused and the raw mesh stays.
#include "app/AppCallbacks.h"
#include "app/AppFrame.h"
#include "tests/app/StartedProgram.h"
#include "app/Startup.h"

#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeCell.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/CoreHooks.h"
#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "tests/MC/sculpt/SculptFixture.h"
#include "tests/MC/tool/VoxelChunkBytes.h"
#include "tests/MC/volume/SceneLayers.h"
#include "tests/support/Restored.h"
#include "tests/support/TempFolder.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FrameHooks.h"
#include "ui/widgets/BaseWidget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using voxchunks::Bytes;
using voxchunks::Chunk;
using voxchunks::Load;

int SurfaceTriangles(VolumeObject& v) {
    int n = 0;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* c) { n += c->Attrib != nullptr ? c->Attrib->Indices.NValues / 3 : 0; });
    return n;
}

std::vector<std::string>& Shown() {
    static std::vector<std::string> texts;
    return texts;
}

// A closed box of side 2 about the origin.
const char* kBox =
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";

void Frames(int n) {
    for (int i = 0; i < n; ++i) comms::cMain_OnRender(comms::cRect(0, 0, 800, 600));
}

} // namespace

TEST(RawMeshMergeEndToEnd, AModelPlacedAndMergedInMode30JoinsTheSurfaceAndSavesBackWhole) {
    TempFolder temp("morv_rawmerge");
    const ProgramEnd end;
    const std::string& folder = temp.Path();
    ASSERT_NE(StartProgramIn(folder), nullptr);
    Frames(1);
    // Message boxes answer "No" and are remembered.
    const Restored<decltype(comms::cCoreHooks::MessageBox)> box(comms::cCoreHooks::MessageBox);
    comms::cCoreHooks::MessageBox = [](const char* text, const char*, int) {
        Shown().push_back(text != nullptr ? text : "");
        return 2;
    };

    VolumeObject* sphere = voltest::NewVolume("Sphere");
    voltest::NewLayer(&RootVTree, sphere);
    sculpttest::MakeSphere(*sphere, 0, 24, -4, 3);  // a 64^3 block of cells
    ForEachCell(*sphere, [&](const tri_DWORD& k, const VolumeCell*) { sphere->MarkDirtyCell(k.x, k.y, k.z, false); });
    CurVObj = sphere;
    LastUsedVO = sphere;
    BasicTool::ActivateTool("VOX_SCULPT_TOOL");
    ASSERT_EQ(BasicTool::ActiveTool(), &m_VoxelSculptTool);
    Frames(2);
    const int before = SurfaceTriangles(*sphere);
    ASSERT_GT(before, 0);

    const std::string model = folder + "/box.obj";
    std::ofstream(model) << kBox;
    VoxelSculptTool::SetCurrentMode(30, false);
    m_VoxelSculptTool.OpenRawMesh(model.c_str());
    ASSERT_NE(VoxelSculptTool::CurrRawMesh, nullptr);
    ASSERT_NE(VoxelSculptTool::CurrMesh, nullptr);
    comms::cMeshConatainer* opened = VoxelSculptTool::CurrRawMesh;

    // A truncated model is refused with one message; the model in place stays.
    const std::string cut = folder + "/cut.obj";
    std::ofstream(cut) << "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nf 1 2 3\nf 1 3 4\n";
    Shown().clear();
    m_VoxelSculptTool.OpenRawMesh(cut.c_str());
    EXPECT_EQ(VoxelSculptTool::CurrRawMesh, opened);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find("cut.obj"), std::string::npos) << Shown()[0];

    // Placed by the box placer beside the sphere, ten times its size: the frames take it over.
    VoxelSculptTool::TransformMode = 1;
    m_VoxelSculptTool.Placer.Position = comms::cVec3(45, 0, 0);
    Frames(2);
    comms::cVec3 centre = comms::cVec3::Zero;
    centre.TransformCoordinate(VoxelSculptTool::LastDrawTM);
    EXPECT_EQ(centre, comms::cVec3(45, 0, 0));
    VoxelSculptTool::LastDrawTM = comms::cMat4().Scaling(10.0f) * comms::cMat4().Translation(comms::cVec3(45, 0, 0));
    m_VoxelSculptTool.Placer.GlobalTransform = VoxelSculptTool::LastDrawTM;
    VoxelSculptTool::NumMerges = 1;  // not the first merge: no scale question
    m_VoxelSculptTool.OnKey(13);
    EXPECT_TRUE(VoxelSculptTool::SomethingMerged);
    sphere->UpdateMesh(false);
    Frames(1);
    EXPECT_GT(SurfaceTriangles(*sphere), before) << "the box's surface joins the sphere's";

    const Bytes merged = Chunk(0);
    m_VoxelSculptTool.OnClear();
    ASSERT_EQ(CurVObj, nullptr);
    Load(0, merged);
    ASSERT_NE(CurVObj, nullptr);
    EXPECT_EQ(Chunk(0), merged) << "the merged cells come back byte for byte";

    m_VoxelSculptTool.OnClear();
    ASSERT_EQ(chdir("/"), 0);
}
