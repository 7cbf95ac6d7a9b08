// The voxel tool's registered options, in panel and preset-file order, with their presentation
// masks. Every option is a static member of the option state, so each registration is static.
// Commands and nested objects of parts of the tool that are not built yet have no entry here;
// the row separators that would group them are left out with them.
#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/VoxelSculptTool.h"

#include <deque>
#include <initializer_list>

namespace {

using S = VoxelSculptToolState;

class OptionList {
public:
    explicit OptionList(VoxelSculptTool* tool) : host(tool) {}

    void Bool(const char* name, bool& field, unsigned mask) {
        BaseClass::StaticMode = true;
        RegisterValueMember<_bool>(host, "_bool", field, name, nullptr, mask);
    }
    void ReadOnlyInt(const char* name, int& field, unsigned mask) {
        BaseClass::ReadOnlyMode = true;
        BaseClass::StaticMode = true;
        RegisterValueMember<_int>(host, "_int", field, name, nullptr, mask);
    }
    void FSlider(const char* name, float& field, float min, float max, float third, unsigned mask,
                 float scale = 1, bool inverted = false) {
        floatRanges.push_back(CtrlFSliderRange{min, max, third, scale, static_cast<unsigned char>(inverted)});
        BaseClass::StaticMode = true;
        RegisterValueMember<CtrlFSlider>(host, "CtrlFSlider", field, name, &floatRanges.back(), mask);
    }
    void ISlider(const char* name, int& field, int min, int max, unsigned mask) {
        intRanges.push_back(CtrlISliderRange{min, max});
        BaseClass::StaticMode = true;
        RegisterValueMember<CtrlISlider>(host, "CtrlISlider", field, name, &intRanges.back(), mask);
    }
    /// A choice list over `enumName`, whose entries are added (0, 1, 2, ...) only while it is empty.
    void Index(const char* name, int& field, const char* enumName, std::initializer_list<const char*> entries,
               unsigned mask) {
        Enumerator* e = ENUM.Get(enumName);
        if (e != nullptr && e->GetAmount() == 0)
            for (const char* entry : entries) e->Add(entry);
        BaseClass::StaticMode = true;
        RegisterEnumMember<_index>(host, "_index", field, name, enumName, mask);
    }
    void Separator(const char* name, unsigned mask) { RegisterDelimiter(host, name, mask); }
    void Button(MethodOf<VoxelSculptTool>::Type method, const char* name, unsigned mask) {
        RegisterMethodMember(host, method, name, mask);
    }

private:
    VoxelSculptTool* host;
    // The panel reads the ranges through the members' extra data for the whole run.
    static inline std::deque<CtrlFSliderRange> floatRanges;
    static inline std::deque<CtrlISliderRange> intRanges;
};

void ProfileType(OptionList& o, unsigned mask) {
    o.Index("ProfileType", S::ProfileType, "CURV_PROF_3D",
            {"CP3D_STRIGHT", "CP3D_ROUND", "CP3D_CONE", "CP3D_ARROW", "CP3D_BKARROW", "CP3D_BOTHARROW", "CP3D_SHARP",
             "CP3D_BKSHARP", "CP3D_BOTHSHARH", "CP3D_MUSCLE", "CP3D_MUSCLE2", "CP3D_TENDON"},
            mask);
}

void Cloth(OptionList& o, unsigned mask) {
    o.Bool("InfiniteFriction", S::InfiniteFriction, mask);
    o.FSlider("ClothGravity", S::ClothGravity, 0, 2, 1, mask);
    o.FSlider("ClothFriction", S::ClothFriction, 0, 1, 0.5f, mask);
    o.FSlider("ClothThickness", S::ClothThickness, 2, 8, 4, mask);
}

// The gizmo key modes of the curve and text groups; the curves group names its rotation
// "xRotate::1".
void GizmoKeys(OptionList& o, const char* rotateName, unsigned mask) {
    o.Separator("2", mask);
    o.Bool("Extrude::1", S::cmExtrudeMode, mask);
    o.Bool("Move::1", S::cmMoveMode, mask);
    o.Separator("2", mask);
    o.Bool(rotateName, S::cmRotateMode, mask);
    o.Bool("Scale::1", S::cmScaleMode, mask);
    o.Separator("D", mask);
}

void CurveFlags(OptionList& o, unsigned mask) {
    o.Bool("StickCurveToGround", S::StickCurveToGround, mask);
    o.Bool("JaggedLineByDefault", S::JaggedLineByDefault, mask);
    o.Bool("SnapCurveToSymmPlane", S::SnapCurveToSymmPlane, mask);
    o.Bool("CurvInvertShiftAction", S::CurvInvertShiftAction, mask);
}

void RegisterOptionList(VoxelSculptTool* tool) {
    OptionList o(tool);
    o.Bool("InstInSubtree", S::InstInSubtree, 0x80000000);
    o.Separator("D", 0x80000000);
    o.Separator("D", 0x40000);
    o.FSlider("BareliefCoef", S::BareliefCoef, 0, 1, 1, 0x2000000);
    o.Separator("D", 0x80000000);
    o.Index("BorderStyle", S::BorderStyle, "VOXBORDERSTYLE", {"voBorderRound", "voBorderPlane", "voBorderSharp"},
            0x200000);
    o.Separator("D", 0x200000);
    o.FSlider("BorderFormParam", S::BorderFormParam, 0, 4, 1, 0x400000);
    o.FSlider("MrgYaw", S::MrgYaw, -180, 180, 0, 0x4000000);
    o.FSlider("MrgYawJitter", S::MrgYawJitter, -180, 180, 0, 0x4000000);
    o.FSlider("MrgPitch", S::MrgPitch, -180, 180, 0, 0x4000000);
    o.FSlider("MrgPitchJitter", S::MrgPitchJitter, -180, 180, 0, 0x4000000);
    o.FSlider("MrgRoll", S::MrgRoll, -180, 180, 0, 0x4000000);
    o.FSlider("MrgRollJitter", S::MrgRollJitter, -180, 180, 0, 0x4000000);

    o.Separator("231", 0x2);
    o.ReadOnlyInt("EstimatedPolycount", S::EstimatedPolycount, 0x2);
    o.Button(&VoxelSculptTool::AutoScale, "AutoScale", 0x2);
    o.Bool("MergeToSeparateInstances", S::MergeToSeparateInstances, 0x2);
    o.Bool("MergeWithoutVoxelizing", S::MergeWithoutVoxelizing, 0x2);
    o.FSlider("ExtraIntanceDensity", S::ExtraIntanceDensity, 1, 8, 2, 0x10000);
    o.Bool("MergeToSeparateVolumes", S::MergeToSeparateVolumes, 0x20000);
    o.Bool("RespectNegativeVolumes", S::RespectNegativeVolumes, 0x30000);
    o.Bool("CutThroughVolumes", S::CutThroughVolumes, 0x30000);
    o.Bool("MergeAsSkin", S::MergeAsSkin, 0x20000);
    o.FSlider("InSkinThickness", S::InSkinThickness, 0, 10, 0, 0x8000000);
    o.FSlider("OutSkinThickness", S::OutSkinThickness, 0, 10, 4, 0x8000000);

    Cloth(o, 0x10000000);
    Cloth(o, 0x20000000);
    o.FSlider("ShiftX", S::ShiftX, -1, 1, 0, 0x4000000);
    o.FSlider("ShiftY", S::ShiftY, -1, 1, 0, 0x4000000);
    o.FSlider("ShiftZ", S::ShiftZ, -1, 1, 0, 0x4000000);

    o.FSlider("SnakeSmoothSpeed1", S::SnakeSmoothSpeed1, 0, 5, 1, 0x4);
    o.FSlider("SnakeSmoothSpeed2", S::SnakeSmoothSpeed2, 0, 5, 1, 0x8);
    o.Bool("DiveEndsIntoSurface", S::DiveEndsIntoSurface, 0x8);
    o.Bool("OnlyOneSegment", S::OnlyOneSegment, 0x8);
    ProfileType(o, 0x8);

    GizmoKeys(o, "xRotate::1", 0x40000060);
    o.Bool("CurveFilledInside", S::CurveFilledInside, 0x40000060);
    o.Bool("RunBrushAlongCurve", S::RunBrushAlongCurve, 0x40000060);
    CurveFlags(o, 0x40000060);
    o.Bool("CurvExtrudeUniformly", S::CurvExtrudeUniformly, 0x40000060);
    o.Separator("D", 0x40000060);
    ProfileType(o, 0x40000060);
    o.FSlider("ProfileParam", S::ProfileParam, 0, 2, 1, 0x40000060);
    o.FSlider("SplOverallScale", S::SplOverallScale, 0, 2, 1, 0x40000060);
    o.FSlider("SplOverallRotation", S::SplOverallRotation, -180, 180, 1, 0x60);
    o.Bool("ApplyToWholeCurve", S::ApplyToWholeCurve, 0x40000060);
    o.Bool("RotateAlongMotion", S::RotateAlongMotion, 0x40000000);
    o.FSlider("Spacing", S::Spacing, 0.25f, 10, 1, 0x40000000, 100, true);
    o.FSlider("PosJitter", S::PosJitter, 0, 2, 0, 0x40000000);
    o.FSlider("RotJitter", S::RotJitter, 0, 360, 0, 0x40000000);
    o.FSlider("RadiusJitter", S::RadiusJitter, 0, 1, 0, 0x40000000);
    o.FSlider("DepthJitter", S::DepthJitter, 0, 1, 0, 0x40000000);

    o.Separator("2", 0x80);
    o.FSlider("SphereExtrusion", S::SphereExtrusion, -2, 2, 0, 0x80);
    o.Bool("ContinueFromFirstPoint", S::ContinueFromFirstPoint, 0x80);
    o.Bool("CubicInterpolation", S::CubicInterpolation, 0x80);

    o.ReadOnlyInt("EstimatedPolycount", S::EstimatedPolycount, 0x2000);
    o.Button(&VoxelSculptTool::ChooseXRefImage, "ChooseXRefImage", 0x2000);
    o.Button(&VoxelSculptTool::ChooseYRefImage, "ChooseYRefImage", 0x2000);
    o.Button(&VoxelSculptTool::ChooseZRefImage, "ChooseZRefImage", 0x2000);
    o.ISlider("SketchPreSmoothSteps", S::SketchPreSmoothSteps, 0, 16, 0x2000);
    o.Bool("SketchBevel", S::SketchBevel, 0x2000);
    o.FSlider("SketchSoftness", S::SketchSoftness, 0, 4, 0, 0x2000);

    o.Bool("AsAirbrush", S::AsAirbrush, 0x8000);
    o.Index("TRN_MODE", S::TRN_MODE, "TRN_MODE", {"TRN_LINE", "TRN_BILINE", "TRN_SPHERE", "TRN_CUSTOM", "TRN_OBJECT"},
            0x4000);
    o.ISlider("NumAxialClones", S::NumAxialClones, 2, 16, 0x100000);
    o.Bool("MergeAxialAsInstances", S::MergeAxialAsInstances, 0x100000);

    o.Separator("D", 0x800000);
    o.Button(&VoxelSculptTool::PRefresh, "PRefresh", 0x800000);

    GizmoKeys(o, "Rotate::1", 0x1000000);
    CurveFlags(o, 0x1000000);
    o.Separator("D", 0x1000000);
    o.Bool("FlipSpline", S::FlipSpline, 0x1000000);
    o.FSlider("TextThickness", S::TextThickness, 1, 30, 10, 0x1000000);
    o.FSlider("SplOverallRotation", S::SplOverallRotation, -180, 180, 1, 0x1000000);
    o.Bool("ApplyToWholeCurve", S::ApplyToWholeCurve, 0x1000000);
}

}  // namespace

void VoxelSculptTool::RegisterMembers() {
    static bool registered = false;
    if (BeginMemberRegistration(registered)) RegisterOptionList(this);
}
