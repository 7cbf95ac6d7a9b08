// Stored rectangles: the "RECT" record of the rectangle transform tool (scale, source
// rectangle, quadrilateral, pivot, outline, then the captured image in the pixel storage's own
// record), written through a temporary file and read only after every count has been checked
// against the bytes the file holds.
#include "paint/aux/RectTransformTool.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/platform/cLog.h"
#include "paint/brush/GeneralPen.h"

#include <cmath>
#include <cstring>

namespace {

constexpr unsigned kRectTag = ('R' << 24) | ('E' << 16) | ('C' << 8) | 'T';
constexpr std::size_t kHeaderBytes = 68;
// Screen positions and picture sides beyond these are no capture's.
constexpr float kLargestCoordinate = 1e7f;
constexpr float kLargestSide = 65536;

void PutFloat(BinStream& out, float f) { out.Write(&f, 4); }

unsigned Word(const unsigned char* p) {
    return unsigned(p[0]) | unsigned(p[1]) << 8 | unsigned(p[2]) << 16 | unsigned(p[3]) << 24;
}

float Float(const unsigned char* p) {
    float f;
    std::memcpy(&f, p, 4);
    return f;
}

// The pixel storage part of a record, as a stream positioned at its start.
void StorageStream(MemoryBinStream& s, const unsigned char* data, std::size_t size, std::size_t offset) {
    s.Write(data, (long long)size);
    s.SetReadPos((long long)offset);
}

} // namespace

void RectTransformTool::WriteRectRecord(BinStream& out) {
    out.WriteDWORD(kRectTag);
    PutFloat(out, PBUFF.Scale);
    PutFloat(out, BasicRect.x);
    PutFloat(out, BasicRect.y);
    PutFloat(out, BasicRect.width);
    PutFloat(out, BasicRect.height);
    for (const Vector2D& c : Current) PutFloat(out, c.x), PutFloat(out, c.y);
    PutFloat(out, Pivot.x);
    PutFloat(out, Pivot.y);
    out.WriteDWORD(unsigned(SrcCurve.NValues));
    for (int i = 0; i < SrcCurve.NValues; ++i) PutFloat(out, SrcCurve[i].x), PutFloat(out, SrcCurve[i].y);
    PBUFF.Store(&out);
}

bool RectTransformTool::ReadRectRecord(const unsigned char* data, std::size_t size, const char*& why) {
    if (data == nullptr || size < 4 || Word(data) != kRectTag) {
        why = "it is not a stored rectangle";
        return false;
    }
    if (size < kHeaderBytes) {
        why = "it is cut short";
        return false;
    }
    // Sixteen floats: the scale, the source rectangle, the corners and the pivot. They must be
    // numbers, the scale positive and the rectangle no larger than any picture can be.
    for (std::size_t at = 4; at < 64; at += 4) {
        if (!std::isfinite(Float(data + at)) || std::fabs(Float(data + at)) > kLargestCoordinate) {
            why = "it holds a position that is not a usable number";
            return false;
        }
    }
    if (!(Float(data + 4) > 0) || Float(data + 16) < 0 || Float(data + 20) < 0 || Float(data + 16) > kLargestSide ||
        Float(data + 20) > kLargestSide) {
        why = "its rectangle has an impossible size";
        return false;
    }
    const unsigned long long n = Word(data + 64);
    if (n > (size - kHeaderBytes) / 8) {
        why = "its outline does not fit the file";
        return false;
    }
    const std::size_t imageAt = kHeaderBytes + std::size_t(n) * 8;
    // The image is tried on a scratch storage first, so that a damaged one leaves the held
    // image as it was.
    {
        MemoryBinStream probe;
        StorageStream(probe, data, size, imageAt);
        PixStorage scratch;
        if (!scratch.Restore(&probe)) {
            why = "its image is damaged";
            return false;
        }
    }
    PBUFF.Scale = Float(data + 4);
    BasicRect = Rct{Float(data + 8), Float(data + 12), Float(data + 16), Float(data + 20)};
    for (int k = 0; k < 4; ++k) Current[k] = Vector2D{Float(data + 24 + 8 * k), Float(data + 28 + 8 * k)};
    Pivot = Vector2D{Float(data + 56), Float(data + 60)};
    SrcCurve.Clear();
    for (std::size_t i = 0; i < n; ++i) {
        OneSelPoint p;
        p.x = Float(data + kHeaderBytes + 8 * i);
        p.y = Float(data + kHeaderBytes + 8 * i + 4);
        SrcCurve.Add(p);
    }
    MemoryBinStream image;
    StorageStream(image, data, size, imageAt);
    PBUFF.Restore(&image);
    return true;
}

void RectTransformTool::StoreData(const char* path) {
    if (path == nullptr) return;
    MemoryBinStream out;
    WriteRectRecord(out);
    out.WriteToFile(path);
}

bool RectTransformTool::RestoreData(const char* path) {
    if (path == nullptr) return false;
    MemoryBinStream in;
    in.ReadFromFile(path);
    const char* why = "the file can't be read";
    if (in.Size() == 0 || !ReadRectRecord(in.GetData(), std::size_t(in.Size()), why)) {
        comms::cLog::Warning("Can't restore the rectangle \"%s\": %s; the held image stays", path, why);
        return false;
    }
    CreateTexPreview();
    GeneralPen::SelectionMode = 0;
    return true;
}
