/*
 * Averages values near a point through a hash of rounded positions. Storing and querying use the
 * same key, so a query reads just the 27 buckets around its own. The cell range and the soft
 * factor serve the sweep around such queries.
 */
#include "MC/sculpt/WeightedPointGrid.h"

#include <cmath>

namespace {
// Bucket 0 covers -2 up to but not including 2, so 1.9 gives 0 and 2 gives 1.
short GridCoord(float v) { return static_cast<short>(std::floor(v * 0.25f + 0.5f)); }
} // namespace

Vector3DH WeightedPointGrid::Key(const comms::cVec3& p) { return Vector3DH{GridCoord(p.x), GridCoord(p.y), GridCoord(p.z), 0}; }

void WeightedPointGrid::Add(const comms::cVec3& p, float value) {
    const Vector3DH key = Key(p);
    const comms::cVec4 e(p.x, p.y, p.z, value);
    hash_context ctx;
    m_Points.start_scan(key, ctx);
    // A point added twice counts once in the mean, while the same position with another value
    // counts as well.
    while (const comms::cVec4* o = m_Points.next(ctx))
        if (o->x == e.x && o->y == e.y && o->z == e.z && o->w == e.w) return;
    m_Points.add(key, e);
}

bool WeightedPointGrid::Mean(const comms::cVec3& p, float& mean) {
    const Vector3DH c = Key(p);
    double sum = 0, total = 0;
    // One bucket to each side is enough, because points closer than 4 differ by at most one bucket
    // per axis.
    for (int dz = -1; dz <= 1; ++dz)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const Vector3DH key{static_cast<short>(c.x + dx), static_cast<short>(c.y + dy), static_cast<short>(c.z + dz), 0};
                hash_context ctx;
                m_Points.start_scan(key, ctx);
                while (const comms::cVec4* o = m_Points.next(ctx)) {
                    const float d2 = comms::cVec3::DistanceSq(comms::cVec3(o->x, o->y, o->z), p);
                    if (d2 >= 16) continue;
                    sum += (16 - d2) * static_cast<double>(o->w);
                    total += 16 - d2;
                }
            }
    if (total <= 0) return false;
    mean = static_cast<float>(sum / total);
    return true;
}

CellRange::CellRange(const comms::cVec3& centre, float radius, int cellSize) {
    const float c[3] = {centre.x, centre.y, centre.z};
    for (int a = 0; a < 3; ++a) {
        // With centre 10, radius 5 and cell size 8 the range runs from 0 - 2 = -2 to 2 + 2 = 4.
        Lo[a] = static_cast<int>(std::floor((c[a] - radius - 4) / cellSize)) - 2;
        Hi[a] = static_cast<int>(std::floor((c[a] + radius + 4) / cellSize)) + 2;
    }
}

// Halfway out the factor is 0.5625 of the strength, and at the radius it is 0. Beyond the radius
// it rises again, so the distance must not exceed it.
float SoftFactor(float distance, float radius, float strength) {
    const float t = 1 - distance / radius;
    return t * t * (2 - t) * (2 - t) * strength;
}
