/// `ChangeHeightTool`: scales the depth already painted in the current layer under the pen:
/// "MAGNIFY" multiplies the displacement by (1 + strength), "MINIFY" divides it, both from the
/// values of the stroke's start, keeping the strongest pass so that a stroke never compounds.
/// Ctrl swaps the two while held, Shift smooths. Installed as "ChangeHeight".
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/Rct.h"
#include "paint/texels/PaintCallbackPairs.h"
#include "paint/tools/StdPenTool.h"
#include "ui/tools/BasicTool.h"

class ChangeHeightTool : public BasicTool {
public:
    /// 0 magnify, 1 minify.
    static inline int CurOp = 0;
    /// The strength, 0 to 1.
    static inline float ModDegree = 0.5f;

    /// The mode buttons.
    void MAGNIFY() { CurOp = 0; }
    void MINIFY() { CurOp = 1; }

    /// Scale the point's stroke-start displacement and keep it when it goes further than the
    /// current one; return the pen weight (0 outside the pen or facing away).
    static float ModifyPoint(float scale, ModPointInfo& p, float b, float c);
    static float ModifyPointPL(float scale, ModPointInfoPL& p, float b, float c);

    /// The panel's draw step: numbers the widgets whose name holds "NIFY" and gives each a
    /// paint handler bound to its number.
    void ReScan();
    /// A mode button's paint handler: pressed exactly when `i` is the current operation.
    void OnFnPaint(int i);

    REFLECTION_NAME(ChangeHeightTool)
    REFLECTION_STORAGE(ChangeHeightTool)
    void RegisterMembers() override;

    float GetPriory() override { return 3; }
    bool IsActive() override { return Active; }
    void Activate() override { Active = true; }
    void DeActivate() override { Active = false; }
    void Process() override;
    void OnRectSelectionEnd(Rct r) override;
    const char* GetHint() override { return "PENOP_CHANGEHEIGHT"; }
    const char* GetMessage() override { return "PENOP_CHANGEHEIGHT"; }
    const char* GetWorkHint() override { return "CHANGEHEIGHT_WORKHINT"; }
    IconInfo GetIconInfo() override;
    bool NeedConditionPreview() override { return true; }
    bool RequiresChannel(int n) override { return n == 0; }
    bool SupportsSharpShape() override { return CurrentShapeIsSharp(); }
    bool NeedToCreateVertList() override { return false; }
    void CreateInterface(BaseWidget* parent) override;
    void CreateToolset() override;

    bool Active = false;
    /// The running number of the mode-button scan.
    int ScanCounter = 0;

private:
    void Bind(BaseWidget* w);
};

extern ChangeHeightTool m_ChHeight;
