// The change-height tool's members, frame step, rectangle, panel and toolset.
#include "paint/tools/ChangeHeightTool.h"

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/wpcallback.h"
#include "framework/platform/KeyState.h"
#include "paint/brush/GeneralPen.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/brush/MirrorCopies.h"
#include "paint/tools/PenToolHooks.h"
#include "paint/tools/StdPenTool.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/Widgets.h"

#include <cstring>

// Drives the scaling from user input and builds its panel. A press on the surface, or a finished
// rectangle, runs `ModifyPoint` over the points while `CurOp` holds the operation, and Ctrl
// inverts that choice just for the run. `CurOp` is also what the mode buttons set and what their
// paint handlers compare with, so it ties panel and stroke together. The panel's draw step numbers
// those buttons anew each time it runs.
ChangeHeightTool m_ChHeight;

namespace {

using SM = SurfaceModificator;

// Ctrl swaps magnify and minify while `body` runs.
template <class F>
void WithCtrlSwap(F&& body) {
    // `CurOp` is 0 or 1, so 1 - saved turns 0 into 1 and 1 into 0. The restore overwrites whatever
    // `body` leaves in `CurOp`, and it keeps a held Ctrl from changing the mode the panel shows.
    const int saved = ChangeHeightTool::CurOp;
    if (_CTRL()) ChangeHeightTool::CurOp = 1 - saved;
    body();
    ChangeHeightTool::CurOp = saved;
}

} // namespace

void ChangeHeightTool::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    RegisterDelimiter(this, "2", 0xFFFFFFFF);
    RegisterMethodMember(this, &ChangeHeightTool::MAGNIFY, "MAGNIFY", 0xFFFFFFFF);
    RegisterMethodMember(this, &ChangeHeightTool::MINIFY, "MINIFY", 0xFFFFFFFF);
}

void ChangeHeightTool::Process() {
    ProcessStampMode();
    WithCtrlSwap([] {
        if (!BasicTool::Pick.Hit || !Widgets::lPressed || BasicTool::Locked || _NAVY()) return;
        if (_SHIFT()) {
            SmoothMod.Apply();
            return;
        }
        OnStampModeDraw();
        SM::ApplyModFunfcion(ModifyPoint, true, true);
        ForEachMirrorCopy([](int) { SM::ApplyModFunfcion(ModifyPoint, true, true); });
    });
}

void ChangeHeightTool::OnRectSelectionEnd(Rct r) {
    // Ctrl counts as it stands when the selection ends, not when it was begun.
    WithCtrlSwap([r] {
        SM::CreateRectPick(r);
        SM::ApplyModFunfcionInRectSymm(ModifyPoint, r, GeneralPen::BorderWidth, true);
    });
}

IconInfo ChangeHeightTool::GetIconInfo() {
    IconInfo icon;
    icon.Index = 63;
    return icon;
}

void ChangeHeightTool::CreateInterface(BaseWidget* parent) {
    BaseWidget* panel = PenToolRows::AddClassPanel(parent, "HEIGHTOPERATION", this);
    ScanCounter = 0;
    if (panel != nullptr) panel->AddCallback(EV_DRAW, new wpcallback<ChangeHeightTool>(this, &ChangeHeightTool::ReScan), true);
}

void ChangeHeightTool::CreateToolset() {
    using H = PenToolHooks;
    PenToolRows::AddPenAndChannels();
    if (H::AddText != nullptr) H::AddText("HEIGHTOPERATION", "HEIGHTOP_HINT");
    if (H::AddBlank != nullptr) H::AddBlank(5);
    if (H::AddFlipper != nullptr) H::AddFlipper("MOD_DEGREE");
    if (H::AddSlider != nullptr) H::AddSlider("MOD_DEGREE", "MOD_DEGREE_HINT", 250, &ModDegree, 0, 1);
}

void ChangeHeightTool::ReScan() {
    // Restarting at 0 keeps the numbers equal to the `CurOp` values; counting on would give the
    // buttons 2 and 3 on the next draw, which match no operation.
    ScanCounter = 0;
    Bind(BaseWidget::CurrentWidget);
}

void ChangeHeightTool::Bind(BaseWidget* w) {
    if (w == nullptr) return;
    if (std::strstr(w->Name.GetText(), "NIFY") != nullptr) {
        w->AddCallback(EV_DRAW, new wpcallback<ChangeHeightTool>(this, &ChangeHeightTool::OnFnPaint, ScanCounter), true);
        ++ScanCounter;
    }
    for (int i = 0; i < w->SubWidgets.NValues; ++i) Bind(w->SubWidgets[i]);
}

void ChangeHeightTool::OnFnPaint(int i) {
    if (auto* frame = dynamic_cast<FrameWidget*>(BaseWidget::CurrentWidget)) frame->Selected = i == CurOp;
}
