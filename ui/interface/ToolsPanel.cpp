// The left tools panel: the pen operation button and its pop-up of stroke and selection modes,
// the colour swatches, the page's tool icons or, with at most one icon, the tool's mode lists,
// and the strip at the foot that narrows or widens the panel.
#include "ClassEngine/reflection/Enumerator.h"
#include "paint/brush/GeneralPen.h"
#include "ui/interface/InterfaceCall.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/options/OptionRecords.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/SelectionSpline.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/PanelWidget.h"
#include "ui/widgets/SimpleSlider.h"
#include "ui/widgets/TextManager.h"

#include <string>

namespace {

// Builds the widget tree of the left panel and ties its clicks and draw events to callbacks.
// CreateToolsPanel runs from top to bottom: it picks a cell width, places the mode button with its
// hidden pop-up, passes a running y to the swatches, the icon grid and the mode lists, and ends
// with the foot strip. The number of icons and whether the panel is wider than MinTW decide which
// parts appear. The swatch widgets are also kept in PenInterface::ChWidgets and the pop-up in
// PenInterface::PenopPalette, where code outside the build can reach them.
const char* const ModeHints[15] = {"PENPRESS_DEFAULT",    "PENPRESS_SOFT",      "PENPRESS_DOUBLESOFT",
                                   "PENPRESS_MIDDLENARROW", "PENPRESS_CONSTANT", "PENPRESS_POINTS",
                                   "PENPRESS_LINES",      "PENPRESS_CURVES",    "PENPRESS_PREVIEW",
                                   "DRAW_BY_RECT_HINT",   "DRAW_BY_LASSO_HINT", "DRAW_CONTOUR_HINT",
                                   "DRAW_BY_CIRCLE_HINT", "DRAW_BY_SPLINE_HINT", "DRAW_BY_SRC_POLY"};

// The concrete type is returned so that callers can go on setting fields. The parent must not be
// null; it receives a raw pointer, and nothing here deletes the widget.
template <class W>
W* Place(BaseWidget* parent, W* w, float x, float y, float width, float height) {
    w->X = x;
    w->Y = y;
    w->Width = width;
    w->Height = height;
    parent->AddSubWidget(w);
    return w;
}

FrameWidget* Frame(BaseWidget* parent, float x, float y, float w, float h, unsigned colour) {
    FrameWidget* f = Place(parent, new FrameWidget, x, y, w, h);
    f->Color = colour;
    return f;
}

DrawTexRect* Icon(BaseWidget* parent, int cell, float x, float y, float size, unsigned colour) {
    DrawTexRect* r = Place(parent, new DrawTexRect(0, cell, 0, 0), x, y, size, size);
    r->Color = colour;
    return r;
}

// The slider works on `target` after this returns, so the value must outlive the panel, as the
// static GeneralPen fields do. One id yields both texts: "BorderWidth" gives the caption and
// "BorderWidth_HINT" the hint.
SimpleSlider* Slider(BaseWidget* parent, const char* id, float* target, float x, float y, float w) {
    SimpleSlider* s = Place(parent, new SimpleSlider(AppOptions::InterfaceColor, target, 0, 100), x, y, w, 24);
    s->Caption.Assign(TextManager::GetText(id));
    s->CaptionSize = 12;
    s->SetHint((std::string(id) + "_HINT").c_str());
    return s;
}

// The pop-up is a child of the button, placed one icon size to its right. Its height is one icon
// row plus 48, for two control rows of 24. It starts hidden: hovering the button runs ShowSubmenu,
// and the pop-up's own draw event runs HideSubmenu.
void BuildModePopup(BaseWidget* button) {
    const int b = PenInterface::texborder, s = IconSize;
    FrameWidget* pop = Frame(button, float(s), 0, float(15 * s + PenInterface::texborder2),
                             float(s + PenInterface::texborder2 + 48), AppOptions::InterfaceColor);
    pop->FrameStyle = -3;
    pop->Visible = false;
    pop->Topmost = true;
    PenInterface::PenopPalette = pop;
    BaseWidget::AddImportantWidget(&PenInterface::PenopPalette);
    button->AddCallback(EV_DRAW_HOVER, UiCall(&PenInterface::ShowSubmenu, pop, pop->X, pop->Y), false);
    pop->AddCallback(EV_DRAW, UiCall(&PenInterface::HideSubmenu, button), false);
    pop->AddCallback(EV_LBUTTONUP, UiCall(&PenInterface::CloseOnClick), true);

    // The low byte of the font colour decides between white and black icons. The mask 0xC0FFFFFF
    // lowers the alpha of the idle state: 0xFFFFFFFF becomes 0xC0FFFFFF, and 0xFF000000 becomes
    // 0xC0000000.
    const unsigned h = (AppOptions::FontColor & 0xFF) > 128 ? 0xFFFFFFFF : 0xFF000000;
    for (int i = 0; i < 15; i++) {
        DrawTexRect* icon = Icon(pop, st_icns[i], float(b + i * s), float(b), float(s), h & 0xC0FFFFFF);
        // The same i selects the picture in st_icns, the hint and the number given to SetSelMode,
        // so a new order has to be applied to all three.
        icon->SetHint(ModeHints[i]);
        icon->AddCallback(EV_DRAW, UiCall(&PenInterface::ShowMouseOver, h, h & 0xC0FFFFFF), false);
        icon->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::SetSelMode, i), false);
        // Modes 7 to 14 get a second rectangle over the icon. It starts with colour 0, and
        // CheckIfToolAllowsRectSel sets it to 0x40FFFFFF while the active tool does not allow
        // rectangle selection.
        if (i >= 7) {
            DrawTexRect* veil = Icon(pop, 0, float(b + i * s), float(b), float(s), 0);
            veil->AddCallback(EV_DRAW, UiCall(&PenInterface::CheckIfToolAllowsRectSel), true);
        }
    }
    // The lower controls share the width of the icons. With s at 32, half is 240: the first slider
    // spans b to b + 240, the check box starts at b + 252, and the depth slider runs from b + 270
    // to b + 480, the right edge of the last icon.
    const int half = (15 * s) / 2, row = b + s;
    Slider(pop, "BorderWidth", &GeneralPen::BorderWidth, float(b), float(row), float(half));
    TextWidget* far = Place(pop, new TextWidget, float(half + b + 12), float(row + 3), 16, 16);
    far->CheckTarget = &GeneralPen::EnableFarPlane;
    far->Text.Assign("");
    far->Hint.Assign(TextManager::GetText("EnableFarPlane_HINT"));
    SimpleSlider* depth =
        Slider(pop, "DepthLimit", &GeneralPen::FarPlaneLimit, float(half + b + 30), float(row), float(half - 30));
    depth->AddCallback(EV_DRAW, UiCall(&PenInterface::SetFarSlColor), true);

    TextWidget* back = Place(pop, new TextWidget, float(b), float(row + 24), float(15 * s), 24);
    back->Text.Assign(TextManager::GetText("IgnoreBackfaces"));
    back->SetHint("IgnoreBackfaces_HINT");
    back->Align = 0;
    back->TextSize = 12;
    back->CheckTarget = &SurfaceModificatorState::IgnoreBackFaces;

    FrameWidget* load = Frame(pop, pop->Width - float(b) - 80, float(row + 24), 80, 24, AppOptions::InterfaceColor);
    load->Text.Assign(TextManager::GetText("LoadShape"));
    load->SetHint("LoadShape_HINT");
    load->TextSize = 12;
    load->HoverColor = AppOptions::HighlightColor;
    load->AddCallback(EV_LBUTTONDOWN, new wpcallback<PenInterface>(PenInterface::instance(), &LoadSpline), true);
}

// The two swatches, their swap buttons and the line under them; all but the line follow the
// colour channel's switch.
void BuildSwatches(BaseWidget* panel, int y) {
    const int lw = PenInterfaceFrameState::LeftToolsetWidth;
    // The block is a square of side lw. With lw 64 and K 8, S is 50: the first swatch covers 3 to
    // 53 and the second 11 to 61, so they overlap and leave two corners free for the swap buttons.
    const int K = AppOptions::SmallInterface ? 12 : 8, S = lw - K - 6;
    DynArray<BaseWidget*, 15>& list = PenInterface::ChWidgets[1];

    FrameWidget* swap = Frame(panel, float(lw - K), float(y), float(K), float(K), 0);
    swap->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::SwapColors), true);
    swap->SetHint("SWAP_COLORS");
    list.Add(swap);

    PanelWidget* second = Place(panel, new PanelWidget, float(K + 3), float(y + K + 3), float(S), float(S));
    second->Color = PenInterface::Color;
    second->AddCallback(EV_DRAW, UiCall(&PenInterface::GetCurrColor, 1), false);
    second->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::SelectColor, 1), false);
    second->SetHint("SEL_SECONDARY_COLOR_HINT");
    list.Add(second);

    PanelWidget* first = Place(panel, new PanelWidget, 3, float(y + 3), float(S), float(S));
    first->Color = PenInterface::Color;
    first->AddCallback(EV_DRAW, UiCall(&PenInterface::GetCurrColor, 0), false);
    first->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::SelectColor, 0), false);
    first->AddCallback(EV_RBUTTONUP, UiCall(&PenInterface::ToggleColorUsage), true);
    first->SetHint("SEL_COLOR_HINT");
    DrawTexRect* off = Place(first, new DrawTexRect(PenInterface::IconsName, 0, 4, 16), 0, 0, float(lw), float(lw));
    off->Color = 0x60FFFFFF;
    off->Visible = false;
    first->AddCallback(EV_DRAW, UiCall(&PenInterface::ControlColorEnable, off), false);
    list.Add(first);

    FrameWidget* swap2 = Frame(panel, 0, float(y + lw - K), float(K), float(K), 0);
    swap2->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::SwapColors), true);
    swap2->SetHint("SWAP_COLORS");
    list.Add(swap2);

    Frame(panel, 2, float(y + lw), float(lw - 4), 2, AppOptions::InterfaceColor);
}

// Icons of the page's tools, NCol to a row; a cell stays empty for a tool not in the panel.
// On a page with one icon only, activates its tool and places nothing.
void BuildToolGrid(BaseWidget* panel, int n, int c, int y) {
    // With no tool active at all the page's first tool is taken as well.
    BasicTool* active = BasicTool::ActiveTool();
    // The list lookup comes first, so the page of an active tool that is not registered in Tools
    // is not read.
    bool switchTool = BasicTool::Tools.find(active) < 0 || active->PageIndex != BasicTool::CurrentPage;
    int index = 0;
    for (int k = 0; k < n && PenInterfaceFrameState::LeftToolsetWidth > MinTW; k++) {
        BasicTool* tool = BasicTool::GetIconicTool(0, k);
        if (!tool || !tool->CheckIfInToolPanel()) continue;
        // The first tool shown in the panel takes over, once. This has to precede the return
        // below, or a page with a single icon would keep the tool of another page.
        if (switchTool) {
            BasicTool::ActivateTool(tool->ToolName.GetText());
            switchTool = false;
        }
        if (n == 1) return;
        const IconInfo info = tool->GetIconInfo();
        const float x = float((k % NCol) * c + dlw);
        FrameWidget* frame = Frame(panel, x, float(y), float(c), float(c), 0x80FFFFFF);
        // The callback hangs on the panel and gets the marker as an argument, because it switches
        // that marker's own Visible flag. index counts placed tools: if the tool at k 1 is left
        // out, the one at k 2 gets index 1. The icon passes the same index to ActivateTool, which
        // stores the number compared here.
        panel->AddCallback(EV_DRAW, UiCall(&PenInterface::CheckCurrentTool, frame, index), false);
        DrawTexRect* icon =
            Place(panel, new DrawTexRect(info.FileName, info.Index, info.Columns, info.Rows), x, float(y), float(c),
                  float(c));
        icon->Color = 0xFFFFFFFF;
        icon->SetHint(tool->GetHint());
        icon->Name.Assign((std::string("$") + tool->GetHint()).c_str());
        icon->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::ActivateTool, index), false);
        icon->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::KillLpress), true);
        if (k % NCol == NCol - 1) y += c;
        index++;
    }
}

// One pass over the mode lists of the page's tools: `visit(id, kind, number, expanded)` for
// every entry, kind 0 gap, 1 header, 2 item; number is the item's command.
template <class Visit>
void ForEachEntry(Visit visit) {
    // Lives across lists and tools: a header's state holds until the next header, so a list
    // without one follows the last header before it. Entries ahead of the first header count as
    // expanded.
    bool expanded = true;
    for (int t = 0; t < BasicTool::Tools.NValues; t++) {
        BasicTool* tool = BasicTool::Tools[t];
        if (tool->PageIndex != BasicTool::CurrentPage) continue;
        Enumerator* lists[2] = {tool->GetSubModesEnum(), tool->GetExtraCommandsEnum()};
        for (int e = 0; e < 2; e++) {
            if (!lists[e]) continue;
            int k = 0;
            for (int i = 0; i < lists[e]->GetAmount(); i++) {
                const char* id = lists[e]->GetStr(i);
                // A null, empty or one-character string is a gap. The order of the tests keeps the
                // read within the string, and a lone "*" ends here too, so a header has at least
                // one character after its star.
                if (!id || !id[0] || !id[1]) {
                    visit(id, 0, 0, expanded);
                } else if (id[0] == '*') {
                    expanded = AppOpt.GetSliderState(id, true)->State;
                    visit(id, 1, 0, expanded);
                } else {
                    // k counts items, not gaps or headers, and restarts for each list: "*A",
                    // "Foo", "Bar" gives Foo 0 and Bar 1, or 1024 and 1025 in the second list.
                    // Collapsed items are still counted, so folding a header does not renumber the
                    // rest.
                    visit(id, 2, e == 0 ? k : 1024 + k, expanded);
                    k++;
                }
            }
        }
    }
}

void BuildModeLists(BaseWidget* panel, int c, int y) {
    int rows = 0, gaps = 0;
    // A first pass measures, so that the row height is known before the second one places
    // anything. Both must treat gaps, headers and collapsed items alike, or the height would not
    // fit the rows drawn.
    ForEachEntry([&](const char*, int kind, int, bool expanded) {
        if (kind == 0) gaps += 3;
        else if (kind == 1 || expanded) rows++;
    });
    const int available = DockSpace::EmptyDock ? int(DockSpace::EmptyDock->Height) - 62 : 10000;
    int r = 18;
    if (rows > 0) {
        // Rows shrink to fit but stay between 14 and 18. With 600 available and no gaps, 30 rows
        // give 20, cut to 18; 40 give 15; 50 give 12, raised to 14, and the list then needs 700
        // and runs past the space.
        r = (available - gaps) / rows;
        if (r > 18) r = 18;
        if (r <= 13) r = 14;
    }
    const std::string page = std::to_string(BasicTool::CurrentPage);
    ForEachEntry([&](const char* id, int kind, int command, bool expanded) {
        if (kind == 0) {
            y += 3;
            return;
        }
        if (kind == 1) {
            FrameWidget* header = Frame(panel, float(dlw - 1), float(y), float(c + 1), float(r), AppOptions::ToolsHeadersColor);
            // Name keeps the id with its star, the key under which ForEachEntry looks up the
            // folded state; the caption skips the star.
            header->Name.Assign(id);
            DrawTexRect* arrow = Place(header, new DrawTexRect(expanded ? "textures/DownArrow.dds" : "textures/RightArrow.dds", 0, 1, 1),
                                       -3, float(r / 2 - 8), 16, 16);
            arrow->Color = AppOptions::HeadersFontColor;
            header->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::PanelClick), true);
            TextWidget* caption = Place(panel, new TextWidget, float(dlw + 4), float(y), float(c), float(r));
            caption->Text.Assign(TextManager::GetText(id + 1));
            caption->TextColor = AppOptions::HeadersFontColor;
            y += r;
            return;
        }
        if (!expanded) return;
        const char* text = TextManager::GetText(id);
        FrameWidget* item = Frame(panel, float(dlw), float(y), float(c), float(r), AppOptions::InterfaceColor);
        item->Text.Assign(text);
        item->SetHint((std::string(id) + "_HINT").c_str());
        item->Name.Assign(("$[Page" + page + "]" + text).c_str());
        item->HoverColor = AppOptions::HighlightColor;
        item->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::ActivateEnumMode, command), false);
        // Numbers from 1024 up are commands, not modes that can be the active one, so their rows
        // get no such draw callback.
        if (command < 1024) item->AddCallback(EV_DRAW, UiCall(&PenInterface::CheckEnumMode, command), false);
        y += r;
    });
}

// Height and Width of the panel must be set before it is built, as the strip is placed from them.
// The present width picks the arrow cell and the callback: a wide panel gets CloseLeftPanel, a
// narrow one ShowLeftPanel.
void BuildFootStrip(BaseWidget* panel) {
    FrameWidget* strip = Frame(panel, 0, panel->Height - 10, panel->Width, 10, AppOptions::InterfaceColor);
    strip->Text.Assign(" ");
    strip->Align = 0;
    strip->HoverColor = AppOptions::HighlightColor;
    const bool wide = PenInterfaceFrameState::LeftToolsetWidth > MinTW;
    DrawTexRect* arrow = Place(strip, new DrawTexRect("textures/BothSideArrows.tga", wide ? 0 : 1, 2, 1),
                               wide ? -2.0f : -7.0f, -3, 16, 16);
    arrow->Color = AppOptions::FontColor;
    if (wide) strip->SetHint("CLOSE_LP_HINT");
    strip->AddCallback(EV_LBUTTONDOWN, new wpcallback<PenInterface>(PenInterface::instance(), wide ? &CloseLeftPanel : &ShowLeftPanel),
                       true);
}

}  // namespace

void PenInterface::CreateToolsPanel(BaseWidget* panel) {
    // Drops the pointers left from the previous build before BuildSwatches adds new ones.
    for (DynArray<BaseWidget*, 15>& list : ChWidgets) list.Clear();
    const int n = CalcLeftToolsetWidth();
    const int lw = PenInterfaceFrameState::LeftToolsetWidth;
    int c = n <= 1 ? lw / NCol - 2 * dlw : 32;

    DrawTexRect* button = Icon(panel, 0, float(c - IconSize + 3), 2, float(IconSize), AppOptions::FontColor);
    button->SetHint("PENPRESS_OPERATION");
    button->AddCallback(EV_DRAW, UiCall(&PenInterface::AssignPenType), true);
    BuildModePopup(button);

    int y = IconSize + 2;
    // The swatches take a square of lw plus 4 pixels. c changes from 32 to IconSize here, after
    // the mode button has been placed with the old value.
    if (c <= 63 && lw > MinTW && n > 1) {
        BuildSwatches(panel, y);
        y += lw + 4;
        c = IconSize;
    }
    // With one icon both calls run: the grid activates the tool and the lists are then placed.
    // With none, just the lists run; a narrow panel keeps the button and the foot strip alone.
    if (n > 0 && lw > MinTW) BuildToolGrid(panel, n, c, y);
    if (n <= 1 && lw > MinTW) BuildModeLists(panel, c, y);
    BuildFootStrip(panel);
}
