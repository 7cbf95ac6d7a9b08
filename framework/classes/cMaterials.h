/// `comms::cMaterials`: the system's materials in a three-level tree (groups of libraries of
/// materials) and the compact material id of a material's place in it: bits 0-7 the group,
/// 8-15 the library within the group, 16-31 the material within the library; -1 for none.
#pragma once

#include "framework/classes/cClassList.h"
#include "framework/classes/cMaterial.h"

namespace comms {

class cMaterialsLibrary : public cClass {
public:
    cStr Name;
    cClassList<cMaterial> Materials;

    COMMS_CLASS(cMaterialsLibrary) { RegisterMemberTable(); }

private:
    void RegisterMemberTable();
};

class cMaterialsGroup : public cClass {
public:
    cClassList<cMaterialsLibrary> Libraries;

    COMMS_CLASS(cMaterialsGroup) { RegisterMemberTable(); }

private:
    void RegisterMemberTable();
};

class cMaterials : public cClass {
public:
    cClassList<cMaterialsGroup> Groups;

    /// The material of the id; null for -1 or an id outside the tree.
    cMaterial* GetMaterial(int id) const;
    /// The id of "library<sep>material" (separators ".", "_", "/", "\", runs counting as one,
    /// letter case ignored, pieces after the second ignored); -1 when nothing matches or the
    /// material's place does not fit an id. Creates the found material's textures.
    int GetMaterialID(const char* name);

    /// Calls `visit(library, material)` for every material, groups, then libraries, then
    /// materials in list order.
    template <class Visit>
    void ForEach(Visit visit) const;

    COMMS_CLASS(cMaterials) { RegisterMemberTable(); }

private:
    void RegisterMemberTable();
};

/// The system's collection; null until the program fills one.
extern cMaterials* g_Materials;

template <class Visit>
void cMaterials::ForEach(Visit visit) const {
    for (int g = 0; g < Groups.Count(); ++g) {
        const cMaterialsGroup* group = Groups[g];
        if (group == nullptr) continue;
        for (int l = 0; l < group->Libraries.Count(); ++l) {
            cMaterialsLibrary* library = group->Libraries[l];
            if (library == nullptr) continue;
            for (int m = 0; m < library->Materials.Count(); ++m) {
                if (library->Materials[m] != nullptr) visit(*library, *library->Materials[m]);
            }
        }
    }
}

} // namespace comms
