/// `BaseWidget`: one element of the application's own interface. Widgets form trees of owned
/// children under the roots of `Widgets::ActiveWidgets`; what a widget does is the list of
/// callbacks it answers events with (`wpcallback`, event ids `EV_*`). Destroyed widgets are
/// only marked dead and freed by the next `GlobalProcessWidgets`, never during a callback run.
///
///     BaseWidget* w = new BaseWidget;
///     w->AddCallback(EV_LBUTTONDOWN, new wpcallback<Panel>(panel, &Panel::OnClick), true);
///     parent->AddSubWidget(w);
///
/// Main thread only.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/WBaseCallback.h"
#include "ClassEngine/reflection/_str.h"
#include "ClassEngine/reflection/std_OnePoolType.h"
#include "ClassEngine/reflection/wpcallback.h"

#include <new>
#include <type_traits>

// Event ids of widget callbacks; the pointer and key ids are also the input message codes.
constexpr unsigned EV_KEYDOWN = 100;
constexpr unsigned EV_DRAW = 101;
constexpr unsigned EV_LBUTTONDOWN = 102;
constexpr unsigned EV_MOUSEMOVE = 103;
constexpr unsigned EV_LBUTTONUP = 104;
constexpr unsigned EV_RBUTTONDOWN = 105;
constexpr unsigned EV_MBUTTONDOWN = 106;
constexpr unsigned EV_RBUTTONUP = 107;
constexpr unsigned EV_LBUTTONDBLCLK = 108;
constexpr unsigned EV_MBUTTONUP = 111;
constexpr unsigned EV_RBUTTONDBLCLK = 112;
constexpr unsigned EV_MBUTTONDBLCLK = 113;
constexpr unsigned EV_KEYUP = 114;
constexpr unsigned EV_MOUSEWHEEL = 522;
constexpr unsigned EV_VALUE_CHANGED = 0x12340001;
constexpr unsigned EV_DRAW_HOVER = 0x12340002;
constexpr unsigned EV_RESIZED = 0x12340003;
constexpr unsigned EV_PROP_RCLICK = 0x12340004;
constexpr unsigned EV_MOVE_START = 0x12340005;
constexpr unsigned EV_MOVE_END = 0x12340006;
constexpr unsigned EV_CLOSE = 0x12340007;
constexpr unsigned EV_DROP_WIDGET = 0x12340008;
constexpr unsigned EV_DROP_FILE = 0x12340009;

class FrameWidget;
class TextMenu;
class VScroller;

class BaseWidget : public BaseClass {
public:
    BaseWidget();
    ~BaseWidget() override;
    BaseWidget(const BaseWidget&) = delete;
    BaseWidget& operator=(const BaseWidget&) = delete;

    REFLECTION_NAME(BaseWidget)
    REFLECTION_STORAGE(BaseWidget)
    /// Widgets register no members; this re-links the members a subclass registered.
    void RegisterMembers() override;
    /// Puts every field back to its default.
    void reset_class(void* data) override;

    /// The widget that is to move when a drag of this one starts at (x, y): itself here.
    virtual BaseWidget* OnStartMove(int x, int y);
    /// Called when a move of this widget ended; nothing here.
    virtual void OnEndMove();

    /// Sets every field to its default (also run by the constructor).
    void Init();

    // Tree.
    void AddSubWidget(BaseWidget* child);
    /// Takes the widget out of its parent's children without deleting it; false (logged) when
    /// it has no parent widget or is not among its children.
    bool RemoveFromParent();
    /// The widget owning the child list this one is in; null for roots and free widgets.
    BaseWidget* GetParentWidget();
    /// The first live child named `name` (searching each child's subtree right after it when
    /// `recursive`); null when none or for a null name.
    BaseWidget* Find(const char* name, bool recursive);

    // Callbacks. The widget owns every callback added.
    /// Replaces (frees) callbacks of that event with the same target and, unless `ignoreArgs`,
    /// the same five arguments, then appends `callback`. A null callback only removes.
    void AddCallback(unsigned event, WBaseCallback* callback, bool ignoreArgs);
    /// The same, inserting at the front.
    void AddFirstCallback(unsigned event, WBaseCallback* callback, bool ignoreArgs);
    /// `AddCallback`, the callback running only while `dependsOn` is a child of the widget.
    void AddDependentCallback(BaseWidget* dependsOn, unsigned event, WBaseCallback* callback, bool ignoreArgs);
    void KillCallback(unsigned event);
    /// Runs the callbacks of the event in order; true when one reported it handled. Stops at
    /// the first handling callback marked StopWhenHandled, and (false) when a deletion pass ran.
    bool CallCallbacks(unsigned event);

    // Current widget: the widget whose callbacks run. One saved slot, not a stack.
    void PushCurrentWidget();
    static void PopCurrentWidget();

    // Lifetime.
    /// Marks the widget and its subtree dead and invisible and clears every registered
    /// variable pointing to it; the memory is freed by the next deletion pass.
    void Destroy();
    void DestroySubWidgets();
    /// Registers a pointer variable that is cleared when its widget dies (once per address).
    template <class W>
    static void AddImportantWidget(W** variable) {
        static_assert(std::is_base_of_v<BaseWidget, W>, "widget pointer variables only");
        RegisterImportant(reinterpret_cast<BaseWidget**>(variable));
    }

    // Layout, moving, resizing and permanent windows.
    void _setup_positions();
    void SetPositions();
    /// Top-left and bottom-right corners of the widget's extent.
    void CalcBoundary(float& x0, float& y0, float& x1, float& y1);
    /// Top-left corner and size of the box around the visible counted children; with none,
    /// (10000, 10000) and (-20000, -20000).
    void CalcActiveBoundary(float& x, float& y, float& width, float& height);
    void AllowMotion(BaseWidget* target, bool replaceClick);
    void MoveOnTop();
    void AllowResize(int minWidth, int maxWidth, int minHeight, int maxHeight);
    void AllowPermanentTopmost(int offset, int y, bool collapsible);
    void StoreParams();
    bool _tmp_StartMove(BaseWidget* target);
    bool _tmp_AssignMotion(BaseWidget* target);
    bool _tmp_StartResize(BaseWidget* window);
    bool _tmp_AssignResize(BaseWidget* window);
    bool _tmp_ClickPermanentTopmost(BaseWidget* window);
    bool _tmp_DrawPermanentTopmost(BaseWidget* window, int offset, int y);
    bool _tmp_ClickClose(BaseWidget* window);
    // Small drawing callbacks used by the windows above.
    /// Width = the parent widget's width + d.
    bool _tmp_AssignSizeX(int ignored, int d);
    /// Height = the parent widget's height + d.
    bool _tmp_AssignSizeY(int ignored, int d);
    /// While hovered, a light fill inside the widget.
    bool _tmp_DrawWhiteRect();
    /// Children from `first` on are visible only while the window is pinned; an unpinned
    /// window collapses to a height of 4 (its height kept in MarginBottom).
    bool _tmp_TestEnshort(int first);
    /// Draws cell `cell` of a horizontal strip of `cells` icons (the image file `path`) over
    /// the widget in its colour.
    bool _tmp_DrawIcon(const char* path, int cell, int cells);

    // Pop-ups: a widget shown at the mouse by a key, hidden again once the pointer left it.
    /// Shows this widget at the mouse when `key` is pressed over `host` with exactly these
    /// modifier states.
    void AssignPopup(BaseWidget* host, int key, bool shift, bool ctrl, bool alt);
    bool _tmp_AssignPopup(int key, bool shift, bool ctrl, bool alt);
    /// Drawing callbacks of a pop-up (the current widget) bound to its owner: hide it a while
    /// after the pointer left the owner and the opener.
    bool HideSubmenu(BaseWidget* opener);
    bool HideSubmenuDeep(BaseWidget* opener);
    /// The same with the pointer test made on the pop-up itself.
    bool HideSubmenuSimple(BaseWidget* opener);
    /// Click callback: hides the clicked pop-up unless it is pinned.
    bool CloseOnClick();
    /// Keeps the current widget at the right edge of `widget`.
    bool _tmp_AlignSub(BaseWidget* widget);

    // Scrolling.
    /// Attaches a slim vertical scroller to this container; a non-empty name remembers its
    /// position for the run.
    VScroller* AssignScroller(const char* name);
    bool _tmp_AssignScrollParams(VScroller* scroller);
    bool _tmp_ChangeScrollParams(VScroller* scroller);

    // Property panels and highlight helpers.
    /// Creates this widget's right-click panel ("PROPPANEL") and returns it.
    FrameWidget* AssignPropPanel(bool autoSize);
    /// Called on a panel: adds a line with the text as given (an empty text is a separator).
    FrameWidget* AddPropPanelElement(const char* text, const char* hint, bool named);
    /// The same with the localised text of the id.
    FrameWidget* AddLine(const char* id, const char* hint, bool named);
    /// Attaches a sub-menu to the panel line and returns it for the caller to fill.
    TextMenu* AddPropPanelSubmenu(FrameWidget* line);
    bool _tmp_PropRClick(FrameWidget* panel);
    bool _tmp_AssignSize();
    /// Adds a close box of size x size at the top right and restores the remembered placement.
    void AddCloseHighlight(int size);
    void AssignMouseHighlight(unsigned hoverColor, unsigned normalColor);
    bool _tmp_Highlight(bool rightAlign, int size);
    bool _tmp_ColorHighlight(unsigned hoverColor, unsigned normalColor);
    bool _tmp_PrpPanelDraw();

    // Docking.
    /// The dock space that directly holds `panel`, searched depth first below this widget
    /// (children from last to first, descendants before own children); null when none.
    BaseWidget* FindHeader(BaseWidget* panel);
    /// True when an ancestor (not the widget itself) is a dock space.
    bool CheckIfInDock();
    /// The widget itself when it is a dockable panel, else its nearest such ancestor, else null.
    BaseWidget* CheckIfInDockableHeader();
    /// Gives a page a property button and its pop-up; returns the pop-up.
    FrameWidget* AssignDockPropPanel();
    /// Drawing callback of the property button: 16 x 16 at the parent's top right.
    bool _tmp_PlaceDockProp();
    /// Drawing callback of a "DOCKBASE" window: its dock spaces fill it less the margins; a
    /// window without one destroys itself.
    bool _tmp_AssignChildDockSize(int mx, int my);

    // Drawing and input helpers.
    void _draw();
    void _drawTopmost();
    /// Stores the localised text of the id as the hint; null or "" clears it.
    void SetHint(const char* textId);
    bool skip_lclick();
    bool skip_rclick();
    void SkipMouseClicks();

    // Fields, in record order.
    _str Name;
    ClassArray<BaseWidget> SubWidgets;
    bool Dead;
    bool Visible : 1, Flag1 : 1, ClipChildren : 1, MouseOver : 1, Focused : 1, CatchAll : 1, HoverBarrier : 1,
        LButtonDown : 1;
    bool KeepColor : 1, Unclipped : 1;
    int LastOverTime;
    int LastOutTime;
    int CursorZoneHeight;
    int PoolSize;
    float X, Y, Width, Height;
    float MarginLeft, MarginRight, MarginTop, MarginBottom;
    bool AutoWidth : 1, AutoHeight : 1, Modal : 1, Topmost : 1, Pinned : 1, KeepOpen : 1, HotkeyShift : 1,
        HotkeyAlt : 1;
    bool HotkeyCtrl : 1, NotCounted : 1, Resizable : 1, DockDragging : 1;
    unsigned Hotkey;
    int MinWidth, MaxWidth, MinHeight, MaxHeight;
    int Cursor;
    float ScreenX, ScreenY;
    unsigned Color;
    _str Hint;
    bool Floating;
    float FloatX, FloatY;
    BaseClass* DragRecord = nullptr;
    DynArray<WBaseCallback*, 15> Callbacks;

    static BaseWidget* CurrentWidget;
    static DynArray<BaseWidget**, 15> ImportantWidgets;
    static BaseWidget* DroppedWidget;

    /// Pool blocks: a widget whose `PoolSize` equals a pool's block size goes back to it.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;
    /// Construction in a block the caller took from a pool (and recorded in `PoolSize`).
    static void* operator new(std::size_t, void* block) noexcept { return block; }
    /// The pool request, for code that asks every class for its block in the nothrow form.
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return operator new(size); }
    static void operator delete(void* block, const std::nothrow_t&) noexcept { operator delete(block); }

private:
    // The pool size of the widget whose destructor ran last, read by `operator delete`, which
    // can no longer read the destroyed object.
    static int DeletedPoolSize;

    static void RegisterImportant(BaseWidget** variable);
    void ClearImportantVariables();
    void InsertCallback(unsigned event, WBaseCallback* callback, bool ignoreArgs, bool atFront);
    bool IsPointerOutside();
};

/// The saved value of `PushCurrentWidget`.
extern BaseWidget* CurrW;
/// Deletion of dead widgets waits while set (a callback run is under way).
extern bool LockWidgetsDestroy;
/// Some widget was destroyed since the last deletion pass.
extern bool HaveBadWidgets;
/// Set while a deletion pass runs, and until the next `GlobalProcessWidgets`.
extern bool BadWidgetsState;

/// Pools of fixed-size blocks (256 per chunk) for text widgets, frame widgets and callbacks.
extern std_OnePoolType TextWidget_Pool;
extern std_OnePoolType FrameWidget_Pool;
/// Set the block size of their pool on the first call only.
void InitTWPool(int blockSize);
void InitFWPool(int blockSize);
/// Gives back unused chunks of the three pools and of the class engine's global pool.
void CleanupInterfacePools();
/// The per-frame deletion pass: deletes the dead widgets (unless a callback run is under way),
/// then clears `BadWidgetsState`.
void GlobalProcessWidgets();
/// Appends the widget statistics block under `label` to "Log2.txt".
void PrintStat(const char* label);
/// Installs what the layers below read of the widget system (current widget, keys, texts,
/// hotkeys of widgets); safe to call again.
void InstallWidgetHooks();

// Moving and resizing state.
extern BaseWidget* MovingRoot;
extern bool MoveStarted;
extern int FirstMoveClick[2];
extern BaseWidget* ReszRoot;
extern int ReszMask;
extern int FirstReszClick[2];
extern int ReszBorder;
/// Cursor kinds by resize mask.
extern const int cur_st[8];
/// Clears the move and resize roots.
void CloseSW_Globals();
