/// `ListFolderNames`: the names in a folder, in the order the system lists them, kept between
/// calls while the folder is unchanged, so that repeated look-ups of missing names in one folder
/// list it once.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace comms {

/// The entries of the folder (a system path) except "." and ".."; null when it cannot be read.
/// A kept listing is used while the folder's identity and change time are those it was taken
/// with; a folder changed within `FolderSettleNanoseconds` before its listing is listed again each
/// time, since a change in the same tick of the file system's clock would not move its change time.
std::shared_ptr<const std::vector<std::string>> ListFolderNames(const char* folder);

/// How long a folder must have stood unchanged before its listing is kept: two ticks of the
/// kernel's coarse clock on the local file systems that stamp changes with it (ext4, xfs, btrfs,
/// tmpfs, f2fs, overlay), three seconds on any other (FAT's two-second stamps, network file
/// systems) and when the folder cannot be asked.
long long FolderSettleNanoseconds(const char* folder);

} // namespace comms
