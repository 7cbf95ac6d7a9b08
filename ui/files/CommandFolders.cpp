/*
 * Runs file dialogs in a folder remembered per key and joins the importable mesh extensions into
 * filter texts.
 */
#include "ui/files/CommandFolders.h"

#include "framework/core/MeshCodecLists.h"
#include "framework/platform/FileDialogs.h"
#include "ui/interface/EnsureUD.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"

#include <cstdio>

char tempsm[512] = "UserData\\";
char ObjDir[512] = "UserData\\";

namespace {

std::string CodecList(const char* before, const char* after) {
    char text[4096] = "";
    AddCodecsStringImport(text, sizeof text, before, after);
    return text;
}

} // namespace

bool ShowCommandDialog(BasicFileDialog& dialog, const char* key, char* folder, std::size_t size, std::string& chosen) {
    EnsureUD(folder, size);
    // Cuts a remembered folder that is longer than the buffer and keeps it terminated.
    std::snprintf(folder, size, "%s", AppOpt.RememFolderState(key, folder).c_str());
    if (!PenInterface::instance()->ShowFileDialog(dialog, folder, int(size), true)) return false;
    AppOpt.MemFolderState(key, folder);
    // A confirmed dialog without a path yields an empty text and false, though its folder has been
    // remembered by then.
    chosen = dialog.GetFilePath() != nullptr ? dialog.GetFilePath() : "";
    return !chosen.empty();
}

std::string ImportNameList() { return CodecList("", ","); }
std::string ImportPatternList() { return CodecList("*.", ";"); }
