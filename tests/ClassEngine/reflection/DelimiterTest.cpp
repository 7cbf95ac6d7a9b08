/*
 * Checks that a delimiter member carries no data: saving it writes no bytes, loading it reads
 * none, and inside a record it only uses up a member position. Both tests go through registered
 * prototypes and binary streams in memory.
 */
#include "ReflectedFixtures.h"

#include <gtest/gtest.h>

using namespace reflection_test;

namespace {

TEST(Delimiter, HasNoValueToSaveLoadOrCopy) {
    BaseClass* prototype = Registered<Delimiter>();
    ASSERT_NE(prototype, nullptr);
    EXPECT_STREQ(prototype->GetClassName(), "Delimiter");
    MemoryBinStream stream;
    prototype->SaveBin(&GDLM, nullptr, &stream, nullptr, nullptr);
    EXPECT_EQ(stream.Size(), 0);
    Fill(stream, {1, 2, 3});
    prototype->LoadBin(&GDLM, nullptr, &stream, nullptr);
    EXPECT_EQ(stream.GetReadPos(), 0);
    EXPECT_TRUE(prototype->FullCopy(&GDLM, nullptr, prototype, &GDLM, nullptr, nullptr));
    BaseClass* made = prototype->new_element();
    EXPECT_NE(dynamic_cast<Delimiter*>(made), nullptr);
    delete made;
}

class Sectioned : public BaseClass {
public:
    int before = 0, after = 0;
    REFLECTED_CLASS(Sectioned) {
        REG_MEMBER(_int, before);
        REG_DELIMITER("142");
        REG_MEMBER(_int, after);
    }
};

TEST(Delimiter, TakesAPositionButNoEntryInTheRecord) {
    Registered<Sectioned>();
    Sectioned saved;
    saved.after = 3;
    MemoryBinStream stream;
    saved.SaveBin(&saved, nullptr, &stream, nullptr, nullptr);
    // One entry, then position 2 and the int 3 with its low byte first. Position 1 belongs to the
    // delimiter, and before is left out because it is at its default 0.
    EXPECT_EQ(Bytes(stream), (std::vector<unsigned char>{1, 2, 3, 0, 0, 0}));
    Sectioned loaded;
    loaded.before = 8;
    loaded.LoadBin(&loaded, nullptr, &stream, nullptr);
    EXPECT_EQ(loaded.after, 3);
    // Absent from the record, so loading puts the default 0 over the 8.
    EXPECT_EQ(loaded.before, 0);
    EXPECT_EQ(GDLM.GetParent(), CGARB.FindClass("Sectioned")->Prototype);
}

} // namespace
