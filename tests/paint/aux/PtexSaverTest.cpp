// The per-face state chunk: its exact layout, a full round trip, a foreign section tag, and
// damaged bodies that are refused with one log line and change nothing.
#include "../texels/PtexFixture.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/platform/cLog.h"
#include "MC/volume/VoxSceneFile.h"
#include "paint/aux/PtexSaver.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/PtexPatchSpace.h"

#include "LogLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Runs the global saver on the current PMS. The bytes are copied out because the stream ends with
// this function.
Bytes Save() {
    MemoryBinStream s;
    m_PtexSaver.SaveData(s);
    return Bytes(s.GetData(), s.GetData() + s.Size());
}

// The read position is set to the start explicitly. An empty body skips the write but is still
// loaded, which the cut at 0 relies on.
void Load(const Bytes& b) {
    MemoryBinStream s;
    if (!b.empty()) s.Write(b.data(), (long long)b.size());
    s.SetReadPos(0);
    m_PtexSaver.LoadData(s);
}

// Joins bytes lowest first and drops a tail shorter than four bytes. The top byte is made unsigned
// before its shift, since a value above 127 would overflow an int.
std::vector<unsigned> Words(const Bytes& b) {
    std::vector<unsigned> w(b.size() / 4);
    for (size_t i = 0; i < w.size(); ++i)
        w[i] = b[4 * i] | b[4 * i + 1] << 8 | b[4 * i + 2] << 16 | unsigned(b[4 * i + 3]) << 24;
    return w;
}

Bytes FromWords(const std::vector<unsigned>& w) {
    Bytes b;
    for (unsigned v : w)
        for (int k = 0; k < 4; ++k) b.push_back((unsigned char)(v >> (8 * k)));
    return b;
}

// PMS and the deleter hook are global, so each test starts from a cleared mesh.
class PtexSaverChunk : public ::testing::Test {
protected:
    // The program's start-up installs the texel library's deleter of patch maps; the render
    // targets free theirs through it.
    void SetUp() override {
        PaintMeshHooks::DeletePatchSpace = [](PtexPatchSpace* space) { delete space; };
        PMS.Clear(true);
    }
    // Clearing must come first: it frees the patch maps through the hook that the next line
    // removes.
    void TearDown() override {
        PMS.Clear(true);
        PaintMeshHooks::DeletePatchSpace = nullptr;
    }

    // The mesh keeps the target and frees it on Clear; the returned pointer is only for filling it
    // in.
    MRenderTarget* AddTarget(bool withMap) {
        auto* rt = new MRenderTarget;
        rt->rtSizeX = rt->rtSizeY = 64;
        if (withMap) rt->PatchSpace = new PtexPatchSpace;
        PMS.RenderTargets.Add(rt);
        return rt;
    }
    // Two base quads cut into 2 x 2 sub-faces, a patch map on the first of two targets, the
    // sub-face grids plus an empty entry and a 1 x 1 grid.
    void BuildPerFace() {
        ptextest::BuildRow(PMS, 2, 1);
        PMS.CreateSubFaceList(PMS.SubFaceLists);
        // The child list: entry p is the last face cut from base p.
        PMS.InvParentList.Clear();
        // Add takes a value and a count, so this fills the list with -1. Only the entries of base
        // quads are overwritten below, and a later face replaces an earlier one.
        PMS.InvParentList.Add(-1, PMS.ParentList.NValues);
        for (int f = 0; f < PMS.ParentList.NValues; ++f) PMS.InvParentList[int(PMS.ParentList[f])] = f;
        PtexPatchSpace* map = AddTarget(true)->PatchSpace;
        AddTarget(false);
        // Three texels fewer than the page holds, to match the three bits set below. Bits 0 and
        // 4095 are the ends of the map, and 33 lies just past the first 32 bits.
        map->FreeTexels = 64 * 64 - 3;
        map->StartRow = 5;
        for (int bit : {0, 33, 64 * 64 - 1}) map->Used.set(bit, true);
        // The two patches hold entries 0 and 1, so the null becomes entry 2 and the 1 x 1 grid
        // entry 3.
        PMS.SubFaceLists.Add(nullptr);
        auto* one = new SubFaceList;
        one->CellsU = one->CellsV = 1;
        one->SubFaces.Add(7);
        // Appends the value 3 four times, not the pair 3 and 4.
        one->GridPos.Add(3, 4);
        PMS.SubFaceLists.Add(one);
    }
};

TEST_F(PtexSaverChunk, TwoPlainTargetsGiveSevenWords) {
    AddTarget(false);
    AddTarget(false);
    const Bytes body = Save();
    EXPECT_EQ(body.size(), 28u);
    // The target count, a zero has-map word for each target, the section tag, then zero counts for
    // sub-face lists, parents and children: 7 words of 4 bytes.
    EXPECT_EQ(Words(body), (std::vector<unsigned>{2, 0, 0, TagWord("SUBP"), 0, 0, 0}));
    EXPECT_EQ(m_PtexSaver.GetSaveMagic(), unsigned('P') << 24 | 'T' << 16 | 'E' << 8 | 'X');
}

TEST_F(PtexSaverChunk, RoundTripsMapsGridsAndLists) {
    BuildPerFace();
    const Bytes body = Save();
    const int faces = PMS.Faces.NValues;
    ASSERT_EQ(PMS.ParentList.NValues, faces);

    // Wipe what the chunk holds, then read it back.
    delete PMS.RenderTargets[0]->PatchSpace;
    // The pointer is cleared so that loading has to make a new map.
    PMS.RenderTargets[0]->PatchSpace = nullptr;
    PMS.SubFaceLists.reset_class(static_cast<BaseClass*>(&PMS.SubFaceLists));
    PMS.ParentList.Clear();
    PMS.InvParentList.Clear();
    Load(body);

    // Comparing a second save covers everything the chunk holds; the checks below tell which part
    // went wrong.
    EXPECT_EQ(Save(), body);
    const PtexPatchSpace* map = PMS.RenderTargets[0]->PatchSpace;
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(PMS.RenderTargets[1]->PatchSpace, nullptr);
    EXPECT_EQ(map->FreeTexels, 64 * 64 - 3);
    EXPECT_EQ(map->StartRow, 5);
    EXPECT_TRUE(map->Used.get(33));
    EXPECT_FALSE(map->Used.get(32));
    ASSERT_EQ(PMS.SubFaceLists.NValues, 4);
    EXPECT_EQ(PMS.SubFaceLists[2], nullptr);
    const SubFaceList* one = PMS.SubFaceLists[3];
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->CellsU, 1);
    EXPECT_EQ(one->CellsV, 1);
    EXPECT_EQ(one->GridPos.Count(), 4);
    EXPECT_EQ(PMS.SubFaceLists[1]->SubFaces.Count(), 4);
    EXPECT_EQ(PMS.ParentList.NValues, faces);
    EXPECT_EQ(PMS.GetParent(faces - 1), 1u);
}

TEST_F(PtexSaverChunk, ForeignSectionTagRestoresPatchMapsOnly) {
    BuildPerFace();
    std::vector<unsigned> words = Words(Save());
    // The map record of target 0 is has-map, free, start, word count and the words.
    const size_t tagAt = 1 + 4 + words[4] + 1;
    ASSERT_EQ(words[tagAt], TagWord("SUBP"));
    words[tagAt] = TagWord("SUBX");
    words[3] = 9;  // start row
    const int lists = PMS.SubFaceLists.NValues, parents = PMS.ParentList.NValues;
    // With one list removed, a load that ignored the foreign tag would bring the count back. The
    // start row, changed from 5 to 9, shows that the maps before the tag are still applied.
    PMS.SubFaceLists.DelElement(lists - 1);
    Load(FromWords(words));
    EXPECT_EQ(PMS.RenderTargets[0]->PatchSpace->StartRow, 9);
    EXPECT_EQ(PMS.SubFaceLists.NValues, lists - 1);
    EXPECT_EQ(PMS.ParentList.NValues, parents);
}

TEST_F(PtexSaverChunk, DamagedBodiesAreRefusedWithOneLineAndChangeNothing) {
    BuildPerFace();
    const Bytes good = Save();
    std::vector<unsigned> words = Words(good);
    const unsigned faces = unsigned(PMS.Faces.NValues);
    const unsigned children = unsigned(PMS.InvParentList.NValues);
    // Counted from the end, because the sub-face lists before it vary in length: the children,
    // their count, one parent per face, then the parent count itself.
    const size_t parentCountAt = words.size() - 1 - children - 1 - faces;
    ASSERT_EQ(words[parentCountAt], faces);
    ASSERT_GT(children, 0u);

    std::vector<std::pair<std::string, Bytes>> damaged;
    // Every length from 0 to one byte short of the whole, so cuts inside a word are covered too.
    for (size_t cut = 0; cut < good.size(); ++cut)
        damaged.emplace_back("cut at " + std::to_string(cut), Bytes(good.begin(), good.begin() + long(cut)));
    auto with = [&](const char* what, size_t at, unsigned value) {
        std::vector<unsigned> w = words;
        w[at] = value;
        damaged.emplace_back(what, FromWords(w));
    };
    // Face indices run from 0 to faces - 1, so the count itself is the first one out of range.
    with("parent equal to the face count", parentCountAt + 1, faces);
    with("child equal to the face count", parentCountAt + 1 + faces + 1 + children - 1, faces);
    // Four times 0x40000000 is 2^32, which wraps to 0 in 32 bits, so a size check done in 32 bits
    // would let it pass.
    with("render target count beyond the chunk", 0, 0x40000000u);
    // 0xFFFFFFFE is -2 as a signed int.
    with("negative render target count", 0, 0xFFFFFFFEu);
    with("bit words beyond the chunk", 4, 0x10000000u);
    with("parent count beyond the chunk", parentCountAt, faces + 1000);

    // All bodies are loaded over the same mesh without a rebuild, since a refused one must leave
    // it as it was. Saving again and comparing with the good bytes proves that for each.
    for (const auto& [what, body] : damaged) {
        SCOPED_TRACE(what);
        const std::string before = comms::cLog::GetLog()->ToCharPtr();
        Load(body);
        EXPECT_EQ(Save(), good);
        EXPECT_EQ(LogLinesSince(before), 1);
    }
}

} // namespace
