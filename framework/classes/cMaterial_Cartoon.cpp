/*
 * Runs the same load, release and import cycle as the bump kind, with a warp texture carried along
 * as a third map. Imports write to the diffuse or normal map, while the warp map changes through
 * its own file name and is picked up at the next ReCreate.
 */
#include "framework/classes/cClassHooks.h"
#include "framework/classes/cMaterialKinds.h"
#include "framework/classes/cMaterialMaps.h"

namespace comms {

void cMaterial_Cartoon::RegisterMemberTable() { cMaterialMaps::RegisterBumpLike(this, &DiffuseWarp); }

void cMaterial_Cartoon::CustomCtor() {
    cMaterialMaps::ResetBumpLike(this);
    // A new material starts with this shared file, which the unused textures report counts as
    // reserved.
    DiffuseWarp.File = "Textures/DiffuseWarp.dds";
    DiffuseMapID = -1;
    DiffuseWarpID = -1;
    NormalMapID = -1;
}

void cMaterial_Cartoon::Create() {
    if (!Created) ReCreate();
}

void cMaterial_Cartoon::ReCreate() {
    Free();
    static const int SamplerState_TrilinearWrap = cClassHooks::SamplerState(5, 0, 0, 0);
    // Clamped, unlike the other two maps, so a lookup at one end does not blend in the opposite
    // end.
    static const int SamplerState_LinearClamp = cClassHooks::SamplerState(1, 1, 1, 1);
    DiffuseMapID = cMaterialMaps::Load(DiffuseMap, SamplerState_TrilinearWrap);
    DiffuseWarpID = cMaterialMaps::Load(DiffuseWarp, SamplerState_LinearClamp);
    NormalMapID = cMaterialMaps::Load(NormalMap, SamplerState_TrilinearWrap);
    Created = true;
}

void cMaterial_Cartoon::Free() {
    cMaterialMaps::Release(&DiffuseMapID);
    cMaterialMaps::Release(&DiffuseWarpID);
    cMaterialMaps::Release(&NormalMapID);
    Created = false;
}

void cMaterial_Cartoon::ListTextureFiles(cList<cStr>* files) {
    files->Add(DiffuseMap.File);
    files->Add(DiffuseWarp.File);
    files->Add(NormalMap.File);
}

cColor cMaterial_Cartoon::GetDiffuseMapModulator() const { return DiffuseMapModulator.GetModulated(); }

void cMaterial_Cartoon::Import(ImportType::Enum type) { cMaterialMaps::ImportBumpLike(this, type); }

} // namespace comms
