/// The preset mesh library: every mesh file under "ToolsPresets/" that a shape or a handle part
/// draws or merges is read once, given a render mesh, and kept for the run under the path
/// exactly as it was asked for.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/_str.h"

class StaticMesh;
namespace comms {
class cMeshConatainer;
}

/// One loaded preset: the text is the path as asked; both meshes are owned and null when the
/// file could not be read (a failure is kept, so the file is not read again).
class PrimLibEntry : public _str {
public:
    StaticMesh* RenderMesh = nullptr;
    comms::cMeshConatainer* Mesh = nullptr;
    /// The render mesh is flat-shaded (made again so for a new device).
    bool Flat = false;

    explicit PrimLibEntry(const char* path) : _str(path) {}
    ~PrimLibEntry() override;
    PrimLibEntry(const PrimLibEntry&) = delete;
    PrimLibEntry& operator=(const PrimLibEntry&) = delete;
};

extern DynArray<PrimLibEntry*, 16> PrimLib;

/// The entry of `path`, read on first use with a flat-shaded (`flat`) or smooth render mesh;
/// never null for a non-null path. Two spellings of one file are two entries. After the device
/// was made again, every entry first gets its render mesh anew.
PrimLibEntry* GetPrim(const char* path, bool flat);
/// Deletes every entry with its meshes and empties the library.
void FreeMeshLib();
