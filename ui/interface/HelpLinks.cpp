// The documents, web pages and folders that the Help, Extra and File menus open in the desktop's
// handler: always one path or address handed over as one argument, never through a shell.
#include "ui/interface/PenInterface.h"

#include "framework/core/cStr.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr long long kExtraLinks = 256;
// The maker's web site, which holds the update-check page.
constexpr const char* kMakerSite = "https://morvane.org/";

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

// The program's version text: the product name and version the window title shows.
std::string VersionText() { return FrameStepHooks::BuildTitle != nullptr ? FrameStepHooks::BuildTitle : ""; }

// The version text without its bracketed build tags, made safe as one query value: every byte
// outside letters, digits and "-._~" is percent-encoded, so the text cannot add query keys.
std::string UpdateQueryVersion(const std::string& version) {
    std::string plain;
    int depth = 0;
    for (char c : version) {
        if (c == '(') ++depth;
        else if (c == ')' && depth > 0) --depth;
        else if (depth == 0) plain += c;
    }
    while (!plain.empty() && plain.back() == ' ') plain.pop_back();
    std::string out;
    for (unsigned char c : plain) {
        if (std::isalnum(c) || std::strchr("-._~", c) != nullptr) {
            out += char(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

void ShowAbout() {
    std::string text = "{img Textures\\MRV.dds}\n{AC}" + VersionText() + "\n{AL}";
    const char* authors = TextManager::GetText("AUTHORS");
    if (std::strcmp(authors, "AUTHORS") != 0) text += std::string(authors) + "\n\n";
    text += TextManager::GetText("ABOUT_TEXT");
    ShowModalMessageBox(text.c_str(), TextManager::GetText("ABOUT"), Ok, 0, nullptr, nullptr, nullptr);
}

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
    case 2:
        Open(std::string(kMakerSite) + "check_updates.php?ver=" + UpdateQueryVersion(VersionText()) + ";os=LIN");
        break;
    case 3:
        ShowAbout();
        break;
    default:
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
