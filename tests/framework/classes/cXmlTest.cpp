/*
 * Checks the XML tree class: printing, parsing, editing of children, and reading and writing of
 * files. A tree is printed by GetXMLSource with one space of indent per level, and Load builds a
 * tree from text, returning the number of characters it used or -1 on failure. The format is a
 * simple dialect: attributes are kept in memory but not printed, and just the angle brackets are
 * escaped, without a closing semicolon. The file tests work in a temporary folder that is removed
 * after each of them.
 */
#include "framework/classes/cXml.h"

#include "TestClasses.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using comms::cStr;
using comms::cXml;

std::string Print(const cXml& xml) {
    cStr out;
    xml.GetXMLSource(&out, 0);
    return out.ToCharPtr();
}

// Binary mode prevents line end conversion, so comparisons see the exact bytes on disk.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(cXmlPrinter, LeavesTakeOneLineAndContainersIndentOneSpacePerLevel) {
    cXml root("Root");
    cXml* group = cXml::New("Group");
    group->AddSubQuote("Leaf", "a<b>c");
    group->AddSubQuote("Empty", "");
    ASSERT_TRUE(root.AddSubQuote(group));
    // The text is assigned after the child was added, yet it is printed ahead of the children, on
    // a line of its own. A node without children keeps its text between the tags on one line.
    root.Assign_string("note");
    EXPECT_EQ(Print(root),
              "<Root>\n"
              " note\n"
              " <Group>\n"
              "  <Leaf>a&ltb&gtc</Leaf>\n"
              "  <Empty></Empty>\n"
              " </Group>\n"
              "</Root>\n");
}

TEST(cXmlParser, EscapedTextsRoundTripAndAmpersandsStayLiteral) {
    cXml root("R");
    root.AddSubQuote("T", "x < y && y > z");
    // Ampersands are not escaped, so the parser must leave "&amp;" as it stands; turning it into
    // "&" would change the text on a round trip.
    root.AddSubQuote("U", "&amp;");
    cXml back;
    ASSERT_GT(back.Load(Print(root).c_str()), 0);
    EXPECT_STREQ(back.GetSubQuote("T")->Get_string(), "x < y && y > z");
    EXPECT_STREQ(back.GetSubQuote("U")->Get_string(), "&amp;");
    // A text that itself holds "&lt" reads back as "<".
    cXml literal;
    ASSERT_GT(literal.Load("<A>&lt</A>"), 0);
    EXPECT_STREQ(literal.Get_string(), "<");
}

TEST(cXmlParser, SkipsWhatSurroundsTheRootAndTrimsTexts) {
    cXml xml;
    const char* text = "junk <Root>\n  <A>  inner  blanks  </A>\n tail text \n</Root> trailing <garbage";
    // The count ends right behind the closing root tag and includes the junk in front. The
    // unfinished "<garbage" after it is therefore not parsed and does not make the load fail.
    const int used = xml.Load(text);
    ASSERT_GT(used, 0);
    EXPECT_EQ(std::string(text, used), std::string("junk <Root>\n  <A>  inner  blanks  </A>\n tail text \n</Root>"));
    EXPECT_STREQ(xml.GetQuoteName(), "Root");
    EXPECT_STREQ(xml.GetSubQuote("A")->Get_string(), "inner  blanks");
    // The text of a container is its last non-blank run between tags.
    EXPECT_STREQ(xml.Get_string(), "tail text");
}

struct ParseCase {
    const char* text;
    bool parses;
};

class cXmlParseCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(cXmlParseCases, AcceptsOrRejects) {
    cXml xml;
    EXPECT_EQ(xml.Load(GetParam().text) != -1, GetParam().parses) << GetParam().text;
}

// A closing tag needs to begin with the opened name, and what follows the name is ignored:
// "</NameAndMore>" closes Name, while "</Nam>" is too short. Plain text ahead of the root is
// skipped, but an XML declaration there makes the load fail.
INSTANTIATE_TEST_SUITE_P(
    Structure, cXmlParseCases,
    ::testing::Values(ParseCase{"<A></A>", true}, ParseCase{"<Name></NameAndMore>", true},
                      ParseCase{"<Name></Nam>", false}, ParseCase{"<A><B></B>", false},
                      ParseCase{"</A>", false}, ParseCase{"no tag", false}, ParseCase{"<A", false},
                      ParseCase{"<A>text", false}, ParseCase{"<A></A", false},
                      ParseCase{"<?xml version=\"1.0\"?><A></A>", false}));

TEST(cXmlParser, NestingBeyondTheLimitFailsInsteadOfOverflowingTheStack) {
    std::string deep;
    // Goes 50 levels beyond the limit with a well-formed text, so depth is the sole reason for the
    // -1. The text of 100 levels further down still has to load.
    const int levels = cXml::kMaxDepth + 50;
    for (int i = 0; i < levels; ++i) deep += "<a>";
    for (int i = 0; i < levels; ++i) deep += "</a>";
    cXml xml;
    EXPECT_EQ(xml.Load(deep.c_str()), -1);
    std::string fine;
    for (int i = 0; i < 100; ++i) fine += "<a>";
    for (int i = 0; i < 100; ++i) fine += "</a>";
    cXml ok;
    EXPECT_GT(ok.Load(fine.c_str()), 0);
}

TEST(cXmlTree, RemovingAndDeletingChildrenClosesTheGap) {
    cXml root("R");
    root.AddSubQuote("A", 1);
    root.AddSubQuote("B", 2);
    root.AddSubQuote("C", 3);
    // RemoveSubQuote detaches the child and hands it to the caller, who releases it with
    // cXml::Delete. DelSubQuote below does both steps. After B is removed and then index 0
    // deleted, C has moved from index 2 to 0, and an index past the end gives null.
    cXml* taken = root.RemoveSubQuote(1);
    ASSERT_NE(taken, nullptr);
    EXPECT_STREQ(taken->Get_string(), "2");
    cXml::Delete(taken);
    root.DelSubQuote(0);
    ASSERT_EQ(root.GetNSubQuotes(), 1);
    EXPECT_STREQ(root.GetSubQuote(0)->GetQuoteName(), "C");
    EXPECT_EQ(root.GetSubQuote(1), nullptr);
    EXPECT_EQ(root.RemoveSubQuote(5), nullptr);
    root.AddAtribute("k", "v");
    EXPECT_STREQ(root.GetAttributeStr("k"), "v");
    EXPECT_EQ(Print(root).find("v"), std::string::npos);  // attributes are never printed
}

class cXmlFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string pattern = MakeTempFolder("cxml_test_");
        // An empty name means that no folder could be made. The fatal assertion then keeps the
        // test body from running, and m_Dir stays empty.
        ASSERT_FALSE(pattern.empty());
        m_Dir = pattern;
    }
    void TearDown() override { std::system(("rm -rf " + m_Dir).c_str()); }
    std::string m_Dir;
};

TEST_F(cXmlFiles, WriteThenReadGivesTheSameTree) {
    cXml root("Settings");
    root.AddSubQuote("Width", 800);
    const std::string path = m_Dir + "/s.xml";
    ASSERT_TRUE(root.WriteToFile(path.c_str()));
    EXPECT_EQ(ReadAll(path), "<Settings>\n <Width>800</Width>\n</Settings>\n");
    cXml back;
    ASSERT_TRUE(back.ReadFromFile(path.c_str()));
    EXPECT_STREQ(back.GetSubQuote("Width")->Get_string(), "800");
}

TEST_F(cXmlFiles, MissingOrBrokenFilesFailWithAMessageAndAFailedWriteKeepsTheOldFile) {
    testing_classes::LogCatcher log;
    cXml xml;
    const std::string missing = m_Dir + "/none.xml";
    EXPECT_FALSE(xml.ReadFromFile(missing.c_str()));
    EXPECT_TRUE(log.Contains(("Can't load file \"" + missing + "\"").c_str()));

    const std::string broken = m_Dir + "/broken.xml";
    { std::ofstream(broken) << "<A><B></A>"; }
    // The closing tag of A arrives while B is still open, so the load fails and the file is
    // reported as damaged.
    EXPECT_FALSE(xml.ReadFromFile(broken.c_str()));
    EXPECT_TRUE(log.Contains(("Damaged or empty xml file \"" + broken + "\"").c_str()));

    // The temporary file cannot be made where a folder of that name stands.
    const std::string kept = m_Dir + "/kept.xml";
    { std::ofstream(kept) << "old"; }
    ASSERT_EQ(mkdir((kept + ".tmp").c_str(), 0755), 0);
    cXml fresh("New");
    // WriteToFile writes to the name with ".tmp" added before it replaces the target. The failure
    // thus comes before kept.xml is touched, and its old content survives.
    EXPECT_FALSE(fresh.WriteToFile(kept.c_str()));
    EXPECT_EQ(ReadAll(kept), "old");
    EXPECT_TRUE(log.Contains("Can't save file"));
}

}  // namespace
