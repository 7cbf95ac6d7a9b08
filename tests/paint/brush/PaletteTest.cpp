// The palette as a colour swatch file: the bytes written, the colours read back, grey and
// named entries, refused versions and damaged files.
#include "paint/brush/GeneralPen.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Works on the one global palette, which is emptied before and after each test so that no colours
// leak between them. Files go into a temporary folder of the test's own.
class Palette : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string pattern = MakeTempFolder("palette");
        // Checked before the member is set: TearDown runs even after a failed SetUp, and with an
        // empty folder name its rm has nothing to delete.
        ASSERT_FALSE(pattern.empty());
        folder = pattern;
        GeneralPen::Palette.Clear();
    }
    void TearDown() override {
        GeneralPen::Palette.Clear();
        std::system(("rm -rf " + folder).c_str());
    }
    std::string Path(const char* name) const { return folder + "/" + name; }
    // Binary mode keeps the bytes as given. An empty vector leaves a file of length zero, which
    // the empty file case relies on.
    void Write(const std::string& path, const std::vector<unsigned char>& bytes) const {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A file that cannot be opened reads as no bytes, so a save that wrote nothing fails the size
    // or content check.
    static std::vector<unsigned char> Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Returns a copy, so the result stays valid when the palette is cleared or loaded again.
    static std::vector<unsigned> Colours() {
        return std::vector<unsigned>(GeneralPen::Palette.Values, GeneralPen::Palette.Values + GeneralPen::Palette.NValues);
    }
    static void SetColours(const std::vector<unsigned>& colours) {
        GeneralPen::Palette.Clear();
        for (unsigned c : colours) GeneralPen::Palette.Add(c);
    }
    // Big-endian words.
    static std::vector<unsigned char> Words(std::initializer_list<unsigned> words) {
        // The high byte goes first: 10000 is 0x2710 and becomes 27 10, and the letter 'A' becomes
        // 00 41.
        std::vector<unsigned char> out;
        for (unsigned w : words) {
            out.push_back(static_cast<unsigned char>(w >> 8));
            out.push_back(static_cast<unsigned char>(w & 0xFF));
        }
        return out;
    }
    std::string folder;
};

} // namespace

TEST_F(Palette, ThreeColoursWriteThirtyFourBytesAndReadBackOpaque) {
    SetColours({0x00112233u, 0x80FF0001u, 0xFFABCDEFu});
    GeneralPen::SavePalette(Path("three.aco").c_str());
    const std::vector<unsigned char> bytes = Read(Path("three.aco"));
    EXPECT_EQ(bytes.size(), 34u) << "2 + 2 + 3 x 10";
    // The first 14 bytes are the version, the count and one entry of five words. Each colour byte
    // is doubled to fill its word, 0x11 becoming 0x1111.
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 14),
              Words({1, 3, 0, 0x1111, 0x2222, 0x3333, 0}));
    GeneralPen::Palette.Clear();
    GeneralPen::LoadPalette(Path("three.aco").c_str());
    // Alpha is not stored, so the 0x00 and 0x80 that went in come back as 0xFF.
    EXPECT_EQ(Colours(), (std::vector<unsigned>{0xFF112233u, 0xFFFF0001u, 0xFFABCDEFu}));
}

TEST_F(Palette, VersionTwoNamesAreSkippedAndGreysAndOtherSpacesHandled) {
    // Grey 0 is white, 10000 black; a colour space of 7 is skipped.
    std::vector<unsigned char> file = Words({2, 4});
    // In version 2 five colour words are followed by a zero, a name length and that many
    // characters. The skipped entry must still be read to its end, or the next would start at the
    // wrong word. In the last one the high bytes of 0xFF00, 0x8000 and 0x0100 give FF, 80, 01.
    for (auto entry : {Words({8, 0, 0, 0, 0, 0, 2, 'A', 0}), Words({8, 10000, 0, 0, 0, 0, 1, 'B'}),
                       Words({7, 1, 2, 3, 4, 0, 0}), Words({0, 0xFF00, 0x8000, 0x0100, 0, 0, 3, 'x', 'y', 0})})
        file.insert(file.end(), entry.begin(), entry.end());
    Write(Path("named.aco"), file);
    GeneralPen::LoadPalette(Path("named.aco").c_str());
    EXPECT_EQ(Colours(), (std::vector<unsigned>{0xFFFFFFFFu, 0xFF000000u, 0xFFFF8001u}));
}

TEST_F(Palette, CountZeroEmptiesUnknownVersionsAndMissingFilesChangeNothing) {
    SetColours({1, 2});
    Write(Path("x.aco"), Words({1, 0}));
    EXPECT_TRUE(GeneralPen::LoadPalette(Path("x.aco").c_str()));
    // Loading a count of zero succeeds and replaces the palette with nothing, unlike the refusals
    // below.
    EXPECT_TRUE(Colours().empty());
    // A version this reader does not know is not an empty palette: the one in use stays.
    for (const auto& bytes : {Words({3, 1, 0, 1, 2, 3, 0}), Words({0, 1, 0, 1, 2, 3, 0})}) {
        // These values have alpha 0 while loaded colours get 0xFF, so finding them unchanged shows
        // that nothing was loaded.
        SetColours({1, 2});
        Write(Path("x.aco"), bytes);
        EXPECT_FALSE(GeneralPen::LoadPalette(Path("x.aco").c_str()));
        EXPECT_EQ(Colours(), (std::vector<unsigned>{1, 2}));
    }
    SetColours({1, 2});
    GeneralPen::LoadPalette(Path("missing.aco").c_str());
    Write(Path("empty.aco"), {});
    GeneralPen::LoadPalette(Path("empty.aco").c_str());
    EXPECT_EQ(Colours(), (std::vector<unsigned>{1, 2}));
}

TEST_F(Palette, TruncatedFilesAreRefusedAndKeepThePalette) {
    SetColours({0xFF010203u, 0xFF040506u, 0xFF070809u});
    GeneralPen::SavePalette(Path("full.aco").c_str());
    const std::vector<unsigned char> full = Read(Path("full.aco"));
    ASSERT_EQ(full.size(), 34u);
    SetColours({42});
    // Tries every length from 0 to 33. A cut at 14 holds one whole colour, yet the count says
    // three, so not even that one may be taken over.
    for (std::size_t n = 0; n < full.size(); ++n) {
        Write(Path("cut.aco"), std::vector<unsigned char>(full.begin(), full.begin() + static_cast<long>(n)));
        GeneralPen::LoadPalette(Path("cut.aco").c_str());
        EXPECT_EQ(Colours(), (std::vector<unsigned>{42})) << n;
    }
    // A count or name length beyond the file is refused as well.
    Write(Path("count.aco"), Words({1, 0xFFFF, 0, 1, 2, 3, 0}));
    GeneralPen::LoadPalette(Path("count.aco").c_str());
    // The single colour is complete, but its name claims 65535 characters and has one; the load
    // must check the name before it touches the palette.
    Write(Path("name.aco"), Words({2, 1, 0, 1, 2, 3, 0, 0, 0xFFFF, 'a'}));
    GeneralPen::LoadPalette(Path("name.aco").c_str());
    EXPECT_EQ(Colours(), (std::vector<unsigned>{42}));
}

// Compares raw bytes with a table instead of loading the file back, because a mistake made alike
// in writing and reading would cancel out in a round trip.
TEST_F(Palette, EachColourIsSpaceZeroAndThreeDoubledBytesAndAZeroWord) {
    const struct {
        unsigned colour;
        std::vector<unsigned char> entry;
    } cases[] = {
        {0xFF000000u, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0xFFFFFFFFu, {0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
        {0x00FF0000u, {0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}},        // alpha is not written
        {0x12003400u, {0, 0, 0, 0, 0x34, 0x34, 0, 0, 0, 0}},
        {0xFF0000A5u, {0, 0, 0, 0, 0, 0, 0xA5, 0xA5, 0, 0}},
        {0x807F8001u, {0, 0, 0x7F, 0x7F, 0x80, 0x80, 0x01, 0x01, 0, 0}},
    };
    for (const auto& c : cases) {
        SetColours({c.colour});
        ASSERT_TRUE(GeneralPen::SavePalette(Path("one.aco").c_str()));
        std::vector<unsigned char> expected = Words({1, 1});
        expected.insert(expected.end(), c.entry.begin(), c.entry.end());
        EXPECT_EQ(Read(Path("one.aco")), expected) << std::hex << c.colour;
    }
}

TEST_F(Palette, MoreColoursThanACountHoldsWriteAWholeFileOfTheFirst65535) {
    // The count is a 16-bit word, and 65537 would wrap round to 1. Every colour gets its own
    // value, so a lost or shifted entry shows.
    std::vector<unsigned> many(65537);
    for (std::size_t i = 0; i < many.size(); ++i) many[i] = 0xFF000000u | unsigned(i);
    SetColours(many);
    ASSERT_TRUE(GeneralPen::SavePalette(Path("many.aco").c_str()));
    // The count and the entries must agree: 65535 entries of 10 bytes after the 4-byte header make
    // 655354 bytes.
    EXPECT_EQ(Read(Path("many.aco")).size(), 4u + 65535u * 10u);
    GeneralPen::Palette.Clear();
    ASSERT_TRUE(GeneralPen::LoadPalette(Path("many.aco").c_str()));
    // The two colours past the limit are dropped from the end, so the expected list is cut the
    // same way.
    many.resize(65535);
    EXPECT_EQ(Colours(), many);
}

TEST_F(Palette, AFailedSaveIsToldAndLeavesNoFileBehind) {
    SetColours({0xFF040506u, 0xFF070809u});
    EXPECT_FALSE(GeneralPen::SavePalette(Path("no/such/folder/x.aco").c_str()));
    // A folder where the file should go cannot be replaced by it.
    std::system(("mkdir " + Path("taken.aco")).c_str());
    EXPECT_FALSE(GeneralPen::SavePalette(Path("taken.aco").c_str()));
    std::vector<std::string> left;
    // Lists the whole folder, so a partly written file under any other name would also be found.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"taken.aco"});
    EXPECT_TRUE(std::filesystem::is_directory(Path("taken.aco")));
}
