/*
 * Builds the surface shader of a voxel layer, sends it its values and lets the user edit its
 * parameters. AssignShader reads the parameter list from the shader folder, turns the shadow state
 * and the switched-on defines into macro text, builds the shader and looks up ids, which Activate
 * then uses to send textures and values. A parameter's type decides, through a bit mask, which
 * members belong to it, and also how its value is sent. VoxelSculptToolState::ShadersState is
 * shared by the layers, so ActivateMCubes frees their shaders, changes the state and assigns them
 * again.
 */
#include "MC/render/VoxShaderParams.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "MC/render/AORenderer.h"
#include "MC/render/DialogButtons.h"
#include "MC/render/RenderGlobals.h"
#include "MC/render/RenderImageFiles.h"
#include "MC/render/VolumeRenderHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/cVec4.h"
#include "framework/images/cImage.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

int GlobalMCubesShaders = -1;

namespace {

// Tried when another shader does not build. If this one fails too, Shader stays -1 and Activate
// does nothing.
constexpr const char* kFallbackShader = "Custom/Default/mcubes";

struct TypeRow {
    const char* Name;
    const char* Row;  // null: no row directive
};

// The order must be that of ExShaderParam::Kind: a row's position is the enumerator value kept in
// Type and also the shift of its member mask. A row inserted in the middle would change the
// meaning of both.
const TypeRow kTypes[] = {{"float", "2"},      {"float3", "4"},     {"float4", "2"},     {"slider01", "2"},
                          {"slider010", "2"},  {"slider0100", "2"}, {"slider-11", "2"},  {"texture", "2"},
                          {"method", nullptr}, {"float_bool", "2"}, {"define", nullptr}};

CtrlFSliderRange kRange01{0, 1, 0, 0, 0}, kRange010{0, 10, 0, 0, 0}, kRange0100{0, 100, 0, 0, 0},
    kRangeM11{-1, 1, 0, 0, 0};

// Fills the enumerator only if it exists and is still empty, so a repeated call adds no
// duplicates.
void FillTypes() {
    Enumerator* e = ENUM.Get("SHPARAMTYPE");
    if (e == nullptr || e->GetAmount() != 0) return;
    for (unsigned i = 0; i < sizeof(kTypes) / sizeof(kTypes[0]); ++i) e->Add(kTypes[i].Name, i);
}

// The parameters are created by class name when a variables file or a layer record is read.
void RegisterParamClass() {
    static bool done = false;
    if (done) return;
    done = true;
    if (auto* prototype = new ExShaderParam) {
        reg_class(prototype, nullptr);
        delete prototype;
    }
}

// "Custom/Default/mcubes" gives "Shaders/Custom/Default/Variables.xml", and plain "mcubes", which
// has no folder, gives "Shaders/Variables.xml".
std::string VariablesFile(const char* name) { return "Shaders/" + ShaderFolderOf(name) + "Variables.xml"; }

// Reads the variables file into `list`: a missing file gives an empty list; a file that exists
// but does not parse is reported by name, leaves the list empty and answers false.
bool ReadVariables(const std::string& file, ClassArray<ExShaderParam>& list) {
    // Emptied before the test, so that a missing file does not leave the caller's former entries
    // in place.
    list.reset_class(&list);
    if (!FileReadable(file.c_str())) return true;
    if (list.SafeReadFromFile(file.c_str())) return true;
    comms::cLog::Warning("Can't read shader variables file \"%s\"", file.c_str());
    // A read that failed may have left entries behind; the caller gets none of them.
    list.reset_class(&list);
    return false;
}

// Compares count, order and ID text. Types, labels and default values are not looked at, so a
// variables file that differs only in those does not replace a layer's list on re-assignment. A
// null entry on either side counts as a difference.
bool SameIDs(const ClassArray<ExShaderParam>& a, const ClassArray<ExShaderParam>& b) {
    if (a.NValues != b.NValues) return false;
    for (int i = 0; i < a.NValues; ++i) {
        if (a[i] == nullptr || b[i] == nullptr) return false;
        if (std::strcmp(a[i]->ID.GetText(), b[i]->ID.GetText()) != 0) return false;
    }
    return true;
}


} // namespace

std::string ShaderFolderOf(const char* name) {
    const std::string text = name != nullptr ? name : "";
    const size_t slash = text.rfind('/');
    return slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
}

bool IsValidShaderName(const char* name) {
    if (name == nullptr) return false;
    if (std::strcmp(name, "mcubes") == 0) return true;
    static const char prefix[] = "Custom/", suffix[] = "/mcubes";
    const size_t n = std::strlen(name), p = sizeof(prefix) - 1, s = sizeof(suffix) - 1;
    // Prefix and suffix are 7 characters each, so a name needs at least 15. The length test comes
    // first because "Custom/mcubes" (13) would pass both text tests by sharing one slash, and
    // because n - s must not go below zero. "Custom/Default/mcubes" has 21, which leaves 7 for the
    // folder "Default".
    if (n <= p + s || std::strncmp(name, prefix, p) != 0 || std::strcmp(name + n - s, suffix) != 0) return false;
    const std::string folder(name + p, n - p - s);
    if (folder == "." || folder == "..") return false;
    for (char c : folder) {
        // Without the cast, bytes above 127 would be negative where char is signed, and folder
        // names with non-ASCII letters would be refused as control characters.
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) return false;
    }
    return true;
}

// ExShaderParam.

void ExShaderParam::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    FillTypes();
    InvisibleMode = true;
    REG_AUTO_EX(ID, "ID", nullptr, 0xFFFFFFFF);
    REG_ENUM(_index, Type, "SHPARAMTYPE");
    // Indexed by t - kSlider01, so the order must follow the slider kinds: kSliderM11 is 6, and 6
    // - 3 picks entry 3, the range from -1 to 1.
    CtrlFSliderRange* ranges[] = {&kRange01, &kRange010, &kRange0100, &kRangeM11};
    for (unsigned t = 0; t < sizeof(kTypes) / sizeof(kTypes[0]); ++t) {
        // One bit for each type, the same one GetClassMask answers: "float" is 2, "float3" is 4,
        // "texture" is 2 << 7 = 256. The same field can therefore be registered several times
        // under different masks, as X is for the floats and the sliders.
        const unsigned mask = 2u << t;
        // A "method" parameter gets no members of its own, only the ID and Type registered above
        // for all masks.
        if (t == kMethod) continue;
        if (kTypes[t].Row != nullptr) REG_DELIMITER_EX(kTypes[t].Row, mask);
        if (t == kDefine) InvisibleMode = true;
        REG_AUTO_EX(ShortName, "!ShortName", nullptr, mask);
        switch (t) {
        case kFloat: REG_MEMBER_EX(_float, X, "$Default", nullptr, mask); break;
        case kFloat3:
            REG_MEMBER_EX(_float, X, "$DefaultX", nullptr, mask);
            REG_MEMBER_EX(_float, Y, "$DefaultY", nullptr, mask);
            REG_MEMBER_EX(_float, Z, "$DefaultZ", nullptr, mask);
            break;
        case kFloat4: REG_MEMBER_EX(_color, Color, "$Default", nullptr, mask); break;
        case kSlider01:
        case kSlider010:
        case kSlider0100:
        case kSliderM11:
            // The slider control is part of the class engine, so the registry always knows it.
            RegisterValueMember<CtrlFSlider>(this, "CtrlFSlider", X, "$Default", ranges[t - kSlider01], mask);
            break;
        case kTexture:
            NoSaveMode = true;
            REG_METHOD_EX(ChooseTexture, "ChooseTexture", mask);
            break;
        case kFloatBool: REG_MEMBER_EX(_bool, Flag, "$Default", nullptr, mask); break;
        case kDefine:
            InvisibleMode = true;
            REG_MEMBER_EX(_bool, Flag, "$Default", nullptr, mask);
            break;
        default: break;
        }
    }
}

void ExShaderParam::reset_class(void* data) {
    if (data == nullptr) return;
    // The pointer is read as a BaseClass address first and only then taken down to the derived
    // class, so callers must pass the address of an ExShaderParam object.
    auto* p = static_cast<ExShaderParam*>(static_cast<BaseClass*>(data));
    p->ID.Assign("");
    p->ShortName.Assign("");
    p->Type = 0;
    p->Variable = -1;
    p->TextureIndex = 0;
    p->X = p->Y = p->Z = p->W = 1;
    p->Color = 0xFF808080;
    p->Flag = false;
}

// Must stay in step with the masks in RegisterMembers. Type has to be below 32, since a longer
// shift of an unsigned value is undefined.
unsigned ExShaderParam::GetClassMask() { return 2u << Type; }

// Fills all four components in every case and returns the single number used for scalar types. A
// "float4" is unpacked from Color, with red in bits 16 to 23 and alpha in the top byte: the
// default 0xFF808080 gives about 0.502 three times and then 1. Only "float_bool" answers from
// Flag; the others return X.
float ExShaderParam::Value4(float out[4]) const {
    if (Type == kFloat4) {
        out[0] = ((Color >> 16) & 0xFF) / 255.0f;
        out[1] = ((Color >> 8) & 0xFF) / 255.0f;
        out[2] = (Color & 0xFF) / 255.0f;
        out[3] = ((Color >> 24) & 0xFF) / 255.0f;
    } else {
        out[0] = X;
        out[1] = Y;
        out[2] = Z;
        out[3] = W;
    }
    return Type == kFloatBool ? (Flag ? 1.0f : 0.0f) : X;
}

void ExShaderParam::ChooseTexture() {
    // The texture belongs to the shader folder of the parameter set whose dialog shows this button.
    const VoxShaderParams* owner = VoxShaderParams::Editing;
    bool listed = false;
    // Compares addresses, so only a parameter held by the open set itself counts, not an equal
    // copy. With no set open the loop does not run and the method ends below.
    for (int i = 0; owner != nullptr && i < owner->ExParams.NValues; ++i) listed |= owner->ExParams[i] == this;
    if (!listed) return;
    if (ShowModalMessageBox(TextManager::GetText("AskDuplicateShader"), " ", OkCancelButtons(), 1, nullptr, nullptr,
                            nullptr) != 1) {
        return;
    }
    comms::cList<comms::cStr> extensions;
    for (const char* e : {"tga", "bmp", "png", "jpg", "dds"}) extensions.Add(comms::cStr(e));
    comms::cStr chosen;
    if (!comms::cIO::LoadFileDialog("tga,bmp,png,jpg,dds - files", extensions, &chosen, "TEXFLD", "")) return;
    // File numbers start at 1 while TextureIndex starts at 0, so the first texture parameter
    // writes "CustomSampler1.dds", the name AssignShader looks for.
    char target[512];
    std::snprintf(target, sizeof(target), "Shaders/%sCustomSampler%d.dds", ShaderFolderOf(owner->Name.GetText()).c_str(),
                  TextureIndex + 1);
    // The texture loaded under this name is dropped before its file is replaced, so that the
    // request at the end can load the new image.
    const int old = IRS->GetTextureID(target, false);
    if (old != -1) IRS->DeleteTexture(old);
    const char* dot = std::strrchr(chosen.ToCharPtr(), '.');
    // A DDS file is copied as it is, whatever the case of its extension. Other images, and names
    // without a dot, are decoded, brought to power-of-two sizes and saved under the DDS name.
    if (dot == nullptr || strcasecmp(dot + 1, "dds") != 0) {
        comms::cImage image;
        if (comms::cIO::LoadImage(chosen.ToCharPtr(), &image)) {
            image.MakePowerOfTwo();
            comms::cIO::SaveImage(target, image);
        }
    } else {
        CopyFile(chosen.ToCharPtr(), target, false);
    }
    // The sampler file may have been missing until now.
    comms::cRender::ForgetMissingTextures();
    IRS->GetTextureID(target, false);
}

// VoxShaderParams.

void VoxShaderParams::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    RegisterParamClass();
    // The list is the only registered member, so a layer record stores the shader name separately
    // from this text.
    REG_AUTO(ExParams);
}

void VoxShaderParams::AssignShader(const char* name) {
    char current[128] = {};
    const bool reassign = name == nullptr;
    // The name is copied out because Name is assigned from it further down, and passing Name its
    // own buffer could overwrite the text being read.
    if (reassign) {
        std::snprintf(current, sizeof(current), "%s", Name.GetText());
        name = current;
    }
    std::string defines;
    // Bit 1 is shadows and bit 2 is ambient occlusion, which counts only together with shadows:
    // state 3 gives both macros, state 1 gives SHADOWS alone, state 0 none.
    if (VoxelSculptToolState::ShadersState & 1) {
        defines = (VoxelSculptToolState::ShadersState & 2) ? "#define SHADOWS\n#define AOPASS\n" : "#define SHADOWS\n";
    }
    Name.Assign(name);
    RegisterParamClass();
    const std::string folder = ShaderFolderOf(name);
    const std::string variables = VariablesFile(name);
    if (!reassign) {
        // A new shader takes the file's list and defaults as they are; values of the former shader
        // are not carried over.
        ReadVariables(variables, ExParams);
    } else {
        // A damaged file keeps the layer's parameters as they are.
        ClassArray<ExShaderParam> fromFile;
        // The file is read into a separate list, so the user's values survive as long as the IDs
        // match. A missing file counts as a successful empty read and therefore clears a list that
        // had entries.
        if (ReadVariables(variables, fromFile) && !SameIDs(fromFile, ExParams)) {
            ExParams.reset_class(&ExParams);
            fromFile.Copy(&ExParams, false);
        }
    }
    // Runs after the list is settled, because the macros come from its flags. They take effect
    // only when the shader is built, so a flag changed later needs another assignment; Activate
    // does not rebuild.
    for (int i = 0; i < ExParams.NValues; ++i) {
        const ExShaderParam* p = ExParams[i];
        if (p != nullptr && p->Type == ExShaderParam::kDefine && p->Flag) {
            defines += "#define ";
            defines += p->ID.GetText();
            defines += "\n";
        }
    }
    Shader = IRS->GetShaderID(name, comms::cVertex::PositionNormal::FormatID, defines.c_str());
    if (Shader == -1) {
        // The comparison ends the recursion: the fallback is tried once, and its own failure
        // returns with Shader at -1.
        if (std::strcmp(name, kFallbackShader) != 0) AssignShader(kFallbackShader);
        return;
    }
    IRS->SetShader(Shader);
    ShadowSampler = comms::cRender::GetSamplerID(Shader, "ShadowSampler");
    CustomSampler3 = comms::cRender::GetSamplerID(Shader, "CustomSampler3");
    DepthSampler = comms::cRender::GetSamplerID(Shader, "DepthSampler");
    for (int i = 0; i < 8; ++i) {
        char file[512];
        std::snprintf(file, sizeof(file), "Shaders/%sCustomSampler%d.dds", folder.c_str(), i + 1);
        // Files that are not there get -1 instead of a texture request.
        CustomTextures[i] = FileReadable(file) ? IRS->GetTextureID(file, false) : -1;
    }
    // TextureIndex is not read from the variables file, so it is set after each change of the
    // list.
    EnumTextures();
    UsesDepth = DepthSampler != -1;
    du = IRS->GetShaderVarID(Shader, "du");
    dv = IRS->GetShaderVarID(Shader, "dv");
    LDir = IRS->GetShaderVarID(Shader, "LDir");
    LDirA = IRS->GetShaderVarID(Shader, "LDirA");
    LightColor = IRS->GetShaderVarID(Shader, "LightColor");
    g_LocalViewPos = IRS->GetShaderVarID(Shader, "g_LocalViewPos");
    ShadowMin = IRS->GetShaderVarID(Shader, "ShadowMin");
    ShadowTM = IRS->GetShaderVarID(Shader, "ShadowTM");
}

void VoxShaderParams::Activate() {
    if (Shader == -1) return;
    IRS->SetShader(Shader);
    // The shared sampler table is filled before the hook runs, so that the hook finds this layer's
    // textures there.
    for (int i = 0; i < 8; ++i) UserSamplerTes[i] = CustomTextures[i];
    if (VolumeRenderHooks::SetShaderDefaults != nullptr) VolumeRenderHooks::SetShaderDefaults(Shader, GlobalLMod * 1.69f);
    // These come after the standard settings and so have the last word on the same samplers and
    // variables.
    if (ShadowSampler != -1) IRS->SetTexture(ShadowSampler, ShadowTextureID);
    if (DepthSampler != -1) IRS->SetTexture(DepthSampler, DepthTexureID);
    if (ShadowMin != -1) IRS->SetShaderVar(Shader, ShadowMin, Global_Shadow_Value);
    for (int i = 0; i < ExParams.NValues; ++i) {
        ExShaderParam* p = ExParams[i];
        if (p == nullptr) continue;
        // Looked up by name on each activation, so a rebuilt shader or a copied list cannot leave
        // an old id in use. Parameters the shader does not declare answer -1 and are skipped.
        p->Variable = IRS->GetShaderVarID(Shader, p->ID.GetText());
        if (p->Variable == -1) continue;
        float v[4];
        const float scalar = p->Value4(v);
        if (p->Type == ExShaderParam::kFloat3 || p->Type == ExShaderParam::kFloat4) {
            IRS->SetShaderVar(Shader, p->Variable, comms::cVec4(v[0], v[1], v[2], v[3]));
        } else {
            IRS->SetShaderVar(Shader, p->Variable, scalar);
        }
    }
}

// The shader and texture ids are copied as plain numbers; nothing is loaded or built for the copy.
// Its own parameter list is emptied first, so that none of its entries remain.
void VoxShaderParams::CopyTo(VoxShaderParams* other) {
    if (other == nullptr || other == this) return;
    other->Name.Assign(Name.GetText());
    other->Shader = Shader;
    std::memcpy(other->CustomTextures, CustomTextures, sizeof(CustomTextures));
    other->ShadowSampler = ShadowSampler;
    other->DepthSampler = DepthSampler;
    other->CustomSampler3 = CustomSampler3;
    other->du = du;
    other->dv = dv;
    other->LDirA = LDirA;
    other->LDir = LDir;
    other->g_LocalViewPos = g_LocalViewPos;
    other->ShadowMin = ShadowMin;
    other->ShadowTM = ShadowTM;
    other->LightColor = LightColor;
    other->UsesDepth = UsesDepth;
    other->ExParams.reset_class(&other->ExParams);
    ExParams.Copy(&other->ExParams, false);
}

// Texture ids become -1, so a second call does not delete them again. Shader keeps its number, and
// Activate tests only for -1, so AssignShader has to come before the next activation.
void VoxShaderParams::UnlinkShader() {
    for (int& texture : CustomTextures) {
        if (texture != -1) IRS->DeleteTexture(texture);
        texture = -1;
    }
    if (Shader != -1) comms::cRender::FreeShader(Shader);
}

void VoxShaderParams::EnumTextures() {
    int textures = 0;
    for (int i = 0; i < ExParams.NValues; ++i) {
        if (ExParams[i] == nullptr) continue;
        // Every entry gets the count of textures before it, not only the textures: for float,
        // texture, float, texture the numbers are 0, 0, 1, 1.
        ExParams[i]->TextureIndex = textures;
        if (ExParams[i]->Type == ExShaderParam::kTexture) ++textures;
    }
}

int VoxShaderParams::Edit(bool save) {
    const bool incremental = VoxelSculptToolState::IncrementalRender;
    VoxelSculptToolState::IncrementalRender = false;
    // ChooseTexture finds its shader folder through this pointer, so it is set before the dialog
    // opens. The former value is put back afterwards, which keeps a dialog opened from within
    // another one working.
    VoxShaderParams* const outer = Editing;
    Editing = this;
    int result;
    if (ExParams.NValues == 0) {
        result = ShowModalMessageBox(TextManager::GetText("NoParamsToEdit"), " ", OkCancelButtons(), 0, nullptr, nullptr,
                                     nullptr);
    } else {
        const int answer = ShowModalMessageBox("", " ", OkCancelButtons(), 0, &ExParams, nullptr, nullptr);
        result = answer - 1;
        if (answer == 1 && save) {
            std::string file = std::string("Shaders/") + Name.GetText();
            // The leading "Shaders/" supplies the slash for a plain "mcubes", so "Shaders/mcubes"
            // becomes "Shaders/Variables.xml", the same file AssignShader reads.
            const size_t at = file.rfind("/mcubes");
            if (at != std::string::npos) file.replace(at, 7, "/Variables.xml");
            ExParams.WriteToFile(file.c_str());
            result = 0;
        }
    }
    Editing = outer;
    VoxelSculptToolState::IncrementalRender = incremental;
    return result;
}

VoxShaderParams* ShaderParamsOf(VolumeObject& volume) {
    // A new set has Shader at -1, so Activate does nothing with it until a shader is assigned.
    if (volume.ShaderParams == nullptr) volume.ShaderParams = new VoxShaderParams;
    return volume.ShaderParams;
}

int ActivateMCubes(bool castShadows, bool aoPass) {
    const int state = (castShadows ? 1 : 0) + 2 * (aoPass ? 1 : 0);
    // An unchanged state costs only this comparison, so repeated calls do not rebuild anything.
    if (state == VoxelSculptToolState::ShadersState) return GlobalMCubesShaders;
    DynArray<VORenderQueue, 15> all;
    RootVTree.ProcessNode(all, false, false);
    // All layers are released before any is assigned again. In a single loop, a later layer's
    // release could free a shader that an earlier layer had just obtained.
    for (int i = 0; i < all.NValues; ++i) {
        if (all[i].Volume != nullptr && all[i].Volume->ShaderParams != nullptr) all[i].Volume->ShaderParams->UnlinkShader();
    }
    // Set between the two loops because AssignShader takes its SHADOWS and AOPASS macros from it.
    VoxelSculptToolState::ShadersState = state;
    DeleteTempTextures();
    for (int i = 0; i < all.NValues; ++i) {
        // Null keeps each layer's shader name and, where the IDs still match, its parameter
        // values.
        if (all[i].Volume != nullptr && all[i].Volume->ShaderParams != nullptr) all[i].Volume->ShaderParams->AssignShader(nullptr);
    }
    return GlobalMCubesShaders;
}
