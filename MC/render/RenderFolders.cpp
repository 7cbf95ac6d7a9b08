/*
 * Resolves and creates the folder of a frame sequence, and tests names by their text alone,
 * without looking at the disk.
 */
#include "MC/render/RenderFolders.h"

#include "framework/core/cStr.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"


std::string SequenceFolder(const char* name) {
    const char* given = name != nullptr ? name : "";
    const comms::cStr absolute = comms::cIO::EnsureAbsolutePath(given);
    std::string folder;
    // A name that changes when made absolute was relative; letter case is ignored.
    if (comms::cStr::CompareNoCase(absolute.ToCharPtr(), given) != 0) {
        folder = GetSafeUserFolder("RenderedImages/");
        folder += given;
    } else {
        folder = given;
    }
    if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '\\';
    comms::cIO::CreatePath(folder.c_str());
    return folder;
}

bool StaysInRenderFolder(const char* name) {
    if (name == nullptr || *name == 0) return true;
    if (*name == '/' || *name == '\\' || std::string(name).find(':') != std::string::npos) return false;
    std::string piece;
    // The terminator also ends a piece, so the last one is tested too: "a/.." fails, while "a..b"
    // passes.
    for (const char* c = name;; ++c) {
        if (*c == 0 || *c == '/' || *c == '\\') {
            if (piece == "..") return false;
            piece.clear();
            if (*c == 0) return true;
        } else {
            piece += *c;
        }
    }
}
