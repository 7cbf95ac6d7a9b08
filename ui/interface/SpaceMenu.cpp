// The space menu at the mouse: a circle of the tool icons on page 0, on other pages a
// rectangle of the active page's modes and commands in columns, rebuilt while open when the
// page's tool list changes.
#include "ClassEngine/reflection/Enumerator.h"
#include "framework/render/TextHelpers.h"
#include "ui/interface/InterfaceCall.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/InterfaceState.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

#include <cmath>
#include <string>

namespace {

// Places the menu as a child of Root at a screen position. Both menus are pop-ups, which the
// layout places at their free position: that is the same screen position, or the first layout
// would move the menu away from the mouse.
void PlaceInRoot(BaseWidget* menu, int sx, int sy, int w, int h) {
    BaseWidget* root = PenInterface::Root;
    menu->ScreenX = menu->FloatX = float(sx);
    menu->ScreenY = menu->FloatY = float(sy);
    menu->X = float(sx) - root->ScreenX;
    menu->Y = float(sy) - root->ScreenY;
    menu->Width = float(w);
    menu->Height = float(h);
    root->AddSubWidget(menu);
}

// Counts the page 0 tools of the tool panel first, because the radius depends on that number, then
// places one icon for each of them around the circle. Both loops must use the same test, or the
// icons would no longer share the full turn evenly. With no such tool the second loop skips all
// entries, so the division by n is not reached.
BaseWidget* CircleMenu() {
    int n = 0;
    for (int i = 0; i < BasicTool::Tools.NValues; i++)
        if (BasicTool::Tools[i]->PageIndex == 0 && BasicTool::Tools[i]->CheckIfInToolPanel()) n++;
    // Gives each icon 36 pixels of the circumference, since n * 18 / pi is n * 36 / (2 * pi). For
    // 20 icons r is 114, int(114 * 1.31) is 149 and the menu is 298 pixels across.
    const int r = int(n * 18 / 3.1415), d = 2 * int(r * 1.31);
    auto* menu = new DrawTexRect("Textures/circle.dds", 0, 1, 1);
    menu->Color = AppOptions::InterfaceColor;
    menu->SetHint("ROUND_MENU_HINT");
    PlaceInRoot(menu, int(Widgets::MouseX - d / 2), int(Widgets::MouseY - d / 2), d, d);
    menu->Floating = true;
    menu->Topmost = true;
    menu->Pinned = true;
    menu->AddFirstCallback(EV_DRAW, UiCall(&PenInterface::DestroyCircle), true);
    menu->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::ClickCircle), true);
    menu->AddCallback(EV_RBUTTONDOWN, UiCall(&PenInterface::CircleRMB), true);
    menu->AddFirstCallback(EV_PROP_RCLICK, UiCall(&PenInterface::CircleRMBUP), true);
    int i = 0;
    for (int t = 0; t < BasicTool::Tools.NValues; t++) {
        BasicTool* tool = BasicTool::Tools[t];
        if (tool->PageIndex != 0 || !tool->CheckIfInToolPanel()) continue;
        const float a = float(i) * 6.2831855f / float(n);
        auto* icon = new DrawTexRect(0, tool->GetIconInfo().Index, 0, 0);
        // The angle gives the icon's centre; taking off 16, half of its 32 pixels, turns that into
        // the top left corner.
        icon->X = float(int(d / 2 + std::cos(a) * r) - 16);
        icon->Y = float(int(d / 2 + std::sin(a) * r) - 16);
        icon->Width = icon->Height = 32;
        icon->AddCallback(EV_DRAW, UiCall(&PenInterface::ShowMouseOver, -1, 0xDFFFFFFF), false);
        // Passes t, the index in the tool registry, and not i, which counts only the icons placed
        // on the circle.
        icon->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::ChooseTool, t), false);
        menu->AddSubWidget(icon);
        i++;
    }
    FrameWidget* panel = menu->AssignPropPanel(true);
    panel->AddLine("StorePal", "", false)->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::SaveShortPal), true);
    panel->AddLine("RestorePal", "", false)->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::LoadShortPal), true);
    return menu;
}

// The rectangle's cursor: position, column, and whether a header opened an enumeration.
struct Cursor {
    // The left margin is 3, so x above 3 means that the current line already holds an item;
    // AddEntries and RectMenu both test for this.
    int x = 3, y = 3, column = 0;
    bool anchored = false;
    void NewLine() {
        y += 16;
        x = 3;
        column = 0;
    }
};

// Appends one enumeration at the cursor: an id starting with '*' becomes a caption on its own
// line, the others become clickable items filling the columns. The cursor carries over between
// calls, so a list without a leading caption continues on the line where the previous list
// stopped. A null enumeration adds nothing.
void AddEntries(BaseWidget* menu, Enumerator* entries, bool subModes, int cols, int w, int W, Cursor& at) {
    if (!entries) return;
    int k = 0;
    for (int i = 0; i < entries->GetAmount(); i++) {
        const char* id = entries->GetStr(i);
        // Ids shorter than two characters are skipped and do not advance k.
        if (!id || !id[0] || !id[1]) continue;
        if (id[0] == '*') {
            if (at.x > 3) at.NewLine();
            auto* caption = new TextWidget;
            caption->Text.Assign(TextManager::GetText(id + 1));
            caption->Align = 1;
            caption->X = float(at.x);
            caption->Y = float(at.y);
            caption->Width = float(W);
            caption->Height = 16;
            caption->Cursor = 0;
            menu->AddSubWidget(caption);
            at.y += 16;
            // Only a caption that opens its list sets the flag; one further down does not.
            if (i == 0) at.anchored = true;
            continue;
        }
        // k counts items without captions, so in "*Modes", "A", "B" the commands are 0 for A and 1
        // for B. Extra commands start at 1024, which keeps them apart from the sub-modes in the
        // one number given to ActivateEnumMode.
        const int command = subModes ? k : 1024 + k;
        auto* item = new FrameWidget;
        item->Text.Assign(TextManager::GetText(id));
        item->SetHint((std::string(id) + "_HINT").c_str());
        item->HoverColor = AppOptions::HighlightColor;
        item->X = float(at.x);
        item->Y = float(at.y);
        item->Width = float(w);
        item->Height = 16;
        // Has to come before the AddCallback for the same event below, so that the item's own
        // command is not removed with the earlier handlers.
        item->KillCallback(EV_LBUTTONDOWN);
        item->KillCallback(EV_LBUTTONUP);
        item->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::ActivateEnumMode, command), false);
        if (subModes) item->AddCallback(EV_DRAW, UiCall(&PenInterface::CheckEnumMode, k), false);
        menu->AddSubWidget(item);
        k++;
        // With 2 columns of 100 pixels the items stand at x 3 and 103, then the cursor drops 16
        // pixels and returns to 3.
        if (++at.column < cols) at.x += w;
        else at.NewLine();
    }
}

BaseWidget* RectMenu() {
    PenInterface* ui = PenInterface::instance();
    const bool narrow = AppOptions::NarrowLeftPanel;
    // The items take the width of the full toolset even when the left panel is narrow. The option
    // is cleared just for this calculation and put back at once; the shared LeftToolsetWidth keeps
    // the full width until the second calculation at the end of this function.
    AppOptions::NarrowLeftPanel = false;
    ui->CalcLeftToolsetWidth();
    AppOptions::NarrowLeftPanel = narrow;
    BasicTool* active = BasicTool::ActiveTool();
    const int cols = active->GetQuickPanelWidth(), w = PenInterfaceFrameState::LeftToolsetWidth, W = cols * w + 6;

    auto* menu = new FrameWidget;
    // The mask keeps just the top bit of the alpha, so an opaque 0xFF becomes 0x80 while the
    // colour stays.
    menu->Color = AppOptions::InterfaceColor & 0x80FFFFFF;
    Cursor at;
    for (int t = 0; t < BasicTool::Tools.NValues; t++) {
        BasicTool* tool = BasicTool::Tools[t];
        if (tool->PageIndex != BasicTool::CurrentPage) continue;
        AddEntries(menu, tool->GetSubModesEnum(), true, cols, w, W, at);
        AddEntries(menu, tool->GetExtraCommandsEnum(), false, cols, w, W, at);
    }
    // A full last line has already moved y below itself, a partly filled one has not and needs its
    // 16 pixels added. In 2 columns, 3 items end at y 19 and 4 items at y 35, and both give a
    // height of 38.
    const bool lastLineUsed = at.x > 3;
    const int height = lastLineUsed ? at.y + 19 : at.y + 3, half = lastLineUsed ? (at.y + 16) / 2 : at.y / 2;
    PlaceInRoot(menu, int(Widgets::MouseX - W / 2 - 3), int(Widgets::MouseY - half - 2), W, height);
    menu->Floating = true;
    menu->MouseOver = true;
    // DestroyRect compares the page and the hash with these on each draw, and reopens the menu at
    // this mouse position when the hash differs.
    InitialSpPage = BasicTool::CurrentPage;
    InitialSpHash = active->GetToolsListHash();
    InitialSpMouseX = Widgets::MouseX;
    InitialSpMouseY = Widgets::MouseY;
    if (at.anchored) {
        menu->AllowPermanentTopmost(2, 2, false);
        menu->AllowMotion(menu, false);
    }
    menu->AddFirstCallback(EV_LBUTTONUP, UiCall(&PenInterface::DestroyOnClick), true);
    menu->AddCallback(EV_DRAW, UiCall(&PenInterface::DestroyRect), true);
    ui->CalcLeftToolsetWidth();
    return menu;
}

}  // namespace

BaseWidget* PenInterface::ShowSpaceMenuEx() {
    const int now = Widgets::ClockMs();
    // -1 means not opened yet; moving the time 10 seconds back lets the first call pass the test
    // below.
    if (LastOpenRM == -1) LastOpenRM = now - 10000;
    // DestroyRect renews LastOpenRM whenever the rectangle is drawn, so no second menu opens over
    // it, nor within 199 ms after its last draw.
    if (now - LastOpenRM <= 199 || !Root) return nullptr;
    ShouldDestroyRM = ShouldCloseRM = false;
    LastOpenRM = now;
    InitGPal();
    return BasicTool::CurrentPage == 0 ? CircleMenu() : RectMenu();
}

bool PenInterface::ShowSpaceMenu() {
    ShowSpaceMenuEx();
    return false;
}

// Runs at each draw of the rectangle. An unpinned menu goes as soon as the mouse leaves it; a page
// change also unpins it, so that even a pinned menu goes.
bool PenInterface::DestroyRect() {
    BaseWidget* menu = BaseWidget::CurrentWidget;
    if (!menu) return false;
    LastOpenRM = Widgets::ClockMs();
    bool keep = false;
    if (BasicTool::CurrentPage != InitialSpPage) {
        menu->Pinned = false;
        ShouldDestroyRM = true;
    } else if (!ShouldDestroyRM) {
        const float mx = float(Widgets::MouseX), my = float(Widgets::MouseY);
        keep = mx >= menu->ScreenX && mx <= menu->ScreenX + menu->Width && my >= menu->ScreenY &&
               my <= menu->ScreenY + menu->Height;
    }
    if (!keep && !menu->Pinned) menu->Destroy();
    // A destroyed menu must not be reopened, so the rebuild is left to a menu that survived the
    // test above.
    if (menu->Dead || BasicTool::ActiveTool()->GetToolsListHash() == InitialSpHash) return false;

    // The tool list changed under the open menu: open it again where it first opened.
    const int mx = Widgets::MouseX, my = Widgets::MouseY, pmx = Widgets::PMouseX, pmy = Widgets::PMouseY;
    // The new menu is placed around the mouse, so the first opening's position stands in for the
    // real one during the call.
    Widgets::MouseX = InitialSpMouseX;
    Widgets::MouseY = InitialSpMouseY;
    // LastOpenRM was set to the present moment above, which would make ShowSpaceMenuEx refuse to
    // open.
    LastOpenRM = Widgets::ClockMs() - 10000;
    if (BaseWidget* fresh = ShowSpaceMenuEx()) fresh->Pinned = menu->Pinned;
    Widgets::MouseX = mx;
    Widgets::MouseY = my;
    Widgets::PMouseX = pmx;
    Widgets::PMouseY = pmy;
    // The old menu goes last because its Pinned state is copied to the new one.
    menu->Destroy();
    return false;
}
