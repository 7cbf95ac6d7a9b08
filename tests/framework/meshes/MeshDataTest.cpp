// The codec stream: delimited words, reads past the end, positions of both directions.
#include "MeshTestFiles.h"

#include "framework/meshes/cData.h"

#include <gtest/gtest.h>

using comms::cData;
using meshtest::TempDir;

TEST(MeshData, ReadStringSkipsAndConsumesDelimiters) {
    TempDir dir;
    meshtest::Write(dir.File("w.txt"), "  ab  cd");
    cData d;
    d.SetFilePn(dir.File("w.txt").c_str(), false);
    comms::cStr word;
    ASSERT_TRUE(d.ReadString(&word, " \t\r\n", 100));
    EXPECT_STREQ(word.ToCharPtr(), "ab");
    // Two leading spaces, two letters and one closing delimiter make 5. The second space stays for
    // the next read to skip.
    EXPECT_EQ(d.GetPos(), 5);
    // The end of the file closes a word as a delimiter does; the read after it finds nothing and
    // fails.
    ASSERT_TRUE(d.ReadString(&word, " \t\r\n", 100));
    EXPECT_STREQ(word.ToCharPtr(), "cd");
    EXPECT_FALSE(d.ReadString(&word, " \t\r\n", 100));

    meshtest::Write(dir.File("l.txt"), "abcdef");
    cData l;
    l.SetFilePn(dir.File("l.txt").c_str(), false);
    // The limit counts characters of the word, so a longer word is cut after three.
    ASSERT_TRUE(l.ReadString(&word, " ", 3));
    EXPECT_STREQ(word.ToCharPtr(), "abc");
}

TEST(MeshData, ReadsPastTheEndGiveZero) {
    TempDir dir;
    meshtest::Write(dir.File("b.bin"), std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e", 14));
    cData d;
    d.SetFilePn(dir.File("b.bin").c_str(), false);
    EXPECT_EQ(d.Size(), 14u);
    char buf[10];
    EXPECT_EQ(d.Read(buf, 4), 4);
    EXPECT_EQ(d.SetPos(0), 0);
    EXPECT_EQ(d.GetPos(), 4);  // the file stream cannot move back
    // Forward moves do work: 4 + 8 = 12, leaving two bytes.
    EXPECT_EQ(d.SeekCur(8), 12);
    // Low byte first: 0x0d, then 0x0e.
    EXPECT_EQ(d.ReadWord(), 0x0e0d);
    EXPECT_TRUE(d.IsEof());
    float f = 1.0f;
    // A failed read still writes its target, replacing the 1.0 with 0.
    EXPECT_FALSE(d.ReadFloat(&f));
    EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(d.ReadFloat(), 0.0f);
    EXPECT_EQ(d.ReadInt(), 0);

    meshtest::Write(dir.File("s.bin"), "1234");
    cData s;
    s.SetFilePn(dir.File("s.bin").c_str(), false);
    // A short read reports the bytes it got, not the ten asked for.
    EXPECT_EQ(s.Read(buf, 10), 4);

    // A stream that was never given a file behaves as an empty one.
    cData none;
    EXPECT_TRUE(none.IsEof());
    EXPECT_EQ(none.Size(), 0u);
    EXPECT_EQ(none.ReadDword(), 0u);
}

TEST(MeshData, WritingCountsAndFinishes) {
    TempDir dir;
    cData w;
    w.SetFilePn(dir.File("o.bin").c_str(), true);
    w.WriteDword(7);
    w.WriteString("abc");
    w.WriteDouble(1.5);
    // 4 + 3 + 8 bytes: the string goes out without a length or a closing zero.
    EXPECT_EQ(w.Size(), 15u);
    EXPECT_EQ(w.GetPos(), 15);
    EXPECT_TRUE(w.Finish());
    EXPECT_EQ(meshtest::Read(dir.File("o.bin")).size(), 15u);

    meshtest::Write(dir.File("plain"), "x");
    cData bad;
    // "plain" is a regular file, so nothing can be created beneath it; the writer learns of this
    // from Finish.
    bad.SetFilePn(dir.File("plain/o.bin").c_str(), true);
    bad.WriteDword(7);
    EXPECT_FALSE(bad.Finish());
}
