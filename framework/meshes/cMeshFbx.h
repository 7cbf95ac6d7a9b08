/// `comms::cMeshFbx`: the registry's codec for FBX files. Until the exchange library it needs
/// is built it reads and writes nothing and says so through `CanDecode` and `CanEncode`.
#pragma once

#include "framework/meshes/cMeshCodec.h"

namespace comms {

class cMeshFbx : public cMeshCodec {
public:
    cMeshConatainer* Decode(cData&) override { return nullptr; }
    void Encode(cMeshConatainer&, cData*) override {}
    bool CanEncode() override { return false; }
    bool CanDecode() override { return false; }
};

} // namespace comms
