/// The application frame that the idle loop runs once per frame: widgets, clock, viewer, input,
/// background, the widget layers around the frame step, and the presentation.
#pragma once

#include "framework/render/cRect.h"

/// When set, the frame draws nothing (a renderer that owns the screen sets it).
extern bool IgnoreRender;

namespace comms {
/// One application frame over the rectangle (origin and size in pixels).
void cMain_OnRender(const cRect& viewport);
} // namespace comms
