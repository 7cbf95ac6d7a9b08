// The migration box's members and the copy of an older installation's content.
#include "ui/files/Migration.h"

#include "ClassEngine/reflection/Delimiter.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_method.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/FileDialogs.h"
#include "framework/platform/cLog.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/BasicTool.h"

#include <strings.h>

#include <filesystem>

namespace fs = std::filesystem;

void MigrationParams::RegisterMemberList() {
    REG_DELIMITER("132");
    REG_AUTO_EX(OldExecutable, "", nullptr, 0xFFFFFFFF);
    NoSaveMode = true;
    REG_METHOD(SelectOldLocation);
    REG_MEMBER(_bool, CopyPens);
    REG_MEMBER(_bool, CopyStrips);
    REG_MEMBER(_bool, CopyMaterials);
    REG_MEMBER(_bool, CopyMasks);
    REG_MEMBER(_bool, CopyHRB);
}

void MigrationParams::SelectOldLocation() {
    static char folder[1024] = "";
    OpenFileDialog dialog;
    dialog.AddFilter("Morvane-executable", "*.app;*.exe");
    if (!PenInterface::instance()->ShowFileDialog(dialog, folder, int(sizeof folder), true)) return;
    const char* chosen = dialog.GetFilePath();
    if (chosen != nullptr && chosen[0] != 0) OldExecutable.Assign(chosen);
}

namespace {

bool IsScene(const fs::path& file) { return strcasecmp(file.extension().c_str(), ".hrb") == 0; }

// Copies the regular files below `from` into `to`, keeping their relative places; with
// `scenesOnly` only the scene files directly in `from`. The walk never enters a linked folder
// and skips linked files, so nothing outside `from` is read.
int CopyTree(const fs::path& from, const fs::path& to, bool scenesOnly) {
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(from, error))) return 0;
    int copied = 0;
    for (fs::recursive_directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        const fs::file_status status = it->symlink_status(error);
        if (error) break;
        if (scenesOnly && it.depth() == 0 && fs::is_directory(status)) it.disable_recursion_pending();
        if (!fs::is_regular_file(status)) continue;
        if (scenesOnly && !IsScene(it->path())) continue;
        const fs::path target = to / fs::relative(it->path(), from, error);
        if (error) break;
        if (CopyFile(it->path().c_str(), target.c_str(), false)) ++copied;
        else comms::cLog::Warning("Can't copy \"%s\" to \"%s\"", it->path().c_str(), target.c_str());
    }
    return copied;
}

} // namespace

int CopyOldUserContent(const MigrationParams& params, const std::string& from, const std::string& dataFolder,
                       const std::string& userFolder) {
    struct Step {
        bool on;
        const char* folder;
    };
    const Step steps[] = {{params.CopyPens, "textures/patterns/"},
                          {params.CopyStrips, "textures/strips/"},
                          {params.CopyMaterials, "patterns/"},
                          {params.CopyMasks, "textures/masks/"}};
    const int total = 5;
    int copied = 0, step = 0;
    for (const Step& s : steps) {
        BasicTool::ShowProgress(step++, total, nullptr);
        if (s.on) copied += CopyTree(fs::path(from) / s.folder, fs::path(dataFolder) / s.folder, false);
    }
    BasicTool::ShowProgress(step, total, nullptr);
    if (params.CopyHRB) copied += CopyTree(fs::path(from) / "UserData", fs::path(userFolder) / "UserData", true);
    return copied;
}
