/// `comms::cSceneCodecs`, the start-up hook of the scene library: puts its clip codec behind the
/// file service's built-in "cAnim" entry and its LWO mesh codec in the mesh registry's "Lwo" place.
#pragma once

namespace comms {

class cSceneCodecs {
public:
    /// Installs the "cAnim" clip codec and the "Lwo" mesh codec in their built-in places; calling it again changes nothing.
    static void InstallCodecs();
};

} // namespace comms
