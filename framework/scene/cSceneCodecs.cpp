/*
 * Registers the scene library's codecs under their built-in names, the LWO one with the mesh
 * registry and the others with the file service.
 */
#include "framework/scene/cSceneCodecs.h"

#include "framework/meshes/cMeshIO.h"
#include "framework/scene/cCodecAnim.h"
#include "framework/scene/cCodecMd5Anim.h"
#include "framework/scene/cCodecObj.h"
#include "framework/meshes/cMeshLwo.h"
// Cameras, takes and skins
#include "framework/scene/cCodecFbxAnim.h"
#include "framework/scene/cCodecFbxCamera.h"
// Transforms, meshes and models
#include "framework/scene/cCodecFbxModel.h"

namespace comms {

// The codecs are function statics because only their addresses are handed over: they are built on
// the first call and outlive it, and a later call passes the same addresses again.
void cSceneCodecs::InstallCodecs() {
    static cCodecAnim anim;
    cIO::SetBuiltInCodec("cAnim", static_cast<cIO::AnimCodec*>(&anim));
    static cCodecMd5Anim md5;
    cIO::SetBuiltInCodec("Md5Anim", static_cast<cIO::AnimCodec*>(&md5));
    static cCodecObj obj;
    cIO::SetBuiltInCodec("Obj", static_cast<cIO::ModelCodec*>(&obj));
    static cMeshLwo lwo;
    cMeshIO::SetBuiltInCodec("Lwo", &lwo);
    // Cameras, takes and skins
    static cCodecFbxAnim fbxAnim;
    // The name "Fbx" is used for three codecs; the cast to the base type tells which kind of entry
    // each one fills.
    cIO::SetBuiltInCodec("Fbx", static_cast<cIO::AnimCodec*>(&fbxAnim));
    static cCodecFbxCamera fbxCamera;
    cIO::SetBuiltInCodec("Fbx", static_cast<cIO::CameraCodec*>(&fbxCamera));
    // Transforms, meshes and models
    static cCodecFbxModel fbxModel;
    cIO::SetBuiltInCodec("Fbx", static_cast<cIO::ModelCodec*>(&fbxModel));
}

} // namespace comms
