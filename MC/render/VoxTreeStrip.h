/// The layer strip's per-frame placement and the "VoxTree" popup line's callback.
#pragma once

/// Per-frame callback of the layer strip: lays the running widget (`BaseWidget::CurrentWidget`)
/// along the bottom of its parent, at (1, parent height - 23) with size (parent width - 1) x 20.
/// Nothing without a running widget or a parent.
void RedrawVtreeCmd();
