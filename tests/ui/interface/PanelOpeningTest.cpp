// A panel brought forward through its header opens where it floated last, as the window options
// remember it, even when it was made anew (a later run); without such a record where it lies in
// its parent, also before its first layout. A tool's parameter window stays open once the pointer
// leaves it.
#include "ToolsetFixture.h"

#include "ui/options/InterfaceStates.h"
#include "ui/widgets/DockableHeader.h"

#include <gtest/gtest.h>

namespace {

using UI = PenInterface;

class PanelOpening : public ToolsetFixture {
protected:
    void SetUp() override {
        ToolsetFixture::SetUp();
        AppOptions::WPos.reset_class(&AppOptions::WPos);
        // The root lies at the right edge of the screen, as the program's does.
        UI::Root->X = UI::Root->ScreenX = 1208;
        UI::Root->Y = UI::Root->ScreenY = 0;
        Widgets::MouseX = 1100;
        Widgets::MouseY = 900;
    }
    void TearDown() override {
        ToolsetFixture::TearDown();
        AppOptions::WPos.reset_class(&AppOptions::WPos);
    }
    // A hidden header as a tool's parameter window gets it: named, placed relative to the root,
    // never laid out.
    static DockableHeader* Header(const char* name) {
        auto* header = new DockableHeader;
        header->Name.Assign(name);
        header->X = -1208;
        header->Y = 67;
        header->Width = 210;
        header->Height = 300;
        header->Visible = false;
        UI::Root->AddSubWidget(header);
        return header;
    }
};

TEST_F(PanelOpening, APanelOpensWhereItFloatedLastOrWhereItLies) {
    struct Case {
        const char* what;
        const char* name;
        bool floated;  // the stored record is of a floating window
        float x, y;
    } cases[] = {
        {"floated last", "TOOL_PARAM2", true, 500, 244},
        {"docked last", "TOOL_PARAM1", false, 0, 67},
        {"never stored", "TOOL_PARAM3", false, 0, 67},
        {"a name whose state is never applied", "!TOOL_PARAM4", true, 0, 67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::strcmp(c.what, "never stored") != 0) {
            // What the drop of an earlier run recorded.
            DockableHeader* earlier = Header(c.name);
            earlier->Floating = c.floated;
            earlier->FloatX = 500;
            earlier->FloatY = 244;
            AddWidget(earlier);
            earlier->Destroy();
        }
        DockableHeader* header = Header(c.name);
        AutoShift(header);
        EXPECT_EQ(header->FloatX, c.x);
        EXPECT_EQ(header->FloatY, c.y);
        EXPECT_TRUE(header->Visible);
        header->Destroy();
    }
}

TEST_F(PanelOpening, AToolsParameterWindowStaysWhenThePointerLeavesIt) {
    BaseWidget* window = UI::instance()->AddToolClassPanel("PARAMS", &AppOpt);
    BaseWidget* header = window->GetParentWidget();
    ASSERT_NE(dynamic_cast<DockableHeader*>(header), nullptr);
    ASSERT_TRUE(header->Visible);
    header->MouseOver = false;
    header->_draw();
    EXPECT_TRUE(header->Visible) << "it hid itself on its drawing with the pointer away";
}

} // namespace
