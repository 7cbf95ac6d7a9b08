// What the program's start-up wires between the scene mesh and the layers above it: clearing the
// scene drops a waiting pick, closes the thumbnails and the layers menu; the first frame prepares
// the textures' size and the default pattern; the status line's material hint; the points the
// volume pass fits its shadows to; and the reader of the point-cloud import.
#include "MC/render/VolumeRenderHooks.h"
#include "MC/tool/PickAcceptor.h"
#include "MC/volume/LayerCommandHooks.h"
#include "app/AppCallbacks.h"
#include "app/Startup.h"
#include "framework/platform/cDialogScript.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "framework/render/cWidgets.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "paint/brush/TexturePattern.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "tests/support/TempFolder.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/FrameHooks.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

using comms::cVec3;

class SceneHooksStartup : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        std::filesystem::create_directories(folder / "user");
        comms::cIO::SetDefaultSourceFolder(MORV_DATA_DIR);
        // The start-up's log and settings are written here, never into the shipped data.
        comms::cIO::SetDefaultSourceWriteFolder(folder.Path().c_str());
        setenv("MORV_FILES_PATH", (folder / "user").c_str(), 1);
        InstallStartupHooks();
        cLinuxMain_InstallDialogs();
        // Clearing the scene chooses the pen again, which builds its toolset controls where an
        // earlier start of the process left its interface: they ask the renderer for their shader.
        comms::cRender::SetInstance(new comms::cRecordingDevice);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::cMain_OnPreInit();
    }
    void TearDown() override {
        comms::cDialogScript::ClearScript();
        GlobalPickAcceptor = nullptr;
        GeneralPen::CurrentPenPtr = nullptr;
        PMS.Clear(true);
        unsetenv("MORV_FILES_PATH");
        comms::cWidgets::FreeAll();
        comms::cRender::Free(true);
    }
    TempFolder folder{"morv_scene_hooks"};
};

TEST_F(SceneHooksStartup, ClearingTheSceneDropsAWaitingPickAndClosesThumbnailsAndLayersMenu) {
    PickAcceptor waiting;
    GlobalPickAcceptor = &waiting;
    // Shown as the program shows it, so that the clear's closing frees it.
    auto* menu = new BaseWidget;
    Widgets::AddActiveWidget(menu);
    PenInterface::LayersMenu = menu;
    BaseWidget::AddImportantWidget(&PenInterface::LayersMenu);
    TmbErased = false;

    PMS.Clear(false);

    EXPECT_EQ(GlobalPickAcceptor, nullptr) << "a pick asked in the old scene waits no more";
    EXPECT_FALSE(waiting.Picked);
    EXPECT_EQ(PenInterface::LayersMenu, nullptr);
    EXPECT_TRUE(TmbErased);
}

TEST_F(SceneHooksStartup, ClearingAMeshThatIsNotTheSceneKeepsAWaitingPick) {
    PickAcceptor waiting;
    GlobalPickAcceptor = &waiting;
    PolyMesh scratch;
    scratch.Clear(true);
    EXPECT_EQ(GlobalPickAcceptor, &waiting);
}

TEST_F(SceneHooksStartup, TheLayersMenuIsHiddenWhenItExists) {
    ASSERT_NE(PaintMeshHooks::ClearLayersMenuFlag, nullptr);
    PenInterface::LayersMenu = nullptr;
    PaintMeshHooks::ClearLayersMenuFlag();  // no menu: nothing to do
    BaseWidget menu;
    menu.Visible = true;
    PenInterface::LayersMenu = &menu;
    PaintMeshHooks::ClearLayersMenuFlag();
    PenInterface::LayersMenu = nullptr;
    EXPECT_FALSE(menu.Visible);
}

TEST_F(SceneHooksStartup, TheFirstFramePreparesTexturesAndTheDefaultPattern) {
    TransMtl.Angle = TransMask.Angle = 1;
    TransMtl.Scale = TransMask.Scale = 3;
    PMS.TexWidth = PMS.TexHeight = 0;

    FrameStepHooks::PrepareScene();

    EXPECT_EQ(PMS.TexWidth, 256);
    EXPECT_EQ(PMS.TexHeight, 256);
    ASSERT_EQ(TP.getWidth(), 64) << "the shipped default pattern loads";
    ASSERT_EQ(TP.getHeight(), 64);
    for (const TexturePatternTransform* placement : {&TransMtl, &TransMask}) {
        EXPECT_EQ(placement->PatternWidth, 64);
        EXPECT_EQ(placement->PatternHeight, 64);
        EXPECT_EQ(placement->Angle, 0);
        EXPECT_EQ(placement->Scale, 1);
        cVec3 corner(64, 64, 0);
        corner.TransformCoordinate(placement->M);
        EXPECT_FLOAT_EQ(corner.x, 1);
        EXPECT_FLOAT_EQ(corner.y, 1);
    }
}

TEST_F(SceneHooksStartup, TheMaterialHintNeedsAnEnabledPatternInTheFirstThreeSlots) {
    struct Case {
        const char* name;
        int slot;  // -1: no pattern
        bool enabled;
        bool hint;
    };
    const Case cases[] = {
        {"no pattern", -1, true, false},   {"depth pattern", 0, true, true},
        {"colour pattern", 1, true, true}, {"colour pattern switched off", 1, false, false},
        {"third slot", 2, true, true},     {"specular only", 3, true, false},
    };
    ASSERT_NE(FrameStepHooks::PenHasEnabledPattern, nullptr);
    GeneralPen::CurrentPenPtr = nullptr;
    EXPECT_FALSE(FrameStepHooks::PenHasEnabledPattern()) << "no preset";
    for (const Case& c : cases) {
        OnePenStyle pen;
        for (bool& on : pen.ChannelEnabled) on = true;
        if (c.slot >= 0) {
            pen.ChannelPatterns[c.slot] = new TexturePattern;
            pen.ChannelEnabled[c.slot] = c.enabled;
        }
        GeneralPen::CurrentPenPtr = &pen;
        EXPECT_EQ(FrameStepHooks::PenHasEnabledPattern(), c.hint) << c.name;
        GeneralPen::CurrentPenPtr = nullptr;
    }
}

TEST_F(SceneHooksStartup, TheVolumePassFitsItsShadowsToTheScaledSceneVertices) {
    PMS.Clear(true);
    PMS.Scale = 2;
    for (const cVec3& p : {cVec3(1, 2, 3), cVec3(-4, 0, 0.5f)}) {
        VertexPos v{};
        v.x = p.x;
        v.y = p.y;
        v.z = p.z;
        PMS.Verts.Add(v);
    }
    std::vector<cVec3> seen;
    VolumeRenderHooks::PaintMeshPoints([](const cVec3& p, void* list) { static_cast<std::vector<cVec3>*>(list)->push_back(p); },
                                       &seen);
    EXPECT_EQ(seen, (std::vector<cVec3>{cVec3(2, 4, 6), cVec3(-8, 0, 1)}));
}

TEST_F(SceneHooksStartup, ThePointImportReadsTheChosenFileAndCancellingGivesNoReader) {
    const std::string path = folder / "cloud.obj";
    std::ofstream(path) << "v 1 2 3\nv 4 5 6\nv 7 8 9\nf 1 2 3\n";
    comms::cDialogScript::ScriptAnswers({""});
    EXPECT_EQ(LayerCommandHooks::GetCloudReaderFromDialog(), nullptr);

    comms::cDialogScript::ScriptAnswers({path.c_str()});
    std::unique_ptr<PointCloudReader> reader(LayerCommandHooks::GetCloudReaderFromDialog());
    ASSERT_NE(reader, nullptr);
    EXPECT_FALSE(comms::cDialogScript::HasAnswers());
    std::vector<cVec3> points;
    for (cVec3 p; reader->Next(p);) points.push_back(p);
    EXPECT_EQ(points, (std::vector<cVec3>{cVec3(1, 2, 3), cVec3(4, 5, 6), cVec3(7, 8, 9)}));
    EXPECT_GE(reader->Progress(), 100);
    reader.reset();

    // The registry's reader outlives the import: a second import reads again from the start.
    comms::cDialogScript::ScriptAnswers({path.c_str()});
    reader.reset(LayerCommandHooks::GetCloudReaderFromDialog());
    ASSERT_NE(reader, nullptr);
    cVec3 first;
    ASSERT_TRUE(reader->Next(first));
    EXPECT_EQ(first, cVec3(1, 2, 3));
}

} // namespace
