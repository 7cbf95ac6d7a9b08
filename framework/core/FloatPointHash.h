/// `FloatPointHash` welds 3D points: a point within the tolerance of an earlier point of the
/// same group gets that point's index, any other point is appended. Readers of point soups
/// (STL files, reference meshes) use it to rebuild shared vertices.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/cVec3.h"

#include <vector>

class FloatPointHash {
public:
    float scale = 1.0f;
    float tolerance = 0.0f;
    /// The welded points in order of first appearance.
    DynArray<comms::cVec3, 15> points;
    /// The partner points of `AddPoint2`, at the same indices as `points`.
    DynArray<comms::cVec3, 15> points2;

    FloatPointHash() = default;
    FloatPointHash(const FloatPointHash&) = delete;
    FloatPointHash& operator=(const FloatPointHash&) = delete;
    ~FloatPointHash() { Clear(); }

    /// Empties everything and sets the bucket count (at least 1) and the welding distance.
    void SetHashParam(int buckets, float tolerance);
    /// The index of a point of `group` closer than the tolerance to p, else of p newly
    /// appended; -1 when memory runs out.
    int AddPoint(const comms::cVec3& p, int group);
    /// Welds b as `AddPoint` does; a new index keeps a in `points` and b in `points2`.
    int AddPoint2(const comms::cVec3& a, const comms::cVec3& b, int group);
    /// Empties the hash and both arrays and releases their memory.
    void Clear();

private:
    struct Key {
        int x, y, z, group;
        bool operator==(const Key& k) const { return x == k.x && y == k.y && z == k.z && group == k.group; }
    };
    struct Node {
        Key key;
        int index;
        int next;  // next node of the bucket's chain, -1 at its end
    };
    unsigned int BucketOf(const Key& k) const;
    // The welded index for p, or -1 with the key of its own cell in `cell`.
    int Find(const comms::cVec3& p, int group, const DynArray<comms::cVec3, 15>& against, Key& cell) const;
    int Insert(const Key& cell, const comms::cVec3& p, DynArray<comms::cVec3, 15>& into);

    // Chains keep insertion order, so the first of equally near points wins.
    std::vector<int> heads, tails;
    std::vector<Node> nodes;
};
