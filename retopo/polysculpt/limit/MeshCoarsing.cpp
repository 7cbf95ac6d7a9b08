// Coarsening solves, for every vertex at once, "the limit stencil of this vertex applied to the
// control positions gives its current position": one sparse system with the columns x, y, z.
#include "retopo/polysculpt/limit/MeshCoarsing.h"

#include "framework/meshes/cMeshConatainer.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/polysculpt/limit/LimitRings.h"
#include "retopo/polysculpt/limit/LimitStencils.h"
#include "retopo/polysculpt/limit/PaintMeshRings.h"
#include "retopo/quad/solver/SparseMartix.h"
#include "retopo/quad/solver/SparseMartixD.h"

#include <vector>

namespace {

// Equation j: the identity when the ring has fewer than 2 or more than 31 neighbours, else the
// stencil row of its valence over the centre, neighbours, diagonals and (halved) extras,
// normalised by the sum of the weights listed. `assign` sets the coefficients instead of adding.
template <class System>
void AddStencilRow(System& system, LimitRings& rings, unsigned j, bool assign) {
    const int e = rings.Neighbours.size(j);
    if (e < kMinStencilValence || e > kMaxStencilValence) {
        system.elem(static_cast<int>(j), static_cast<int>(j)) = 1;
        return;
    }
    const float* row = SubWS[e - 2];
    struct Term {
        unsigned v;
        float w;
    };
    std::vector<Term> terms{{j, row[0]}};
    const auto list = [&](LimitRings::Relation& relation, float w) {
        hash_context ctx;
        relation.start_scan(j, ctx);
        while (const unsigned* other = relation.next(ctx)) terms.push_back(Term{*other, w});
    };
    list(rings.Neighbours, row[1]);
    list(rings.Diagonals, row[2]);
    list(rings.Extras, row[2] / 2.0f);
    float sum = 0.0f;
    for (const Term& t : terms) sum += t.w;
    for (const Term& t : terms) {
        auto& c = system.elem(static_cast<int>(t.v), static_cast<int>(j));
        c = assign ? t.w / sum : c + t.w / sum;
    }
}

// The edge key of two polygon corners: their normal slots, or their vertices when a corner has
// no normal; sorted.
DWORDS2 EdgeKey(const comms::cVec<int, 3>& a, const comms::cVec<int, 3>& b) {
    DWORDS2 key = a[2] == -1 || b[2] == -1 ? DWORDS2{static_cast<unsigned>(a[0]), static_cast<unsigned>(b[0])}
                                           : DWORDS2{static_cast<unsigned>(a[2]), static_cast<unsigned>(b[2])};
    key.sort();
    return key;
}

} // namespace

void BuildCoarsingSystem(comms::cMeshConatainer& mesh, SparseMartixD& system) {
    const int V = mesh.Positions.Count();
    system.Init(V, 3);
    if (V == 0) return;
    for (int j = 0; j < V; ++j)
        for (int k = 0; k < 3; ++k) system.rhs(j, k) = mesh.Positions[j][k];

    LimitRings rings(V);
    const int length = mesh.Raw.Count();
    for (int at = 0; at < length;) {
        const int n = mesh.Raw[at][0];
        if (n <= 0 || n >= length - at) break;
        const comms::cVec<int, 3>* c = &mesh.Raw[at + 1];
        at += n + 1;
        // A polygon naming a position that does not exist takes no part.
        bool valid = true;
        for (int i = 0; i < n; ++i) valid &= c[i][0] >= 0 && c[i][0] < V;
        if (!valid) continue;
        const auto vertex = [&](int i) { return static_cast<unsigned>(c[((i % n) + n) % n][0]); };
        for (int i = 0; i < n; ++i) {
            const int before = (i + n - 1) % n;
            rings.AddEdge(vertex(before), vertex(i), EdgeKey(c[before], c[i]));
            if (n == 4) continue;
            rings.AddExtra(vertex(i), vertex(i - 2));
            rings.AddExtra(vertex(i), vertex(i + 2));
        }
        if (n == 4) {
            rings.AddDiagonal(vertex(0), vertex(2));
            rings.AddDiagonal(vertex(1), vertex(3));
        }
    }
    rings.SeparateOpenEdges();
    for (int j = 0; j < V; ++j) AddStencilRow(system, rings, static_cast<unsigned>(j), false);
}

void PerformCoarsing(comms::cMeshConatainer& mesh) {
    const int V = mesh.Positions.Count();
    if (V == 0) return;
    SparseMartixD system;
    BuildCoarsingSystem(mesh, system);
    if (!system.solve_mkl2()) return;
    for (int j = 0; j < V; ++j)
        for (int k = 0; k < 3; ++k) mesh.Positions[j][k] = static_cast<float>(system.GetVar(j, k));
}

void PerformCoarsing(PolyMesh* mesh, comms::cVec3* targets, int) {
    const int V = mesh->Verts.NValues;
    if (V == 0) return;
    SparseMartix system;
    system.Init(V, 3);
    for (int j = 0; j < V; ++j)
        for (int k = 0; k < 3; ++k) system.rhs(j, k) = targets[j][k];
    LimitRings rings(V);
    AddPaintMeshRings(*mesh, rings, true);
    for (int j = 0; j < V; ++j) AddStencilRow(system, rings, static_cast<unsigned>(j), true);
    if (!system.solve_symm_mkl2()) return;
    for (int j = 0; j < V; ++j)
        for (int k = 0; k < 3; ++k) targets[j][k] = system.GetVar(j, k);
}
