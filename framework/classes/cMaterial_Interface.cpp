/*
 * Handles a material with one map, loaded by Create on first need and replaced by ReCreate. The
 * specular switch is read directly and plays no part in loading, so changing it needs no rebuild.
 */
#include "framework/classes/cClassHooks.h"
#include "framework/classes/cMaterialKinds.h"
#include "framework/classes/cMaterialMaps.h"

namespace comms {

void cMaterial_Interface::RegisterMemberTable() {
    RegisterAsKind();
    cMaterialMaps::Button(this, &cMaterial_Interface::ReCreate, "ReCreate");
    cMaterialMaps::Nested(this, &InterfaceMap, "InterfaceMap", true);
    cMaterialMaps::Button(this, &cMaterial_Interface::ImportInterfaceMap, "ImportInterfaceMap");
    cMaterialMaps::Plain(this, "_cBool", &Specular, "Specular");
}

void cMaterial_Interface::CustomCtor() {
    Specular = false;
    Created = false;
    InterfaceMapID = -1;
}

void cMaterial_Interface::Create() {
    if (!Created) ReCreate();
}

void cMaterial_Interface::ReCreate() {
    Free();
    // Made on the first call and then shared by all materials of this kind.
    static const int SamplerState_LinearWrap = cClassHooks::SamplerState(1, 0, 0, 0);
    InterfaceMapID = cMaterialMaps::Load(InterfaceMap, SamplerState_LinearWrap);
    Created = true;
}

void cMaterial_Interface::Free() {
    cMaterialMaps::Release(&InterfaceMapID);
    Created = false;
}

void cMaterial_Interface::ListTextureFiles(cList<cStr>* files) { files->Add(InterfaceMap.File); }

void cMaterial_Interface::ImportInterfaceMap() {
    cMaterial_ImportArgs args;
    // The import knows no interface type, so the map goes through the diffuse path with
    // InterfaceMap as its target.
    args.Type = ImportType::Diffuse;
    args.DiffuseKeepAlpha = true;
    // Matches the sampler above, which is linear rather than trilinear.
    args.DiffuseMipMaps = false;
    args.DiffuseTarget = &InterfaceMap;
    if (cMaterialMaps::Import(&args)) ReCreate();
}

} // namespace comms
