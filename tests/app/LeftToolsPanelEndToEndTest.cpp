// The left tools panel of the program's first frames, through its own start-up on a display of the
// test's own: every tool with a button shows its own icon cell and hint, and on screen each icon
// is a light mark on the panel's colour, not a cell filled edge to edge.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/platform/Main.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/DrawTexRect.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/app/InProcessProgram.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Whether "$" + some tool's hint is the name.
bool NamedAfterATool(const char* name) {
    if (name[0] != '$') return false;
    for (int i = 0; i < BasicTool::Tools.NValues; ++i)
        if (std::strcmp(name + 1, BasicTool::Tools[i]->GetHint()) == 0) return true;
    return false;
}

// The icons of the tool grid: the panel names each after its tool's hint, "$" + hint (other
// icons of the header strip carry commands of their own).
void CollectToolIcons(BaseWidget* w, std::vector<DrawTexRect*>& out) {
    if (w == nullptr) return;
    auto* icon = dynamic_cast<DrawTexRect*>(w);
    if (icon != nullptr && NamedAfterATool(w->Name.GetText())) out.push_back(icon);
    for (int i = 0; i < w->SubWidgets.NValues; ++i) CollectToolIcons(w->SubWidgets[i], out);
}

int Brightest(unsigned long rgb) {
    int m = 0;
    for (int shift = 0; shift < 24; shift += 8) m = std::max(m, int((rgb >> shift) & 0xFF));
    return m;
}

class LeftToolsPanelEndToEnd : public inprocess::ProgramTest {
protected:
    LeftToolsPanelEndToEnd() : ProgramTest("morv_lefttools") {}
};

// Cell 0 of the atlas is a full square (the veil of disabled modes): a tool that keeps it shows a
// white block, and a column of such tools a white bar.
TEST_F(LeftToolsPanelEndToEnd, EveryToolWithAButtonHasItsOwnIconAndHint) {
    std::set<int> cells;
    int shown = 0;
    for (int i = 0; i < BasicTool::Tools.NValues; ++i) {
        BasicTool* tool = BasicTool::Tools[i];
        if (!tool->CheckIfInToolPanel() || tool->AlwaysActive || tool->PageIndex != 0) continue;
        SCOPED_TRACE(tool->ToolName.GetText());
        ++shown;
        EXPECT_GT(tool->GetIconInfo().Index, 0);
        EXPECT_NE(std::strlen(tool->GetHint()), 0u);
        cells.insert(tool->GetIconInfo().Index);
    }
    EXPECT_GT(shown, 1);
    EXPECT_EQ(int(cells.size()), shown) << "two tools share an icon";
}

TEST_F(LeftToolsPanelEndToEnd, EachIconIsALightMarkOnThePanelColour) {
    std::vector<DrawTexRect*> icons;
    CollectToolIcons(PenInterface::WholeScreen, icons);
    ASSERT_GT(icons.size(), 1u) << "no tool icons in the left panel";
    const std::vector<unsigned long> pixels = inprocess::Pixels();
    const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
    ASSERT_EQ(pixels.size(), size_t(w) * size_t(h));
    int checked = 0;
    for (DrawTexRect* icon : icons) {
        const int x0 = int(icon->ScreenX), y0 = int(icon->ScreenY), side = int(icon->Width);
        if (y0 + side > h - 12 || x0 + side > w) continue;  // below the foot strip
        SCOPED_TRACE(icon->Name.GetText());
        ++checked;
        // The corner of the cell shows the panel under the icon; the mark lies in its middle.
        const unsigned long corner = pixels[size_t(y0 + 1) * w + size_t(x0 + 1)];
        EXPECT_LT(Brightest(corner), 0xC0) << std::hex << corner;
        int light = 0;
        for (int y = y0; y < y0 + side; ++y)
            for (int x = x0; x < x0 + side; ++x)
                if (Brightest(pixels[size_t(y) * w + size_t(x)]) >= 0xD0) ++light;
        EXPECT_GT(light, side * side / 20) << "no mark";
        EXPECT_LT(light, side * side * 3 / 4) << "the cell is filled";
    }
    EXPECT_GT(checked, 1);
}

} // namespace
