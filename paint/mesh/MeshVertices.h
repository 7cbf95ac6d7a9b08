/// Writing the two vertex layouts of the paint mesh's render meshes (32 bytes each): position,
/// normal and texture coordinates, or position, texture coordinates and a packed tangent frame.
#pragma once

#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"
#include "framework/render/cVertex.h"

#include <cstring>

/// A direction in -1..1 per component packed into a word: byte c x 127 + 128 per component,
/// x lowest, 0 in the top byte.
inline unsigned PackDir(const comms::cVec3& d) {
    return V4D2DW(comms::cVec4(d.x * 127 + 128, d.y * 127 + 128, d.z * 127 + 128, 0));
}

inline void WriteTBNVertex(unsigned char* out, const comms::cVec3& p, float u, float v, const comms::cVec3& n,
                           const comms::cVec3& t, const comms::cVec3& b) {
    const float f[5] = {p.x, p.y, p.z, u, v};
    const unsigned w[3] = {PackDir(n), PackDir(t), PackDir(b)};
    std::memcpy(out, f, sizeof f);
    std::memcpy(out + sizeof f, w, sizeof w);
}

inline void WritePNTVertex(unsigned char* out, const comms::cVec3& p, const comms::cVec3& n, float u, float v) {
    comms::cVertex::PositionNormalTextured vertex{p, n, comms::cVec2(u, v)};
    std::memcpy(out, &vertex, sizeof vertex);
}
