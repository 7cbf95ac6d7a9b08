// The change-colour tool's frame, panel, toolset and rectangle; and the mode buttons of tool
// panels.
#include "paint/tools/ChangeColorTool.h"

#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/platform/KeyState.h"
#include "paint/brush/GeneralPen.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/brush/MirrorCopies.h"
#include "paint/tools/PenToolHooks.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/Widgets.h"

#include <cstring>

using SM = SurfaceModificator;

ChangeColorTool m_ChangeColor;

// The buttons are registered in the order of their OpIndex values, because ReScan marks a button
// by its ordinal in the panel and not by its full name. A new operation must keep the two in step.
void ChangeColorTool::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    // Each delimiter "2" puts the next two buttons on one row.
    const auto row = [this] { RegisterDelimiter(this, "2", 0xFFFFFFFF); };
    using C = ChangeColorTool;
    row();
    RegisterMethodMember(this, &C::COLOROP_DESATURATE, "COLOROP_DESATURATE", 0xFFFFFFFF);
    RegisterMethodMember(this, &C::COLOROP_COLORIZE, "COLOROP_COLORIZE", 0xFFFFFFFF);
    row();
    RegisterMethodMember(this, &C::COLOROP_DARKEN, "COLOROP_DARKEN", 0xFFFFFFFF);
    RegisterMethodMember(this, &C::COLOROP_LIGHTEN, "COLOROP_LIGHTEN", 0xFFFFFFFF);
    row();
    RegisterMethodMember(this, &C::COLOROP_SHARPEN, "COLOROP_SHARPEN", 0xFFFFFFFF);
    RegisterMethodMember(this, &C::COLOROP_SMOOTH, "COLOROP_SMOOTH", 0xFFFFFFFF);
    row();
    RegisterMethodMember(this, &C::COLOROP_INC_HUE, "COLOROP_INC_HUE", 0xFFFFFFFF);
    RegisterMethodMember(this, &C::COLOROP_DEC_HUE, "COLOROP_DEC_HUE", 0xFFFFFFFF);
    row();
    RegisterMethodMember(this, &C::COLOROP_SUBST_HUE, "COLOROP_SUBST_HUE", 0xFFFFFFFF);
    RegisterMethodMember(this, &C::COLOROP_SUBST_HUESAT, "COLOROP_SUBST_HUESAT", 0xFFFFFFFF);
}

void ChangeColorTool::Process() {
    ProcessStampMode();
    // Type 0 is the resting value, so operation 0 is passed on as 1 and operation 9 as 10. The
    // type is set only while this method runs, and the point callbacks read it during the passes
    // below.
    GeneralPen::ColorOpType = OpIndex + 1;
    // The first frame has no earlier operation to compare with, so -1 rebuilds nothing.
    if (LastOpIndex != -1 && OpIndex != LastOpIndex) {
        // The hue slider comes and goes with the operation.
        if (BaseWidget* toolset = ToolRegistryHooks::Toolset != nullptr ? ToolRegistryHooks::Toolset() : nullptr) {
            // The old controls must go before the new ones are added, or the toolset would hold
            // both sets.
            toolset->DestroySubWidgets();
            if (ToolRegistryHooks::AddToolsetCameraParams != nullptr) ToolRegistryHooks::AddToolsetCameraParams();
            CreateToolset();
            ResizeToolset();
        }
    }
    LastOpIndex = OpIndex;
    if (BasicTool::Pick.Hit && Widgets::lPressed && !BasicTool::Locked && !SM::SkipAction && !_NAVY()) {
        if (_SHIFT()) {
            // With Shift held the frame smooths instead of recolouring, and the mirror passes
            // below are skipped too.
            SmoothMod.Apply();
        } else {
            OnStampModeDraw();
            SM::ApplyModFunfcion(ModifyPoint, true, true);
            // Repeats the same pass for the mirror copies, after the pass under the cursor itself.
            ForEachMirrorCopy([](int) { SM::ApplyModFunfcion(ModifyPoint, true, true); });
        }
    }
    GeneralPen::ColorOpType = 0;
}

// Sets the operation type around the pass just as Process does, since the same point callback
// reads it. The pick for the rectangle is made before the points are modified.
void ChangeColorTool::OnRectSelectionEnd(Rct rect) {
    GeneralPen::ColorOpType = OpIndex + 1;
    SM::CreateRectPick(rect);
    SM::ApplyModFunfcionInRectSymm(ModifyPoint, rect, GeneralPen::BorderWidth, true);
    GeneralPen::ColorOpType = 0;
}

IconInfo ChangeColorTool::GetIconInfo() {
    IconInfo icon;
    icon.Index = 30;
    return icon;
}

void ChangeColorTool::CreateInterface(BaseWidget* parent) {
    if (PenToolHooks::AddToolClassPanel == nullptr) return;
    BaseWidget* panel = PenToolHooks::AddToolClassPanel(parent, "COLOROPERATION", this);
    // Rescanning on draw keeps the pressed button in line with OpIndex however it was changed.
    if (panel != nullptr) panel->AddCallback(EV_DRAW, new wpcallback<ChangeColorTool>(this, &ChangeColorTool::ReScan), true);
}

// Each control comes from an optional hook, and one that is not set just leaves its control out.
// Process calls this again after a change of operation.
void ChangeColorTool::CreateToolset() {
    using H = PenToolHooks;
    if (H::AddPenControls != nullptr) H::AddPenControls(true, true);
    if (H::AddChannelControl != nullptr)
        for (int k = 0; k < 3; ++k) H::AddChannelControl(k);
    if (H::AddFlipper != nullptr) H::AddFlipper("PEN_MASK");
    if (H::AddSlider == nullptr) return;
    H::AddSlider("PEN_MASK", "PEN_MASK_HINT", 250, &GeneralPen::ColorOpacity, 0, 2);
    // Only operations 6 and 7, hue up and hue down, get the shift slider.
    if (OpIndex == 6 || OpIndex == 7) H::AddSlider("HueShift", "HueShift_HINT", 250, &GlobalHueShift, -180, 180);
}

void ChangeColorTool::ReScan() { FindFunctions(BaseWidget::CurrentWidget, "COLOROP_", OpIndex, ScanCounter); }

void FindFunctions(BaseWidget* panel, const char* prefix, int mode, int& counter) {
    counter = 0;
    // A lambda cannot name itself, so it receives itself as `self` in order to recurse.
    const auto visit = [&](auto& self, BaseWidget* w) -> void {
        // A dead widget takes its whole subtree with it, and none of those frames uses up an
        // ordinal.
        if (w == nullptr || w->Dead) return;
        if (auto* frame = dynamic_cast<FrameWidget*>(w); frame != nullptr && std::strstr(w->Name.GetText(), prefix)) {
            // Compared before counting on, so ordinals start at 0: mode 2 selects the third
            // matching frame and releases the others.
            frame->Selected = counter == mode;
            ++counter;
        }
        for (int i = 0; i < w->SubWidgets.NValues; ++i) self(self, w->SubWidgets[i]);
    };
    visit(visit, panel);
}
