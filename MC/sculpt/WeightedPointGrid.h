/// `WeightedPointGrid`: weighted points on a grid of 4-voxel buckets, for the soft averaging
/// of freeze and selection weights: each point within 4 voxels of a query point contributes
/// with weight 16 - squared distance.
#pragma once

#include "ClassEngine/containers/UniHashKeys.h"
#include "ClassEngine/containers/uni_hash.h"
#include "framework/core/cVec4.h"

class WeightedPointGrid {
public:
    /// Stores (p, value) unless an entry with the same key, position and value is present.
    void Add(const comms::cVec3& p, float value);
    /// The weighted mean of the values near p; false when no point lies closer than 4.
    bool Mean(const comms::cVec3& p, float& mean);

    /// The grid key of p: floor(v x 0.25 + 0.5) per axis.
    static Vector3DH Key(const comms::cVec3& p);

private:
    uni_hash<comms::cVec4, Vector3DH, 3517, 512> m_Points;
};

/// The cell range that a soft averaging under a sphere sweeps, per axis.
struct CellRange {
    int Lo[3], Hi[3];
    CellRange(const comms::cVec3& centre, float radius, int cellSize);
};

/// The smoothing factor of a vertex at `distance` from the centre: t^2 (2 - t)^2 x strength,
/// t = 1 - distance / radius.
float SoftFactor(float distance, float radius, float strength);
