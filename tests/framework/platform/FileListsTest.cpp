// Sorted file and folder lists into owning arrays of `_str`, path trimming and the checks of
// reflected objects.
#include "ScratchFolder.h"

#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/platform/FileLists.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The file tests build small trees below the scratch program folder, call the listing functions
// with relative folder names and compare the outcome as an ordered vector of strings. Texts copies
// a list's entries into plain strings, and Names cuts each down to its last path component, so
// order and content are checked in one comparison. The remaining tests create no files: they edit
// single `_str` paths in place, call the comparison function directly, and check class hashes and
// type tests on objects built on the stack.
std::vector<std::string> Texts(ClassArray<_str>& list) {
    std::vector<std::string> texts;
    // A null entry becomes visible text, so a list with a hole fails the comparison instead of
    // crashing the test.
    for (int i = 0; i < list.NValues; ++i) texts.push_back(list[i] != nullptr ? list[i]->GetText() : "<null>");
    return texts;
}

// Only the name after the last separator, to compare listings independently of the joining.
std::vector<std::string> Names(ClassArray<_str>& list) {
    std::vector<std::string> names;
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // kept: "kept" stays "kept".
    for (const std::string& t : Texts(list)) names.push_back(t.substr(t.find_last_of("/\\") + 1));
    return names;
}

class FileLists : public ScratchFolder {
protected:
    // The path is relative to the program folder, the same base the listing calls resolve "L/" or
    // "R/" against.
    void Touch(const std::string& relative) { Write(program + "/" + relative, "x"); }
};

TEST_F(FileLists, MaskIsASuffixComparedWithoutCase) {
    // The mask without its star is ".xml". "xml" lacks the period, "a.xml.bak" has the suffix only
    // in the middle, and "a.xm" is one letter short, so three of the six names remain.
    for (const char* name : {"A.XML", "b.xml", "xml", "a.xml.bak", "a.xm", "c.Xml"}) Touch(std::string("L/") + name);
    ClassArray<_str> list;
    CreateSortedFileList("L/", "*.xml", list, false);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A.XML", "b.xml", "c.Xml"}));
    for (int i = 0; i < list.NValues; ++i) EXPECT_EQ(list[i]->GetParent(), static_cast<BaseClass*>(&list)) << "entries are children of the list";
    // rfind with start position 0 can match only at the beginning, which makes this a starts-with
    // test.
    EXPECT_EQ(Texts(list)[0].rfind("L/", 0), 0u) << "entries keep the folder text";
}

TEST_F(FileLists, EveryFileInPathOrderAndEarlierEntriesKept) {
    for (const char* name : {"b.txt", "C.dat", "a.txt", "xml"}) Touch(std::string("F/") + name);
    ClassArray<_str> list;
    // "kept" would sort between "C.dat" and "xml". Finding it still in front shows that only the
    // newly listed entries are sorted, behind those already there.
    list.Add(new _str("kept"));
    // "*.*" must also return "xml", which has no period, so this mask is not taken as a literal
    // suffix ".*".
    CreateSortedFileList("F/", "*.*", list, false);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"kept", "a.txt", "b.txt", "C.dat", "xml"}));

    ClassArray<_str> one;
    CreateSortedFileList("F/", "*", one, false);
    EXPECT_EQ(one.NValues, 4) << "a one-character mask has an empty suffix";

    ClassArray<_str> none;
    CreateSortedFileList("Missing/", "*.*", none, false);
    EXPECT_EQ(none.NValues, 0);
    // The list is still empty after the missing folder, so it can be used again although listing
    // appends.
    CreateSortedFileList("F/", "*.t*t", none, false);
    EXPECT_EQ(none.NValues, 0) << "'*' is a wildcard only as the first character";
}

TEST_F(FileLists, FoldersAndRecursiveListsGoDepthFirstFilesBeforeFolders) {
    Touch("R/b.txt");
    Touch("R/a.txt");
    Touch("R/sub/c.txt");
    Touch("R/sub/deeper/d.txt");
    Touch("R/other/e.txt");
    Touch("R/other/skip.png");
    ClassArray<_str> folders;
    CreateSortedFoldersList("R/", folders);
    EXPECT_EQ(Names(folders), (std::vector<std::string>{"other", "sub"}));

    ClassArray<_str> files;
    CreateRecurrentSortedFileList("R/", "*.txt", files);
    // The files of R come first, then "other" with e.txt, then "sub" with c.txt, and only then its
    // subfolder "deeper" with d.txt. The mask drops skip.png at its own level.
    EXPECT_EQ(Names(files), (std::vector<std::string>{"a.txt", "b.txt", "e.txt", "c.txt", "d.txt"}));
}

TEST_F(FileLists, RecursiveListsWalkEachRealFolderOnce) {
    namespace fs = std::filesystem;
    Touch("R/a.txt");
    Touch("R/sub/c.txt");
    // This folder lies beside the program folder, so the walk can reach it only through the link
    // R/ext.
    Write(root + "/outside/e.txt", "x");
    // Two links up make the walk double at every depth; a link out of the tree is walked once.
    fs::create_directory_symlink(program + "/R", program + "/R/sub/up");
    // A relative link target is resolved from the folder holding the link, so ".." in R/sub leads
    // back to R.
    fs::create_directory_symlink("..", program + "/R/sub/parent");
    fs::create_directory_symlink(root + "/outside", program + "/R/ext");
    ClassArray<_str> files;
    CreateRecurrentSortedFileList("R/", "*.txt", files);
    // "ext" sorts before "sub", which puts e.txt ahead of c.txt. Both links inside sub lead to R,
    // which is already walked, and add no second a.txt.
    EXPECT_EQ(Names(files), (std::vector<std::string>{"a.txt", "e.txt", "c.txt"}));

    // The write folder's side of a listed folder counts as walked too.
    UseWriteFolder();
    Write(user + "/R/more.txt", "x");
    fs::create_directories(user + "/R/sub");
    fs::create_directory_symlink(user + "/R", user + "/R/sub/back");
    ClassArray<_str> merged;
    CreateRecurrentSortedFileList("R/", "*.txt", merged);
    // The two sides of R are merged and sorted as one folder, so more.txt follows a.txt before any
    // subfolder is entered. The link back to the write side's R does not list more.txt again.
    EXPECT_EQ(Names(merged), (std::vector<std::string>{"a.txt", "more.txt", "e.txt", "c.txt"}));
}

TEST_F(FileLists, PathTrimming) {
    _str path("Languages/English.xml");
    ConvToFileName(path);
    EXPECT_STREQ(path.GetText(), "English.xml");

    _str noExt("Folder/Readme");
    ConvToFileName(noExt);
    EXPECT_STREQ(noExt.GetText(), "Readme.") << "the lone period of a name without extension";

    // Only the text from the last period on is removed, so the inner ".tool" survives.
    _str cut("Presets/brush.tool.xml");
    CutOffExt(cut);
    EXPECT_STREQ(cut.GetText(), "Presets/brush.tool");

    _str full("Shaders/a.glsl");
    ConvertPathToFullForm(full);
    EXPECT_EQ(std::string(full.GetText()), program + "/Shaders/a.glsl");
    // This takes the full path produced just above, so the pair is checked as a round trip. The
    // expectations fix only that the program folder is gone and the file name remains, not the
    // exact relative spelling.
    ConvertPathToRelativeForm(full);
    EXPECT_EQ(std::string(full.GetText()).find(program), std::string::npos);
    EXPECT_NE(std::string(full.GetText()).find("a.glsl"), std::string::npos);

    _str same("x/y.z");
    ConvToRelative(same);
    EXPECT_STREQ(same.GetText(), "x/y.z");

    _str empty;
    CutOffExt(empty);
    EXPECT_STREQ(empty.GetText(), "");
}

// The result points to a buffer that the next call overwrites: `first` reads ".OBJ" and then
// ".TIF" without being assigned again. A caller that needs the extension for longer must copy it.
TEST_F(FileLists, BigExtensionSharesOneBuffer) {
    char* first = GetBigExt("model.obj");
    EXPECT_STREQ(first, ".OBJ");
    char* second = GetBigExt("Picture.TiF");
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, ".TIF");
    EXPECT_STREQ(GetBigExt("noext"), ".");
}

TEST(FileListOrder, CompareIgnoresCaseAndReadsEmptyAsEmptyText) {
    _str a("abc"), b("ABD"), empty;
    _str* pa = &a;
    _str* pb = &b;
    _str* pe = &empty;
    // fl_compare takes pointers to the list's pointer slots, as a qsort callback does. Without
    // case "abc" is below "abd"; by plain byte values 'a' (97) would come after 'A' (65) and the
    // sign would flip.
    EXPECT_LT(fl_compare(&pa, &pb), 0);
    EXPECT_GT(fl_compare(&pb, &pa), 0);
    EXPECT_LT(fl_compare(&pe, &pa), 0);
    _str upper("ABC");
    _str* pu = &upper;
    EXPECT_EQ(fl_compare(&pa, &pu), 0);
}

TEST(ObjectChecks, ClassHashFollowsTheXmlText) {
    // The third text differs from the others only in its last letter, so the hash has to take in
    // the text to its end.
    _str a("brush"), b("brush"), c("brusi");
    EXPECT_EQ(GetClassHash(&a), GetClassHash(&b));
    EXPECT_NE(GetClassHash(&a), GetClassHash(&c));
    // The weighted sum over the printed element, characters taken as signed bytes.
    _str accented("\xE9");
    xmlQuote element;
    accented.Save(element, &accented);
    DString text;
    element.GetXMLSource(&text, 0);
    int expected = 0;
    // Weights start at 1, so "ab" would give 1 * 97 + 2 * 98 = 293. The cast makes a byte 0xE9
    // count as -23 even where plain char is unsigned and would give 233.
    for (int k = 0; k < text.GetLength(); ++k) expected += (k + 1) * static_cast<signed char>(text.GetText()[k]);
    EXPECT_EQ(GetClassHash(&accented), expected);
    EXPECT_EQ(GetClassHash(nullptr), 0);
}

TEST(ObjectChecks, StringAndClassChecks) {
    _str text("x");
    ClassArray<_str> list;
    ClassArray<_str> otherList;
    EXPECT_TRUE(chkstr(&text));
    EXPECT_FALSE(chkstr(static_cast<BaseClass*>(&list)));
    EXPECT_FALSE(chkstr(nullptr));

    // Two lists of strings match although they are different objects, so the check compares kinds
    // and not identity.
    EXPECT_TRUE(CheckValidBC(&list, static_cast<BaseClass*>(&otherList)));
    EXPECT_FALSE(CheckValidBC(&list, static_cast<BaseClass*>(&text)));
    EXPECT_TRUE(CheckValidBC(&text, static_cast<BaseClass*>(&text)));
    EXPECT_FALSE(CheckValidBC(&text, static_cast<BaseClass*>(&list)));
    BaseClass plain;
    EXPECT_TRUE(CheckValidBC(&plain, &text)) << "objects that are no data of their own are not checked";
}

} // namespace
