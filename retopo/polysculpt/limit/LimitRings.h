/// `LimitRings`: the one-rings the limit stencils are applied over, gathered from a polygon
/// mesh: edge neighbours, diagonal neighbours in quads, extra neighbours from other polygons,
/// and the edges, keyed by their normal slots, that find out boundaries and hard edges.
#pragma once

#include "ClassEngine/containers/UniHashKeys.h"
#include "ClassEngine/containers/uni_hash.h"
#include "framework/core/cVec3.h"

class LimitRings {
public:
    using Relation = uni_hash<unsigned int, unsigned int, 3517, 512>;

    /// Tables sized for `vertexCount` vertices.
    explicit LimitRings(int vertexCount);

    /// Makes a and b edge neighbours and records the edge under `key` (a sorted pair of normal
    /// slots, or of vertices).
    void AddEdge(unsigned int a, unsigned int b, DWORDS2 key);
    /// Makes a and b diagonal neighbours.
    void AddDiagonal(unsigned int a, unsigned int b);
    /// Makes `other` an extra neighbour of v (one way).
    void AddExtra(unsigned int v, unsigned int other);
    /// Turns the ends of every edge recorded once (a boundary, or a hard edge whose sides use
    /// other normal slots) into curve vertices: their rings are replaced by their neighbours
    /// along such edges, and a vertex where more than two of them meet loses all neighbours.
    void SeparateOpenEdges();

    /// The sum of the positions of v's entries in `relation` and their count.
    template <class PositionOf>
    comms::cVec3 Sum(Relation& relation, unsigned int v, PositionOf positionOf, int* count);

    Relation Neighbours, Diagonals, Extras;

private:
    // Edge key -> the edge's two vertices.
    uni_hash<DWORDS2, DWORDS2, 3517, 512> m_Edges;
};

template <class PositionOf>
comms::cVec3 LimitRings::Sum(Relation& relation, unsigned int v, PositionOf positionOf, int* count) {
    comms::cVec3 sum(0.0f, 0.0f, 0.0f);
    *count = 0;
    hash_context ctx;
    relation.start_scan(v, ctx);
    while (const unsigned int* other = relation.next(ctx)) {
        sum += positionOf(*other);
        ++*count;
    }
    return sum;
}
