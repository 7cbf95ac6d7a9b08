/// The interface root that the running program always has: tool, pop-up and docked windows are
/// made inside it, and freeing it frees them. Tests that open such windows hold one while they run.
#pragma once

#include "ui/interface/PenInterface.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/WidgetHooks.h"

namespace uitest {

inline void MakeInterfaceRoot() {
    PenInterface::Root = new BaseWidget;
    WidgetInterfaceHooks::Root = [] { return PenInterface::Root; };
}

inline void FreeInterfaceRoot() {
    WidgetInterfaceHooks::Root = nullptr;
    delete PenInterface::Root;
    PenInterface::Root = nullptr;
}

} // namespace uitest
