/*
 * Lays out docked items in a row or column, moves the splitters between them and finds or fills
 * the places where panels are dropped. Once per frame, draw follows a drag, merges nested docks of
 * the same direction, shares out the length and records the splitter rectangles, which click tests
 * on the next press. FindPlaceInDock and FindHeader turn a point into a DockDest, InsertPanel puts
 * a panel's pages into the dock, and Undock takes them out again. Widgets given up on the way are
 * marked with Destroy and freed later, so running callbacks and loops keep valid pointers.
 * EmptyDock is shared by the whole tree and marks the free area.
 */
#include "ui/widgets/DockSpace.h"

#include "framework/platform/KeyState.h"
#include "framework/render/DrawFrame.h"
#include "ui/widgets/DockableHeader.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/WidgetIcons.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kSplitter = 5;

using Cb = wpcallback<DockSpace>;

BaseWidget* RootDock() { return WidgetInterfaceHooks::RootDock ? WidgetInterfaceHooks::RootDock() : nullptr; }
BaseWidget* Root() { return WidgetInterfaceHooks::Root ? WidgetInterfaceHooks::Root() : nullptr; }

bool Live(BaseWidget* w) { return w != nullptr && !w->Dead; }
bool Counted(BaseWidget* w) { return Live(w) && !w->NotCounted; }

// Both edges count as inside, so a point on a shared border lies in two neighbouring rectangles
// and the order of the tests decides.
bool Inside(float x, float y, float l, float t, float w, float h) { return x >= l && x <= l + w && y >= t && y <= t + h; }

// The main axis of a dock: x when its items stand side by side.
struct Axis {
    bool X;
    float& Pos(BaseWidget* w) const { return X ? w->X : w->Y; }
    float& Size(BaseWidget* w) const { return X ? w->Width : w->Height; }
    float& Screen(BaseWidget* w) const { return X ? w->ScreenX : w->ScreenY; }
    float& CrossPos(BaseWidget* w) const { return X ? w->Y : w->X; }
    float& CrossSize(BaseWidget* w) const { return X ? w->Height : w->Width; }
};

} // namespace

DockSpace::~DockSpace() {
    // The static pointer is compared across the whole tree, so it must not outlive the dock it
    // names.
    if (EmptyDock == this) EmptyDock = nullptr;
}

void DockSpace::reset_class(void* data) {
    BaseWidget::reset_class(data);
    Init();
}

void DockSpace::Init() {
    Side = 0;
    ActiveSplitter = 0;
    SplitterCount = 0;
    AddCallback(EV_DRAW, new Cb(this, &DockSpace::draw), true);
    // Put at the front so that a press on a splitter is tested before the callbacks already
    // registered for the press.
    AddFirstCallback(EV_LBUTTONDOWN, new Cb(this, &DockSpace::click), true);
}

bool DockSpace::click() {
    const float x = static_cast<float>(Widgets::MouseX), y = static_cast<float>(Widgets::MouseY);
    ActiveSplitter = 0;
    // Uses the rectangles recorded by the last draw. The result is the index plus one, since 0
    // stands for no drag; where two grab areas overlap, the later splitter wins.
    for (int i = 0; i < SplitterCount; i++) {
        const WidgetPaint::Rect& r = SplitterRects[i];
        if (Inside(x, y, r.x, r.y, r.width, r.height)) ActiveSplitter = i + 1;
    }
    if (ActiveSplitter == 0) return false;
    LastDragX = Widgets::MouseX;
    LastDragY = Widgets::MouseY;
    Widgets::lPressed = false;
    return true;
}

bool DockSpace::draw() {
    const Axis axis{(Side & 1) != 0};
    ClassArray<BaseWidget>& items = SubWidgets;
    // Side -1 tells InsertPanel that the next panel decides the direction. The root dock and
    // EmptyDock stay even when empty, as they are the places to dock into; another dock without
    // items removes itself.
    if (items.NValues == 0) {
        Cursor = -1;
        Side = -1;
        if (this != RootDock() && this != EmptyDock) Destroy();
        return false;
    }
    // Splitter drag: the item before grows by the pointer's movement, the item after shrinks.
    if (ActiveSplitter != 0 && _KEY(1)) {
        const int before = SplitterBefore[ActiveSplitter - 1], after = SplitterAfter[ActiveSplitter - 1];
        const int d = axis.X ? Widgets::MouseX - LastDragX : Widgets::MouseY - LastDragY;
        // The indices come from an earlier draw and the list may have shrunk since, so they are
        // checked before use.
        if (before >= 0 && before < items.NValues && after >= 0 && after < items.NValues) {
            // With a movement of 12, sizes 200 and 300 become 212 and 288. The sum stays 500, so
            // the scaling further down does not undo the drag. The screen position is shifted too,
            // because the layout below sets just the local one.
            axis.Size(items[before]) += static_cast<float>(d);
            axis.Pos(items[after]) += static_cast<float>(d);
            axis.Screen(items[after]) += static_cast<float>(d);
            axis.Size(items[after]) -= static_cast<float>(d);
        }
        // The reference point moves along with the pointer, so d is the movement since the last
        // draw and not since the press.
        LastDragX = Widgets::MouseX;
        LastDragY = Widgets::MouseY;
    } else {
        ActiveSplitter = 0;
    }
    bool grew = false;
    // Merging: a nested dock of the same direction gives its items to this one.
    for (int i = 0; i < items.NValues; i++) {
        auto* nested = dynamic_cast<DockSpace*>(items[i]);
        // Directions are compared by bit 0: sides 1 and 3 differ by 2, whose bit 0 is clear, so
        // both are rows and merge. EmptyDock is left out because it must remain a dock of its own.
        if (nested == nullptr || !Counted(nested) || nested == EmptyDock || ((nested->Side ^ Side) & 1) != 0 ||
            nested->SubWidgets.NValues == 0)
            continue;
        int at = i + 1;
        // A child is taken out of the nested list before it enters this one, so it is not held by
        // both. The growing index keeps the order: X and Y of a nested dock at position 1 land at
        // 2 and 3.
        while (nested->SubWidgets.NValues > 0) {
            BaseWidget* moved = nested->SubWidgets[0];
            nested->SubWidgets.Del(0, 1);
            InsertSubWidget(this, at++, moved);
        }
        // Freed by the next deletion pass, not inside this drawing.
        nested->Destroy();
        grew = true;
        // One merge per draw: the list being walked has just changed, and grew puts off the
        // sharing of the length to a later draw.
        break;
    }
    // Measuring; hidden panels float out of the dock, hidden.
    int h = 0, g = 0, count = 0;
    bool moving = false;
    for (int i = 0; i < items.NValues; i++) {
        BaseWidget* item = items[i];
        if (!Counted(item)) continue;
        if (!item->Visible) {
            if (auto* panel = dynamic_cast<DockableHeader*>(item)) {
                // Undock moves the pages to a new floating panel and marks the old one, so the
                // hiding must go to the returned panel. The old entry is skipped in the count.
                DockableHeader* floating = DockSpace::Undock(panel);
                if (floating != nullptr) floating->Visible = false;
                continue;
            }
        }
        count++;
        h += static_cast<int>(axis.Size(item));
        // While an item of this dock is itself being moved, positions and sizes are left to the
        // movement.
        if (item == MovingRoot) moving = true;
    }
    g = std::max(0, count - 1);
    if (count == 1 && items.NValues >= 1) {
        BaseWidget* only = nullptr;
        for (int i = 0; i < items.NValues && only == nullptr; i++)
            if (Counted(items[i])) only = items[i];
        auto* nested = dynamic_cast<DockSpace*>(only);
        // A nested dock that has lost its items is dropped here instead of getting an empty
        // neighbour.
        if (nested != nullptr && nested != EmptyDock && nested->SubWidgets.NValues == 0) {
            // A dock that stands for the free area, or a root dock that has none yet, needs such
            // an area beside its single item.
            nested->Destroy();
        } else if (this == EmptyDock || (this == RootDock() && EmptyDock == nullptr)) {
            auto* empty = new DockSpace;
            empty->Width = Width;
            empty->Height = Height;
            AddSubWidget(empty);
            // If this dock was the free area, it now holds an item and passes that role to the new
            // one.
            if (EmptyDock == nullptr || EmptyDock == this) EmptyDock = empty;
            // Sides 2 and 3 mean bottom and right, so the free area must come first. With Side 3
            // the list is panel, empty after the addition and empty, panel after the swap, which
            // leaves the panel on the right.
            if (Side >= 0 && (Side & 2) != 0 && items.NValues >= 2) {
                BaseWidget* first = items[0];
                items[0] = items[1];
                items[1] = first;
            }
            grew = true;
        }
    }
    // Distributing the length over the items, 5 pixels per splitter.
    const int o = static_cast<int>(axis.X ? Width : Height);
    if (!grew && !moving && o > kSplitter * g) {
        // A length of 805 with items of 300 and 100 has one splitter: the factor is (805 - 5) /
        // 400 = 2, the first item gets 600 and the second starts at 605. Items without a
        // measurable size keep theirs, as the factor is then 1.
        const float factor = h < 1 ? 1.0f : static_cast<float>(o - kSplitter * g) / static_cast<float>(h);
        float pos = 0;
        const int last = items.NValues - 1;
        for (int i = 0; i < items.NValues; i++) {
            BaseWidget* item = items[i];
            if (!Counted(item)) continue;
            axis.Pos(item) = pos;
            // The item at the last position takes the rest, 805 - 605 = 200 in that example, so
            // the pixels lost by truncation leave no gap at the end.
            axis.Size(item) = i == last ? static_cast<float>(o) - pos : std::trunc(axis.Size(item) * factor);
            pos = std::trunc(pos + axis.Size(item)) + (i == last ? 0 : kSplitter);
        }
    }
    // Cross axis and splitters.
    SplitterCount = 0;
    const float px = static_cast<float>(Widgets::MouseX), py = static_cast<float>(Widgets::MouseY);
    const int kind = axis.X ? 2 : 3;
    for (int i = 0; i < items.NValues; i++) {
        BaseWidget* item = items[i];
        if (!moving) {
            axis.CrossPos(item) = 0;
            axis.CrossSize(item) = axis.X ? Height : Width;
            // At least one pixel, so that a dock squeezed to nothing does not pass zero or
            // negative sizes to its items.
            item->Width = std::max(item->Width, 1.0f);
            item->Height = std::max(item->Height, 1.0f);
        }
        // The last item has no splitter after it, and 32 is the size of the splitter arrays.
        if (i == items.NValues - 1 || SplitterCount >= 32) continue;
        WidgetPaint::Rect r = axis.X ? WidgetPaint::Rect{item->X + item->Width, item->Y, kSplitter, item->Height}
                                     : WidgetPaint::Rect{item->X, item->Y + item->Height, item->Width, kSplitter};
        SplitterBefore[SplitterCount] = i;
        SplitterAfter[SplitterCount] = i + 1;
        // The rectangle is built in dock coordinates and moved to the screen here, because click
        // compares it with the mouse position.
        r.x += ScreenX;
        r.y += ScreenY;
        DrawFrame(Rct{r.x, r.y, r.width, r.height}, -1, Rct{0, 0, 1, 1},
                  WidgetOptionsHooks::InterfaceColor, -1, 1, 1);
        // Two pixels more on each side make the 5 pixel bar a 9 pixel target.
        SplitterRects[SplitterCount] = WidgetPaint::Rect{r.x - 2, r.y - 2, r.width + 4, r.height + 4};
        const WidgetPaint::Rect& grab = SplitterRects[SplitterCount];
        if (Inside(px, py, grab.x, grab.y, grab.width, grab.height)) Cursor = kind;
        SplitterCount++;
    }
    // Keeps the splitter cursor during a drag even when the pointer runs ahead of the bar.
    if (ActiveSplitter != 0) Cursor = kind;
    return false;
}

// dest must come in with a null TargetDock, since the result is read from that field. Nested docks
// are asked first, so the innermost dock with a band under the point wins.
bool DockSpace::FindPlaceInDock(DockDest& dest, int xi, int yi) {
    for (int i = 0; i < SubWidgets.NValues; i++) {
        auto* nested = dynamic_cast<DockSpace*>(SubWidgets[i]);
        if (Live(nested) && nested->FindPlaceInDock(dest, xi, yi)) return true;
    }
    const float x = static_cast<float>(xi), y = static_cast<float>(yi);
    const float L = ScreenX, T = ScreenY, W = Width, H = Height;
    const float bw = std::min(W / 8, 32.0f), bh = std::min(H / 8, 32.0f);
    // A band is an eighth of the dock but at most 32 pixels, flush with the far edge. A width of
    // 800 gives 700 + 68 = 768 as its start, a width of 160 gives 140 with a band of 20.
    const float right = L + 7 * W / 8 + std::max(0.0f, W / 8 - 32);
    const float bottom = T + 7 * H / 8 + std::max(0.0f, H / 8 - 32);
    // A row takes panels at its left and right ends, a column at top and bottom; with Side -1 both
    // are open.
    const bool across = Side == 1 || Side == 3 || Side == -1;
    const bool along = Side == 0 || Side == 2 || Side == -1;
    auto take = [&](int side, float mx, float my, float mw, float mh) {
        dest.TargetDock = this;
        dest.DockSide = side;
        dest.MarkX = mx;
        dest.MarkY = my;
        dest.MarkWidth = mw;
        dest.MarkHeight = mh;
    };
    const bool inHeight = y >= T && y <= T + H;
    // Later calls overwrite earlier ones, so in the corners of an empty dock top and bottom win
    // over left and right.
    if (across && inHeight && x >= right && x <= right + bw) take(3, right, T, bw, H);
    if (across && inHeight && x >= L && x <= L + bw) take(1, L, T, bw, H);
    if (x >= L && x <= L + W) {
        if (along && y >= T && y <= T + bh) take(0, L, T, W, bh);
        if (along && y >= bottom && y <= bottom + bh) take(2, L, bottom, W, bh);
    }
    return dest.TargetDock != nullptr;
}

DockableHeader* DockSpace::FindHeader(int x, int y, DockDest& dest) {
    for (int i = SubWidgets.NValues - 1; i >= 0; i--) {
        auto* nested = dynamic_cast<DockSpace*>(SubWidgets[i]);
        if (!Live(nested)) continue;
        // A hit fills the mark, and for an edge band also DockSide and SubDock, but TargetHeader
        // is left for the caller to set.
        if (DockableHeader* found = nested->FindHeader(x, y, dest)) return found;
    }
    for (int i = SubWidgets.NValues - 1; i >= 0; i--) {
        auto* panel = dynamic_cast<DockableHeader*>(SubWidgets[i]);
        if (!Live(panel)) continue;
        if (FindSubDock(panel, x, y, dest)) return panel;
        if (Inside(static_cast<float>(x), static_cast<float>(y), panel->ScreenX, panel->ScreenY, panel->Width, 30)) {
            dest.MarkX = panel->ScreenX;
            dest.MarkY = panel->ScreenY;
            dest.MarkWidth = panel->Width;
            dest.MarkHeight = 30;
            return panel;
        }
    }
    return nullptr;
}

void DockSpace::InsertPanel(DockableHeader* panel, int side) {
    if (panel == nullptr) return;
    _str name;
    name.Assign(panel->Name.GetText());
    // The name is blanked first so that the name comparison in CreateDockable does not match the
    // panel being emptied.
    panel->Name.Assign("");
    DockableHeader* shell = DockableHeader::CreateDockable(name.GetText(), false, 80, 80, 2000, 2000);
    if (shell == nullptr) return;
    shell->Visible = true;
    shell->X = panel->X;
    shell->Y = panel->Y;
    shell->Width = panel->Width;
    shell->Height = panel->Height;
    if (shell == panel) return;
    for (int i = 0; i < panel->SubWidgets.NValues;) {
        BaseWidget* child = panel->SubWidgets[i];
        // Children without a name are not pages; they stay behind and go away with the old panel.
        if (child == nullptr || child->Name.GetLength() == 0) {
            i++;
            continue;
        }
        panel->SubWidgets.Del(i, 1);
        child->Visible = true;
        shell->AddSubWidget(child);
    }
    panel->Destroy();
    // CreateDockable places new panels under the root, so the shell must leave that parent before
    // the dock takes it.
    if (shell->GetParentWidget() != nullptr) shell->RemoveFromParent();
    // The first panel fixes the direction. After that, 2 and 3 append while 0 and 1 go to the
    // front.
    if (Side == -1) {
        AddSubWidget(shell);
        Side = side;
    } else if (side == 2 || side == 3) {
        AddSubWidget(shell);
    } else {
        InsertSubWidget(this, 0, shell);
    }
    shell->Visible = true;
}

// Callers must go on with the returned panel, because a docked one is emptied and marked for
// deletion.
DockableHeader* DockSpace::Undock(DockableHeader* panel) {
    BaseWidget* rootDock = RootDock();
    BaseWidget* root = Root();
    const bool docked = (rootDock != nullptr && rootDock->FindHeader(panel) != nullptr) ||
                        (root != nullptr && root->FindHeader(panel) != nullptr);
    if (!docked) return panel;
    DockableHeader* floating = DockableHeader::CreateDockable(nullptr, true, 80, 80, 2000, 2000);
    if (floating == nullptr) return panel;
    floating->Visible = true;
    floating->Name.Assign(panel->Name.GetText());
    // Takes the docked panel's screen rectangle, so the floating copy appears in the same spot.
    ToRootRect(floating, panel);
    panel->Name.Assign("");
    for (int i = 0; i < panel->SubWidgets.NValues;) {
        BaseWidget* child = panel->SubWidgets[i];
        if (child == nullptr || child->Name.GetLength() == 0) {
            i++;
            continue;
        }
        panel->SubWidgets.Del(i, 1);
        floating->AddSubWidget(child);
    }
    // The emptied panel may be the one whose callback runs: it is only marked, and freed by the
    // next deletion pass.
    panel->Destroy();
    return floating;
}

DockableHeader* DockSpace::FindInDockByID(const char* name) {
    if (name == nullptr) return nullptr;
    for (int i = 0; i < SubWidgets.NValues; i++) {
        BaseWidget* item = SubWidgets[i];
        if (!Live(item)) continue;
        if (auto* panel = dynamic_cast<DockableHeader*>(item)) {
            // Compares the names of the pages, not the name of the panel that holds them.
            for (int k = 0; k < panel->SubWidgets.NValues; k++)
                if (Live(panel->SubWidgets[k]) && std::strcmp(panel->SubWidgets[k]->Name.GetText(), name) == 0)
                    return panel;
        } else if (auto* nested = dynamic_cast<DockSpace*>(item)) {
            if (DockableHeader* found = nested->FindInDockByID(name)) return found;
        }
    }
    return nullptr;
}

// Returns the dock that holds the panel as a direct child. Children are searched before the widget
// itself, from last to first.
BaseWidget* BaseWidget::FindHeader(BaseWidget* panel) {
    for (int i = SubWidgets.NValues - 1; i >= 0; i--)
        if (SubWidgets[i] != nullptr)
            if (BaseWidget* found = SubWidgets[i]->FindHeader(panel)) return found;
    if (dynamic_cast<DockSpace*>(this) != nullptr && SubWidgets.find(panel) >= 0) return this;
    return nullptr;
}

bool BaseWidget::CheckIfInDock() {
    BaseWidget* parent = GetParentWidget();
    // HasParentDockSpace also tests the widget it is given, so starting at the parent keeps a dock
    // from counting as docked in itself.
    return parent != nullptr && HasParentDockSpace(parent);
}

BaseWidget* BaseWidget::CheckIfInDockableHeader() {
    for (BaseWidget* w = this; w != nullptr; w = w->GetParentWidget())
        if (dynamic_cast<DockableHeader*>(w) != nullptr) return w;
    return nullptr;
}

bool HasParentDockSpace(BaseWidget* widget) {
    for (BaseWidget* w = widget; w != nullptr; w = w->GetParentWidget())
        if (dynamic_cast<DockSpace*>(w) != nullptr) return true;
    return false;
}

BaseWidget* FindDockSpaceBase(BaseWidget* widget) {
    // Starts above the widget, so a base is not reported as its own base. OnEndMove gives this
    // name to the frame around a floating group of docks.
    for (BaseWidget* w = widget != nullptr ? widget->GetParentWidget() : nullptr; w != nullptr; w = w->GetParentWidget())
        if (std::strcmp(w->Name.GetText(), "DOCKBASE") == 0) return w;
    return nullptr;
}

void InsertSubWidget(BaseWidget* parent, int index, BaseWidget* child) {
    if (parent == nullptr || child == nullptr) return;
    if (index >= parent->SubWidgets.NValues) {
        parent->AddSubWidget(child);
        return;
    }
    // A negative index means the front, and an index at or past the count appends. If the
    // insertion fails, the child is left without its new parent.
    if (!parent->SubWidgets.Insert(std::max(index, 0), child)) return;
    child->SetParent(&parent->SubWidgets);
    // The screen position is set at once, so hit tests made before the next layout already see the
    // new place.
    child->ScreenX = parent->ScreenX + child->X;
    child->ScreenY = parent->ScreenY + child->Y;
}
