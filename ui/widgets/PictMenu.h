/// `PictMenu`: a picture button that shows the picture of its current entry. Resting on it opens a
/// panel with the pictures of all entries in a grid; a click on one makes it current and writes
/// its index to the bound target.
///
///     auto* menu = new PictMenu;
///     menu->Name.Assign("BRUSH_KIND");
///     menu->CreateDefault(Rct{0, 0, 36, 36}, &kind, 1);
///     menu->AddPict(4, "HINT_ROUND");
///     parent->AddSubWidget(menu);
#pragma once

#include "framework/core/Rct.h"
#include "ui/widgets/FrameWidget.h"

#include <string>
#include <vector>

class DrawTexRect;

class PictMenu : public FrameWidget {
public:
    PictMenu();
    REFLECTION_NAME(PictMenu)
    REFLECTION_STORAGE(PictMenu)
    void reset_class(void* data) override;

    /// Nothing: `Create` builds the menu.
    void Init();
    /// Places the button at `rect` over the atlas `texture` cut into columns x rows cells, bound
    /// to `target` (may be null; its value becomes the current index), opening by `layout`: 0 to
    /// the left, 1 to the right, 2 a single column above, 3 below.
    void Create(const Rct& rect, int texture, int columns, int rows, int* target, int layout);
    /// The same over the base icons atlas (32-pixel cells).
    void CreateDefault(const Rct& rect, int* target, int layout);
    /// Adds an entry: cell `picture` of the atlas, with the hint of the text id `hint`.
    void AddPict(int picture, const char* hint);
    /// Shows the panel at the mouse when `key` is pressed over the button with exactly these
    /// modifier states.
    void AssignSubPopup(int key, bool shift, bool ctrl, bool alt);

    /// Drawing: the button's picture, the panel's children (rebuilt when the entries changed in
    /// number) and their grid.
    bool OnDraw();
    /// Hover: opens the panel once the pointer rested on the button (and `Flag1` is set).
    bool ShowSubmenu();
    /// Click on entry `index`: makes it current and writes it to the target.
    bool OnClick(int index);
    /// Drawing of the panel's header strip: as wide as the panel.
    bool SetHdrWidth();

    struct Entry {
        int Picture;
        std::string Hint;
    };

    int* Target;
    int Current;
    int Texture;
    int Columns, Rows;
    /// The picture shown on the button; -1 shows the current entry's.
    int ButtonPicture;
    std::vector<Entry> Entries;
    /// Side of a panel cell; 0 is the button's height less twice the border.
    int CellSize;
    int Border;
    int Layout;
    FrameWidget* Panel;
    DrawTexRect* Picture;

    /// Height of the panel's header strip, and the gap between the button and a panel below it.
    static constexpr int HeaderHeight = 16;
    static constexpr int BelowGap = 15;

private:
    void SetDefaults();
    void RebuildPanel();
    void ArrangePanel();
};
