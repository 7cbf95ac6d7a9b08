// The exchange request text: its lines, the option values, the "[TexOutput:" line, the export
// settings that the option lines change, and the paths a request may name.
#include "ui/files/ExchangeRequest.h"

#include "framework/platform/CompatFiles.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "tests/support/TempFolder.h"
#include "tools/io/ExportOpt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Checks the exchange request helpers directly, without a frame step or a request file.
// ParseExchangeRequest splits a text into model path, return path, mode and option lines; getoptv,
// getopts and TexOutputValue pull single values out of such lines, and ApplyExportOptions uses
// them to change the global bc. ExchangePathAllowed then decides which paths a request may name.
// The option tests set the fields of bc they check beforehand, because bc is shared and keeps its
// values between tests.
TEST(ExchangeRequestLines, LineEndsOfEveryKindAndBlankLinesGiveTheSameRequest) {
    // The third text mixes lone "\r", "\r\n" and "\n", with empty lines between and blanks after
    // "[mv]". None of this may shift a line into the wrong field.
    const char* const texts[] = {
        "/m/a.obj\n/m/back.obj\n[mv]\n[SkipImport]\n[ExportColor=0]\n",
        "/m/a.obj\r\n/m/back.obj\r\n[mv]\r\n[SkipImport]\r\n[ExportColor=0]",
        "/m/a.obj\r/m/back.obj\r\r\n\n[mv]  \t\n\n\n[SkipImport] \r\n[ExportColor=0]\n\n",
    };
    for (const char* text : texts) {
        const ExchangeRequest r = ParseExchangeRequest(text);
        EXPECT_EQ(r.Path, "/m/a.obj") << text;
        EXPECT_EQ(r.ReturnPath, "/m/back.obj") << text;
        EXPECT_EQ(r.Mode, "[mv]") << text;
        EXPECT_EQ(r.OptionLines, (std::vector<std::string>{"[SkipImport]", "[ExportColor=0]"})) << text;
    }
}

// Fields are filled by position, so a request that stops early leaves an empty return path and the
// mode "[ppp]". Only blanks at the end of a line are cut; those in front stay part of the path.
TEST(ExchangeRequestLines, MissingLinesLeaveTheirDefaultsAndLeadingBlanksStay) {
    const ExchangeRequest one = ParseExchangeRequest("  /m/a.obj \n");
    EXPECT_EQ(one.Path, "  /m/a.obj");
    EXPECT_EQ(one.ReturnPath, "");
    EXPECT_EQ(one.Mode, "[ppp]");
    EXPECT_TRUE(one.OptionLines.empty());
    const ExchangeRequest two = ParseExchangeRequest("/m/a.obj\n/m/b.obj");
    EXPECT_EQ(two.ReturnPath, "/m/b.obj");
    EXPECT_EQ(two.Mode, "[ppp]");
    // A line of blanks still counts: it is an empty path, not a missing one.
    const ExchangeRequest blank = ParseExchangeRequest("   \n/m/b.obj\n[ppp]");
    EXPECT_EQ(blank.Path, "");
    EXPECT_EQ(blank.ReturnPath, "/m/b.obj");
}

// The key includes its "=". Text that is no number reads as 0, reading stops at the first
// character that does not fit ("  42abc" gives 42), and the first of two equal keys wins. An
// absent key and an explicit -1 give the same result, which is why -1 can mean "leave the
// setting".
TEST(ExchangeRequestValues, IntegersReadAsTheCLibraryReadsThemAndAbsentKeysGiveMinusOne) {
    const struct {
        const char* text;
        long value;
    } cases[] = {
        {"[ExportColor=0]", 0},     {"[ExportColor=7]", 7},       {"[ExportColor=-1]", -1},
        {"[ExportColor=x]", 0},     {"[ExportColor=  42abc]", 42}, {"a [ExportColor=3] [ExportColor=5]", 3},
        {"[ExportSpecular=1]", -1}, {"", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(getoptv(c.text, "[ExportColor="), c.value) << c.text;
}

// An empty value and no value differ: "[DisplExt=]" gives "", while a missing key or a missing
// closing bracket gives null, which callers must check for.
TEST(ExchangeRequestValues, NamesEndAtTheNextBracketAndLongNamesAreKeptWhole) {
    EXPECT_STREQ(getopts("[DisplExt=EXR] [x]", "[DisplExt="), "EXR");
    EXPECT_STREQ(getopts("[DisplExt=]", "[DisplExt="), "");
    EXPECT_EQ(getopts("[DisplExt=EXR", "[DisplExt="), nullptr);
    EXPECT_EQ(getopts("[DisplDepth=1]", "[DisplExt="), nullptr);
    // Long enough to show that the value is not cut to a short fixed buffer.
    const std::string longName(500, 'n');
    EXPECT_EQ(getopts(("[DisplExt=" + longName + "]").c_str(), "[DisplExt="), longName);
}

// The key must stand at the very start of the line. All closing brackets and blanks at the end are
// cut, but a bracket inside the folder name stays, so "/t/a]b/]]" gives "/t/a]b/". A line without
// a closing bracket is still accepted.
TEST(ExchangeRequestValues, TexOutputIsReadOnlyFromALineItOpens) {
    const struct {
        const char* line;
        bool found;
        const char* value;
    } cases[] = {
        {"[TexOutput:/t/maps]", true, "/t/maps"},
        {"[TexOutput:/t/a]b/]]  \t", true, "/t/a]b/"},
        {"[TexOutput:", true, ""},
        {"[TexOutput", false, ""},
        {" [TexOutput:/t/maps]", false, ""},
        {"[SkipImport][TexOutput:/t/maps]", false, ""},
    };
    for (const auto& c : cases) {
        // Filled beforehand to show that the output is written only when the key is found; an
        // empty value found does replace it.
        std::string value = "kept";
        EXPECT_EQ(TexOutputValue(c.line, value), c.found) << c.line;
        EXPECT_EQ(value, c.found ? c.value : "kept") << c.line;
    }
}

// "[ExportColor=q]" switches the setting off because "q" reads as 0, and a token for another
// setting must not touch this one.
TEST(ExchangeRequestOptions, OnOffValuesSwitchAndMinusOneLeavesTheSettingAsItWas) {
    const struct {
        const char* line;
        bool before, after;
    } cases[] = {
        {"[ExportColor=0]", true, false}, {"[ExportColor=7]", false, true},  {"[ExportColor=-1]", true, true},
        {"[ExportColor=-1]", false, false}, {"[ExportColor=q]", true, false}, {"[ExportSpecular=0]", true, true},
    };
    for (const auto& c : cases) {
        bc.ExportColor = c.before;
        ApplyExportOptions(c.line);
        EXPECT_EQ(bc.ExportColor, c.after) << c.line << " from " << c.before;
    }
}

// Each setting starts at the opposite of what its token asks for, so a token that is ignored
// shows. The tokens share one text, some with a space between them and some without. Names become
// positions in the list of choices: "PNG" gives 2 and "LOW-POLY" gives 0.
TEST(ExchangeRequestOptions, EveryTokenReachesItsSettingAndNamesAreMatchedToTheEnumeration) {
    bc.ExportSpecular = bc.ExportNormalmap = true;
    bc.ExportDispl = bc.PickSourcePositions = bc.PickDepthFromLayer0 = bc.CoarseMesh = bc.ApplyMeasurementScale = false;
    bc.ColorFileExtension = 0;
    bc.ExportResolution = 1;
    ApplyExportOptions("[ExportSpecular=0][ExportNormalmap=0] [ExportDispl=1] [PickSourcePositions=1]"
                       "[PickDepthFromLayer0=2][CoarseMesh=1][ApplyMeasurementScale=1]"
                       "[ColorFileExtension=PNG][ExportResolution=LOW-POLY]");
    EXPECT_FALSE(bc.ExportSpecular);
    EXPECT_FALSE(bc.ExportNormalmap);
    EXPECT_TRUE(bc.ExportDispl);
    EXPECT_TRUE(bc.PickSourcePositions);
    EXPECT_TRUE(bc.PickDepthFromLayer0);
    EXPECT_TRUE(bc.CoarseMesh);
    EXPECT_TRUE(bc.ApplyMeasurementScale);
    EXPECT_EQ(bc.ColorFileExtension, 2u);
    EXPECT_EQ(bc.ExportResolution, 0u);
    // An unknown name leaves the setting alone.
    ApplyExportOptions("[ColorFileExtension=png]");
    // Still 2: names are compared by case, so "png" matches nothing.
    EXPECT_EQ(bc.ColorFileExtension, 2u);
}

TEST(ExchangeRequestPaths, OnlyAbsolutePathsInsideTheUserFolderAreAllowed) {
    const std::string user = GetSafeUserFolder2("");
    ASSERT_FALSE(user.empty());
    // ".." is resolved before the decision, so leaving Exchange for UserData is allowed. The
    // "Evil" case is a sibling folder whose name merely begins with the user folder's name, which
    // a plain comparison of text prefixes would let through.
    const struct {
        std::string path;
        bool allowed;
    } cases[] = {
        {user + "Exchange/a.obj", true},
        {user + "UserData/deep/er/x.hrb", true},
        {user + "Exchange/../UserData/x.hrb", true},
        {user + "Exchange/../../x.hrb", false},
        {user.substr(0, user.size() - 1) + "Evil/x.hrb", false},
        {"../../x.hrb", false},
        {"x.hrb", false},
        {"/etc/x", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ExchangePathAllowed(c.path), c.allowed) << c.path;
}

// Links are followed component by component whether or not what they name exists: only where
// they lead counts.
TEST(ExchangeRequestPaths, LinksAreJudgedByWhereTheyLeadEvenWhenNothingIsThere) {
    namespace fs = std::filesystem;
    const std::string exchange = std::string(GetSafeUserFolder2("")) + "Exchange/";
    fs::create_directories(exchange);
    TempFolder outside("morv_exchange_outside");
    // The long row of "../" climbs to the root, where further steps up stay put, so the target is
    // reached from any depth. Links in a loop lead nowhere and are refused, whereas "indir/indir"
    // passes the same link twice and still ends inside. "up" leads to the user folder itself,
    // "upup" one level above it.
    const struct {
        const char* name;
        std::string target;
        std::string asked;  // the path asked about, below the exchange folder
        bool allowed;
    } cases[] = {
        {"dangling.obj", outside / "none.obj", "dangling.obj", false},
        {"dangling_rel.obj", "../../../../../../../../../../../../" + (outside / "none.obj"), "dangling_rel.obj", false},
        {"outdir", outside.Path(), "outdir/sub/none.obj", false},
        {"chain.obj", exchange + "dangling.obj", "chain.obj", false},
        {"loop_a", exchange + "loop_b", "loop_a", false},
        {"loop_b", exchange + "loop_a", "loop_b/x", false},
        {"inside.obj", exchange + "later.obj", "inside.obj", true},
        {"inside_rel.obj", "later.obj", "inside_rel.obj", true},
        {"indir", exchange, "indir/indir/none.obj", true},
        {"up", "..", "up/Exchange/none.obj", true},
        {"upup", "../..", "upup/none.obj", false},
    };
    // All links are made before any is judged, since some point to others in the table: chain.obj
    // goes through dangling.obj, and the two loop links need each other.
    for (const auto& c : cases) fs::create_symlink(c.target, exchange + c.name);
    for (const auto& c : cases) EXPECT_EQ(ExchangePathAllowed(exchange + c.asked), c.allowed) << c.asked;
    // This removes the links, not what they point to. One left behind would make create_symlink
    // throw on the next run.
    for (const auto& c : cases) fs::remove(exchange + c.name);
}

} // namespace
