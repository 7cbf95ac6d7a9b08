// The file kinds of dropped and opened files, told by their extension alone.
#include "ui/files/DropMenuFileKinds.h"

#include "ui/files/CommandFolders.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/Widgets.h"

#include <strings.h>

#include <cstring>

bool PenInterface::CheckExtensions(const char* path, const char* extensions) {
    if (path == nullptr || extensions == nullptr) return false;
    // The extension is what follows the last dot of the last path component: a folder named
    // "a.hrb" does not make the files in it scenes.
    const char* name = path;
    for (const char* p = path; *p != 0; ++p) {
        if (*p == '/' || *p == '\\') name = p + 1;
    }
    const char* dot = std::strrchr(name, '.');
    if (dot == nullptr || dot[1] == 0) return false;
    const std::string list = extensions;
    constexpr const char* kSeparators = " ,;\t";
    for (size_t start = list.find_first_not_of(kSeparators); start != std::string::npos;) {
        const size_t end = std::min(list.find_first_of(kSeparators, start), list.size());
        if (strcasecmp(list.substr(start, end - start).c_str(), dot + 1) == 0) return true;
        start = list.find_first_not_of(kSeparators, end);
    }
    return false;
}

std::string DropObjectExtensions() { return ImportNameList(); }

namespace {

bool DroppedFileIs(const char* extensions) {
    return PenInterface::CheckExtensions(Widgets::LastDroppedFile.GetText(), extensions);
}

} // namespace

bool DetectDropHRB() { return DroppedFileIs(kDropSceneExtensions); }
bool DetectDropPenPack() { return DroppedFileIs(kDropPenPackExtensions); }
bool DetectDropPen() { return DroppedFileIs(kDropPenExtensions); }
bool DetectDropPicture() { return DroppedFileIs(kDropPictureExtensions); }
bool DetectDropObject() { return DroppedFileIs(DropObjectExtensions().c_str()); }
