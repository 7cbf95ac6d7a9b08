// The file kinds of dropped and opened files, told by their extension alone.
#include "ui/files/DropMenuFileKinds.h"

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"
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
    comms::cList<comms::cStr> list;
    comms::cStr::Split(extensions, &list, kDropListSeparators);
    for (int k = 0; k < list.Count(); ++k)
        if (strcasecmp(list[k].m_Str, dot + 1) == 0) return true;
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
