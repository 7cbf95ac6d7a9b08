/// The voxel tool's options and cross-frame state. The voxel tool derives from
/// `VoxelSculptToolState`, so `VoxelSculptTool::UseCUDA` and the others reach this one storage,
/// which the sculpt operations, the tool's panels and its preset file share; and the tool's
/// whole-volume commands that the sculpt engine defines (`VoxelSculptTool::APPLY_AXIAL` ...).
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/cList.h"
#include "MC/sculpt/SculptHooks.h"
#include "framework/core/cAngles.h"
#include "framework/core/cBounds.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

class BaseWidget;
class VolumeObject;
class VoxTreeBranch;
class BasePrim;
class StaticMesh;
struct ClothDraggedVert;
namespace comms {
class cMeshConatainer;
class cMoveTool;
class cRotateTool;
class cScaleTool;
}

struct VoxelSculptToolState {
    /// Number of built-in modes that carry an invert flag (modes 0 to 54).
    static constexpr int kNumInvertibleModes = 55;

    // Instances, merging and the merge model.
    static inline bool InstInSubtree = true;
    static inline float Spacing = 1.0f;
    static inline float ExtraIntanceDensity = 2.0f;
    static inline bool RespectNegativeVolumes = true;
    static inline float InSkinThickness = 4.0f;
    static inline float OutSkinThickness = 0;
    /// 1: the merge model is placed with the box gizmo; 0: with the angle sliders and shifts.
    static inline int TransformMode = 1;
    static inline float ObjRadius = 1.0f;
    static inline bool MergeToSeparateVolumes = false;
    static inline bool MergeToSeparateInstances = false;
    static inline bool MergeWithoutVoxelizing = false;
    static inline bool CutThroughVolumes = false;
    static inline bool MergeAsSkin = false;
    static inline float MrgYaw = 0, MrgYawJitter = 0, MrgPitch = 0, MrgPitchJitter = 0, MrgRoll = 0,
                        MrgRollJitter = 0;
    static inline float ShiftX = 0, ShiftY = 0, ShiftZ = 0;
    /// Kept in every volume undo record; reset by the clear.
    static inline int NumMerges = 0;
    static inline bool SilentMode = false;
    static inline bool AllowMergeProgress = true;
    static inline bool SomethingMerged = false;
    /// The preview render mesh of the merge model and the merge model; both owned by the tool.
    static inline StaticMesh* CurrMesh = nullptr;
    static inline comms::cMeshConatainer* CurrRawMesh = nullptr;
    static inline comms::cBounds MeshAABB;
    /// Twice the face areas of the merge object's box per axis (x: the face across x).
    static inline comms::cVec3 MeshSquare = comms::cVec3::Zero;
    static inline int EstimatedPolycount = 0;

    // Curves, text and spline strokes.
    static inline float SnakeSmoothSpeed1 = 1.0f, SnakeSmoothSpeed2 = 1.0f, SnakeSmoothSpeed3 = 1.0f,
                        SnakeSmoothSpeed4 = 1.0f;
    static inline bool SnapCurveToSymmPlane = true;
    static inline bool CurvExtrudeUniformly = true;
    static inline bool DiveEndsIntoSurface = true;
    static inline bool OnlyOneSegment = false;
    static inline bool RunBrushAlongCurve = false;
    static inline bool RotateAlongMotion = false;
    static inline float PosJitter = 0, RotJitter = 0, RadiusJitter = 0, DepthJitter = 0;
    static inline bool CurveFilledInside = false;
    static inline bool StickCurveToGround = false;
    static inline bool JaggedLineByDefault = false;
    static inline bool CurvInvertShiftAction = false;
    static inline float SplOverallScale = 1.0f;
    static inline float SplOverallRotation = 0;
    static inline bool ApplyToWholeCurve = false;
    static inline bool FlipSpline = false;
    /// Index into "CURV_PROF_3D"; 1 is "CP3D_ROUND".
    static inline int ProfileType = 1;
    static inline float ProfileParam = 1.0f;
    static inline int MuscleType = 0;
    static inline float TextThickness = 8.0f;
    /// Gizmo key modes of the curve and text modes.
    static inline bool cmExtrudeMode = true, cmMoveMode = false, cmRotateMode = false, cmScaleMode = false;

    // Cloth.
    static inline float ClothGravity = 1.0f;
    static inline float ClothFriction = 0.5f;
    static inline float ClothThickness = 4.0f;
    static inline bool InfiniteFriction = false;

    // Rendering.
    /// Bit 0 shadows, bit 1 the AO pass.
    static inline int ShadersState = 7;
    static inline bool CastShadows = false;
    static inline bool IncrementalRender = true;
    static inline bool SkipRendering = false;
    static inline bool Highlight = true;
    static inline bool DoubleSided = true;

    // Stroke operations.
    static inline bool SoftScrape = true;
    static inline bool Multicore = true;
    /// Operations that must not repeat while the pen rests run only in frames with motion.
    static inline bool MoveBasedGrowth = true;
    static inline float FlattenSoftness = 0;
    static inline float FlattenSoftness2 = 0.5f;
    static inline float NormalsSampling = 1.0f;
    static inline bool DontLiftEdges = true;
    static inline float SplitBorderWidth = 2.5f;
    static inline float GrowPower = 1.0f;
    static inline float ThawPower = 0.5f;
    static inline float PinchPower = 0.5f;
    static inline float FollowDegree = 0.5f;
    static inline float SphereExtrusion = 0;
    static inline bool ContinueFromFirstPoint = true;
    /// Capsule strokes follow the smoothed cubic path of the stroke step.
    static inline bool CubicInterpolation = false;
    /// Smoothing always averages the nearest neighbours.
    static inline bool AccurateSmoothing = false;
    /// The stroke modes draw on the pick plane or the base-point surface.
    static inline bool mDrawOnPlane = false;
    /// The device paths are asked for; the device program turns it off when no device answers.
    static inline bool UseCUDA = true;
    /// The stroke operations take their device paths: asked for, and device code installed.
    static bool DeviceStrokes() { return UseCUDA && SculptHooks::DeviceShape != nullptr; }
    static inline float BareliefCoef = 1.0f;
    static inline int WhatToDoWithRMB = 0;
    static inline float MovePlaneForward = 0;
    static inline float AutoMoveForward = 0;
    /// A selection's extrusion direction: 0 the average normal, 1 the view, 2-4 the x, y, z axis,
    /// 5 each vertex's normal.
    static inline int SurfExtrudeDir = 0;
    /// Surface-mode extrusion direction: 1 towards the viewer, 2-4 the x, y, z axis, 5 or more
    /// along the normal (inflate), other values the last normal.
    static inline int SurfExtrudeDir2 = 0;
    static inline bool StickToGround = false;

    // Selection borders and rectangles.
    /// Border of the filled-selection extrusion: 0 rounded, 1 simple, other values conical,
    /// and the cone's slope.
    static inline int BorderStyle = 0;
    static inline float BorderFormParam = 1.0f;
    static inline int DefRectSelectionType = 1;
    static inline int DefPenSelectionType = 0;

    // Sketch.
    static inline int SketchPreSmoothSteps = 6;
    static inline float SketchSoftness = 0;
    static inline bool SketchBevel = false;

    // Transpose.
    /// Index into "TRN_MODE"; 3 is "TRN_CUSTOM".
    static inline int TRN_MODE = 0;
    static inline bool TRN_Changed = false;
    static inline bool AsAirbrush = false;
    static inline comms::cVec3 TRN_Center;
    static inline int TransposeStage = 0;
    static inline comms::cVec3 TransposePt1, TransposePt2;

    // Axial copies.
    static inline int NumAxialClones = 4;
    static inline bool MergeAxialAsInstances = false;

    // Transform gizmo state.
    /// The curve editor's gizmos; null while not wanted.
    static inline comms::cMoveTool* MoveTool = nullptr;
    static inline comms::cRotateTool* RotTool = nullptr;
    static inline comms::cScaleTool* ScaleTool = nullptr;
    static inline comms::cMat4 CurrLsp = comms::cMat4::Zero;
    static inline comms::cVec3 StartMPos, PrevCurrPos, CurrPos, LastPos;
    static inline comms::cAngles PrevAngle{0, 0, 0}, CurrAngle{0, 0, 0}, LastAngle{0, 0, 0};
    static inline comms::cVec3 PrevScale, CurrScale, LastScale;
    static inline comms::cVec3 BindPoint;
    static inline bool HandlerStateChanged = false;
    static inline comms::cMat4 LastDrawTM = comms::cMat4::Zero;
    /// Constraint of the measuring line: 0 none, 1-3 along x, y, z, 4-6 in xy, yz, zx.
    static inline int MeasureAlign = 0;
    /// Start of the measuring line, world space.
    static inline comms::cVec3 StartMesPoint = comms::cVec3::Zero;

    // Primitives.
    static inline DynArray<BasePrim*, 16> PrimList;
    static inline int PrimIndex = 0;
    static inline BasePrim* PrimParam = nullptr;

    // Tool state.
    /// The tool's current mode (its "VOXMODES" number).
    static inline int CurrentMode = 0;
    static inline bool Activated = false;
    /// While set the option mask answers every bit, so a preset save or load covers every option.
    static inline bool ShowAllMembers = false;
    /// Progress of the surface-apply cycle in percent; 0 is idle.
    static inline float ApplySurfaceStage = 0;
    static inline int LastPickObjID = -1;
    /// The layer under the cursor at the last pick.
    static inline VoxTreeBranch* LastPickBranch = nullptr;
    /// Per mode: Ctrl is the default and the plain stroke the inverted action.
    static inline bool InvertAtoolAction[kNumInvertibleModes] = {};
    static inline BaseWidget* VObjBrowser = nullptr;
    static inline BaseWidget* ShadersMenu = nullptr;
    static inline BaseWidget* ModelsMenu = nullptr;
    static inline BaseWidget* SplinesMenu = nullptr;

    // Whole-volume operations of the tool, defined by the sculpt engine (MC/sculpt) and reached
    // as `VoxelSculptTool::...` through this base.
    /// Swaps hidden and visible: the hidden bits in cell-hide mode (19), else the densities of
    /// the current volume and its hidden volume.
    static void InvertHide();
    /// Empties the current volume's hidden volume, backing its cells up.
    static void DeleteHidden();
    /// Rotated copies of the volume about the tool's axis: merged into it, or added as instance
    /// layers with `MergeAxialAsInstances`. Nothing with no axial copies.
    static void APPLY_AXIAL(VolumeObject* volume);
    /// Appends `NumAxialClones` rotations about the tool's axis, the first unrotated:
    /// voxel-to-voxel mappings of the current volume, or world transforms.
    static void CollectAxialTransforms(DynArray<comms::cMat4, 15>& list, bool voxelSpace);
    /// The sketch of the visible reference images on the current volume.
    static void ApplySketch();
    /// Cloth: starts on the mesh mapped by m (nothing for a null mesh), one step per frame.
    static void StartClothSimulation(comms::cMeshConatainer* mesh, comms::cMat4 m);
    static void StepClothSimulation();
    /// The cloth under the cursor: true on a hit, with its point and normal written; nothing is
    /// written on a miss.
    static bool PickCloth(comms::cVec3& position, comms::cVec3& normal, comms::cMeshConatainer* mesh);
    /// Starts dragging the cloth at the paint mesh's pick, while a simulation runs: the vertices
    /// within the pen radius are held.
    static void OnStartDragCloth();
    /// Appends (index, weight × 65535) for every vertex strictly closer than `radius` to
    /// `center`, weighted by the current pen shape at distance / radius; nothing for a null mesh.
    static void CollectClothVerts(comms::cVec3 center, float radius, comms::cList<ClothDraggedVert>& list,
                                  comms::cMeshConatainer* mesh);
};
