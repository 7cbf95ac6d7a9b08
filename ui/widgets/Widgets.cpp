/*
 * Turns input messages into callbacks on the widget trees and keeps the static input state that
 * the drawing pass reads. A pointer message refreshes the position, collects the widgets under it
 * back to front, and offers the message from the last entry to the first until one handles it;
 * collecting also sets the hover flags, the hint and the cursor. Key messages go instead to the
 * visible widgets, focused ones first. A visible modal widget narrows both kinds of list to its
 * own subtree. The lists hold bare pointers, so message dispatch stops as soon as
 * `BadWidgetsState` is set.
 */
#include "ui/widgets/Widgets.h"

#include "framework/platform/KeyState.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cTimer.h"
#include "framework/render/CursorPos.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/PopupEscape.h"
#include "ui/widgets/PopupLayer.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"

#include <cstdio>
#include <cstring>

ClassArray<BaseWidget> Widgets::ActiveWidgets;
int Widgets::MouseX = 0, Widgets::MouseY = 0, Widgets::PMouseX = 0, Widgets::PMouseY = 0;
bool Widgets::lPressed = false, Widgets::rPressed = false, Widgets::mPressed = false;
bool Widgets::DontKillLP = false;
int Widgets::lastKey = 0, Widgets::lastWheel = 0;
int Widgets::CurrentTime = 0, Widgets::LastLMBTime = 0;
int Widgets::LastRmbX = 0, Widgets::LastRmbY = 0;
bool Widgets::SomethingDropped = false;
_str Widgets::LastDroppedFile;
WidgetPaint::Rect Widgets::MoveLimitations{0, 0, 10000, 10000};
_str Widgets::CurrentHint;
bool Widgets::LocalHint = false;
DynArray<WidgetPaint::Rect, 15> FrameRects;
int WCursor = 0;

namespace {

using List = DynArray<BaseWidget*, 15>;

// The wheel does not count as a pointer message: it has its own branch in
// `ProcessWindowsMessages`, which works with the last known position instead of reading a new one.
bool IsPointerMessage(unsigned m) {
    switch (m) {
        case EV_LBUTTONDOWN: case EV_MOUSEMOVE: case EV_LBUTTONUP: case EV_RBUTTONDOWN: case EV_MBUTTONDOWN:
        case EV_RBUTTONUP: case EV_LBUTTONDBLCLK: case EV_MBUTTONUP: case EV_RBUTTONDBLCLK: case EV_MBUTTONDBLCLK:
            return true;
        default:
            return false;
    }
}

// A parent goes in before its children, so a walk from the end meets the children first. An
// invisible widget hides its whole subtree, whatever the flags of the children say.
void AppendVisible(BaseWidget* w, List& list) {
    if (w == nullptr || !w->Visible) return;
    list.Add(w);
    for (int i = 0; i < w->SubWidgets.NValues; i++) AppendVisible(w->SubWidgets[i], list);
}

// Runs the callbacks of the message on the entries from last to first; true when one handled it
// or a deletion pass ran.
bool OfferBackToFront(List& list, unsigned message, bool focusedOnly) {
    for (int i = list.NValues - 1; i >= 0; i--) {
        BaseWidget* w = list[i];
        if (focusedOnly && !w->Focused) continue;
        // The state is tested before the next entry is read, because a deletion during the
        // callback can leave dangling pointers in the list.
        if (w->CallCallbacks(message) || BadWidgetsState) return true;
    }
    return false;
}

// The passes of the hit list, in the order the frame is drawn: the ordinary widgets (0), the
// Topmost layer without the pop-ups (1), the pop-ups (3). Passes 1 and 3 walk the trees without
// listing until they enter their layer, whose subtrees are then listed whole: by pass 2, which
// leaves the pop-ups inside a Topmost window to pass 3, or by pass 4, which lists everything.
enum HitPassKind { kOrdinary = 0, kTopmostLayer = 1, kListTopmost = 2, kPopupLayer = 3, kListPopup = 4 };

void HitPass(BaseWidget* w, int x, int y, List& list, int pass) {
    if (w == nullptr) return;
    // The layer is settled before visibility and position. The ordinary pass stops at a Topmost
    // widget together with its subtree; the later passes switch to their listing mode here, and
    // the children inherit that mode through the recursion.
    if (w->Topmost) {
        const bool popup = IsPopup(*w);
        if (pass == kOrdinary) return;
        if (pass == kTopmostLayer) {
            if (popup) return;
            pass = kListTopmost;
        } else if (pass == kListTopmost && popup) {
            return;
        } else if (pass == kPopupLayer && popup) {
            pass = kListPopup;
        }
    }
    if (!w->Visible) return;
    // The right and bottom edges are exclusive, so neighbours never share a pixel: with `ScreenX`
    // 100 and `Width` 50 the hits are 100 to 149. A `CatchAll` widget is hit wherever the pointer
    // is.
    const bool hit = (w->ScreenX <= x && x < w->ScreenX + w->Width && w->ScreenY <= y && y < w->ScreenY + w->Height) ||
                     w->CatchAll;
    if (hit) {
        if (pass != kTopmostLayer && pass != kPopupLayer) list.Add(w);
        // The walking passes set the flag too, although they list nothing. With a null widget the
        // flags are cleared before each pass, so after the last one only the marks made by its own
        // walk remain.
        w->MouseOver = true;
        w->LastOverTime = Widgets::CurrentTime;
        for (int i = 0; i < w->SubWidgets.NValues; i++) HitPass(w->SubWidgets[i], x, y, list, pass);
        return;
    }
    // A miss does not end the search, as children may lie outside their parent. `MouseOver` is
    // left alone here; a stale flag goes away only through `ClearMouseOver`.
    w->LastOutTime = Widgets::CurrentTime;
    for (int i = 0; i < w->SubWidgets.NValues; i++) {
        BaseWidget* c = w->SubWidgets[i];
        if (c == nullptr) continue;
        // Clipping cuts off the search only in the ordinary pass. The layer passes still descend,
        // so a pop-up owned by a clipped widget is found outside its bounds.
        if (pass == kOrdinary && w->ClipChildren && !c->CatchAll && !c->Unclipped) continue;
        HitPass(c, x, y, list, pass);
    }
}

} // namespace

comms::cVec2 Widgets::PointerPosition() {
    if (WidgetInputHooks::PointerPosition) return WidgetInputHooks::PointerPosition();
    if (CursorHooks::GetMousePosition) return CursorHooks::GetMousePosition();
    return comms::cVec2(0, 0);
}

int Widgets::ClockMs() {
    if (WidgetInputHooks::ClockMs) return WidgetInputHooks::ClockMs();
    return static_cast<int>(comms::cTimer::GetTimeMs());
}

// The order of adding matters: later roots are drawn over earlier ones within a layer and are
// offered messages before them.
void Widgets::AddActiveWidget(BaseWidget* root) {
    if (root != nullptr) ActiveWidgets.Add(root);
}

void Widgets::CreateWidgetsList(BaseWidget* widget, List& list) {
    if (widget != nullptr) {
        AppendVisible(widget, list);
        return;
    }
    BaseWidget* modal = GetModalWidget(nullptr);
    if (modal != nullptr && modal->Visible) {
        AppendVisible(modal, list);
        return;
    }
    for (int i = 0; i < ActiveWidgets.NValues; i++) AppendVisible(ActiveWidgets[i], list);
}

// Only direct children of a root are examined, so a modal widget nested deeper is not found. A
// modal child takes precedence over its own root being modal, and a later root replaces an earlier
// find.
BaseWidget* Widgets::GetModalWidget(BaseWidget* widget) {
    if (widget != nullptr) {
        for (int i = 0; i < widget->SubWidgets.NValues; i++) {
            BaseWidget* c = widget->SubWidgets[i];
            if (c != nullptr && c->Visible && c->Modal) return c;
        }
        return nullptr;
    }
    BaseWidget* found = nullptr;
    for (int i = 0; i < ActiveWidgets.NValues; i++) {
        BaseWidget* root = ActiveWidgets[i];
        if (root == nullptr || !root->Visible) continue;
        if (BaseWidget* modal = GetModalWidget(root)) found = modal;
        else if (root->Modal) found = root;
    }
    return found;
}

void Widgets::ClearMouseOver(BaseWidget* widget) {
    if (widget == nullptr) {
        for (int i = 0; i < ActiveWidgets.NValues; i++) {
            if (ActiveWidgets[i] != nullptr) ClearMouseOver(ActiveWidgets[i]);
        }
        return;
    }
    widget->MouseOver = false;
    for (int i = 0; i < widget->SubWidgets.NValues; i++) {
        BaseWidget* c = widget->SubWidgets[i];
        if (c == nullptr) continue;
        // An invisible child loses its own flag, but its subtree is not entered.
        if (c->Visible) ClearMouseOver(c);
        else c->MouseOver = false;
    }
}

// No geometry is tested here: the answer is as old as the hit test that last set the flags.
bool CheckMouseOver(BaseWidget* widget) {
    if (widget == nullptr || !widget->Visible || widget->NotCounted) return false;
    if (widget->MouseOver) return true;
    for (int i = 0; i < widget->SubWidgets.NValues; i++) {
        if (CheckMouseOver(widget->SubWidgets[i])) return true;
    }
    return false;
}

void SetCurrentCursor(int kind) {
    if (kind >= 0 && kind <= 10) WCursor = Cursors[kind];
    else if (kind == -2) WCursor = 11;
}

// Only the lowest byte, the first colour component, decides: 0xFF00007F is dark, 0xFF000080 is
// not.
bool IsDark() { return (WidgetOptionsHooks::FontColor & 0xFF) < 128; }

// The three passes append to one list, so the layers follow each other as they are drawn and the
// last entry is the frontmost.
void Widgets::CreateWidgetsListUnderPoint(BaseWidget* widget, int x, int y, List& list) {
    CreateWidgetsListUnderPoint(widget, x, y, list, kOrdinary);
    CreateWidgetsListUnderPoint(widget, x, y, list, kTopmostLayer);
    CreateWidgetsListUnderPoint(widget, x, y, list, kPopupLayer);
    int kind = 0;
    // While `ReszMask` is set it alone chooses the shape, whatever lies under the pointer. The
    // first hit test that finds key 1 up clears the mask.
    if (ReszMask != 0) {
        if (_KEY(1)) {
            kind = cur_st[ReszMask & 7];
        } else {
            ReszMask = 0;
            kind = cur_st[0];
        }
    } else {
        // The walk runs to the front, so the frontmost widget with an opinion wins; -1 means none.
        // With a zone height of 20 a widget at `ScreenY` 100 sets its shape only for y from 100 to
        // 120.
        for (int i = 0; i < list.NValues; i++) {
            BaseWidget* w = list[i];
            if (w->Cursor == -1) continue;
            const bool inZone = w->CursorZoneHeight <= 0 ||
                                (w->ScreenX <= x && x <= w->ScreenX + w->Width && w->ScreenY <= y &&
                                 y <= w->ScreenY + w->CursorZoneHeight);
            if (inZone) kind = w->Cursor;
        }
    }
    SetCurrentCursor(kind);
}

// With a widget given, only its subtree is tested, and the hover flags are not cleared first nor
// the hint chosen. With null, the hint is chosen after each pass from the list so far, so the
// choice after the pop-up pass is the one that stands.
void Widgets::CreateWidgetsListUnderPoint(BaseWidget* widget, int x, int y, List& list, int pass) {
    if (widget != nullptr) {
        HitPass(widget, x, y, list, pass);
        return;
    }
    ClearMouseOver(nullptr);
    BaseWidget* modal = GetModalWidget(nullptr);
    if (modal != nullptr) {
        HitPass(modal, x, y, list, pass);
    } else {
        for (int i = 0; i < ActiveWidgets.NValues; i++) HitPass(ActiveWidgets[i], x, y, list, pass);
    }
    ChooseHint(list);
}

namespace {

// Whether a pointer message came since the pointer was last forgotten.
bool s_PointerSeen = false;
// Drawings to come before the hint is chosen again: the one that rebuilds the widgets under the
// pointer, then the one that lays them out; 0 when none is asked for.
int s_HintPending = 0;

} // namespace

void Widgets::RechooseHint() { s_HintPending = s_PointerSeen ? 2 : 0; }

// Runs in each `DrawWidgets` once the positions are set. After a request the counter goes from 2
// to 1 in one drawing and to 0 in the next, which chooses; drawings with a button held do not
// count.
void Widgets::ChoosePendingHint() {
    // A held button keeps the widgets it pressed; the choice waits for a resting pointer.
    if (s_HintPending == 0 || lPressed || rPressed || mPressed) return;
    if (--s_HintPending > 0) return;
    // The list itself is dropped; the call is made for the hover flags, the hint and the cursor it
    // sets.
    List list;
    CreateWidgetsListUnderPoint(nullptr, MouseX, MouseY, list);
}

void Widgets::ChooseHint(List& list) {
    CurrentHint.Assign("");
    if (!WidgetOptionsHooks::ShowHints || list.NValues == 0) return;
    bool barrierDone = false;
    for (int i = list.NValues - 1; i >= 0; i--) {
        BaseWidget* w = list[i];
        // The frontmost barrier takes the hover from the entries behind it and dates their last
        // hover 10 seconds back, so timing based on `LastOverTime` sees them as long left.
        if (!barrierDone && w->HoverBarrier) {
            barrierDone = true;
            for (int k = 0; k < i; k++) {
                list[k]->MouseOver = false;
                list[k]->LastOverTime -= 10000;
            }
        }
        if (w->Hint.GetLength() == 0) continue;
        CurrentHint.Assign(w->Hint.GetText());
        // A hint shorter than 3 is blanked, yet it still ends the search, so hints of widgets
        // further back do not show through.
        if (CurrentHint.GetLength() < 3) CurrentHint.Assign("");
        // True selects the tooltip at the pointer, false the bottom bar. In a viewport 1024 wide
        // the widget must be narrower than 974.
        LocalHint = WidgetPaint::GetViewPort().width - 50 > w->Width && w->Hint.GetLength() <= 599 && !w->Topmost;
        const char* name = w->Name.GetText();
        // After the `$` the name is a command: `$Undo` asks for the hotkey of `Undo`.
        if (name[0] == '$') {
            char hotkey[128] = {};
            if (WidgetOptionsHooks::CommandHotkey &&
                WidgetOptionsHooks::CommandHotkey(name + 1, false, hotkey, sizeof(hotkey))) {
                CurrentHint.Add("\n");
                CurrentHint.Add(TextManager::GetText("HOTKEY"));
                CurrentHint.Add(": ");
                CurrentHint.Add(hotkey);
                CurrentHint.Add("  ");
                CurrentHint.Add(TextManager::GetText("DEL_HOTKEY"));
            } else {
                CurrentHint.Add("\n");
                CurrentHint.Add(TextManager::GetText("DEF_HOTKEY"));
            }
        }
        return;
    }
}

bool Widgets::ProcessWindowsMessages(tagMSG* msg) {
    if (msg == nullptr) return false;
    const unsigned m = msg->message;
    CurrentTime = ClockMs();
    // While the left button is held any message moves this time on, so it tells when the button
    // was last known to be down.
    if (lPressed) LastLMBTime = CurrentTime;
    if (m == EV_LBUTTONDOWN) {
        lPressed = true;
        LastLMBTime = CurrentTime;
    }
    if (m == EV_KEYDOWN && WidgetOptionsHooks::NaviProcess && WidgetOptionsHooks::NaviProcess(msg->param)) return true;
    if (m == EV_LBUTTONUP && WidgetInterfaceHooks::CurNavyMode && WidgetInterfaceHooks::CurNavyMode() != 0) {
        return true;
    }
    if (IsPointerMessage(m)) {
        s_PointerSeen = true;
        const comms::cVec2 p = PointerPosition();
        // The old position is kept before the new one is read, so callbacks can take the
        // difference as the movement.
        PMouseX = MouseX;
        PMouseY = MouseY;
        MouseX = static_cast<int>(p.x);
        MouseY = static_cast<int>(p.y);
        if (m == EV_RBUTTONDOWN) {
            LastRmbX = MouseX;
            LastRmbY = MouseY;
        }
        List list;
        CreateWidgetsListUnderPoint(nullptr, MouseX, MouseY, list);
        // The button flags change before the callbacks run: on a release they already see the
        // button as up.
        if (m == EV_LBUTTONUP) lPressed = false;
        if (m == EV_RBUTTONDOWN) rPressed = true;
        if (m == EV_RBUTTONUP) rPressed = false;
        if (m == EV_MBUTTONDOWN) mPressed = true;
        if (m == EV_MBUTTONUP) mPressed = false;
        for (int i = list.NValues - 1; i >= 0; i--) {
            BaseWidget* w = list[i];
            // The press marks widgets from the front up to the one that handles it. A release is
            // offered only to marked ones, so letting go over a widget that was not pressed does
            // not reach it.
            if (m == EV_LBUTTONDOWN) w->LButtonDown = true;
            if (m == EV_LBUTTONUP && !w->LButtonDown) continue;
            if (w->CallCallbacks(m) || BadWidgetsState) return true;
        }
        // Presses and moves that no widget handled go on as 1, 2, 4 or 0. Releases and double
        // clicks keep the initial value and are not passed on.
        unsigned button = 0xFFFFFFFF;
        if (m == EV_LBUTTONDOWN) button = 1;
        else if (m == EV_RBUTTONDOWN) button = 2;
        else if (m == EV_MBUTTONDOWN) button = 4;
        else if (m == EV_MOUSEMOVE) button = 0;
        if (button != 0xFFFFFFFF && WidgetOptionsHooks::NaviProcess && WidgetOptionsHooks::NaviProcess(button) &&
            m == EV_LBUTTONDOWN) {
            // Taking the press here also drops the held state, so later moves do not look like a
            // drag on the interface.
            lPressed = false;
            return true;
        }
        return false;
    }
    if (m == EV_MOUSEWHEEL) {
        // The widgets see this notch alone; what none of them took stays for the frame step,
        // which reads the wheel once a frame, so a frame slower than the wheel loses no notch.
        const int untaken = lastWheel;
        // The cast restores the sign: a parameter of 0xFF880000 gives 0xFF88, which is -120.
        lastWheel = static_cast<short>(msg->param >> 16);
        List list;
        CreateWidgetsListUnderPoint(nullptr, MouseX, MouseY, list);
        const bool handled = OfferBackToFront(list, m, false);
        lastWheel += untaken;
        return handled;
    }
    if (m == EV_KEYDOWN || m == EV_KEYUP) {
        lastKey = static_cast<int>(msg->param);
        // Escape closes an open pop-up or menu first; only with none open does it reach the rest.
        if (m == EV_KEYDOWN && lastKey == 27 && !ModalBoxShown() && CloseOpenPopups()) return true;
        // While a modal message box asks its question the keys are its own: a tool under it must
        // neither eat the Enter or Escape that answers it nor act on the scene the box is about.
        if (m == EV_KEYDOWN && !ModalBoxShown() && WidgetToolHooks::OnKeyDown &&
            WidgetToolHooks::OnKeyDown(lastKey)) {
            return true;
        }
        // Built only after the pop-ups and the tool had their turn, so it reflects what they
        // changed in the trees.
        List list;
        CreateWidgetsList(nullptr, list);
        // A focused widget that declines the key is offered it again in the second round, along
        // with the rest.
        if (OfferBackToFront(list, m, true)) return true;
        return OfferBackToFront(list, m, false);
    }
    return false;
}

void Widgets::ForgetPointer() {
    MouseX = MouseY = PMouseX = PMouseY = 0;
    LastRmbX = LastRmbY = 0;
    lPressed = rPressed = mPressed = false;
    CurrentHint.Assign("");
    s_PointerSeen = false;
    s_HintPending = 0;
    LocalHint = false;
}

bool Widgets::OnDrop(BaseWidget* widget) {
    // The callbacks receive only the message code, so the widget is handed over through this
    // field. It is reset when no one takes the drop and stays set after a success.
    BaseWidget::DroppedWidget = widget;
    List list;
    CreateWidgetsListUnderPoint(nullptr, MouseX, MouseY, list);
    bool result = false;
    for (int i = 0; i < list.NValues; i++) {
        result = list[i]->CallCallbacks(EV_DROP_WIDGET);
        if (result) return true;
    }
    BaseWidget::DroppedWidget = nullptr;
    return result;
}

// Only records the drop for a later reader; a second drop before that replaces the path. Current
// and previous position are made equal, so the jump to the drop point does not read as movement.
void Widgets_OnDropFile(const char* path) {
    comms::cInput::Acquire();
    const comms::cVec2 p = Widgets::PointerPosition();
    Widgets::MouseX = Widgets::PMouseX = static_cast<int>(p.x);
    Widgets::MouseY = Widgets::PMouseY = static_cast<int>(p.y);
    Widgets::LastDroppedFile.Assign(path != nullptr ? path : "");
    Widgets::SomethingDropped = true;
}
