/*
 * Opens the file named on the command line after a short countdown of calls. ParseCommandLine
 * cleans the text of quotes and outer blanks, takes the options off its front and passes what is
 * left to one application hook, chosen by option and file extension. A hook that is not set is
 * skipped, and then nothing is opened. The countdown is the state kept between calls, and
 * RestartCommandLine sets it back.
 */
#include "ui/tools/CommandLine.h"

#include "framework/platform/cLinuxMain.h"
#include "ui/tools/FrameStep.h"
#include "ui/tools/SceneFileHooks.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

constexpr int kCallsToAct = 4;
// Runs 4, 3, 2, 1: the call that finds 1 does the work, and 0 means it is done.
int parsed = kCallsToAct;

struct CommandLineFlags {
    bool Model = false, Recent = false, Reference = false;
};

void TrimBlanks(std::string& text) {
    const std::size_t end = text.find_last_not_of(' ');
    // A text of blanks alone gives npos here and is cut to nothing; the second erase then removes
    // no characters.
    text.erase(end == std::string::npos ? 0 : end + 1);
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
}

// Takes the leading option tokens off the text.
CommandLineFlags TakeOptions(std::string& text) {
    CommandLineFlags flags;
    // "-mv -ref a b.obj" sets two flags and leaves "a b.obj", with the blank inside the path kept.
    // An unknown option is dropped without effect.
    while (!text.empty() && text[0] == '-') {
        const std::size_t blank = text.find(' ');
        const std::string token = text.substr(0, blank);
        text.erase(0, blank == std::string::npos ? text.size() : blank);
        TrimBlanks(text);
        if (token == "-mv") flags.Model = true;
        else if (token == "-recent") flags.Recent = true;
        else if (token == "-ref") flags.Reference = true;
    }
    return flags;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool RemoveMarker(std::string& text, const char* marker) {
    const std::size_t length = std::strlen(marker);
    bool found = false;
    // Each pass shortens the text and searches on from the cut, so the loop ends. The marker must
    // not be empty, since an empty one would be found forever.
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
        text.erase(at, length);
        found = true;
    }
    return found;
}

// The name is taken only for a scene that was loaded; a path too long for the shared buffer is
// not kept half: the buffer is left as it was.
void LoadScene(const std::string& path) {
    if (!SceneFileHooks::LoadMesh || !SceneFileHooks::LoadMesh(path.c_str())) return;
    // The strict comparison leaves room for the terminating null that the + 1 copies.
    if (path.size() < sizeof LastMeshName) std::memcpy(LastMeshName, path.c_str(), path.size() + 1);
}

void Call(void (*hook)(const char*), const std::string& path) {
    if (hook) hook(path.c_str());
}

void OpenRecent() {
    const char* newest = SceneFileHooks::NewestRecentFile ? SceneFileHooks::NewestRecentFile() : nullptr;
    if (newest == nullptr) return;
    std::string entry = newest;
    const std::size_t dot = entry.find_last_of('.');
    const std::size_t slash = entry.find_last_of("/\\");
    // A dot before the last slash belongs to a folder: "/a.b/mesh" has no extension.
    const bool native =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) && Lower(entry.substr(dot + 1)) == "hrb";
    if (native) LoadScene(entry);
    else if (RemoveMarker(entry, "(ref)")) Call(SceneFileHooks::ImportRefMesh, entry);
    else if (RemoveMarker(entry, "(dp)")) Call(SceneFileHooks::ImportDPMesh, entry);
    else if (SceneFileHooks::ReadObj) SceneFileHooks::ReadObj(entry.c_str(), true);
}

} // namespace

void RestartCommandLine() { parsed = kCallsToAct; }

void ParseCommandLine() {
    if (parsed == 0) return;
    if (parsed > 1) {
        --parsed;
        return;
    }
    // Set before any hook runs, so a hook that leads back into this function finds the work
    // already done.
    parsed = 0;
    std::string text = comms::cMain_GetCmdLineArgs().ToCharPtr();
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    TrimBlanks(text);
    const CommandLineFlags flags = TakeOptions(text);
    if (text.empty()) return;
    if (SceneFileHooks::CloseThumbnails) SceneFileHooks::CloseThumbnails();
    // The order decides: a scene extension outranks -ref, and -ref outranks -mv.
    if (flags.Recent) OpenRecent();
    else if (Lower(text).find(".hrb") != std::string::npos) LoadScene(text);
    else if (flags.Reference) Call(SceneFileHooks::ImportRefMesh, text);
    else if (flags.Model && SceneFileHooks::ReadObj) SceneFileHooks::ReadObj(text.c_str(), false);
    else if (!flags.Model) Call(SceneFileHooks::ImportDPMesh, text);
}
