/*
 * Builds property panels that open on a right click, and the lines, separators and sub-menus
 * inside them. AssignPropPanel adds a hidden panel to its owner, and _tmp_PropRClick shows it near
 * the pointer when the right button is released. AddPropPanelElement stacks lines downward and
 * widens the panel, while _tmp_AssignSize, if requested, refits the widths during drawing. A press
 * on a text line closes the panel unless it is pinned. The remaining methods add a corner close
 * box, restore a stored placement and switch colours on hover.
 */
#include "framework/core/KeyCodes.h"
#include "framework/render/CursorPos.h"
#include "framework/render/TextHelpers.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/DropDownPasses.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <string>

namespace {

// The width a panel line needs: its text and, when it has a hotkey, the hotkey text + 20.
float LineWidth(TextWidget* line) {
    float w = line->GetRealWidth();
    const char* hotkey = GetHotKeyHelper(line);
    if (hotkey != nullptr && hotkey[0] != 0) w += static_cast<float>(GetTextWidth(hotkey) + 20);
    return w;
}

// A click on a line of the panel or of one of its sub-menus.
bool ClosePanel(BaseWidget* panel) {
    if (!panel->Pinned) panel->Visible = panel->MouseOver = panel->Floating = false;
    return false;
}

} // namespace

FrameWidget* BaseWidget::AssignPropPanel(bool autoSize) {
    auto* panel = new FrameWidget;
    panel->Name.Assign("PROPPANEL");
    panel->FrameStyle = -3;
    panel->Hint.Assign(" ");
    panel->Topmost = true;
    panel->Visible = false;
    AddSubWidget(panel);
    // This callback sits on the owner but names the panel, so it is registered as dependent on the
    // panel and goes away with it.
    AddDependentCallback(panel, EV_RBUTTONUP, new wpcallback<BaseWidget>(this, &BaseWidget::_tmp_PropRClick, panel),
                         false);
    AddCallback(EV_RBUTTONDOWN, new wpcallback<BaseWidget>(this, &BaseWidget::skip_rclick), true);
    panel->AddCallback(EV_DRAW, new wpcallback<BaseWidget>(panel, &BaseWidget::HideSubmenuSimple, panel), false);
    panel->AddCallback(EV_LBUTTONDOWN, new wpcallback<BaseWidget>(panel, &BaseWidget::CloseOnClick), true);
    if (autoSize) panel->AddCallback(EV_DRAW, new wpcallback<BaseWidget>(panel, &BaseWidget::_tmp_AssignSize), true);
    return panel;
}

bool BaseWidget::_tmp_PropRClick(FrameWidget* panel) {
    POINT p;
    // EV_PROP_RCLICK callbacks run first, and a true result from them keeps the panel closed.
    if (!GetCursorPos2(&p) || CallCallbacks(EV_PROP_RCLICK)) return true;
    bool child = false;
    // The panel is looked up among the children by address before anything is read through the
    // pointer, so a panel that has left the owner is not touched.
    for (int i = 0; i < SubWidgets.NValues; i++) child = child || SubWidgets[i] == panel;
    if (!child) return false;
    const WidgetPaint::Rect vp = WidgetPaint::GetViewPort();
    float x = static_cast<float>(Widgets::MouseX) - panel->Width / 2;
    float y = static_cast<float>(Widgets::MouseY) - panel->Height / 2;
    // The upper limit is applied first and zero last. In a viewport 800 wide, a panel 200 wide
    // with the pointer at 750 starts at 650 and is pulled back to 600. A panel wider than the
    // viewport ends at 0, keeping its left edge visible.
    x = std::max(0.0f, std::min(x, vp.width - panel->Width));
    y = std::max(0.0f, std::min(y, vp.height - panel->Height));
    panel->FloatX = panel->ScreenX = x;
    panel->FloatY = panel->ScreenY = y;
    panel->Visible = panel->MouseOver = panel->Modal = panel->Topmost = true;
    panel->Floating = true;
    panel->LastOverTime = Widgets::ClockMs();
    NoteDropDownOpened(panel);
    return true;
}

FrameWidget* BaseWidget::AddPropPanelElement(const char* text, const char* hint, bool named) {
    if (text == nullptr) text = "";
    auto* line = new FrameWidget;
    line->Color = 0x00FFFFFF;
    line->HoverColor = 0x40FFFFFF;
    line->TextSize = 12;
    line->Align = 0;
    line->X = 8;
    float top = 4;
    // The new line starts at the lowest bottom edge of the existing children, cut to a whole
    // number and at least 4: a child at 4 with height 17.5 puts the next one at 21.
    for (int i = 0; i < SubWidgets.NValues; i++) top = std::max(top, static_cast<float>(static_cast<int>(SubWidgets[i]->Y + SubWidgets[i]->Height)));
    line->Y = top;
    line->Text.Assign(text);
    line->SetHint(hint);
    if (named) line->Name.Assign((std::string("$") + text).c_str());
    // Null or empty text makes a separator 2 high, which gets no closing callback of its own.
    if (text[0] == 0) {
        line->Height = 2;
        line->KeepColor = true;
        line->FrameStyle = -4;
        // Keeps the font colour's lower three bytes and replaces the top one: 0xFFC0A080 becomes
        // 0x40C0A080.
        line->Color = line->HoverColor = (WidgetOptionsHooks::FontColor & 0x00FFFFFFu) | 0x40000000u;
    } else {
        line->Height = line->GetRealHeight() + 4;
        // The line takes its press (a frame widget does) before the panel sees it; the panel
        // closes first, then the line runs what the caller gives it.
        line->AddCallback(EV_LBUTTONDOWN, new wpcallback<BaseWidget>(this, &ClosePanel, this), false);
    }
    // Measured only after the text is set, since the width comes from it.
    line->Width = LineWidth(line) + 16;
    AddSubWidget(line);
    Height = static_cast<float>(static_cast<int>(line->Y + line->Height + 4));
    // The panel only grows here. A line measuring 100 becomes 116 wide and asks for a panel of
    // 132; if the panel is already 200, the loop below stretches its frame lines to 184.
    Width = std::max(Width, line->Width + 16);
    for (int i = 0; i < SubWidgets.NValues; i++) {
        if (dynamic_cast<FrameWidget*>(SubWidgets[i]) != nullptr) SubWidgets[i]->Width = Width - 16;
    }
    return line;
}

// The id only selects the text. With named set, the widget's name is built from the looked-up
// text, not from the id.
FrameWidget* BaseWidget::AddLine(const char* id, const char* hint, bool named) {
    TextManager::Init();
    return AddPropPanelElement(TextManager::GetText(id), hint, named);
}

// Call this once the line is in its panel: the callback that closes the panel is added only if the
// line already has a parent.
TextMenu* BaseWidget::AddPropPanelSubmenu(FrameWidget* line) {
    if (line == nullptr) return nullptr;
    auto* menu = new TextMenu(1, 0, "");
    menu->HighlightOnHover = true;
    menu->OpenOnClick = false;
    menu->Color = WidgetOptionsHooks::InterfaceColor;
    // The menu covers its opener and opens beside it: owned by the panel, it would cover the
    // whole panel, take every hover and click of its lines and open at the panel's corner.
    line->AddSubWidget(menu);
    AddSubmenuArrow(line);
    // A click on one of its lines runs that line and closes the whole panel.
    if (BaseWidget* panel = line->GetParentWidget())
        menu->Holder->AddFirstCallback(EV_LBUTTONDOWN, new wpcallback<BaseWidget>(panel, &ClosePanel, panel), true);
    return menu;
}

// Unlike AddPropPanelElement, this can also shrink the panel. Only text widgets are measured, but
// every child receives the result: a widest line of 120 gives children of 120 and a panel of 136.
bool BaseWidget::_tmp_AssignSize() {
    if (SubWidgets.NValues == 0) {
        Width = 16;
        return false;
    }
    float w = 0;
    for (int i = 0; i < SubWidgets.NValues; i++) {
        if (auto* line = dynamic_cast<TextWidget*>(SubWidgets[i])) w = std::max(w, LineWidth(line));
    }
    for (int i = 0; i < SubWidgets.NValues; i++) SubWidgets[i]->Width = w;
    Width = w + 16;
    return false;
}

void BaseWidget::AddCloseHighlight(int size) {
    const float s = static_cast<float>(size);
    for (int i = 0; i < SubWidgets.NValues; i++) {
        BaseWidget* c = SubWidgets[i];
        // A previous close box is recognised by its size and cursor, so calling again with the
        // same size replaces it rather than stacking a second one.
        if (c->Width == s && c->Height == s && c->Cursor == 10 && !c->Dead) c->Destroy();
    }
    auto* close = new BaseWidget;
    close->Width = close->Height = s;
    close->X = Width - s;
    close->Y = 0;
    close->Cursor = 10;
    close->AddCallback(EV_DRAW, new wpcallback<BaseWidget>(close, &BaseWidget::_tmp_Highlight, true, size), false);
    close->AddCallback(EV_LBUTTONDOWN, new wpcallback<BaseWidget>(close, &BaseWidget::_tmp_ClickClose, this), false);
    AddSubWidget(close);
    WindowPlacement place;
    // Placement is restored only for a named widget, and only when the GetPos hook is set and
    // reports a stored entry.
    if (Name.GetText()[0] == 0 || WidgetOptionsHooks::GetPos == nullptr || !WidgetOptionsHooks::GetPos(Name.GetText(), place))
        return;
    X = place.X;
    Y = place.Y;
    FloatX = place.FloatX;
    FloatY = place.FloatY;
    Pinned = place.Pinned;
    // A stored pin forces the widget visible; without one, Visible keeps its current value.
    if (Pinned) Visible = true;
    Floating = place.Floating;
    // The close box was placed using the old width, but _tmp_Highlight recomputes its X from the
    // parent on drawing, so a restored width is followed.
    if (place.Resizable || Resizable) {
        Width = static_cast<float>(place.Width);
        Height = static_cast<float>(place.Height);
    }
}

void BaseWidget::AssignMouseHighlight(unsigned hoverColor, unsigned normalColor) {
    AddCallback(EV_DRAW, new wpcallback<BaseWidget>(this, &BaseWidget::_tmp_ColorHighlight, hoverColor, normalColor),
                true);
}

bool BaseWidget::_tmp_Highlight(bool rightAlign, int size) {
    const float s = static_cast<float>(size);
    Width = Height = s;
    Y = 0;
    BaseWidget* parent = GetParentWidget();
    // Right alignment needs a parent: with a parent 300 wide and size 16, X is 284. Without one
    // the box goes to 0.
    X = rightAlign && parent != nullptr ? parent->Width - s : 0;
    if (MouseOver) WidgetPaint::FillRect({ScreenX + 1, ScreenY + 1, Width - 2, Height - 2}, 0x20FFFFFF);
    return false;
}

bool BaseWidget::_tmp_ColorHighlight(unsigned hoverColor, unsigned normalColor) {
    Color = MouseOver ? hoverColor : normalColor;
    return false;
}

bool BaseWidget::_tmp_PrpPanelDraw() { return false; }
