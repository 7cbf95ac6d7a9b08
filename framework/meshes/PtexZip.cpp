// zlib over memory files for the Ptex blocks, and the per-sample conversions of the Ptex reader.
#include "framework/meshes/PtexZip.h"

#include "framework/meshes/cData.h"
#include "framework/platform/cFile.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace comms {

bool WriteZip(cFile* in, cFile* out) {
    in->Pos = 0;
    out->Clear();
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    static constexpr int kChunk = 16384;
    unsigned char source[kChunk];
    unsigned char target[kChunk];
    bool ok = true;
    int flush = Z_NO_FLUSH;
    do {
        const int n = in->ReadBytes(source, kChunk);
        z.next_in = source;
        z.avail_in = unsigned(n > 0 ? n : 0);
        // Reaching the end of the input picks the final flush: 40000 bytes are fed as 16384, 16384
        // and 7232, and only the third pass finishes. An empty input finishes on the first pass
        // and still gives a complete zlib stream.
        flush = in->Pos >= in->Count ? Z_FINISH : Z_NO_FLUSH;
        // A target filled to the brim may mean more output is waiting, so deflate is called again
        // until it leaves room.
        do {
            z.next_out = target;
            z.avail_out = kChunk;
            // Z_BUF_ERROR only says that no progress was possible, as after output that filled the
            // target exactly, so it does not count as a failure.
            if (deflate(&z, flush) == Z_STREAM_ERROR) ok = false;
            ok = ok && out->WriteBytes(target, kChunk - int(z.avail_out));
        } while (ok && z.avail_out == 0);
    } while (ok && flush != Z_FINISH);
    deflateEnd(&z);
    if (!ok) out->Clear();
    return ok;
}

bool ReadZip(cData* in, int size, cFile* out, int limit) {
    out->Clear();
    if (size < 0 || limit < 0 || in->Left() < size) return false;
    // The spare byte keeps the buffer non-empty when `size` is 0.
    std::vector<unsigned char> source(size_t(size) + 1);
    if (in->Read(source.data(), size) != size) return false;
    // One byte of room beyond the limit tells a block that inflates too far from one that fits.
    std::vector<unsigned char> target(size_t(limit) + 1);
    z_stream z{};
    if (inflateInit2(&z, 15) != Z_OK) return false;
    z.next_in = source.data();
    z.avail_in = unsigned(size);
    z.next_out = target.data();
    z.avail_out = unsigned(target.size());
    const int result = inflate(&z, Z_FINISH);
    const size_t made = target.size() - z.avail_out;
    inflateEnd(&z);
    // With a limit of 100 the target holds 101 bytes: a block of 101 ends properly but is refused
    // by its size, and a longer one never reaches Z_STREAM_END.
    if (result != Z_STREAM_END || made > size_t(limit)) return false;
    if (!out->Copy(target.data(), int(made), "")) return false;
    out->Pos = 0;
    return true;
}

namespace {

template <class T>
bool Take(cFile* in, T& value) {
    return in->ReadBytes(&value, int(sizeof(T))) == int(sizeof(T));
}

template <class T>
bool Take(cData* in, T& value) {
    // The length is checked first, so a sample that is cut short is not consumed in part.
    return in->Left() >= static_cast<long long>(sizeof(T)) && in->Read(&value, int(sizeof(T))) == int(sizeof(T));
}

template <class Stream>
unsigned char DataItem(Stream* in, int type) {
    if (type == 0) {
        uint8_t v = 0;
        return Take(in, v) ? v : 0;
    }
    if (type == 1) {
        uint16_t v = 0;
        return Take(in, v) ? (unsigned char)(v >> 8) : 0;
    }
    if (type == 3) {
        float v = 0;
        // Truncated and wrapped, not clamped: 0.5 gives 127, while 1.5 gives 382, whose low byte
        // is 126.
        return Take(in, v) ? (unsigned char)(int(v * 255.0f) & 0xFF) : 0;
    }
    // `PtexHalf` ends here too; nothing is read, so the stream does not advance.
    return 0;
}

} // namespace

unsigned char ReadDataItem(cFile* in, int type) { return DataItem(in, type); }
unsigned char ReadDataItem(cData* in, int type) { return DataItem(in, type); }

float ReadFloatItem(cFile* in, int type) {
    if (type == 0) {
        uint8_t v = 0;
        // 0 maps to -1, 128 to 0 and 255 to about 0.992. A failed read also gives 0, so the result
        // alone does not reveal it.
        return Take(in, v) ? (float(v) - 128.0f) / 128.0f : 0.0f;
    }
    if (type == 1) {
        uint16_t v = 0;
        return Take(in, v) ? (float(v) - 32768.0f) / 32768.0f : 0.0f;
    }
    if (type == 3) {
        float v = 0;
        return Take(in, v) ? v : 0.0f;
    }
    return 0.0f;
}

} // namespace comms
