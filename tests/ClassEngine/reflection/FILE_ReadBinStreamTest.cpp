/*
 * Checks a buffered and a plain file reader against a 30 MiB patterned file and a few tiny ones.
 * The tests compare the bytes delivered, the read position and what is left in the buffer after
 * reads and skips that end inside it, in the next block or further on. The end of a file and a
 * missing file are tested through the common BinStream base, since both readers must answer alike.
 */
#include "BinFileTestSupport.h"

#include "ClassEngine/reflection/FILE_ReadBinStream.h"
#include "ClassEngine/reflection/FileReadBinStream.h"

using namespace binfile_test;

namespace {

class BigFile : public ::testing::Test {
protected:
    void SetUp() override { WriteAll(path, content); }
    Bytes Slice(long long from, long long count) const {
        return Bytes(content.begin() + from, content.begin() + from + count);
    }
    // Has to stay above path, which is built from it: members are initialised in the order of
    // their declaration.
    ScratchFolder folder;
    const std::string path = folder / "big.dat";
    const Bytes content = Pattern(30 * MiB, 7);
};

TEST_F(BigFile, ReadsAreServedFromTheBufferOrStraightFromTheFile) {
    const struct {
        long long length;
        long long bufferedAfter;
    } cases[] = {
        {12 * MiB, 0},      // 3 MiB from the buffer, 9 MiB straight into the destination
        {10 * MiB, 1 * MiB}, // 3 MiB from the buffer, 7 MiB from a fresh 8 MiB block
        {2 * MiB, 1 * MiB},  // entirely from the buffer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        FILE_ReadBinStream stream(path.c_str());
        ASSERT_TRUE(stream.Valid());
        EXPECT_EQ(stream.Size(), 30 * MiB);
        Bytes first(5 * MiB);
        // Loads one 8 MiB block and leaves 3 MiB of it. What a request needs beyond those 3 MiB
        // decides the route: 12 - 3 = 9 MiB is more than a block and bypasses the buffer, 10 - 3 =
        // 7 MiB is less and refills it.
        ASSERT_EQ(stream.Read(first.data(), 5 * MiB), 5 * MiB);
        ASSERT_EQ(stream.Buffered(), 3 * MiB);
        Bytes out(static_cast<std::size_t>(c.length));
        EXPECT_EQ(stream.Read(out.data(), c.length), c.length);
        EXPECT_EQ(out, Slice(5 * MiB, c.length));
        EXPECT_EQ(stream.Buffered(), c.bufferedAfter);
        EXPECT_EQ(stream.GetReadPos(), 5 * MiB + c.length);
        // The next byte follows on, wherever the previous bytes came from.
        EXPECT_EQ(stream.ReadBYTE(), content[static_cast<std::size_t>(5 * MiB + c.length)]);
    }
}

TEST_F(BigFile, SkipsLandOnTheRightByte) {
    // After 1000 bytes were read, the rest of the first 8 MiB block waits in the buffer; a skip
    // beyond it answers the part it skipped past those buffered bytes.
    const long long waiting = 8 * MiB - 1000;
    const struct {
        long long skip;
        long long result;
    } cases[] = {
        {2 * MiB, 2 * MiB},                      // inside the buffer
        {20 * MiB, 20 * MiB - waiting},          // beyond a whole buffer: a seek
        {10 * MiB, 10 * MiB - waiting},          // into the next block: a refill
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skip);
        FILE_ReadBinStream stream(path.c_str());
        Bytes first(1000);
        ASSERT_EQ(stream.Read(first.data(), 1000), 1000);
        // The result is not always the distance moved. For 20 MiB it is 20971520 - 8387608 =
        // 12583912, while the position advances by the full 20971520, so GetReadPos is the way to
        // learn where the stream stands.
        EXPECT_EQ(stream.Skip(c.skip), c.result);
        EXPECT_EQ(stream.GetReadPos(), 1000 + c.skip);
        Bytes out(64);
        EXPECT_EQ(stream.Read(out.data(), 64), 64);
        EXPECT_EQ(out, Slice(1000 + c.skip, 64));
    }
}

TEST_F(BigFile, TheEndDeliversWhatIsLeftThenZeros) {
    FILE_ReadBinStream buffered(path.c_str());
    FileReadBinStream plain(path.c_str());
    BinStream* streams[] = {&buffered, &plain};
    for (BinStream* stream : streams) {
        stream->Skip(30 * MiB - 3);
        unsigned char out[8] = {9, 9, 9, 9, 9, 9, 9, 9};
        // The request is cut to the three bytes left, and the position stops at the file size
        // instead of five bytes beyond it.
        EXPECT_EQ(stream->Read(out, 8), 3);
        EXPECT_EQ(Bytes(out, out + 3), Slice(30 * MiB - 3, 3));
        EXPECT_EQ(stream->GetReadPos(), 30 * MiB);
        EXPECT_EQ(stream->Read(out, 8), 0);
        EXPECT_EQ(stream->ReadBYTE(), 0);
        EXPECT_EQ(stream->ReadDWORD(), 0u);
    }
}

TEST(FileReaders, AMissingFileLeavesAnEmptyStream) {
    ScratchFolder folder;
    const std::string missing = folder / "missing.dat";
    FILE_ReadBinStream buffered(missing.c_str());
    FileReadBinStream plain(missing.c_str());
    EXPECT_FALSE(buffered.Valid());
    EXPECT_FALSE(plain.Valid());
    BinStream* streams[] = {&buffered, &plain};
    for (BinStream* stream : streams) {
        EXPECT_EQ(stream->Size(), 0);
        EXPECT_EQ(stream->ReadDWORD(), 0u);
        unsigned char out[4];
        EXPECT_EQ(stream->Read(out, 4), 0);
    }
}

TEST(FileReadBinStream, ReadsTheFileInOrderAndReopens) {
    ScratchFolder folder;
    WriteAll(folder / "a.dat", Bytes{1, 2, 3, 4, 5, 6, 7, 8});
    WriteAll(folder / "b.dat", Bytes{42});
    FileReadBinStream stream((folder / "a.dat").c_str());
    EXPECT_EQ(stream.Size(), 8);
    // The low byte comes first, so 1 and 2 give 0x0201. The skip passes 3, 4 and 5, which makes 6
    // the next byte and 2 + 3 + 1 = 6 the position.
    EXPECT_EQ(stream.ReadWORD(), 0x0201);
    EXPECT_EQ(stream.Skip(3), 3);
    EXPECT_EQ(stream.ReadBYTE(), 6);
    EXPECT_EQ(stream.GetReadPos(), 6);
    // Reopening the same object drops the position 6 and the size 8 of the old file.
    stream.ReadFromFile((folder / "b.dat").c_str());
    EXPECT_EQ(stream.GetReadPos(), 0);
    EXPECT_EQ(stream.Size(), 1);
    EXPECT_EQ(stream.ReadBYTE(), 42);
}

} // namespace
