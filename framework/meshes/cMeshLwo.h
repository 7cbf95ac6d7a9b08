/// `comms::cMeshLwo`: the registry's codec for LWO2 object files (IFF, big-endian), put in the
/// "Lwo" place at start-up. Reading gives one container object per layer; writing is its pair.
#pragma once

#include "framework/meshes/cMeshCodec.h"

namespace comms {

/// Stateless; reading and writing are both offered (the base codec's `CanEncode` and
/// `CanDecode`, both true).
class cMeshLwo : public cMeshCodec {
public:
    /// Reads the whole file the stream names (the stream is closed first). Never null: a file
    /// that cannot be read, or is not LWO2, gives an empty container; a damaged one is refused
    /// with one warning naming it and also gives an empty container.
    cMeshConatainer* Decode(cData& data) override;
    /// Writes the mesh as LWO2 into `data`; nothing when `data` is null.
    void Encode(cMeshConatainer& mesh, cData* data) override;
};

} // namespace comms

/// Set by the export settings: the LWO writer gives its polygons the type "PTCH" (sub-patches)
/// instead of "FACE".
inline bool UseLwoSubpatch = false;
