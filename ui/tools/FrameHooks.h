/// What the application frame step calls in the subsystems built above the tool framework:
/// the paint mesh and pen, the main interface, the options, the undo manager, the file
/// commands and the platform. A null hook is skipped (or gives the answer beside it).
#pragma once

class BaseWidget;

struct FrameStepHooks {
    // Beginning of every frame.
    static inline void (*ProcessExternalFiles)() = nullptr;
    /// `AppOptions::PenPressureLevels` (null: no option yet).
    static inline int* PenPressureLevels = nullptr;
    static inline void (*TestLayoutStoring)() = nullptr;
    /// The path the current paint mesh was read from (null: none).
    static inline const char* (*ModelFileName)() = nullptr;
    /// `UndoMaster::SomeChanged` (null: nothing changed).
    static inline bool (*SomeChanged)() = nullptr;
    /// The window title setter of the platform (null: the title is only built).
    static inline void (*SetWindowTitle)(const char* title) = nullptr;
    /// Product name, version and build flavour.
    static inline const char* BuildTitle = "Morvane";

    // First frame, in this order.
    static inline void (*Init3DMouse)() = nullptr;
    static inline void (*InitClassList)() = nullptr;
    static inline void (*LoadPalette)(const char* file) = nullptr;
    /// `UndoMaster::Init`.
    static inline void (*UndoInit)() = nullptr;
    /// `PolyMesh::Clear(false)` on the current paint mesh.
    static inline void (*ClearScene)() = nullptr;
    /// Texture size 256 x 256 and the default pattern with its two transforms reset.
    static inline void (*PrepareScene)() = nullptr;
    /// `PenInterface::CreatePenInterface` and whether its root exists now (`PenInterface::Root`).
    static inline void (*CreatePenInterface)() = nullptr;
    static inline BaseWidget* (*Root)() = nullptr;
    /// Offers to restore the crash backup (may open a modal box that re-enters the frame).
    static inline void (*TestAutoBackup)() = nullptr;

    // Every frame once the interface exists.
    /// The paint side's first steps: the depth-dependence stamp and the external editor connector.
    static inline void (*FrameStart)() = nullptr;
    /// `comms::cRender::GetDeviceRecentReset` (null: no reset).
    static inline bool (*DeviceRecentReset)() = nullptr;
    /// `PenInterface::NeedRecreate` and `AppOptions::SmallInterface`.
    static inline bool* NeedRecreate = nullptr;
    static inline bool* SmallInterface = nullptr;
    static inline void (*WriteOptions)(bool storeLayout) = nullptr;
    /// After an interface rebuild: the volume renderer's stamp and dirty flag.
    static inline void (*InvalidateVolumeRender)() = nullptr;
    /// After a size change or device reset: the render targets and meshes of the paint side.
    static inline void (*RecreateRenderResources)() = nullptr;
    /// The paint side's steps before the tool draws the mesh: pick, dirty faces, render meshes
    /// and the pen shape.
    static inline void (*BeforeMesh)() = nullptr;
    /// The pen and stroke steps between the tool switch and tool processing (pick record, cursor,
    /// colours, hints, symmetry, pressure, strokes); true when an accumulated stroke is due.
    static inline bool (*PenSteps)() = nullptr;
    /// `RenderVisualGuides`, when the active tool wants the guides.
    static inline void (*RenderVisualGuides)() = nullptr;
    /// The paint side's steps after the tool drew: navigation cross, grid, stroke seed, 3D mouse,
    /// layers panel, camera projection, wheel and debug points.
    static inline void (*AfterDraw)() = nullptr;
    /// `AppOptions::NumAutosaves` (null: no option yet, one autosave).
    static inline int* NumAutosaves = nullptr;
    /// Whether the scene holds vertices and the autosave time has come (`AppOptions::CheckAutosave`).
    static inline bool (*SceneHasVertices)() = nullptr;
    static inline bool (*AutosaveDue)() = nullptr;
    /// Writes the whole scene file at the absolute path; false when it failed.
    static inline bool (*SaveScene)(const char* path) = nullptr;
    static inline void (*ParseCommandLine)() = nullptr;

    // Statistics overlay.
    /// `PenInterface::CreateEmptyDockHeader`.
    static inline void (*CreateEmptyDockHeader)() = nullptr;
    /// The face under the mouse and its parent number; false when the mouse is not over a face.
    static inline bool (*PickedFace)(int& face, int& parent) = nullptr;
    /// The cursor coordinates text ("X=... Y=... Z=...", with "L=..." while measuring); false
    /// when the mouse is not over the model or the option is off.
    static inline bool (*PointPositionText)(char* out, int size) = nullptr;
};
