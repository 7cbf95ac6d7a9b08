#include "framework/images/ZipArchives.h"

#include "framework/images/SourceZip.h"
#include "framework/platform/ResolvedPath.h"
#include "framework/platform/cLog.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unordered_set>
#include <utility>
#include <vector>

namespace comms {

namespace {

constexpr int DeflateBuffer = 16384;
constexpr uint16_t VersionMadeBy = 2836;
constexpr uint16_t VersionNeeded = 20;
constexpr uint16_t MethodDeflate = 8;

std::filesystem::path Native(const cStr& path) {
    cStr copy(path);
    copy.BackSlashesToSlashes();
    return std::filesystem::path(copy.m_Str);
}

// An entry name that would land outside the folder: absolute, a drive, or a ".." component.
bool EscapesByName(const char* name) {
    if (name[0] == '/' || name[0] == '\\' || (name[0] != 0 && name[1] == ':')) return true;
    const char* piece = name;
    for (const char* p = name;; p++) {
        if (*p == '/' || *p == '\\' || *p == 0) {
            if (p - piece == 2 && piece[0] == '.' && piece[1] == '.') return true;
            if (*p == 0) return false;
            piece = p + 1;
        }
    }
}

// Whether the target, resolved as a write through it goes (links whose targets do not exist yet
// included), stays inside the folder.
bool StaysInside(const cStr& folder, const cStr& target) {
    return PathInside(ResolvedPath(Native(target)), Native(folder).c_str());
}

// Where an entry of the archive lands under the folder.
cStr EntryTarget(const char* folder, const char* name) {
    cStr target(folder);
    target.AppendPath(name);
    return cIO::EnsureAbsolutePath(target.m_Str);
}

// Whether any two entries' bytes, or an entry's and the central directory's, overlap: several
// entries sharing one stream would write its contents many times over.
bool Overlaps(const SourceZip& zip) {
    std::vector<std::pair<long, long>> spans{{zip.DirectoryStart, zip.DirectoryEnd}};
    for (int i = 0; i < zip.Headers.Count(); i++) {
        long begin = 0, end = 0;
        if (!zip.EntrySpan(zip.Headers[i], &begin, &end)) return true;
        spans.emplace_back(begin, end);
    }
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); i++) {
        if (spans[i].first < spans[i - 1].second) return true;
    }
    return false;
}

// What one extraction changed, so that a failure part way takes it back: files that were not
// there before, the folders it created, and a copy of every file it overwrote, kept beside that
// file until the whole archive is written.
class MadeByExtraction {
public:
    // Creates the folders the file needs; false when one cannot be made.
    bool Folders(const std::filesystem::path& file) {
        std::vector<std::filesystem::path> missing;
        std::error_code error;
        for (std::filesystem::path p = file.parent_path(); !p.empty() && !std::filesystem::exists(p, error);
             p = p.parent_path()) {
            missing.push_back(p);
            if (p == p.parent_path()) break;
        }
        for (auto p = missing.rbegin(); p != missing.rend(); ++p) {
            // 0755 less the umask, as the file service makes its folders.
            if (mkdir(p->c_str(), 0755) != 0 && !std::filesystem::is_directory(*p, error)) return false;
            folders.push_back(*p);
        }
        return true;
    }
    void File(const std::filesystem::path& file) {
        files.push_back(file);
        written.insert(file.string());
    }
    // Copies a file that exists before it is overwritten, once per extraction; false when the copy
    // cannot be made (or the folder cannot be read), or when the entry would land on a copy kept
    // for an earlier one.
    bool KeepOld(const std::filesystem::path& file) {
        const std::string name = file.string();
        if (asides.count(name) != 0) return false;
        if (written.count(name) != 0) return true;
        std::error_code error;
        std::filesystem::path aside;
        for (int n = 0;; n++) {
            aside = file;
            aside += ".unzip-old" + std::to_string(n);
            const bool there = std::filesystem::exists(aside, error);
            if (error) return false;
            if (!there) break;
        }
        // The copy takes the file's permissions too, so renaming it back restores the file whole.
        if (!std::filesystem::copy_file(file, aside, error)) return false;
        kept.emplace_back(file, aside);
        written.insert(name);
        asides.insert(aside.string());
        return true;
    }
    // The archive is written whole: the old copies are no longer needed.
    void Done() {
        std::error_code error;
        for (const auto& k : kept) std::filesystem::remove(k.second, error);
    }
    void Undo() {
        std::error_code error;
        for (auto f = files.rbegin(); f != files.rend(); ++f) std::filesystem::remove(*f, error);
        for (auto k = kept.rbegin(); k != kept.rend(); ++k) {
            std::filesystem::rename(k->second, k->first, error);
            if (error) cLog::Warning("Can't put back the old \"%s\"; its bytes are in \"%s\"", k->first.c_str(), k->second.c_str());
        }
        for (auto f = folders.rbegin(); f != folders.rend(); ++f) std::filesystem::remove(*f, error);
    }

private:
    std::vector<std::filesystem::path> files, folders;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> kept;
    // The files written or kept so far, and their kept copies: each entry looks itself up once.
    std::unordered_set<std::string> written, asides;
};

template <class T>
bool Put(cFile* file, const T& record) {
    return file->WriteBytes(&record, static_cast<int>(sizeof(T)));
}

} // namespace

void cIO_AddSourceZip(const char* path) {
    cIO::Init();
    if (!path) return;
    cStr full;
    if (cIO::PathIsAbsolute(path)) {
        full = path;
    } else {
        full = cIO::GetDefaultSourceFolder();
        full.AppendPath(path);
    }
    for (int i = 0; i < cIO::s_Sources.Count(); i++) {
        if (cStr::ComparePath(&cIO::s_Sources[i]->GetPath(), &full) == 0) return;
    }
    std::unique_ptr<SourceZip> source(new SourceZip(full.m_Str));
    if (!source->Loaded) {
        cLog::Warning("Can't add source ZIP \"%s\"", path);
        return;
    }
    cLog::Message("Added source ZIP \"%s\"", source->Path.m_Str);
    cIO::s_Sources.Add(source.release());
}

void cIO_AddSourceZips(const char* mask) {
    cList<cStr> files;
    cIO::SearchFiles(mask, &files);
    for (int i = 0; i < files.Count(); i++) {
        if (cStr::CompareNoCase(files[i].GetFileExtension().m_Str, "cZip") == 0) cIO_AddSourceZip(files[i].m_Str);
    }
}

bool cIO_ExtractZip(const char* archive, const char* folder, ZipProgress progress) {
    cIO::Init();
    if (!archive || !folder) return false;
    const cStr path = cIO::EnsureAbsolutePath(archive);
    SourceZip zip(path.m_Str);
    if (!zip.Loaded) {
        cLog::Warning("Can't read ZIP archive \"%s\"", path.m_Str);
        return false;
    }
    double total = 0;
    for (int i = 0; i < zip.Headers.Count(); i++) total += zip.Headers[i].Entry.UncompressedSize;
    if (total == 0) total = 1;
    const cStr root = cIO::EnsureAbsolutePath(folder);
    cFile file;
    // Every entry is checked, name and contents, before the first is written: a damaged or
    // hostile archive leaves the folder as it was.
    if (Overlaps(zip)) {
        cLog::Warning("ZIP archive \"%s\" has entries whose data overlap", path.m_Str);
        return false;
    }
    for (int i = 0; i < zip.Names.Count(); i++) {
        const char* name = zip.Names[i].m_Str;
        if (EscapesByName(name) || !StaysInside(root, EntryTarget(folder, name))) {
            cLog::Warning("Can't extract \"%s\" from ZIP archive \"%s\": it leads out of \"%s\"", name, path.m_Str,
                          root.m_Str);
            return false;
        }
        if (!zip.Load(name, &file)) {
            cLog::Warning("Damaged entry \"%s\" in ZIP archive \"%s\"", name, path.m_Str);
            return false;
        }
    }
    double done = 0;
    MadeByExtraction made;
    for (int i = 0; i < zip.Names.Count(); i++) {
        const char* name = zip.Names[i].m_Str;
        const cStr target = EntryTarget(folder, name);
        // Where the file service puts it: a data-folder path lands in the user folder.
        cStr where = target;
        cIO::ReplaceReadPath(&where);
        const std::filesystem::path written = Native(where);
        std::error_code error;
        const bool existed = std::filesystem::exists(written, error);
        // Every piece before the file's name is a folder, whatever dots it holds.
        bool saved = zip.Load(name, &file) && made.Folders(written) && (!existed || made.KeepOld(written));
        if (saved) {
            saved = cIO::SaveFile(target.m_Str, file, false, true);
            if (saved && !existed) made.File(written);
        }
        if (!saved) {
            cLog::Warning("Can't extract \"%s\" from ZIP archive \"%s\"; the folder is put back as it was", name,
                          path.m_Str);
            made.Undo();
            return false;
        }
        done += zip.Headers[i].Entry.UncompressedSize;
        if (progress) progress(static_cast<float>(done / total));
    }
    made.Done();
    return true;
}

bool CreateZip_Deflate(const cFile& input, cFile* output) {
    // Kept for the whole run: archives are made one at a time on the main thread.
    static std::unique_ptr<unsigned char[]> in, out;
    if (!in) {
        in.reset(new unsigned char[DeflateBuffer]);
        out.reset(new unsigned char[DeflateBuffer]);
    }
    output->Clear();
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    for (;;) {
        const int got = input.ReadBytes(in.get(), DeflateBuffer);
        if (got < 0) break;
        const int flush = input.Pos >= input.Count ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = in.get();
        stream.avail_in = static_cast<uInt>(got);
        do {
            stream.next_out = out.get();
            stream.avail_out = DeflateBuffer;
            deflate(&stream, flush);
            output->WriteBytes(out.get(), DeflateBuffer - static_cast<int>(stream.avail_out));
        } while (stream.avail_out == 0);
        if (flush == Z_FINISH) break;
    }
    deflateEnd(&stream);
    return true;
}

bool cIO_CreateZip(const char* folder, const char* archive, bool withFolderName, ZipProgress progress) {
    cIO::Init();
    if (!folder || !archive) return false;
    cStr base = cIO::EnsureAbsolutePath(folder);
    cList<cStr> files;
    cIO::SearchFilesRecursive(base.m_Str, &files);
    if (files.Count() == 0) return false;
    if (withFolderName && base.Length() > 0) {
        const char* slash = std::strrchr(base.m_Str, '/');
        const char* backslash = std::strrchr(base.m_Str, '\\');
        const char* cut = slash > backslash ? slash : backslash;
        if (cut) base = cStr::Format("%.*s", static_cast<int>(cut - base.m_Str), base.m_Str);
    }
    double total = 0;
    for (int i = 0; i < files.Count(); i++) {
        std::error_code error;
        const auto size = std::filesystem::file_size(Native(files[i]), error);
        if (!error) total += static_cast<double>(size);
    }
    if (total == 0) total = 1;
    double done = 0;
    cFile zip, directory, data, packed;
    int entries = 0;
    for (int i = 0; i < files.Count(); i++) {
        if (!cIO::LoadFile(files[i].m_Str, &data, false)) continue;
        cStr name(files[i]);
        name.RemoveFileAbsPath(base.m_Str);
        name.BackSlashesToSlashes();
        data.Pos = 0;
        if (!CreateZip_Deflate(data, &packed)) continue;
        ZipLocalHeader local{};
        local.Signature = ZipLocalSignature;
        ZipEntryFields& entry = local.Entry;
        entry.VersionNeeded = VersionNeeded;
        entry.Method = MethodDeflate;
        entry.Crc32 = static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), data.Data, static_cast<uInt>(data.Count)));
        entry.CompressedSize = static_cast<uint32_t>(packed.Count);
        entry.UncompressedSize = static_cast<uint32_t>(data.Count);
        entry.NameLength = static_cast<uint16_t>(name.Length());
        ZipCentralHeader central{};
        central.Signature = ZipCentralSignature;
        central.VersionMadeBy = VersionMadeBy;
        central.Entry = entry;
        central.LocalHeaderOffset = static_cast<uint32_t>(zip.Pos);
        bool written = Put(&zip, local) && zip.WriteString(name.m_Str) && zip.WriteBytes(packed.Data, packed.Count) &&
                       Put(&directory, central) && directory.WriteString(name.m_Str);
        if (!written) return false;
        entries++;
        done += data.Count;
        if (progress) progress(static_cast<float>(done / total));
    }
    ZipEndRecord end{};
    end.Signature = ZipEndSignature;
    end.DiskEntries = end.TotalEntries = static_cast<uint16_t>(entries);
    end.DirectorySize = static_cast<uint32_t>(directory.Count);
    end.DirectoryOffset = static_cast<uint32_t>(zip.Pos);
    if (!zip.WriteBytes(directory.Data, directory.Count) || !Put(&zip, end)) return false;
    // Written beside the target and renamed over it, so a failed write keeps an old archive.
    const cStr target = cIO::EnsureAbsolutePath(archive);
    if (!cIO::SaveFile(target.m_Str, zip, false, true)) return false;
    cIO::SetFilePermissions(target.m_Str);
    return true;
}

} // namespace comms
