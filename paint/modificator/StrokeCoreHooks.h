/// What the stroke core asks of the main interface, built above it; installed at start-up by
/// the interface, null while it is absent (the warning is then only skipped, the pass still
/// dropped).
#pragma once

struct StrokeCoreHooks {
    /// `PenInterface::WarnPaintiongOnInvisibleLayer`: tells the user that the current layer
    /// is hidden ("PAINT_INVIS_LAYER").
    static inline void (*WarnPaintiongOnInvisibleLayer)() = nullptr;
};
