// The class engine's streams follow the platform's path rules once start-up installs them:
// relative names start at the program folder in the letter case found on disk, reads take the
// user's changed copy first, and every write goes to the write folder, never the program's.
#include "ClassEngine/reflection/BinFile.h"
#include "ClassEngine/reflection/FileReadBinStream.h"
#include "ClassEngine/reflection/FileWriteBinStream.h"
#include "framework/platform/BinFilePaths.h"
#include "tests/framework/platform/ScratchFolder.h"

#include <string>

namespace {

class BinFilePaths : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        UseWriteFolder();
        comms::InstallBinFilePaths();
    }
    void TearDown() override {
        BinFile::Resolve = nullptr;
        BinFile::ResolveRead = nullptr;
        BinFile::UserFile = nullptr;
        ScratchFolder::TearDown();
    }
    static std::string ReadThrough(const char* name) {
        FileReadBinStream stream(name);
        std::string text(static_cast<size_t>(stream.Size()), '\0');
        stream.Read(text.data(), static_cast<long long>(text.size()));
        return text;
    }
};

TEST_F(BinFilePaths, ReadsTakeTheUsersCopyFirstThenTheShippedFileInItsLetterCase) {
    Write(program + "/Data/Preset.bin", "shipped");
    EXPECT_EQ(ReadThrough("Data/Preset.bin"), "shipped");
    EXPECT_EQ(ReadThrough("data\\PRESET.BIN"), "shipped");
    Write(user + "/Data/Preset.bin", "changed");
    EXPECT_EQ(ReadThrough("Data/Preset.bin"), "changed");
    EXPECT_EQ(Read(program + "/Data/Preset.bin"), "shipped");
}

TEST_F(BinFilePaths, WritesGoToTheWriteFolderEvenOverAShippedFile) {
    Write(program + "/Data/Preset.bin", "shipped");
    for (const char* name : {"Data/Preset.bin", "Data/New/Made.bin"}) {
        FileWriteBinStream stream(name);
        stream.Write("mine", 4);
    }
    EXPECT_EQ(Read(user + "/Data/Preset.bin"), "mine");
    EXPECT_EQ(Read(user + "/Data/New/Made.bin"), "mine");
    EXPECT_EQ(Read(program + "/Data/Preset.bin"), "shipped");
    EXPECT_FALSE(Exists(program + "/Data/New"));
    EXPECT_EQ(ReadThrough("Data/Preset.bin"), "mine");
}

TEST_F(BinFilePaths, UserFilesLiveInTheWriteFolder) {
    comms::cStr path;
    BinFile::UserFile("tempfile.temp", &path);
    EXPECT_EQ(std::string(path.ToCharPtr()), user + "/tempfile.temp");
}

} // namespace
