/// `ChangeColorTool` (`m_ChangeColor`, "ChangeColor"): recolours the current layer under the pen
/// with one of ten colour operations, moving each point only towards the operation's result
/// within a stroke; and the mode buttons of tool panels (`FindFunctions`), which other tools use
/// the same way.
#pragma once

#include "paint/brush/ColorShader.h"
#include "paint/tools/StdPenTool.h"

class ChangeColorTool : public StdPenTool {
public:
    bool Active = false;
    /// The operation, 0 to 9 (desaturate, colorize, darken, lighten, sharpen, smooth, hue up,
    /// hue down, pen hue, pen hue and saturation).
    int OpIndex = 0;
    /// Running ordinal of the mode-button scan.
    int ScanCounter = 0;

    static float ModifyPoint(float scale, ModPointInfo& p, float b, float c);
    static float ModifyPointPL(float scale, ModPointInfoPL& p, float b, float c);

    // The operation buttons of the panel.
    void COLOROP_DESATURATE() { OpIndex = 0; }
    void COLOROP_COLORIZE() { OpIndex = 1; }
    void COLOROP_DARKEN() { OpIndex = 2; }
    void COLOROP_LIGHTEN() { OpIndex = 3; }
    void COLOROP_SHARPEN() { OpIndex = 4; }
    void COLOROP_SMOOTH() { OpIndex = 5; }
    void COLOROP_INC_HUE() { OpIndex = 6; }
    void COLOROP_DEC_HUE() { OpIndex = 7; }
    void COLOROP_SUBST_HUE() { OpIndex = 8; }
    void COLOROP_SUBST_HUESAT() { OpIndex = 9; }
    /// Marks the operation buttons of the panel being drawn (`BaseWidget::CurrentWidget`).
    void ReScan();

    REFLECTION_NAME(ChangeColorTool)
    REFLECTION_STORAGE(ChangeColorTool)
    void RegisterMembers() override;

    float GetPriory() override { return 2; }
    bool IsActive() override { return Active; }
    void Activate() override { Active = true; }
    void DeActivate() override { Active = false; }
    void Process() override;
    void OnRectSelectionEnd(Rct rect) override;
    const char* GetHint() override { return "PENOP_CHANGECOLOR"; }
    const char* GetMessage() override { return "PENOP_CHANGECOLOR"; }
    const char* GetWorkHint() override { return "CHANGECOLOR_WORKHINT"; }
    IconInfo GetIconInfo() override;
    bool RequiresChannel(int channel) override { return channel == 1; }
    unsigned GetSaveMagic() override { return 0; }
    void CreateInterface(BaseWidget* parent) override;
    void CreateToolset() override;

private:
    /// The operation seen in the previous frame; -1 before the first.
    int LastOpIndex = -1;
};

extern ChangeColorTool m_ChangeColor;

/// Walks the panel's widget tree depth-first (skipping dead widgets): every frame widget whose
/// name holds `prefix` gets the next ordinal from `counter`, and is shown pressed when that
/// ordinal equals `mode`.
void FindFunctions(BaseWidget* panel, const char* prefix, int mode, int& counter);
