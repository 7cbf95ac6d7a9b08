// The smoothing half of one Catmull-Clark level: after every face was divided once, edge points
// and old vertices move to their smoothed places (hard edges and open borders act as creases),
// on the positions or on the texture coordinates. Each point is computed from the state before
// its step, on all threads; the result does not depend on their number.
#include "paint/mesh/PolyMesh.h"

#include "paint/mesh/MeshRings.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/parallel_sort.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr unsigned kSharp = 1u << 31;
constexpr unsigned kFixed = 1u << 30;
constexpr unsigned kIndex = (1u << 28) - 1;

// Node -> its words, from (node, word) pairs; each pair kept once, in word order.
struct Adjacency {
    std::vector<unsigned> Start, Words;

    void Build(std::vector<std::uint64_t>& pairs, size_t nodes) {
        tbb::parallel_sort(pairs.begin(), pairs.end());
        pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
        Start.assign(nodes + 1, 0);
        Words.resize(pairs.size());
        for (size_t k = 0; k < pairs.size(); ++k) {
            ++Start[size_t(pairs[k] >> 32) + 1];
            Words[k] = unsigned(pairs[k]);
        }
        for (size_t n = 0; n < nodes; ++n) Start[n + 1] += Start[n];
    }
};

std::uint64_t Pair(unsigned node, unsigned word) { return (std::uint64_t(node) << 32) | word; }
std::uint64_t Key(unsigned a, unsigned b) { return (std::uint64_t(std::min(a, b)) << 32) | std::max(a, b); }

// The graph of one level: every face's corner nodes (vertices or corners) in ring order, and
// per node pair of each ring the normal slots at its two ends (positions only).
struct FaceNodes {
    std::vector<unsigned> Start{0}, Nodes, Slots;
};

// One use of an edge by a face: its key, the ring's pair and the slots at its ends.
struct EdgeUse {
    std::uint64_t Key;
    unsigned P, C, SlotP, SlotC;
    bool operator<(const EdgeUse& o) const {
        if (Key != o.Key) return Key < o.Key;
        if (P != o.P) return P < o.P;
        if (SlotP != o.SlotP) return SlotP < o.SlotP;
        return SlotC < o.SlotC;
    }
};

// Neighbours flagged per edge by `flags(first use, end)` over the sorted uses of the edge, the
// diagonal neighbours of every node, and `marks(first, end)` for each edge.
template <class Flags>
void BuildGraph(const FaceNodes& faces, size_t nodes, Flags flags, Adjacency& neighbours, Adjacency& diagonals) {
    std::vector<EdgeUse> uses;
    std::vector<std::uint64_t> near, diag;
    uses.reserve(faces.Nodes.size());
    diag.reserve(2 * faces.Nodes.size());
    for (size_t f = 0; f + 1 < faces.Start.size(); ++f) {
        const size_t first = faces.Start[f], count = faces.Start[f + 1] - first;
        const unsigned* n = &faces.Nodes[first];
        for (size_t j = 0; j < count; ++j) {
            const size_t c = (j + 1) % count;
            const unsigned sp = faces.Slots.empty() ? 0u : faces.Slots[first + j];
            const unsigned sc = faces.Slots.empty() ? 0u : faces.Slots[first + c];
            uses.push_back(EdgeUse{Key(n[j], n[c]), n[j], n[c], sp, sc});
            diag.push_back(Pair(n[j], n[(j + 2) % count]));
            diag.push_back(Pair(n[(j + 2) % count], n[j]));
        }
    }
    tbb::parallel_sort(uses.begin(), uses.end());
    near.reserve(2 * uses.size());
    for (size_t g = 0; g < uses.size();) {
        size_t e = g + 1;
        while (e < uses.size() && uses[e].Key == uses[g].Key) ++e;
        const unsigned f2 = flags(&uses[g], &uses[e]);
        for (size_t k = g; k < e; ++k) {
            near.push_back(Pair(uses[k].C, uses[k].P | f2));
            near.push_back(Pair(uses[k].P, uses[k].C | f2));
        }
        g = e;
    }
    neighbours.Build(near, nodes);
    diagonals.Build(diag, nodes);
}

// The smoothing rules on any value type with + and scalar *.
template <class T>
struct Smoother {
    const Adjacency& Near;
    const Adjacency& Diag;

    // Edge point: the average of the sharp neighbours, else of all; unchanged without any.
    T EdgePoint(size_t node, const std::vector<T>& v) const {
        T all{}, sharp{};
        int n = 0, m = 0;
        for (unsigned k = Near.Start[node]; k < Near.Start[node + 1]; ++k) {
            const unsigned w = Near.Words[k];
            all = all + v[w & kIndex];
            ++n;
            if (w & kSharp) {
                sharp = sharp + v[w & kIndex];
                ++m;
            }
        }
        if (m > 0) return sharp * (1.0f / float(m));
        return n > 0 ? all * (1.0f / float(n)) : v[node];
    }

    // Old vertex: crease (two sharp neighbours) or smooth rule; `keep` says when it stays.
    template <class Keep>
    T OldVertex(size_t node, const std::vector<T>& v, Keep keep) const {
        int sharp = 0, fixed = 0, n = 0;
        T all{}, creaseSum{};
        for (unsigned k = Near.Start[node]; k < Near.Start[node + 1]; ++k) {
            const unsigned w = Near.Words[k];
            all = all + v[w & kIndex];
            ++n;
            if (w & kSharp) {
                ++sharp;
                creaseSum = creaseSum + v[w & kIndex];
            }
            if (w & kFixed) ++fixed;
        }
        const int s = sharp + 10 * fixed;
        if (n == 0 || s > 2 || keep(s, n)) return v[node];
        if (s == 2) return (v[node] * 6.0f + creaseSum * 4.0f) * (1.0f / 14.0f);
        T diag{};
        int nd = 0;
        for (unsigned k = Diag.Start[node]; k < Diag.Start[node + 1]; ++k) {
            diag = diag + v[Diag.Words[k]];
            ++nd;
        }
        const int w = 4 * n - nd;
        if (w == 0) return v[node];
        const T S = all * 4.0f + diag * -1.0f;
        return (S * (3.0f / float(w)) + v[node] * float(n - 3)) * (1.0f / float(n));
    }
};

// Runs `fn(node)` over all nodes on all threads.
template <class F>
void ForAll(size_t nodes, F fn) {
    tbb::parallel_for(tbb::blocked_range<size_t>(0, nodes), [&](const tbb::blocked_range<size_t>& r) {
        for (size_t i = r.begin(); i != r.end(); ++i) fn(i);
    });
}

// Texture coordinates and imported ones as one value.
struct UV4 {
    float u = 0, v = 0, u0 = 0, v0 = 0;
    UV4 operator+(const UV4& o) const { return UV4{u + o.u, v + o.v, u0 + o.u0, v0 + o.v0}; }
    UV4 operator*(float s) const { return UV4{u * s, v * s, u0 * s, v0 * s}; }
};

unsigned char KindOf(const comms::cList<unsigned char>& kinds, int vertex) {
    // A vertex without an entry is left where it is, like a face point.
    return vertex >= 0 && vertex < kinds.Count() ? kinds[vertex] : 2;
}

FaceNodes CornersOfFaces(PolyMesh& m) {
    FaceNodes faces;
    DynArray<unsigned int, 15> corners;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        corners.NValues = 0;
        m.GetFaceVerts(unsigned(f), corners);
        faces.Nodes.insert(faces.Nodes.end(), corners.Values, corners.Values + corners.NValues);
        faces.Start.push_back(unsigned(faces.Nodes.size()));
    }
    return faces;
}

} // namespace

void PolyMesh::ApplyCatmullClark(unsigned, comms::cList<unsigned char>& kinds, bool fixBorders) {
    FaceNodes faces = CornersOfFaces(*this);
    faces.Slots.resize(faces.Nodes.size());
    for (size_t k = 0; k < faces.Nodes.size(); ++k) {
        const VertexUV& c = UVVerts[int(faces.Nodes[k])];
        faces.Slots[k] = unsigned(c.NormalIndex);
        faces.Nodes[k] = unsigned(c.PosIndex);
    }
    const size_t nodes = size_t(Verts.NValues);
    Adjacency near, diag;
    // Sharp: more than two distinct normal slots at the edge's ends (a hard edge), or one use
    // (an open border).
    BuildGraph(faces, nodes, [&](const EdgeUse* first, const EdgeUse* end) {
        unsigned slots[3];
        int distinct = 0;
        const auto add = [&](unsigned slot) {
            for (int k = 0; k < distinct; ++k)
                if (slots[k] == slot) return;
            if (distinct < 3) slots[distinct++] = slot;
        };
        for (const EdgeUse* u = first; u != end; ++u) {
            add(u->SlotP);
            add(u->SlotC);
        }
        const bool border = end - first == 1;
        unsigned flags = (distinct > 2 || border) ? kSharp : 0u;
        if (fixBorders && border) flags |= kFixed;
        return flags;
    }, near, diag);

    std::vector<comms::cVec3> before(nodes), edged(nodes), after(nodes);
    for (size_t i = 0; i < nodes; ++i) before[i] = PosOf(Verts[int(i)]);
    const Smoother<comms::cVec3> rules{near, diag};
    ForAll(nodes, [&](size_t i) {
        edged[i] = KindOf(kinds, int(i)) == 1 ? rules.EdgePoint(i, before) : before[i];
    });
    ForAll(nodes, [&](size_t i) {
        after[i] = KindOf(kinds, int(i)) == 0 ? rules.OldVertex(i, edged, [](int, int) { return false; }) : edged[i];
    });
    for (size_t i = 0; i < nodes; ++i) {
        Verts[int(i)].x = after[i].x;
        Verts[int(i)].y = after[i].y;
        Verts[int(i)].z = after[i].z;
    }
    CalcNormals();
}

void PolyMesh::ApplyCatmullClarkToUV(unsigned, comms::cList<unsigned char>& kinds, int mode, bool withImportUV) {
    const FaceNodes faces = CornersOfFaces(*this);
    const size_t nodes = size_t(UVVerts.NValues);
    std::vector<char> border(nodes, 0);
    Adjacency near, diag;
    // Sharp: one use (an open border or a seam); any count but two marks both ends as border.
    BuildGraph(faces, nodes, [&](const EdgeUse* first, const EdgeUse* end) {
        if (end - first != 2) {
            border[size_t(first->Key >> 32)] = 1;
            border[size_t(unsigned(first->Key))] = 1;
        }
        return end - first == 1 ? kSharp : 0u;
    }, near, diag);

    std::vector<UV4> before(nodes), edged(nodes), after(nodes);
    for (size_t i = 0; i < nodes; ++i) {
        const VertexUV& c = UVVerts[int(i)];
        before[i] = UV4{c.u, c.v, c.U0, c.V0};
    }
    const bool keepBorders = mode == 1;
    const Smoother<UV4> rules{near, diag};
    const auto kindOf = [&](size_t i) { return KindOf(kinds, UVVerts[int(i)].PosIndex); };
    ForAll(nodes, [&](size_t i) {
        const bool moves = kindOf(i) == 1 && !(keepBorders && border[i]);
        edged[i] = moves ? rules.EdgePoint(i, before) : before[i];
    });
    ForAll(nodes, [&](size_t i) {
        const bool moves = kindOf(i) == 0 && !(keepBorders && border[i]);
        after[i] = moves ? rules.OldVertex(i, edged, [&](int s, int n) { return mode == 3 && n == 2 && s == 2; })
                         : edged[i];
    });
    for (size_t i = 0; i < nodes; ++i) {
        VertexUV& c = UVVerts[int(i)];
        c.u = after[i].u;
        c.v = after[i].v;
        if (!withImportUV) continue;
        c.U0 = after[i].u0;
        c.V0 = after[i].v0;
    }
}
