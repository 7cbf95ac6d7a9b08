/*
 * Splits a target path into owned strings and makes a scene name usable as one file name part by
 * replacing both kinds of slash.
 */
#include "tools/io/ExportPathParts.h"

#include "framework/platform/CompatFiles.h"

#include <vector>

ExportPathParts SplitExportPath(const char* path) {
    // _splitpath takes no buffer sizes, so each part gets a full-sized buffer.
    std::vector<char> drive(kSplitPathBufferSize), folder(kSplitPathBufferSize), name(kSplitPathBufferSize),
        extension(kSplitPathBufferSize);
    _splitpath(path != nullptr ? path : "", drive.data(), folder.data(), name.data(), extension.data());
    return {drive.data(), folder.data(), name.data(), extension.data()};
}

std::string FileNamePart(const char* name) {
    std::string part = name != nullptr ? name : "";
    for (char& c : part)
        if (c == '/' || c == '\\') c = '_';
    return part;
}
