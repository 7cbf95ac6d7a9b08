/// Small makers of the widgets the interface builders place: a frame or plain widget with its
/// rectangle and colour, appended to a parent, and the binding of `PenInterface` callbacks.
#pragma once

#include "ui/interface/InterfaceCall.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/FrameWidget.h"

/// A frame widget at (x, y) relative to `parent`, w x h, in `colour`; appended when parent is set.
FrameWidget* AddFrame(BaseWidget* parent, float x, float y, float w, float h, unsigned colour);
/// A plain widget, the same way.
BaseWidget* AddPlain(BaseWidget* parent, float x, float y, float w, float h);
/// Removes every callback of the widget.
void DropCallbacks(BaseWidget* widget);

