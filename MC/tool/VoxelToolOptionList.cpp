// The voxel tool's registered options, in panel and preset-file order, with their presentation
// masks. The options are static members of the option state, so those registrations are static;
// the nested objects are the tool's own members.
#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_WinFont.h"
#include "MC/primitives/BasePrim.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/PrimGallery.h"
#include "MC/tool/PrimParamView.h"
#include "MC/tool/RefImageFlags.h"
#include "MC/tool/TextToolState.h"
#include "MC/tool/VoxelSculptTool.h"

#include <deque>
#include <initializer_list>

namespace {

using S = VoxelSculptToolState;

// Builds the tool's member list one entry at a time. Each helper raises the BaseClass mode flags
// its entry needs and then makes one Register call for the same host, so a flag has to be set
// immediately before the registration it is meant for. No helper lowers StaticMode again, though
// Object registers members of the tool itself straight after static ones; the list therefore
// counts on a registration using up the flags that were set for it.
class OptionList {
public:
    explicit OptionList(VoxelSculptTool* tool) : host(tool) {}

    // The name is also the key by which a preset finds the value again, so renaming an option
    // disconnects it from presets already written. The field must have static storage, because
    // StaticMode registers it apart from any one tool object.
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
        // The member keeps a pointer to this range, so its address must stay fixed while later
        // sliders are added. A deque's push_back leaves references to existing elements valid; a
        // vector would move them when it grows and leave earlier sliders with dangling pointers.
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
        // A missing enumerator only skips the filling; the option is registered either way.
        Enumerator* e = ENUM.Get(enumName);
        // The emptiness test lets several options share one enumeration. The profile list is
        // requested twice, and the second request finds its 12 entries in place instead of
        // appending them again as 12 to 23.
        if (e != nullptr && e->GetAmount() == 0)
            for (const char* entry : entries) e->Add(entry);
        BaseClass::StaticMode = true;
        RegisterEnumMember<_index>(host, "_index", field, name, enumName, mask);
    }
    void Separator(const char* name, unsigned mask) { RegisterDelimiter(host, name, mask); }
    void Button(MethodOf<VoxelSculptTool>::Type method, const char* name, unsigned mask) {
        RegisterMethodMember(host, method, name, mask);
    }
    /// A nested reflected object of the tool, shown as its own group.
    template <class T>
    void Object(const char* name, T& member, unsigned mask, bool saved = true) {
        // Assigned in both directions, so an entry with saved = true also clears a leftover
        // NoSaveMode. StaticMode stays untouched because the member belongs to the tool instance.
        BaseClass::NoSaveMode = !saved;
        RegisterAutoMember(host, member, name, nullptr, mask);
    }
    /// A view of an object that lives outside the tool and keeps its own settings: shown, not
    /// saved.
    template <class T>
    void View(const char* name, T& member, unsigned mask) {
        // Both flags are needed: the viewed object is not part of the host, and its values must
        // not enter the tool's presets. The caller has to keep the object alive after
        // registration.
        BaseClass::StaticMode = true;
        BaseClass::NoSaveMode = true;
        RegisterAutoMember(host, member, name, nullptr, mask);
    }
    void Font(const char* name, int& field, unsigned mask) {
        BaseClass::StaticMode = true;
        RegisterValueMember<_WinFont>(host, "_WinFont", field, name, nullptr, mask);
    }
    void Text(const char* name, _str& field, unsigned mask) {
        BaseClass::StaticMode = true;
        RegisterValueMember<_str>(host, "_str", field, name, nullptr, mask);
    }

private:
    VoxelSculptTool* host;
    // The panel reads the ranges through the members' extra data for the whole run.
    static inline std::deque<CtrlFSliderRange> floatRanges;
    static inline std::deque<CtrlISliderRange> intRanges;
};

// The field stores a position in this list, so the order is part of the data. The muscle stroke,
// mode 36, computes its profile as MuscleType + 9, which makes MuscleType 0 select entry 9,
// CP3D_MUSCLE. Inserting an entry before that one would shift the muscle profiles and change the
// meaning of saved indices.
void ProfileType(OptionList& o, unsigned mask) {
    o.Index("ProfileType", S::ProfileType, "CURV_PROF_3D",
            {"CP3D_STRIGHT", "CP3D_ROUND", "CP3D_CONE", "CP3D_ARROW", "CP3D_BKARROW", "CP3D_BOTHARROW", "CP3D_SHARP",
             "CP3D_BKSHARP", "CP3D_BOTHSHARH", "CP3D_MUSCLE", "CP3D_MUSCLE2", "CP3D_TENDON"},
            mask);
}

// Called once for the idle and once for the running mask. Both sets of sliders edit the same
// fields, so a value set before the start carries over into the running panel.
void Cloth(OptionList& o, unsigned mask) {
    o.Bool("InfiniteFriction", S::InfiniteFriction, mask);
    o.FSlider("ClothGravity", S::ClothGravity, 0, 2, 1, mask);
    o.FSlider("ClothFriction", S::ClothFriction, 0, 1, 0.5f, mask);
    o.FSlider("ClothThickness", S::ClothThickness, 2, 8, 4, mask);
}

// The gizmo key modes of the curve and text groups; the curves group names its rotation
// "xRotate::1".
void GizmoKeys(OptionList& o, const char* rotateName, unsigned mask) {
    // The switches steer the curve clicks in the mouse handlers: rotate mode stops a left click
    // from adding points, scale mode starts a radius drag after adding one, and extrude mode lets
    // Ctrl on release join the extruded end to a picked point.
    o.Separator("2", mask);
    o.Bool("Extrude::1", S::cmExtrudeMode, mask);
    o.Bool("Move::1", S::cmMoveMode, mask);
    o.Separator("2", mask);
    o.Bool(rotateName, S::cmRotateMode, mask);
    o.Bool("Scale::1", S::cmScaleMode, mask);
    o.Separator("D", mask);
}

// Shared by the curve and text groups, so a change in one shows in the other. JaggedLineByDefault
// is copied to the box whenever a point is added or a segment grabbed. CurvInvertShiftAction is
// compared with the Shift state: when off, a plain click adds a point and Shift-click grabs a
// segment; when on, the two swap.
void CurveFlags(OptionList& o, unsigned mask) {
    o.Bool("StickCurveToGround", S::StickCurveToGround, mask);
    o.Bool("JaggedLineByDefault", S::JaggedLineByDefault, mask);
    o.Bool("SnapCurveToSymmPlane", S::SnapCurveToSymmPlane, mask);
    o.Bool("CurvInvertShiftAction", S::CurvInvertShiftAction, mask);
}

// Two buttons on one row.
void ButtonRow(OptionList& o, MethodOf<VoxelSculptTool>::Type first, const char* firstName,
               MethodOf<VoxelSculptTool>::Type second, const char* secondName, unsigned mask) {
    o.Separator("2", mask);
    o.Button(first, firstName, mask);
    o.Button(second, secondName, mask);
}

using T = VoxelSculptTool;

void InstanceGroup(OptionList& o) {
    // This is the top bit of a 32-bit mask, which fits only an unsigned type; masks must not be
    // passed through a signed int.
    constexpr unsigned mask = 0x80000000;
    o.Button(&T::NewInstance, "NewInstance", mask);
    o.Button(&T::NewMirrorInstance, "NewMirrorInstance", mask);
    ButtonRow(o, &T::NewMirrorX, "NewMirrorX", &T::NewMirrorY, "NewMirrorY", mask);
    ButtonRow(o, &T::NewMirrorZ, "NewMirrorZ", &T::NewInverse, "NewInverse", mask);
    o.Bool("InstInSubtree", S::InstInSubtree, mask);
    o.Separator("D", mask);
}

void MergeGroup(OptionList& o) {
    o.Separator("231", 0x2);
    o.ReadOnlyInt("EstimatedPolycount", S::EstimatedPolycount, 0x2);
    o.Button(&T::AutoScale, "AutoScale", 0x2);
    o.Bool("MergeToSeparateInstances", S::MergeToSeparateInstances, 0x2);
    o.Bool("MergeWithoutVoxelizing", S::MergeWithoutVoxelizing, 0x2);
    o.FSlider("ExtraIntanceDensity", S::ExtraIntanceDensity, 1, 8, 2, 0x10000);
    o.Bool("MergeToSeparateVolumes", S::MergeToSeparateVolumes, 0x20000);
    // 0x30000 is 0x10000 | 0x20000, so this option and the next carry both the bit of
    // ExtraIntanceDensity and the bit of MergeToSeparateVolumes, while those two carry one each.
    o.Bool("RespectNegativeVolumes", S::RespectNegativeVolumes, 0x30000);
    o.Bool("CutThroughVolumes", S::CutThroughVolumes, 0x30000);
    o.Bool("MergeAsSkin", S::MergeAsSkin, 0x20000);
    o.FSlider("InSkinThickness", S::InSkinThickness, 0, 10, 0, 0x8000000);
    o.FSlider("OutSkinThickness", S::OutSkinThickness, 0, 10, 4, 0x8000000);
    ButtonRow(o, &T::SEL_MESH, "SEL_MESH", &T::SUBD_MESH, "SUBD_MESH", 0x2);
    ButtonRow(o, &T::MRG_PEN, "MRG_PEN", &T::MRG_TRANSFORM, "MRG_TRANSFORM", 0x2);
    o.Button(&T::MAKE_CLOSED, "MAKE_CLOSED", 0x2);
    o.Button(&T::PICK_RETOPO, "PICK_RETOPO", 0x2);
}

void ClothGroups(OptionList& o) {
    // Two separate bits give the simulation two panels. Start and reset are registered under both,
    // whereas the mesh and retopo buttons exist only under idle, and pause and end only under
    // running.
    constexpr unsigned idle = 0x10000000, running = 0x20000000;
    ButtonRow(o, &T::SEL_MESH, "SEL_MESH", &T::SUBD_MESH, "SUBD_MESH", idle);
    ButtonRow(o, &T::START_CLOTH, "START_CLOTH", &T::RESET_CLOTH, "RESET_CLOTH", idle);
    ButtonRow(o, &T::PICK_RETOPO, "PICK_RETOPO", &T::DROP_TO_RETOPO, "DROP_TO_RETOPO", idle);
    o.Button(&T::RESET_PLANE, "RESET_PLANE", idle);
    Cloth(o, idle);
    ButtonRow(o, &T::START_CLOTH, "START_CLOTH", &T::PAUSE_CLOTH, "PAUSE_CLOTH", running);
    ButtonRow(o, &T::END_CLOTH, "END_CLOTH", &T::RESET_CLOTH, "RESET_CLOTH", running);
    Cloth(o, running);
}

void CurvesGroup(OptionList& o) {
    // Combines 0x40000000, 0x40 and 0x20. Entries below that belong to only part of these cases
    // name their bits themselves: SplOverallRotation uses 0x60 and leaves out the high bit, while
    // RotateAlongMotion, Spacing and the jitters use the high bit alone.
    constexpr unsigned mask = 0x40000060;
    GizmoKeys(o, "xRotate::1", mask);
    o.Bool("CurveFilledInside", S::CurveFilledInside, mask);
    o.Bool("RunBrushAlongCurve", S::RunBrushAlongCurve, mask);
    CurveFlags(o, mask);
    o.Bool("CurvExtrudeUniformly", S::CurvExtrudeUniformly, mask);
    ButtonRow(o, &T::SPL_NEW_CURVE, "SPL_NEW_CURVE", &T::SPL_TUBE, "SPL_TUBE", mask);
    ButtonRow(o, &T::SPL_RESET_SCALE, "SPL_RESET_SCALE", &T::SPL_RESET_ANGLES, "SPL_RESET_ANGLES", mask);
    ButtonRow(o, &T::SPL_HARDNESS, "SPL_HARDNESS", &T::SPL_CLOSENESS, "SPL_CLOSENESS", mask);
    ButtonRow(o, &T::SPL_DEL_CURVE, "SPL_DEL_CURVE", &T::SPL_DEL_POINT, "SPL_DEL_POINT", mask);
    ButtonRow(o, &T::SPL_CLEARALL, "SPL_CLEARALL", &T::SPL_EXPORT, "SPL_EXPORT", mask);
    o.Separator("D", mask);
    ButtonRow(o, &T::SAVE_CURVE, "SAVE_CURVE", &T::LOAD_CURVE, "LOAD_CURVE", mask);
    ProfileType(o, mask);
    o.FSlider("ProfileParam", S::ProfileParam, 0, 2, 1, mask);
    o.FSlider("SplOverallScale", S::SplOverallScale, 0, 2, 1, mask);
    o.FSlider("SplOverallRotation", S::SplOverallRotation, -180, 180, 1, 0x60);
    o.Bool("ApplyToWholeCurve", S::ApplyToWholeCurve, mask);
    o.Bool("RotateAlongMotion", S::RotateAlongMotion, 0x40000000);
    // The one slider here that overrides the last two defaults, with a scale of 100 and the
    // inverted flag set.
    o.FSlider("Spacing", S::Spacing, 0.25f, 10, 1, 0x40000000, 100, true);
    o.FSlider("PosJitter", S::PosJitter, 0, 2, 0, 0x40000000);
    o.FSlider("RotJitter", S::RotJitter, 0, 360, 0, 0x40000000);
    o.FSlider("RadiusJitter", S::RadiusJitter, 0, 1, 0, 0x40000000);
    o.FSlider("DepthJitter", S::DepthJitter, 0, 1, 0, 0x40000000);
}

void SketchGroup(OptionList& o) {
    constexpr unsigned mask = 0x2000;
    o.ReadOnlyInt("EstimatedPolycount", S::EstimatedPolycount, mask);
    ButtonRow(o, &T::HowToUseSketch, "HowToUseSketch", &T::ApplySketch, "ApplySketch", mask);
    // The two arrays run parallel to RefImageFlags::Visible, so an index must mean the same image
    // in all three: 1 pairs Visible[1] with the Y button.
    const MethodOf<VoxelSculptTool>::Type choose[3] = {&T::ChooseXRefImage, &T::ChooseYRefImage, &T::ChooseZRefImage};
    const char* names[3] = {"ChooseXRefImage", "ChooseYRefImage", "ChooseZRefImage"};
    // The three flags share one name, and a preset is read back by name: written, the last
    // image's flag would come back as the first's. The reference images keep their flags.
    for (int i = 0; i < 3; ++i) {
        o.Separator("2", mask);
        // Set after the separator and renewed on each pass, so that it is pending when the flag
        // itself is registered.
        BaseClass::NoSaveMode = true;
        o.Bool("Visible", RefImageFlags::Visible[i], mask);
        o.Button(choose[i], names[i], mask);
    }
    o.ISlider("SketchPreSmoothSteps", S::SketchPreSmoothSteps, 0, 16, mask);
    o.Bool("SketchBevel", S::SketchBevel, mask);
    o.FSlider("SketchSoftness", S::SketchSoftness, 0, 4, 0, mask);
}

// The gallery of primitives, built from the primitive list on first registration.
void PrimitivesGroup(OptionList& o) {
    constexpr unsigned mask = 0x800000;
    // The list is filled only while empty, so an already populated gallery is neither rebuilt nor
    // duplicated.
    if (S::PrimList.NValues == 0) CreatePrimList(S::PrimList);
    for (const PrimGalleryEntry& e : PrimGalleryRows(S::PrimList)) {
        if (e.Button) {
            // The gallery buttons share one method and one mask, so the entry name is all that
            // tells them apart in the registration.
            o.Button(&T::ActivatePrim, e.Name.c_str(), mask);
        } else {
            o.Separator(e.Name.c_str(), mask);
        }
    }
    o.Separator("D", mask);
    o.Button(&T::MorePrimitives, "MorePrimitives", mask);
    o.Separator("2", mask);
    o.Button(&T::PrimUsage, "PrimUsage", mask);
    o.Button(&T::PRefresh, "PRefresh", mask);
    // Static because the registered member refers to this object long after the function has
    // returned.
    static PrimParamView primParam;
    o.View("", primParam, mask);
}

void TextGroup(OptionList& o) {
    constexpr unsigned mask = 0x1000000;
    GizmoKeys(o, "Rotate::1", mask);
    CurveFlags(o, mask);
    ButtonRow(o, &T::SPL_DEL_CURVE, "SPL_DEL_CURVE", &T::SPL_DEL_POINT, "SPL_DEL_POINT", mask);
    ButtonRow(o, &T::SPL_RESET_SCALE, "SPL_RESET_SCALE", &T::SPL_RESET_ANGLES, "SPL_RESET_ANGLES", mask);
    ButtonRow(o, &T::SPL_HARDNESS, "SPL_HARDNESS", &T::SPL_CLOSENESS, "SPL_CLOSENESS", mask);
    o.Separator("D", mask);
    ButtonRow(o, &T::SAVE_CURVE, "SAVE_CURVE", &T::LOAD_CURVE, "LOAD_CURVE", mask);
    // The font and the typed text live in TextToolState, unlike the other options of this group;
    // the font is held as an int and shown through _WinFont.
    o.Font("TextFont", TextToolState::TextFont, mask);
    o.Text("TypeTextThere", TextToolState::TypeTextThere, mask);
    o.Bool("FlipSpline", S::FlipSpline, mask);
    o.FSlider("TextThickness", S::TextThickness, 1, 30, 10, mask);
    o.FSlider("SplOverallRotation", S::SplOverallRotation, -180, 180, 1, mask);
    o.Bool("ApplyToWholeCurve", S::ApplyToWholeCurve, mask);
}

// The call order is the list order, so moving a line moves the option in the panel and in the
// preset file. The builder itself may die at the end, since the slider ranges it handed out are
// static.
void RegisterOptionList(VoxelSculptTool* tool) {
    OptionList o(tool);
    InstanceGroup(o);
    o.Button(&T::Apply, "Apply", 0x100);
    o.Object("WrapParams", tool->WrapParams, 0x40000);
    o.Separator("D", 0x40000);
    o.Object("SHandler", tool->SHandler, 0x40000);
    o.FSlider("BareliefCoef", S::BareliefCoef, 0, 1, 1, 0x2000000);
    // The same handle is registered under four masks, one for each place that shows it. All four
    // entries refer to a single object, so they cannot hold different values.
    o.Object("SHandler", tool->SHandler, 0x2000000);
    // The only nested object registered as not saved.
    o.Object("CHandler", tool->CHandler, 0x80000, false);
    o.Separator("D", 0x80000000);
    o.Button(&T::UnInstanceAll, "UnInstanceAll", 0x80000000);
    o.Button(&T::UnInstanceThis, "UnInstanceThis", 0x80000000);
    o.Button(&T::UnInstanceLikeThis, "UnInstanceLikeThis", 0x80000000);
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
    MergeGroup(o);
    ClothGroups(o);
    o.FSlider("ShiftX", S::ShiftX, -1, 1, 0, 0x4000000);
    o.FSlider("ShiftY", S::ShiftY, -1, 1, 0, 0x4000000);
    o.FSlider("ShiftZ", S::ShiftZ, -1, 1, 0, 0x4000000);

    // Read by the spike stroke, mode 34, which multiplies it by 0.05: the slider's maximum of 5
    // gives a smoothing speed of 0.25.
    o.FSlider("SnakeSmoothSpeed1", S::SnakeSmoothSpeed1, 0, 5, 1, 0x4);
    o.Button(&T::SPL_TUBE, "SPL_TUBE", 0x4);
    // Read by the tube stroke, mode 33, with a factor of 0.1, so the maximum of 5 gives 0.5.
    o.FSlider("SnakeSmoothSpeed2", S::SnakeSmoothSpeed2, 0, 5, 1, 0x8);
    o.Button(&T::SPL_TUBE, "SPL_TUBE", 0x8);
    // Tested when the button is released in mode 33, where it pushes both ends of the curve inside
    // before the stroke becomes volume.
    o.Bool("DiveEndsIntoSurface", S::DiveEndsIntoSurface, 0x8);
    o.Bool("OnlyOneSegment", S::OnlyOneSegment, 0x8);
    ProfileType(o, 0x8);
    CurvesGroup(o);

    o.Separator("2", 0x80);
    o.FSlider("SphereExtrusion", S::SphereExtrusion, -2, 2, 0, 0x80);
    o.Bool("ContinueFromFirstPoint", S::ContinueFromFirstPoint, 0x80);
    o.Bool("CubicInterpolation", S::CubicInterpolation, 0x80);
    o.Object("PickPlParams", tool->PickPlParams, 0x1000);
    SketchGroup(o);

    o.Bool("AsAirbrush", S::AsAirbrush, 0x8000);
    // The order matters to the mouse code: releasing the button in mode 16 skips the transpose
    // selection when TRN_MODE is 3, which is TRN_CUSTOM here.
    o.Index("TRN_MODE", S::TRN_MODE, "TRN_MODE", {"TRN_LINE", "TRN_BILINE", "TRN_SPHERE", "TRN_CUSTOM", "TRN_OBJECT"},
            0x4000);
    o.Button(&T::ClearSelection, "ClearSelection", 0x4000);
    o.Object("SHandler", tool->SHandler, 0x4000);
    o.Object("SHandler", tool->SHandler, 0x100000);
    o.ISlider("NumAxialClones", S::NumAxialClones, 2, 16, 0x100000);
    o.Bool("MergeAxialAsInstances", S::MergeAxialAsInstances, 0x100000);
    o.Button(&T::Apply, "Apply", 0x100000);
    PrimitivesGroup(o);
    TextGroup(o);
}

}  // namespace

void VoxelSculptTool::RegisterMembers() {
    // One flag serves all tool objects, and BeginMemberRegistration decides from it whether this
    // call builds the list.
    static bool registered = false;
    if (BeginMemberRegistration(registered)) RegisterOptionList(this);
}
