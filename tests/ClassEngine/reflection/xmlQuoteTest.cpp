/*
 * Exercises the XML element class as printer, parser, tree and file reader, together with the
 * error pager that quotes elements in its messages. Printing and parsing are checked against each
 * other: a printed tree must parse back to the same text, with all but the final newline consumed.
 * Failures can be examined because the fixture sends message boxes to g_boxes and log lines to
 * g_log, both emptied before each test. The file fixture adds a temporary directory on top of
 * these hooks.
 */
#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/core/CoreHooks.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Box {
    std::string text;
    std::string caption;
};

// Kept outside the fixture so that the hook lambdas, which capture nothing, can write to them.
std::vector<Box> g_boxes;
std::vector<std::string> g_log;

// Records message boxes and log lines instead of showing or printing them.
class XmlTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_boxes.clear();
        g_log.clear();
        comms::cCoreHooks::MessageBox = [](const char* text, const char* caption, int) {
            g_boxes.push_back({text, caption});
            return 1;
        };
        comms::cCoreHooks::Log = [](const char* text) { g_log.emplace_back(text); };
    }
    void TearDown() override {
        comms::cCoreHooks::MessageBox = nullptr;
        comms::cCoreHooks::Log = nullptr;
    }
    // GetXMLSource appends to its target, so each print starts from a fresh string. The depth is
    // the number of leading spaces.
    static std::string Print(const xmlQuote& element, int depth = 0) {
        DString out;
        element.GetXMLSource(&out, depth);
        return out.GetText();
    }
};

TEST_F(XmlTest, PrintsTheDialectByteForByte) {
    xmlQuote empty("Name");
    // An element without sub-elements stays on one line, even when it is empty.
    EXPECT_EQ(Print(empty), "<Name></Name>\n");

    xmlQuote size("Size");
    size.Assign_int(12);
    EXPECT_EQ(Print(size, 1), " <Size>12</Size>\n");

    xmlQuote root("Root");
    root.Assign_string("root text");
    root.AddSubQuote("A", 1);
    root.AddSubQuote("B", "");
    xmlQuote* nested = xmlQuote::NewSubQuote("C");
    ASSERT_NE(nested, nullptr);
    nested->AddSubQuote("D", "x>y");
    // The root takes over the nested element here, so the test does not delete it.
    ASSERT_TRUE(root.AddSubQuote(nested));
    // With sub-elements present, the element's own text comes first on a line of its own, and each
    // level is indented by one more space.
    EXPECT_EQ(Print(root),
              "<Root>\n"
              " root text\n"
              " <A>1</A>\n"
              " <B></B>\n"
              " <C>\n"
              "  <D>x&gty</D>\n"
              " </C>\n"
              "</Root>\n");

    DString appended("prefix\n");
    empty.GetXMLSource(&appended, 2);
    EXPECT_STREQ(appended.GetText(), "prefix\n  <Name></Name>\n");
}

TEST_F(XmlTest, EscapesOnlyAngleBracketsWithoutSemicolons) {
    // The ampersand is not escaped, so "x&ly" is printed as it stands and must not be taken for an
    // escape when read back.
    struct Case { const char* text; const char* printed; } cases[] = {
        {"a<b", "<T>a&ltb</T>\n"}, {"x&ly", "<T>x&ly</T>\n"}, {"<>&", "<T>&lt&gt&</T>\n"}};
    for (const Case& c : cases) {
        xmlQuote element("T");
        element.Assign_string(c.text);
        const std::string printed = Print(element);
        EXPECT_EQ(printed, c.printed) << c.text;
        xmlQuote back;
        // Load returns the number of characters up to the end of the closing tag; the printed
        // newline after it is not counted.
        EXPECT_EQ(back.Load(printed.c_str()), static_cast<int>(printed.size()) - 1) << c.text;
        EXPECT_STREQ(back.Get_string(), c.text);
    }
    // Escapes of other writers are not ours: their semicolon stays.
    xmlQuote foreign;
    ASSERT_GT(foreign.Load("<T>a&lt;b</T>"), 0);
    EXPECT_STREQ(foreign.Get_string(), "a<;b");
}

TEST_F(XmlTest, TreeSurvivesPrintAndParse) {
    xmlQuote root("Options");
    for (int i = 0; i < 20; ++i) root.AddSubQuote(("Item" + std::to_string(i)).c_str(), i * 7);
    xmlQuote* group = xmlQuote::NewSubQuote("Group");
    // The double space and the angle brackets must both survive the round trip.
    group->Assign_string("inner  text <kept>");
    group->AddSubQuote("Leaf", "a b");
    root.AddSubQuote(group);
    const std::string printed = Print(root);

    xmlQuote parsed;
    ASSERT_EQ(parsed.Load(printed.c_str()), static_cast<int>(printed.size()) - 1);
    EXPECT_EQ(Print(parsed), printed);
    // Twenty items plus the group make 21, and the item at index 13 holds 13 * 7 = 91.
    ASSERT_EQ(parsed.GetNSubQuotes(), 21);
    EXPECT_EQ(parsed.GetSubQuote(13)->Get_int(), 91);
    EXPECT_STREQ(parsed.GetSubQuote("Group")->Get_string(), "inner  text <kept>");
    EXPECT_TRUE(g_boxes.empty());
}

struct ParseCase {
    const char* source;
    int consumed;  // -1 for a failure
    const char* name;
    const char* text;
    int subQuotes;
};

TEST_F(XmlTest, ParsesTheDialectAndRejectsWhatItCannotClose) {
    // Leading space counts as consumed but text after the element does not: "  <A>  7 </A>" is 13
    // characters and "tail" is left. Text is trimmed at its ends only. Text after a sub-element
    // replaces the text before it, so x gives way to y. Everything between the brackets is the
    // name, so a tag with attributes must be closed by the same words. The closing name may run on
    // after the match, which is why Rootx closes Root.
    const ParseCase cases[] = {
        {"<Name></Name>\n", 13, "Name", "", 0},
        {"  <A>  7 </A>tail", 13, "A", "7", 0},
        {"<A> a  b </A>", 13, "A", "a  b", 0},
        {"<A>x<B>1</B>y</A>", 17, "A", "y", 1},
        {"<A x='1'>v</A x='1'>", 20, "A x='1'", "v", 0},
        {"<Root>1</Rootx>", 15, "Root", "1", 0},
        {"<A x='1'>v</A>", -1, "", "", 0},
        {"<?xml version='1.0'?>\n<Root><A>1</A></Root>\n", -1, "", "", 0},
        {"no tag", -1, "", "", 0},
        {"</A>", -1, "", "", 0},
        {"<A", -1, "", "", 0},
        {"<A>text", -1, "", "", 0},
    };
    for (const ParseCase& c : cases) {
        xmlQuote element;
        EXPECT_EQ(element.Load(c.source), c.consumed) << c.source;
        // After a failure only the return value is checked; the other columns of such rows are
        // fillers.
        if (c.consumed < 0) continue;
        EXPECT_STREQ(element.GetQuoteName(), c.name) << c.source;
        EXPECT_STREQ(element.Get_string(), c.text) << c.source;
        EXPECT_EQ(element.GetNSubQuotes(), c.subQuotes) << c.source;
    }
    xmlQuote element;
    // Nothing to parse gives 0, which differs from the -1 of a failure.
    EXPECT_EQ(element.Load(""), 0);
    EXPECT_EQ(element.Load(nullptr), 0);
}

TEST_F(XmlTest, EveryLevelReportsAFailedSubElement) {
    xmlQuote root;
    const char* source = "<Root>\n <Sub>1</Sbu>\n</Root>\n";
    EXPECT_EQ(root.Load(source), -1);
    // The innermost element reports first and each enclosing one follows, so one misspelt tag
    // gives two boxes here.
    ASSERT_EQ(g_boxes.size(), 2u);
    EXPECT_EQ(g_boxes[0].caption, "XML parsing error!");
    EXPECT_EQ(g_boxes[0].text, "\n <Sub>1</Sbu>\n</Root>\n");  // what the sub-element was given
    EXPECT_EQ(g_boxes[1].text, source);

    // A text that ends inside a sub-element: no box of its own there, one from the root.
    g_boxes.clear();
    xmlQuote cut;
    EXPECT_EQ(cut.Load("<Root><Sub>1"), -1);
    EXPECT_EQ(g_boxes.size(), 1u);

    // A failure at the top level alone shows nothing.
    g_boxes.clear();
    xmlQuote plain;
    EXPECT_EQ(plain.Load("<Root>1"), -1);
    EXPECT_TRUE(g_boxes.empty());

    // The excerpt is the first 150 characters.
    g_boxes.clear();
    std::string longSource = "<R>" + std::string(300, 'x') + "</Q>";
    xmlQuote mismatch;
    // A wrong closing tag shows a box even at the top level, unlike a text that merely ends too
    // early.
    EXPECT_EQ(mismatch.Load(longSource.c_str()), -1);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, longSource.substr(0, 150));
}

TEST_F(XmlTest, DeepNestingFailsInsteadOfExhaustingTheStack) {
    // Builds all opening tags and then all closing ones, so the number of levels equals the
    // nesting depth.
    auto nested = [](int levels) {
        std::string open, close;
        for (int i = 0; i < levels; ++i) {
            open += "<a>";
            close += "</a>";
        }
        return open + close;
    };
    // The limit is inclusive: exactly kMaxDepth levels still parse. There is no newline at the
    // end, so the whole length is consumed.
    const std::string fits = nested(xmlQuote::kMaxDepth);
    xmlQuote ok;
    EXPECT_EQ(ok.Load(fits.c_str()), static_cast<int>(fits.size()));

    const std::string deep = nested(100000);
    xmlQuote tooDeep;
    EXPECT_EQ(tooDeep.Load(deep.c_str()), -1);
}

TEST_F(XmlTest, SubElementAccess) {
    xmlQuote root("Root");
    // Adding by name and value returns the new number of sub-elements.
    EXPECT_EQ(root.AddSubQuote("Size", 1), 1);
    EXPECT_EQ(root.AddSubQuote("Mode", "fast"), 2);
    EXPECT_EQ(root.AddSubQuote("Last", 3), 3);
    // Names are compared with regard to case.
    EXPECT_EQ(root.GetSubQuote("size"), nullptr);
    EXPECT_EQ(root.GetSubQuote("Size"), root.GetSubQuote(0));
    // An index equal to the count, or a negative one, gives null.
    EXPECT_EQ(root.GetSubQuote(3), nullptr);
    EXPECT_EQ(root.GetSubQuote(-1), nullptr);
    EXPECT_FALSE(root.AddSubQuote(nullptr));

    // Later sub-elements move down, so "Last" goes from index 2 to index 1.
    root.DelSubQuote(1);
    ASSERT_EQ(root.GetNSubQuotes(), 2);
    EXPECT_STREQ(root.GetSubQuote(1)->GetQuoteName(), "Last");
    // Detaches the element without destroying it; the caller owns it until it is added elsewhere.
    xmlQuote* taken = root.RemoveSubQuote(0);
    ASSERT_NE(taken, nullptr);
    EXPECT_STREQ(taken->GetQuoteName(), "Size");
    EXPECT_EQ(root.GetNSubQuotes(), 1);
    EXPECT_EQ(root.RemoveSubQuote(5), nullptr);
    xmlQuote other("Other");
    other.AddSubQuote(taken);  // ownership moves on
    EXPECT_EQ(Print(other), "<Other>\n <Size>1</Size>\n</Other>\n");

    root.ClearAll();
    EXPECT_STREQ(root.GetQuoteName(), "");
    EXPECT_EQ(root.GetNSubQuotes(), 0);
    root.SetQuoteName("Again");
    // A null name is ignored and the old one stays.
    root.SetQuoteName(nullptr);
    EXPECT_STREQ(root.GetQuoteName(), "Again");
}

TEST_F(XmlTest, NumbersReadTheWayStrtolReadsThem) {
    // Reading stops at the first character that is no digit, text without a leading number gives
    // 0, and values too large for an int end at its limits.
    struct Case { const char* text; int value; } cases[] = {
        {"", 0}, {"12", 12}, {"  -12abc", -12}, {"+5", 5}, {"abc", 0}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}};
    for (const Case& c : cases) {
        xmlQuote element;
        element.Assign_string(c.text);
        EXPECT_EQ(element.Get_int(), c.value) << c.text;
    }
    DString text("77");
    xmlQuote element;
    element.Assign_string(text);
    EXPECT_EQ(element.Get_int(), 77);
}

TEST_F(XmlTest, AttributesAreKeptButNeverPrinted) {
    xmlQuote element("E");
    element.AddAtribute("width", "640");
    element.AddAtribute("mode", "x");
    EXPECT_EQ(element.GetNAttribute(), 2);
    EXPECT_STREQ(element.GetAttributeStr(1), "x");
    EXPECT_STREQ(element.GetAttributeStr("width"), "640");
    EXPECT_EQ(element.GetAttributeStr("missing"), nullptr);
    // Index 2 is one past the last attribute, and gives null just as an unknown name does.
    EXPECT_EQ(element.GetAttributeStr(2), nullptr);
    EXPECT_EQ(element.GetAttributeInt("width"), 640);
    // The numeric form returns 0 for a missing attribute, so it cannot tell that case from a
    // stored 0.
    EXPECT_EQ(element.GetAttributeInt(7), 0);
    EXPECT_EQ(Print(element), "<E></E>\n");
}

class XmlFileTest : public XmlTest {
protected:
    void SetUp() override {
        // The base version must be called by hand, since overriding it would otherwise leave the
        // hooks unset.
        XmlTest::SetUp();
        // The process id keeps test runs going on at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("xmlquote_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        XmlTest::TearDown();
    }
    std::string Path(const char* name) const { return (dir / name).string(); }
    // Binary mode keeps newlines as they are. The temporary stream closes at the end of the
    // statement, so the file is complete before it is read.
    void Write(const char* name, const std::string& text) const { std::ofstream(Path(name), std::ios::binary) << text; }
    fs::path dir;
};

TEST_F(XmlFileTest, WritesAndReadsFiles) {
    xmlQuote root("Options");
    root.AddSubQuote("Size", 12);
    ASSERT_TRUE(root.WriteToFile(Path("options.xml").c_str()));
    std::ifstream in(Path("options.xml"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "<Options>\n <Size>12</Size>\n</Options>\n");

    xmlQuote read;
    ASSERT_TRUE(read.ReadFromFile(Path("options.xml").c_str()));
    EXPECT_EQ(read.GetSubQuote("Size")->Get_int(), 12);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(XmlFileTest, BadFilesFail) {
    xmlQuote missing;
    EXPECT_FALSE(missing.ReadFromFile(Path("missing.xml").c_str()));
    Write("empty.xml", "");
    EXPECT_FALSE(missing.ReadFromFile(Path("empty.xml").c_str()));
    EXPECT_TRUE(g_log.empty());  // missing and empty files are no error to report

    Write("declared.xml", "<?xml version='1.0'?>\n<Root>\n <A>1</A>\n</Root>\n");
    xmlQuote declared;
    // The declaration is read as an element that is never closed, so the whole file is refused and
    // its path is logged.
    EXPECT_FALSE(declared.ReadFromFile(Path("declared.xml").c_str()));
    ASSERT_EQ(g_log.size(), 1u);
    EXPECT_EQ(g_log[0], "XML Load Error! XML: " + Path("declared.xml"));

    g_boxes.clear();
    Write("misspelt.xml", "<Root>\n <Sub>1</Sbu>\n</Root>\n");
    xmlQuote misspelt;
    EXPECT_FALSE(misspelt.ReadFromFile(Path("misspelt.xml").c_str()));
    // A file gives the same two boxes as the same text parsed from memory.
    EXPECT_EQ(g_boxes.size(), 2u);
}

TEST_F(XmlTest, ErrorPagerCollectsAndShowsOnlyWhenAsked) {
    xmlQuote element("A");
    element.Assign_int(1);

    ErrorPager quiet;
    // Without the flag, xml_print drops its message altogether, while print still collects.
    quiet.xml_print(element, "Unknown identifier %s of class %s.\n", "X", "Y");
    EXPECT_EQ(quiet.GetText().GetLength(), 0);
    quiet.print("kept %d\n", 1);
    EXPECT_STREQ(quiet.GetText().GetText(), "kept 1\n");
    EXPECT_TRUE(g_boxes.empty());

    ErrorPager shown(true);
    shown.xml_print(element, "Unknown identifier %s of class %s.\n", "X", "Y");
    // The printed element brings its own newline and the pager adds another, hence the blank line
    // at the end.
    const std::string expected = "Unknown identifier X of class Y.\nXML source:\n\n<A>1</A>\n\n";
    EXPECT_STREQ(shown.GetText().GetText(), expected.c_str());
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].caption, "Class engine error");
    EXPECT_EQ(g_boxes[0].text, expected);

    xmlQuote big("Big");
    big.Assign_string(std::string(900, 'b').c_str());
    ErrorPager pager(true);
    pager.xml_print(big, "%s", std::string(2000, 'm').c_str());
    EXPECT_EQ(pager.GetText().GetLength(), 1023);  // never past the message buffer
    pager.print("%s", std::string(2000, 'p').c_str());
    // print has a smaller limit of 511 characters per call and appends to what is already
    // collected.
    EXPECT_EQ(pager.GetText().GetLength(), 1023 + 511);

    ErrorPager excerpt(true);
    excerpt.xml_print(big, "m\n");
    const std::string text = excerpt.GetText().GetText();
    // The quoted source is cut after 500 characters, the five of "<Big>" and 495 of the text, and
    // then marked with dots.
    EXPECT_EQ(text, "m\nXML source:\n\n" + ("<Big>" + std::string(495, 'b')) + "...\n");
}

TEST_F(XmlTest, PrintErrorShowsAtOnce) {
    PrintError("Undefined class found: \"%s\"\n", "Pt3D");
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, "Undefined class found: \"Pt3D\"\n");
    EXPECT_EQ(g_boxes[0].caption, "Class engine error");
    PrintError("%s", std::string(5000, 'e').c_str());
    // One message is cut to 511 characters, the same limit as in the pager's print.
    EXPECT_EQ(g_boxes[1].text.size(), 511u);
    // An identifier for which no text is found comes back unchanged.
    EXPECT_STREQ(GetTextByID("FILL_TOOL"), "FILL_TOOL");
}

} // namespace
