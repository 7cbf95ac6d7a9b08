/*
 * Checks the table that links named objects with references to them, whichever of the two appears
 * first. A reference by class and name gets an identifier at once, and an object loaded later
 * under that name takes over the same identifier. Records are counted: they outlive their object
 * while references remain and are reused once neither is left. The table is shared by the tests,
 * so many names are made unique to avoid matching leftovers.
 */
#include "framework/classes/cClassPointersGarbage.h"

#include "TestClasses.h"

#include <gtest/gtest.h>

namespace {

using namespace comms;

// An object that bears a name, as the named-object table expects.
class tNamed : public cClass {
public:
    cStr Name;
    unsigned ID = 0xFFFFFFFFu;
    bool Global = false;

    // Hands out the address of the string's own pointer, so the name is seen as it is at the time
    // of the call, including one loaded after construction.
    char** GetObjectNamePointer() override { return &Name.m_Str; }
    unsigned GetObjectGlobalID() override { return ID; }
    void SetObjectGlobalID(unsigned id) override { ID = id; }
    bool CheckIfObjectIsGlobal() override { return Global; }

    // Only Name is registered, so loading from text can't set ID or Global.
    COMMS_CLASS(tNamed) { COMMS_REG_MEMBER(_cStr, Name); }
};

const unsigned kNone = 0xFFFFFFFFu;

TEST(cClassPointersGarbage, BranchIsAPositionWeightedByteSum) {
    EXPECT_EQ(cClassPointersGarbage::GetBranch(nullptr), 0);
    EXPECT_EQ(cClassPointersGarbage::GetBranch(""), 0);
    // Each byte is multiplied by its position, counted from 1: 65 * 1 + 66 * 2 = 197. The order of
    // letters therefore matters.
    EXPECT_EQ(cClassPointersGarbage::GetBranch("AB"), 197);
    EXPECT_EQ(cClassPointersGarbage::GetBranch("A"), 65);
}

TEST(cClassPointersGarbage, ObjectsWithoutANameGetNoIdentifier) {
    testing_classes::tPoint point;
    EXPECT_EQ(CPGARB.AddClass(&point), kNone);
    // An unnamed object leaves its users holding this value, so counting references on it has to
    // be harmless.
    CPGARB.AddRef(kNone);
    CPGARB.DelRef(kNone);
}

TEST(cClassPointersGarbage, ReferencesWaitForTheObjectAndLinkWhenItIsLoaded) {
    const std::string alpha = testing_classes::Unique("Alpha");
    const unsigned id = CPGARB.AddRef("tNamed", alpha.c_str(), nullptr);
    ASSERT_NE(id, kNone);
    // The top 8 bits hold the branch and the low 24 bits the position within it. Branch 197 with
    // position 3 would give 0xC5000003.
    EXPECT_EQ(id >> 24, static_cast<unsigned>(cClassPointersGarbage::GetBranch("tNamed")));
    EXPECT_EQ(CPGARB.Get(id)->RefCount, 1);
    EXPECT_EQ(CPGARB.Get(id)->Object, nullptr);
    EXPECT_EQ(CPGARB.AddRef("tNamed", alpha.c_str(), nullptr), id);
    EXPECT_EQ(CPGARB.Get(id)->RefCount, 2);

    tNamed named;
    // Loading supplies the name, and with it the object joins the waiting record and takes its
    // identifier. No explicit AddClass call is needed.
    ASSERT_TRUE(named.ReadFromString(cStr(("<tNamed><Name>" + alpha + "</Name></tNamed>").c_str())));
    EXPECT_EQ(named.ID, id);
    EXPECT_EQ(CPGARB.Get(id)->Object, &named);
    EXPECT_EQ(CPGARB.FindClass(&named), static_cast<int>(id & 0xFFFFFF));
    // Later references find the linked object.
    EXPECT_EQ(CPGARB.AddRef("tNamed", alpha.c_str(), nullptr), id);

    // Deleting the object keeps the record while references remain.
    CPGARB.DeleteClass(&named);
    // Three references are still counted, so the record stays and a fourth gets the same
    // identifier, although no object is attached.
    EXPECT_EQ(CPGARB.Get(id)->Object, nullptr);
    EXPECT_EQ(CPGARB.FindClass(&named), -1);
    EXPECT_EQ(CPGARB.AddRef("tNamed", alpha.c_str(), nullptr), id);
}

TEST(cClassPointersGarbage, AFreedRecordIsReusedWithItsIdentifier) {
    const unsigned id = CPGARB.AddRef("tNamed", testing_classes::Unique("Beta").c_str(), nullptr);
    CPGARB.DelRef(id);
    const std::string gamma = testing_classes::Unique("Gamma");
    // The only reference was dropped, so the record is free and now serves another name. An
    // identifier kept after its last DelRef may thus point to something else.
    const unsigned again = CPGARB.AddRef("tNamed", gamma.c_str(), nullptr);
    EXPECT_EQ(again, id);
    EXPECT_STREQ(CPGARB.Get(again)->WantedName.ToCharPtr(), gamma.c_str());
    CPGARB.DelRef(again);

    tNamed first;
    first.Name = "Delta";
    const unsigned given = CPGARB.AddClass(&first);
    // AddClass also stores the identifier in the object, through SetObjectGlobalID.
    EXPECT_EQ(first.ID, given);
    CPGARB.DeleteClass(&first);  // no references: the record becomes free
    tNamed second;
    second.Name = "Epsilon";
    EXPECT_EQ(CPGARB.AddClass(&second), given);
    CPGARB.DeleteClass(&second);
}

TEST(cClassPointersGarbage, ReferencesPreferAGlobalObjectOrOneUnderTheSameRoot) {
    tNamed local, global;
    const std::string same = testing_classes::Unique("Same");
    local.Name = same.c_str();
    global.Name = same.c_str();
    global.Global = true;
    const unsigned localId = CPGARB.AddClass(&local);
    const unsigned globalId = CPGARB.AddClass(&global);
    tNamed referrerRoot;
    tNamed referrer;
    // The referrer hangs under a root that neither candidate shares, so only the Global flag can
    // make a candidate qualify.
    referrer.SetParent(&referrerRoot);
    EXPECT_EQ(CPGARB.AddRef("tNamed", same.c_str(), &referrer), globalId);
    global.Global = false;
    // No match qualifies: the last match is taken.
    EXPECT_EQ(CPGARB.AddRef("tNamed", same.c_str(), &referrer), globalId);
    EXPECT_NE(localId, globalId);
    CPGARB.DeleteClass(&local);
    CPGARB.DeleteClass(&global);
}

}  // namespace
