/*
 * Unpacks the sampled brushes of an ABR file held in memory and writes them as square grey TGA
 * images. `ConvertAbrToTga` loads the file and derives the base path, then `SaveTga` picks a
 * record walker by the version word. The walkers find the bounds of a record and hand them to
 * `Stamp`, which decodes the samples for `WriteTga` and leaves `Position` behind the image data,
 * where the walk goes on. A false result means damage and travels up to `SaveTga`, which deletes
 * the files listed in `written`.
 */
#include "framework/images/EndianBinaryReader.h"

#include "framework/platform/CompatFiles.h"
#include "framework/platform/cLog.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int TgaHeaderSize = 18;
// A TGA states its sides in 16 bits.
constexpr long long MaxSide = 65535;
// PackBits gives at most 129 bytes for every two it reads.
constexpr long long MaxPackBitsRatio = 65;
// What one conversion may write: a few ordinary stamps whatever the file, and beyond that no
// more canvas than the file's bytes could expand to, so a small file cannot fill the disk.
constexpr long long BudgetBase = 64LL << 20;
constexpr long long BudgetPerByte = 1032;

// The side of the square canvas a stamp may turn in (single precision, as files have it).
long long CanvasSide(long long width, long long height) {
    // A stamp of 30 x 40 gets a side of 50, and 10 x 10 gets 14, as the fraction is dropped. The
    // result is still no shorter than the stamp's longer side, which `WriteTga` needs for margins
    // that are not negative.
    const double square = static_cast<double>(width) * width + static_cast<double>(height) * height;
    return static_cast<long long>(std::sqrt(static_cast<float>(square)));
}

} // namespace

bool EndianBinaryReader::U8(int at, int* out) const {
    if (at < 0 || static_cast<size_t>(at) >= Data.size()) return false;
    *out = Data[static_cast<size_t>(at)];
    return true;
}

// The high byte comes first: 0x12 0x34 reads as 0x1234.
bool EndianBinaryReader::U16(int at, int* out) const {
    int hi, lo;
    if (!U8(at, &hi) || !U8(at + 1, &lo)) return false;
    *out = hi << 8 | lo;
    return true;
}

bool EndianBinaryReader::U32(int at, long long* out) const {
    int hi, lo;
    if (!U16(at, &hi) || !U16(at + 2, &lo)) return false;
    *out = static_cast<long long>(hi) << 16 | lo;
    return true;
}

// A file that cannot be opened or written is no damage to the ABR, so the result is true either
// way and the walk goes on.
bool EndianBinaryReader::WriteTga(const std::vector<unsigned char>& samples, int width, int height) {
    const int s = static_cast<int>(CanvasSide(width, height));
    unsigned char header[TgaHeaderSize] = {};
    // Type 2 is an uncompressed true-colour TGA. Width and height are stored low byte first, so a
    // side of 300 becomes 44, 1; then come 32 bits per pixel, 8 of them alpha.
    header[2] = 2;
    header[12] = header[14] = static_cast<unsigned char>(s);
    header[13] = header[15] = static_cast<unsigned char>(s >> 8);
    header[16] = 32;
    header[17] = 8;
    char number[16];
    std::snprintf(number, sizeof(number), "_%03d.tga", StampIndex++);
    std::string name = std::string(BasePath) + number;
    if (name.size() >= FileNameSize) name.resize(FileNameSize - 1);
    FILE* out = OpenFILE(name.c_str(), "wb");
    if (out == nullptr) return true;  // skipped; its number stays used
    Written += TgaHeaderSize + 4LL * s * s;
    // Row by row, so a large canvas never sits in memory whole.
    std::vector<unsigned char> row(static_cast<size_t>(s) * 4);
    // Margins that centre the stamp: 30 x 40 on a side of 50 starts at column 10, row 5.
    const int column = (s - width) / 2, top = (s - height) / 2;
    bool complete = std::fwrite(header, 1, sizeof(header), out) == sizeof(header);
    for (int y = 0; y < s && complete; y++) {
        for (size_t i = 0; i < row.size(); i += 4) row[i] = row[i + 1] = row[i + 2] = 0, row[i + 3] = 255;
        if (y >= top && y < top + height) {
            const unsigned char* from = samples.data() + static_cast<size_t>(y - top) * width;
            for (int x = 0; x < width; x++) {
                unsigned char* p = row.data() + static_cast<size_t>(column + x) * 4;
                p[0] = p[1] = p[2] = from[x];
            }
        }
        complete = std::fwrite(row.data(), 1, row.size(), out) == row.size();
    }
    // Flushing first brings out errors of data still buffered, such as a full disk, while the file
    // can still be judged incomplete.
    complete = std::fflush(out) == 0 && complete;
    CloseFILE(out);
    if (complete) written.push_back(name);
    else std::remove(name.c_str());
    return true;
}

// Reads the bounds' image data from `compressionAt` on, writes the stamp and moves `Position`
// past the image data.
bool EndianBinaryReader::Stamp(int top, int left, int bottom, int right, int compressionAt) {
    int compression;
    if (!U8(compressionAt, &compression)) return false;
    const long long height = static_cast<long long>(bottom) - top, width = static_cast<long long>(right) - left;
    if (width < 0 || height < 0) return false;
    const long long start = compressionAt + 1;
    const long long remaining = static_cast<long long>(Data.size()) - start;
    // Zero or negative, as a signed byte, means plain samples; 1 to 127 means PackBits.
    const bool raw = static_cast<signed char>(compression) <= 0;
    // More samples than the rest of the file could give, even packed, is damage.
    if (width != 0 && height > (raw ? remaining : MaxPackBitsRatio * remaining + 129) / width) return false;
    // The division above has bounded this product, so it cannot overflow. With 1000 bytes left and
    // a width of 100, raw data may claim 10 rows and packed data 651, from (65000 + 129) / 100.
    const long long samples = width * height;
    std::vector<unsigned char> stamp;
    long long at = start, packed = 0;
    // The extent of the image data first: a stamp that is not written is still stepped over.
    if (raw) {
        if (samples > remaining) return false;
        at += samples;
    } else {
        if (height * 2 > remaining) return false;
        for (long long r = 0; r < height; r++) {
            int count;
            if (!U16(static_cast<int>(start + r * 2), &count)) return false;
            packed += count;
        }
        at += height * 2 + packed;
        if (packed > remaining - height * 2 || samples > MaxPackBitsRatio * packed + 129) return false;
    }
    // Set before the checks on side and budget, so a stamp skipped below still leaves the walk at
    // the end of its data.
    Position = static_cast<int>(at);
    const long long side = CanvasSide(width, height);
    if (side > MaxSide) {
        comms::cLog::Warning("ABR file \"%s\": a stamp of %lld x %lld is too large for a TGA and is skipped",
                             SourcePath.c_str(), width, height);
        return true;
    }
    // Tested before decoding. A side of 1000 costs 18 + 4,000,000 bytes; an ABR of 1 MiB may give
    // 64 + 1032 = 1096 MiB in all.
    if (Written + TgaHeaderSize + 4 * side * side > BudgetBase + BudgetPerByte * static_cast<long long>(Data.size())) {
        comms::cLog::Warning("ABR file \"%s\" claims more stamp canvas than it can hold; its conversion ends at stamp %d",
                             SourcePath.c_str(), StampIndex);
        // This ends the record loop; returning false instead would make `SaveTga` delete the
        // stamps already written.
        Stopped = true;
        return true;
    }
    if (raw) {
        stamp.assign(Data.begin() + start, Data.begin() + start + samples);
    } else {
        at = start + height * 2;
        stamp.assign(static_cast<size_t>(samples), 0);
        size_t out = 0;
        const long long end = at + packed;
        // The rows are decoded as one stream, since their lengths were needed just for the sum. A
        // control byte of 2 copies the next 3 bytes, and -4 repeats the next byte 5 times. Samples
        // the packets do not reach stay 0.
        for (long long in = at; in < end && out < stamp.size();) {
            const int n = static_cast<signed char>(Data[static_cast<size_t>(in++)]);
            if (n >= 0) {
                for (int k = 0; k <= n && in < end; k++, in++) {
                    if (out < stamp.size()) stamp[out++] = Data[static_cast<size_t>(in)];
                }
            } else if (in < end) {
                for (int k = 0; k < 1 - n && out < stamp.size(); k++) stamp[out++] = Data[static_cast<size_t>(in)];
                in++;
            }
        }
    }
    return WriteTga(stamp, static_cast<int>(width), static_cast<int>(height));
}

bool EndianBinaryReader::ReadRecords12(int version) {
    int count;
    if (!U16(2, &count)) return false;
    Count = static_cast<short>(count);
    Position = 4;
    for (int r = 0; r < Count && !Stopped; r++) {
        const int L = Position;
        int type;
        long long size, top, left, bottom, right;
        if (!U16(L, &type) || !U32(L + 2, &size)) return false;
        if (type == 2) {
            // The bounds sit at a fixed distance in version 1. Version 2 has `n` two-byte units
            // before them, so n = 5 moves them to L + 35.
            int bounds = L + 21;
            if (version == 2) {
                long long n;
                if (!U32(L + 12, &n) || n > static_cast<long long>(Data.size())) return false;
                bounds = static_cast<int>(L + 25 + 2 * n);
            }
            if (!U32(bounds, &top) || !U32(bounds + 4, &left) || !U32(bounds + 8, &bottom) || !U32(bounds + 12, &right))
                return false;
            // Narrowing to int restores the sign: 0xFFFFFFF6 becomes -10, so a top of -10 and a
            // bottom of 20 give 30 rows. The compression byte lies two bytes past the 16 bytes of
            // bounds.
            if (!Stamp(static_cast<int>(top), static_cast<int>(left), static_cast<int>(bottom), static_cast<int>(right),
                       bounds + 18))
                return false;
            continue;
        }
        // Type 1 records of version 1 take 20 bytes whatever `size` says. The others are stepped
        // over by the 6-byte head plus `size`, so a size of 30 leads to L + 36.
        const long long next = type == 1 && version == 1 ? L + 20 : L + 6 + size;
        if (next > static_cast<long long>(Data.size())) return false;
        Position = static_cast<int>(next);
    }
    return true;
}

bool EndianBinaryReader::ReadRecords6(int subversion) {
    long long section;
    if (!U32(12, &section)) return false;
    if (section + 11 > static_cast<long long>(Data.size())) return false;
    Position = 16;
    Count = 0;
    while (Position < section + 11 && !Stopped) {
        const int start = Position;
        long long length;
        if (!U32(start, &length)) return false;
        // Bytes that round the record length up to a multiple of 4: 13 needs 3, 12 needs none.
        const int padding = static_cast<int>((4 - length % 4) % 4);
        long long idLength = 0;
        int at = start + 4;
        // A length in groups of 7 bits, lowest first, where a set top bit announces another byte:
        // 0xA4 0x01 is 36 + 128 = 164. Starting `b` at 0x80 lets the first byte in, and five are
        // read at most.
        for (int k = 0, b = 0x80; k < 5 && (b & 0x80); k++) {
            if (!U8(at++, &b)) return false;
            idLength |= static_cast<long long>(b & 0x7f) << (7 * k);
        }
        const long long P = at + idLength;
        if (P > static_cast<long long>(Data.size())) return false;
        // Counted before the subversion is looked at, so records that yield no file are part of
        // the result too.
        Count++;
        if (subversion != 1 && subversion != 2) {
            // Records of other subversions are walked by their length and yield no stamp.
            const long long next = start + 4 + length + padding;
            if (next > static_cast<long long>(Data.size())) return false;
            Position = static_cast<int>(next);
            continue;
        }
        const int bounds = static_cast<int>(P) + (subversion == 1 ? 10 : 264);
        long long top, left, bottom, right;
        if (!U32(bounds, &top) || !U32(bounds + 4, &left) || !U32(bounds + 8, &bottom) || !U32(bounds + 12, &right))
            return false;
        if (!Stamp(static_cast<int>(top), static_cast<int>(left), static_cast<int>(bottom), static_cast<int>(right),
                   bounds + 18))
            return false;
        const long long next = static_cast<long long>(Position) + (subversion == 2 ? 8 : 0) + padding;
        if (next > static_cast<long long>(Data.size())) return false;
        Position = static_cast<int>(next);
    }
    return true;
}

int EndianBinaryReader::SaveTga(const char* folder) {
    if (folder != nullptr && folder[0] != 0) {
        const char* slash = std::strrchr(BasePath, '/');
        const char* backslash = std::strrchr(BasePath, '\\');
        const char* name = slash > backslash ? slash + 1 : backslash ? backslash + 1 : BasePath;
        const size_t n = std::strlen(folder);
        const bool separated = folder[n - 1] == '/' || folder[n - 1] == '\\';
        // Built in a second buffer because `name` may point into `BasePath`, and `snprintf` must
        // not read from the buffer it writes. Folder `out` and base `in/set` give `out\set`.
        char base[BasePathSize];
        std::snprintf(base, sizeof(base), separated ? "%s%s" : "%s\\%s", folder, name);
        std::memcpy(BasePath, base, sizeof(base));
    }
    Count = 0;
    StampIndex = 0;
    Written = 0;
    Stopped = false;
    written.clear();
    int version;
    bool ok = U16(0, &version);
    if (ok && (version == 1 || version == 2)) {
        ok = ReadRecords12(version);
    } else if (ok && version == 6) {
        int subversion;
        ok = U16(2, &subversion) && ReadRecords6(subversion);
    } else if (ok) {
        return 0;
    }
    if (ok) return Count;
    comms::cLog::Warning("Damaged ABR file \"%s\"", SourcePath.c_str());
    for (const std::string& name : written) std::remove(name.c_str());
    written.clear();
    Count = 0;
    return 0;
}

int ConvertAbrToTga(const char* abrPath, const char* folder) {
    if (abrPath == nullptr) return 0;
    FILE* file = OpenFILE(abrPath, "rb");
    if (file == nullptr) return 0;
    EndianBinaryReader reader;
    reader.SourcePath = abrPath;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    // An empty or unreadable file leaves `Data` empty, so `SaveTga` fails on the version word and
    // reports it as damaged.
    if (size > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
        reader.Data.resize(static_cast<size_t>(size));
        if (std::fread(reader.Data.data(), 1, reader.Data.size(), file) != reader.Data.size()) reader.Data.clear();
    }
    CloseFILE(file);
    std::snprintf(reader.BasePath, sizeof(reader.BasePath), "%s", abrPath);
    // `set.abr` becomes `set`, to which `WriteTga` appends `_000.tga` and so on.
    char* dot = std::strrchr(reader.BasePath, '.');
    if (dot != nullptr) *dot = 0;
    const int count = reader.SaveTga(folder);
    return count;
}
