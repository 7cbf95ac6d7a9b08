// The "PAGES" strip over the empty dock: the page tabs, the navigation controls and the frame of
// the left tools panel; rebuilt only when the dock moved or resized or the page changed.
#include "ui/interface/InterfaceWidgets.h"

#include "framework/render/GlyphFonts.h"
#include "paint/brush/GeneralPen.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using UI = PenInterface;

// Both pointers are borrowed, from the tool and from TextManager, so the texts must outlive the
// list, which lasts for one build of the header.
struct Page {
    const char* Id;
    const char* Text;
};

// The pages in tool order; each tool's page index becomes its page's position. T is the widest text.
std::vector<Page> NumberPages(int& T) {
    std::vector<Page> pages;
    T = 0;
    for (int i = 0; i < BasicTool::Tools.NValues; ++i) {
        BasicTool* tool = BasicTool::Tools[i];
        const char* id = tool->GetPageID();
        // Ids are compared as text, so tools that return equal strings from different addresses
        // still share a page.
        auto found = std::find_if(pages.begin(), pages.end(), [&](const Page& p) { return std::strcmp(p.Id, id) == 0; });
        if (found == pages.end()) {
            const char* text = TextManager::GetText(id);
            pages.push_back({id, text});
            T = std::max(T, GetUStrWidth(text));
            // push_back may move the array and invalidate the iterator, so it is taken anew before
            // the index is computed.
            found = pages.end() - 1;
        }
        // Tools with the ids A, B, A get the indices 0, 1, 0, and two pages result.
        tool->PageIndex = static_cast<int>(found - pages.begin());
    }
    return pages;
}

// Tabs repeat every T + 16 and are T + 15 wide, which leaves a gap of one. With T = 60, tab 2 runs
// from 152 to 227 and tab 3 starts at 228.
FrameWidget* AddTab(BaseWidget* strip, int p, int T, const char* text) {
    FrameWidget* tab = AddFrame(strip, static_cast<float>(p * (T + 16)), 0, static_cast<float>(T + 15), 18, 0);
    tab->KeepColor = true;
    tab->Text.Assign(text);
    return tab;
}

} // namespace

void PenInterface::CreateEmptyDockHeader() {
    const DockSpace* dock = DockSpace::EmptyDock;
    if (dock == nullptr) return;
    // Folds the dock's geometry, the page and the depth setting into one number. A dock 800 high
    // and 1200 wide at (0, 50) gives 13600 + 1200 + 0 + 600 = 15400, to which the last two terms
    // are added.
    const int hash = static_cast<int>(17.0 * dock->Height + dock->Width + 100.0 * dock->ScreenX + 12.0 * dock->ScreenY +
                                      BasicTool::CurrentPage + GeneralPen::DepthOnColorDependence);
    if (hash == EDockHash) return;
    // EDockHash stays as it was on this path, so a later call is not turned away as unchanged.
    if (WholeScreen == nullptr) {
        CreateTopMenu();
        return;
    }
    // No pointer to the old strip is kept, so it is found by name and removed before its successor
    // is added.
    for (int i = 0; i < WholeScreen->SubWidgets.NValues; ++i) {
        BaseWidget* child = WholeScreen->SubWidgets[i];
        if (child != nullptr && std::strcmp(child->Name.GetText(), "PAGES") == 0) child->Destroy();
    }
    BaseWidget* strip = new FrameWidget;
    strip->Name.Assign("PAGES");
    WholeScreen->AddSubWidget(strip);
    EDockHash = hash;

    int T = 0;
    const std::vector<Page> pages = NumberPages(T);
    CalcLeftToolsetWidth();
    AddFrame(strip, 0, 10, dock->Width, 9, Color);
    FrameWidget* tools = AddFrame(strip, 0, 16, static_cast<float>(LeftToolsetWidth), dock->Height - 18 + 2, Color);
    strip->Color = AppOptions::InterfaceColor;
    // The dock's position is in screen coordinates, the strip's is relative to its parent: a dock
    // at 300 in a parent at 20 gives 280.
    strip->X = dock->ScreenX - WholeScreen->ScreenX;
    strip->Y = dock->ScreenY - WholeScreen->ScreenY;
    strip->Width = dock->Width;
    strip->Height = 18;
    FrameWidget* bar = AddFrame(strip, 0, 0, strip->Width, 18, AppOptions::BackgroundTabColor);
    bar->FrameStyle = -8;
    bar->KeepColor = true;
    CreateNavigationControls(strip);
    RefreshHotkeysAssignment(strip);
    const int current = BasicTool::CurrentPage;
    for (int p = 0; p < static_cast<int>(pages.size()); ++p) {
        // The current page is left for after the loop, where its tab gets the active colours and
        // no click callback.
        if (p == current) continue;
        FrameWidget* tab = AddTab(strip, p, T, pages[static_cast<size_t>(p)].Text);
        tab->FrameStyle = -4;
        tab->TextColor = AppOptions::FontColor;
        tab->Color = AppOptions::PassiveTabColor;
        tab->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::ChooseRoomTab, p), false);
    }
    // A page number outside the list leaves every tab passive instead of indexing past the end.
    if (current >= 0 && current < static_cast<int>(pages.size())) {
        FrameWidget* tab = AddTab(strip, current, T, pages[static_cast<size_t>(current)].Text);
        tab->FrameStyle = -3;
        tab->TextColor = AppOptions::ActiveTabFontColor;
        tab->Color = AppOptions::ActiveTabColor;
    }
    CreateToolsPanel(tools);
    WholeScreen->SetPositions();
    // The earlier pass over the strip ran before CreateToolsPanel filled this frame, so the panel
    // needs its own.
    RefreshHotkeysAssignment(tools);
    CreateTopMenu();
}
