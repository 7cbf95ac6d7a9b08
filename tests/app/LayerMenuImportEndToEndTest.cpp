// The layer menu's model import as the program wires it at start-up: the "MergeObject" entry of
// a new layer's row switches the voxel tool to the merge mode and opens the model chosen in the
// open dialog (answered by the test); merged and meshed, the layer is dropped under another one, and the tool's chunk
// saved and loaded back gives the same cells, the same surface and the moved layer, and is saved
// again byte for byte.
#include "app/AppFrame.h"
#include "tests/app/StartedProgram.h"

#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeCell.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/CoreHooks.h"
#include "framework/meshes/cMeshConatainer.h"
#include "tests/MC/sculpt/SculptFixture.h"
#include "tests/MC/tool/VoxelChunkBytes.h"
#include "tests/MC/volume/LayerRowWidgets.h"
#include "tests/MC/volume/SceneLayers.h"
#include "tests/support/Restored.h"
#include "tests/support/TempFolder.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/FileDialogHooks.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <unistd.h>

namespace {

// An octahedron with one corner pulled out: a small rock of eight triangles.
const char* kRock =
    "o rock\nv 1.3 0 0\nv -1 0 0\nv 0 1 0\nv 0 -1 0\nv 0 0 1\nv 0 0 -1\n"
    "f 1 3 5\nf 3 2 5\nf 2 4 5\nf 4 1 5\nf 3 1 6\nf 2 3 6\nf 4 2 6\nf 1 4 6\n";

void Frames(int n) {
    for (int i = 0; i < n; ++i) comms::cMain_OnRender(comms::cRect(0, 0, 800, 600));
}

int SurfaceTriangles(VolumeObject& v) {
    int n = 0;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* c) { n += c->Attrib != nullptr ? c->Attrib->Indices.NValues / 3 : 0; });
    return n;
}


using Key = std::tuple<int, int, int>;

// The cells that hold a piece of the surface.
std::set<Key> SurfaceCells(VolumeObject& v) {
    std::set<Key> keys;
    ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell* c) {
        if (c->Attrib != nullptr && c->Attrib->Indices.NValues > 0) keys.insert(Key(int(k.x), int(k.y), int(k.z)));
    });
    return keys;
}

VoxTreeBranch* Child(VoxTreeBranch* parent, const char* name) {
    for (int i = 0; i < parent->ChildObjects.NValues; ++i)
        if (std::string(parent->ChildObjects[i]->Name.GetText()) == name) return parent->ChildObjects[i];
    return nullptr;
}

std::string& Chosen() {
    static std::string path;
    return path;
}

BaseWidget* Line(const char* name) {
    for (int i = 0; i < Widgets::ActiveWidgets.NValues; i++)
        if (BaseWidget* w = Widgets::ActiveWidgets[i]->Find(name, true)) return w;
    return nullptr;
}

} // namespace

TEST(LayerMenuImportEndToEnd, AModelImportedThroughTheLayerMenuIsMergedMovedAndSavedBackWhole) {
    TempFolder temp("morv_layerimport");
    const ProgramEnd end;
    const std::string& folder = temp.Path();
    ASSERT_NE(StartProgramIn(folder), nullptr);
    Frames(1);
    const Restored<decltype(comms::cCoreHooks::MessageBox)> box(comms::cCoreHooks::MessageBox);
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 2; };

    VolumeObject* base = voltest::NewVolume("Base");
    VoxTreeBranch* baseLayer = voltest::NewLayer(&RootVTree, base);
    sculpttest::MakeSphere(*base, 0, 24, -4, 3);
    ForEachCell(*base, [&](const tri_DWORD& k, const VolumeCell*) { base->MarkDirtyCell(k.x, k.y, k.z, false); });
    VolumeObject* rock = voltest::NewVolume("Rock");
    VoxTreeBranch* rockLayer = voltest::NewLayer(&RootVTree, rock);
    CurVObj = rock;
    LastUsedVO = rock;
    BasicTool::ActivateTool("VOX_SCULPT_TOOL");
    ASSERT_EQ(BasicTool::ActiveTool(), &m_VoxelSculptTool);
    Frames(2);

    // The row's import entry: merge mode, the dialog's model as the raw mesh.
    const std::string model = folder + "/rock.obj";
    std::ofstream(model) << kRock;
    FrameWidget* rockRow = layerrow::Row(rockLayer, 0);
    FrameWidget* baseRow = layerrow::Row(baseLayer, 100);
    ASSERT_TRUE(rockRow != nullptr && baseRow != nullptr);
    BaseWidget* import = Line("$MergeObject");
    ASSERT_NE(import, nullptr);
    // The open dialog is not wired at start-up yet: it answers with the model here.
    Chosen() = model;
    FileDialogHooks::ShowFileDialog = [](const FileDialogRequest&, char*, int, bool, std::string& chosen) {
        chosen = Chosen();
        return true;
    };
    import->CallCallbacks(EV_LBUTTONDOWN);
    FileDialogHooks::ShowFileDialog = nullptr;
    EXPECT_EQ(VoxelSculptTool::CurrentMode, 30);
    ASSERT_NE(VoxelSculptTool::CurrRawMesh, nullptr);
    EXPECT_EQ(VoxelSculptTool::CurrRawMesh->GetPolyCount(), 8);

    // Placed ten times its size and merged into the current layer's volume.
    Frames(2);
    VoxelSculptTool::LastDrawTM = comms::cMat4().Scaling(10.0f);
    m_VoxelSculptTool.Placer.GlobalTransform = VoxelSculptTool::LastDrawTM;
    VoxelSculptTool::NumMerges = 1;  // not the first merge: no scale question
    m_VoxelSculptTool.OnKey(13);
    rock->UpdateMesh(false);
    Frames(1);
    const int triangles = SurfaceTriangles(*rock);
    const std::set<Key> cells = SurfaceCells(*rock);
    ASSERT_GT(triangles, 0) << "the rock's surface is in its layer";

    // Dropped on the other row's "+": the rock becomes its last child.
    BaseWidget* plus = baseRow->GetParentWidget()->Find("$+", true);
    ASSERT_NE(plus, nullptr);
    Widgets::MouseX = static_cast<int>(plus->ScreenX + 2);
    Widgets::MouseY = static_cast<int>(plus->ScreenY + 2);
    Widgets::OnDrop(rockRow);
    ASSERT_NE(Child(baseLayer, "Rock"), nullptr);
    EXPECT_EQ(Child(&RootVTree, "Rock"), nullptr);

    const voxchunks::Bytes saved = voxchunks::Chunk(0);
    m_VoxelSculptTool.OnClear();
    ASSERT_EQ(RootVTree.ChildObjects.NValues, 0);
    voxchunks::Load(0, saved);
    VoxTreeBranch* restoredBase = Child(&RootVTree, "Base");
    ASSERT_NE(restoredBase, nullptr);
    VoxTreeBranch* restoredRock = Child(restoredBase, "Rock");
    ASSERT_NE(restoredRock, nullptr) << "the drop is kept in the saved tree";
    EXPECT_EQ(Child(&RootVTree, "Rock"), nullptr);
    ASSERT_NE(restoredRock->Volume, nullptr);
    // Saved again as loaded, whichever volume is current: the same bytes.
    const voxchunks::Bytes again = voxchunks::Chunk(0);
    EXPECT_EQ(again.size(), saved.size());
    EXPECT_TRUE(again == saved);
    restoredRock->Volume->UpdateMesh(false);
    EXPECT_EQ(SurfaceCells(*restoredRock->Volume), cells);
    const int after = SurfaceTriangles(*restoredRock->Volume);
    EXPECT_EQ(after, triangles) << "the surface meshed again from the loaded cells";

    m_VoxelSculptTool.OnClear();
    ASSERT_EQ(chdir("/"), 0);
}
