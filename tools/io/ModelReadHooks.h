/// What the model imports reach of the UV unwrapping built above them: the whole-model unwrap
/// and the in-place unwrap of each UV island. Installed at start-up; a null hook leaves the UVs.
#pragma once

class PolyMesh;

struct ModelReadHooks {
    /// `PerformFullUnwrap(mesh, smooth, aspect)`: one new UV set for the whole mesh, for a
    /// texture of the given height-to-width aspect.
    static inline void (*PerformFullUnwrap)(PolyMesh* mesh, bool smooth, float aspect) = nullptr;
    /// `Wrapper::CreateLSCM_clusters(mesh, flag)` on a `Wrapper` of the call's own: every
    /// overlapping UV set of the mesh unwrapped again island by island.
    static inline void (*CreateLSCM_clusters)(PolyMesh* mesh, bool flag) = nullptr;
};
