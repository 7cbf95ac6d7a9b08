/*
 * Delivers the points of a file one by one through a reader picked by the file's extension.
 * GetReader looks the reader up in the static list Codecs and opens it, after which the caller
 * repeats ReadPoint until it returns false. The dialog path fills the list first through
 * GetNumCodecs, while GetReader works with what is already registered. Readers are shared objects
 * owned by the registry: opening another file of the same extension reuses the same reader, and
 * callers must not delete it.
 */
#include "framework/meshes/PointCloud.h"

#include "framework/core/MeshCodecLists.h"
#include "framework/core/cStr.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "ui/widgets/FileDialogHooks.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

BasicCloud::BasicCloud() = default;

BasicCloud::~BasicCloud() { Stream.Clear(); }

bool BasicCloud::Open(const char* path) {
    Stream.ReadFromFile(path);
    return Stream.Valid();
}

bool BasicCloud::ReadPoint(comms::cVec3&) { return false; }

void BasicCloud::Close() { Stream.Clear(); }

int BasicCloud::GetProgress() {
    const long long size = Stream.Size();
    // An empty stream leaves here, which keeps the division below from having a zero divisor.
    if (size <= 0) return 0;
    return static_cast<int>((static_cast<double>(Stream.GetReadPos()) * 100.0 + 1.0) / static_cast<double>(size));
}

const char* BasicCloud::GetExt() { return ""; }

namespace {

// The registry owns its readers, each with its read buffer: they go when the program ends.
struct CloudReaderOwner {
    ~CloudReaderOwner() {
        for (int i = 0; i < BasicCloud::Codecs.Count(); ++i) delete BasicCloud::Codecs[i];
        BasicCloud::Codecs.Free();
    }
};

} // namespace

void BasicCloud::RegCloudReader(BasicCloud* reader) {
    // Made on the first registration, after the list, so it is destroyed before the list.
    static CloudReaderOwner owner;
    Codecs.Add(reader);
}

void BasicCloud::InitCloudCodecs() {
    // Any reader already in the list stops the filling, so a reader registered by hand beforehand
    // keeps the mesh-based ones out.
    if (Codecs.Count() != 0) return;
    const int count = ::GetCodecsNum();
    for (int i = 0; i < count; ++i) RegCloudReader(new MeshBasedCloud(::GetCodecExt(i)));
}

int BasicCloud::GetNumCodecs() {
    InitCloudCodecs();
    return Codecs.Count();
}

const char* BasicCloud::GetCodecExt(int i) { return i >= 0 && i < Codecs.Count() ? Codecs[i]->GetExt() : ""; }

BasicCloud* BasicCloud::GetCloudReader(const char* ext) {
    if (ext == nullptr) return nullptr;
    // The search does not fill the list itself; before InitCloudCodecs or a registration it finds
    // nothing and gives null.
    for (int i = 0; i < Codecs.Count(); ++i)
        if (strcasecmp(Codecs[i]->GetExt(), ext) == 0) return Codecs[i];
    return nullptr;
}

BasicCloud* BasicCloud::GetReader(const char* path) {
    if (path == nullptr) return nullptr;
    const comms::cStr ext = comms::cStr(path).GetFileExtension();
    BasicCloud* reader = GetCloudReader(ext.ToCharPtr());
    if (reader != nullptr) reader->Open(path);
    return reader;
}

BasicCloud* BasicCloud::GetReaderFromDialog() {
    constexpr size_t kTextSize = 512;
    std::string names, patterns;
    const int count = GetNumCodecs();
    for (int i = 0; i < count; ++i) {
        const std::string name = std::string(i > 0 ? "," : "") + GetCodecExt(i);
        const std::string pattern = std::string(i > 0 ? ";" : "") + "*." + GetCodecExt(i);
        // An entry that would bring the text to 512 characters or more is left out whole, so no
        // extension is cut in half. For "obj" and "ply" the results are "obj,ply" and
        // "*.obj;*.ply".
        if (names.size() + name.size() < kTextSize) names += name;
        if (patterns.size() + pattern.size() < kTextSize) patterns += pattern;
    }
    FileDialogRequest request;
    request.Filters.emplace_back(names, patterns);
    // Static, so the folder of the last dialog is still there as the starting value when the next
    // one opens.
    static char folder[kTextSize];
    if (FileDialogHooks::RememFolderState != nullptr)
        std::snprintf(folder, sizeof folder, "%s", FileDialogHooks::RememFolderState("CLOUDDIR", folder).c_str());
    std::string chosen;
    if (FileDialogHooks::ShowFileDialog == nullptr ||
        !FileDialogHooks::ShowFileDialog(request, folder, sizeof folder, true, chosen))
        return nullptr;
    return GetReader(chosen.c_str());
}

bool ObjCloud::ReadPoint(comms::cVec3& point) {
    if (!Stream.Valid()) return false;
    char line[513];
    for (;;) {
        // The line is examined before `more` is, because a last line without a line break comes
        // back with false and may still hold a vertex.
        const bool more = ReadLine(&Stream, line, 512);
        float x = 0.0f, y = 0.0f, z = 0.0f;
        // The blank after 'v' keeps "vn" and "vt" lines out; values after the third, as in "v 1 2
        // 3 0.5", are ignored.
        if (line[0] == 'v' && (line[1] == ' ' || line[1] == '\t') && std::sscanf(line + 2, "%f%f%f", &x, &y, &z) == 3) {
            point = comms::cVec3(x, y, z);
            return true;
        }
        if (!more) return false;
    }
}

MeshBasedCloud::MeshBasedCloud(const char* ext) {
    // Ext holds 7 characters and a zero; a longer extension is cut to fit.
    std::snprintf(Ext, sizeof Ext, "%s", ext != nullptr ? ext : "");
}

bool MeshBasedCloud::Open(const char* path) {
    NextPoint = 0;
    // The mesh of the previous Open is deleted before the pointer is overwritten, since this
    // reader owns it.
    Close();
    Mesh = comms::cMeshIO::LoadMesh(path);
    return Mesh != nullptr;
}

bool MeshBasedCloud::ReadPoint(comms::cVec3& point) {
    if (Mesh == nullptr || NextPoint >= Mesh->Positions.Count()) return false;
    point = Mesh->Positions[NextPoint++];
    return true;
}

void MeshBasedCloud::Close() {
    delete Mesh;
    // Clearing the pointer lets Close run again, as it does from Open and the destructor, and
    // makes ReadPoint return false.
    Mesh = nullptr;
}

int MeshBasedCloud::GetProgress() {
    if (Mesh == nullptr || Mesh->Positions.Count() == 0) return 0;
    return static_cast<int>((static_cast<double>(NextPoint) + 1.0) * 100.0 / Mesh->Positions.Count());
}

bool ReadLine(BinStream* stream, char* line, int max) {
    int length = 0;
    for (;;) {
        unsigned char c = 0;
        if (stream->Read(&c, 1) != 1 || c == 0) {
            line[length] = 0;
            return false;
        }
        if (c == '\r' || c == '\n') {
            // Skipping a break at the start drops blank lines and also the '\n' left over from a
            // "\r\n" pair.
            if (length == 0) continue;
            line[length] = 0;
            return true;
        }
        // With `max` 3, "abcdefg" gives "abc" and then "efg"; the 'd' that found the line full is
        // lost.
        if (length >= max) {
            line[length] = 0;
            return true;
        }
        line[length++] = static_cast<char>(c);
    }
}
