/*
 * Checks the storage, editing, replacing, comparing and formatting of cStr, reading m_Str,
 * m_Length and m_Capacity directly. A short text lives in a 20-byte inline buffer and a longer one
 * in a block sized in steps of 32 bytes, so many cases pick lengths that cross from one to the
 * other. Other cases pass a string its own characters, where moving the text could spoil the
 * source. The last test replaces global logging and allocation hooks and therefore runs through
 * RunInChild.
 */
#include "framework/core/cStr.h"

#include "framework/core/CoreHooks.h"
#include "framework/core/ExMalloc.h"
#include "framework/core/cPool.h"
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using comms::cStr;

// The capacity includes the terminator. 19 characters just fit the 20 inline bytes; 20 need 21
// bytes, rounded up to 32. In the same way 31 characters fill 32 bytes and 32 characters need 64.
TEST(cStr, GrowsInStepsOf32BytesOutOfTheInlineBuffer) {
    cStr s;
    EXPECT_EQ(s.m_Length, 0);
    EXPECT_EQ(s.m_Capacity, 20);
    EXPECT_STREQ(s.m_Str, "");
    struct Step { int length; int capacity; } steps[] = {
        {19, 20}, {20, 32}, {31, 32}, {32, 64}, {33, 64}, {63, 64}, {64, 96}, {95, 96}, {96, 128}};
    std::string expected;
    for (const Step& step : steps) {
        while (s.m_Length < step.length) {
            // Both strings derive the next letter from their own length, so they stay equal only
            // as long as m_Length counts correctly.
            s.Append('a' + s.m_Length % 26, 1);
            expected += static_cast<char>('a' + expected.size() % 26);
        }
        EXPECT_EQ(s.m_Capacity, step.capacity) << step.length;
        EXPECT_EQ(std::string(s.m_Str), expected);
        EXPECT_EQ(s.m_Str[s.m_Length], '\0');
    }
}

// 100 characters and the terminator need 101 bytes, which rounds up to 128. Copying a shorter text
// reuses that block instead of going back to the inline buffer.
TEST(cStr, ShorterTextsKeepTheBlockUntilFree) {
    cStr s(std::string(100, 'x').c_str());
    EXPECT_EQ(s.m_Capacity, 128);
    s.Copy("short");
    EXPECT_EQ(s.m_Capacity, 128);
    EXPECT_STREQ(s.m_Str, "short");
    s.Free();
    EXPECT_EQ(s.m_Capacity, 20);
    EXPECT_EQ(s.m_Length, 0);
    EXPECT_STREQ(s.m_Str, "");
    s.Append("again", 0, 5);  // the inline buffer works again after Free
    EXPECT_STREQ(s.m_Str, "again");
}

// 40 characters do not fit inline, so each string needs a block of its own. If copies shared one,
// changing a would show in b or c, or their pointers would be equal.
TEST(cStr, CopiesAreIndependent) {
    cStr a(std::string(40, 'q').c_str());
    cStr b(a);
    cStr c;
    c = a;
    a.Copy("changed");
    EXPECT_EQ(std::string(b.m_Str), std::string(40, 'q'));
    EXPECT_EQ(std::string(c.m_Str), std::string(40, 'q'));
    EXPECT_NE(b.m_Str, c.m_Str);
    const cStr& itself = c;
    c = itself;  // self-assignment keeps the text
    EXPECT_EQ(c.m_Length, 40);
    // A null pointer gives an empty string.
    cStr fromNull(static_cast<const char*>(nullptr));
    EXPECT_EQ(fromNull.m_Length, 0);
}

// The source range lies inside the buffer being written, so the five characters from index 6 must
// move to the front without the buffer being released or cleared first. The unchanged pointer
// shows that no new buffer was taken.
TEST(cStr, CopyOfItsOwnCharactersCutsInPlace) {
    cStr s("hello world");
    char* buffer = s.m_Str;
    s.Copy(s.m_Str, 6, 5);
    EXPECT_STREQ(s.m_Str, "world");
    EXPECT_EQ(s.m_Length, 5);
    EXPECT_EQ(s.m_Str, buffer);
    // A null source empties the text even with a count of 3. Append and Insert differ: for them
    // null leaves the text alone.
    s.Copy(nullptr, 0, 3);
    EXPECT_STREQ(s.m_Str, "");
}

// The fill character overwrites the old text too, not just the part that is added: "abcdef" set to
// length 3 becomes "zzz", not "abc".
TEST(cStr, SetLengthFillsTheWholeText) {
    cStr s("abcdef");
    s.SetLength(3, 'z');
    EXPECT_STREQ(s.m_Str, "zzz");
    s.SetLength(40, '-');
    EXPECT_EQ(std::string(s.m_Str), std::string(40, '-'));
    // Length 0 also gives up the block. The 40 characters before it needed 64 bytes, and the
    // capacity is back at the inline 20, whereas copying a short text keeps the block.
    s.SetLength(0, 'z');
    EXPECT_EQ(s.m_Length, 0);
    EXPECT_EQ(s.m_Capacity, 20);
}

// Source ranges are a start and a count. The text grows from "held" to "beheld", then "be---held";
// characters 2 to 6 of the appended string add "-tail", and the last insert takes just the '?'
// from "!?".
TEST(cStr, AppendAndInsert) {
    cStr s("held");
    s.Insert(0, "be", 0, 2);
    s.Insert(2, '-', 3);
    s.Append(cStr("xx-tail-yy"), 2, 5);
    s.Insert(s.m_Length, "!?", 1, 1);
    EXPECT_STREQ(s.m_Str, "be---held-tail?");
    s.Append(nullptr, 0, 4);
    s.Insert(1, nullptr, 0, 4);
    EXPECT_STREQ(s.m_Str, "be---held-tail?");
    // Inserting across the inline limit moves the text into a block.
    s.Insert(5, std::string(30, '#').c_str(), 0, 30);
    // The 15 characters before the insert fit inline; with 30 more they make 45. Both the part
    // before the insertion point and the part after it have to arrive in the block.
    EXPECT_EQ(std::string(s.m_Str), "be---" + std::string(30, '#') + "held-tail?");
}

TEST(cStr, AppendingItsOwnTextSurvivesTheMove) {
    cStr s("0123456789abcdef");
    s.Append(s.m_Str, 0, s.m_Length);  // needs a block: the source moves away
    EXPECT_STREQ(s.m_Str, "0123456789abcdef0123456789abcdef");
    // Characters 30 and 31 are "ef", but making room at the front shifts them by two. The insert
    // has to deliver them as they were before the shift, so the text now starts with "ef01".
    s.Insert(0, s, 30, 2);
    EXPECT_EQ(std::string(s.m_Str, 4), "ef01");
}

// The range is a start and a count: 2 and 3 cover "b/c", so only the middle slash changes.
// ReplaceAny takes its first argument as a set of characters, and an empty set matches nothing.
TEST(cStr, ReplaceCharacters) {
    cStr s("a/b/c/d");
    s.Replace('/', '\\', 2, 3);
    EXPECT_STREQ(s.m_Str, "a/b\\c/d");
    s.ReplaceAny("abc", '_', 0, s.m_Length);
    EXPECT_STREQ(s.m_Str, "_/_\\_/d");
    s.ReplaceAny("", '!', 0, s.m_Length);
    EXPECT_STREQ(s.m_Str, "_/_\\_/d");
}

TEST(cStr, ReplaceTexts) {
    struct Case { const char* text; const char* from; const char* to; bool noCase; const char* result; int count; } cases[] = {
        {"abcab", "ab", "xyz", false, "xyzcxyz", 2},
        {"ABcab", "ab", "xyz", true, "xyzcxyz", 2},
        {"ABcab", "ab", "xyz", false, "ABcxyz", 1},
        {"aaa", "aa", "b", false, "ba", 1},        // occurrences do not overlap
        {"a-b-c", "-", nullptr, false, "abc", 2},  // null deletes
        {"a-b-c", "-", "", false, "abc", 2},
        {"nothing", "zz", "y", false, "nothing", 0},
        {"x", "x", "0123456789012345678901234567890123456789", false,
         "0123456789012345678901234567890123456789", 1},
    };
    for (const Case& c : cases) {
        cStr s(c.text);
        EXPECT_EQ(s.Replace(c.from, c.to, 0, s.m_Length, c.noCase), c.count) << c.text;
        EXPECT_STREQ(s.m_Str, c.result) << c.text;
        // The length is checked apart because EXPECT_STREQ stops at the terminator and would not
        // notice a stale m_Length.
        EXPECT_EQ(s.m_Length, static_cast<int>(std::strlen(c.result)));
    }
}

// Start 3 and count 5 cover the two middle words. The range has to shrink along with the text:
// after the first "ab" becomes "Q" everything behind it moves one place left, and the last "ab"
// must still stay outside.
TEST(cStr, ReplaceWithinARangeKeepsTheRest) {
    cStr s("ab ab ab ab");
    EXPECT_EQ(s.Replace("ab", "Q", 3, 5, false), 2);
    EXPECT_STREQ(s.m_Str, "ab Q Q ab");
    // An occurrence that starts in the range and runs past it is replaced once.
    cStr t("xxabyy");
    EXPECT_EQ(t.Replace("ab", "--", 0, 3, false), 1);
    EXPECT_STREQ(t.m_Str, "xx--yy");
    // An empty search text counts as no occurrence, not as a match at each position.
    cStr u("abc");
    EXPECT_EQ(u.Replace("", "x", 0, 3, false), 0);
    EXPECT_STREQ(u.m_Str, "abc");
}

// The argument of Trim is a set of characters stripped from both ends, so the double space inside
// stays. An empty set strips nothing, and a text made up entirely of such characters ends up
// empty.
TEST(cStr, TrimAndEnsurePrintable) {
    cStr s("\t inner  text \t");
    s.Trim(" \t");
    EXPECT_STREQ(s.m_Str, "inner  text");
    s.Trim("");
    EXPECT_STREQ(s.m_Str, "inner  text");
    cStr all(" \t ");
    all.Trim(" \t");
    EXPECT_STREQ(all.m_Str, "");

    // EnsurePrintable removes characters instead of replacing them. Tab, newline, 127 and 152 go
    // while 200 stays, which takes the text from nine characters to five.
    const char raw[] = {'a', '\t', 'b', '\n', 'c', 127, static_cast<char>(152), static_cast<char>(200), 'd', 0};
    cStr p(raw);
    p.EnsurePrintable();
    const char kept[] = {'a', 'b', 'c', static_cast<char>(200), 'd', 0};
    EXPECT_STREQ(p.m_Str, kept);
    EXPECT_EQ(p.m_Length, 5);
}

// Byte 200 is -56 as a signed char, so it sorts below even the terminator, and the longer text
// comes before "ab". Taken as unsigned it would sort after.
TEST(cStr, ComparisonsTakeBytesAsSigned) {
    const char high[] = {'a', 'b', static_cast<char>(200), 0};
    struct Case { const char* a; const char* b; int n; int exact; int noCase; } cases[] = {
        {"abc", "abd", -1, -1, -1},
        {"abc", "ab", -1, 1, 1},
        {"ab", "abc", 2, 0, 0},
        {"ab", "abc", 0, 0, 0},
        {"ABC", "abc", -1, -1, 0},
        {"_", "A", -1, 1, -1},  // A folds to a (97), above the underscore (95)
        {high, "ab", -1, -1, -1},
        {"same", "same", -1, 0, 0},
        {"abcX", "abcY", 3, 0, 0},
    };
    for (const Case& c : cases) {
        if (c.n < 0) {
            EXPECT_EQ(cStr::Compare(c.a, c.b), c.exact) << c.a << " " << c.b;
            EXPECT_EQ(cStr::CompareNoCase(c.a, c.b), c.noCase) << c.a << " " << c.b;
        }
        // Rows with n of -1 come through here as well, so a negative count has to mean no limit. A
        // count of 0 makes two texts equal.
        EXPECT_EQ(cStr::Compare(c.a, c.b, c.n), c.exact) << c.a << " " << c.b << " " << c.n;
        EXPECT_EQ(cStr::CompareNoCase(c.a, c.b, c.n), c.noCase) << c.a << " " << c.b << " " << c.n;
    }
    cStr x("Name"), y("nAME");
    EXPECT_FALSE(cStr::Equals(&x, &y));
    EXPECT_TRUE(cStr::EqualsNoCase(&x, &y));
}

// Output that is too long is cut, not refused: of the 12000 characters the first 9998 are kept,
// and m_Length agrees with them.
TEST(cStr, FormatCutsAt9998Characters) {
    std::string longText(12000, 'f');
    cStr s = cStr::Format("%s", longText.c_str());
    EXPECT_EQ(s.m_Length, 9998);
    EXPECT_EQ(std::string(s.m_Str), longText.substr(0, 9998));
    EXPECT_STREQ(cStr::Format("%d-%s", 42, "x").m_Str, "42-x");
    cStr t("n=");
    t.AppendFormat("%03d", 7);
    EXPECT_STREQ(t.m_Str, "n=007");
}

TEST(cStr, EmptyIsEmpty) {
    EXPECT_EQ(cStr::Empty.m_Length, 0);
    EXPECT_STREQ(cStr::Empty.m_Str, "");
    cStr copy(cStr::Empty);
    // Copying the shared empty string takes no block; the copy starts with its inline capacity.
    EXPECT_EQ(copy.m_Capacity, 20);
}

TEST(cStrOutOfMemory, FailedGrowthLeavesTheTextAsItWas) {
    RunInChild([] {
        comms::cCoreHooks::Log = [](const char*) {};
        cStr s(std::string(100, 'k').c_str());
        std::string r100 = std::string(90, 'r') + std::string(10, 'a');
        cStr r(r100.c_str());
        comms::cPool::Free(comms::cPool::Alloc(128), 128);  // room for Replace's working copy
        const std::string m100(100, 'm'), c300(300, 'c'), p300(300, 'p');
        // 128 bytes is the last step that can still be had; the next one, 160, fails. Each edit of
        // s below needs more than that. The first append, for example, would make 200 characters
        // and need 224 bytes.
        ExMallocFail = [](int size) { return size >= 160; };  // blocks above the pooled sizes

        const std::string before = s.m_Str;
        s.Append(m100.c_str(), 0, 100);
        s.Insert(3, 'z', 100);
        s.SetLength(500, 'q');
        s.Copy(c300.c_str());
        s.AppendPath(p300.c_str());
        bool sKept = s.m_Str == before && s.m_Length == 100;
        // Each "a" that becomes "aaaa" adds three characters. Nine of them bring the text to 127,
        // which still fits 128 bytes; the tenth makes 130 and needs 160. The failure can thus come
        // after part of the work is done, yet the count must be 0 and the text untouched.
        bool rKept = r.Replace("a", "aaaa", 0, r.m_Length, false) == 0 && r.m_Str == r100;
        ExMallocFail = nullptr;
        if (!sKept) return "the text changed: " + std::string(s.m_Str);
        if (!rKept) return std::string("a Replace without room changed the text or counted");
        // An empty text reports success; the returns above say what went wrong.
        return std::string();
    });
}

} // namespace
