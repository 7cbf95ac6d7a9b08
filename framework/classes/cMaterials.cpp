/*
 * Translates between material names, ids and objects in the tree. GetMaterialID searches by name
 * and makes sure the textures exist, while GetMaterial just follows the id's three indexes and
 * creates nothing. An id is a position, so inserting or removing an earlier entry makes a stored
 * id point elsewhere.
 */
#include "framework/classes/cMaterials.h"

#include "framework/classes/cClassRegistration.h"

namespace comms {

cMaterials* g_Materials = nullptr;

void cMaterialsLibrary::RegisterMemberTable() {
    COMMS_REG_MEMBER(_cStr, Name);
    cClass_RegAuto(this, &Materials, "Materials", nullptr, 0xFFFFFFFFu);
}

void cMaterialsGroup::RegisterMemberTable() { cClass_RegAuto(this, &Libraries, "Libraries", nullptr, 0xFFFFFFFFu); }

void cMaterials::RegisterMemberTable() { cClass_RegAuto(this, &Groups, "Groups", nullptr, 0xFFFFFFFFu); }

cMaterial* cMaterials::GetMaterial(int id) const {
    if (id == -1) return nullptr;
    const int g = id & 255;
    if (g >= Groups.Count() || Groups[g] == nullptr) return nullptr;
    const cMaterialsGroup& group = *Groups[g];
    const int l = (id >> 8) & 255;
    if (l >= group.Libraries.Count() || group.Libraries[l] == nullptr) return nullptr;
    const cMaterialsLibrary& library = *group.Libraries[l];
    // The shift keeps the sign, so a negative id fails the range test below. The id 197121 splits
    // into group 1, library 2 and material 3.
    const int m = id >> 16;
    if (m < 0 || m >= library.Materials.Count()) return nullptr;
    return library.Materials[m];
}

int cMaterials::GetMaterialID(const char* name) {
    cList<cStr> pieces;
    cStr::Split(name != nullptr ? name : "", &pieces, "._/\\");
    // Separators at either end give no pieces of their own.
    for (int i = pieces.Count() - 1; i >= 0; --i) {
        // Going from the end keeps the indexes still to be visited valid after a removal.
        if (pieces[i].IsEmpty()) pieces.RemoveAt(i);
    }
    if (pieces.Count() < 2) return -1;
    // Places beyond the id's fields cannot be named by an id, so they are not found.
    const int groups = Groups.Count() < 256 ? Groups.Count() : 256;
    for (int g = 0; g < groups; ++g) {
        if (Groups[g] == nullptr) continue;
        const cMaterialsGroup& group = *Groups[g];
        const int libraries = group.Libraries.Count() < 256 ? group.Libraries.Count() : 256;
        for (int l = 0; l < libraries; ++l) {
            cMaterialsLibrary* library = group.Libraries[l];
            // A library that matches but lacks the material does not end the search; a later one
            // of the same name is tried too.
            if (library == nullptr || cStr::CompareNoCase(library->Name.ToCharPtr(), pieces[0].ToCharPtr()) != 0) {
                continue;
            }
            // Half of what 16 bits hold, so that the shifted index never reaches the sign bit and
            // an id is never negative.
            const int materials = library->Materials.Count() < 32768 ? library->Materials.Count() : 32768;
            for (int m = 0; m < materials; ++m) {
                cMaterial* material = library->Materials[m];
                if (material == nullptr ||
                    cStr::CompareNoCase(material->MaterialName.ToCharPtr(), pieces[1].ToCharPtr()) != 0) {
                    continue;
                }
                // Does nothing for a material that is already created, so repeated lookups do not
                // reload its textures.
                material->Create();
                return g + (l << 8) + (m << 16);
            }
        }
    }
    return -1;
}

} // namespace comms
