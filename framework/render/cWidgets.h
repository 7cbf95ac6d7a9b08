/// `comms::cWidgets`, the manager of the framework widget layers: 33 layers of widgets (ids are
/// layer * 65536 + slot), hot-tested and given input events from the top down and rendered from
/// the bottom up, with mouse capture, tool tips and deferred deletion while a pass walks the
/// lists. It owns every widget added and deletes it when freed or dead. Main thread only.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec2.h"
#include "framework/render/cWidget.h"

namespace comms {

class cWidgets {
public:
    static constexpr int LayerCount = 33;
    static constexpr int LayerShift = 16;

    /// What the manager takes from the input layer and the widget toolkit, both built above
    /// this layer, which install these hooks; without them there are no events, the mouse is at
    /// (0, 0), the cursor is not set and no tool tip is drawn.
    struct Hooks {
        /// One queued input event as the manager delivers it.
        struct Event {
            static constexpr int Key = 1, Move = 2, CharType = 3;
            int Type = 0;
            int Code = -1;
            bool Pressed = false;
            int Char = 0;
            bool CharIsCode = false;
        };
        /// Takes the next queued event (the queue lets go of it); false when the queue is empty.
        static inline bool (*GetEvent)(Event* event) = nullptr;
        /// The program's `GetEvent`: takes the next event of the platform's input queue.
        static bool TakeInputEvent(Event* event);
        static inline cVec2 (*GetMousePosition)() = nullptr;
        static inline void (*SetCursor)(int shape) = nullptr;
        /// Draws the tool tip (part 38, anchored at `anchor` with alignment 8, opacity 1).
        static inline void (*DrawToolTip)(const cTheme* theme, const cStr& text, const cVec2& anchor) = nullptr;
        /// Seconds the pointer must rest before a tool tip shows.
        static inline float ToolTipDelaySec = 0.5f;
    };

    /// The slot table, free list and order list of a layer; layer 0's for a layer outside 0-32.
    static cList<cWidget*>* GetLayer(int layer);
    static cList<int>* GetLayerFreeSlots(int layer);
    static cList<int>* GetLayerOrder(int layer);
    /// Null for -1, out-of-range ids and freed slots.
    static cWidget* GetWidget(int id);
    /// -1 for null and for widgets that are not registered.
    static int GetWidgetID(const cWidget* w);
    static int GetWidgetLayer(const cWidget* w);
    /// Takes ownership and puts the widget on top of the layer, reusing the most recently freed
    /// slot; -1 (nothing taken) for a null widget or a layer outside 0-32.
    static int AddWidget(cWidget* w, int layer);
    /// Removes a widget, deleting it with `destroy` (deferred to the end of a running pass).
    static void FreeWidget(int id, bool destroy);
    static void FreeWidget(const cWidget* w, bool destroy);
    static void FreeLayer(int layer);
    static void FreeAll();
    /// Removes and deletes every widget that reports itself dead.
    static void FreeDead();
    /// Moves a widget to the top of its layer (deferred during a pass) and tells it.
    static void BringToFront(int id);
    static void BringToFront(const cWidget* w);

    static bool IsCaptured() { return m_idSendTo != -1; }
    static bool IsCaptured(const cWidget* w);
    static bool IsCaptured(int id) { return m_idSendTo != -1 && m_idSendTo == id; }
    /// Captures the mouse for the widget unless another widget holds the capture.
    static void SetCapture(int id);
    static void SetCapture(const cWidget* w) { SetCapture(GetWidgetID(w)); }
    /// Captures for the widget whose handler is running.
    static void SetCapture() { SetCapture(m_idCurProcessing); }
    static void ReleaseCapture() { m_idSendTo = -1; }

    /// Performs the deletions and bring-to-front requests queued during a pass.
    static void ApplyWithinCriticalSectionQueries();
    /// The frame's hot test, cursor, tool tip and delivery of every queued event.
    static void HandleInputEvents();
    /// Renders one layer bottom-up (all layers for -1); layer 4 also draws the tool tip.
    static void Render(int layer);

    static cList<cWidget*> s_Layers[LayerCount];
    static cList<int> s_FreeSlots[LayerCount];
    static cList<int> s_Order[LayerCount];
    static int m_idSendTo;
    static int m_idCurProcessing;
    static bool s_CriticalSection;
    static cList<int> s_ToFree;
    static cList<int> s_BringToFront;
    static float s_ToolTipLagSec;
    static cStr s_ToolTipStr;
    static cVec2 s_ToolTipPos;
    static cWidget* s_ToolTipBlock;
    static const cTheme* s_ToolTipTheme;
};

} // namespace comms
