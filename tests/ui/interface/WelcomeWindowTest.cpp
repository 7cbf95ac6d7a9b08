// The welcome window's content: the link to the last scene that still exists, the theme box
// beside it, the start-up switch, and the window's height and its centring on its content.
#include "tests/ui/options/OptionsFixture.h"

#include "framework/render/TextHelpers.h"
#include "framework/render/cFreeViewer.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds the welcome window into a bare widget and finds its parts again by type, by name or by
// size. The recent list, the files on disk and the window's starting Y are inputs and have to be
// in place before BuildWelcomeWindow runs. The fixture lends the renderer a viewer with a 1280 by
// 1000 viewport, and the centring test's numbers depend on that height. The recent list, the
// thumbnail lists and the viewer pointer are global, so they are reset around each test.
class WelcomeWindowTest : public OptionsFixture {
protected:
    void SetUp() override {
        OptionsFixture::SetUp();
        viewer.Viewport = comms::cRect(0, 0, 1280, 1000);
        comms::cRender::s_Viewer = &viewer;
        AppOptions::RecentFiles.reset_class(&AppOptions::RecentFiles);
    }
    void TearDown() override {
        window.reset();
        GlobalProcessWidgets();
        for (DynArray<int, 15>& group : Thumbs) group.Clear();
        AppOptions::RecentFiles.reset_class(&AppOptions::RecentFiles);
        // The global points at a member of this fixture, so it must be cleared before the fixture
        // is destroyed.
        comms::cRender::s_Viewer = nullptr;
        OptionsFixture::TearDown();
    }
    // Appends in the order given, and the last scene in the list counts as the latest. Listing a
    // path does not create it; a test that needs the file on disk calls Put as well.
    void Recent(const std::vector<std::string>& paths) {
        for (const std::string& path : paths) {
            auto* entry = new _str;
            entry->Assign(path.c_str());
            AppOptions::RecentFiles.Add(entry);
        }
    }
    template <class W>
    W* Find() {
        for (int i = 0; i < window->SubWidgets.NValues; i++)
            if (auto* w = dynamic_cast<W*>(window->SubWidgets[i])) return w;
        return nullptr;
    }
    // The search is case-sensitive: a scene named "last.HRB" is not found here, which is why the
    // test using that name compares the whole path.
    BaseWidget* Link() {
        for (int i = 0; i < window->SubWidgets.NValues; i++)
            if (std::string(window->SubWidgets[i]->Name.GetText()).find(".hrb") != std::string::npos)
                return window->SubWidgets[i];
        return nullptr;
    }

    comms::cFreeViewer viewer;
    std::unique_ptr<BaseWidget> window = std::make_unique<BaseWidget>();
};

TEST_F(WelcomeWindowTest, WithoutARecentSceneTheThemeBoxSitsAt582) {
    // Neither entry qualifies: the scene is not on disk, and the other file is not a scene.
    Recent({UserFile("gone.hrb"), UserFile("model.obj")});
    PenInterface::instance()->BuildWelcomeWindow(window.get());
    EXPECT_EQ(Link(), nullptr);
    ComboBox* theme = Find<ComboBox>();
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->X, 582);
    EXPECT_EQ(window->Width, 777);
}

TEST_F(WelcomeWindowTest, TheLastSceneIsOfferedAndMovesTheThemeBox) {
    Put("old.hrb", "scene");
    Put("last.HRB", "scene");
    // The model comes after both scenes but must be passed over, and the capital extension must
    // still count as a scene.
    Recent({UserFile("old.hrb"), UserFile("last.HRB"), UserFile("model.obj")});
    PenInterface::instance()->BuildWelcomeWindow(window.get());
    BaseWidget* link = nullptr;
    for (int i = 0; i < window->SubWidgets.NValues; i++)
        if (std::string(window->SubWidgets[i]->Name.GetText()) == UserFile("last.HRB")) link = window->SubWidgets[i];
    ASSERT_NE(link, nullptr);
    const std::string text = std::string(TextManager::GetText("Continue_from_last_time")) + " - last.HRB";
    const int tw = GetTextWidth(text.c_str());
    // The link is aligned to the right: for a text 200 wide it starts at 565, is 208 wide and ends
    // at 773, four short of the window's 777. The theme box then moves left by 210, to 372.
    EXPECT_EQ(link->X, 777 - tw - 12);
    EXPECT_EQ(link->Width, tw + 8);
    EXPECT_EQ(Find<ComboBox>()->X, 582 - (tw + 10));
}

TEST_F(WelcomeWindowTest, AMissingLastSceneHidesOlderOnes) {
    Put("old.hrb", "scene");
    // The older scene exists and the newer one does not, so a fallback to the older one would show
    // up as a link.
    Recent({UserFile("old.hrb"), UserFile("removed.hrb")});
    PenInterface::instance()->BuildWelcomeWindow(window.get());
    for (int i = 0; i < window->SubWidgets.NValues; i++)
        EXPECT_EQ(std::string(window->SubWidgets[i]->Name.GetText()).find(".hrb"), std::string::npos);
}

TEST_F(WelcomeWindowTest, EmptyThumbnailFoldersGiveTheDefaultHeights) {
    window->Y = float(int((1000 - 265) / 2));  // where the opening places the window
    PenInterface::instance()->BuildWelcomeWindow(window.get());
    std::vector<float> frames;
    // The group frames are recognised by their width of 768, the full thumbnail row.
    for (int i = 0; i < window->SubWidgets.NValues; i++)
        if (window->SubWidgets[i]->Width == 768) frames.push_back(window->SubWidgets[i]->Height);
    EXPECT_EQ(frames, (std::vector<float>{256, 109, 109}));
    const int H = int(window->Height);
    TextWidget* show = nullptr;
    for (int i = 0; i < window->SubWidgets.NValues; i++) {
        auto* t = dynamic_cast<TextWidget*>(window->SubWidgets[i]);
        // The switch is identified by the option it toggles, so its caption does not matter here.
        if (t && t->CheckTarget == &AppOptions::ShowThumbs) show = t;
    }
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->Y, H - 15 - 8 - 5 + 8);
    // The window moves up by half of what its height exceeds 292, in whole numbers. It starts at
    // 735 / 2 = 367, so a height of 592 would put it at 367 - 150 = 217.
    EXPECT_EQ(window->Y, int((1000 - 265) / 2) - (H - 292) / 2);
}

}  // namespace
