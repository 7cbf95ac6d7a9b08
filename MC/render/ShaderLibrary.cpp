// The shader library commands: a shader for the current layer, parameter edits for the scene or
// into the shader folder, new custom shaders copied from an existing one, the switch of the
// default shader and the deletion of a custom shader folder.
#include "MC/render/ShaderLibrary.h"

#include "ClassEngine/containers/cList.h"
#include "MC/render/AORenderer.h"
#include "MC/render/DialogButtons.h"
#include "MC/render/RenderGlobals.h"
#include "MC/render/RenderImageFiles.h"
#include "MC/render/ShaderPreviews.h"
#include "MC/render/VoxShaderParams.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/cStr.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

// The new-shader dialog is given this object, and CreateNewShader reads the typed name back from
// it.
NewShaderParam SP;

void NewShaderParam::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    REG_AUTO(NewShaderName);
}

namespace {

// Protected in both directions: a new shader may not take this name, and DeleteShader refuses to
// remove the folder.
constexpr const char* kFallbackFolder = "Default";

// The files of a shader folder, in the order they are copied.
std::vector<std::string> ShaderFiles() {
    // Eleven names: three fixed files and eight samplers. A folder need not hold them all, since
    // the callers ignore a failed copy and go on.
    std::vector<std::string> files = {"mcubes.hlsl", "mcubes.glsl", "Variables.xml"};
    for (int n = 1; n <= 8; ++n) files.push_back("CustomSampler" + std::to_string(n) + ".dds");
    return files;
}

// The range is tested on the 64-bit index before it is narrowed. The result is the list's own
// entry, so it must not be used after that entry is removed.
const ShaderPreviewStrct* Entry(long long index) {
    return index >= 0 && index < ShPrevList.NValues ? ShPrevList[static_cast<int>(index)] : nullptr;
}

// "Custom/<folder>/mcubes" gives "<folder>"; any other name gives "".
std::string FolderOf(const ShaderPreviewStrct& entry) {
    const std::string name = entry.Name.GetText();
    // This test must come before the cut below: "mcubes" is shorter than the 14 characters taken
    // off, and the unsigned length would wrap round.
    if (!IsValidShaderName(name.c_str()) || name == "mcubes") return "";
    // Both "Custom/" and "/mcubes" have 7 characters, so "Custom/Gold/mcubes", 18 long, leaves 4
    // characters from position 7: "Gold".
    return name.substr(7, name.size() - 7 - 7);
}

// Wraps the folder in a full shader name, so IsValidShaderName alone decides what is acceptable.
// Null and empty are turned away first.
bool PlainFolder(const char* folder) {
    return folder != nullptr && *folder != 0 && IsValidShaderName(("Custom/" + std::string(folder) + "/mcubes").c_str());
}

// EditShaderPermanent uses CurVObj->ShaderParams straight after this call, so it relies on the
// parameters being in place by then. Raising RenderStamp marks earlier renders of the volumes as
// outdated.
void AssignToCurrent(const char* name) {
    if (CurVObj == nullptr) return;
    ShaderParamsOf(*CurVObj)->AssignShader(name);
    DeleteTempTextures();
    ++VolumeObject::RenderStamp;
}

// Volumes without shader parameters are skipped, and none are created for them. As fn is a plain
// function pointer, a lambda passed here cannot capture anything.
void ForEveryLayer(void (*fn)(VoxShaderParams&)) {
    DynArray<VORenderQueue, 15> all;
    RootVTree.ProcessNode(all, false, false);
    for (int i = 0; i < all.NValues; ++i) {
        if (all[i].Volume != nullptr && all[i].Volume->ShaderParams != nullptr) fn(*all[i].Volume->ShaderParams);
    }
}

} // namespace

// The target is removed before the source is tested, so a missing source also clears an older
// file. ActivateShader depends on this: a sampler the new shader lacks must not survive from the
// previous one. Source and target must be different files, or the source is lost.
bool CopyShaderFile(const std::string& source, const std::string& target) {
    comms::cIO::CreatePath(target.c_str());
    comms::cIO::RemoveFile(target.c_str());
    if (!FileReadable(source) || !__copyfile(source.c_str(), target.c_str(), false)) {
        comms::cLog::Warning("Can't load file %s", source.c_str());
        return false;
    }
    return true;
}

bool IsFreeShaderFolder(const char* folder) {
    if (!PlainFolder(folder) || std::strcmp(folder, kFallbackFolder) == 0) return false;
    comms::cList<comms::cStr> folders;
    comms::cIO::SearchFolders("Shaders/Custom/", &folders);
    // The search results are compared as whole paths, prefix included, so the wanted name gets the
    // same prefix.
    const std::string wanted = std::string("Shaders/Custom/") + folder;
    for (int i = 0; i < folders.Count(); ++i) {
        if (wanted == folders[i].ToCharPtr()) return false;
    }
    return true;
}

void VoxelSculptTool::SelectCurObjShader(long long index) {
    const ShaderPreviewStrct* entry = Entry(index);
    if (CurVObj != nullptr && entry != nullptr) AssignToCurrent(entry->Name.GetText());
}

void VoxelSculptTool::EditShaderParam() {
    if (CurVObj != nullptr) ShaderParamsOf(*CurVObj)->Edit(false);
}

void VoxelSculptTool::EditShaderPermanent(long long index) {
    const ShaderPreviewStrct* entry = Entry(index);
    if (CurVObj == nullptr || entry == nullptr) return;
    // The shader is assigned first, so the edit works on the parameters of the chosen entry and
    // not on those the layer had before. The preview is refreshed last, to show the edited values.
    AssignToCurrent(entry->Name.GetText());
    CurVObj->ShaderParams->Edit(true);
    RefreshShdPreview(index);
}

// The answer of CreateNewShader is ignored, so the panel is rebuilt after a cancelled dialog too.
void VoxelSculptTool::ConstructNewShader(long long index) {
    const ShaderPreviewStrct* entry = Entry(index);
    if (entry == nullptr) return;
    VoxTreeBranch::CreateNewShader(FolderOf(*entry).c_str());
    RebuildShadersPanel();
}

// Asks until the name is free or the dialog is left. Returns 0 once the shader is made; any other
// button returns its number less one, so button 2 gives 1.
int VoxTreeBranch::CreateNewShader(const char* baseFolder) {
    for (;;) {
        const int answer = ShowModalMessageBox(TextManager::GetText("SelectShaderParam"), " ", OkCancelButtons(), 0, &SP,
                                               nullptr, nullptr);
        if (answer != 1) return answer - 1;
        const char* name = SP.NewShaderName.GetText();
        // An empty name simply brings the dialog back, without a warning.
        if (name == nullptr || *name == 0) continue;
        if (IsFreeShaderFolder(name)) break;
        // An existing shader, "Default" or a name leaving the shader folder is never written to.
        comms::cLog::Warning("The shader name \"%s\" is taken or not a plain folder name; choose another", name);
    }
    const std::string name = SP.NewShaderName.GetText();
    const std::string target = "Shaders/Custom/" + name + "/", base = "Shaders/Custom/" + std::string(baseFolder) + "/";
    comms::cIO::CreatePath(target.c_str());
    for (const std::string& file : ShaderFiles()) CopyShaderFile(base + file, target + file);
    if (CurVObj != nullptr) {
        const std::string shader = "Custom/" + name + "/mcubes";
        VoxShaderParams* params = ShaderParamsOf(*CurVObj);
        // The order matters: the new shader is assigned, its parameters are edited, and the result
        // then replaces the Variables.xml copied from the base. Without a current object the
        // copied file stays as it is.
        params->AssignShader(shader.c_str());
        params->Edit(false);
        params->ExParams.WriteToFile((target + "Variables.xml").c_str());
    }
    ++vthash;
    return 0;
}

// The built-in "mcubes" entry gives an empty folder name, which ActivateShader rejects with a
// warning, leaving the default as it was.
void VoxelSculptTool::SelectDefShader(long long index) {
    const ShaderPreviewStrct* entry = Entry(index);
    if (entry != nullptr) ActivateShader(FolderOf(*entry).c_str());
}

// Copies a custom shader's files over the ones directly in "Shaders/", then brings loaded shaders,
// samplers and layers into line with them. The folder name is checked before anything is replaced.
void VoxelSculptTool::ActivateShader(const char* folder) {
    if (!PlainFolder(folder)) {
        comms::cLog::Warning("\"%s\" is not a shader folder; the default shader is kept", folder != nullptr ? folder : "");
        return;
    }
    ActivateMCubes(false, false);
    ActivateMCubes(true, false);
    ActivateMCubes(true, true);
    const std::string dir = "Shaders/Custom/" + std::string(folder) + "/";
    for (const std::string& file : ShaderFiles()) {
        if (file != "Variables.xml") CopyShaderFile(dir + file, "Shaders/" + file);
    }
    comms::cIO::RemoveFile("Shaders/Variables.xml");
    CopyShaderFile(dir + "Variables.xml", "Shaders/Variables.xml");
    // The same three variants are activated again now that the files have changed, with (false,
    // false) as the last one.
    ActivateMCubes(true, false);
    ActivateMCubes(true, true);
    ActivateMCubes(false, false);
    DeleteTempTextures();
    for (int n = 1; n <= 8; ++n) {
        // Sampler n uses slot n - 1. A texture is released only for an id of 1 or more, and -2
        // marks a sampler that has no file, so the old id is not used again.
        int& slot = UserSamplerTes[n - 1];
        if (slot >= 1) IRS->DeleteTexture(slot);
        char file[64];
        std::snprintf(file, sizeof(file), "Shaders/CustomSampler%d.dds", n);
        slot = FileReadable(file) ? IRS->GetTextureID(file, false) : -2;
    }
    // Layers are reassigned only after the files and sampler slots are in place, so they meet the
    // new default in its finished state.
    ForEveryLayer([](VoxShaderParams& p) { p.AssignShader(nullptr); });
    ++VolumeObject::RenderStamp;
    VolumeObject::WholeDirty = true;
}

// The folder name is taken as a copy before the question, so it stays valid when the entry is
// removed. An index outside the list still asks, but then deletes nothing.
void VoxelSculptTool::DeleteShader(long long index) {
    const ShaderPreviewStrct* entry = Entry(index);
    const std::string folder = entry != nullptr ? FolderOf(*entry) : "";
    if (entry != nullptr && strcasecmp(folder.c_str(), kFallbackFolder) == 0) {
        // Layers whose shader is gone fall back to it.
        comms::cLog::Warning("The fallback shader \"Custom/%s\" is not deleted", folder.c_str());
        return;
    }
    if (ShowModalMessageBox(TextManager::GetText("SURE_DEL_SHADER"), "", YesNoButtons(), 0, nullptr, nullptr, nullptr) != 1)
        return;
    // The empty-name test is vital: the built-in "mcubes" entry has no folder, and without the
    // test the path would be "Shaders/Custom/" itself, with every custom shader in it.
    if (entry != nullptr && !folder.empty()) {
        comms::cIO::RemoveFolder(("Shaders/Custom/" + folder).c_str(), true);
        // The texture is released while the entry still exists, because DelElement comes next. -1
        // means that no picture was loaded.
        if (entry->Texture != -1) IRS->DeleteTexture(entry->Texture);
        ShPrevList.DelElement(static_cast<int>(index));
    }
    if (VoxelSculptToolState::ShadersMenu == nullptr) return;
    RebuildShadersPanel();
    // The current object then takes the first shader left in the list, as its own may be the one
    // just deleted.
    if (ShPrevList.NValues > 0) SelectCurObjShader(0);
}
