/// `SubdWeights`: one level of Catmull-Clark subdivision of a mesh container, hard edges and open
/// boundaries kept sharp, computed as positions or recorded as weights of the new vertices over
/// the base vertices, so that a chain of levels follows moved base positions without rebuilding
/// any topology. `ctclK` is the parameter K of the vertex rule.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "ClassEngine/containers/uni_hash.h"
#include "ClassEngine/reflection/BaseClass.h"
#include "framework/core/cVec3.h"

#include <unordered_map>
#include <vector>

namespace comms {
class cMeshConatainer;
}

/// The parameter K of the vertex rule; 0 unless a caller changes it for a while.
extern float ctclK;

/// One weight of a new vertex: `weight` times vertex `base`.
struct SubdWeight {
    unsigned int base;
    float weight;
};

class SubdWeights : public BaseClass {
public:
    SubdWeights();
    ~SubdWeights() override;
    SubdWeights(const SubdWeights&) = delete;
    SubdWeights& operator=(const SubdWeights&) = delete;

    /// One level from `src` into `dst` (freshly constructed, empty). With `recordWeights` the
    /// new positions stay zero and `Entries` receives their weights, composed with `prev` (when
    /// given) so that they refer to `prev`'s base. `mergeEqualNormals` unifies corner normals
    /// that are exactly equal before creases are found: pass it only for real normals. `src`
    /// gets computed normals when it has none.
    void Subdivide(comms::cMeshConatainer* src, comms::cMeshConatainer* dst, SubdWeights* prev, bool mergeEqualNormals,
                   bool recordWeights);
    /// Adds w x `base` to the definition of `target`; a `base` of this level is expanded into
    /// its own weights (nothing when it has none yet).
    void AddWeight(unsigned int target, unsigned int base, float w);
    /// Adds w x `prev`'s definition of `base` to `target`, entry by entry.
    void AddWeight(unsigned int target, unsigned int base, float w, SubdWeights* prev);

    /// `Positions` from `prev`'s `Positions`.
    void CalcNewPositions(SubdWeights* prev);
    /// `Positions` from the container's positions.
    void CalcNewPositions(comms::cMeshConatainer* src);
    /// Overwrites the positions `dst` holds with the weighted sums of `src`'s positions.
    void CalcNewPositions(comms::cMeshConatainer* src, comms::cMeshConatainer* dst);

    /// New vertex -> its weights, in the order they were added.
    uni_hash<SubdWeight, unsigned int, 3517, 512> Entries;
    int BaseVertCount = 0;
    int VertCount = 0;
    int NormalCount = 0;
    int PolyListLength = 0;
    comms::cList<comms::cVec3> Positions;

private:
    // Appends an entry at the end of the target's chain.
    void Append(unsigned int target, unsigned int base, float w);
    // The entries of the target that weights were last added to, by base: a target that takes
    // many (the face point of a polygon of 60,000 corners) finds each in constant time instead of
    // by a walk along its chain. Rebuilt when the target changes; none after `Entries.reset`.
    unsigned int m_LookupTarget = ~0u;
    std::unordered_map<unsigned int, SubdWeight*> m_Lookup;
    // The entries by new vertex in allocation order, for evaluation by vertex in parallel:
    // vertex v's are m_Gathered[m_Starts[v] .. m_Starts[v + 1]). Rebuilt when entries came.
    void Gather();
    // Sets `count` positions of `out` to the weighted sums of the `sourceCount` positions of
    // `source`; vertices without weights become zero.
    void Evaluate(const comms::cVec3* source, int sourceCount, comms::cVec3* out, int count);

    std::vector<int> m_Starts;
    std::vector<const SubdWeight*> m_Gathered;
    long long m_Added = 0;           // entries appended since construction
    long long m_GatheredAt = -1;     // m_Added when the gather table was built
};
