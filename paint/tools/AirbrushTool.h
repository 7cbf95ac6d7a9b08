/// `AirbrushTool` (`m_Airbrush`, "Airbrush"): the standard pen set to build paint up with the
/// additive modificator, and only in frames in which the cursor moved.
#pragma once

#include "paint/tools/StdPenTool.h"

class AirbrushTool : public StdPenTool {
public:
    AirbrushTool();

    float GetPriory() override { return 1; }
    bool IsActive() override { return Active; }
    void Activate() override { Active = true; }
    void DeActivate() override { Active = false; }
    const char* GetHint() override { return "PENOP_ADD"; }
    const char* GetMessage() override { return "PENOP_ADD"; }
    const char* GetWorkHint() override { return ""; }
    IconInfo GetIconInfo() override;
    /// The shortcuts are written once, by the standard pen.
    unsigned GetSaveMagic() override { return 0; }

private:
    bool Active = false;
};

extern AirbrushTool m_Airbrush;
