// The region of a colour fill: the colour and freeze weights, the seed, face borders, hidden
// faces and UV islands, the question before a very large fill, and the growth over a texel
// store; after every call no point or texel keeps a visit mark.
#include "CutFaceFixture.h"

#include "tests/paint/texels/TexelFixture.h"

#include "paint/tools/FillTool.h"
#include "paint/tools/SurfaceExpansion.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace cutfacetest;

namespace {

using E = ExpandSurface;

// The search keeps its tolerance and results in statics, so both ends of a test set the tolerance
// and freeze switch, and TearDown empties the result lists. Tests take Freezes before a call and
// hand it to ExpectUnmarked afterwards.
class SurfaceExpansion : public CutFaceScene {
protected:
    void SetUp() override {
        CutFaceScene::SetUp();
        E::Diff = 32;
        FillTool::FillWithFreeze = false;
    }
    void TearDown() override {
        E::Diff = 32;
        FillTool::FillWithFreeze = false;
        E::Result.Clear();
        E::ResultPL.Clear();
        CutFaceScene::TearDown();
    }
    static SurfPoint3D& P(int face, int x, int y) {
        OneFace& f = PMS.Faces[face];
        return f.Points[x + y * f.TexW];
    }
    /// Every freeze value of every surface point.
    static std::vector<float> Freezes() {
        std::vector<float> out;
        for (int i = 0; i < PMS.Faces.NValues; ++i) {
            const OneFace& f = PMS.Faces[i];
            // Faces without points are skipped; the fixed order of faces and points lets two
            // snapshots be compared index by index.
            for (int k = 0; f.Points != nullptr && k < f.TexW * f.TexH; ++k) out.push_back(f.Points[k].Freeze);
        }
        return out;
    }
    /// The freeze values are back as they were, but for the rounding of the visit offset.
    static void ExpectUnmarked(const std::vector<float>& before) {
        // A visited point is marked by an offset on its freeze value, and adding and removing it
        // can lose a float's last bits, hence the tolerance. The sizes are checked first because
        // the loop indexes both lists.
        const std::vector<float> now = Freezes();
        ASSERT_EQ(now.size(), before.size());
        for (size_t i = 0; i < now.size(); ++i) ASSERT_NEAR(now[i], before[i], 1e-6) << "point " << i;
    }
    /// The accepted points (face, x, y).
    static std::set<std::vector<int>> Region() {
        std::set<std::vector<int>> out;
        for (int i = 0; i < E::Result.NValues; ++i) out.insert({int(E::Result[i].Face), E::Result[i].X, E::Result[i].Y});
        return out;
    }
    E expand;
};

// A point is accepted only while its colour distance is below the tolerance, so column 3 at
// exactly 10 stops the growth and shuts off column 4, which has the seed's colour. With Diff 20
// all 25 points are reached. By the weight formula the seed's freeze of 0.5 would give 0.8, yet it
// must weigh 1; freeze 0.6 gives 2 * 0.1 * 2 = 0.4.
TEST_F(SurfaceExpansion, TheRegionStopsAtAColourExactlyTheToleranceAwayAndTheSeedWeighsOne) {
    meshtest::BuildGrid(PMS, 1, 1, 5);
    E::Diff = 10;
    for (int y = 0; y < 5; ++y) P(0, 3, y).Color = 10;  // blue 10: a distance of exactly 10
    P(0, 0, 0).Freeze = 0.5f;
    P(0, 1, 1).Freeze = 0.6f;
    const std::vector<float> before = Freezes();
    ASSERT_TRUE(expand.Start(&PMS, 0, 0, 0));
    ASSERT_EQ(E::Result.NValues, 15);  // columns 0 to 2
    EXPECT_EQ(E::Result[0].X, 0);
    EXPECT_EQ(E::Result[0].Y, 0);
    EXPECT_FLOAT_EQ(E::Result[0].Weight, 1.0f) << "the seed whatever its freeze";
    for (int i = 0; i < E::Result.NValues; ++i) {
        const ExpandResult& r = E::Result[i];
        EXPECT_LT(r.X, 3);
        // The weight falls with the freeze: 2 (0.7 - f) (2 - 0), at most 1.
        if (r.X == 1 && r.Y == 1) {
            EXPECT_NEAR(r.Weight, 0.4f, 1e-5);
        } else if (i > 0) {
            EXPECT_FLOAT_EQ(r.Weight, 1.0f);
        }
    }
    ExpectUnmarked(before);
    EXPECT_EQ(E::SrcColor, comms::cVec4(0, 0, 0, 0));
    E::Diff = 20;
    ASSERT_TRUE(expand.Start(&PMS, 0, 0, 0));
    EXPECT_EQ(E::Result.NValues, 25);
}

// Freeze 0.7 brings the weight to 2 * (0.7 - 0.7) * 2 = 0, so row 3 stops the growth and the
// unfrozen row 4 behind it is not reached either: 3 rows of 5 make 15.
TEST_F(SurfaceExpansion, FrozenPointsStopTheGrowthUnlessFrozenAreasAreFilledToo) {
    meshtest::BuildGrid(PMS, 1, 1, 5);
    E::Diff = 10000;
    for (int x = 0; x < 5; ++x) P(0, x, 2).Color = 0xFFFFFFFFu;  // colour no longer limits
    for (int x = 0; x < 5; ++x) P(0, x, 3).Freeze = 0.7f;
    const std::vector<float> before = Freezes();
    ASSERT_TRUE(expand.Start(&PMS, 0, 0, 0));
    EXPECT_EQ(E::Result.NValues, 15) << "rows 0 to 2";
    FillTool::FillWithFreeze = true;
    ASSERT_TRUE(expand.Start(&PMS, 0, 0, 0));
    EXPECT_EQ(E::Result.NValues, 25);
    ExpectUnmarked(before);
}

// Each face has 4 x 4 points, so 16 means the growth stayed in the seed's face and 32 that it took
// both. A seam matters only when the last pick was in the texture view.
TEST_F(SurfaceExpansion, TheRegionCrossesFaceBordersButNotIntoHiddenFacesOrOtherUVIslands) {
    struct Case {
        const char* what;
        bool seam, hidden, uv;
        int points;
    } cases[] = {
        {"across the border", false, false, false, 32},
        {"not into a hidden face", false, true, false, 16},
        {"a UV seam on the 3D view", true, false, false, 32},
        {"a UV seam on the texture view", true, false, true, 16},
        {"no seam on the texture view", false, false, true, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        if (c.seam) {
            const int a = texeltest::Rect(PMS, 0, 0, 1, 1, 2, 1), b = texeltest::Rect(PMS, 1, 0, 2, 1, 2, 1);
            for (int f : {a, b}) {
                for (unsigned& n : PMS.Faces[f].Neib) n = 0xFFFFFFFFu;
                meshtest::GiveGrid(PMS, f, 4, 4);
            }
            // With the other links set to no neighbour, the two faces are joined by hand through
            // one edge each, in both directions.
            PMS.Faces[a].Neib[3] = unsigned(b);
            PMS.Faces[b].Neib[2] = unsigned(a);
        } else {
            meshtest::BuildGrid(PMS, 2, 1, 4);
        }
        PMS.Faces[1].Visible = !c.hidden;
        PMS.LastPick.InUV = c.uv;
        const std::vector<float> before = Freezes();
        ASSERT_TRUE(expand.Start(&PMS, 0, 1, 1));
        EXPECT_EQ(E::Result.NValues, c.points);
        EXPECT_EQ(Region().size(), size_t(c.points)) << "every point once";
        EXPECT_TRUE(E::UsedInsFaces.get(0));
        EXPECT_EQ(E::UsedInsFaces.get(1), !c.hidden && c.points == 32);
        EXPECT_TRUE(E::UsedFaces.get(1)) << "the ring around the reached faces";
        ExpectUnmarked(before);
    }
}

TEST_F(SurfaceExpansion, ADisabledSeedFaceOrAMissingPointFindsNothing) {
    meshtest::BuildGrid(PMS, 2, 1, 0);
    EXPECT_FALSE(expand.Start(&PMS, 0, 0, 0)) << "no surface points";
    Reset();
    meshtest::BuildGrid(PMS, 1, 1, 3);
    PMS.Faces[0].Editable = false;
    EXPECT_FALSE(expand.Start(&PMS, 0, 0, 0));
    EXPECT_FALSE(expand.Start(&PMS, 7, 0, 0)) << "a face past the mesh";
    EXPECT_FALSE(expand.Start(nullptr, 0, 0, 0));
}

// After a No the call must leave nothing half done, so the results, both stacks, the face mark and
// the point marks are checked.
TEST_F(SurfaceExpansion, AVeryLargeFillAsksOnceAndNoEmptiesTheListsAndTheMarks) {
    meshtest::BuildGrid(PMS, 1, 1, 0);
    meshtest::GiveGrid(PMS, 0, 450, 450);  // 202500 points
    ModalAnswers::Script({{ModalAnswers::kEscape}});
    EXPECT_FALSE(expand.Start(&PMS, 0, 0, 0));
    ASSERT_EQ(ModalAnswers::Texts().size(), 1u);
    EXPECT_NE(ModalAnswers::Texts()[0].find(TextManager::GetText("QUEST_LONG_FILL")), std::string::npos);
    EXPECT_EQ(E::Result.NValues, 0);
    EXPECT_EQ(E::Stack1.NValues + E::Stack2.NValues, 0);
    EXPECT_FALSE(E::UsedInsFaces.get(0));
    for (float f : Freezes()) ASSERT_EQ(f, 0.0f) << "a visit mark is left";
    ModalAnswers::Texts().clear();
    // Two answers are scripted though one question is expected, so a repeated question would be
    // answered and show up in the count of texts.
    ModalAnswers::Script({{ModalAnswers::kEnter}, {ModalAnswers::kEnter}});
    EXPECT_TRUE(expand.Start(&PMS, 0, 0, 0));
    EXPECT_EQ(ModalAnswers::Texts().size(), 1u) << "asked once per call";
    EXPECT_EQ(E::Result.NValues, 202500);
    for (float f : Freezes()) ASSERT_EQ(f, 0.0f);
}

// The texel store: a 2 x 2 grid of quads covering a 32 x 32 store, dark but for a light band.
class TexelExpansion : public SurfaceExpansion {
protected:
    void SetUp() override {
        SurfaceExpansion::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be tested here
        // before the scene is used.
        if (IsSkipped()) return;
        // No surface points are made, as the growth runs over the store's texels. Their colours
        // are set last, once CreateFromMesh has filled the store.
        meshtest::BuildGrid(PMS, 2, 2, 0);
        Store = texeltest::StoreMesh::AddTarget(PMS, 32, 32);
        PMS.CurrLayer = 1;
        Store->CreateFromMesh(&PMS, 0, true);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                if (LayersSumm* t = texeltest::SumAt(*Store, x, y)) t->Color = x >= 20 && x < 24 ? 0xFFFFFFu : 0x101010u;
            }
    }
    // No texel of the store keeps its top state bit.
    bool Unmarked() const {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const LayersSumm* t = texeltest::SumAt(*Store, x, y);
                // Texels carry the visit mark in the top bit of SrcKind, not in the freeze value
                // as surface points do.
                if (t != nullptr && (t->SrcKind & 0x80000000u) != 0) return false;
            }
        return true;
    }
    ModelPointsScope* Store = nullptr;
};

// A result names a face and an index into that face's PtArray, so it is turned back into store
// coordinates to find repeats across faces. The left part is 20 x 32 = 640 positions, of which the
// test asks for at least 400.
TEST_F(TexelExpansion, TheTexelsOfTheSeedsColourAreFoundOnceEachAndTheMarksCleared) {
    const LayersSumm* seed = texeltest::SumAt(*Store, 3, 3);
    ASSERT_NE(seed, nullptr);
    ASSERT_EQ(seed->Kind(), LayersSumm::kFace);
    ASSERT_TRUE(expand.StartPL(&PMS, 0, 3, 3));
    std::set<std::pair<int, int>> found;
    for (int i = 0; i < E::ResultPL.NValues; ++i) {
        const ExpandResultPL& r = E::ResultPL[i];
        const OneFace& f = PMS.Faces[int(r.Face)];
        ASSERT_LT(int(r.Index), f.PtArray->Count);
        const ShortPoint& p = f.PtArray->Points()[r.Index];
        EXPECT_TRUE(found.insert({p.X, p.Y}).second) << "texel " << p.X << " " << p.Y << " twice";
        EXPECT_TRUE(p.X < 20 || p.X >= 24) << p.X;
        EXPECT_FLOAT_EQ(r.Weight, 1.0f);
    }
    // The band cuts the store in two: only its left part (x below 20) is reached.
    int left = 0;
    for (const auto& t : found) left += t.first < 20 ? 1 : 0;
    EXPECT_EQ(left, int(found.size()));
    EXPECT_GE(left, 20 * 20);
    EXPECT_TRUE(Unmarked());
}

// Three refusals with different causes: a seed that is padding, a coordinate outside the store,
// and a face whose RTIdx names no store, as the fixture adds just one. The seed's kind is put back
// in between so that the later calls don't fail for the first cause.
TEST_F(TexelExpansion, WithoutAStoreOrAFaceTexelAsSeedNothingIsFound) {
    LayersSumm* seed = texeltest::SumAt(*Store, 3, 3);
    seed->SetKind(LayersSumm::kPadding);
    EXPECT_FALSE(expand.StartPL(&PMS, 0, 3, 3));
    seed->SetKind(LayersSumm::kFace);
    EXPECT_FALSE(expand.StartPL(&PMS, 0, -1, 3));
    PMS.Faces[1].RTIdx = 4;
    EXPECT_FALSE(expand.StartPL(&PMS, 1, 20, 3));
    EXPECT_EQ(E::ResultPL.NValues, 0);
    EXPECT_TRUE(Unmarked());
}

} // namespace
