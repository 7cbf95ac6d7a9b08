/// `Wrapper`: the packing object that lays UV islands out without overlaps; a caller makes one
/// for a call and drops it after.
#pragma once

class PolyMesh;

class Wrapper {
public:
    /// Unwraps again, island by island, every UV set of `mesh` whose islands overlap, writing
    /// the new UVs into the mesh (the flag is not used).
    void CreateLSCM_clusters(PolyMesh* mesh, bool flag);
};
