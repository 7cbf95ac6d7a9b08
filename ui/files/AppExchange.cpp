/*
 * Hands meshes to other programs through plain files. Sub-folders of the exchange folder with a
 * readable run.txt become entries of AppLinks, and the menu commands address them by position, so
 * ListAppLinks has to run first. A command finds its link, lets GetExpFileName start the program
 * and ask for a file, writes the mesh there, and posts the path into the link's export.txt once
 * the export passes its check. UsedTextures and AppExchange::NeedFullTexPathNow are globals shared
 * by these steps.
 */
#include "ui/files/AppExchange.h"

#include "MC/surface/VoxMeshExport.h"
#include "MC/tool/ClothHooks.h"
#include "framework/meshes/LwoSurfaces.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/FileDialogs.h"
#include "framework/platform/cIO.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/SceneWriter.h"
#include "tools/io/UnifiedExport.h"
#include "ui/files/CommandFolders.h"
#include "ui/interface/ExchangeReturn.h"
#include "ui/interface/FileCommands.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

// Tests by opening for reading, so a file that exists but cannot be read counts as missing.
bool CanOpen(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return file.good();
}

// The run command without its folder and its extension.
std::string ProgramName(const std::string& command) {
    // The folder is cut first, so a dot in a folder name is not taken for the extension:
    // "C:\My.Apps\Tool.exe" gives "Tool".
    const size_t slash = command.find_last_of("/\\");
    std::string name = slash == std::string::npos ? command : command.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

// Trailing separators go first, otherwise the part after the last one would be empty:
// "Exchange/Tool/" gives "Tool".
std::string FolderName(std::string folder) {
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    const size_t slash = folder.find_last_of("/\\");
    return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

// Null for an index outside the list. The pointer leads into AppLinks, so it must not be kept
// across ListAppLinks, which clears the list.
const AppLink* LinkAt(long long index) {
    if (index < 0 || index >= static_cast<long long>(AppLinks.size())) return nullptr;
    return &AppLinks[size_t(index)];
}

// The chosen file of application `index` and its notice file; false when nothing is to be
// exported.
bool ChooseTarget(long long index, std::string& path, comms::cStr& notice) {
    comms::cStr chosen;
    if (!GetExpFileName(int(index), chosen)) return false;
    path = comms::cIO::EnsureAbsolutePath(chosen.ToCharPtr()).ToCharPtr();
    // No null test is needed here: GetExpFileName has already returned false for an index without
    // a link.
    notice = LinkAt(index)->ExportNoticePath.c_str();
    return true;
}

// Copies the path because PostExport2 takes its text by non-const reference.
void Notify(const std::string& path, comms::cStr& notice) {
    comms::cStr text = path.c_str();
    PostExport2(text, notice);
}

} // namespace

std::string ReadLinkSetting(const std::string& path, const char* fallback) {
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file of nothing but blanks gives npos and is erased from 0, so it falls back like a
    // missing one. Leading blanks stay: " obj\r\n" becomes " obj".
    const size_t last = text.find_last_not_of("\r\n \t");
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text.empty() ? fallback : text;
}

void ListAppLinks() {
    AppLinks.clear();
    comms::cList<comms::cStr> folders;
    const std::string exchange = GetSafeUserFolder2("Exchange/");
    comms::cIO::SearchFolders(exchange.c_str(), &folders);
    for (int i = 0; i < folders.Count(); ++i) {
        std::string folder = folders[i].ToCharPtr();
        if (folder.empty()) continue;
        // The setting names are appended directly to the folder, so it must end in a separator.
        if (folder.back() != '/' && folder.back() != '\\') folder += '/';
        if (!CanOpen(folder + "run.txt")) continue;
        AppLink link;
        link.Name = FolderName(folder);
        link.RunCommand = ReadLinkSetting(folder + "run.txt", "");
        link.RunParams = ReadLinkSetting(folder + "params.txt", "");
        link.ExportNoticePath = folder + "export.txt";
        link.Folder = folder;
        link.Extension = ReadLinkSetting(folder + "extension.txt", "obj");
        link.ProcessName = ReadLinkSetting(folder + "process.txt", "");
        // Without process.txt, the running check looks for the program's own name, so
        // "C:\Apps\Tool.exe" is looked up as "Tool".
        if (link.ProcessName.empty()) link.ProcessName = ProgramName(link.RunCommand);
        // Only the presence of this file counts; its content is not read.
        link.NeedFullTexPath = CanOpen(folder + "need_full_tex_path.txt");
        AppLinks.push_back(link);
    }
}

bool GetExpFileName(int index, comms::cStr& out) {
    const AppLink* link = LinkAt(index);
    if (link == nullptr) return false;
    // A command of three characters or fewer starts nothing, but the file dialog still follows.
    if (link->RunCommand.size() > 3) {
        // A process name of two characters or fewer is not looked up; the program then counts as
        // not running and is started on each export.
        const bool running = link->ProcessName.size() > 2 && comms::cIO::CheckProcessInMemory(link->ProcessName.c_str());
        // The program and its parameters are one argument each: nothing in them reaches a shell.
        if (!running) {
            comms::cIO::Exec(link->RunCommand.c_str(), link->RunParams.empty() ? nullptr : link->RunParams.c_str(),
                             false);
        }
    }
    SaveFileDialog dialog;
    dialog.AddFilter((link->Extension + " files").c_str(), ("*." + link->Extension).c_str());
    dialog.SetDefaultExtension(link->Extension.c_str());
    std::string chosen;
    if (!ShowCommandDialog(dialog, "SAVEOBJ", ObjDir, sizeof ObjDir, chosen)) return false;
    comms::cStr path = chosen.c_str();
    comms::cIO::ReplaceReadPath(&path);
    // Assigned only after a confirmed dialog, so a cancelled one leaves the caller's text as it
    // was.
    out = path;
    return true;
}

void SaveChangedFilesEx(long long index) {
    const AppLink* link = LinkAt(index);
    if (link == nullptr) return;
    // Set before the export runs and reset at the end on the cancelled path too, so one link's
    // setting does not leak into a later export.
    AppExchange::NeedFullTexPathNow = link->NeedFullTexPath;
    std::string path;
    comms::cStr notice;
    if (ChooseTarget(index, path, notice) && PerformUnifiedExport(&PMS, path.c_str(), 0) == 0) Notify(path, notice);
    AppExchange::NeedFullTexPathNow = false;
}

void SaveChangedVoxelFilesEx(long long index) {
    const AppLink* link = LinkAt(index);
    if (link == nullptr) return;
    // PostExport2 passes this list on, so names left by an earlier export would otherwise be
    // reported with this one.
    UsedTextures.clear();
    AppExchange::NeedFullTexPathNow = link->NeedFullTexPath;
    std::string path;
    comms::cStr notice;
    if (ChooseTarget(index, path, notice)) {
        ExportVoxMesh(false, path.c_str());
        // The voxel export reports its own failures; the application hears only of a file.
        if (CanOpen(path)) Notify(path, notice);
    }
    AppExchange::NeedFullTexPathNow = false;
}

void SaveRetopoFilesEx(long long index) {
    if (LinkAt(index) == nullptr) return;
    UsedTextures.clear();
    std::string path;
    comms::cStr notice;
    if (!ChooseTarget(index, path, notice)) return;
    comms::cMeshConatainer mesh;
    // The hook may be unset; the container then goes to SaveMesh as constructed.
    if (ClothHooks::RetopoToMesh != nullptr) ClothHooks::RetopoToMesh(&mesh);
    if (comms::cMeshIO::SaveMesh(mesh, path.c_str())) Notify(path, notice);
}

void PostExport2(comms::cStr& text, comms::cStr& noticePath) {
    WriteExchangeAnswers(UsedTextures, LastSavedHRBFile, text, noticePath.ToCharPtr());
}
