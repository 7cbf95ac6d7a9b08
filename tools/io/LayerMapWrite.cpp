#include "tools/io/LayerMapFaces.h"

#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cIO.h"
#include "ui/widgets/TextManager.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// "dir/name.ext" -> "dir/name.~<process>.part.ext": beside the target, so that the rename stays
// on one file system, and with its extension, which chooses the file's format.
std::string TemporaryBeside(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.find_last_of('.');
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExt ? path.substr(0, dot) : path;
    const std::string ext = hasExt ? path.substr(dot) : std::string();
    return stem + ".~" + std::to_string(long(getpid())) + ".part" + ext;
}

} // namespace

bool WriteMapFile(const char* path, const char* caption, const std::function<bool(const char* file)>& write) {
    // The image writers redirect names inside the program folder to the write folder; the
    // temporary file and the rename follow them there.
    std::string target;
    if (path != nullptr && path[0] != 0) {
        comms::cStr where = comms::cIO::EnsureAbsolutePath(path);
        comms::cIO::ReplaceReadPath(&where);
        target = where.ToCharPtr();
    }
    bool ok = false;
    if (!target.empty()) {
        const std::string side = TemporaryBeside(target);
        ok = write(side.c_str()) && std::rename(side.c_str(), target.c_str()) == 0;
        if (!ok) std::remove(side.c_str());
    }
    if (!ok) ShowMapWriteError(target.c_str(), caption);
    return ok;
}

void ShowMapWriteError(const char* path, const char* caption) {
    const std::string text = std::string(TextManager::GetText("EXP_ERROR")) + "\n" + (path != nullptr ? path : "");
    ShowMessageBox(text.c_str(), TextManager::GetText(caption), 1);
}
