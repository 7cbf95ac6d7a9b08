/*
 * Keeps the list of mesh codecs and routes loading and saving through it by file extension. The
 * public functions that use the list call Init first, so the built-in codecs are there whichever
 * one a program calls first. LoadMesh decodes, checks the corner positions, fills in texture names
 * and then rotates the axes if asked; SaveMesh rotates the caller's mesh in place, encodes it and
 * rotates it back. The codec list and the m_SwapYZ switch are static and shared by all callers.
 */
#include "framework/meshes/cMeshIO.h"

#include "framework/meshes/cData.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshFbx.h"
#include "framework/meshes/cMeshObj.h"
#include "framework/meshes/cMeshPly.h"
#include "framework/meshes/cMeshStl.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"

#include <strings.h>

namespace comms {

namespace {

// Compares without regard to letter case and returns the first match. It does not call Init
// itself, so callers must have done that.
int FindEntry(const char* extension) {
    for (int i = 0; i < cMeshIO::m_MeshCodecs.Count(); ++i)
        if (cStr::CompareNoCase(cMeshIO::m_MeshCodecs[i].Extension.ToCharPtr(), extension) == 0) return i;
    return -1;
}

// The program's own stamp and preset meshes are stored in the program's axes and are never
// rotated.
bool AllowsSwapYZ(const char* path) {
    return strcasestr(path, "VoxStamps") == nullptr && strcasestr(path, "ToolsPresets") == nullptr;
}

// Registered texture names are the material names when a decoder gave none.
void FillTextureNames(cMeshConatainer& mesh) {
    // A mesh that brought its own texture names keeps both them and the texture numbers in its
    // polygon heads.
    if (mesh.TextureNames.Count() > 0) return;
    for (int i = 0; i < mesh.Materials.Count(); ++i) mesh.TextureNames.Add(mesh.Materials[i].Name);
    // Steps from head to head over the corner entries; a count of zero or less moves on by one.
    for (int i = 0; i < mesh.Raw.Count(); i += (mesh.Raw[i][0] > 0 ? mesh.Raw[i][0] : 0) + 1) {
        const int material = cMeshConatainer::MaterialOf(mesh.Raw[i][1]);
        // Texture names were just copied in material order, so the material number is also the
        // texture number: material 3 becomes 3 + 3 * 65536 = 196611.
        mesh.Raw[i][1] = material | (material << 16);
    }
}

} // namespace

void cMeshIO::Init() {
    static bool Inited = false;
    if (Inited) return;
    // Set before the codecs are added, because AddCodec calls Init again; set afterwards, the two
    // would call each other without end.
    Inited = true;
    // The codecs live for the whole run.
    static cMeshObj obj;
    static cMeshFbx fbx;
    static cMeshStl stl;
    static cMeshPly ply;
    AddCodec("Obj", &obj);
    // The null entry fixes the place in the listing and lets SetBuiltInCodec find the extension.
    // Until a codec is put there, loading or saving such a file ends with the "No codec" warning.
    AddCodec("Lwo", nullptr);
    AddCodec("Fbx", &fbx);
    AddCodec("Stl", &stl);
    AddCodec("Ply", &ply);
}

bool cMeshIO::AddCodec(const char* extension, cMeshCodec* codec) {
    Init();
    if (extension == nullptr || FindEntry(extension) >= 0) return false;
    CodecEntry entry;
    entry.Extension = extension;
    entry.Codec = codec;
    if (m_MeshCodecs.Add(entry) < 0) return false;
    cLog::Message("cMeshIO::AddCodec(): Added \"%s\" mesh codec.", extension);
    return true;
}

// Replaces only the codec; the entry keeps its place and the spelling of its extension. A null
// codec is accepted and empties the place.
bool cMeshIO::SetBuiltInCodec(const char* extension, cMeshCodec* codec) {
    Init();
    const int i = extension != nullptr ? FindEntry(extension) : -1;
    if (i < 0) return false;
    m_MeshCodecs[i].Codec = codec;
    return true;
}

cMeshCodec* cMeshIO::FindCodec(const char* extension) {
    Init();
    const int i = FindEntry(extension);
    // Null means either an unknown extension or a registered one whose place is empty; callers
    // treat both alike.
    return i >= 0 ? m_MeshCodecs[i].Codec : nullptr;
}

cMeshConatainer* cMeshIO::LoadMesh(const char* path) {
    Init();
    if (path == nullptr) {
        cLog::Warning("cMeshIO::LoadMesh(): File name is NULL.");
        return nullptr;
    }
    const cStr absolute = cIO::EnsureAbsolutePath(path);
    const char* name = absolute.ToCharPtr();
    const cStr extension = absolute.GetFileExtension();
    if (extension.IsEmpty()) {
        cLog::Warning("cMeshIO::LoadMesh(): File name \"%s\" has no extension.", name);
        return nullptr;
    }
    cData data;
    data.SetFilePn(name, false);
    if (data.Size() == 0) {
        cLog::Warning("cMeshIO::LoadMesh(): Can't open file \"%s\".", name);
        return nullptr;
    }
    if (static_cast<int>(data.Size()) <= 0) {
        cLog::Warning("cMeshIO::LoadMesh(): File \"%s\" is empty.", name);
        return nullptr;
    }
    cLog::Message("cMeshIO::LoadMesh(): Loaded mesh file \"%s\".", name);
    cMeshCodec* codec = FindCodec(extension.ToCharPtr());
    if (codec == nullptr || !codec->CanDecode()) {
        cLog::Warning("cMeshIO::LoadMesh(): No codec for mesh file \"%s\".", name);
        return nullptr;
    }
    cMeshConatainer* mesh = codec->Decode(data);
    // A codec that refuses a file returns null, which is passed on without a further message here.
    if (mesh == nullptr) return nullptr;
    // Every caller walks the corners' positions (normals, voxelizing, previews): a file whose
    // polygons name positions it does not hold is damaged and loads nothing.
    if (!mesh->CornerPositionsKnown()) {
        cLog::Warning("cMeshIO::LoadMesh(): Index out of range in \"%s\".", name);
        // Until it is returned, the container belongs to this function.
        delete mesh;
        return nullptr;
    }
    // Comes after the check above and before the rotation, which touches only positions and
    // normals.
    FillTextureNames(*mesh);
    if (m_SwapYZ && AllowsSwapYZ(path)) SwapYZ(mesh, false);
    return mesh;
}

bool cMeshIO::SaveMesh(cMeshConatainer& mesh, const char* path) {
    Init();
    if (path == nullptr) {
        cLog::Warning("cMeshIO::SaveMesh(): File name is NULL.");
        return false;
    }
    if (cStr(path).GetFileExtension().IsEmpty()) {
        cLog::Warning("cMeshIO::SaveMesh(): File name \"%s\" has no extension.", path);
        return false;
    }
    // A codec that cannot write would leave an empty file reported as saved.
    cMeshCodec* codec = FindCodec(cStr(path).GetFileExtension().ToCharPtr());
    // Checked before the stream is given its path.
    if (codec == nullptr || !codec->CanEncode()) {
        cLog::Warning("cMeshIO::SaveMesh(): No codec for mesh file \"%s\".", path);
        return false;
    }
    // The caller's own mesh is rotated, not a copy, so it must not be used elsewhere while it is
    // being saved.
    if (m_SwapYZ) SwapYZ(&mesh, true);
    cData data;
    data.SetFilePn(path, true);
    codec->Encode(mesh, &data);
    // Undone before the result of the write is known, so a failed save gives the mesh back
    // unrotated as well.
    if (m_SwapYZ) SwapYZ(&mesh, false);
    if (!data.Finish()) {
        cLog::Warning("cMeshIO::SaveMesh(): Can't write file \"%s\".", path);
        return false;
    }
    return true;
}

void cMeshIO::SwapYZ(cMeshConatainer* mesh, bool toFile) {
    if (mesh == nullptr) return;
    auto rotate = [toFile](cList<cVec3>& list) {
        for (int i = 0; i < list.Count(); ++i) {
            const cVec3 v = list[i];
            // The two directions undo each other: (1, 2, 3) goes to the file as (3, 1, 2) and
            // comes back as (1, 2, 3). Shifting the axes in a cycle is a pure rotation and mirrors
            // nothing, so the corner order of the polygons can stay.
            list[i] = toFile ? cVec3(v.z, v.x, v.y) : cVec3(v.y, v.z, v.x);
        }
    };
    rotate(mesh->Positions);
    rotate(mesh->Normals);
}

int cMeshIO::GetCodecsNum() {
    Init();
    return m_MeshCodecs.Count();
}

const char* cMeshIO::GetCodecExt(int i) {
    Init();
    return i >= 0 && i < m_MeshCodecs.Count() ? m_MeshCodecs[i].Extension.ToCharPtr() : "";
}

bool cMeshIO::CodecCanDecode(int i) {
    Init();
    // An entry may hold a null codec, as "Lwo" does at first; it is listed but reported as unable
    // to decode.
    return i >= 0 && i < m_MeshCodecs.Count() && m_MeshCodecs[i].Codec != nullptr && m_MeshCodecs[i].Codec->CanDecode();
}

bool cMeshIO::CodecCanEncode(int i) {
    Init();
    return i >= 0 && i < m_MeshCodecs.Count() && m_MeshCodecs[i].Codec != nullptr && m_MeshCodecs[i].Codec->CanEncode();
}

} // namespace comms
