/*
 * Registers small fixture classes with the reflection system and checks what the base class then
 * answers about them: member lookup by position and by name, visibility masks, properties,
 * parents, reset and display text. A REFLECTED_CLASS block lists a fixture's members, and the
 * resulting record is kept in CGARB under the class name. Registration reads static one-shot flags
 * on BaseClass, so a flag must be raised directly before the member it is meant for. Records and
 * flags are static state shared by the tests, which is why several fixtures belong to one test
 * alone.
 */
#include "ReflectedFixtures.h"

#include "ClassEngine/reflection/OneClassMemberStorage.h"

#include <gtest/gtest.h>

using namespace reflection_test;

namespace {

// Counts its own runs, so the test can tell a single evaluation from a repeated one.
class Button : public BaseClass {
public:
    int presses = 0;
    void EvaluateFunction() override { ++presses; }
};

TEST(BaseClass, APlainObjectGivesTheBaseAnswers) {
    BaseClass plain;
    EXPECT_STREQ(plain.GetClassName(), "BaseClass");
    OneClassStorage* record = plain.GetClassStorage();
    EXPECT_EQ(record, CGARB.GetClass("BaseClass"));
    EXPECT_EQ(plain.GetClassStorage(), record);
    // Records are found by the reported class name. PlainA reports the base name, so it ends up
    // with the same record as a true BaseClass.
    PlainA other;
    EXPECT_EQ(other.GetClassStorage(), record);
    EXPECT_EQ(plain.GetClassMask(), 0xFFFFFFFFu);
    // The base class drops the id it is given: 5 goes in, and the getter still answers 0xFFFFFFFF.
    plain.SetObjectGlobalID(5);
    EXPECT_EQ(plain.GetObjectGlobalID(), 0xFFFFFFFFu);
    EXPECT_EQ(plain.ExpandWith("Pt3D", &plain), -1);
    EXPECT_FALSE(plain.CheckDirectCasting());
    EXPECT_FALSE(plain.DelElement(0));
    EXPECT_FALSE(plain.MoveElement(0, 1));
    EXPECT_TRUE(plain.AskParentForUsingExpansionClass("m", "Pt3D"));
    EXPECT_TRUE(plain.CheckCompartabilityWith("float", 3));
    EXPECT_FALSE(plain.ForceProperty());
    EXPECT_EQ(plain.GetExpansionRules(), 0);
    EXPECT_EQ(plain.GetExpansionBaseClass(), nullptr);
    EXPECT_EQ(plain.GetAmountOfElements(), 0);
    // The new object has no parent, and the caller owns it, hence the explicit delete.
    BaseClass* made = plain.new_element();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetParent(), nullptr);
    delete made;
}

TEST(BaseClass, CallRunsTheFunctionOnce) {
    Button button;
    button.call(nullptr, nullptr);
    EXPECT_EQ(button.presses, 1);
}

TEST(BaseClass, MembersAreReachedByPositionAndName) {
    // Positions follow registration order, so 1 is y and 2 is z.
    Pt3D point;
    point.y = 2.0f;
    ASSERT_EQ(point.GetAmountOfElements(), 3);
    EXPECT_STREQ(point.GetElementID(1), "y");
    EXPECT_EQ(point.GetElementPtr(1, &point), &point.y);
    EXPECT_EQ(point.GetElementClass(1), _getClassFromPalette("_float"));
    EXPECT_STREQ(point.GetElementHostClass(1), "Pt3D");
    EXPECT_STREQ(point.GetElementHostClass("z"), "Pt3D");
    EXPECT_EQ(point.GetElementHostClass("w"), nullptr);
    EXPECT_STREQ(point.GetElementView(2, ""), "z");

    BaseClass* type = nullptr;
    void* value = nullptr;
    // Starts out non-null so that the null checked below must have been written by the lookup.
    void* extra = &point;
    EXPECT_TRUE(point.GetElementByName("y", &type, &value, &extra, &point));
    EXPECT_EQ(value, &point.y);
    EXPECT_EQ(extra, nullptr);
    EXPECT_FALSE(point.GetElementByName("w", &type, &value, &extra, &point));
    EXPECT_FALSE(point.GetElementByName(nullptr, &type, &value, &extra, &point));
    // The object passed as the last argument stays behind in this static after the lookups, so
    // code reading it sees the context of an earlier call.
    EXPECT_EQ(BaseClass::CurrentContext, &point);

    OneClassMemberInfo info = point.GetElementInfo("z", &point);
    EXPECT_EQ(info.GetData(), &point.z);
    EXPECT_STREQ(info.Name(), "z");
    EXPECT_EQ(info.GetParentPtr(), &point);
    EXPECT_FALSE(info.IsDirectCasting());
    // An unknown name still returns an info object, with null data, class and storage. Callers
    // have to test one of these before using it.
    OneClassMemberInfo missing = point.GetElementInfo("w", &point);
    EXPECT_EQ(missing.GetData(), nullptr);
    EXPECT_EQ(missing.GetClass(), nullptr);
    EXPECT_EQ(missing.Storage, nullptr);
}

// Members in groups 1, 2 and 3, and one always shown; the object shows the group in `state`.
class Grouped : public BaseClass {
public:
    unsigned state = 0xFFFFFFFF;
    int a = 0, b = 0, c = 0, d = 0;
    unsigned GetClassMask() override { return state; }
    REFLECTED_CLASS(Grouped) {
        REG_MEMBER_EX(_int, a, "a", nullptr, 1);
        REG_MEMBER_EX(_int, b, "b", nullptr, 2);
        REG_MEMBER_EX(_int, c, "c", nullptr, 3);
        REG_MEMBER(_int, d);
    }
};

// The mask is a set of bits, not a group number. State 2 matches b (2) and c (3, which is 1 plus
// 2) but not a (1), and d stays in, which leaves three members renumbered from 0.
TEST(BaseClass, TheClassMaskSelectsTheVisibleMembers) {
    Grouped object;
    EXPECT_EQ(object.GetAmountOfElements(), 4);
    object.state = 2;
    EXPECT_EQ(object.GetAmountOfElements(), 3);
    EXPECT_STREQ(object.GetElementID(0), "b");
    EXPECT_STREQ(object.GetElementID(1), "c");
    EXPECT_STREQ(object.GetElementID(2), "d");
    EXPECT_EQ(object.GetElementPtr(0, &object), &object.b);
    // A visible position out of range falls back to real position 0 instead of failing: only 0 to
    // 2 exist here, so 5 becomes 0. 0x1000000 gives 0 as well, and GetElementPtr with it reaches a
    // although the mask hides that member.
    EXPECT_EQ(object.GetRealMaskedPosition(5), 0);
    EXPECT_EQ(object.GetRealMaskedPosition(0x1000000), 0);
    EXPECT_EQ(object.GetElementPtr(0x1000000, &object), &object.a);
    // Hidden members cannot be found by name either.
    EXPECT_FALSE(object.FindElementByName("a", nullptr, nullptr, nullptr, &object));
    // With no bit set nothing can match, so even d disappears.
    object.state = 0;
    EXPECT_EQ(object.GetAmountOfElements(), 0);
}

class SharedMembers : public BaseClass {
public:
    static inline int shared = 0;
    static inline Pt3D sharedPoint;
    int own = 0;
    REFLECTED_CLASS(SharedMembers) {
        StaticMode = true;
        REG_MEMBER(_int, shared);
        // The flag was used up by the registration of `shared`, so it has to be raised again for
        // the point. It is not raised for `own`, which therefore stays a member of each instance.
        StaticMode = true;
        REG_AUTO(sharedPoint);
        REG_MEMBER(_int, own);
    }
};

TEST(BaseClass, StaticMembersAreOneValueForAllInstances) {
    Registered<SharedMembers>();
    SharedMembers first;
    SharedMembers second;
    ASSERT_EQ(first.GetAmountOfElements(), 3);
    // Both instances give the address of the one static variable, while position 2 depends on the
    // object passed in.
    EXPECT_EQ(first.GetElementPtr(0, &first), &SharedMembers::shared);
    EXPECT_EQ(second.GetElementPtr(0, &second), &SharedMembers::shared);
    EXPECT_EQ(second.GetElementPtr(2, &second), &second.own);
    EXPECT_TRUE(first.GetElementCMS(0)->Static);
    EXPECT_TRUE(first.GetElementCMS(1)->Static);
    EXPECT_FALSE(first.GetElementCMS(2)->Static);
    // SetParent also makes the object the parent of its reflected members. The static point has
    // room for one parent only, so the last instance to call wins: first `second`, then `first`.
    second.SetParent(nullptr);
    EXPECT_EQ(SharedMembers::sharedPoint.GetParent(), &second);
    first.SetParent(nullptr);
    EXPECT_EQ(SharedMembers::sharedPoint.GetParent(), &first);
}

// Has to stay unregistered until FlagOuter registers. Only then does its own registration run
// inside REG_AUTO(nested), while the outer flags are raised, which is the case under test.
class FreshInner : public BaseClass {
public:
    int inner = 0;
    REFLECTED_CLASS(FreshInner) { REG_MEMBER(_int, inner); }
};

class FlagOuter : public BaseClass {
public:
    FreshInner nested;
    int after = 0;
    REFLECTED_CLASS(FlagOuter) {
        // Both flags apply to `nested` together; `after` must come out with neither.
        ReadOnlyMode = true;
        InvisibleMode = true;
        REG_AUTO(nested);
        REG_MEMBER(_int, after);
    }
};

TEST(BaseClass, OneShotFlagsMarkOnlyTheNextMemberNotTheClassItRegisters) {
    FlagOuter outer;
    ASSERT_EQ(outer.GetAmountOfElements(), 2);
    OneClassMemberStorage* nested = outer.GetElementCMS(0);
    EXPECT_TRUE(nested->ReadOnly);
    EXPECT_TRUE(nested->Invisible);
    EXPECT_TRUE(nested->AutoMember);
    EXPECT_FALSE(outer.GetElementCMS(1)->ReadOnly);
    // FindClass answers null for a name without a record, so the assertion shows that registering
    // the outer class registered the member's class too.
    OneClassStorage* inner = CGARB.FindClass("FreshInner");
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->Members.NValues, 1);
    EXPECT_FALSE(inner->Members[0]->ReadOnly);
    EXPECT_FALSE(inner->Members[0]->Invisible);
    // A flag left raised would mark the first member of whichever class registers next.
    EXPECT_FALSE(BaseClass::ReadOnlyMode || BaseClass::InvisibleMode || BaseClass::StaticMode ||
                 BaseClass::NoSaveMode);
    EXPECT_EQ(outer.nested.GetParent(), &outer);
    EXPECT_EQ(outer.GetElementClass(0), _getClassFromPalette("FreshInner"));
    EXPECT_EQ(outer.GetElementPtr(0, &outer), &outer.nested);
}

class TwiceNamed : public BaseClass {
public:
    int first = 0, second = 0;
    REFLECTED_CLASS(TwiceNamed) {
        REG_MEMBER_EX(_int, first, "dup", nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_int, second, "dup", nullptr, 0xFFFFFFFF);
    }
};

// Both records exist and can be reached by position, but each lookup by name stops at the first,
// so `second` is reachable only as position 1.
TEST(BaseClass, ARepeatedNameAddsARecordThatLookupsNeverFind) {
    TwiceNamed object;
    EXPECT_EQ(object.GetAmountOfElements(), 2);
    void* value = nullptr;
    // Outputs the caller does not need may be null; only the value is asked for here.
    EXPECT_TRUE(object.FindElementByName("dup", nullptr, &value, nullptr, &object));
    EXPECT_EQ(value, &object.first);
    EXPECT_EQ(object.GetElementInfo("dup", &object).GetData(), &object.first);
    EXPECT_EQ(object.GetElementStorage("dup"), object.GetElementCMS(0));
}

// Exposes its fields through getter and setter pairs instead of addresses. One getter is const and
// the other is not, so both kinds of member pointer have to be accepted.
class Pen : public BaseClass {
public:
    int size = 3;
    int opacity = 7;
    int GetSize() { return size; }
    void SetSize(int value) { size = value; }
    int GetOpacity() const { return opacity; }
    void SetOpacity(int value) { opacity = value; }
    REFLECTED_CLASS(Pen) {
        REG_INT_PROPERTY(_int, "Size", &Pen::GetSize, &Pen::SetSize);
        REG_INT_PROPERTY(_int, "Opacity", &Pen::GetOpacity, &Pen::SetOpacity);
    }
};

TEST(BaseClass, IntegerPropertiesShareOneSlotUntilTheValueIsAccepted) {
    Pen pen;
    ASSERT_EQ(pen.GetAmountOfElements(), 2);
    int* size = static_cast<int*>(pen.GetElementPtr(0, &pen));
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(*size, 3);
    // Reading a property runs its getter and stores the result in a slot shared by integer
    // properties. The pointer obtained for Size therefore shows 3 until Opacity is read, then 7.
    // Copy a value before reading the next property.
    int* opacity = static_cast<int*>(pen.GetElementPtr(1, &pen));
    EXPECT_EQ(size, opacity);
    EXPECT_EQ(*size, 7);
    EXPECT_TRUE(pen.GetElementCMS(0)->IsProperty());

    OneClassMemberInfo info = pen.GetElementInfo("Size", &pen);
    ASSERT_NE(info.GetData(), nullptr);
    EXPECT_EQ(*static_cast<int*>(info.GetData()), 3);
    *static_cast<int*>(info.GetData()) = 12;
    // Writing through the info changes only the slot, so the object still holds 3.
    // AcceptAfterWrite hands the 12 to the setter; without that call the edit is lost.
    EXPECT_EQ(pen.size, 3);
    info.AcceptAfterWrite();
    EXPECT_EQ(pen.size, 12);
}

class StaticProperty : public BaseClass {
public:
    int value = 0;
    int Get() { return value; }
    void Set(int v) { value = v; }
    REFLECTED_CLASS(StaticProperty) {
        StaticMode = true;
        REG_INT_PROPERTY(_int, "Value", &StaticProperty::Get, &StaticProperty::Set);
    }
};

TEST(BaseClass, AStaticPropertyIsReportedAndRegisteredAsAnOrdinaryOne) {
    // The complaint is raised while the class registers, so the capture must exist before
    // StaticProperty is first used.
    EngineMessages messages;
    StaticProperty object;
    object.value = 4;
    ASSERT_EQ(object.GetAmountOfElements(), 1);
    EXPECT_TRUE(messages.Contains("STATIC Not allowed for properties: <_int Value>"));
    EXPECT_FALSE(object.GetElementCMS(0)->Static);
    // The flag is cleared even though it was refused; otherwise it would pass to the next member
    // registered.
    EXPECT_FALSE(BaseClass::StaticMode);
    EXPECT_EQ(*static_cast<int*>(object.GetElementPtr(0, &object)), 4);
}

TEST(BaseClass, TheRootIsTheTopmostAncestor) {
    Pt3D a, b, c;
    // An object without a parent has no root and does not count as its own.
    EXPECT_EQ(a.GetRoot(), nullptr);
    b.SimplySetParent(&a);
    c.SimplySetParent(&b);
    EXPECT_EQ(c.GetRoot(), &a);
    EXPECT_EQ(b.GetRoot(), &a);
    // An object that is its own parent ends the climb. Without that stop the walk from c would
    // never return.
    a.SimplySetParent(&a);
    EXPECT_EQ(c.GetRoot(), &a);
}

class Nest : public BaseClass {
public:
    Pt3D inner;
    ClassArray<Pt3D> list;
    REFLECTED_CLASS(Nest) {
        REG_AUTO(inner);
        REG_AUTO(list);
    }
};

TEST(BaseClass, NestedMembersFollowTheirContainingObject) {
    BaseClass* prototype = Registered<Nest>();
    ASSERT_NE(prototype, nullptr);
    // new_element has to link the nested members itself, since the prototype's own members point
    // to the prototype.
    Nest* made = static_cast<Nest*>(prototype->new_element());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->inner.GetParent(), made);
    EXPECT_EQ(made->list.GetParent(), made);
    Nest other;
    // SimplySetParent changes this one link and nothing else, leaving `inner` with the wrong
    // parent on purpose. The SetParent call that follows must then put it back under `made`.
    made->inner.SimplySetParent(&other);
    made->SetParent(&other);
    EXPECT_EQ(made->GetParent(), &other);
    EXPECT_EQ(made->inner.GetParent(), made);
    delete made;
}

// Plain members start with non-default values, so a member that reset skips keeps a value that
// shows.
class Everything : public BaseClass {
public:
    int count = 5;
    bool flag = true;
    float scale = 2.0f;
    int texture = 9;
    _str name{"label"};
    Pt3D origin;
    ClassArray<Pt3D> points;
    ClassPtr<Pt3D> held;
    REFLECTED_CLASS(Everything) {
        REG_MEMBER(_int, count);
        REG_MEMBER(_bool, flag);
        REG_MEMBER(_float, scale);
        // The registered type decides, not the C++ type: `texture` and `count` are both int, yet
        // reset clears the 5 and leaves the 9.
        REG_MEMBER(_TextureID, texture);
        REG_AUTO(name);
        REG_AUTO(origin);
        REG_AUTO(points);
        REG_AUTO(held);
    }
};

TEST(BaseClass, ResetWritesDefaultsIntoEveryMemberButTextures) {
    Everything object;
    object.origin.x = 1.0f;
    object.points.Add(new Pt3D);
    object.held.ptr = new Pt3D;
    // The object is passed as data as well, because reset works on the address it is given.
    object.reset_class(&object);
    EXPECT_EQ(object.count, 0);
    EXPECT_FALSE(object.flag);
    EXPECT_EQ(object.scale, 0.0f);
    EXPECT_EQ(object.texture, 9);
    EXPECT_STREQ(object.name.GetText(), "");
    EXPECT_EQ(object.origin.x, 0.0f);
    EXPECT_EQ(object.points.NValues, 0);
    EXPECT_EQ(object.held.ptr, nullptr);
}

TEST(BaseClass, ElementViewsAskDirectMembersForTheirOwnText) {
    // Inherits the class name Pt3D, so only its own view text can set it apart from the plain
    // point added after it.
    class Labelled : public Pt3D {
    public:
        const char* GetThisElementView(const char*) override { return "labelled"; }
    };
    Nest nest;
    ASSERT_EQ(nest.GetAmountOfElements(), 2);
    // A member of an ordinary object is shown under its member name. Array elements are asked for
    // their own text instead, and a plain Pt3D answers with its class name.
    EXPECT_STREQ(nest.GetElementView(0, ""), "inner");
    nest.list.Add(new Labelled);
    nest.list.Add(new Pt3D);
    EXPECT_STREQ(nest.list.GetElementView(0, ""), "labelled");
    EXPECT_STREQ(nest.list.GetElementView(1, ""), "Pt3D");
}

} // namespace
