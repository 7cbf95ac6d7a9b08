// The render front end's device installation, lifetime, frame bracket and textures.
#include "framework/render/cRender.h"

#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/RgbaImages.h"

#include <cctype>
#include <set>
#include <string>

namespace comms {

cRender::Stub* cRender::s_Instance = nullptr;
cRender::ImageService* cRender::s_Images = nullptr;
int cRender::s_DeviceGeneration = 0;
void (*cRender::s_AfterFrame)() = nullptr;

namespace {

bool s_FrameBegun = false;

// Names of files that failed to load, in one spelling: the loader ignores letter case and takes
// either separator.
std::set<std::string> s_MissingTextures;

std::string MissingKey(const char* name) {
    std::string key(name);
    for (char& c : key) c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Hands an image to the device, as a resized copy when a side is not a power of two.
int AddImage(const cImage& image, int samplerState) {
    cRender::ImageService* images = cRender::s_Images;
    if (images == nullptr ||
        (IsPowerOfTwo(images->GetWidth(image)) && IsPowerOfTwo(images->GetHeight(image)))) {
        return cRender::s_Instance->AddTexture(image, samplerState);
    }
    cImage* copy = images->Create();
    if (copy == nullptr) return -1;
    images->Copy(copy, image);
    const int id = images->MakePowerOfTwo(copy) ? cRender::s_Instance->AddTexture(*copy, samplerState) : -1;
    images->Destroy(copy);
    return id;
}

} // namespace

bool cRender::Init(void* handle, int option) {
    s_MissingTextures.clear();
    if (!s_Instance->Init(handle, option)) return false;
    s_DeviceGeneration++;
    ResetStates();
    cLog::Message("Registering vertex formats...");
    cVertex::Register();
    s_FrameBegun = false;
    return true;
}

void cRender::Free(bool release) {
    if (s_Instance == nullptr) return;
    s_Instance->Free();
    // The previews' textures were this device's: a device made again uploads them anew.
    ForgetTexturePreviews();
    if (release) {
        delete s_Instance;
        s_Instance = nullptr;
    }
    s_DepthStatesStack.SetCount(0);
    s_BlendStatesStack.SetCount(0);
    s_CullModesStack.SetCount(0);
    s_RenderTargetsStack.SetCount(0);
    s_ClipRectsStack.SetCount(0);
    s_WorldMatricesStack.SetCount(0);
}

void cRender::BeginFrame() {
    if (s_FrameBegun) return;
    s_Instance->BeginFrame();
    s_FrameBegun = true;
}

void cRender::EndFrame() {
    if (!s_FrameBegun) return;
    s_Instance->EndFrame();
    s_FrameBegun = false;
    if (s_AfterFrame) s_AfterFrame();
}

int cRender::GetTextureID(const char* name, int samplerState) {
    if (name == nullptr || name[0] == '\0' || samplerState < 0) return s_Instance->GetTextureID(name, samplerState);
    const std::string key = MissingKey(name);
    if (s_MissingTextures.count(key) != 0) return -1;
    const int id = s_Instance->GetTextureID(name, samplerState);
    // Without an image service nothing was read, so nothing is known about the file.
    if (id < 0 && s_Images != nullptr) s_MissingTextures.insert(key);
    return id;
}

void cRender::ForgetMissingTextures() { s_MissingTextures.clear(); }

int cRender::AddTexture(const cImage& image, int samplerState) { return AddImage(image, samplerState); }

int cRender::AddTexture(const char* path, int samplerState) {
    if (s_Images == nullptr) {
        cLog::Warning(" > Texture \"%s\" can't be loaded: no image service", path ? path : "");
        return -1;
    }
    cImage* image = s_Images->Create();
    if (image == nullptr) return -1;
    int id = -1;
    if (cIO::LoadImage(path, image)) {
        if (s_Images->MakePowerOfTwo(image)) id = s_Instance->AddTexture(*image, samplerState);
        else cLog::Warning(" > Texture \"%s\" has non power of two dimensions", path);
    }
    s_Images->Destroy(image);
    return id;
}

void cRender::SetShaderConst(int c, const cColor* v, int n) {
    cList<cVec4> vectors;
    if (n > 0 && !vectors.SetCount(n)) return;
    for (int i = 0; i < n; i++) vectors[i] = cVec4(v[i].r, v[i].g, v[i].b, v[i].a);
    s_Instance->SetShaderConst(c, n > 0 ? &vectors[0] : nullptr, n);
}

} // namespace comms
