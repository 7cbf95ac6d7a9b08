/*
 * Collects neighbour links and keyed edges, then rebuilds the rings along open edges. Several
 * records may share one key, and a key with a single record counts as open. SeparateOpenEdges must
 * therefore run after the last AddEdge, or edges still waiting for their second side would be
 * taken for boundaries.
 */
#include "retopo/polysculpt/limit/LimitRings.h"

#include <vector>

namespace {

void Link(LimitRings::Relation& r, unsigned int a, unsigned int b) {
    r.add_uniq(a, b);
    r.add_uniq(b, a);
}

} // namespace

LimitRings::LimitRings(int vertexCount) {
    Neighbours.NBuckets = Diagonals.NBuckets = Extras.NBuckets = m_Edges.NBuckets = vertexCount + 10;
}

void LimitRings::AddEdge(unsigned int a, unsigned int b, DWORDS2 key) {
    Link(Neighbours, a, b);
    DWORDS2 ends{a, b};
    ends.sort();
    m_Edges.add(key, ends);
}

void LimitRings::AddDiagonal(unsigned int a, unsigned int b) { Link(Diagonals, a, b); }

void LimitRings::AddExtra(unsigned int v, unsigned int other) { Extras.add_uniq(v, other); }

void LimitRings::SeparateOpenEdges() {
    std::vector<DWORDS2> single;
    hash_context ctx;
    m_Edges.start_scan(ctx);
    int number;
    while ((number = m_Edges.next_i(ctx)) >= 0)
        if (m_Edges.size(*m_Edges.key(number)) == 1) single.push_back(*m_Edges.elem(number));
    for (const DWORDS2& e : single)
        for (unsigned int v : {e.a, e.b}) {
            Neighbours.del(v, -1);
            Diagonals.del(v, -1);
            Extras.del(v, -1);
        }
    // Links return only after all the rings are cleared, since clearing later would erase links
    // shared with a neighbouring open edge.
    for (const DWORDS2& e : single) Link(Neighbours, e.a, e.b);
    for (const DWORDS2& e : single)
        for (unsigned int v : {e.a, e.b})
            if (Neighbours.size(v) > 2) Neighbours.del(v, -1);
}
