// The icons of the left tools panel and of the toolset row as the program's first frames show
// them, through its own start-up on a display of the test's own: icons that stand for different
// things never show the same pixels, so each tool and control can be told from the others.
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
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ShownIcon {
    DrawTexRect* Widget;
    std::string What;                 // the name or hint of the widget or of its holder
    std::vector<unsigned long> Rgb;   // its rectangle on screen, row by row
};

// The part of the atlas an icon shows: icons showing the same part are the same picture.
bool SamePicture(const DrawTexRect* a, const DrawTexRect* b) {
    return a->Textures[0] == b->Textures[0] && a->uv.x == b->uv.x && a->uv.y == b->uv.y && a->uv.w == b->uv.w &&
           a->uv.h == b->uv.h;
}

// The shown icons under w (hidden widgets hide what they hold), those that `take` accepts.
template <class Take>
void Collect(BaseWidget* w, Take take, std::vector<DrawTexRect*>& out) {
    if (w == nullptr || !w->Visible || w->Dead) return;
    auto* icon = dynamic_cast<DrawTexRect*>(w);
    if (icon != nullptr && icon->Textures[0] > 0 && take(icon)) out.push_back(icon);
    for (int i = 0; i < w->SubWidgets.NValues; ++i) Collect(w->SubWidgets[i], take, out);
}

bool NamedAfterATool(const DrawTexRect* icon) {
    const char* name = icon->Name.GetText();
    if (name[0] != '$') return false;
    for (int i = 0; i < BasicTool::Tools.NValues; ++i)
        if (std::strcmp(name + 1, BasicTool::Tools[i]->GetHint()) == 0) return true;
    return false;
}

// A pen switch's icon is unnamed inside its named frame.
std::string Called(BaseWidget* w) {
    for (; w != nullptr; w = w->GetParentWidget()) {
        if (*w->Name.GetText() != 0) return w->Name.GetText();
        if (*w->Hint.GetText() != 0) return w->Hint.GetText();
    }
    return "";
}

std::vector<ShownIcon> OnScreen(const std::vector<DrawTexRect*>& icons, const std::vector<unsigned long>& pixels) {
    const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
    std::vector<ShownIcon> out;
    for (DrawTexRect* icon : icons) {
        const int x0 = int(icon->ScreenX), y0 = int(icon->ScreenY);
        const int iw = int(icon->Width), ih = int(icon->Height);
        if (iw < 12 || ih < 12 || x0 < 0 || y0 < 0 || x0 + iw > w || y0 + ih > h) continue;
        ShownIcon shown{icon, Called(icon), {}};
        for (int y = y0; y < y0 + ih; ++y)
            for (int x = x0; x < x0 + iw; ++x) shown.Rgb.push_back(pixels[size_t(y) * w + size_t(x)]);
        out.push_back(shown);
    }
    return out;
}

// Pairs of different pictures whose screen pixels are the same.
std::string Alike(const std::vector<ShownIcon>& icons) {
    std::ostringstream out;
    for (size_t i = 0; i < icons.size(); ++i)
        for (size_t j = i + 1; j < icons.size(); ++j)
            if (!SamePicture(icons[i].Widget, icons[j].Widget) && icons[i].Widget->Width == icons[j].Widget->Width &&
                icons[i].Widget->Height == icons[j].Widget->Height && icons[i].Rgb == icons[j].Rgb)
                out << "\"" << icons[i].What << "\" and \"" << icons[j].What << "\"; ";
    return out.str();
}

class ToolIconsEndToEnd : public inprocess::ProgramTest {
protected:
    ToolIconsEndToEnd() : ProgramTest("morv_toolicons") {}
};

TEST_F(ToolIconsEndToEnd, NoTwoToolIconsOfThePanelShowTheSamePixels) {
    std::vector<DrawTexRect*> found;
    Collect(PenInterface::WholeScreen, NamedAfterATool, found);
    const std::vector<ShownIcon> icons = OnScreen(found, inprocess::Pixels());
    ASSERT_GT(icons.size(), 3u) << "too few tool icons on screen to compare";
    EXPECT_EQ(Alike(icons), "");
}

TEST_F(ToolIconsEndToEnd, NoTwoDifferentIconsOfTheToolsetRowShowTheSamePixels) {
    ASSERT_NE(PenInterface::Toolset, nullptr);
    std::vector<DrawTexRect*> found;
    Collect(PenInterface::Toolset, [](DrawTexRect*) { return true; }, found);
    const std::vector<ShownIcon> icons = OnScreen(found, inprocess::Pixels());
    int pictures = 0;
    for (size_t i = 0; i < icons.size(); ++i) {
        bool first = true;
        for (size_t j = 0; j < i; ++j) first = first && !SamePicture(icons[i].Widget, icons[j].Widget);
        pictures += first ? 1 : 0;
    }
    ASSERT_GT(pictures, 2) << "too few icons in the toolset row to compare";
    EXPECT_EQ(Alike(icons), "");
}

} // namespace
