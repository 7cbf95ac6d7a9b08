// The rectangle cut: a plain cut, a transfer with the inverted selection, a copy without erasing
// that must show in the receiver, cell-hide mode, points behind the eye; and the overlap refresh.
#include "VolumeOpsFixture.h"

using namespace sculpttest;
using namespace volopstest;

TEST_F(VolumeOps, PlainCutEmptiesTheSelectionAndKeepsTheRest) {
    MakeSphere(*v, 32, 12, 2, 5);
    const auto before = Densities(*v);
    v->ApplyHoleRect(nullptr, 0, true, false);
    for (const auto& [key, d] : before) {
        const int x = std::get<0>(key);
        const unsigned short now = v->GetPreciseValue(x, std::get<1>(key), std::get<2>(key), nullptr);
        if (x <= 29) {
            EXPECT_EQ(now, 0) << x;
        } else if (x >= 35) {
            EXPECT_EQ(now, d) << x;
        }
    }
    EXPECT_GT(v->DirtyCells.Blocks.NValues, 0);
}

TEST_F(VolumeOps, SplitBorderMovesTheKeptEdgeInwardsAndTheCopiedEdgeOutwards) {
    MakeSphere(*v, 32, 12, 2, 5);
    VolumeObject* other = NewVolume("Other");
    vo_InverseHiding = false;
    v->ApplyHoleRect(other, 5, true, false);
    // The selection ends at x = 32: the source keeps up to 5 pixels inside it, the copy reaches
    // 5 pixels beyond it.
    EXPECT_GT(v->GetPreciseValue(30, 32, 32, nullptr), 32768);
    EXPECT_EQ(v->GetPreciseValue(24, 32, 32, nullptr), 0);
    EXPECT_GT(other->GetPreciseValue(34, 32, 32, nullptr), 32768);
    EXPECT_EQ(other->GetPreciseValue(40, 32, 32, nullptr), 0);
    EXPECT_GT(other->GetPreciseValue(24, 32, 32, nullptr), 32768);
}

TEST_F(VolumeOps, InvertedSelectionMovesCellsWhollyOutsideEntirely) {
    MakeSphere(*v, 32, 12, 2, 5);
    const auto before = Densities(*v);
    VolumeObject* other = NewVolume("Other");
    vo_InvertSelWeight = true;
    Selection() = Rct{100, 100, 10, 10};  // far from every cell
    v->ApplyHoleRect(other, 0, true, true);
    EXPECT_TRUE(Densities(*v).empty());
    EXPECT_EQ(Densities(*other), before);
}

TEST_F(VolumeOps, CopyWithoutErasingShowsInTheReceiver) {
    MakeSphere(*v, 32, 12, 2, 5);
    const auto before = Snapshot(*v);
    VolumeObject* other = NewVolume("Other");
    v->ApplyHoleRect(other, 0, false, false);
    EXPECT_EQ(Snapshot(*v), before);
    EXPECT_GT(other->GetPreciseValue(24, 32, 32, nullptr), 32768);
    EXPECT_EQ(other->GetPreciseValue(40, 32, 32, nullptr), 0);
    // Every receiving cell that got density is marked for extraction.
    ForEachCell(*other, [&](const tri_DWORD& k, const VolumeCell* c) {
        if (c->Vox != nullptr || c->Uniform != 0) {
            EXPECT_NE(other->DirtyCells[k], nullptr) << k.x << k.y << k.z;
        }
    });
    other->UpdateMesh(false);
    EXPECT_GT(other->GetPolycount(), 0);
}

TEST_F(VolumeOps, CellHideModeSetsTheBitAndWithTheInvertedActionClearsIt) {
    MakeSphere(*v, 32, 12, 2, 5);
    const auto before = Snapshot(*v);
    v->CellHide = true;
    v->ApplyHoleRect(nullptr, 0, true, false);
    EXPECT_EQ(Snapshot(*v), before);
    EXPECT_TRUE(v->FindCell(2, 4, 4)->GetFlags() & VCF_HIDDEN);   // centre x 20
    EXPECT_FALSE(v->FindCell(5, 4, 4)->GetFlags() & VCF_HIDDEN);  // centre x 44
    VoxelSculptToolState::InvertAtoolAction[0] = true;
    v->ApplyHoleRect(nullptr, 0, true, false);
    VoxelSculptToolState::InvertAtoolAction[0] = false;
    EXPECT_FALSE(v->FindCell(2, 4, 4)->GetFlags() & VCF_HIDDEN);
    EXPECT_EQ(Snapshot(*v), before);
}

TEST_F(VolumeOps, VoxelsBehindTheEyeAreOutsideTheSelection) {
    MakeSphere(*v, 32, 12, 2, 5);
    const auto before = Snapshot(*v);
    comms::cMat4 m = *IRS->GetWorldViewProjTM();
    m(3, 3) = -1;  // every point at w = -1
    IRS->SetWorldViewProjTM(m);
    Selection() = Rct{-100000, -100000, 200000, 200000};
    v->ApplyHoleRect(nullptr, 0, true, false);
    EXPECT_EQ(Snapshot(*v), before);
}

TEST_F(VolumeOps, OverlapRefreshCopiesTheHighNeighboursFirstLayers) {
    // Eight cells of distinct samples: every overlap disagrees with its neighbour.
    for (int c = 0; c < 8; ++c) BlockCell(*v, c & 1, c >> 1 & 1, c >> 2 & 1, 1000 * (c + 1));
    auto sample = [&](int cx, int cy, int cz, int i, int j, int k) {
        return v->FindCell(cx, cy, cz)->Vox[CellSampleIndex(i, j, k)];
    };
    v->WrapCell2(0, 0, 0, v);
    for (int a = 0; a <= 8; ++a)
        for (int b = 0; b <= 8; ++b) {
            if (a < 8 && b < 8) {
                EXPECT_EQ(sample(0, 0, 0, 8, a, b), sample(1, 0, 0, 0, a, b));
                EXPECT_EQ(sample(0, 0, 0, a, 8, b), sample(0, 1, 0, a, 0, b));
                EXPECT_EQ(sample(0, 0, 0, a, b, 8), sample(0, 0, 1, a, b, 0));
            }
        }
    for (int c = 0; c < 8; ++c) {  // the corner itself comes from the corner neighbour
        EXPECT_EQ(sample(0, 0, 0, 8, 8, c), sample(1, 1, 0, 0, 0, c));
        EXPECT_EQ(sample(0, 0, 0, 8, c, 8), sample(1, 0, 1, 0, c, 0));
        EXPECT_EQ(sample(0, 0, 0, c, 8, 8), sample(0, 1, 1, c, 0, 0));
    }
    EXPECT_EQ(sample(0, 0, 0, 8, 8, 8), sample(1, 1, 1, 0, 0, 0));
    for (int c = 0; c < 8; ++c) EXPECT_NE(v->DirtyCells[(tri_DWORD{c & 1, c >> 1 & 1, c >> 2 & 1})], nullptr);

    // The reverse pushes the cell's first layers into its low-side neighbours.
    BlockCell(*v, 1, 1, 1, 77);
    v->WrapCell(1, 1, 1);
    for (int a = 0; a < 8; ++a) EXPECT_EQ(sample(0, 1, 1, 8, a, a), sample(1, 1, 1, 0, a, a));
    EXPECT_EQ(sample(0, 0, 0, 8, 8, 8), sample(1, 1, 1, 0, 0, 0));
}

TEST_F(VolumeOps, OverlapRefreshWithoutNeighboursOnlyMarksTheCell) {
    BlockCell(*v, 3, 3, 3, 5);
    const auto before = Snapshot(*v);
    v->WrapCell2(3, 3, 3, nullptr);
    v->WrapCell2(9, 9, 9, nullptr);  // missing: nothing at all
    EXPECT_EQ(Snapshot(*v), before);
    EXPECT_NE(v->DirtyCells[(tri_DWORD{3, 3, 3})], nullptr);
    EXPECT_EQ(v->FindCell(9, 9, 9), nullptr);
}
