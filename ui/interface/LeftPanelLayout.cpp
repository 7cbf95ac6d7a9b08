// The width of the left tools panel: one or two columns of 32-pixel icons, or, on a page with
// at most one icon, as wide as the longest mode text.
#include "ClassEngine/reflection/Enumerator.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/render/TextHelpers.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/InterfaceState.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"

#include <algorithm>
#include <cstring>

namespace {

// Widens the panel to the entries' texts; returns the number of entries.
int FitEntries(Enumerator* entries, int& width) {
    if (!entries) return 0;
    const int n = entries->GetAmount();
    for (int i = 0; i < n; i++) {
        const char* id = entries->GetStr(i);
        if (!id) continue;
        const bool header = id[0] == '*';
        const int w = GetTextWidth(TextManager::GetText(header ? id + 1 : id)) + 4 + (header ? 6 : 0);
        width = std::max(width, w);
    }
    return n;
}

}  // namespace

int PenInterface::CalcLeftToolsetWidth() {
    int& width = PenInterfaceFrameState::LeftToolsetWidth;
    if (AppOptions::NarrowLeftPanel) {
        width = WidgetInterfaceHooks::LeftToolsetWidth = MinTW;
        return 0;
    }
    width = 32;
    IconSize = 32;
    int k = 0;
    for (int i = 0; i < BasicTool::Tools.NValues; i++) {
        BasicTool* tool = BasicTool::Tools[i];
        if (tool->GetMenuCategory() == 0 && tool->CheckIfInToolPanel() && tool->PageIndex == BasicTool::CurrentPage) k++;
    }
    const int available = (DockSpace::EmptyDock ? int(DockSpace::EmptyDock->Height) : cLinuxMain_GetClientHeight()) - 30;
    if ((k + 5) * IconSize > available) IconSize = available / (k + 5);
    if (IconSize > 27) {
        IconSize = 32;
        NCol = 1;
        dlw = 3;
    } else {
        NCol = 2;
        width = 64;
        IconSize = 32;
        dlw = 0;
    }
    int n = k;
    if (k <= 1) {
        for (int i = 0; i < BasicTool::Tools.NValues; i++) {
            BasicTool* tool = BasicTool::Tools[i];
            if (tool->PageIndex != BasicTool::CurrentPage) continue;
            n += FitEntries(tool->GetSubModesEnum(), width);
            n += FitEntries(tool->GetExtraCommandsEnum(), width);
        }
    }
    width += 2 * dlw;
    if (n <= 1) width = 0;
    // The widget layer keeps hints clear of the panel.
    WidgetInterfaceHooks::LeftToolsetWidth = width;
    return k;
}
