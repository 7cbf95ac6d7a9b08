/// `comms::cMeshIO`: the registry of mesh codecs by file extension, through which every mesh
/// file is loaded and saved, with the optional Y/Z axis rotation of every mesh passing through.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"

namespace comms {

class cMeshCodec;
class cMeshConatainer;

class cMeshIO {
public:
    struct CodecEntry {
        cStr Extension;  // without the dot, as registered
        cMeshCodec* Codec = nullptr;
    };

    /// Registers the five codecs "Obj", "Lwo", "Fbx", "Stl", "Ply" on the first call; the "Lwo"
    /// place stays empty until its codec is put there with `SetBuiltInCodec`.
    static void Init();
    /// Appends a codec; false when the extension (any letter case) is registered already.
    static bool AddCodec(const char* extension, cMeshCodec* codec);
    /// Puts a codec in the place of a registered extension (one of a higher library); false
    /// when no such extension is registered.
    static bool SetBuiltInCodec(const char* extension, cMeshCodec* codec);
    /// A new container from the file (owned by the caller), or null with a warning.
    static cMeshConatainer* LoadMesh(const char* path);
    /// Writes the mesh with the codec of the path's extension; false with a warning naming the
    /// path when there is no codec or the file could not be written. The mesh is left as it was.
    static bool SaveMesh(cMeshConatainer& mesh, const char* path);
    /// Rotates positions and normals: (x, y, z) becomes (y, z, x), or with `toFile` (z, x, y).
    static void SwapYZ(cMeshConatainer* mesh, bool toFile);

    // The codec listing of the file dialogs; out-of-range indices give "" and false.
    static int GetCodecsNum();
    static const char* GetCodecExt(int i);
    static bool CodecCanDecode(int i);
    static bool CodecCanEncode(int i);

    /// The codec registered for the extension (any letter case), or null.
    static cMeshCodec* FindCodec(const char* extension);

    static inline cList<CodecEntry> m_MeshCodecs;
    static inline bool m_SwapYZ = false;
};

} // namespace comms
