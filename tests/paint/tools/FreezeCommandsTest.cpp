// The freeze tool's whole-mesh commands on faces with point grids and on faces painted per
// texel, and their undo through the freeze step.
#include "FreezeFixture.h"

#include "paint/texels/TexelStoreWalk.h"

#include <algorithm>
#include <sys/stat.h>

using namespace freezetest;

namespace {

using FreezeCommands = FreezeScene;

// An empty list counts as a failure, since all_of is true on an empty range and a face without
// texels would otherwise pass every check.
bool AllTexelsAre(int face, unsigned short value) {
    const std::vector<unsigned short> t = FaceTexels(face);
    return !t.empty() && std::all_of(t.begin(), t.end(), [&](unsigned short v) { return v == value; });
}

// The two kinds of face treat the degree differently: points take 0.5 as it is, while texels go to
// the full 65535. FreezeState is 0 for a free face, 1 for a partly frozen one and 2 for one frozen
// through.
TEST_F(FreezeCommands, FreezeAllAtHalfDegreeSetsPointsToHalfAndTexelsFrozen) {
    FreezeTool::FreezeDegree = 0.5f;
    FreezeTool::FreezeAll(-1, -1);
    for (int f : {kPointFaceA, kPointFaceB}) {
        EXPECT_EQ(FacePoints(f), std::vector<float>(9, 0.5f)) << f;
        EXPECT_EQ(PMS.Faces[f].FreezeState, 1) << f;
    }
    for (int f = 0; f < kTexelFaces; ++f) EXPECT_TRUE(AllTexelsAre(f, 65535)) << f;
}

TEST_F(FreezeCommands, ObjectAndMaterialFiltersChooseTheFaces) {
    // Only face B gets material 3, so the material filter can pick it out. It also makes the last
    // case empty: object 2 is face B, which no longer has material 0, and both filters must match.
    PMS.Faces[kPointFaceB].MtlIdx = 3;
    struct Case {
        int object, material;
        bool texels, a, b;
    };
    const Case cases[] = {
        {0, -1, true, false, false},
        {1, -1, false, true, false},
        {-1, 3, false, false, true},
        {2, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.object << " " << c.material);
        // Clears what the previous case froze, which would otherwise still show in this one.
        FreezeTool::UnFreezeAll(-1, -1);
        FreezeTool::FreezeAll(c.object, c.material);
        EXPECT_EQ(AllTexelsAre(0, 65535), c.texels);
        EXPECT_EQ(PMS.Faces[kPointFaceA].FreezeState, c.a ? 2 : 0);
        EXPECT_EQ(PMS.Faces[kPointFaceB].FreezeState, c.b ? 2 : 0);
    }
}

TEST_F(FreezeCommands, HiddenAndLockedFacesAreLeftAlone) {
    PMS.Faces[kPointFaceA].Visible = false;
    PMS.Faces[kPointFaceB].Editable = false;
    FreezeTool::FreezeAll(-1, -1);
    EXPECT_EQ(FacePoints(kPointFaceA), std::vector<float>(9, 0.0f));
    EXPECT_EQ(FacePoints(kPointFaceB), std::vector<float>(9, 0.0f));
}

TEST_F(FreezeCommands, UnfreezeAllClearsEveryBlockAndObjectFilterOnlyItsFaces) {
    FreezeTool::FreezeAll(-1, -1);
    // A texel no face covers still takes part in the store-wide clear.
    S().GetAbsoluteLS(31, 31)->Freeze = 7;
    // The filtered call runs while everything is still frozen, so the faces of the other objects
    // can show that they kept their freeze.
    FreezeTool::UnFreezeAll(1, -1);
    EXPECT_EQ(PMS.Faces[kPointFaceA].FreezeState, 0);
    EXPECT_EQ(PMS.Faces[kPointFaceB].FreezeState, 2);
    EXPECT_TRUE(AllTexelsAre(0, 65535));
    FreezeTool::UnFreezeAll(-1, -1);
    // Reads the whole store instead of the faces' lists, so that the texel at (31, 31) is checked
    // as well.
    const std::vector<unsigned short> all = StoreFreeze(S());
    EXPECT_TRUE(std::all_of(all.begin(), all.end(), [](unsigned short v) { return v == 0; }));
    EXPECT_EQ(FacePoints(kPointFaceB), std::vector<float>(9, 0.0f));
}

TEST_F(FreezeCommands, InvertingTwiceRestoresEveryTexelAndFlipsPoints) {
    PMS.RenderTargets.Add(new MRenderTarget);  // a target painted per point
    // Each texel gets its own value, the largest being 31 x 2000 + 31 = 62031, which still fits 16
    // bits. A texel restored from the wrong place would show.
    for (int y = 0; y < kStoreSide; ++y)
        for (int x = 0; x < kStoreSide; ++x) S().GetAbsoluteLS(x, y)->Freeze = (unsigned short)(x * 2000 + y);
    SetPoints(kPointFaceA, {0, 0.25f, 0.5f, 1, 1, 1, 0, 0, 0});
    const std::vector<unsigned short> before = StoreFreeze(S());
    FreezeTool::InvertFreeze();
    EXPECT_EQ(S().GetAbsoluteLS(3, 4)->Freeze, 65535 - (3 * 2000 + 4));
    EXPECT_EQ(FacePoints(kPointFaceA), (std::vector<float>{1, 0.75f, 0.5f, 0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(PMS.Faces[kPointFaceA].FreezeState, 1);
    EXPECT_EQ(PMS.Faces[0].FreezeState, 1);  // a texel face with texels counts as partly frozen
    FreezeTool::InvertFreeze();
    // Exact equality is right here: 65535 - (65535 - v) gives v back with no rounding.
    EXPECT_EQ(StoreFreeze(S()), before);
}

TEST_F(FreezeCommands, InvertOnAMeshPaintedOnlyPerTexelLeavesThePointGridsAlone) {
    // Every render target has a store: the faces with grids belong to no painting target here.
    SetPoints(kPointFaceA, std::vector<float>(9, 0.25f));
    FreezeTool::InvertFreeze();
    EXPECT_EQ(FacePoints(kPointFaceA), std::vector<float>(9, 0.25f));
    EXPECT_EQ(S().GetAbsoluteLS(0, 0)->Freeze, 65535);
}

TEST_F(FreezeCommands, BorderOfTheMaskPeaksAtHalf) {
    SetPoints(kPointFaceA, std::vector<float>(9, 1.0f));
    // The results follow 4v(1 - v): 0.5 gives 1, both 0 and 1 give 0, and 0.25 gives 4 x 0.25 x
    // 0.75 = 0.75.
    SetPoints(kPointFaceB, {0.5f, 0, 1, 0.25f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    const ShortPoint t = PMS.Faces[0].PtArray->Points()[0];
    const ShortPoint u = PMS.Faces[0].PtArray->Points()[1];
    S().GetAbsoluteLS(t.X, t.Y)->Freeze = 65535;
    S().GetAbsoluteLS(u.X, u.Y)->Freeze = 32768;
    FreezeTool::opFreezeBorder();
    EXPECT_EQ(FacePoints(kPointFaceA), std::vector<float>(9, 0.0f));
    EXPECT_EQ(PMS.Faces[kPointFaceA].FreezeState, 0);  // the state follows the values
    EXPECT_EQ(FacePoints(kPointFaceB), (std::vector<float>{1, 0, 0, 0.75f, 1, 1, 1, 1, 1}));
    EXPECT_EQ(S().GetAbsoluteLS(t.X, t.Y)->Freeze, 0);
    // 32768 lies just above half of 65535, so the result ends one short of the full value.
    EXPECT_EQ(S().GetAbsoluteLS(u.X, u.Y)->Freeze, 65534);
}

TEST_F(FreezeCommands, ExpandingASingleTexelFreezesItsEdgeNeighboursAndContractingFreesIt) {
    const ShortPoint c = PMS.Faces[0].PtArray->Points()[20];
    S().GetAbsoluteLS(c.X, c.Y)->Freeze = 40000;
    FreezeTool::opExpandFreeze(true);
    // The neighbours take the value of the frozen texel, 40000, and not full freeze, and the texel
    // itself keeps it.
    for (const auto& d : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {0, 0}})
        EXPECT_EQ(S().GetAbsoluteLS(c.X + d.first, c.Y + d.second)->Freeze, 40000) << d.first << d.second;
    EXPECT_EQ(S().GetAbsoluteLS(c.X + 1, c.Y + 1)->Freeze, 0);  // no diagonal step
    FreezeTool::UnFreezeAll(-1, -1);
    S().GetAbsoluteLS(c.X, c.Y)->Freeze = 40000;
    FreezeTool::opExpandFreeze(false);
    // The free neighbours pull the texel down to 0, so a lone frozen texel disappears.
    EXPECT_EQ(S().GetAbsoluteLS(c.X, c.Y)->Freeze, 0);
}

TEST_F(FreezeCommands, ExpandAndContractOnAPointGrid) {
    // Index 4 is the centre of the 3 x 3 grid and 1, 3, 5 and 7 are its edge neighbours. Expanding
    // fills that cross; contracting frees its arms, which touch free corners, and leaves the
    // centre, whose four neighbours are all frozen.
    SetPoints(kPointFaceA, {0, 0, 0, 0, 1, 0, 0, 0, 0});
    FreezeTool::opExpandFreeze(true);
    EXPECT_EQ(FacePoints(kPointFaceA), (std::vector<float>{0, 1, 0, 1, 1, 1, 0, 1, 0}));
    FreezeTool::opExpandFreeze(false);
    EXPECT_EQ(FacePoints(kPointFaceA), (std::vector<float>{0, 0, 0, 0, 1, 0, 0, 0, 0}));
}

TEST_F(FreezeCommands, BlurAveragesEdgeNeighboursAndSkipsUniformFaces) {
    SetPoints(kPointFaceA, {0, 0, 0, 0, 1, 0, 0, 0, 0});
    // Face B is frozen through and has no neighbour: blur must not touch its (odd) values.
    OneFace& b = PMS.Faces[kPointFaceB];
    // The values and the state are written by hand because SetPoints would recount the state, and
    // the 0.5 in the middle would make the face partly frozen. With state 2 the blur has to pass
    // it over, and the 0.5 shows whether it did.
    for (int i = 0; i < 9; ++i) b.Points[i].Freeze = 1;
    b.Points[4].Freeze = 0.5f;
    b.FreezeState = 2;
    FreezeTool::opBlurFreeze();
    // The averages are taken from the values before the pass and leave out the point's own value.
    // Point 4 comes out as 0 although its neighbours rise to 1/3 in the same pass.
    const std::vector<float> a = FacePoints(kPointFaceA);
    EXPECT_FLOAT_EQ(a[4], 0.0f);       // its four neighbours are free
    EXPECT_FLOAT_EQ(a[1], 1.0f / 3);   // (0, 0, 1) of the three found at the border
    EXPECT_FLOAT_EQ(a[0], 0.0f);
    EXPECT_FLOAT_EQ(FacePoints(kPointFaceB)[4], 0.5f);
    SetPoints(kPointFaceA, {0, 0, 0, 0, 1, 0, 0, 0, 0});
    FreezeTool::opSharpenFreeze();
    EXPECT_FLOAT_EQ(FacePoints(kPointFaceA)[4], 1.0f);  // 1 + (0 - 1) x -0.5, clamped
    // 0 + (1/3 - 0) x -0.5 is below zero and is clamped to 0.
    EXPECT_FLOAT_EQ(FacePoints(kPointFaceA)[1], 0.0f);
}

TEST_F(FreezeCommands, OnlyBlocksWhoseValuesChangeAreMarkedForRebuilding) {
    // A texel of face 0 whose four edge neighbours lie in its own block, (0, 0).
    const ShortPoint* texels = PMS.Faces[0].PtArray->Points();
    // Coordinates from 2 to 13 keep the neighbours within 1 to 14, so expanding this texel cannot
    // touch a second block.
    const ShortPoint* c = std::find_if(texels, texels + PMS.Faces[0].PtArray->Count, [](const ShortPoint& t) {
        return t.X > 1 && t.X < 14 && t.Y > 1 && t.Y < 14;
    });
    // find_if returns the end pointer when nothing matches, and c is dereferenced below.
    ASSERT_NE(c, texels + PMS.Faces[0].PtArray->Count);
    using Keys = std::vector<std::pair<unsigned, unsigned>>;
    struct Case {
        const char* name;
        unsigned short all, centre;  // the store's values before the command
        void (*command)();
        Keys marked;
    };
    const Case cases[] = {
        {"expand one texel", 0, 40000, [] { FreezeTool::opExpandFreeze(true); }, {{0, 0}}},
        {"contract a free mask", 0, 0, [] { FreezeTool::opExpandFreeze(false); }, {}},
        {"expand a frozen mask", 65535, 65535, [] { FreezeTool::opExpandFreeze(true); }, {}},
        {"border of a free mask", 0, 0, FreezeTool::opFreezeBorder, {}},
        {"freeze a frozen mask", 65535, 65535, FreezeTool::opFreeze, {}},
        {"unfreeze the free texel faces", 0, 0, [] { FreezeTool::UnFreezeAll(0, -1); }, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (int y = 0; y < kStoreSide; ++y)
            for (int x = 0; x < kStoreSide; ++x) S().GetAbsoluteLS(x, y)->Freeze = k.all;
        S().GetAbsoluteLS(c->X, c->Y)->Freeze = k.centre;
        // Both records of a change are cleared after the store is filled, the set of dirty blocks
        // and the flag on each block, so that what is found later comes from the command alone.
        S().DirtySet.reset();
        texelwalk::ForEachQuad(S(), [](const bi_DWORD&, MapQuad* q) { q->Dirty = 0; });
        k.command();
        Keys marked;
        hash_context ctx;
        S().DirtySet.start_scan(ctx);
        while (S().DirtySet.next(ctx) != nullptr) {
            // The scan has already moved past the entry it returned, so that entry's key is one
            // position back.
            const bi_DWORD key = *S().DirtySet.key(ctx.Position - 1);
            marked.emplace_back(key.a, key.b);
            EXPECT_EQ(S().FindQuad(int(key.a), int(key.b))->Dirty, 2) << "the freeze of a marked block changed";
        }
        // No case expects more than one block, so the order of the scan does not matter.
        EXPECT_EQ(marked, k.marked);
    }
}

TEST_F(FreezeCommands, FreezeAllUndoAndRedoGiveTheTexelsBackByteForByte) {
    for (int y = 0; y < kStoreSide; ++y)
        for (int x = 0; x < kStoreSide; ++x) S().GetAbsoluteLS(x, y)->Freeze = (unsigned short)(x * 97 + y * 13);
    const std::vector<unsigned short> before = StoreFreeze(S());
    FreezeTool::FreezeAll(-1, -1);
    const std::vector<unsigned short> after = StoreFreeze(S());
    // Without a real change, the comparison after the undo would prove nothing.
    ASSERT_NE(after, before);
    struct stat st {};
    EXPECT_EQ(stat(UndoMaster::StepPath(0).c_str(), &st), 0) << "the freeze step is a file in the undo folder";
    UndoMaster::Undo();
    EXPECT_EQ(StoreFreeze(S()), before);
    UndoMaster::Redo();
    EXPECT_EQ(StoreFreeze(S()), after);
}

TEST_F(FreezeCommands, EveryCommandIsOneUndoStep) {
    const std::vector<void (*)()> commands = {
        FreezeTool::opFreeze,     FreezeTool::opUnFreeze,      FreezeTool::opInvertFreeze,
        FreezeTool::opBlurFreeze, FreezeTool::opSharpenFreeze, FreezeTool::opFreezeBorder,
        [] { FreezeTool::opExpandFreeze(true); }, [] { FreezeTool::opExpandFreeze(false); },
    };
    // The commands run one after another on the same mesh, each starting from the mask the last
    // one left, and each must add exactly one step.
    for (size_t i = 0; i < commands.size(); ++i) {
        const int level = UndoMaster::UndoLevel;
        commands[i]();
        EXPECT_EQ(UndoMaster::UndoLevel, level + 1) << i;
    }
    // Switching the view changes no freeze value, so it adds no undo step. The second toggle puts
    // the view setting back.
    const int level = UndoMaster::UndoLevel;
    FreezeTool::opToggleFreezeView();
    EXPECT_EQ(UndoMaster::UndoLevel, level);
    FreezeTool::opToggleFreezeView();
}

TEST_F(FreezeCommands, ObjectChoiceFreezesThatObjectAndCancelDoesNothing) {
    // These are static so that the hook, a lambda without captures, can use them and the test can
    // change the answer between calls.
    static int answer = -1;
    static std::string title;
    FreezeToolHooks::SelectSomeObject = [](const char* t) {
        title = t;
        return answer;
    };
    const int level = UndoMaster::UndoLevel;
    // With -1 as the answer the choice counts as cancelled: the title shows that the question was
    // asked, yet no undo step is made.
    FreezeTool::opFreezeSomeObject(false);
    EXPECT_EQ(UndoMaster::UndoLevel, level);
    EXPECT_EQ(title, "MENU_FREEZE_OBJECT");
    answer = 2;
    FreezeTool::opFreezeSomeObject(false);
    EXPECT_EQ(PMS.Faces[kPointFaceB].FreezeState, 2);
    EXPECT_EQ(PMS.Faces[kPointFaceA].FreezeState, 0);
    FreezeTool::opFreezeSomeObject(true);
    EXPECT_EQ(title, "MENU_UNFREEZE_OBJECT");
    EXPECT_EQ(PMS.Faces[kPointFaceB].FreezeState, 0);
    // The hook is global and would otherwise stay installed for later tests.
    FreezeToolHooks::SelectSomeObject = nullptr;
}

TEST_F(FreezeCommands, BlurringAcrossAnEdgeCountsTheStateOfAFaceItReachesAgain) {
    // Replaces the fixture's mesh with two adjoining faces with 3 x 3 point grids, one frozen
    // through and one free. Each is uniform in itself, so only the difference across their common
    // edge gives the blur anything to do.
    PMS.Clear(true);
    meshtest::BuildGrid(PMS, 2, 1, 3);
    SetPoints(0, std::vector<float>(9, 1.0f));
    SetPoints(1, std::vector<float>(9, 0.0f));
    FreezeTool::opBlurFreeze();
    // The free face took freeze from its frozen neighbour along their common edge: it is partly
    // frozen now, so that a stored mask and the next neighbour pass see its values.
    EXPECT_GT(FacePoints(1)[0], 0.0f);
    // The centre's four neighbours were all free before the pass, so freeze has come in no further
    // than the edge.
    EXPECT_EQ(FacePoints(1)[4], 0.0f);
    EXPECT_EQ(PMS.Faces[1].FreezeState, 1);
    // The blur works both ways: the frozen face loses some freeze at the common edge and drops
    // from state 2 to 1.
    EXPECT_EQ(PMS.Faces[0].FreezeState, 1);
}

} // namespace
