/// `comms::cDeviceIds`, a drawing operation's cache of the shader, constant, sampler and state
/// ids it looks up by name: resolved once, and again only when a new render device is installed.
#pragma once

#include "framework/render/cRender.h"

namespace comms {

struct cDeviceIds {
    int Generation = -1;
    /// True once per device: the caller then looks its ids up again.
    bool NeedLookup() {
        if (Generation == cRender::GetDeviceGeneration()) return false;
        Generation = cRender::GetDeviceGeneration();
        return true;
    }
};

} // namespace comms
