// The shipped English texts: the file loads whole, holds each id once, reads as plain one-byte
// text, and the text manager answers the menu bar and the first frame's ids with words.
#include "ui/widgets/TextManager.h"

#include "framework/platform/cIO.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const char* const kShipped = MORV_DATA_DIR "/Languages/English.xml";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int CountOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) n++;
    return n;
}

// Loads the shipped table directly, as the text manager reads it.
class ShippedEnglishTable : public ::testing::Test {
protected:
    void SetUp() override {
        _get_cmemb(static_cast<TextItem*>(nullptr), "TextItem");
        ASSERT_TRUE(m_Table.ReadFromFile(kShipped));
    }
    ClonesArray<TextItem> m_Table;
};

TEST_F(ShippedEnglishTable, EveryItemOfTheFileIsLoaded) {
    // An item the reader skipped (a broken tag, an unescaped "<") would shrink the table.
    const std::string raw = ReadFile(kShipped);
    ASSERT_GT(m_Table.NValues, 500);
    EXPECT_EQ(m_Table.NValues, CountOf(raw, "<TextItem>"));
    EXPECT_EQ(CountOf(raw, "<TextItem>"), CountOf(raw, "</TextItem>"));
}

TEST_F(ShippedEnglishTable, IdsAreUniqueAndTextsArePlainOneByteText) {
    std::set<std::string> ids;
    for (int i = 0; i < m_Table.NValues; i++) {
        const std::string id = m_Table[i]->ID.GetText();
        const std::string text = m_Table[i]->Text.GetText();
        EXPECT_TRUE(ids.insert(id).second) << "twice: " << id;
        EXPECT_FALSE(id.empty()) << "item " << i;
        // An empty text shows nothing; only the encoding and the forum address, which opens
        // nothing while empty, may be so.
        if (id != "ENCODING" && id != "FORUM_URL") {
            EXPECT_FALSE(text.empty()) << id;
        }
        // The texts are read one byte a character; escapes of other XML writers stay as typed.
        for (unsigned char c : text) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << id << ": byte " << int(c);
        for (const char* escape : {"&lt;", "&gt;", "&amp;", "&quot;"}) {
            EXPECT_EQ(text.find(escape), std::string::npos) << id << ": " << text;
        }
    }
}

// What the project's lister of ids without text prints for the given options, and its status.
std::string RunLister(const std::string& options, int* status = nullptr) {
    const std::string command =
        std::string("python3 '") + MORV_SOURCE_DIR + "/scripts/list_text_ids.py' " + options + " 2>&1";
    std::string printed;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "cannot run: " + command;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) printed += buffer;
    const int code = pclose(pipe);
    if (status != nullptr) *status = code;
    return printed;
}

// Every id the code shows, the members registered under their own name included, has its text:
// the project's lister of missing ids, run over the sources, finds none, with or without them.
TEST(ShippedEnglishIds, TheListerFindsNoIdWithoutText) {
    for (const char* options : {"", "--members"}) {
        int status = -1;
        EXPECT_EQ(RunLister(options, &status), "") << "options: " << options;
        EXPECT_EQ(status, 0) << "options: " << options;
    }
}

// A work folder of its own for a test, removed at its end.
class ListerFolder : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = fs::temp_directory_path() / ("morv_lister_" + std::to_string(::getpid()));
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }
    fs::path m_Dir;
};

// Whether the lister's output names the id.
bool Lists(const std::string& printed, const std::string& id) {
    return ("\n" + printed).find("\n" + id + "\t") != std::string::npos;
}

// The shipped file without the items of the given ids, as the files write them.
std::string WithoutItems(std::string xml, const std::set<std::string>& ids) {
    for (const std::string& id : ids) {
        const size_t at = xml.find("<ID>" + id + "</ID>");
        if (at == std::string::npos) continue;
        const size_t begin = xml.rfind(" <TextItem>", at);
        const size_t end = xml.find("</TextItem>\n", at) + std::strlen("</TextItem>\n");
        xml.erase(begin, end - begin);
    }
    return xml;
}

// The scan finds the ids the code keeps out of plain calls: the sub-mode bar's entries and
// headings, lines a loop hands to a combo box with their hints, hints of table entries asked as
// "<id>_HINT", entries of enumerators filled at run time, hints the member panel asks for each
// label and combo line, read-only labels behind their prefixes, a file's own line helper that
// asks for the hint, pairs a helper takes in braces, and delimiter captions written escaped in the file. Taking one item out of
// the shipped file makes the lister name it.
TEST_F(ListerFolder, EachIdTakenOutOfTheFileIsListed) {
    const struct {
        const char* id;     // as the program asks for it
        const char* stored; // as the file writes it
        bool plain;         // listed without --members too
    } cases[] = {
        {"TopToolAddPolygones", "TopToolAddPolygones", true},
        {"TopToolAddPolygones_HINT", "TopToolAddPolygones_HINT", true},
        {"Create", "Create", true},
        {"SnapToOuter_HINT", "SnapToOuter_HINT", true},
        {"Multiply_HINT", "Multiply_HINT", true},
        {"LOP_NORMALMAP_HINT", "LOP_NORMALMAP_HINT", true},
        {"STORE_UV_HINT", "STORE_UV_HINT", true},
        {"GREYBASED_HINT", "GREYBASED_HINT", true},
        {"KEEP_UV_CORNERS_HINT", "KEEP_UV_CORNERS_HINT", true},
        {"AutoSnap", "AutoSnap", true},
        {"RESIZE_TOOL", "RESIZE_TOOL", true},
        {"CurrentPolycount", "CurrentPolycount", true},
        {"==>", "==&gt", true},
        {"SwapYZ_HINT", "SwapYZ_HINT", false},
        {"TEXTURE_SIZE_X_HINT", "TEXTURE_SIZE_X_HINT", false},
        {"NMAP_EXPORT_TYPE_HINT", "NMAP_EXPORT_TYPE_HINT", false},
        {"^CurrentPolycount_HINT", "^CurrentPolycount_HINT", false},
        {"LinkedLayer", "LinkedLayer", false},
        {"CastShadows_HINT", "CastShadows_HINT", true},
        {"TweakVerts_HINT", "TweakVerts_HINT", true},
        {"CP3D_TENDON_HINT", "CP3D_TENDON_HINT", false},
    };
    std::set<std::string> stored;
    for (const auto& c : cases) stored.insert(c.stored);
    const std::string shipped = ReadFile(kShipped);
    const std::string thinned = WithoutItems(shipped, stored);
    ASSERT_EQ(CountOf(thinned, "<TextItem>"), CountOf(shipped, "<TextItem>") - int(stored.size()))
        << "every case names an item of the shipped file";
    const fs::path english = m_Dir / "English.xml";
    std::ofstream(english, std::ios::binary) << thinned;
    const std::string plain = RunLister("--english '" + english.string() + "'");
    const std::string members = RunLister("--members --english '" + english.string() + "'");
    for (const auto& c : cases) {
        // The plain scan's ids are a part of those --members lists.
        EXPECT_TRUE(Lists(members, c.id)) << c.id;
        if (c.plain) {
            EXPECT_TRUE(Lists(plain, c.id)) << c.id;
        }
    }
    // Ids the program never asks for, although the code spells them: a menu line built without
    // its hint, a separator line's layout name, a stock button of the message box.
    for (const char* never : {"RetopoGroups_HINT", "UV_PREV_HINT", "D", "gtk-yes"})
        EXPECT_FALSE(Lists(members, never)) << never;
}

// With --asked, each id of a text file the program wrote counts, read back from its escapes.
TEST_F(ListerFolder, AskedIdsWithoutTextAreListed) {
    const fs::path asked = m_Dir / "text.xml";
    std::ofstream(asked, std::ios::binary)
        << "<ClassArray.TextItem>\n"
           " <TextItem>\n  <ID>NO_SUCH_TEXT_ANYWHERE</ID>\n  <Text>NO_SUCH_TEXT_ANYWHERE</Text>\n </TextItem>\n"
           " <TextItem>\n  <ID>==&gt</ID>\n  <Text>==&gt</Text>\n </TextItem>\n"
           " <TextItem>\n  <ID>FILE_MENU</ID>\n  <Text>File</Text>\n </TextItem>\n"
           "</ClassArray.TextItem>\n";
    int status = 0;
    EXPECT_EQ(RunLister("--asked '" + asked.string() + "'", &status), "NO_SUCH_TEXT_ANYWHERE\ttext.xml\n");
    EXPECT_NE(status, 0);
}

// The text manager over a work folder that holds only the shipped English file.
class ShippedEnglishTexts : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = fs::temp_directory_path() / ("morv_english_" + std::to_string(::getpid()));
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir / "Languages");
        fs::copy_file(kShipped, m_Dir / "Languages" / "English.xml");
        m_OldSource = comms::cIO::GetDefaultSourceFolder().m_Str;
        comms::cIO::SetDefaultSourceFolder(m_Dir.c_str());
        TextManager::Init();
        TextManager::Reload();
    }
    void TearDown() override {
        MustWriteText = false;
        comms::cIO::SetDefaultSourceFolder(m_OldSource.c_str());
        TextManager::Reload();
        fs::remove_all(m_Dir);
    }
    fs::path m_Dir;
    std::string m_OldSource;
};

TEST_F(ShippedEnglishTexts, MenuBarAndFirstFrameReadAsWords) {
    const struct {
        const char* id;
        const char* text;
    } cases[] = {
        {"FILE_MENU", "File"},   {"FILE", "File"},          {"EDIT_MENU", "Edit"},   {"VIEW_MENU", "View"},
        {"TEXTURES_MENU", "Textures"}, {"WINDOW_MENU", "Windows"}, {"Help", "Help"}, {"EXIT", "Exit"},
        {"PEN_RADIUS", "Radius"}, {"SMOOTH_STROKE", "Smooth stroke"}, {"NO_DEPENDENCE", "No dependence"},
        {"Ok", "Ok"},            {"Cancel", "Cancel"},
    };
    for (const auto& c : cases) EXPECT_STREQ(TextManager::GetText(c.id), c.text) << c.id;
}

TEST_F(ShippedEnglishTexts, LanguageNameAndHintsComeFromTheFile) {
    // A language's name is its file name in capitals; the table turns it back into a word.
    EXPECT_STREQ(TextManager::GetText("ENGLISH.XML"), "English");
    // Hints are sentences, not the ids they stand for.
    for (const char* id : {"CLEARSCENE_HINT", "PEN_RADIUS_HINT", "WELCOME", "WANT_TO_SAVE"}) {
        const char* text = TextManager::GetText(id);
        EXPECT_STRNE(text, id);
        EXPECT_GT(std::strlen(text), 10u) << id;
    }
}

} // namespace
