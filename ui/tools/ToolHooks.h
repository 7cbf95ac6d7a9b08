/// What the tool framework and the frame step reach of the subsystems built above them (pen,
/// paint mesh, surface modificator, main interface, options, undo manager, tools). Each higher
/// subsystem installs its hooks at start-up; a null hook gives the quiet answer beside it, so the
/// framework works alone in tests and before those subsystems exist.
#pragma once

#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

class BaseWidget;
struct OneSelPoint;
template <class T, int G> class DynArray;

/// Tool presets, the main interface and the paint mesh as the registry sees them.
struct ToolRegistryHooks {
    /// `AppOptions::StoreToolPreset` / `ActivateToolPreset` (null: nothing).
    static inline void (*StoreToolPreset)(const char* toolName) = nullptr;
    static inline void (*ActivateToolPreset)(const char* toolName) = nullptr;
    /// `PenInterface::Root`, `ToolPanel`, `Toolset` (null: no interface yet).
    static inline BaseWidget* (*Root)() = nullptr;
    static inline BaseWidget* (*ToolPanel)() = nullptr;
    static inline BaseWidget* (*Toolset)() = nullptr;
    /// `DestroyToolParam`, `PenInterface::ChooseGlobalPage`, `AddToolsetCameraParams`.
    static inline void (*DestroyToolParam)() = nullptr;
    static inline void (*ChooseGlobalPage)(int page) = nullptr;
    static inline void (*AddToolsetCameraParams)() = nullptr;
    /// `EDockHash` = -1 and then `PenInterface::CreateEmptyDockHeader` (renumbers the pages).
    static inline void (*RebuildDockHeader)() = nullptr;
    /// The standard toolset controls: pen (true, true), channels 0, 1, 2, depth (true), colour,
    /// specular, in this order.
    static inline void (*AddStandardToolsetControls)() = nullptr;
    /// Refreshes the hotkey labels of the widgets below `root` (null: nothing).
    static inline void (*RefreshHotkeysAssignment)(BaseWidget* root) = nullptr;
    /// Draws the paint mesh for the active tool: the low-polygon view when `viewLoPoly` is not 0.
    static inline void (*DrawSceneMesh)(int viewLoPoly) = nullptr;
    /// `GlobalCubemapPreview`: draws the cube-map preview and returns true while it is on.
    static inline bool (*CubemapPreview)() = nullptr;
    /// The paint mesh's vertex box already multiplied by its scale; false when the stored box
    /// has no extent in x or there are no vertices (null: false).
    static inline bool (*SceneMeshBox)(comms::cVec3& min, comms::cVec3& max) = nullptr;
    /// The summed normal of the points under the pen and their count (null: none).
    static inline int (*NearVertsNormalSum)(comms::cVec3& sum) = nullptr;
    /// A waiting `GlobalPickAcceptor` takes the pick point; true when one was waiting.
    static inline bool (*ServePickAcceptor)() = nullptr;
};

/// The pen, the paint mesh pick and the spline outline as the selection input sees them.
struct ToolSelectionHooks {
    /// The paint mesh's current pick point; the result is its hit flag (null: origin, no hit).
    static inline bool (*PickPoint)(comms::cVec3& point) = nullptr;
    /// The pick was made in the UV view.
    static inline bool (*PickInUV)() = nullptr;
    /// `WorldToScreenSpace` (x, y replaced) and `WorldToScreenSpaceZ` (with depth in z).
    static inline void (*WorldToScreenSpace)(comms::cVec3& point) = nullptr;
    static inline void (*WorldToScreenSpaceZ)(comms::cVec3& point) = nullptr;
    /// `InitUVRef(x, y, 1)`.
    static inline void (*InitUVRef)(float x, float y, int) = nullptr;
    /// The UV preview window's rectangle; false when it is not shown.
    static inline bool (*UvPreviewRect)(float& x, float& y, float& width, float& height) = nullptr;
    /// `GeneralPen::SelPointsToSpline` (null: the points are copied unchanged).
    static inline void (*SelPointsToSpline)(DynArray<OneSelPoint, 15>& out) = nullptr;
    /// `GeneralPen::FindSplineInsPoint` (null: -1).
    static inline int (*FindSplineInsPoint)(comms::cVec2& point, float distance) = nullptr;
    /// `SelCurveUndo::Drop`, `SetupSMTmb`, `ApplySpline`, the spline drawing.
    static inline void (*SelCurveUndoDrop)() = nullptr;
    static inline void (*SetupSMTmb)(bool show) = nullptr;
    static inline void (*ApplySpline)() = nullptr;
    static inline void (*DrawSpline)(void (*transform)(comms::cVec2&), unsigned colour) = nullptr;
};

/// The tools of the higher subsystems, one install function each, run by `InitAllTools` in the
/// order of the fields (null: not installed).
struct ToolInstallHooks {
    static inline void (*InstallAirbrushTool)() = nullptr;
    static inline void (*InstallBakeTextureTool)() = nullptr;
    static inline void (*InstallChangeColorTool)() = nullptr;
    static inline void (*InstallChangeHeightTool)() = nullptr;
    static inline void (*InstallCloneTool)() = nullptr;
    static inline void (*InstallCopyPaste)() = nullptr;
    static inline void (*InstallPictTool)() = nullptr;
    static inline void (*InstallCurveTool)() = nullptr;
    static inline void (*InstallCutFace)() = nullptr;
    static inline void (*InstallEraserTool)() = nullptr;
    static inline void (*InstallFillTool)() = nullptr;
    static inline void (*InstallFreezeTool)() = nullptr;
    static inline void (*InstallLayerOps)() = nullptr;
    static inline void (*InstallMeasureTool)() = nullptr;
    static inline void (*InstallOcclusionTool)() = nullptr;
    static inline void (*InstallResizeTool)() = nullptr;
    static inline void (*InstallPickTool)() = nullptr;
    static inline void (*InstallPlaneTool)() = nullptr;
    static inline void (*InstallSculptTool)() = nullptr;
    static inline void (*InstallSmudgeTool)() = nullptr;
    static inline void (*InstallStdPenTool)() = nullptr;
    static inline void (*InstallTextTool)() = nullptr;
    static inline void (*InstallTopoSymmTool)() = nullptr;
    static inline void (*InstallRectTransformTool)() = nullptr;
    static inline void (*InstallUV_map_Tool)() = nullptr;
    static inline void (*InstallRetopoTool)() = nullptr;
    static inline void (*InstallVoxSculptTool)() = nullptr;
    static inline void (*InstallRenderTool)() = nullptr;
    static inline void (*InstallStillImageTool)() = nullptr;
    static inline void (*InstallPtexSaver)() = nullptr;
};
