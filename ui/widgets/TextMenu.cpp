/*
 * Builds menus out of widgets and drives them through the callbacks that `Init` registers. Drawing
 * a menu runs `OnDraw`, which stretches it over its parent and lays the holder out again; hovering
 * and pressing lead to `ShowSubmenu`, which places the holder and hides other menus of the same
 * level. While the holder is drawn, `HideSubmenu` checks how long the pointer has been away. These
 * steps work on the holder's `Visible` and `Pinned` flags and on `TopMenuActive`, which all menus
 * share. `Name` must be set before `Init`, which reads it to decide whether the holder gets a
 * title strip.
 */
#include "ui/widgets/TextMenu.h"

#include "framework/core/KeyCodes.h"
#include "framework/core/Rct.h"
#include "framework/platform/KeyState.h"
#include "framework/render/DrawFrame.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/TextHelpers.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/DropDownPasses.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/VScroller.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/WidgetIcons.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

bool TextMenu::TopMenuActive = false;
int Widgets::ShowSubmTime = 150;
int Widgets::HideSubmTime = 220;

namespace {

// Lets a click skip the resting time in `ShowSubmenu`; the hover callback passes 0.
constexpr int kClickReason = -1000000;

// Replaces the top byte and keeps the colour: 0xFF3366CC with alpha 0x40 becomes 0x403366CC.
unsigned HighlightWithAlpha(unsigned alpha) {
    return (WidgetOptionsHooks::HighlightColor & 0x00FFFFFFu) | (alpha << 24);
}

// Text shown for a line id: "#" shows the rest, an id with a leading digit or a blank itself.
std::string LineText(const char* id) {
    if (id == nullptr) return "";
    // Must come before `ShownAsItStands`, which also accepts "#" and would leave the mark in the
    // text: "#Layer 1" becomes "Layer 1", while "12" stays "12".
    if (id[0] == '#') return id + 1;
    if (TextMenu::ShownAsItStands(id)) return id;
    TextManager::Init();
    return TextManager::GetText(id);
}

float HotkeyWidth(BaseWidget* w) {
    const char* hotkey = GetHotKeyHelper(w);
    return hotkey != nullptr ? static_cast<float>(GetTextWidth(hotkey)) : 0;
}

} // namespace

bool TextMenu::ShownAsItStands(const char* id) {
    // The cast matters for bytes above 127, which may be negative as `char` and are then not valid
    // input for `isdigit`.
    return id != nullptr && (id[0] == '#' || std::isdigit(static_cast<unsigned char>(id[0])) ||
                             std::strchr(id, ' ') != nullptr);
}

TextMenu::TextMenu(int direction, int, const char* name) {
    // `Init` reads the name to build the title strip, so it is set first and emptied afterwards;
    // the holder keeps its copy. `Direction` follows `Init` because `Init` resets it to 0.
    Name.Assign(name != nullptr ? name : "");
    Init();
    Name.Assign("");
    Direction = direction;
    LineAlign = 0;
}

TextMenu::~TextMenu() {
    // Else the next rest on a title of the rebuilt bar would open its menu by hover, and the
    // click meant to open it would close it.
    if (IsTopMenu) TopMenuActive = false;
}

void TextMenu::reset_class(void* data) {
    auto* target = static_cast<TextMenu*>(static_cast<BaseClass*>(data));
    if (target == nullptr) return;
    target->BaseWidget::Init();
    target->Init();
}

void TextMenu::Init() {
    Border = 4;
    Level = 0;
    Direction = 0;
    LineAlign = 0;
    MaxMenuHeight = 1000;
    HasScroller = false;
    OpenOnClick = true;
    ShowHolder = true;
    IsTopMenu = false;
    FillParent = true;
    HighlightOnHover = false;
    Holder = new FrameWidget;
    Holder->FrameStyle = -3;
    Holder->Hint.Assign(" ");
    Holder->Topmost = Holder->Modal = true;
    Holder->Visible = false;
    // A nameless menu gets no strip and so cannot be torn off by one. `SetupPositions` recognises
    // the strip by the name "HOLDER", so no other child may bear it.
    if (Name.GetText()[0] != 0) {
        Holder->Name.Assign(Name.GetText());
        auto* strip = new FrameWidget;
        strip->Name.Assign("HOLDER");
        strip->Color = 0xFFFFFFFF;
        strip->FrameTexture = -9;
        Holder->AddSubWidget(strip);
        strip->AllowMotion(Holder, false);
        Holder->AddCallback(EV_MOVE_START, new wpcallback<TextMenu>(this, &TextMenu::__tmp__onStartMove), true);
    }
    Holder->AddCallback(EV_DRAW, new wpcallback<TextMenu>(this, &TextMenu::HideSubmenu, this), true);
    Holder->AddCallback(EV_LBUTTONDOWN, new wpcallback<TextMenu>(this, &TextMenu::CloseOnClick), true);
    AddCallback(EV_DRAW, new wpcallback<TextMenu>(this, &TextMenu::OnDraw), true);
    AddCallback(EV_DRAW_HOVER, new wpcallback<TextMenu>(this, &TextMenu::ShowSubmenu, 0), true);
    AddCallback(EV_LBUTTONDOWN, new wpcallback<TextMenu>(this, &TextMenu::ShowOnClick), true);
    AddCallback(EV_LBUTTONUP, new wpcallback<BaseWidget>(this, &BaseWidget::skip_lclick), true);
    AddSubWidget(Holder);
    // Registers the address of the pointer, not the frame itself; the methods that use `Holder`
    // later test it for null first.
    AddImportantWidget(&Holder);
}

TextWidget* TextMenu::AddLine(const char* id, const char* hint, BaseWidget* container) {
    auto* line = new TextWidget;
    line->Name.Assign((std::string("$") + (id != nullptr ? id : "")).c_str());
    line->TextSize = 12;
    line->Align = LineAlign;
    line->SetHint(hint);
    line->Text.Assign(LineText(id).c_str());
    line->Width = static_cast<float>(GetTextWidth(line->Text.GetText()));
    line->Height = static_cast<float>(GetTextHeight() + 3);
    // Goes ahead of the draw callback that `TextWidget` registered for itself, so the highlight
    // lies under the text.
    line->AddFirstCallback(EV_DRAW, new wpcallback<TextMenu>(this, &TextMenu::DrawSel), true);
    if (container != nullptr) {
        const int n = container->SubWidgets.NValues;
        if (n > 0) line->Y = container->SubWidgets[n - 1]->Y + line->Height;
        container->AddSubWidget(line);
    } else if (Holder != nullptr) {
        Holder->AddSubWidget(line);
    }
    SetupPositions();
    if (Holder != nullptr) Holder->HoverBarrier = true;
    return line;
}

void TextMenu::AddSeparator() {
    if (Holder == nullptr) return;
    auto* sep = new FrameWidget;
    sep->Width = 0;
    sep->Height = 2;
    sep->X = -2;
    sep->FrameTexture = -257;
    sep->Color = WidgetOptionsHooks::InterfaceColor;
    // `SetupPositions` stretches the separator like any other child; this callback sets its final
    // width again at drawing time.
    sep->AddFirstCallback(EV_DRAW, new wpcallback<TextMenu>(this, &TextMenu::DrawSep), true);
    Holder->AddSubWidget(sep);
    auto* gap = new BaseWidget;
    gap->Width = 6;
    gap->Height = 2;
    Holder->AddSubWidget(gap);
    SetupPositions();
}

// Does not lay the menu out, as the caller has yet to fill the panel; the next `SetupPositions`
// places it. Without a holder the panel has no parent and is the caller's to place.
BaseWidget* TextMenu::AddPanel() {
    auto* panel = new BaseWidget;
    panel->Name.Assign("Panel");
    panel->Width = 10;
    if (Holder != nullptr) Holder->AddSubWidget(panel);
    return panel;
}

void TextMenu::DelLine(int index) {
    if (Holder == nullptr || index < 0 || index >= Holder->SubWidgets.NValues) return;
    BaseWidget* line = Holder->SubWidgets[index];
    line->Destroy();
    // The dead line leaves the menu at once, but its own callback may still be running: it is
    // handed to the dead-widget sweep as a root of its own, which frees it after the pass.
    if (line->RemoveFromParent()) Widgets::AddActiveWidget(line);
    SetupPositions();
}

TextMenu* TextMenu::AddSubmenu(TextWidget* line, const char* name) {
    (void)name;
    if (line == nullptr) return nullptr;
    // The name passes on whether there is a title strip: under a holder "File" the sub-menu is
    // "SUB_File", the next one "SUB_SUB_File"; under a nameless holder it stays nameless.
    const std::string subName = Holder != nullptr && Holder->Name.GetText()[0] != 0
                                    ? std::string("SUB_") + Holder->Name.GetText()
                                    : std::string();
    auto* sub = new TextMenu(1, 0, subName.c_str());
    sub->HighlightOnHover = true;
    sub->OpenOnClick = false;
    // `HideMenuWorker` compares levels, so opening this sub-menu closes its siblings but not the
    // menu it hangs from.
    sub->Level = Level + 1;
    sub->Color = WidgetOptionsHooks::InterfaceColor;
    line->AddSubWidget(sub);
    AddSubmenuArrow(line);
    return sub;
}

void TextMenu::SetupPositions() {
    if (Holder == nullptr) return;
    const int m = Border + 4;
    // Makes a holder above or below its opener at least as wide as the opener: for a width of 200
    // and `Border` 4 this is 192, and the 8 added at the end give 200 again.
    const float least = (Direction == 0 || Direction == 1) ? 32.0f : Width - static_cast<float>(m);
    VScroller* scroller = nullptr;
    BaseWidget* strip = nullptr;
    int scrollerIndex = -1;
    for (int i = 0; i < Holder->SubWidgets.NValues; i++) {
        BaseWidget* c = Holder->SubWidgets[i];
        if (auto* s = dynamic_cast<VScroller*>(c)) {
            scroller = s;
            scrollerIndex = i;
        }
        if (std::strcmp(c->Name.GetText(), "HOLDER") == 0) strip = c;
    }
    // With `strip` null no room is kept for it; the hidden widget is then told apart by its name
    // in the stretching loop.
    if (strip != nullptr && !ShowHolder) {
        strip->Visible = false;
        strip = nullptr;
    }
    // Children added after the scroller stand behind it in the list; this makes it the last child
    // again.
    if (scrollerIndex >= 0 && scrollerIndex != Holder->SubWidgets.NValues - 1) {
        Holder->SubWidgets.Del(scrollerIndex, 1);
        Holder->SubWidgets.Add(scroller);
    }
    // Scrolling moves the children up through `top` alone; `content` leaves the position out, so
    // the holder's height does not depend on it.
    float top = scroller != nullptr ? -scroller->Position : 0;
    float content = 0;
    if (strip != nullptr) {
        const float lead = Holder->Pinned ? 12.0f : 6.0f;
        top += lead;
        content = lead;
    }
    Holder->HoverBarrier = true;
    Holder->MarginRight = Holder->MarginTop = Holder->MarginBottom = static_cast<float>(Border);
    float widest = 0;
    for (int i = 0; i < Holder->SubWidgets.NValues; i++) {
        BaseWidget* c = Holder->SubWidgets[i];
        if (!c->Visible || c == strip || dynamic_cast<VScroller*>(c) || dynamic_cast<DrawTexRect*>(c)) continue;
        c->X = static_cast<float>(m);
        c->Y = top;
        float needed = static_cast<float>(m) + c->Width;
        // A text line is measured by its text, since `Width` holds the stretched value of the
        // previous pass. The 16 keeps text and hotkey apart.
        if (auto* t = dynamic_cast<TextWidget*>(c)) needed = static_cast<float>(m) + t->GetRealWidth() + HotkeyWidth(c) + 16;
        top += c->Height;
        content += c->Height;
        widest = std::max(widest, needed);
    }
    const float w = std::max(least, widest);
    // Hidden children are stretched too, though they took no part in the measuring.
    for (int i = 0; i < Holder->SubWidgets.NValues; i++) {
        BaseWidget* c = Holder->SubWidgets[i];
        if (c == strip || dynamic_cast<VScroller*>(c) || dynamic_cast<DrawTexRect*>(c)) continue;
        if (std::strcmp(c->Name.GetText(), "HOLDER") == 0) continue;
        c->Width = w - static_cast<float>(m);
    }
    if (auto* tab = dynamic_cast<FrameWidget*>(strip)) {
        if (Holder->Pinned) {
            tab->Height = 16;
            tab->X = 1;
            tab->Y = -4;
            tab->FrameTexture = -3;
            tab->Width = w + 6;
            tab->Align = 0;
            tab->Color = WidgetOptionsHooks::ActiveTabColor;
            BaseWidget* opener = GetParentWidget();
            if (auto* line = dynamic_cast<TextWidget*>(opener)) tab->Text.Assign(line->Text.GetText());
            tab->TextColor = WidgetOptionsHooks::ActiveTabFontColor;
            tab->KeepTextColor = true;
            // This runs on every drawing, so the close button is created just when the strip has
            // no child yet.
            if (tab->SubWidgets.NValues == 0) {
                auto* close = new DrawTexRect("Textures/close.tga", 0, 1, 1);
                close->Width = close->Height = 16;
                close->Color = WidgetOptionsHooks::ActiveTabFontColor;
                close->AddCallback(EV_LBUTTONDOWN, new wpcallback<TextMenu>(this, &TextMenu::CloseMenu, Holder), true);
                tab->AddSubWidget(close);
            }
            BaseWidget* close = tab->SubWidgets[0];
            close->X = tab->Width - 16;
            close->Y = (tab->Height - 16) / 2;
        } else {
            tab->Height = 16;
            tab->X = 3;
            tab->Y = -2;
            tab->FrameTexture = -9;
            tab->Color = 0xFFFFFFFF;
            tab->Width = w + 2;
            tab->Text.Assign("");
            for (int i = 1; i < tab->SubWidgets.NValues; i++) tab->SubWidgets[i]->Destroy();
        }
    }
    const float height = static_cast<float>(Border) + content + 4;
    Holder->Width = w + static_cast<float>(Border) + 4;
    Holder->Height = height;
    // Nothing in this layout clears `HasScroller`, so a menu that once needed a scroller keeps the
    // fixed height. For 1200 pixels of content height and a `MaxMenuHeight` of 1000, the range is
    // 200.
    if (height > static_cast<float>(MaxMenuHeight) || HasScroller) {
        if (!HasScroller) {
            Holder->Height = static_cast<float>(MaxMenuHeight);
            VScroller* s = Holder->AssignScroller("");
            s->Height -= 7;
            s->Y += 3;
            scroller = s;
            HasScroller = true;
        }
        if (scroller != nullptr) {
            scroller->PageSize = static_cast<float>(MaxMenuHeight);
            scroller->Range = height - static_cast<float>(MaxMenuHeight);
        }
        Holder->Height = static_cast<float>(MaxMenuHeight);
    }
    Holder->ClipChildren = HasScroller;
}

bool TextMenu::OnDraw() {
    BaseWidget* parent = GetParentWidget();
    if (parent == nullptr) return false;
    if (!DropDownStillShown(this)) {
        // The opener was off screen (its window closed): its drop-down closes with it, and the
        // pointer it last had is no longer on it.
        if (Holder != nullptr && !Holder->Pinned) Holder->Visible = false;
        MouseOver = false;
    }
    // Covering the whole opener lets the menu receive the hover and the presses meant for it.
    if (FillParent) {
        X = Y = 0;
        Width = parent->Width;
        Height = parent->Height;
    }
    if (HighlightOnHover && MouseOver) {
        rsRect(Rct{ScreenX, ScreenY, Width, Height}, 0, HighlightWithAlpha(0x40));
        rsFlush(true, true, true, true);
    }
    SetupPositions();
    return false;
}

bool TextMenu::ShowSubmenu(int reason) {
    if (Holder == nullptr) return false;
    // A torn-off sub-menu ignores hovering. With the left button down the pin is lifted below, but
    // the hover test still refuses to open it.
    if (Holder->Pinned && !OpenOnClick && !_KEY(1)) return false;
    Holder->Pinned = false;
    if (reason != kClickReason && !RestedOnOpener(this)) return false;
    // Menus that open on a click follow the pointer only along the top bar, once one of them is
    // open. `ShowOnClick` gets past this by clearing `OpenOnClick` for the call.
    if (OpenOnClick && !(TopMenuActive && IsTopMenu)) return false;
    const WidgetPaint::Rect vp = WidgetPaint::GetViewPort();
    const float w2 = vp.width / 2, h2 = vp.height / 2;
    // The side is chosen anew at each opening, so 0 and 1 are interchangeable as a start value. In
    // a view 1000 wide, an opener at 300 opens to the right and one at 700 to the left.
    if (Direction == 0 || Direction == 1) {
        if (ScreenX < w2) {
            Holder->X = Width;
            Direction = 1;
        } else {
            Holder->X = -Holder->Width;
            Direction = 0;
        }
        Holder->Y = ScreenY < h2 ? 0 : Height - Holder->Height;
    } else {
        if (Direction == 3) {
            // In a view 800 high, a holder 300 high at 500 ends at 800, beyond 760, and starts
            // below 380, so it goes above the opener.
            const float bottom = Holder->ScreenY + Holder->Height;
            if (bottom > vp.height - 40 && Holder->ScreenY > h2 - 20) Direction = 2;
        }
        Holder->Y = Direction == 3 ? Height : -Holder->Height;
        Holder->X = ScreenX < w2 ? 0 : Width - Holder->Width;
    }
    // Hovering calls this repeatedly; the other menus are hidden just when this one is about to
    // appear.
    if (!Holder->Visible) HideAllThisLevelMenu();
    Holder->Modal = Holder->Visible = true;
    return false;
}

// A second press closes the menu. The press counts as handled even for a menu that opens by hover.
bool TextMenu::ShowOnClick() {
    if (OpenOnClick && Holder != nullptr) {
        if (Holder->Visible) {
            Holder->Visible = false;
            if (IsTopMenu) TopMenuActive = false;
        } else {
            OpenOnClick = false;
            ShowSubmenu(kClickReason);
            OpenOnClick = true;
            if (IsTopMenu) TopMenuActive = true;
        }
    }
    Widgets::lPressed = false;
    return true;
}

// Both times must run out: with `HideSubmTime` 220, more than 440 ms for the opener and 220 ms for
// the holder. This leaves time to cross from one to the other.
bool TextMenu::HideSubmenu(TextMenu* menu) {
    if (menu == nullptr || Holder == nullptr) return false;
    if (CheckMouseOver(Holder) || menu->MouseOver) return false;
    const int now = Widgets::ClockMs();
    if (now - menu->LastOverTime > 2 * Widgets::HideSubmTime && now - Holder->LastOverTime > Widgets::HideSubmTime &&
        !Holder->Pinned) {
        Holder->Visible = false;
        // While the pointer is still on the bar the flag stays set, so the neighbouring title can
        // open by hover.
        if (Widgets::MouseY > WidgetInterfaceHooks::MenuHeight) TopMenuActive = false;
    }
    return false;
}

bool TextMenu::CloseOnClick() {
    BaseWidget* w = CurrentWidget;
    if (w != nullptr && !w->Pinned) w->Visible = w->MouseOver = false;
    Widgets::lPressed = false;
    return true;
}

bool TextMenu::CloseMenu(BaseWidget* holder) {
    // The pin must go as well, or `ShowSubmenu` would keep refusing to open a sub-menu by hover.
    if (holder != nullptr) holder->Pinned = holder->Visible = false;
    return true;
}

bool TextMenu::DrawSel() {
    BaseWidget* line = CurrentWidget;
    if (line == nullptr || !line->MouseOver || Holder == nullptr) return false;
    // Spans the holder rather than the line, 3 pixels in from each side: 126 wide in a holder of
    // 132.
    DrawFrame(Rct{Holder->ScreenX + 3, line->ScreenY, Holder->Width - 6, static_cast<float>(GetTextHeight() + 1)}, -1,
              Rct{0, 0, 1, 1}, HighlightWithAlpha(0x80), -1, 1, 1);
    return false;
}

bool TextMenu::DrawSep() {
    if (CurrentWidget != nullptr && Holder != nullptr) CurrentWidget->Width = Holder->Width - 18;
    return false;
}

// Dragging the strip tears the holder off: `HideSubmenu` then leaves it open, and the next layout
// gives the strip its title and close button.
bool TextMenu::__tmp__onStartMove() {
    if (CurrentWidget != nullptr) CurrentWidget->Pinned = true;
    return false;
}

void TextMenu::HideAllThisLevelMenu() {
    for (int i = 0; i < Widgets::ActiveWidgets.NValues; i++) HideMenuWorker(Widgets::ActiveWidgets[i], this);
}

bool RestedOnOpener(const BaseWidget* opener) {
    // The comparison is strict: with 150 ms set, 150 is too early and 151 opens.
    return opener != nullptr && !_KEY(1) && Widgets::ClockMs() - opener->LastOutTime > Widgets::ShowSubmTime;
}

void AddSubmenuArrow(TextWidget* line) {
    if (line == nullptr) return;
    auto* arrow = new DrawTexRect("textures\\RightArrow.dds", 0, 1, 1);
    arrow->Width = arrow->Height = 16;
    arrow->Color = WidgetOptionsHooks::FontColor;
    arrow->Y = static_cast<float>((static_cast<int>(line->Height) - 16) / 2);
    arrow->AddCallback(EV_DRAW, new wpcallback<BaseWidget>(arrow, &BaseWidget::_tmp_AlignSub, line), true);
    arrow->KillCallback(EV_LBUTTONDOWN);
    arrow->KillCallback(EV_LBUTTONUP);
    // This also removes the line's own check mark handling, so press callbacks for such a line
    // have to be added after this call.
    line->KillCallback(EV_LBUTTONDOWN);
    line->KillCallback(EV_LBUTTONUP);
    line->AddSubWidget(arrow);
}

void HideMenuWorker(BaseWidget* widget, TextMenu* menu) {
    if (widget == nullptr || menu == nullptr) return;
    for (int i = 0; i < widget->SubWidgets.NValues; i++) {
        BaseWidget* c = widget->SubWidgets[i];
        if (c == nullptr || !c->Visible) continue;
        auto* other = dynamic_cast<TextMenu*>(c);
        // A menu of the same level is not searched further, as its sub-menus lie inside its
        // holder. `menu` itself is searched, but its holder is left alone.
        if (other != nullptr && other != menu && other->Level == menu->Level) {
            if (other->Holder != nullptr && !other->Holder->Pinned) other->Holder->Visible = false;
        } else {
            HideMenuWorker(c, menu);
        }
    }
}
