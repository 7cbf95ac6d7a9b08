// Stored rectangles: the "RECT" record of the rectangle transform tool (scale, source
// rectangle, quadrilateral, pivot, outline, then the captured image in the pixel storage's own
// record), written through a temporary file and read only after every count has been checked
// against the bytes the file holds.
#include "paint/aux/RectTransformTool.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/core/RecordBytes.h"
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
    if (data == nullptr || size < 4 || comms::RecordWord(data) != kRectTag) {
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
        if (!std::isfinite(comms::RecordFloat(data + at)) || std::fabs(comms::RecordFloat(data + at)) > kLargestCoordinate) {
            why = "it holds a position that is not a usable number";
            return false;
        }
    }
    if (!(comms::RecordFloat(data + 4) > 0) || comms::RecordFloat(data + 16) < 0 || comms::RecordFloat(data + 20) < 0 || comms::RecordFloat(data + 16) > kLargestSide ||
        comms::RecordFloat(data + 20) > kLargestSide) {
        why = "its rectangle has an impossible size";
        return false;
    }
    const unsigned long long n = comms::RecordWord(data + 64);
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
    PBUFF.Scale = comms::RecordFloat(data + 4);
    BasicRect = Rct{comms::RecordFloat(data + 8), comms::RecordFloat(data + 12), comms::RecordFloat(data + 16), comms::RecordFloat(data + 20)};
    for (int k = 0; k < 4; ++k) Current[k] = Vector2D{comms::RecordFloat(data + 24 + 8 * k), comms::RecordFloat(data + 28 + 8 * k)};
    Pivot = Vector2D{comms::RecordFloat(data + 56), comms::RecordFloat(data + 60)};
    SrcCurve.Clear();
    for (std::size_t i = 0; i < n; ++i) {
        OneSelPoint p;
        p.x = comms::RecordFloat(data + kHeaderBytes + 8 * i);
        p.y = comms::RecordFloat(data + kHeaderBytes + 8 * i + 4);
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
