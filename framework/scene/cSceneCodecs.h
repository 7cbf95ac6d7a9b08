/// `comms::cSceneCodecs`, the start-up hook of the scene library: puts its clip codecs behind the
/// file service's built-in "cAnim" and "Md5Anim" entries, its OBJ model codec behind "Obj", and
/// its LWO mesh codec in the mesh registry's "Lwo" place, its FBX clip and camera decoders behind
/// the "Fbx" entries.
#pragma once

namespace comms {

class cSceneCodecs {
public:
    /// Installs the "cAnim", "Md5Anim" and "Fbx" clip codecs, the "Obj" model codec, the "Fbx"
    /// camera decoder and the "Lwo" mesh codec in their built-in places; calling it again
    /// changes nothing.
    static void InstallCodecs();
};

} // namespace comms
