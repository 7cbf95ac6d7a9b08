/*
 * Runs cIO's file and folder operations on real scratch folders: saving, loading, removing,
 * creating paths, listing and measuring free space. Relative names start in the program folder;
 * after UseWriteFolder, changes go to the user folder, while loads prefer the user's copy and
 * listings merge both sides. Tests of that split fill the program folder, switch the write folder
 * on, then look at both sides to see which one changed. Helpers turn memory files, lists and log
 * text into standard strings and vectors for comparing.
 */
#include "ScratchFolder.h"

#include "framework/core/cStr.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <sys/statvfs.h>

using comms::cFile;
using comms::cIO;
using comms::cList;
using comms::cStr;

namespace {

// Takes Count bytes instead of stopping at a zero byte, so the comparison covers the exact length
// that was loaded.
std::string Text(const cFile& file) {
    return std::string(reinterpret_cast<const char*>(file.Data), static_cast<size_t>(file.Count));
}

// Compares against a mark, an m_Length noted before the call under test; an empty result means the
// call logged nothing.
std::string LoggedSince(int length) { return comms::cLog::GetLog()->m_Str + length; }

// Keeps the list's order, which the listing tests rely on when they check what comes first.
std::vector<std::string> Names(const cList<cStr>& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); i++) names.push_back(list[i].m_Str);
    return names;
}

// Drops the file type and keeps the permission, set-ID and sticky bits, so the result compares
// directly with an octal mode. The path must exist, because info is filled only when stat
// succeeds.
mode_t ModeOf(const std::string& path) {
    struct stat info;
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// The mask can be read only by setting it, so it goes to 0 for a moment and is put straight back.
// It belongs to the whole process: a file created by another thread in between would get wider
// permissions.
mode_t CurrentUmask() {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

} // namespace

using WholeFiles = ScratchFolder;

TEST_F(WholeFiles, RelativeSavesGoToTheWriteFolderWhenThereIsOne) {
    const char* data = "abc";
    // The fixture starts without a write folder, so the first save lands in the program folder.
    ASSERT_TRUE(cIO::SaveFile("one.txt", data, 3, false, true));
    EXPECT_EQ(Read(program + "/one.txt"), "abc");

    UseWriteFolder();
    ASSERT_TRUE(cIO::SaveFile("two.txt", data, 3, false, true));
    EXPECT_EQ(Read(user + "/two.txt"), "abc");
    EXPECT_FALSE(Exists(program + "/two.txt"));

    // An absolute name inside the program folder is redirected as well.
    ASSERT_TRUE(cIO::SaveFile((program + "/three.txt").c_str(), data, 3, false, true));
    EXPECT_EQ(Read(user + "/three.txt"), "abc");
    EXPECT_FALSE(Exists(program + "/three.txt"));
}

TEST_F(WholeFiles, ASaveIntoAFolderMadeForItLandsWhereAReadLooksWhateverTheNamesCase) {
    // The program folder spells the folder "Textures"; the code names it "textures".
    std::filesystem::create_directories(program + "/Textures/patterns");
    Write(program + "/Textures/patterns/Disc.tga", "tga");
    UseWriteFolder();
    // CreatePath and SaveFile must resolve the name alike: "textures\patterns" becomes
    // "Textures/patterns" under the user folder. If only one of them took over the program
    // folder's spelling, the save would look for a folder that was never made.
    ASSERT_TRUE(cIO::CreatePath("textures\\patterns\\Disc.mclp"));
    ASSERT_TRUE(cIO::SaveFile("textures\\patterns\\Disc.mclp", "mclp", 4, false, true));
    EXPECT_EQ(Read(user + "/Textures/patterns/Disc.mclp"), "mclp");
    comms::cFile back;
    // Loading by the same lower-case name closes the circle: what was saved under it is found
    // under it.
    ASSERT_TRUE(cIO::LoadFile("textures\\patterns\\Disc.mclp", &back, false));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(back.GetData()), size_t(back.GetCount())), "mclp");
    // A folder the program folder does not hold keeps the case it was given.
    ASSERT_TRUE(cIO::CreatePath("Fresh\\new.txt"));
    ASSERT_TRUE(cIO::SaveFile("Fresh\\new.txt", "n", 1, false, true));
    EXPECT_EQ(Read(user + "/Fresh/new.txt"), "n");
}

TEST_F(WholeFiles, AppendingExtendsAndReplacingLeavesNoTemporaryFile) {
    // With the fourth argument true the data is added at the end, and the first such call creates
    // the file. "ab" and then "cd" give "abcd"; the later call with false leaves just "x".
    ASSERT_TRUE(cIO::SaveFile("log.txt", "ab", 2, true, false));
    ASSERT_TRUE(cIO::SaveFile("log.txt", "cd", 2, true, false));
    EXPECT_EQ(Read(program + "/log.txt"), "abcd");
    ASSERT_TRUE(cIO::SaveFile("log.txt", "x", 1, false, false));
    EXPECT_EQ(Read(program + "/log.txt"), "x");
    // Counts the entries of the program folder. One means log.txt alone, so a temporary file left
    // by the replacing save would show up here.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(program), {}), 1);
}

TEST_F(WholeFiles, SavingIntoAMissingFolderFailsUntilItIsCreated) {
    int mark = comms::cLog::GetLog()->m_Length;
    EXPECT_FALSE(cIO::SaveFile("Sub/Dir/f.txt", "x", 1, false, true));
    EXPECT_EQ(LoggedSince(mark), "Can't save file \"Sub/Dir/f.txt\"\r\n");
    // "f.txt" has an extension, so CreatePath makes Sub and Sub/Dir and leaves the file itself to
    // the save.
    EXPECT_TRUE(cIO::CreatePath("Sub/Dir/f.txt"));
    EXPECT_TRUE(cIO::SaveFile("Sub/Dir/f.txt", "x", 1, false, true));
    EXPECT_EQ(Read(program + "/Sub/Dir/f.txt"), "x");
}

TEST_F(WholeFiles, BadArgumentsFailWithoutAWord) {
    int mark = comms::cLog::GetLog()->m_Length;
    EXPECT_FALSE(cIO::SaveFile(nullptr, "x", 1, false, true));
    EXPECT_FALSE(cIO::SaveFile("a.txt", nullptr, 1, false, true));
    // Compared before the loads below, so the silence is checked for the two saves only.
    EXPECT_EQ(LoggedSince(mark), "");
    cFile file;
    EXPECT_FALSE(cIO::LoadFile(nullptr, &file, true));
    EXPECT_FALSE(cIO::LoadFile("a.txt", nullptr, true));
    // A name that ends in a separator has no file to write.
    EXPECT_FALSE(cIO::SaveFile((program + "/").c_str(), "x", 1, false, false));
}

TEST_F(WholeFiles, LoadingPrefersTheUsersCopyAndNamesTheMemoryFile) {
    Write(program + "/Textures/a.txt", "shipped");
    cFile file;
    ASSERT_TRUE(cIO::LoadFile("Textures/a.txt", &file, true));
    EXPECT_EQ(Text(file), "shipped");
    // The memory file gets the full path on disk and not the relative name that was asked for.
    EXPECT_EQ(file.Name.m_Str, program + "/Textures/a.txt");

    UseWriteFolder();
    Write(user + "/Textures/a.txt", "changed");
    // The same memory file is loaded again, so the new bytes must replace the old ones: "changed",
    // not "shippedchanged". The name also differs from the one on disk in case.
    ASSERT_TRUE(cIO::LoadFile("textures/A.TXT", &file, true));
    EXPECT_EQ(Text(file), "changed");
    // An absolute name inside the program folder leads to the user's copy too.
    ASSERT_TRUE(cIO::LoadFile((program + "/Textures/a.txt").c_str(), &file, true));
    EXPECT_EQ(Text(file), "changed");
}

TEST_F(WholeFiles, MissingAndEmptyFiles) {
    cFile file;
    int mark = comms::cLog::GetLog()->m_Length;
    EXPECT_FALSE(cIO::LoadFile("missing.bin", &file, true));
    EXPECT_EQ(LoggedSince(mark), "Can't load file \"missing.bin\"\r\n");
    EXPECT_FALSE(cIO::LoadFile("missing.bin", &file, false));

    Write(program + "/empty.bin", "");
    // An empty file is a success with a Count of 0, unlike a missing one, which returns false.
    EXPECT_TRUE(cIO::LoadFile("empty.bin", &file, true));
    EXPECT_EQ(file.Count, 0);
    // An empty memory file saves as an empty file.
    EXPECT_TRUE(cIO::SaveFile("copy.bin", file, false, true));
    EXPECT_TRUE(Exists(program + "/copy.bin"));
}

TEST_F(WholeFiles, AMemoryFileSavesUnderItsOwnName) {
    cFile file;
    file.WriteString("own");
    file.Name = (program + "/own.txt").c_str();
    // Here a null name falls back to the memory file's Name. The form that takes raw data has no
    // such name to use and refuses null.
    ASSERT_TRUE(cIO::SaveFile(nullptr, file, false, true));
    EXPECT_EQ(Read(program + "/own.txt"), "own");
}

using FolderMaintenance = ScratchFolder;

TEST_F(FolderMaintenance, CreatePathTakesALastPieceWithAnExtensionForAFile) {
    cIO::CreatePath("Textures/Set1/image.png");
    EXPECT_TRUE(std::filesystem::is_directory(program + "/Textures/Set1"));
    EXPECT_FALSE(Exists(program + "/Textures/Set1/image.png"));

    // A folder name with a dot is taken for a file as well, so "Old.Set" is not made. A caller who
    // wants such a folder needs a further piece after it.
    cIO::CreatePath("Textures/Old.Set");
    EXPECT_FALSE(Exists(program + "/Textures/Old.Set"));

    UseWriteFolder();
    // "Mine" has no extension, so the last piece becomes a folder too, and only on the user's
    // side.
    cIO::CreatePath("Presets/Mine");
    EXPECT_TRUE(std::filesystem::is_directory(user + "/Presets/Mine"));
    EXPECT_FALSE(Exists(program + "/Presets"));
}

TEST_F(FolderMaintenance, NewFoldersAndFilesGetStandardModesAndOldFoldersKeepTheirs) {
    mode_t mask = CurrentUmask();
    std::filesystem::create_directories(program + "/Private");
    chmod((program + "/Private").c_str(), 0700);
    // Private already exists and must keep its 0700. Sub and x are new, and x, having no
    // extension, becomes a folder. With a mask of 022 both get 0755; with 077 they get 0700.
    cIO::CreatePath("Private/Sub/x");
    EXPECT_EQ(ModeOf(program + "/Private"), 0700u);
    EXPECT_EQ(ModeOf(program + "/Private/Sub"), 0755u & ~mask);
    EXPECT_EQ(ModeOf(program + "/Private/Sub/x"), 0755u & ~mask);

    ASSERT_TRUE(cIO::SaveFile("Private/new.txt", "x", 1, false, false));
    EXPECT_EQ(ModeOf(program + "/Private/new.txt"), 0644u & ~mask);
    // Replacing a file keeps its mode.
    chmod((program + "/Private/new.txt").c_str(), 0600);
    ASSERT_TRUE(cIO::SaveFile("Private/new.txt", "y", 1, false, false));
    EXPECT_EQ(ModeOf(program + "/Private/new.txt"), 0600u);
}

TEST_F(FolderMaintenance, PermissionsAreTheStandardModes) {
    mode_t mask = CurrentUmask();
    Write(program + "/f.txt", "x");
    chmod((program + "/f.txt").c_str(), 0600);
    std::filesystem::create_directories(program + "/d");
    chmod((program + "/d").c_str(), 0700);
    // Both start out narrower than the standard. With a mask of 022 the file goes from 0600 to
    // 0644 and the folder from 0700 to 0755.
    cIO::SetFilePermissions("f.txt");
    cIO::SetFolderPermissions("d");
    EXPECT_EQ(ModeOf(program + "/f.txt"), 0644u & ~mask);
    EXPECT_EQ(ModeOf(program + "/d"), 0755u & ~mask);
    // Setting permissions on a missing file must not create it.
    cIO::SetFilePermissions("missing.txt");
    EXPECT_FALSE(Exists(program + "/missing.txt"));
}

TEST_F(FolderMaintenance, RemovingAUsersCopyKeepsTheShippedFile) {
    Write(program + "/Shaders/a.glsl", "shipped");
    UseWriteFolder();
    Write(user + "/Shaders/a.glsl", "changed");
    // With a write folder in use, only the user's copy is removed. The shipped file then shows
    // through again, as the load below proves.
    EXPECT_TRUE(cIO::RemoveFile("Shaders/a.glsl"));
    EXPECT_FALSE(Exists(user + "/Shaders/a.glsl"));
    EXPECT_EQ(Read(program + "/Shaders/a.glsl"), "shipped");
    cFile file;
    ASSERT_TRUE(cIO::LoadFile("Shaders/a.glsl", &file, false));
    EXPECT_EQ(Text(file), "shipped");
    // With no user copy left there is nothing to remove through that name.
    EXPECT_FALSE(cIO::RemoveFile("Shaders/a.glsl"));
    EXPECT_TRUE(Exists(program + "/Shaders/a.glsl"));
}

TEST_F(FolderMaintenance, RemoveFileWithoutAWriteFolderDeletesTheFileOnly) {
    Write(program + "/f.txt", "x");
    std::filesystem::create_directories(program + "/emptyfolder");
    // The name is matched ignoring case, so "F.TXT" deletes f.txt.
    EXPECT_TRUE(cIO::RemoveFile("F.TXT"));
    EXPECT_FALSE(Exists(program + "/f.txt"));
    // The folder is empty on purpose: a general remove call would delete an empty folder, so this
    // shows that RemoveFile takes files only.
    EXPECT_FALSE(cIO::RemoveFile("emptyfolder"));
    EXPECT_TRUE(Exists(program + "/emptyfolder"));
}

TEST_F(FolderMaintenance, RemoveFolderWithContentsDoesNotFollowLinks) {
    Write(program + "/Cache/a/b.txt", "1");
    Write(program + "/Cache/c.txt", "2");
    Write(root + "/outside/keep.txt", "keep");
    // The link sits inside the folder to be removed and points out of it. Removal must delete the
    // link itself; going through it would delete keep.txt.
    std::filesystem::create_directory_symlink(root + "/outside", program + "/Cache/link");
    // Without the contents flag, a folder that is not empty is refused.
    EXPECT_FALSE(cIO::RemoveFolder("Cache", false));
    EXPECT_TRUE(cIO::RemoveFolder("Cache", true));
    EXPECT_FALSE(Exists(program + "/Cache"));
    EXPECT_EQ(Read(root + "/outside/keep.txt"), "keep");
}

using FolderListings = ScratchFolder;

TEST_F(FolderListings, BothSidesAreMergedProgramSideFirst) {
    Write(program + "/Presets/a.xml", "");
    Write(program + "/Presets/b.xml", "");
    std::filesystem::create_directories(program + "/Presets/Sub");
    UseWriteFolder();
    // Equals b.xml when case is ignored, so the merged list holds it once, in the program folder's
    // spelling.
    Write(user + "/Presets/B.XML", "");
    Write(user + "/Presets/c.xml", "");
    cList<cStr> files;
    cIO::SearchFiles("Presets", &files);
    std::vector<std::string> names = Names(files);
    ASSERT_EQ(names.size(), 3u);
    // The order within one side is not fixed, so just the program folder's two names are sorted.
    // c.xml must already stand third, and the size check above keeps the range valid.
    std::sort(names.begin(), names.begin() + 2);
    EXPECT_EQ(names, (std::vector<std::string>{"Presets\\a.xml", "Presets\\b.xml", "Presets\\c.xml"}));

    cList<cStr> folders;
    cIO::SearchFolders("Presets", &folders);
    EXPECT_EQ(Names(folders), std::vector<std::string>{"Presets\\Sub"});
}

// A listing's paths use one separator, the one the folder is written with, on both sides of the
// merge and at every depth, so that a caller finds a folder name between two separators.
TEST_F(FolderListings, ListedPathsUseTheSeparatorOfTheFolder) {
    std::filesystem::create_directories(program + "/Tools/Volume/surface/Big");
    Write(program + "/Tools/Volume/top.txt", "");
    UseWriteFolder();
    std::filesystem::create_directories(user + "/Tools/Volume/Mine");
    // The first two rows differ only in the closing separator and expect the same paths, so it
    // must not be doubled. The third shows that a folder written with backslashes gets them at
    // every joint.
    const struct {
        const char* folder;
        std::vector<std::string> folders;
    } rows[] = {
        {"Tools/Volume/", {"Tools/Volume/Mine", "Tools/Volume/surface"}},
        {"Tools/Volume", {"Tools/Volume/Mine", "Tools/Volume/surface"}},
        {"Tools\\Volume", {"Tools\\Volume\\Mine", "Tools\\Volume\\surface"}},
        {"Tools/Volume/surface", {"Tools/Volume/surface/Big"}},
    };
    for (const auto& row : rows) {
        cList<cStr> folders;
        cIO::SearchFolders(row.folder, &folders);
        std::vector<std::string> names = Names(folders);
        // Sorted by byte value, which puts "Mine" before "surface", as the rows list them.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, row.folders) << row.folder;
    }
    cList<cStr> files;
    // The sub-folders on both sides hold no files, so top.txt is the only result.
    cIO::SearchFilesRecursive("Tools/", &files);
    EXPECT_EQ(Names(files), std::vector<std::string>{"Tools/Volume/top.txt"});
}

TEST_F(FolderListings, RecursiveListingsWithAndWithoutExtensions) {
    Write(program + "/Pens/top.png", "");
    Write(program + "/Pens/Deep/inner.JPG", "");
    Write(program + "/Pens/Deep/note.txt", "");
    cList<cStr> all;
    cIO::SearchFilesRecursive("Pens", &all);
    std::vector<std::string> names = Names(all);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "Pens\\top.png");  // the folder's own files before its sub-folders'
    // Starts at the second name, so that sorting cannot hide a wrong first one.
    std::sort(names.begin() + 1, names.end());
    EXPECT_EQ(names[1], "Pens\\Deep\\inner.JPG");
    EXPECT_EQ(names[2], "Pens\\Deep\\note.txt");

    cList<cStr> pictures;
    // The list is split at the semicolon and matched ignoring case, so top.png and inner.JPG count
    // and note.txt does not.
    cIO::SearchFilesRecursive("Pens", &pictures, "png;jpg");
    EXPECT_EQ(pictures.Count(), 2);
    // A filter made of separators alone names no extension and so matches nothing, unlike a call
    // without a filter. The count falls from 2 to 0, so each call also empties the list first.
    cIO::SearchFilesRecursive("Pens", &pictures, " ,;\t");
    EXPECT_EQ(pictures.Count(), 0);
}

TEST_F(FolderListings, RecursiveListingsSearchEachRealFolderOnce) {
    namespace fs = std::filesystem;
    Write(program + "/Pens/top.png", "");
    Write(program + "/Pens/Deep/inner.png", "");
    // Links back up would find the same files again at every depth.
    fs::create_directory_symlink(program + "/Pens", program + "/Pens/Deep/up");
    // A relative link resolves from Deep, so this one leads to Pens as well. Both have to be
    // recognised by the real folder they reach, since their paths differ at every depth.
    fs::create_directory_symlink("..", program + "/Pens/Deep/parent");
    cList<cStr> all;
    cIO::SearchFilesRecursive("Pens", &all);
    std::vector<std::string> names = Names(all);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Pens\\Deep\\inner.png", "Pens\\top.png"}));
}

TEST_F(FolderListings, AFolderThatCannotBeOpenedListsNothing) {
    cList<cStr> files;
    // The leftover entry shows that the list is emptied even when the folder cannot be opened.
    files.Add(cStr("stale"));
    cIO::SearchFiles("nowhere", &files);
    EXPECT_EQ(files.Count(), 0);
}

using DiskSpace = ScratchFolder;

TEST_F(DiskSpace, IsMeasuredWhereTheUserFilesGo) {
    // /dev/shm is usually a file system of its own, so measuring the wrong disk would give a
    // different figure.
    std::string place = Exists("/dev/shm") ? std::string("/dev/shm") : user;
    // The folder does not exist yet, so the space has to be measured at the existing folder above
    // it.
    comms::cIO::SetDefaultSourceWriteFolder((place + "/not-made-yet").c_str());
    struct statvfs info;
    ASSERT_EQ(statvfs(place.c_str(), &info), 0);
    // Available blocks times block size gives bytes, and the shift by 20 turns them into
    // mebibytes: 262144 blocks of 4096 bytes give 1024. Widening comes before the multiplication,
    // so the product cannot overflow 32 bits.
    double expected = static_cast<double>((static_cast<unsigned long long>(info.f_bavail) * info.f_frsize) >> 20);
    // Other programs may write between the two measurements, hence the tolerance.
    EXPECT_NEAR(cIO::GetDiskFreeSpace(), expected, 64.0);
}
