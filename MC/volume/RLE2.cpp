/*
 * Packs a block of 16-bit values into a byte stream and unpacks it again. After a plain first
 * word, StoreRLE2 emits code bytes for repeats or for deltas, each relative to the value before
 * it, and RestoreRLE2 replays them in order. Both must be given the same n, since the stream holds
 * no count.
 */
#include "MC/volume/RLE2.h"

#include "ClassEngine/reflection/BinStream.h"

#include <algorithm>

namespace {

constexpr int kMaxRepeat = 219;
constexpr int kDeltaBase = 220;
// 220 + 35 = 255, the highest code that fits in a byte.
constexpr int kMaxDeltas = 35;

} // namespace

void StoreRLE2(BinStream* stream, unsigned short* v, int n) {
    if (stream == nullptr || v == nullptr || n < 1) return;
    stream->WriteWORD(v[0]);
    int i = 1;
    while (i < n) {
        int run = 0;
        // The values 5 5 5 7 9 become word 5, code 2, code 222, then deltas 2 and 2.
        if (v[i] == v[i - 1]) {
            while (run < kMaxRepeat && i + run < n && v[i + run] == v[i + run - 1]) ++run;
            stream->WriteBYTE(static_cast<unsigned char>(run));
        } else {
            while (run < kMaxDeltas && i + run < n && v[i + run] != v[i + run - 1]) ++run;
            stream->WriteBYTE(static_cast<unsigned char>(kDeltaBase + run));
            // Deltas wrap modulo 65536: a step from 7 to 5 is stored as 65534, which the reader's
            // 16-bit addition turns back into 5.
            for (int k = i; k < i + run; ++k) stream->WriteWORD(static_cast<unsigned short>(v[k] - v[k - 1]));
        }
        i += run;
    }
}

bool RestoreRLE2(BinStream* stream, unsigned short* v, int n) {
    if (stream == nullptr || v == nullptr || n < 1) return n < 1;
    bool complete = stream->BytesLeft() >= 2;
    v[0] = stream->ReadWORD();
    int produced = 1;
    while (produced < n) {
        const int code = stream->BytesLeft() > 0 ? stream->ReadBYTE() : 0;
        if (code == 0 || code == kDeltaBase) {
            // The stream ended or holds a code that is never written: without this the loop
            // would wait forever for values; the rest repeats the last value.
            std::fill(v + produced, v + n, v[produced - 1]);
            return false;
        }
        if (code < kDeltaBase) {
            const int end = std::min(n, produced + code);
            std::fill(v + produced, v + end, v[produced - 1]);
            produced = end;
        } else {
            for (int k = 0; k < code - kDeltaBase && produced < n; ++k, ++produced) {
                if (stream->BytesLeft() < 2) complete = false;
                v[produced] = static_cast<unsigned short>(v[produced - 1] + stream->ReadWORD());
            }
        }
    }
    return complete;
}
