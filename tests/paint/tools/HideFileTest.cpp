// The ".hide" file of the cut face tool: its bytes, the round trip through the tool, and damaged
// or foreign files, which are reported by name and change no face.
#include "CutFaceFixture.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/platform/cLog.h"
#include "paint/tools/HideFile.h"
#include "tests/support/ProcessFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using namespace cutfacetest;

namespace {

using Bytes = std::vector<unsigned char>;

// The helpers build files byte by byte, so a test can make ones the tool would never write.
// Visible flags are compared before and after to show that a file is applied either whole or not
// at all.
class HideFile : public CutFaceScene {
protected:
    static std::string Path(const char* name) { return std::string(testsupport::ProcessFolder()) + "/" + name; }
    // Gives an empty vector when the file cannot be opened.
    static Bytes Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The temporary stream closes the file at the end of the statement, so the tool can open it
    // right after.
    static void Write(const std::string& path, const Bytes& b) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    static std::string Log() { return comms::cLog::GetLog()->ToCharPtr(); }
    /// A file's bytes: the tag, a count and the flags.
    static Bytes File(const char* tag, unsigned count, const std::vector<int>& flags) {
        // Takes exactly four characters in the order given, so a valid file needs "EDIH". The
        // count is separate from the number of flags, which lets a test make the two disagree.
        Bytes b(tag, tag + 4);
        for (int k = 0; k < 4; ++k) b.push_back((unsigned char)(count >> (8 * k)));
        for (int f : flags) b.push_back((unsigned char)f);
        return b;
    }
};

TEST_F(HideFile, AFileHoldsTheTagReversedTheCountAndOneByteFlagPerFace) {
    // A thousand faces make the count use two bytes: 1000 is 0x3E8, stored as E8 03 00 00.
    meshtest::BuildGrid(PMS, 1000, 1, 0);
    PMS.Faces[1].Visible = PMS.Faces[999].Visible = false;
    const std::string path = Path("thousand.hide");
    m_CutFace.StoreData(path.c_str());
    const Bytes b = Read(path);
    // Four bytes of tag, four of count and one for each face. The flag of face i is at 8 + i, so
    // face 1 is at byte 9 and face 999 at byte 1007.
    ASSERT_EQ(b.size(), 1008u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "EDIH");
    EXPECT_EQ(Bytes(b.begin() + 4, b.begin() + 8), (Bytes{0xE8, 0x03, 0, 0}));
    EXPECT_EQ(b[8], 1);
    EXPECT_EQ(b[9], 0);
    EXPECT_EQ(b[1006], 1);
    EXPECT_EQ(b[1007], 0);
}

TEST_F(HideFile, RestoringAStoredFileGivesTheStoredFlagsBackWhateverTheLocks) {
    Strip(4);
    SetShown({1, 0, 1, 0});
    const std::string path = Path("strip.hide");
    m_CutFace.StoreData(path.c_str());
    // The flags now differ from the stored ones in three of the four faces, so restoring has
    // something to do.
    SetShown({0, 1, 1, 1});
    // A locked face must still take its stored flag. Face 1 has to change from shown to hidden
    // here.
    PMS.Faces[1].Editable = false;
    // Unlike the freeze tool's restore, this one returns true when the file was applied.
    EXPECT_TRUE(m_CutFace.RestoreData(path.c_str()));
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 1, 0}));
    // Any nonzero stored byte shows its face.
    Write(path, File("EDIH", 4, {7, 0, 255, 1}));
    EXPECT_TRUE(m_CutFace.RestoreData(path.c_str()));
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 1, 1}));
}

TEST_F(HideFile, ADamagedOrForeignFileIsReportedByNameAndChangesNoFace) {
    meshtest::BuildGrid(PMS, 1000, 1, 0);
    // Hides every third face, so the mesh is neither fully shown nor fully hidden. The damaged
    // files hold only zero flags, so applying even part of one would hide a shown face.
    for (int i = 0; i < 1000; i += 3) PMS.Faces[i].Visible = false;
    const std::vector<int> before = Shown();
    // Flags for the cases whose length or face count is right and where something else is wrong.
    std::vector<int> zeros(1000, 0), short999(999, 0);
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"one byte short (1007 bytes)", File("EDIH", 1000, std::vector<int>(999, 0))},
        {"made for 999 faces", File("EDIH", 999, short999)},
        {"one byte too many", File("EDIH", 1000, std::vector<int>(1001, 0))},
        {"another tag", File("EZIR", 1000, zeros)},
        {"the tag the other way round", File("HIDE", 1000, zeros)},
        {"a count past the bytes", File("EDIH", 0xFFFFFFFFu, zeros)},
        {"only the tag", Bytes{'E', 'D', 'I', 'H'}},
        {"empty", Bytes{}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own file name, so a mention in the log cannot stem from an earlier
        // case.
        const std::string path = Path(("bad" + std::to_string(n++) + ".hide").c_str());
        Write(path, c.bytes);
        // Only text logged after this point counts as the report for this file.
        const size_t logged = Log().size();
        EXPECT_FALSE(m_CutFace.RestoreData(path.c_str()));
        EXPECT_EQ(Shown(), before);
        EXPECT_NE(Log().substr(logged).find(path), std::string::npos) << "the file is named in the log";
    }
    const std::string missing = Path("missing.hide");
    EXPECT_FALSE(m_CutFace.RestoreData(missing.c_str()));
    EXPECT_NE(Log().find(missing), std::string::npos);
}

// Calls the parser directly with the mesh's face count as an argument, so no mesh is needed and
// the reason for a refusal can be read.
TEST_F(HideFile, TheParserChecksTheLengthBeforeTheFaceCount) {
    std::vector<unsigned char> flags;
    std::string why;
    const Bytes b = File("EDIH", 3, {1, 0, 1});
    EXPECT_TRUE(ParseHideFile(b.data(), b.size(), 3, flags, why));
    EXPECT_EQ(flags, (std::vector<unsigned char>{1, 0, 1}));
    // The bytes are sound but made for three faces, not four. The flags from the successful call
    // must be emptied, so a caller cannot apply leftovers, and the reason names the file's own
    // count.
    EXPECT_FALSE(ParseHideFile(b.data(), b.size(), 4, flags, why));
    EXPECT_TRUE(flags.empty());
    EXPECT_NE(why.find("3 faces"), std::string::npos) << why;
    // The face count is right this time, but the last flag is cut off. The header still promises
    // three flags, so the length no longer fits.
    EXPECT_FALSE(ParseHideFile(b.data(), b.size() - 1, 3, flags, why));
    EXPECT_FALSE(why.empty());
}

} // namespace
