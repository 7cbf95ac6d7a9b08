// The named-object table and references by name: identifiers, reference counts, waiting
// records and their linking.
#include "ReflectedFixtures.h"

#include "ClassEngine/reflection/ClassPointersGarbage.h"
#include "ClassEngine/reflection/ReferableBaseClass.h"
#include "ClassEngine/reflection/_str_ref.h"
#include "ClassEngine/reflection/xmlQuote.h"

#include <gtest/gtest.h>

using namespace reflection_test;

namespace {

// The class name selects the branch of the table. For "Lamp" the sum is 76 + 97*2 + 109*3 + 112*4
// = 1045, whose low byte is 21, so the first identifier in a new table is 0x15000000.
class Lamp : public ReferableBaseClass {
public:
    const char* GetClassName() override { return "Lamp"; }
    REFLECTION_STORAGE(Lamp)
};

// Holds a reference member whose enumerator maps names to identifiers.
class Switch : public BaseClass {
public:
    _str_ref target;
    // The enumerator name given here is the one the StrRef test fills, which lets a reference turn
    // its text back into an identifier.
    REFLECTED_CLASS(Switch) { REG_ENUM(_str_ref, target, "LAMPS"); }
};

// The first byte counts once, the second twice and so on, so "AB" gives 197 while "BA" would give
// 196. The result is cut to 0..255 because it has to fit the top byte of an identifier.
TEST(ClassPointersGarbage, BranchesWeighBytesByTheirPosition) {
    EXPECT_EQ(ClassPointersGarbage::GetBranch(""), 0);
    EXPECT_EQ(ClassPointersGarbage::GetBranch(nullptr), 0);
    EXPECT_EQ(ClassPointersGarbage::GetBranch("A"), 65);
    EXPECT_EQ(ClassPointersGarbage::GetBranch("AB"), (65 + 66 * 2) & 0xFF);
    EXPECT_EQ(ClassPointersGarbage::GetBranch("\xFF"), 255);  // -1 as a signed byte
}

TEST(ClassPointersGarbage, IdentifiersAreTheBranchAndThePositionInIt) {
    ClassPointersGarbage table;
    Lamp lamp;
    // This value means that the object has no identifier yet; AddClass must replace it with the
    // one it returns.
    lamp.ObjectGlobalID = 0xFFFFFFFF;
    const unsigned branch = static_cast<unsigned>(ClassPointersGarbage::GetBranch("Lamp"));
    const unsigned first = table.AddClass(&lamp);
    EXPECT_EQ(first, branch << 24);
    EXPECT_EQ(lamp.ObjectGlobalID, first);
    Lamp other;
    EXPECT_EQ(table.AddClass(&other), (branch << 24) + 1);
    // FindClass answers with the position inside the branch, not the full identifier, and with -1
    // for an object that is not there.
    EXPECT_EQ(table.FindClass(&other), 1);
    // Objects without a name member are never entered.
    Pt3D plain;
    EXPECT_EQ(table.AddClass(&plain), 0xFFFFFFFFu);
    EXPECT_EQ(table.FindClass(&plain), -1);
}

// A record becomes free when it has neither an object nor a reference. If it were reused earlier,
// the remaining reference would suddenly lead to an unrelated new object.
TEST(ClassPointersGarbage, AReferencedRecordIsReusedOnlyAfterTheLastReferenceGoes) {
    ClassPointersGarbage table;
    const int branch = ClassPointersGarbage::GetBranch("Lamp");
    Lamp* lamp = new Lamp;
    const unsigned id = table.AddClass(lamp);
    table.AddRef(id);
    // The object pointer is cleared at once, but the reference taken above keeps the record off
    // the free list.
    table.DeleteClass(lamp);
    EXPECT_EQ(table.GetRecord(id)->Object, nullptr);
    EXPECT_EQ(table.FreeRecords[branch].NValues, 0);
    table.DelRef(id);
    EXPECT_EQ(table.FreeRecords[branch].NValues, 1);
    // A stale identifier counts nothing, and the record goes to one new object only.
    table.DelRef(id);
    EXPECT_EQ(table.FreeRecords[branch].NValues, 1);
    Lamp next;
    EXPECT_EQ(table.AddClass(&next), id);
    EXPECT_EQ(table.FreeRecords[branch].NValues, 0);
    // By now this identifier belongs to the record taken by next, so the old lamp must not carry
    // it into its destructor.
    lamp->ObjectGlobalID = 0xFFFFFFFF;
    delete lamp;
}

TEST(ClassPointersGarbage, ReferencesByNameFindObjectsOrWaitForThem) {
    ClassPointersGarbage table;
    Lamp lamp;
    lamp.ObjectName.Assign("desk");
    const unsigned id = table.AddClass(&lamp);
    _str_ref referrer;
    // Class and object name together select the record, and the reference is counted on it
    // straight away.
    EXPECT_EQ(table.AddRef("Lamp", "desk", &referrer), id);
    EXPECT_EQ(table.GetRecord(id)->RefCount, 1);

    // Two references to a lamp not made yet wait in two records ... the same one, in fact.
    _str_ref first;
    _str_ref second;
    // No lamp is called "hall", so the table makes a record with a null object that stands in
    // until one arrives. The second request joins it, which brings the count to 2.
    const unsigned waiting = table.AddRef("Lamp", "hall", &first);
    EXPECT_EQ(table.AddRef("Lamp", "hall", &second), waiting);
    EXPECT_EQ(table.GetRecord(waiting)->RefCount, 2);
    EXPECT_EQ(table.GetRecord(waiting)->Object, nullptr);
}

// When several records wait for one name, the object ends up with the first, and the referrers of
// the others are rewritten to match. Otherwise some references would stay on a record that no
// object fills.
TEST(ClassPointersGarbage, LinkingGivesTheObjectTheFirstWaitingRecordAndMovesTheOtherReferrers) {
    ClassPointersGarbage table;
    // Two waiting records for the same name: the second is made while the first is bound to
    // a lamp of another name for a moment.
    _str_ref first;
    _str_ref second;
    const unsigned one = table.AddRef("Lamp", "hall", &first);
    // A referrer keeps its own copy of the identifier, and that copy is what the linking has to
    // update, so the test stores it as a real reference would.
    first.ObjectID = static_cast<int>(one);
    ClassPointerRecord* record = table.GetRecord(one);
    // While the expected name differs, the next request for "hall" cannot find this record and has
    // to open a second one.
    record->ExpectedName.Assign("elsewhere");
    const unsigned two = table.AddRef("Lamp", "hall", &second);
    second.ObjectID = static_cast<int>(two);
    record->ExpectedName.Assign("hall");
    ASSERT_NE(one, two);

    Lamp lamp;
    lamp.ObjectName.Assign("hall");
    table.AddClass(&lamp);
    EXPECT_EQ(table.TryToLinkClass(&lamp), -1);
    EXPECT_EQ(lamp.ObjectGlobalID, one);
    EXPECT_EQ(table.GetRecord(one)->Object, &lamp);
    // The table reached the referrer through the pointer given to AddRef and changed its
    // identifier from two to one. Its reference moved along, so record one now counts both.
    EXPECT_EQ(second.ObjectID, static_cast<int>(one));
    EXPECT_EQ(table.GetRecord(one)->RefCount, 2);
    EXPECT_EQ(table.GetRecord(two), nullptr);  // released: nothing holds it any more
    // These identifiers belong to the table of this test, so they are dropped before the referrers
    // are destroyed.
    first.ObjectID = second.ObjectID = -1;
}

TEST(StrRef, GetFollowsTheIdentifierAndFallsBackToTheName) {
    Lamp* lamp = new Lamp;
    lamp->ObjectName.Assign("porch");
    const unsigned id = lamp->GetObjectGlobalID();
    ENUM.Get("LAMPS")->Add("porch", id);
    Switch button;
    button.target.SetParent(&button);
    button.target.Set(lamp);
    EXPECT_STREQ(button.target.GetText(), "porch");
    EXPECT_EQ(button.target.Get(), lamp);
    // After an edit of the name the identifier is looked up again through the enumerator.
    button.target.OnChangeMember(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(button.target.ObjectID, -1);
    EXPECT_EQ(button.target.Get(), lamp);
    EXPECT_EQ(button.target.ObjectID, static_cast<int>(id));
    delete lamp;
    // A reference whose target is gone must give null, not the old pointer.
    EXPECT_EQ(button.target.Get(), nullptr);
    // The text "NULL" stands for no target.
    button.target.Assign("NULL");
    EXPECT_EQ(button.target.Get(), nullptr);
}

TEST(StrRef, LoadingAndCopyingDropTheCachedTarget) {
    Lamp lamp;
    lamp.ObjectName.Assign("attic");
    Switch source;
    source.target.Set(&lamp);
    ASSERT_NE(source.target.ObjectID, -1);
    Switch dest;
    // The destination starts with another text and a valid identifier. If the copy left that
    // identifier in place, the text would say "attic" while the cache came from the earlier
    // reference.
    dest.target.SetRef("old", lamp.GetObjectGlobalID());
    EXPECT_TRUE(source.Copy(&dest, true));
    EXPECT_STREQ(dest.target.GetText(), "attic");
    EXPECT_EQ(dest.target.ObjectID, -1);

    xmlQuote element("target");
    element.Assign_string("cellar");
    _str_ref descriptor;
    // Load runs on one object but writes to the member passed as data, so it is source.target that
    // changes and not the descriptor.
    EXPECT_TRUE(descriptor.Load(element, &source.target, nullptr, nullptr));
    EXPECT_STREQ(source.target.GetText(), "cellar");
    EXPECT_EQ(source.target.ObjectID, -1);
}

// Empty fields on the right leave the left side as it is: the first assignment keeps "kept", and
// the second brings the new text and identifier but leaves the class name alone. SetEnumName
// likewise ignores an empty name.
TEST(StrRef, AssignmentTakesOnlyWhatTheOtherHas) {
    _str_ref from;
    _str_ref to;
    to.Assign("kept");
    to.ClassName.Assign("Lamp");
    to = from;
    EXPECT_STREQ(to.GetText(), "kept");
    from.Assign("new");
    from.ObjectID = 5;
    to = from;
    EXPECT_STREQ(to.GetText(), "new");
    EXPECT_STREQ(to.ClassName.GetText(), "Lamp");
    EXPECT_EQ(to.ObjectID, 5);
    to.SetEnumName("");
    EXPECT_STREQ(to.ClassName.GetText(), "Lamp");
    to.SetEnumName("Light");
    EXPECT_STREQ(to.ClassName.GetText(), "Light");
    // The 5 was made up for this test and refers to no record, so both identifiers are cleared
    // before the destructors run.
    from.ObjectID = to.ObjectID = -1;
}

} // namespace
