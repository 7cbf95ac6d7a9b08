/*
 * Handles the scene's file name as text: it works out the next numbered name, keeps a name in
 * `LastMeshName` and asks the user for a path. `IncrementedSceneName` only returns a string, so
 * its caller has to pass the result to `StoreMeshName` before saving under it. `ChooseSceneFile`
 * likewise stores nothing in `LastMeshName`.
 */
#include "ui/files/SceneNames.h"

#include "framework/platform/FileDialogs.h"
#include "framework/core/CoreHooks.h"
#include "ui/files/CommandFolders.h"
#include "ui/tools/FrameStep.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The length test comes first so that `n - 4` cannot wrap around.
bool EndsWithNumber(const std::string& stem) {
    const size_t n = stem.size();
    if (n < 4 || stem[n - 4] != '_') return false;
    for (size_t i = n - 3; i < n; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(stem[i]))) return false;
    }
    return true;
}

} // namespace

std::string IncrementedSceneName(const std::string& name) {
    const size_t slash = name.find_last_of("/\\");
    const size_t dot = name.find_last_of('.');
    // A dot before the last slash belongs to a folder: "v1.2/scene" has no extension.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? name.substr(0, dot) : name;
    // "dir/.hrb" leaves the stem "dir/", which names a folder only.
    if (stem.empty() || (slash != std::string::npos && stem.size() == slash + 1)) return "";
    char number[24];
    if (EndsWithNumber(stem)) {
        // `%03d` is a minimum width: "a_009" is read as 9 and gives "_010".
        std::snprintf(number, sizeof number, "_%03d.hrb", std::atoi(stem.c_str() + stem.size() - 3) + 1);
        return stem.substr(0, stem.size() - 4) + number;
    }
    std::snprintf(number, sizeof number, "_%03d.hrb", 1);
    return stem + number;
}

bool StoreMeshName(const std::string& path) {
    // `>=` leaves room for the terminating zero.
    if (path.size() >= sizeof LastMeshName) {
        char text[sizeof LastMeshName + 160];
        std::snprintf(text, sizeof text, "The scene name is longer than %d characters and is not kept:\n%.*s...",
                      int(sizeof LastMeshName) - 1, 200, path.c_str());
        comms::cCoreHooks::ShowMessage(text, " ", 0);
        return false;
    }
    std::memcpy(LastMeshName, path.c_str(), path.size() + 1);
    return true;
}

bool ChooseSceneFile(bool save, std::string& path) {
    std::unique_ptr<BasicFileDialog> dialog;
    if (save) dialog = std::make_unique<SaveFileDialog>();
    else dialog = std::make_unique<OpenFileDialog>();
    dialog->AddFilter(save ? "Morvane files" : "Harlune files", "*.hrb");
    dialog->SetDefaultExtension("hrb");
    return ShowCommandDialog(*dialog, "SAVEMESH", tempsm, sizeof tempsm, path);
}
