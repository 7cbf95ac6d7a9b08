// The render meshes of the spatial blocks: one per block and render target, built in the corner
// form (faces from their corner records, or bilinear grids per quad, with tangent frames for the
// texel-store shaders) or the patch form (the displaced surface of the surface points), then
// refreshed in place from the sources of their vertices or rebuilt when their faces changed.
#include "framework/core/cVec4.h"
#include "framework/platform/KeyState.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/Bilinear.h"
#include "paint/mesh/MeshInCell.h"
#include "paint/mesh/MeshVertices.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/InterfaceState.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

// Both limits are vertex counts up to which UploadCell writes 16-bit indices. They have to stay
// below 65536, or the narrowing cast would fold indices together.
constexpr int kCornerFormLimit = 64000;
constexpr int kPatchFormLimit = 40000;
// Bounds a corner-form quad to 16 x 16 = 256 vertices.
constexpr int kMaxCornerLevel = 15;
constexpr int kMaxPatchGrid = 16;
// Serves as a mark more than a size: PatchForm sets N to it to choose MicroVertices, whose grid
// follows the face's own texel dimensions.
constexpr int kMicroVertices = 256;
// From this many positions on, curved faces without a sub-patch level are drawn as plain fans.
constexpr int kDetailedPositions = 100000;

// One vertex before it is packed into its format.
struct Vert {
    comms::cVec3 Pos, N, T, B;
    float u, v;
};

struct Textures {
    int Grey = -1, White = -1;
    int Generation = -1;
};
Textures& Tex() {
    static Textures t;
    // Texture ids belong to one device generation, so they are fetched again whenever the
    // generation has moved on.
    if (t.Generation != comms::cRender::GetDeviceGeneration()) {
        t.Generation = comms::cRender::GetDeviceGeneration();
        t.Grey = IRS->GetTextureID("Textures\\grey.dds", false);
        t.White = IRS->GetTextureID("Textures\\whitet.dds", false);
    }
    return t;
}

// The mesh's corner ring of a face, the first corner repeated at the end.
std::vector<unsigned> Ring(PolyMesh& m, unsigned face) {
    std::vector<unsigned> ring;
    hash_context ctx;
    m.FaceVerts.start_scan(face, ctx);
    while (const unsigned* c = m.FaceVerts.next(ctx)) {
        // A quad comes back as five entries and a triangle as four. A corner index beyond the
        // table is left out, which shortens the ring, so callers test its size before indexing.
        if (*c < unsigned(m.UVVerts.NValues)) ring.push_back(*c);
    }
    return ring;
}

// What a form writes: vertices, their sources, triangle indices.
struct Build {
    std::vector<Vert> Verts;
    // Runs parallel to Verts, one entry per vertex: a corner index, kFaceCentre plus a face,
    // kEdgePoint plus an edge record, or -1 for a vertex that cannot be refreshed in place. Every
    // push to one list needs a push to the other.
    std::vector<int> Sources;
    std::vector<unsigned> Indices;
    // Maps a corner record to its vertex. Corners that share a position but differ in UV or normal
    // are different records and stay apart.
    std::unordered_map<unsigned, unsigned> Shared;
    // Faces drawn as grids. A nonzero count makes UploadCell keep the mesh even when it has no
    // triangles.
    int GridFaces = 0;
    /// (edge record, parameter byte) to store once the build is done: blocks are built on
    /// several threads, and two of them may reach one edge.
    std::vector<std::pair<int, unsigned char>> EdgeParams;
};

class CellBuilder {
public:
    CellBuilder(PolyMesh& m, int rt) : M(m), RT(rt) {
        // Stays null for the value -2 and for an empty slot, so anything that reads Target must
        // know which target it was built for.
        Target = rt >= 0 && rt < m.RenderTargets.NValues ? m.RenderTargets[rt] : nullptr;
        Store = m.GetMPS(rt);
    }

    // Vertex of a corner record, as built and as refreshed.
    Vert CornerVertex(unsigned c) const {
        const VertexUV& uv = M.UVVerts[int(c)];
        Vert v{};
        const VertexPos& p = M.Verts[uv.PosIndex];
        // Still in model units and with v as stored; Finish applies displacement, flip and scale,
        // so this result can be interpolated first.
        v.Pos = comms::cVec3(p.x, p.y, p.z);
        v.N = uv.NormalIndex >= 0 && uv.NormalIndex < M.Normals.NValues ? M.Normals[uv.NormalIndex] : comms::cVec3::Zero;
        v.T = uv.Tangent;
        v.B = uv.Binormal;
        v.u = uv.u;
        v.v = uv.v;
        return v;
    }

    // The world vertex of the corner form (texel store: displaced; flipped v unless external).
    Vert Finish(Vert v) const {
        if (Store != nullptr) {
            // Displacement comes before the flip because the store is sampled with the unflipped
            // v, and before the scaling so that it is in model units: position 1 plus 0.1 at Scale
            // 10 ends at 11.
            if (PenInterfaceFrameState::DisplaceObject) v.Pos += Unit(v.N) * Store->GetInterpDv(v.u, v.v);
            v.v = 1 - v.v;
            v.T = Unit(v.T);
            v.B = Unit(v.B);
        } else if (Target == nullptr || !Target->UseExternalTexture) {
            v.v = 1 - v.v;
        }
        v.Pos *= M.Scale;
        return v;
    }

    unsigned SharedCorner(Build& b, unsigned c) {
        // The first request for a corner creates its vertex and later ones get the same index,
        // which joins neighbouring faces of the block.
        const auto found = b.Shared.find(c);
        if (found != b.Shared.end()) return found->second;
        const unsigned at = unsigned(b.Verts.size());
        b.Verts.push_back(Finish(CornerVertex(c)));
        b.Sources.push_back(int(c));
        b.Shared.emplace(c, at);
        return at;
    }

    // A fan of shared corner vertices; entries equal to the first are skipped.
    void Fan(Build& b, const std::vector<unsigned>& ring) {
        if (ring.empty()) return;
        unsigned first = SharedCorner(b, ring[0]), previous = first;
        int n = 1;
        for (size_t i = 1; i < ring.size(); ++i) {
            // Drops the repeated closing corner. The ring 7, 8, 9, 10, 7 yields the triangles (7,
            // 8, 9) and (7, 9, 10).
            if (ring[i] == ring[0]) continue;
            const unsigned current = SharedCorner(b, ring[i]);
            if (++n >= 3) b.Indices.insert(b.Indices.end(), {first, previous, current});
            previous = current;
        }
    }

    void CornerGrid(Build& b, const std::vector<unsigned>& ring, int L) {
        Vert c[4];
        // Corners are blended unfinished and each grid vertex is finished afterwards, so
        // displacement is sampled at the vertex's own UV instead of being averaged from the
        // corners.
        for (int k = 0; k < 4; ++k) c[k] = CornerVertex(ring[size_t(k)]);
        const unsigned first = unsigned(b.Verts.size());
        for (int j = 0; j <= L; ++j) {
            for (int i = 0; i <= L; ++i) {
                const float s = float(i) / float(L), t = float(j) / float(L);
                Vert v{};
                v.Pos = Bilinear(c[0].Pos, c[1].Pos, c[2].Pos, c[3].Pos, s, t);
                v.N = Bilinear(c[0].N, c[1].N, c[2].N, c[3].N, s, t);
                v.T = Bilinear(c[0].T, c[1].T, c[2].T, c[3].T, s, t);
                v.B = Bilinear(c[0].B, c[1].B, c[2].B, c[3].B, s, t);
                v.u = Bilinear(c[0].u, c[1].u, c[2].u, c[3].u, s, t);
                v.v = Bilinear(c[0].v, c[1].v, c[2].v, c[3].v, s, t);
                b.Verts.push_back(Finish(v));
                // These vertices have no single source; RefineMeshOfOneCell passes over such
                // meshes, and RefineMeshes rebuilds them.
                b.Sources.push_back(-1);
            }
        }
        for (int j = 0; j < L; ++j) {
            for (int i = 0; i < L; ++i) {
                const unsigned k = first + unsigned(j * (L + 1) + i), w = unsigned(L + 1);
                // Two triangles per cell: L = 2 gives 9 vertices and 8 triangles. Vertices are not
                // shared with neighbouring grids.
                b.Indices.insert(b.Indices.end(), {k, k + 1, k + w, k + 1, k + w + 1, k + w});
            }
        }
    }

    // Corner form over the faces.
    void CornerForm(Build& b, const std::vector<unsigned>& faces) {
        int L = Target != nullptr ? std::min(Target->SubPatchLevel, kMaxCornerLevel) : 0;
        // Subdivision serves the displacement of the texel store; without a store the faces stay
        // fans.
        if (Store == nullptr) L = 0;
        std::vector<const std::vector<unsigned>*> grids;
        std::vector<std::vector<unsigned>> rings;
        // `grids` keeps pointers to elements of `rings`. Without the reservation a growing vector
        // would move them and leave the pointers dangling.
        rings.reserve(faces.size());
        for (unsigned f : faces) {
            rings.push_back(Ring(M, f));
            // Five entries mean a quad. Triangles and larger faces go to the fan even when a level
            // is set.
            if (L > 0 && rings.back().size() == 5) {
                grids.push_back(&rings.back());
                continue;
            }
            Fan(b, rings.back());
        }
        for (const auto* ring : grids) CornerGrid(b, *ring, L);
        b.GridFaces = int(grids.size());
    }

    // Patch form: micro-vertices of one quad.
    void MicroVertices(Build& b, unsigned f, const std::vector<unsigned>& ring) {
        if (ring.size() != 5) return;
        const OneFace& face = M.Faces[int(f)];
        const int W = face.TexW, H = face.TexH;
        if (face.Points == nullptr || W <= 0 || H <= 0) return;
        comms::cVec2 uv[4];
        for (int k = 0; k < 4; ++k) {
            const VertexUV& c = M.UVVerts[int(ring[size_t(k)])];
            uv[k] = comms::cVec2(c.u, 1 - c.v);
        }
        // Picks the shorter diagonal in UV space. The cells are then split along the direction of
        // corners 0 and 2 if `reverse` is set, otherwise along that of corners 1 and 3.
        const bool reverse = (uv[0] - uv[2]).LengthSq() < (uv[1] - uv[3]).LengthSq();
        const unsigned first = unsigned(b.Verts.size());
        // The grid takes one extra row or column on each side, from the neighbouring faces, to
        // close the gap between texel centres across face borders. For an 8 x 8 face that is 10 x
        // 10 vertices and 9 x 9 cells.
        for (int y = -1; y <= H; ++y) {
            for (int n = 0; n <= W + 1; ++n) {
                // When reversed, a row runs from x = W down to -1. This mirrors the cells and so
                // turns their diagonal.
                const int x = reverse ? W - n : n - 1;
                PointInfo p = M.GetPoint(f, x, y, nullptr, true);
                // Where no neighbour point exists, the nearest point of the face itself stands in,
                // which folds the border cell flat.
                const SurfPoint3D& sp =
                    p.Point != nullptr ? *p.Point : face.Points[std::clamp(x, 0, W - 1) + std::clamp(y, 0, H - 1) * W];
                // Sampled at texel centres. The border column x = -1 of an 8 wide face gets -0.5 /
                // 8 = -0.0625, so its UV is extrapolated beyond the face.
                const comms::cVec2 t = Bilinear(uv[0], uv[1], uv[2], uv[3], (float(x) + 0.5f) / float(W),
                                                (float(y) + 0.5f) / float(H));
                b.Verts.push_back(Vert{sp.Pos * M.Scale, sp.N, comms::cVec3::Zero, comms::cVec3::Zero, t.x, t.y});
                b.Sources.push_back(-1);
            }
        }
        const unsigned row = unsigned(W + 2);
        for (int y = 0; y <= H; ++y) {
            for (int x = 0; x <= W; ++x) {
                const unsigned a = first + unsigned(y) * row + unsigned(x), bb = a + 1, c = a + row, d = c + 1;
                if (reverse) {
                    // The mirrored columns would turn the triangles over; the changed index order
                    // keeps the same facing.
                    b.Indices.insert(b.Indices.end(), {a, c, bb, bb, c, d});
                } else {
                    b.Indices.insert(b.Indices.end(), {a, bb, c, bb, d, c});
                }
            }
        }
    }

    // Patch form: the N x N sub-patch grid of a face, edge vertices shared across edges.
    void SubPatch(Build& b, unsigned f, const std::vector<unsigned>& ring, int N) {
        if (ring.size() < 4) return;
        unsigned c[4];
        for (int k = 0; k < 4; ++k) c[k] = ring[size_t(std::min(k, int(ring.size()) - 1))];
        // A triangle becomes a quad whose fourth corner is the first again, so one side of the
        // grid collapses to a point.
        if (ring.size() == 4) c[3] = ring[0];
        Vert cv[4];
        for (int k = 0; k < 4; ++k) cv[k] = CornerVertex(c[k]);
        std::vector<unsigned> grid(size_t(N * N));
        // Ring corners sit at the grid's extremes in ring order, which fixes the meaning of s and
        // t for the blends below: 0 at (0, 0), 1 at (1, 0), 2 at (1, 1) and 3 at (0, 1).
        const auto corner = [&](int i, int j) -> int {
            if (i == 0 && j == 0) return 0;
            if (i == N - 1 && j == 0) return 1;
            if (i == N - 1 && j == N - 1) return 2;
            if (i == 0 && j == N - 1) return 3;
            return -1;
        };
        // Edge of a border grid point: (its two ring corners, its step from the first).
        const auto edgeOf = [&](int i, int j, unsigned& a, unsigned& z, int& step) {
            if (j == 0) a = c[0], z = c[1], step = i;
            else if (i == N - 1) a = c[1], z = c[2], step = j;
            else if (j == N - 1) a = c[3], z = c[2], step = i;
            else if (i == 0) a = c[0], z = c[3], step = j;
            else return false;
            // Counts the step from the smaller corner record, whichever way the face walks the
            // edge. With N = 5, step 1 from corner 12 to 7 becomes (7, 12, 3), just what a
            // neighbour walking from 7 to 12 produces at step 3.
            if (a > z) std::swap(a, z), step = N - 1 - step;
            return true;
        };
        for (int j = 0; j < N; ++j) {
            for (int i = 0; i < N; ++i) {
                const int k = corner(i, j);
                if (k >= 0) {
                    // Corners go through the shared table and keep a source, while the other grid
                    // points are stored with -1.
                    grid[size_t(j * N + i)] = SharedCorner(b, c[k]);
                    continue;
                }
                unsigned a = 0, z = 0;
                int step = 0;
                const bool onEdge = edgeOf(i, j, a, z, step);
                const EdgeStep key{a, z, step};
                if (onEdge) {
                    // Reuse holds because N is the same for each face of one builder. The table
                    // belongs to the builder, so vertices are shared within one block and target,
                    // not between blocks.
                    const auto found = EdgeVerts.find(key);
                    if (found != EdgeVerts.end()) {
                        grid[size_t(j * N + i)] = found->second;
                        continue;
                    }
                }
                // N points span N - 1 intervals, so the last point lands on exactly 1.
                const float s = float(i) / float(N - 1), t = float(j) / float(N - 1);
                comms::cVec3 n;
                const comms::cVec3 p = M.GetInterpPointPN(int(f), s, t, n);
                Vert v{p * M.Scale, Unit(n), comms::cVec3::Zero, comms::cVec3::Zero,
                       Bilinear(cv[0].u, cv[1].u, cv[2].u, cv[3].u, s, t),
                       1 - Bilinear(cv[0].v, cv[1].v, cv[2].v, cv[3].v, s, t)};
                grid[size_t(j * N + i)] = unsigned(b.Verts.size());
                if (onEdge) EdgeVerts.emplace(key, unsigned(b.Verts.size()));
                b.Verts.push_back(v);
                b.Sources.push_back(-1);
            }
        }
        for (int j = 0; j + 1 < N; ++j) {
            for (int i = 0; i + 1 < N; ++i) {
                const int g = j * N + i;
                const auto at = [&](int k) { return grid[size_t(k)]; };
                b.Indices.insert(b.Indices.end(), {at(g + 1), at(g + N), at(g), at(g + N + 1), at(g + N), at(g + 1)});
            }
        }
    }

    // Patch form: a curved face shown as a fan around its peak point.
    void PeakFan(Build& b, unsigned f, const std::vector<unsigned>& ring) {
        if (ring.size() < 2) return;
        OneFace& face = M.Faces[int(f)];
        const unsigned centre = unsigned(b.Verts.size());
        Vert cv{};
        // The peak is used only if it lies inside the point grid; otherwise the middle of the
        // interpolated surface takes its place.
        if (face.Points != nullptr && face.PeakX < face.TexW && face.PeakY < face.TexH) {
            const SurfPoint3D& sp = face.Points[face.PeakX + face.PeakY * face.TexW];
            cv.Pos = sp.Pos * M.Scale;
            cv.N = sp.N;
            comms::cVec2 uv[4];
            for (int k = 0; k < 4; ++k) {
                // For a ring of four entries the last one, the repeated first corner, fills the
                // fourth place.
                const VertexUV& c = M.UVVerts[int(ring[std::min(size_t(k), ring.size() - 1)])];
                uv[k] = comms::cVec2(c.u, c.v);
            }
            const comms::cVec2 t = Bilinear(uv[0], uv[1], uv[2], uv[3], (face.PeakX + 0.5f) / face.TexW,
                                            (face.PeakY + 0.5f) / face.TexH);
            cv.u = t.x;
            cv.v = 1 - t.y;
        } else {
            comms::cVec3 n;
            cv.Pos = M.GetInterpPointPN(int(f), 0.5f, 0.5f, n) * M.Scale;
            cv.N = n;
            const VertexUV& c = M.UVVerts[int(ring[0])];
            cv.u = c.u;
            cv.v = 1 - c.v;
        }
        // The centre has to be the first vertex this method adds: RefineMeshOfOneCell rebuilds the
        // fan alone and takes entry 0.
        b.Verts.push_back(cv);
        b.Sources.push_back(int(MeshInCell::kFaceCentre + f));
        // Translates a ring edge into its slot in Neib, whose order differs: ring edge 1 is slot 3
        // and ring edge 3 is slot 2.
        static const int kEdgeNeighbour[4] = {0, 3, 1, 2};
        for (size_t k = 0; k + 1 < ring.size(); ++k) {
            const unsigned p = SharedCorner(b, ring[k]), q = SharedCorner(b, ring[k + 1]);
            int e = -1;
            if (k < 4) {
                const unsigned nb = face.Neib[kEdgeNeighbour[k]];
                // The edge gets a bent midpoint only if the neighbour is curved as well. A flat
                // neighbour draws a straight edge there, and a midpoint on one side alone would
                // open a crack.
                if (nb < unsigned(M.Faces.NValues) && M.Faces[int(nb)].Curved) e = EdgeVertex(b, ring[k], ring[k + 1]);
            }
            if (e < 0) {
                b.Indices.insert(b.Indices.end(), {centre, p, q});
            } else {
                // With an edge vertex the sector is split in two, keeping the facing of the single
                // triangle.
                b.Indices.insert(b.Indices.end(), {centre, unsigned(e), q, centre, p, unsigned(e)});
            }
        }
    }

    // The shared vertex on the edge between two corner records (-1 without an edge record).
    int EdgeVertex(Build& b, unsigned from, unsigned to) {
        const DWORDS2 key{std::min(from, to), std::max(from, to)};
        const int record = M.EdgesIndex.get_i(key, 0, false);
        if (record < 0) return -1;
        // One vertex per edge record, so the second face to reach the edge uses the point that the
        // first one made.
        const auto found = EdgePoints.find(record);
        if (found != EdgePoints.end()) return int(found->second);
        const VertexUV& a = M.UVVerts[int(from)];
        const VertexUV& z = M.UVVerts[int(to)];
        float t = 0.5f;
        comms::cVec3 n = comms::cVec3::Zero;
        // t goes in as 0.5 and is read again after the call, so position, UV and stored byte all
        // follow the value the call leaves in it.
        const comms::cVec3 p = M.FindInterpEdgePN(a.PosIndex, z.PosIndex, t, n);
        // The byte is measured from the smaller corner, matching the key order that the refresh
        // interpolates in. Going from corner 9 to 4 with t = 0.25 stores 0.75, as byte 191, which
        // reads back as about 0.749.
        const float stored = from < to ? t : 1 - t;
        b.EdgeParams.emplace_back(record, (unsigned char)int(255 * stored));
        const unsigned at = unsigned(b.Verts.size());
        b.Verts.push_back(Vert{p * M.Scale, n, comms::cVec3::Zero, comms::cVec3::Zero, a.u + (z.u - a.u) * t,
                               1 - (a.v + (z.v - a.v) * t)});
        b.Sources.push_back(int(MeshInCell::kEdgePoint + unsigned(record)));
        EdgePoints.emplace(record, at);
        return int(at);
    }

    void PatchForm(Build& b, const std::vector<unsigned>& faces) {
        // A level counts intervals and N counts points, so level 3 gives N = 4. Level 0 gives 0,
        // which leaves only curved faces for the detailed path. Target must not be null here;
        // PatchFormFor sees to that.
        int N = Target->SubPatchLevel != 0 ? Target->SubPatchLevel + 1 : 0;
        if (Target->DrawMicrovertices) N = kMicroVertices;
        const int V = PMS.Verts.NValues;
        for (unsigned f : faces) {
            const std::vector<unsigned> ring = Ring(M, f);
            // N is shared by all faces, so a face differs from its neighbours only through Curved:
            // with N at 0, curved ones become peak fans and the rest plain fans.
            const bool detailed = (M.Faces[int(f)].Curved && V < kDetailedPositions) || N > 0;
            if (!detailed) {
                Fan(b, ring);
            } else if (N >= kMicroVertices) {
                MicroVertices(b, f, ring);
                // Counted even when MicroVertices returned early and added nothing.
                ++b.GridFaces;
            } else if (N >= 1) {
                SubPatch(b, f, ring, std::min(N, kMaxPatchGrid));
                ++b.GridFaces;
            } else {
                PeakFan(b, f, ring);
            }
        }
    }

    PolyMesh& M;
    int RT;
    MRenderTarget* Target;
    ModelPointsScope* Store;

private:
    struct EdgeStep {
        unsigned a, z;
        int step;
        bool operator==(const EdgeStep& o) const { return a == o.a && z == o.z && step == o.step; }
    };
    struct EdgeStepHash {
        // The hash only spreads the keys; equality compares all three fields, so colliding keys
        // stay distinct.
        size_t operator()(const EdgeStep& k) const { return size_t(k.a) * 40000u + k.z * 131u + unsigned(k.step); }
    };
    std::unordered_map<EdgeStep, unsigned, EdgeStepHash> EdgeVerts;
    std::unordered_map<int, unsigned> EdgePoints;
};

void WriteVertex(unsigned char* out, const Vert& v, bool tbn) {
    // The flag must agree with the format the mesh was created with. Both formats are laid out at
    // a stride of 32 bytes by the callers.
    if (tbn) {
        WriteTBNVertex(out, v.Pos, v.u, v.v, v.N, v.T, v.B);
    } else {
        WritePNTVertex(out, v.Pos, v.N, v.u, v.v);
    }
}

bool PatchFormFor(PolyMesh& m, int rt) {
    // Depends on the active tool as well as on the target, so a block can change its form when the
    // tool changes. The value -2 fails the range test and always takes the corner form.
    return rt >= 0 && rt < m.RenderTargets.NValues && m.RenderTargets[rt] != nullptr &&
           !m.RenderTargets[rt]->UseExternalTexture && !BasicTool::ActiveTool()->UseVertexBasedShader();
}

} // namespace

namespace {

// One block and target's render mesh before it is handed to the renderer.
struct CellBuild {
    int RT = -2;
    bool Patch = false, TBN = false;
    int Pass = 0;
    Build Data;
};

// The CPU part of a render mesh: safe on worker threads, as it only reads the mesh.
CellBuild BuildCell(PolyMesh& m, const tri_DWORD& block, int rt) {
    CellBuild c;
    c.RT = rt;
    std::vector<unsigned> faces;
    hash_context ctx;
    m.BlockFaces.start_scan(block, ctx);
    while (const unsigned* f = m.BlockFaces.next(ctx)) {
        // A block may hold faces of several targets; each build picks out the visible ones of its
        // own.
        if (*f < unsigned(m.Faces.NValues) && m.Faces[int(*f)].Visible && m.Faces[int(*f)].RTIdx == rt) faces.push_back(*f);
    }
    c.Patch = PatchFormFor(m, rt);
    CellBuilder builder(m, rt);
    if (c.Patch) {
        builder.PatchForm(c.Data, faces);
        c.Pass = builder.Target->SkipNormalmap && builder.Target->DrawMicrovertices ? 1 : 0;
    } else {
        builder.CornerForm(c.Data, faces);
        // The order of the tests matters: -2 has no Target, so it must be settled before Target is
        // read.
        c.Pass = builder.Store != nullptr ? 2 : rt == -2 ? 1 : int(builder.Target->UseExternalTexture);
    }
    c.TBN = !c.Patch && builder.Store != nullptr;
    return c;
}

// The targets a block's meshes are built for: every render target in order, then -2.
std::vector<int> TargetsOf(PolyMesh& m, int rt) {
    std::vector<int> out;
    // Here -1 asks for all targets, whereas -2 is a real value that selects the faces carrying it.
    if (rt != -1) return {rt};
    for (int t = 0; t < m.RenderTargets.NValues; ++t) out.push_back(t);
    out.push_back(-2);
    return out;
}

// Hands a build to the renderer and adds it to the block's entries; nothing when empty.
void UploadCell(PolyMesh& m, const tri_DWORD& block, CellBuild& c) {
    Build& b = c.Data;
    // Runs before the empty check and on the uploading thread. Only the low byte of an edge record
    // is replaced and the upper bits survive.
    for (const auto& e : b.EdgeParams) {
        GEdgesInfo* info = m.EdgesIndex.elem(e.first);
        if (info != nullptr) *info = (*info & ~0xFFu) | e.second;
    }
    // An empty build leaves no entry, so its block still counts as missing at the next
    // BuildMissingCellMeshes.
    if (b.Indices.empty() && b.GridFaces == 0) return;
    const int nv = int(b.Verts.size()), ni = int(b.Indices.size());
    auto* cell = new MeshInCell;
    cell->Pass = c.Pass;
    cell->RenderTarget = c.RT;
    StaticMesh& mesh = cell->Mesh;
    mesh.create(nv, ni, c.TBN ? comms::VertexTBN::FormatID : comms::cVertex::PositionNormalTextured::FormatID);
    // The form decides the limit: 50000 vertices fit 16-bit indices in the corner form but go to
    // 32-bit ones in the patch form.
    if (nv <= (c.Patch ? kPatchFormLimit : kCornerFormLimit)) {
        unsigned short* idx = mesh.getIndices();
        for (int i = 0; i < ni; ++i) idx[i] = (unsigned short)b.Indices[size_t(i)];
    } else {
        std::copy(b.Indices.begin(), b.Indices.end(), mesh.getIndices4());
    }
    unsigned char* data = mesh.getVertexData();
    for (int i = 0; i < nv; ++i) WriteVertex(data + size_t(i) * 32, b.Verts[size_t(i)], c.TBN);
    for (int s : b.Sources) cell->Sources.Add(s);
    // A copy of the vertex data stays with the cell, so that a refresh can rewrite single vertices
    // and keep the bytes of the others.
    cell->VertexBytes.AddValues(data, nv * 32);
    mesh.setNVert(nv);
    mesh.setNInd(ni);
    mesh.setNPri(ni / 3);
    if (c.RT == -2) {
        mesh.setTexture(Tex().Grey, 0);
        mesh.setTexture(Tex().White, 1);
    } else {
        const MRenderTarget& t = *m.RenderTargets[c.RT];
        mesh.setTexture(t.ColorTexture, 0);
        // Only the corner form replaces a missing normal texture by the white one; the patch form
        // passes the -1 on.
        mesh.setTexture(!c.Patch && t.NormalTexture == -1 ? Tex().White : t.NormalTexture, 1);
    }
    mesh.unlock();
    // The table owns the mesh from here on and DropCellMeshes deletes it. A block can hold several
    // entries, one per target.
    m.CellMeshes.add(block, cell);
}

} // namespace

void PolyMesh::CreateMeshOfOneCell(tri_DWORD& block, int rt) {
    for (int t : TargetsOf(*this, rt)) {
        CellBuild c = BuildCell(*this, block, t);
        UploadCell(*this, block, c);
    }
}

void PolyMesh::RefineMeshOfOneCell(MeshInCell* cell) {
    if (cell == nullptr) return;
    CellBuilder builder(*this, cell->RenderTarget);
    // With a store and a sub-patch level the quads are grids of vertices without sources, so there
    // is nothing to refresh in place.
    if (builder.Store != nullptr && builder.Target->SubPatchLevel != 0) return;
    const bool tbn = builder.Store != nullptr;
    StaticMesh& mesh = cell->Mesh;
    unsigned char* data = cell->VertexBytes.GetValues();
    // The smallest of the three lengths, so no list is read or written past its end.
    const int count = std::min({cell->Sources.NValues, mesh.getNVert(), cell->VertexBytes.NValues / 32});
    for (int i = 0; i < count; ++i) {
        const unsigned s = unsigned(cell->Sources[i]);
        Vert v{};
        // Must come before the range tests: as an unsigned number -1 is the largest value and
        // would pass for an edge point. The vertex keeps its old bytes.
        if (cell->Sources[i] == -1) continue;
        // Sources are told apart by range, corners below kFaceCentre and edge points from
        // kEdgePoint up, which is why the face centres can be left to the last branch.
        if (s < MeshInCell::kFaceCentre) {
            if (s >= unsigned(UVVerts.NValues)) continue;
            v = builder.Finish(builder.CornerVertex(s));
        } else if (tbn) {
            continue;
        } else if (s >= MeshInCell::kEdgePoint) {
            const int record = int(s - MeshInCell::kEdgePoint);
            const DWORDS2* key = EdgesIndex.key(record);
            const GEdgesInfo* info = EdgesIndex.elem(record);
            if (key == nullptr || key->a >= unsigned(UVVerts.NValues) || key->b >= unsigned(UVVerts.NValues)) continue;
            const VertexUV& a = UVVerts[int(key->a)];
            const VertexUV& z = UVVerts[int(key->b)];
            // Takes the parameter found at build time instead of searching again, so the vertex
            // stays at the same place along its edge.
            const float t = float(*info & 0xFFu) / 255;
            comms::cVec3 n;
            v.Pos = GetInterpEdgePN(a.PosIndex, z.PosIndex, t, n) * Scale;
            v.N = n;
            v.u = a.u + (z.u - a.u) * t;
            v.v = 1 - (a.v + (z.v - a.v) * t);
        } else {
            const unsigned f = s - MeshInCell::kFaceCentre;
            if (f >= unsigned(Faces.NValues)) continue;
            const std::vector<unsigned> ring = Ring(*this, f);
            if (ring.empty()) continue;
            if (BasicTool::ActiveTool()->UseVertexBasedShader()) {
                // Leaves out the closing corner, which would otherwise weigh twice in the average:
                // a ring of five is divided by 4.
                const size_t n = ring.size() > 1 ? ring.size() - 1 : 1;
                for (size_t k = 0; k < n; ++k) {
                    const Vert c = builder.CornerVertex(ring[k]);
                    v.Pos += c.Pos * Scale;
                    v.N += c.N;
                    v.u += c.u;
                    v.v += 1 - c.v;
                }
                v.Pos /= float(n);
                // The summed normals are brought back to unit length, so they need no division by
                // n.
                v.N = Unit(v.N);
                v.u /= float(n);
                v.v /= float(n);
            } else {
                // The centre as when built: rebuilt alone and taken from the fan's first vertex.
                Build one;
                builder.PeakFan(one, f, ring);
                v = one.Verts[0];
            }
        }
        WriteVertex(data + size_t(i) * 32, v, tbn);
    }
    // The whole block of bytes is copied, untouched vertices included, and the mesh is then
    // unlocked for drawing.
    if (count > 0) std::memcpy(mesh.getVertexData(), data, size_t(count) * 32);
    mesh.unlock();
}

void PolyMesh::CreateMeshes() {
    PMS.LowPolyDirty = true;
    BasicTool::SignalChangeVisibilityStatus();
    // Invalid meshes are removed so that their blocks count as missing, and the next call builds
    // them anew instead of refreshing them.
    DropCellMeshes([](const MeshInCell& m) { return !m.Valid; });
    BuildMissingCellMeshes();
}

void PolyMesh::RefineMeshes() {
    // Rebuilding waits while the left button is held or `_NAVY()` is true; until then changed
    // meshes are only refreshed.
    bool allowed = !GeneralPen::LMB && !_NAVY();
    for (int i = 0; !allowed && i < RenderTargets.NValues; ++i) {
        const MRenderTarget* t = RenderTargets[i];
        // Exceptions to the wait: these targets are drawn from grid vertices with source -1, which
        // a refresh cannot move, so only a rebuild would show the stroke.
        allowed = t != nullptr && ((t->SkipNormalmap && t->DrawMicrovertices) || (t->Store != nullptr && t->SubPatchLevel != 0));
    }
    if (allowed) {
        DropCellMeshes([](const MeshInCell& m) { return m.Changed; });
        BuildMissingCellMeshes();
    }
    // Keys are gathered first because the table must not be changed while it is being scanned.
    std::vector<tri_DWORD> empty;
    hash_context ctx;
    CellMeshes.start_scan(ctx);
    while (MeshInCell** m = CellMeshes.next(ctx)) {
        // The scan has already stepped past the entry it returned, hence Position - 1.
        const tri_DWORD key = *CellMeshes.key(ctx.Position - 1);
        if (*m == nullptr) {
            empty.push_back(key);
        } else if (!(*m)->Valid) {
            RefineMeshOfOneCell(*m);
            (*m)->Valid = true;
        }
    }
    for (tri_DWORD& key : empty) {
        // The null entry is removed before building, since CreateMeshOfOneCell adds entries under
        // the same key.
        CellMeshes.del_elm(key, nullptr);
        CreateMeshOfOneCell(key, -1);
    }
}

void PolyMesh::DropCellMeshes(bool (*drop)(const MeshInCell&)) {
    std::vector<tri_DWORD> blocks;
    hash_context ctx;
    CellMeshes.start_scan(ctx);
    while (MeshInCell** m = CellMeshes.next(ctx)) {
        // One matching mesh condemns all meshes of its block, because BuildMissingCellMeshes looks
        // only for blocks with no entry at all. A block listed twice does no harm, as its second
        // turn finds nothing left.
        if (*m != nullptr && drop(**m)) blocks.push_back(*CellMeshes.key(ctx.Position - 1));
    }
    for (const tri_DWORD& key : blocks) {
        CellMeshes.start_scan(key, ctx);
        while (MeshInCell** m = CellMeshes.next(ctx)) {
            // The meshes are deleted before their entries go, as the table holds the only pointers
            // used here to reach them.
            delete *m;
            *m = nullptr;
        }
        CellMeshes.del(key, -1);
    }
}

void PolyMesh::BuildMissingCellMeshes() {
    std::vector<tri_DWORD> missing;
    hash_context ctx;
    Blocks.start_scan(ctx);
    while (Blocks.next(ctx) != nullptr) {
        const tri_DWORD key = *Blocks.key(ctx.Position - 1);
        // A single entry is enough for a block to count as present, whatever target it belongs to.
        if (CellMeshes.get(key, 0, false) == nullptr) missing.push_back(key);
    }
    // The geometry of the blocks in parallel, the buffers on this thread in block order, so that
    // the table is the same whatever the number of threads.
    const std::vector<int> targets = TargetsOf(*this, -1);
    std::vector<std::vector<CellBuild>> builds(missing.size());
    // Brings the shared texture ids up to date on this thread before the parallel part begins.
    Tex();
    tbb::parallel_for(size_t(0), missing.size(), [&](size_t i) {
        // Each task fills only its own slot of `builds`, which was sized beforehand, so the tasks
        // need no lock. Changes to edge records wait in EdgeParams until the upload.
        for (int t : targets) builds[i].push_back(BuildCell(*this, missing[i], t));
    });
    for (size_t i = 0; i < missing.size(); ++i) {
        for (CellBuild& c : builds[i]) UploadCell(*this, missing[i], c);
    }
}
