/// A target path of the exports taken apart by the platform's path splitter: drive, folder (with
/// its final separator), file name and extension (with its dot).
#pragma once

#include <string>

struct ExportPathParts {
    std::string drive, folder, name, extension;
};

/// The parts of `path` (null counts as "").
ExportPathParts SplitExportPath(const char* path);
/// A name from the scene (a UV set's, a material's) as part of a file name: its path separators
/// become '_', so that a written map cannot leave the target's folder. Null counts as "".
std::string FileNamePart(const char* name);
