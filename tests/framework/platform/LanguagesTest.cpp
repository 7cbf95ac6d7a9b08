// The language list and the selection of a language.
#include "ScratchFolder.h"

#include "framework/core/CoreHooks.h"
#include "framework/core/TextEncodings.h"
#include "framework/platform/Languages.h"

#include <string>

namespace {

// The language test fills a Languages folder, lets the first count request build the list, and
// then selects entries by index. A selection copies the chosen file to text.xml in the write
// folder, calls the reload hook and sets EnableUnicode from the "ENCODING" text. These globals
// record what the hooks saw: the number of reloads and the encoding to report.
int g_Reloads = 0;
std::string g_Encoding;

// The list is built once per run, so one test walks through it all.
class LanguagesTest : public ScratchFolder {};

TEST_F(LanguagesTest, ListNamesAndSelection) {
    Write(program + "/Languages/English.xml", "<english/>");
    Write(program + "/Languages/russian.xml", "<russian/>");
    Write(program + "/Languages/notes.txt", "not a language");
    UseWriteFolder();

    // This must come before any call that needs the list, since the count request on the next line
    // builds it and sets the flag.
    EXPECT_FALSE(LangInit);
    ASSERT_EQ(GetAmountOfLanguages(), 2);
    EXPECT_TRUE(LangInit);
    EXPECT_STREQ(GetLanguageName(0), "ENGLISH.XML");
    EXPECT_STREQ(GetLanguageName(1), "RUSSIAN.XML");
    EXPECT_STREQ(GetLanguageName(-1), "");
    EXPECT_STREQ(GetLanguageName(2), "");
    // Only the displayed name is in capitals; the path keeps the file's own letter case, which a
    // case-sensitive file system needs to open it.
    EXPECT_NE(std::string(Languages[1]->Path.GetText()).find("russian.xml"), std::string::npos);

    // A second build does nothing, even when files appeared.
    Write(program + "/Languages/German.xml", "<german/>");
    InitLanguages();
    EXPECT_EQ(GetAmountOfLanguages(), 2);

    // The encoding is still empty until this hook runs, so getting 4 for "RUS" proves that the
    // encoding is read after the reload and not before.
    LanguageHooks::ReloadTexts = [] {
        ++g_Reloads;
        g_Encoding = "RUS";
    };
    comms::cCoreHooks::Text = [](const char* id) -> const char* {
        return std::string(id) == "ENCODING" ? g_Encoding.c_str() : nullptr;
    };
    SelectLanguage(1);
    EXPECT_EQ(g_Reloads, 1);
    EXPECT_EQ(Read(user + "/text.xml"), "<russian/>") << "copied into the user folder";
    EXPECT_FALSE(Exists(program + "/text.xml"));
    EXPECT_EQ(EnableUnicode, 4);

    // An encoding that is not recognised must put EnableUnicode back to 0, not leave the 4 of the
    // previous language.
    g_Encoding = "something else";
    LanguageHooks::ReloadTexts = [] { ++g_Reloads; };
    SelectLanguage(0);
    EXPECT_EQ(Read(user + "/text.xml"), "<english/>");
    EXPECT_EQ(EnableUnicode, 0);

    SelectLanguage(5);
    SelectLanguage(-1);
    EXPECT_EQ(g_Reloads, 2) << "an index outside the list does nothing";
    EXPECT_EQ(Read(user + "/text.xml"), "<english/>");

    LanguageHooks::ReloadTexts = nullptr;
    comms::cCoreHooks::Text = nullptr;
    EnableUnicode = 0;
}

} // namespace
