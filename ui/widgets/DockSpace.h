/// `DockSpace`: one row or one column of docked items (dockable panels or nested dock spaces of
/// the other direction) with draggable splitters between them; docks nest into a tree under the
/// main interface's root dock. `DockDest` is a drop place found for a dragged panel.
#pragma once

#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/WidgetPaint.h"

class DockableHeader;

/// A drop place: the dragged panel, a panel to merge with or split, or a dock to insert into.
struct DockDest {
    DockableHeader* Moving = nullptr;
    DockableHeader* TargetHeader = nullptr;
    class DockSpace* TargetDock = nullptr;
    int DockSide = 0;      // 0 top, 1 left, 2 bottom, 3 right
    bool SubDock = false;  // beside `TargetHeader` (splitting it) rather than merged into it
    float MarkX = 0, MarkY = 0, MarkWidth = 0, MarkHeight = 0;
};

class DockSpace : public BaseWidget {
public:
    DockSpace() { Init(); }
    const char* GetClassName() override { return "DockSpace"; }
    void reset_class(void* data) override;
    void Init();

    /// Lays the items out, follows a splitter drag and draws the splitters (once per frame).
    bool draw();
    /// A left press on a splitter starts dragging it (consumed); elsewhere not consumed.
    bool click();
    /// An edge band of this dock or of a nested one under the point; true when `dest` names a dock.
    bool FindPlaceInDock(DockDest& dest, int x, int y);
    /// The panel to drop onto at the point (nested docks first, then this dock's panels from last
    /// to first, by their edge bands or their title band); null when none.
    DockableHeader* FindHeader(int x, int y, DockDest& dest);
    /// Docks a floating panel at `side` (0, 1 at the front; 2, 3 at the end).
    void InsertPanel(DockableHeader* panel, int side);
    /// A floating panel that takes over a docked one's pages; the panel itself when it is not docked.
    static DockableHeader* Undock(DockableHeader* panel);
    /// The first live dockable panel (nested docks included) with a child named `name`; null when none.
    DockableHeader* FindInDockByID(const char* name);

    int Side = 0;            // -1 empty; else the side code of the first panel inserted
    int ActiveSplitter = 0;  // 1 + the index of the splitter dragged, 0 none
    int LastDragX = 0, LastDragY = 0;
    WidgetPaint::Rect SplitterRects[32];
    int SplitterBefore[32] = {};
    int SplitterAfter[32] = {};
    int SplitterCount = 0;

    /// The dock that stands for the free work area; cleared when it is deleted.
    static inline DockSpace* EmptyDock = nullptr;
    ~DockSpace() override;
};

/// The widget itself or an ancestor is a dock space.
bool HasParentDockSpace(BaseWidget* widget);
/// The nearest ancestor named "DOCKBASE"; null when none.
BaseWidget* FindDockSpaceBase(BaseWidget* widget);
/// Puts `child` at `index` of `parent`'s children.
void InsertSubWidget(BaseWidget* parent, int index, BaseWidget* child);
