/// `LibraryHooks`: what the pen libraries ask of the main interface, built above the pen. The
/// interface installs the entries at start-up; while one is null there is no interface state
/// to refresh.
#pragma once

struct LibraryHooks {
    /// `KillHashes`: drops the interface's cached lists of pens, strips, masks and materials.
    static inline void (*KillHashes)() = nullptr;
    /// Adds 1 to `TP_DeltaHash`, so that the material panel reloads the adjustment sliders.
    static inline void (*BumpDeltaHash)() = nullptr;
};
