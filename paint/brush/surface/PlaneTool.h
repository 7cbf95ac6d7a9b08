/// `PlaneTool`: the tool that flattens the paint mesh's relief under the pen toward a plane
/// fitted to it (average normal, average height) through the depth of the current layer; a
/// cutting mode moves only one side of the plane, Shift smooths instead. Installed as
/// "PlaneTool"; its three passes are per-point routines of the surface modificator.
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/Rct.h"
#include "framework/core/cVec3.h"
#include "paint/texels/PaintCallbackPairs.h"
#include "ui/tools/BasicTool.h"

#include <functional>

class PlaneTool : public BasicTool {
public:
    // The tool's settings and the plane it works toward (one plane for the whole program).
    /// 0 "START_POS": fitted once per stroke, 1 "CURR_POS": fitted at every stroke step.
    static inline int NORM_SOURCE = 1;
    /// 0 "MAKE_PLANAR", 1 "CUT_OFF" (only lowers points), 2 "MOVE_TO" (only raises points).
    static inline int PLANE_MODE = 0;
    /// Offset of the plane along its normal, scene units.
    static inline float PlaneExtrusion = 0;
    /// Strength of one step, 0..1.
    static inline float Degree = 1;
    /// The current layer's depth transparency, refreshed every step.
    static inline float DepthM = 1;
    static inline bool CutMode = false;
    /// The plane: points p with avgN . p = avgS (normalised units); avgN zero = no plane.
    static inline comms::cVec3 avgN = comms::cVec3::Zero;
    static inline float avgS = 0;
    static inline float W = 0;
    /// The plane of each symmetry copy (index = copy flags).
    static inline comms::cVec3 _avgN[8] = {};
    static inline float _W[8] = {};
    static inline float _avgS[8] = {};

    // The per-point routines: pass 1 sums normals, pass 2 heights, pass 3 moves the points.
    static float ModifyPoint(float scale, ModPointInfo& p, float radius, float pressureRadius);
    static float ModifyPointPL(float scale, ModPointInfoPL& p, float radius, float pressureRadius);
    static float ModifyPoint1(float scale, ModPointInfo& p, float radius, float pressureRadius);
    static float ModifyPoint1PL(float scale, ModPointInfoPL& p, float radius, float pressureRadius);
    static float ModifyPoint2(float scale, ModPointInfo& p, float radius, float pressureRadius);
    static float ModifyPoint2PL(float scale, ModPointInfoPL& p, float radius, float pressureRadius);

    /// Runs a per-point routine over the points of the operation; `undo` saves the touched
    /// faces first (false for the measuring passes).
    using PointPass = std::function<void(fnModPoint routine, bool undo)>;
    /// Collects the points again for the current (mirrored) projection.
    using PointCollect = std::function<void()>;
    /// Fits the plane when there is none (avgN zero) and moves the points toward it. A stroke
    /// step's main pass adds the extrusion; a selection takes the highest point as the height.
    /// True when a plane was fitted in this call.
    static bool FitAndMove(const PointPass& apply, bool selection, bool extrude);
    /// The same for each symmetry copy allowed by the mirror mask, with its own plane, refitted
    /// when `refit` (the main plane was fitted in this step).
    static void MoveCopies(const PointPass& apply, const PointCollect& collect, bool selection, bool refit);
    /// One stroke step with the pen on the surface and the button held (Process steps 3-7).
    static void StrokeStep(const PointPass& apply, const PointCollect& collect);

    REFLECTION_NAME(PlaneTool)
    REFLECTION_STORAGE(PlaneTool)
    void RegisterMembers() override;

    float GetPriory() override { return 13; }
    const char* GetMessage() override { return "PLANE_TOOL"; }
    const char* GetHint() override { return "PLANE_TOOL_HINT"; }
    const char* GetWorkHint() override { return "PLANE_TOOL_WORK_HINT"; }
    IconInfo GetIconInfo() override;
    bool NeedPenShapePreview() override { return true; }
    bool RequiresStrips() override { return false; }
    bool RequiresChannel(int channel) override { return channel == 0; }
    bool UseCubicDistance() override { return false; }
    bool OnGlobalKey(char) override { return false; }
    bool IsActive() override { return Active; }
    void Activate() override { Active = true; }
    void DeActivate() override { Active = false; }
    void CreateInterface(BaseWidget* parent) override;
    void CreateToolset() override;
    void Process() override;
    void OnRectSelectionEnd(Rct r) override;

private:
    bool Active = false;
};

extern PlaneTool m_PlaneTool;

/// What the plane tool's panels need of the main interface, installed by it (null: no panel).
struct PlaneToolHooks {
    /// The property panel of the tool object on its page, titled by the text ID.
    static inline void (*AddToolClassPanel)(BaseWidget* parent, const char* title, BaseClass* object) = nullptr;
    /// The pen's radius and falloff group, then a flipper.
    static inline void (*AddPenControls)() = nullptr;
    static inline void (*AddFlipper)() = nullptr;
    /// A slider bound to the value, labelled and hinted by text IDs, `width` pixels wide.
    static inline void (*AddSlider)(const char* id, const char* hint, int width, float* value, float min, float max) = nullptr;
};
