/// `TextMenu`: the application's menu: an invisible widget over its opener whose child, the
/// holder frame, is the drop-down panel of lines. Menus open on a click or after the pointer
/// rested on the opener, place themselves by the half of the screen the opener is in, close a
/// while after the pointer left them, and can be torn off by their title strip.
#pragma once

#include "ui/widgets/BaseWidget.h"

class FrameWidget;
class TextWidget;

class TextMenu : public BaseWidget {
public:
    /// `ignored` is not used; `name` names the holder (and its sub-menus).
    TextMenu(int direction, int ignored, const char* name);
    /// A nameless menu opening to the left.
    TextMenu() : TextMenu(0, 0, "") {}
    /// A top-bar menu that goes (the bar is rebuilt) leaves no top-bar menu open.
    ~TextMenu() override;
    REFLECTION_NAME(TextMenu)
    REFLECTION_STORAGE(TextMenu)
    void reset_class(void* data) override;

    void Init();
    /// Adds a line to the holder, or below the last child of `container`, and returns it.
    TextWidget* AddLine(const char* id, const char* hint, BaseWidget* container = nullptr);
    /// True for a line id shown as it stands rather than looked up as a text: one that begins
    /// with "#" or a digit, or holds a blank (a user's layer name, a number).
    static bool ShownAsItStands(const char* id);
    void AddSeparator();
    /// A plain widget named "Panel" in the holder for the caller to fill.
    BaseWidget* AddPanel();
    void DelLine(int index);
    /// A sub-menu opening to the right of `line`, for the caller to fill.
    TextMenu* AddSubmenu(TextWidget* line, const char* name);
    /// Lays the holder out; run after every change and on every drawing.
    void SetupPositions();

    bool OnDraw();
    /// Opens the holder; `reason` -1000000 is a click, anything else a hover.
    bool ShowSubmenu(int reason);
    bool ShowOnClick();
    /// Holder drawing: hides it a while after the pointer left.
    bool HideSubmenu(TextMenu* menu);
    bool CloseOnClick();
    /// Close button of a torn-off holder.
    bool CloseMenu(BaseWidget* holder);
    bool DrawSel();
    bool DrawSep();
    bool __tmp__onStartMove();
    void HideAllThisLevelMenu();

    int Border;
    int Level;
    /// 0 left of the opener, 1 right, 2 above, 3 below (above when there is no room).
    int Direction;
    int LineAlign;
    int MaxMenuHeight;
    bool HasScroller;
    bool OpenOnClick;
    bool ShowHolder;
    bool IsTopMenu;
    FrameWidget* Holder;
    bool FillParent;
    bool HighlightOnHover;

    static bool TopMenuActive;
};

/// Whether the pointer has rested on an opener long enough for its menu to open by hover: the
/// left button is up and more than `Widgets::ShowSubmTime` ms passed since the pointer entered it.
bool RestedOnOpener(const BaseWidget* opener);
/// Hides the holders of the menus of `menu`'s level among the visible descendants of `widget`,
/// unless they are torn off.
void HideMenuWorker(BaseWidget* widget, TextMenu* menu);
/// Marks a line that opens a sub-menu with an arrow kept at its right edge; the line and the
/// arrow stop answering left presses and releases.
void AddSubmenuArrow(TextWidget* line);
