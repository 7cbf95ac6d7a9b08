/// The application options that the frame step reads (and the two it corrects). The options
/// class derives from `AppOptionsFrameState`.
#pragma once

#include "framework/platform/cThread.h"

struct AppOptionsFrameState {
    /// Pressure of a fully pressed pen; a negative setting is used as its absolute value.
    static inline int PenPressureLevels = 650;
    static inline float PenSensivity = 1;
    static inline bool SmallInterface = false;
    /// 0 pick point when no button is held, 1 origin, 2 pick point while painting, 3 the active
    /// tool's box, 4 pick point with A and Shift.
    static inline int PivotType = 0;
    static inline bool LockSymmetry = true;
    static inline bool ShowSymmtryPlane = true;
    static inline bool ShowHints = true;
    static inline bool PickFromAllLayers = false;
    /// The colour pick also takes the pen depth; it takes the one point nearest to the pen
    /// centre instead of a weighted average.
    static inline bool PickDepthToo = true;
    static inline bool PickFromCentralPoint = true;
    /// The statistics line shows the coordinates of the point under the cursor.
    static inline bool ShowCurrentPointPos = true;
    static inline bool ShowGrid2D = false;
    static inline int Grid2DSize = 64;
    static inline int Grid2DSub = 0;
    /// Below 1 counts as 1.
    static inline int NumAutosaves = 3;
    /// Processors a parallel operation uses (1 while `UseMultiCore` is off).
    static inline int NumProcessors = comms::cThread::CpuCount();
    /// Surface-mode extrusion follows the sharp profile of the stroke.
    static inline bool SharpVoxExtrude = false;
    /// The pen cursor: its profiles and its textured disc shown, the rim colour, the profile
    /// colour (with Ctrl, with Shift), the pen hidden under Caps Lock always or only while
    /// painting, the central spot then, and the readouts above and below the pen (0 none).
    static inline bool ShowPenShape = true, ShowPenAlpha = true;
    static inline unsigned PenCircleColor = 0xFFFFFFFFu, PenShapeColor = 0xFFFFFFFFu,
                           PenShapeColorWithCTRL = 0xFFFF8080u, PenShapeColorWithSHIFT = 0xFF80FF80u;
    static inline bool HidePenConstantlyInCapsMode = false, ShowCentralSpotInCapsMode = true;
    static inline int MessageAbovePen = 0, MessageBelowPen = 0;
    /// Parallel operations are allowed.
    static inline bool UseMultiCore = true;
    /// What a cached layer keeps in memory: 0 nothing, m = 1 .. 3 a proxy at scale 0.99 / 2^m.
    static inline int CachingMethod = 2;

    /// Index 0 to 5 into "PTTSIZE": the side of a Ptex page is 256 shifted left by it.
    static inline int PtexTextureSize = 3;

    // Drawing the paint mesh.
    /// Colour and normal textures drawn in one pass with simultaneous render targets.
    static inline bool UseMRT = true;
    /// Texture id of the environment map (-1 none).
    static inline int EnvMap = -1;
    static inline unsigned WireframeColor = 0xFFFFFF00u;
    static inline bool LowShadersQuality = false;
    static inline float LightAmbient = 0;
    static inline float FreezePScrollSpeed = 1.0f;
    static inline int FreezeViewMode = 0;

    // The ground grid and the axes.
    static inline bool ShowGrid = true;
    static inline bool CustomGrid = false;
    static inline bool DenseGrid = false;
    static inline bool RareGrid = false;
    static inline bool ShowAxis = false;
    static inline float GridStep3D = 1;
    static inline int GridStepsCount = 10;
    static inline int GridSubSections = 1;
    static inline unsigned GridColor = 0xFF808080u;
    /// The navigation highlight around the empty dock area: on, margin in pixels, fade 0 to 1.
    static inline bool NaviHighlight = false;
    static inline int NaviHighlightMargin = 0;
    static inline float NaviHighlightFade = 0;
};
