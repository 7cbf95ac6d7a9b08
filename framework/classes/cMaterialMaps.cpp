/*
 * Turns the file names held by materials into render textures and back into nothing, with -1 as
 * the one sign for no texture.
 */
#include "framework/classes/cMaterialMaps.h"

#include "framework/classes/cClassHooks.h"

namespace comms {

int cMaterialMaps::Load(const cImageSwatchFile& map, int samplerState) {
    if (map.File.IsEmpty()) return -1;
    return cClassHooks::TextureFromImage(map.File.ToCharPtr(), samplerState);
}

void cMaterialMaps::Release(int* texture) {
    if (*texture == -1) return;
    cClassHooks::ReleaseTexture(*texture);
    *texture = -1;
}

bool cMaterialMaps::Import(cMaterial_ImportArgs* args) {
    // Cleared first so a leftover flag cannot pass for success.
    args->Imported = false;
    cMaterial_Import(args);
    return args->Imported;
}

} // namespace comms
