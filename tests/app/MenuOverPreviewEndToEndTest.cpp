// An open menu lies over the floating windows: in the retopology room's seams mode the UV preview
// floats below the menu bar, and the "Retopo" menu opened over it shows its lines on top and takes
// their clicks (its "BakeTexture" line reaches the bake), while the preview still takes the
// clicks once the menu is closed.
#include "MC/render/DebugOverlay.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "retopo/tools/RetopoTool.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/MC/volume/SceneLayers.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/app/RetopoRoomClicks.h"
#include "tests/app/RetopoWindowProgram.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class MenuOverPreview : public RetopoWindowProgram {
protected:
    MenuOverPreview() : RetopoWindowProgram("morv_menupreview") {}
    void TearDown() override {
        ModalAnswers::Stop();
        RetopoWindowProgram::TearDown();
    }
};

bool Overlap(const BaseWidget& a, const BaseWidget& b) {
    return std::max(a.ScreenX, b.ScreenX) < std::min(a.ScreenX + a.Width, b.ScreenX + b.Width) &&
           std::max(a.ScreenY, b.ScreenY) < std::min(a.ScreenY + a.Height, b.ScreenY + b.Height);
}

// The widget offered a press at the middle of `w` first: the last of the hit list there.
BaseWidget* OnTopAtMiddleOf(const BaseWidget& w) {
    DynArray<BaseWidget*, 15> list;
    Widgets::CreateWidgetsListUnderPoint(nullptr, int(w.ScreenX + w.Width / 2), int(w.ScreenY + w.Height / 2), list);
    return list.NValues > 0 ? list[list.NValues - 1] : nullptr;
}

// The share of the pixels where the line and the preview overlap that differ between two frames.
double ChangedOverlap(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b, const BaseWidget& line,
                      const BaseWidget& preview, int width) {
    const int x0 = int(std::max(line.ScreenX, preview.ScreenX)), x1 = int(std::min(line.ScreenX + line.Width, preview.ScreenX + preview.Width));
    const int y0 = int(std::max(line.ScreenY, preview.ScreenY)), y1 = int(std::min(line.ScreenY + line.Height, preview.ScreenY + preview.Height));
    int changed = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all)
            if (a[size_t(y) * size_t(width) + size_t(x)] != b[size_t(y) * size_t(width) + size_t(x)]) ++changed;
    return all > 0 ? double(changed) / all : 0;
}

bool Within(BaseWidget* w, const BaseWidget* ancestor) {
    for (; w != nullptr; w = w->GetParentWidget())
        if (w == ancestor) return true;
    return false;
}

} // namespace

TEST_F(MenuOverPreview, TheRetopoMenuOpenedOverTheUVPreviewTakesTheClickOnItsLine) {
    ASSERT_TRUE(inprocess::Focus(640, 500));
    AddSphereLayer();
    BaseWidget* tab = inprocess::RoomTab("Retopo");
    ASSERT_NE(tab, nullptr) << "no Retopo tab above the view";
    // A second click on the tab of the room already open changes nothing: the click may be sent again.
    ASSERT_TRUE(inprocess::InputUntil([tab] { inprocess::ClickMiddle(*tab); },
                                      [] { return BasicTool::ActiveTool() == &m_RetopoTool; },
                                      "the retopology tool after a click on the Retopo tab"));
    ASSERT_EQ(BasicTool::ActiveTool(), &m_RetopoTool);
    inprocess::ListEntry("TopToolMarkSeams");
    ASSERT_TRUE(inprocess::FramesUntil([] { return m_RetopoTool.UvPreview != nullptr && m_RetopoTool.UvPreview->Visible; },
                                       testsupport::kEffectWaitMs, "the UV preview after a click on the seams mode"));
    BaseWidget* preview = m_RetopoTool.UvPreview;
    ASSERT_TRUE(preview != nullptr && preview->Visible) << "the seams mode shows the UV preview";

    BaseWidget* line = nullptr;
    inprocess::OpenRetopoMenuAt("BakeTexture", line);
    ASSERT_NE(line, nullptr);
    Frames(2);
    ASSERT_TRUE(Overlap(*line, *preview)) << "the line lies over the preview (line at y " << line->ScreenY
                                          << ", preview " << preview->ScreenY << " to " << preview->ScreenY + preview->Height << ")";
    EXPECT_TRUE(Within(OnTopAtMiddleOf(*line), line)) << "the line is offered the press first";
    const std::vector<unsigned long> open = inprocess::Pixels();

    // The mesh has no UVs yet, so the bake answers with its message box.
    ASSERT_TRUE(ModalAnswers::Start());
    ModalAnswers::Script({{ModalAnswers::kEnter}});
    inprocess::ClickMiddle(*line);
    inprocess::FramesUntil([] { return !ModalAnswers::Texts().empty(); }, testsupport::kEffectWaitMs,
                           "the bake's message box after a click on the BakeTexture line");
    ModalAnswers::Stop();
    ASSERT_EQ(ModalAnswers::Texts().size(), 1u) << "the click on BakeTexture reached the bake";
    EXPECT_NE(ModalAnswers::Texts()[0].find(TextManager::GetText("BAKING_REQUIRES_UV_SET")), std::string::npos)
        << ModalAnswers::Texts()[0];

    TextWidget* title = nullptr;
    const TextMenu* menu = inprocess::TopMenu("Retopo", title);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(inprocess::FramesUntil([menu] { return !menu->Holder->Visible; }, testsupport::kEffectWaitMs,
                                       "the Retopo menu closed by the click on its line"));
    Frames(2);
    // Closed, the menu leaves the preview's own pixels where its line was drawn over them.
    EXPECT_GT(ChangedOverlap(open, inprocess::Pixels(), *line, *preview, cLinuxMain_GetClientWidth()), 0.3)
        << "the open menu's line is drawn over the preview";
    EXPECT_TRUE(Within(OnTopAtMiddleOf(*preview), preview)) << "with the menu closed the preview takes presses again";
}
