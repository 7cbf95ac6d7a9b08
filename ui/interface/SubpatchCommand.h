/// The slot of the View menu's "AdjustSubpatching" line: the sub-patch settings box, defined by
/// the file commands above the interface and installed by them at start-up.
#pragma once

struct SubpatchCommand {
    /// Shows the three display settings of every texture and applies the changes; false.
    static inline bool (*SetupSubpatches)() = nullptr;
};
