// Writing the sculpt tool's stored-selection files through a temporary file, and reading them.
#include "retopo/polysculpt/SculptFiles.h"

#include "ClassEngine/reflection/FILE_WriteBinStream.h"
#include "ClassEngine/reflection/FileReadBinStream.h"

namespace {

bool Fail(std::string& why, const char* text) {
    why = text;
    return false;
}

} // namespace

bool WriteSculptFile(const char* path, const std::vector<unsigned char>& bytes) {
    if (path == nullptr) return false;
    // The stream fills a file of its own and renames it over the target only once complete; a
    // failure is reported there and leaves the old file.
    FILE_WriteBinStream out(path, false);
    if (!out.Valid()) return false;
    out.Write(bytes.data(), (long long)bytes.size());
    out.WriteToFile(path);
    return out.Written();
}

bool ReadSculptFile(const char* path, std::vector<unsigned char>& bytes, std::string& why) {
    if (path == nullptr) return Fail(why, "no file was named");
    FileReadBinStream in(path);
    if (!in.Valid()) return Fail(why, "the file cannot be read");
    const long long size = in.Size();
    if (size < 0) return Fail(why, "the file cannot be read");
    bytes.resize(size_t(size));
    if (size > 0 && in.Read(bytes.data(), size) != size) return Fail(why, "the file cannot be read");
    return true;
}
