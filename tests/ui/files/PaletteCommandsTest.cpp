// The palette's file commands as a user runs them: the palette list saved and loaded through
// the swatch file dialog, damaged files named and refused, and the short palette's commands,
// which save 48 circle colours, load up to 64 and leave the palette list as it was.
#include "FileCommandsFixture.h"

#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "paint/brush/GeneralPen.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "ui/interface/Palette.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace filetest;
using A = ModalAnswers;
using Bytes = std::vector<unsigned char>;

// Writes each value as two bytes, high byte first, so {1, 2} becomes 00 01 00 02. Only the low 16
// bits of a value survive.
Bytes Words(std::initializer_list<unsigned> words) {
    Bytes out;
    for (unsigned w : words) {
        out.push_back(static_cast<unsigned char>(w >> 8));
        out.push_back(static_cast<unsigned char>(w & 0xFF));
    }
    return out;
}

// A swatch file of version 1 with the colours given.
Bytes SwatchFile(const std::vector<unsigned>& colours) {
    // The header is two words, version and count, and each colour adds five words. A file of two
    // colours therefore has 4 + 2 * 10 = 24 bytes.
    Bytes out = Words({1, unsigned(colours.size())});
    for (unsigned c : colours) {
        // Multiplying by 257 repeats an 8-bit channel in both bytes of its word, so 0x10 becomes
        // 0x1010 and 0xFF becomes 0xFFFF, the full range. The alpha byte is not stored, which is
        // why the colours that must load back unchanged all have alpha 0xFF.
        const Bytes entry = Words({0, (c >> 16 & 0xFF) * 257, (c >> 8 & 0xFF) * 257, (c & 0xFF) * 257, 0});
        out.insert(out.end(), entry.begin(), entry.end());
    }
    return out;
}

// Gives n opaque colours that all differ. The sum must stay below 0x1000000 or it would spill into
// the alpha byte; the largest used here, 70 colours from 0x204060, ends at 0x65CB2F.
std::vector<unsigned> Distinct(int n, unsigned base) {
    std::vector<unsigned> out;
    for (int i = 0; i < n; ++i) out.push_back(0xFF000000u | (base + unsigned(i) * 0x010203u));
    return out;
}

// GeneralPen::Palette is static and outlives each fixture object, so it is emptied both before and
// after a test. The base class is set up first and torn down last.
class PaletteCommands : public ModalCommandTest {
protected:
    void SetUp() override {
        ModalCommandTest::SetUp();
        A::Script({});
        GeneralPen::Palette.Clear();
    }
    void TearDown() override {
        GeneralPen::Palette.Clear();
        ModalCommandTest::TearDown();
    }
    static std::vector<unsigned> List() {
        return std::vector<unsigned>(GeneralPen::Palette.Values, GeneralPen::Palette.Values + GeneralPen::Palette.NValues);
    }
    static void SetList(const std::vector<unsigned>& colours) {
        GeneralPen::Palette.Clear();
        for (unsigned c : colours) GeneralPen::Palette.Add(c);
    }
    // The test's own files, in a folder of their own.
    std::string P(const std::string& name) const { return Path("pal/" + name); }
    // The string is built from the byte range and not from a C string, so the many zero bytes of a
    // swatch file are kept.
    void Write(const std::string& name, const Bytes& bytes) const {
        WriteText(P(name), std::string(bytes.begin(), bytes.end()));
    }
    // A file that cannot be opened gives an empty result and no error, so a comparison with
    // expected bytes is what reveals it.
    Bytes Read(const std::string& name) const {
        std::ifstream in(P(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The colour circle's file as the program reads it back.
    static Bytes CircleFile() {
        // Returns no bytes when the file cannot be loaded. A test that compares the state before
        // and after thus also works where the circle's file does not exist yet.
        comms::cFile file;
        if (!comms::cIO::LoadFile("ToolsPresets/palette64.dat", &file, false)) return {};
        return Bytes(file.GetData(), file.GetData() + file.GetCount());
    }
    // Looks for a part of the text, since a message holds more than the path it names.
    static bool BoxSaid(const std::string& part) {
        return std::any_of(Messages().begin(), Messages().end(),
                           [&](const std::string& t) { return t.find(part) != std::string::npos; });
    }
    // Bound while the fixture is constructed, which is before SetUp runs, so the instance must
    // already exist by then.
    PenInterface& ui = *PenInterface::instance();
};

TEST_F(PaletteCommands, SavedPaletteLoadsBackThroughTheDialogs) {
    const std::vector<unsigned> colours = {0xFF102030u, 0xFFFFFFFFu, 0xFF000000u, 0xFFA0B0C0u};
    SetList(colours);
    comms::cDialogScript::ScriptAnswers({P("mine.aco").c_str()});
    ASSERT_TRUE(ui.SavePalette());
    EXPECT_EQ(Read("mine.aco"), SwatchFile(colours));
    // A different list is put in place between saving and loading, so the check proves that
    // loading replaces the list and does not append to it.
    SetList({1});
    comms::cDialogScript::ScriptAnswers({P("mine.aco").c_str()});
    ASSERT_TRUE(ui.LoadPalette());
    EXPECT_EQ(List(), colours);
    EXPECT_TRUE(Messages().empty());
    // A result of 0 from rfind with start 0 means that the remembered folder begins with the
    // test's own folder.
    EXPECT_EQ(AppOpt.RememFolderState("ACODIR", "").rfind(P(""), 0), 0u) << "the folder is remembered";
}

TEST_F(PaletteCommands, CancelledDialogsChangeNothing) {
    Write("old.aco", SwatchFile({0xFF010101u}));
    SetList({7, 8});
    // One empty answer for each of the two dialogs.
    comms::cDialogScript::ScriptAnswers({"", ""});
    EXPECT_FALSE(ui.LoadPalette());
    EXPECT_FALSE(ui.SavePalette());
    EXPECT_EQ(List(), (std::vector<unsigned>{7, 8}));
    EXPECT_EQ(FilesBelow(P("")), std::vector<std::string>{"old.aco"});
}

TEST_F(PaletteCommands, DamagedFilesAreNamedAndLeaveThePalette) {
    // The sound file has 24 bytes, so the case "one-short" below ends after 23, inside the last
    // colour. "count-beyond" promises three colours, which need 34 bytes, and has 14.
    // "version-nine" holds its one colour completely, so only the version can be the ground for
    // refusing it.
    const Bytes good = SwatchFile({0xFF112233u, 0xFF445566u});
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"count-only.aco", Words({1, 2})},                                  // cut after its count
        {"one-short.aco", Bytes(good.begin(), good.end() - 1)},             // cut in the last entry
        {"count-beyond.aco", Words({1, 3, 0, 0x1111, 0x2222, 0x3333, 0})},  // one entry of three
        {"version-only.aco", Words({1})},
        {"version-nine.aco", Words({9, 1, 0, 1, 2, 3, 0})},
    };
    for (const auto& c : cases) {
        Write(c.name, c.bytes);
        // Set again for every case, so that a file read in part would show as a changed list.
        SetList({5, 6, 7});
        Messages().clear();
        comms::cDialogScript::ScriptAnswers({P(c.name).c_str()});
        EXPECT_FALSE(ui.LoadPalette()) << c.name;
        EXPECT_EQ(List(), (std::vector<unsigned>{5, 6, 7})) << c.name;
        EXPECT_TRUE(BoxSaid(P(c.name))) << c.name;
    }
}

TEST_F(PaletteCommands, AFailedSaveIsNamedAndKeepsTheOldFile) {
    Write("kept.aco", SwatchFile({0xFF010203u}));
    const Bytes before = Read("kept.aco");
    // A folder already bears the chosen name, so no file can be written there and the save has to
    // fail.
    std::filesystem::create_directories(P("folder.aco"));
    SetList({0xFF040506u});
    comms::cDialogScript::ScriptAnswers({P("folder.aco").c_str()});
    EXPECT_FALSE(ui.SavePalette());
    EXPECT_TRUE(BoxSaid(P("folder.aco")));
    EXPECT_EQ(Read("kept.aco"), before);
    EXPECT_EQ(FilesBelow(P("")), std::vector<std::string>{"kept.aco"}) << "no temporary file is left";
}

TEST_F(PaletteCommands, SavedShortPaletteHoldsTheFirst48CircleColoursAndKeepsTheList) {
    // Slots 2 to 65 are the 64 circle colours. All get different values, so a save that started at
    // the wrong slot or took the wrong number would not match slots 2 to 49.
    for (int i = 2; i < 66; ++i) GlobalPal[i] = 0xFF000000u | unsigned(i) * 0x030201u;
    // With 70 entries the list is longer than the 48 colours saved, so a save that cut the list or
    // left the circle's colours in it would be noticed.
    const std::vector<unsigned> list = Distinct(70, 0x100000u);
    SetList(list);
    comms::cDialogScript::ScriptAnswers({P("short.aco").c_str()});
    ASSERT_TRUE(ui.SaveShortPal());
    EXPECT_EQ(Read("short.aco"), SwatchFile(std::vector<unsigned>(GlobalPal + 2, GlobalPal + 50)));
    EXPECT_EQ(List(), list);
}

TEST_F(PaletteCommands, LoadedShortPaletteFillsUpTo64WithBlackAndIsSaved) {
    // Fewer colours than the circle has slots, exactly as many, and more.
    const struct {
        int colours;
    } cases[] = {{3}, {64}, {70}};
    for (const auto& c : cases) {
        const std::vector<unsigned> file = Distinct(c.colours, 0x204060u);
        Write("circle.aco", SwatchFile(file));
        const std::vector<unsigned> list = Distinct(5, 0x010101u);
        SetList(list);
        // The two slots before the circle get a wrong value first, so the load itself must set
        // them to white and black.
        GlobalPal[0] = GlobalPal[1] = 0x12345678u;
        comms::cDialogScript::ScriptAnswers({P("circle.aco").c_str()});
        ASSERT_TRUE(ui.LoadShortPal()) << c.colours;
        std::vector<unsigned> expected = {0xFFFFFFFFu, 0xFF000000u};
        // With 3 colours in the file the other 61 slots turn black; with 70 the last six colours
        // are dropped.
        for (int i = 0; i < 64; ++i) expected.push_back(i < c.colours ? file[size_t(i)] : 0xFF000000u);
        EXPECT_EQ(std::vector<unsigned>(GlobalPal, GlobalPal + 66), expected) << c.colours;
        EXPECT_EQ(List(), list) << c.colours;
        Bytes saved;
        // The circle's file holds all 66 slots as four bytes each, lowest byte first, 264 bytes in
        // all. Black, 0xFF000000, is stored as 00 00 00 FF.
        for (unsigned v : expected)
            for (int b = 0; b < 4; ++b) saved.push_back(static_cast<unsigned char>(v >> (8 * b)));
        EXPECT_EQ(CircleFile(), saved) << c.colours;
    }
}

TEST_F(PaletteCommands, ShortPaletteStaysWhenItsFileIsCancelledOrDamaged) {
    for (int i = 0; i < 66; ++i) GlobalPal[i] = 0xFF000000u | unsigned(i);
    const std::vector<unsigned> circle(GlobalPal, GlobalPal + 66);
    const Bytes fileBefore = CircleFile();
    // The header promises four colours but only a single word follows.
    Write("cut.aco", Words({1, 4, 0}));
    SetList({9});
    // The first load is cancelled, the second gets the damaged file. Both must leave the circle,
    // its file and the list alone.
    comms::cDialogScript::ScriptAnswers({"", P("cut.aco").c_str()});
    EXPECT_FALSE(ui.LoadShortPal());
    EXPECT_FALSE(ui.LoadShortPal());
    EXPECT_EQ(std::vector<unsigned>(GlobalPal, GlobalPal + 66), circle);
    EXPECT_EQ(CircleFile(), fileBefore);
    EXPECT_EQ(List(), std::vector<unsigned>{9});
}

} // namespace
