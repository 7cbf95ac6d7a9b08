/// `VoxTreePanelHooks`: what the voxel layer window reaches of the main interface and the render
/// room, which are built after the voxel tool and install these at start-up. With the window
/// maker absent no window is built; the other entries then leave their step out.
#pragma once

#include "framework/core/Rct.h"

class BaseClass;
class BaseWidget;

struct VoxTreePanelHooks {
    /// `PenInterface::CreateClassEditorWindow(object, id, caption, rect, ...)`: a dockable window
    /// with the property tree of the object; the last nine arguments belong to the main interface.
    static inline BaseWidget* (*CreateClassEditorWindow)(BaseClass* object, const char* id, const char* caption,
                                                         Rct rect, bool, int, int, int, int, bool, bool, int,
                                                         int) = nullptr;
    /// `PenInterface::ShowMouseOver`: draw callback of the current widget, filled in `colour`
    /// while the mouse is over it.
    static inline bool (*ShowMouseOver)(unsigned colour) = nullptr;
    /// `AutoShift`: moves a floating window so that it lies within the screen.
    static inline void (*AutoShift)(BaseWidget* window) = nullptr;
    /// `RedrawVtreeCmd`: draw callback fitting the toolbar strip (the current widget) to its window.
    static inline void (*RedrawVtreeCmd)() = nullptr;
};
