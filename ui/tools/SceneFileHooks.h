/// What the command line, the exit routine and the stored tool data reach of the subsystems built
/// above the tool framework (model import, main interface, options, pens, paint mesh). Each of
/// them installs its hooks at start-up; a null hook does nothing and answers as noted.
#pragma once

struct SceneFileHooks {
    /// `PolyMesh::LoadMesh`: loads a native scene file; false when it was not loaded (the scene
    /// stays as it was).
    static inline bool (*LoadMesh)(const char* path) = nullptr;
    /// `PolyMesh::ImportRefMesh` / `ImportDPMesh` into the scene paint mesh.
    static inline void (*ImportRefMesh)(const char* path) = nullptr;
    static inline void (*ImportDPMesh)(const char* path) = nullptr;
    /// `PolyMesh::ReadObj(path, fromRecent, none, false)`.
    static inline void (*ReadObj)(const char* path, bool fromRecent) = nullptr;
    /// `PenInterface::CloseThumbnails`.
    static inline void (*CloseThumbnails)() = nullptr;
    /// The newest entry of `AppOptions::RecentFiles`; null when the list is empty (null hook: empty).
    static inline const char* (*NewestRecentFile)() = nullptr;
    /// `PenInterface::SaveMesh`: true when the scene was saved (null hook: false).
    static inline bool (*SaveMesh)() = nullptr;
    /// `GeneralPen::SaveAllPensInfo`.
    static inline void (*SaveAllPensInfo)() = nullptr;
    /// The paint mesh's own file name; null or "" when it has none.
    static inline const char* (*PaintMeshFileName)() = nullptr;
};

/// The scene file being read, for the messages about its damaged records; "the scene file" when
/// its name is not known.
const char* LoadedSceneName();
