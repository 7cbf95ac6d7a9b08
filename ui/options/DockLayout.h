/// The dock layout of the interface pages: the tree of dock spaces and panels recorded as
/// `DockLayoutElement` records, stored per page in "Temp/page_%d.xml" and rebuilt from them by
/// moving the existing windows into place by their names. Main thread only.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_str.h"
#include "ClassEngine/containers/cList.h"
#include "ui/options/OptionRecords.h"

class BaseWidget;
class DockSpace;
class DockableHeader;

/// One node of a recorded docking tree: a dock space (`Ordering` its side code, -1 for a space
/// without panels) or a panel (`Ordering` -2, with its window names).
class DockLayoutElement : public BaseClass {
public:
    int Ordering = -1;
    float x = 0, y = 0, Width = 0, Height = 0;
    ClassArray<DockLayoutElement> SubDocks;
    _str CurrElement;
    ClassArray<_str> WindowsNames;
    // Only in a page's root: the positions of the pinned windows and the windows shown in
    // visible floating panels.
    ClassArray<WindowPos> wps;
    ClassArray<_str> Pops;

    REFLECTED_CLASS(DockLayoutElement);

    /// Records a dock space and, in child order, its live panels and sub-spaces.
    void StoreFromDock(DockSpace* space);
    /// Records a panel: its rectangle, shown page and the names of its children, each once.
    void StoreFromHeader(DockableHeader* header);
    /// Appends the window names of this element and of its sub-elements, depth first.
    void CollectDockWindowsNames(ClassArray<_str>& names);
    /// Appends the live named non-panel widgets below `widget` whose name is in `names` (once per
    /// listing), and destroys the panels below it that hold no named window.
    void CollectWidgetsByNames(BaseWidget* widget, comms::cList<BaseWidget*>& list, ClassArray<_str>& names);
    /// Rebuilds `space` from this element, taking the windows out of `list` by name.
    void RestoreToDock(DockSpace* space, comms::cList<BaseWidget*>& list);
    /// Fills `header` with the listed windows of `WindowsNames`; a name with no window is skipped.
    void RestoreToHeader(DockableHeader* header, comms::cList<BaseWidget*>& list);
};

/// The root record of one page's layout (written under the class name "DockLayoutElement").
class DocksLayout : public DockLayoutElement {
public:
    /// Resets the record and records the root dock space into it (nothing without one).
    void CollectDocksInfo();
    /// Rebuilds the docking tree of the main window from the record.
    void RestoreDocks();
};

/// Records the current page (docks, windows of visible floating panels, pinned window
/// positions) and writes it to the user folder's "Temp/page_%d.xml".
void StoreLayout();
/// Restores the current page from the user's layout, else the default "ToolsPresets/page_%d.xml",
/// copying the file read to "Temp/Prev/page_%d.xml". When neither can be read the docks stay as
/// they are.
void RestoreLayout();
/// Ctrl+Alt+Shift+S writes the docking tree to "ToolsPresets/dockinfo.xml"; Ctrl+Alt+Shift+L
/// restores it from there. Called every frame.
void TestLayoutStoring();
/// Turns every panel of the space and of its sub-spaces into a hidden floating panel.
void UndockAll(DockSpace* space);
