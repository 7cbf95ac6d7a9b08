// The UV-set commands of both rooms: adding, renaming and deleting UV sets of the paint mesh
// (UV room) or of the retopology mesh (the R variants), and moving the selected faces to a set.
#include "retopo/tools/UVSets.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "paint/mesh/MeshMaterials.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/RenderTargets.h"
#include "retopo/tools/UVUndo.h"
#include "retopo/tools/UV_map_Tool.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kNewNameLength = 255;
constexpr int kRenameLength = kRetopoNameLength;

// The dialog has a single Ok button, so its answer is ignored; the caller still has to return by
// itself.
void Refuse(const char* textId) {
    ShowModalMessageBox(TextManager::GetText(textId), " ", Ok, 0, nullptr, nullptr, nullptr);
}

} // namespace

// Clearing first keeps repeated calls from appending the eight entries again. If the enumerator
// isn't registered, nothing is filled.
void FillUVTextureSizes() {
    Enumerator* sizes = ENUM.Get("UVTEXTURE_SIZE_ENUM");
    if (sizes == nullptr) return;
    sizes->Clear();
    const char* texts[8] = {"64", "128", "256", "512", "1024", "2048", "4096", "8192"};
    for (unsigned i = 0; i < 8; ++i) sizes->Add(texts[i], i);
}

// For 1000 texels the loop passes 64, 128, 256 and 512 and stops at 1024, index 4. Zero and
// negative sizes stop at once with index 0.
int UVTextureSizeIndex(int texels) {
    int index = 0;
    // Sizes past 8192 take the largest entry the list has.
    while (index < 7 && (64 << index) < texels) ++index;
    return index;
}

// `buffer` must have room for `maxLength` + 1 bytes, because the terminator is written at
// `buffer[length]`. An empty entry that is confirmed counts as success and leaves an empty name.
bool PromptUVName(char* buffer, int maxLength) {
    // The prompt writes up to 511 characters: it always gets a buffer of that size.
    char entry[512];
    std::snprintf(entry, sizeof entry, "%s", buffer);
    int x = 0, y = 0;
    // Without a current widget the prompt opens at position 0, 0.
    if (const BaseWidget* w = BaseWidget::CurrentWidget) {
        x = int(w->X + w->Width / 2);
        y = int(w->Y + w->Height / 2);
    }
    if (!InputText(x, y, entry)) return false;
    const int length = std::min<int>(int(std::strlen(entry)), maxLength);
    std::memcpy(buffer, entry, size_t(length));
    buffer[length] = 0;
    return true;
}

// Creates a render target, a UV set and a material that share one name; `rename_curr_uvset` relies
// on these equal names to rename them together. The size list is filled before the dialog opens
// because the record holds indices into it.
void UV_map_Tool::add_new_uvset() {
    FillUVTextureSizes();
    UV_set_params params;
    // The dialog proposes the size of the last render target, or 2048 (index 5) when there is none
    // yet.
    if (PMS.RenderTargets.NValues > 0) {
        const MRenderTarget* last = PMS.RenderTargets[PMS.RenderTargets.NValues - 1];
        params.TEXTURE_SIZE_X = UVTextureSizeIndex(last->rtSizeX);
        params.TEXTURE_SIZE_Y = UVTextureSizeIndex(last->rtSizeY);
    } else {
        params.TEXTURE_SIZE_X = params.TEXTURE_SIZE_Y = UVTextureSizeIndex(2048);
    }
    // Nothing has been allocated or added up to here, so leaving on another answer than 1 changes
    // no list.
    if (ShowModalMessageBox(TextManager::GetText("NEW_UVSET_HINT"), " ", OkCancel, 0, &params, nullptr, nullptr) != 1)
        return;
    const char* name = params.UV_SetName.GetText();
    // The clamp keeps the shift within 0 to 7, so a side lies between 64 and 8192; index 4 gives
    // 64 << 4 = 1024.
    const int width = 64 << std::clamp(params.TEXTURE_SIZE_X, 0, 7);
    const int height = 64 << std::clamp(params.TEXTURE_SIZE_Y, 0, 7);
    auto* target = new MRenderTarget;
    target->Name.Assign(name);
    target->rtSizeX = width;
    target->rtSizeY = height;
    PMS.RenderTargets.Add(target);
    auto* set = new RTUVSet;
    set->Name.Assign(name);
    set->uvTexSizeX = width;
    set->uvTexSizeY = height;
    auto* material = new OneMaterial;
    material->Name.Assign(name);
    const int m = PMS.AddMaterial(material);
    // A negative index means there is no material to refer to; the set is then added with an empty
    // material list.
    if (m >= 0) {
        auto* entry = new OneMtlInUVSet;
        entry->MtlIndex = m;
        entry->SetParent(&set->MtlsList);
        set->MtlsList.Add(entry);
    }
    set->SetParent(&PMS.UVSets);
    PMS.UVSets.Add(set);
    // Runs after the new target and set are in their lists.
    PMS.CreateMultiRenderTargets(0);
    RecreateToolset();
}

// The new set goes to the end of the list, so the set indices already stored in the faces stay
// valid. It starts without faces and doesn't become the current set.
void UV_map_Tool::add_new_uvsetR() {
    char name[kNewNameLength + 1] = "TypeNameThere";
    if (!PromptUVName(name, kNewNameLength)) return;
    auto* set = new RetopoUVSet;
    set->Name.Assign(name);
    set->SetParent(&Mesh.UVSets);
    Mesh.UVSets.Add(set);
    RecreateToolset();
}

// The current set of the retopology mesh serves here as an index into the paint mesh's render
// targets. The old name is copied first, because it is compared with the other names after the
// target has already received the new one.
void UV_map_Tool::rename_curr_uvset() {
    const int i = Mesh.CurUVSet;
    if (i < 0 || i >= PMS.RenderTargets.NValues || PMS.RenderTargets[i] == nullptr) return;
    const std::string old = PMS.RenderTargets[i]->Name.GetText();
    char name[kRenameLength + 1];
    std::snprintf(name, sizeof name, "%s", old.c_str());
    if (!PromptUVName(name, kRenameLength)) return;
    PMS.RenderTargets[i]->Name.Assign(name);
    // The UV set, and then the first material in its list, take the new name only if they still
    // carry the old one. A set or material that was named differently keeps its name.
    if (i < PMS.UVSets.NValues && PMS.UVSets[i] != nullptr && old == PMS.UVSets[i]->Name.GetText()) {
        RTUVSet* set = PMS.UVSets[i];
        set->Name.Assign(name);
        if (set->MtlsList.NValues > 0 && set->MtlsList[0] != nullptr) {
            const int m = set->MtlsList[0]->MtlIndex;
            if (m >= 0 && m < PMS.Materials.NValues && PMS.Materials[m] != nullptr &&
                old == PMS.Materials[m]->Name.GetText())
                PMS.Materials[m]->Name.Assign(name);
        }
    }
    RecreateToolset();
}

void UV_map_Tool::rename_curr_uvsetR() {
    const int i = Mesh.CurUVSet;
    if (i < 0 || i >= Mesh.UVSets.NValues || Mesh.UVSets[i] == nullptr) return;
    char name[kRenameLength + 1];
    std::snprintf(name, sizeof name, "%s", Mesh.UVSets[i]->Name.GetText());
    if (!PromptUVName(name, kRenameLength)) return;
    Mesh.UVSets[i]->Name.Assign(name);
    RecreateToolset();
}

// The mesh is rebuilt from the paint mesh at the end, so a face whose set differs from the `RTIdx`
// of its paint face stops the command before anything is deleted. Otherwise that pending
// assignment would be lost.
void UV_map_Tool::delete_unused_uvsets() {
    for (int k = 0; k < Mesh.Faces.NValues; ++k) {
        const unsigned p = PMS.GetInvParent(k);
        // Faces without a valid paint face are left out of the comparison; the unsigned test also
        // catches -1.
        if (p >= unsigned(PMS.Faces.NValues)) continue;
        if (PMS.Faces[int(p)].RTIdx != Mesh.Faces[k].UVSet) {
            Refuse("NEED_APPLY_UVSET");
            return;
        }
    }
    PMS.DeleteUnused();
    Mesh.CreateFromPMS(&PMS, false);
    RecreateToolset();
}

// Removes the sets that no face uses and renumbers the faces to match the shortened list.
void UV_map_Tool::delete_unused_uvsetsR() {
    const int count = Mesh.UVSets.NValues;
    if (count == 0) return;
    std::vector<char> used(size_t(count), 0);
    for (int k = 0; k < Mesh.Faces.NValues; ++k) {
        const int u = Mesh.Faces[k].UVSet;
        if (u >= 0 && u < count) used[size_t(u)] = 1;
    }
    std::vector<int> remap(size_t(count), 0);
    int l = 0;
    // `l` is the position in the shrinking list, `c` the original index. With sets 0 to 3 and only
    // 0 and 2 used, set 1 is deleted at position 1, set 2 maps to 1, and set 3 is deleted at
    // position 2. Deleted sets get a `remap` value too, so it means something only where `used` is
    // set.
    for (int c = 0; c < count && l < Mesh.UVSets.NValues; ++c) {
        remap[size_t(c)] = l;
        if (used[size_t(c)]) {
            ++l;
        } else {
            Mesh.UVSets.DelElement(l);
        }
    }
    for (int k = 0; k < Mesh.Faces.NValues; ++k) {
        int& u = Mesh.Faces[k].UVSet;
        // Faces whose index was outside the list keep it unchanged.
        if (u >= 0 && u < count) u = remap[size_t(u)];
    }
    // The current set stays the same set; a deleted one gives way to the first.
    const int current = Mesh.CurUVSet;
    Mesh.CurUVSet = current >= 0 && current < count && used[size_t(current)] ? remap[size_t(current)] : 0;
    RecreateToolset();
}

// The target index is checked against the paint mesh's render targets here, but against the mesh's
// own sets in the R variant. The check comes before the value is narrowed to int.
void UV_map_Tool::move_uv_faces(long long n) {
    if (n < 0 || n >= PMS.RenderTargets.NValues) return;
    MoveSelectedFaces(int(n));
}

void UV_map_Tool::move_uv_facesR(long long n) {
    if (n < 0 || n >= Mesh.UVSets.NValues || Mesh.SelFaces.NValues == 0) return;
    MoveSelectedFaces(int(n));
    RecreateToolset();
}

// The undo call must precede the first change to a face, and an empty selection returns before it,
// so no undo step arises for nothing.
void UV_map_Tool::MoveSelectedFaces(int set) {
    if (Mesh.SelFaces.NValues == 0) return;
    UV_Undo::Drop(false);
    for (int i = 0; i < Mesh.SelFaces.NValues; ++i) {
        const unsigned f = Mesh.SelFaces[i];
        // Selected indices beyond the face array are skipped.
        if (f < unsigned(Mesh.Faces.NValues)) Mesh.Faces[int(f)].UVSet = set;
    }
    Mesh.Modified = true;
    // Hard edges follow the borders between sets, so they are set after the last face has its new
    // index.
    Mesh.SetHardEdgesBetweenUVSets();
    Mesh.SelFaces.Clear();
}
