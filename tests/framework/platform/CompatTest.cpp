#include "ScratchFolder.h"

#include "framework/core/CoreHooks.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/CompatStrings.h"
#include "framework/platform/FileDialogs.h"
#include "framework/platform/Main.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cLog.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

using comms::cMessageBoxHost;

TEST(FileDialogObjects, FiltersLoseTheirStarsAndDots) {
    OpenFileDialog dialog;
    // Semicolon, comma and space all separate patterns here, and a comma followed by a space does
    // not produce an empty entry.
    dialog.AddFilter("Pictures", "*.tga;*.bmp, *.png");
    ASSERT_EQ(dialog.Filters.Count(), 3);
    EXPECT_STREQ(dialog.Filters[0].m_Str, "tga");
    EXPECT_STREQ(dialog.Filters[1].m_Str, "bmp");
    EXPECT_STREQ(dialog.Filters[2].m_Str, "png");
    // "*.*" is stored as one empty filter instead of being dropped, so the count goes from 3 to 4.
    dialog.AddFilter("All", "*.*");
    ASSERT_EQ(dialog.Filters.Count(), 4);
    EXPECT_STREQ(dialog.Filters[3].m_Str, "");

    dialog.SetDefaultExtension(".jpg");
    EXPECT_STREQ(dialog.DefaultExtension.m_Str, "jpg");
    dialog.SetDefaultName(nullptr);
    EXPECT_STREQ(dialog.GetFilePath(), "");
}

TEST(FileDialogObjects, TheKeyRunsTheExtensionsTogether) {
    SaveFileDialog dialog;
    dialog.AddFilter("", "*.tga *.png");
    dialog.SetDefaultName("picture.tga");
    // No chooser can be shown without a window: the dialog answers as cancelled.
    EXPECT_FALSE(dialog.Show());
    // The key is the filters joined without a separator: "tga" and "png" give "tgapng". It can be
    // read after Show has answered false.
    EXPECT_STREQ(dialog.DialogKey.m_Str, "tgapng");
    EXPECT_STREQ(dialog.GetFilePath(), "picture.tga");
    BasicFileDialog basic;
    EXPECT_FALSE(basic.Show());
}

class MessageBoxes : public ::testing::Test {
protected:
    void TearDown() override {
        // Both are static and outlive a test. Without the reset, leftover answers or RecordingBox
        // would decide the boxes of the next test.
        cMessageBoxHost::ClearScript();
        cMessageBoxHost::s_Show = nullptr;
    }
};

TEST_F(MessageBoxes, FlagsChooseTheButtonsAndTheAnswers) {
    // The button is a position counted from 1, while the result is a code that depends on the
    // flags: with flags 12 the first button gives 8 and the second gives 4, but with flags 3 they
    // give 1 and 2.
    struct Case {
        int flags;
        int button;
        int result;
    } cases[] = {
        {12, 1, 8}, {12, 2, 4}, {3, 1, 1}, {3, 2, 2}, {10, 1, 1}, {10, 2, 2}, {1, 1, 1}, {16, 1, 1}, {0, 1, 1},
    };
    for (const Case& c : cases) {
        cMessageBoxHost::ScriptAnswers({c.button});
        EXPECT_EQ(ShowMessageBox("text", "caption", c.flags), c.result) << "flags " << c.flags << " button " << c.button;
    }
}

TEST_F(MessageBoxes, ABoxClosedWithoutAButtonAnswersAsItsLastButton) {
    EXPECT_EQ(ShowMessageBox("q", "c", 12), 4);
    EXPECT_EQ(ShowMessageBox("q", "c", 2), 2);
    EXPECT_EQ(ShowMessageBox("q", "c", 0), 1);
    // Neither 0 nor 7 is a button of a two-button box, so both answers fall back to the last
    // button, just as when there is no script.
    cMessageBoxHost::ScriptAnswers({0, 7});
    EXPECT_EQ(ShowMessageBox("q", "c", 12), 4);
    EXPECT_EQ(ShowMessageBox("q", "c", 12), 4);
}

TEST_F(MessageBoxes, HeadlessBoxesLogAndLowerLayersUseTheSameBox) {
    // The log is shared and keeps earlier text. Remembering its length lets the comparison start
    // at the first character this test adds.
    int mark = comms::cLog::GetLog()->m_Length;
    cMessageBoxHost::ScriptAnswers({1});
    EXPECT_EQ(comms::cCoreHooks::ShowMessage("Save the scene?", "Exit", 12), 8);
    EXPECT_EQ(std::string(comms::cLog::GetLog()->m_Str + mark), "Exit: Save the scene?\r\n");
    EXPECT_EQ(MessageBox(nullptr, "notice", "title", 0), 0);
}

namespace {
std::vector<std::string> s_Labels;
int s_Icon;
int RecordingBox(const char*, const char*, const char* const* buttons, int count, int icon) {
    // The labels are copied into strings because the array is the caller's and is compared after
    // the call has returned.
    s_Labels.assign(buttons, buttons + count);
    s_Icon = icon;
    return 1;
}
} // namespace

TEST_F(MessageBoxes, TheWindowLayersBoxGetsTheLabelsAndTheIcon) {
    cMessageBoxHost::s_Show = RecordingBox;
    // The icon does not follow from the buttons: flags 12 and 8 both give Yes and No, yet the
    // icons are 2 and 0, and a lone Ok comes with either.
    struct Case {
        int flags;
        std::vector<std::string> labels;
        int icon;
    } cases[] = {
        {12, {"Yes", "No"}, 2}, {3, {"Ok", "Cancel"}, 2}, {8, {"Yes", "No"}, 0},
        {16, {"Ok"}, 0},        {32, {"Ok"}, 2},          {1, {"Ok"}, 2},
    };
    for (const Case& c : cases) {
        ShowMessageBox("t", "c", c.flags);
        EXPECT_EQ(s_Labels, c.labels) << "flags " << c.flags;
        EXPECT_EQ(s_Icon, c.icon) << "flags " << c.flags;
    }
}

using OpenFiles = ScratchFolder;

TEST_F(OpenFiles, ReadingPrefersTheChangedCopyAndWritingGoesToTheWriteFolder) {
    Write(program + "/Shaders/s.glsl", "shipped");
    UseWriteFolder();
    FILE* out = OpenFILE("Shaders/s.glsl", "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(OFList.Count(), 1);
    // The record holds the resolved path in the write folder, not the relative name that was
    // passed in.
    EXPECT_EQ(OFList[0].Path.m_Str, user + "/Shaders/s.glsl");
    std::fputs("changed", out);
    CloseFILE(out);
    EXPECT_EQ(OFList.Count(), 0);
    EXPECT_EQ(Read(program + "/Shaders/s.glsl"), "shipped");

    // The name differs in case from the file on disk. It must still be found, and found in the
    // write folder first, so "changed" is read and not "shipped".
    FILE* in = OpenFILE("shaders/S.GLSL", "rb");
    ASSERT_NE(in, nullptr);
    // The buffer starts zeroed and at most 15 of its 16 bytes are read, so the text stays
    // terminated.
    char text[16] = {};
    std::fread(text, 1, sizeof text - 1, in);
    EXPECT_STREQ(text, "changed");
    CloseFILE(in);
    // Closing null is accepted, and the failed open below must not leave a record behind.
    CloseFILE(nullptr);
    EXPECT_EQ(OpenFILE("Shaders/none.glsl", "rb"), nullptr);
    EXPECT_EQ(OFList.Count(), 0);
}

TEST_F(OpenFiles, AFileNameWithoutExtensionNeverBecomesAFolder) {
    FILE* out = OpenFILE("Undo/00000001", "wb");
    ASSERT_NE(out, nullptr);
    CloseFILE(out);
    EXPECT_TRUE(std::filesystem::is_regular_file(program + "/Undo/00000001"));
}

TEST_F(OpenFiles, CloseLeavesTheOtherRecordsInOrder) {
    FILE* a = OpenFILE("a.txt", "wb");
    FILE* b = OpenFILE("b.txt", "wb");
    FILE* c = OpenFILE("c.txt", "wb");
    CloseFILE(b);
    ASSERT_EQ(OFList.Count(), 2);
    EXPECT_EQ(OFList[0].File, a);
    EXPECT_EQ(OFList[1].File, c);
    CloseFILE(a);
    CloseFILE(c);
}

using CopyingFiles = ScratchFolder;

TEST_F(CopyingFiles, CopyReplacesTheTarget) {
    Write(program + "/a.txt", "new");
    Write(program + "/b.txt", "old content");
    // The last argument is true although b.txt exists, and the target is still replaced.
    EXPECT_TRUE(CopyFile("a.txt", "b.txt", true));
    EXPECT_EQ(Read(program + "/b.txt"), "new");
    // The missing folders Deep and Folder are created on the way to the target.
    EXPECT_TRUE(CopyFile("a.txt", "Deep/Folder/c.txt", false));
    EXPECT_EQ(Read(program + "/Deep/Folder/c.txt"), "new");
}

TEST_F(CopyingFiles, AFailedCopyKeepsTheTargetAndSaysSo) {
    Write(program + "/b.txt", "keep me");
    // The source has to be found before the target is opened for writing, or the failed copy would
    // already have emptied b.txt.
    EXPECT_FALSE(CopyFile("missing.txt", "b.txt", false));
    EXPECT_EQ(Read(program + "/b.txt"), "keep me");
}

TEST_F(CopyingFiles, AFileIsNeverCopiedOntoItself) {
    Write(program + "/Same.txt", "content");
    // The two names differ in case, in a doubled slash and in being relative or absolute, so
    // comparing the strings would miss that they are one file. Opening it as the target would
    // truncate the source.
    EXPECT_TRUE(__copyfile("same.TXT", (program + "//Same.txt").c_str(), false));
    EXPECT_EQ(Read(program + "/Same.txt"), "content");
}

TEST_F(CopyingFiles, TheWriteFolderRulesApply) {
    Write(program + "/Presets/p.xml", "shipped");
    UseWriteFolder();
    // The write folder has no p.xml yet, so the source comes from the program folder while the
    // target goes to the write folder.
    EXPECT_TRUE(__copyfile("Presets/p.xml", "Presets/q.xml", false));
    EXPECT_EQ(Read(user + "/Presets/q.xml"), "shipped");
    EXPECT_FALSE(Exists(program + "/Presets/q.xml"));
    Write(user + "/Presets/p.xml", "changed");
    EXPECT_TRUE(__copyfile("Presets/p.xml", "Presets/q.xml", false));
    EXPECT_EQ(Read(user + "/Presets/q.xml"), "changed");
    // Copying a shipped file onto its own name makes the user's copy from the user's copy: no-op.
    EXPECT_TRUE(__copyfile("Presets/p.xml", "Presets/p.xml", false));
    EXPECT_EQ(Read(user + "/Presets/p.xml"), "changed");
}

using FolderHelpers = ScratchFolder;

TEST_F(FolderHelpers, SplitPathGivesFolderNameAndExtension) {
    char drive[kSplitPathBufferSize], folder[kSplitPathBufferSize], name[kSplitPathBufferSize],
        extension[kSplitPathBufferSize];
    // The name ends at the first dot and the extension starts at the last one, so ".tar" appears
    // in neither. The relative folder comes back under the program folder with a closing slash.
    _splitpath("a/b/c.tar.gz", drive, folder, name, extension);
    EXPECT_STREQ(drive, "");
    EXPECT_EQ(std::string(folder), program + "/a/b/");
    EXPECT_STREQ(name, "c");
    EXPECT_STREQ(extension, ".gz");
    // Parts that are not wanted may be null. A name without a dot gives "." as its extension, not
    // an empty string.
    _splitpath("a/readme", nullptr, nullptr, name, extension);
    EXPECT_STREQ(name, "readme");
    EXPECT_STREQ(extension, ".");
}

TEST_F(FolderHelpers, SplitPathWritesNothingPastEachTerminator) {
    // Small buffers inside guarded blocks: only each part and its terminator may change.
    constexpr int kGuarded = 64;
    char drive[kGuarded], folder[kSplitPathBufferSize + kGuarded], name[kGuarded], extension[kGuarded];
    for (char* block : {drive, name, extension}) std::memset(block, '#', kGuarded);
    std::memset(folder, '#', sizeof folder);
    _splitpath("a/b/c.tar.gz", drive, folder, name, extension);
    const std::string expectedFolder = program + "/a/b/";
    const struct {
        const char* buffer;
        int size;
        std::string text;
    } parts[] = {{drive, kGuarded, ""},
                 {folder, static_cast<int>(sizeof folder), expectedFolder},
                 {name, kGuarded, "c"},
                 {extension, kGuarded, ".gz"}};
    for (const auto& part : parts) {
        EXPECT_EQ(std::string(part.buffer), part.text);
        // Text and terminator count as used: "c" takes 2 of 64 bytes, so the other 62 must still
        // be '#'.
        const int used = static_cast<int>(part.text.size()) + 1;
        EXPECT_EQ(std::string(part.buffer + used, part.size - used), std::string(part.size - used, '#'))
            << part.text;
    }

    // A part longer than the limit is cut to the limit, terminator included.
    const std::string longName(kSplitPathBufferSize + 10, 'n');
    // The large folder block now receives the name. Its byte just past the limit still holds '#'
    // from the fill above, which shows whether the cut came in time.
    _splitpath((longName + ".x").c_str(), nullptr, nullptr, folder, nullptr);
    EXPECT_EQ(std::strlen(folder), static_cast<size_t>(kSplitPathBufferSize - 1));
    EXPECT_EQ(folder[kSplitPathBufferSize], '#');
}

TEST_F(FolderHelpers, PathAvailabilityLeavesNoTestFile) {
    EXPECT_TRUE(CheckPathAvailability(user.c_str()));
    EXPECT_FALSE(Exists(user + "/testfile.test"));
    EXPECT_TRUE(CheckPathAvailability((user + "/made/on/the/way").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(user + "/made/on/the/way"));
    Write(root + "/plainfile", "x");
    EXPECT_FALSE(CheckPathAvailability((root + "/plainfile").c_str()));
}

TEST_F(FolderHelpers, WithoutAWorkFolderSafeNamesStayRelative) {
    // The base is fixed at the first call, while the work folder is still empty.
    ASSERT_TRUE(cMain_WorkPath.IsEmpty());
    // The last part of the name becomes a folder here, whereas GetSafeFolder below creates just
    // the parent, Temp, and leaves x.txt alone.
    EXPECT_STREQ(GetSafeUserFolder("Undo"), "Undo");
    EXPECT_STREQ(GetSafeFolder("Temp/x.txt"), "Temp/x.txt");
    EXPECT_TRUE(std::filesystem::is_directory(program + "/Undo"));
    EXPECT_TRUE(std::filesystem::is_directory(program + "/Temp"));
}

TEST_F(FolderHelpers, CommandsOtherThanOpenAndExploreDoNothing) {
    EXPECT_FALSE(ExecuteCommand("print", "a.txt", nullptr));
    EXPECT_FALSE(ExecuteCommand(nullptr, "a.txt", nullptr));
}

TEST(CaseHelpers, OnlyAsciiLettersChange) {
    // The byte C8 is outside ASCII and must pass through both calls unchanged. The array is
    // writable because the text is converted in place.
    char text[] = "Mixed_Case-\xC8z";
    EXPECT_STREQ(strupr(text), "MIXED_CASE-\xC8Z");
    EXPECT_STREQ(strlwr(text), "mixed_case-\xC8z");
    EXPECT_EQ(stricmp("ABC", "abc"), 0);
    // The underscore (95) lies between the capitals and the small letters. The result -1 means
    // that letters are compared in lower case, as 'a' is 97; against 'A' (65) the sign would be
    // reversed.
    EXPECT_EQ(_stricmp("_", "A"), -1);
    // Seven characters cover just "Texture"; nine reach the differing digits.
    EXPECT_EQ(strnicmp("Texture01", "TEXTURE02", 7), 0);
    EXPECT_NE(strnicmp("Texture01", "TEXTURE02", 9), 0);
}
