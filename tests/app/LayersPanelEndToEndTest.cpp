// The layers panel in the program's own window, on a display of the test's own: a scene with two
// painted layers, written and read back through the scene file code, is listed top layer first
// in the "Layers" window of the read-back frame, and a press on the lower row through the X test
// extension makes that layer current and moves the highlight to its row; its tab dragged to the
// right edge docks there, and the layout the exit saves for the next start keeps it there.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"
#include "paint/mesh/PolyMesh.h"
#include "tests/app/TwoLayerScene.h"
#include "tests/support/FramePixels.h"
#include "tests/support/TempFolder.h"
#include "tools/io/SceneLoader.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/CommandLine.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/DockableHeader.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/ProgramWindowFixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void Frames(int n) { ProgramFrames(n); }

class LayersPanelEndToEnd : public ProgramWindowFixture {
protected:
    LayersPanelEndToEnd() : ProgramWindowFixture("morv_layers_panel") {}
    // Loads the two-layer scene through the scene file code; the "Layers" window, or null.
    BaseWidget* LoadTwoLayers() {
        const std::string path = scratch / "two_layers.hrb";
        WriteTwoLayerScene(path);
        if (HasFatalFailure() || !LoadMesh(PMS, path.c_str())) return nullptr;
        EXPECT_EQ(PMS.Layers.NValues, 2);
        EXPECT_EQ(PMS.CurrLayer, 1);
        PenInterface::NeedRecreate = true;
        Frames(4);
        return PenInterface::LayersMenu;
    }
    // Loads the two-layer scene and brings the "Layers" window up at the middle of the view
    // with the pointer resting on it; null when it did not show.
    BaseWidget* OpenLayersWindow() {
        BaseWidget* layers = LoadTwoLayers();
        if (layers == nullptr) return nullptr;
        // The two windows share one hidden dock shell, which opens at the pointer as a hotkey
        // opens it, and closes once the pointer leaves it: the pointer then rests on the blend
        // chooser, away from the rows.
        if (!inprocess::PointerTo(400, 300)) return nullptr;
        AutoShift3(layers);
        Frames(1);
        if (!inprocess::PointerTo(int(layers->ScreenX + layers->Width / 2), int(layers->ScreenY) + 5)) return nullptr;
        BaseWidget* shell = layers->GetParentWidget();
        const auto shown = [shell] { return shell != nullptr && shell->Visible; };
        return inprocess::FramesUntil(shown, testsupport::kEffectWaitMs, "the Layers window shown") ? layers : nullptr;
    }
    // The share of the row's pixels, left of its label, that show the highlight colour.
    static double Highlighted(const std::vector<unsigned long>& frame, const BaseWidget* row) {
        const unsigned long want = AppOptions::HighlightColor & 0xFFFFFF;
        const int w = cLinuxMain_GetClientWidth();
        int same = 0, all = 0;
        for (int y = int(row->ScreenY) + 3; y < int(row->ScreenY + row->Height) - 3; ++y) {
            for (int x = int(row->ScreenX) + 2; x < int(row->ScreenX) + 9; ++x) {
                same += Near(frame[size_t(y) * size_t(w) + size_t(x)], want);
                ++all;
            }
        }
        return all == 0 ? 0 : double(same) / all;
    }

};

TEST_F(LayersPanelEndToEnd, ListsTheLayersTopFirstAndAPressMakesTheLowerOneCurrent) {
    BaseWidget* layers = OpenLayersWindow();
    ASSERT_NE(layers, nullptr) << "the Layers window did not show";
    const int restX = int(layers->ScreenX + layers->Width / 2), restY = int(layers->ScreenY) + 5;
    BaseWidget* top = layers->Find("layer1", true);
    BaseWidget* lower = layers->Find("layer0", true);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(lower, nullptr);
    EXPECT_LT(top->ScreenY, lower->ScreenY);

    std::vector<unsigned long> frame;
    // The rows' highlight as the window draws it once it shows: the top row's, then the lower one's.
    const auto highlightOn = [&frame](const BaseWidget* lit, const BaseWidget* unlit) {
        return [&frame, lit, unlit] {
            frame = inprocess::Pixels();
            return !frame.empty() && Highlighted(frame, lit) > 0.9 && Highlighted(frame, unlit) < 0.1;
        };
    };
    inprocess::FramesUntil(highlightOn(top, lower), testsupport::kEffectWaitMs, "the top layer's row highlighted");
    ASSERT_FALSE(frame.empty());
    EXPECT_GT(Highlighted(frame, top), 0.9) << "the current top layer's row is not highlighted";
    EXPECT_LT(Highlighted(frame, lower), 0.1);

    const int x = int(lower->ScreenX) + 60, y = int(lower->ScreenY + lower->Height / 2);
    ASSERT_TRUE(ProgramClick(x, y, 2));
    inprocess::FramesUntil([] { return PMS.CurrLayer == 0; }, testsupport::kEffectWaitMs, "the lower layer current");
    EXPECT_EQ(PMS.CurrLayer, 0) << "the press on the lower row did not make its layer current";

    ASSERT_TRUE(inprocess::PointerTo(restX, restY));
    inprocess::FramesUntil(highlightOn(lower, top), testsupport::kEffectWaitMs, "the lower layer's row highlighted");
    EXPECT_LT(Highlighted(frame, top), 0.1);
    EXPECT_GT(Highlighted(frame, lower), 0.9) << "the highlight did not move to the lower row";
}

// The tab strip starts inside the shell's 6-pixel left resize border; without measurable
// glyphs a tab is only 9 pixels wide, so the press goes to the part of the tab right of it.
TEST_F(LayersPanelEndToEnd, TheLayersTabDraggedOntoTheRightEdgeDocksThereAndTheLayoutSavedAtExitKeepsIt) {
    BaseWidget* layers = OpenLayersWindow();
    ASSERT_NE(layers, nullptr) << "the Layers window did not show";
    auto* shell = dynamic_cast<DockableHeader*>(layers->GetParentWidget());
    ASSERT_NE(shell, nullptr);
    inprocess::FramesUntil([shell] { return shell->TabCount >= 1; }, testsupport::kEffectWaitMs, "the shell's tabs");
    ASSERT_GE(shell->TabCount, 1);
    ASSERT_STREQ(shell->Pages()[0]->Name.GetText(), "Layers");
    const WidgetPaint::Rect tab = shell->TabRects[0];
    const int x0 = std::max(int(tab.x + tab.width / 2), int(shell->ScreenX) + ReszBorder + 2);
    const int y0 = int(tab.y + tab.height / 2);
    ASSERT_LT(x0, int(tab.x + tab.width)) << "no part of the tab lies outside the resize border";
    ASSERT_TRUE(inprocess::PointerTo(x0, y0));
    Frames(1);
    ASSERT_TRUE(LeftButtonTaken(true));
    Frames(1);
    const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
    for (int k = 1; k <= 20; ++k)
        ASSERT_TRUE(inprocess::PointerTo(x0 + (w - 6 - x0) * k / 20, y0 + (h / 2 - y0) * k / 20));
    Frames(2);
    ASSERT_TRUE(LeftButtonTaken(false));
    Frames(1);
    const auto dockedRight = [w](BaseWidget* page) {
        BaseWidget* header = page != nullptr ? page->GetParentWidget() : nullptr;
        return header != nullptr && header->CheckIfInDock() && int(header->ScreenX + header->Width) >= w - 1 &&
               header->ScreenX > w / 2;
    };
    // The drag ends with the first motion after the release, as a user's hand moves on.
    ASSERT_TRUE(inprocess::PointerTo(w - 7, h / 2));
    inprocess::FramesUntil([&] { return dockedRight(layers) && MovingRoot == nullptr; }, testsupport::kEffectWaitMs,
                           "the Layers page docked at the right edge");
    BaseWidget* torn = layers->GetParentWidget();
    EXPECT_NE(torn, static_cast<BaseWidget*>(shell)) << "the page was not torn off its shell";
    EXPECT_TRUE(dockedRight(layers)) << "the Layers page is not docked at the right edge";
    EXPECT_EQ(MovingRoot, nullptr);

    // The program's exit writes the layout that the next start-up reads: the page is listed in
    // the stored page file, and an interface built again from it has the page docked at the
    // right edge. (The start-up itself cannot run twice in one process: the first window's X
    // connection goes with it.)
    SaveSettingsOnExit();
    std::ifstream stored(scratch / "user/Temp/page_0.xml");
    ASSERT_TRUE(stored.good()) << "no stored layout of the page";
    const std::string text((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Layers"), std::string::npos);
    PenInterface::NeedRecreate = true;
    Frames(4);
    BaseWidget* again = PenInterface::LayersMenu;
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(dockedRight(again)) << "the rebuilt interface does not have the Layers page docked at the right edge";
}

} // namespace
