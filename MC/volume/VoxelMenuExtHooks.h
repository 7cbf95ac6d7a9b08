/// `VoxelMenuExtHooks`: the registry of voxel menu extensions as the layer commands see it: the
/// extensions by index k and their items by line l. The extension subsystem installs the
/// entries at start-up; while `Count` is null there are no extensions.
#pragma once

struct VoxelMenuExtHooks {
    static inline int (*Count)() = nullptr;
    static inline int (*GetNumLines)(int k) = nullptr;
    /// Text ids of an item's label and hint.
    static inline const char* (*GetID)(int k, int l) = nullptr;
    static inline const char* (*GetHint)(int k, int l) = nullptr;
    /// Text id of the sub-menu that gathers the extension's items, or null.
    static inline const char* (*GetSubmenuID)(int k) = nullptr;
    static inline const char* (*GetHostMenu)(int k) = nullptr;
    static inline bool (*IsInRMBMenu)(int k) = nullptr;
    static inline bool (*IsInMainMenu)(int k) = nullptr;
    static inline void (*Perform)(int k, int l) = nullptr;
};
