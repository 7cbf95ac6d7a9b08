/*
 * Checks the wrappers that load, save, reset, copy and type-check single members through raw
 * pointers. Tables pair a wrapper name with a text and the expected result; each test creates the
 * wrapper by name, puts the text into a cXml element and inspects the plain memory Load wrote to.
 * Errors go through a cErrorPager, and LogCatcher shows what was logged. Index and button members
 * come last, since they also need an enum or a bound method.
 */
#include "framework/classes/cMemberTypes.h"

#include "TestClasses.h"

#include "framework/classes/cErrorPager.h"
#include "framework/classes/cXml.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace comms;
using testing_classes::LogCatcher;

// Each call creates a separate wrapper that the unique_ptr releases, unlike the shared prototype
// in the index test.
std::unique_ptr<cClass> Make(const char* name) {
    std::unique_ptr<cClass> type(cClass_NewMemberType(name));
    EXPECT_NE(type, nullptr) << name;
    return type;
}

// Only the first count values are compared, so count has to match the number of floats the wrapper
// holds.
struct FloatCase {
    const char* type;
    const char* text;
    bool ok;
    float expected[4];
    int count;
};

class FloatLoads : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatLoads, ReadsTheTextOrLeavesZeros) {
    const FloatCase& c = GetParam();
    auto type = Make(c.type);
    // Starts at 9 so that a zero afterwards proves Load wrote it; a failed load must clear the
    // values, not leave them as they were.
    float values[4] = {9, 9, 9, 9};
    cXml xml("V");
    xml.Assign_string(c.text);
    cErrorPager pager(true);
    LogCatcher log;
    EXPECT_EQ(type->Load(xml, values, &pager, nullptr), c.ok) << c.type << " '" << c.text << "'";
    for (int i = 0; i < c.count; ++i) EXPECT_FLOAT_EQ(values[i], c.expected[i]) << c.type << " " << i;
    if (!c.ok) {
        // Every failure names the element's text.
        EXPECT_TRUE(log.Contains(c.text)) << LogCatcher::Text();
    }
}

// A comma is a decimal point for the single _cFloat, so "1,5" is 1.5, but a separator for vectors,
// so "1,5 2" gives 1 and 5 and drops the 2. Surplus numbers and trailing letters are tolerated;
// too few numbers fail. "1 2 x 4" fails at the third and also discards the 1 and 2 already read.
INSTANTIATE_TEST_SUITE_P(
    Wrappers, FloatLoads,
    ::testing::Values(FloatCase{"_cFloat3", "1 2", false, {0, 0, 0}, 3},
                      FloatCase{"_cFloat3", "1 2 3 4", true, {1, 2, 3}, 3},
                      FloatCase{"_cFloat", "1,5", true, {1.5f}, 1},
                      FloatCase{"_cFloat2", "1,5 2", true, {1, 5}, 2},
                      FloatCase{"_cFloat", "abc", false, {0}, 1},
                      FloatCase{"_cFloat", " -2.5e1xyz", true, {-25}, 1},
                      FloatCase{"_cFloat4", "1 2 x 4", false, {0, 0, 0, 0}, 4},
                      FloatCase{"_cColor", "1;0.5;0.25;1", true, {1, 0.5f, 0.25f, 1}, 4},
                      FloatCase{"_cSliderRangedF", "3", false, {0, 0, 0}, 3},
                      FloatCase{"_cEditSliderF", "0.75", true, {0.75f}, 1}));

// As with FloatCase, count limits the comparison to the ints the wrapper owns.
struct IntCase {
    const char* type;
    const char* text;
    bool ok;
    int expected[3];
    int count;
};

class IntLoads : public ::testing::TestWithParam<IntCase> {};

// After a failure the values hold the wrapper's own default, 0 for most but -1 for _cBind, and not
// the 9 set here. The null pager shows that Load works without one.
TEST_P(IntLoads, ReadsTheTextOrLeavesTheStartingValue) {
    const IntCase& c = GetParam();
    auto type = Make(c.type);
    int values[3] = {9, 9, 9};
    cXml xml("V");
    xml.Assign_string(c.text);
    EXPECT_EQ(type->Load(xml, values, nullptr, nullptr), c.ok) << c.type << " '" << c.text << "'";
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(values[i], c.expected[i]) << c.type << " " << i;
}

// Integer vectors are stricter than float ones: "1 2 3" fails for two ints, while _cFloat3 accepts
// a fourth number. A run of separators counts as one, so "1,,;2" reads as 1 and 2. Too large a
// number stops at 2147483647. _cImageID reports success but stays at -1, because a stored id is
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Wrappers, IntLoads,
    ::testing::Values(IntCase{"_cVec2i", "1 2 3", false, {0, 0}, 2}, IntCase{"_cVec2i", "1,,;2", true, {1, 2}, 2},
                      IntCase{"_cVec2i", "1", false, {0, 0}, 2}, IntCase{"_cVec3i", "4 -2 7", true, {4, -2, 7}, 3},
                      IntCase{"_cSliderRangedI", "1 2", false, {0, 0, 0}, 3},
                      IntCase{"_cInt", "abc", false, {0}, 1}, IntCase{"_cInt", "12abc", true, {12}, 1},
                      IntCase{"_cInt", "99999999999", true, {2147483647}, 1},
                      IntCase{"_cBind", "abc", false, {-1}, 1}, IntCase{"_cBind", "-3", true, {-3}, 1},
                      IntCase{"_cImageID", "42", true, {-1}, 1}, IntCase{"_cSliderI", "5", true, {5}, 1}));

// Leading spaces are skipped but a tab is not, and only the start is compared, so "trueX" is true.
// Any other text in the table means false, not an error; Load still returns true.
TEST(MemberTypeLoads, BoolsAreTrueOnlyForLowerCaseTrueAfterBlanks) {
    auto type = Make("_cBool");
    const struct {
        const char* text;
        bool value;
    } cases[] = {{"true", true}, {"  true", true}, {"trueX", true}, {"TRUE", false},
                 {"True", false}, {"", false},     {"\ttrue", false}, {"1", false}};
    for (const auto& c : cases) {
        // Neither 0 nor 1, so the last check fails if Load leaves the byte alone.
        unsigned char value = 7;
        cXml xml("B");
        xml.Assign_string(c.text);
        EXPECT_TRUE(type->Load(xml, &value, nullptr, nullptr));
        EXPECT_EQ(value != 0, c.value) << "'" << c.text << "'";
        EXPECT_TRUE(value == 0 || value == 1);
    }
}

// Some wrappers report under the name of the reader they share: _cColor as "_cFloat4",
// _cSliderRangedF as "_cFloat3", _cBind as "int". Tools that search the log should look for those
// names.
TEST(MemberTypeLoads, FailureMessagesNameTheWrapper) {
    const struct {
        const char* type;
        const char* text;
        const char* message;
    } cases[] = {{"_cInt", "abc", "unable to read dword from XML: abc"},
                 {"_cFloat", "abc", "unable to read float from XML: abc"},
                 {"_cBind", "abc", "Parsing error during \"int\" read from XML: abc"},
                 {"_cColor", "1 2", "Parsing error during \"_cFloat4\" read from XML: 1 2"},
                 {"_cSliderRangedF", "1", "Parsing error during \"_cFloat3\" read from XML: 1"},
                 {"_cSliderRangedI", "1", "Parsing error during \"_cVec3i\" read from XML: 1"},
                 {"_cVec2i", "1 2 3", "Parsing error during \"_cVec2i\" read from XML: 1 2 3"}};
    for (const auto& c : cases) {
        auto type = Make(c.type);
        // Sixteen bytes, enough for the largest wrapper in the table, the four floats of _cColor.
        int data[4] = {};
        cXml xml("Field");
        xml.Assign_string(c.text);
        LogCatcher log;
        cErrorPager pager(true);
        EXPECT_FALSE(type->Load(xml, data, &pager, nullptr));
        EXPECT_TRUE(log.Contains(c.message)) << c.type << ": " << LogCatcher::Text();
        // A silent pager neither logs nor collects.
        LogCatcher quiet;
        cErrorPager silent(false);
        type->Load(xml, data, &silent, nullptr);
        // Text is static, so it can be empty here only because the second catcher started it
        // afresh after the message logged above.
        EXPECT_TRUE(LogCatcher::Text().empty());
        EXPECT_TRUE(silent.Text.IsEmpty());
    }
}

// Floats are written with three decimals, so a round trip loses precision: 1234.56789 is saved as
// "1234.568" and comes back as that.
TEST(MemberTypeSaves, TextFormsAndTheirRoundTrip) {
    float colour[4] = {1, 0.5f, 0.25f, 1};
    cXml xml("C");
    Make("_cColor")->Save(xml, colour, nullptr);
    EXPECT_STREQ(xml.Get_string(), "1.000 0.500 0.250 1.000");

    float big = 1234.56789f;
    cXml f("F");
    auto floatType = Make("_cFloat");
    floatType->Save(f, &big, nullptr);
    EXPECT_STREQ(f.Get_string(), "1234.568");
    float back = 0;
    EXPECT_TRUE(floatType->Load(f, &back, nullptr, nullptr));
    EXPECT_FLOAT_EQ(back, 1234.568f);

    int v3[3] = {4, -2, 7};
    cXml v("V");
    Make("_cVec3i")->Save(v, v3, nullptr);
    EXPECT_STREQ(v.Get_string(), "4 -2 7");

    // 5 stands for any byte other than 0 and 1; it must still be saved as "true".
    unsigned char yes = 5;
    cXml b("B");
    Make("_cBool")->Save(b, &yes, nullptr);
    EXPECT_STREQ(b.Get_string(), "true");

    // Image ids and labels are runtime values: both are saved into the same element and leave it
    // empty.
    int id = 17;
    cStr label("shown");
    cXml quiet("Q");
    Make("_cImageID")->Save(quiet, &id, nullptr);
    Make("_cLabel")->Save(quiet, &label, nullptr);
    EXPECT_STREQ(quiet.Get_string(), "");
    auto labelType = Make("_cLabel");
    // Loading a label succeeds but ignores the text, and also clears the "shown" it held before.
    quiet.Assign_string("from file");
    EXPECT_TRUE(labelType->Load(quiet, &label, nullptr, nullptr));
    EXPECT_TRUE(label.IsEmpty());
}

// The variables start with other values so that a default left unwritten shows. Ranged sliders
// default to 0, 0, 1, and bind and image ids to -1, the same values that failed loads fall back to
// for _cBind.
TEST(MemberTypeDefaults, ResetWritesEachDefault) {
    int ranged[3] = {5, 5, 5};
    Make("_cSliderRangedI")->CallCtor(ranged);
    EXPECT_EQ(ranged[0], 0);
    EXPECT_EQ(ranged[1], 0);
    EXPECT_EQ(ranged[2], 1);
    float rangedF[3] = {5, 5, 5};
    Make("_cSliderRangedF")->CallCtor(rangedF);
    EXPECT_FLOAT_EQ(rangedF[2], 1.0f);
    int bind = 3, image = 3, plain = 3;
    Make("_cBind")->CallCtor(&bind);
    Make("_cImageID")->CallCtor(&image);
    Make("_cInt")->CallCtor(&plain);
    EXPECT_EQ(bind, -1);
    EXPECT_EQ(image, -1);
    EXPECT_EQ(plain, 0);
    cStr text("x");
    Make("_cXmlFile")->CallCtor(&text);
    EXPECT_TRUE(text.IsEmpty());
}

TEST(MemberTypeCopies, CopyExactlyTheValueBytes) {
    float src[4] = {1, 2, 3, 4};
    // The fifth float is a guard: it must still be 99 after a copy of four.
    float dst[5] = {0, 0, 0, 0, 99};
    EXPECT_TRUE(Make("_cFloat4")->FullCopy(src, nullptr, nullptr, dst, nullptr, nullptr));
    EXPECT_FLOAT_EQ(dst[3], 4);
    EXPECT_FLOAT_EQ(dst[4], 99);
    // Long text covers the case where the characters are stored outside the string object.
    cStr a("long enough to leave the inline buffer"), b;
    EXPECT_TRUE(Make("_cModelFile")->FullCopy(&a, nullptr, nullptr, &b, nullptr, nullptr));
    EXPECT_EQ(b, a);
}

// The rule differs by wrapper: _cInt and _cSliderI go by size alone, _cFloat by name alone, even
// with size 99, and _cStr accepts whatever it is given. Vectors need both to match. _cColor and
// _cFloat4 hold 16 bytes each, yet _cColor refuses "cVec4" and _cFloat4 refuses "cColor".
TEST(MemberTypeChecks, CompatibleWithFollowsTypeNameAndSize) {
    const struct {
        const char* type;
        const char* typeName;
        int size;
        bool fits;
    } cases[] = {{"_cInt", "anything", 4, true},     {"_cInt", "int", 8, false},
                 {"_cFloat", "float", 99, true},     {"_cFloat", "Float", 4, false},
                 {"_cBool", "bool", 1, true},        {"_cBool", "bool", 4, false},
                 {"_cBind", "int", 4, true},         {"_cBind", "unsigned", 4, false},
                 {"_cImageID", "int", 4, true},      {"_cFloat2", "cVec2", 8, true},
                 {"_cFloat3", "cAngles", 12, true},  {"_cFloat3", "cVec3", 16, false},
                 {"_cSliderRangedF", "cVec3", 12, true}, {"_cFloat4", "cColor", 16, false},
                 {"_cColor", "cColor", 16, true},    {"_cColor", "cVec4", 16, false},
                 {"_cVec2i", "cVec.int.2", 8, true}, {"_cVec3i", "cVec.int.2", 12, false},
                 {"_cSliderRangedI", "cVec.int.3", 12, true}, {"_cStr", "whatever", 0, true},
                 {"_cSliderI", "x", 4, true},        {"_cEditSliderF", "float", 4, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(Make(c.type)->CompatibleWith(c.typeName, c.size), c.fits) << c.type << " " << c.typeName << " " << c.size;
    }
}

TEST(IndexMember, SavesNamesAndLoadsUnknownNamesAsTheFirstValue) {
    cEnum filters;
    filters.Add("Nearest");
    filters.Add("Linear");
    // The typed null pointer only selects the member type. The result is shared between callers,
    // so it is held as a raw pointer and must not be deleted.
    cClass* type = cClass_GetClassMember(static_cast<_cIndex*>(nullptr), "_cIndex");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type, cClass_GetClassMember(static_cast<_cIndex*>(nullptr), "_cIndex"));  // one shared prototype

    int value = 1;
    cXml xml("Filter");
    type->Save(xml, &value, &filters);
    EXPECT_STREQ(xml.Get_string(), "Linear");
    // 7 is beyond the two names, so an empty text is saved.
    value = 7;
    type->Save(xml, &value, &filters);
    EXPECT_STREQ(xml.Get_string(), "");

    xml.Assign_string("Linear");
    EXPECT_TRUE(type->Load(xml, &value, nullptr, &filters));
    EXPECT_EQ(value, 1);
    // An unknown name is not an error: it selects value 0, here "Nearest".
    xml.Assign_string("Bogus");
    EXPECT_TRUE(type->Load(xml, &value, nullptr, &filters));
    EXPECT_EQ(value, 0);

    LogCatcher log;
    cErrorPager pager(true);
    // Without an enum Load fails before touching the value, so 5 must survive. The message takes
    // "Filter" from the element's name.
    value = 5;
    EXPECT_FALSE(type->Load(xml, &value, &pager, nullptr));
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(log.Contains("cEnum not assigned for type \"_cIndex\" for variable Filter"));

    // An enum without names still counts as assigned, so loading succeeds and gives 0.
    cEnum empty;
    EXPECT_TRUE(type->Load(xml, &value, nullptr, &empty));
    EXPECT_EQ(value, 0);
}

// Counts its calls, so the button test can tell a call that ran from one that was ignored.
class tButtonHost {
public:
    void Press() { ++Presses; }
    int Presses = 0;
};

// The button stores the method and receives the object at each call. Null data is ignored, so two
// calls give one press.
TEST(ButtonMember, CallsTheBoundMethodOnTheData) {
    std::unique_ptr<cClass> button(cClass_GetMethod(static_cast<tButtonHost*>(nullptr), &tButtonHost::Press));
    tButtonHost host;
    EXPECT_TRUE(button->CheckIfFunction());
    EXPECT_FALSE(button->CheckDirectCasting());
    EXPECT_STREQ(button->GetClassName(), "_cButton");
    button->call(&host, nullptr);
    button->call(nullptr, nullptr);
    EXPECT_EQ(host.Presses, 1);
    // new_element returns a button without a method; calling it does nothing even with a valid
    // host.
    std::unique_ptr<cClass> unbound(button->new_element());
    unbound->call(&host, nullptr);
    EXPECT_EQ(host.Presses, 1);
}

}  // namespace
