/*
 * Computes widget positions and sizes and lets the mouse move, resize, pin and close windows.
 * Layout goes down the tree for screen positions and comes back up with automatic sizes. Moving
 * and resizing are set up as callbacks: a press stores the window in MovingRoot or ReszRoot, mouse
 * moves seen by a very large catcher child apply the steps, and a release, or a move with the
 * button up, ends it. The roots, the last applied pointer position and the resize mask are
 * globals, so one move and one resize can be under way at a time. Placements are read and written
 * through WidgetOptionsHooks under the window's name.
 */
#include "framework/platform/KeyState.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/WidgetPaint.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cstring>
#include <new>

BaseWidget* MovingRoot = nullptr;
// Stays false after a press until the pointer has moved far enough, which keeps a plain click from
// counting as a move.
bool MoveStarted = false;
int FirstMoveClick[2] = {0, 0};
BaseWidget* ReszRoot = nullptr;
// Bits of the dragged edges: 1 left, 2 right, 4 bottom. There is no bit for the top edge.
int ReszMask = 0;
int FirstReszClick[2] = {0, 0};
int ReszBorder = 6;
// Left and bottom give mask 5 and cursor 4; right and bottom give 6 and 5. Mask 0 gives -1, the
// default cursor set by Init.
const int cur_st[8] = {-1, 2, 2, 2, 3, 4, 5, 3};

namespace {

// Catchers run from -kFar over 2 * kFar, and the boundary methods leave out children at least kFar
// wide, so catchers never enlarge a window's box.
constexpr float kFar = 10000;
const char* kPinStrip = "textures\\2knopki.tga";
const char* kCloseStrip = "textures\\smallwhiteicons.dds";

using Callback = wpcallback<BaseWidget>;

// Clamps a screen position so that the extent (x0, y0)-(x1, y1) stays inside the limits, which
// are widened by `widen` on every side.
void ClampToLimits(BaseWidget* w, float& sx, float& sy, float widen) {
    float x0, y0, x1, y1;
    w->CalcBoundary(x0, y0, x1, y1);
    const WidgetPaint::Rect& L = Widgets::MoveLimitations;
    const float minX = L.x - widen - x0, minY = L.y - widen - y0;
    const float maxX = L.width + 2 * widen - x1 + minX, maxY = L.height + 2 * widen - y1 + minY;
    // With limits 0 to 1000, an extent from 0 to 200 and no widening, sx is held between 0 and
    // 800. For an extent wider than the limits, say 1200, maxX is -200 and wins, which lines up
    // the right edges.
    sx = std::min(std::max(sx, minX), maxX);
    sy = std::min(std::max(sy, minY), maxY);
}

bool LeftHeld() { return _KEY(1); }

void WriteOptions() {
    if (WidgetOptionsHooks::Write) WidgetOptionsHooks::Write(true);
}

// Window records are never read back for names beginning with "!".
bool FindWindowRecord(const char* name, WindowPlacement& record) {
    if (name == nullptr || name[0] == 0 || name[0] == '!' || WidgetOptionsHooks::GetPos == nullptr) return false;
    return WidgetOptionsHooks::GetPos(name, record);
}

// Tests a strip along the top edge, as wide as the widget and CursorZoneHeight tall, borders
// included.
bool InBand(BaseWidget* w, int x, int y) {
    return w->ScreenX <= x && x <= w->ScreenX + w->Width && w->ScreenY <= y &&
           y <= w->ScreenY + w->CursorZoneHeight;
}

int ResizeMaskAt(BaseWidget* w, int px, int py) {
    int mask = 0;
    const float b = static_cast<float>(ReszBorder);
    // With ScreenX 100, Width 200 and a border of 6, x from 100 to 106 is the left edge and 294 to
    // 300 the right. Each test looks at its own axis only, so corners combine bits.
    if (w->ScreenX <= px && px <= w->ScreenX + b) mask |= 1;
    if (w->ScreenX + w->Width - b <= px && px <= w->ScreenX + w->Width) mask |= 2;
    if (w->ScreenY + w->Height - b <= py && py <= w->ScreenY + w->Height) mask |= 4;
    return mask;
}

// The catcher is large enough to stay under the pointer when that runs ahead of the window. Being
// NotCounted keeps it out of automatic sizing. Returns null when memory runs out.
BaseWidget* NewCatcher() {
    BaseWidget* catcher = new (std::nothrow) BaseWidget;
    if (catcher == nullptr) return nullptr;
    catcher->X = catcher->Y = -kFar;
    catcher->Width = catcher->Height = 2 * kFar;
    catcher->NotCounted = true;
    return catcher;
}

// Used when a mouse move finds the button already released. The caller clears MovingRoot
// afterwards, so it is still set while these handlers run.
void EndStartedMove(BaseWidget* root) {
    root->CallCallbacks(EV_MOVE_END);
    Widgets::OnDrop(root);
    root->OnEndMove();
}

} // namespace

// Drops a move or resize without end callbacks and without storing the placement.
void CloseSW_Globals() {
    MovingRoot = nullptr;
    ReszRoot = nullptr;
}

void BaseWidget::_setup_positions() {
    float right = -1e30f, bottom = -1e30f;
    for (int i = 0; i < SubWidgets.NValues; i++) {
        BaseWidget* c = SubWidgets[i];
        if (c == nullptr) continue;
        if (c->Floating) {
            float sx = c->FloatX, sy = c->FloatY;
            // A floating child ignores its parent's position. It is clamped on each layout, so it
            // comes back into view when the limits shrink.
            ClampToLimits(c, sx, sy, 0);
            c->FloatX = c->ScreenX = sx;
            c->FloatY = c->ScreenY = sy;
        } else {
            c->ScreenX = ScreenX + c->X + MarginLeft;
            c->ScreenY = ScreenY + c->Y + MarginTop;
        }
        // Comes before the child is measured, because an AutoWidth or AutoHeight child gets its
        // size in this call. Hidden children are placed and measured, but nothing below them is
        // laid out.
        if (c->Visible) c->_setup_positions();
        if (!c->NotCounted) {
            right = std::max(right, c->ScreenX + c->Width);
            bottom = std::max(bottom, c->ScreenY + c->Height);
        }
    }
    if (right == -1e30f) return;  // no counted child: nothing to size by
    // For ScreenX 100 with both margins 10, a child at X = 0 of width 50 lies at 110 and ends at
    // 160, so Width becomes 160 - 100 + 10 = 70.
    if (AutoWidth) Width = right - ScreenX + MarginRight;
    if (AutoHeight) Height = bottom - ScreenY + MarginBottom;
}

// Collects the chain up to the root first, then adds up X and Y from the root down, so every
// ancestor is refreshed too. The chain stops at 256 levels.
void BaseWidget::SetPositions() {
    BaseWidget* chain[256];
    int n = 0;
    for (BaseWidget* w = this; w != nullptr && n < 256; w = w->GetParentWidget()) chain[n++] = w;
    float x = 0, y = 0;
    for (int i = n - 1; i >= 0; i--) {
        x += chain[i]->X;
        y += chain[i]->Y;
        chain[i]->ScreenX = x;
        chain[i]->ScreenY = y;
    }
}

void BaseWidget::CalcBoundary(float& x0, float& y0, float& x1, float& y1) {
    if (ClipChildren) {
        x0 = X;
        y0 = Y;
        x1 = Width;
        y1 = Height;
        return;
    }
    x0 = 0;
    y0 = 0;
    x1 = Width;
    y1 = Height;
    for (int i = 0; i < SubWidgets.NValues; i++) {
        BaseWidget* c = SubWidgets[i];
        // Only visible children starting above the top edge extend the box. A 200 x 100 window
        // with a 20 high child at Y = -20 gets (0, -20) to (200, 100).
        if (c == nullptr || !c->Visible || c->Y >= 0 || c->Width >= kFar) continue;
        x0 = std::min(x0, c->X);
        y0 = std::min(y0, c->Y);
        x1 = std::max(x1, c->X + c->Width);
        y1 = std::max(y1, c->Y + c->Height);
    }
}

void BaseWidget::CalcActiveBoundary(float& x, float& y, float& width, float& height) {
    float x0 = kFar, y0 = kFar, x1 = -kFar, y1 = -kFar;
    for (int i = 0; i < SubWidgets.NValues; i++) {
        BaseWidget* c = SubWidgets[i];
        if (c == nullptr || !c->Visible || c->NotCounted || c->Width >= kFar ||
            std::strcmp(c->GetClassName(), "VScroller") == 0) {
            continue;
        }
        float cx = c->X, cy = c->Y, cw = c->Width, ch = c->Height;
        if (c->SubWidgets.NValues > 0) {
            // The result is relative to the child, so its X and Y are added after. A child at 10
            // holding a widget at 5 of width 30 counts as 15 to 45, whatever its own Width is.
            c->CalcActiveBoundary(cx, cy, cw, ch);
            cx += c->X;
            cy += c->Y;
        }
        // A child whose own children are all hidden or uncounted comes back with width -20000 and
        // is left out.
        if (cw < 0) continue;
        x0 = std::min(x0, cx);
        y0 = std::min(y0, cy);
        x1 = std::max(x1, cx + cw);
        y1 = std::max(y1, cy + ch);
    }
    x = x0;
    y = y0;
    width = x1 - x0;
    height = y1 - y0;
}

void BaseWidget::AllowMotion(BaseWidget* target, bool replaceClick) {
    Cursor = 1;
    BaseWidget* catcher = nullptr;
    for (int i = 0; i < SubWidgets.NValues && catcher == nullptr; i++) {
        BaseWidget* c = SubWidgets[i];
        // A catcher is known by its exact position and width, so calling this again does not add a
        // second one.
        if (c != nullptr && c->X == -kFar && c->Width == 2 * kFar) catcher = c;
    }
    if (catcher == nullptr) {
        catcher = NewCatcher();
        if (catcher == nullptr) return;
        AddSubWidget(catcher);
    }
    if (replaceClick) KillCallback(EV_LBUTTONDOWN);
    // Earlier release callbacks are dropped even when replaceClick is false; only the press
    // callbacks can be kept.
    KillCallback(EV_LBUTTONUP);
    AddCallback(EV_LBUTTONDOWN, new Callback(this, &BaseWidget::skip_lclick), true);
    AddCallback(EV_LBUTTONDOWN, new Callback(this, &BaseWidget::_tmp_StartMove, target), false);
    // The same method serves both ends of a move: a target means press, null means release.
    AddCallback(EV_LBUTTONUP, new Callback(this, &BaseWidget::_tmp_StartMove, static_cast<BaseWidget*>(nullptr)),
                false);
    catcher->KillCallback(EV_MOUSEMOVE);
    catcher->AddCallback(EV_MOUSEMOVE, new Callback(catcher, &BaseWidget::_tmp_AssignMotion, target), false);
}

void BaseWidget::MoveOnTop() {
    auto* list = dynamic_cast<ClassArray<BaseWidget>*>(GetParent());
    BaseWidget* parent = GetParentWidget();
    // Roots have no parent widget and are left where they are, as are docked widgets below.
    if (list == nullptr || parent == nullptr) return;
    if (WidgetInterfaceHooks::InDock && WidgetInterfaceHooks::InDock(this)) return;
    const int i = list->find(this);
    int j = -1;
    for (int k = 0; k < list->NValues; k++) {
        BaseWidget* s = (*list)[k];
        if (s != nullptr && s != this && s->Name.GetLength() > 0) j = k;
    }
    if (i < 0 || j <= 0) return;
    list->Del(i, 1);
    const int at = j - 1;
    if (at >= list->NValues) list->Add(this);
    else list->Insert(at, this);
    // Links the widget to the list again after it was taken out and put back.
    SetParent(list);
}

// Returns false for a press, so other handlers still see it, and true for a release. A release
// outside the grab strip returns early; the move is then ended by _tmp_AssignMotion, which notices
// that the button is up.
bool BaseWidget::_tmp_StartMove(BaseWidget* target) {
    const int px = Widgets::MouseX, py = Widgets::MouseY;
    if (CursorZoneHeight > 0 && !InBand(this, px, py)) return false;
    if (target != nullptr) {
        MovingRoot = target;
        target->MoveOnTop();
        FirstMoveClick[0] = px;
        FirstMoveClick[1] = py;
        MoveStarted = false;
        return false;
    }
    if (MovingRoot != nullptr && MoveStarted) {
        // Kept in a local because the handlers below may change MovingRoot.
        BaseWidget* root = MovingRoot;
        root->CallCallbacks(EV_MOVE_END);
        root->OnEndMove();
        // Stored before OnDrop runs, so the record holds the place where the window was let go.
        root->StoreParams();
        Widgets::OnDrop(root);
    }
    MovingRoot = nullptr;
    FirstMoveClick[0] = px;
    FirstMoveClick[1] = py;
    MoveStarted = false;
    WriteOptions();
    return true;
}

bool BaseWidget::_tmp_AssignMotion(BaseWidget* target) {
    if (!Widgets::lPressed && MovingRoot != nullptr) MovingRoot->StoreParams();
    // Each catcher is bound to one window, so only the one whose window is being moved goes on.
    if (target == nullptr || target != MovingRoot) return false;
    BaseWidget* root = MovingRoot;
    if (!LeftHeld()) {
        if (MoveStarted) EndStartedMove(root);
        MovingRoot = nullptr;
        return false;
    }
    const int px = Widgets::MouseX, py = Widgets::MouseY;
    const int dx = px - FirstMoveClick[0], dy = py - FirstMoveClick[1];
    // Compares squared distances, a threshold of 8 pixels: 6 across and 6 down give 72 and start
    // the move, while 8 straight across gives 64 and does not.
    const bool far = dx * dx + dy * dy > 64;
    if (far && !MoveStarted) {
        root->CallCallbacks(EV_MOVE_START);
        BaseWidget* moved = root->OnStartMove(FirstMoveClick[0], FirstMoveClick[1]);
        // The window may hand the drag to another widget, which then replaces it as MovingRoot for
        // the following steps.
        if (moved != nullptr && moved != root) {
            root = moved;
            MovingRoot = moved;
        }
    }
    if (far || MoveStarted) {
        if (root->Floating) {
            root->FloatX += dx;
            root->FloatY += dy;
        } else {
            root->X += dx;
            root->Y += dy;
        }
        root->ScreenX += dx;
        root->ScreenY += dy;
        MoveStarted = true;
    }
    float sx = root->ScreenX, sy = root->ScreenY;
    // Widened by 5000 during the drag, so a window can be pulled past the limits.
    ClampToLimits(root, sx, sy, 5000);
    const float cx = sx - root->ScreenX, cy = sy - root->ScreenY;
    root->ScreenX = sx;
    root->ScreenY = sy;
    if (root->Floating) {
        // FloatX is a screen position and takes the clamped value itself; X is relative to the
        // parent and takes just the correction.
        root->FloatX = sx;
        root->FloatY = sy;
    } else {
        root->X += cx;
        root->Y += cy;
    }
    // Until the move starts, the anchor stays at the press point so that small steps add up.
    // Afterwards, when nothing was clamped, it becomes the current pointer and the next call
    // applies only the new step.
    if (MoveStarted) {
        FirstMoveClick[0] = px - static_cast<int>(cx);
        FirstMoveClick[1] = py - static_cast<int>(cy);
    }
    return false;
}

void BaseWidget::AllowResize(int minWidth, int maxWidth, int minHeight, int maxHeight) {
    MinWidth = minWidth;
    MaxWidth = maxWidth;
    MinHeight = minHeight;
    MaxHeight = maxHeight;
    Resizable = true;
    BaseWidget* grip = new (std::nothrow) BaseWidget;
    BaseWidget* catcher = NewCatcher();
    // Either both helpers are attached or neither is; deleting the null one does nothing.
    if (grip == nullptr || catcher == nullptr) {
        delete grip;
        delete catcher;
        return;
    }
    grip->Width = Width;
    grip->Height = Height;
    grip->NotCounted = true;
    grip->MinWidth = minWidth;
    grip->MaxWidth = maxWidth;
    grip->MinHeight = minHeight;
    grip->MaxHeight = maxHeight;
    AddSubWidget(grip);
    AddSubWidget(catcher);
    // The two size callbacks make the grip follow the window at each draw, so its edges stay where
    // the window's edges are.
    grip->AddCallback(EV_DRAW, new Callback(grip, &BaseWidget::_tmp_AssignSizeX, 0, 0), false);
    grip->AddCallback(EV_DRAW, new Callback(grip, &BaseWidget::_tmp_AssignSizeY, 0, 0), false);
    grip->AddCallback(EV_LBUTTONDOWN, new Callback(grip, &BaseWidget::_tmp_StartResize, this), false);
    // With null the method only picks the cursor over the grip; the catcher's callback carries the
    // window and does the resizing.
    grip->AddCallback(EV_MOUSEMOVE,
                      new Callback(grip, &BaseWidget::_tmp_AssignResize, static_cast<BaseWidget*>(nullptr)), false);
    grip->AddCallback(EV_LBUTTONUP,
                      new Callback(grip, &BaseWidget::_tmp_StartResize, static_cast<BaseWidget*>(nullptr)), false);
    catcher->AddCallback(EV_MOUSEMOVE, new Callback(catcher, &BaseWidget::_tmp_AssignResize, this), false);
}

bool BaseWidget::_tmp_StartResize(BaseWidget* window) {
    const int px = Widgets::MouseX, py = Widgets::MouseY;
    // Null means release. It reports handled only if a resize was running, so other releases pass
    // on.
    if (window == nullptr) {
        if (ReszRoot == nullptr) return false;
        ReszRoot->StoreParams();
        WriteOptions();
        ReszRoot = nullptr;
        return true;
    }
    if (ReszRoot != nullptr) return false;
    ReszMask = ResizeMaskAt(window, px, py);
    FirstReszClick[0] = px;
    FirstReszClick[1] = py;
    // A press away from the edges just raises the window and stays unhandled, which leaves it free
    // to start a move.
    if (ReszMask == 0) {
        window->MoveOnTop();
        return false;
    }
    ReszRoot = window;
    Widgets::lPressed = false;
    window->MoveOnTop();
    return true;
}

bool BaseWidget::_tmp_AssignResize(BaseWidget* window) {
    if (!Widgets::lPressed && ReszRoot != nullptr) ReszRoot->StoreParams();
    const int px = Widgets::MouseX, py = Widgets::MouseY;
    if (window == nullptr) {
        // CallCallbacks sets CurrentWidget to the widget whose callbacks run, here the grip, so
        // the cursor is set on the one under the pointer.
        BaseWidget* grip = CurrentWidget != nullptr ? CurrentWidget : this;
        grip->Cursor = cur_st[ResizeMaskAt(grip, px, py)];
        return false;
    }
    if (window != ReszRoot) return false;
    // Covers a release that did not reach the grip.
    if (!LeftHeld()) {
        WriteOptions();
        ReszRoot = nullptr;
        ReszMask = 0;
        return false;
    }
    const int dx = px - FirstReszClick[0], dy = py - FirstReszClick[1];
    // The left edge shifts the window and narrows it by the same amount: from 100 with width 200,
    // a step of 10 gives 110 and 190, and the right edge stays at 300.
    if (ReszMask & 1) {
        if (window->Floating) window->FloatX += dx;
        else window->X += dx;
        window->ScreenX += dx;
        window->Width -= dx;
    }
    if (ReszMask & 2) window->Width += dx;
    if (ReszMask & 4) window->Height += dy;
    // The minimum is applied last, so it wins if the two limits contradict each other.
    window->Width = std::max(std::min(window->Width, static_cast<float>(window->MaxWidth)),
                             static_cast<float>(window->MinWidth));
    window->Height = std::max(std::min(window->Height, static_cast<float>(window->MaxHeight)),
                              static_cast<float>(window->MinHeight));
    float sx = window->ScreenX, sy = window->ScreenY;
    ClampToLimits(window, sx, sy, 0);
    window->X += sx - window->ScreenX;
    window->Y += sy - window->ScreenY;
    window->ScreenX = sx;
    window->ScreenY = sy;
    window->CallCallbacks(EV_RESIZED);
    FirstReszClick[0] = px;
    FirstReszClick[1] = py;
    return false;
}

void BaseWidget::StoreParams() {
    if (Name.GetLength() == 0) return;
    WindowPlacement record;
    // Changes a record that was read first, so fields not set here, such as Resizable, keep their
    // stored values. Names beginning with "!" are never found and go to AddWidget.
    if (FindWindowRecord(Name.GetText(), record) && WidgetOptionsHooks::SetPos) {
        record.X = X;
        record.Y = Y;
        record.FloatX = FloatX;
        record.FloatY = FloatY;
        record.Pinned = Pinned;
        record.Floating = Floating;
        record.Width = static_cast<int>(Width);
        record.Height = static_cast<int>(Height);
        WidgetOptionsHooks::SetPos(Name.GetText(), record);
    } else if (WidgetOptionsHooks::AddWidget) {
        WidgetOptionsHooks::AddWidget(this);
    }
}

void BaseWidget::AllowPermanentTopmost(int offset, int y, bool collapsible) {
    // Room for a close button beside the pin, left out for collapsible windows and for negative
    // offsets.
    const int s = (collapsible || offset < 0) ? 0 : 16;
    BaseWidget* pin = new (std::nothrow) BaseWidget;
    if (pin == nullptr) return;
    pin->Cursor = 10;
    pin->Color = WidgetOptionsHooks::HeadersFontColor;
    pin->Width = pin->Height = 16;
    // With Width 300, offset 4 and s = 16 the pin is at 264 and its close button covers 280 to
    // 296, 4 from the right edge.
    pin->X = Width - 16 - static_cast<float>(offset) - static_cast<float>(s);
    pin->Y = static_cast<float>(y);
    AddSubWidget(pin);
    // Passes offset + s, so the draw callback works out the same X again and the pin follows when
    // the window is resized.
    pin->AddCallback(EV_DRAW, new Callback(pin, &BaseWidget::_tmp_DrawPermanentTopmost, this, offset + s, y), false);
    pin->AddCallback(EV_DRAW, new Callback(pin, &BaseWidget::_tmp_DrawWhiteRect), false);
    pin->AddCallback(EV_LBUTTONDOWN, new Callback(pin, &BaseWidget::_tmp_ClickPermanentTopmost, this), false);
    // Starts at 2, so the first two children stay visible while the window is collapsed.
    if (collapsible) AddCallback(EV_DRAW, new Callback(this, &BaseWidget::_tmp_TestEnshort, 2), false);
    if (s == 16) {
        BaseWidget* close = new (std::nothrow) BaseWidget;
        if (close != nullptr) {
            // This X is also how _tmp_ClickPermanentTopmost tells the close button from the pin;
            // change both together.
            close->X = 16;
            close->Width = close->Height = 16;
            close->Cursor = 10;
            close->Color = pin->Color;
            pin->AddSubWidget(close);
            close->AddCallback(EV_DRAW, new Callback(close, &BaseWidget::_tmp_DrawIcon, kCloseStrip, 0, 4), false);
            close->AddCallback(EV_LBUTTONDOWN, new Callback(close, &BaseWidget::_tmp_ClickPermanentTopmost, this),
                               false);
            close->AddCallback(EV_DRAW, new Callback(close, &BaseWidget::_tmp_DrawWhiteRect), false);
        }
    }
    KeepOpen = collapsible;
    WindowPlacement record;
    if (!FindWindowRecord(Name.GetText(), record)) return;
    X = record.X;
    Y = record.Y;
    FloatX = record.FloatX;
    FloatY = record.FloatY;
    Pinned = record.Pinned;
    Floating = record.Floating;
    // A pinned window is shown at once; otherwise Visible is left as the caller set it.
    if (Pinned) Visible = true;
    // The size is taken over only when the record is marked resizable, so other windows keep the
    // size given in code.
    if (record.Resizable) {
        Width = static_cast<float>(record.Width);
        Height = static_cast<float>(record.Height);
    }
}

bool BaseWidget::_tmp_ClickPermanentTopmost(BaseWidget* window) {
    if (window == nullptr) return false;
    BaseWidget* button = CurrentWidget != nullptr ? CurrentWidget : this;
    if (button->X == 16) {
        window->Pinned = false;
        window->Visible = false;
    } else {
        window->Pinned = !window->Pinned;
    }
    // The new state is recorded straight after the click, not when the window next moves.
    if (WidgetOptionsHooks::AddWidget) WidgetOptionsHooks::AddWidget(window);
    Widgets::lPressed = false;
    return true;
}

bool BaseWidget::_tmp_DrawPermanentTopmost(BaseWidget* window, int offset, int y) {
    if (window == nullptr) return false;
    Width = Height = 16;
    Y = static_cast<float>(y);
    // A negative offset counts from the left edge: -8 puts the button at X = 8.
    X = offset < 0 ? static_cast<float>(-offset) : window->Width - 16 - static_cast<float>(offset);
    return _tmp_DrawIcon(kPinStrip, window->Pinned ? 1 : 0, 2);
}

bool BaseWidget::_tmp_ClickClose(BaseWidget* window) {
    if (window == nullptr) return false;
    window->Pinned = false;
    window->Visible = false;
    // Runs when the window is already hidden but before it is recorded, so changes made by
    // EV_CLOSE handlers come first.
    window->CallCallbacks(EV_CLOSE);
    if (WidgetOptionsHooks::AddWidget) WidgetOptionsHooks::AddWidget(window);
    Widgets::lPressed = false;
    return true;
}

bool BaseWidget::_tmp_AssignSizeX(int, int d) {
    // Without a parent widget the old width stays. Returning false lets the remaining draw
    // callbacks run with the new size.
    if (BaseWidget* parent = GetParentWidget()) Width = parent->Width + static_cast<float>(d);
    return false;
}

bool BaseWidget::_tmp_AssignSizeY(int, int d) {
    if (BaseWidget* parent = GetParentWidget()) Height = parent->Height + static_cast<float>(d);
    return false;
}

bool BaseWidget::_tmp_DrawWhiteRect() {
    if (MouseOver) WidgetPaint::FillRect({ScreenX + 1, ScreenY + 1, Width - 2, Height - 2}, 0x60FFFFFF);
    return false;
}

bool BaseWidget::_tmp_TestEnshort(int first) {
    for (int i = first; i < SubWidgets.NValues; i++) {
        if (SubWidgets[i] != nullptr) SubWidgets[i]->Visible = Pinned;
    }
    if (Pinned) {
        // A height of exactly 4 marks the collapsed state. A window 200 high stores 200 in
        // MarginBottom and shrinks to 4; further draws see 4 and do not overwrite the stored
        // value, and pinning brings 200 back.
        if (Height == 4) Height = MarginBottom;
    } else if (Height != 4) {
        MarginBottom = Height;
        Height = 4;
    }
    return false;
}

bool BaseWidget::_tmp_DrawIcon(const char* path, int cell, int cells) {
    // Keeps the divisions below from dividing by zero.
    if (cells <= 0) return false;
    const int texture = WidgetPaint::GetTexture(path);
    if (texture < 0) return false;
    // Cell 1 of 4 covers the texture from 0.25 to 0.5 across and its full height.
    const float u0 = static_cast<float>(cell) / static_cast<float>(cells);
    WidgetPaint::FillRect({ScreenX, ScreenY, Width, Height}, Color, texture, u0, 0,
                          u0 + 1.0f / static_cast<float>(cells), 1);
    return false;
}
