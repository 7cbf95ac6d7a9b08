/*
 * Turns text ids into shown texts and back, and checks the helpers around that: replacement pairs,
 * shortening to a width and the glyph list. Reload reads the user's text.xml and brings in what
 * the shipped Languages/English.xml has beyond it; GetText then answers from that table and adds
 * an entry for an id it does not know. Both raise MustWriteText when they change the table, and
 * ProcessWriteText writes the file and lowers the flag only once the write succeeds. The table,
 * the flag and CharWidth are global, so the fixture sets them up anew around each test.
 */
#include "ui/widgets/TextManager.h"

#include "ClassEngine/reflection/MemberRegistration.h"

#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Items keep their order and may repeat an id, which the lookup tests rely on. Texts go in
// unescaped, so they must not hold markup characters.
std::string Table(std::initializer_list<std::pair<const char*, const char*>> items) {
    std::string xml = "<ClassArray.TextItem>\n";
    for (const auto& i : items) {
        xml += " <TextItem>\n  <ID>" + std::string(i.first) + "</ID>\n  <Text>" + i.second + "</Text>\n </TextItem>\n";
    }
    return xml + "</ClassArray.TextItem>\n";
}

void WriteFile(const fs::path& path, const std::string& text) {
    // A bare name such as text.xml has no parent path, so there is no folder to make for it.
    if (!path.parent_path().empty()) fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that does not exist reads as an empty string, so a search in it fails instead of stopping
// the test.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs each test in a scratch working folder with its own language files.
class TextManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Old = fs::current_path();
        // The process id keeps test programs running at the same time out of each other's folder.
        m_Dir = fs::temp_directory_path() / ("morv_text_" + std::to_string(::getpid()));
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
        fs::current_path(m_Dir);
        // Kept as a copy of the characters, since the folder is replaced on the next line and
        // TearDown has to put the old one back.
        m_OldSource = comms::cIO::GetDefaultSourceFolder().m_Str;
        comms::cIO::SetDefaultSourceFolder(m_Dir.c_str());
        WriteFile("text.xml", Table({{"HELLO", "Bonjour"}, {"TWICE", "first"}, {"TWICE", "second"}}));
        WriteFile("Languages/English.xml", Table({{"HELLO", "Hello"}, {"ONLY_EN", "English only"}}));
        TextManager::Init();
        // The files above must exist by now. Reading them again here makes every test start from
        // its own tables, whatever the test before left in memory.
        TextManager::Reload();
        // ONLY_EN is missing from the user's table, so the reload has just added it and raised the
        // flag. Lowering it lets a test see its own changes alone.
        MustWriteText = false;
    }
    void TearDown() override {
        fs::current_path(m_Old);
        comms::cIO::SetDefaultSourceFolder(m_OldSource.c_str());
        fs::remove_all(m_Dir);
        // Tests put in their own measure, such as the one with narrow dots, which must not carry
        // over to the next test.
        TextManager::CharWidth = &FixedWidth;
    }
    // With 8 pixels for every character a width is simply 8 times the length, which the numbers in
    // the shortening tests build on.
    static int FixedWidth(unsigned short) { return 8; }

    fs::path m_Old, m_Dir;
    std::string m_OldSource;
};

TEST_F(TextManagerTest, HashesFollowTheIdBytes) {
    EXPECT_EQ(TextManager::GetTextHash("abc"), 50740u);
    // 14 times 3517 is 49238, which leaves 1502 of 50740.
    EXPECT_EQ(TextManager::GetTextHash("abc") % 3517, 1502u);
    EXPECT_EQ(TextManager::GetTextHash("abcdef"), 17480508u);
    EXPECT_EQ(TextManager::GetTextHash(""), 0u);
}

TEST_F(TextManagerTest, FirstInitFillsTheCursorTable) {
    const int expected[11] = {-1, 6, 2, 3, 4, 5, 10, 9, -1, 8, -1};
    for (int i = 0; i < 11; i++) EXPECT_EQ(Cursors[i], expected[i]) << i;
}

TEST_F(TextManagerTest, SpecialIdsAreAnsweredWithoutTouchingTheTable) {
    const int before = TextManager::Text.NValues;
    const char* blank = " padded";
    EXPECT_STREQ(TextManager::GetText("#Hi"), "Hi");
    EXPECT_STREQ(TextManager::GetText(""), "");
    // Compares the addresses, not the characters: an id that starts with a space comes back as the
    // very pointer passed in.
    EXPECT_EQ(TextManager::GetText(blank), blank);
    EXPECT_EQ(TextManager::Text.NValues, before);
    EXPECT_FALSE(MustWriteText);
}

TEST_F(TextManagerTest, LookupOrderCurrentThenEnglishThenId) {
    EXPECT_STREQ(TextManager::GetText("HELLO"), "Bonjour");
    // The id stands twice in the file and the first entry wins.
    EXPECT_STREQ(TextManager::GetText("TWICE"), "first");
    EXPECT_FALSE(MustWriteText);

    // A shipped id the user's table lacked was added to it when it was read.
    const int before = TextManager::Text.NValues;
    EXPECT_STREQ(TextManager::GetText("ONLY_EN"), "English only");
    EXPECT_EQ(TextManager::Text.NValues, before);
    EXPECT_FALSE(MustWriteText);
    // An id found in neither table is shown as itself and gets an entry, which raises the flag so
    // that the id reaches the file.
    EXPECT_STREQ(TextManager::GetText("NOWHERE"), "NOWHERE");
    EXPECT_EQ(TextManager::Text.NValues, before + 1);
    EXPECT_TRUE(MustWriteText);
    // Asked again: found in the current table, no new entry.
    EXPECT_STREQ(TextManager::GetText("NOWHERE"), "NOWHERE");
    EXPECT_EQ(TextManager::Text.NValues, before + 1);
}

// The user's table read against the shipped one: ids it lacks come in, ids still showing as
// themselves take the shipped text, texts the user gave stay, ids the shipped file lacks stay;
// the refreshed table is written once and then read back unchanged.
TEST_F(TextManagerTest, TheUserTableIsRefreshedFromTheShippedTexts) {
    // CHandler shows as itself here and has a shipped text, so it takes that one. RAW shows as
    // itself in both files and so stays as it is, and MINE is known to this file alone.
    WriteFile("text.xml", Table({{"CHandler", "CHandler"}, {"HELLO", "Salut"}, {"MINE", "My own"}, {"RAW", "RAW"}}));
    WriteFile("Languages/English.xml",
              Table({{"CHandler", "Transform gizmo"}, {"HELLO", "Hello"}, {"ADDED", "Added by an update"}, {"RAW", "RAW"}}));
    TextManager::Reload();
    const struct {
        const char* Id;
        const char* Shown;
    } cases[] = {
        {"CHandler", "Transform gizmo"}, {"HELLO", "Salut"}, {"ADDED", "Added by an update"}, {"MINE", "My own"}, {"RAW", "RAW"},
    };
    for (const auto& c : cases) EXPECT_STREQ(TextManager::GetText(c.Id), c.Shown) << c.Id;
    // All the ids looked up above were in the table already, so it was the reload that raised the
    // flag.
    EXPECT_TRUE(MustWriteText);
    ProcessWriteText();
    const std::string written = ReadFile("text.xml");
    EXPECT_NE(written.find("<Text>Transform gizmo</Text>"), std::string::npos);
    EXPECT_NE(written.find("<ID>ADDED</ID>"), std::string::npos);
    TextManager::Reload();
    EXPECT_FALSE(MustWriteText) << "an up-to-date table is not written again";
    for (const auto& c : cases) EXPECT_STREQ(TextManager::GetText(c.Id), c.Shown) << c.Id;
}

TEST_F(TextManagerTest, NewIdsAreWrittenOnceAndReadBack) {
    TextManager::GetText("NEW_ONE");
    ProcessWriteText();
    EXPECT_FALSE(MustWriteText);
    const std::string written = ReadFile("text.xml");
    EXPECT_NE(written.find("<ID>NEW_ONE</ID>"), std::string::npos);
    EXPECT_NE(written.find("<ClassArray.TextItem>"), std::string::npos);
    // With the file gone, a needless second write would show by bringing it back.
    fs::remove("text.xml");
    ProcessWriteText();  // nothing changed since: no write
    EXPECT_FALSE(fs::exists("text.xml"));

    WriteFile("text.xml", written);
    TextManager::Reload();
    // Counted after the reload. If NEW_ONE had not been read back, the lookup would add it again
    // and the count would grow.
    const int before = TextManager::Text.NValues;
    EXPECT_STREQ(TextManager::GetText("NEW_ONE"), "NEW_ONE");
    EXPECT_EQ(TextManager::Text.NValues, before);
}

TEST_F(TextManagerTest, AFailedWriteIsReportedAndRetried) {
    TextManager::GetText("RETRIED");
    fs::remove("text.xml");
    // A file cannot be opened for writing where a folder has its name, so the write fails without
    // any change of access rights.
    fs::create_directory("text.xml");  // a folder in the way
    ProcessWriteText();
    // The flag stays up after the failure, and that alone makes the next call try again.
    EXPECT_TRUE(MustWriteText);
    EXPECT_NE(std::string(comms::cLog::GetLog()->m_Str).find("Cannot write"), std::string::npos);
    fs::remove("text.xml");
    ProcessWriteText();
    EXPECT_FALSE(MustWriteText);
    EXPECT_NE(ReadFile("text.xml").find("RETRIED"), std::string::npos);
}

TEST_F(TextManagerTest, MissingFileNamesShowAsCapitalisedNames) {
    EXPECT_STREQ(TextManager::GetText("FOO.XML"), "Foo");
    // Only the last extension goes. The first letter is kept and the rest becomes lower case, so
    // the inner dot survives.
    EXPECT_STREQ(TextManager::GetText("MY.BRUSH.XML"), "My.brush");
    EXPECT_STREQ(TextManager::GetText("PLAIN.TXT"), "PLAIN.TXT");
}

TEST_F(TextManagerTest, MissingTablesFallBackToTheId) {
    fs::remove("text.xml");
    fs::remove("Languages/English.xml");
    TextManager::Reload();
    // The entries read in SetUp are dropped too: a reload without files empties the table rather
    // than keeping the old one.
    EXPECT_EQ(TextManager::Text.NValues, 0);
    EXPECT_STREQ(TextManager::GetText("HELLO"), "HELLO");
}

TEST_F(TextManagerTest, GetIdSearchesTextsInReverse) {
    EXPECT_STREQ(TextManager::GetID("Bonjour"), "HELLO");
    // A text that no entry holds comes back as its own id, the mirror of what GetText does.
    EXPECT_STREQ(TextManager::GetID("unknown text"), "unknown text");
}

TEST_F(TextManagerTest, ReplacementsReadInPairsAndNeverRescanTheirOutput) {
    WriteFile("Languages/replace.txt",
              "cat  cats\n dog\twolf\n" + std::string(40, 'x') + " y\nlonely");
    LoadRepStrings();
    // Blanks, tabs and line ends all separate words, and the words are taken two by two. Seven
    // words make three pairs, with lonely left over.
    ASSERT_EQ(RepStrings.NValues, 3);  // the incomplete last pair is dropped
    EXPECT_EQ(std::strlen(RepStrings[2]->from), 31u);  // cut to the field
    _str text("cat and dog, cat");
    ReplaceAll(text);
    // The replacement cats holds cat again, so the search must go on behind the text just put in,
    // or it would find the same word over and over.
    EXPECT_STREQ(text.GetText(), "cats and wolf, cats");
    fs::remove("Languages/replace.txt");
    // Loading without the file empties the list, so the earlier pairs no longer apply.
    LoadRepStrings();
    EXPECT_EQ(RepStrings.NValues, 0);
}

TEST_F(TextManagerTest, LimitStringEndsTooWideTextsWithTheEllipsis) {
    TextManager::CharWidth = &FixedWidth;
    char out[64];
    struct Case {
        const char* source;
        int maxWidth;
        const char* expected;
    };
    // At 39 pixels four characters and the mark would need 40, so one more goes and the result is
    // 32 wide. The text abc is 24 wide and stays whole even with 8 allowed.
    const Case cases[] = {
        {"abc", 8, "abc"},             // 3 bytes or fewer: unchanged
        {"abcdef", 48, "abcdef"},      // fits
        {"abcdef", -1, "abcdef"},      // no limit
        {"abcdef", 40, "abcd\x85"},    // 4 characters and the mark make 40
        {"abcdef", 39, "abc\x85"},
    };
    for (const Case& c : cases) {
        LimitString(c.source, out, sizeof(out), c.maxWidth);
        EXPECT_STREQ(out, c.expected) << c.source << " " << c.maxWidth;
    }
    // The ten characters are 80 wide, far below the limit, so here the buffer does the cutting: 8
    // - 5 leaves 3 bytes, and no mark is added.
    LimitString("abcdefghij", out, 8, 1000);  // room for size - 5 bytes
    EXPECT_STREQ(out, "abc");
}

TEST_F(TextManagerTest, LimitStringBackShortensAtTheFront) {
    TextManager::CharWidth = &FixedWidth;
    char out[64];
    // Six characters need 48 pixels and only 8 are allowed, yet so short a text is left whole. The
    // result 0 says that nothing was cut.
    EXPECT_EQ(LimitStringBack("abcdef", out, sizeof(out), 8), 0);
    EXPECT_STREQ(out, "abcdef");
    EXPECT_EQ(LimitStringBack("abcdefghijkl", out, sizeof(out), 1000), 0);
    // 12 characters + "..." are 120 pixels; 64 allowed: drop 7 characters.
    EXPECT_EQ(LimitStringBack("abcdefghijkl", out, sizeof(out), 64), 1);
    EXPECT_STREQ(out, "...hijkl");
    // Dropping 3 or fewer bytes keeps the text from byte 3 on in place: with narrow dots one
    // dropped character is enough.
    TextManager::CharWidth = [](unsigned short c) { return c == '.' ? 2 : 8; };
    // The full text is 96 wide. Without one character and with three dots of 2 it comes to 88 + 6
    // = 94, which fits in 95. The dots then take the place of the first three letters, so the text
    // goes on from d.
    EXPECT_EQ(LimitStringBack("abcdefghijkl", out, sizeof(out), 95), 1);
    EXPECT_STREQ(out, "...defghijkl");
}

TEST_F(TextManagerTest, GlyphListHoldsTheFixedRangesAndTheCodePages) {
    WriteFile("Symgen/a.xml", Table({{"ENCODING", "RUS"}, {"X", "!"}}));
    DumpGlyphList();
    const std::string list = ReadFile("Symgen/list.txt");
    // Each symbol is a line of four hex digits and a line end, so the first ten characters are the
    // first two symbols.
    EXPECT_EQ(list.substr(0, 10), "0021\n0022\n");     // '!' was used, '"' is always listed
    EXPECT_EQ(list.find("0085\n"), std::string::npos);  // never listed
    EXPECT_NE(list.find("0104\n"), std::string::npos);  // from ISO 8859-2
    EXPECT_NE(list.find("20AC\n"), std::string::npos);  // euro sign of Windows-1250
    EXPECT_NE(list.find("04E9\n"), std::string::npos);  // 1257: end of the fixed range
    // One line stands for one symbol, so the count at the start of the log has to agree with the
    // lines of the list.
    const int lines = static_cast<int>(std::count(list.begin(), list.end(), '\n'));
    const std::string log = ReadFile("Symgen/log.txt");
    EXPECT_EQ(log.find(std::to_string(lines) + " symbols, hash:"), 0u);
    TextManager::Reload();
}

// Uses no fixture, so it reads the language file from the data folder and not a table made up in a
// scratch folder.
TEST(ShippedLanguageTest, EnglishTableHoldsTheWidgetIds) {
    // The text manager registers its item class before it reads a table; so does this test.
    _get_cmemb(static_cast<TextItem*>(nullptr), "TextItem");
    ClonesArray<TextItem> table;
    ASSERT_TRUE(table.ReadFromFile(MORV_DATA_DIR "/Languages/English.xml"));
    for (const char* id : {"HOTKEY", "DEL_HOTKEY", "DEF_HOTKEY", "SHOW_HINT_HINT"}) {
        bool found = false;
        for (int i = 0; i < table.NValues; i++) found = found || std::strcmp(table[i]->ID.GetText(), id) == 0;
        EXPECT_TRUE(found) << id;
    }
}

} // namespace
