/// `comms::cCodecCamera`, the camera codec of the framework's own "cCamera" files: a frame
/// rate and named camera paths of key frames (position, orientation, field of view).
#pragma once

#include "framework/platform/cIO.h"

namespace comms {

class cCodecCamera : public cIO::CameraCodec {
public:
    bool Encodes() const override { return true; }
    /// Clears the camera and reads it; a damaged file leaves it cleared.
    bool Decode(const cFile& file, cCamera* camera) override;
    /// Appends the camera at the file's position; false when a write fails.
    bool Encode(const cCamera& camera, cFile* file) override;
};

/// The reader proper, from the file's position: true when the whole camera was read.
bool cCodecCameraDecode(const cFile& file, cCamera* camera);

} // namespace comms
