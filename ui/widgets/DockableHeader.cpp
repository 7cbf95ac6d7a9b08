/*
 * Runs a panel whose named FrameWidget children are pages shown one at a time under a strip of
 * tabs. In each frame draw sizes the active page, fits the tabs and records their rectangles,
 * which click, dropfile and OnStartMove then test against the pointer. A drag starts in
 * OnStartMove, which returns the widget to move; GetBestDock looks for a drop place both for the
 * mark drawn meanwhile and for OnEndMove, which merges, splits or docks. ActiveTab selects the
 * page by name, so a change to it becomes visible at the next draw. The BaseWidget helpers at the
 * end serve the property button and the frame around docked groups.
 */
#include "ui/widgets/DockableHeader.h"

#include "framework/platform/KeyState.h"
#include "framework/render/DrawFrame.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/TextHelpers.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/WidgetIcons.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cstring>

namespace {

using Cb = wpcallback<DockableHeader>;
// Bounds the local arrays in draw. Pages past the 32nd get no tab but can still be the active one.
constexpr int kMaxTabs = 32;

BaseWidget* Root() { return WidgetInterfaceHooks::Root ? WidgetInterfaceHooks::Root() : nullptr; }
DockSpace* RootDock() {
    return dynamic_cast<DockSpace*>(WidgetInterfaceHooks::RootDock ? WidgetInterfaceHooks::RootDock() : nullptr);
}

bool Live(BaseWidget* w) { return w != nullptr && !w->Dead; }
bool Inside(float x, float y, float l, float t, float w, float h) { return x >= l && x <= l + w && y >= t && y <= t + h; }
bool Inside(float x, float y, const WidgetPaint::Rect& r) { return Inside(x, y, r.x, r.y, r.width, r.height); }

void SetMark(DockDest& dest, float x, float y, float w, float h) {
    dest.MarkX = x;
    dest.MarkY = y;
    dest.MarkWidth = w;
    dest.MarkHeight = h;
}

// Moves every named child of `from` to `to`, in order.
void MoveNamedChildren(BaseWidget* from, BaseWidget* to) {
    for (int i = 0; i < from->SubWidgets.NValues;) {
        BaseWidget* child = from->SubWidgets[i];
        if (child == nullptr || child->Name.GetLength() == 0) {
            i++;
            continue;
        }
        from->SubWidgets.Del(i, 1);
        to->AddSubWidget(child);
    }
}

void DestroyChildrenNamed(BaseWidget* panel, const char* name) {
    for (int i = 0; i < panel->SubWidgets.NValues; i++) {
        BaseWidget* child = panel->SubWidgets[i];
        // Destroy marks the child and leaves it in the list, so the index can advance.
        if (Live(child) && std::strcmp(child->Name.GetText(), name) == 0) child->Destroy();
    }
}

// Puts `replacement` where `target` stands among its parent's children; `target` leaves the list.
void ReplaceChild(BaseWidget* target, BaseWidget* replacement) {
    BaseWidget* parent = target->GetParentWidget();
    if (parent == nullptr) return;
    // The position is read before the removal. If target was last of three, at is 2, two children
    // remain, and InsertSubWidget appends, which is again the last place.
    const int at = parent->SubWidgets.find(target);
    target->RemoveFromParent();
    InsertSubWidget(parent, at, replacement);
}

} // namespace

void DockableHeader::reset_class(void* data) {
    FrameWidget::reset_class(data);
    InitDockable();
}

void DockableHeader::InitDockable() {
    PoolSize = 0;
    // Without recorded tabs, a press that arrives before the first draw hits nothing.
    TabCount = 0;
    AddCallback(EV_DRAW, new Cb(this, &DockableHeader::draw), true);
    AddCallback(EV_DROP_FILE, new Cb(this, &DockableHeader::dropfile), true);
    AddFirstCallback(EV_LBUTTONDOWN, new Cb(this, &DockableHeader::click), true);
}

// The order here is the order of the tabs, so entry i belongs to TabRects[i] as long as the
// children have not changed since the last draw. The list is a copy, so callers may remove pages
// while using it.
std::vector<FrameWidget*> DockableHeader::Pages() {
    std::vector<FrameWidget*> pages;
    for (int i = 0; i < SubWidgets.NValues; i++) {
        auto* page = dynamic_cast<FrameWidget*>(SubWidgets[i]);
        if (Live(page) && page->Name.GetLength() > 0) pages.push_back(page);
    }
    return pages;
}

// Looks for a panel of that name, then for one holding a child of that name, then in the root
// dock, and makes a new one last. A new panel comes back hidden and without pages; the caller must
// show it and add a page before it draws, because draw destroys an empty panel.
DockableHeader* DockableHeader::CreateDockable(const char* name, bool resizable, int minWidth, int minHeight,
                                               int maxWidth, int maxHeight) {
    BaseWidget* root = Root();
    DockableHeader* panel = nullptr;
    const bool named = name != nullptr && name[0] != '\0';
    if (named && root != nullptr) {
        bool found = false;
        for (int i = 0; i < root->SubWidgets.NValues && !found; i++) {
            auto* other = dynamic_cast<DockableHeader*>(root->SubWidgets[i]);
            if (!Live(other)) continue;
            if (std::strcmp(other->Name.GetText(), name) == 0) {
                panel = other;
                found = true;
            } else if (other->Find(name, false) != nullptr) {
                // The old children of that name are destroyed, since their panel is about to be
                // reused for it. The search goes on, so a later panel that bears the name itself
                // still takes precedence.
                DestroyChildrenNamed(other, name);
                panel = other;
            }
        }
        if (panel == nullptr) {
            if (DockSpace* dock = RootDock()) {
                if ((panel = dock->FindInDockByID(name)) != nullptr) {
                    DestroyChildrenNamed(panel, name);
                    panel->AllowMotion(panel, true);
                }
            }
        }
    }
    if (panel == nullptr) {
        panel = new DockableHeader;
        if (root != nullptr) InsertSubWidget(root, 0, panel);
        panel->Visible = false;
        panel->Name.Assign(named ? name : "");
        // The name "Log" becomes "Log_SINGLE", and a panel made without a name is called
        // "_SINGLE".
        panel->Name.Add("_SINGLE");
    }
    // Movement, size limits and the close button are for floating panels; a docked one gets its
    // place from its dock, so the size arguments have no effect on it.
    if (!panel->CheckIfInDock()) {
        panel->MoveOnTop();
        panel->AllowMotion(panel, true);
        panel->CursorZoneHeight = 32;
        panel->Resizable = resizable;
        if (resizable) panel->AllowResize(minWidth, maxWidth, minHeight, maxHeight);
        panel->AddCloseHighlight(12);
        // Relies on AddCloseHighlight having appended its widget as the last child.
        BaseWidget* close = panel->SubWidgets[panel->SubWidgets.NValues - 1];
        // Keeps the lower three bytes and the top bit of the highest one: 0xFFE0E0E0 becomes
        // 0x80E0E0E0.
        close->Color = WidgetOptionsHooks::FontColor & 0x80FFFFFF;
    }
    return panel;
}

bool DockableHeader::draw() {
    // Another callback may have been put in front since the last frame; the tab test is then
    // registered at the front again, so that it sees the press before the others.
    if (Callbacks.NValues == 0 || Callbacks[0]->EventID != EV_LBUTTONDOWN)
        AddFirstCallback(EV_LBUTTONDOWN, new Cb(this, &DockableHeader::click), true);
    TabCount = 0;
    const float pageW = Width - 7, pageH = Height - 34;
    const std::vector<FrameWidget*> pages = Pages();
    // A panel lives as long as it has pages, so it goes away once the last one is closed or moved
    // out.
    if (pages.empty()) {
        Destroy();
        return false;
    }
    // Pages and tab widths.
    const int tabs = std::min(static_cast<int>(pages.size()), kMaxTabs);
    int widths[kMaxTabs];
    const char* titles[kMaxTabs];
    int active = -1;
    bool property = false;
    for (int i = 0; i < static_cast<int>(pages.size()); i++) {
        FrameWidget* page = pages[i];
        if (i < tabs) {
            titles[i] = TextManager::GetText(page->Name.GetText());
            widths[i] = GetTextWidth(titles[i]) + 10;
        }
        if (std::strcmp(page->Name.GetText(), ActiveTab.GetText()) != 0) {
            page->Visible = false;
            continue;
        }
        page->Visible = true;
        page->Color = 0;
        // EV_RESIZED is sent just on a real change. A panel of 200 by 360 gives a page of 193 by
        // 326 at 3, 31, which leaves 4 pixels free on the right and 3 below.
        if (page->X != 3 || page->Y != 31 || page->Width != pageW || page->Height != pageH) {
            page->X = 3;
            page->Y = 31;
            page->Width = pageW;
            page->Height = pageH;
            page->CallCallbacks(EV_RESIZED);
        }
        if (i < tabs) active = i;
        BaseWidget* first = page->SubWidgets.NValues > 0 ? page->SubWidgets[0] : nullptr;
        // Recognises the button that AssignDockPropPanel puts first in a page: 16 by 16 and above
        // the page's top edge. It sits at the right end of the strip, so the tabs then get 15
        // pixels less.
        property = first != nullptr && first->Width == 16 && first->Height == 16 && first->Y < 0;
    }
    const float mx = static_cast<float>(Widgets::MouseX), my = static_cast<float>(Widgets::MouseY);
    const bool topRight = Inside(mx, my, ScreenX + Width - 10, ScreenY, 10, 10);
    const bool topLeft = Inside(mx, my, ScreenX, ScreenY, 10, 10);
    DrawFrame(Rct{ScreenX + 7, ScreenY + 6, Width - 15, 64}, topRight ? -6 : topLeft ? -7 : -5, Rct{0, 0, 1, 1},
              Color, -1, 1, 1);
    // Tab fitting: the widest inactive tabs give way first, down to 20 pixels.
    int shown[kMaxTabs];
    std::copy(widths, widths + tabs, shown);
    const int space = static_cast<int>(property ? Width - 16 : Width - 1);
    // Each round lowers the cap on the inactive tabs by one pixel. With an active tab of 100,
    // others of 80 and 60 and a space of 200, the 80 shrinks to 60 first, then both go down to 50.
    for (;;) {
        int total = 0, widest = -1;
        for (int i = 0; i < tabs; i++) {
            total += shown[i];
            if (i != active && (widest < 0 || shown[i] > shown[widest])) widest = i;
        }
        if (total <= space) break;
        // Nothing is left to shrink: there is no inactive tab, or the widest is down to 20. The
        // active tab gives way just when the space itself is negative.
        if (widest < 0 || shown[widest] <= 20) {
            if (space < 0 && active >= 0) shown[active] = std::max(space + shown[active], 32);
            break;
        }
        const int limit = shown[widest] - 1;
        for (int i = 0; i < tabs; i++)
            if (i != active && shown[i] > limit) shown[i] = limit;
    }
    DrawFrame(Rct{ScreenX + 3, ScreenY + 10, Width - 5, 18}, -8, Rct{0, 0, 1, 1},
              WidgetOptionsHooks::BackgroundTabColor, -1, 1, 1);
    Cursor = 1;
    float left = ScreenX + 3;
    for (int i = 0; i < tabs; i++) {
        // The loop stops at the first tab that does not fit and skips none, so the index of a
        // recorded rectangle stays equal to the page index.
        if (left - (ScreenX + 3) + static_cast<float>(shown[i]) > static_cast<float>(space + 1)) break;
        const WidgetPaint::Rect r{left - 2, ScreenY + 10, static_cast<float>(shown[i] - 1), 18};
        TabRects[TabCount++] = r;
        const bool isActive = i == active;
        DrawFrame(Rct{r.x, r.y, r.width, r.height}, isActive ? 253 : 252, Rct{0, 0, 1, 1},
                  isActive ? WidgetOptionsHooks::ActiveTabColor : WidgetOptionsHooks::PassiveTabColor,
                  -1, 1, 1);
        if (Inside(mx, my, r)) {
            Cursor = -1;
            // The pages were shown and hidden further up, so the new choice takes effect in the
            // next draw.
            if (Widgets::lPressed) ActiveTab.Assign(pages[i]->Name.GetText());
        }
        const unsigned ink = isActive ? WidgetOptionsHooks::ActiveTabFontColor : WidgetOptionsHooks::FontColor;
        if (shown[i] >= widths[i]) {
            DrawText(left + 2, ScreenY + 11, ink, titles[i]);
        } else {
            char cut[512];
            LimitString(titles[i], cut, sizeof cut, shown[i] - 5);
            const int cutW = GetTextWidth(cut);
            // Centres the cut title in its tab: with a tab of 50 and a text of 38 the shift is (38
            // - 50 + 10) / 2 = -1, so the text starts one pixel further right.
            DrawText(left + 2 - static_cast<float>((cutW - shown[i] + 10) / 2), ScreenY + 11, ink, cut);
        }
        left += static_cast<float>(shown[i]);
    }
    // No active tab can also mean that the active page lies past the 32nd. The names are therefore
    // compared again over the whole list, and the first page is chosen when none matches.
    if (active < 0 && !pages.empty()) {
        bool matched = false;
        for (FrameWidget* page : pages) matched = matched || std::strcmp(page->Name.GetText(), ActiveTab.GetText()) == 0;
        if (!matched) ActiveTab.Assign(pages[0]->Name.GetText());
    }
    if (MovingRoot == this && MoveStarted) {
        DockDest dest;
        dest.Moving = this;
        // The same search runs when the drag ends, so the mark shows where the panel would go.
        if (GetBestDock(dest, Widgets::MouseX, Widgets::MouseY)) {
            // Four nested outlines, from 2 pixels inside the mark to 1 pixel outside, make one
            // thick frame.
            for (int grow = -2; grow <= 1; grow++) {
                const float g = static_cast<float>(grow);
                rsFrame(Rct{dest.MarkX - g, dest.MarkY - g, dest.MarkWidth + 2 * g, dest.MarkHeight + 2 * g}, 0,
                        0x60A0A0FF);
            }
        }
    }
    return false;
}

bool DockableHeader::click() {
    const std::vector<FrameWidget*> pages = Pages();
    // Pages may have gone since the last draw, so the count is cut back before it is used as an
    // index into the new list.
    TabCount = std::min(static_cast<int>(pages.size()), std::min(TabCount, kMaxTabs));
    const float x = static_cast<float>(Widgets::MouseX), y = static_cast<float>(Widgets::MouseY);
    for (int i = 0; i < TabCount; i++) {
        if (!Inside(x, y, TabRects[i])) continue;
        ActiveTab.Assign(pages[i]->Name.GetText());
        Widgets::lPressed = false;
        return true;
    }
    return false;
}

bool DockableHeader::dropfile() {
    const float x = static_cast<float>(Widgets::MouseX), y = static_cast<float>(Widgets::MouseY);
    int hit = -1;
    for (int i = 0; i < TabCount && hit < 0; i++)
        if (Inside(x, y, TabRects[i])) hit = i;
    if (hit < 0) return false;
    const std::vector<FrameWidget*> pages = Pages();
    // The rectangles are older than the page list; a tab whose page is gone swallows the drop.
    if (hit >= static_cast<int>(pages.size())) {
        Widgets::lPressed = false;
        return true;
    }
    FrameWidget* page = pages[hit];
    // The page is offered the file first, then its live children in order until one accepts. The
    // tab comes to the front when somebody took the file; a drop on a tab is consumed in either
    // case.
    bool taken = page->CallCallbacks(EV_DROP_FILE);
    for (int i = 0; i < page->SubWidgets.NValues && !taken; i++)
        if (Live(page->SubWidgets[i])) taken = page->SubWidgets[i]->CallCallbacks(EV_DROP_FILE);
    if (taken) ActiveTab.Assign(page->Name.GetText());
    else Widgets::lPressed = false;
    return true;
}

// The result is the widget that the drag moves. On a tab it is a new panel with that page alone;
// elsewhere it is the whole docked group, or this panel, undocked first if needed.
BaseWidget* DockableHeader::OnStartMove(int x, int y) {
    const std::vector<FrameWidget*> pages = Pages();
    const int tabs = std::min({static_cast<int>(pages.size()), TabCount, kMaxTabs});
    for (int i = 0; i < tabs; i++) {
        if (!Inside(static_cast<float>(x), static_cast<float>(y), TabRects[i])) continue;
        DockableHeader* torn = CreateDockable(nullptr, true, 80, 80, 2000, 2000);
        torn->Visible = true;
        FrameWidget* page = pages[i];
        // The page must leave this panel before the new one takes it. The list of pages was copied
        // earlier, so its count still includes this page.
        page->RemoveFromParent();
        torn->AddSubWidget(page);
        torn->Name.Assign("");
        ToRootRect(torn, this);
        // ToRootRect also copied the full size of this panel; a torn-off page starts at a fixed
        // size instead.
        torn->Width = 200;
        torn->Height = 360;
        torn->ScreenX = ScreenX;
        torn->ScreenY = ScreenY;
        page->DockDragging = true;
        // The count was taken before the removal, so 1 means that the panel is now empty.
        if (pages.size() == 1) Destroy();
        return torn;
    }
    if (BaseWidget* base = FindDockSpaceBase(this)) return base;
    return DockSpace::Undock(this);
}

bool DockableHeader::GetBestDock(DockDest& dest, int x, int y) {
    // Holding Shift or Ctrl switches docking off, so a panel can be left lying over another one.
    if (_SHIFT() || _CTRL()) return false;
    std::vector<DockableHeader*> list;
    if (BaseWidget* root = Root()) FindHeaders(root, list, 3);
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // The loop does not stop at the first hit: where panels overlap, the later entry wins.
    // FindHeaders lists deeper levels first and higher indices first, so a direct child of the
    // root with the lowest index has the last word.
    for (DockableHeader* panel : list) {
        if (panel == dest.Moving) continue;
        DockDest probe = dest;
        if (FindSubDock(panel, x, y, probe)) {
            dest = probe;
            dest.TargetHeader = panel;
        } else if (Inside(fx, fy, panel->ScreenX, panel->ScreenY, panel->Width, 30)) {
            dest.TargetHeader = panel;
            // An earlier panel in the list may have set SubDock, so it is cleared for a merge.
            dest.SubDock = false;
            SetMark(dest, panel->ScreenX, panel->ScreenY, panel->Width, 30);
        }
    }
    if (dest.TargetHeader != nullptr) return true;
    // Order of preference: panels under the root, panels inside the root dock, and finally the
    // edge bands of the docks.
    DockSpace* dock = RootDock();
    if (dock == nullptr) return false;
    DockableHeader* under = dock->FindHeader(x, y, dest);
    if (under != nullptr && under != dest.Moving) {
        dest.TargetHeader = under;
        return true;
    }
    return dock->FindPlaceInDock(dest, x, y);
}

void DockableHeader::OnEndMove() {
    DockDest dest;
    dest.Moving = this;
    // Without a drop place the panel stays where the drag left it.
    if (!GetBestDock(dest, Widgets::MouseX, Widgets::MouseY)) return;
    DockableHeader* target = dest.TargetHeader;
    if (target != nullptr && target != this) {
        // Dropped on a title band: the pages move over as further tabs and this emptied panel goes
        // away.
        if (!dest.SubDock) {
            MoveNamedChildren(this, target);
            Destroy();
            return;
        }
        BaseWidget* parent = target->GetParentWidget();
        auto* dock = new DockSpace;
        // The constructor leaves Side at 0; -1 lets the first InsertPanel below choose the
        // direction.
        dock->Side = -1;
        dock->X = target->X;
        dock->Y = target->Y;
        dock->Width = target->Width;
        dock->Height = target->Height;
        // A target that is already docked is replaced by a nested dock in the same slot. A
        // floating one gets a movable frame around the new dock, so that the pair can be dragged
        // and resized as one.
        if (HasParentDockSpace(parent)) {
            ReplaceChild(target, dock);
        } else {
            auto* base = new BaseWidget;
            base->Name.Assign("DOCKBASE");
            base->X = target->X - 6;
            base->Y = target->Y - 6;
            // The frame is 12 larger than the target and the draw callback keeps a margin of 3 on
            // each side, so a target of 200 gives a frame of 212 and a dock of 206.
            base->Width = target->Width + 12;
            base->Height = target->Height + 12;
            dock->X = 3;
            dock->Y = 3;
            base->AddSubWidget(dock);
            base->AllowResize(60, 2000, 40, 2000);
            base->AddCallback(EV_DRAW, new wpcallback<BaseWidget>(base, &BaseWidget::_tmp_AssignChildDockSize, 3, 3),
                              false);
            base->AddCallback(EV_DRAW, new wpcallback<BaseWidget>(base, &BaseWidget::_tmp_AssignMotion, base), false);
            ReplaceChild(target, base);
        }
        // The target goes in first and fixes the direction, then this panel takes the requested
        // side. With side 1 it is put in front, which gives this, target, and so stands on the
        // left. The dock must already hold the target's old place, because InsertPanel destroys
        // the target.
        dock->InsertPanel(target, dest.DockSide);
        dock->InsertPanel(this, dest.DockSide);
        return;
    }
    if (dest.TargetDock != nullptr) {
        dest.TargetDock->InsertPanel(this, dest.DockSide);
        return;
    }
    BaseWidget* root = Root();
    X = dest.MarkX - (root != nullptr ? root->ScreenX : 0);
    Y = dest.MarkY - (root != nullptr ? root->ScreenY : 0);
    Width = dest.MarkWidth;
    Height = dest.MarkHeight;
}

// dest changes just on a hit, and TargetHeader is left to the caller. Right and left are tested
// before top and bottom, so the corners belong to the sides: in a panel 400 wide the right band
// starts at 350, also along the top edge.
bool FindSubDock(BaseWidget* panel, int xi, int yi, DockDest& dest) {
    const float x = static_cast<float>(xi), y = static_cast<float>(yi);
    const float L = panel->ScreenX, T = panel->ScreenY, W = panel->Width, H = panel->Height;
    int side = -1;
    if (x >= L + 7 * W / 8 && x <= L + W && y >= T && y <= T + H) {
        side = 3;
        SetMark(dest, L + 7 * W / 8, T - 10, W / 8, H + 10);
    } else if (x >= L && x <= L + W / 8 && y >= T && y <= T + H) {
        side = 1;
        SetMark(dest, L, T, W / 8, H);
    } else if (x >= L && x <= L + W && y >= T && y <= T + 10) {
        side = 0;
        SetMark(dest, L, T, W, 10);
    } else if (x >= L && x <= L + W && y >= T + 7 * H / 8 && y <= T + H) {
        side = 2;
        SetMark(dest, L, T + 7 * H / 8, W, H / 8);
    }
    if (side < 0) return false;
    dest.DockSide = side;
    dest.SubDock = true;
    return true;
}

void FindHeaders(BaseWidget* widget, std::vector<DockableHeader*>& list, int depth) {
    if (widget == nullptr) return;
    // A depth of 0 lists the direct children, so the depth of 3 used by GetBestDock reaches four
    // levels below the root.
    if (depth > 0)
        for (int i = widget->SubWidgets.NValues - 1; i >= 0; i--) FindHeaders(widget->SubWidgets[i], list, depth - 1);
    for (int i = widget->SubWidgets.NValues - 1; i >= 0; i--) {
        auto* panel = dynamic_cast<DockableHeader*>(widget->SubWidgets[i]);
        if (Live(panel) && panel->Visible) list.push_back(panel);
    }
}

// Positions are relative to the root: a source at screen x 340 under a root at 40 gives X = 300.
// The panel's own screen position is not touched.
void ToRootRect(BaseWidget* panel, BaseWidget* source) {
    BaseWidget* root = Root();
    panel->Width = source->Width;
    panel->Height = source->Height;
    panel->X = source->ScreenX - (root != nullptr ? root->ScreenX : 0);
    panel->Y = source->ScreenY - (root != nullptr ? root->ScreenY : 0);
}

FrameWidget* BaseWidget::AssignDockPropPanel() {
    // The textures are looked up on the first call and kept for later ones, while the choice
    // between dark and light is made per button.
    static const int dark = IRS->GetTextureID("textures/dark/property.tga", false);
    static const int light = IRS->GetTextureID("textures/light/property.tga", false);
    auto* button = new DrawTexRect(IsDark() ? dark : light, 0, 1, 1);
    // The button lies above the page's top edge, outside its area. With the page at 31 and an
    // offset of -20 it stands at 11, inside the tab strip of the panel.
    button->Unclipped = true;
    for (unsigned& corner : button->CornerColors) corner = WidgetOptionsHooks::FontColor;
    button->X = Width - 12;
    button->Y = -20;
    button->Width = button->Height = 16;
    button->Cursor = 0;
    button->AssignMouseHighlight(0xFFFFFFFFu, 0xA0FFFFFF);
    button->AddFirstCallback(EV_DRAW, new wpcallback<BaseWidget>(button, &BaseWidget::_tmp_PlaceDockProp), true);
    // It must be the first child, because DockableHeader::draw looks there to decide whether to
    // keep room for it.
    InsertSubWidget(this, 0, button);
    auto* popup = new FrameWidget;
    popup->Topmost = true;
    popup->Visible = false;
    popup->FrameStyle = -3;
    popup->Hint.Assign(" ");
    // The pop-up has a name but is a child of the page and not of the panel, so Pages does not
    // turn it into a tab.
    popup->Name.Assign("PROPPANEL");
    popup->X = popup->Y = popup->Width = popup->Height = 0;
    AddSubWidget(popup);
    // The page holds the pop-up, so the page is the host that opens it.
    button->AddCallback(EV_LBUTTONDOWN, new wpcallback<BaseWidget>(this, &BaseWidget::_tmp_PropRClick, popup), false);
    popup->AddCallback(EV_DRAW, new wpcallback<BaseWidget>(popup, &BaseWidget::HideSubmenuSimple, button), false);
    popup->AddCallback(EV_LBUTTONDOWN, new wpcallback<BaseWidget>(popup, &BaseWidget::CloseOnClick), false);
    return popup;
}

bool BaseWidget::_tmp_PlaceDockProp() {
    BaseWidget* parent = GetParentWidget();
    if (parent == nullptr) return false;
    // Runs before each drawing of the button, so it follows the right edge when the page is
    // resized. The size and the negative Y must match the test in DockableHeader::draw.
    X = parent->Width - 12;
    Y = -20;
    Width = Height = 16;
    return false;
}

bool BaseWidget::_tmp_AssignChildDockSize(int mx, int my) {
    bool any = false;
    for (int i = 0; i < SubWidgets.NValues; i++) {
        auto* dock = dynamic_cast<DockSpace*>(SubWidgets[i]);
        if (!Live(dock)) continue;
        any = true;
        dock->X = static_cast<float>(mx);
        dock->Y = static_cast<float>(my);
        dock->Width = Width - 2.0f * static_cast<float>(mx);
        dock->Height = Height - 2.0f * static_cast<float>(my);
    }
    // A frame without a live dock has nothing left to hold. Once its dock has lost the last panel
    // and destroyed itself, the frame follows.
    if (!any) Destroy();
    return false;
}
