/// `comms::cCodecModel`, the codec of the framework's own binary model file ("cModel"):
/// skeleton, static or skinned meshes with 16-bit fixed-point unit vectors, and bounds.
#pragma once

#include "framework/meshes/cModel.h"
#include "framework/platform/cIO.h"

namespace comms {

class cFile;

class cCodecModel : public cIO::ModelCodec {
public:
    bool Encodes() const override { return true; }
    /// Reads at the file's position; false, with the model cleared, on a damaged file.
    bool Decode(const cFile& file, cModel* model) override;
    /// Appends the model at the file's position; false, with nothing written, for a model the
    /// format cannot hold (more than 32767 joints or meshes or bytes in a name, a name with a
    /// zero byte, a mesh over 65536 vertices, an index outside its vertices, a joint index
    /// outside 0 .. 255).
    bool Encode(const cModel& model, cFile* file) override;
};

/// The reader proper: false on the first field that is missing or out of range.
bool cCodecModelDecode(const cFile& file, cModel* model);

} // namespace comms
