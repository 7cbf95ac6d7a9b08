/// `Widgets`: the static side of the widget system: the root list, the pointer, button and key
/// state the interface and the tools read, the dispatch of input messages to the widgets under
/// the pointer or with the focus, hover state, hints and cursor, drops, and the per-frame
/// drawing pass. Main thread only.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/_str.h"
#include "framework/core/cVec2.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/ScrollParam.h"
#include "ui/widgets/WidgetPaint.h"

#include <cstdint>

/// One input message: a message code (an `EV_*` pointer or key id) and its parameter (the
/// virtual key of key messages; the wheel delta in the signed upper half for `EV_MOUSEWHEEL`).
struct tagMSG {
    void* hwnd = nullptr;
    unsigned message = 0;
    unsigned param = 0;
};

/// Input sources the dispatch reads; tests fix them.
struct WidgetInputHooks {
    /// Pointer position in window pixels, y down (default: the platform's mouse position).
    static inline comms::cVec2 (*PointerPosition)() = nullptr;
    /// Application clock in milliseconds (default: the framework timer).
    static inline int (*ClockMs)() = nullptr;
    /// Whether the button press being reported is a double click (default: the platform input).
    static inline bool (*IsDoubleClick)() = nullptr;
};

class Widgets {
public:
    static ClassArray<BaseWidget> ActiveWidgets;

    static int MouseX, MouseY, PMouseX, PMouseY;
    static bool lPressed, rPressed, mPressed;
    static bool DontKillLP;
    static int lastKey, lastWheel;
    static int CurrentTime, LastLMBTime;
    static int LastRmbX, LastRmbY;
    static bool SomethingDropped;
    static _str LastDroppedFile;
    static WidgetPaint::Rect MoveLimitations;
    static _str CurrentHint;
    static bool LocalHint;
    /// Ms the pointer must rest on an opener before its menu opens, and after which a menu the
    /// pointer has left closes.
    static int ShowSubmTime, HideSubmTime;
    /// Scroll positions remembered by scroller name for the run.
    static ClassArray<ScrollParam> Scrollers;
    /// The remembered position of that name, created at 0 and 0 when missing.
    static ScrollParam* GetScroller(const char* name);

    // Tree.
    static void AddActiveWidget(BaseWidget* root);
    /// Marks a root dead and invisible; it is deleted by the next pass some `Destroy` triggers.
    static void RemoveActiveWidget(BaseWidget* widget);
    /// Appends the widget and its visible descendants in pre-order; for null, the visible modal
    /// widget's subtree if there is one, else every root.
    static void CreateWidgetsList(BaseWidget* widget, DynArray<BaseWidget*, 15>& list);
    /// The first visible modal child of `widget`; for null, the last modal widget among the roots.
    static BaseWidget* GetModalWidget(BaseWidget* widget);
    static void DestroyDeadWidgets();

    // Input.
    /// True when the widgets consumed the message.
    static bool ProcessWindowsMessages(tagMSG* msg);
    /// Lists the widgets under (x, y), back to front, sets hover state, the hint and the cursor.
    static void CreateWidgetsListUnderPoint(BaseWidget* widget, int x, int y, DynArray<BaseWidget*, 15>& list);
    static void CreateWidgetsListUnderPoint(BaseWidget* widget, int x, int y, DynArray<BaseWidget*, 15>& list,
                                            int pass);
    static void ClearMouseOver(BaseWidget* widget);
    /// Forgets where the pointer was, its held buttons and the hint it chose, as a window that has
    /// not seen the pointer yet knows them: the program's exit calls it, so a later start in the
    /// same process does not hover, hint or click at the last run's place.
    static void ForgetPointer();
    /// Delivers a dropped widget to the widgets under the pointer, front first; the last result.
    static bool OnDrop(BaseWidget* widget);
    /// Chooses `CurrentHint` from a list under the pointer.
    static void ChooseHint(DynArray<BaseWidget*, 15>& list);
    /// The widgets under a pointer at rest are being rebuilt (a room entered): a drawing with no
    /// button held, once they are rebuilt and laid out, chooses the hint again as a move of the
    /// pointer would; nothing while the pointer has not been seen.
    static void RechooseHint();

    // Drawing.
    static void DrawWidgets();

    /// Pointer position and clock as the dispatch reads them.
    static comms::cVec2 PointerPosition();
    static int ClockMs();

private:
    /// The choice `RechooseHint` asked for, with the widgets laid out.
    static void ChoosePendingHint();
};

/// Rectangles that a tooltip must not cover, filled while the frames draw.
extern DynArray<WidgetPaint::Rect, 15> FrameRects;
/// The framework cursor shape chosen by the last hit list.
extern int WCursor;

/// False when the widget is invisible or not counted; else whether it or a descendant is hovered.
bool CheckMouseOver(BaseWidget* widget);
/// Cursor kinds 0-10 select a shape of `Cursors`, -2 the hidden cursor; others keep it.
void SetCurrentCursor(int kind);
/// Whether the interface font colour is dark, choosing the "dark" texture set.
bool IsDark();
/// Moves `rect` out of `obstacle` the shortest way, preferring directions away from the middle.
void PushRectOf(const WidgetPaint::Rect& obstacle, WidgetPaint::Rect& rect);
/// Click handler of the bottom hint bar's close button.
bool CloseHintView();
/// A file was dropped on the window at the pointer.
void Widgets_OnDropFile(const char* path);
/// The hint text after the word replacements and hotkey placeholders, as it is shown.
void PrepareHintText(_str& hint);
