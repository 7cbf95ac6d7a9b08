// The documents, web pages and folders that the Help, Extra and File menus open in the desktop's
// handler: always one path or address handed over as one argument, never through a shell.
#include "ui/interface/PenInterface.h"

#include "framework/core/cStr.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr long long kExtraLinks = 256;

void Open(const std::string& target) {
    if (target.empty() || WidgetMemberHooks::OpenWithDesktop == nullptr) return;
    WidgetMemberHooks::OpenWithDesktop(target.c_str());
}

// The address a text id gives; empty when the language file does not define it.
std::string Address(const char* id) {
    const char* text = TextManager::GetText(id);
    return std::strcmp(text, id) == 0 ? std::string() : std::string(text);
}

std::string Full(const char* folder) { return comms::cIO::EnsureAbsolutePath(folder).ToCharPtr(); }

} // namespace

bool PenInterface::ShowHelp(long long type) {
    if (type >= kExtraLinks) {
        char id[32];
        std::snprintf(id, sizeof id, "@ADV_URL%lld", type - kExtraLinks);
        Open(Address(id));
        return false;
    }
    switch (type) {
    case 0:
        Open(Full("morvane-manual.pdf"));
        break;
    case 1:
        Open(Address("FORUM_URL"));
        break;
    default:
        // The update check and the about box need the program's version text.
        comms::cLog::Message("Help command %lld is not available yet", type);
        break;
    }
    return false;
}

bool PenInterface::Browse(long long type) {
    static const char* const kFolders[] = {"",          "textures\\patterns\\", "textures\\strips\\", "textures\\masks\\",
                                           "patterns\\", nullptr,               "samples\\",          "objpens\\",
                                           nullptr,     "Palette\\",            "Shaders\\",          nullptr};
    std::string folder;
    switch (type) {
    case 5:
        folder = GetSafeUserFolder("UserData\\");
        break;
    case 8:
        folder = GetSafeUserFolder("UserData\\StoreData\\");
        break;
    case 11:
        folder = GetSafeFolder("Temp\\");
        break;
    default:
        folder = type > 0 && type < 12 ? kFolders[type] : "";
        break;
    }
    Open(Full(folder.c_str()));
    return false;
}
