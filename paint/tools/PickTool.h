/// `PickTool`: takes paint values from the surface under the pen and makes them the pen's: the
/// averaged colour, specular and depth (`DoPick`, the active tool's stroke, a screen rectangle),
/// the largest depth (`DoPickDepth`) and the painted layer under the cursor (`DoPickLayer`).
/// The samplings run read-only callbacks that add into the shared sums below, so they run on
/// one thread. Installed as "PickTool"; main thread only.
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/Rct.h"
#include "framework/core/cVec4.h"
#include "paint/texels/PaintCallbackPairs.h"
#include "ui/tools/BasicTool.h"

#include <cfloat>

class PickTool : public BasicTool {
public:
    // Sampling state, shared by all samplings.
    /// Weighted colour components (blue, green, red in packed order) and the specular.
    static inline comms::cVec4 Summ = comms::cVec4(0, 0, 0, 0);
    /// Sum of weights; the running maximum of the depth sampling.
    static inline float W = 0;
    /// Sum of weighted depths.
    static inline float AvgZ = 0;
    /// The smallest pen-space distance seen (central-point mode).
    static inline float rmax = FLT_MAX;
    /// The best layer of the layer sampling (-1 none) and its weight.
    static inline int TopL = -1;
    static inline float BestW = 0;

    // Sampling callbacks; each returns 0 and changes no paint.
    /// Colour: adds the point's colour, specular and depth into the sums.
    static float ModifyPoint(float degree, ModPointInfo& p, float a, float b);
    static float ModifyPointPL(float degree, ModPointInfoPL& p, float a, float b);
    /// Depth: keeps in `W` the largest |depth x mesh scale| / pen radius.
    static float ModifyPointD(float degree, ModPointInfo& p, float a, float b);
    static float ModifyPointDPL(float degree, ModPointInfoPL& p, float a, float b);
    /// Layer: keeps in `TopL` the painted layer of the largest pen weight x layer opacity.
    static float ModifyPointL(float degree, ModPointInfo& p, float a, float b);
    static float ModifyPointLPL(float degree, ModPointInfoPL& p, float a, float b);

    /// The colour pick from the frame step (V): nothing while no button is held and the pick
    /// tool is active (its own stroke picks then).
    static void DoPick();
    /// The depth pick (G): the pen depth becomes the largest depth under the pen; only on a
    /// layer above the base.
    static void DoPickDepth();
    /// The layer pick (H): the painted layer under the cursor becomes current, with a message.
    static void DoPickLayer();

    /// The colour sums turned into pen values after a colour sampling: by `DoPick` (all four
    /// averaged, the button tells which pen colour) or by the tool's own stroke.
    static void TakeColourPick(bool rightButton);
    static void TakeStrokePick(bool rightButton);
    /// The colour sums of a rectangle turned into the pen colour or the reference level.
    static void TakeRectPick();

    REFLECTION_NAME(PickTool)
    REFLECTION_STORAGE(PickTool)
    void RegisterMembers() override;

    float GetPriory() override { return 12; }
    bool IsActive() override { return Active; }
    void Activate() override { Active = true; }
    void DeActivate() override { Active = false; }
    /// The colour pick while a mouse button is held over the paint mesh.
    void Process() override;
    void OnRectSelectionEnd(Rct r) override;
    bool OnGlobalKey(char) override { return false; }
    const char* GetHint() override { return "PICK_TOOL_HINT"; }
    const char* GetMessage() override { return "PICK_TOOL"; }
    const char* GetWorkHint() override { return "PICK_TOOL_WORK_HINT"; }
    IconInfo GetIconInfo() override;
    bool RequiresStrips() override { return false; }
    bool RequiresMtl() override { return false; }
    bool RequiresChannel(int n) override { return n != 0; }
    void CreateToolset() override;
    void CreateInterface(BaseWidget* parent) override;

private:
    bool Active = false;
};

extern PickTool m_PickTool;
