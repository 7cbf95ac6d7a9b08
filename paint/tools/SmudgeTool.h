/// `SmudgeTool`: the smudge tool's reflected members, its tool-parameter panel with the mode
/// buttons "SMUD_Smudge", "SMUD_Collapse" and "SMUD_Expand", and its toolset. Installed as
/// "SmudgeTool"; main thread only.
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ui/tools/BasicTool.h"

class SmudgeTool : public BasicTool {
public:
    /// 0 smudge, 1 collapse, 2 expand.
    static inline int WorkMode = 0;
    /// The smudge strength, 0 to 1.
    static inline float Degree = 0.5f;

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

    // The stroke's own operations.
    float GetPriory() override;
    bool IsActive() override;
    void Activate() override;
    void DeActivate() override;
    const char* GetHint() override;

    /// The running number of the mode-button scan.
    int ScanCounter = 0;

private:
    bool Active = false;
};

extern SmudgeTool m_SmudgeTool;
