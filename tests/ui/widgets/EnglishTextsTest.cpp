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

// Every id the code shows, the members registered under their own name included, has its text:
// the project's lister of missing ids, run over the sources, finds none.
TEST(ShippedEnglishIds, TheListerFindsNoIdWithoutText) {
    const std::string command = std::string("python3 '") + MORV_SOURCE_DIR + "/scripts/list_text_ids.py' --members 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string printed;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) printed += buffer;
    const int status = pclose(pipe);
    EXPECT_EQ(printed, "");
    EXPECT_EQ(status, 0);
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
