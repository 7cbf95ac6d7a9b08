// The topological symmetry tool: picking with both buttons, its keys and modes, the scene chunk
// "SYMM" (sound, for another mesh, damaged) and the stored-state files.
#include "tests/paint/tools/TopoSymmFixture.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "ui/tools/UndoMaster.h"
#include "tests/support/ProcessFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using namespace topotest;

// Drives the tool through its button, key, chunk and file methods, then reads the first pick and
// the matched pairs. The mesh is a strip of four quads, on which the picks 1 and 2 give the pairs
// {1, 2} and {0, 3}. Click sets the global LastPick before it calls the handler, which is given no
// face of its own. The storage tests write to a memory stream or a file, then load it and compare
// the picks.
class TopoTool : public TopoScene {
protected:
    void SetUp() override {
        TopoScene::SetUp();
        meshtest::BuildGrid(PMS, 4, 1, 2);
    }
    // A negative face stands for a pointer off the mesh: Hit becomes false.
    static void Hover(int face) {
        PMS.LastPick.Hit = face >= 0;
        PMS.LastPick.Face = face;
    }
    static bool Click(int face, bool right = false) {
        Hover(face);
        return right ? m_TopoSymmTool.OnRMB_Down() : m_TopoSymmTool.OnLMB_Down();
    }
    // Needs at least one entry in Picks.
    static std::pair<int, int> Pick0() { return {T::Picks[0].Red, T::Picks[0].Blue}; }
    /// A chunk payload: face count, pick count, then the pairs.
    static void WriteChunk(BinStream& s, unsigned faces, std::vector<unsigned> words) {
        s.WriteDWORD(faces);
        // The words are written as given, so a test can falsify the count or the pairs; an empty
        // list leaves a payload cut after the face count.
        for (unsigned w : words) s.WriteDWORD(w);
    }
};

TEST_F(TopoTool, LeftClicksAlternateRedAndBlueAndMatchAtEveryPick) {
    m_TopoSymmTool.Activate();
    EXPECT_TRUE(m_TopoSymmTool.IsActive());
    // In mode 1 the next left click sets red, in mode 2 blue; in mode 0 clicks pick nothing.
    EXPECT_EQ(T::PickMode, 1);
    EXPECT_TRUE(Click(1));
    EXPECT_EQ(Pick0(), std::make_pair(1, -1));
    EXPECT_EQ(T::PickMode, 2);
    EXPECT_TRUE(Click(2));
    EXPECT_EQ(Pick0(), std::make_pair(1, 2));
    EXPECT_EQ(Pairs(), (std::vector<std::pair<int, int>>{{1, 2}, {0, 3}}));
    EXPECT_TRUE(Click(0));
    EXPECT_EQ(Pick0(), std::make_pair(0, 2)) << "the third click picks red again";
}

TEST_F(TopoTool, ARightClickPicksTheOtherColour) {
    m_TopoSymmTool.Activate();
    EXPECT_TRUE(Click(2, true));
    EXPECT_EQ(Pick0(), std::make_pair(-1, 2));
    // The mode advances as after a left click, so a second right click sets red and completes the
    // pair (1, 2).
    EXPECT_EQ(T::PickMode, 2);
    EXPECT_TRUE(Click(1, true));
    EXPECT_EQ(Pick0(), std::make_pair(1, 2));
}

TEST_F(TopoTool, ClicksThatPickNothingAreNotConsumed) {
    m_TopoSymmTool.Activate();
    EXPECT_FALSE(Click(-1)) << "off the mesh";
    EXPECT_EQ(T::Picks.NValues, 0);
    T::SCWorkMode = 1;
    EXPECT_FALSE(Click(1)) << "pen-copy mode";
    // Pen-copy mode is left again, so that the refusal after Escape comes from PickMode alone.
    T::SCWorkMode = 0;
    EXPECT_TRUE(m_TopoSymmTool.OnKey(27));
    EXPECT_EQ(T::PickMode, 0);
    EXPECT_FALSE(Click(1)) << "picking ended with Escape";
    EXPECT_EQ(T::Picks.NValues, 0);
    m_TopoSymmTool.Activate();
    EXPECT_TRUE(Click(1)) << "activation starts picking again";
    EXPECT_FALSE(m_TopoSymmTool.OnKey('A'));
}

TEST_F(TopoTool, EnterMatchesAgainAndDeactivationKeepsTheMatching) {
    // The pick is added directly, without a click, so only the Enter key can have started the
    // matching.
    T::Picks.Add(SymmPick{1, 2});
    EXPECT_TRUE(m_TopoSymmTool.OnKey(13));
    EXPECT_EQ(T::Order1.NValues, 2);
    m_TopoSymmTool.DeActivate();
    EXPECT_FALSE(m_TopoSymmTool.IsActive());
    EXPECT_EQ(T::Order1.NValues, 2);
    m_TopoSymmTool.OnClear();
    EXPECT_EQ(T::Order1.NValues, 0) << "a cleared scene has no symmetry";
    EXPECT_EQ(T::Picks.NValues, 1) << "the picks stay";
}

TEST_F(TopoTool, OfferedInTheToolPanelOnlyWithMeshVertices) {
    EXPECT_TRUE(m_TopoSymmTool.CheckIfInToolPanel());
    PMS.Clear(true);
    EXPECT_FALSE(m_TopoSymmTool.CheckIfInToolPanel());
}

TEST_F(TopoTool, TheSceneChunkReopensWithTheSameMatching) {
    EXPECT_EQ(m_TopoSymmTool.GetSaveMagic(), UndoMaster::Tag("SYMM"));
    Match(1, 2);
    MemoryBinStream s;
    m_TopoSymmTool.SaveData(s);
    // Four words of 4 bytes: face count 4, pick count 1, red 1 and blue 2.
    EXPECT_EQ(s.Size(), 16);
    const auto before = Pairs();
    ResetTool();
    m_TopoSymmTool.LoadData(s);
    EXPECT_EQ(s.BytesLeft(), 0);
    EXPECT_EQ(Pick0(), std::make_pair(1, 2));
    // The chunk holds the picks but no pairs, so loading has to run the matching again to get
    // these.
    EXPECT_EQ(Pairs(), before);
}

TEST_F(TopoTool, AChunkForAnotherFaceCountIsIgnoredAndTheNextChunkReadsIntact) {
    Match(1, 2);
    MemoryBinStream s;
    // The chunk names 9 faces while the mesh has 4, and its two pairs are well formed. The reader
    // must still pass over 2 x 8 = 16 bytes of pairs to reach the marker written next.
    WriteChunk(s, 9, {2, 0, 3, 3, 0});
    s.WriteDWORD(0xC0FFEEu);
    m_TopoSymmTool.LoadData(s);
    EXPECT_EQ(Pick0(), std::make_pair(1, 2));
    EXPECT_EQ(Pairs(), (std::vector<std::pair<int, int>>{{1, 2}, {0, 3}}));
    EXPECT_EQ(s.ReadDWORD(), 0xC0FFEEu) << "the reader stopped at the chunk's end";
}

TEST_F(TopoTool, DamagedChunksAreRefusedWholeAndChangeNothing) {
    Match(1, 2);
    struct Case {
        const char* what;
        std::vector<unsigned> words;
    };
    // The mesh has faces 0 to 3, so 4 is the first one beyond it, and 0xFFFFFFFE is -2 as a signed
    // number. A million pairs would need 8,000,000 bytes where 8 are left. For the count
    // 0xFFFFFFFF the byte size wraps in 32 bits to 0xFFFFFFF8, or -8 when signed, which a plain
    // size comparison could let through.
    const Case cases[] = {
        {"a count beyond the chunk", {1000000, 0, 3}},
        {"a count that would overflow", {0xFFFFFFFFu, 0, 3}},
        {"a face beyond the mesh", {1, 0, 4}},
        {"a negative face other than -1", {1, 0xFFFFFFFEu, 3}},
        {"a cut header", {}},
    };
    for (const Case& c : cases) {
        MemoryBinStream s;
        WriteChunk(s, 4, c.words);
        m_TopoSymmTool.LoadData(s);
        EXPECT_EQ(Pick0(), std::make_pair(1, 2)) << c.what;
        EXPECT_EQ(Pairs().size(), 2u) << c.what;
        // A refused chunk is still consumed to its end.
        EXPECT_EQ(s.BytesLeft(), 0) << c.what;
    }
    MemoryBinStream unset;
    WriteChunk(unset, 4, {1, 0xFFFFFFFFu, 3});
    m_TopoSymmTool.LoadData(unset);
    EXPECT_EQ(Pick0(), std::make_pair(-1, 3)) << "-1 is an unset face, not damage";
}

TEST_F(TopoTool, StoredStatesRoundTripAndRefuseOtherMeshesAndOtherFiles) {
    _str kind, extension;
    m_TopoSymmTool.GetAutostoreData(kind, extension);
    EXPECT_STREQ(kind.GetText(), "SymmState");
    EXPECT_STREQ(extension.GetText(), "symm");
    const std::string path = std::string(testsupport::ProcessFolder()) + "/state.symm";
    Match(1, 2);
    m_TopoSymmTool.StoreData(path.c_str());
    ResetTool();
    EXPECT_TRUE(m_TopoSymmTool.RestoreData(path.c_str()));
    EXPECT_EQ(Pick0(), std::make_pair(1, 2));
    EXPECT_EQ(T::Order1.NValues, 2);

    meshtest::GiveGrid(PMS, texeltest::Rect(PMS, 10, 10, 11, 11, 1, 1), 2, 2);  // five faces now
    // Emptied first, so that a pick found after the refused load could only have come from the
    // file.
    ResetTool();
    EXPECT_FALSE(m_TopoSymmTool.RestoreData(path.c_str()));
    EXPECT_EQ(T::Picks.NValues, 0);

    const std::string other = std::string(testsupport::ProcessFolder()) + "/other.symm";
    FILE* f = std::fopen(other.c_str(), "wb");
    // Stops here on failure, because writing through a null FILE pointer is undefined.
    ASSERT_NE(f, nullptr);
    std::fputs("HIDE and more", f);
    std::fclose(f);
    EXPECT_FALSE(m_TopoSymmTool.RestoreData(other.c_str()));
    EXPECT_FALSE(m_TopoSymmTool.RestoreData((other + ".missing").c_str()));
    std::remove(path.c_str());
    std::remove(other.c_str());
}

} // namespace
