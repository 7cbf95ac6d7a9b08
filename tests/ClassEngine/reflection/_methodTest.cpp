// Method members: registration, calls (virtual ones included), inheritance through a base's
// member list, and their absence from the saved forms.
#include "ReflectedFixtures.h"

#include "ClassEngine/reflection/xmlQuote.h"

#include <gtest/gtest.h>

#include <string>

using namespace reflection_test;

namespace {

class Curve : public BaseClass {
public:
    int level = 1;
    // Neither calls nor last is registered, so they can record what ran without appearing in the
    // saved texts and bytes compared below.
    int calls = 0;
    std::string last;
    virtual void Subdiv() {
        ++calls;
        last = "Curve";
    }
    // The saved XML lists the members in the order given here, level before Subdiv, and the binary
    // record numbers level as position 0.
    REFLECTED_CLASS(Curve) {
        REG_MEMBER(_int, level);
        REG_METHOD(Subdiv);
    }
};

class SmoothCurve : public Curve {
public:
    void Subdiv() override {
        ++calls;
        last = "SmoothCurve";
    }
    // Adds no member of its own, so a lookup of Subdiv on a SmoothCurve succeeds only through the
    // list of its base.
    REFLECTED_CLASS(SmoothCurve) { REG_PARENT(Curve); }
};

// Gives the descriptor, not the value. The info object dies on return, so callers rely on the
// descriptor outliving it.
BaseClass* MethodDescriptor(BaseClass& object, const char* name) {
    OneClassMemberInfo info = object.GetElementInfo(name, &object);
    return info.GetClass();
}

TEST(MethodMember, IsAFunctionMemberWhoseValueIsTheObjectItself) {
    Curve curve;
    curve.RegisterMembers();
    BaseClass* type = nullptr;
    void* value = nullptr;
    ASSERT_TRUE(curve.FindElementByName("Subdiv", &type, &value, nullptr, &curve));
    EXPECT_STREQ(type->GetClassName(), "_method");
    EXPECT_TRUE(type->CheckIfFunction());
    EXPECT_FALSE(type->CheckDirectCasting());
    // A method has no storage of its own, so the value pointer is the object to call it on, ready
    // to be passed to call().
    EXPECT_EQ(value, &curve);
    OneClassStorage* storage = type->GetClassStorage();
    EXPECT_EQ(storage, CGARB.FindClass("_method"));
    EXPECT_EQ(storage->Prototype, nullptr);
    type->call(value, nullptr);
    EXPECT_EQ(curve.calls, 1);
    // A null object makes the call do nothing: the count stays at 1.
    type->call(nullptr, nullptr);
    EXPECT_EQ(curve.calls, 1);
}

TEST(MethodMember, AVirtualCommandRunsTheOverrideAndIsHandedDownToDerivedClasses) {
    SmoothCurve smooth;
    smooth.RegisterMembers();
    BaseClass* inherited = MethodDescriptor(smooth, "Subdiv");
    ASSERT_NE(inherited, nullptr);
    inherited->call(&smooth, nullptr);
    EXPECT_EQ(smooth.calls, 1);
    EXPECT_EQ(smooth.last, "SmoothCurve");

    Curve plain;
    // The object passed in decides what runs, not the one the descriptor was looked up through: a
    // descriptor found on a Curve still reaches the override.
    MethodDescriptor(plain, "Subdiv")->call(static_cast<BaseClass*>(&smooth), nullptr);
    EXPECT_EQ(smooth.last, "SmoothCurve");
}

TEST(MethodMember, ANewDescriptorHasNoFunctionAndCallsNothing) {
    Curve curve;
    curve.RegisterMembers();
    BaseClass* fresh = MethodDescriptor(curve, "Subdiv")->new_element();
    ASSERT_NE(fresh, nullptr);
    // A real object is passed, so a count of 0 shows that new_element did not copy the binding to
    // Subdiv.
    fresh->call(&curve, nullptr);
    EXPECT_EQ(curve.calls, 0);
    delete fresh;
}

TEST(MethodMember, WritesAnEmptyElementThatTheShortFormDropsAndReadsNothing) {
    Curve curve;
    xmlQuote element;
    curve.Save(element, &curve, nullptr);
    DString text;
    element.GetXMLSource(&text, 0);
    EXPECT_STREQ(text.GetText(), "<Curve>\n <level>1</level>\n <Subdiv></Subdiv>\n</Curve>\n");

    curve.level = 2;
    // The switch is static and shared by every class, so it is put back right after the save;
    // otherwise later tests would print the short form too.
    BaseClass::SaveInShortForm = true;
    xmlQuote shortForm;
    curve.Save(shortForm, &curve, nullptr);
    BaseClass::SaveInShortForm = false;
    DString shortText;
    shortForm.GetXMLSource(&shortText, 0);
    EXPECT_STREQ(shortText.GetText(), "<Curve>\n <level>2</level>\n</Curve>\n");

    // Stray text inside the element and a missing element both load without a message, and neither
    // triggers the method.
    for (const char* file : {"<Curve><Subdiv>whatever</Subdiv></Curve>", "<Curve></Curve>"}) {
        xmlQuote parsed;
        ASSERT_GT(parsed.Load(file), 0);
        ErrorPager pager(true);
        EXPECT_TRUE(curve.Load(parsed, &curve, &pager, nullptr));
        EXPECT_EQ(pager.GetText().GetLength(), 0) << file;
        EXPECT_EQ(curve.calls, 0);
    }
}

TEST(MethodMember, TheBinaryRecordHasNoPlaceForIt) {
    Curve curve;
    curve.level = 4;
    MemoryBinStream stream;
    // Two members are registered but the count byte is 1; the 4 is stored low byte first.
    curve.SaveBin(&curve, nullptr, &stream, nullptr, nullptr);
    // One entry: the level (position 0) and its four bytes.
    EXPECT_EQ(Bytes(stream), (std::vector<unsigned char>{1, 0, 4, 0, 0, 0}));
}

} // namespace
