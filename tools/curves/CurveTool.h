/// `CurveTool`: the curve tool. A curve of points (five parallel lists: position, hardness,
/// normal, radius, depth) laid on the paint mesh or in its UV layout, its two splines, its
/// editing by mouse and keys, its display, its storage and its application to the surface as
/// one stroke (Enter). The text and curved-picture tools derive from it and share its static
/// settings. Main thread only, except the plane callbacks, which the surface modificator may call
/// from its parallel passes.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/Delimiter.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/cMat4.h"
#include "framework/core/cSplineBezier.h"
#include "framework/core/cTSpline.h"
#include "tools/curves/CurveAttrib.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"
#include "tools/curves/CurveNavy.h"
#include "ui/tools/BasicTool.h"

#include <vector>

class BinStream;
struct ModPointInfo;
struct ModPointInfoPL;

/// Normal x, y, z, radius and depth of a curve point, as the attribute spline holds them.
using CurveAttrib = comms::cVec<float, 5>;

class CurveTool : public BasicTool {
public:
    CurveTool();

    REFLECTION_NAME(CurveTool)
    REFLECTION_STORAGE(CurveTool)
    void RegisterMembers() override;
    /// Fills "CURVE_WHAT_TO_DO" and "CURVE_SHAPES_ENUM" while they are empty: whichever of the
    /// curve-derived tools registers first.
    static void FillCurveEnums();
    /// The shape commands every curve-derived tool's panel shows: "SetCircle" with "SetLine",
    /// "Subdiv" with "Equdist", then "ToggleHardness".
    template <class T>
    static void RegisterCurveCommands(T* host, unsigned mask) {
        RegisterDelimiter(host, "2", mask);
        RegisterMethodMember(host, &CurveTool::SetCircle, "SetCircle", mask);
        RegisterMethodMember(host, &CurveTool::SetLine, "SetLine", mask);
        RegisterDelimiter(host, "2", mask);
        RegisterMethodMember(host, &CurveTool::Subdiv, "Subdiv", mask);
        RegisterMethodMember(host, &CurveTool::Equdist, "Equdist", mask);
        RegisterMethodMember(host, &CurveTool::ToggleHardness, "ToggleHardness", mask);
    }

    /// The three modulator sliders (depth, radius, opacity; 0 to 2, 1 at first) of the shared
    /// settings, as the curve-derived tools' panels show them.
    template <class T>
    static void RegisterModulators(T* host, unsigned mask) {
        static CtrlFSliderRange modulator{0, 2, 1, 1, 0};
        BaseClass::StaticMode = true;
        RegisterValueMember<CtrlFSlider>(host, "CtrlFSlider", CurveDepthModulator, "CurveDepthModulator", &modulator, mask);
        BaseClass::StaticMode = true;
        RegisterValueMember<CtrlFSlider>(host, "CtrlFSlider", CurveRadiusModulator, "CurveRadiusModulator", &modulator,
                                         mask);
        BaseClass::StaticMode = true;
        RegisterValueMember<CtrlFSlider>(host, "CtrlFSlider", CurveOpacityModulator, "CurveOpacityModulator", &modulator,
                                         mask);
    }

    Delimiter Separator;
    bool Active = false;
    CurveNavy Navy;
    /// Scratch of the stroke application: |CurveRadiusModulator| and the side sign.
    float RadiusScale = 1;
    float FlipFactor = 1;
    comms::cList<comms::cVec3> Points;
    /// 1 sharp corner, 0 smooth.
    comms::cList<unsigned char> Hardness;
    comms::cList<comms::cVec3> Normals;
    comms::cList<float> Radii;
    comms::cList<float> Depths;
    comms::cSplineBezier<comms::cVec3> Bezier;
    comms::cSplineTCB<CurveAttrib> AttribSpline;
    /// True: the points lie on the model (world space); false: in the UV layout (texels).
    bool OnModel = false;
    /// The curve's length measured in local radii (the unnormalised parameter total).
    float LengthInRadii = 0;
    comms::cMat4 CurvesWVPTM = comms::cMat4::Identity;

    // Settings shared by the curve, text and curved-picture tools.
    /// 0 paint, 1 erase, 2 freeze, 3 set plane, 4 absolute ("CURVE_WHAT_TO_DO").
    static inline int WhatToDo = 0;
    static inline bool IgnoreBackFaces = false;
    static inline bool ClosedCurve = false;
    static inline bool UseSpacing = false;
    /// Stamps per radius of curve length.
    static inline float Spacing = 1;
    static inline float SpacingJitter = 0;
    static inline float PosJitter = 0;
    /// Degrees.
    static inline float RotJitter = 0;
    static inline float RadiusJitter = 0;
    static inline float DepthJitter = 0;
    /// "CURVE_SHAPES_ENUM": 0 straight ... 8 double arrow with ramped depth.
    static inline int CurveProfile = 0;
    static inline float CurveProfileLength = 1;
    static inline float CurveDepthModulator = 1;
    static inline float CurveRadiusModulator = 1;
    static inline float CurveOpacityModulator = 1;
    static inline bool ToggleHardnessMode = false;
    static inline int CurrentPoint = -1;
    static inline int HightlightPoint = -1;

    // Tool slots.
    unsigned GetClassMask() override { return UseSpacing ? 1u : 2u; }
    float GetPriory() override { return 7; }
    bool OnLMB_Down() override;
    bool OnLMB_Up() override;
    bool OnRMB_Down() override;
    bool OnRMB_Up() override;
    bool OnKey(char key) override { return OnKeyNV(key); }
    bool IsActive() override { return Active; }
    void Activate() override;
    void DeActivate() override { Active = false; }
    void Process() override;
    void Draw() override;
    const char* GetHint() override { return "CURVE_TOOL_HINT"; }
    const char* GetWorkHint() override;
    const char* GetMessage() override { return "CURVE_TOOL"; }
    IconInfo GetIconInfo() override;
    void CreateInterface(BaseWidget* parent) override;
    bool NeedMtlPreview() override { return true; }
    bool NeedPenShapePreview() override { return true; }
    bool NeedConditionPreview() override { return true; }
    bool AllowRectSelection() override { return false; }
    void GetAutostoreData(_str& name, _str& extension) override;
    /// Writes one "CUR2" record through a temporary file renamed over `path`; a failed write
    /// keeps the old file and is reported.
    void StoreData(const char* path) override;
    /// Reads a "CUR2", "CUR1" or "CURV" file; a damaged one is reported by name and changes
    /// nothing. Always false, so the stored list is not refreshed by a restore.
    bool RestoreData(const char* path) override;
    /// Pen spacing is off for the curve tool.
    void CheckSpacing(bool& spacing, float& value) override;
    bool AllowRadisRMBControl() override { return !CheckNearKnot(); }

    /// Sign applied across the stroke (the text tool flips it).
    virtual float GetFlipSign() { return 1; }
    virtual void DrawSpline();
    /// Extra weight of a stroke point at curve coordinate u (along, 0..1) and v (across, 0..1).
    virtual float Modify(ModPointInfo&, float, float) { return 1; }
    virtual float ModifyPL(ModPointInfoPL&, float, float) { return 1; }

    // Point editing.
    void AddPoint(comms::cVec3 normal, comms::cVec3 position, float radius, float depth);
    /// Whether `position` lies on the drawn curve: `parameter` is written for two or more points,
    /// `radius` (the insertion tolerance) for 0 < parameter < 1, `normal` only on true.
    bool CheckIfNear(comms::cVec3& position, comms::cVec3& normal, float& parameter, float& radius, float& spare);
    /// The last pick lies within 1.2 radii of some point.
    bool CheckNearKnot();
    void ToggleHardness() { ToggleHardnessMode = true; }
    void DelLast();
    /// Empties the five lists (storage kept); the splines stay as they are.
    void ClearAllPoints();
    bool IsSplined() const { return Points.Count() > 1; }
    /// Two or more points with a spline built from them (a curve of coincident points or zero
    /// radii has none): only such a curve is drawn or applied.
    bool HasSpline() const;
    /// The key handler the derived tools share; Enter (13) applies the curve. True when used.
    bool OnKeyNV(char key);
    /// Inserts a point at index i of all five lists.
    void InsertPoint(int i, const comms::cVec3& position, const comms::cVec3& normal, float radius, float depth,
                     unsigned char hard);
    void RemovePoint(int i);

    // Whole-curve operations (they move `Points`, then `PutOnSurface`).
    comms::cVec3 GetCenter() const;
    float Move(comms::cVec3 delta);
    float Scale(float factor);
    float Rotate(comms::cVec3 grabbed, comms::cVec3 delta);
    float SetLine(float blend);
    float SetCircle(comms::cVec3 centre, float blend, float radius);
    void SetLine();
    void SetCircle();
    /// Projects an on-model curve onto the paint mesh and refreshes its normals; the largest
    /// move of a point over its radius (0 and no change in the UV layout or without points).
    float PutOnSurface();

    // Splines.
    /// Rebuilds `Bezier`, `AttribSpline` and `LengthInRadii`; nothing for fewer than two points.
    void CreateSpline();
    /// The same curve projected to the screen (x, y of each point's screen place); nothing for
    /// fewer than two points or a curve without a parameter. Nothing in the program calls it.
    void CreateSpline2D(comms::cSplineBezier<comms::cVec2>& out);
    /// The position at curve parameter t; `hint`, a segment that may hold t, saves the lookup.
    comms::cVec3 PositionAt(float t, int hint = -1) const;
    /// The derivative of the position over the curve parameter (not normalised).
    comms::cVec3 TangentAt(float t, int hint = -1) const;
    /// The segment and local parameter of curve parameter t, as `cSplineBezier::GetPlace` finds
    /// them; `hint` is tried first.
    comms::cBezierPlace PlaceAt(float t, int hint = -1) const;
    CurveAttrib AttribAt(float t) const { return AttribSpline.GetCurrentValue(t, false, 0); }
    /// The curve parameter of segment `seg` at local `u`.
    float ParameterOf(int seg, float u) const;
    /// The curve's length in local radii, sampled at 30 points per curve point (steps at a
    /// sample of zero radius add nothing); 0 without a spline.
    float LengthInLocalRadii() const;

    // Profile and point mapping.
    /// Maps P into curve coordinates; returns (local radius, local depth); (1, 1) without a
    /// spline, the other outputs then untouched.
    comms::cVec2 TransformPointBySpline(comms::cVec3& P, comms::cVec2& A, comms::cVec2& B, comms::cVec3& N,
                                        float& d, float& t, float& h);
    /// (width factor, depth factor) at curve parameter t, each at least 0.01.
    static comms::cVec2 GetProfileShape(float t);
    static float ModifyPointPlane(float scale, ModPointInfo& p, float rx, float ry);
    static float ModifyPointAbsolute(float scale, ModPointInfo& p, float rx, float ry);

    // Strokes.
    void ApplySplineToSurface();
    void ApplySplineToSurfaceUV();
    void ApplySpacedSplineToSurface();

    // Subdivision and spacing.
    void Subdiv();
    void SelectiveSubdiv();
    void Equdist();

    // Display.
    void DrawSplineUV();
    void SetCurvesWVPTM();
    void RestoreCurvesWVPTM();
    /// The picture strip along the curve (the derived tools' `DrawSpline`).
    void DrawSplineWithTexture(float falloff, int texture, int width, int height, bool flipV);
    void DrawSplineWithTextureUV(float falloff, int texture, int width, int height);

    // Storage.
    void StoreData(BinStream& out);
    /// Reads one record: false for another tag (the curve unchanged) and for a record that does
    /// not fit the bytes left (`why` set, the curve unchanged).
    bool RestoreData(BinStream& in);
    bool RestoreData(BinStream& in, const char* name);
    void STORE_CURVE() { STORE_DATA(); }
    void RESTORE_CURVE() { RESTORE_DATA(); }

    /// The parameter samples of the drawn outline (30 per span).
    int SampleCount() const { return 30 * (Points.Count() - 1); }

private:
    /// The knot parameters into `s` (n + 1 of them on a closed curve), normalised; the
    /// unnormalised total, or 0 when the curve has no parameter.
    float Parameters(std::vector<float>& s) const;
    bool KnotHard(int point) const;
    /// One midpoint pass over the segments; false when the segments do not belong to the points.
    bool MidpointPass();
    /// A point for curve parameter c appended or inserted at index i.
    void InsertPointAt(int i, float c);
    void DrawPointsAndPreview(unsigned circleColour, float width, bool overlayColours);
    /// The UV view's point circles (white under the cursor, yellow held, else `line`).
    void DrawUVCircles(unsigned line);
    /// The UV outline's colour: the pen colour while colour is painted, else white.
    static unsigned UVLineColour();
};

extern CurveTool m_CurveTool;
/// The product of the mirror signs of the symmetric copy being drawn or applied; 1 outside.
extern float SymmMul;
/// Plane of the plane callbacks: a point (mesh units) and a unit normal.
extern comms::cVec3 Curve_PPos, Curve_PN;

/// The averaged surface normal under a pen of `radius` at `position` of face `face`;
/// (0, 0, -1) for a face out of range.
comms::cVec3 CalcNormalsNearFace(comms::cVec3 position, unsigned face, float radius, comms::cVec3 normal);
