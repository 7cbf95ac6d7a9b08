/// `WalkComponents`: the connected components of a half-edge mesh's faces, faces being
/// neighbours across twin half-edges. Component c holds the lowest-numbered face not in an
/// earlier one; its faces are visited breadth first from there.
#pragma once

#include "MC/surface/HalfEdgeMesh.h"

#include <vector>

/// Calls perFace(face number) for each face of a component in queue order, then
/// perComponent(the component's faces in that order), component after component.
template <class PerFace, class PerComponent>
void WalkComponents(HalfEdgeMesh& mesh, PerFace perFace, PerComponent perComponent) {
    const int count = mesh.faces.NValues;
    std::vector<char> visited(static_cast<std::size_t>(count), 0);
    std::vector<int> queue;
    // The next unvisited face never lies below the previous component's first face.
    int first = 0;
    for (;;) {
        while (first < count && visited[static_cast<std::size_t>(first)]) ++first;
        if (first == count) return;
        visited[static_cast<std::size_t>(first)] = 1;
        queue.assign(1, first);
        for (std::size_t q = 0; q < queue.size(); ++q) {
            const int f = queue[q];
            perFace(f);
            const heEdge* e = mesh.faces[f].edge;
            for (int k = 0; k < 3 && e != nullptr; ++k, e = e->next) {
                const heEdge* t = e->twin;
                if (t == nullptr || t->face == nullptr) continue;
                char& seen = visited[static_cast<std::size_t>(t->face->index)];
                if (seen) continue;
                seen = 1;
                queue.push_back(t->face->index);
            }
        }
        perComponent(queue);
    }
}

/// The three corner vertices of face f in half-edge order (null for a removed face).
inline void FaceVertices(HalfEdgeMesh& mesh, int f, heVertex* (&out)[3]) {
    const heEdge* e = mesh.faces[f].edge;
    for (int k = 0; k < 3; ++k, e = e != nullptr ? e->next : nullptr) out[k] = e != nullptr ? e->vertex : nullptr;
}
