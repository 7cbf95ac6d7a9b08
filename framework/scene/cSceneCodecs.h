/// `comms::cSceneCodecs`, the start-up hook of the scene library: puts its clip codec behind the
/// file service's built-in "cAnim" entry.
#pragma once

namespace comms {

class cSceneCodecs {
public:
    /// Installs the "cAnim" clip codec in its built-in place; calling it again changes nothing.
    static void InstallCodecs();
};

} // namespace comms
