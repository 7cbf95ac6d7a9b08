/// What the application frame step calls in the subsystems built above the tool framework:
/// the paint mesh and pen, the surface modificator, the main interface, the options, the undo
/// manager, the file commands and the volume renderer, one hook per operation. A null hook is
/// skipped (or gives the answer beside it). Their data is in the `*FrameState` structs.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

class BaseWidget;
struct OneSoftStrokePoint;
struct ToolBox;

struct FrameStepHooks {
    // Beginning of every frame.
    static inline void (*ProcessExternalFiles)() = nullptr;
    static inline void (*TestLayoutStoring)() = nullptr;
    /// The path the current paint mesh was read from (null: none).
    static inline const char* (*ModelFileName)() = nullptr;
    /// The window title setter of the platform (null: the title is only built).
    static inline void (*SetWindowTitle)(const char* title) = nullptr;
    /// Product name, version and build flavour.
    static inline const char* BuildTitle = "Morvane";

    // First frame, in this order.
    static inline void (*InitClassList)() = nullptr;
    static inline bool (*LoadPalette)(const char* file) = nullptr;
    /// `PolyMesh::Clear(false)` on the current paint mesh.
    static inline void (*ClearScene)() = nullptr;
    /// Texture size 256 x 256 and the default pattern with its two transforms reset.
    static inline void (*PrepareScene)() = nullptr;
    /// `PenInterface::CreatePenInterface` and the interface root (`PenInterface::Root`).
    static inline void (*CreatePenInterface)() = nullptr;
    static inline BaseWidget* (*Root)() = nullptr;
    /// Offers to restore the crash backup (may open a modal box that re-enters the frame).
    static inline void (*TestAutoBackup)() = nullptr;

    // Every frame once the interface exists.
    /// `WorldNormalsInQuad::SessionID` (null: no tangent-frame cache).
    static inline int* WorldNormalsSessionID = nullptr;
    /// `BaseConnector::Process`.
    static inline void (*BaseConnectorProcess)() = nullptr;
    /// `AppOptions::Write`.
    static inline void (*WriteOptions)(bool storeLayout) = nullptr;
    /// `VolumeObject::RenderStamp` incremented and `VolumeObject::WholeDirty` set.
    static inline void (*InvalidateVolumeRender)() = nullptr;
    // Render resources after a size change or device reset, in this order.
    /// Clears the creation flag of every cell mesh of the current paint mesh.
    static inline void (*ClearCellMeshFlags)() = nullptr;
    /// `PolyMesh::GeoChanged` = true.
    static inline void (*SetGeoChanged)() = nullptr;
    static inline void (*CreateMultiRenderTargets)(int) = nullptr;
    static inline void (*SetAllDirty)() = nullptr;
    static inline void (*CreateMeshes)() = nullptr;
    /// `OnePenStyle::CreatePreview` for every preset in `GeneralPen::Pens`.
    static inline void (*CreatePenPreviews)() = nullptr;
    /// `ModelPointsScope::RefreshAll`.
    static inline void (*RefreshAll)() = nullptr;

    // The paint mesh.
    /// `PolyMesh::Pick`: the face and point under the mouse.
    static inline void (*PolyMeshPick)() = nullptr;
    static inline void (*UpdateDirtyFaces)(bool, int) = nullptr;
    static inline void (*RefineMeshes)() = nullptr;
    /// The picked face (-1 none).
    static inline int (*PickedFaceIndex)() = nullptr;
    /// The face's second state byte (the one after its visibility byte); 1 without a mesh.
    static inline int (*FaceState2)(int face) = nullptr;
    /// The mesh has layers and its current layer is hidden.
    static inline bool (*CurrentLayerHidden)() = nullptr;
    static inline int (*CurrentLayer)() = nullptr;
    static inline bool (*HasFaces)() = nullptr;
    /// `HasCubesInfo`: the scene holds voxel content.
    static inline bool (*HasCubesInfo)() = nullptr;
    /// The pick came from the voxel volume, and clearing that flag.
    static inline bool (*PickFromVolume)() = nullptr;
    static inline void (*ClearVolumePick)() = nullptr;
    /// The scene paint mesh's active box (set from the active tool's `GetActiveAABB`).
    static inline void (*SetActiveAABB)(const ToolBox& box) = nullptr;
    static inline bool (*GetActiveAABB)(ToolBox& box) = nullptr;
    /// Sets the sampler state of every render target's colour and second texture.
    static inline void (*SetRenderTargetSamplers)(int samplerState) = nullptr;
    /// `PolyMesh::PutPointOnSurface`: the point is moved onto the surface, its face returned.
    static inline int (*PutPointOnSurface)(comms::cVec3& point) = nullptr;
    /// The paint mesh holds vertices.
    static inline bool (*SceneHasVertices)() = nullptr;

    // The pen, its patterns and presets.
    /// `TexturePatternTransform::ProcessMouse` / `CreateWorldToUVSpace` of `TransMtl` or `TransMask`.
    static inline void (*PatternProcessMouse)(bool mask) = nullptr;
    static inline void (*PatternCreateWorldToUVSpace)(bool mask) = nullptr;
    /// Any of the first three pattern slots of the current preset holds an enabled pattern.
    static inline bool (*PenHasEnabledPattern)() = nullptr;
    static inline void (*RenderMtlPreview)() = nullptr;
    static inline void (*RenderOnPen)(bool mtlPreview, bool shapePreview, bool opacityPreview, bool simpleShape,
                                      bool shift, const comms::cVec3& point, float radius) = nullptr;
    static inline bool (*HaveStrokes)() = nullptr;
    static inline void (*DrawStrokePreview)() = nullptr;
    /// Takes the next pending soft-stroke point; false when none.
    static inline bool (*GetNextStrokePoint)(OneSoftStrokePoint& point) = nullptr;
    /// `GetPointScale`: screen scale of a point under a camera matrix.
    static inline float (*GetPointScale)(const comms::cVec3& point, const comms::cMat4& matrix) = nullptr;
    /// `TrajectoryMaster::Clear`.
    static inline void (*TrajectoryClear)() = nullptr;
    /// Forgets the stroke colour the trajectory latched (`fcolor0`).
    static inline void (*ClearStrokeColor)() = nullptr;

    // The surface modificator.
    /// `SurfaceModificator::M` = the scene paint mesh.
    static inline void (*SetModificatorMesh)() = nullptr;
    /// `SurfaceModificator::Set(scene paint mesh, radius)`.
    static inline void (*SurfaceModificatorSet)(float radius) = nullptr;
    static inline void (*GetTNB)(comms::cVec3& t, comms::cVec3& n, comms::cVec3& b) = nullptr;
    static inline void (*DrawCubicCurvePreview)(const comms::cVec3& point) = nullptr;
    static inline void (*PrepareCubic)() = nullptr;
    /// `SurfaceModificator::GetDVToRode`: the vector from p to the stroke step's path, u its
    /// parameter there (null: no cubic stroke, the straight segment is used).
    static inline comms::cVec3 (*GetDVToRode)(const comms::cVec3& p, float& u) = nullptr;
    /// `SurfaceModificator::CreateVertList`: the normal of the points under the pen.
    static inline comms::cVec3 (*CreateVertList)() = nullptr;
    static inline void (*KillBackup)() = nullptr;
    static inline void (*ClearDepHash)() = nullptr;
    /// `SurfaceUndo::DropSurfaceUndoWithoutReset`.
    static inline void (*DropSurfaceUndoWithoutReset)() = nullptr;
    /// `ModelPointsScope::GlobalSetCurrentLayer`.
    static inline void (*GlobalSetCurrentLayer)(int layer) = nullptr;

    // The main interface.
    static inline void (*ProcessParamVariation)() = nullptr;
    /// `PenInterface::EnableChannelInterface`.
    static inline void (*EnableChannelInterface)(int channel, bool enable) = nullptr;
    static inline void (*DrawLayersInterface)() = nullptr;
    static inline void (*OnMousewheel)() = nullptr;
    /// `PickTool::DoPick`, `DoPickDepth`, `DoPickLayer`.
    static inline void (*DoPick)() = nullptr;
    static inline void (*DoPickDepth)() = nullptr;
    static inline void (*DoPickLayer)() = nullptr;
    /// The caption and colour of a waiting `GlobalPickAcceptor`; false when none waits.
    static inline bool (*PickAcceptorCaption)(const char*& caption, unsigned& colour) = nullptr;
    /// `RenderVisualGuides`, when the active tool wants the guides.
    static inline void (*RenderVisualGuides)() = nullptr;
    static inline void (*DrawGrid)() = nullptr;
    static inline void (*ProcessMCAutomate)() = nullptr;
    static inline void (*DrawDbgPoints)() = nullptr;

    // Autosave and the command line.
    /// `AppOptions::CheckAutosave`: the autosave time has come.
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
