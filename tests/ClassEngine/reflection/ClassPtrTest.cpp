/*
 * Exercises the holder that owns at most one reflected object and presents it as a list of zero or
 * one elements. The object is created from a class name by ExpandWith or LoadBin, or duplicated by
 * FullCopy, and in these cases its parent becomes the holder. Creation by name goes through the
 * registry, so the tests register the classes first. Tests that watch destruction use a static
 * counter in Tracked, which they set to zero just before the step they measure.
 */
#include "ReflectedFixtures.h"

#include "ClassEngine/reflection/ClassExpParams.h"

#include <gtest/gtest.h>

using namespace reflection_test;

namespace {

TEST(ClassPtr, ANewHolderIsEmptyAndOffersItsBaseClass) {
    ClassPtr<PlainA> plain;
    ClassPtr<Pt3D> points;
    EXPECT_EQ(plain.GetAmountOfElements(), 0);
    // Index 0 may be asked for on an empty holder too: it answers with the text "NULL" and a null
    // class.
    EXPECT_STREQ(plain.GetElementID(0), "NULL");
    EXPECT_EQ(plain.GetElementClass(0), nullptr);
    EXPECT_STREQ(plain.GetExpansionBaseClass(), "BaseClass");
    EXPECT_STREQ(plain.GetClassName(), "ClassPtr.BaseClass");
    EXPECT_STREQ(points.GetClassName(), "ClassPtr.Pt3D");
    EXPECT_EQ(plain.GetExpansionRules(), 14);
    EXPECT_TRUE(plain.ForceProperty());
    EXPECT_FALSE(plain.MoveElement(0, 1));
}

TEST(ClassPtr, ExpandWithReplacesTheHeldObject) {
    Registered<Tracked>();
    ClassPtr<Tracked> holder;
    ASSERT_EQ(holder.ExpandWith("Tracked", &holder), 0);
    Tracked* first = holder.ptr;
    ASSERT_NE(first, nullptr);
    // Reset after the first object exists, so the count covers just the replacement.
    Tracked::Destroyed = 0;
    EXPECT_EQ(holder.ExpandWith("Tracked", &holder), 0);
    EXPECT_EQ(Tracked::Destroyed, 1);
    ASSERT_NE(holder.ptr, nullptr);
    EXPECT_EQ(holder.ptr->GetParent(), &holder);
    EXPECT_EQ(holder.GetAmountOfElements(), 1);
    EXPECT_STREQ(holder.GetElementID(0), "Tracked");
    EXPECT_EQ(holder.GetElementPtr(0, &holder), holder.ptr);
    // A full holder names no base class, which tells the caller that nothing more can be added.
    EXPECT_EQ(holder.GetExpansionBaseClass(), nullptr);
}

// One name is unknown to the registry, the other is registered but is not a class this holder
// accepts. The previous object is destroyed in both cases, so a refusal does not bring it back.
TEST(ClassPtr, ExpandWithARefusedNameLeavesTheHolderEmpty) {
    Registered<Tracked>();
    Registered<Unrelated>();
    const char* refused[] = {"NoSuchHeldClass", "Unrelated"};
    for (const char* name : refused) {
        ClassPtr<Tracked> holder;
        holder.ExpandWith("Tracked", &holder);
        Tracked::Destroyed = 0;
        EXPECT_EQ(holder.ExpandWith(name, &holder), -1) << name;
        EXPECT_EQ(holder.ptr, nullptr) << name;
        EXPECT_EQ(Tracked::Destroyed, 1) << name;
    }
}

TEST(ClassPtr, DelElementAndResetEmptyTheHolder) {
    Registered<Tracked>();
    ClassPtr<Tracked> holder;
    // The index is not checked: 5 succeeds on an empty holder and, further down, removes the
    // single object.
    EXPECT_TRUE(holder.DelElement(5));
    holder.ExpandWith("Tracked", &holder);
    Tracked::Destroyed = 0;
    EXPECT_TRUE(holder.DelElement(5));
    EXPECT_EQ(holder.ptr, nullptr);
    EXPECT_EQ(Tracked::Destroyed, 1);
    holder.ExpandWith("Tracked", &holder);
    // The prototype does the work on the holder passed as argument, so the reset has to act on
    // that object and not on the prototype itself.
    Registered<ClassPtr<Tracked>>()->reset_class(&holder);
    EXPECT_EQ(holder.ptr, nullptr);
}

TEST(ClassPtr, AnEmptyHolderSavesOneZeroByteAndLoadsEmpty) {
    ClassPtr<Pt3D> holder;
    MemoryBinStream stream;
    holder.SaveBin(&holder, nullptr, &stream, nullptr, nullptr);
    EXPECT_EQ(Bytes(stream), (std::vector<unsigned char>{0}));
    holder.LoadBin(&holder, nullptr, &stream, nullptr);
    EXPECT_EQ(holder.ptr, nullptr);
}

TEST(ClassPtr, AHeldObjectRoundTripsByClassName) {
    Registered<WeightedPt>();
    ClassPtr<Pt3D> saved;
    saved.ExpandWith("WeightedPt", &saved);
    ASSERT_NE(saved.ptr, nullptr);
    static_cast<WeightedPt*>(saved.ptr)->w = 4.0f;
    MemoryBinStream stream;
    saved.SaveBin(&saved, nullptr, &stream, nullptr, nullptr);
    const std::vector<unsigned char> bytes = Bytes(stream);
    // The flag byte and one more byte precede the ten letters of the class name, so the name fills
    // offsets 2 to 11 and at least 12 bytes are needed before it can be read.
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(std::string(bytes.begin() + 2, bytes.begin() + 12), "WeightedPt");

    ClassPtr<Pt3D> loaded;
    loaded.LoadBin(&loaded, nullptr, &stream, nullptr);
    // The holder is declared for Pt3D, so this cast succeeds only if loading rebuilt the derived
    // class from the saved name.
    WeightedPt* back = dynamic_cast<WeightedPt*>(loaded.ptr);
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->w, 4.0f);
    EXPECT_EQ(back->GetParent(), &loaded);
}

TEST(ClassPtr, LoadingAClassThatCannotBeHeldIsReported) {
    Registered<Unrelated>();
    // Created before the load so that it can collect the message.
    EngineMessages messages;
    MemoryBinStream stream;
    // Built by hand, because a holder of Pt3D would refuse to take such an object and could not
    // save one.
    Fill(stream, {1, 9, 'U', 'n', 'r', 'e', 'l', 'a', 't', 'e', 'd', 0});
    ClassPtr<Pt3D> holder;
    holder.LoadBin(&holder, nullptr, &stream, nullptr);
    EXPECT_EQ(holder.ptr, nullptr);
    EXPECT_TRUE(messages.Contains("Unknown identifier Unrelated of class ClassPtr.Pt3D"));
}

// Copies x and nothing else, which lets the test see that the holder passes the copying on to the
// object it holds.
class CopiedPoint : public Pt3D {
public:
    REFLECTED_CLASS(CopiedPoint) {}
    bool FullCopy(void*, void*, BaseClass*, void* destData, void*, CopyContext*) override {
        // The untyped pointer is read back as BaseClass first and then cast down; a direct cast to
        // the derived class would skip the pointer adjustment that inheritance may need.
        static_cast<CopiedPoint*>(static_cast<BaseClass*>(destData))->x = x;
        return true;
    }
};

TEST(ClassPtr, FullCopyGivesTheDestinationANewObjectOfTheSameClass) {
    ClassPtr<Pt3D> empty;
    ClassPtr<Pt3D> untouched;
    // Copying an empty holder counts as success and makes no object.
    EXPECT_TRUE(empty.FullCopy(&empty, nullptr, &untouched, &untouched, nullptr, nullptr));
    EXPECT_EQ(untouched.ptr, nullptr);

    ClassPtr<Pt3D> source;
    CopiedPoint* held = new CopiedPoint;
    held->x = 6.0f;
    // The pointer is stored directly here, so the parent has to be set by hand.
    held->SetParent(&source);
    source.ptr = held;
    ClassPtr<Pt3D> copy;
    EXPECT_TRUE(source.FullCopy(&source, nullptr, &copy, &copy, nullptr, nullptr));
    CopiedPoint* made = dynamic_cast<CopiedPoint*>(copy.ptr);
    ASSERT_NE(made, nullptr);
    // Two holders sharing one object would both destroy it, so the copy needs an object of its
    // own.
    EXPECT_NE(made, held);
    EXPECT_FLOAT_EQ(made->x, 6.0f);
    EXPECT_EQ(made->GetParent(), &copy);
}

TEST(ClassPtr, WhileAnObjectIsHeldNoClassIsOffered) {
    Registered<Tracked>();
    ClassPtr<Tracked> holder;
    holder.ExpandWith("Tracked", &holder);
    ClassExpParams list;
    // The call reports false and leaves the list empty, although Tracked is registered and would
    // otherwise fit.
    EXPECT_FALSE(holder.GetEditableElementExpansionList(list, 0, &holder, 7, nullptr, nullptr));
    EXPECT_EQ(list.ExpList.NValues, 0);
}

} // namespace
