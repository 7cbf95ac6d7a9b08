// The menu row of the top bar with the highlight of its titles, and the inert background frame
// under the panels.
#include "ui/interface/InterfaceWidgets.h"

#include "framework/core/Rct.h"
#include "framework/render/DrawFrame.h"
#include "ui/options/AppOptions.h"
#include "ui/options/OneHotKey.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/WidgetIcons.h"
#include "ui/widgets/WidgetPaint.h"

// Builds the row from left to right, with PW as the panel being filled and xm as the running x
// position. It can be called again at any time the menus must change, since it starts from an
// emptied panel.
void PenInterface::CreateTopMenu() {
    PW = TopMenuPanel;
    if (PW == nullptr) return;
    // Without this, a second call would add another set of menus beside the old one.
    PW->DestroySubWidgets();
    xm = 0;
    mdw = 8;
    MHeight = MenuHeight - ToolsetHeight;
    CreateFileMenu();
    CreateEditMenu();
    CreateViewMenu();
    CreateTexturesMenu();
    // The menus that depend on the active tool are left out while isNew is set.
    if (!isNew) {
        BasicTool* tool = BasicTool::ActiveTool();
        CreateSymmMenu();
        if (tool->NeedLayersMenu()) CreateLayerMenu();
        if (tool->NeedFreezeMenu()) CreateFreezeMenu();
        if (tool->NeedHideMenu()) CreateHideMenu();
        // The tool is told where its menu starts and returns the width it used; zero or less
        // leaves xm where it was.
        const int custom = tool->CreateCustomMenu(PW, xm);
        if (custom > 0) xm += custom;
        CreateLayersInterface();
    }
    CreateWindowMenu();
    CreateHelpMenu();
    CreateExtraMenu();
    // Comes after the menus because these controls place themselves to the right of what the panel
    // already holds.
    if (BasicTool::CurrentPage == 0) AddToolsetDependencyParams();
    // Leaves a tenth of slack: an xm of 500 gives a width of about 550.
    PW->Width = static_cast<float>(xm) * 1.1f;
    RefreshHotkeysAssignment(PW);
}

// The highlight is put ahead of the title's other draw callbacks, so the colour and the frame are
// set before they run.
void PenInterface::EnableTMHL(TextWidget* title) {
    if (title != nullptr) title->AddFirstCallback(EV_DRAW, UiCall(&PenInterface::HighlightTopMenu), true);
}

bool PenInterface::HighlightTopMenu() {
    auto* title = dynamic_cast<TextWidget*>(BaseWidget::CurrentWidget);
    if (title == nullptr) return false;
    if (title->MouseOver) {
        title->TextColor = AppOptions::ActiveTabFontColor;
        // The frame is 4 units wider than the title on each side and 3 lower at top and bottom: a
        // 100 x 20 title at (50, 0) gets a 108 x 14 frame at (46, 3).
        DrawFrame(Rct{title->ScreenX - 4, title->ScreenY + 3, title->Width + 8, title->Height - 6}, -3,
                  Rct{0, 0, 1, 1}, AppOptions::ActiveTabColor, -1, 1, 1);
    } else {
        // Needed on each draw without the mouse, or the title would keep the active colour after
        // the pointer has left.
        title->TextColor = AppOptions::FontColor;
    }
    title->TextColorSet = true;
    return false;
}

void PenInterface::CreateToolsBackground(long long x) {
    BaseWidget* holder = AddPlain(Root, 0, 0, 0, 0);
    WBaseCallback* prevent = UiCall(&PenInterface::PreventInterfacePaining);
    prevent->StopWhenHandled = 1;
    holder->AddFirstCallback(EV_DRAW, prevent, true);
    CalcLeftToolsetWidth();
    const WidgetPaint::Rect vp = WidgetPaint::GetViewPort();
    // With a viewport 1000 high and a MenuHeight of 60, the frame starts at 59 and is 927 high, so
    // it ends 14 above the bottom. The 10 extra units of width carry it past the right edge.
    FrameWidget* frame = AddFrame(holder, static_cast<float>(x - 1), static_cast<float>(MenuHeight - 1),
                                  vp.width + 10, vp.height - static_cast<float>(MenuHeight) - 13,
                                  AppOptions::InterfaceColor);
    WBaseCallback* draw = UiCall(&PenInterface::DrawInvFrameRect);
    draw->StopWhenHandled = 1;
    frame->AddFirstCallback(EV_DRAW, draw, true);
    frame->Cursor = -1;
    frame->NoFrameTexture = true;
    frame->KillCallback(EV_LBUTTONDOWN);
    frame->KillCallback(109);
}
