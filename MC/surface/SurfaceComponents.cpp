// Connected components of a context's surface: numbering them per vertex, and keeping the largest.
#include "MC/surface/ComponentWalk.h"
#include "MC/surface/TriangulationContext.h"

#include <vector>

// Numbers components from 0 in the order they are walked, relying on the walk to report a
// component's faces before its end. Vertices of no walked face keep -1, and a vertex touched by
// two components keeps the later number.
void TriangulationContext::SetupClusters() {
    HalfEdgeMesh mesh;
    mesh.CreateFromTC(this);
    VertCluster.Clear();
    if (Verts.NValues > 0) VertCluster.Add(-1, Verts.NValues);
    int c = 0;
    WalkComponents(
        mesh,
        [&](int f) {
            heVertex* v[3];
            FaceVertices(mesh, f, v);
            for (heVertex* x : v)
                if (x != nullptr) VertCluster[static_cast<int>(x->index)] = c;
        },
        [&](const std::vector<int>&) { ++c; });
}

void TriangulationContext::ExtractMostPart() {
    HalfEdgeMesh mesh;
    mesh.CreateFromTC(this);
    const int faceCount = mesh.faces.NValues;
    std::vector<int> component(static_cast<std::size_t>(faceCount), -1);
    std::vector<int> sizes;
    WalkComponents(
        mesh, [&](int f) { component[static_cast<std::size_t>(f)] = static_cast<int>(sizes.size()); },
        [&](const std::vector<int>& faces) { sizes.push_back(static_cast<int>(faces.size())); });
    // With a single component nothing is compacted, so unused vertices stay as well.
    if (sizes.size() <= 1) return;
    int kept = 0;
    // The strict comparison lets the earlier component win a tie.
    for (int c = 1; c < static_cast<int>(sizes.size()); ++c)
        if (sizes[static_cast<std::size_t>(c)] > sizes[static_cast<std::size_t>(kept)]) kept = c;
    // A triangle naming no vertex of the list was never part of the mesh.
    const auto keep = [&](int t) {
        if (component[static_cast<std::size_t>(t)] != kept) return false;
        for (int k = 0; k < 3; ++k)
            if (Faces[3 * t + k] < 0 || Faces[3 * t + k] >= Verts.NValues) return false;
        return true;
    };
    // Holds -1 for a dropped vertex, then 0 as a mark for a used one, then its new index: if 1, 3
    // and 4 of five are used, they become 0, 1 and 2.
    std::vector<int> number(static_cast<std::size_t>(Verts.NValues), -1);
    for (int t = 0; t < faceCount; ++t) {
        if (!keep(t)) continue;
        for (int k = 0; k < 3; ++k) number[static_cast<std::size_t>(Faces[3 * t + k])] = 0;
    }
    int next = 0;
    for (int i = 0; i < Verts.NValues; ++i) {
        if (number[static_cast<std::size_t>(i)] < 0) continue;
        number[static_cast<std::size_t>(i)] = next;
        Verts[next++] = Verts[i];
    }
    int written = 0;
    // Compacting in place works because the write position never passes the triangle being read,
    // so keep still sees old indices.
    for (int t = 0; t < faceCount; ++t) {
        if (!keep(t)) continue;
        for (int k = 0; k < 3; ++k) Faces[written++] = number[static_cast<std::size_t>(Faces[3 * t + k])];
    }
    Faces.NValues = written;
    Verts.NValues = next;
}
