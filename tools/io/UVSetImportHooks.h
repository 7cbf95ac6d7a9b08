/// What the UV set import reaches of the retopology mesh and the UV tools built above it: a
/// retopology mesh made from the imported model, which carries the layout over to the scene
/// mesh, and the UV preview. Installed at start-up; while null no layout is carried over.
#pragma once

#include <vector>

class PolyMesh;

/// One texture coordinate of a corner as the retopology mesh takes it (16 bytes).
struct RetopoUVRecord {
    int PosIndex;
    /// Not set by the import; the retopology mesh gives it its meaning.
    int Spare;
    float u, v;
};
static_assert(sizeof(RetopoUVRecord) == 16, "coordinate records are 16 bytes");

struct UVSetImportHooks {
    /// `ClusteredMesh::CreateFromPMS(mesh, false)` on a new retopology mesh, returned as a handle.
    static inline void* (*CreateRetopoMesh)(PolyMesh* mesh) = nullptr;
    /// Appends the two coordinate lists (base, current) and the face-to-corner entries (face,
    /// corner) to the retopology mesh, then `ClusteredMesh::ApplyUVSet(false, true, true)`:
    /// true when it applied the layout to the scene mesh.
    static inline bool (*ApplyUVSet)(void* retopo, const std::vector<RetopoUVRecord>& base,
                                     const std::vector<RetopoUVRecord>& current,
                                     const std::vector<std::pair<unsigned, unsigned>>& faceCorners) = nullptr;
    static inline void (*FreeRetopoMesh)(void* retopo) = nullptr;
    /// `ClearUVPreview()`.
    static inline void (*ClearUVPreview)() = nullptr;
};
