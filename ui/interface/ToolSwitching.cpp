// Choosing tools and symmetry from the menus, the space menu and the layers panel, carrying a
// layer across the topological symmetry, and the floating warning line.
#include "framework/platform/ShowMessageBox.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/tools/TopoSymmTool.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FrameHooks.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetPaint.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <string>

// Handles menu choices that change the active tool or the symmetry, runs the layer operations of
// the topological symmetry, and places the warning line. Tools are activated by name through
// `BasicTool`, and symmetry settings go to `GeneralPen`. Layer operations act on the mesh's
// current layer, which is switched for the call and put back.
bool PenInterface::SwitchTool(long long index) {
    if (index == 0) BasicTool::ActivateTool("FreezeTool");
    else if (index == 1) BasicTool::ActivateTool("CutFace");
    return false;
}

bool PenInterface::ChooseTool(long long index) {
    if (index >= 0 && index < BasicTool::Tools.NValues)
        BasicTool::ActivateTool(BasicTool::Tools[static_cast<int>(index)]->ToolName.GetText());
    // Set even when the index is out of range and no tool was activated.
    ShouldDestroyRM = true;
    return true;
}

bool PenInterface::SelectSymmetry(long long type) {
    // Types 0 to 3 are stored as they are and 5 becomes -1. Any other number, such as 4, keeps the
    // type and moves the centre to the origin.
    if (type >= 0 && type <= 3) GeneralPen::SymmetryType = static_cast<int>(type);
    else if (type == 5) GeneralPen::SymmetryType = -1;
    else GeneralPen::SymmCenter = comms::cVec3::Zero;
    const ToolBox box = BasicTool::ActiveTool()->GetActiveAABB();
    // The hook is optional; without one the box is dropped.
    if (FrameStepHooks::SetActiveAABB != nullptr) FrameStepHooks::SetActiveAABB(box);
    return false;
}

bool PenInterface::OperateSymm(long long layer, long long kind) {
    // -1 means the current layer. Layer 0 is refused, also when it is the current one.
    const int id = layer == -1 ? PMS.CurrLayer : static_cast<int>(layer);
    if (id == 0) return false;
    // Without the symmetry's order there is nothing to flip by. The user may go to the tool that
    // sets it up, but this call ends either way and the command has to be chosen again.
    if (TopoSymmTool::Order1.NValues == 0) {
        const std::string text = TextManager::GetText("SETUP_TOP_SYMM");
        if (ShowMessageBox(text.c_str(), TextManager::GetText("TOP_SYMM_MISS"), 2) == 1)
            BasicTool::ActivateTool("TopoSymmTool");
        return false;
    }
    const int saved = PMS.CurrLayer;
    PMS.CurrLayer = id;
    switch (kind) {
    case 0:
        // The copy becomes current before the flip, so the flip is aimed at the copy and not at
        // layer `id`.
        PMS.CurrLayer = PMS.DuplicateLayer(id);
        m_TopoSymmTool.FlipLayer();
        break;
    case 1: m_TopoSymmTool.FlipLayer(); break;
    // Cases 2 and 3 differ only in the swapped first two arguments.
    case 2: TopoSymmTool::Operate(1, 0, true); break;
    case 3: TopoSymmTool::Operate(0, 1, true); break;
    default: break;
    }
    PMS.CurrLayer = saved;
    return false;
}

void ShowFloatingWarning(const char* text, int ms) {
    auto* warn = dynamic_cast<FrameWidget*>(PenInterface::InvWarn);
    if (warn == nullptr) return;
    // Shifts the stored time by what `ms` has beyond 2000: 5000 stores a moment 3 seconds ahead,
    // 2000 stores now.
    LastWarnTime = Widgets::ClockMs() + ms - 2000;
    warn->Color = AppOptions::InterfaceColor;
    warn->TextColor = AppOptions::FontColor;
    warn->Text.Assign(text != nullptr ? text : "");
    warn->Align = 1;
    warn->Visible = true;
    const WidgetPaint::Rect vp = WidgetPaint::GetViewPort();
    // Measured after the new text is assigned, since the size and position below depend on it.
    const float tw = warn->GetRealWidth(), th = warn->GetRealHeight();
    const float rootX = PenInterface::Root != nullptr ? PenInterface::Root->X : 0;
    warn->Width = tw + 60;
    warn->Height = th + 20;
    // An eighth of the way down but at least 100: height 1080 gives 135, height 600 gives 100.
    warn->Y = static_cast<float>(std::max(static_cast<int>(vp.height / 8), 100));
    // The 30 is half of the added 60, which keeps the box centred: 1920 wide with text 300 gives
    // 780 to 1140. The root's own offset is taken off last.
    warn->X = (vp.width - tw) / 2 - 30 - rootX;
}
