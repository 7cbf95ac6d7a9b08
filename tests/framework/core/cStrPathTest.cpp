/*
 * Checks how cStr splits, edits, joins and compares paths, with '/' and '\' both taken as
 * separators. The tests mostly walk a table of cases and build new strings for each row, because
 * the editing calls change the text in place. Results go through Text, which also checks the
 * terminator. ComparePath is tested last, first on pairs in both directions and then as the
 * ordering handed to std::sort.
 */
#include "framework/core/cStr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using comms::cStr;

// Builds the result from m_Length instead of stopping at the terminator, so a wrong length shows
// up as a wrong text. The terminator is checked apart, with EXPECT because ASSERT cannot be used
// in a function that returns a value.
std::string Text(const cStr& s) {
    EXPECT_EQ(s.m_Str[s.m_Length], '\0');
    return std::string(s.m_Str, s.m_Length);
}

// The folder keeps its last separator. The base ends at the first dot of the name but the
// extension starts after the last one, so "file.tar.gz" gives "file" and "gz". Dots in folders do
// not count, as "dir.d/file" shows. A trailing separator stays with the name: "a/b/" has the name
// "b/" although its folder is the whole text, so folder plus name need not give the path back.
TEST(cStrPath, ReadingParts) {
    struct Case { const char* path; const char* folder; const char* name; const char* base; const char* ext; } cases[] = {
        {"dir/name.txt", "dir/", "name.txt", "name", "txt"},
        {"dir\\sub\\file.tar.gz", "dir\\sub\\", "file.tar.gz", "file", "gz"},
        {"a/b/", "a/b/", "b/", "b/", ""},
        {".hidden", "", ".hidden", "", "hidden"},
        {"file.", "", "file.", "file", ""},
        {"dir.d/file", "dir.d/", "file", "file", ""},
        {"x", "", "x", "x", ""},
        {"/", "/", "/", "/", ""},
        {"", "", "", "", ""},
        {"C:\\dir/mixed\\n.e", "C:\\dir/mixed\\", "n.e", "n", "e"},
    };
    for (const Case& c : cases) {
        cStr s(c.path);
        EXPECT_EQ(Text(s.GetFilePath()), c.folder) << c.path;
        EXPECT_EQ(Text(s.GetFileName()), c.name) << c.path;
        EXPECT_EQ(Text(s.GetFileBase()), c.base) << c.path;
        EXPECT_EQ(Text(s.GetFileExtension()), c.ext) << c.path;
        EXPECT_EQ(Text(s), c.path) << "reading changed the text";
    }
}

// RemoveFileName also takes the separator before the name, so "dir/name.txt" leaves "dir" where
// GetFilePath returns "dir/". With a trailing separator the two families differ again:
// RemoveFilePath empties "a/b/", while GetFileName reads "b/" from it. RemoveFileExtension cuts
// from the last dot and leaves "file.tar" of "file.tar.gz".
TEST(cStrPath, RemovingParts) {
    struct Case { const char* path; const char* noName; const char* noExt; const char* noPath; } cases[] = {
        {"dir/name.txt", "dir", "dir/name", "name.txt"},
        {"dir\\sub\\file.tar.gz", "dir\\sub", "dir\\sub\\file.tar", "file.tar.gz"},
        {"a/b/", "a/b", "a/b/", ""},
        {".hidden", "", "", ".hidden"},
        {"file.", "", "file", "file."},
        {"dir.d/file", "dir.d", "dir.d/file", "file"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        cStr a(c.path), b(c.path), d(c.path);
        a.RemoveFileName();
        b.RemoveFileExtension();
        d.RemoveFilePath();
        EXPECT_EQ(Text(a), c.noName) << c.path;
        EXPECT_EQ(Text(b), c.noExt) << c.path;
        EXPECT_EQ(Text(d), c.noPath) << c.path;
    }
}

// The dot before the new extension is optional. An empty extension still leaves the dot, so
// "name.txt" becomes "name.". The default applies when the name has no dot at all: "file." counts
// as having an extension and stays, while the dot in "dir.d/file" belongs to the folder and does
// not stop ".txt" from being added.
TEST(cStrPath, SettingExtensions) {
    struct Case { const char* path; const char* ext; const char* set; const char* byDefault; } cases[] = {
        {"dir/name.txt", "obj", "dir/name.obj", "dir/name.txt"},
        {"dir/name.txt", ".obj", "dir/name.obj", "dir/name.txt"},
        {"name.txt", "", "name.", "name.txt"},
        {"file.", "txt", "file.txt", "file."},
        {"dir.d/file", "txt", "dir.d/file.txt", "dir.d/file.txt"},
        {"noext", ".cBsp", "noext.cBsp", "noext.cBsp"},
    };
    for (const Case& c : cases) {
        cStr a(c.path), b(c.path);
        a.SetFileExtension(c.ext);
        b.SetFileDefaultExtension(c.ext);
        EXPECT_EQ(Text(a), c.set) << c.path << " " << c.ext;
        EXPECT_EQ(Text(b), c.byDefault) << c.path << " " << c.ext;
    }
}

// Slashes are turned into backslashes in the appended component, not in the text already there. A
// separator is put between the two unless the text is empty or already ends in one, which is why
// "C:\dir/" and "\x" join to "C:\dir/x". An empty or null component adds nothing, not even a
// separator.
TEST(cStrPath, AppendPathJoinsWithBackslashes) {
    struct Case { const char* path; const char* component; const char* result; } cases[] = {
        {"", "/usr/lib", "usr\\lib"},
        {"C:\\dir", "sub/file.txt", "C:\\dir\\sub\\file.txt"},
        {"C:\\dir/", "\\x", "C:\\dir/x"},
        {"a/b", "c", "a/b\\c"},  // separators already in the text stay
        {"a", "", "a"},
        {"a", nullptr, "a"},
        {"base", "//twice", "base\\\\twice"},  // only one leading separator is dropped
    };
    for (const Case& c : cases) {
        cStr s(c.path);
        s.AppendPath(c.component);
        EXPECT_EQ(Text(s), c.result) << c.path << " + " << (c.component ? c.component : "null");
    }
    // Joining past the inline buffer keeps the text.
    cStr longer("C:\\some\\long\\folder");
    // The first text has 19 characters and fills the 20-byte inline buffer together with its
    // terminator. The separator and the component bring it to 35 characters, so the text has to
    // move into a block during the join.
    longer.AppendPath("and/a/file.name");
    EXPECT_EQ(Text(longer), "C:\\some\\long\\folder\\and\\a\\file.name");
}

TEST(cStrPath, SettingFolders) {
    cStr s("old/dir/name.txt");
    // The new folder is joined to the old name with a backslash, but its own slashes are kept,
    // unlike those of a component given to AppendPath. A null folder strips the path and leaves
    // the bare name.
    s.SetFilePath("new/place");
    EXPECT_EQ(Text(s), "new/place\\name.txt");
    s.SetFilePath(nullptr);
    EXPECT_EQ(Text(s), "name.txt");

    // The default folder is used when the text has no folder of its own; "x/name.txt" already has
    // one and is left alone.
    cStr withFolder("x/name.txt"), plain("name.txt");
    withFolder.SetFileDefaultPath("C:/base");
    plain.SetFileDefaultPath("C:/base");
    EXPECT_EQ(Text(withFolder), "x/name.txt");
    EXPECT_EQ(Text(plain), "C:/base\\name.txt");
}

// Either separator counts as a trailing one, so "a/" gets no second. The empty text stays empty,
// since a lone backslash would turn it into a path to the root.
TEST(cStrPath, SeparatorHelpers) {
    struct Case { const char* path; const char* trailing; } cases[] = {
        {"", ""}, {"a/", "a/"}, {"a\\", "a\\"}, {"a", "a\\"}};
    for (const Case& c : cases) {
        cStr s(c.path);
        s.EnsureTrailingBackslash();
        EXPECT_EQ(Text(s), c.trailing) << c.path;
    }
    cStr mixed("a/b\\c/d");
    mixed.SlashesToBackSlashes();
    EXPECT_EQ(Text(mixed), "a\\b\\c\\d");
    mixed.BackSlashesToSlashes();
    EXPECT_EQ(Text(mixed), "a/b/c/d");
}

// There are two ways to a result. If the base matches the start of the text, ignoring case, it is
// cut off with one separator and the rest keeps its slashes. Otherwise the paths are compared by
// components: shared leading ones go, each one left in the base becomes "..", and the rest is
// joined with backslashes. For "C:\Data\Models\a.obj" from "C:\Data\Textures", one base component
// is left, giving "..\Models\a.obj". With no shared component the path stays as it was.
TEST(cStrPath, RemoveFileAbsPathMakesRelativePaths) {
    struct Case { const char* path; const char* base; const char* result; } cases[] = {
        {"C:\\DATA\\sub/a.txt", "C:\\Data", "sub/a.txt"},     // prefix and one separator go
        {"c:/data/sub/a.txt", "C:\\Data", "sub\\a.txt"},      // '/' differs: by components
        {"C:\\Data\\x", "C:\\Dat", "a\\x"},                   // the base need not end a folder
        {"C:\\Data\\Models\\a.obj", "C:\\Data\\Textures", "..\\Models\\a.obj"},
        {"C:\\Data\\Models\\a.obj", "D:\\Other", "C:\\Data\\Models\\a.obj"},
        {"/x/y", "", "x/y"},                                  // an empty base: one separator goes
        {"a/b/c", "a\\b\\c\\d\\e", "..\\.."},
        {"a/b", "A/B/", ""},
        {"", "C:\\Data", ""},
        {"a//b///c", "a\\x", "..\\b\\c"},                     // empty components are dropped
    };
    for (const Case& c : cases) {
        cStr s(c.path);
        s.RemoveFileAbsPath(c.base);
        EXPECT_EQ(Text(s), c.result) << c.path << " from " << c.base;
    }
}

// Case and the kind of separator are ignored. At the first difference, a path that still goes on
// into a folder sorts ahead of one that does not, whatever the letters: "x\b.txt" comes before
// "a.txt". If both or neither go on, the characters decide, so '.' puts "b.txt" before "Beta.txt".
// In the table, n of -1 selects the overload without a limit.
TEST(cStrPath, ComparePathOrdersFoldersFirst) {
    struct Case { const char* a; const char* b; int n; int result; } cases[] = {
        {"dir/a.txt", "DIR\\A.TXT", -1, 0},
        {"x\\b.txt", "a.txt", -1, -1},  // the first goes on into a folder
        {"sub", "sub\\x", -1, 1},
        {"a.txt", "b.txt", -1, -1},
        {"b.txt", "Beta.txt", -1, -1},
        {"abc/x", "abd/x", -1, -1},
        {"abcd", "abce", 3, 0},
        {"ab/x", "abc", 2, 0},
        {"ab/x", "abc", 3, -1},
    };
    for (const Case& c : cases) {
        int forward = c.n < 0 ? cStr::ComparePath(c.a, c.b) : cStr::ComparePath(c.a, c.b, c.n);
        int backward = c.n < 0 ? cStr::ComparePath(c.b, c.a) : cStr::ComparePath(c.b, c.a, c.n);
        EXPECT_EQ(forward, c.result) << c.a << " vs " << c.b;
        // Swapping the arguments must negate the result. Without that symmetry the comparison
        // could not serve as the ordering for std::sort.
        EXPECT_EQ(backward, -c.result) << c.b << " vs " << c.a;
    }
    cStr x("Folder/File"), y("folder\\file"), z("folder\\filf");
    EXPECT_TRUE(cStr::EqualsPath(&x, &y));
    EXPECT_FALSE(cStr::EqualsPath(&x, &z));
    EXPECT_EQ(cStr::ComparePath(&x, &z), -1);
}

TEST(cStrPath, SortedListPutsSubfolderEntriesFirst) {
    cStr entries[] = {"A/x", "Beta.txt", "a.txt", "zz/c.txt", "b.txt", "c/d/e"};
    std::sort(std::begin(entries), std::end(entries),
              [](const cStr& a, const cStr& b) { return cStr::ComparePath(&a, &b) < 0; });
    // The three entries with folders lead, in the order a, c, zz without regard to case, and the
    // plain names follow. That is why "zz/c.txt" stands before "a.txt".
    const char* expected[] = {"A/x", "c/d/e", "zz/c.txt", "a.txt", "b.txt", "Beta.txt"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Text(entries[i]), expected[i]) << i;
}

} // namespace
