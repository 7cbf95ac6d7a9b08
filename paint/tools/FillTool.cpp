// The fill tool's members, panel, activation, per-frame step, pen bracket, pattern frame and
// gradient factor.
#include "paint/tools/FillTool.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/core/cMath.h"
#include "framework/platform/KeyState.h"
#include "framework/render/CursorPos.h"
#include "framework/render/CoolSphere.h"
#include "framework/render/DrawFrame.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/TextHelpers.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/PenAreaGeometry.h"
#include "paint/tools/CustomPattern.h"
#include "paint/tools/FillModificator.h"
#include "paint/tools/PenToolHooks.h"
#include "ui/tools/ModificatorState.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Holds the fill's settings, runs its frame step and supplies the pattern frame and gradient that
// painting and preview share. Process sets up the modulating pattern, takes picked gradient
// points, draws the gradient and refreshes the preview, then lets the pattern go unless other
// tools use it. The settings are static, so the per-point routines read them without an instance.
// StorePen and RestorePen bracket a fill that needs a plain pen shape. A radial gradient relies on
// Dist12 having been brought up to date from Pos1 and Pos2.
FillTool m_FillTool;

namespace {

using comms::cVec3;

// These ranges are handed to the registration by address; at namespace scope they outlive any use
// of that pointer.
CtrlFSliderRange kColorDiff{1, 512, 32, 1, 0};
CtrlFSliderRange kUnit{0, 1, 1, 1, 0};
CtrlFSliderRange kScale{0.1f, 10, 1, 1, 0};
CtrlFSliderRange kAnisotropy{0.25f, 4, 1, 1, 0};
CtrlFSliderRange kAmplitude{0, 1, 0.25f, 1, 0};
CtrlFSliderRange kSigned{-1, 1, 0, 1, 0};

constexpr unsigned kAll = 0xFFFFFFFF;

// Static members need the one-shot static mode before each registration.
template <class W, class F>
void Static(FillTool* t, const char* type, F& field, const char* name, void* extra, unsigned mask) {
    BaseClass::StaticMode = true;
    RegisterValueMember<W>(t, type, field, name, extra, mask);
}

void StaticEnum(FillTool* t, int& field, const char* name, const char* enumName, unsigned mask) {
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(t, "_index", field, name, enumName, mask);
}

struct SavedShape {
    bool Fade = false;
    int Shape = 0;
};
// There is a single slot, so StorePen calls must not nest: a second one would overwrite the user's
// shape with the fill's own settings.
SavedShape g_Saved;

} // namespace

// The masks given here use the bits that GetClassMask builds. PreviewInputHash digests the tool as
// the class engine saves it, so a setting saved from this list also makes the preview recompute.
void FillTool::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    InitClassList();
    CreateEnum();
    RegisterDelimiter(this, "3", kAll);
    RegisterMethodMember(this, &FillTool::ApplyToAll, "ApplyToAll", kAll);
    RegisterMethodMember(this, &FillTool::ApplyToMaterial, "ApplyToMaterial", kAll);
    RegisterMethodMember(this, &FillTool::ApplyToObject, "ApplyToObject", kAll);
    Static<_bool>(this, "_bool", UseColorDiff, "FILL_DIFF", nullptr, kAll);
    Static<CtrlFSlider>(this, "CtrlFSlider", ColorDiff, "ColorDiff", &kColorDiff, 0x2000);
    Static<_bool>(this, "_bool", FillWithFreeze, "FillWithFreeze", nullptr, kAll);
    Static<CtrlFSlider>(this, "CtrlFSlider", FreezeDegree, "FreezeDegree", &kUnit, 0x1000);
    Static<_bool>(this, "_bool", FillWithSmooth, "FillWithSmooth", nullptr, 0x0003);
    Static<_bool>(this, "_bool", LinesMode, "LinesMode", nullptr, kAll);
    RegisterDelimiter(this, "2", 0x4800);
    // 0x4800 joins 0x0800 and 0x4000, the LinesMode bits without and with freeze, so the gradient
    // settings belong to both cases.
    StaticEnum(this, GradientType, "$GradientType", "FGRTYPE", 0x4800);
    StaticEnum(this, GradientShape, "$GradientShape", "FGRSHAPE", 0x4800);
    RegisterDelimiter(this, "2", 0x4800);
    RegisterMethodMember(this, &FillTool::PickPoint1, "PickPoint1", 0x4800);
    RegisterMethodMember(this, &FillTool::PickPoint2, "PickPoint2", 0x4800);
    Static<_bool>(this, "_bool", UseInOtherTools, "UseInOtherTools", nullptr, 0x0002);
    StaticEnum(this, DistortionType, "DistortionType", "DISTORTION_TYPE", kAll);
    BaseClass::StaticMode = true;
    RegisterAutoMember(this, Ptr, "Ptr", nullptr, 0x1002);
    Static<CtrlFSlider>(this, "CtrlFSlider", Scale, "Scale", &kScale, 0x0400);
    Static<CtrlFSlider>(this, "CtrlFSlider", Anisotropy, "Anisotropy", &kAnisotropy, 0x0400);
    RegisterDelimiter(this, "D", 0x0002);
    Static<_bool>(this, "_bool", DistortDepth, "DistortDepth", nullptr, 0x0002);
    Static<CtrlFSlider>(this, "CtrlFSlider", Amplitude, "Amplitude", &kAmplitude, 0x0004);
    Static<CtrlFSlider>(this, "CtrlFSlider", ExtrudeValue, "ExtrudeValue", &kSigned, 0x0004);
    RegisterDelimiter(this, "D", 0x0002);
    Static<_bool>(this, "_bool", DistortColor, "DistortColor", nullptr, 0x0002);
    Static<CtrlFSlider>(this, "CtrlFSlider", ColorShift, "ColorShift", &kSigned, 0x0008);
    Static<CtrlFSlider>(this, "CtrlFSlider", Opacity2, "Opacity2", &kUnit, 0x0008);
    Static<_color>(this, "_color", COLOR2, "COLOR2", nullptr, 0x0008);
    Static<CtrlFSlider>(this, "CtrlFSlider", Opacity1, "Opacity1", &kUnit, 0x0008);
    Static<_color>(this, "_color", COLOR1, "COLOR1", nullptr, 0x0008);
    RegisterDelimiter(this, "D", 0x0002);
    Static<_bool>(this, "_bool", DistortSpecular, "DistortSpecular", nullptr, 0x0002);
    Static<CtrlFSlider>(this, "CtrlFSlider", Specular2, "Specular2", &kUnit, 0x0010);
    Static<CtrlFSlider>(this, "CtrlFSlider", Specular1, "Specular1", &kUnit, 0x0010);
    RegisterDelimiter(this, "D", kAll);
    RegisterDelimiter(this, "2", 0x1002);
    RegisterMethodMember(this, &FillTool::STORE_FILL, "STORE_FILL", 0x1002);
    RegisterMethodMember(this, &FillTool::RESTORE_FILL, "RESTORE_FILL", 0x1002);
    StaticEnum(this, BasicTool::CURR_STORE_IDX, "", "Filler", 0x1002);
    static const char* const kColorNames[8] = {"GeneralPen::Color.x",  "GeneralPen::Color.y",  "GeneralPen::Color.z",
                                               "GeneralPen::Color.w",  "GeneralPen::Color2.x", "GeneralPen::Color2.y",
                                               "GeneralPen::Color2.z", "GeneralPen::Color2.w"};
    // The pen's two colours live outside the tool and are registered one component at a time,
    // without showing in the panel. For k = 5 this is Color2[1], named GeneralPen::Color2.y.
    // InvisibleMode is set again before each one.
    for (int k = 0; k < 8; ++k) {
        BaseClass::InvisibleMode = true;
        comms::cVec4& c = k < 4 ? GeneralPen::Color : GeneralPen::Color2;
        Static<_float>(this, "_float", c[k % 4], kColorNames[k], nullptr, 0x1002);
    }
}

// Describes the current settings as bits. A pattern distorting depth only, with LinesMode on and
// freeze and colour difference off, gives 0x0002 + 0x0004 + 0x0800 = 0x0806, plus 0x0400 if the
// pattern needs a scale.
unsigned FillTool::GetClassMask() {
    const bool pattern = DistortionType != 0;
    unsigned m = 0;
    if (!FillWithFreeze) m |= pattern ? 0x0002u : 0x0001u;
    if (pattern && !FillWithFreeze) {
        if (DistortDepth) m |= 0x0004;
        if (DistortColor) m |= 0x0008;
        if (DistortSpecular) m |= 0x0010;
    }
    // Ptr can still be null although a type is chosen; the distorter list then answers instead.
    // Type 0 means no pattern, so type 1 is list entry 0.
    BasicDistortion* p = Ptr.ptr;
    if (p == nullptr && pattern && DistortionType - 1 < Distorters.GetAmountOfElements())
        p = Distorters[DistortionType - 1];
    if (pattern && p != nullptr && p->RequiresScale()) m |= 0x0400;
    if (LinesMode && !FillWithFreeze) m |= 0x0800;
    if (FillWithFreeze) m |= 0x1000;
    if (UseColorDiff) m |= 0x2000;
    if (LinesMode && FillWithFreeze) m |= 0x4000;
    return m;
}

void FillTool::Activate() {
    Active = true;
    FullScreenPreview = false;
    // Kept for DeActivate, which puts this pressure type back and so has to follow an Activate.
    PrevPressType = GeneralPen::PenPressureType;
    PickState = 0;
}

void FillTool::DeActivate() {
    Active = false;
    GeneralPen::PenPressureType = PrevPressType;
    DestroyPreviewWindow();
    FullScreenPreview = false;
}

// While a point is being picked, the right button swaps which of the two it will be. Other states
// are left alone.
bool FillTool::OnRMB_Down() {
    if (PickState == 1)
        PickState = 2;
    else if (PickState == 2)
        PickState = 1;
    return false;
}

IconInfo FillTool::GetIconInfo() {
    IconInfo icon;
    icon.Index = 13;
    return icon;
}

void FillTool::CreateInterface(BaseWidget* parent) {
    if (PenToolHooks::AddToolClassPanel != nullptr) PenToolHooks::AddToolClassPanel(parent, "FILL_TOOL", this);
    CreatePreviewWindow();
}

void FillTool::CreateToolset() {
    using H = PenToolHooks;
    for (int channel = 0; channel < 3; ++channel)
        if (H::AddChannelControl != nullptr) H::AddChannelControl(channel);
    if (H::AddDeepControls != nullptr) H::AddDeepControls(true);
    if (H::AddColorControls != nullptr) H::AddColorControls();
    if (H::AddSpecularControls != nullptr) H::AddSpecularControls();
}

void FillTool::GetAutostoreData(_str& kind, _str& extension) {
    kind.Assign("Filler");
    extension.Assign("fill");
}

void FillTool::StoreData(const char* path) {
    if (path != nullptr) WriteToFile(path);
}

bool FillTool::RestoreData(const char* path) {
    // The panel is rebuilt only after a successful read, as the loaded settings can call for
    // different controls.
    if (path == nullptr || !SafeReadFromFile(path)) return false;
    BasicTool::RecreateInterface();
    return true;
}

void FillTool::Process() {
    const bool changed = UpdatePatternSelection();
    unsigned m = GetClassMask();
    SurfaceModificatorState::UseViewDir = false;
    // Cleared every frame, so switching the pattern off also ends its effect on the pens.
    GLMOD = nullptr;
    if (DistortionType != 0) {
        StartModificator();
        // The bits are added, not or-ed, so the pattern's mask must not overlap the tool's: 0x0002
        // + 0x0002 would turn into 0x0004.
        if (FillMOD.Pattern != nullptr) m += FillMOD.Pattern->GetClassMask();
    } else {
        FillMOD.ClearPattern();
    }
    // The panel is rebuilt only when the mask differs from the one last shown or the pattern
    // changed, not in every frame.
    if (m != PDist || changed) {
        BasicTool::RecreateInterface();
        PDist = m;
    }
    if (PickState != 0) {
        if (Widgets::lPressed || Widgets::rPressed) {
            // The low two bits name the point: states 1 and 5 move the first, 2 and 6 the second.
            // The pen's radius at that moment becomes the point's radius.
            if ((PickState & 3) == 1) {
                Pos1 = PMS.LastPick.Pos;
                R1 = GeneralPen::PenRadius;
            } else if ((PickState & 3) == 2) {
                Pos2 = PMS.LastPick.Pos;
                R2 = GeneralPen::PenRadius;
            }
            // States 1 and 2 end with a single press. The larger ones go on following the surface
            // and are ended just below, once key 1 is no longer down.
            if (PickState == 1 || PickState == 2) PickState = 0;
        }
        if (PickState > 4 && !_KEY(1)) PickState = 0;
        if (!LinesMode) PickState = 0;
        DrawPickHint();
    }
    if (LinesMode) DrawGradient();
    // This has to run before EndModificator, because the simulated fill reads GLMOD.
    KeepPreview();
    EndModificator();
    if (_KEY(27)) PickState = 0;
    rsRestoreShader();
}

void FillTool::DrawPickHint() const {
    POINT cursor{0, 0};
    GetCursorPos2(&cursor);
    int width = 10000;
    DrawMultilineText(int(cursor.x), int(cursor.y) - 20, TextManager::GetText(PickState == 1 ? "PICK_LINPT1" : "PICK_LINPT2"), 12,
                      0xFFFFFFFFu, width, 100000, 0, true);
}

void FillTool::DrawGradient() {
    const auto opaque = [](const comms::cVec4& c) { return V4D2DW(comms::cVec4(c.x * 255, c.y * 255, c.z * 255, 255)); };
    const unsigned c1 = opaque(GeneralPen::Color), c2 = opaque(GeneralPen::Color2);
    // A point the cursor is near shows solid: a press there drags it.
    const auto shade = [](unsigned c, bool near) { return near ? c : (c & 0x00FFFFFFu) | 0x80000000u; };
    // Without the depth test the line and spheres stay visible where the model would cover them.
    rsEnableZ(false);
    DrawThickLine(Pos1, Pos2, c1, c2, 3);
    DrawCoolSphere(Pos1, R1, shade(c1, CheckIfCursorNearPoint(0)), false);
    DrawCoolSphere(Pos2, R2, shade(c2, CheckIfCursorNearPoint(1)), false);
    rsFlush(false, true, false, true);
}

void FillTool::StorePen() {
    g_Saved.Fade = BasicPenShape::FadeOnEdge;
    // Only CurrentShapePtr is switched below; the index CurrentShape keeps naming the user's shape
    // during the fill.
    g_Saved.Shape = GeneralPen::CurrentShape;
    if (GeneralPen::RadialShapes.NValues > 0) {
        GeneralPen::CurrentShapePtr = GeneralPen::RadialShapes[0];
        GeneralPen::RadialShapes[0]->Activate();
    }
    BasicPenShape::FadeOnEdge = false;
}

void FillTool::RestorePen() {
    const int s = g_Saved.Shape;
    // With an index outside the list no shape is activated, but the index and the edge fade are
    // still restored.
    if (s >= 0 && s < GeneralPen::RadialShapes.NValues) {
        GeneralPen::CurrentShapePtr = GeneralPen::RadialShapes[s];
        GeneralPen::RadialShapes[s]->Activate();
    }
    GeneralPen::CurrentShape = s;
    BasicPenShape::FadeOnEdge = g_Saved.Fade;
}

// Builds the matrix that takes surface positions into the pattern's space. A Scale of 1 gives a
// factor of 0.02 and a Scale of 2 gives 0.01, so a larger Scale stretches the pattern.
void FillTool::BuildPatternFrame(bool anisotropyAlways) {
    Transform = comms::cMat3::Identity;
    const float s = 0.02f / Scale;
    DistPower = 0;
    if (LinesMode) {
        cVec3 d = Pos2 - Pos1;
        const float span = d.Length();
        if (span > 0) d /= span;
        cVec3 u = cVec3::Cross(cVec3::AxisX, d);
        // A line along X has no cross product with the X axis, so Y serves as the helper instead.
        if (u.Length() < 0.001f) u = cVec3::Cross(cVec3::AxisY, d);
        cVec3 w = cVec3::Cross(u, d);
        const auto unit = [](cVec3 v) {
            const float l = v.Length();
            return l > 0 ? v / l : v;
        };
        // The line's direction becomes the third column, the only one Anisotropy scales; the other
        // two are unit vectors across it.
        const cVec3 cols[3] = {unit(w), unit(u), d * Anisotropy};
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) Transform(r, c) = cols[c][r];
        // Coinciding points give no direction to fade along: the pattern keeps its scale.
        const float power = -std::log(R1 / R2) / Anisotropy / s / span;
        // Equal radii give log 1 = 0 and no change along the line, and a zero radius gives an
        // infinity that is dropped here. With R1 = 1, R2 = 2, a span of 10, and Scale and
        // Anisotropy at 1, the power is 0.693 / 0.02 / 10, about 3.47.
        DistPower = span > 0 && std::isfinite(power) ? power : 0;
    } else if (anisotropyAlways) {
        // RefreshPreview asks for this, so its pattern is stretched along the third axis even
        // without LinesMode.
        for (int r = 0; r < 3; ++r) Transform(r, 2) *= Anisotropy;
    }
    for (float& e : Transform.m) e *= s;
}

// q must be in the scaled space of Pos1 and Pos2, which is why callers multiply positions by
// PMS.Scale.
float FillTool::GradientFactor(const cVec3& q) {
    if (GradientShape == 1) {
        // Falls smoothly from 1 at Pos1 to 0 at the distance Dist12 and beyond: halfway, d (2 - d)
        // is 0.75, and 1 - 0.5625 leaves 0.4375. Coinciding points give 0 everywhere.
        const float d = Dist12 > 0 ? std::min(1.f, cVec3::Distance(Pos1, q) / Dist12) : 1.f;
        return 1 - d * d * (2 - d) * (2 - d);
    }
    float t = 0;
    GetPointToLineDV(q, Pos2, Pos1, t);
    // Beyond the ends of the line the factor holds at 0 or 1, so the blend never leaves the range
    // between the two colours.
    return std::min(1.f, std::max(0.f, t));
}

void FillTool::StartModificator() {
    GLMOD = nullptr;
    if (DistortionType == 0) return;
    GLMOD = &FillMOD;
    FillMOD.Setup();
    // Read after Setup, so that it reflects the pattern set up for this run. With no distortion it
    // keeps its old value, which the freeze routines ignore while GLMOD is null.
    RequiresUV = FillMOD.Pattern != nullptr && FillMOD.Pattern->RequireUV();
}

// Counterpart of StartModificator. With UseInOtherTools the modificator stays in place for the
// other pens.
void FillTool::EndModificator() {
    if (!UseInOtherTools) GLMOD = nullptr;
}

// Without a selected pattern there is nothing to modulate with, so the other pens paint as
// they are.
void FillTool::ProcessFillUsage() {
    if (UseInOtherTools)
        StartModificator();
    else
        GLMOD = nullptr;
}

void FillTool::CenterPreview(int material, int object) {
    Preview.MtlFilter = material;
    Preview.ObjFilter = object;
    FullScreenPreview = true;
    // PreviewInputHash never returns 0, so this forces a new simulation. NeedRemakeFP has the
    // surface captured again as well, since the filters decide what belongs in it.
    prevPrvHash = 0;
    NeedRemakeFP = true;
}

void FillTool::DrawThumbnail() { Preview.Render(0, 0); }
