// The clip side rule, the "CLIP" record (written little-endian, read only after the claimed
// pixel count has been checked against the bytes the record holds) and the free name of a
// pattern made from a clip.
#include "paint/aux/ClipRecord.h"

#include "ClassEngine/reflection/BinStream.h"
#include "framework/core/RecordBytes.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr unsigned kClipTag = ('C' << 24) | ('L' << 16) | ('I' << 8) | 'P';
constexpr std::size_t kHeaderBytes = 16;

void PutFloat(BinStream& out, float f) { out.Write(&f, 4); }

} // namespace

int ClipSideFor(int request, long long texels) {
    long long k = texels > 0 ? (long long)(2 * std::sqrt(double(texels))) : 0;
    if (k > kLargestClipSide) k = kLargestClipSide;
    long long side = request > 0 ? request : 1;
    while (side < k) side *= 2;
    return int(side);
}

void WriteClipRecord(BinStream& out, float radius, float depthScale, int side, const OneSavedPoint* points,
                     float meshScale) {
    out.WriteDWORD(kClipTag);
    PutFloat(out, radius);
    PutFloat(out, depthScale);
    out.WriteDWORD(unsigned(side));
    const std::size_t n = side > 0 && points != nullptr ? std::size_t(side) * std::size_t(side) : 0;
    for (std::size_t i = 0; i < n; ++i) {
        OneSavedPoint p = points[i];
        p.Depth *= meshScale;
        out.WriteDWORD(p.Color);
        PutFloat(out, p.Opacity);
        PutFloat(out, p.Depth);
    }
}

bool ReadClipRecord(const unsigned char* data, std::size_t size, float meshScale, ClipRecord& out, const char*& why) {
    if (data == nullptr || size < 4 || comms::RecordWord(data) != kClipTag) {
        why = "it is not a stored clip";
        return false;
    }
    if (size < kHeaderBytes) {
        why = "it is cut short";
        return false;
    }
    const float radius = comms::RecordFloat(data + 4), depthScale = comms::RecordFloat(data + 8);
    // The radius divides the pen radius at every paste.
    if (!std::isfinite(radius) || !(radius > 0) || !std::isfinite(depthScale)) {
        why = "its radius or depth scale is not a usable number";
        return false;
    }
    // Counted in 64 bits, and the side bounded by the bytes first, so that no claimed side can
    // wrap the product.
    const unsigned long long side = comms::RecordWord(data + 12), left = size - kHeaderBytes;
    if (side == 0 || side > left || side * side * sizeof(OneSavedPoint) > left) {
        why = "its pixels do not fit the file";
        return false;
    }
    if (!std::isfinite(meshScale) || !(meshScale > 0)) {
        why = "the mesh has no usable scale";
        return false;
    }
    const std::size_t n = std::size_t(side * side);
    std::vector<OneSavedPoint> points(n);
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char* p = data + kHeaderBytes + 12 * i;
        points[i].Color = comms::RecordWord(p);
        points[i].Opacity = comms::RecordFloat(p + 4);
        points[i].Depth = comms::RecordFloat(p + 8) / meshScale;
        if (!std::isfinite(points[i].Opacity) || !std::isfinite(points[i].Depth)) {
            why = "it holds a pixel that is not a usable number";
            return false;
        }
    }
    out.Radius = radius;
    out.DepthScale = depthScale;
    out.Side = int(side);
    out.Points = std::move(points);
    return true;
}

std::string FreeClipPatternName(const char* folder) {
    char name[1024];
    for (int k = 0; k < 10000; ++k) {
        std::snprintf(name, sizeof name, "%szData%06d.mclp", folder != nullptr ? folder : "", k);
        FILE* f = std::fopen(name, "rb");
        if (f == nullptr) return name;
        std::fclose(f);
    }
    return name;
}
