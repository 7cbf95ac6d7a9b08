// The one factory of the interface's panel windows: floating with a header and pin button, or
// a page of a dockable header.
#include "ui/interface/DockGroups.h"
#include "ui/interface/InterfaceWidgets.h"

#include "ui/options/AppOptions.h"
#include "ui/widgets/DockableHeader.h"
#include "ui/widgets/TextManager.h"

#include <cstring>
#include <string>

namespace {

using UI = PenInterface;

// Clears windows left from an earlier opening under the same exact name. It looks at the root's
// direct children only, so a page inside a dockable header is not reached here; `MakeDocked`
// replaces those itself.
void DestroyNamedRootChildren(const char* name) {
    BaseWidget* root = UI::Root;
    if (name == nullptr || root == nullptr) return;
    for (int i = 0; i < root->SubWidgets.NValues; ++i) {
        BaseWidget* child = root->SubWidgets[i];
        if (child != nullptr && !child->Dead && std::strcmp(child->Name.GetText(), name) == 0) child->Destroy();
    }
}

// Turns the window into a free one: a header that drags it, a pin, optional resizing, and a place
// directly under the root. The window's `X` and `Y` must already be relative to the root.
void MakeFloating(FrameWidget* window, const char* caption, bool resizable, int minWidth, int maxWidth,
                  int minHeight, int maxHeight, bool collapsible) {
    // The negative y puts the header outside the window, above its top edge, with a gap of 2. A
    // header 16 high would span y -18 to -2.
    FrameWidget* header = AddFrame(window, 0, static_cast<float>(-UI::HdrHeight - 2), window->Width,
                                   static_cast<float>(UI::HdrHeight), AppOptions::HeadersColor);
    header->TextColor = AppOptions::HeadersFontColor;
    header->KeepColor = true;
    header->Text.Assign(TextManager::GetText(caption != nullptr ? caption : ""));
    header->AllowMotion(window, true);
    window->Pinned = true;
    window->AllowPermanentTopmost(2, -18, collapsible);
    if (resizable) window->AllowResize(minWidth, maxWidth, minHeight, maxHeight);
    // The width given to the header above is the one at creation, so the header is handed to
    // `AssignSizeX` on the window's draws to follow later resizing.
    window->AddCallback(EV_DRAW, UiCall(&UI::AssignSizeX, reinterpret_cast<long long>(header), 0), false);
    BaseWidget* root = UI::Root;
    if (root != nullptr) {
        InsertSubWidget(root, 0, window);
        // The screen position is worked out by hand here: with the root at 10 and `X` at 100,
        // `ScreenX` becomes 110.
        window->ScreenX = root->ScreenX + window->X;
        window->ScreenY = root->ScreenY + window->Y;
    }
    window->MoveOnTop();
    window->AddCallback(EV_DRAW, new wpcallback<BaseWidget>(window, &BaseWidget::HideSubmenu, window), true);
}

// The first live child of the header named `name` or `group`; null when none.
BaseWidget* NamedPage(BaseWidget* header, const char* name, const char* group) {
    for (int i = 0; i < header->SubWidgets.NValues; ++i) {
        BaseWidget* child = header->SubWidgets[i];
        if (child == nullptr || child->Dead) continue;
        const char* n = child->Name.GetText();
        // Child order decides when both names occur: a page called `group` that stands earlier
        // wins over a later one called `name`. `name` may be null, `group` may not.
        if ((name != nullptr && std::strcmp(n, name) == 0) || std::strcmp(n, group) == 0) return child;
    }
    return nullptr;
}

// The dockable header of the group. A header made for a group carries the group name with
// "_SINGLE" appended, which the shell finder does not match by the group name alone, so a
// second window of the group asks for that header by its full name.
DockableHeader* GroupHeader(const char* group, bool resizable, int minWidth, int minHeight, int maxWidth,
                            int maxHeight) {
    std::string single = std::string(group) + "_SINGLE";
    BaseWidget* root = UI::Root;
    // An empty group is never searched for; it goes to `CreateDockable` as it is.
    const bool made = root != nullptr && group[0] != '\0' && root->Find(single.c_str(), false) != nullptr;
    return DockableHeader::CreateDockable(made ? single.c_str() : group, resizable, minWidth, minHeight, maxWidth,
                                          maxHeight);
}

// Makes the window a page of its group's header. The new page is put in before the old one of that
// name is destroyed, because the old page's index is what gives the new one its place.
void MakeDocked(FrameWidget* window, const char* name, const char* dockName, Rct rect, bool resizable, int minWidth,
                int maxWidth, int minHeight, int maxHeight) {
    const char* group = DockGroupOf(name, dockName != nullptr ? dockName : "");
    DockableHeader* header = GroupHeader(group, resizable, minWidth, minHeight, maxWidth, maxHeight);
    if (BaseWidget* before = NamedPage(header, name, group)) {
        // The search needs no bound, since `before` was just found among these same children.
        // Inserting at its index pushes `before` one place along.
        int index = 0;
        while (header->SubWidgets[index] != before) ++index;
        InsertSubWidget(header, index, window);
    } else {
        header->AddSubWidget(window);
        // Only an undocked header that still has no width takes its placement from `rect`; one
        // already laid out keeps its own. A rect with y 100 and height 169 gives a header at y 85,
        // 197 high.
        if (!header->CheckIfInDock() && header->Width == 0) {
            header->X = rect.x;
            header->Y = rect.y - 15;
            header->Width = rect.width;
            header->Height = rect.height + 28;
        }
    }
    // A page of the same name is replaced: the new one takes its place in the tabs.
    for (int i = 0; name != nullptr && i < header->SubWidgets.NValues; ++i) {
        BaseWidget* page = header->SubWidgets[i];
        // The new window bears the same name, so it is told apart by pointer; without that test it
        // would destroy itself.
        if (page != window && !page->Dead && std::strcmp(page->Name.GetText(), name) == 0) page->Destroy();
    }
    window->Color = 0;
    window->X = 3;
    window->Y = 31;
    window->Width = header->Width;
    // Starting at 31 and being 32 shorter than the header, the page ends 1 above the header's
    // bottom edge. A header 197 high gives a page of 165.
    window->Height = header->Height - 32;
    if (!header->Floating) header->SetPositions();
}

} // namespace

// Clears namesakes, names and places a new window, then hands it to one of the two builders. The
// name and the rectangle are set first because the builders work with a window that already has
// them.
BaseWidget* PenInterface::CreatePopUpWindow2(const char* name, const char* dockName, const char* caption, Rct rect,
                                             bool resizable, int minWidth, int maxWidth, int minHeight, int maxHeight,
                                             bool relativeToRoot, bool collapsible, bool dockable) {
    DestroyNamedRootChildren(name);
    // The rectangle came in screen coordinates. With the root at x 50, an x of 200 becomes 150,
    // and `MakeFloating` adds the 50 back for `ScreenX`.
    if (relativeToRoot && Root != nullptr) {
        rect.x -= Root->X;
        rect.y -= Root->Y;
    }
    auto* window = new FrameWidget;
    window->Name.Assign(name != nullptr ? name : "");
    window->MarginTop = window->MarginBottom = 2;
    window->X = rect.x;
    window->Y = rect.y;
    window->Width = rect.width;
    window->Height = rect.height;
    // `collapsible` outweighs `dockable`: a window asked to be both is made floating.
    if (!dockable || collapsible) {
        MakeFloating(window, caption, resizable, minWidth, maxWidth, minHeight, maxHeight, collapsible);
    } else {
        MakeDocked(window, name, dockName, rect, resizable, minWidth, maxWidth, minHeight, maxHeight);
    }
    window->SetPositions();
    return window;
}

BaseWidget* PenInterface::CreatePopUpWindow(const char* name, const char* caption, Rct rect, bool resizable,
                                            int minWidth, int maxWidth, int minHeight, int maxHeight,
                                            bool relativeToRoot, bool collapsible, bool dockable) {
    // The window's name also serves as its dock name, so `DockGroupOf` receives the same text
    // twice.
    return CreatePopUpWindow2(name, name, caption, rect, resizable, minWidth, maxWidth, minHeight, maxHeight,
                              relativeToRoot, collapsible, dockable);
}
