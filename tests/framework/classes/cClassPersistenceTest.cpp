/*
 * Checks how objects turn into XML and back, through strings, disk files, in-memory buffers and
 * single fields. Writing omits members that equal their defaults, and reading leaves members
 * absent from the text as they were, so many tests pair a default object with a changed one. List
 * items are the exception, since their mere presence carries information. Disk tests work in a
 * temporary folder created and removed around each test, and expected warnings are read from a log
 * catcher. The short-form switch is static, so its state carries over from one save to the next.
 */
#include "TestClasses.h"

#include "framework/classes/cErrorPager.h"
#include "framework/classes/cXml.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

using namespace comms;
using namespace testing_classes;

// Returns the object's written form. Besides producing text, the write leaves
// cClass::SaveInShortForm false, which the short-form test below depends on.
std::string Text(cClass& object) {
    cStr out;
    EXPECT_TRUE(object.WriteToString(&out));
    return out.ToCharPtr();
}

// A file buffer laid out as the platform's: name, bytes, read position.
struct MemoryFile {
    // Data and Count mirror Bytes and don't own anything. They go stale whenever Bytes changes
    // directly, until Sync is called.
    unsigned char* Data = nullptr;
    int Count = 0;
    // Being mutable, the position can be advanced even through a const reference to the file.
    mutable int Pos = 0;
    std::string Bytes;
    void Clear() { Bytes.clear(); Sync(); Pos = 0; }
    bool WriteBytes(const void* data, int count) {
        Bytes.append(static_cast<const char*>(data), count);
        Sync();
        return true;
    }
    // Takes the pointer again after each change, because a growing string may move its storage.
    void Sync() {
        Data = reinterpret_cast<unsigned char*>(Bytes.data());
        Count = static_cast<int>(Bytes.size());
    }
};

// Loads itself from the file it names when its rules flag is set.
class tSourced : public cClass {
public:
    cStr SourceFile;
    bool LoadingRules = false;
    int Value = 0;
    tPoint Inner;

    COMMS_CLASS(tSourced) {
        COMMS_REG_MEMBER(_cStr, SourceFile);
        COMMS_REG_MEMBER(_cBool, LoadingRules);
        COMMS_REG_MEMBER(_cInt, Value);
        // The nested point is registered as a member object, so an <Inner> element is loaded into
        // it field by field.
        cClass_RegAuto(this, &Inner, "Inner", nullptr, 0xFFFFFFFFu);
    }
};

class cClassPersistence : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestClasses();
        const std::string pattern = MakeTempFolder("cclass_test_");
        // A fatal failure here skips the test body, but TearDown still runs, with m_Dir empty.
        ASSERT_FALSE(pattern.empty());
        m_Dir = pattern;
    }
    void TearDown() override { std::system(("rm -rf " + m_Dir).c_str()); }
    std::string Path(const char* name) const { return m_Dir + "/" + name; }
    std::string m_Dir;
};

TEST_F(cClassPersistence, DefaultColorEditSavesColorAndModulatorOnly) {
    cColorEdit edit;
    cXml xml;
    // Save is called directly with the short form off, so members at their defaults are written
    // too. The four channels are still absent, as they only give access to parts of Color.
    edit.Save(xml, &edit, nullptr);
    EXPECT_STREQ(xml.GetQuoteName(), "cColorEdit");
    ASSERT_EQ(xml.GetNSubQuotes(), 2);
    EXPECT_STREQ(xml.GetSubQuote("Color")->Get_string(), "1.000 1.000 1.000 1.000");
    EXPECT_STREQ(xml.GetSubQuote("Modulator")->Get_string(), "1.000 0.000 2.000");
    for (const char* channel : {"Red", "Green", "Blue", "Alpha"}) EXPECT_EQ(xml.GetSubQuote(channel), nullptr);
    // The channel sliders edit the colour itself.
    float* red = static_cast<float*>(edit.GetElementPtr(1, &edit));
    // Element 1 resolves to the address of Color.r itself, so a write through it changes the
    // colour without any copying back.
    EXPECT_EQ(red, &edit.Color.r);
    const float* range = static_cast<const float*>(edit.GetElementExtraPtr(1));
    ASSERT_NE(range, nullptr);
    EXPECT_FLOAT_EQ(range[1], 1.0f);
}

TEST_F(cClassPersistence, ShortFormWritesAnAllDefaultObjectAsAnEmptyElement) {
    tPoint point;
    // Every member is at its default, so only the outer element remains. Below, X and Label differ
    // and are written, while N and Flag stay out; nesting indents by one space and floats carry
    // three decimals.
    EXPECT_EQ(Text(point), "<tPoint></tPoint>\n");
    point.X = 1.5f;
    point.Label = "a<b";
    EXPECT_EQ(Text(point), "<tPoint>\n <X>1.500</X>\n <Label>a&ltb</Label>\n</tPoint>\n");
    cColorEdit edit;
    EXPECT_EQ(Text(edit), "<cColorEdit></cColorEdit>\n");
}

TEST_F(cClassPersistence, ListItemsAtTheirDefaultsKeepTheirElements) {
    tScene scene;
    ASSERT_GE(scene.Points.ExpandWith("tPoint", &scene.Points), 0);
    ASSERT_GE(scene.Points.ExpandWith("tDerivedPoint", &scene.Points), 0);
    // Dropping these empty elements would lose how many items there are and of which class. They
    // therefore stay, although empty members elsewhere are removed.
    EXPECT_EQ(Text(scene),
              "<tScene>\n"
              " <Points>\n"
              "  <tPoint></tPoint>\n"
              "  <tDerivedPoint></tDerivedPoint>\n"
              " </Points>\n"
              "</tScene>\n");
    // An empty list disappears with the other defaults.
    tScene empty;
    EXPECT_EQ(Text(empty), "<tScene></tScene>\n");
}

TEST_F(cClassPersistence, RoundTripRecreatesItemsByClassNameAndKeepsValues) {
    tScene scene;
    scene.Count = 3;
    scene.Filter = 2;
    scene.Tint.Color = cColor(0.5f, 0.25f, 1, 1);
    scene.Points.ExpandWith("tPoint", &scene.Points);
    scene.Points.ExpandWith("tDerivedPoint", &scene.Points);
    scene.Points[0]->X = -2;
    static_cast<tDerivedPoint*>(scene.Points[1])->Weight = 12;
    // Hidden is given a value to prove that it isn't saved: the text lacks its name, and the
    // reloaded item has 0.
    scene.Points[1]->Hidden = 5;
    const std::string saved = Text(scene);
    // The number 2 is stored under its name, and reading has to map "Bilinear" back to 2.
    EXPECT_NE(saved.find("<Filter>Bilinear</Filter>"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Hidden"), std::string::npos);

    tScene back;
    back.Points.ExpandWith("tPoint", &back.Points);  // replaced by what the file holds
    back.Points.ExpandWith("tPoint", &back.Points);
    back.Points.ExpandWith("tPoint", &back.Points);
    ASSERT_TRUE(back.ReadFromString(cStr(saved.c_str())));
    EXPECT_EQ(back.Count, 3);
    EXPECT_EQ(back.Filter, 2);
    EXPECT_FLOAT_EQ(back.Tint.Color.g, 0.25f);
    ASSERT_EQ(back.Points.Count(), 2);
    EXPECT_FLOAT_EQ(back.Points[0]->X, -2);
    // N was at its default and so isn't in the text. The item is created anew on loading and gets
    // 7 from its own defaults.
    EXPECT_EQ(back.Points[0]->N, 7);
    auto* derived = dynamic_cast<tDerivedPoint*>(back.Points[1]);
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->Weight, 12);
    EXPECT_EQ(derived->Hidden, 0);
    EXPECT_EQ(derived->GetParent(), &back.Points);
    // Saving the loaded scene must give identical text, which also covers members without an
    // assertion of their own.
    EXPECT_EQ(Text(back), saved);
}

TEST_F(cClassPersistence, LoadingKeepsMissingMembersAndReportsUnknownOnes) {
    tPoint point;
    point.X = 9;
    point.Label = "kept";
    LogCatcher log;
    // The unknown <Bogus> sits between two known members, so Flag being set shows that loading
    // continues after the warning.
    ASSERT_TRUE(point.ReadFromString(cStr("<tPoint><N>3</N><Bogus>1</Bogus><Flag>true</Flag></tPoint>")));
    EXPECT_EQ(point.N, 3);
    EXPECT_TRUE(point.Flag);
    EXPECT_FLOAT_EQ(point.X, 9);
    EXPECT_STREQ(point.Label.ToCharPtr(), "kept");
    EXPECT_TRUE(log.Contains("Unknown identifier Bogus of class tPoint."));
    EXPECT_TRUE(log.Contains("XML source: <tPoint>"));

    // A value that does not read is reported and the rest still loads.
    ASSERT_TRUE(point.ReadFromString(cStr("<tPoint><N>x</N><X>2</X></tPoint>")));
    // Unreadable text doesn't count as a missing member: N drops to 0 instead of keeping the 3
    // loaded above, and the call still returns true.
    EXPECT_EQ(point.N, 0);
    EXPECT_FLOAT_EQ(point.X, 2);
    EXPECT_TRUE(log.Contains("unable to read dword from XML: x"));

    // An unclosed element, an empty string and a leading XML declaration each make the whole read
    // fail, unlike a bad value inside a well-formed element.
    EXPECT_FALSE(point.ReadFromString(cStr("<tPoint><N>1</N>")));
    EXPECT_FALSE(point.ReadFromString(cStr("")));
    EXPECT_FALSE(point.ReadFromString(cStr("<?xml version=\"1.0\"?><tPoint></tPoint>")));
}

TEST_F(cClassPersistence, WarningsQuoteAtMostFiveHundredCharactersOfTheElement) {
    std::string text = "<tPoint><Label>" + std::string(800, 'q') + "</Label><Bad></Bad></tPoint>";
    tPoint point;
    LogCatcher log;
    ASSERT_TRUE(point.ReadFromString(cStr(text.c_str())));
    const std::string& logged = LogCatcher::Text();
    // The 500 character limit includes the opening tags. "<tPoint><Label>" takes 15, which leaves
    // about 485 of the 800 letters, so a run of 480 before the dots must appear and a run of 600
    // must not.
    EXPECT_NE(logged.find(std::string(480, 'q') + "..."), std::string::npos);
    EXPECT_EQ(logged.find(std::string(600, 'q')), std::string::npos);
}

TEST_F(cClassPersistence, FilesRoundTripAndAFailedWriteIsReportedWithTheOldFileKept) {
    tPoint point;
    point.X = 3;
    const std::string path = Path("point.xml");
    ASSERT_TRUE(point.WriteToFile(path.c_str()));
    tPoint back;
    ASSERT_TRUE(back.ReadFromFile(path.c_str()));
    EXPECT_FLOAT_EQ(back.X, 3);
    tPoint quiet;
    ASSERT_TRUE(quiet.SafeReadFromFile(path.c_str()));
    EXPECT_FLOAT_EQ(quiet.X, 3);

    LogCatcher log;
    // A folder now occupies the name that the writer uses for its temporary file, so the write
    // fails before point.xml is touched. Reading it again gives the earlier 3, not 4.
    ASSERT_EQ(mkdir((path + ".tmp").c_str(), 0755), 0);
    point.X = 4;
    EXPECT_FALSE(point.WriteToFile(path.c_str()));
    EXPECT_TRUE(log.Contains("Can't save file"));
    ASSERT_TRUE(back.ReadFromFile(path.c_str()));
    EXPECT_FLOAT_EQ(back.X, 3);
    // Missing parent folders aren't created; the write just fails.
    EXPECT_FALSE(point.WriteToFile((m_Dir + "/no/such/folder/p.xml").c_str()));

    EXPECT_FALSE(back.ReadFromFile(Path("missing.xml").c_str()));
    EXPECT_TRUE(log.Contains("Can't load file"));
    EXPECT_FALSE(back.SafeReadFromFile(Path("missing.xml").c_str()));

    // A damaged file is named in the log and loads nothing.
    const std::string damaged = Path("damaged.xml");
    { std::ofstream(damaged) << "<tPoint><X>8</X><N>"; }
    // The stream was a temporary, so its text was flushed and the file closed at the end of that
    // statement. X stays at 3 although <X>8</X> is complete, because the document is rejected
    // before any member is assigned.
    EXPECT_FALSE(back.ReadFromFile(damaged.c_str()));
    EXPECT_FLOAT_EQ(back.X, 3);
    EXPECT_TRUE(log.Contains(("Damaged or empty xml file \"" + damaged + "\"").c_str()));

    // A member type is not a document.
    _cInt type;
    EXPECT_FALSE(type.WriteToFile(Path("type.xml").c_str()));
}

TEST_F(cClassPersistence, FileBuffersFromTheirReadPosition) {
    tPoint point;
    point.N = 11;
    MemoryFile file;
    // The old content must vanish: the comparison below would fail if the writer appended to it.
    file.Bytes = "stale";
    ASSERT_TRUE(point.WriteToFile(&file));
    EXPECT_EQ(file.Bytes, "<tPoint>\n <N>11</N>\n</tPoint>\n");
    MemoryFile prefixed;
    prefixed.Bytes = "HEAD" + file.Bytes;
    // Bytes was assigned directly, so Data and Count must be refreshed before the buffer is read.
    prefixed.Sync();
    // Skips the four bytes of "HEAD", which aren't XML. Reading has to start at Pos, not at the
    // beginning of the buffer.
    prefixed.Pos = 4;
    tPoint back;
    ASSERT_TRUE(back.ReadFromFile(prefixed));
    EXPECT_EQ(back.N, 11);
    // With the position at the end nothing is left to parse, which counts as a failure, like the
    // empty string.
    prefixed.Pos = prefixed.Count;
    EXPECT_FALSE(back.ReadFromFile(prefixed));
}

TEST_F(cClassPersistence, FieldReadersUseTheMemberTextForm) {
    tPoint point;
    point.X = 2.25f;
    point.N = 5;
    EXPECT_STREQ(point.GetStringField("X"), "2.250");
    EXPECT_FLOAT_EQ(point.GetFloatField("X", -1), 2.25f);
    EXPECT_EQ(point.GetIntField("N", -1), 5);
    // The second argument is the fallback. It comes back for a field that doesn't exist and, on
    // the next line, for Label, which gives no number here.
    EXPECT_EQ(point.GetIntField("Missing", -1), -1);
    EXPECT_EQ(point.GetIntField("Label", 8), 8);
}

TEST_F(cClassPersistence, PropertiesTakeLoadedValuesThroughTheirSetters) {
    tProps props;
    ASSERT_TRUE(props.ReadFromString(cStr("<tProps><A>4</A><B>6</B></tProps>")));
    EXPECT_EQ(props.A, 4);
    EXPECT_EQ(props.B, 6);
    // Sets counts setter calls: one for A and one for B. Storing the loaded values straight into
    // the fields would leave it at 0.
    EXPECT_EQ(props.Sets, 2);
    cXml element("A");
    element.Assign_string("10");
    // Index 0 selects A, and the value comes from the element's text. LoadMemberDirect below does
    // the same for index 1, B, but takes a pointer to a ready value.
    EXPECT_TRUE(props.LoadMember(element, &props, 0, nullptr, nullptr));
    EXPECT_EQ(props.A, 10);
    int direct = 21;
    props.LoadMemberDirect(&direct, &props, 1);
    EXPECT_EQ(props.B, 21);
}

TEST_F(cClassPersistence, SaveInShortFormDropsDefaultLeavesUntilTheNextWrite) {
    tPoint point;
    point.X = 2;
    // Save honours the flag but doesn't clear it, so it would leak into later saves. Only the
    // write inside Text resets it, which is why that call ends the test.
    cClass::SaveInShortForm = true;
    cXml xml;
    point.Save(xml, &point, nullptr);
    ASSERT_EQ(xml.GetNSubQuotes(), 1);
    EXPECT_STREQ(xml.GetSubQuote(0)->GetQuoteName(), "X");
    EXPECT_TRUE(cClass::SaveInShortForm);
    Text(point);
    EXPECT_FALSE(cClass::SaveInShortForm);
}

TEST_F(cClassPersistence, LoadPostProcessReadsTheNamedSourceFile) {
    const std::string path = Path("source.xml");
    { std::ofstream(path) << "<tSourced><Value>12</Value><Inner><X>4</X></Inner></tSourced>"; }
    tSourced sourced;
    sourced.SourceFile = path.c_str();
    sourced.LoadPostProcess(&sourced, nullptr);
    // Naming a source file isn't enough: without the LoadingRules flag the call leaves the object
    // alone.
    EXPECT_EQ(sourced.Value, 0);  // rules off: nothing is read
    sourced.LoadingRules = true;
    sourced.LoadPostProcess(&sourced, nullptr);
    EXPECT_EQ(sourced.Value, 12);
    EXPECT_FLOAT_EQ(sourced.Inner.X, 4);
    // The reset before loading clears the fields the file does not hold.
    EXPECT_TRUE(sourced.SourceFile.IsEmpty());
}

// Compares a saved tree with a tree of defaults and deletes what matches. A is "1" in both and
// goes, B is "2" against "0" and stays, and the item in L matches but is protected by KeepLeaves.
TEST(cClassShortForm, PairedDeletionKeepsDifferencesAndListLeaves) {
    cXml saved("R"), defaults("R");
    saved.AddSubQuote("A", "1");
    defaults.AddSubQuote("A", "1");
    saved.AddSubQuote("B", "2");
    defaults.AddSubQuote("B", "0");
    cXml* list = cXml::New("L");
    // Only the saved side carries the mark; the default list doesn't need it to protect the item.
    list->KeepLeaves = true;
    list->AddSubQuote("Item", "");
    saved.AddSubQuote(list);
    cXml* defaultList = cXml::New("L");
    defaultList->AddSubQuote("Item", "");
    defaults.AddSubQuote(defaultList);
    bool changed = true;
    // One pass may not finish the job, so passes repeat until one reports no change. The flag must
    // be cleared before each pass, or the loop would never end.
    while (changed) {
        changed = false;
        cClass_ShortForm(&saved, &defaults, &changed);
    }
    ASSERT_EQ(saved.GetNSubQuotes(), 2);
    EXPECT_STREQ(saved.GetSubQuote(0)->GetQuoteName(), "B");
    ASSERT_NE(saved.GetSubQuote("L"), nullptr);
    EXPECT_EQ(saved.GetSubQuote("L")->GetNSubQuotes(), 1);
}

}  // namespace
