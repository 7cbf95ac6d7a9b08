/// The scheme every library panel follows (pen shapes, strips, masks, models, curves): the
/// rebuild hash, the grid of square item cells filled from the right, and the menu lines the
/// panels share. A panel builder checks its hash, then makes one `LibraryPanelBuild`.
#pragma once

#include "ClassEngine/containers/DynArray.h"

#include <string>

class BaseWidget;
class BasicPenShape;
class DrawTexRect;
class FrameWidget;
class ItemsFolder;
class PenInterface;
class WBaseCallback;

/// key x 183456 + int(count + 1 + width + height + iconSize): the sum in single precision,
/// truncated; the product and the addition wrap as 32-bit ints.
int LibraryPanelHash(int key, int count, float width, float height, int iconSize);
/// True when `hash` equals `stored`; otherwise stores it and answers false (rebuild).
bool LibraryPanelUnchanged(int& stored, int hash);

/// The folder list of library kind 0 pens, 1 strips, 2 materials, 3 masks, 4 models, 5 curves;
/// null for any other kind.
ItemsFolder* LibraryFolder(long long kind);
/// The same, with the masks library for any other kind (as the file commands choose).
ItemsFolder& LibraryFolderOrMasks(long long kind);

/// Makes the panel of kind 0 (pens), 1 (strips) or 2 (materials) rebuild when next drawn; the
/// other panels follow their own hashes.
void InvalidateSet(long long kind);

/// The grid of a panel `width` wide: the smallest cell is unit x iconSize + unit pixels (16 for
/// pens, strips and masks, 32 for models), and one cell after the items holds the add button.
struct LibraryGrid {
    LibraryGrid(float width, int iconSize, int unit, int count);
    /// Left and top edges of cell i: the first cell of a row is the rightmost.
    float CellX(int i) const;
    float CellY(int i) const;
    int Columns = 1;
    int Cell = 1;
    int Rows = 1;
};

/// One rebuild of a library window: the constructor empties the window and adds the clipping
/// item container; items and the add button go into their cells; `Finish` sizes, scrolls and
/// lays the window out.
class LibraryPanelBuild {
public:
    LibraryPanelBuild(BaseWidget* window, int count, int iconSize, int unit);
    /// The container that takes the dropped files.
    BaseWidget* Container() const { return m_Container; }
    const LibraryGrid& Grid() const { return m_Grid; }
    /// A panel of the cell's square in `panelColour` holding a white icon of the same size.
    DrawTexRect* AddItem(int index, unsigned panelColour);
    /// The add button (icon 2 of the interface atlas) in the cell after the items.
    DrawTexRect* AddButton(const char* hint, WBaseCallback* press);
    void Finish(const char* scrollName);

private:
    BaseWidget* m_Window;
    BaseWidget* m_Container = nullptr;
    LibraryGrid m_Grid;
    int m_Count;
};

/// `GeneralPen::CurrentShapePtr` as the pen shape it is; null when none.
BasicPenShape* CurrentPenShape();

/// The selection mark of a library icon: a one-pixel white frame around the widget and a
/// half-transparent white fill inside it.
void DrawSelection(BaseWidget* widget);

/// Deletes the cached preview file and texture of every pattern shape of the list, so that the
/// next drawing makes the preview again.
void RefreshPatternPreviews(DynArray<BasicPenShape*, 15>& shapes);

/// The name of an item's file without its folder and extension.
std::string LibraryItemName(const char* path);

/// Runs the widget's drawing callbacks once with it as the current widget.
void DrawWidgetOnce(BaseWidget* widget);

// Menu lines (text IDs; the hint may be empty): each binds its command to the left press.
FrameWidget* AddLibraryLine(FrameWidget* menu, const char* id, const char* hint, WBaseCallback* press);
/// A line whose command takes the library kind and the line itself (where a name box opens).
FrameWidget* AddElementLine(FrameWidget* menu, const char* id, const char* hint,
                            bool (PenInterface::*command)(long long, long long), long long kind);
/// "ADD_FOLDER" and "ADD_EXIST_FOLDER" with their hints.
void AddFolderAddLines(FrameWidget* menu, long long kind);
/// The lines that save, load and hand a pattern shape or strip to the image editor.
void AddPatternExchangeLines(FrameWidget* menu, BasicPenShape* shape);
/// The rename and delete lines of the current folder, only when it is not the root.
void AddFolderEditLines(FrameWidget* menu, long long kind, const char* renameId, const char* deleteId);
/// "Folder" with a sub-menu of every folder ("#" + short name) that selects it.
void AddFolderSubmenu(FrameWidget* menu, long long kind, const char* hint);
/// A separator, then "Tiny", "Normal", "Large" and "Huge" for icon-size kind `sizeKind`.
void AddIconSizeLines(FrameWidget* menu, long long sizeKind);
/// "--> " + short name of every folder but the current one, moving item `item` there.
void AddMoveToFolderLines(FrameWidget* menu, long long kind, int item, const char* hint);
