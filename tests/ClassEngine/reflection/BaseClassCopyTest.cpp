// Deep copies of reflected objects: member by member, through the XML form, of arrays and
// holders, of named objects, and the refusals.
#include "ReflectedFixtures.h"

#include "ClassEngine/reflection/CopyContext.h"
#include "ClassEngine/reflection/ReferableBaseClass.h"

#include <gtest/gtest.h>

#include <string>

using namespace reflection_test;

namespace {

class Ball : public ReferableBaseClass {
public:
    int size = 0;
    const char* GetClassName() override { return "Ball"; }
    REFLECTION_STORAGE(Ball)
    REFLECTION_MEMBERS {
        REG_MEMBER(_str, ObjectName);
        REG_MEMBER(_int, size);
    }
};

class Scene : public BaseClass {
public:
    int count = 0;
    _str name;
    ClassArray<Pt3D> points;
    ClassPtr<Pt3D> pivot;
    Pt3D center;
    ClassArray<Ball> balls;
    REFLECTED_CLASS(Scene) {
        REG_MEMBER(_int, count);
        REG_MEMBER(_str, name);
        REG_AUTO(points);
        REG_AUTO(pivot);
        REG_AUTO(center);
        REG_AUTO(balls);
    }
};

// Shares the names of Scene's first members with other types.
class OtherScene : public BaseClass {
public:
    // Scene's count is an int and this one a float: same name, other type. It is the member that a
    // copy between the two classes must leave alone.
    float count = 0;
    _str name;
    int extra = 3;
    REFLECTED_CLASS(OtherScene) {
        REG_MEMBER(_float, count);
        REG_MEMBER(_str, name);
        REG_MEMBER(_int, extra);
    }
};

// Registers its members only when asked: the copy goes through the XML text.
class Lazy : public BaseClass {
public:
    int value = 0;
    REFLECTED_CLASS(Lazy) { REG_MEMBER(_int, value); }
};

// A class without its own glue: it reports and makes objects of its base's kind.
class Sliced : public Pt3D {
public:
    int own = 0;
};

// Members shown only in some states.
class Masked : public BaseClass {
public:
    int always = 0;
    int sometimes = 0;
    unsigned mask = 1;
    unsigned GetClassMask() override { return mask; }
    REFLECTED_CLASS(Masked) {
        REG_MEMBER_EX(_int, always, "always", nullptr, 1);
        REG_MEMBER_EX(_int, sometimes, "sometimes", nullptr, 2);
    }
};

// A point that counts its destructions, to see the holder's old object go.
class Tracked2Pt : public Pt3D {
public:
    static inline int Destroyed = 0;
    ~Tracked2Pt() override { ++Destroyed; }
    REFLECTED_CLASS(Tracked2Pt) { REG_PARENT(Pt3D); }
};

Pt3D* Point(float x) {
    Pt3D* point = new Pt3D;
    point->x = x;
    return point;
}

// Cuts each x down to an int and joins the digits without a separator, so points 1 and 2 read
// "12". The result is clear just for one-digit values, and the list must hold no null slot, since
// each element is dereferenced.
std::string Xs(ClassArray<Pt3D>& list) {
    std::string xs;
    for (int i = 0; i < list.NValues; ++i) xs += std::to_string(static_cast<int>(list[i]->x));
    return xs;
}

TEST(Copy, KeepDecidesWhetherTheDestinationsElementsStay) {
    Scene source;
    source.points.Add(Point(1));
    source.points.Add(Point(2));
    for (bool keep : {false, true}) {
        Scene dest;
        // With keep the two source points are appended after 7, 8 and 9, giving "78912"; without
        // it the destination is emptied first and ends as "12".
        for (float x : {7, 8, 9}) dest.points.Add(Point(x));
        EXPECT_TRUE(source.Copy(&dest, keep));
        EXPECT_EQ(Xs(dest.points), keep ? "78912" : "12") << keep;
        EXPECT_EQ(dest.points[dest.points.NValues - 1]->GetParent(), &dest.points);
        EXPECT_NE(dest.points[dest.points.NValues - 1], source.points[1]);
    }
}

TEST(Copy, ValuesTextsNestedObjectsAndHoldersAreCopiedDeeply) {
    Scene source;
    source.count = 4;
    source.name.Assign("first");
    source.center.y = 2.5f;
    source.pivot.ptr = new WeightedPt;
    // Writing ptr directly sets no parent, so the test links the object to its holder by hand.
    source.pivot.ptr->SetParent(&source.pivot);
    static_cast<WeightedPt*>(source.pivot.ptr)->w = 6;
    source.points.Add(Point(3));
    source.points.Add(nullptr);
    source.points.Add(new WeightedPt);

    Scene dest;
    dest.pivot.ptr = new Tracked2Pt;
    // The counter is static, so it is zeroed just before the copy. The destination is still alive
    // at the check, so a count of one means that the copy itself destroyed the holder's old
    // object, although keep is true: a holder has room for one object, unlike a list.
    Tracked2Pt::Destroyed = 0;
    EXPECT_TRUE(source.Copy(&dest, true));
    EXPECT_EQ(dest.count, 4);
    EXPECT_STREQ(dest.name.GetText(), "first");
    EXPECT_NE(dest.name.GetText(), source.name.GetText());
    EXPECT_FLOAT_EQ(dest.center.y, 2.5f);
    WeightedPt* pivot = dynamic_cast<WeightedPt*>(dest.pivot.ptr);
    ASSERT_NE(pivot, nullptr);
    EXPECT_NE(pivot, source.pivot.ptr);
    EXPECT_FLOAT_EQ(pivot->w, 6.0f);
    EXPECT_EQ(pivot->GetParent(), &dest.pivot);
    EXPECT_EQ(Tracked2Pt::Destroyed, 1);
    // Null slots are left out; a subclass element stays of its class.
    ASSERT_EQ(dest.points.NValues, 2);
    EXPECT_NE(dynamic_cast<WeightedPt*>(dest.points[1]), nullptr);
    // The text is the copy's own.
    source.name.Assign("changed");
    EXPECT_STREQ(dest.name.GetText(), "first");
}

TEST(Copy, AnEmptySourceHolderLeavesTheDestinationAsItsResetMadeIt) {
    Scene source;
    for (bool keep : {false, true}) {
        Scene dest;
        dest.pivot.ptr = Point(5);
        EXPECT_TRUE(source.Copy(&dest, keep));
        // There is nothing to put in the holder, so the outcome is the reset alone: without keep
        // the point is gone, with keep it stays.
        EXPECT_EQ(dest.pivot.ptr != nullptr, keep);
    }
}

TEST(Copy, AnotherClassOrADescriptorIsRefusedAndNothingIsTouched) {
    Scene source;
    source.count = 1;
    OtherScene other;
    // 8 differs from the default 3, so a reset before the refusal would show as well as a copied
    // value.
    other.extra = 8;
    EXPECT_FALSE(source.Copy(&other, false));
    EXPECT_EQ(other.extra, 8);
    _int descriptor;
    Scene dest;
    dest.count = 6;
    EXPECT_FALSE(descriptor.Copy(&dest, false));
    EXPECT_EQ(dest.count, 6);
    Ball ball;
    Ball target;
    EXPECT_FALSE(ball.Copy(&target, false));
    EXPECT_FALSE(source.Copy(nullptr, false));
}

TEST(Copy, CopyingOntoItselfChangesNothing) {
    Scene scene;
    scene.count = 3;
    scene.points.Add(Point(1));
    // Both modes could do harm here: without keep a reset would wipe the source before it is read,
    // and with keep the list would be appended to itself and hold two points.
    for (bool keep : {false, true}) {
        EXPECT_TRUE(scene.Copy(&scene, keep));
        EXPECT_EQ(scene.count, 3);
        EXPECT_EQ(scene.points.NValues, 1);
    }
}

TEST(Copy, BetweenClassesOnlyMembersOfTheSameNameAndTypeAreCopied) {
    Scene source;
    source.count = 9;
    source.name.Assign("shared");
    OtherScene dest;
    dest.count = 1.5f;
    // Copy refuses a different class, so the test calls FullCopy, which matches members by name
    // and type. Here name passes, count fails on its type and keeps 1.5, and extra has no partner
    // in Scene.
    EXPECT_TRUE(source.FullCopy(&source, nullptr, &dest, &dest, nullptr, nullptr));
    EXPECT_FLOAT_EQ(dest.count, 1.5f);
    EXPECT_STREQ(dest.name.GetText(), "shared");
    EXPECT_EQ(dest.extra, 3);
}

TEST(Copy, MembersHiddenByTheMaskAreNotCopied) {
    Masked source;
    source.always = 1;
    source.sometimes = 2;
    Masked dest;
    EXPECT_TRUE(source.Copy(&dest, true));
    EXPECT_EQ(dest.always, 1);
    EXPECT_EQ(dest.sometimes, 0);
}

TEST(Copy, AClassWithoutRegisteredMembersIsCopiedThroughItsText) {
    Lazy source;
    source.value = 12;
    Lazy dest;
    // Guards the premise: had something already registered Lazy's members, the copy would not have
    // to go through the text and the test would prove nothing about that route.
    ASSERT_EQ(source.GetClassStorage()->Members.NValues, 0);
    EXPECT_TRUE(source.FullCopy(&source, nullptr, &dest, &dest, nullptr, nullptr));
    EXPECT_EQ(dest.value, 12);
}

TEST(Copy, ElementsWhoseClassWouldBeSlicedAreRefusedWithAReport) {
    EngineMessages messages;
    ClassArray<Pt3D> source;
    // Sliced inherits Pt3D's class name, so an object made from that name would be a Pt3D without
    // own. The copy leaves such an element out, reports it under the list's class name and goes
    // on: the result is still true, and the plain point lands at index 0.
    Sliced* sliced = new Sliced;
    sliced->own = 4;
    source.Add(sliced);
    source.Add(Point(2));
    ClassArray<Pt3D> dest;
    EXPECT_TRUE(source.FullCopy(&source, nullptr, &dest, &dest, nullptr, nullptr));
    ASSERT_EQ(dest.NValues, 1);
    EXPECT_FLOAT_EQ(dest[0]->x, 2.0f);
    EXPECT_TRUE(messages.Contains("ClassArray.Pt3D"));

    ClassPtr<Pt3D> holder;
    holder.ptr = new Sliced;
    ClassPtr<Pt3D> target;
    // A refused object does not empty the target: the pointer it held before is still there.
    Pt3D* kept = Point(1);
    target.ptr = kept;
    EXPECT_TRUE(holder.FullCopy(&holder, nullptr, &target, &target, nullptr, nullptr));
    EXPECT_EQ(target.ptr, kept);
}

TEST(Copy, NamedObjectsAreCopiedUnderADerivedName) {
    struct Case {
        const char* source;
        const char* copy;
    };
    // Whatever follows "_copy#" in the source name is dropped before the new number is put on, so
    // copies of copies do not pile up suffixes: "Ball_copy#7x" becomes "Ball_copy#0".
    const Case cases[] = {{"Ball", "Ball_copy#0"},
                          {"Ball_copy#0", "Ball_copy#0"},
                          {"Ball_copy#7x", "Ball_copy#0"},
                          {"", "kept"}};
    for (const Case& c : cases) {
        Scene source;
        Ball* ball = new Ball;
        ball->ObjectName.Assign(c.source);
        ball->size = 3;
        source.balls.Add(ball);
        Scene dest;
        EXPECT_TRUE(source.Copy(&dest, false));
        ASSERT_EQ(dest.balls.NValues, 1);
        Ball* copy = dest.balls[0];
        if (c.source[0] == 0) {
            // An unnamed ball keeps what the copy of its members gave it.
            EXPECT_STREQ(copy->ObjectName.GetText(), "");
        } else {
            EXPECT_STREQ(copy->ObjectName.GetText(), c.copy) << c.source;
        }
        EXPECT_EQ(copy->size, 3);
        EXPECT_STREQ(ball->ObjectName.GetText(), c.source);
    }
}

TEST(Copy, TheCopyNumberGoesIntoTheName) {
    Ball source;
    source.ObjectName.Assign("Cube_copy#1");
    Ball dest;
    CopyContext context;
    context.CopyNumber = 12;
    EXPECT_TRUE(source.FullCopy(&source, nullptr, &dest, &dest, nullptr, &context));
    EXPECT_STREQ(dest.ObjectName.GetText(), "Cube_copy#12");
}

TEST(Copy, ThePreScanEntersNamedObjectsIntoTheTable) {
    class NamedHost : public BaseClass {
    public:
        _str label{"host"};
        unsigned id = 0xFFFFFFFF;
        _str* GetObjectNamePointer() override { return &label; }
        // Writing the id inside the getter leaves a trace of the call: it turns from 0xFFFFFFFF to
        // 77 when the scan asks the object for its global ID.
        unsigned GetObjectGlobalID() override { return id = 77; }
        REFLECTED_CLASS(NamedHost) { REG_MEMBER(_str, label); }
    };
    NamedHost host;
    CopyContext context;
    ScanForRC(&host, &context);
    EXPECT_EQ(host.id, 77u);
}

TEST(Compatibility, ScalarTypesAnswerByTheirSizeAndFloatByItsName) {
    struct Case {
        BaseClass* type;
        const char* name;
        int size;
        bool fits;
    };
    _int i;
    _float f;
    _DWORD dw;
    _WORD w;
    _bool b;
    _str s;
    // The name decides for _float, which takes "float" even at 8 bytes and refuses "int" at 4.
    // _int and _DWORD accept other names at 4 bytes, _WORD accepts 2, _bool refuses 4, and _str
    // accepts size 0.
    const Case cases[] = {{&f, "float", 8, true}, {&f, "int", 4, false}, {&dw, "anything", 4, true},
                          {&dw, "anything", 2, false}, {&i, "float", 4, true}, {&w, "short", 2, true},
                          {&b, "bool", 4, false},   {&s, "whatever", 0, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.type->CheckCompartabilityWith(c.name, c.size), c.fits)
            << c.type->GetClassName() << " " << c.name << " " << c.size;
    }
}

TEST(Compatibility, ScalarCopiesMoveExactlyTheirBytes) {
    unsigned char from[4] = {1, 2, 3, 4};
    unsigned char to[4] = {9, 9, 9, 9};
    _WORD word;
    // A value type works on the raw addresses in the first and fourth arguments; the rest are null
    // here. Two bytes move, so the target becomes 1, 2, 9, 9.
    EXPECT_TRUE(word.FullCopy(from, nullptr, nullptr, to, nullptr, nullptr));
    EXPECT_EQ(to[1], 2);
    EXPECT_EQ(to[2], 9);
}

} // namespace
