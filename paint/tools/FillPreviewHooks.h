/// What the fill tool's preview window needs of the main interface, which is built above the
/// paint tools and installs it at start-up. Null: the tool shows no preview window.
#pragma once

#include "framework/core/Rct.h"

class BaseWidget;

struct FillPreviewHooks {
    /// `PenInterface::CreatePopUpWindow`: a floating (or docked) window named `name` with the
    /// header text `caption`; never null once installed.
    static inline BaseWidget* (*CreatePopUpWindow)(const char* name, const char* caption, Rct rect, bool resizable,
                                                   int minWidth, int maxWidth, int minHeight, int maxHeight,
                                                   bool relativeToRoot, bool collapsible, bool dockable) = nullptr;
};
