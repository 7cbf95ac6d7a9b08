// The Ptex file layout written and read here, all little-endian:
//   header (64 bytes): "Ptex", version 1, mesh type, data type, alpha channel, channels (16 bits),
//     levels (16 bits), faces, extension size (0), zipped face-info size, zipped constant-data
//     size, level-info size, minor version (0), level-data size (64 bits), zipped and plain
//     metadata sizes;
//   face info (zipped): per face log2 u and v resolution, packed adjacent edges, flags, four
//     adjacent faces (20 bytes);
//   constant data (zipped): per face its average texel;
//   level info: per level its data size (64 bits), zipped face-header size and face count;
//   level data: the zipped face headers (per face its zipped block size, encoding 0 in the top
//     two bits), then each face's texels, channel by channel, zipped;
//   metadata (zipped): per entry key length with terminator, key, type (3 int32, 4 float),
//     data size, data.
#include "framework/meshes/PtexFile.h"

#include "framework/meshes/PtexZip.h"
#include "framework/meshes/cData.h"
#include "framework/platform/cFile.h"

#include <cstdint>
#include <cstring>

namespace comms {

namespace {

constexpr uint32_t kMagic = 0x78657450; // "Ptex"
constexpr int kHeaderSize = 64;
constexpr int kFaceInfoSize = 20;
constexpr int kLevelInfoSize = 16;
// Largest log2 of a face side, so a side has at most 32768 texels.
constexpr int kMaxLog2 = 15;
// Texel bytes of one face; sample offsets within a face stay within an int.
constexpr long long kMaxFaceBytes = 1LL << 30;
constexpr unsigned char kMetaInt = 3, kMetaFloat = 4;
// zlib never inflates one input byte to more than 1032 output bytes; a block that claims more
// is refused before any room is made for it.
constexpr long long kMaxRatio = 1032;

// Ten zipped bytes may claim up to 10 * 1032 + 64 = 10384 bytes; the extra 64 leave room for very
// small blocks.
bool Fits(long long plain, long long zipped) { return plain <= zipped * kMaxRatio + 64; }

// Appends the raw bytes of `value`. The argument's type sets the width of the field in the file,
// which is why callers cast explicitly; the bytes go out in the host's order, so the layout needs
// a little-endian host.
template <class T>
void Put(std::vector<unsigned char>& out, T value) {
    const size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
}

template <class T>
T Get(const unsigned char* p) {
    // Copied instead of read through a cast pointer, because fields in a byte buffer need not be
    // aligned for T.
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

// A metadata entry of 32-bit values; false for a key that does not fit its length byte.
template <class List, class T>
bool StoreMeta(List& metas, const char* key, unsigned char type, const T* values, int count) {
    // 254 characters and the terminator make 255, the largest length one byte can hold. A key
    // stored twice is kept twice, and LoadMeta returns the earlier entry of the same type.
    if (key == nullptr || std::strlen(key) > 254 || count < 0) return false;
    metas.push_back({key, type, std::vector<unsigned char>(size_t(count) * sizeof(T))});
    if (count > 0) std::memcpy(metas.back().Bytes.data(), values, size_t(count) * sizeof(T));
    return true;
}

template <class T, class List>
std::vector<T> LoadMeta(const List& metas, const char* key, unsigned char type) {
    for (const auto& m : metas)
        if (m.Key == key && m.Type == type) {
            // Bytes that do not fill a whole value are dropped: 10 bytes give two 32-bit values.
            std::vector<T> v(m.Bytes.size() / sizeof(T));
            if (!v.empty()) std::memcpy(v.data(), m.Bytes.data(), v.size() * sizeof(T));
            return v;
        }
    return {};
}

// Compresses `n` bytes in memory. `ok` is passed from call to call: once it is false, later calls
// do no work and return an empty vector, so a caller can zip several blocks and test it once.
std::vector<unsigned char> Zip(const unsigned char* data, size_t n, bool& ok) {
    cFile in, out;
    ok = ok && in.Copy(data, int(n), "") && WriteZip(&in, &out);
    return ok ? std::vector<unsigned char>(out.Data, out.Data + out.Count) : std::vector<unsigned char>();
}

} // namespace

int PtexSampleSize(int type) {
    static const int sizes[4] = {1, 2, 2, 4};
    // The 0 for an unknown type doubles as the validity test of both the writer's and the reader's
    // `open` paths.
    return type >= 0 && type < 4 ? sizes[type] : 0;
}

// ---- Writing

PtexWriter* PtexWriter::open(const char* path, int meshType, int dataType, int channels, int alphaChannel, int faces,
                             std::string& error, bool) {
    if (meshType != 1) error = "only quad meshes are written";
    else if (PtexSampleSize(dataType) == 0) error = "unknown data type";
    else if (channels < 1 || channels > 64 || alphaChannel < -1 || alphaChannel >= channels) error = "bad channel count";
    else if (faces < 0) error = "bad face count";
    else {
        // The caller owns the writer. Nothing is written to disk here; the path is just kept until
        // `close`.
        PtexWriter* w = new PtexWriter();
        w->Path = path != nullptr ? path : "";
        w->DataType = dataType;
        w->Channels = channels;
        w->Alpha = alphaChannel;
        w->Infos.resize(size_t(faces));
        // One slot per face lets writeFace take the faces in any order, and writing a face again
        // replaces its earlier data. A face never written keeps an empty block.
        w->Zipped.resize(size_t(faces));
        w->Constant.assign(size_t(faces), std::vector<unsigned char>(size_t(channels * PtexSampleSize(dataType)), 0));
        return w;
    }
    return nullptr;
}

// Compresses one face of interleaved texels into its slot. `stride` is the distance in bytes
// between rows, with 0 or less meaning tightly packed rows. The slot is changed only after the
// compression succeeded, so a false return leaves the face as it was.
bool PtexWriter::writeFace(int face, const PtexFaceInfo& info, const void* data, int stride) {
    if (face < 0 || face >= int(Infos.size()) || info.ResU > kMaxLog2 || info.ResV > kMaxLog2 || data == nullptr)
        return false;
    const size_t ss = size_t(PtexSampleSize(DataType)), w = size_t(info.Width()), h = size_t(info.Height());
    const size_t row = w * size_t(Channels) * ss;
    const size_t pitch = stride > 0 ? size_t(stride) : row;
    const unsigned char* src = static_cast<const unsigned char*>(data);
    // Channels apart compress better than interleaved texels.
    std::vector<unsigned char> planar(row * h);
    // The target index runs through x, then y, then the channel. In a 2x2 face with three one-byte
    // channels, channel 2 of texel (1,0) moves from source byte 5 to (2 * 2 + 0) * 2 + 1 = 9.
    for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w; ++x)
            for (size_t c = 0; c < size_t(Channels); ++c)
                std::memcpy(&planar[((c * h + y) * w + x) * ss], src + y * pitch + (x * size_t(Channels) + c) * ss, ss);
    bool ok = true;
    std::vector<unsigned char> zipped = Zip(planar.data(), planar.size(), ok);
    if (!ok) return false;
    Zipped[size_t(face)] = std::move(zipped);
    Infos[size_t(face)] = info;
    // The constant record holds the face's first texel: readers here take texels from the data.
    std::memcpy(Constant[size_t(face)].data(), src, size_t(Channels) * ss);
    return true;
}

bool PtexWriter::writeMeta(const char* key, const int* values, int count) {
    return StoreMeta(Metas, key, kMetaInt, values, count);
}

bool PtexWriter::writeMeta(const char* key, const float* values, int count) {
    return StoreMeta(Metas, key, kMetaFloat, values, count);
}

// Builds all blocks in memory, zips them, and writes the file in one forward pass, since the
// header at the front needs the compressed sizes. Nothing reaches the disk before this call, and a
// failed compression returns before the output file is opened.
bool PtexWriter::close(std::string& error) {
    std::vector<unsigned char> infos, constant, headers, meta;
    for (const PtexFaceInfo& f : Infos) {
        // Four single bytes and four 32-bit neighbours make the 20 bytes of kFaceInfoSize; the
        // reader picks them up at the same offsets.
        for (unsigned char b : {f.ResU, f.ResV, f.AdjEdges, f.Flags}) Put(infos, b);
        for (int a : f.AdjFaces) Put(infos, int32_t(a));
    }
    for (const std::vector<unsigned char>& c : Constant) constant.insert(constant.end(), c.begin(), c.end());
    uint64_t blocks = 0;
    for (const std::vector<unsigned char>& z : Zipped) {
        // The plain size leaves the top two bits 0 as the encoding as long as it is below 2^30;
        // the reader refuses other values there.
        Put(headers, uint32_t(z.size()));
        blocks += z.size();
    }
    for (const PtexMeta& m : Metas) {
        // The length counts the terminator, so the key "ab" is stored as 3, 'a', 'b', 0.
        Put(meta, uint8_t(m.Key.size() + 1));
        meta.insert(meta.end(), m.Key.c_str(), m.Key.c_str() + m.Key.size() + 1);
        Put(meta, m.Type);
        Put(meta, uint32_t(m.Bytes.size()));
        meta.insert(meta.end(), m.Bytes.begin(), m.Bytes.end());
    }
    bool ok = true;
    const std::vector<unsigned char> zInfos = Zip(infos.data(), infos.size(), ok);
    const std::vector<unsigned char> zConstant = Zip(constant.data(), constant.size(), ok);
    const std::vector<unsigned char> zHeaders = Zip(headers.data(), headers.size(), ok);
    const std::vector<unsigned char> zMeta = Zip(meta.data(), meta.size(), ok);
    if (!ok) {
        error = "out of memory";
        return false;
    }
    // With a single level this is both the level's own size and the total in the header. It covers
    // the zipped face headers as well as the texel blocks.
    const uint64_t levelSize = zHeaders.size() + blocks;
    std::vector<unsigned char> head;
    // The widths of these fields must add up to kHeaderSize, and their order must match the
    // offsets in PtexFileParse::Run: the face count lands at byte 24 and the level-data size at
    // byte 48.
    Put(head, kMagic);
    Put(head, uint32_t(1));
    Put(head, uint32_t(1));
    Put(head, uint32_t(DataType));
    Put(head, int32_t(Alpha));
    Put(head, uint16_t(Channels));
    Put(head, uint16_t(1));
    Put(head, uint32_t(Infos.size()));
    Put(head, uint32_t(0));
    Put(head, uint32_t(zInfos.size()));
    Put(head, uint32_t(zConstant.size()));
    Put(head, uint32_t(kLevelInfoSize));
    Put(head, uint32_t(0));
    Put(head, levelSize);
    Put(head, uint32_t(zMeta.size()));
    Put(head, uint32_t(meta.size()));
    std::vector<unsigned char> level;
    Put(level, levelSize);
    Put(level, uint32_t(zHeaders.size()));
    Put(level, uint32_t(Infos.size()));

    cData out;
    out.SetFilePn(Path.c_str(), true);
    // The reader goes through the file front to back, so this order is part of the format; the
    // texel blocks and the metadata follow below.
    const std::vector<unsigned char>* parts[] = {&head, &zInfos, &zConstant, &level, &zHeaders};
    for (const std::vector<unsigned char>* part : parts)
        out.Write(part->data(), int(part->size()));
    for (const std::vector<unsigned char>& z : Zipped) out.Write(z.data(), int(z.size()));
    out.Write(zMeta.data(), int(zMeta.size()));
    // Finish is the one place where a failed output is noticed; the results of the writes before
    // it are not looked at.
    if (!out.Finish()) {
        error = "the file could not be written";
        return false;
    }
    return true;
}

// ---- Reading

struct PtexFileParse {
    // One forward pass over the file that fills T. The input, the error text and the texture
    // belong to the caller, and each step that fails sets the text and returns false, leaving T
    // partly filled.
    cData& In;
    std::string& Error;
    PtexTexture& T;

    // Always returns false, so a check can report and leave in one statement.
    bool Fail(const char* why) {
        Error = why;
        return false;
    }

    // Inflates the next `zipped` bytes, which must give exactly `plain` bytes.
    bool Block(long long zipped, long long plain, cFile& out) {
        // The size checks come before the inflation, so neither the input position nor the output
        // has changed when a block is refused by them.
        if (zipped > In.Left()) return Fail("a block runs past the end of the file");
        // The upper limit keeps `plain` within an int for the cast below.
        if (plain > 0x7FFFFFF0 || !Fits(plain, zipped)) return Fail("a block claims more data than it can hold");
        if (!ReadZip(&In, int(zipped), &out, int(plain)) || out.Count != plain) return Fail("a block is damaged");
        return true;
    }

    bool Run() {
        unsigned char h[kHeaderSize];
        if (In.Left() < kHeaderSize || In.Read(h, kHeaderSize) != kHeaderSize) return Fail("the file is cut");
        if (Get<uint32_t>(h) != kMagic || Get<uint32_t>(h + 4) != 1) return Fail("not a Ptex file");
        const uint32_t meshType = Get<uint32_t>(h + 8), dataType = Get<uint32_t>(h + 12);
        const int32_t alpha = Get<int32_t>(h + 16);
        const int channels = Get<uint16_t>(h + 20), levels = Get<uint16_t>(h + 22);
        const long long faces = Get<uint32_t>(h + 24);
        const long long ext = Get<uint32_t>(h + 28), infoZip = Get<uint32_t>(h + 32), constZip = Get<uint32_t>(h + 36);
        const long long levelInfo = Get<uint32_t>(h + 40);
        const uint64_t levelData = Get<uint64_t>(h + 48);
        const long long metaZip = Get<uint32_t>(h + 56), metaMem = Get<uint32_t>(h + 60);
        // A data type beyond the int range turns negative in the cast and gets sample size 0, so
        // it is refused as well. The level info must hold exactly 16 bytes per level, 48 for three
        // levels.
        if (meshType > 1 || PtexSampleSize(int(dataType)) == 0 || channels < 1 || channels > 64 || alpha < -1 ||
            alpha >= channels || levels < 1 || ext != 0 || levelInfo != (long long)levels * kLevelInfoSize)
            return Fail("the header is damaged");
        // `levelData` is tested alone first: a 64-bit value from the file could turn negative in
        // the cast of the sum and slip through.
        if (levelData > uint64_t(In.Left()) || infoZip + constZip + levelInfo + metaZip + (long long)levelData > In.Left())
            return Fail("the file is cut");
        // Every face has a zipped block of at least 8 bytes, which bounds the face count by the file.
        if (faces > (long long)(levelData / 8)) return Fail("the face count exceeds the file");
        T.DataType = int(dataType);
        T.Channels = channels;
        T.Alpha = alpha;

        cFile buf;
        if (!Block(infoZip, faces * kFaceInfoSize, buf)) return false;
        T.Infos.resize(size_t(faces));
        for (long long i = 0; i < faces; ++i) {
            const unsigned char* p = buf.Data + i * kFaceInfoSize;
            PtexFaceInfo& f = T.Infos[size_t(i)];
            f.ResU = p[0];
            f.ResV = p[1];
            f.AdjEdges = p[2];
            f.Flags = p[3];
            for (int k = 0; k < 4; ++k) f.AdjFaces[k] = Get<int32_t>(p + 4 + 4 * k);
            // Checked here because the sides computed from these values size the texel blocks
            // later on.
            if (f.ResU > kMaxLog2 || f.ResV > kMaxLog2) return Fail("a face resolution is out of range");
        }
        const long long ss = PtexSampleSize(T.DataType);
        // The constant data is inflated just to check it and move past it; the next block
        // overwrites `buf`.
        if (!Block(constZip, faces * channels * ss, buf)) return false;
        // Only the full-resolution level is read; the records of further levels are skipped.
        unsigned char l[kLevelInfoSize];
        if (In.Read(l, kLevelInfoSize) != kLevelInfoSize) return Fail("the file is cut");
        // With three levels, 48 - 16 = 32 bytes of records are passed over to reach the level
        // data.
        if (levels > 1) In.SeekCur(int(levelInfo - kLevelInfoSize));
        const uint64_t level0 = Get<uint64_t>(l);
        const long long headerZip = Get<uint32_t>(l + 8);
        // A zipped header size within `level0` keeps the count of remaining bytes below from
        // starting negative.
        if (Get<uint32_t>(l + 12) != faces || level0 > levelData || uint64_t(headerZip) > level0)
            return Fail("the level record is damaged");
        if (!Block(headerZip, faces * 4, buf)) return false;
        std::vector<uint32_t> sizes(static_cast<size_t>(faces));
        long long left = (long long)level0 - headerZip;
        for (long long i = 0; i < faces; ++i) {
            sizes[size_t(i)] = Get<uint32_t>(buf.Data + 4 * i);
            if ((sizes[size_t(i)] >> 30) != 0) return Fail("a face uses an unknown encoding");
            // Each size is taken off what the level still has. With 100 bytes left, sizes 60 and
            // 50 fail at the second, since 40 remain. All sizes are checked before any texel is
            // inflated.
            if (sizes[size_t(i)] > left) return Fail("a face's compressed size exceeds the file");
            left -= sizes[size_t(i)];
        }
        T.Texels.resize(size_t(faces));
        for (long long i = 0; i < faces; ++i) {
            const PtexFaceInfo& f = T.Infos[size_t(i)];
            const long long w = f.Width(), hgt = f.Height();
            // The product stays far inside 64 bits: 2^15 * 2^15 texels with 64 channels of 4 bytes
            // are 2^38. A 16384x16384 face with four one-byte channels is exactly at the limit and
            // passes.
            if (w * hgt * channels * ss > kMaxFaceBytes) return Fail("a face is too large");
            if (!Block(sizes[size_t(i)], w * hgt * channels * ss, buf)) return false;
            // Texels stay in the channel-by-channel order of the file; getData interleaves them on
            // request.
            T.Texels[size_t(i)].assign(buf.Data, buf.Data + buf.Count);
        }
        // Moves past unused bytes of the first level and the data of further levels to reach the
        // metadata. With `level0` 1000, `levelData` 1400 and nothing left, 400 bytes are skipped.
        if (left > 0 || levelData > level0) In.SeekCur(int(left + (long long)(levelData - level0)));
        // Two zero sizes mean there is no metadata, which is accepted.
        if (metaZip > 0 || metaMem > 0) {
            if (!Block(metaZip, metaMem, buf)) return false;
            return Metadata(buf);
        }
        return true;
    }

    bool Metadata(const cFile& buf) {
        long long at = 0;
        const long long n = buf.Count;
        while (at < n) {
            const long long keyLen = buf.Data[at];
            // The 5 covers the type byte and the 32-bit size after the key. The bounds test stands
            // before the terminator test so that the latter reads inside the buffer.
            if (keyLen < 1 || at + 1 + keyLen + 5 > n || buf.Data[at + keyLen] != 0) return Fail("the metadata is damaged");
            PtexMeta m;
            m.Key.assign(reinterpret_cast<const char*>(buf.Data + at + 1), size_t(keyLen - 1));
            at += 1 + keyLen;
            m.Type = buf.Data[at];
            const long long size = Get<uint32_t>(buf.Data + at + 1);
            at += 5;
            // Comparing with the bytes that remain, not adding to `at`, bounds the copy below.
            // Entries of unknown types are kept as raw bytes and simply never match a typed
            // lookup.
            if (size > n - at) return Fail("the metadata is damaged");
            m.Bytes.assign(buf.Data + at, buf.Data + at + size);
            at += size;
            T.Metas.push_back(std::move(m));
        }
        return true;
    }
};

// Reads the whole file into a new texture that the caller owns. The texture holds copies of the
// data, so it does not depend on the input once this returns; on failure the partly filled texture
// is deleted and `error` tells why.
PtexTexture* PtexTexture::open(const char* path, std::string& error, bool) {
    cData in;
    in.SetFilePn(path, false);
    PtexTexture* t = new PtexTexture();
    PtexFileParse parse{in, error, *t};
    if (parse.Run()) return t;
    delete t;
    return nullptr;
}

const PtexFaceInfo& PtexTexture::getFaceInfo(int face) const {
    static const PtexFaceInfo none;
    return face >= 0 && face < numFaces() ? Infos[size_t(face)] : none;
}

// The reverse of writeFace: turns the stored channel planes back into interleaved texels. The
// buffer needs room for all rows at the chosen stride; a bad face number or a null buffer leaves
// it untouched.
void PtexTexture::getData(int face, void* buffer, int stride) const {
    if (face < 0 || face >= numFaces() || buffer == nullptr) return;
    const PtexFaceInfo& f = Infos[size_t(face)];
    const size_t ss = size_t(PtexSampleSize(DataType)), w = size_t(f.Width()), h = size_t(f.Height());
    const size_t row = w * size_t(Channels) * ss;
    const size_t pitch = stride > 0 ? size_t(stride) : row;
    const unsigned char* planar = Texels[size_t(face)].data();
    unsigned char* dst = static_cast<unsigned char*>(buffer);
    // Bytes between the end of a row and the next stride are not written: two three-byte texels at
    // stride 8 fill bytes 0 to 5 and 8 to 13.
    for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w; ++x)
            for (size_t c = 0; c < size_t(Channels); ++c)
                std::memcpy(dst + y * pitch + (x * size_t(Channels) + c) * ss, &planar[((c * h + y) * w + x) * ss], ss);
}

// The type must match as well as the key: a key stored with float values gives an empty vector
// here, just like a missing one.
std::vector<int> PtexTexture::metaInts(const char* key) const { return LoadMeta<int>(Metas, key, kMetaInt); }

std::vector<float> PtexTexture::metaFloats(const char* key) const { return LoadMeta<float>(Metas, key, kMetaFloat); }

} // namespace comms
