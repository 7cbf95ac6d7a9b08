/// `comms::cMeshCodec`: the interface of every mesh codec that `comms::cMeshIO` holds.
#pragma once

namespace comms {

class cData;
class cMeshConatainer;

class cMeshCodec {
public:
    virtual ~cMeshCodec() = default;
    /// A new container (owned by the caller), or null when the stream holds no mesh of this
    /// format; a damaged file is reported by name.
    virtual cMeshConatainer* Decode(cData& data) = 0;
    /// Writes the mesh to the open write stream; the mesh itself is left as it was.
    virtual void Encode(cMeshConatainer& mesh, cData* data) = 0;
    virtual bool CanEncode() { return true; }
    virtual bool CanDecode() { return true; }
};

} // namespace comms
