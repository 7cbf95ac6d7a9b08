// Feeds arbitrary bytes as a material preset of an older installation to the migration's preset
// copy: it must not crash or hang, no texture the preset names may come from outside the older
// folder or pass a link in it, and nothing may be written outside the working folder.
#include "FuzzFolder.h"

#include "framework/core/CoreHooks.h"
#include "framework/platform/cIO.h"
#include "ui/files/Migration.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) abort();
}

// Every regular file below the folder, relative to it; links are listed, not followed.
std::set<std::string> Below(const fs::path& folder) {
    std::set<std::string> out;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (!fs::is_directory(it->symlink_status())) out.insert(fs::relative(it->path(), folder).string());
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 16)) return 0;
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    const fs::path root = fs::path(FuzzFolder()) / "migration";
    std::error_code error;
    fs::remove_all(root, error);
    // The older installation with one texture, a secret beside both installations and a link
    // to it inside the older one.
    Write(root / "old/textures/t.png", "t");
    Write(root / "secret/s.png", "s");
    fs::create_directory_symlink(root / "secret", root / "old/textures/out");
    Write(root / "old/patterns/preset.xml", std::string(reinterpret_cast<const char*>(data), size));
    fs::create_directories(root / "new");
    comms::cIO::SetDefaultSourceFolder((root / "new").c_str());
    comms::cIO::SetDefaultSourceWriteFolder("");

    const std::string old = (root / "old").string() + "/";
    CopyMtlFolderRecursive((old + "patterns/").c_str(), old.c_str(), "patterns/", "*.*");

    const std::set<std::string> top{"new", "old", "secret"};
    for (const fs::directory_entry& e : fs::directory_iterator(root))
        if (top.count(e.path().filename().string()) == 0) abort();
    if (Below(root / "secret") != std::set<std::string>{"s.png"}) abort();
    // The preset may spell the texture's folder in any letter case: the copy keeps its spelling.
    for (std::string file : Below(root / "new")) {
        for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (file != "patterns/preset.xml" && file != "textures/t.png") abort();
    }
    return 0;
}
