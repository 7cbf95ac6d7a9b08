/// What the paint mesh reaches in the subsystems built above it: the texel stores, cell render
/// meshes, stroke history and layers of the per-texel storage and layer code, the surface
/// modificator, the paint tools, the main interface, the file commands and the auxiliary tools.
/// Each subsystem installs its hooks at start-up; a null hook is skipped (or answers as noted).
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ui/tools/PaintUndoState.h"

class ModelPointsScope;
class PolyMesh;
namespace comms {
class cMeshConatainer;
}
struct PtexPatchSpace;
struct ShortPtArray;

struct PaintMeshHooks {
    // Per-texel storage.
    static inline void (*DeleteTexelStore)(ModelPointsScope* store) = nullptr;
    static inline void (*DeletePatchSpace)(PtexPatchSpace* space) = nullptr;
    /// Renumbers the sub-object and material bytes of every texel sum of the store through the
    /// two tables (old index -> new index; an index outside a table stays).
    static inline void (*RenumberTexelSums)(ModelPointsScope* store, const int* objects, int objectCount,
                                            const int* materials, int materialCount) = nullptr;
    /// The texels of a face's texel list (null and 0 when none).
    static inline const UndoTexel* (*TexelList)(ShortPtArray* texels, int& count) = nullptr;
    /// `ShortPtArray::Free`.
    static inline void (*FreePtArray)(ShortPtArray* texels) = nullptr;
    /// `PolyMesh::CreateMeshes`.
    static inline void (*CreateMeshes)(PolyMesh& mesh) = nullptr;
    /// `PolyMesh::FreeUndoHistory`.
    static inline void (*FreeUndoHistory)(PolyMesh& mesh) = nullptr;

    // Paint layers.
    /// `PolyMesh::CalcFaceAttributesWithLayers`; runs on the pass threads.
    static inline void (*CalcFaceAttributesWithLayers)(PolyMesh& mesh, int face) = nullptr;
    /// `PolyMesh::InvalidateLayer` on the scene mesh.
    static inline void (*InvalidateLayer)(int layer) = nullptr;
    /// `PolyMesh::SetActiveLayer`: makes the layer with that id current.
    static inline void (*SetActiveLayer)(PolyMesh& mesh, int id) = nullptr;

    // Surface modificator.
    /// `SurfaceModificator::NearFaces` (null: no faces under the pen).
    static inline DynArray<int, 15>* (*NearFaces)() = nullptr;
    static inline void (*ClearSculptHash)() = nullptr;
    /// Empties `SurfaceModificator::Backup` and frees its storage.
    static inline void (*ClearStrokeBackup)() = nullptr;

    // Paint tools.
    /// `CopyFaceToFace::Clear`.
    static inline void (*ClearFaceMap)() = nullptr;
    /// `FillThumbnail::Clear`.
    static inline void (*ClearFillThumbnail)() = nullptr;
    /// `TopoSymmTool::CreateParentList`: one base face per face, -1 none.
    static inline void (*CreateParentList)(PolyMesh& mesh) = nullptr;
    /// `GlobalPickAcceptor` = null.
    static inline void (*ClearPickAcceptor)() = nullptr;

    // Main interface.
    static inline void (*ClearHideHistory)() = nullptr;
    /// `CurViewRT`, the render target shown in the UV window (null: none kept).
    static inline int* CurViewRT = nullptr;
    static inline void (*OnChangeMtlList)() = nullptr;
    static inline void (*OnChangeObjList)() = nullptr;
    /// Destroys an open texture preview and creates it again for `PreviewTexB` (nothing when
    /// none is open).
    static inline void (*RecreateTexPreview)(int previewTexB) = nullptr;
    /// Clears bit 0 of the layers menu's flags when the menu exists.
    static inline void (*ClearLayersMenuFlag)() = nullptr;
    static inline void (*CloseThumbnails)() = nullptr;

    // File commands, import and auxiliary tools.
    /// `LastSavedHRBFile` = "".
    static inline void (*ForgetLastSavedScene)() = nullptr;
    /// `LastMeshName`, 512 bytes (null: none kept).
    static inline char* LastMeshName = nullptr;
    /// `PolyMesh::InternalReadObj(container, name, flag)`: fills the empty `mesh` from the
    /// container (its vertices, normals, corners and faces); `flag` is set when corners had no
    /// texture coordinates. A damaged container leaves the mesh empty.
    static inline void (*InternalReadObj)(PolyMesh& mesh, comms::cMeshConatainer* container, const char* name,
                                          bool& flag) = nullptr;
    /// `PolyMesh::CreateTangentSpace`: rebuilds the tangent frames of the mesh's UV vertices.
    static inline void (*CreateTangentSpace)(PolyMesh& mesh) = nullptr;
    /// `BaseConnector::RemoveAll`.
    static inline void (*RemoveConnectors)() = nullptr;

    // Subdivision, combining and welding
    /// A texel store moved into `mesh` by `CombineWith`: its `Mesh` becomes `mesh`, every layer
    /// block is bound to the mesh's layer of its `LayerID`, and the layer validation refreshed.
    static inline void (*RebindTexelStore)(ModelPointsScope* store, PolyMesh& mesh) = nullptr;
    /// `ClearUVMesh`: clears the UV tool's mesh after faces were deleted.
    static inline void (*ClearUVMesh)() = nullptr;
    /// Constructs a temporary `UV_map_Tool`, clears its mesh and destroys it (the end of a combine).
    static inline void (*CycleTemporaryUVTool)() = nullptr;
};
