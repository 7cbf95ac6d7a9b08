// Library item files: a source is copied, unpacked or rendered into the current library folder
// under a name that no existing file has, so an import never replaces what the library holds.
#include "ui/interface/PenShapeImportFiles.h"

#include "framework/core/cStr.h"
#include "framework/images/EndianBinaryReader.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/platform/cTimer.h"
#include "paint/brush/ItemsFolder.h"
#include "paint/brush/Obj2Pen.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <strings.h>

namespace {

bool Exists(const std::string& path) { return CheckIfFileExists(path.c_str()); }

bool SameFile(const std::string& a, const std::string& b) {
    const comms::cStr x = comms::cIO::EnsureAbsolutePath(a.c_str()), y = comms::cIO::EnsureAbsolutePath(b.c_str());
    return comms::cStr::EqualsPath(&x, &y);
}

// A fresh folder of its own under the system's temporary folder; empty when none can be made.
std::string ScratchFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return {};
    std::string pattern = (base / "morvane-stamps-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern + "/";
}

// A set that gave no stamps is named once: the converter itself reports a damaged set, so only
// an unreadable file and one of an unknown kind are reported here.
void ReportEmptySet(const std::string& path) {
    comms::cFile file;
    if (!comms::cIO::LoadFile(path.c_str(), &file, false) || file.GetCount() < 2) {
        comms::cLog::Warning("Can't read the brush set \"%s\"", path.c_str());
        return;
    }
    const int version = file.GetData()[0] << 8 | file.GetData()[1];
    if (version != 1 && version != 2 && version != 6)
        comms::cLog::Warning("\"%s\" is not a brush set this program reads", path.c_str());
}

} // namespace

ImportSource::ImportSource(const char* path, const char* folder) : Path(path != nullptr ? path : ""), Folder(folder != nullptr ? folder : "") {
    static char drive[kSplitPathBufferSize], dir[kSplitPathBufferSize], name[kSplitPathBufferSize],
        ext[kSplitPathBufferSize];
    _splitpath(Path.c_str(), drive, dir, name, ext);
    Name = name;
    Ext = ext;
    if (!Folder.empty()) comms::cIO::CreatePath(Folder.c_str());
}

bool ImportSource::Is(const char* ext) const { return strcasecmp(Ext.c_str(), ext) == 0; }

std::string FreeLibraryName(const std::string& folder, const std::string& base, const std::string& tail,
                            const std::vector<std::string>& alsoTails) {
    for (int n = 0;; ++n) {
        const std::string stem = folder + base + (n == 0 ? std::string() : "_" + std::to_string(n));
        bool taken = Exists(stem + tail);
        for (const std::string& other : alsoTails) taken = taken || Exists(stem + other);
        if (!taken) return stem + tail;
    }
}

std::string CopyIntoLibrary(const ImportSource& source, const std::vector<std::string>& alsoTails) {
    const std::string plain = source.Folder + source.Name + source.Ext;
    if (SameFile(plain, source.Path)) return plain;
    const std::string target = FreeLibraryName(source.Folder, source.Name, source.Ext, alsoTails);
    if (!__copyfile(source.Path.c_str(), target.c_str(), false)) {
        comms::cLog::Warning("Can't copy \"%s\" into the library", source.Path.c_str());
        return {};
    }
    return target;
}

std::vector<std::string> UnpackStamps(const ImportSource& source) {
    std::vector<std::string> stamps;
    const std::string scratch = ScratchFolder();
    if (scratch.empty()) return stamps;
    int count = 0;
    try {
        count = ConvertAbrToTga(source.Path.c_str(), scratch.c_str());
    } catch (...) {
        count = 0;
    }
    char number[16];
    std::vector<std::string> tails, taken;
    for (int k = 0; k < count; ++k) {
        std::snprintf(number, sizeof number, "_%03d.tga", k);
        tails.emplace_back(number);
        // A stamp loaded as a pen shape is kept as a pattern of the same name.
        std::snprintf(number, sizeof number, "_%03d.mclp", k);
        taken.emplace_back(number);
    }
    if (count <= 0) ReportEmptySet(source.Path);
    taken.insert(taken.end(), tails.begin(), tails.end());
    // One base name for the whole set, free for every stamp of it and its pattern.
    const std::string first = count > 0 ? FreeLibraryName(source.Folder, source.Name, tails[0], taken) : std::string();
    const std::string stem = first.substr(0, first.size() - (count > 0 ? tails[0].size() : 0));
    for (int k = 0; k < count; ++k) {
        const std::string from = scratch + source.Name + tails[size_t(k)];
        const std::string to = stem + tails[size_t(k)];
        if (Exists(from) && __copyfile(from.c_str(), to.c_str(), false)) stamps.push_back(to);
    }
    std::error_code error;
    std::filesystem::remove_all(scratch, error);
    return stamps;
}

std::string RenderModelInto(const ImportSource& source, const char* ext) {
    Obj2Pen conversion;
    if (!conversion.Show(source.Path.c_str())) return {};
    char digits[16];
    std::snprintf(digits, sizeof digits, "_%.04X", static_cast<unsigned>(static_cast<int>(comms::cTimer::GetTimeMs())) & 0xFFFFu);
    const std::string name = FreeLibraryName(source.Folder, source.Name + digits, ext);
    return conversion.CreateTexture(name.c_str()) ? name : std::string();
}
