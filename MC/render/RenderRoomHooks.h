/// `RenderRoomHooks`: what the render room's renderer and tool ask of subsystems built after them
/// (the options' hotkeys and guide switches, the main interface's tool panel, the paint tools'
/// stored camera views). Each owner installs its entries; a null entry means the service is
/// absent: no hotkey, no switch to save, no panel, no stored views.
#pragma once

#include "framework/render/cViewer.h"

class BaseClass;
class BaseWidget;

/// A command's hotkey as the options keep it: a Windows virtual-key number and its modifiers.
struct RenderHotKey {
    int Code = 0;
    bool Ctrl = false, Shift = false, Alt = false;
};

struct RenderRoomHooks {
    /// `AppOptions::GetHotKey(id)`: the command's hotkey, null when it has none. The render room
    /// installs an answer of none, which the options replace.
    static inline const RenderHotKey* (*GetHotKey)(const char* id) = nullptr;
    /// `AppOptions::Navi.DisplayNaviZone`, `AppOptions::ShowGrid`, `AppOptions::ShowAxis`.
    static inline bool* DisplayNaviZone = nullptr;
    static inline bool* ShowGrid = nullptr;
    static inline bool* ShowAxis = nullptr;
    /// `PenInterface::AddToolClassPanel(page, object)`: a property panel of the object on the page.
    static inline void (*AddToolClassPanel)(BaseWidget* parent, const char* page, BaseClass* object) = nullptr;
    /// `PenInterface::Root`: the root widget of the main interface, null without one.
    static inline BaseWidget* (*InterfaceRoot)() = nullptr;
    /// `StdPenTool::CamShortcuts`: the number of stored camera views and view i.
    static inline int (*CameraViewCount)() = nullptr;
    static inline void (*CameraView)(int index, comms::cViewerState& out) = nullptr;
};
