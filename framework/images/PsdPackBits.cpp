/*
 * Packs planes of bytes into PackBits rows and unpacks them again. A packed plane starts with a
 * table of 16-bit big-endian row lengths, followed by the packets of the rows. `psdCompressTo`
 * fills the table as it packs; `psdDecompressTo` reads it and lets `psdDecodeRow` unpack row by
 * row, each starting where the previous one stopped consuming.
 */
#include "framework/images/PsdInternal.h"

#include "framework/images/psd_io.h"

#include <cstring>

namespace {

// These limits keep the control byte within -125 to 126, so the no-operation value -128 is never
// written.
constexpr int MaxRun = 126;
constexpr int MaxLiteral = 127;

void PackRow(const unsigned char* row, int width, DynArray<unsigned char, 1024>& out) {
    int i = 0;
    while (i < width) {
        if (i + 1 < width && row[i + 1] == row[i]) {
            int run = 2;
            while (i + run < width && run < MaxRun && row[i + run] == row[i]) run++;
            // A run of 5 is stored as -4 (byte 252), then the value.
            out.Add(static_cast<unsigned char>(1 - run));
            out.Add(row[i]);
            i += run;
            continue;
        }
        // A literal ends before a byte equal to its last one: A B B B becomes the literal A B,
        // then a run of two B.
        int length = 1;
        while (i + length < width && length < MaxLiteral && row[i + length] != row[i + length - 1]) length++;
        out.Add(static_cast<unsigned char>(length - 1));
        out.AddValues(row + i, length);
        i += length;
    }
}

} // namespace

void psdCompressTo(const unsigned char* plane, DynArray<unsigned char, 1024>& output, int width, int height) {
    output.Clear();
    output.Add(0, height * 2);
    for (int y = 0; y < height; y++) {
        const int start = output.NValues;
        PackRow(plane + static_cast<long long>(y) * width, width, output);
        const int count = output.NValues - start;
        // The length is known only once the row is packed, so it goes into the table afterwards:
        // 300 is stored as 1, 44.
        output[y * 2] = static_cast<unsigned char>(count >> 8);
        output[y * 2 + 1] = static_cast<unsigned char>(count);
    }
}

int psdDecodeRow(const unsigned char* source, int available, int count, unsigned char* row, int width) {
    int used = 0, x = 0;
    do {
        if (used >= available) return -1;
        const int n = static_cast<signed char>(source[used++]);
        // -128 is the format's no-operation packet: some writers end their rows with one.
        if (n == -128) continue;
        if (n < 0) {
            if (used >= available) return -1;
            const int repeat = 1 - n;
            // With 2 bytes of the row left, a run of 5 writes 2, yet its value byte is still
            // consumed.
            const int written = repeat < width - x ? repeat : width - x;
            if (written > 0) std::memset(row + x, source[used], static_cast<size_t>(written));
            x += written;
            used++;
        } else {
            // Literal bytes past the width are neither written nor consumed.
            int copy = n + 1 < width - x ? n + 1 : width - x;
            if (copy > available - used) return -1;
            if (copy > 0) std::memcpy(row + x, source + used, static_cast<size_t>(copy));
            x += copy;
            used += copy;
        }
    } while (used < count);
    return used;
}

int psdDecompressTo(const unsigned char* source, unsigned char* plane, int width, int height, int size,
                    bool compression) {
    const long long samples = static_cast<long long>(width) * height;
    if (!compression) {
        if (size < samples) return -1;
        std::memcpy(plane, source, static_cast<size_t>(samples));
        return static_cast<int>(samples);
    }
    if (size < height * 2) return -1;
    int used = height * 2;
    for (int y = 0; y < height; y++) {
        const int count = (source[y * 2] << 8) | source[y * 2 + 1];
        const int got = psdDecodeRow(source + used, size - used, count, plane + static_cast<long long>(y) * width, width);
        if (got < 0) return -1;
        // Moves by the bytes consumed, which may exceed `count` when the last packet runs past it.
        used += got;
    }
    return used;
}
