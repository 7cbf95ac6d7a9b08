/// `comms::cMeshLwo`: the registry's codec for LWO files, put in the "Lwo" place at start-up.
/// Until its reader and writer are built it reads and writes nothing and says so.
#pragma once

#include "framework/meshes/cMeshCodec.h"

namespace comms {

class cMeshLwo : public cMeshCodec {
public:
    cMeshConatainer* Decode(cData&) override { return nullptr; }
    void Encode(cMeshConatainer&, cData*) override {}
    bool CanEncode() override { return false; }
    bool CanDecode() override { return false; }
};

} // namespace comms

/// Set by the export settings: the LWO writer gives its polygons the type "PTCH" (sub-patches)
/// instead of "FACE".
inline bool UseLwoSubpatch = false;
