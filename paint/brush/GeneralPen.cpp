/*
 * Sets up the pen's item folders and colour modifiers and holds some small operations on the
 * shared pen state. `Init` fills the lists that the rest of the program indexes, while the other
 * methods work directly on the static members. What lies outside the pen is reached through
 * `PenHooks`, whose pointers may be null and are tested before each call.
 */
#include "paint/brush/GeneralPen.h"

#include "paint/brush/BasicPenShape.h"
#include "paint/brush/ColorShader.h"
#include "paint/brush/PenHooks.h"
#include "framework/platform/KeyState.h"

#include <memory>
#include <new>
#include <vector>

namespace {

// The shaders made here; `Shaders` only lists them. Made on first use, so it goes before
// `Shaders` when the program ends.
std::vector<std::unique_ptr<ColorShader>>& OwnedShaders() {
    static std::vector<std::unique_ptr<ColorShader>> owned;
    return owned;
}

template <class T>
void AddShader() {
    ColorShader* s = new (std::nothrow) T;
    if (s == nullptr) return;
    // The owning list deletes the modifier; `Shaders` gets the bare pointer.
    OwnedShaders().emplace_back(s);
    GeneralPen::Shaders.Add(s);
}

} // namespace

void GeneralPen::Init() {
    // The libraries are read again after an exit freed their items; the modifiers hold nothing
    // of a start and are made once.
    if (RadialShapes.NValues > 0) return;
    ItemsFolder* folders[4] = {&PFolder, &SFolder, &MskFolder, &MFolder};
    for (ItemsFolder* f : folders) {
        f->ReadFolderInfo();
        f->SetCurrentFolder(0);
    }
    // Both model folders share one type, so each needs its own root path before it is read.
    ObjFolder.RootPath.Assign("VoxStamps\\Objects\\");
    ObjFolder.ReadFolderInfo();
    ObjFolder.SetCurrentFolder(0);
    SplFolder.RootPath.Assign("VoxStamps\\Splines\\");
    SplFolder.ReadFolderInfo();
    SplFolder.SetCurrentFolder(0);
    if (Shaders.NValues == 0) {
        // The order of these calls fixes the `ColorOpType` index: 0 is the plain pen colour, 1
        // desaturate, 2 colorize.
        AddShader<ColorShader>();
        AddShader<ColorShaderDesaturate>();
        AddShader<ColorShaderColorize>();
        AddShader<ColorShaderDarken>();
        AddShader<ColorShaderLighten>();
        AddShader<ColorShaderSharpen>();
        AddShader<ColorShaderSmooth>();
        AddShader<ColorShaderIncHue>();
        AddShader<ColorShaderDecHue>();
        AddShader<ColorShaderSubstHue>();
        AddShader<ColorShaderSubstHueSat>();
    }
    if (PenHooks::LoadPresets != nullptr) PenHooks::LoadPresets("Presets.xml", true);
}

void GeneralPen::DeactivateActivePens() {
    for (int i = 0; i < RadialShapes.NValues; ++i)
        if (RadialShapes[i] != nullptr) RadialShapes[i]->DeActivate();
}

void GeneralPen::SetColor(int index, comms::cVec4 color) {
    const int slot = index & 0xFF;
    if (slot > 1) return;
    // An index of 256 or 257 sets slot 0 or 1 without telling the picker. Alpha is not passed on.
    if (index <= 254 && PenHooks::ColorPickSetColor != nullptr)
        PenHooks::ColorPickSetColor(index, comms::cVec3(color.x, color.y, color.z));
    *Colors[slot] = color;
}

// More than three queued points always count. One to three do not while key 1 is down and the mesh
// pick is valid.
bool GeneralPen::HaveStrokes() {
    const int queued = SoftStrokes.NValues;
    if (queued > 3) return true;
    if (queued < 1) return false;
    const bool overMesh = PenHooks::MeshPickValid != nullptr && PenHooks::MeshPickValid();
    return !(_KEY(1) && overMesh);
}

void GeneralPen::TransformSymm(comms::cVec3& p, comms::cVec3 mul) {
    // A factor of -1 mirrors about the centre: with centre x = 2, x = 5 becomes -1.
    p = SymmCenter + comms::cVec3((p.x - SymmCenter.x) * mul.x, (p.y - SymmCenter.y) * mul.y, (p.z - SymmCenter.z) * mul.z);
}
