#include "framework/scene/cSceneCodecs.h"

#include "framework/scene/cCodecAnim.h"

namespace comms {

void cSceneCodecs::InstallCodecs() {
    static cCodecAnim anim;
    cIO::SetBuiltInCodec("cAnim", static_cast<cIO::AnimCodec*>(&anim));
}

} // namespace comms
