// The curve tool's class glue: its global instance, the reflected settings of its panel, the
// mouse slots that start point editing, activation and the hints.
#include "tools/curves/CurveTool.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/brush/GeneralPen.h"
#include "tools/curves/CurveToolHooks.h"
#include "ui/options/OptionRegistration.h"

CurveTool m_CurveTool;
float SymmMul = 1;

namespace {

// Has every bit set, so it matches both values of GetClassMask: 1 with spacing on and 2 with it
// off. kSpacing matches only the first.
constexpr unsigned kAlways = 0xFFFFFFFF;
constexpr unsigned kSpacing = 1;

comms::cVec3 PickPosition() {
    const float* p = BasicTool::Pick.Point;
    return comms::cVec3(p[0], p[1], p[2]);
}

// Settings are shared by every curve-derived tool: each registers as a static member.
void StaticBool(BaseClass* host, bool& field, const char* name) {
    // The flag is raised again before each static registration, here and in RegisterMembers, so no
    // call relies on it lasting from the one before.
    BaseClass::StaticMode = true;
    RegisterValueMember<_bool>(host, "_bool", field, name, nullptr, kAlways);
}

void StaticSlider(BaseClass* host, float& field, const char* name, CtrlFSliderRange* range, unsigned mask) {
    BaseClass::StaticMode = true;
    RegisterValueMember<CtrlFSlider>(host, "CtrlFSlider", field, name, range, mask);
}

} // namespace

CurveTool::CurveTool() : Navy(this) {}

void CurveTool::FillCurveEnums() {
    // The order of the names is the meaning of WhatToDo: ChooseStrokeCallbacks switches on the
    // same positions, 1 for erase to 4 for absolute, so a name moved here would select another
    // callback.
    FillEnum("CURVE_WHAT_TO_DO", {"CURVE_PAINT", "CURVE_ERASE", "CURVE_FREEZE", "CURVE_SETPLANE", "CURVE_ABSOLUTE"});
    FillEnum("CURVE_SHAPES_ENUM", {"STRIGHT_CURVE", "SHARP_CURVE", "OBTUSE_CURVE", "ARROW_CURVE", "BACKARROW_CURVE",
                                   "DOUBLEARROW_CURVE", "ARROW_CURVE1", "BACKARROW_CURVE1", "DOUBLEARROW_CURVE1"});
}

// Builds the panel's member list once; the static flag makes later calls return early. The order
// of registration follows the panel's layout, with the spacing block under its own mask.
void CurveTool::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    FillCurveEnums();
    // The ranges are static because their addresses are handed to the registration and must
    // outlive this call.
    static CtrlFSliderRange spacing{0.25f, 10, 1, 100, 1};
    static CtrlFSliderRange unit{0, 1, 0, 1, 0};
    static CtrlFSliderRange twice{0, 2, 0, 1, 0};
    static CtrlFSliderRange degrees{0, 360, 0, 1, 0};
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", WhatToDo, "WhatToDo", "CURVE_WHAT_TO_DO", kAlways);
    StaticBool(this, IgnoreBackFaces, "IgnoreBackFaces");
    StaticBool(this, ClosedCurve, "ClosedCurve");
    StaticBool(this, UseSpacing, "UseSpacing");
    RegisterDelimiter(this, "D", kSpacing);
    StaticSlider(this, Spacing, "Spacing", &spacing, kSpacing);
    StaticSlider(this, SpacingJitter, "SpacingJitter", &unit, kSpacing);
    StaticSlider(this, PosJitter, "PosJitter", &twice, kSpacing);
    StaticSlider(this, RotJitter, "RotJitter", &degrees, kSpacing);
    StaticSlider(this, RadiusJitter, "RadiusJitter", &unit, kSpacing);
    StaticSlider(this, DepthJitter, "DepthJitter", &unit, kSpacing);
    RegisterDelimiter(this, "D", kSpacing);
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", CurveProfile, "CURVE_PROFILE", "CURVE_SHAPES_ENUM", kAlways);
    StaticSlider(this, CurveProfileLength, "CurveProfileLength", &unit, kAlways);
    RegisterModulators(this, kAlways);
    RegisterCurveCommands(this, kAlways);
    RegisterDelimiter(this, "D", kAlways);
    RegisterDelimiter(this, "2", kAlways);
    RegisterMethodMember(this, &CurveTool::STORE_CURVE, "STORE_CURVE", kAlways);
    RegisterMethodMember(this, &CurveTool::RESTORE_CURVE, "RESTORE_CURVE", kAlways);
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", BasicTool::CURR_STORE_IDX, "", "Curve", kAlways);
    // The panel's navigation row drives the curve through the acceptor; it is nothing to save.
    BaseClass::NoSaveMode = true;
    reg_auto<Delimiter>(this, Separator, "@NaviControl@", static_cast<NavyAcceptor*>(&Navy), kAlways);
}

// Adds a point only when none is held (CurrentPoint is -1) and the pick hit something. The depth
// is the pen radius times its depth degree: radius 10 at 0.5 gives 5.
bool CurveTool::OnLMB_Down() {
    if (CurrentPoint == -1 && Pick.Hit)
        AddPoint(SurfaceModificator::LastNormal, PickPosition(), GeneralPen::PenRadius,
                 GeneralPen::PenRadius * GeneralPen::DeepDegree);
    return false;
}

// Unlike the left button, takes the averaged pick normal and passes zero radius and depth.
bool CurveTool::OnRMB_Down() {
    if (CurrentPoint == -1 && Pick.Hit) AddPoint(Pick.AverageNormal(), PickPosition(), 0, 0);
    return false;
}

bool CurveTool::OnLMB_Up() {
    // Letting go of the held point is what allows the next press to add a new one.
    CurrentPoint = -1;
    return false;
}

bool CurveTool::OnRMB_Up() {
    CurrentPoint = -1;
    return false;
}

void CurveTool::Activate() {
    Active = true;
    // A point left held from earlier use would block adding points, so none is held on activation.
    CurrentPoint = -1;
}

void CurveTool::Process() {
    // The spacing block shows only while spacing is on: a changed mask rebuilds the panel.
    static int mask = -1;
    // The mask is 1 or 2 and the remembered value starts at -1, so the first call always rebuilds
    // the panel. The remembered value is static and therefore common to all instances that run
    // this method.
    const int now = int(GetClassMask());
    if (now == mask) return;
    mask = now;
    BasicTool::RecreateInterface();
}

const char* CurveTool::GetWorkHint() {
    return Points.Count() > 0 ? "CURVE_TOOL_HINT_WORKHINT" : "CURVE_TOOL_HINT_ADD_POINT";
}

IconInfo CurveTool::GetIconInfo() {
    IconInfo icon;
    icon.Index = 18;
    return icon;
}

void CurveTool::CreateInterface(BaseWidget*) {
    // Without an installed hook no panel is added.
    if (CurveToolHooks::AddToolClassPanel != nullptr) CurveToolHooks::AddToolClassPanel("CURVE_TOOL", this);
}

void CurveTool::GetAutostoreData(_str& name, _str& extension) {
    name.Assign("Curve");
    extension.Assign("curv");
}

void CurveTool::CheckSpacing(bool& spacing, float&) { spacing = false; }
