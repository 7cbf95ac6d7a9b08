// The vertex transform kernel: each picked vertex blended towards the weighted mean of its
// symmetric images, its normal likewise. Part of the device code (CudaDeviceCode.cu).
#pragma once

#include "MC/cuda/CudaDeviceMath.h"
#include "MC/cuda/CudaKernels.h"

namespace {

constexpr int kLinkBytes = 72;

MORV_DEVICE CuVec3 ReadVec(const std::uint8_t* link, int offset) {
    CuVec3 v;
    memcpy(&v, link + offset, 12);
    return v;
}

MORV_DEVICE void WriteVec(std::uint8_t* link, int offset, const CuVec3& v) { memcpy(link + offset, &v, 12); }

} // namespace

MORV_GLOBAL void cuTransform1(std::uint8_t* links, int num) {
    const int i = CellIndex(devrt::ThisThread());
    if (i >= num) return;
    std::uint8_t* link = links + std::size_t(i) * kLinkBytes;
    const CuVec3 o = ReadVec(link, 0), no = ReadVec(link, 36);
    std::int32_t weight;
    memcpy(&weight, link + 68, 4);
    const float wt = Max(float(weight - 1) / 65536, 0.f);
    const CuConstants& k = cuConst;
    float S = 0;
    CuVec3 N{0, 0, 0}, P{0, 0, 0};
    for (int j = 0; j < Min(k.cuNumMat, kCuMaxTransforms); ++j) {
        const float d = Dot(o - k.cuSymmCenter, k.cuTrNrm[j]) + 16;
        const float s = d >= 0 ? d * d : 0;
        S += s;
        if (!(s > 0)) continue;
        const float* m = k.cuTrMat[j];
        N += Vec3(no.x * m[0] + no.y * m[4] + no.z * m[8], no.x * m[1] + no.y * m[5] + no.z * m[9],
                  no.x * m[2] + no.y * m[6] + no.z * m[10]) * s;
        const float w = o.x * m[3] + o.y * m[7] + o.z * m[11] + m[15];
        P += Vec3(o.x * m[0] + o.y * m[4] + o.z * m[8] + m[12], o.x * m[1] + o.y * m[5] + o.z * m[9] + m[13],
                  o.x * m[2] + o.y * m[6] + o.z * m[10] + m[14]) * (s / w);
    }
    // A vertex no image reaches keeps its origin.
    if (!(S > 0)) {
        WriteVec(link, 12, o);
        WriteVec(link, 24, no);
        return;
    }
    WriteVec(link, 12, o + (P / S - o) * wt);
    WriteVec(link, 24, Normalised(no + (Normalised(N) - no) * wt));
}
