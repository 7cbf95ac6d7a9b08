/// `EraserTool` (`m_EraserTool`, "EraserTool"): takes the current layer's paint under the pen
/// back towards what it held when the stroke began (Ctrl: restores colour opacity), paints the
/// flat normal on a normal-map layer, and keeps a pen shape of its own while it is active. The
/// standard pen runs its frame processing for the stylus' eraser end.
#pragma once

#include "framework/core/Rct.h"
#include "paint/texels/PaintCallbackPairs.h"
#include "ui/tools/BasicTool.h"

class EraserTool : public BasicTool {
public:
    /// Erase strength, 0 to 1.
    static inline float Degree = 1;
    /// The eraser's own pen shape and the shape current before it became active; -1 none.
    static inline int EraserBrush = -1;
    static inline int PrevBrush = -1;

    // The per-point callbacks: erase, and restore (Ctrl). They return the pen weight.
    static float ModifyPoint(float scale, ModPointInfo& p, float b, float c);
    static float ModifyPointPL(float scale, ModPointInfoPL& p, float b, float c);
    static float ModifyPointInv(float scale, ModPointInfo& p, float b, float c);
    static float ModifyPointInvPL(float scale, ModPointInfoPL& p, float b, float c);

    float GetPriory() override { return 8; }
    bool IsActive() override { return Active; }
    /// Switches to the eraser's shape (the current one the first time).
    void Activate() override;
    /// Remembers the eraser's shape and gives the pen its own back.
    void DeActivate() override;
    void Process() override;
    void OnRectSelectionEnd(Rct rect) override;
    bool OnGlobalKey(char) override { return false; }
    const char* GetHint() override { return "ERASER_TOOL_HINT"; }
    const char* GetMessage() override { return "ERASER_TOOL"; }
    const char* GetWorkHint() override { return "ERASER_TOOL_WORK_HINT"; }
    IconInfo GetIconInfo() override;
    bool NeedMtlPreview() override { return true; }
    bool NeedPenShapePreview() override { return true; }
    bool NeedOpacityPreview() override { return true; }
    bool NeedConditionPreview() override { return true; }
    bool NeedToCreateVertList() override { return false; }
    bool SupportsSharpShape() override;
    void CreateToolset() override;

private:
    bool Active = false;
};

extern EraserTool m_EraserTool;
