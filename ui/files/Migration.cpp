// The migration box's members and the copiers that bring an older installation's content over.
#include "ui/files/Migration.h"

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/Delimiter.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_method.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/FileDialogs.h"
#include "framework/platform/FileLists.h"
#include "framework/platform/ResolvedPath.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "paint/brush/PenStyles.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/BasicTool.h"

#include <algorithm>
#include <cstring>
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

using Failures = std::vector<std::string>;

// The platform's lists join names with backslashes; the copiers keep every path with slashes.
std::string Slashed(const char* path) {
    std::string out(path != nullptr ? path : "");
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

// The absolute place of a name as the file functions resolve it.
fs::path Resolved(const std::string& path) { return comms::cIO::EnsureAbsolutePath(path.c_str()).ToCharPtr(); }

// What the entry itself is: a link answers as a link, never as what it points to.
fs::file_status OwnStatus(const std::string& path) {
    std::error_code error;
    return fs::symlink_status(Resolved(path), error);
}

// The platform's recursive order (a folder's own files sorted, then each sub-folder's tree, in
// sorted order), walked here so that a linked folder is never entered and a linked file never
// taken: nothing outside `folder` is read.
void ListOwnFiles(const std::string& folder, const char* mask, std::vector<std::string>& out) {
    ClassArray<_str> files, folders;
    CreateSortedFileList(folder.c_str(), mask, files, false);
    for (int i = 0; i < files.NValues; ++i) {
        const std::string file = Slashed(files[i]->GetText());
        if (fs::is_regular_file(OwnStatus(file))) out.push_back(file);
    }
    CreateSortedFoldersList(folder.c_str(), folders);
    for (int i = 0; i < folders.NValues; ++i) {
        const std::string sub = Slashed(folders[i]->GetText());
        if (fs::is_directory(OwnStatus(sub))) ListOwnFiles(sub, mask, out);
    }
}

bool CopyOne(const std::string& from, const std::string& to, Failures& failed) {
    if (__copyfile(from.c_str(), to.c_str(), false)) return true;
    comms::cLog::Warning("Can't copy \"%s\" to \"%s\"", from.c_str(), to.c_str());
    failed.push_back(from);
    return false;
}

// Copies the files of `source` that match `mask` into `destination` and hands each copied
// source file to `afterCopy`.
template <class AfterCopy>
Failures CopyMatching(const char* source, const char* destination, const char* mask, AfterCopy afterCopy) {
    Failures failed;
    if (source == nullptr || destination == nullptr) return failed;
    const std::string from = Slashed(source);
    if (!fs::is_directory(OwnStatus(from))) return failed;
    std::vector<std::string> files;
    ListOwnFiles(from, mask != nullptr ? mask : "*.*", files);
    for (const std::string& file : files) {
        // Every listed name begins with the text of `source`; the rest is its place below it.
        std::string relative = file.substr(std::min(from.size(), file.size()));
        relative.erase(0, relative.find_first_not_of('/'));
        if (CopyOne(file, Slashed(destination) + relative, failed)) afterCopy(file, failed);
    }
    return failed;
}

// Whether `relative` leads from `root` (which may itself be reached through a link) to a
// regular file without a ".." piece and without passing a link. Letters may differ in case from
// the names on disk, as everywhere the file functions resolve names.
bool RegularFileBelow(const std::string& root, const std::string& relative) {
    for (const fs::path& piece : fs::path(relative))
        if (piece == "..") return false;
    const fs::path top = Resolved(root);
    const fs::path below = Resolved(root + relative).lexically_relative(top);
    if (below.empty() || *below.begin() == "..") return false;
    std::error_code error;
    fs::file_status status = fs::status(top, error);
    fs::path at = top;
    for (const fs::path& piece : below) {
        if (!fs::is_directory(status)) return false;
        at /= piece;
        status = fs::symlink_status(at, error);
    }
    return fs::is_regular_file(status);
}

// Where a write of the name really lands: redirected to the write folder like every copy's
// target, resolved as a write through it goes (links whose targets do not exist yet included);
// empty when it cannot be resolved.
fs::path RealPlace(const char* path) {
    comms::cStr place = comms::cIO::EnsureAbsolutePath(path);
    comms::cIO::ReplaceReadPath(&place);
    return comms::ResolvedPath(place.ToCharPtr());
}

bool LandsInsideWorkingFolder(const std::string& relative) {
    const fs::path inside = RealPlace(relative.c_str()).lexically_relative(RealPlace(""));
    return !inside.empty() && *inside.begin() != ".." && *inside.begin() != ".";
}

// Brings over the textures that the preset names by relative path; a preset that does not
// read as XML names none.
void CopyPresetTextures(const std::string& preset, const std::string& oldRoot, Failures& failed) {
    xmlQuote xml;
    if (!xml.ReadFromFile(preset.c_str())) return;
    OnePenStyle style;
    style.FromXML(xml);
    for (const _str& name : style.TextureNames) {
        const char* texture = name.GetText();
        if (texture[0] == 0 || comms::cIO::PathIsAbsolute(texture)) continue;
        const std::string relative = Slashed(texture);
        if (!RegularFileBelow(oldRoot, relative) || !LandsInsideWorkingFolder(relative)) {
            comms::cLog::Warning("Texture \"%s\" of \"%s\" is not copied: it is no file inside \"%s\" or its copy would "
                                 "leave the working folder",
                                 texture, preset.c_str(), oldRoot.c_str());
            failed.push_back(oldRoot + relative);
            continue;
        }
        CopyOne(oldRoot + relative, relative, failed);
    }
}

} // namespace

std::vector<std::string> CopyFolderRecursive(const char* source, const char* destination, const char* mask) {
    return CopyMatching(source, destination, mask, [](const std::string&, Failures&) {});
}

std::vector<std::string> CopyMtlFolderRecursive(const char* source, const char* oldRoot, const char* destination,
                                                const char* mask) {
    const std::string root = Slashed(oldRoot);
    return CopyMatching(source, destination, mask,
                        [&root](const std::string& preset, Failures& failed) { CopyPresetTextures(preset, root, failed); });
}

std::vector<std::string> MigrateOldFolder(const MigrationParams& params, const std::string& oldFolder) {
    struct CopyStep {
        bool on;
        const char* progress;
        // The same sub-folder in the older folder and at the destination.
        const char* folder;
        const char* mask;
        bool toUserFolder;
        bool materials;
    };
    const CopyStep steps[] = {
        {params.CopyPens, "Pens", "textures/patterns/", "*.*", false, false},
        {params.CopyStrips, "Strips", "textures/strips/", "*.*", false, false},
        {params.CopyMaterials, "Materials", "patterns/", "*.*", false, true},
        {params.CopyMasks, "Masks", "textures/masks/", "*.*", false, false},
        {params.CopyHRB, "HRB", "UserData/", "*.hrb", true, false},
    };
    Failures failed;
    for (const CopyStep& step : steps) {
        if (!step.on) continue;
        BasicTool::ShowProgress(0, 0, step.progress);
        const std::string source = oldFolder + step.folder;
        const std::string destination = step.toUserFolder ? GetSafeUserFolder(step.folder) : step.folder;
        const Failures more =
            step.materials ? CopyMtlFolderRecursive(source.c_str(), oldFolder.c_str(), destination.c_str(), step.mask)
                           : CopyFolderRecursive(source.c_str(), destination.c_str(), step.mask);
        failed.insert(failed.end(), more.begin(), more.end());
    }
    return failed;
}
