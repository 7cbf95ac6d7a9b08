/// `comms::cSceneCodecs`, the start-up hook of the scene library: puts its clip codecs behind the
/// file service's built-in "cAnim" and "Md5Anim" entries, its OBJ model codec behind "Obj", and
/// its LWO mesh codec in the mesh registry's "Lwo" place.
#pragma once

namespace comms {

class cSceneCodecs {
public:
    /// Installs the "cAnim" and "Md5Anim" clip codecs, the "Obj" model codec and the "Lwo" mesh
    /// codec in their built-in places; calling it again changes nothing.
    static void InstallCodecs();
};

} // namespace comms
