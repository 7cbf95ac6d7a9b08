/*
 * Builds widgets, links them into owned trees, runs their callbacks and frees them late. Destroy
 * marks a subtree dead and sets HaveBadWidgets; DestroyDeadWidgets, reached through
 * GlobalProcessWidgets, does the deleting. Shared flags keep the two apart: CallCallbacks holds
 * LockWidgetsDestroy while callbacks run, so the pass waits, and the pass leaves BadWidgetsState
 * set so that an interrupted run stops. A child's parent is the SubWidgets list, whose own parent
 * is the owning widget. The first widget built also installs the hooks through which other layers
 * read the widget state.
 */
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/VScroller.h"
#include "ui/widgets/DropDownPasses.h"

#include "ClassEngine/reflection/TotalPool.h"
#include "framework/core/CoreHooks.h"
#include "framework/core/ExMalloc.h"
#include "framework/core/KeyCodes.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/Languages.h"
#include "framework/platform/cLog.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"

#include <cstdio>
#include <cstring>
#include <new>

BaseWidget* BaseWidget::CurrentWidget = nullptr;
DynArray<BaseWidget**, 15> BaseWidget::ImportantWidgets;
BaseWidget* BaseWidget::DroppedWidget = nullptr;
BaseWidget* CurrW = nullptr;
bool LockWidgetsDestroy = false;
bool HaveBadWidgets = false;
bool BadWidgetsState = false;
// The class registry deletes the prototypes it holds when the program ends, and those of the
// pooled widgets live in these pools: they are built before the registry and so outlive it.
std_OnePoolType TextWidget_Pool __attribute__((init_priority(101)));
std_OnePoolType FrameWidget_Pool __attribute__((init_priority(101)));

namespace {

// `done` belongs to one pool and is set on the first call, so a block size passed later is ignored
// and the size cannot change once blocks may be in use.
void InitPoolOnce(std_OnePoolType& pool, bool& done, int blockSize) {
    if (done) return;
    done = true;
    pool.SetQuantSize(blockSize);
}

// Compares the raw bytes of the whole argument array, so arguments a callback does not use take
// part as well.
bool SameArguments(const WBaseCallback& a, const WBaseCallback& b) {
    return std::memcmp(a.Arguments, b.Arguments, sizeof(a.Arguments)) == 0;
}

// Deletes the dead widgets below `widget`, deepest first.
void DeleteDeadChildren(BaseWidget* widget) {
    // The index moves on only past a child that stays. With children A, dead B, C, removing B at
    // index 1 shifts C to 1, which is looked at next.
    for (int i = 0; i < widget->SubWidgets.NValues;) {
        BaseWidget* child = widget->SubWidgets[i];
        if (child == nullptr) {
            widget->SubWidgets.Del(i, 1);
            continue;
        }
        // Goes down before testing the child, so dead widgets below a live child are found too.
        // Live ones below a dead child go with it in its destructor.
        DeleteDeadChildren(child);
        if (child->Dead) {
            widget->SubWidgets.Del(i, 1);
            delete child;
        } else {
            i++;
        }
    }
}

BaseWidget* HookCurrentWidget() { return BaseWidget::CurrentWidget; }
bool HookHasSubWidget(BaseWidget* parent, BaseWidget* child) {
    return parent != nullptr && parent->SubWidgets.find(child) >= 0;
}
int HookLastKey() { return Widgets::lastKey; }
bool HookKeyDown(int vk) { return _KEY(vk); }
bool HookLeftPressed() { return Widgets::lPressed; }
// A null widget yields key 0 and no modifiers, so the outputs are set on every path.
void HookWidgetHotKey(BaseWidget* w, int& vk, bool& ctrl, bool& alt, bool& shift) {
    vk = w != nullptr ? static_cast<int>(w->Hotkey) : 0;
    ctrl = w != nullptr && w->HotkeyCtrl;
    alt = w != nullptr && w->HotkeyAlt;
    shift = w != nullptr && w->HotkeyShift;
}

} // namespace

void PrintStat(const char* label) {
    static const char* kLists[3] = {"ALL", "ROOT", "DOCK"};
    // Read once, so the heading and the last lines of the block show the same number.
    const int live = PtrCount.load();
    // The block is made whole first and appended in one open: every open of a name in the write
    // folder costs look-ups in the data folder, and the passes run while the program starts.
    comms::cStr block = comms::cStr::Format("[%d pts]=====%s=====\n", live, label);
    for (const char* list : kLists) block.AppendFormat("%s: nw=%d ninv=%d ncall=%d\n", list, 0, 0, 0);
    block.AppendFormat("non-int ptrs: %d\nint ptrs: %d\n", live, 0);
    // When the log cannot be opened the block is dropped and the caller is not told.
    if (FILE* f = OpenFILE("Log2.txt", "a")) {
        std::fwrite(block.m_Str, 1, static_cast<size_t>(block.m_Length), f);
        CloseFILE(f);
    }
}

// Just stores function pointers, so a second call writes the same values again.
void InstallWidgetHooks() {
    WidgetCallbackHooks::CurrentWidget = &HookCurrentWidget;
    WidgetCallbackHooks::HasSubWidget = &HookHasSubWidget;
    WidgetCallbackHooks::LastKey = &HookLastKey;
    WidgetCallbackHooks::KeyDown = &HookKeyDown;
    KeyStateHooks::LeftPressed = &HookLeftPressed;
    HotKeyHooks::GetWidgetHotKey = &HookWidgetHotKey;
    comms::cCoreHooks::Text = &TextManager::GetText;
    LanguageHooks::ReloadTexts = &TextManager::Reload;
}

void InitTWPool(int blockSize) {
    static bool done = false;
    InitPoolOnce(TextWidget_Pool, done, blockSize);
}

void InitFWPool(int blockSize) {
    static bool done = false;
    InitPoolOnce(FrameWidget_Pool, done, blockSize);
}

void CleanupInterfacePools() {
    TextWidget_Pool.KillDirtyGarbage();
    FrameWidget_Pool.KillDirtyGarbage();
    wpc_Pool.KillDirtyGarbage();
    // The global pool is skipped when EnsurePOOL has none to give.
    if (TotalPool* pool = EnsurePOOL()) pool->Cleanup();
}

BaseWidget::BaseWidget() { Init(); }

// Serves both construction and reset_class. The callbacks and the entries of SubWidgets are not
// touched, so a reset widget keeps its children and its behaviour.
void BaseWidget::Init() {
    static bool hooksInstalled = false;
    if (!hooksInstalled) {
        hooksInstalled = true;
        InstallWidgetHooks();
    }
    Name.Assign("");
    // GetParentWidget climbs from a child to this list and then to the list's parent, so the list
    // has to know its owner before children are added.
    SubWidgets.SimplySetParent(this);
    Dead = false;
    Visible = true;
    Flag1 = true;
    ClipChildren = MouseOver = Focused = CatchAll = HoverBarrier = LButtonDown = false;
    KeepColor = Unclipped = false;
    // Set 10000 back, so a new widget does not look as if the pointer had just been over it.
    LastOverTime = Widgets::ClockMs() - 10000;
    LastOutTime = 0;
    // Not positive means no grab strip: _tmp_StartMove then accepts a press anywhere on the
    // widget.
    CursorZoneHeight = -1;
    // Construction writes 0 here, so whoever builds a widget in a pool block has to record the
    // block size afterwards.
    PoolSize = 0;
    X = Y = Width = Height = 0;
    MarginLeft = MarginRight = MarginTop = MarginBottom = 0;
    AutoWidth = AutoHeight = Modal = Topmost = Pinned = KeepOpen = HotkeyShift = HotkeyAlt = false;
    HotkeyCtrl = NotCounted = Resizable = DockDragging = false;
    Hotkey = 0;
    MinWidth = MaxWidth = MinHeight = MaxHeight = 0;
    Cursor = -1;
    ScreenX = ScreenY = -1000;
    Color = 0xFF808080;
    Hint.Assign("");
    Floating = false;
    FloatX = FloatY = 0;
    // The member initialiser makes this null before the constructor body runs, so the first call
    // deletes nothing and a later reset frees the old record.
    delete DragRecord;
    DragRecord = nullptr;
}

void BaseWidget::RegisterMembers() { SetMembersParent(this, GetClassStorage()); }

void BaseWidget::reset_class(void* data) {
    // Casts in two steps because the void pointer is taken to hold a BaseClass address; `data`,
    // not `this`, is the object being reset.
    BaseWidget* target = static_cast<BaseWidget*>(static_cast<BaseClass*>(data));
    if (target != nullptr) target->Init();
}

BaseWidget* BaseWidget::OnStartMove(int, int) { return this; }
void BaseWidget::OnEndMove() {}

BaseWidget::~BaseWidget() {
    // The shared pointers are cleared first, so nothing that runs during the deletions below can
    // reach this widget through them.
    ClearImportantVariables();
    ForgetDropDown(this);
    if (MovingRoot == this) MovingRoot = nullptr;
    if (ReszRoot == this) ReszRoot = nullptr;
    if (CurrentWidget == this) CurrentWidget = nullptr;
    if (DroppedWidget == this) DroppedWidget = nullptr;
    for (int i = 0; i < Callbacks.NValues; i++) FreeWpc(Callbacks[i]);
    Callbacks.Clear();
    delete DragRecord;
    DragRecord = nullptr;
    // Children are owned, so the whole subtree goes with its root. Null slots are harmless to
    // delete.
    for (int i = 0; i < SubWidgets.NValues; i++) delete SubWidgets[i];
    SubWidgets.Slots::Clear();
    // Has to stay last: deleting the children runs this destructor for them and overwrites the
    // static. Written here, it holds this widget's own size when `operator delete` reads it.
    BaseWidget::DeletedPoolSize = PoolSize;
}

void BaseWidget::AddSubWidget(BaseWidget* child) {
    if (child == nullptr) return;
    // A negative index means the list did not take the child; its parent is left alone and it
    // still belongs to the caller.
    if (SubWidgets.Add(child) < 0) return;
    child->SetParent(&SubWidgets);
    // A first position until the next layout: with the parent at 100 and X = 20 the child is put
    // at 120. _setup_positions later adds the parent's margins.
    child->ScreenX = ScreenX + child->X;
    child->ScreenY = ScreenY + child->Y;
}

// Takes two steps, from widget to list and from list to owner. Either cast gives null for a widget
// that is not in another widget's list.
BaseWidget* BaseWidget::GetParentWidget() {
    auto* list = dynamic_cast<ClassArray<BaseWidget>*>(GetParent());
    if (list == nullptr) return nullptr;
    return dynamic_cast<BaseWidget*>(list->GetParent());
}

bool BaseWidget::RemoveFromParent() {
    BaseWidget* parent = GetParentWidget();
    const int index = parent != nullptr ? parent->SubWidgets.find(this) : -1;
    if (index < 0) {
        comms::cLog::Message("Remove from parent failed:%s", Name.GetText());
        return false;
    }
    parent->SubWidgets.Del(index, 1);
    // Unlinks the widget, so GetParentWidget returns null from here on and the caller has to keep
    // or delete it.
    SimplySetParent(nullptr);
    return true;
}

BaseWidget* BaseWidget::Find(const char* name, bool recursive) {
    if (name == nullptr) return nullptr;
    for (int i = 0; i < SubWidgets.NValues; i++) {
        BaseWidget* child = SubWidgets[i];
        // A dead child is skipped with its whole subtree, so a new widget can reuse the name
        // before the old one is freed.
        if (child == nullptr || child->Dead) continue;
        if (std::strcmp(child->Name.GetText(), name) == 0) return child;
        if (recursive) {
            if (BaseWidget* found = child->Find(name, true)) return found;
        }
    }
    return nullptr;
}

void BaseWidget::InsertCallback(unsigned event, WBaseCallback* callback, bool ignoreArgs, bool atFront) {
    if (callback == nullptr) return;
    // Set before the search, since the callback may arrive without an event id and is later
    // matched by it.
    callback->EventID = event;
    for (int i = 0; i < Callbacks.NValues;) {
        WBaseCallback* old = Callbacks[i];
        if (old != callback && old->EventID == event && old->SameTarget(*callback) &&
            (ignoreArgs || SameArguments(*old, *callback))) {
            Callbacks.Del(i, 1);
            FreeWpc(old);
        } else {
            i++;
        }
    }
    if (atFront) Callbacks.Insert(0, callback);
    else Callbacks.Add(callback);
}

void BaseWidget::AddCallback(unsigned event, WBaseCallback* callback, bool ignoreArgs) {
    InsertCallback(event, callback, ignoreArgs, false);
}

void BaseWidget::AddFirstCallback(unsigned event, WBaseCallback* callback, bool ignoreArgs) {
    InsertCallback(event, callback, ignoreArgs, true);
}

void BaseWidget::AddDependentCallback(BaseWidget* dependsOn, unsigned event, WBaseCallback* callback,
                                      bool ignoreArgs) {
    if (callback == nullptr) return;
    callback->DependentWidget = dependsOn;
    InsertCallback(event, callback, ignoreArgs, false);
}

void BaseWidget::KillCallback(unsigned event) {
    for (int i = 0; i < Callbacks.NValues;) {
        if (Callbacks[i]->EventID == event) {
            WBaseCallback* old = Callbacks[i];
            Callbacks.Del(i, 1);
            FreeWpc(old);
        } else {
            i++;
        }
    }
}

bool BaseWidget::CallCallbacks(unsigned event) {
    // Saved in locals so that runs can nest: a callback may run another widget's callbacks, and
    // the inner run puts the outer widget and lock back when it returns.
    BaseWidget* savedCurrent = CurrentWidget;
    const bool savedLock = LockWidgetsDestroy;
    CurrentWidget = this;
    LockWidgetsDestroy = true;
    // Once one callback reports true, the result stays true for the rest of the run.
    bool result = false;
    for (int i = 0; i < Callbacks.NValues;) {
        WBaseCallback* callback = Callbacks[i];
        bool removed = false;
        if (callback->EventID == event) {
            if (callback->call()) result = true;
            // A deletion pass inside the call may have freed the callback and this widget.
            if (BadWidgetsState) {
                // Uses statics and locals alone, because `this` may already be freed at this
                // point.
                CurrentWidget = savedCurrent;
                LockWidgetsDestroy = savedLock;
                return false;
            }
            if (result && callback->StopWhenHandled) {
                CurrentWidget = savedCurrent;
                LockWidgetsDestroy = savedLock;
                return true;
            }
            // The call may have changed the list; find the callback again before removing it.
            if (callback->RemoveAfterCall) {
                const int at = Callbacks.find(callback);
                if (at >= 0) {
                    Callbacks.Del(at, 1);
                    FreeWpc(callback);
                    // Keeps the loop on the next unseen callback. If the call removed an earlier
                    // entry, the callback at i = 2 is now at 1; deleting it and stepping i back to
                    // 1 lands on its follower. If something was inserted in front, it sits at 3,
                    // and the normal step to 3 finds the follower.
                    removed = at <= i;
                    if (at < i) i--;
                }
            }
        }
        if (BadWidgetsState) {
            CurrentWidget = savedCurrent;
            LockWidgetsDestroy = savedLock;
            return false;
        }
        if (!removed) i++;
    }
    CurrentWidget = savedCurrent;
    LockWidgetsDestroy = savedLock;
    return result;
}

// Each push must be popped before the next one: after A and then B are pushed, CurrW holds A, so
// both pops restore A.
void BaseWidget::PushCurrentWidget() {
    CurrW = CurrentWidget;
    CurrentWidget = this;
}

void BaseWidget::PopCurrentWidget() { CurrentWidget = CurrW; }

// Stores the variable's address, which is read each time a widget dies, so the variable has to
// outlive its registration.
void BaseWidget::RegisterImportant(BaseWidget** variable) {
    if (variable == nullptr) return;
    ImportantWidgets.AddOnce(variable);
}

void BaseWidget::ClearImportantVariables() {
    for (int i = 0; i < ImportantWidgets.NValues;) {
        if (*ImportantWidgets[i] == this) {
            *ImportantWidgets[i] = nullptr;
            // Clearing also ends the registration; a variable that is given a new widget has to be
            // registered again.
            ImportantWidgets.Del(i, 1);
        } else {
            i++;
        }
    }
}

void BaseWidget::Destroy() {
    // Scroll positions are stored now, while the scroller and its parents are still intact.
    if (std::strstr(Name.GetText(), "#SCROLLER_") != nullptr) StoreScrollerPosition(this);
    // Done already here and not just in the destructor, so holders see null at once while the
    // memory waits for the pass.
    ClearImportantVariables();
    HaveBadWidgets = true;
    Dead = true;
    Visible = false;
    for (int i = 0; i < SubWidgets.NValues; i++) {
        if (SubWidgets[i] != nullptr) SubWidgets[i]->Destroy();
    }
}

void BaseWidget::DestroySubWidgets() {
    for (int i = 0; i < SubWidgets.NValues; i++) {
        if (SubWidgets[i] != nullptr) SubWidgets[i]->Destroy();
    }
}

// Marks the root alone. It leaves ActiveWidgets in the next pass that runs with HaveBadWidgets
// set.
void Widgets::RemoveActiveWidget(BaseWidget* widget) {
    if (widget == nullptr) return;
    widget->Dead = true;
    widget->Visible = false;
}

void Widgets::DestroyDeadWidgets() {
    // When locked, HaveBadWidgets stays set, so the work is done by a later call.
    if (LockWidgetsDestroy || !HaveBadWidgets) return;
    PrintStat("DestroyDeadWidgets1");
    BadWidgetsState = true;
    for (int r = 0; r < ActiveWidgets.NValues;) {
        BaseWidget* root = ActiveWidgets[r];
        if (root == nullptr) {
            ActiveWidgets.Del(r, 1);
            continue;
        }
        DeleteDeadChildren(root);
        if (root->Dead) {
            if (MovingRoot == root) MovingRoot = nullptr;
            if (ReszRoot == root) ReszRoot = nullptr;
            // The slot is removed before the delete, so destructors never meet a dangling root in
            // the list.
            ActiveWidgets.Del(r, 1);
            delete root;
        } else {
            r++;
        }
    }
    // BadWidgetsState stays set until GlobalProcessWidgets, so that callback runs and input
    // dispatch interrupted by this pass stop before touching widgets that may be gone.
    HaveBadWidgets = false;
    PrintStat("DestroyDeadWidgets2");
}

void GlobalProcessWidgets() {
    Widgets::DestroyDeadWidgets();
    BadWidgetsState = false;
}
