/// `DockableHeader`: a framed window with a tab strip whose pages are its named frame-widget
/// children. It floats as a movable window or sits in a dock space; dragging its title docks,
/// merges or splits it, dragging a tab tears that page off into its own window.
#pragma once

#include "ui/widgets/DockSpace.h"
#include "ui/widgets/FrameWidget.h"

#include <vector>

class DockableHeader : public FrameWidget {
public:
    DockableHeader() { InitDockable(); }
    const char* GetClassName() override { return "DockableHeader"; }
    void reset_class(void* data) override;
    void InitDockable();

    /// The panel shell for `name`: an existing panel that holds or is named so (its old pages of
    /// that name destroyed), else a new hidden one at the front of the interface root.
    static DockableHeader* CreateDockable(const char* name, bool resizable, int minWidth, int minHeight,
                                          int maxWidth, int maxHeight);
    bool draw();
    /// A press on a tab shows its page (consumed).
    bool click();
    /// A file dropped on a tab goes to its page; consumed whenever a tab was hit.
    bool dropfile();
    BaseWidget* OnStartMove(int x, int y) override;
    void OnEndMove() override;
    /// The drop place for this dragged panel (`dest.Moving`) at the point; never with Shift or Ctrl.
    bool GetBestDock(DockDest& dest, int x, int y);

    /// The named frame-widget children, in order.
    std::vector<FrameWidget*> Pages();

    _str ActiveTab;
    WidgetPaint::Rect TabRects[32];
    int TabCount = 0;
};

/// Whether the point lies in one of the panel's four edge bands; fills side, mark and `SubDock`.
bool FindSubDock(BaseWidget* panel, int x, int y, DockDest& dest);
/// Appends the visible dockable panels below `widget`, `depth` levels down, deepest first.
void FindHeaders(BaseWidget* widget, std::vector<DockableHeader*>& list, int depth);
/// Gives `panel` the size of `source` and its position relative to the interface root.
void ToRootRect(BaseWidget* panel, BaseWidget* source);
