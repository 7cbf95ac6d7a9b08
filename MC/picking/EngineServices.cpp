/*
 * Evaluates a box as a signed field at a world point and combines bounding spheres in place; the
 * field reads the shared gVO and gAABB, so the box has to be set beforehand.
 */
#include "MC/picking/EngineServices.h"

#include "MC/volume/VolumeObject.h"

#include <algorithm>
#include <cctype>
#include <cstring>

VolumeObject* gVO = nullptr;
AABoundBox gAABB{comms::cVec3(100000, 100000, 100000), comms::cVec3(-100000, -100000, -100000)};

float GetGAABB(comms::cVec3 p) {
    if (gVO != nullptr) gVO->TransformPtInv(p);
    float d = 1e30f;
    for (int a = 0; a < 3; ++a) d = std::min({d, p[a] - gAABB.Min[a], gAABB.Max[a] - p[a]});
    // A point 0.25 outside a face gives d = -0.25 and a result of -0.5; on the face the result is
    // 0.5.
    return 4 * d + 0.5f;
}

void UnifySp(comms::cSphere* a, const comms::cSphere* b) {
    if (b->radius == 0) {
        *a = *b;
        return;
    }
    const float d = comms::cVec3::Distance(a->center, b->center);
    if (a->radius > d + b->radius) return;
    if (b->radius > a->radius + d) {
        *a = *b;
        return;
    }
    a->center = (a->center + b->center) * 0.5f;
    a->radius = (a->radius + d + b->radius) / 2;
}
