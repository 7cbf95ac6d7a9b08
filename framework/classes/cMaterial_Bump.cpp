/*
 * Keeps the textures of a two-map material in step with its file names. Create loads them once,
 * ReCreate loads them anew, and an import that wrote a file ends in ReCreate; until then both ids
 * stay -1.
 */
#include "framework/classes/cClassHooks.h"
#include "framework/classes/cMaterialKinds.h"
#include "framework/classes/cMaterialMaps.h"

namespace comms {

void cMaterial_Bump::RegisterMemberTable() { cMaterialMaps::RegisterBumpLike(this, nullptr); }

void cMaterial_Bump::CustomCtor() {
    cMaterialMaps::ResetBumpLike(this);
    DiffuseMapID = -1;
    NormalMapID = -1;
}

void cMaterial_Bump::Create() {
    if (!Created) ReCreate();
}

void cMaterial_Bump::ReCreate() {
    // Releases the old textures first, since the loads below overwrite the ids that Free needs.
    Free();
    static const int SamplerState_TrilinearWrap = cClassHooks::SamplerState(5, 0, 0, 0);
    DiffuseMapID = cMaterialMaps::Load(DiffuseMap, SamplerState_TrilinearWrap);
    NormalMapID = cMaterialMaps::Load(NormalMap, SamplerState_TrilinearWrap);
    // Set even when a map gave -1, so Create does not try again.
    Created = true;
}

void cMaterial_Bump::Free() {
    cMaterialMaps::Release(&DiffuseMapID);
    cMaterialMaps::Release(&NormalMapID);
    Created = false;
}

void cMaterial_Bump::ListTextureFiles(cList<cStr>* files) {
    files->Add(DiffuseMap.File);
    files->Add(NormalMap.File);
}

cColor cMaterial_Bump::GetDiffuseMapModulator() const { return DiffuseMapModulator.GetModulated(); }

void cMaterial_Bump::Import(ImportType::Enum type) { cMaterialMaps::ImportBumpLike(this, type); }

} // namespace comms
