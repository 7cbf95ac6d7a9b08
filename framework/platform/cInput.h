/// `comms::cInput`, the framework's input state. Only what the clock needs is here so far: the
/// controllers' vibrations, stopped whenever the application pauses.
#pragma once

namespace comms {

class cInput {
public:
    /// Stops every controller vibration; no controller vibrates on this platform.
    static void StopVibrations();
};

} // namespace comms
