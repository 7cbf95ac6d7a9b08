/*
 * Checks how two file writers, one buffered and one that writes at once, bring data to a target
 * without spoiling what was there. The bytes go first to another file, a shared temporary one for
 * streams without a name, and WriteToFile or the end of a named stream puts them in place. Writing
 * may happen on a background thread, so tests wait with MT_ChunksWriter::EndAll, except where the
 * file must be ready without waiting. A failed save has to keep the old target and be reported.
 */
#include "BinFileTestSupport.h"

#include "ClassEngine/reflection/FILE_WriteBinStream.h"
#include "ClassEngine/reflection/FileWriteBinStream.h"

#include <chrono>
#include <memory>
#include <thread>

using namespace binfile_test;

namespace {

constexpr long long kBuffer = FILE_WriteBinStream::kBufferSize;

TEST(FILE_WriteBinStream, NoneOnlyCounts) {
    SavingMode mode(false);
    ScratchFolder folder;
    const std::string target = folder / "target.dat";
    // The name none stands for no file at all: the stream is not valid, only adds up the lengths,
    // 10 + 20 = 30, and WriteToFile creates no target.
    FILE_WriteBinStream stream("none", true);
    const Bytes bytes = Pattern(20);
    stream.Write(bytes.data(), 10);
    stream.Write(bytes.data(), 20);
    EXPECT_EQ(stream.Size(), 30);
    EXPECT_EQ(stream.GetWritePos(), 30);
    EXPECT_FALSE(stream.Valid());
    stream.WriteToFile(target.c_str());
    EXPECT_FALSE(Exists(target));
    EXPECT_FALSE(Exists("none"));
}

// With saving on several cores off, whatever leaves the buffer is on disk when Write returns.
TEST(FILE_WriteBinStream, TheBufferGoesOutWhenAWriteReachesItsEnd) {
    for (bool background : {false, true}) {
        SavingMode mode(false);
        ScratchFolder folder;
        const std::string target = folder / "scene.dat";
        // Streams without a name write to this shared file, so its size shows how much has left
        // the buffer.
        const std::string temporary = GetTempFile();
        const Bytes first = Pattern(kBuffer - 10, 1), second = Pattern(10, 2), big = Pattern(9 * MiB, 3);
        FILE_WriteBinStream stream(nullptr, background);
        ASSERT_TRUE(stream.Valid());
        stream.Write(first.data(), static_cast<long long>(first.size()));
        EXPECT_EQ(FileSize(temporary), 0);
        // Exactly filling the buffer flushes it first; the new bytes wait in the emptied buffer.
        stream.Write(second.data(), 10);
        EXPECT_EQ(FileSize(temporary), kBuffer - 10);
        // A write larger than the buffer: the buffered bytes first, then the write itself.
        stream.Write(big.data(), static_cast<long long>(big.size()));
        // The 10 waiting bytes and the 9 MiB come on top of kBuffer - 10, so nothing is left in
        // the buffer.
        EXPECT_EQ(FileSize(temporary), kBuffer + 9 * MiB);
        EXPECT_EQ(stream.Size(), kBuffer + 9 * MiB);

        stream.WriteToFile(target.c_str());
        Bytes expected = first;
        expected.insert(expected.end(), second.begin(), second.end());
        expected.insert(expected.end(), big.begin(), big.end());
        EXPECT_EQ(ReadAll(target), expected);
        // After the save the temporary file is gone, and the stream has no file and counts from 0
        // again.
        EXPECT_FALSE(Exists(temporary));
        EXPECT_FALSE(stream.Valid());
        EXPECT_EQ(stream.Size(), 0);
    }
}

TEST(FILE_WriteBinStream, ANamedStreamReplacesItsFileOnlyWhenFinished) {
    for (bool multicore : {false, true}) {
        SavingMode mode(multicore);
        ScratchFolder folder;
        const std::string path = folder / "cache.dat";
        WriteAll(path, Text("previous"));
        const Bytes bytes = Pattern(1000);
        {
            FILE_WriteBinStream stream(path.c_str(), true);
            ASSERT_TRUE(stream.Valid());
            stream.Write(bytes.data(), static_cast<long long>(bytes.size()));
            // Drains the writer first; otherwise the old content could just mean that the new
            // bytes had not been written yet.
            MT_ChunksWriter::EndAll();
            EXPECT_EQ(ReadAll(path), Text("previous"));
        }
        // With saving on several cores the replacement may still be queued when the stream ends,
        // so it is awaited before the file is read.
        MT_ChunksWriter::EndAll();
        EXPECT_EQ(ReadAll(path), bytes);
    }
}

// Without the background writer the file is in place when the stream ends, even while the
// writer thread is busy with other files: a reader right after the stream sees the new file.
TEST(FILE_WriteBinStream, AForegroundStreamIsInPlaceWhenItEnds) {
    SavingMode mode(true);
    ScratchFolder folder;
    const std::string own = folder / "own.dat", target = folder / "target.dat";
    for (bool toOwnName : {true, false}) {
        WriteAll(own, Text("previous"));
        WriteAll(target, Text("previous"));
        // The writer is held only once the stream is open: opening waits for the queue.
        std::unique_ptr<HeldWriter> held;
        std::thread release;
        {
            FILE_WriteBinStream stream(own.c_str(), false);
            stream.Write("fresh", 5);
            held = std::make_unique<HeldWriter>();
            release = std::thread([&held] {
                // The delay gives the stream time to reach its end while the writer is still held,
                // so one that returned too early would show the previous text below.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                held->Release(0);
            });
            if (!toOwnName) stream.WriteToFile(target.c_str());
        }
        // Read without EndAll, because waiting here would hide a file that arrives late. The
        // checks are EXPECT and not ASSERT: leaving before the join would destroy a joinable
        // std::thread, which terminates the program.
        EXPECT_EQ(ReadAll(toOwnName ? own : target), Text("fresh")) << toOwnName;
        EXPECT_FALSE(Exists(BinFile::SideName(own.c_str()).ToCharPtr()));
        release.join();
    }
}

// A stream that wrote its own file moves that file, never a shared temporary file left over
// from an earlier save.
TEST(FILE_WriteBinStream, WriteToFileMovesTheFileThisStreamWrote) {
    SavingMode mode(true);
    ScratchFolder folder;
    const std::string own = folder / "own.dat", target = folder / "target.dat";
    // A decoy: a stream that moved the shared file instead of its own would bring stale into the
    // target.
    WriteAll(GetTempFile(), Text("stale"));
    {
        FILE_WriteBinStream stream(own.c_str(), true);
        stream.Write("fresh", 5);
        stream.WriteToFile(target.c_str());
    }
    {
        FileWriteBinStream stream(own.c_str());
        stream.Write("plain", 5);
        stream.WriteToFile((folder / "plain.dat").c_str());
    }
    MT_ChunksWriter::EndAll();
    EXPECT_EQ(ReadAll(target), Text("fresh"));
    EXPECT_EQ(ReadAll(folder / "plain.dat"), Text("plain"));
    EXPECT_EQ(ReadAll(GetTempFile()), Text("stale"));
    // Other tests share this file and some check that it does not exist.
    std::remove(GetTempFile());
}

TEST(FILE_WriteBinStream, ANameThatCannotBeCreatedIsToldAndOnlyCounted) {
    SavingMode mode(false);
    ScratchFolder folder;
    // A plain file stands where the path needs a folder, so the name below cannot be created.
    WriteAll(folder / "file", Text("x"));
    const std::string name = folder / "file/inside.dat";
    // Has to exist before the stream, since the message is expected as soon as the constructor has
    // run.
    Reports reports;
    FILE_WriteBinStream stream(name.c_str(), true);
    EXPECT_FALSE(stream.Valid());
    ASSERT_EQ(Reports::Boxes().size(), 1u);
    EXPECT_EQ(Reports::Boxes()[0], " |Unable_to_write_file\n" + name);
    stream.Write("abc", 3);
    EXPECT_EQ(stream.Size(), 3);
}

// A save that fails at a chosen byte (a full disk, a writer that dies) must leave the old
// target as it was and say so.
TEST(FileWriters, AFailedSaveKeepsTheOldTargetAndIsReported) {
    enum Kind { Buffered, BufferedOnItsOwnThread, Unbuffered, NamedBuffered };
    const struct {
        Kind kind;
        bool multicore;
        long long budget;
    } cases[] = {
        {Buffered, false, 5 * MiB},
        {Buffered, true, 5 * MiB},
        {Buffered, true, kBuffer + 100},
        {BufferedOnItsOwnThread, true, 3 * MiB},
        {Unbuffered, true, 4 * MiB + 1},
        {NamedBuffered, true, 0},
        {NamedBuffered, false, 9 * MiB},
    };
    const Bytes data = Pattern(10 * MiB);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.multicore << " " << c.budget);
        SavingMode mode(c.multicore);
        ScratchFolder folder;
        const std::string target = folder / "scene.dat";
        WriteAll(target, Text("the user's work"));
        Reports reports;
        // The number of bytes that can be written before writing fails. For the unbuffered stream,
        // 4 MiB + 1 lets four writes of 1 MiB through and stops the fifth after one byte; a budget
        // of 0 fails at the first byte.
        BinFile::WriteBudget = c.budget;
        if (c.kind == Unbuffered) {
            FileWriteBinStream stream(nullptr);
            for (int i = 0; i < 10; ++i) stream.Write(data.data() + i * MiB, MiB);
            stream.WriteToFile(target.c_str());
        } else if (c.kind == NamedBuffered) {
            FILE_WriteBinStream stream(target.c_str(), true);
            stream.Write(data.data(), static_cast<long long>(data.size()));
        } else {
            FILE_WriteBinStream stream(nullptr, c.kind == BufferedOnItsOwnThread);
            stream.Write(data.data(), static_cast<long long>(data.size()));
            stream.WriteToFile(target.c_str());
        }
        // The queue is drained before the limit is lifted; otherwise writes still waiting could
        // run without it and the save might succeed.
        MT_ChunksWriter::EndAll();
        BinFile::WriteBudget = -1;
        EXPECT_EQ(ReadAll(target), Text("the user's work"));
        EXPECT_FALSE(Exists(GetTempFile()));
        EXPECT_FALSE(Exists(target + ".tmp"));
        // One box for the whole save, although the unbuffered case goes on with more writes and
        // WriteToFile after the failure.
        ASSERT_EQ(Reports::Boxes().size(), 1u);
        EXPECT_EQ(Reports::Boxes()[0], " |Unable_to_write_file\n" + target);
        ASSERT_FALSE(Reports::Logs().empty());
        EXPECT_EQ(Reports::Logs().back(), "Unable to write file \"" + target + "\"");
    }
}

TEST(FileWriters, AStreamWithoutAFileLeavesTheTargetAndSaysSo) {
    SavingMode mode(false);
    ScratchFolder folder;
    WriteAll(folder / "file", Text("x"));
    const std::string target = folder / "target.dat";
    WriteAll(target, Text("kept"));
    Reports reports;
    FileWriteBinStream stream((folder / "file/no.dat").c_str());
    stream.Write("new", 3);
    stream.WriteToFile(target.c_str());
    EXPECT_EQ(ReadAll(target), Text("kept"));
    ASSERT_EQ(Reports::Boxes().size(), 2u);
    // WriteToFile reports under the name of the target, because the stream has no file to put
    // there.
    EXPECT_EQ(Reports::Boxes()[1], " |Unable_to_write_file\n" + target);
}

TEST(FileWriteBinStream, WritesGoOutAtOnceAndTheMoveHappensBeforeWriteToFileReturns) {
    SavingMode mode(true);
    ScratchFolder folder;
    const std::string target = folder / "undo.dat";
    WriteAll(target, Text("old"));
    FileWriteBinStream stream(nullptr);
    ASSERT_TRUE(stream.Valid());
    // Stored with the low byte first, so 0x41 to 0x44 read as ABCD. The bytes are checked without
    // EndAll although saving on several cores is on, because this writer does not queue them.
    stream.WriteDWORD(0x44434241);
    EXPECT_EQ(ReadAll(GetTempFile()), Text("ABCD"));
    EXPECT_EQ(stream.Size(), 4);
    stream.WriteToFile(target.c_str());
    EXPECT_EQ(ReadAll(target), Text("ABCD"));
    EXPECT_FALSE(stream.Valid());
    EXPECT_EQ(stream.Size(), 0);
}

} // namespace
