// The shape base class: its list indices and its group name.
#include "MC/primitives/BasePrim.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Uses a bare subclass to check what a shape gets from its base: zero indices at the start, a
// group name made from the class name, and a copy of the indices that accepts a null target.
class SamplePrim : public BasePrim {
public:
    REFLECTED_CLASS(SamplePrim) {}
};

} // namespace

TEST(BasePrim, NewObjectsHaveZeroIndicesAndTheClassGroupName) {
    SamplePrim prim;
    EXPECT_EQ(prim.GeneralIndex, 0);
    EXPECT_EQ(prim.BaseIndex, 0);
    EXPECT_EQ(prim.SubIndex, 0);
    EXPECT_EQ(prim.CurIndex, 0);
    comms::cStr name, name2;
    prim.GetName(name);
    prim.GetName2(name2);
    EXPECT_EQ(std::string(name.ToCharPtr()), "prm_SamplePrim");
    // A std::string must not be built from a null pointer, so null counts as no text.
    EXPECT_EQ(std::string(name2.ToCharPtr() != nullptr ? name2.ToCharPtr() : ""), "");
    EXPECT_EQ(prim.GetSubIndex(), 0);
    EXPECT_EQ(std::string(prim.GetCategory()), "");
    EXPECT_EQ(prim.GetScheme(), nullptr);
}

TEST(BasePrim, CopyInfoToGivesAllFourIndices) {
    SamplePrim from, to;
    // Four different values, so that two swapped indices would show.
    from.GeneralIndex = 4;
    from.BaseIndex = 9;
    from.SubIndex = 2;
    from.CurIndex = 11;
    from.CopyInfoTo(&to);
    EXPECT_EQ(to.GeneralIndex, 4);
    EXPECT_EQ(to.BaseIndex, 9);
    EXPECT_EQ(to.SubIndex, 2);
    EXPECT_EQ(to.CurIndex, 11);
    from.CopyInfoTo(nullptr);  // no other object: nothing to write
}
