/*
 * Drives the handle-based file functions against real files in a scratch folder. A handle comes
 * from RReset, RRewrite or RAppend, carries one read and write position through the block and seek
 * calls, and ends with RClose. Names are relative: they resolve to the program folder until a
 * write folder is set, after which appends go there.
 */
#include "ScratchFolder.h"

#include "framework/platform/CompatFiles.h"
#include "framework/platform/ResFile.h"

namespace {
constexpr unsigned long long kInvalid = ~0ULL;
}

using HandleFiles = ScratchFolder;

TEST_F(HandleFiles, TheInvalidHandleIsAcceptedEverywhere) {
    EXPECT_EQ(RReset("missing.bin"), kInvalid);
    EXPECT_EQ(RReset(nullptr), kInvalid);
    char buffer[4];
    EXPECT_EQ(RBlockRead(kInvalid, buffer, 4), 0u);
    EXPECT_EQ(RBlockWrite(kInvalid, buffer, 4), 0u);
    EXPECT_EQ(RFileSize(kInvalid), 0);
    EXPECT_EQ(RSeek(kInvalid, 3), 0);
    EXPECT_EQ(RSeekFromCurrent(kInvalid, 3), 0);
    EXPECT_EQ(RClose(kInvalid), 0);
    EXPECT_EQ(IOresult(), 0);
}

// Byte i holds the value i, so each byte read tells the position it came from: 10 after the size
// query, then 50 - 5 = 45. The seek to before the start fails with -1 and leaves the handle
// usable.
TEST_F(HandleFiles, SizeLeavesThePositionWhereItWas) {
    Write(program + "/data.bin", std::string(100, 'a') + "");
    std::string content;
    for (int i = 0; i < 100; i++) content += static_cast<char>(i);
    Write(program + "/data.bin", content);
    unsigned long long file = RReset("data.bin");
    ASSERT_NE(file, kInvalid);
    unsigned char buffer[10];
    EXPECT_EQ(RBlockRead(file, buffer, 10), 10u);
    EXPECT_EQ(RFileSize(file), 100);
    EXPECT_EQ(RBlockRead(file, buffer, 1), 1u);
    EXPECT_EQ(buffer[0], 10);
    EXPECT_EQ(RSeek(file, 50), 0);
    EXPECT_EQ(RSeekFromCurrent(file, -5), 0);
    EXPECT_EQ(RBlockRead(file, buffer, 1), 1u);
    EXPECT_EQ(buffer[0], 45);
    EXPECT_EQ(RSeekFromCurrent(file, -1000), -1);
    EXPECT_EQ(RBlockRead(file, buffer, 10), 10u);
    RClose(file);
    EXPECT_EQ(OFList.Count(), 0);
}

TEST_F(HandleFiles, RewriteCreatesTheFoldersAndAppendGoesToTheWriteFolder) {
    unsigned long long file = RRewrite("New/Folder/out.bin");
    ASSERT_NE(file, kInvalid);
    char text[] = "abc";
    EXPECT_EQ(RBlockWrite(file, text, 3), 3u);
    RClose(file);
    EXPECT_EQ(Read(program + "/New/Folder/out.bin"), "abc");

    // Appending does not carry the shipped content over: the user's log.bin starts out empty, and
    // only the second append finds "abc" to extend.
    Write(program + "/log.bin", "shipped");
    UseWriteFolder();
    file = RAppend("log.bin");
    ASSERT_NE(file, kInvalid);
    EXPECT_EQ(RBlockWrite(file, text, 3), 3u);
    RClose(file);
    EXPECT_EQ(Read(user + "/log.bin"), "abc");
    EXPECT_EQ(Read(program + "/log.bin"), "shipped");

    file = RAppend("log.bin");
    RBlockWrite(file, text, 1);
    RClose(file);
    EXPECT_EQ(Read(user + "/log.bin"), "abca");
}

// Both calls must leave the caller's buffers untouched, hence the preset sevens and text.
TEST(CrashReportHelpers, DoNothingHere) {
    long long frames[4] = {7, 7, 7, 7};
    EXPECT_EQ(FEX_GetCallStackEBP(frames, 4), 0);
    EXPECT_EQ(frames[0], 7);
    char text[8] = "same";
    PrintLineInfo(0x1234, text);
    EXPECT_STREQ(text, "same");
}
