// The shader list of the "Shaders" panel and its picture cache: an entry per custom shader folder,
// taken from the saved pictures while they are whole and newer than the shader source, else
// rendered again.
#include "MC/render/ShaderPreviews.h"

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"
#include "framework/images/cImage.h"
#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"

#include <string>
#include <strings.h>

ClassArray<ShaderPreviewStrct> ShPrevList;
int PreviewSize = 512;
int ShaderPreviewRT = -1, ShaderPreviewDB = -1, ShaderPreviewDP = -1;
BaseMesh* MCVSphere = nullptr;

namespace {

std::string ShaderFile(const char* name, const char* suffix) { return std::string("Shaders/") + name + suffix; }

// A saved picture is used only when it reads whole at its size: a cut or damaged file is made anew.
bool WholePicture(const std::string& file, int edge) {
    comms::cImage image;
    return comms::cIO::LoadImage(file.c_str(), &image) && image.GetWidth() == edge && image.GetHeight() == edge;
}

bool SavedPictures(const char* name) {
    return WholePicture(ShaderFile(name, "_64.tga"), 64) && WholePicture(ShaderFile(name, "_256.tga"), 256);
}

ShaderPreviewStrct* Find(const char* name) {
    for (int i = 0; i < ShPrevList.NValues; ++i) {
        if (ShPrevList[i] != nullptr && strcasecmp(ShPrevList[i]->Name.GetText(), name) == 0) return ShPrevList[i];
    }
    return nullptr;
}

int LoadSmallPicture(const ShaderPreviewStrct& entry) {
    return comms::cRender::GetTextureID(entry.SmallPreview.GetText(), GetLinearSID());
}

ShaderPreviewStrct* Append(const char* name) {
    auto* entry = new ShaderPreviewStrct;
    entry->Name.Assign(name);
    entry->BigPreview.Assign(ShaderFile(name, "_256.tga").c_str());
    entry->SmallPreview.Assign(ShaderFile(name, "_64.tga").c_str());
    ShPrevList.Add(entry);
    return entry;
}

ShaderPreviewStrct* FromSavedPictures(const char* name) {
    ShaderPreviewStrct* entry = Append(name);
    entry->Texture = LoadSmallPicture(*entry);
    return entry;
}

} // namespace

ShaderPreviewStrct* GenerateShaderPreview(const char* name, bool force) {
    if (name == nullptr) return nullptr;
    InitShaderPreview();
    ShaderPreviewStrct* entry = Find(name);
    if (!force) {
        if (entry != nullptr) return entry;
        const bool fresh = !comms::cIO::CompareFileChangeTimes(ShaderFile(name, "_64.tga").c_str(),
                                                                ShaderFile(name, ".glsl").c_str());
        if (fresh && SavedPictures(name)) return FromSavedPictures(name);
    }
    const int shader = ShaderPreviewRT != -1 && MCVSphere != nullptr
                           ? IRS->GetShaderID(name, comms::cVertex::PositionNormal::FormatID, "")
                           : -1;
    if (shader == -1) {
        // Nothing can be rendered: a shader keeps its place while its saved pictures are whole.
        if (entry == nullptr && SavedPictures(name)) return FromSavedPictures(name);
        return entry;
    }
    if (entry == nullptr) entry = Append(name);
    RenderShaderPreview(*entry, shader);
    if (force && entry->Texture != -1) IRS->DeleteTexture(entry->Texture);
    entry->Texture = LoadSmallPicture(*entry);
    return entry;
}

void GenerateShadersPreviews() {
    comms::cList<comms::cStr> folders;
    comms::cIO::SearchFolders("Shaders/Custom/", &folders);
    for (int i = 0; i < folders.Count(); ++i) {
        std::string name = std::string(folders[i].ToCharPtr()) + "/mcubes";
        if (name.compare(0, 8, "Shaders/") == 0) name.erase(0, 8);
        GenerateShaderPreview(name.c_str(), false);
    }
}

void ReGenerateShadersPreviews() {
    ShPrevList.reset_class(&ShPrevList);
    GenerateShadersPreviews();
}
