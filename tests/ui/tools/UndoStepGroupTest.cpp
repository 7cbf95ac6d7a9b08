// Steps joined into one: what an undo step group records is undone and redone by one undo and
// one redo, one step files each, and the history around it keeps its own steps.
#include "PaintUndoSupport.h"

#include "ClassEngine/reflection/MemoryBinStream.h"

#include <vector>

namespace {

using namespace putest;

// The scene: two numbers, each with a maker of its own, as the texel blocks and the faces have.
int g_Values[2] = {0, 0};

constexpr unsigned kTags[2] = {UndoMaster::Tag("VALA"), UndoMaster::Tag("VALB")};
// A record of the second number that is written to be undone only, as a face record without redo.
constexpr unsigned kOnceTag = UndoMaster::Tag("ONCE");

void Record(int which) {
    MemoryBinStream s;
    s.WriteDWORD(kTags[which]);
    s.WriteDWORD(static_cast<unsigned>(g_Values[which]));
    UndoMaster::SaveUndoInfo(s);
}

// Records the present value as the counterpart, then restores the recorded one.
class ValueMaker : public BasicUndoMaker {
public:
    explicit ValueMaker(int which) : Which(which) {}
    unsigned int GetMagic() override { return kTags[Which]; }
    void Undo(BinStream& stream) override {
        const int value = static_cast<int>(stream.ReadDWORD());
        Record(Which);
        g_Values[Which] = value;
    }
    int Which;
};

// Restores the second number and drops the redo steps.
class OnceMaker : public BasicUndoMaker {
public:
    unsigned int GetMagic() override { return kOnceTag; }
    void Undo(BinStream& stream) override {
        g_Values[1] = static_cast<int>(stream.ReadDWORD());
        UndoMaster::KillRedo();
    }
};

class UndoStepGroups : public PaintUndo {
protected:
    void SetUp() override {
        PaintUndo::SetUp();
        UndoMaster::RegisterUndoMaker(new ValueMaker(0));
        UndoMaster::RegisterUndoMaker(new ValueMaker(1));
        UndoMaster::RegisterUndoMaker(new OnceMaker);
        g_Values[0] = g_Values[1] = 0;
    }
    // One action changing the numbers that `which` lists, each recorded first; grouped or not.
    static void Act(const std::vector<int>& which, int value, bool grouped) {
        if (grouped) UndoMaster::BeginGroup();
        for (int w : which) {
            Record(w);
            g_Values[w] = value;
        }
        if (grouped) UndoMaster::EndGroup();
    }
    static std::vector<int> Values() { return {g_Values[0], g_Values[1]}; }
};

TEST_F(UndoStepGroups, AGroupIsUndoneAndRedoneWholeAndTheStepBeforeItStaysItsOwn) {
    struct Case {
        const char* name;
        std::vector<int> records;
    } cases[] = {{"two records", {0, 1}}, {"three records", {0, 1, 0}}, {"one record", {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UndoMaster::RemoveAllFromDisk();
        g_Values[0] = g_Values[1] = 0;
        Act({0, 1}, 1, true);
        Act(c.records, 2, true);
        const std::vector<int> after = Values();
        EXPECT_EQ(UndoMaster::UndoLevel, 2 + int(c.records.size())) << "a step file per record";

        UndoMaster::Undo();
        EXPECT_EQ(Values(), (std::vector<int>{1, 1})) << "one undo takes the whole group back";
        EXPECT_EQ(UndoMaster::UndoLevel, 2);
        UndoMaster::Undo();
        EXPECT_EQ(Values(), (std::vector<int>{0, 0})) << "the next undo the group before";
        EXPECT_EQ(UndoMaster::UndoLevel, 0);
        UndoMaster::Redo();
        EXPECT_EQ(Values(), (std::vector<int>{1, 1}));
        EXPECT_EQ(UndoMaster::UndoLevel, 2);
        UndoMaster::Redo();
        EXPECT_EQ(Values(), after);
        EXPECT_EQ(UndoMaster::UndoLevel, 2 + int(c.records.size()));
    }
}

TEST_F(UndoStepGroups, StepsOutsideAGroupStayApartAndNestedGroupsMakeOneStep) {
    Act({0, 1}, 1, false);
    UndoMaster::Undo();
    EXPECT_EQ(Values(), (std::vector<int>{1, 0})) << "ungrouped: one record per undo";

    UndoMaster::RemoveAllFromDisk();
    g_Values[0] = g_Values[1] = 0;
    UndoMaster::BeginGroup();
    Act({0}, 5, true);
    Act({1}, 6, false);
    UndoMaster::EndGroup();
    Act({0}, 7, false);
    UndoMaster::Undo();
    EXPECT_EQ(Values(), (std::vector<int>{5, 6})) << "a step after the group is not part of it";
    UndoMaster::Undo();
    EXPECT_EQ(Values(), (std::vector<int>{0, 0})) << "the inner group joined the outer one";
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
}

TEST_F(UndoStepGroups, ANewStepAfterUndoingAGroupIsNotJoinedToWhatCameBefore) {
    Act({0}, 1, false);
    Act({0, 1}, 2, true);
    UndoMaster::Undo();
    Act({1}, 3, true);  // written where the group's first record was
    UndoMaster::Undo();
    EXPECT_EQ(Values(), (std::vector<int>{1, 0}));
    EXPECT_EQ(UndoMaster::UndoLevel, 1) << "the step before stays";
    UndoMaster::Redo();
    EXPECT_EQ(Values(), (std::vector<int>{1, 3})) << "the redo brings the new step, not the old group";
    UndoMaster::Redo();
    EXPECT_EQ(Values(), (std::vector<int>{1, 3})) << "nothing further to redo";
}

TEST_F(UndoStepGroups, APartWithoutRedoTakesTheRedoOfTheWholeGroupAway) {
    UndoMaster::BeginGroup();
    Record(0);
    MemoryBinStream once;
    once.WriteDWORD(kOnceTag);
    once.WriteDWORD(0);
    UndoMaster::SaveUndoInfo(once);
    UndoMaster::EndGroup();
    g_Values[0] = g_Values[1] = 4;

    UndoMaster::Undo();
    EXPECT_EQ(Values(), (std::vector<int>{0, 0}));
    UndoMaster::Redo();
    EXPECT_EQ(Values(), (std::vector<int>{0, 0})) << "no half of the group is redone";
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
}

TEST_F(UndoStepGroups, AGroupCutByClearingTheHistoryStartsAfresh) {
    UndoMaster::BeginGroup();
    Act({0}, 1, false);
    UndoMaster::RemoveAllFromDisk();
    Act({1}, 2, false);
    Act({0}, 3, false);
    UndoMaster::EndGroup();
    EXPECT_EQ(UndoMaster::UndoLevel, 2);
    UndoMaster::Undo();
    EXPECT_EQ(Values(), (std::vector<int>{1, 0})) << "both steps after the clearing, and nothing more";
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
}

} // namespace
