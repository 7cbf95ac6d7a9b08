// The library commands that bring in files from outside: an existing folder of channel images as
// a material folder, one mask file, and a pens package.
#include "ui/interface/MaterialFolders.h"

#include "ui/interface/FileCommands.h"
#include "ui/interface/PenInterface.h"
#include "ui/interface/PenLibraryScheme.h"
#include "ui/interface/PenShapeImport.h"

#include "framework/images/ZipArchives.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/FileDialogs.h"
#include "framework/platform/FileLists.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "ui/options/AppOptions.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <new>
#include <system_error>

namespace {

namespace fs = std::filesystem;

enum Channel { Depth, Colour, Specular };

struct Suffix {
    const char* Text;
    Channel Slot;
};
// Looked for in this order; the first suffix found in a name fixes the base of its group.
constexpr Suffix kSuffixes[] = {{"_DEPTH", Depth}, {"_BUMP", Depth},    {"_DEEP", Depth},     {"_DISPL", Depth},
                                {"_DISP", Depth},  {"ALPHA", Depth},    {"_COLOR", Colour},   {"_CLR", Colour},
                                {"_DIFFUSE", Colour}, {"_SPEC", Specular}};

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

struct PathParts {
    std::string Folder, Name, Extension;
};
PathParts Split(const std::string& path) {
    static char drive[kSplitPathBufferSize], folder[kSplitPathBufferSize], name[kSplitPathBufferSize],
        extension[kSplitPathBufferSize];
    _splitpath(path.c_str(), drive, folder, name, extension);
    return {std::string(drive) + folder, name, extension};
}

bool IsPreview(const std::string& path) {
    return path.find("_prv.") != std::string::npos || Upper(Split(path).Name).find("_PRV") != std::string::npos;
}

bool HasImageExtension(const std::string& upperText, bool dotted) {
    for (const char* e : {"BMP", "TGA", "JPG", "PNG"}) {
        const std::string wanted = dotted ? std::string(".") + e : std::string(e);
        if (upperText.find(wanted) != std::string::npos) return true;
    }
    return false;
}

std::string& SlotOf(MaterialImages& m, Channel c) { return c == Depth ? m.Depth : c == Colour ? m.Color : m.Specular; }

// The open dialog of one kind of file, starting in the folder remembered under `stateId`, which
// the buffer takes first; true with the chosen path in the buffer.
bool AskFile(const char* stateId, char (&folder)[512], const char* description, const char* masks,
             const char* extension) {
    const std::string kept = AppOpt.RememFolderState(stateId, folder);
    std::snprintf(folder, sizeof folder, "%s", kept.c_str());
    OpenFileDialog dialog;
    dialog.AddFilter(description, masks);
    dialog.SetDefaultExtension(extension);
    return PenInterface::instance()->ShowFileDialog(dialog, folder);
}

std::string Native(const char* path) {
    comms::cStr full = comms::cIO::EnsureAbsolutePath(path);
    comms::cIO::ReplaceReadPath(&full);
    full.BackSlashesToSlashes();
    return full.m_Str != nullptr ? full.m_Str : "";
}

// The stem of a file name: up to its first '.', as the library's companion files share it.
std::string Stem(const std::string& name) { return name.substr(0, name.find('.')); }

// The first free numbered stem for a group of files that would land on existing ones.
std::string FreeStem(const fs::path& folder, const std::string& stem, const std::vector<std::string>& tails) {
    for (int n = 1;; ++n) {
        const std::string candidate = stem + "_" + std::to_string(n);
        bool free = true;
        for (const std::string& tail : tails) free = free && !fs::exists(folder / (candidate + tail));
        if (free) return candidate;
    }
}

// Moves every file under `from` to the same place under `to`; a group of one stem in one folder
// that meets an existing file keeps together under a new stem.
bool MoveTree(const fs::path& from, const fs::path& to) {
    std::error_code error;
    std::map<std::pair<fs::path, std::string>, std::vector<std::string>> groups;
    for (fs::recursive_directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file()) continue;
        const fs::path relative = fs::relative(it->path(), from, error);
        const std::string name = relative.filename().string();
        const std::string stem = Stem(name);
        groups[{relative.parent_path(), stem}].push_back(name.substr(stem.size()));
    }
    if (error) return false;
    for (const auto& [key, tails] : groups) {
        const fs::path folder = to / key.first;
        fs::create_directories(folder, error);
        bool taken = false;
        for (const std::string& tail : tails) taken = taken || fs::exists(folder / (key.second + tail));
        const std::string stem = taken ? FreeStem(folder, key.second, tails) : key.second;
        if (taken) comms::cLog::Message("\"%s\" exists already; the package's file is added as \"%s\"",
                                        (folder / key.second).c_str(), (folder / stem).c_str());
        for (const std::string& tail : tails) {
            fs::rename(from / key.first / (key.second + tail), folder / (stem + tail), error);
            if (error) return false;
        }
    }
    return true;
}

// The name itself when the library has no folder of that name, else the name with the first
// free number.
std::string FreeFolderName(ItemsFolder& list, const std::string& name) {
    auto taken = [&list](const std::string& candidate) {
        for (int i = 1; i < list.Folders.NValues; ++i)
            if (comms::cStr::CompareNoCase(list.GetFolderShortName(i), candidate.c_str()) == 0) return true;
        return false;
    };
    if (!taken(name)) return name;
    for (int n = 1;; ++n)
        if (!taken(name + "_" + std::to_string(n))) return name + "_" + std::to_string(n);
}

} // namespace

std::vector<MaterialImages> GroupMaterialImages(std::vector<std::string> files) {
    std::vector<MaterialImages> materials;
    // The list shrinks as files are used; skipped previews stay in it.
    for (size_t i = 0; i < files.size();) {
        if (IsPreview(files[i])) {
            ++i;
            continue;
        }
        const std::string file = files[i];
        files.erase(files.begin() + static_cast<long>(i));
        const PathParts parts = Split(file);
        if (!HasImageExtension(Upper(parts.Extension), false)) continue;
        MaterialImages m;
        const std::string name = Upper(parts.Name);
        for (const Suffix& p : kSuffixes) {
            const size_t at = name.find(p.Text);
            if (at == std::string::npos) continue;
            const std::string base = name.substr(0, at);
            SlotOf(m, p.Slot) = file;
            for (const Suffix& q : kSuffixes) {
                const std::string wanted = base + q.Text;
                auto partner = std::find_if(files.begin(), files.end(), [&](const std::string& g) {
                    const std::string upper = Upper(g);
                    return !IsPreview(g) && HasImageExtension(upper, true) && upper.find(wanted) != std::string::npos;
                });
                if (partner == files.end()) continue;
                SlotOf(m, q.Slot) = *partner;
                files.erase(partner);
            }
        }
        if (!m.Depth.empty() || !m.Color.empty() || !m.Specular.empty()) materials.push_back(m);
    }
    return materials;
}

std::string MaterialFolderName(const std::string& folderPart) {
    if (folderPart.empty()) return "";
    const size_t last = folderPart.find_last_of("/\\");
    const size_t end = last == std::string::npos ? folderPart.size() : last;
    const size_t before = end == 0 ? std::string::npos : folderPart.find_last_of("/\\", end - 1);
    if (before == std::string::npos) return folderPart.substr(0, 1);
    return folderPart.substr(before + 1, end - before - 1);
}

bool UnpackPackage(const char* archive, const char* root) {
    if (archive == nullptr || root == nullptr) return false;
    const fs::path target = Native(root);
    const fs::path staging = target / ".unpacking";
    std::error_code error;
    fs::remove_all(staging, error);
    fs::create_directories(staging, error);
    bool done = !error && comms::cIO_ExtractZip(archive, staging.c_str(), nullptr);
    if (done) {
        done = MoveTree(staging, target);
        if (!done) comms::cLog::Warning("Can't add the package \"%s\" to \"%s\"", archive, target.c_str());
    }
    fs::remove_all(staging, error);
    return done;
}

bool PenInterface::AddExistMtlFolder(long long code, long long) {
    static char folder[512] = "";
    if (!AskFile("ADD_MTL_FOLDER", folder, "tga,bmp,jpg,png - files", "*.tga;*.bmp;*.png;*.jpg", "tga")) return true;
    comms::cLog::Message("PenInterface::AddExistMtlFolder : %s", folder);
    AppOpt.MemFolderState("ADD_MTL_FOLDER", folder);
    const PathParts chosen = Split(folder);
    if (chosen.Folder.size() <= 3) return true;

    ItemsFolder& list = LibraryFolderOrMasks(code);
    // Saving the new folder's materials replaces every material file in it: an existing folder of
    // that name, or the root when the folder cannot be made, must never be the one written.
    const std::string name = FreeFolderName(list, MaterialFolderName(chosen.Folder));
    const int made = list.AddFolder(name.c_str());
    if (made <= 0) {
        comms::cLog::Warning("Can't make the material folder \"%s\" for \"%s\"", name.c_str(), folder);
        return true;
    }
    list.SetCurrentFolder(made);
    ClassArray<_str> listed;
    CreateSortedFileList(chosen.Folder.c_str(), "*.*", listed, false);
    std::vector<std::string> files;
    for (int i = 0; i < listed.NValues; ++i)
        if (listed[i] != nullptr) files.emplace_back(listed[i]->GetText());
    listed.reset_class(&listed);

    for (const MaterialImages& m : GroupMaterialImages(files)) {
        auto* pen = new (std::nothrow) OnePenStyle;
        if (pen == nullptr || GeneralPen::Pens.Add(pen) < 0) {
            delete pen;
            continue;
        }
        GeneralPen::CurrentPen = GeneralPen::Pens.NValues - 1;
        GeneralPen::CurrentPenPtr = pen;
        const std::pair<int, const std::string*> slots[] = {{0, &m.Depth}, {1, &m.Color}, {3, &m.Specular}};
        for (const auto& [slot, file] : slots) {
            if (file->empty()) continue;
            pen->SelectTexture(slot, file->c_str());
            GeneralPen::EnableChannel[slot] = true;
        }
        pen->CreatePreview();
    }
    GeneralPen::SavePen();
    list.SetCurrentFolder(list.CurrentFolder);
    InvalidateSet(code);
    if (GeneralPen::CurrentPenPtr != nullptr) GeneralPen::CurrentPenPtr->Activate();
    return true;
}

bool PenInterface::AddPenMask() {
    if (!AskFile("MASKSHAPEDIR", PenShapeDir, "tga,bmp,jpg,abr,obj,lwo - files",
                 "*.tga;*.bmp;*.png;*.jpg;*.abr;*.obj;*.lwo", "tga"))
        return false;
    AppOpt.MemFolderState("MASKSHAPEDIR", PenShapeDir);
    AddNewMask(PenShapeDir);
    return false;
}

bool PenInterface::AddPackage(long long code, long long) {
    static char folder[512] = "";
    // The folder is not remembered after the choice.
    if (!AskFile("ADD_PEN_FOLDER", folder, "pens package (penpack)", "*.penpack", "penpack")) return true;
    ItemsFolder& list = LibraryFolderOrMasks(code);
    // The library is read again only after a complete extraction.
    if (!UnpackPackage(folder, list.GetRootPath())) {
        if (FileCommands::ReportFileProblem != nullptr) FileCommands::ReportFileProblem("PENPACK_NOT_ADDED", folder);
        return true;
    }
    list.ReadFolderInfo();
    list.SetCurrentFolder(list.CurrentFolder);
    return true;
}
