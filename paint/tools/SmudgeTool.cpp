// The smudge tool's members, panel and toolset.
#include "paint/tools/SmudgeTool.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/wpcallback.h"
#include "paint/tools/ChangeColorTool.h"
#include "paint/tools/PenToolHooks.h"
#include "ui/widgets/BaseWidget.h"

SmudgeTool m_SmudgeTool;

void SmudgeTool::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    RegisterDelimiter(this, "3", 0xFFFFFFFF);
    RegisterMethodMember(this, &SmudgeTool::SMUD_Smudge, "SMUD_Smudge", 0xFFFFFFFF);
    RegisterMethodMember(this, &SmudgeTool::SMUD_Collapse, "SMUD_Collapse", 0xFFFFFFFF);
    RegisterMethodMember(this, &SmudgeTool::SMUD_Expand, "SMUD_Expand", 0xFFFFFFFF);
    // Without the slider class the mode buttons are still registered, and only the Degree slider
    // is left out.
    if (_getClassFromPalette("CtrlFSlider") == nullptr) return;
    static CtrlFSliderRange range{0, 1, 0.5f, 1, 0};
    BaseClass::StaticMode = true;
    RegisterValueMember<CtrlFSlider>(this, "CtrlFSlider", Degree, "Degree", &range, 0xFFFFFFFF);
}

void SmudgeTool::CreateInterface(BaseWidget* parent) {
    BaseWidget* panel = PenToolRows::AddClassPanel(parent, "SMUDGE_TOOL", this);
    // Hooking the scan to the draw event keeps the pressed button in step with WorkMode, even when
    // the mode changes without a click.
    if (panel != nullptr) panel->AddCallback(EV_DRAW, new wpcallback<SmudgeTool>(this, &SmudgeTool::ReScan), true);
}

void SmudgeTool::CreateToolset() { PenToolRows::AddPenAndChannels(); }

IconInfo SmudgeTool::GetIconInfo() {
    IconInfo icon;
    icon.Index = 29;
    return icon;
}

// The widget comes from BaseWidget::CurrentWidget because the method takes no argument, so its
// result depends on which widget is current at the call.
void SmudgeTool::ReScan() { FindFunctions(BaseWidget::CurrentWidget); }

// The leading :: is required: the member of the same name hides the free function. WorkMode and
// ScanCounter are handed over so that the free function can match the buttons to the mode.
void SmudgeTool::FindFunctions(BaseWidget* w) { ::FindFunctions(w, "SMUD_", WorkMode, ScanCounter); }
