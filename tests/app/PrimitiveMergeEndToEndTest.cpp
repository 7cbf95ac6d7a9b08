// Merging a primitive in the program's own window on a display of the test's own: the welcome
// window's box template starts a voxel scene in the primitives mode with the box chosen; a click
// on the sphere's toolset button, then Enter, both sent through the X test extension, write the
// ball into the volume, which the read-back frame shows; the scene's saved chunks keep it, and
// Ctrl+Z gives every density back. The room's Voxels menu has no device switch in this program.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "MC/primitives/SpherePrim.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "tests/MC/sculpt/SculptFixture.h"
#include "tests/MC/tool/VoxelChunkBytes.h"
#include "tests/MC/volume/SceneLayers.h"
#include "tests/app/TopMenuBar.h"
#include "tests/support/FramePixels.h"
#include "tests/support/TempFolder.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/tools/UndoMaster.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/framework/platform/TestDisplay.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/app/ShownWidgets.h"
#include "tests/app/VoxelToolProgram.h"

#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPrimitivesMode = 37;
constexpr int kBoxTemplate = 5;  // the sixth voxel thumbnail: a scene with the box primitive

std::string Name(BasePrim* p) {
    comms::cStr name;
    if (p != nullptr) p->GetName(name);
    return name.ToCharPtr() != nullptr ? name.ToCharPtr() : "";
}

class PrimitiveMerge : public VoxelToolProgram {
protected:
    PrimitiveMerge() : VoxelToolProgram("morv_primmerge") {}
    // The density of voxel (x, y, z) of the volume.
    static unsigned short At(VolumeObject& v, int x, int y, int z) {
        const auto cells = sculpttest::Snapshot(v);
        const auto it = cells.find(sculpttest::Key{x / 8, y / 8, z / 8});
        return it == cells.end() ? 0 : it->second[size_t(x % 8 + 9 * (y % 8) + 81 * (z % 8))];
    }
};

TEST_F(PrimitiveMerge, TheBoxTemplateThenTheSphereButtonAndEnterMergeTheSphereAndCtrlZTakesItBack) {
    // Room for the welcome window, as a window manager's maximising gives.
    gtk_window_resize(GTK_WINDOW(cLinuxMain_GetWindow()), 1280, 1024);
    ASSERT_TRUE(morv_test::PumpUntil([] { return cLinuxMain_GetClientWidth() == 1280; }));
    ASSERT_TRUE(inprocess::Focus(640, 500));
    inprocess::FramesUntil([] { return Thumbs[0].NValues > kBoxTemplate; }, testsupport::kEffectWaitMs,
                           "the voxel thumbnails");
    ASSERT_GT(Thumbs[0].NValues, kBoxTemplate) << "the voxel thumbnails are shown";
    const int boxTexture = Thumbs[0][kBoxTemplate];
    BaseWidget* box = inprocess::FindShown(PenInterface::Root, [boxTexture](BaseWidget* w) {
        auto* t = dynamic_cast<DrawTexRect*>(w);
        return t != nullptr && t->Textures[0] == boxTexture;
    });
    ASSERT_NE(box, nullptr) << "the box template's thumbnail";
    // Clicked once: a second click would start the template again.
    inprocess::ClickMiddle(*box);
    inprocess::FramesUntil([] { return BasicTool::ActiveTool() == &m_VoxelSculptTool && CurVObj != nullptr; },
                           testsupport::kEffectWaitMs, "the box template's scene in the voxel tool");
    ASSERT_EQ(BasicTool::ActiveTool(), &m_VoxelSculptTool);
    EXPECT_EQ(VoxelSculptTool::CurrentMode, kPrimitivesMode);
    EXPECT_EQ(VoxelSculptTool::PrimIndex, 1);
    EXPECT_EQ(Name(VoxelSculptTool::PrimParam), "prm_CubPrim") << "the template's box is the current shape";
    VolumeObject* volume = CurVObj;
    ASSERT_NE(volume, nullptr) << "the template made a volume";
    // The nine fixed shapes, then the shipped free-form preset.
    ASSERT_EQ(VoxelSculptTool::PrimList.NValues, 10);
    EXPECT_EQ(Name(VoxelSculptTool::PrimList[9]), "ffBlock");

    const auto sphereButton = [] {
        return inprocess::FindShown(PenInterface::Root, [](BaseWidget* w) {
            return w->Name.GetText() != nullptr && std::strcmp(w->Name.GetText(), "$prm_SpherePrim") == 0;
        });
    };
    inprocess::FramesUntil([&] { return sphereButton() != nullptr; }, testsupport::kEffectWaitMs,
                           "the panels rebuilt for the primitives mode");
    // The program without a device path has nothing for the Voxels menu's "UseCUDA" to switch.
    TextWidget* voxelsTitle = nullptr;
    const TextMenu* voxels = inprocess::TopMenu("VOXMENU", voxelsTitle);
    ASSERT_NE(voxels, nullptr) << "the voxel room's menu";
    const auto hasLine = [voxels](const char* id) {
        for (int i = 0; i < voxels->Holder->SubWidgets.NValues; ++i)
            if (std::strcmp(voxels->Holder->SubWidgets[i]->Name.GetText(), id) == 0) return true;
        return false;
    };
    EXPECT_TRUE(hasLine("$Highlight"));
    EXPECT_FALSE(hasLine("$UseCUDA"));
    BaseWidget* button = sphereButton();
    ASSERT_NE(button, nullptr) << "the sphere's toolset button";
    inprocess::ClickMiddle(*button);
    inprocess::FramesUntil([] { return VoxelSculptTool::PrimIndex == 0; }, testsupport::kEffectWaitMs,
                           "the sphere chosen by its button");
    EXPECT_EQ(VoxelSculptTool::PrimIndex, 0);
    comms::cVec3 centre(32, 32, 32);
    volume->TransformPt(centre);
    comms::cFreeViewer* viewer = GetFreeViewer();
    ASSERT_NE(viewer, nullptr);
    viewer->Center = centre;
    viewer->Distance = 120;
    const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
    EXPECT_TRUE(inprocess::PointerTo(w / 2, h - 40));
    Frames(2);
    auto* sphere = dynamic_cast<SpherePrim*>(VoxelSculptTool::PrimParam);
    ASSERT_NE(sphere, nullptr) << "the clicked sphere is the current shape";
    float radius = 10;
    volume->TransformScalar(radius);
    sphere->Placer.SetParams(centre, radius);
    Frames(2);
    UndoMaster::RemoveAllFromDisk();
    const auto before = sculpttest::Snapshot(*volume);
    EXPECT_EQ(At(*volume, 32, 32, 32), 0);

    // Sent once: a second Enter would merge again.
    inprocess::TapKey(XK_Return);
    inprocess::FramesUntil([volume] { return UndoMaster::UndoLevel >= 1 && At(*volume, 32, 32, 32) == 65535; },
                           testsupport::kEffectWaitMs, "the ball merged by Enter");
    EXPECT_EQ(At(*volume, 32, 32, 32), 65535) << "the ball is merged";
    EXPECT_EQ(At(*volume, 32, 32, 25), 65535) << "7 voxels from its centre";
    EXPECT_EQ(At(*volume, 32, 32, 46), 0) << "14 voxels away";
    EXPECT_GE(UndoMaster::UndoLevel, 1) << "the merge recorded its undo step";
    // Leave the mode so that only the volume shows, then look at the middle of the view.
    VoxelSculptTool::SetCurrentMode(6, false);
    Frames(4);
    const std::vector<unsigned long> merged = inprocess::Pixels();
    EXPECT_FALSE(Near(merged[size_t(h / 2) * w + w / 2], BackgroundAt(h / 2, h))) << "the frame shows the ball";

    // The scene's voxel chunks, as the scene writer saves them, hold the merged ball.
    const auto densities = sculpttest::Snapshot(*volume);
    std::vector<voxchunks::Bytes> chunks;
    const int count = m_VoxelSculptTool.GetNumSaveChunks();
    for (int i = 0; i < count; ++i) chunks.push_back(voxchunks::Chunk(i));

    const auto undone = [&] {
        return sculpttest::WithoutEmpty(sculpttest::Snapshot(*volume)) == sculpttest::WithoutEmpty(before);
    };
    CtrlZ(undone, "Ctrl+Z giving the densities back");
    EXPECT_TRUE(undone()) << "Ctrl+Z gives every density back";
    m_VoxelSculptTool.OnClear();
    ASSERT_EQ(CurVObj, nullptr);
    for (int i = 0; i < count; ++i) voxchunks::Load(i, chunks[i]);
    ASSERT_NE(CurVObj, nullptr);
    EXPECT_TRUE(sculpttest::Snapshot(*CurVObj) == densities) << "the saved scene keeps the merged cells";
}

}  // namespace
