/*
 * Feeds the faces of a paint mesh into the limit-stencil rings: FaceLoop lists a face's corners as
 * a closed loop, and AddPaintMeshRings turns neighbouring entries into edges and opposite corners
 * of quads into diagonals.
 */
#include "retopo/polysculpt/limit/PaintMeshRings.h"

#include "paint/mesh/PolyMesh.h"
#include "retopo/polysculpt/limit/LimitRings.h"

void FaceLoop(PolyMesh& mesh, unsigned face, std::vector<unsigned>& loop) {
    loop.clear();
    hash_context ctx;
    mesh.FaceVerts.start_scan(face, ctx);
    while (const unsigned* corner = mesh.FaceVerts.next(ctx)) loop.push_back(*corner);
}

void AddPaintMeshRings(PolyMesh& mesh, LimitRings& rings, bool otherFaces) {
    const auto position = [&](unsigned corner) { return static_cast<unsigned>(mesh.UVVerts[static_cast<int>(corner)].PosIndex); };
    const auto normal = [&](unsigned corner) { return static_cast<unsigned>(mesh.UVVerts[static_cast<int>(corner)].NormalIndex); };
    std::vector<unsigned> loop;
    for (int f = 0; f < mesh.Faces.NValues; ++f) {
        FaceLoop(mesh, static_cast<unsigned>(f), loop);
        // The loop repeats its first corner, so four corners make five entries and a triangle
        // makes four.
        const bool quad = loop.size() == 5;
        if (!quad && !otherFaces) continue;
        for (std::size_t i = 1; i < loop.size(); ++i) {
            DWORDS2 key{normal(loop[i - 1]), normal(loop[i])};
            key.sort();
            rings.AddEdge(position(loop[i - 1]), position(loop[i]), key);
        }
        if (!quad) continue;
        rings.AddDiagonal(position(loop[0]), position(loop[2]));
        rings.AddDiagonal(position(loop[1]), position(loop[3]));
    }
    // Comes after the last face, since an edge counts as open only when no further face can share
    // it.
    rings.SeparateOpenEdges();
}
