/*
 * Checks what a class's REFLECTED_CLASS body leaves in the registry CGARB: the member records,
 * their flags and the prototypes. The fixtures register ordinary, static, delimiter, enumerated,
 * container and property members, and the tests read them back by index, in the order of
 * registration. Registry entries outlive the objects that caused them, so a class meant to be met
 * for the first time must not be used elsewhere in the program.
 */
#include "ReflectedFixtures.h"

#include "ClassEngine/reflection/OneClassMemberStorage.h"

#include <gtest/gtest.h>

using namespace reflection_test;

namespace {

class LateInner : public BaseClass {
public:
    int a = 0, b = 0;
    REFLECTED_CLASS(LateInner) {
        REG_MEMBER(_int, a);
        REG_MEMBER(_int, b);
    }
};

// Registers a member of a class not yet known while StaticMode and NoSaveMode are on. The flags
// have to reach the record of shared, but neither the members of LateInner registered in the
// middle of this body nor the member after it.
class LateOuter : public BaseClass {
public:
    static inline LateInner shared;
    // Stays -1 if the body never ran or LateInner was not found, which keeps both apart from a
    // class found with 0 members.
    static inline int innerMembersSeen = -1;
    int before = 0;
    int after = 0;
    REFLECTED_CLASS(LateOuter) {
        REG_MEMBER(_int, before);
        StaticMode = true;
        NoSaveMode = true;
        REG_AUTO(shared);
        OneClassStorage* inner = CGARB.FindClass("LateInner");
        innerMembersSeen = inner != nullptr ? inner->Members.NValues : -1;
        REG_MEMBER(_int, after);
    }
};

TEST(MemberRegistration, AMemberClassMetForTheFirstTimeIsRegisteredOnTheSpot) {
    // The test proves nothing if LateInner is already registered, hence the stop here.
    ASSERT_EQ(CGARB.FindClass("LateInner"), nullptr);
    LateOuter outer;
    ASSERT_EQ(outer.GetAmountOfElements(), 3);
    EXPECT_EQ(LateOuter::innerMembersSeen, 2);
    OneClassMemberStorage* member = outer.GetElementCMS(1);
    EXPECT_TRUE(member->Static);
    EXPECT_TRUE(member->NotSavable);
    // A static member resolves to the address of the variable itself, not to a place inside outer.
    EXPECT_EQ(outer.GetElementPtr(1, &outer), &LateOuter::shared);
    EXPECT_FALSE(outer.GetElementCMS(2)->Static);
    OneClassStorage* inner = CGARB.FindClass("LateInner");
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(inner->Prototype, nullptr);
    // Members a and b were registered while the outer flags were on, so a flag leaking into the
    // nested registration would show here.
    for (int i = 0; i < inner->Members.NValues; ++i) {
        EXPECT_FALSE(inner->Members[i]->Static);
        EXPECT_FALSE(inner->Members[i]->NotSavable);
    }
}

class OnceOnly : public BaseClass {
public:
    static inline int runs = 0;
    int value = 0;
    REFLECTED_CLASS(OnceOnly) {
        ++runs;
        REG_MEMBER(_int, value);
    }
};

TEST(MemberRegistration, MembersAreRegisteredOncePerRun) {
    OnceOnly first;
    const int count = first.GetAmountOfElements();
    EXPECT_EQ(count, 1);
    OnceOnly second;
    // Direct calls on both objects must not run the body again: runs stays 1 and the member count
    // does not double.
    second.RegisterMembers();
    first.RegisterMembers();
    EXPECT_EQ(second.GetAmountOfElements(), count);
    EXPECT_EQ(first.GetClassStorage()->Members.NValues, count);
    EXPECT_EQ(OnceOnly::runs, 1);
}

TEST(MemberRegistration, GetCmembGivesTheRegisteredPrototype) {
    // The null pointer just carries the type to the template; there is no object to read.
    BaseClass* first = _get_cmemb(static_cast<Pt3D*>(nullptr), "Pt3D");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(_get_cmemb(static_cast<Pt3D*>(nullptr), "Pt3D"), first);
    EXPECT_EQ(CGARB.FindClass("Pt3D")->Prototype, first);
    // A name that the class does not register under leaves a lone descriptor of its own.
    BaseClass* lone = _get_cmemb(static_cast<PlainA*>(nullptr), "NameNobodyRegisters");
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(_getClassFromPalette("NameNobodyRegisters"), nullptr);
    delete lone;  // no member record holds it
}

// Gives six members: the delimiters at 0 and 1, left at 2, right at 3, mode at 4 and points at 5.
// The tests below use these indexes, so a new member belongs at the end.
class Laid : public BaseClass {
public:
    int left = 0, right = 0;
    unsigned mode = 0;
    ClassArray<Pt3D> points;
    REFLECTED_CLASS(Laid) {
        REG_DELIMITER("Size");
        REG_DELIMITER_EX("2", 4);
        REG_MEMBER(_int, left);
        REG_MEMBER(_int, right);
        REG_ENUM(_index, mode, "LAID_MODES");
        REG_AUTO(points);
    }
};

TEST(MemberRegistration, DelimitersAreSharedStaticUnsavedMembers) {
    Laid laid;
    ASSERT_EQ(laid.GetAmountOfElements(), 6);
    for (int i = 0; i < 2; ++i) {
        OneClassMemberStorage* member = laid.GetElementCMS(i);
        EXPECT_TRUE(member->Static);
        EXPECT_TRUE(member->NotSavable);
        // Both delimiters point to the one global GDLM; they differ in their records, by ID and
        // Mask.
        EXPECT_EQ(laid.GetElementPtr(i, &laid), &GDLM);
        EXPECT_EQ(member->Class, _getClassFromPalette("Delimiter"));
    }
    EXPECT_STREQ(laid.GetElementID(0), "Size");
    EXPECT_EQ(laid.GetElementCMS(1)->Mask, 4u);
    // The first member after the delimiters is an ordinary one again, so their flags do not stay
    // switched on.
    EXPECT_FALSE(laid.GetElementCMS(2)->Static);
    EXPECT_FALSE(laid.GetElementCMS(2)->NotSavable);
    EXPECT_STREQ(GDLM.GetClassName(), "Delimiter");
    EXPECT_TRUE(GDLM.ForceProperty());
    EXPECT_FALSE(GDLM.CheckDirectCasting());
}

TEST(MemberRegistration, IndexMembersCarryTheirEnumerator) {
    Laid laid;
    ASSERT_EQ(laid.GetAmountOfElements(), 6);
    EXPECT_EQ(laid.GetElementExtraPtr(4), ENUM.Get("LAID_MODES"));
    EXPECT_EQ(laid.GetElementPtr(4, &laid), &laid.mode);
    EXPECT_EQ(laid.GetElementClass(4), _getClassFromPalette("_index"));
}

TEST(MemberRegistration, ContainerMembersUseTheContainerPrototype) {
    Laid laid;
    ASSERT_EQ(laid.GetAmountOfElements(), 6);
    OneClassMemberStorage* member = laid.GetElementCMS(5);
    EXPECT_TRUE(member->AutoMember);
    EXPECT_FALSE(laid.GetElementCMS(2)->AutoMember);
    EXPECT_EQ(member->Class, _getClassFromPalette("ClassArray<Pt3D>"));
    EXPECT_STREQ(member->HostClassName, "Laid");
    EXPECT_EQ(laid.GetElementPtr(5, &laid), &laid.points);
}

class Linked : public BaseClass {
public:
    Pt3D* target = nullptr;
    Pt3D* GetTarget() { return target; }
    void SetTarget(Pt3D* value) { target = value; }
    REFLECTED_CLASS(Linked) { REG_PROPERTY(Pt3D, "Target", &Linked::GetTarget, &Linked::SetTarget); }
};

TEST(MemberRegistration, PointerPropertiesGoThroughTheirAccessors) {
    Linked linked;
    Pt3D point;
    linked.target = &point;
    ASSERT_EQ(linked.GetAmountOfElements(), 1);
    // For a property the element pointer is what the getter returns, here the address of point,
    // and not the address of the field target.
    EXPECT_EQ(linked.GetElementPtr(0, &linked), &point);
    Pt3D other;
    OneClassMemberInfo info = linked.GetElementInfo("Target", &linked);
    // Data has to be set before AcceptAfterWrite, which hands it to SetTarget.
    info.Data = &other;
    info.AcceptAfterWrite();
    EXPECT_EQ(linked.target, &other);
}

} // namespace
