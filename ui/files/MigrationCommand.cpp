// The Help menu's take-over of an older installation: the question, the checks of the chosen
// program file, the copy steps and one report of what could not be copied.
#include "framework/platform/ResFile.h"
#include "framework/platform/cIO.h"
#include "ui/files/Migration.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

constexpr unsigned long long kNoHandle = ~0ULL;
// The report names this many files and then only how many more there are.
constexpr size_t kNamesShown = 10;

// Whether the path is the running installation's folder or lies inside it, letters compared
// without case. A sibling folder whose name merely begins the same way is not inside.
bool InsideRunningInstallation(const char* path) {
    const comms::cStr working = comms::cIO::EnsureAbsolutePath("");
    const comms::cStr chosen = comms::cIO::EnsureAbsolutePath(path);
    const int n = working.Length();
    if (n == 0 || chosen.Length() < n || comms::cStr::CompareNoCase(chosen.ToCharPtr(), working.ToCharPtr(), n) != 0)
        return false;
    return chosen.Length() == n || chosen[n] == '/' || working[n - 1] == '/';
}

// An empty name or a folder opens as the folder itself on this system; neither is a program
// file whose folder could be taken over.
bool ReadableFile(const char* path) {
    if (path == nullptr || path[0] == 0) return false;
    const unsigned long long handle = RReset(path);
    if (handle == kNoHandle) return false;
    RClose(handle);
    std::error_code error;
    return !std::filesystem::is_directory(comms::cIO::EnsureAbsolutePath(path).ToCharPtr(), error);
}

void ReportFailures(const std::vector<std::string>& failed) {
    if (failed.empty()) return;
    std::string text = TextManager::GetText("MIGRATE_NOT_COPIED");
    text += " " + std::to_string(failed.size());
    const size_t shown = std::min(failed.size(), kNamesShown);
    for (size_t i = 0; i < shown; ++i) text += "\n" + failed[i];
    if (failed.size() > shown) text += "\n...";
    ShowModalMessageBox(text.c_str(), TextManager::GetText("MigrationMaster"), Ok, 0, nullptr, nullptr, nullptr);
}

} // namespace

void PenInterface::MigrationMaster() {
    if (OkCancel.NValues == 0) InitStdButtons();
    MigrationParams params;
    if (ShowModalMessageBox(TextManager::GetText("MIGRATE_HINT"), TextManager::GetText("MigrationMaster"), OkCancel, 0,
                            &params, nullptr, nullptr) != 1)
        return;
    const char* chosen = params.OldExecutable.GetText();
    if (!ReadableFile(chosen)) return;
    if (InsideRunningInstallation(chosen)) {
        ShowModalMessageBox(TextManager::GetText("SAME_PATH"), "", Ok, 0, nullptr, nullptr, nullptr);
        return;
    }
    const comms::cStr oldFolder = comms::cIO::EnsureAbsolutePath(chosen).GetFilePath();
    ReportFailures(MigrateOldFolder(params, oldFolder.ToCharPtr()));
    NeedRecreate = true;
}
