// The cut face tool's whole-mesh commands: objects and materials, invert, grow and shrink, and
// the deletion of the hidden faces.
#include "paint/tools/CutFace.h"

#include "paint/mesh/PolyMesh.h"
#include "ui/tools/StdButtons.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <vector>

namespace {

constexpr unsigned kNone = 0xFFFFFFFFu;

int Choose(int (*select)(const char*), const char* title) { return select != nullptr ? select(title) : -1; }

// Every face for which `of` gives the chosen index takes the flag; render meshes rebuilt.
template <class Of>
void ShowWhere(int chosen, bool hide, Of of) {
    if (chosen < 0) return;
    for (int i = 0; i < PMS.Faces.NValues; ++i) {
        if (of(PMS.Faces[i]) == chosen) PMS.Faces[i].Visible = !hide;
    }
    RebuildMeshes(PMS);
}

} // namespace

void CutFace::HideObject(bool hide) {
    const int object = Choose(CutFaceHooks::SelectSomeObject, hide ? "MENU_HIDE_OBJECT" : "MENU_UNHIDE_OBJECT");
    ShowWhere(object, hide, [](const OneFace& f) { return int(f.ObjIdx); });
}

void CutFace::HideMaterial(bool hide) {
    const int material = Choose(CutFaceHooks::SelectSomeMaterial, hide ? "MENU_HIDE_MTL" : "MENU_UNHIDE_MTL");
    ShowWhere(material, hide, [](const OneFace& f) { return int(f.MtlIdx); });
}

void CutFace::Invert() {
    for (int i = 0; i < PMS.Faces.NValues; ++i) {
        OneFace& f = PMS.Faces[i];
        if (!f.Editable) continue;
        f.Visible = !f.Visible;
        PMS.InvalidateFaceGeometry(unsigned(i), true, true);
    }
    PMS.CreateMeshes();
}

void CutFace::GrowCutFaces(bool expand) {
    // Expand takes shown faces beside hidden ones, shrink hidden faces beside shown ones.
    const bool from = expand;
    std::vector<int> edge;
    for (int i = 0; i < PMS.Faces.NValues; ++i) {
        const OneFace& f = PMS.Faces[i];
        if (!f.Editable || f.Visible != from) continue;
        for (unsigned n : f.Neib) {
            if (n != kNone && n < unsigned(PMS.Faces.NValues) && PMS.Faces[int(n)].Visible != from) {
                edge.push_back(i);
                break;
            }
        }
    }
    for (int i : edge) {
        PMS.Faces[i].Visible = !from;
        PMS.InvalidateFaceGeometry(unsigned(i), true, true);
    }
}

void CutFace::DeletePrmanently() {
    if (ShowModalMessageBox(TextManager::GetText("NOT_UNDOABLE"), TextManager::GetText("DELETE_MATERIAL"), YesNo, 0,
                            nullptr, nullptr, nullptr) != 1)
        return;
    DynArray<int, 15> hidden;
    for (int i = 0; i < PMS.Faces.NValues; ++i) {
        if (!PMS.Faces[i].Visible) hidden.Add(i);
    }
    if (hidden.NValues == 0) return;
    PMS.DeleteFacesGroup(hidden);
    // Every recorded step names faces by their places in the old list.
    UndoMaster::RemoveAllFromDisk();
    PMS.FreeUndoHistory();
}
