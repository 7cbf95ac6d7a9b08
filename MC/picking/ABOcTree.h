/// `ABOcTree`: a volume's cell octree: the surface box of every cell on level 0 and, on five
/// coarser levels, the union of the boxes of 2 x 2 x 2 keys of the level below. Kept current
/// from the dirty cells of each re-triangulation; walked top-down by the octree picks.
#pragma once

#include "ClassEngine/containers/UniHashKeys.h"
#include "ClassEngine/containers/uni_hash.h"
#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "MC/volume/MCVertex.h"

class VolumeObject;

/// One level: the box of each key and the keys of the next coarser level to recompute.
class ABOcTreeLevel : public BaseClass {
public:
    uni_hash<AABoundBox, tri_DWORD, 3517, 512> Boxes;
    uni_hash<unsigned int, tri_DWORD, 3517, 512> DirtyParents;

    REFLECTION_NAME(ABOcTreeLevel)
    REFLECTION_STORAGE(ABOcTreeLevel)
};

class ABOcTree {
public:
    /// Six levels; level L's tables get max(524288 / 8^L, 2048) buckets.
    ABOcTree();

    /// Marks key >> 1 dirty on `level` and stores `box` under `key`, replacing an older box.
    void AddDirtyCell(int level, const tri_DWORD& key, const AABoundBox* box);
    /// Recomputes the coarser boxes over the dirty keys, level by level; with the volume's
    /// rebuild flag set, first re-enters every cell holding vertices.
    void Update(VolumeObject* volume);
    /// Frees every node and bucket array; the levels stay.
    void Clear();
    /// The box stored under `key` on `level`, or null.
    const AABoundBox* Find(int level, const tri_DWORD& key);
    /// Bytes held by the tables.
    double Memory() const;

    /// The parent key: each coordinate shifted right by one (floor division by 2).
    static tri_DWORD Parent(const tri_DWORD& k) { return tri_DWORD{k.x >> 1, k.y >> 1, k.z >> 1}; }

    int NLevels = 6;
    ClassArray<ABOcTreeLevel> Levels;
};
