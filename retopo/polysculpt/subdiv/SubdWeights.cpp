/*
 * Keeps new vertices as weighted sums of base vertices and turns those sums into positions.
 * AddWeight grows the chains in Entries through Append, which counts additions in m_Added;
 * Evaluate calls Gather, which compares that count to tell whether its per-vertex table is stale.
 * The weights do not depend on the base positions, so CalcNewPositions can run again after these
 * move.
 */
#include "retopo/polysculpt/subdiv/SubdWeights.h"

#include "framework/meshes/cMeshConatainer.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

float ctclK = 0.0f;

namespace {

comms::cVec3* Data(comms::cList<comms::cVec3>& list) { return list.Count() > 0 ? &list[0] : nullptr; }

} // namespace

SubdWeights::SubdWeights() = default;

SubdWeights::~SubdWeights() = default;

void SubdWeights::Append(unsigned int target, unsigned int base, float w) {
    SubdWeight* added = Entries.add(target, SubdWeight{base, w});
    if (added == nullptr) return;
    ++m_Added;
    // Keeps the lookup in step with the chain; emplace leaves an earlier entry of the same base in
    // place, so the first one goes on collecting.
    if (target == m_LookupTarget) m_Lookup.emplace(base, added);
}

void SubdWeights::AddWeight(unsigned int target, unsigned int base, float w) {
    if (base < static_cast<unsigned int>(BaseVertCount)) {
        if (target != m_LookupTarget) {
            // Released rather than cleared: clearing costs the buckets a large target left.
            std::unordered_map<unsigned int, SubdWeight*>().swap(m_Lookup);
            // The first entry of each base counts, as a scan of the chain would find it.
            m_LookupTarget = target;
            hash_context ctx;
            Entries.start_scan(target, ctx);
            while (SubdWeight* e = Entries.next(ctx)) m_Lookup.emplace(e->base, e);
        }
        const auto found = m_Lookup.find(base);
        if (found != m_Lookup.end()) {
            found->second->weight += w;
            return;
        }
        Append(target, base, w);
        return;
    }
    // A vertex of this level: its own weights, copied first since the target may be the same.
    std::vector<SubdWeight> definition;
    hash_context ctx;
    Entries.start_scan(base, ctx);
    while (const SubdWeight* e = Entries.next(ctx)) definition.push_back(*e);
    // With w = 0.5 and a definition of 0.25 x vertex 3 and 0.75 x vertex 4, the target gains 0.125
    // and 0.375.
    for (const SubdWeight& e : definition) AddWeight(target, e.base, w * e.weight);
}

// Unlike the other form this one does not merge: a base reached through two of prev's vertices
// gets two entries, which add up to the same position.
void SubdWeights::AddWeight(unsigned int target, unsigned int base, float w, SubdWeights* prev) {
    hash_context ctx;
    prev->Entries.start_scan(base, ctx);
    while (const SubdWeight* e = prev->Entries.next(ctx)) Append(target, e->base, w * e->weight);
}

void SubdWeights::Gather() {
    // Weights raised in place need no rebuild, since the table holds pointers to the entries; a
    // new entry or a changed VertCount does.
    if (m_GatheredAt == m_Added && static_cast<int>(m_Starts.size()) == VertCount + 1) return;
    m_Starts.assign(static_cast<std::size_t>(VertCount) + 1, 0);
    m_Gathered.clear();
    hash_context ctx;
    Entries.start_scan(ctx);
    int number;
    while ((number = Entries.next_i(ctx)) >= 0) {
        const unsigned int key = *Entries.key(number);
        if (key < static_cast<unsigned int>(VertCount)) ++m_Starts[key + 1];
    }
    // Counts become offsets: 2, 0 and 3 entries give the starts 0, 2, 2, 5, with an empty range
    // for vertex 1.
    for (int v = 0; v < VertCount; ++v) m_Starts[v + 1] += m_Starts[v];
    m_Gathered.resize(static_cast<std::size_t>(m_Starts[VertCount]));
    // Write cursors, copied so that m_Starts keeps the range bounds.
    std::vector<int> fill(m_Starts.begin(), m_Starts.end() - 1);
    Entries.start_scan(ctx);
    while ((number = Entries.next_i(ctx)) >= 0) {
        const unsigned int key = *Entries.key(number);
        if (key < static_cast<unsigned int>(VertCount)) m_Gathered[fill[key]++] = Entries.elem(number);
    }
    m_GatheredAt = m_Added;
}

void SubdWeights::Evaluate(const comms::cVec3* source, int sourceCount, comms::cVec3* out, int count) {
    Gather();
    // Each vertex sums its own weights in allocation order, so the result does not depend on
    // how the vertices are spread over threads.
    tbb::parallel_for(tbb::blocked_range<int>(0, count, 1024), [&](const tbb::blocked_range<int>& range) {
        for (int v = range.begin(); v < range.end(); ++v) {
            comms::cVec3 sum(0.0f, 0.0f, 0.0f);
            if (v < VertCount) {
                for (int e = m_Starts[v]; e < m_Starts[v + 1]; ++e) {
                    const SubdWeight& w = *m_Gathered[e];
                    if (w.base < static_cast<unsigned int>(sourceCount)) sum += source[w.base] * w.weight;
                }
            }
            out[v] = sum;
        }
    });
}

// Needs prev's Positions up to date, and weights that refer to prev's own vertices; those composed
// with prev refer to its base instead.
void SubdWeights::CalcNewPositions(SubdWeights* prev) {
    Positions.SetCount(VertCount);
    Evaluate(Data(prev->Positions), prev->Positions.Count(), Data(Positions), VertCount);
}

void SubdWeights::CalcNewPositions(comms::cMeshConatainer* src) {
    Positions.SetCount(VertCount);
    Evaluate(Data(src->Positions), src->Positions.Count(), Data(Positions), VertCount);
}

// The size of dst stays as it is: positions past VertCount become zero, and vertices it has no
// room for are not computed.
void SubdWeights::CalcNewPositions(comms::cMeshConatainer* src, comms::cMeshConatainer* dst) {
    Evaluate(Data(src->Positions), src->Positions.Count(), Data(dst->Positions), dst->Positions.Count());
}
