// The fillers of the whole-surface triangulation: from the cell meshes (vertices shared by
// lattice edge, or by the global numbering of a built adjacency structure) and from the blocks.
#include "MC/surface/MCVertexFields.h"
#include "MC/surface/MarchingCubesTables.h"
#include "MC/surface/TriangulationContext.h"
#include "MC/volume/CellMeshLink.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"

#include <vector>

namespace {

// Cube faces of each cube edge: bit 0 x = 0, 1 y = 0, 2 z = 0, 3 x = 1, 4 y = 1, 5 z = 1.
constexpr int a2iEdgesOnFaceFlag[12] = {6, 12, 20, 5, 34, 40, 48, 33, 3, 10, 24, 17};

// Unpacks x + 9 * y + 81 * z + 729 * axis and shifts it by the cell: key 1082 is (2, 3, 4) on axis
// 1, which in cell (1, 0, -1) is the edge at (10, 3, -4). Local x = 8 of one cell and x = 0 of the
// next give the same edge, and that is what welds neighbours.
cube_EDGE EdgeOfKey(unsigned key, int cx, int cy, int cz) {
    return cube_EDGE{static_cast<short>(key % 9 + 8 * cx), static_cast<short>((key / 9) % 9 + 8 * cy),
                     static_cast<short>((key / 81) % 9 + 8 * cz), static_cast<short>(key / 729)};
}

// A global index of the adjacency build as a key: its low and high 16 bits, z and axis 0.
cube_EDGE EdgeOfGlobal(int global) {
    // Bit 31 is dropped and the rest split in two: 70000 becomes 4464 in x and 1 in y, as 65536 +
    // 4464 = 70000.
    const unsigned g = static_cast<unsigned>(global) & 0x7FFFFFFFu;
    return cube_EDGE{static_cast<short>(g & 0xFFFF), static_cast<short>(g >> 16), 0, 0};
}

comms::cVec3 Transformed(comms::cVec3 p, const comms::cMat4& m) {
    p.TransformCoordinate(m);
    return p;
}

// Runs marching cubes over the samples of one cell. Vertices are shared through ctx->EdgeVerts, so
// those of cells added earlier to the same context are reused. Cells without a surface or samples,
// and blocks with fewer than two samples a side, add nothing.
void AddBlockTriangulation(VolumeObject& v, int x, int y, int z, const VolumeCell* cell, TriangulationContext* ctx,
                           const comms::cMat4& m, bool facePlanes) {
    if (cell == nullptr || !cell->HasSurface() || cell->FilledVox() == nullptr) return;
    const unsigned short* block = cell->FilledVox();
    const int s = cell->Edge;
    if (s - 1 < 1 || s > kCellEdge) return;
    const int cxyz[3] = {x, y, z};
    int sign[3];
    // A mirroring matrix and each axis walked backwards flip the winding once. Two flips cancel
    // out, so only the parity counts below.
    int mirrorings = CheckInv(m) ? 1 : 0;
    for (int a = 0; a < 3; ++a) {
        sign[a] = cxyz[a] < 0 ? -1 : 1;
        if (sign[a] < 0) ++mirrorings;
    }
    VOCellCash cache;
    for (int wz = 0; wz < s - 1; ++wz)
        for (int wy = 0; wy < s - 1; ++wy)
            for (int wx = 0; wx < s - 1; ++wx) {
                const int walk[3] = {wx, wy, wz};
                int corner[8][3];
                float density[8];
                int mcCase = 0;
                for (int n = 0; n < 8; ++n) {
                    bool onLast = false;
                    for (int a = 0; a < 3; ++a) {
                        const int b = walk[a] + a2fVertexOffset[n][a];
                        // On an axis with a negative cell coordinate the cube is mirrored: with s
                        // = 9, walk 0 puts its corners at samples 8 and 7.
                        corner[n][a] = sign[a] < 0 ? (s - 1) - b : b;
                        onLast |= corner[n][a] == v.CellSize;
                    }
                    const int gx = corner[n][0] + v.CellSize * x, gy = corner[n][1] + v.CellSize * y,
                              gz = corner[n][2] + v.CellSize * z;
                    // Corners at CellSize are read from the volume by global position, the others
                    // straight from the block.
                    density[n] = onLast ? v.GetPreciseValue(gx, gy, gz, &cache)
                                        : block[corner[n][0] + s * (corner[n][1] + s * corner[n][2])];
                    if (density[n] < kSurfaceDensity) mcCase |= 1 << n;
                }
                const int mask = aiCubeEdgeFlags[mcCase];
                if (mask == 0) continue;
                int edgeVert[12];
                for (int e = 0; e < 12; ++e) {
                    if (!(mask & (1 << e))) continue;
                    const int c1 = a2iEdgeConnection[e][0], c2 = a2iEdgeConnection[e][1];
                    short key[4] = {0, 0, 0, 0};
                    for (int a = 0; a < 3; ++a) {
                        const int g1 = corner[c1][a] + v.CellSize * cxyz[a], g2 = corner[c2][a] + v.CellSize * cxyz[a];
                        // Taking the lower end makes the key independent of the walking direction
                        // and the cell: ends (8, 3, 4) and (9, 3, 4) give (8, 3, 4) with axis 0 in
                        // either order.
                        key[a] = static_cast<short>(g1 < g2 ? g1 : g2);
                        if (g1 != g2) key[3] = static_cast<short>(a);
                    }
                    const cube_EDGE edge{key[0], key[1], key[2], key[3]};
                    if (unsigned* found = ctx->EdgeVerts[edge]) {
                        edgeVert[e] = static_cast<int>(*found);
                        continue;
                    }
                    const float d1 = density[c1] - 32768.0f, d2 = density[c2] - 32768.0f;
                    float p[3];
                    for (int a = 0; a < 3; ++a) {
                        const float o1 = static_cast<float>(a2fVertexOffset[c1][a]);
                        const float o2 = static_cast<float>(a2fVertexOffset[c2][a]);
                        // Linear crossing between the two ends: d1 = -100 and d2 = 300 over
                        // offsets 0 and 1 give 100 / 400 = 0.25. The divisor is not zero, as the
                        // mask holds only edges whose ends lie on different sides of the surface
                        // density.
                        float u = walk[a] + (o1 == o2 ? o1 : (o1 * d2 - o2 * d1) / (d2 - d1));
                        if (sign[a] < 0) u = (s - 1) - u;
                        p[a] = u + static_cast<float>(v.CellSize * cxyz[a]);
                    }
                    edgeVert[e] = ctx->Verts.Add(Transformed(comms::cVec3(p[0], p[1], p[2]), m));
                    ctx->EdgeVerts.add(edge, static_cast<unsigned>(edgeVert[e]));
                }
                const int* row = a2iTriangleConnectionTable[mcCase];
                int len = 0;
                while (len < 16 && row[len] >= 0) ++len;
                for (int t = 0; t + 2 < len; t += 3) {
                    int edges[3];
                    // An odd count reads the whole row backwards, which reverses each triangle:
                    // with six entries the first takes 5, 4, 3 and the second 2, 1, 0.
                    for (int k = 0; k < 3; ++k) edges[k] = mirrorings % 2 == 0 ? row[t + k] : row[len - 1 - t - k];
                    for (int k = 0; k < 3; ++k) {
                        int entry = edgeVert[edges[k]];
                        if (facePlanes) {
                            // A common bit means the side from this corner to the next lies in a
                            // cube face, and the entry gets bit 28, 29 or 30 for a face across x,
                            // y or z. Edges 0 and 1 hold 6 and 12, share 4 (z = 0) and set bit 30.
                            // Vertex indices must stay below 1 << 28.
                            const int f = a2iEdgesOnFaceFlag[edges[k]] & a2iEdgesOnFaceFlag[edges[(k + 1) % 3]];
                            if (f & 9) entry |= 1 << 28;
                            if (f & 18) entry |= 1 << 29;
                            if (f & 36) entry |= 1 << 30;
                        }
                        ctx->Faces.Add(entry);
                    }
                }
            }
}

} // namespace

void SizeEdgeVerts(VolumeObject& v, TriangulationContext& ctx) {
    if (ctx.EdgeVerts.Heads != nullptr) return;
    long long vertices = 0;
    long long sided = 0;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* cell) {
        if (cell->Attrib != nullptr) vertices += cell->Attrib->Vertices.NValues;
        if (cell->HasSurface()) ++sided;
    });
    const long long expected = vertices != 0 ? vertices : 160 * sided;
    ctx.EdgeVerts.NBuckets = static_cast<int>(expected / 2 + 500);
}

void VolumeObject::PerformGlobalTriangulation(TriangulationContext* ctx) {
    SizeEdgeVerts(*this, *ctx);
    // The edge table must be emptied together with the vertices: a leftover entry would hand out
    // the index of a vertex that is gone.
    ctx->EdgeVerts.reset();
    ctx->Faces.NValues = 0;
    ctx->Verts.NValues = 0;
    const comms::cMat4 m = Transform;
    ForEachCell(*this, [&](const tri_DWORD& c, const VolumeCell* cell) {
        AddGlobalCellTriangulation2(c.x, c.y, c.z, cell, ctx, m, nullptr);
    });
}

void VolumeObject::AddGlobalCellTriangulation2(int x, int y, int z, const VolumeCell* cell, TriangulationContext* ctx,
                                               const comms::cMat4& m, DynArray<int, 15>* out) {
    if (cell == nullptr || cell->Attrib == nullptr) return;
    const VolumeCellAttrib& a = *cell->Attrib;
    // A record built before the cell was triangulated again no longer numbers its vertices.
    const CellMeshLink* link = a.MeshLink != nullptr && a.MeshLink->Second.NValues == a.Vertices.NValues ? a.MeshLink
                                                                                                          : nullptr;
    std::vector<int> global(static_cast<std::size_t>(a.Vertices.NValues));
    for (int j = 0; j < a.Vertices.NValues; ++j) {
        const MCVertex& vertex = a.Vertices[j];
        const unsigned key = static_cast<unsigned short>(GetEdgeKey(vertex));
        int g;
        // This key marks a vertex without a lattice edge: it gets a global vertex of its own and
        // is not welded.
        if (key == 0xFFFF) {
            g = ctx->Verts.Add(Transformed(vertex.Pos, m));
        } else {
            const cube_EDGE edge = link != nullptr ? EdgeOfGlobal(link->Second[j]) : EdgeOfKey(key, x, y, z);
            if (unsigned* found = ctx->EdgeVerts[edge]) {
                g = static_cast<int>(*found);
            } else {
                g = ctx->Verts.Add(Transformed(vertex.Pos, m));
                ctx->EdgeVerts.add_quick(edge, static_cast<unsigned>(g));
            }
        }
        global[static_cast<std::size_t>(j)] = g;
        if (out != nullptr) out->Add(g);
    }
    const int n = a.Indices.NValues;
    // Under a mirroring matrix the list is read from its end, which turns every triangle round: 0,
    // 1, 2, 2, 1, 3 becomes 3, 1, 2, 2, 1, 0.
    const bool mirror = CheckInv(m);
    for (int i = 0; i < n; ++i) {
        const int local = a.Indices[mirror ? n - 1 - i : i];
        // An index past the cell's vertices is written as global vertex 0, so the face list keeps
        // its length in threes.
        ctx->Faces.Add(local < a.Vertices.NValues ? global[static_cast<std::size_t>(local)] : 0);
    }
}

// Entries of this variant can carry the plane bits 28 to 30, so they must be masked off before use
// as a vertex index.
void VolumeObject::AddGlobalCellTriangulation3(int x, int y, int z, const VolumeCell* cell, TriangulationContext* ctx,
                                               const comms::cMat4& m) {
    AddBlockTriangulation(*this, x, y, z, cell, ctx, m, true);
}

void VolumeObject::AddGlobalCellTriangulation(int x, int y, int z, const VolumeCell* cell, TriangulationContext* ctx,
                                              const comms::cMat4& m) {
    AddBlockTriangulation(*this, x, y, z, cell, ctx, m, false);
}
