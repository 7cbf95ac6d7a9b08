/*
 * Checks the class registry and the member records that registered classes carry, using small
 * sample classes and one class registered by hand. Records are found by name in the shared
 * COMMS_CGARB, so tests that register something extra work under a fresh name or take the addition
 * out again. Member tests go through an object, by index or by name, to the address of the live
 * data and to the class that describes it. The last tests rebuild an object in place and follow
 * the links from nested objects to their hosts.
 */
#include "framework/classes/cClass.h"

#include "TestClasses.h"

#include "framework/classes/cClassStorage.h"
#include "framework/classes/cOneClassMemberInfo.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace comms;
using namespace testing_classes;

// A class registered by hand, to watch the one-shot modes and odd members.
class tModes : public cClass {
public:
    int First = 0;
    int Second = 0;
    static inline int Shared = 0;

    // A mode flag applies to the next registration and is then reset, so each has to stand right
    // before its member. SimpleMode and ReadOnlyMode reach First but not Second, and StaticMode
    // reaches Shared but not the separator after it.
    COMMS_CLASS(tModes) {
        SimpleMode = true;
        ReadOnlyMode = true;
        COMMS_REG_MEMBER(_cInt, First);
        COMMS_REG_MEMBER(_cInt, Second);
        StaticMode = true;
        COMMS_REG_MEMBER(_cInt, Shared);
        // Registered with no data and an empty name. Nothing here asks for it to be left out of
        // saves; the member test expects NoSave to follow from the missing data.
        RegisterOneMember(cClass_NewMemberType("_cSeparator"), nullptr, "", nullptr, GetClassName(), false, 0xFFFFFFFFu);
    }
};

TEST(cClassRegistry, LookupCreatesRecordsButThePaletteDoesNot) {
    EXPECT_EQ(cClass_GetClassFromPalette("tNeverRegisteredAnywhere"), nullptr);
    EXPECT_EQ(COMMS_CGARB.FindClass("tNeverRegisteredAnywhere"), nullptr);
    // GetClass makes a record on a miss, while the two lookups above only search and so must run
    // first. The new record has no Prototype, which is why the palette still answers null for it.
    cOneClassStorage* record = COMMS_CGARB.GetClass("tLookedUpOnly");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record, COMMS_CGARB.GetClass("tLookedUpOnly"));
    EXPECT_EQ(record->Prototype, nullptr);
    EXPECT_EQ(cClass_GetClassFromPalette("tLookedUpOnly"), nullptr);
    // Names are kept exactly: case matters.
    EXPECT_EQ(COMMS_CGARB.FindClass("tlookeduponly"), nullptr);
}

TEST(cClassRegistry, StandardMemberTypesAreRegisteredByTheFirstObject) {
    // The object is not used again: constructing it must be enough to put the types listed below
    // into the palette.
    tPoint point;
    for (const char* name : {"_cFloat", "_cInt", "_cStr", "_cFloat2", "_cFloat3", "_cFloat4", "_cVec2i", "_cVec3i",
                             "_cColor", "_cBool", "_cBind", "_cSliderI", "_cSliderF", "_cEditSliderI", "_cEditSliderF",
                             "_cSliderRangedI", "_cSliderRangedF", "_cSeparator", "_cImageFile", "_cModelFile",
                             "_cAnimFile", "_cCameraFile", "_cBspFile", "_cXmlFile", "_cSoundFile", "_cImageID",
                             "_cLabel", "cColorEdit"}) {
        cClass* prototype = cClass_GetClassFromPalette(name);
        ASSERT_NE(prototype, nullptr) << name;
        EXPECT_STREQ(prototype->GetClassName(), name);
    }
}

TEST(cClassRegistry, SecondRegistrationKeepsPrototypeAndFillsOnlyAnEmptyCategory) {
    tStranger a, b;
    // The name must have no record yet, since an existing prototype or category would be kept and
    // spoil the checks below.
    const std::string name = Unique("tCategorised");
    cClass_RegClassBC(&a, nullptr, name.c_str(), false);
    cOneClassStorage* record = COMMS_CGARB.FindClass(name.c_str());
    ASSERT_NE(record, nullptr);
    cClass* first = record->Prototype;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(record->Category.IsEmpty());
    // The null category of the first call left the field empty, so "Shapes" fills it and "Other"
    // comes too late. Passing b instead of a does not replace the prototype either.
    cClass_RegClassBC(&b, "Shapes", name.c_str(), false);
    cClass_RegClassBC(&b, "Other", name.c_str(), false);
    EXPECT_EQ(record->Prototype, first);
    EXPECT_STREQ(record->Category.ToCharPtr(), "Shapes");
}

TEST(cClassRegistry, AutomaticRegistrationSkipsListNames) {
    cClassList<tStranger> list;
    // If the list class is already in the palette, the first expectation inside cannot hold, so
    // the block runs only while it is absent.
    if (cClass_GetClassFromPalette(list.GetClassName()) == nullptr) {
        cClass_RegClassAuto(&list, nullptr);
        EXPECT_EQ(cClass_GetClassFromPalette("cClassList.tStranger"), nullptr);
        cClass_RegClass(&list, nullptr);
        EXPECT_NE(cClass_GetClassFromPalette("cClassList.tStranger"), nullptr);
    }
    const std::string name = Unique("cClassList.tOther");
    // The last argument marks a registration as automatic. With true, a name beginning with
    // cClassList leaves no record at all; with false, the same name and object are accepted.
    cClass_RegClassBC(&list, nullptr, name.c_str(), true);
    EXPECT_EQ(COMMS_CGARB.FindClass(name.c_str()), nullptr);
    cClass_RegClassBC(&list, nullptr, name.c_str(), false);
    EXPECT_NE(cClass_GetClassFromPalette(name.c_str()), nullptr);
}

TEST(cClassMembers, ModesApplyToTheNextMemberOnlyAndMembersWithoutDataAreNeverSaved) {
    LogCatcher log;
    tModes modes;
    ASSERT_EQ(modes.GetAmountOfElements(), 4);
    const cOneClassMemberStorage* first = modes.GetElementCMS(0);
    const cOneClassMemberStorage* second = modes.GetElementCMS(1);
    const cOneClassMemberStorage* shared = modes.GetElementCMS(2);
    const cOneClassMemberStorage* separator = modes.GetElementCMS(3);
    EXPECT_TRUE(first->Simple);
    EXPECT_TRUE(first->ReadOnly);
    // Second was registered right after First with no mode set in between, so false here shows
    // that both flags were used up by First.
    EXPECT_FALSE(second->Simple);
    EXPECT_FALSE(second->ReadOnly);
    EXPECT_TRUE(shared->Static);
    EXPECT_FALSE(separator->Static);
    EXPECT_TRUE(separator->NoSave);
    EXPECT_FALSE(cClass::StaticMode);

    // A static member lives at one address for every object.
    tModes other;
    tModes::Shared = 41;
    EXPECT_EQ(modes.GetElementPtr(2, &modes), &tModes::Shared);
    EXPECT_EQ(other.GetElementPtr(2, &other), &tModes::Shared);
    EXPECT_EQ(modes.GetElementPtr(1, &modes), &modes.Second);
}

TEST(cClassMembers, StaticModeIsRefusedForProperties) {
    LogCatcher log;
    tProps host;
    // The flag belongs to the class and not to host, so the refused registration must clear it
    // too; otherwise the next member registered would become static.
    cClass::StaticMode = true;
    host.RegisterOneMemberIntProperty(cClass_NewMemberType("_cInt"), tProps::GetA, tProps::SetA, "C", nullptr,
                                      "tPropsExtra", 0xFFFFFFFFu);
    EXPECT_FALSE(cClass::StaticMode);
    EXPECT_TRUE(log.Contains("Class engine warning!"));
    EXPECT_TRUE(log.Contains("cClassMode_Static Not allowed for properties: <_cInt C>"));
    // Registered anyway, not static; remove it again so other tests see two members.
    cOneClassStorage* record = host.GetClassStorage();
    ASSERT_EQ(record->Members.Count(), 3);
    EXPECT_FALSE(record->Members[2]->Static);
    // The member is deleted while its slot still holds the pointer, and only then is the slot
    // removed. The other order would leave nothing to delete through.
    delete record->Members[2];
    record->Members.RemoveAt(2, 1);
}

TEST(cClassMembers, IntPropertiesShareOneCell) {
    tProps props;
    props.A = 3;
    props.B = 9;
    // Asking for an int property runs its getter and leaves the result in a cell that both
    // properties use. The value 3 must therefore be read before B is requested: after that, the
    // same address holds 9.
    int* a = static_cast<int*>(props.GetElementPtr(0, &props));
    EXPECT_EQ(*a, 3);
    int* b = static_cast<int*>(props.GetElementPtr(1, &props));
    EXPECT_EQ(a, b);
    EXPECT_EQ(*a, 9);
}

TEST(cClassMembers, NamesHostsAndInfo) {
    tDerivedPoint point;
    point.X = 2.5f;
    // Inherited members come first, then the class's own.
    ASSERT_EQ(point.GetAmountOfElements(), 6);
    EXPECT_STREQ(point.GetElementID(0), "X");
    EXPECT_STREQ(point.GetElementID(5), "Weight");
    EXPECT_STREQ(point.GetElementHostClass("X"), "tPoint");
    EXPECT_STREQ(point.GetElementHostClass("Weight"), "tDerivedPoint");
    EXPECT_TRUE(point.HasParentClass("tPoint"));
    EXPECT_FALSE(point.HasParentClass("tStranger"));
    EXPECT_EQ(point.GetElementStorage("Nope"), nullptr);

    cClass* cls = nullptr;
    void* data = nullptr;
    void* extra = nullptr;
    ASSERT_TRUE(point.GetElementByName("Weight", &cls, &data, &extra, &point));
    EXPECT_EQ(data, &point.Weight);
    EXPECT_STREQ(cls->GetClassName(), "_cInt");
    EXPECT_FALSE(point.GetElementByName(nullptr, &cls, &data, &extra, &point));

    // One info object serves both lookups on purpose: the failed one has to clear the data and
    // class left behind by "X".
    cOneClassMemberInfo info;
    point.GetElementInfo("X", &point, &info);
    EXPECT_EQ(info.GetData(), &point.X);
    EXPECT_STREQ(info.Name(), "X");
    point.GetElementInfo("Missing", &point, &info);
    EXPECT_EQ(info.GetData(), nullptr);
    EXPECT_EQ(info.GetClass(), nullptr);

    const cOneClassStorage* base = COMMS_CGARB.FindClass("tPoint");
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->CheckChildren("tDerivedPoint"));
    EXPECT_TRUE(point.GetClassStorage()->CheckParent("tPoint"));
    // "Point" is only a part of the names involved. It matches with the last switch off and no
    // longer matches once that switch is on.
    EXPECT_TRUE(point.GetClassStorage()->CheckAll("Point", true, false, false));
    EXPECT_FALSE(point.GetClassStorage()->CheckAll("Point", true, false, true));
}

TEST(cClassConstruction, CallCtorResetsMembersThenRunsTheHook) {
    tPoint point;
    EXPECT_EQ(point.N, 7);  // CustomCtor after the member defaults
    point.X = 4;
    point.Label = "x";
    point.Flag = true;
    // Works on the living object. N ends at 7 again because the hook runs after the members are
    // reset, not before.
    point.CallCtor(&point);
    EXPECT_EQ(point.X, 0);
    EXPECT_TRUE(point.Label.IsEmpty());
    EXPECT_FALSE(point.Flag);
    EXPECT_EQ(point.N, 7);
}

TEST(cClassTree, NestedObjectsPointToTheirHostAndRootsAreFound) {
    tScene scene;
    scene.GetAmountOfElements();
    EXPECT_EQ(scene.Tint.GetParent(), &scene);
    EXPECT_EQ(scene.Points.GetParent(), &scene);
    EXPECT_EQ(scene.GetRoot(), nullptr);  // a root is not its own root
    EXPECT_EQ(scene.Tint.GetRoot(), &scene);

    tScene outer;
    scene.SetParent(&outer);
    EXPECT_EQ(scene.Tint.GetRoot(), &outer);
    // The argument counts levels upwards: 2 goes from Tint over scene to outer, and 3 steps past
    // the top and gives null.
    EXPECT_EQ(scene.Tint.GetParent(2), &outer);
    EXPECT_EQ(scene.Tint.GetParent(3), nullptr);

    scene.Flags = 3;
    scene.Tint.Flags = 7;
    // The mask reaches nested objects too: 3 & 2 and 7 & 2 both leave 2.
    scene.AndFlags(&scene, 2);
    EXPECT_EQ(scene.Flags, 2);
    EXPECT_EQ(scene.Tint.Flags, 2);
}

}  // namespace
