/// `MeshInCell`: the render mesh of one spatial block and one render target, with the source of
/// every vertex so that it can be refreshed in place. Owned by the paint mesh's `CellMeshes`.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/render/BaseMesh.h"

class MeshInCell {
public:
    StaticMesh Mesh;
    /// Built or refreshed; cleared when a face of the block changes geometry.
    bool Valid = true;
    /// Set together with clearing `Valid`: the mesh is rebuilt, not refreshed.
    bool Changed = false;
    /// The drawing pass (0, 1 or 2) that draws it.
    int Pass = 0;
    /// Index of the render target of its faces, or -2.
    int RenderTarget = -2;
    /// Per vertex: a corner record index, 0x80000000 + face (a face's centre), 0xC0000000 +
    /// edge record (a vertex on an edge), or -1 (not refreshed).
    DynArray<int, 15> Sources;
    /// The vertex bytes as last uploaded: the renderer keeps no copy, and a refresh rewrites
    /// only the vertices that have a source.
    DynArray<unsigned char, 15> VertexBytes;

    /// A face of the block changed geometry: the mesh is rebuilt when rebuilding is allowed.
    void Invalidate() {
        Valid = false;
        Changed = true;
    }

    /// The source kinds of `Sources`.
    static constexpr unsigned kFaceCentre = 0x80000000u;
    static constexpr unsigned kEdgePoint = 0xC0000000u;
};
