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
    const auto freshTime = fs::last_write_time(fresh);

    EXPECT_EQ(Sorted(settled.c_str()), (std::vector<std::string>{"a"}));
    EXPECT_EQ(Sorted(fresh.c_str()), (std::vector<std::string>{"a"}));

    // A new entry moves the change time: both are listed again.
    Write(settled + "/b", "x");
    Write(fresh + "/b", "x");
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
