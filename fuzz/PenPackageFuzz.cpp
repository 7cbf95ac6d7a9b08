// Feeds arbitrary bytes to the unpacking of a pens package into a library folder, and the names
// it unpacked to the grouping of channel pictures into materials. Nothing may crash, nothing may
// land outside the library folder, and no staging folder may stay behind.
#include "FuzzFolder.h"

#include "ClassEngine/reflection/BinFile.h"
#include "framework/core/CoreHooks.h"
#include "ui/interface/MaterialFolders.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    FuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path folder(FuzzFolder());
    const std::string package = (folder / "p.penpack").string();
    const fs::path library = folder / "lib";
    std::error_code error;
    fs::remove_all(library, error);
    fs::create_directories(library, error);
    if (!BinFile::SaveWhole(package.c_str(), data, static_cast<long long>(size))) abort();
    UnpackPackage(package.c_str(), (library.string() + "/").c_str());
    // Only the package and the library stand in the working folder.
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().filename() != "p.penpack" && entry.path().filename() != "lib") abort();
    if (fs::exists(library / ".unpacking")) abort();
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(library, error))
        if (entry.is_regular_file()) names.push_back(entry.path().string());
    for (const MaterialImages& m : GroupMaterialImages(names))
        if (m.Depth.empty() && m.Color.empty() && m.Specular.empty()) abort();
    return 0;
}
