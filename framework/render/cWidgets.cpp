// The framework widget layers: slots and stacking order, capture, tool tips, event delivery and
// rendering, with deletions and reordering deferred while a pass walks the lists.
#include "framework/render/cWidgets.h"

#include "framework/platform/cInput.h"
#include "framework/platform/cTimer.h"

namespace comms {

// Manages stacked widgets through three lists per layer: a slot table, the slots free for reuse
// and the slots in drawing order from bottom to top. HandleInputEvents removes dead widgets, finds
// the hot one and then delivers queued events, while Render walks the same order to draw. Event
// delivery and drawing raise s_CriticalSection, during which deletions and reordering are queued
// by id; ApplyWithinCriticalSectionQueries carries them out once the flag is down. All state is
// static and shared without locking.
cList<cWidget*> cWidgets::s_Layers[LayerCount];
cList<int> cWidgets::s_FreeSlots[LayerCount];
cList<int> cWidgets::s_Order[LayerCount];
int cWidgets::m_idSendTo = -1;
int cWidgets::m_idCurProcessing = -1;
bool cWidgets::s_CriticalSection = false;
cList<int> cWidgets::s_ToFree;
cList<int> cWidgets::s_BringToFront;
float cWidgets::s_ToolTipLagSec = 0;
cStr cWidgets::s_ToolTipStr;
cVec2 cWidgets::s_ToolTipPos = cVec2::Zero;
cWidget* cWidgets::s_ToolTipBlock = nullptr;
const cTheme* cWidgets::s_ToolTipTheme = nullptr;

bool cWidget::OnButtonDown(int) { return false; }
bool cWidget::OnButtonUp(int) { return false; }
// While a widget holds the capture this default reports the move as handled, so it does not reach
// the widgets beneath.
bool cWidget::OnMouseMove() { return cWidgets::IsCaptured(this); }
bool cWidget::OnChar(int, bool) { return cWidgets::IsCaptured(this); }
bool cWidget::IsHot(bool) { return false; }
bool cWidget::OnSetCursor(int*) { return false; }
bool cWidget::OnSetToolTip(cStr*, const cTheme**) { return false; }

namespace {

// One past the highest possible id: 33 * 65536 = 2162688.
constexpr int kMaxId = cWidgets::LayerCount << cWidgets::LayerShift;

int LayerOf(int id) { return id >> cWidgets::LayerShift; }
// The mask must agree with LayerShift. Id 131077 splits into layer 2 and slot 5.
int SlotOf(int id) { return id & 0xFFFF; }
int MakeId(int layer, int slot) { return (layer << cWidgets::LayerShift) + slot; }
// A negative layer becomes a huge unsigned number, so one comparison rejects both ends of the
// range.
bool IsValidLayer(int layer) { return static_cast<unsigned>(layer) < static_cast<unsigned>(cWidgets::LayerCount); }

// Steps 3 to 5 of freeing: capture, deletion, slot and order bookkeeping.
void Remove(int layer, int slot, bool destroy) {
    cWidget* w = cWidgets::s_Layers[layer][slot];
    // Capture is held by id, so it must end before the slot is reused, or the next widget placed
    // there would inherit it.
    if (cWidgets::IsCaptured(MakeId(layer, slot))) cWidgets::ReleaseCapture();
    // The slot is let go before the destructor runs, which may add or free widgets itself.
    cWidgets::s_Layers[layer][slot] = nullptr;
    cWidgets::s_Order[layer].Remove(slot);
    cWidgets::s_FreeSlots[layer].Add(slot);
    // Without destroy the widget is only unregistered, and deleting it becomes the caller's
    // business.
    if (destroy) delete w;
}

// Offers an event to the widgets from the top down, skipping the captured one, until one takes it.
template <class Call>
void Deliver(cWidget* captured, Call call) {
    for (int layer = cWidgets::LayerCount - 1; layer >= 0; layer--) {
        const cList<int>& order = cWidgets::s_Order[layer];
        for (int k = order.Count() - 1; k >= 0; k--) {
            cWidget* w = cWidgets::s_Layers[layer][order[k]];
            if (w == nullptr || w == captured) continue;
            // Set before the call because a handler may use SetCapture() without arguments, which
            // captures this id.
            cWidgets::m_idCurProcessing = MakeId(layer, order[k]);
            if (call(w)) return;
        }
    }
}

void HandleEvent(const cWidgets::Hooks::Event& e) {
    using Event = cWidgets::Hooks::Event;
    // Looked up afresh for each event, since the handler of an earlier one may have taken or
    // released the capture.
    cWidget* captured = cWidgets::IsCaptured() ? cWidgets::GetWidget(cWidgets::m_idSendTo) : nullptr;
    switch (e.Type) {
    case Event::Key: {
        auto call = [&e](cWidget* w) { return e.Pressed ? w->OnButtonDown(e.Code) : w->OnButtonUp(e.Code); };
        // The captured widget gets the first chance. If it declines, the others are asked, and
        // Deliver skips it so that it does not see the event twice.
        if (captured && call(captured)) return;
        Deliver(captured, call);
        return;
    }
    case Event::Move: {
        auto call = [](cWidget* w) { return w->OnMouseMove(); };
        if (captured && call(captured)) return;
        Deliver(captured, call);
        return;
    }
    case Event::CharType: {
        auto call = [&e](cWidget* w) { return w->OnChar(e.Char, e.CharIsCode); };
        if (captured && call(captured)) return;
        Deliver(captured, call);
        return;
    }
    default: return;
    }
}

void UpdateToolTip(cWidget* hot) {
    using H = cWidgets::Hooks;
    // The old lag is kept to recognise the frame in which the countdown reaches zero.
    const float prev = cWidgets::s_ToolTipLagSec;
    cStr text;
    // A widget that held the capture stays blocked after the release until the pointer leaves it,
    // so no tip pops up right after a drag.
    if (cWidgets::IsCaptured()) cWidgets::s_ToolTipBlock = cWidgets::GetWidget(cWidgets::m_idSendTo);
    if (hot != cWidgets::s_ToolTipBlock) cWidgets::s_ToolTipBlock = nullptr;
    const float dt = cTimer::GetFrameTimeSec();
    if (hot && hot->OnSetToolTip(&text, &cWidgets::s_ToolTipTheme) && hot != cWidgets::s_ToolTipBlock) {
        // The lag runs down while a tip is on offer and back up otherwise, clamped between 0 and
        // the delay. From 0.5 with frames of 0.25 seconds the tip shows in the second frame; after
        // only 0.1 seconds away, the next wait is just 0.1.
        cWidgets::s_ToolTipLagSec -= dt;
    } else {
        cWidgets::s_ToolTipLagSec += dt;
    }
    float& lag = cWidgets::s_ToolTipLagSec;
    if (lag < 0) lag = 0;
    if (lag > H::ToolTipDelaySec) lag = H::ToolTipDelaySec;
    if (lag != 0) {
        cWidgets::s_ToolTipStr.Clear();
        return;
    }
    // The anchor is taken only when the tip first appears, so it stays put while the text may
    // still change from frame to frame.
    if (prev != 0) cWidgets::s_ToolTipPos = H::GetMousePosition ? H::GetMousePosition() : cVec2::Zero;
    cWidgets::s_ToolTipStr = text;
}

} // namespace

cList<cWidget*>* cWidgets::GetLayer(int layer) { return &s_Layers[IsValidLayer(layer) ? layer : 0]; }
cList<int>* cWidgets::GetLayerFreeSlots(int layer) { return &s_FreeSlots[IsValidLayer(layer) ? layer : 0]; }
cList<int>* cWidgets::GetLayerOrder(int layer) { return &s_Order[IsValidLayer(layer) ? layer : 0]; }

cWidget* cWidgets::GetWidget(int id) {
    if (id < 0 || id >= kMaxId) return nullptr;
    const cList<cWidget*>& slots = s_Layers[LayerOf(id)];
    return SlotOf(id) < slots.Count() ? slots[SlotOf(id)] : nullptr;
}

// Searches every slot comparing pointers and never reads through w.
int cWidgets::GetWidgetID(const cWidget* w) {
    if (w == nullptr) return -1;
    for (int layer = 0; layer < LayerCount; layer++) {
        for (int slot = 0; slot < s_Layers[layer].Count(); slot++) {
            if (s_Layers[layer][slot] == w) return MakeId(layer, slot);
        }
    }
    return -1;
}

int cWidgets::GetWidgetLayer(const cWidget* w) {
    const int id = GetWidgetID(w);
    return id < 0 ? -1 : LayerOf(id);
}

int cWidgets::AddWidget(cWidget* w, int layer) {
    if (w == nullptr || !IsValidLayer(layer)) return -1;
    cList<int>& free = s_FreeSlots[layer];
    int slot;
    if (free.Count() > 0) {
        // The table entry already exists and is overwritten. Ids are therefore recycled: one kept
        // after its widget was freed may later name another widget.
        slot = free[free.Count() - 1];
        free.RemoveAt(free.Count() - 1);
        s_Layers[layer][slot] = w;
    } else {
        slot = s_Layers[layer].Add(w);
        if (slot < 0) return -1;
    }
    s_Order[layer].Add(slot);
    return MakeId(layer, slot);
}

void cWidgets::FreeWidget(int id, bool destroy) {
    if (s_CriticalSection && destroy) {
        // Only the id is stored; the range and empty-slot checks below run when the request is
        // replayed, so repeating it for a slot that is still empty does nothing.
        s_ToFree.Add(id);
        return;
    }
    if (id < 0 || id >= kMaxId) return;
    const int layer = LayerOf(id), slot = SlotOf(id);
    if (slot >= s_Layers[layer].Count() || s_Layers[layer][slot] == nullptr) return;
    Remove(layer, slot, destroy);
}

void cWidgets::FreeWidget(const cWidget* w, bool destroy) {
    const int id = GetWidgetID(w);
    if (id >= 0) FreeWidget(id, destroy);
}

void cWidgets::FreeLayer(int layer) {
    if (!IsValidLayer(layer)) return;
    // The count is read again on each turn because a destructor may add widgets to the layer.
    for (int slot = 0; slot < s_Layers[layer].Count(); slot++) {
        if (s_Layers[layer][slot]) FreeWidget(MakeId(layer, slot), true);
    }
    s_Order[layer].SetCount(0);
}

void cWidgets::FreeAll() {
    for (int layer = 0; layer < LayerCount; layer++) FreeLayer(layer);
}

void cWidgets::FreeDead() {
    for (int layer = 0; layer < LayerCount; layer++) {
        for (int slot = 0; slot < s_Layers[layer].Count(); slot++) {
            cWidget* w = s_Layers[layer][slot];
            // Deletes at once instead of queueing, so this must not run while a pass is walking
            // the lists; HandleInputEvents calls it before raising the flag.
            if (w && w->IsDead()) Remove(layer, slot, true);
        }
    }
}

void cWidgets::BringToFront(int id) {
    if (id == -1) return;
    if (s_CriticalSection) {
        s_BringToFront.Add(id);
        return;
    }
    if (id < 0 || id >= kMaxId) return;
    const int layer = LayerOf(id), slot = SlotOf(id);
    if (slot >= s_Layers[layer].Count()) return;
    cList<int>& order = s_Order[layer];
    // The end of the order list is the top of the layer, so removing and appending the slot raises
    // the widget.
    order.Remove(slot);
    order.Add(slot);
    if (cWidget* w = s_Layers[layer][slot]) w->OnBringToFront();
}

void cWidgets::BringToFront(const cWidget* w) {
    const int id = GetWidgetID(w);
    if (id >= 0) BringToFront(id);
}

// The first test matters for a null argument: with no capture GetWidget(-1) is null too and would
// compare equal.
bool cWidgets::IsCaptured(const cWidget* w) { return IsCaptured() && GetWidget(m_idSendTo) == w; }

void cWidgets::SetCapture(int id) {
    if (!IsCaptured()) m_idSendTo = id;
}

// Call only with s_CriticalSection down. Otherwise FreeWidget and BringToFront would append to the
// very lists being walked, and the loops would not end.
void cWidgets::ApplyWithinCriticalSectionQueries() {
    for (int i = 0; i < s_ToFree.Count(); i++) FreeWidget(s_ToFree[i], true);
    for (int i = 0; i < s_BringToFront.Count(); i++) BringToFront(s_BringToFront[i]);
    s_ToFree.SetCount(0);
    s_BringToFront.SetCount(0);
}

void cWidgets::HandleInputEvents() {
    FreeDead();
    cWidget* captured = IsCaptured() ? GetWidget(m_idSendTo) : nullptr;
    // A captured widget that reports itself hot takes precedence over all layers, even when others
    // lie above it.
    cWidget* hot = captured && captured->IsHot(false) ? captured : nullptr;
    bool found = hot != nullptr;
    for (int layer = LayerCount - 1; layer >= 0; layer--) {
        const cList<int>& order = s_Order[layer];
        for (int k = order.Count() - 1; k >= 0; k--) {
            cWidget* w = s_Layers[layer][order[k]];
            if (w == nullptr || w == captured) continue;
            // IsHot is called first on purpose: each remaining widget is asked even after a hit,
            // and learns through the argument that it is covered.
            if (w->IsHot(found) && !found) {
                hot = w;
                found = true;
            }
        }
    }
    int shape = 0;
    if (hot && hot->OnSetCursor(&shape) && Hooks::SetCursor) Hooks::SetCursor(shape);
    UpdateToolTip(hot);

    s_CriticalSection = true;
    Hooks::Event e;
    while (Hooks::GetEvent && Hooks::GetEvent(&e)) HandleEvent(e);
    // Lowered before the queues are applied, so that the requests are performed and not queued
    // again.
    s_CriticalSection = false;
    ApplyWithinCriticalSectionQueries();
}

void cWidgets::Render(int layer) {
    s_CriticalSection = true;
    for (int l = 0; l < LayerCount; l++) {
        if (layer != -1 && layer != l) continue;
        const cList<int>& order = s_Order[l];
        for (int k = 0; k < order.Count(); k++) {
            if (cWidget* w = s_Layers[l][order[k]]) w->OnRender();
        }
    }
    s_CriticalSection = false;
    ApplyWithinCriticalSectionQueries();
    // Tests the argument, not the layers drawn: a call with -1 renders layer 4 but draws no tip.
    // Coming after the loop puts the tip over that layer's widgets.
    if (layer == 4 && !s_ToolTipStr.IsEmpty() && s_ToolTipTheme && Hooks::DrawToolTip) {
        Hooks::DrawToolTip(s_ToolTipTheme, s_ToolTipStr, s_ToolTipPos);
    }
}

bool cWidgets::Hooks::TakeInputEvent(Event* out) {
    cInput::Event* event = cInput::GetEvent();
    if (event == nullptr) return false;
    out->Type = event->Type;
    out->Code = event->Code;
    out->Pressed = event->Pressed;
    out->Char = event->Char;
    out->CharIsCode = event->CharIsCode;
    // The queue hands over a heap object, so its fields are copied out first and it is freed here.
    delete event;
    return true;
}

} // namespace comms
