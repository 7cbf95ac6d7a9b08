/*
 * Forwards imports to the installed hook and merges two normal maps by decoding bytes to vectors,
 * adding their slopes and encoding the result.
 */
#include "framework/classes/cMaterialImport.h"

#include "framework/classes/cClassHooks.h"

#include <cmath>

namespace comms {

cStr cMaterial_ImportPath;

void cMaterial_Import(cMaterial_ImportArgs* args) {
    // Null stops here, because the import reads the record at once.
    if (args != nullptr && cClassHooks::Import != nullptr) cClassHooks::Import(args);
}

namespace {

struct Vec {
    float x, y, z;
};

Vec Decode(const unsigned char* p) {
    const float scale = 0.003921569f;
    // Byte 0 becomes -1 and byte 255 about 1.
    return {p[0] * scale * 2.0f - 1.0f, p[1] * scale * 2.0f - 1.0f, p[2] * scale * 2.0f - 1.0f};
}

Vec Normalised(Vec v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length > 0.0f) v = {v.x / length, v.y / length, v.z / length};
    return v;
}

// The cast truncates: 0 gives 127.5, stored as 127. The input must lie within -1 to 1, hence the
// normalising beforehand.
unsigned char Encode(float r) { return static_cast<unsigned char>(static_cast<int>((r + 1.0f) * 0.5f * 255.0f)); }

} // namespace

void cMaterial_CombineNormals(const unsigned char* normals, unsigned char* heightNormals, int count) {
    for (int i = 0; i < count; ++i) {
        const Vec n = Normalised(Decode(normals + 3 * i));
        const Vec h = Normalised(Decode(heightNormals + 3 * i));
        // Sideways tilts add up while z comes from the normal map alone.
        const Vec r = Normalised({n.x + h.x, n.y + h.y, n.z});
        unsigned char* out = heightNormals + 3 * i;
        out[0] = Encode(r.x);
        out[1] = Encode(r.y);
        out[2] = Encode(r.z);
    }
}

} // namespace comms
