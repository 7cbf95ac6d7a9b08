// The Ptex file reader and writer: round trips of faces, adjacency and metadata, a file laid out
// by hand, the zlib helpers and sample conversions, and damaged or hostile files refused whole.
#include "MeshTestFiles.h"

#include "framework/meshes/PtexFile.h"
#include "framework/meshes/PtexZip.h"
#include "framework/meshes/cData.h"
#include "framework/platform/cFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

using meshtest::TempDir;

namespace {

// A repeatable byte pattern. The seed shifts it, so mixed-up faces show, and i / 5 breaks the even
// step of 7: seed 0 gives 0, 7, 14, 21, 28, 36.
std::vector<unsigned char> Texels(int w, int h, int bytesPerTexel, int seed) {
    std::vector<unsigned char> v(size_t(w * h * bytesPerTexel));
    for (size_t i = 0; i < v.size(); ++i) v[i] = (unsigned char)(i * 7 + size_t(seed) * 31 + i / 5);
    return v;
}

// `u` and `v` are powers of two: 3 and 1 describe a face of 8 x 2 texels. `adj` lists up to four
// neighbours in edge order, with -1 for none. `edges` packs the neighbours' edge numbers, two bits
// each, with edge 0 in the lowest bits.
comms::PtexFaceInfo Face(int u, int v, std::initializer_list<int> adj, unsigned char edges) {
    comms::PtexFaceInfo f;
    f.ResU = (unsigned char)u;
    f.ResV = (unsigned char)v;
    int k = 0;
    for (int a : adj) f.AdjFaces[k++] = a;
    f.AdjEdges = edges;
    return f;
}

// Three faces of different shapes with neighbours and the three mesh keys.
std::vector<std::vector<unsigned char> > WriteThree(const std::string& path, int type, int channels) {
    std::string error;
    comms::PtexWriter* w = comms::PtexWriter::open(path.c_str(), 1, type, channels, -1, 3, error, true);
    EXPECT_NE(w, nullptr) << error;
    const int bpt = channels * comms::PtexSampleSize(type);
    // 0x1B is 00 01 10 11 in binary, so edges 0 to 3 of the first face meet the neighbours' edges
    // 3, 2, 1 and 0. The faces measure 4 x 4, 8 x 2 and 1 x 1 texels.
    const comms::PtexFaceInfo infos[3] = {Face(2, 2, {1, -1, -1, 2}, 0x1B), Face(3, 1, {-1, 0, -1, -1}, 0x04),
                                          Face(0, 0, {-1, -1, 0, -1}, 0)};
    std::vector<std::vector<unsigned char> > data;
    for (int i = 0; i < 3; ++i) {
        data.push_back(Texels(infos[i].Width(), infos[i].Height(), bpt, i));
        // The last argument is the row stride; 0 means that the rows follow each other without
        // gaps. The bytes are also kept in `data` for the caller to compare.
        EXPECT_TRUE(w->writeFace(i, infos[i], data.back().data(), 0));
    }
    // One integer key and one float key, so that reading can check the stored type as well as the
    // values.
    const int counts[3] = {4, 4, 0};
    const float positions[6] = {0.5f, -1, 2, 3, 4.25f, 5};
    EXPECT_TRUE(w->writeMeta("PtexFaceVertCounts", counts, 3));
    EXPECT_TRUE(w->writeMeta("PtexVertPositions", positions, 6));
    // Closing finishes the file and reports errors, so it has to come before release.
    EXPECT_TRUE(w->close(error)) << error;
    w->release();
    return data;
}

// Copies the value's bytes as they lie in memory, which gives little-endian output on a
// little-endian host. The type of `v` sets the field's width, hence the explicit casts at the
// calls.
template <class T>
void PutLE(std::vector<unsigned char>& out, T v) {
    const size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &v, sizeof(T));
}

std::vector<unsigned char> Deflate(const std::vector<unsigned char>& in) {
    // compressBound gives the worst case. compress then sets n to the size really used, and the
    // vector is cut to it, because these sizes go into the headers.
    uLongf n = compressBound(uLong(in.size()));
    std::vector<unsigned char> out(n);
    compress(out.data(), &n, in.data(), uLong(in.size()));
    out.resize(n);
    return out;
}

void Append(std::vector<unsigned char>& out, const std::vector<unsigned char>& part) {
    out.insert(out.end(), part.begin(), part.end());
}

// One 2 x 1 face of one 8-bit channel, laid out by hand; `faceZipSize` replaces the face block's
// size in its header when not negative.
std::vector<unsigned char> HandFile(long long faceZipSize = -1) {
    // The face record takes 20 bytes: two log2 sizes (1 and 0, so 2 x 1 texels), the packed edges,
    // the flags and four neighbours, all absent.
    std::vector<unsigned char> info;
    for (unsigned char b : {1, 0, 0, 0}) info.push_back(b);
    for (int i = 0; i < 4; ++i) PutLE(info, int32_t(-1));
    // The constant block holds one texel per face. It is 10, the same as the face's first texel
    // but not its second.
    const std::vector<unsigned char> zInfo = Deflate(info), zConst = Deflate({10});
    const std::vector<unsigned char> zFace = Deflate({10, 200});
    std::vector<unsigned char> fdh;
    // Only the recorded size changes when `faceZipSize` is given; the face block itself stays as
    // it is, so the header then disagrees with the data.
    PutLE(fdh, uint32_t(faceZipSize < 0 ? zFace.size() : size_t(faceZipSize)));
    const std::vector<unsigned char> zFdh = Deflate(fdh);
    std::vector<unsigned char> f;
    // The file header takes 64 bytes, and the fields must keep this order and width. The face
    // count starts at byte 24, after five 4-byte and two 2-byte fields; the damaged-file test
    // overwrites it there.
    PutLE(f, uint32_t(0x78657450));
    for (uint32_t v : {1u, 1u, 0u}) PutLE(f, v);
    PutLE(f, int32_t(-1));
    PutLE(f, uint16_t(1));
    PutLE(f, uint16_t(1));
    // In order: the face count, the extra header size, the compressed sizes of the face records
    // and the constant block, the size of the level table and the minor version. 16 is the one
    // level entry written below: 8 + 4 + 4 bytes.
    for (uint32_t v : {1u, 0u, uint32_t(zInfo.size()), uint32_t(zConst.size()), 16u, 0u}) PutLE(f, v);
    // A level's size covers its compressed face headers plus its face blocks. With a single level,
    // the total in the file header and the size in the level entry are the same number.
    const uint64_t level = zFdh.size() + zFace.size();
    PutLE(f, level);
    PutLE(f, uint32_t(0));
    PutLE(f, uint32_t(0));
    // The blocks follow in a fixed order: face records, constants, the level table, then the
    // level's data. The reader finds each one from the sizes before it.
    Append(f, zInfo);
    Append(f, zConst);
    PutLE(f, level);
    PutLE(f, uint32_t(zFdh.size()));
    PutLE(f, uint32_t(1));
    Append(f, zFdh);
    Append(f, zFace);
    return f;
}

void Save(const std::string& path, const std::vector<unsigned char>& bytes) {
    meshtest::Write(path, std::string(bytes.begin(), bytes.end()));
}

} // namespace

TEST(PtexFile, RoundTripGivesFacesAdjacencyAndMetadataBack) {
    TempDir dir;
    struct Case {
        int Type, Channels;
    };
    // Texels take 4, 2 and 12 bytes in these cases. The pattern is arbitrary when seen as floats,
    // but bytes are compared, so samples must come back unconverted.
    for (const Case c : {Case{comms::PtexUInt8, 4}, Case{comms::PtexUInt16, 1}, Case{comms::PtexFloat, 3}}) {
        const std::string path = dir.File("t.ptx");
        const std::vector<std::vector<unsigned char> > data = WriteThree(path, c.Type, c.Channels);
        std::string error;
        comms::PtexTexture* t = comms::PtexTexture::open(path.c_str(), error, false);
        ASSERT_NE(t, nullptr) << error;
        EXPECT_EQ(t->numFaces(), 3);
        EXPECT_EQ(t->numChannels(), c.Channels);
        EXPECT_EQ(t->dataType(), c.Type);
        EXPECT_EQ(t->getFaceInfo(0).AdjFaces[0], 1);
        EXPECT_EQ(t->getFaceInfo(0).AdjFaces[3], 2);
        EXPECT_EQ(t->getFaceInfo(0).AdjEdge(1), 2);
        EXPECT_EQ(t->getFaceInfo(0).AdjEdge(2), 1);
        EXPECT_EQ(t->getFaceInfo(1).Width(), 8);
        EXPECT_EQ(t->getFaceInfo(1).Height(), 2);
        for (int i = 0; i < 3; ++i) {
            // The fill value makes bytes that getData leaves unwritten stand out against the
            // expected pattern.
            std::vector<unsigned char> back(data[size_t(i)].size(), 0xEE);
            t->getData(i, back.data(), 0);
            EXPECT_EQ(back, data[size_t(i)]) << "face " << i;
        }
        EXPECT_EQ(t->metaInts("PtexFaceVertCounts"), (std::vector<int>{4, 4, 0}));
        EXPECT_EQ(t->metaFloats("PtexVertPositions"), (std::vector<float>{0.5f, -1, 2, 3, 4.25f, 5}));
        // Asking for a float key as integers gives an empty list instead of reinterpreted bits.
        EXPECT_TRUE(t->metaInts("PtexVertPositions").empty());
        // Released before the next case writes to the same path.
        t->release();
    }
}

TEST(PtexFile, ReadsAFileLaidOutByHand) {
    TempDir dir;
    Save(dir.File("hand.ptx"), HandFile());
    std::string error;
    comms::PtexTexture* t = comms::PtexTexture::open(dir.File("hand.ptx").c_str(), error, false);
    ASSERT_NE(t, nullptr) << error;
    EXPECT_EQ(t->numFaces(), 1);
    EXPECT_EQ(t->getFaceInfo(0).Width(), 2);
    EXPECT_EQ(t->getFaceInfo(0).Height(), 1);
    unsigned char texels[2] = {0, 0};
    t->getData(0, texels, 0);
    EXPECT_EQ(texels[0], 10);
    // The constant block says 10, so a 200 can only have come from the face block.
    EXPECT_EQ(texels[1], 200);
    t->release();
}

TEST(PtexFile, DamagedFilesAreRefusedWithTheirFault) {
    TempDir dir;
    const std::string good = dir.File("good.ptx");
    WriteThree(good, comms::PtexUInt8, 4);
    const std::string bytes = meshtest::Read(good);
    // Makes sure there is data behind the 64-byte header, so that the cuts don't all fall inside
    // the header.
    ASSERT_GT(bytes.size(), 64u);
    // k stops at 15, so the file is never whole, and k = 0 leaves an empty one. Each cut must give
    // both a null result and a message.
    for (int k = 0; k < 16; ++k) {
        const std::string cut = dir.File("cut.ptx");
        meshtest::Write(cut, bytes.substr(0, bytes.size() * size_t(k) / 16));
        std::string error;
        EXPECT_EQ(comms::PtexTexture::open(cut.c_str(), error, false), nullptr) << "cut at " << k << "/16";
        EXPECT_FALSE(error.empty());
    }
    struct Case {
        const char* Name;
        std::vector<unsigned char> Bytes;
        const char* Error;
    };
    std::vector<unsigned char> manyFaces = HandFile();
    // Bytes 24 to 27 are the face count in little-endian order, here 0x7FFFFFFF = 2147483647. It
    // has to be checked against the file's size before anything is sized by it.
    manyFaces[24] = 0xFF, manyFaces[25] = 0xFF, manyFaces[26] = 0xFF, manyFaces[27] = 0x7F;
    std::vector<unsigned char> notPtex = HandFile();
    notPtex[0] = 'Q';
    const Case cases[] = {{"face block larger than the file", HandFile(1 << 20), "a face's compressed size exceeds the file"},
                          {"face count of two billion", manyFaces, "the face count exceeds the file"},
                          {"wrong magic", notPtex, "not a Ptex file"},
                          {"missing file", {}, "the file is cut"}};
    for (const Case& c : cases) {
        const std::string path = dir.File(std::string(c.Name) + ".ptx");
        // The entry without bytes is never saved, so its path does not exist; the reader reports
        // it with the same message as a cut file.
        if (!c.Bytes.empty()) Save(path, c.Bytes);
        std::string error;
        EXPECT_EQ(comms::PtexTexture::open(path.c_str(), error, false), nullptr) << c.Name;
        // The texts are compared exactly, so changing a message in the reader means changing the
        // table above.
        EXPECT_EQ(error, c.Error) << c.Name;
    }
}

TEST(PtexFile, WriterRefusesWhatItCannotStoreAndReportsAFailedWrite) {
    std::string error;
    // Refused in turn: mesh type 0, the unknown sample type 7, and alpha channel 2 where two
    // channels allow only 0 and 1.
    EXPECT_EQ(comms::PtexWriter::open("x", 0, comms::PtexUInt8, 1, -1, 1, error, true), nullptr);
    EXPECT_EQ(comms::PtexWriter::open("x", 1, 7, 1, -1, 1, error, true), nullptr);
    EXPECT_EQ(comms::PtexWriter::open("x", 1, comms::PtexUInt8, 2, 2, 1, error, true), nullptr);
    TempDir dir;
    // A folder stands where the file should go, so the finished file cannot replace it.
    std::filesystem::create_directories(dir.File("taken.ptx/inside"));
    comms::PtexWriter* w = comms::PtexWriter::open(dir.File("taken.ptx").c_str(), 1, comms::PtexUInt8, 1, -1, 1, error, true);
    // Opening succeeds although the target is a folder that is not empty; the conflict shows up
    // only on close.
    ASSERT_NE(w, nullptr);
    const unsigned char texel = 1;
    // Face 1 does not exist in a file of one face, and a log2 size of 16 would mean 65536 texels
    // across. Only one texel is passed, so the size must be refused before any data is read. The
    // writer stays usable after both refusals.
    EXPECT_FALSE(w->writeFace(1, Face(0, 0, {}, 0), &texel, 0));
    EXPECT_FALSE(w->writeFace(0, Face(16, 0, {}, 0), &texel, 0));
    EXPECT_TRUE(w->writeFace(0, Face(0, 0, {}, 0), &texel, 0));
    // Cleared so that the text found afterwards must come from close.
    error.clear();
    EXPECT_FALSE(w->close(error));
    EXPECT_FALSE(error.empty());
    w->release();
}

TEST(PtexZip, DeflateThenInflateWithinItsBound) {
    comms::cFile in, zipped;
    const std::vector<unsigned char> data = Texels(100, 100, 3, 1);
    ASSERT_TRUE(in.Copy(data.data(), int(data.size()), "in"));
    ASSERT_TRUE(comms::WriteZip(&in, &zipped));
    TempDir dir;
    meshtest::Write(dir.File("z"), std::string(zipped.Data, zipped.Data + zipped.Count));
    struct Case {
        int Limit;
        bool Ok;
    };
    // The limit is inclusive: 30000 bytes fit a limit of 30000 and fail at 29999. A failure must
    // leave the output empty, not partly filled. Each round opens a new stream, so it reads from
    // the start.
    for (const Case c : {Case{int(data.size()), true}, Case{int(data.size()) - 1, false}}) {
        comms::cData stream;
        stream.SetFilePn(dir.File("z").c_str(), false);
        comms::cFile out;
        EXPECT_EQ(comms::ReadZip(&stream, zipped.Count, &out, c.Limit), c.Ok);
        if (c.Ok) EXPECT_EQ(std::vector<unsigned char>(out.Data, out.Data + out.Count), data);
        else EXPECT_EQ(out.Count, 0);
    }
    comms::cData stream;
    stream.SetFilePn(dir.File("z").c_str(), false);
    comms::cFile out;
    // The limit is far above the 30000 bytes needed, so the one missing input byte is the only
    // reason to fail.
    EXPECT_FALSE(comms::ReadZip(&stream, zipped.Count + 1, &out, 1 << 20)) << "more bytes than the file holds";
}

TEST(PtexZip, SamplesAsBytesAndFloats) {
    comms::cFile f;
    const uint8_t b = 192;
    const uint16_t w = 0x4000;
    const float x = 0.5f;
    // The three samples lie back to back, 1 + 2 + 4 bytes. Each read moves Pos on by its own size,
    // so they must be read in the order written.
    f.WriteBytes(&b, 1);
    f.WriteBytes(&w, 2);
    f.WriteBytes(&x, 4);
    f.Pos = 0;
    // A byte stays as it is, a 16-bit sample keeps its high byte (0x4000 becomes 0x40), and a
    // float is scaled by 255 and truncated: 0.5 gives 127.5, then 127.
    EXPECT_EQ(comms::ReadDataItem(&f, 0), 192);
    EXPECT_EQ(comms::ReadDataItem(&f, 1), 0x40);
    EXPECT_EQ(comms::ReadDataItem(&f, 3), 127);
    EXPECT_EQ(comms::ReadDataItem(&f, 0), 0) << "no data left";
    f.Pos = 0;
    // Integer samples map to a signed range around their middle: 192 / 128 - 1 = 0.5 and 0x4000 /
    // 32768 - 1 = -0.5. Floats pass through unchanged.
    EXPECT_FLOAT_EQ(comms::ReadFloatItem(&f, 0), 0.5f);
    EXPECT_FLOAT_EQ(comms::ReadFloatItem(&f, 1), -0.5f);
    EXPECT_FLOAT_EQ(comms::ReadFloatItem(&f, 3), 0.5f);
    f.Pos = 0;
    // Type 2 is not converted, and both functions return 0 for it even though data is left.
    EXPECT_EQ(comms::ReadDataItem(&f, 2), 0) << "half samples";
    EXPECT_EQ(comms::ReadFloatItem(&f, 2), 0.0f);
}

TEST(PtexFile, ReadsTheStoredTwoFaceFile) {
    // Two faces of two 8-bit channels with neighbours and one metadata key, made apart from the writer.
    std::string error;
    // The macro has to be a string literal, since the path is formed by joining adjacent literals.
    comms::PtexTexture* t = comms::PtexTexture::open(MORV_TEST_DATA "/ptex/two.ptx", error, false);
    ASSERT_NE(t, nullptr) << error;
    ASSERT_EQ(t->numFaces(), 2);
    EXPECT_EQ(t->numChannels(), 2);
    EXPECT_EQ(t->getFaceInfo(0).AdjFaces[0], 1);
    EXPECT_EQ(t->getFaceInfo(0).AdjEdge(1), 3);
    EXPECT_EQ(t->getFaceInfo(1).Width(), 4);
    EXPECT_EQ(t->getFaceInfo(1).Height(), 1);
    // 4 x 1 texels of two 1-byte channels make 8 bytes. getData returns them texel by texel, so it
    // has to interleave the stored channels.
    std::vector<unsigned char> texels(8);
    t->getData(1, texels.data(), 0);
    // Stored channel by channel: 10..13 are channel 0 of the four texels, 14..17 channel 1.
    EXPECT_EQ(texels, (std::vector<unsigned char>{10, 14, 11, 15, 12, 16, 13, 17}));
    EXPECT_EQ(t->metaInts("PtexFaceVertCounts"), (std::vector<int>{4, 4}));
    t->release();
}
