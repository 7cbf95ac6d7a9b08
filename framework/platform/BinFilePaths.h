/// The platform's path rules for the class engine's own file access: names resolve against the
/// program folder with the letter case found on disk, reads take the user's changed copy first,
/// writes go to the write folder, and user files live in the work folder.
#pragma once

namespace comms {

/// Installs `BinFile::Resolve`, `BinFile::ResolveRead` and `BinFile::UserFile`.
void InstallBinFilePaths();

} // namespace comms
