/*
 * Gives points indices so that a point closer than the tolerance to a stored one of the same group
 * gets that one's index. Find searches the hashed grid cells around a point for the nearest match,
 * and when there is none Insert appends the point and chains it into its bucket. SetHashParam
 * sizes the grid and empties the table, so it has to run before points are added.
 */
#include "framework/core/FloatPointHash.h"

#include <cmath>
#include <new>

void FloatPointHash::SetHashParam(int buckets, float Tolerance) {
    Clear();
    tolerance = Tolerance;
    scale = 0.25f / Tolerance;
    // A zero tolerance makes the scale infinite; 1 keeps the cells finite, and since Find wants a
    // distance strictly below the limit, nothing then merges.
    if (scale == 0.0f || !std::isfinite(scale)) scale = 1.0f;
    if (buckets < 1) buckets = 1;
    heads.assign(static_cast<size_t>(buckets), -1);
    tails.assign(static_cast<size_t>(buckets), -1);
}

void FloatPointHash::Clear() {
    std::vector<int>().swap(heads);
    std::vector<int>().swap(tails);
    std::vector<Node>().swap(nodes);
    points.Clear();
    points2.Clear();
}

unsigned int FloatPointHash::BucketOf(const Key& k) const {
    const unsigned int h = static_cast<unsigned int>(k.x) + 1024u * static_cast<unsigned int>(k.y) +
                           (1u << 17) * static_cast<unsigned int>(k.group) +
                           (1u << 20) * static_cast<unsigned int>(k.z);
    return h % static_cast<unsigned int>(heads.size());
}

int FloatPointHash::Find(const comms::cVec3& p, int group, const DynArray<comms::cVec3, 15>& against,
                         Key& cell) const {
    const int fx = static_cast<int>(std::floor(scale * p.x));
    const int fy = static_cast<int>(std::floor(scale * p.y));
    const int fz = static_cast<int>(std::floor(scale * p.z));
    cell = Key{fx >> 1, fy >> 1, fz >> 1, group};
    const float limit = tolerance * tolerance;
    int best = -1;
    float bestDist = limit;
    // With scale = 0.25 / tolerance, fx counts half cells of 4 tolerances and a cell spans 8. From
    // fx = 5 the loop visits cells 2 and 3, from fx = 4 cells 1 and 2, so eight cells over the
    // three axes reach every point within the tolerance.
    for (int kx = (fx - 1) >> 1; kx <= (fx + 1) >> 1; ++kx)
        for (int ky = (fy - 1) >> 1; ky <= (fy + 1) >> 1; ++ky)
            for (int kz = (fz - 1) >> 1; kz <= (fz + 1) >> 1; ++kz) {
                const Key key{kx, ky, kz, group};
                for (int n = heads[BucketOf(key)]; n >= 0; n = nodes[n].next) {
                    // Different cells and groups can share a bucket, so the full key decides.
                    if (!(nodes[n].key == key)) continue;
                    const float d = comms::cVec3::DistanceSq(against[nodes[n].index], p);
                    if (d < bestDist) {
                        bestDist = d;
                        best = nodes[n].index;
                    }
                }
            }
    return best;
}

int FloatPointHash::Insert(const Key& cell, const comms::cVec3& p, DynArray<comms::cVec3, 15>& into) {
    const int index = into.Add(p);
    if (index < 0) return -1;
    const unsigned int b = BucketOf(cell);
    const int node = static_cast<int>(nodes.size());
    nodes.push_back(Node{cell, index, -1});
    if (tails[b] < 0)
        heads[b] = node;
    else
        nodes[tails[b]].next = node;
    tails[b] = node;
    return index;
}

int FloatPointHash::AddPoint(const comms::cVec3& p, int group) {
    if (heads.empty()) SetHashParam(1, tolerance);
    Key cell;
    const int found = Find(p, group, points, cell);
    return found >= 0 ? found : Insert(cell, p, points);
}

int FloatPointHash::AddPoint2(const comms::cVec3& a, const comms::cVec3& b, int group) {
    if (heads.empty()) SetHashParam(1, tolerance);
    Key cell;
    // Only b is compared; a match returns the earlier index and drops the new a. Indices fit both
    // arrays only while this method alone fills the table.
    const int found = Find(b, group, points2, cell);
    if (found >= 0) return found;
    const int index = Insert(cell, b, points2);
    if (index >= 0 && points.Add(a) < 0) return -1;
    return index;
}
