// The ".hide" file: writing the visible flags, and reading a file whole, its length and face
// count checked before anything is taken from it.
#include "paint/tools/HideFile.h"

#include "ClassEngine/reflection/BinStream.h"
#include "framework/core/RecordBytes.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/UndoMaster.h"

namespace {

// Converts between the mesh's visible flags and a tagged byte layout in three separate steps.
// Parsing fills only a vector, so a refused file cannot touch the mesh; applying the flags is a
// later call. A mesh of 3 faces makes a file of 11 bytes.
constexpr unsigned kTag = UndoMaster::Tag("HIDE");

// Returns false in every case, so a failed check can set the reason and leave in one statement.
bool Refuse(std::string& why, std::string text) {
    why = std::move(text);
    return false;
}

} // namespace

void WriteHideFile(const PolyMesh& mesh, BinStream& out) {
    out.WriteDWORD(kTag);
    out.WriteDWORD(unsigned(mesh.Faces.NValues));
    for (int i = 0; i < mesh.Faces.NValues; ++i) out.WriteBYTE(mesh.Faces[i].Visible ? 1 : 0);
}

bool ParseHideFile(const unsigned char* data, size_t size, int faces, std::vector<unsigned char>& flags,
                   std::string& why) {
    // Cleared before the first check, so a refused file leaves no flags from an earlier call.
    flags.clear();
    if (size < 8) return Refuse(why, "the file is cut short");
    if (comms::RecordWord(data) != kTag) return Refuse(why, "not a hide file");
    const unsigned count = comms::RecordWord(data + 4);
    // Compared in 64 bits: a header count of 4294967295 plus 8 would wrap to 7 in 32 bits.
    if ((unsigned long long)size != (unsigned long long)HideFileSize(count))
        return Refuse(why, "it holds " + std::to_string(size - 8) + " face flags, its header says " +
                               std::to_string(count));
    // The sign is tested first, since -1 cast to unsigned would equal a count of 4294967295.
    if (faces < 0 || count != unsigned(faces))
        return Refuse(why, "it was made for a mesh of " + std::to_string(count) + " faces, this one has " +
                               std::to_string(faces));
    flags.resize(count);
    for (unsigned i = 0; i < count; ++i) flags[i] = data[8 + i] != 0 ? 1 : 0;
    why.clear();
    return true;
}

void ApplyHideFlags(const std::vector<unsigned char>& flags) {
    // If the sizes differ, the surplus flags are ignored and the surplus faces keep their state.
    const int n = std::min(int(flags.size()), PMS.Faces.NValues);
    for (int i = 0; i < n; ++i) {
        OneFace& f = PMS.Faces[i];
        const bool shown = flags[size_t(i)] != 0;
        if (f.Visible == shown) continue;
        f.Visible = shown;
        PMS.InvalidateFaceGeometry(unsigned(i), true, true);
    }
    PMS.CreateMeshes();
}
