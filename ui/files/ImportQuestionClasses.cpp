// The member lists and class masks of the import questions.
#include "ui/files/ImportQuestionClasses.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/Delimiter.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_index.h"
#include "ClassEngine/reflection/_int.h"
#include "framework/meshes/cMeshIO.h"
#include "paint/mesh/PaintMeshDialogs.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/options/AppOptions.h"
#include "ui/options/OptionRegistration.h"

namespace {

// Shares a bit with each nonzero class mask, so members registered with it do not depend on the
// other answers.
constexpr unsigned kAll = 0xFFFFFFFF;

// The registry keeps the addresses of the slider ranges.
CtrlFSliderRange kResolution{0.3f, 10, 4, 1, 0};
CtrlFSliderRange kLimitAngle{0, 180, 30, 1, 0};

// The smoothing options show only while smoothing is on.
unsigned SmoothingBits(bool smooth, bool autoGroups) { return !smooth ? 0u : autoGroups ? 10u : 2u; }

// A program-wide switch shown among the answers: it keeps its value from one import to the next.
void RegisterProgramSwitch(BaseClass* host, bool& value, const char* name, unsigned mask) {
    // Has to be set before the registration it applies to, and the value lives outside the host
    // object. The helpers set it again for each member instead of relying on an earlier setting.
    BaseClass::StaticMode = true;
    RegisterValueMember<_bool>(host, "_bool", value, name, nullptr, mask);
}

// Where subdivided vertices go and whether the model is centred, as every form lists them.
void RegisterPlacementSwitches(BaseClass* host) {
    // Bit 2048 is set for a kept transform or a target patch, and bit 4096 separately by each
    // form's class mask, so the two switches can appear independently.
    RegisterProgramSwitch(host, Global_DontSnapSubdVertices, "DontSnapSubdVertices", 2048);
    RegisterProgramSwitch(host, Global_DontCentrify, "DontCentrify", 4096);
}

// The limit angle of the automatic smoothing groups, kept from one import to the next.
void RegisterLimitAngle(BaseClass* host, float& angle) {
    // Mask 8 comes only from SmoothingBits, so the angle needs both smoothing and automatic groups
    // to be on.
    BaseClass::StaticMode = true;
    RegisterValueMember<CtrlFSlider>(host, "CtrlFSlider", angle, "AUTO_SMOOTH_LIMIT_ANGLE", &kLimitAngle, 8);
}

} // namespace

void ImpUVSet::RegisterMemberList() {
    REG_MEMBER_EX(_str, UVSetName, "UVSetName", nullptr, kAll);
    REG_ENUM_EX(_index, TEXTURE_SIZE_X, "TEXTURE_SIZE_X", "TEXTURE_SIZE_ENUM", kAll);
    REG_ENUM_EX(_index, TEXTURE_SIZE_Y, "TEXTURE_SIZE_Y", "TEXTURE_SIZE_ENUM", kAll);
    REG_DELIMITER("D");
}

// Members with a narrow mask follow the other answers through AnswersMask: 2 and 8 depend on
// smoothing, 4 and 64 on the UV mapping type.
void AskAboutUV_class::RegisterMemberList() {
    REG_DELIMITER("OBJ_READING_HEADER");
    REG_MEMBER_EX(CtrlFSlider, MESH_RESOLUTION, "MESH_RESOLUTION", &kResolution, kAll);
    REG_ENUM_EX(_index, CARCASS_RES, "CARCASS_RES", "POLS_ENUM", 1);
    REG_MEMBER_EX(_bool, SMOOTH_OBJECT, "SMOOTH_OBJECT", nullptr, kAll);
    REG_ENUM_EX(_index, UV_MAPPING_TYPE, "UV_MAPPING_TYPE", "UV_MAPPING_ENUM", kAll);
    REG_MEMBER_EX(_bool, InvertNormals, "InvertNormals", nullptr, kAll);
    REG_MEMBER_EX(_bool, WeldVertices, "WeldVertices", nullptr, kAll);
    RegisterProgramSwitch(this, comms::cMeshIO::m_SwapYZ, "SwapYZ", kAll);
    RegisterPlacementSwitches(this);
    REG_ENUM_EX(_index, UvSmoothType, "UvSmoothType", "UV_SMOOTHING", 4);
    REG_MEMBER_EX(_bool, PRESERVE_POSITIONS, "PRESERVE_POSITIONS", nullptr, 2);
    REG_MEMBER_EX(_bool, IgnoreSmoothingGroups, "IgnoreSmoothingGroups", nullptr, 2);
    REG_MEMBER_EX(_bool, AUTO_SMOOTH_GROUPS, "AUTO_SMOOTH_GROUPS", nullptr, 2);
    RegisterLimitAngle(this, AUTO_SMOOTH_LIMIT_ANGLE);
    REG_DELIMITER("D");
    // The list of UV sets carries bit 4 and the single pair of texture sizes below carries bit 64.
    // AnswersMask sets exactly one of these, so the form offers one or the other.
    REG_AUTO_EX(UVSets, "UVSets", nullptr, 4);
    REG_ENUM_EX(_index, TEXTURE_SIZE_X, "TEXTURE_SIZE_X", "TEXTURE_SIZE_ENUM", 64);
    REG_ENUM_EX(_index, TEXTURE_SIZE_Y, "TEXTURE_SIZE_Y", "TEXTURE_SIZE_ENUM", 64);
}

unsigned AskAboutUV_class::AnswersMask() const {
    // 33 is 32 + 1, and bit 1 admits CARCASS_RES. Mapping type 2 with smoothing and automatic
    // groups gives 33 + 64 + 10 = 107; another type without smoothing gives 33 + 4 = 37.
    unsigned mask = 33u | (UV_MAPPING_TYPE == 2 ? 64u : 4u) | SmoothingBits(SMOOTH_OBJECT, AUTO_SMOOTH_GROUPS);
    if (PMS.KeepTransform) mask |= 2048u;
    return mask;
}

// Adds the bit of DontCentrify, so this form always offers the centring switch.
unsigned AskAboutUV_class::GetClassMask() { return AnswersMask() | 4096u; }

// A shorter form than AskAboutUV_class: it has no list of UV sets, and its texture sizes carry
// kAll, so they do not wait for mapping type 2.
void AskAboutUVPatch_class::RegisterMemberList() {
    REG_DELIMITER("D");
    REG_MEMBER_EX(CtrlFSlider, MESH_RESOLUTION, "MESH_RESOLUTION", &kResolution, kAll);
    REG_ENUM_EX(_index, CARCASS_RES, "CARCASS_RES", "POLS_ENUM", 1);
    REG_MEMBER_EX(_bool, SMOOTH_OBJECT, "SMOOTH_OBJECT", nullptr, kAll);
    REG_MEMBER_EX(_bool, WeldVertices, "WeldVertices", nullptr, kAll);
    REG_ENUM_EX(_index, UV_MAPPING_TYPE, "UV_MAPPING_TYPE", "UV_MAPPING_ENUM", kAll);
    RegisterPlacementSwitches(this);
    REG_ENUM_EX(_index, UvSmoothType, "UvSmoothType", "UV_SMOOTHING", 4);
    REG_MEMBER_EX(_bool, PRESERVE_POSITIONS, "PRESERVE_POSITIONS", nullptr, 2);
    REG_MEMBER_EX(_bool, AUTO_SMOOTH_GROUPS, "AUTO_SMOOTH_GROUPS", nullptr, 2);
    RegisterLimitAngle(this, AUTO_SMOOTH_LIMIT_ANGLE);
    REG_DELIMITER("D");
    REG_ENUM_EX(_index, TEXTURE_SIZE_X, "TEXTURE_SIZE_X", "TEXTURE_SIZE_ENUM", kAll);
    REG_ENUM_EX(_index, TEXTURE_SIZE_Y, "TEXTURE_SIZE_Y", "TEXTURE_SIZE_ENUM", kAll);
}

// Returned without bit 4096, so DontCentrify is registered for this form but not admitted by its
// mask.
unsigned AskAboutUVPatch_class::GetClassMask() { return AnswersMask(); }

void AskAboutUV_Ptex::RegisterMemberList() {
    // The list is filled before the member that refers to it is registered. Entry n stands for a
    // side of 256 << n, from 256 at 0 to 8192 at 5.
    FillEnum("PTTSIZE", {"#256x256", "#512x512", "#1024x1024", "#2048x2048", "#4096x4096", "#8192x8192"});
    REG_DELIMITER("OBJ_READING_HEADER");
    REG_MEMBER_EX(CtrlFSlider, MESH_RESOLUTION, "MESH_RESOLUTION", &kResolution, kAll);
    REG_ENUM_EX(_index, CARCASS_RES, "CARCASS_RES", "POLS_ENUM", 1);
    // The size is a static of AppOptions, not a field of this form, so the choice is shared with
    // the rest of the program.
    StaticMode = true;
    REG_ENUM_EX(_index, AppOptions::PtexTextureSize, "PtexTextureSizeForExport", "PTTSIZE", 1);
    REG_MEMBER_EX(_bool, SMOOTH_OBJECT, "SMOOTH_OBJECT", nullptr, kAll);
    REG_MEMBER_EX(_bool, WeldVertices, "WeldVertices", nullptr, kAll);
    RegisterPlacementSwitches(this);
    REG_MEMBER_EX(_bool, PRESERVE_POSITIONS, "PRESERVE_POSITIONS", nullptr, 2);
    RegisterProgramSwitch(this, comms::cMeshIO::m_SwapYZ, "SwapYZ", kAll);
    // This option and AUTO_SMOOTH_GROUPS carry kAll here, where the other forms use bit 2, so they
    // stay visible while smoothing is off. The limit angle still waits for both switches.
    REG_MEMBER_EX(_bool, IgnoreSmoothingGroups, "IgnoreSmoothingGroups", nullptr, kAll);
    REG_MEMBER_EX(_bool, InvertNormals, "InvertNormals", nullptr, kAll);
    REG_MEMBER_EX(_bool, AUTO_SMOOTH_GROUPS, "AUTO_SMOOTH_GROUPS", nullptr, kAll);
    RegisterLimitAngle(this, AUTO_SMOOTH_LIMIT_ANGLE);
}

unsigned AskAboutUV_Ptex::GetClassMask() {
    // Bits 4 and 64 are absent because this form registers no members for them. With smoothing on,
    // automatic groups off and only IntoSceneMesh set, the result is 33 + 2 + 4096 = 4131.
    unsigned mask = 33u | SmoothingBits(SMOOTH_OBJECT, AUTO_SMOOTH_GROUPS);
    if (TargetPatchFlag) mask |= 2048u;
    if (IntoSceneMesh) mask |= 4096u;
    return mask;
}
