/// `GeneralPen`: the pen of the whole application, a static class whose members hold every
/// setting of the current pen (radius, depth, opacities, channels, colours, palette, shapes,
/// strips, materials, masks, stroke and selection modes, symmetry), the libraries of pen items,
/// the symmetry copy switch and the palette file. Members shared with the frame step live in
/// `PenFrameState` and `PenSelectionState`, which the class derives from.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/Rct.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"
#include "paint/brush/ItemsFolder.h"
#include "paint/brush/SelectionBuffers.h"
#include "paint/brush/ZChecker.h"
#include "ui/tools/PenFrameState.h"
#include "ui/tools/PenPoint.h"

class BasicPenShape;
class ColorShader;
struct ModPointInfo;
struct ModPointInfoPL;
class OnePenStyle;
class TextureMask;

class GeneralPen : public PenFrameState {
public:
    GeneralPen() = delete;

    /// One-time set-up: the item folders and their lists, the colour modifiers and the pen
    /// presets. Later calls do nothing.
    static void Init();
    /// `DeActivate` on every pen shape.
    static void DeactivateActivePens();
    /// The low byte of `index` selects the slot (0 `Color`, 1 `Color2`; others are ignored);
    /// an index up to 254 tells the colour picker first.
    static void SetColor(int index, comms::cVec4 color);
    /// Smoothed-stroke points are still waiting to be drawn.
    static bool HaveStrokes();
    /// Replaces `Palette` by the colours of a colour swatch file; true when it did. A missing or
    /// empty file changes nothing; a damaged one or one of an unknown version is reported and
    /// changes nothing.
    static bool LoadPalette(const char* path);
    /// Writes `Palette` as a colour swatch file (version 1) beside the target and renames it
    /// over the old file; false, with the old file kept, when it cannot.
    static bool SavePalette(const char* path);
    /// Switches the stroke state to symmetry copy `flags` (1-7) and back.
    static void PushSymmParam(int flags);
    /// Draws the pen cursor at the scene point: the disc with the pen shape's relief (and the
    /// material with `showMtl`), the rim (its share in the normal colour showing the opacity
    /// with `showOpacity`), the depth, simple or smoothing profile and the symmetry copies'
    /// spots. In the texture-preview window it only records the options.
    static void RenderOnPen(comms::cVec3 pos, float radius, bool showMtl, bool showShape, bool showOpacity,
                            bool simpleShape, bool showSmooth);
    /// Draws the pen cursor in the texture-preview window around the pen's texture coordinates,
    /// with the options `RenderOnPen` recorded; nothing unless the pen works in that window.
    static void RenderOnPenUV();
    /// Draws the material and mask overlay into `rect` (the whole viewport when null) and carries
    /// out the one-shot distortion commands (reset, store, restore).
    static void RenderMtlPreview(Rct* rect);
    /// The options `RenderOnPen` last received while the pen worked in the texture preview.
    static inline bool rpo_ShowMtl = false, rpo_ShowShape = false, rpo_Opacity = false, rpo_SimpleShape = false,
                       rpo_ShowSmooth = false;
    static void PopSymmParam(int flags);
    /// Appends the points of the current stroke step, built on a private trajectory (spacing
    /// 0.33 radii, one point at least), to `out`.
    static void ConstructTrajectory(DynArray<PenPoint, 15>& out, bool inSurface);
    /// The selection's cover of window point (x, y), 0..1 with a soft border of `BorderWidth`
    /// pixels (the curve modes may go below 0 where the buffer does).
    static float GetSelWeight(float x, float y);
    /// `GetSelWeight` limited by the far plane at depth z while `EnableFarPlane` is on.
    static float GetSelWeightZ(float x, float y, float z);
    /// The signed inside distance in pixels (negative outside; 1 in freehand mode).
    static float GetSelWeightSigned(float x, float y);
    /// `GetSelWeightSigned`, at most (`BasicFarPlane` - z) / scale while `EnableFarPlane` is on.
    static float GetSelWeightSignedZ(float x, float y, float z, float scale);
    /// The selection outline as a dense closed curve: plain copy with several contours, nothing
    /// changed for no points or zero length.
    static void SelPointsToSpline(DynArray<OneSelPoint, 15>& out);
    /// The segment of the spline outline within maxDist of p; -1 when none.
    static int FindSplineInsPoint(comms::cVec2& p, float maxDist);
    /// Releases the next soft-stroke point into out; false when the queue is empty.
    static bool GetNextStrokePoint(OneSoftStrokePoint& out);
    /// Draws the queued soft-stroke path.
    static void DrawStrokePreview();
    /// p becomes `SymmCenter` + (p - `SymmCenter`) * mul componentwise.
    static void TransformSymm(comms::cVec3& p, comms::cVec3 mul);

    // Per-point paint routines (built with the point records in paint/brush/points): each
    // applies the pen to one vertex or texel and returns its pen factor, 0 outside the pen or
    // facing away. Safe on the worker threads of a face pass: only the point is written.

    static float ModifyPoint(float scale, ModPointInfo& p, float radius, float pressureRadius);
    static float ModifyPointPL(float scale, ModPointInfoPL& p, float radius, float pressureRadius);
    /// The freehand forms of the standard pen.
    static float ModifyPointPS(float scale, ModPointInfo& p, float radius, float pressureRadius);
    static float ModifyPointPLPS(float scale, ModPointInfoPL& p, float radius, float pressureRadius);
    /// The build-up stroke: every dab adds an eighth of the standard weight.
    static float ModifyPointGrow(float scale, ModPointInfo& p, float radius, float pressureRadius);
    static float ModifyPointGrowPL(float scale, ModPointInfoPL& p, float radius, float pressureRadius);

    // Pen libraries.

    /// Writes the settings file (the image's path with ".xml") of every pattern pen.
    static void SaveAllPensInfo();
    /// Reads the settings files of the pattern pens; a missing file leaves the pen as it is, a
    /// damaged one is reported and leaves it as it is. A `Jitter` outside -5..5 becomes 0.
    static void LoadAllPensInfo();
    /// Stores materials 1.. of `Pens` as "0001.xml", "0002.xml" ... of the current material
    /// folder and removes the folder's other material files. When a file cannot be written
    /// the folder is put back as it was, the failure is reported, and the result is false.
    static bool SavePen();
    /// Appends a default material, makes it current and active, and saves the materials.
    static void AddNewPen();
    /// Puts pen `index` into the multi-pen selection (after emptying it unless `add`).
    static void InsertPenToList(int index, bool add);

    // Pen parameters.
    static inline float ColorOpacity = 1;
    static inline float SpecularDegree = 1;
    static inline float SpecularOpacity = 1;
    static inline float Falloff = 0;
    static inline float FocalShift = 0;
    static inline float MeasureScale = 1;
    static inline float VisibleGrid = 1;
    static inline bool AllowDepthVariation = true;
    static inline bool AllowOpacityVariation = true;
    static inline bool AllowSpecVariation = true;
    static inline bool AllowSmoothVariation = true;

    // Channels and colour use.
    static inline bool EnableChannel[4] = {true, true, false, false};
    static inline bool EnableColor = true;
    static inline bool DepthAction = true;
    static inline float AverageColorLevel = 128;
    static inline float ColorDistance = 128;
    static inline float HeightScale = 3;
    static inline float CavityScale = 1;
    static inline float CavityRadius = 4;
    static inline int ColorOpType = 0;

    // Colours.
    static inline comms::cVec4* Colors[2] = {&Color, &Color2};
    /// Swatches as 0xAARRGGBB (blue lowest).
    static inline DynArray<unsigned, 15> Palette;

    // Pen items and their libraries.
    static inline DynArray<BasicPenShape*, 15> RadialShapes;
    static inline int CurrentShape = 0;
    static inline DynArray<int, 15> SelectedShapes;
    static inline DynArray<BasicPenShape*, 15> Strips;
    static inline int CurrentStrip = 0;
    static inline BasicPenShape* CurrentStripPtr = nullptr;
    static inline DynArray<OnePenStyle*, 15> Pens;
    static inline int CurrentPen = 0;
    static inline OnePenStyle* CurrentPenPtr = nullptr;
    static inline DynArray<TextureMask*, 15> Patterns;
    static inline int CurrentPattern = 0;
    static inline TextureMask* CurrentPatternPtr = nullptr;
    static inline bool InvertMask = false;
    static inline DynArray<ColorShader*, 15> Shaders;
    static inline PensFolder PFolder;
    static inline StripsFolder SFolder;
    static inline MtlsFolder MFolder;
    static inline MsFolder MskFolder;
    static inline ModelsFolder ObjFolder, SplFolder;
    static inline DynArray<comms::cVec3, 15> SpacePoints;

    // Texture mapping and display.
    static inline int DistortMode = 0;
    static inline int LockTexScale = 1;
    static inline int HideTexPreview = 0;
    static inline int ViewType = -1;

    // Selection shape.
    static inline CurveBuffer CurvBuff;
    static inline ZChecker ZCheck;
    static inline float BorderWidth = 3;
    static inline bool EnableFarPlane = false;
};
