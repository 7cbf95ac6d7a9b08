// Feeds arbitrary bytes to the ABR brush-set conversion into a scratch folder: only numbered
// square TGA files may appear, and no more bytes than its budget for a file of that size.
#include "FuzzFolder.h"

#include "framework/images/EndianBinaryReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path root = fs::path(FuzzFolder()) / "abr";
    std::error_code error;
    fs::remove_all(root, error);
    fs::create_directories(root / "out");
    const std::string path = (root / "set.abr").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    ConvertAbrToTga(path.c_str(), (root / "out/").c_str());
    static const std::regex numbered("set_[0-9]{3,}\\.tga");
    long long written = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(root / "out")) {
        if (!e.is_regular_file() || !std::regex_match(e.path().filename().string(), numbered)) abort();
        unsigned char header[18];
        FILE* tga = std::fopen(e.path().c_str(), "rb");
        if (tga == nullptr || std::fread(header, 1, sizeof(header), tga) != sizeof(header)) abort();
        std::fclose(tga);
        const long long w = header[12] | header[13] << 8, h = header[14] | header[15] << 8;
        const long long bytes = static_cast<long long>(e.file_size());
        if (w != h || header[2] != 2 || header[16] != 32 || bytes != 18 + 4 * w * h) abort();
        written += bytes;
    }
    if (written > (64LL << 20) + 1032LL * static_cast<long long>(size)) abort();
    return 0;
}
