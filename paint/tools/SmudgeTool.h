/// `SmudgeTool`: drags paint along the surface. While the left button is held every point under
/// the pen takes the paint of a picture captured when the stroke began, at a displacement that
/// grows with each step (smudge, collapse or expand); Shift smooths instead. Also its reflected
/// members, its panel with the mode buttons "SMUD_Smudge", "SMUD_Collapse", "SMUD_Expand" and its
/// toolset. Installed as "SmudgeTool"; the stroke runs on one thread.
#pragma once

#include "ClassEngine/containers/UniHashKeys.h"
#include "ClassEngine/containers/uni_hash.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/cSpinLock.h"
#include "framework/core/cVec2.h"
#include "paint/layers/PixStorage.h"
#include "ui/tools/BasicTool.h"

struct ModPointInfo;
struct ModPointInfoPL;

class SmudgeTool : public BasicTool {
public:
    /// 0 smudge, 1 collapse, 2 expand.
    static inline int WorkMode = 0;
    /// The smudge strength, 0 to 1.
    static inline float Degree = 0.5f;
    /// The picture the stroke samples.
    static PixStorage PBUFF;

    /// The mode buttons.
    void SMUD_Smudge() { WorkMode = 0; }
    void SMUD_Collapse() { WorkMode = 1; }
    void SMUD_Expand() { WorkMode = 2; }

    /// The panel's draw step: the button whose number is `WorkMode` shows pressed.
    void ReScan();
    /// Numbers the "SMUD_" buttons of `w`'s tree, counting in `ScanCounter`.
    void FindFunctions(BaseWidget* w);

    REFLECTION_NAME(SmudgeTool)
    REFLECTION_STORAGE(SmudgeTool)
    void RegisterMembers() override;

    void CreateInterface(BaseWidget* parent) override;
    void CreateToolset() override;
    IconInfo GetIconInfo() override;

    float GetPriory() override { return 3.1f; }
    bool IsActive() override { return Active; }
    void Activate() override { Active = true; }
    void DeActivate() override { Active = false; }
    /// One frame: the step's displacement, the picture kept up to date, and the stroke step.
    void Process() override;
    const char* GetHint() override { return "SMUDGE_TOOL_HINT"; }
    const char* GetWorkHint() override { return "SMUDGE_TOOL_WORK_HINT"; }
    const char* GetMessage() override { return "SMUDGE_TOOL"; }
    bool NeedMtlPreview() override { return false; }
    bool NeedPenShapePreview() override { return true; }
    bool NeedOpacityPreview() override { return true; }
    bool RequiresStrips() override { return false; }
    bool RequiresMtl() override { return false; }

    /// The paint callbacks of a grid point and of a texel: the weight applied, 0 for a point
    /// left alone.
    static float ModifyPoint(float s, ModPointInfo& p, float r, float q);
    static float ModifyPointPL(float s, ModPointInfoPL& p, float r, float q);

    /// The running number of the mode-button scan.
    int ScanCounter = 0;

private:
    bool Active = false;
};

extern SmudgeTool m_SmudgeTool;

/// The screen displacement of one step in smudge mode.
inline comms::cVec2 SmudgeShiftDir(0, 0);
/// The pen centre on screen in the current step.
inline comms::cVec2 RefCenter(0, 0);
/// The accumulated screen displacement of every point of the stroke: a texel by (x, y, 0), a
/// grid point by (face, column, row).
extern uni_hash<comms::cVec2, tri_DWORD, 3517, 512> MovDir;
extern comms::cSpinLock MovDirMutex;
