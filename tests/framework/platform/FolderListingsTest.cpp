// Folder listings kept between look-ups: a kept listing serves while the folder is unchanged, any
// entry added or removed lists it again, and a folder changed just before its listing is never
// kept, since a change in the same clock tick would not move its change time.
#include "ScratchFolder.h"

#include "framework/platform/FolderListings.h"

#include <algorithm>
#include <chrono>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Sorted(const char* folder) {
    const auto names = comms::ListFolderNames(folder);
    if (!names) return {"<none>"};
    std::vector<std::string> sorted(*names);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

using FolderListings = ScratchFolder;

TEST_F(FolderListings, AChangedFolderIsListedAgainAndARecentOneIsNeverKept) {
    const std::string settled = root + "/settled", fresh = root + "/fresh";
    Write(settled + "/a", "x");
    Write(fresh + "/a", "x");
    const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(settled, hourAgo);
    // Stamped after its listing starts, as a change in the listing's own clock tick would be,
    // however long the test takes to get there.
    const auto freshTime = fs::file_time_type::clock::now() + std::chrono::hours(1);
    fs::last_write_time(fresh, freshTime);

    EXPECT_EQ(Sorted(settled.c_str()), (std::vector<std::string>{"a"}));
    EXPECT_EQ(Sorted(fresh.c_str()), (std::vector<std::string>{"a"}));

    // A new entry moves the change time: both are listed again.
    Write(settled + "/b", "x");
    Write(fresh + "/b", "x");
    fs::last_write_time(fresh, freshTime);
    EXPECT_EQ(Sorted(settled.c_str()), (std::vector<std::string>{"a", "b"}));
    fs::last_write_time(settled, hourAgo);
    EXPECT_EQ(Sorted(settled.c_str()), (std::vector<std::string>{"a", "b"}));

    // A change that leaves the change time as it was (as within one tick of a coarse clock):
    // the settled folder's kept listing still serves, the recent folder is read again.
    Write(settled + "/c", "x");
    fs::last_write_time(settled, hourAgo);
    EXPECT_EQ(Sorted(settled.c_str()), (std::vector<std::string>{"a", "b"}));
    fs::remove(fresh + "/b");
    fs::last_write_time(fresh, freshTime);
    EXPECT_EQ(Sorted(fresh.c_str()), (std::vector<std::string>{"a"}));

    // A folder replaced by another of the same change time is another folder.
    fs::rename(settled, root + "/old");
    Write(settled + "/d", "x");
    fs::last_write_time(settled, hourAgo);
    EXPECT_EQ(Sorted(settled.c_str()), (std::vector<std::string>{"d"}));

    fs::remove_all(settled);
    EXPECT_EQ(Sorted(settled.c_str()), (std::vector<std::string>{"<none>"}));
    Write(root + "/file", "x");
    EXPECT_EQ(Sorted((root + "/file").c_str()), (std::vector<std::string>{"<none>"}));
}

// On the local file systems that stamp changes to the kernel's tick a listing is kept a few
// milliseconds after the folder's last change, not seconds; any other file system waits three
// seconds.
TEST_F(FolderListings, TheWaitBeforeAListingIsKeptFollowsTheFileSystemsClock) {
    const long long scratch = comms::FolderSettleNanoseconds(root.c_str());
    EXPECT_EQ(comms::FolderSettleNanoseconds("/proc"), 3000000000LL) << "a file system of unknown stamps";
    EXPECT_EQ(comms::FolderSettleNanoseconds((root + "/missing").c_str()), 3000000000LL);
    if (scratch >= 1000000000LL) GTEST_SKIP() << "the scratch folder's file system stamps coarsely";
    EXPECT_GT(scratch, 0);
    EXPECT_LT(scratch, 100000000LL);

    // Changed a second before its listing: kept, so a change that leaves the stamp as it was
    // goes unseen until the stamp moves.
    const std::string folder = root + "/second";
    Write(folder + "/a", "x");
    const auto secondAgo = fs::file_time_type::clock::now() - std::chrono::seconds(1);
    fs::last_write_time(folder, secondAgo);
    EXPECT_EQ(Sorted(folder.c_str()), (std::vector<std::string>{"a"}));
    Write(folder + "/b", "x");
    fs::last_write_time(folder, secondAgo);
    EXPECT_EQ(Sorted(folder.c_str()), (std::vector<std::string>{"a"}));
    Write(folder + "/c", "x");
    EXPECT_EQ(Sorted(folder.c_str()), (std::vector<std::string>{"a", "b", "c"}));
}

// Names resolved in another letter case follow a folder's changes.
TEST_F(FolderListings, LetterCaseLookUpsFollowTheFolder) {
    Write(program + "/Textures/Stone.png", "x");
    fs::last_write_time(program + "/Textures", fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(comms::cIO::EnsureAbsolutePath("textures/MOSS.png").m_Str, program + "/Textures/MOSS.png");
    Write(program + "/Textures/Moss.png", "x");
    EXPECT_EQ(comms::cIO::EnsureAbsolutePath("textures/MOSS.png").m_Str, program + "/Textures/Moss.png");
    fs::remove(program + "/Textures/Moss.png");
    EXPECT_EQ(comms::cIO::EnsureAbsolutePath("textures/MOSS.png").m_Str, program + "/Textures/MOSS.png");
}

} // namespace
