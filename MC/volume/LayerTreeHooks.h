/// `LayerTreeHooks`: the services of higher subsystems (voxel tool, surface extraction, picking,
/// render room, paint mesh, pen, curves) that the layer tree, the scene chunks, the volume undo
/// record and the meshing hand-off call. Each is installed by its owner at start-up; a null entry
/// makes the caller do the least: nothing, 0, false or an empty record.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/UniHashKeys.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec4.h"

class BinStream;
class DString;
class VolumeObject;
struct VolumeCell;

struct LayerTreeHooks {
    // Voxel tool.

    /// `VoxelSculptTool::CurrentMode`.
    static inline int (*CurrentMode)() = nullptr;
    /// `VoxelSculptTool::SetCurrentMode(mode, force)`: a loaded scene starts in mode 0.
    static inline void (*SetCurrentMode)(int mode, bool force) = nullptr;
    /// Switches the tool to a mode and runs one tool step (undo replay).
    static inline void (*SwitchMode)(int mode) = nullptr;
    /// `VoxelSculptTool::NumMerges`, read and written.
    static inline int* NumMerges = nullptr;
    /// The tool's gizmo centre, and `CentrifyCGizmo`.
    static inline comms::cVec3 (*GizmoCenter)() = nullptr;
    static inline void (*CentrifyCGizmo)() = nullptr;
    /// Whether the volume is in the tool's active-volume list (wrap and axial modes).
    static inline bool (*InActiveList)(VolumeObject* volume) = nullptr;
    /// `WrapToolParams::CollectTransforms` and `VoxelSculptTool::CollectAxialTransforms`.
    static inline void (*WrapTransforms)(VolumeObject* volume, DynArray<comms::cMat4, 15>& out) = nullptr;
    static inline void (*AxialTransforms)(DynArray<comms::cMat4, 15>& out) = nullptr;
    /// The tool state that ends a volume undo record (last position, angle and scale, the two
    /// handles, the spline boxes), written and read back. The writer sets the straight handle's
    /// two current end points to its stored ones right after writing them.
    static inline void (*WriteToolState)(BinStream& stream) = nullptr;
    static inline void (*ReadToolState)(BinStream& stream) = nullptr;
    /// After a volume undo replay read the tool state: the working matrices become the identity
    /// and the move, scale and rotate gizmos recompute their frames.
    static inline void (*ResetGizmoFrames)() = nullptr;
    /// At the end of a volume undo replay: the previous scale and angle become the read ones.
    static inline void (*KeepReadScaleAngle)() = nullptr;
    /// Whether the current voxel-tool extension is a surface-mode tool (false without one).
    static inline bool (*ExtensionInSurfaceTools)() = nullptr;
    /// Set `ApplySurfaceStage` to 0 once a finished meshing job is taken over.
    static inline void (*ResetApplySurfaceStage)() = nullptr;

    /// The one-line text input at a screen point, pre-filled with `buffer`; true when accepted.
    static inline bool (*InputText)(int x, int y, char* buffer, int size) = nullptr;

    /// The "Harlune files" open or save dialog remembered under "SAVEMESH"; true when a file was chosen.
    static inline bool (*FileDialog)(bool save, DString& path) = nullptr;

    // Surface extraction.

    /// `VolumeObject::CalcCellsAABB`.
    static inline void (*CalcCellsAABB)(VolumeObject& volume) = nullptr;
    /// `VolumeObject::ApplyMeshChange(toVoxels)`.
    static inline void (*ApplyMeshChange)(VolumeObject& volume, bool flag) = nullptr;
    /// `ParallelVOB::ApplyMeshing`: takes a finished job's result over.
    static inline void (*ApplyMeshing)() = nullptr;

    // Picking and sculpt engine.

    /// `ABOcTree::AddDirtyCell` at level 0 with the cell's surface box.
    static inline void (*AddDirtyCell)(VolumeObject& volume, int x, int y, int z) = nullptr;
    /// The surface pick table: E entries of (x, y, z, value), in bucket order; and its refill.
    static inline void (*GetPickTable)(VolumeObject& volume, DynArray<int, 15>& entries) = nullptr;
    static inline void (*SetPickTable)(VolumeObject& volume, const DynArray<int, 15>& entries) = nullptr;
    /// `VolumeObject::ToSurfMode`: sets the surface-mode flag and switches the voxel tool to its
    /// last surface mode; nothing when the volume is in surface mode already.
    static inline void (*ToSurfMode)(VolumeObject& volume) = nullptr;
    /// `CellPickPool` over the listed cells (x, y, z each) with `vertices` in all:
    /// `PreCalcSurfNormals(true)` then `CalcSurfNormals()`.
    static inline void (*CalcSurfNormals)(VolumeObject& volume, const DynArray<tri_DWORD, 15>& cells, int vertices) = nullptr;

    // Render room.

    /// The shader name and, when its parameter list is not empty, its XML text.
    static inline void (*GetShader)(VolumeObject& volume, DString& name, DString& xml) = nullptr;
    /// `VoxShaderParams::AssignShader` and, for a non-empty text, the parameters.
    static inline void (*SetShader)(VolumeObject& volume, const char* name, const char* xml) = nullptr;

    // Paint mesh, pen and curves.

    /// Scene scale, shift and spatial cell size of the global paint mesh.
    static inline void (*SceneScale)(float& scale, comms::cVec3& shift, float& cellSize) = nullptr;
    /// `GeneralPen::Color`.
    static inline void (*SetPenColor)(const comms::cVec4& color) = nullptr;
    /// The repeat setting `CPeriod`: true while on, with its period vector.
    static inline bool (*Period)(comms::cVec3& period) = nullptr;
    /// `PolyMesh::LoadMesh` into a temporary paint mesh (layer merge); false when unreadable.
    static inline bool (*LoadSceneFile)(const char* path) = nullptr;
};
