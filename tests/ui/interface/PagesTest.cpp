// Switching the interface page: the docks of the page left are stored in its page file and the
// docks of the page entered are rebuilt from its own, also when the page does not change.
#include "InterfaceFixture.h"

#include "ui/options/DockLayout.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/DockableHeader.h"
#include "ui/widgets/FrameWidget.h"
#include "tests/support/TextFiles.h"

#include <filesystem>
#include <string>

namespace {

using UI = PenInterface;
namespace fs = std::filesystem;

class Pages : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        UI::Root = new BaseWidget;
        UI::Root->Width = 1000;
        UI::Root->Height = 800;
        auto* dock = new DockSpace;
        dock->Width = 1000;
        dock->Height = 800;
        UI::Root->AddSubWidget(dock);
        UI::RootDock = dock;
    }
    void TearDown() override {
        BasicTool::CurrentPage = 0;
        delete UI::Root;
        UI::Root = nullptr;
        UI::RootDock = nullptr;
        GlobalProcessWidgets();
        InterfaceFixture::TearDown();
    }
    // A panel holding the one window `name`, docked into the root dock.
    static DockableHeader* Dock(const char* name, BaseWidget*& window) {
        auto* panel = new DockableHeader;
        window = new FrameWidget;
        window->Name.Assign(name);
        panel->AddSubWidget(window);
        panel->ActiveTab.Assign(name);
        panel->Width = 200;
        panel->Height = 800;
        UI::RootDock->AddSubWidget(panel);
        return panel;
    }
    // Whether the root dock's tree holds the window.
    static bool Docked(const BaseWidget* window) {
        for (BaseWidget* w = const_cast<BaseWidget*>(window); w != nullptr; w = w->GetParentWidget())
            if (w == UI::RootDock) return !window->Dead;
        return false;
    }
    // The page's file in the user folder.
    std::string PageFile(int page) const {
        return morv_test::ReadTextFile(root.Path() + "/user/Temp/page_" + std::to_string(page) + ".xml");
    }

    BaseWidget* tools = nullptr;
    BaseWidget* layers = nullptr;
};

TEST_F(Pages, ASwitchStoresTheOldPagesDocksAndRestoresTheNewPages) {
    // Page 1 was left with the layers window docked; then page 0 docked the tools window.
    BasicTool::CurrentPage = 1;
    DockableHeader* layersPanel = Dock("LAYERS_WINDOW", layers);
    StoreLayout();
    ASSERT_NE(PageFile(1).find("LAYERS_WINDOW"), std::string::npos);
    DockSpace::Undock(layersPanel)->Visible = false;  // page 0 does not show it
    BasicTool::CurrentPage = 0;
    Dock("TOOLS_WINDOW", tools);
    ASSERT_TRUE(Docked(tools));
    ASSERT_FALSE(Docked(layers));

    EXPECT_TRUE(UI::instance()->ChooseGlobalPage(1));
    EXPECT_EQ(BasicTool::CurrentPage, 1);
    const std::string left = PageFile(0);
    EXPECT_NE(left.find("TOOLS_WINDOW"), std::string::npos) << "page 0 keeps its docks";
    EXPECT_EQ(left.find("LAYERS_WINDOW"), std::string::npos);
    EXPECT_TRUE(Docked(layers)) << "page 1's docks are back";
    EXPECT_FALSE(Docked(tools));

    // Back to page 0: its tools window is docked again.
    UI::instance()->ChooseGlobalPage(0);
    EXPECT_TRUE(Docked(tools));
    EXPECT_FALSE(Docked(layers));
    EXPECT_NE(PageFile(1).find("LAYERS_WINDOW"), std::string::npos);
}

TEST_F(Pages, ChoosingTheCurrentPageStillStoresAndRestoresIt) {
    BasicTool::CurrentPage = 1;
    Dock("TOOLS_WINDOW", tools);
    ASSERT_EQ(PageFile(1), "");
    EXPECT_TRUE(UI::instance()->ChooseGlobalPage(1));
    EXPECT_EQ(BasicTool::CurrentPage, 1);
    EXPECT_NE(PageFile(1).find("TOOLS_WINDOW"), std::string::npos) << "stored";
    EXPECT_TRUE(Docked(tools)) << "and restored as it was";
}

} // namespace
