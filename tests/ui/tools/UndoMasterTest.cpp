// The undo history on disk: step files, undo and redo through the makers, purging, failures.
#include "ui/tools/UndoHooks.h"
#include "ui/tools/UndoMaster.h"

#include "ClassEngine/reflection/BinFile.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/core/CoreHooks.h"
#include "framework/platform/Main.h"
#include "tests/support/ProcessFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Tags are four characters packed with the first in the highest byte, here 0x54455354. A maker is
// found by this number, which is the first DWORD of a step.
constexpr unsigned kTest = ('T' << 24) | ('E' << 16) | ('S' << 8) | 'T';
constexpr unsigned kNoRedo = ('N' << 24) | ('O' << 16) | ('R' << 8) | 'D';

// The scene: one number that actions change.
int g_State = 0;
// Counts the calls of both makers' Undo, so a test can tell a step that was skipped from one that
// restored an equal value.
int g_Replays = 0;

// Writes eight bytes, the tag and then the present state. The sizes expected in the tests are
// therefore multiples of 8, and StepValue finds the state at byte 4.
void Record(unsigned tag) {
    MemoryBinStream s;
    s.WriteDWORD(tag);
    s.WriteDWORD(static_cast<unsigned>(g_State));
    UndoMaster::SaveUndoInfo(s);
}

// An action: record the state, then change it.
void Act(int value, unsigned tag = kTest) {
    // The state is recorded before it changes, so file n holds what the scene was before action n.
    Record(tag);
    g_State = value;
}

// Records the present state as the counterpart step, then restores the recorded one.
class StateMaker : public BasicUndoMaker {
public:
    unsigned int GetMagic() override { return kTest; }
    // The tag has already been read when this is called, so the stream stands at the value. The
    // same maker serves undo and redo; UndoMaster chooses the file that the counterpart goes to.
    void Undo(BinStream& stream) override {
        ++g_Replays;
        const int value = static_cast<int>(stream.ReadDWORD());
        // Has to come before the assignment, because Record saves g_State; afterwards the
        // counterpart would hold the restored value and the opposite step would change nothing.
        Record(kTest);
        g_State = value;
    }
};

// Restores without recording a counterpart.
class NoRedoMaker : public BasicUndoMaker {
public:
    unsigned int GetMagic() override { return kNoRedo; }
    void Undo(BinStream& stream) override {
        ++g_Replays;
        g_State = static_cast<int>(stream.ReadDWORD());
    }
};

// Carries the same tag as StateMaker to provoke a collision, and counts its destruction to show
// who deletes the rejected object.
class CountedMaker : public BasicUndoMaker {
public:
    static inline int Destroyed = 0;
    ~CountedMaker() override { ++Destroyed; }
    unsigned int GetMagic() override { return kTest; }
};

// Keeps the texts in static storage, where the message hook, a lambda without captures, can reach
// them.
std::vector<std::string>& Messages() {
    static std::vector<std::string> texts;
    return texts;
}

// Searches each message for a fragment, so the tests do not depend on the full wording.
bool Told(const std::string& part) {
    for (const std::string& t : Messages()) {
        if (t.find(part) != std::string::npos) return true;
    }
    return false;
}

class UndoHistory : public ::testing::Test {
protected:
    void SetUp() override {
        // The step files live in the work folder, as in a program whose user folder is the home's.
        cMain_WorkPath = folder.c_str();
        comms::cCoreHooks::MessageBox = [](const char* text, const char*, int) {
            Messages().push_back(text);
            return 1;
        };
        // Reports plenty of space, so the real disk of the machine cannot set off a purge in the
        // middle of a test.
        UndoHooks::FreeMegabytes = [] { return 100000; };
        Messages().clear();
        // The registry holds owning pointers that outlive a test; the makers are deleted before
        // the list is cleared, or they would leak. Registering fresh ones on top would make them
        // duplicates.
        for (int i = 0; i < UndoMaster::Makers.NValues; ++i) delete UndoMaster::Makers[i];
        UndoMaster::Makers.Clear();
        UndoMaster::RegisterUndoMaker(new StateMaker);
        UndoMaster::RegisterUndoMaker(new NoRedoMaker);
        // Needs the work path set above, and also brings the level and the size back to zero,
        // since the counters are static.
        UndoMaster::RemoveAllFromDisk();
        g_State = 0;
        g_Replays = 0;
    }
    void TearDown() override {
        // A budget of -1 lifts the write limit; a limit left behind would make the step writes of
        // later tests fail.
        BinFile::WriteBudget = -1;
        UndoHooks::FreeMegabytes = nullptr;
        comms::cCoreHooks::MessageBox = nullptr;
    }
    // The state a step file holds, -1 when it is missing.
    static int StepValue(int n) {
        std::ifstream in(UndoMaster::StepPath(n), std::ios::binary);
        unsigned char b[8];
        // A file shorter than eight bytes also counts as missing. As -1 is the marker, the tests
        // record no negative states.
        if (!in.read(reinterpret_cast<char*>(b), 8)) return -1;
        return b[4] | (b[5] << 8) | (b[6] << 16) | (b[7] << 24);
    }
    // Looks at the first five files whatever the level is, so leftover redo files beyond the level
    // show as well.
    static std::vector<int> Steps() {
        std::vector<int> values;
        for (int n = 0; n < 5; ++n) values.push_back(StepValue(n));
        return values;
    }
    const std::string folder = testsupport::ProcessFolder();
};

TEST_F(UndoHistory, StepFilesAreNamedWithEightDigitsInTheUndoFolder) {
    const std::string path = UndoMaster::StepPath(0);
    const std::string other = UndoMaster::StepPath(123);
    // The suffix "Undo/00000000.dat" has 17 characters. A shorter path would make the subtraction
    // below wrap around and substr throw, so the test stops here.
    ASSERT_GE(path.size(), 17u);
    EXPECT_EQ(path.substr(path.size() - 17), "Undo/00000000.dat");
    EXPECT_EQ(other.substr(other.size() - 12), "00000123.dat");
    EXPECT_EQ(path[0], '/');
    Act(1);
    std::ifstream in(path, std::ios::binary);
    char tag[4];
    ASSERT_TRUE(in.read(tag, 4));
    EXPECT_EQ(std::string(tag, 4), "TSET");  // little-endian: the characters stand reversed
}

TEST_F(UndoHistory, TwoActionsUndoneAndRedoneFileByFile) {
    Act(1);
    Act(2);
    EXPECT_EQ(UndoMaster::UndoLevel, 2);
    EXPECT_EQ(Steps(), (std::vector<int>{0, 1, -1, -1, -1}));
    EXPECT_TRUE(UndoMaster::SomeChanged());

    UndoMaster::Undo();  // reads file 1, writes the present state to file 2
    EXPECT_EQ(g_State, 1);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_EQ(Steps(), (std::vector<int>{0, 1, 2, -1, -1}));

    UndoMaster::Undo();  // reads file 0, writes file 1
    EXPECT_EQ(g_State, 0);
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    // File 1 is written again, but with the present state 1, which it already held, so the list
    // looks unchanged. In general an undo at level n reads file n-1 and writes file n, and a redo
    // at level n reads file n+1 and writes file n.
    EXPECT_EQ(Steps(), (std::vector<int>{0, 1, 2, -1, -1}));

    UndoMaster::Redo();  // reads and deletes file 1, writes file 0
    EXPECT_EQ(g_State, 1);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_EQ(Steps(), (std::vector<int>{0, -1, 2, -1, -1}));

    UndoMaster::Redo();  // reads and deletes file 2, writes file 1
    EXPECT_EQ(g_State, 2);
    EXPECT_EQ(UndoMaster::UndoLevel, 2);
    EXPECT_EQ(Steps(), (std::vector<int>{0, 1, -1, -1, -1}));
    // Two files of eight bytes are left; the redo files deleted on the way no longer count.
    EXPECT_EQ(UndoMaster::UndoSize, 16);
}

TEST_F(UndoHistory, UndoAtLevelZeroAndRedoWithoutStepsDoNothing) {
    UndoMaster::Undo();
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    Act(1);
    // At level 1 a redo would need file 2, which was never written, so neither the level nor the
    // state moves.
    UndoMaster::Redo();
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_EQ(g_State, 1);
    EXPECT_EQ(g_Replays, 0);
}

TEST_F(UndoHistory, RecordingAfterTwoUndosDeletesBothRedoFiles) {
    Act(1);
    Act(2);
    Act(3);
    UndoMaster::Undo();
    UndoMaster::Undo();
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    // At level 1 the redo records are files 2 and 3. The next action writes file 1 and must remove
    // both, or a later redo would bring back a state from the abandoned branch.
    EXPECT_EQ(Steps(), (std::vector<int>{0, 1, 2, 3, -1}));
    Act(7);
    EXPECT_EQ(UndoMaster::UndoLevel, 2);
    EXPECT_EQ(Steps(), (std::vector<int>{0, 1, -1, -1, -1}));
    UndoMaster::Redo();
    EXPECT_EQ(g_State, 7);
    EXPECT_EQ(UndoMaster::UndoSize, 16);
}

TEST_F(UndoHistory, ADuplicateTagIsDiscarded) {
    CountedMaker::Destroyed = 0;
    const int before = UndoMaster::Makers.NValues;
    UndoMaster::RegisterUndoMaker(new CountedMaker);
    EXPECT_EQ(UndoMaster::Makers.NValues, before);
    // Registering passes ownership even when the tag is taken: the newcomer is deleted and the
    // first maker stays, so the caller must not use the pointer afterwards.
    EXPECT_EQ(CountedMaker::Destroyed, 1);
}

TEST_F(UndoHistory, AStepOfOnlyATagIsReadButNotReplayed) {
    MemoryBinStream s;
    // Four bytes with no data behind the tag. The tag does have a maker, so it is the missing data
    // that prevents the replay; the level and the size still go down.
    s.WriteDWORD(kTest);
    UndoMaster::SaveUndoInfo(s);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    UndoMaster::Undo();
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    EXPECT_EQ(g_Replays, 0);
    EXPECT_EQ(UndoMaster::UndoSize, 0);
}

TEST_F(UndoHistory, AnUnknownTagReplaysNothing) {
    // No maker is registered for this tag. The step is used up all the same, so it cannot block
    // the steps below it.
    Act(1, 0x12345678);
    UndoMaster::Undo();
    EXPECT_EQ(g_Replays, 0);
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
}

TEST_F(UndoHistory, TotalSizeAboveTheLimitPurgesTheOldestStepsFirst) {
    Act(1);
    Act(2);
    Act(3);
    // Sets the counter instead of writing that much data. Removing file 0 leaves the limit plus 2,
    // still too much; removing file 1 leaves the limit minus 6, and the purge stops before file 2.
    UndoMaster::UndoSize = static_cast<int>(UndoMaster::kSizeLimit) + 10;
    UndoMaster::CheckFreeDiskSpace(UndoMaster::kMinFreeMB);
    EXPECT_EQ(Steps(), (std::vector<int>{-1, -1, 2, -1, -1}));
    EXPECT_EQ(UndoMaster::UndoSize, static_cast<int>(UndoMaster::kSizeLimit) - 6);
    // Purging does not renumber the files, so the level still counts the removed steps.
    EXPECT_EQ(UndoMaster::UndoLevel, 3);
}

TEST_F(UndoHistory, LowDiskSpacePurgesUntilEnoughIsFree) {
    Act(1);
    Act(2);
    Act(3);
    static int freeMB = 0;
    freeMB = 150;
    // Each query reports 30 more than the last, as if a purge had released space, so the loop can
    // end after the first step is gone.
    UndoHooks::FreeMegabytes = [] { return freeMB += 30; };
    UndoMaster::CheckFreeDiskSpace(UndoMaster::kMinFreeMB);
    EXPECT_EQ(Steps(), (std::vector<int>{-1, 1, 2, -1, -1}));
    UndoHooks::FreeMegabytes = [] { return 100000; };
    Act(4);
    // The new step takes file 3, the next number, and does not fill the gap at 0.
    EXPECT_EQ(Steps(), (std::vector<int>{-1, 1, 2, 3, -1}));
}

TEST_F(UndoHistory, UndoingAPurgedStepSaysSoAndLowersTheLevel) {
    Act(1);
    Act(2);
    std::remove(UndoMaster::StepPath(1).c_str());
    UndoMaster::Undo();
    EXPECT_TRUE(Told("can't be undone"));
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    // With the record gone the state stays at 2, but the level drops, so the next undo reaches
    // file 0 and goes straight to 0.
    EXPECT_EQ(g_State, 2);
    UndoMaster::Undo();
    EXPECT_EQ(g_State, 0);
}

TEST_F(UndoHistory, AFailedStepWriteIsReportedAndNotCounted) {
    Act(1);
    // Three bytes are fewer than a step needs, so the write breaks off partway. The limit is
    // lifted again before the undo, which writes a counterpart of its own.
    BinFile::WriteBudget = 3;
    Act(2);
    BinFile::WriteBudget = -1;
    EXPECT_TRUE(Told("Can't write the undo step"));
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_EQ(UndoMaster::UndoSize, 8);
    EXPECT_EQ(Steps(), (std::vector<int>{0, -1, -1, -1, -1}));
    UndoMaster::Undo();
    EXPECT_EQ(g_State, 0);
}

TEST_F(UndoHistory, RedoNeverReplaysTheRecordOfAnotherStep) {
    Act(1, kNoRedo);
    Act(2);
    UndoMaster::Undo();
    EXPECT_EQ(g_State, 1);
    // File 1 was last written as the undo record of the second action, and a redo at level 0 reads
    // file 1. As this maker puts no counterpart there, the redo must recognise that the old record
    // is not its own and do nothing.
    UndoMaster::Undo();  // its maker writes no counterpart
    EXPECT_EQ(g_State, 0);
    const int replays = g_Replays;
    UndoMaster::Redo();
    EXPECT_EQ(g_Replays, replays);
    EXPECT_EQ(g_State, 0);
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
}

TEST_F(UndoHistory, RemoveAllEmptiesTheFolderAndTheCounters) {
    Act(1);
    Act(2);
    {
        // The inner block closes the stream, so the file is complete on disk before the folder is
        // emptied. It is not a step file, which shows that the removal takes everything in the
        // folder.
        std::ofstream other(folder + "/Undo/notes.txt");
        other << "x";
    }
    UndoMaster::RemoveAllFromDisk();
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    EXPECT_EQ(UndoMaster::UndoSize, 0);
    EXPECT_FALSE(UndoMaster::SomeChanged());
    EXPECT_EQ(Steps(), (std::vector<int>{-1, -1, -1, -1, -1}));
    std::ifstream gone(folder + "/Undo/notes.txt");
    EXPECT_FALSE(gone.good());
}

TEST_F(UndoHistory, SavedStateClearsTheChangedFlag) {
    Act(1);
    UndoMaster::SetNonChangedState();
    EXPECT_FALSE(UndoMaster::SomeChanged());
    // Undoing moves away from the saved state, so it counts as a change just as a new action does.
    UndoMaster::Undo();
    EXPECT_TRUE(UndoMaster::SomeChanged());
}

TEST_F(UndoHistory, ReportListsTheTagsBelowTheLevel) {
    EXPECT_STREQ(CreateUndoReport(), "(0) ");
    Act(1);
    Act(2, kNoRedo);
    Act(3);
    // The level comes first, then tags with their characters reversed, as they stand in the files.
    EXPECT_STREQ(CreateUndoReport(), "(3) TSET DRON ");
    for (int i = 0; i < 20; ++i) Act(i);
    // At level 23, listing each tag with its space would take 115 characters, so the report has to
    // be cut short.
    EXPECT_LE(std::string(CreateUndoReport()).size(), 56u);
}

TEST_F(UndoHistory, InitEmptiesTheHistoryAndRegistersTheMakersOnce) {
    Act(1);
    static int calls = 0;
    UndoHooks::RegisterMakers = [] { ++calls; };
    UndoMaster::Init();
    // TearDown does not reset this hook, so it is cleared here, before a later Init could call it.
    UndoHooks::RegisterMakers = nullptr;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    EXPECT_EQ(StepValue(0), -1);
}

} // namespace
