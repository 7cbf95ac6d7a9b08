/*
 * Exercises the string class that owns a growable character buffer and tracks its length and
 * capacity separately. The tests begin with buffer sizes, since assigning, appending and reading
 * files all depend on them, and go on to editing, replacing and splitting text. The extraction
 * methods work on two strings at once: they write the word found to the output and cut it from the
 * source. The last group writes and reads real files in a temporary folder that the fixture
 * creates and removes around each test.
 */
#include "ClassEngine/reflection/DString.h"
#include "ClassEngine/reflection/TotalPool.h"
#include "framework/core/CoreHooks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Below 128 the capacity is the next power of two above the request, so 7 takes 8 but 8 already
// takes 16. From 128 the request itself may fit exactly, and 129 rounds up to 144, a multiple of
// 16. Past 512 the steps are coarser: 513 takes 912.
TEST(DString, BufferSizesFollowTheSizeClasses) {
    struct Case { int request; int capacity; } cases[] = {
        {1, 8}, {7, 8}, {8, 16}, {15, 16}, {16, 32}, {63, 64}, {64, 128}, {127, 128}, {128, 128},
        {129, 144}, {512, 512}, {513, 912}, {1000, 1632}};
    for (const Case& c : cases) {
        DString s;
        ASSERT_TRUE(s.Allocate(c.request));
        EXPECT_EQ(s.GetCapacity(), c.capacity) << c.request;
        EXPECT_STREQ(s.GetText(), "");
    }
}

TEST(DString, GrowingKeepsTheTextAndRespectsTheInvariant) {
    DString s;
    std::string expected;
    // 700 characters cross several buffer sizes, including the coarse ones past 512. Checking
    // after each append stops at the first growth that loses room for the closing zero.
    for (int i = 0; i < 700; ++i) {
        s.Add(static_cast<char>('a' + i % 26));
        expected += static_cast<char>('a' + i % 26);
        ASSERT_LT(s.GetLength(), s.GetCapacity());
        ASSERT_EQ(s.GetBuffer()[s.GetLength()], 0);
    }
    EXPECT_EQ(std::string(s.GetText()), expected);
    EXPECT_EQ(s.GetLength(), 700);
}

TEST(DString, AssignRules) {
    DString s;
    s.Add("");
    EXPECT_EQ(s.GetCapacity(), 8);  // an empty append still takes a buffer
    EXPECT_STREQ(s.GetText(), "");

    s.Assign("abc");
    // A null pointer leaves the text alone, while an empty text gives the buffer back. The cast is
    // needed to choose the text overload.
    s.Assign(static_cast<const char*>(nullptr));
    EXPECT_STREQ(s.GetText(), "abc");
    s.Assign("");
    EXPECT_EQ(s.GetBuffer(), nullptr);
    EXPECT_EQ(s.GetCapacity(), 0);

    // 300 characters and the closing zero ask for 301 bytes, which rounds up to 304.
    s.Assign(std::string(300, 'x').c_str());
    EXPECT_EQ(s.GetCapacity(), 304);
    s.Assign("short");
    EXPECT_EQ(s.GetCapacity(), 8);  // the long text's buffer was given up
    // 201 bytes round up to 208, and the short text that follows stays in that buffer.
    s.Assign(std::string(200, 'y').c_str());
    s.Assign("short");
    EXPECT_EQ(s.GetCapacity(), 208);  // a text of 256 or fewer keeps its buffer

    s.Assign(-42);
    EXPECT_STREQ(s.GetText(), "-42");

    DString other, none;
    other.Assign("copy");
    s.Assign(other);
    EXPECT_STREQ(s.GetText(), "copy");
    // Assigning a string that has no buffer releases this one too, as the empty text did.
    s.Assign(none);
    EXPECT_EQ(s.GetBuffer(), nullptr);
}

TEST(DString, AssignAndAddFromItsOwnText) {
    DString s("hello world");
    // The source lies inside the buffer being overwritten, so the characters must be moved without
    // being destroyed or freed first.
    s.Assign(s.GetText() + 6);
    EXPECT_STREQ(s.GetText(), "world");
    for (int i = 0; i < 6; ++i) s.Add(s.GetText());  // the buffer moves while the text is read
    // Each round doubles the text, so six rounds turn 5 characters into 5 * 64 = 320.
    EXPECT_EQ(s.GetLength(), 5 * 64);
    EXPECT_EQ(std::string(s.GetText()).substr(0, 10), "worldworld");
}

TEST(DString, AppendingAndFormatting) {
    DString s("x");
    s.print("%d", 5);
    EXPECT_STREQ(s.GetText(), "x5");
    // A zero character is dropped. Storing it would end the text early and hide the "!" added
    // next.
    s.Add('\0');
    s.Add('!');
    s.Add(-7);
    s.Add(static_cast<const char*>(nullptr));
    EXPECT_STREQ(s.GetText(), "x5!-7");

    DString longText;
    longText.print("%s", std::string(5000, 'z').c_str());
    EXPECT_EQ(longText.GetLength(), 4095);  // cut to the format buffer, never past it
}

TEST(DString, LimitDeleteAndQuotes) {
    DString s("abcdef");
    s.Limit(10);
    EXPECT_STREQ(s.GetText(), "abcdef");
    s.Limit(4);
    EXPECT_STREQ(s.GetText(), "abcd");
    // A negative limit counts as zero and empties the text.
    s.Limit(-3);
    EXPECT_STREQ(s.GetText(), "");

    s.Assign("abc");
    // A range that runs past the end, or starts before the beginning, changes nothing; it is not
    // shortened to fit.
    s.DeleteChars(2, 5);
    EXPECT_STREQ(s.GetText(), "abc");
    s.DeleteChars(-1, 1);
    EXPECT_STREQ(s.GetText(), "abc");
    s.DeleteChars(1, 1);
    EXPECT_STREQ(s.GetText(), "ac");
    EXPECT_EQ(s.GetLength(), 2);

    struct Case { const char* in; const char* out; } cases[] = {
        {"\"", ""}, {"\"a b\"", "a b"}, {"\"a", "a"}, {"a\"", "a"}, {"a", "a"}, {"\"\"\"", "\""}};
    for (const Case& c : cases) {
        DString q(c.in);
        // At most one quote goes from each end, so three quotes leave one. A lone quote is both
        // first and last character and must be removed once, not twice.
        q.RemoveQuotes();
        EXPECT_STREQ(q.GetText(), c.out) << c.in;
    }
}

// The scan runs from left to right and goes on behind the inserted text. That is why "a" can
// become "aa" without looping, and why "aaa" with "aa" replaced gives "ba".
TEST(DString, Replace) {
    struct Case { const char* text; const char* find; const char* with; const char* result; } cases[] = {
        {"aba", "a", "aa", "aabaa"},
        {"aaa", "aa", "b", "ba"},
        {"a<b>c", "<", "&lt", "a&ltb>c"},
        {"xyz", "q", "r", "xyz"},
        {"abcabc", "abc", "", ""},
        {"abab", "b", "bb", "abbabb"}};
    for (const Case& c : cases) {
        DString s(c.text);
        s.Replace0(c.find, c.with);
        EXPECT_STREQ(s.GetText(), c.result) << c.text;
        // The stored length is kept apart from the closing zero, so it is compared on its own.
        EXPECT_EQ(s.GetLength(), static_cast<int>(std::string(c.result).size()));
    }

    DString s("n=N, m=N");
    s.Replace("N", 12);
    EXPECT_STREQ(s.GetText(), "n=12, m=12");
    // The replacement is formatted first, so "%s%d" with "#" and 3 puts in "#3".
    s.Replace("12", "%s%d", "#", 3);
    EXPECT_STREQ(s.GetText(), "n=#3, m=#3");
    DString none;
    // A replacement string without a buffer leaves the text as it is, unlike Replace0 with an
    // empty text, which deletes the matches.
    s.Replace("#3", none);
    EXPECT_STREQ(s.GetText(), "n=#3, m=#3");
    DString with("v");
    s.Replace("#3", with);
    EXPECT_STREQ(s.GetText(), "n=v, m=v");

    DString empty;
    empty.Replace0("a", "b");
    EXPECT_EQ(empty.GetBuffer(), nullptr);
    // An empty search text would match at every position, so it is ignored.
    s.Replace0("", "x");
    EXPECT_STREQ(s.GetText(), "n=v, m=v");
}

TEST(DString, ReplaceOnALongTextWithManyHits) {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "<a>";
    DString s(text.c_str());
    s.Replace0("<", "&lt");
    s.Replace0(">", "&gt");
    // Each "<a>" grows from 3 characters to the 7 of "&lta&gt", which gives 140000 in total.
    EXPECT_EQ(s.GetLength(), 20000 * 7);
    EXPECT_EQ(std::string(s.GetText()).substr(0, 18), "&lta&gt&lta&gt&lta");
}

struct ArgCase { const char* text; const char* word; const char* rest; bool found; };

// A quoted argument may contain spaces, and without its closing quote it runs to the end of the
// text. When there are just blanks, the call reports false and leaves the source untouched.
TEST(DString, GetCmdLineArgument) {
    const ArgCase cases[] = {
        {"\"a b\" c", "a b", "c", true},
        {"c", "c", "", true},
        {"   ", "", "   ", false},
        {"  one\ntwo", "one", "two", true},
        {"\"unclosed arg", "unclosed arg", "", true}};
    for (const ArgCase& c : cases) {
        DString s(c.text), out;
        EXPECT_EQ(s.GetCmdLineArgument(out), c.found) << c.text;
        EXPECT_STREQ(out.GetText(), c.word) << c.text;
        EXPECT_STREQ(s.GetText(), c.rest) << c.text;
    }
    DString s("x y"), out("pre:");
    s.ExtractString(out, " ", false);  // appends rather than replaces
    EXPECT_STREQ(out.GetText(), "pre:x");
}

TEST(DString, ExtractWordFamily) {
    // ExtractWord and ExtractWord2 differ in two ways: the second one uses up a text made of
    // separators alone, and it treats a carriage return as part of the word.
    struct Case { void (DString::*extract)(DString&); const char* text; const char* word; const char* rest; } cases[] = {
        {&DString::ExtractWord, ",,abc def", "abc", "def"},
        {&DString::ExtractWord, "abc", "abc", ""},
        {&DString::ExtractWord, " , ", "", " , "},
        {&DString::ExtractWord2, " , ", "", ""},
        {&DString::ExtractWord, "a\rb", "a", "b"},
        {&DString::ExtractWord2, "a\rb c", "a\rb", "c"},
        {&DString::ExtractLine, "first line\nsecond", "first line", "second"},
        {&DString::ExtractLine, "\n\nlast", "last", ""},
        {&DString::ExtractLine, "\n\n", "", "\n\n"},
        {&DString::ExtractWord, "", "", ""}};
    for (const Case& c : cases) {
        // The output starts with old text to show that it is replaced, even when no word is found.
        DString s(c.text), out("old");
        (s.*c.extract)(out);
        EXPECT_STREQ(out.GetText(), c.word) << c.text;
        EXPECT_STREQ(s.GetText(), c.rest) << c.text;
    }
}

class DStringFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test programs running at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("dstring_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const char* name) const { return (dir / name).string(); }
    static std::string Contents(const std::string& path) {
        // Binary mode lets the comparison see the exact bytes, without newline translation.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
};

TEST_F(DStringFileTest, ReadsAWholeFile) {
    std::ofstream(Path("ten.txt"), std::ios::binary) << "0123456789";
    DString s("previous");
    EXPECT_TRUE(s.ReadFromFile(Path("ten.txt").c_str()));
    EXPECT_EQ(s.GetLength(), 10);
    // Ten bytes and the closing zero ask for 11, which takes the 16 byte buffer.
    EXPECT_EQ(s.GetCapacity(), 16);
    EXPECT_STREQ(s.GetText(), "0123456789");

    // A failed read leaves the string empty; the text read before does not survive.
    EXPECT_FALSE(s.ReadFromFile(Path("missing.txt").c_str()));
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_FALSE(s.ReadFromFile(dir.string().c_str()));  // a folder is no file
    EXPECT_EQ(s.GetLength(), 0);
}

TEST_F(DStringFileTest, WritesThroughATemporaryFile) {
    DString s("<A>1</A>\n");
    const std::string target = Path("out.xml");
    ASSERT_TRUE(s.WriteToFile(target.c_str()));
    EXPECT_EQ(Contents(target), "<A>1</A>\n");
    EXPECT_FALSE(fs::exists(target + ".tmp"));

    // A string without a buffer still writes a file, and the earlier contents are gone.
    DString none;
    ASSERT_TRUE(none.WriteToFile(target.c_str()));
    EXPECT_EQ(Contents(target), "");
}

TEST_F(DStringFileTest, FailedWriteKeepsTheOldFileAndSaysSo) {
    // Static, so that the lambda can write to it without capturing anything.
    static std::string logged;
    comms::cCoreHooks::Log = [](const char* text) { logged = text; };
    const std::string target = Path("keep.xml");
    std::ofstream(target, std::ios::binary) << "old";
    // A folder in the place of the temporary file makes the write fail.
    fs::create_directories(target + ".tmp");
    DString s("new");
    EXPECT_FALSE(s.WriteToFile(target.c_str()));
    EXPECT_EQ(Contents(target), "old");
    EXPECT_NE(logged.find("keep.xml"), std::string::npos);

    // Here the parent folders do not exist. The log must name this path, which the message from
    // the first failure did not contain.
    EXPECT_FALSE(s.WriteToFile((dir / "no" / "such" / "folder.xml").string().c_str()));
    EXPECT_NE(logged.find("folder.xml"), std::string::npos);
    // The hook is global, so it is cleared before later tests run.
    comms::cCoreHooks::Log = nullptr;
}

} // namespace
