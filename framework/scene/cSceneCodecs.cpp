#include "framework/scene/cSceneCodecs.h"

#include "framework/meshes/cMeshIO.h"
#include "framework/scene/cCodecAnim.h"
#include "framework/scene/cMeshLwo.h"

namespace comms {

void cSceneCodecs::InstallCodecs() {
    static cCodecAnim anim;
    cIO::SetBuiltInCodec("cAnim", static_cast<cIO::AnimCodec*>(&anim));
    static cMeshLwo lwo;
    cMeshIO::SetBuiltInCodec("Lwo", &lwo);
}

} // namespace comms
