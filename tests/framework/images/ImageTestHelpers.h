/// Small helpers of the image tests: filled images, byte views and a scratch folder.
#pragma once

#include "framework/images/cImage.h"
#include "framework/platform/cFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace imagetest {

/// An image whose byte i of the buffer is (i * 7 + seed) mod 256.
inline comms::cImage Pattern(comms::cFormat::Enum format, int width, int height, int depth = 1, int levels = 1,
                             int seed = 0) {
    comms::cImage image(format, width, height, depth, levels);
    const int size = image.GetMipMappedSize(0, levels);
    for (int i = 0; i < size; i++) image.GetPixels(0)[i] = static_cast<unsigned char>(i * 7 + seed);
    return image;
}

inline std::vector<unsigned char> Bytes(const comms::cImage& image) {
    const unsigned char* p = image.GetPixels(0);
    return p ? std::vector<unsigned char>(p, p + image.GetMipMappedSize(0, image.GetMipMapCount()))
             : std::vector<unsigned char>();
}

inline std::vector<unsigned char> Bytes(const comms::cFile& file) {
    return std::vector<unsigned char>(file.Data, file.Data + file.Count);
}

inline void Fill(comms::cFile* file, const std::vector<unsigned char>& bytes) {
    file->Copy(bytes.data(), static_cast<int>(bytes.size()), "test");
}

/// A fresh temporary folder, removed after the test.
class ScratchImages : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string pattern = MakeTempFolder("morv-images-");
        ASSERT_FALSE(pattern.empty());
        root = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::string root;
};

} // namespace imagetest
