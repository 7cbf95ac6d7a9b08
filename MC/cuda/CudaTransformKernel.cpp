// The vertex transform kernel: each picked vertex blended towards the weighted mean of its
// symmetric images, its normal likewise.
#include "MC/cuda/CudaDeviceMath.h"
#include "MC/cuda/CudaKernels.h"

#include <cstring>

namespace {

constexpr int kLinkBytes = 72;

cVec3 ReadVec(const std::uint8_t* link, int offset) {
    float f[3];
    std::memcpy(f, link + offset, 12);
    return cVec3(f[0], f[1], f[2]);
}

void WriteVec(std::uint8_t* link, int offset, const cVec3& v) {
    const float f[3] = {v.x, v.y, v.z};
    std::memcpy(link + offset, f, 12);
}

// A zero vector is returned unchanged, which avoids a division by zero.
cVec3 Normalised(const cVec3& v) {
    const float l = v.Length();
    return l > 0 ? v / l : v;
}

} // namespace

void kcuTransform1(const ThreadIndex& t, std::uint8_t* links, int num) {
    const int i = 64 * t.bx + t.tx;
    // Blocks hold 64 threads, so the last block can run past the final link.
    if (i >= num) return;
    std::uint8_t* link = links + std::size_t(i) * kLinkBytes;
    const cVec3 o = ReadVec(link, 0), no = ReadVec(link, 36);
    std::int32_t weight;
    std::memcpy(&weight, link + 68, 4);
    // The stored weight is offset by one: 1 or less means no blending and 65537 means the full
    // symmetric position.
    const float wt = std::max(float(weight - 1) / 65536, 0.f);
    const CuConstants& k = cuConst;
    float S = 0;
    cVec3 N(0, 0, 0), P(0, 0, 0);
    for (int j = 0; j < std::min(k.cuNumMat, kCuMaxTransforms); ++j) {
        const float d = cVec3::Dot(o - k.cuSymmCenter, k.cuTrNrm[j]) + 16;
        // An image's influence grows with the square of the distance from 16 units behind its
        // plane: 256 on the plane, 0 at -16 and beyond.
        const float s = d >= 0 ? d * d : 0;
        S += s;
        if (!(s > 0)) continue;
        const float* m = k.cuTrMat[j];
        // Normals go through the 3 x 3 part only, as translation must not affect a direction.
        N += cVec3(no.x * m[0] + no.y * m[4] + no.z * m[8], no.x * m[1] + no.y * m[5] + no.z * m[9],
                   no.x * m[2] + no.y * m[6] + no.z * m[10]) * s;
        const float w = o.x * m[3] + o.y * m[7] + o.z * m[11] + m[15];
        // Dividing by w completes the projective transform, and s weights the image in the mean.
        P += cVec3(o.x * m[0] + o.y * m[4] + o.z * m[8] + m[12], o.x * m[1] + o.y * m[5] + o.z * m[9] + m[13],
                   o.x * m[2] + o.y * m[6] + o.z * m[10] + m[14]) * (s / w);
    }
    // A vertex no image reaches keeps its origin.
    if (!(S > 0)) {
        WriteVec(link, 12, o);
        WriteVec(link, 24, no);
        return;
    }
    WriteVec(link, 12, o + (P / S - o) * wt);
    // N is normalised before the blend so that its length, which grows with the weights, does not
    // override wt.
    WriteVec(link, 24, Normalised(no + (Normalised(N) - no) * wt));
}
