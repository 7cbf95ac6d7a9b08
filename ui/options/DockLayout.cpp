/*
 * Records the tree of docks and tabbed headers as a layout file and rebuilds the tree from one,
 * with a separate file for each tool page. Storing walks the root dock into nested elements and
 * adds the floating windows and their positions. Restoring reads the user's file or else the stock
 * one, floats and hides what is docked, destroys the old docks, then moves the existing windows
 * into new docks and headers. Windows are matched by name alone, so a nameless one cannot be
 * placed. Window positions are shared with AppOptions::WPos, which storing reads and restoring
 * changes.
 */
#include "ui/options/DockLayout.h"

#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/core/CoreHooks.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/cIO.h"
#include "ui/options/AppOptions.h"
#include "ui/options/OptionRegistration.h"
#include "ui/options/OptionsFiles.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/DockableHeader.h"
#include "ui/widgets/WidgetHooks.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Shared by both test key chords and kept apart from the page files, so a test does not overwrite
// a user's layout.
constexpr const char* kTestLayoutFile = "ToolsPresets/dockinfo.xml";

// The hook may not be installed, so callers must be ready for null.
BaseWidget* Root() { return WidgetInterfaceHooks::Root ? WidgetInterfaceHooks::Root() : nullptr; }
// Null covers three cases at once: no hook, no root dock, or a widget that is not a DockSpace.
DockSpace* RootDock() {
    return dynamic_cast<DockSpace*>(WidgetInterfaceHooks::RootDock ? WidgetInterfaceHooks::RootDock() : nullptr);
}
bool Named(BaseWidget* w) { return w != nullptr && w->Name.GetLength() > 0; }
// A dead widget can still sit in its parent's SubWidgets, so walks over that list have to skip it.
bool Live(BaseWidget* w) { return w != nullptr && !w->Dead; }

bool Listed(ClassArray<_str>& names, const char* name) {
    for (int i = 0; i < names.NValues; i++)
        if (names[i] != nullptr && std::strcmp(names[i]->GetText(), name) == 0) return true;
    return false;
}

// Adds without looking for duplicates; a caller that needs unique names asks Listed first.
void AddName(ClassArray<_str>& names, const char* name) {
    auto* text = new _str;
    text->Assign(name);
    names.Add(text);
}

// Used in both directions between AppOptions::WPos and a layout's own records. A new WindowPos
// field has to be added here too, or it is lost on the way.
void CopyPos(const WindowPos& from, WindowPos& to) {
    to.WndName.Assign(from.WndName.GetText());
    to.EnableTopmost = from.EnableTopmost;
    to.EnablePopup = from.EnablePopup;
    to.x = from.x;
    to.y = from.y;
    to.tpX = from.tpX;
    to.tpY = from.tpY;
    to.EnableSize = from.EnableSize;
    to.Width = from.Width;
    to.Height = from.Height;
}

template <class W>
void TakeRect(DockLayoutElement& e, W* w) {
    e.Width = w->Width;
    e.Height = w->Height;
    e.x = w->X;
    e.y = w->Y;
}

template <class W>
void GiveRect(const DockLayoutElement& e, W* w) {
    w->X = e.x;
    w->Y = e.y;
    w->Width = e.Width;
    w->Height = e.Height;
}

// The pattern needs exactly one %d, and the result is cut at 63 characters. On page 3,
// "ToolsPresets/page_%d.xml" gives "ToolsPresets/page_3.xml".
std::string PagePath(const char* pattern) {
    char name[64];
    std::snprintf(name, sizeof(name), pattern, BasicTool::CurrentPage);
    return name;
}

// Reads a layout file whole or not at all: a damaged file leaves the record reset.
bool ReadLayout(DocksLayout& layout, const std::string& path) {
    if (ReadOptionsFile(layout, path.c_str())) return true;
    // RestoreLayout counts SubDocks to decide whether there is a tree, so elements read before the
    // damage must not remain.
    layout.reset_class(&layout);
    return false;
}

// The classes a layout file recreates its elements by.
void RegisterLayoutClasses() {
    RegisterWithTemporary<DockLayoutElement>();
    RegisterWithTemporary<WindowPos>();
}

bool HoldingCtrlAltShiftAnd(int key) { return _CTRL() && _ALT() && _SHIFT() && _KEY(key); }

}  // namespace

// A new field needs an entry here to survive storing and restoring.
void DockLayoutElement::RegisterMemberList() {
    REG_MEMBER(_int, Ordering);
    REG_MEMBER(_float, x);
    REG_MEMBER(_float, y);
    REG_MEMBER(_float, Width);
    REG_MEMBER(_float, Height);
    REG_AUTO(SubDocks);
    REG_MEMBER(_str, CurrElement);
    REG_AUTO(WindowsNames);
    REG_AUTO(wps);
    REG_AUTO(Pops);
}

// Recursive, and children are stored in their on-screen list order, which RestoreToDock repeats
// when it adds them back.
void DockLayoutElement::StoreFromDock(DockSpace* space) {
    TakeRect(*this, space);
    // For a dock this is its side; the value -2 is taken by headers, so no side may use it.
    Ordering = space->Side;
    for (int i = 0; i < space->SubWidgets.NValues; i++) {
        BaseWidget* child = space->SubWidgets[i];
        if (!Live(child)) continue;
        auto* header = dynamic_cast<DockableHeader*>(child);
        auto* sub = dynamic_cast<DockSpace*>(child);
        if (header == nullptr && sub == nullptr) continue;
        auto* element = new DockLayoutElement;
        if (header != nullptr) element->StoreFromHeader(header);
        else element->StoreFromDock(sub);
        SubDocks.Add(element);
    }
}

void DockLayoutElement::StoreFromHeader(DockableHeader* header) {
    TakeRect(*this, header);
    CurrElement.Assign(header->ActiveTab.GetText());
    // Marks the element as a header; RestoreToDock tells the two kinds apart by this value alone.
    Ordering = -2;
    for (int i = 0; i < header->SubWidgets.NValues; i++) {
        BaseWidget* child = header->SubWidgets[i];
        // A repeated name is kept once, because one name brings back one widget.
        if (Named(child) && !Listed(WindowsNames, child->Name.GetText())) AddName(WindowsNames, child->Name.GetText());
    }
}

// Gathers the names of the whole subtree and does not filter repeats between headers.
void DockLayoutElement::CollectDockWindowsNames(ClassArray<_str>& names) {
    for (int i = 0; i < WindowsNames.NValues; i++)
        if (WindowsNames[i] != nullptr) AddName(names, WindowsNames[i]->GetText());
    for (int i = 0; i < SubDocks.NValues; i++)
        if (SubDocks[i] != nullptr) SubDocks[i]->CollectDockWindowsNames(names);
}

// Besides collecting, this destroys named headers that hold no named widget. It works in three
// passes: matches among the direct children, then the levels below, then the empty headers.
void DockLayoutElement::CollectWidgetsByNames(BaseWidget* widget, comms::cList<BaseWidget*>& list,
                                              ClassArray<_str>& names) {
    auto isHeader = [](BaseWidget* w) { return dynamic_cast<DockableHeader*>(w) != nullptr; };
    for (int i = 0; i < widget->SubWidgets.NValues; i++) {
        BaseWidget* child = widget->SubWidgets[i];
        // A header may carry the same name as a window, and only the window is wanted.
        if (!Named(child) || !Live(child) || isHeader(child)) continue;
        for (int k = 0; k < names.NValues; k++)
            if (names[k] != nullptr && std::strcmp(names[k]->GetText(), child->Name.GetText()) == 0) list.Add(child);
    }
    for (int i = 0; i < widget->SubWidgets.NValues; i++)
        if (Live(widget->SubWidgets[i])) CollectWidgetsByNames(widget->SubWidgets[i], list, names);
    for (int i = 0; i < widget->SubWidgets.NValues; i++) {
        BaseWidget* child = widget->SubWidgets[i];
        if (!Named(child) || !Live(child) || !isHeader(child)) continue;
        bool holdsWindow = false;
        // The collected windows are still inside their headers at this point, so a header that is
        // about to lose its windows is not counted as empty.
        for (int k = 0; k < child->SubWidgets.NValues && !holdsWindow; k++) holdsWindow = Named(child->SubWidgets[k]);
        if (!holdsWindow) child->Destroy();
    }
}

// The reverse of StoreFromDock. The list holds detached windows and shrinks as headers take them.
void DockLayoutElement::RestoreToDock(DockSpace* space, comms::cList<BaseWidget*>& list) {
    space->Side = Ordering;
    for (int i = 0; i < SubDocks.NValues; i++) {
        DockLayoutElement* element = SubDocks[i];
        if (element == nullptr) continue;
        if (element->Ordering == -2) {
            auto* header = new DockableHeader;
            header->AllowMotion(header, true);
            header->CursorZoneHeight = 32;
            GiveRect(*element, header);
            space->AddSubWidget(header);
            element->RestoreToHeader(header, list);
        } else {
            auto* sub = new DockSpace;
            GiveRect(*element, sub);
            space->AddSubWidget(sub);
            element->RestoreToDock(sub, list);
        }
    }
    // An element with neither docks nor windows becomes the empty dock. If several qualify, the
    // last one visited stays.
    if (SubDocks.NValues == 0 && WindowsNames.NValues == 0) DockSpace::EmptyDock = space;
}

// Names are taken in stored order, so the tabs come back in that order. A name without a matching
// widget is skipped.
void DockLayoutElement::RestoreToHeader(DockableHeader* header, comms::cList<BaseWidget*>& list) {
    header->ActiveTab.Assign(CurrElement.GetText());
    for (int i = 0; i < WindowsNames.NValues; i++) {
        if (WindowsNames[i] == nullptr) continue;
        const char* name = WindowsNames[i]->GetText();
        for (int k = 0; k < list.Count(); k++) {
            if (std::strcmp(list[k]->Name.GetText(), name) != 0) continue;
            header->AddSubWidget(list[k]);
            // Taking the widget off the list keeps a second header from claiming it and saves it
            // from the deletion at the end of RestoreDocks.
            list.RemoveAt(k);
            break;
        }
    }
}

void DocksLayout::CollectDocksInfo() {
    // Clears a reused record first; without a root dock the result is an empty layout.
    reset_class(this);
    if (DockSpace* rootDock = RootDock()) StoreFromDock(rootDock);
}

// The order matters: windows leave the docks before these are destroyed, and they are collected
// and detached before the new tree is built.
void DocksLayout::RestoreDocks() {
    DockSpace* rootDock = RootDock();
    BaseWidget* root = Root();
    if (rootDock == nullptr || root == nullptr) return;
    PrintStat("Restore1");
    // Moves the docked headers out, so that destroying the dock's children below does not take
    // their windows along.
    UndockAll(rootDock);
    PrintStat("Restore2");
    rootDock->DestroySubWidgets();

    ClassArray<_str> names;
    CollectDockWindowsNames(names);
    // StoreLayout records just the positions with this flag set, so it is cleared everywhere first
    // and comes back with the stored copies.
    for (int i = 0; i < AppOptions::WPos.NValues; i++)
        if (AppOptions::WPos[i] != nullptr) AppOptions::WPos[i]->EnableTopmost = false;
    // Floating headers are hidden as well, except modal ones; those named in the layout are shown
    // again below.
    for (int i = 0; i < root->SubWidgets.NValues; i++) {
        auto* header = dynamic_cast<DockableHeader*>(root->SubWidgets[i]);
        if (header != nullptr && !header->Modal) header->Visible = false;
    }
    for (int i = 0; i < wps.NValues; i++) {
        WindowPos* stored = wps[i];
        WindowPos* known = stored != nullptr ? AppOpt.getPos(stored->WndName.GetText()) : nullptr;
        if (known == nullptr) continue;
        CopyPos(*stored, *known);
        for (int k = 0; k < root->SubWidgets.NValues; k++) {
            auto* header = dynamic_cast<DockableHeader*>(root->SubWidgets[k]);
            if (header == nullptr || std::strcmp(header->Name.GetText(), stored->WndName.GetText()) != 0) continue;
            header->Visible = header->Pinned = header->Floating = true;
            // A floating header is placed by tpX and tpY, not by x and y.
            header->FloatX = static_cast<float>(stored->tpX);
            header->FloatY = static_cast<float>(stored->tpY);
            header->Width = static_cast<float>(stored->Width);
            header->Height = static_cast<float>(stored->Height);
        }
    }
    PrintStat("Restore3");
    wps.reset_class(&wps);

    comms::cList<BaseWidget*> list;
    CollectWidgetsByNames(root, list, names);
    // Marks where the root's finds end, for the log labels only.
    const int inRoot = list.Count();
    CollectWidgetsByNames(rootDock, list, names);
    comms::cCoreHooks::LogMessage("Collected widgets:%d", list.Count());
    for (int i = 0; i < list.Count(); i++)
        comms::cCoreHooks::LogMessage(i < inRoot ? "InRoot: %s" : "InDock: %s", list[i]->Name.GetText());
    // Only widgets that really left a parent stay, which the new tree and the deletion below rely
    // on. The index stands still after a removal because the next entry moves into its place.
    for (int i = 0; i < list.Count();) {
        if (list[i]->RemoveFromParent()) i++;
        else list.RemoveAt(i);
    }
    RestoreToDock(rootDock, list);
    // What remains matched a name but found no place. With two widgets called A and one A in the
    // layout, the first is docked and the second is deleted here.
    for (int i = 0; i < list.Count(); i++) {
        comms::cCoreHooks::LogMessage("Deleted: %s", list[i]->Name.GetText());
        delete list[i];
    }
    rootDock->_setup_positions();
    PrintStat("Restore4");
}

// Undocking changes the list being walked, so the scan starts over after each header. A dock with
// three headers takes four passes, the last finding none. The loop ends only because Undock takes
// the header out of the dock.
void UndockAll(DockSpace* space) {
    for (bool found = true; found;) {
        found = false;
        for (int i = 0; i < space->SubWidgets.NValues && !found; i++) {
            BaseWidget* child = space->SubWidgets[i];
            if (!Live(child)) continue;
            if (auto* sub = dynamic_cast<DockSpace*>(child)) {
                UndockAll(sub);
            } else if (auto* header = dynamic_cast<DockableHeader*>(child)) {
                found = true;
                DockableHeader* floating = DockSpace::Undock(header);
                // The state is set on the header that Undock returns, which need not be the one
                // passed in.
                floating->Visible = false;
                floating->Pinned = floating->Topmost = floating->Floating = false;
            }
        }
    }
}

void StoreLayout() {
    DocksLayout layout;
    layout.CollectDocksInfo();
    if (BaseWidget* root = Root()) {
        for (int i = 0; i < root->SubWidgets.NValues; i++) {
            auto* header = dynamic_cast<DockableHeader*>(root->SubWidgets[i]);
            if (header == nullptr || !header->Visible) continue;
            for (int k = 0; k < header->SubWidgets.NValues; k++) {
                BaseWidget* window = header->SubWidgets[k];
                if (Named(window) && window->Visible) AddName(layout.Pops, window->Name.GetText());
            }
        }
    }
    for (int i = 0; i < AppOptions::WPos.NValues; i++) {
        WindowPos* pos = AppOptions::WPos[i];
        if (pos == nullptr || !pos->EnableTopmost) continue;
        // The layout gets its own copy, since the entry in WPos stays in use after this record is
        // gone.
        auto* copy = new WindowPos;
        CopyPos(*pos, *copy);
        layout.wps.Add(copy);
    }
    layout.WriteToFile(UserOptionsPath(PagePath("Temp/page_%d.xml").c_str()).c_str());
}

void RestoreLayout() {
    DocksLayout layout;
    RegisterLayoutClasses();
    std::string read = UserOptionsPath(PagePath("Temp/page_%d.xml").c_str());
    bool readable = ReadLayout(layout, read);
    // A file that reads well but holds no docks also counts as missing and leads to the stock
    // layout.
    if (layout.SubDocks.NValues == 0) {
        read = PagePath("ToolsPresets/page_%d.xml");
        readable = ReadLayout(layout, read) && layout.SubDocks.NValues > 0;
    }
    // Neither the user's nor the default layout gives a tree: the docks stay as they are rather
    // than every panel being folded away.
    if (!readable) return;
    // The path still names whichever file was accepted, so that one is copied before the docks are
    // touched.
    __copyfile(read.c_str(), UserOptionsPath(PagePath("Temp/Prev/page_%d.xml").c_str()).c_str(), false);
    layout.RestoreDocks();
}

void TestLayoutStoring() {
    if (HoldingCtrlAltShiftAnd('S')) {
        DocksLayout layout;
        layout.CollectDocksInfo();
        // The folder has to exist before the file can be written.
        comms::cIO::CreatePath(kTestLayoutFile);
        layout.WriteToFile(kTestLayoutFile);
    }
    if (HoldingCtrlAltShiftAnd('L')) {
        RegisterLayoutClasses();
        DocksLayout layout;
        // There is no stock layout to fall back on here: an unreadable file leaves the docks
        // alone.
        if (ReadLayout(layout, kTestLayoutFile)) layout.RestoreDocks();
    }
}
