// The base of the shapes: names, list indices and the preview drawing.
#include "MC/primitives/BasePrim.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "ClassEngine/reflection/MemberRegistration.h"
#include "MC/primitives/CubPrim.h"
#include "MC/primitives/CylinderPrims.h"
#include "MC/primitives/FreeFormPrim.h"
#include "framework/platform/cIO.h"
#include "MC/primitives/SpherePrim.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRender.h"
#include "tools/geometry/handles/HandleMeshes.h"
#include "ui/tools/PenFrameState.h"

void BasePrim::GetName(comms::cStr& out) {
    out = "prm_";
    const char* name = GetClassName();
    out.Append(name, 0, int(std::strlen(name)));
}

void BasePrim::CopyInfoTo(BasePrim* other) {
    if (other == nullptr) return;
    other->GeneralIndex = GeneralIndex;
    other->BaseIndex = BaseIndex;
    other->SubIndex = SubIndex;
    other->CurIndex = CurIndex;
}

void BasePrim::RenderMeshPreview(StaticMesh* mesh, const comms::cMat4& world) {
    rsEnableZ(true);
    comms::cRender::SetCullMode(comms::cCullMode::None);
    // The pen colour keeps blue first; a faint pass, then the preview's own alpha.
    const comms::cVec4 pen = PenFrameState::Color;
    for (float alpha : {0.01f, 0.7f})
        if (!DrawWithRawShader(mesh, world, comms::cVec4(pen.z, pen.y, pen.x, alpha))) break;
    comms::cRender::SetCullMode(comms::cCullMode::None);
}

namespace {

// Registers class T (through a temporary object), then appends a new object of it.
template <class T>
void Register() {
    T* prototype = new T;
    reg_class(prototype, nullptr);
    delete prototype;
}

template <class T>
void AddShape(DynArray<BasePrim*, 16>& list) {
    Register<T>();
    list.Add(new T);
}

// The sub-folders of `folder`, sorted, so that the list is the same on every machine.
std::vector<std::string> Folders(const char* folder) {
    comms::cList<comms::cStr> found;
    comms::cIO::SearchFolders(folder, &found);
    std::vector<std::string> out;
    for (int i = 0; i < found.Count(); i++) out.emplace_back(found[i].ToCharPtr());
    std::sort(out.begin(), out.end());
    return out;
}

std::string LastComponent(std::string path) {
    while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A folder named Surface in any letter case, anywhere on the path, whichever separators the
// path is written with.
bool InSurfaceFolder(std::string path) {
    std::transform(path.begin(), path.end(), path.begin(),
                   [](unsigned char c) { return c == '\\' ? '/' : char(std::tolower(c)); });
    return path.find("/surface/") != std::string::npos;
}

// One free-form entry for the preset (or variant) folder `folder`.
FreeFormPrim* Preset(const std::string& folder, const std::string& name, const std::string& variant) {
    auto* prim = new FreeFormPrim;
    prim->ffName.Assign(name.c_str());
    prim->ffSubName.Assign(variant.c_str());
    prim->CP.AssignMesh((folder + "/Surface.obj").c_str());
    prim->CP.IsSurf = InSurfaceFolder(folder);
    return prim;
}

} // namespace

void CreatePrimList(DynArray<BasePrim*, 16>& list) {
    // The tool's shape list and its current shape are kept for the run; an owner made with the
    // first list, after them, frees them when the program ends.
    static struct ToolShapesOwner {
        ~ToolShapesOwner() {
            using S = VoxelSculptToolState;
            for (int i = 0; i < S::PrimList.NValues; i++) delete S::PrimList[i];
            S::PrimList.Clear();
            delete S::PrimParam;
            S::PrimParam = nullptr;
        }
    } owner;
    AddShape<SpherePrim>(list);
    AddShape<CubPrim>(list);
    AddShape<EllipsePrim>(list);
    AddShape<CylinderPrim>(list);
    AddShape<ConePrim>(list);
    AddShape<CapsulePrim>(list);
    AddShape<TubePrim>(list);
    AddShape<NGonPrim>(list);
    AddShape<GearPrim>(list);
    for (int k = 0; k < list.NValues; k++) {
        list[k]->GeneralIndex = list[k]->BaseIndex = list[k]->CurIndex = k;
        list[k]->SubIndex = 0;
    }
    Register<FreeFormPrim>();
    std::vector<std::string> presets = Folders("ToolsPresets/FreeFormPrimitives/Volume/");
    for (const std::string& f : Folders("ToolsPresets/FreeFormPrimitives/Surface/")) presets.push_back(f);
    int group = list.NValues;
    for (const std::string& folder : presets) {
        const std::vector<std::string> variants = Folders(folder.c_str());
        const std::string name = LastComponent(folder);
        if (variants.empty()) {
            FreeFormPrim* prim = Preset(folder, name, "");
            prim->GeneralIndex = group;
            prim->CurIndex = prim->BaseIndex = list.Add(prim);
        } else {
            const int base = list.NValues;
            for (size_t j = 0; j < variants.size(); j++) {
                FreeFormPrim* prim = Preset(variants[j], name, LastComponent(variants[j]));
                prim->SubPrim = prim->SubIndex = int(j);
                prim->BaseIndex = base;
                prim->GeneralIndex = group;
                prim->CurIndex = list.Add(prim);
            }
        }
        ++group;
    }
}
