// Feeds arbitrary bytes to the extension package installer's unpacking: it must refuse or unpack
// them without crashing or hanging, write nothing outside the target folder, and write nothing at
// all when it refuses.
#include "FuzzFolder.h"

#include "framework/images/ZipArchives.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The bytes of the files under the folder, and whether it holds anything at all.
long long Contents(const fs::path& folder, bool* any) {
    long long bytes = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        *any = true;
        if (it->is_regular_file(error)) bytes += static_cast<long long>(it->file_size(error));
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 20)) return 0;
    const fs::path root = fs::path(FuzzFolder()) / "package";
    std::error_code error;
    fs::remove_all(root, error);
    fs::create_directories(root / "data");
    const std::string path = (root / "input.mrvpack").string();
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    } else {
        abort();
    }
    const bool installed = comms::cIO_ExtractZip(path.c_str(), (root / "data").c_str(), nullptr);
    // Only the package itself and what landed in the data folder may be there.
    for (const fs::directory_entry& e : fs::directory_iterator(root))
        if (e.path().filename() != "data" && e.path().filename() != "input.mrvpack") abort();
    bool any = false;
    const long long written = Contents(root / "data", &any);
    if (!installed && any) abort();
    if (written > 1032LL * static_cast<long long>(size)) abort();
    return 0;
}
