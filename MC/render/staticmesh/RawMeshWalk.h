/// The walk over a container's polygon stream and the index writer shared by the render meshes
/// made from containers.
#pragma once

#include "framework/meshes/cMeshConatainer.h"

#include <vector>

class StaticMesh;

namespace rawmesh {

/// Calls f(at, corners) for every polygon head at stream position `at`, in stream order. A head
/// with a negative corner count, or whose corners run past the stream, ends the walk.
template <class F>
void ForEachPolygon(const comms::cMeshConatainer& mesh, F f) {
    const int length = mesh.Raw.Count();
    for (int at = 0; at < length;) {
        const int corners = mesh.Raw[at][0];
        if (corners < 0 || corners >= length - at) return;
        f(at, corners);
        at += corners + 1;
    }
}

/// True when the polygon at `at` has three corners or more and the `slot`-th index of each corner
/// lies in 0..limit-1.
bool CornersIn(const comms::cMeshConatainer& mesh, int at, int corners, int slot, int limit);

/// Per object: its name contains "_negative" (case-sensitive, anywhere).
std::vector<bool> NegativeGroups(const comms::cMeshConatainer& mesh);
/// Whether the polygon at `at` belongs to a negative object.
bool IsNegative(const comms::cMeshConatainer& mesh, const std::vector<bool>& negative, int at);

/// Sizes a new mesh for `vertices` and `triangles`, with the index array of the width the
/// vertex count asks for, and writes its fan indices.
class MeshWriter {
public:
    MeshWriter(int vertices, int triangles, int format);
    StaticMesh* Mesh() const { return mesh_; }
    unsigned char* Vertices() const { return vertices_; }
    /// The fan (c0, c(i-1), ci) of `count` corners whose vertex numbers corner(k) gives.
    template <class Corner>
    void Fan(int count, Corner corner) {
        for (int k = 2; k < count; ++k) {
            Index(corner(0));
            Index(corner(k - 1));
            Index(corner(k));
        }
    }
    /// Sets the counts and the shader asked for at the mesh's first use (null: none) and moves the
    /// arrays into renderer buffers.
    StaticMesh* Finish(const char* shader);

private:
    void Index(int value);
    StaticMesh* mesh_;
    unsigned char* vertices_;
    unsigned short* i16_ = nullptr;
    unsigned int* i32_ = nullptr;
    int vertexCount_;
    int written_ = 0;
};

} // namespace rawmesh
