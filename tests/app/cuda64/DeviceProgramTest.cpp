// What the device program holds, read from its file: the device code for every chosen
// architecture (machine code, and PTX where asked), the kernels in each machine-code image, and
// the libraries the programs ask the loader for.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<char>;

Bytes ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <class T>
T At(const Bytes& b, std::size_t offset) {
    T v{};
    if (offset + sizeof(T) <= b.size()) std::memcpy(&v, b.data() + offset, sizeof(T));
    return v;
}

// The text at `offset`, empty outside the file.
std::string Text(const Bytes& b, std::uint64_t offset) {
    if (offset >= b.size()) return {};
    const char* p = b.data() + offset;
    return std::string(p, strnlen(p, b.size() - std::size_t(offset)));
}

struct Section {
    std::string Name;
    std::uint32_t NameOffset = 0, Type = 0, Link = 0;
    std::uint64_t Offset = 0, Size = 0;
};

// The sections of a 64-bit ELF file (none when it is not one).
std::vector<Section> Sections(const Bytes& elf) {
    std::vector<Section> out;
    if (elf.size() < 64 || std::memcmp(elf.data(), "\x7f" "ELF", 4) != 0 || elf[4] != 2) return out;
    const auto shoff = At<std::uint64_t>(elf, 0x28);
    const auto shentsize = At<std::uint16_t>(elf, 0x3A), shnum = At<std::uint16_t>(elf, 0x3C);
    const auto shstrndx = At<std::uint16_t>(elf, 0x3E);
    for (std::uint16_t i = 0; i < shnum; ++i) {
        const std::size_t h = shoff + std::size_t(i) * shentsize;
        Section s;
        s.NameOffset = At<std::uint32_t>(elf, h);
        s.Type = At<std::uint32_t>(elf, h + 4);
        s.Offset = At<std::uint64_t>(elf, h + 24);
        s.Size = At<std::uint64_t>(elf, h + 32);
        s.Link = At<std::uint32_t>(elf, h + 40);
        out.push_back(s);
    }
    if (shstrndx >= out.size()) return {};
    for (Section& s : out) s.Name = Text(elf, out[shstrndx].Offset + s.NameOffset);
    return out;
}

// The libraries a program asks the loader for.
std::vector<std::string> Needed(const Bytes& elf) {
    std::vector<std::string> out;
    const std::vector<Section> sections = Sections(elf);
    for (const Section& s : sections) {
        if (s.Name != ".dynamic" || s.Link >= sections.size()) continue;
        const std::uint64_t strings = sections[s.Link].Offset;
        for (std::uint64_t e = s.Offset; e + 16 <= s.Offset + s.Size; e += 16) {
            if (At<std::int64_t>(elf, e) == 1) out.push_back(Text(elf, strings + At<std::uint64_t>(elf, e + 8)));
        }
    }
    return out;
}

// One image of the device code: PTX text or machine code, for an architecture.
struct Image {
    bool Ptx;
    int Arch;
    std::string Payload;
};

// The images of the program's device code, from its fat binaries.
std::vector<Image> DeviceImages(const Bytes& elf) {
    std::vector<Image> out;
    for (const Section& s : Sections(elf)) {
        if (s.Name != ".nv_fatbin") continue;
        std::uint64_t p = s.Offset;
        while (p + 16 <= s.Offset + s.Size) {
            if (At<std::uint32_t>(elf, p) != 0xBA55ED50u) {
                p += 8;  // containers are padded to eight bytes
                continue;
            }
            const std::uint64_t first = p + At<std::uint16_t>(elf, p + 6), end = first + At<std::uint64_t>(elf, p + 8);
            for (std::uint64_t q = first; q + 32 <= end;) {
                const auto kind = At<std::uint16_t>(elf, q);
                const auto header = At<std::uint32_t>(elf, q + 4);
                const auto size = At<std::uint64_t>(elf, q + 8);
                if (header == 0 || q + header + size > elf.size()) break;
                out.push_back(Image{kind == 1, int(At<std::uint32_t>(elf, q + 28)),
                                    std::string(elf.data() + q + header, std::size_t(size))});
                q += header + size;
            }
            p = end;
        }
    }
    return out;
}

const char* const kKernels[] = {
    "ApplySphere",   "ApplySegment",   "ApplyCarve",          "ApplyExtrude",     "ApplyPinch",       "ApplyShift",
    "SmoothKernel",  "SmoothKernel2X", "SmoothKernelAM",      "SmoothKernelAM2X", "CalcStatus",       "setInitHash",
    "kCopyHeaders",  "SimpleEncode",   "cuMCClassify",        "cuCalcSummBW",     "cuCalcSpace",      "SimpleSumm2",
    "cuCalcTriangulation", "calcVertsNormals", "cuTransform1", "cuDevEstimate"};

TEST(DeviceProgram, HoldsMachineCodeWithEveryKernelForEachChosenArchitectureAndPtx) {
    const Bytes program = ReadFile(MORV_CUDA64_PROGRAM);
    ASSERT_FALSE(program.empty());
    const std::vector<Image> images = DeviceImages(program);
    std::stringstream list(MORV_CUDA_ARCHITECTURES);
    int checked = 0;
    for (std::string item; std::getline(list, item, ',');) {
        const int arch = std::stoi(item);
        const bool real = item.find("-virtual") == std::string::npos, virt = item.find("-real") == std::string::npos;
        bool elf = false, ptx = false;
        for (const Image& i : images) {
            if (i.Arch != arch) continue;
            (i.Ptx ? ptx : elf) = true;
            if (i.Ptx) continue;
            // Each kernel under its own name, as the C++ compiler spells it ("_Z11ApplySphere...").
            for (const char* k : kKernels)
                EXPECT_NE(i.Payload.find("_Z" + std::to_string(std::strlen(k)) + k), std::string::npos) << k << " " << arch;
        }
        EXPECT_EQ(elf, real) << "machine code of " << item;
        if (virt) {
            EXPECT_TRUE(ptx) << "PTX of " << item;
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(DeviceProgram, NeitherProgramAsksTheLoaderForACudaLibrary) {
    // The device program carries the CUDA runtime inside (linked statically) and finds the driver
    // when it starts; the program without a device path has nothing of either.
    for (const char* path : {MORV_CUDA64_PROGRAM, MORVANE_PROGRAM}) {
        const std::vector<std::string> needed = Needed(ReadFile(path));
        EXPECT_FALSE(needed.empty()) << path;
        for (const std::string& lib : needed) EXPECT_EQ(lib.find("cuda"), std::string::npos) << path << ": " << lib;
    }
}

} // namespace
