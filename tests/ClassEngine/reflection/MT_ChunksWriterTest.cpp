/*
 * Checks how write and close requests reach real files in a ScratchFolder, both when they wait in
 * the queue and when they run at once. SavingMode picks the mode for its scope, and HeldWriter
 * keeps the writer busy with a request on a pipe, so a test can fill the queue and look at the
 * files before anything runs. The queue and SkipMode are static, shared by the tests of the
 * process, so a test must drain the queue and restore the mode it changes.
 */
#include "BinFileTestSupport.h"

#include "ClassEngine/reflection/FILE_ReadBinStream.h"
#include "ClassEngine/reflection/FILE_WriteBinStream.h"

#include <fcntl.h>

using namespace binfile_test;

namespace {

// F_GETFD fails with -1 on a closed descriptor. The system may give the same number to the next
// file opened, so ask before opening another one.
bool IsOpenDescriptor(long long file) { return fcntl(static_cast<int>(file), F_GETFD) != -1; }

TEST(MT_ChunksWriter, QueuedRequestsWaitTheirTurnAndRunInOrderAcrossFiles) {
    SavingMode mode(true);
    ScratchFolder folder;
    const std::string first = folder / "first.dat", second = folder / "second.dat";
    const std::string own = folder / "own.dat";
    WriteAll(first, Text("old first"));
    const Bytes a = Pattern(10 * MiB, 1), b = Pattern(3 * MiB, 2), c = Pattern(5000, 3);

    // Streams open their files before the writer is held: opening waits for the queue.
    FILE_WriteBinStream temporary(nullptr, true);
    FILE_WriteBinStream named(own.c_str(), true);
    {
        HeldWriter held;
        temporary.Write(a.data(), static_cast<long long>(a.size()));
        named.Write(c.data(), static_cast<long long>(c.size()));
        temporary.WriteToFile(first.c_str());
        named.Clear();
        // Nothing has happened to the files yet: the writer is still on its first request.
        EXPECT_EQ(ReadAll(first), Text("old first"));
        // The stream is open and has been given data, yet nothing stands under its final name
        // until the queued close has run.
        EXPECT_FALSE(Exists(own));
        held.Release(0);
    }
    EXPECT_EQ(ReadAll(first), a);
    EXPECT_EQ(ReadAll(own), c);
    EXPECT_FALSE(Exists(GetTempFile()));

    // The next user of the temporary file must not overtake the move of the previous one.
    FILE_WriteBinStream again(nullptr, true);
    again.Write(b.data(), static_cast<long long>(b.size()));
    again.WriteToFile(second.c_str());
    // No EndAll is needed here: opening the reader waits for the queued move to second.dat.
    FILE_ReadBinStream reader(second.c_str());
    Bytes read(b.size());
    EXPECT_EQ(reader.Read(read.data(), static_cast<long long>(read.size())),
              static_cast<long long>(b.size()));
    EXPECT_EQ(read, b);
    EXPECT_EQ(ReadAll(first), a);
}

TEST(MT_ChunksWriter, TheQueueGrowsByHalfItsCapacityPlusSixteen) {
    SavingMode mode(true);
    HeldWriter held;
    const unsigned char byte = 1;
    int queued = 0;
    // A capacity of 0 gives the formula below nothing to start from, so one request is added first
    // to get the array allocated. It counts as queued too.
    if (MT_ChunksWriter::QueueCapacity() == 0) {
        MT_ChunksWriter::AddToQueue(&byte, 1, held.Pipe(), nullptr, nullptr);
        ++queued;
    }
    const int before = MT_ChunksWriter::QueueCapacity();
    EXPECT_GE(before, 16);
    // The request that makes the pending count reach the capacity grows the array.
    while (queued < before - 1) {
        MT_ChunksWriter::AddToQueue(&byte, 1, held.Pipe(), nullptr, nullptr);
        ++queued;
        ASSERT_EQ(MT_ChunksWriter::QueueCapacity(), before);
    }
    MT_ChunksWriter::AddToQueue(&byte, 1, held.Pipe(), nullptr, nullptr);
    ++queued;
    // From a capacity of 16, the sixteenth request gives 15 + 8 + 16 = 39.
    EXPECT_EQ(MT_ChunksWriter::QueueCapacity(), (before - 1) + before / 2 + 16);
    // The hold must end before EndAll, which waits for a queue that cannot move while the writer
    // is held.
    held.Release(queued);
    MT_ChunksWriter::EndAll();
    EXPECT_EQ(held.Drained(), MiB + queued);
}

TEST(MT_ChunksWriter, ACloseWithoutTwoDifferentNamesOnlyCloses) {
    ScratchFolder folder;
    const std::string path = folder / "kept.dat";
    for (bool multicore : {false, true}) {
        SavingMode mode(multicore);
        // Equal names, no target and no source: none of the three pairs describes a move, so the
        // file must stay where it is.
        const char* names[][2] = {{path.c_str(), path.c_str()}, {path.c_str(), nullptr},
                                  {nullptr, path.c_str()}};
        for (const auto& pair : names) {
            const long long file = BinFile::Create(path.c_str());
            ASSERT_NE(file, BinFile::kNoFile);
            MT_ChunksWriter::AddToQueue("abc", 3, file, nullptr, nullptr);
            MT_ChunksWriter::AddClose(file, pair[0], pair[1]);
            MT_ChunksWriter::EndAll();
            EXPECT_FALSE(IsOpenDescriptor(file));
            EXPECT_EQ(ReadAll(path), Text("abc"));
        }
    }
}

TEST(MT_ChunksWriter, ImmediateModesWriteBeforeTheCallReturns) {
    ScratchFolder folder;
    const std::string path = folder / "now.dat";
    const struct {
        bool multicore, skip;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        SavingMode mode(c.multicore);
        MT_ChunksWriter::SkipMode = c.skip;
        const long long file = BinFile::Create(path.c_str());
        MT_ChunksWriter::AddToQueue("12345", 5, file, nullptr, nullptr);
        // The size is read with no EndAll in between, so a request that was merely queued would
        // show as 0 bytes.
        EXPECT_EQ(FileSize(path), 5);
        const std::string moved = folder / "moved.dat";
        MT_ChunksWriter::AddClose(file, path.c_str(), moved.c_str());
        EXPECT_FALSE(IsOpenDescriptor(file));
        // In the second round moved.dat is still there from the first, so the move also has to
        // replace an existing file.
        EXPECT_EQ(ReadAll(moved), Text("12345"));
        EXPECT_FALSE(Exists(path));
        MT_ChunksWriter::SkipMode = false;
    }
}

} // namespace
