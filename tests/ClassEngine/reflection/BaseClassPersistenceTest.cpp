// The XML form of reflected objects: the text each member type writes and reads, whole objects
// and lists, the short form, and files.
#include "ReflectedFixtures.h"

#include "ClassEngine/reflection/_WinFont.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace reflection_test;

namespace {

class K : public BaseClass {
public:
    int a = 5;
    bool b = true;
    _str c{"x y"};
    REFLECTED_CLASS(K) {
        REG_MEMBER(_int, a);
        REG_MEMBER(_bool, b);
        REG_MEMBER(_str, c);
    }
};

// One member of every numeric type, and one the file must not hold.
class Values : public BaseClass {
public:
    int i = 0;
    unsigned dw = 0;
    unsigned color = 0;
    float f = 0;
    bool flag = false;
    unsigned char byte = 0;
    signed char ch = 0;
    short sh = 0;
    unsigned short word = 0;
    int hidden = 0;
    int font = 0;
    REFLECTED_CLASS(Values) {
        REG_MEMBER(_int, i);
        REG_MEMBER(_DWORD, dw);
        REG_MEMBER(_color, color);
        REG_MEMBER(_float, f);
        REG_MEMBER(_bool, flag);
        REG_MEMBER(_BYTE, byte);
        REG_MEMBER(_char, ch);
        REG_MEMBER(_short, sh);
        REG_MEMBER(_WORD, word);
        // Holds for the next registration alone: hidden stays out of the file, while font after it
        // gets its element.
        NoSaveMode = true;
        REG_MEMBER(_int, hidden);
        REG_MEMBER(_WinFont, font);
    }
};

class ItemA : public BaseClass {
public:
    int n = 0;
    REFLECTED_CLASS(ItemA) { REG_MEMBER(_int, n); }
};
class ItemB : public ItemA {
public:
    _str label;
    REFLECTED_CLASS(ItemB) {
        REG_PARENT(ItemA);
        REG_MEMBER(_str, label);
    }
};

class Holder : public BaseClass {
public:
    _str title;
    ClassArray<ItemA> items;
    ClassPtr<ItemA> single;
    Pt3D origin;
    REFLECTED_CLASS(Holder) {
        REG_MEMBER(_str, title);
        REG_AUTO(items);
        REG_AUTO(single);
        REG_AUTO(origin);
    }
};

// Index members over one shared enumerator "LEVEL": Low 0, High 1, None -1.
class Levels : public BaseClass {
public:
    unsigned level = 0;
    unsigned char small = 0;
    unsigned learned = 0;
    REFLECTED_CLASS(Levels) {
        REG_ENUM(_index, level, "LEVEL");
        // Uses the same entries as level but is stored in one byte, and a failed read ends
        // differently: level falls to 0, small keeps its old value.
        REG_ENUM(_byte_index, small, "LEVEL");
        REG_ENUM(_accamulator, learned, "LEARNED");
    }
};

// A member reached through getter and setter only.
class Sized : public BaseClass {
public:
    int stored = 0;
    // Counts setter calls, so the tests can tell a load through SetSize from a direct write to
    // stored.
    int setterCalls = 0;
    int GetSize() const { return stored; }
    void SetSize(int value) {
        stored = value;
        ++setterCalls;
    }
    REFLECTED_CLASS(Sized) { REG_INT_PROPERTY(_int, "Size", &Sized::GetSize, &Sized::SetSize); }
};

// Returns a copy of the text, since the DString that holds it ends with the function.
std::string Printed(BaseClass& object) {
    xmlQuote element;
    object.Save(element, &object, nullptr);
    DString text;
    element.GetXMLSource(&text, 0);
    return text.GetText();
}

// Parses `text` and loads it into `object`; the pager's collected reports come back.
std::string LoadText(BaseClass& object, const char* text) {
    xmlQuote element;
    // A result above 0 means that the text was parsed. EXPECT is used because ASSERT cannot stand
    // in a function that returns a value.
    EXPECT_GT(element.Load(text), 0) << text;
    ErrorPager pager(true);
    EngineMessages quiet;
    object.Load(element, &object, &pager, nullptr);
    return pager.GetText().GetText();
}

// Loads itself from the file its SourceFile names when LoadingRules is set.
class Preset : public BaseClass {
public:
    _str SourceFile;
    bool LoadingRules = false;
    int amount = 0;
    REFLECTED_CLASS(Preset) {
        REG_MEMBER(_str, SourceFile);
        REG_MEMBER(_bool, LoadingRules);
        REG_MEMBER(_int, amount);
    }
};

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string pattern = MakeTempFolder("persist");
        ASSERT_FALSE(pattern.empty());
        // Set only after the check, so after a failed setup folder is empty and the command in
        // TearDown, which still runs, names no path.
        folder = pattern;
    }
    void TearDown() override { std::system(("rm -rf " + folder).c_str()); }
    std::string Path(const char* name) const { return folder + "/" + name; }
    static std::string FileText(const std::string& path) {
        DString text;
        text.ReadFromFile(path.c_str());
        return text.GetText();
    }
    std::string folder;
};

TEST(XmlPersistence, AnObjectWritesOneLinePerMemberUnderItsClassName) {
    K object;
    EXPECT_EQ(Printed(object), "<K>\n <a>5</a>\n <b>true</b>\n <c>x y</c>\n</K>\n");
}

TEST(XmlPersistence, ValueMembersWriteTheirTextForms) {
    Values v;
    // The unsigned dw and color are written as eight upper-case hex digits, so 255 becomes
    // 000000FF; the other whole numbers are decimal. ch is written as the number -1 and not as a
    // character, the float gets six decimals, hidden is missing and font is an empty element.
    v.i = -7;
    v.dw = 255;
    v.color = 0xFF808080;
    v.f = 0.5f;
    v.byte = 200;
    v.ch = -1;
    v.sh = -300;
    v.word = 65535;
    v.hidden = 9;
    EXPECT_EQ(Printed(v),
              "<Values>\n <i>-7</i>\n <dw>000000FF</dw>\n <color>FF808080</color>\n"
              " <f>0.500000</f>\n <flag>false</flag>\n <byte>200</byte>\n <ch>-1</ch>\n"
              " <sh>-300</sh>\n <word>65535</word>\n <font></font>\n</Values>\n");
}

TEST(XmlPersistence, ValueMembersReadTheirTextsAndReportWhatTheyCannot) {
    struct Case {
        const char* member;
        const char* text;
        long long expected;  // the member's value afterwards (floats times 1000)
        bool reported;
    };
    // Reading takes the leading part that fits: "12abc" is 12 and "truest" is true. Narrow types
    // wrap without a report: 300 - 256 = 44 for the byte, 70000 - 65536 = 4464 for the short, and
    // -1 becomes 65535 in the word. The flag ignores case and leading blanks, and reads "1" as
    // false without a report.
    const Case cases[] = {
        {"i", "12abc", 12, false},   {"i", "abc", 0, true},       {"i", "", 0, true},
        {"dw", "FF", 255, false},    {"dw", "0x1A", 26, false},   {"dw", "zz", 0, true},
        {"color", "ff00ff00", 0xFF00FF00LL, false},
        {"f", "2.25", 2250, false},  {"f", "x", 0, true},
        {"flag", "  TRUE", 1, false}, {"flag", "truest", 1, false}, {"flag", "1", 0, false},
        {"byte", "300", 44, false},  {"byte", "q", 77, true},
        {"ch", "-2", -2, false},     {"ch", "q", 77, true},
        {"sh", "70000", 4464, false}, {"sh", "abc", 77, true},
        {"word", "-1", 65535, false}, {"word", "q", 77, true},
    };
    for (const Case& c : cases) {
        Values v;
        // A failed narrow read keeps the old value; wide reads start from 0.
        v.i = v.dw = v.color = 77;
        v.f = 77;
        // Starts as true, so that reading "1" as false shows up as a change.
        v.flag = true;
        v.byte = 77;
        v.ch = 77;
        v.sh = 77;
        v.word = 77;
        const std::string xml = std::string("<Values><") + c.member + ">" + c.text + "</" +
                                c.member + "></Values>";
        const std::string reports = LoadText(v, xml.c_str());
        long long value = 0;
        const std::string m = c.member;
        if (m == "i") value = v.i;
        if (m == "dw") value = v.dw;
        if (m == "color") value = v.color;
        if (m == "f") value = static_cast<long long>(v.f * 1000);
        if (m == "flag") value = v.flag;
        if (m == "byte") value = v.byte;
        if (m == "ch") value = v.ch;
        if (m == "sh") value = v.sh;
        if (m == "word") value = v.word;
        EXPECT_EQ(value, c.expected) << m << " <- \"" << c.text << "\"";
        EXPECT_EQ(!reports.empty(), c.reported) << m << " <- \"" << c.text << "\": " << reports;
    }
}

TEST(XmlPersistence, ReportsNameTheTextTheyCouldNotRead) {
    Values v;
    EXPECT_NE(LoadText(v, "<Values><i>abc</i></Values>").find("unable to read DWORD from XML: abc"),
              std::string::npos);
    EXPECT_NE(LoadText(v, "<Values><f>x</f></Values>").find("unable to read float from XML: x"),
              std::string::npos);
    EXPECT_NE(LoadText(v, "<Values><sh>x</sh></Values>").find("unable to read short"),
              std::string::npos);
}

TEST(XmlPersistence, UnknownMembersAreReportedAndSkippedAndMissingOnesKeepTheirValues) {
    K object;
    // Values other than the defaults 5 and true: a load that reset the object first would bring
    // those back.
    object.a = 1;
    object.b = false;
    const std::string reports = LoadText(object, "<K><gone>3</gone><c>new</c></K>");
    EXPECT_NE(reports.find("Unknown identifier gone of class K."), std::string::npos);
    EXPECT_EQ(object.a, 1);
    EXPECT_FALSE(object.b);
    EXPECT_STREQ(object.c.GetText(), "new");
}

TEST(XmlPersistence, TextsKeepTheirBlanksWhenWrittenAndAreTrimmedWhenRead) {
    K object;
    // The outer blanks are lost on the way back while the one inside stays, so a text with blanks
    // at its ends does not survive a round trip.
    object.c.Assign(" a b ");
    const std::string text = Printed(object);
    EXPECT_NE(text.find("<c> a b </c>"), std::string::npos);
    K back;
    LoadText(back, text.c_str());
    EXPECT_STREQ(back.c.GetText(), "a b");
}

TEST(XmlPersistence, NestedListsAndHoldersRoundTripByClassName) {
    // The loader makes list items from their tag names, so both classes must be registered before
    // the text is read.
    Registered<ItemA>();
    Registered<ItemB>();
    Holder source;
    source.title.Assign("t");
    ItemA* a = new ItemA;
    a->n = 1;
    ItemB* b = new ItemB;
    b->n = 2;
    b->label.Assign("bee");
    source.items.Add(a);
    source.items.Add(b);
    // A null slot is written as a NULL element but creates nothing when read, so three slots come
    // back as two items.
    source.items.Add(nullptr);
    source.single.ptr = new ItemB;
    source.single.ptr->SetParent(&source.single);
    source.origin.x = 1.5f;
    EXPECT_EQ(Printed(source),
              "<Holder>\n <title>t</title>\n <items>\n  <ItemA>\n   <n>1</n>\n  </ItemA>\n"
              "  <ItemB>\n   <n>2</n>\n   <label>bee</label>\n  </ItemB>\n  <NULL>NULL</NULL>\n"
              " </items>\n <single>\n  <ItemB>\n   <n>0</n>\n   <label></label>\n  </ItemB>\n"
              " </single>\n <origin>\n  <x>1.500000</x>\n  <y>0.000000</y>\n  <z>0.000000</z>\n"
              " </origin>\n</Holder>\n");

    const std::string text = Printed(source);
    Holder back;
    const std::string reports = LoadText(back, text.c_str());
    ASSERT_EQ(back.items.NValues, 2) << reports;
    EXPECT_STREQ(back.items[0]->GetClassName(), "ItemA");
    ItemB* loaded = dynamic_cast<ItemB*>(back.items[1]);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->n, 2);
    EXPECT_STREQ(loaded->label.GetText(), "bee");
    EXPECT_EQ(loaded->GetParent(), &back.items);
    ASSERT_NE(dynamic_cast<ItemB*>(back.single.ptr), nullptr);
    EXPECT_FLOAT_EQ(back.origin.x, 1.5f);

    // Loading does not reset: the list items are appended to those already there.
    LoadText(back, text.c_str());
    EXPECT_EQ(back.items.NValues, 4);
}

TEST(XmlPersistence, AListItemOfAnUnknownClassIsReportedAndSkipped) {
    Registered<ItemA>();
    Holder back;
    const std::string reports =
        LoadText(back, "<Holder><items><Nope><n>1</n></Nope><ItemA><n>4</n></ItemA></items></Holder>");
    // The report names the list as the class, since the unknown tag stands directly in the list.
    // The item's content is skipped with it, and the next item still loads.
    EXPECT_NE(reports.find("Unknown identifier Nope of class ClassArray.ItemA"), std::string::npos);
    ASSERT_EQ(back.items.NValues, 1);
    EXPECT_EQ(back.items[0]->n, 4);
}

TEST(XmlPersistence, AnIndexMemberWritesAndReadsEntryNames) {
    // Enumerators are shared by name, so the entries added here are the ones that the members
    // registered with "LEVEL" use.
    Enumerator* level = ENUM.Get("LEVEL");
    level->Add("Low", 0);
    level->Add("High", 1);
    level->Add("None", 0xFFFFFFFF);
    struct Case {
        unsigned value;
        const char* written;
    };
    // 7 is no entry's value and is written as empty text; 0xFFFFFFFF is written as None because an
    // entry has it.
    for (const Case& c : {Case{1, "High"}, Case{7, ""}, Case{0xFFFFFFFF, "None"}}) {
        Levels object;
        object.level = c.value;
        EXPECT_NE(Printed(object).find(std::string("<level>") + c.written + "</level>"),
                  std::string::npos)
            << c.value;
    }
    struct Read {
        const char* text;
        unsigned level;  // the _index member afterwards
        unsigned small;  // the _byte_index member, 9 before
        bool reported;
    };
    // "None" is a listed name, yet its value 0xFFFFFFFF reads like a name not found: level goes
    // from 5 to 0, small keeps 9, and there is a report, just as for "Medium". So None can be
    // written but does not come back.
    const Read reads[] = {{"High", 1, 1, false}, {"Medium", 0, 9, true}, {"None", 0, 9, true}};
    for (const Read& r : reads) {
        Levels object;
        object.level = 5;
        object.small = 9;
        // The outer tag is L and not the class name; the load goes by the member tags inside.
        const std::string xml = std::string("<L><level>") + r.text + "</level><small>" + r.text +
                                "</small></L>";
        const std::string reports = LoadText(object, xml.c_str());
        EXPECT_EQ(object.level, r.level) << r.text;
        EXPECT_EQ(object.small, r.small) << r.text;
        EXPECT_EQ(reports.find(std::string("identifier \"") + r.text +
                               "\" not found in list \"LEVEL\" for variable \"small\"") !=
                      std::string::npos,
                  r.reported)
            << reports;
    }
}

TEST(XmlPersistence, AnAccumulatingIndexLearnsNamesInOrderOfFirstAppearance) {
    Enumerator* learned = ENUM.Get("LEARNED");
    // The enumerator is shared and outlives the test, and names left in it would shift the numbers
    // expected here.
    learned->Clear();
    std::vector<unsigned> values;
    for (const char* name : {"X", "Y", "X"}) {
        // Each object is new, so the numbering is remembered in the enumerator: X becomes 0, Y
        // becomes 1, and the second X finds 0 again.
        Levels object;
        LoadText(object, (std::string("<L><learned>") + name + "</learned></L>").c_str());
        values.push_back(object.learned);
    }
    EXPECT_EQ(values, (std::vector<unsigned>{0, 1, 0}));
    EXPECT_EQ(learned->GetStaticAmount(), 2);
    EXPECT_EQ(learned->FindVal("Y"), 1u);

    Levels object;
    // An empty text is not learned as a name; it is reported and the old 4 stays.
    object.learned = 4;
    EXPECT_NE(LoadText(object, "<L><learned></learned></L>").find("xml node is empty for variable learned"),
              std::string::npos);
    EXPECT_EQ(object.learned, 4u);
}

TEST(XmlPersistence, IndexMembersWithoutAnEnumeratorAreReported) {
    // A bare descriptor has no enumerator, unlike those registered with REG_ENUM. Without one
    // there is no way to turn a name into a number or back: the load fails and leaves 3, and the
    // save writes an empty text.
    _index descriptor;
    unsigned value = 3;
    xmlQuote element("mode");
    element.Assign_string("High");
    ErrorPager pager(true);
    EngineMessages quiet;
    EXPECT_FALSE(descriptor.Load(element, &value, &pager, nullptr));
    EXPECT_EQ(value, 3u);
    EXPECT_NE(std::string(pager.GetText().GetText())
                  .find("Enumerator not assigned for type \"_index\" for variable mode"),
              std::string::npos);
    xmlQuote written("mode");
    descriptor.Save(written, &value, nullptr);
    EXPECT_STREQ(written.Get_string(), "");
}

TEST(XmlPersistence, APropertyIsHandedToItsSetterAfterLoading) {
    Sized object;
    LoadText(object, "<Sized><Size>42</Size></Sized>");
    // stored is not registered itself, so 42 can reach it through SetSize alone.
    EXPECT_EQ(object.stored, 42);
    EXPECT_EQ(object.setterCalls, 1);
    object.stored = 8;
    EXPECT_EQ(Printed(object), "<Sized>\n <Size>8</Size>\n</Sized>\n");
}

TEST(XmlPersistence, ShortFormDropsLeafMembersEqualToTheDefault) {
    Holder object;
    object.title.Assign("changed");
    object.origin.y = 2;
    // A static flag that applies to saves while it is on, so it is switched off right after this
    // one; left on, it would change the texts that other tests compare.
    BaseClass::SaveInShortForm = true;
    xmlQuote element;
    object.Save(element, &object, nullptr);
    BaseClass::SaveInShortForm = false;
    DString text;
    element.GetXMLSource(&text, 0);
    // The nested point drops its own defaulted leaves; what is left empty drops out too.
    EXPECT_STREQ(text.GetText(),
                 "<Holder>\n <title>changed</title>\n <origin>\n  <y>2.000000</y>\n </origin>\n"
                 "</Holder>\n");
    Holder back;
    // x was left out as a default, so loading does not touch it and 4 remains. A short text gives
    // back the saved object just when it is loaded into one that still has its defaults.
    back.origin.x = 4;
    LoadText(back, text.GetText());
    EXPECT_FLOAT_EQ(back.origin.x, 4.0f);
    EXPECT_FLOAT_EQ(back.origin.y, 2.0f);
}

TEST(XmlPersistence, FieldsAreReadAsTextsAndNumbers) {
    K object;
    object.a = 31;
    EXPECT_STREQ(object.GetStringField("a"), "31");
    EXPECT_STREQ(object.GetStringField("c"), "x y");
    EXPECT_STREQ(object.GetStringField("nothing"), "");
    EXPECT_EQ(object.GetIntField("a", -1), 31);
    // The fallback -1 is returned because "x y" is no number.
    EXPECT_EQ(object.GetIntField("c", -1), -1);
    EXPECT_FLOAT_EQ(object.GetFloatField("a", 0.0f), 31.0f);
    _int descriptor;
    EXPECT_STREQ(descriptor.GetStringField("a"), "");
}

TEST(XmlPersistence, ElementsAreLoadedOneByOneThroughTheSetters) {
    Sized object;
    // Positional access does not register a class's members; counting them does.
    ASSERT_GT(object.GetAmountOfElements(), 0);
    xmlQuote element("Size");
    element.Assign_string("17");
    EXPECT_TRUE(object.LoadMember(element, &object, 0, nullptr, nullptr));
    EXPECT_EQ(object.stored, 17);
    int value = 23;
    // Takes the address of a raw value in place of an element. Both loads end in the setter, which
    // is why the count below is 2.
    EXPECT_TRUE(object.LoadMemberDirect(&value, nullptr, 0));
    EXPECT_EQ(object.stored, 23);
    EXPECT_EQ(object.setterCalls, 2);

    K k;
    ASSERT_GT(k.GetAmountOfElements(), 0);
    // The info is bound to k and its member c, so saving and loading through it need no further
    // object.
    OneClassMemberInfo info = k.GetElementInfo("c", &k);
    xmlQuote saved("c");
    info.Save(&saved);
    EXPECT_STREQ(saved.Get_string(), "x y");
    saved.Assign_string("loaded");
    info.Load(&saved);
    EXPECT_STREQ(k.c.GetText(), "loaded");
}

TEST(XmlPersistence, FontMembersAreNeitherWrittenNorReadNorCopied) {
    _WinFont font;
    EXPECT_STREQ(font.GetClassName(), "_WinFont");
    EXPECT_FALSE(font.CheckDirectCasting());
    // The name decides: "unsigned int" is accepted even at 2 bytes and "float" is refused at 4.
    EXPECT_TRUE(font.CheckCompartabilityWith("unsigned int", 2));
    EXPECT_FALSE(font.CheckCompartabilityWith("float", 4));
    int a = 3, b = 4;
    // Copy, reset and load all leave the two ints alone. Copy and load still return true, so a
    // caller sees no error for a font member.
    EXPECT_TRUE(font.FullCopy(&a, nullptr, &font, &b, nullptr, nullptr));
    font.reset_class(&a);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    xmlQuote element("font");
    element.Assign_string("Arial");
    EXPECT_TRUE(font.Load(element, &a, nullptr, nullptr));
    EXPECT_EQ(a, 3);
}

TEST_F(TempFolder, WriteToFileAndReadFromFileRoundTrip) {
    K object;
    object.a = 64;
    const std::string path = Path("k.xml");
    EXPECT_TRUE(object.WriteToFile(path.c_str()));
    EXPECT_EQ(FileText(path), "<K>\n <a>64</a>\n <b>true</b>\n <c>x y</c>\n</K>\n");
    EXPECT_EQ(BaseClass::CurrentSaveFile, nullptr);
    K back;
    // Zeroed before each read, so that 64 can come from the file alone.
    back.a = 0;
    EXPECT_TRUE(back.ReadFromFile(path.c_str()));
    EXPECT_EQ(back.a, 64);
    back.a = 0;
    EXPECT_TRUE(back.SafeReadFromFile(path.c_str()));
    EXPECT_EQ(back.a, 64);
}

TEST_F(TempFolder, MissingAndDamagedFilesChangeNothing) {
    K object;
    object.a = 9;
    EXPECT_FALSE(object.ReadFromFile(Path("missing.xml").c_str()));
    const std::string damaged = Path("damaged.xml");
    {
        std::FILE* file = std::fopen(damaged.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        // Cut off inside the last closing tag, after a complete element for a. That a stays 9
        // shows that a damaged text is refused as a whole, before members are set.
        std::fputs("<K><a>1</a><b>false</b", file);
        std::fclose(file);
    }
    EngineMessages quiet;
    EXPECT_FALSE(object.ReadFromFile(damaged.c_str()));
    EXPECT_EQ(object.a, 9);
    EXPECT_TRUE(object.b);
}

TEST_F(TempFolder, AFailedWriteIsReportedAndKeepsTheOldFile) {
    K object;
    const std::string path = Path("kept.xml");
    // Leaves a file with the default 5, to compare with after the failed write of 1000.
    ASSERT_TRUE(object.WriteToFile(path.c_str()));
    // A folder the writer cannot create its temporary file in.
    ASSERT_EQ(chmod(folder.c_str(), 0500), 0);
    object.a = 1000;
    const bool written = object.WriteToFile(path.c_str());
    // Given back before the checks, since TearDown could not empty the folder without write
    // permission.
    chmod(folder.c_str(), 0700);
    // The superuser is not bound by permission bits, so there the write may succeed and its result
    // is not checked.
    if (geteuid() != 0) {
        EXPECT_FALSE(written);
        EXPECT_NE(FileText(path).find("<a>5</a>"), std::string::npos);
    }
    // The folders on the way are missing and the write does not create them.
    EXPECT_FALSE(object.WriteToFile(Path("no/such/folder/k.xml").c_str()));
    // A target that cannot be replaced (a folder) fails even for the superuser.
    const std::string occupied = Path("occupied.xml");
    ASSERT_EQ(mkdir(occupied.c_str(), 0700), 0);
    EXPECT_FALSE(object.WriteToFile(occupied.c_str()));
    struct stat info;
    ASSERT_EQ(stat(occupied.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST_F(TempFolder, ThePostLoadHookReadsTheSourceFileWhenTheRulesAskForIt) {
    Preset stored;
    stored.amount = 33;
    const std::string path = Path("preset.xml");
    ASSERT_TRUE(stored.WriteToFile(path.c_str()));
    for (bool rules : {false, true}) {
        Preset preset;
        preset.SourceFile.Assign(path.c_str());
        preset.LoadingRules = rules;
        // 1 differs from the stored 33, so the value tells whether the file was read: it is when
        // LoadingRules is true, and otherwise not, even though the path is set.
        preset.amount = 1;
        preset.LoadPostProcess(&preset, nullptr);
        EXPECT_EQ(preset.amount, rules ? 33 : 1);
    }
    Preset missing;
    missing.SourceFile.Assign(Path("none.xml").c_str());
    missing.LoadingRules = true;
    missing.amount = 2;
    // A file that cannot be read leaves amount and LoadingRules as they were, so the rule still
    // stands for a later call.
    missing.LoadPostProcess(&missing, nullptr);
    EXPECT_EQ(missing.amount, 2);
    EXPECT_TRUE(missing.LoadingRules);
}

TEST(XmlPersistence, DescriptorsAreNoObjectsToWriteOrRead) {
    _int descriptor;
    // A descriptor holds no object data, so there is nothing to write and the call is refused.
    EXPECT_FALSE(descriptor.WriteToFile("/tmp/h12-never-written.xml"));
    EXPECT_FALSE(descriptor.ReadFromFile("/tmp/h12-never-written.xml"));
}

} // namespace
