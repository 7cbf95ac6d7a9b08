/// The records of a triangulation context's own edge-collapse reduction: the edge table entry
/// `EdgeForCollapse`, the queued collapse `CollaptQueue` and the fixed neighbourhood list `LmArray`.
#pragma once

#include "framework/core/DWORDS2.h"

/// The key of the edge between vertices u and v in the edge table: smaller index first.
inline DWORDS2 CollapseEdgeKey(int u, int v) {
    DWORDS2 k{static_cast<unsigned>(u), static_cast<unsigned>(v)};
    k.sort();
    return k;
}

/// Two collapse costs (0: not computed yet) and the two faces of one edge, -1 for none.
struct EdgeForCollapse {
    float WeightA = 0;  // smaller vertex into the larger
    float WeightB = 0;  // larger vertex into the smaller
    int FaceA = -1;
    int FaceB = -1;
};

/// One queued collapse: `From` disappears into `To`.
struct CollaptQueue {
    int From = 0;
    int To = 0;
    float Cost = 0;

    /// The cost level: the int part of 100 ln(cost) (truncated toward zero); a cost of 0 or less
    /// has no level and gives the lowest int.
    static int GetIByCost(float cost);
};

/// A list of at most N values with a count: adding to a full list overwrites its last entry,
/// removing shifts the later entries down.
template <class T, int N>
struct LmArray {
    T Values[N];
    int Count = 0;

    void Add(T v) {
        if (Count < N) Values[Count++] = v;
        else Values[N - 1] = v;
    }
    bool Has(T v) const {
        for (int i = 0; i < Count; ++i)
            if (Values[i] == v) return true;
        return false;
    }
    void AddOnce(T v) {
        if (!Has(v)) Add(v);
    }
    /// Removes every occurrence of v.
    void Remove(T v) {
        int kept = 0;
        for (int i = 0; i < Count; ++i)
            if (Values[i] != v) Values[kept++] = Values[i];
        Count = kept;
    }
    bool Full() const { return Count >= N; }
    T operator[](int i) const { return Values[i]; }
};

/// Neighbourhood lists of the reduction: faces around a vertex, wing and link vertices.
using FaceFan = LmArray<int, 20>;
