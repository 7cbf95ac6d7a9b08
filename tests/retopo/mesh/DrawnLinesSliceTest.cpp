// Slices: the axis constraint of the slice line, the box test of the octree walk, and the cut of
// a synthetic two-cell volume whose shared cell edge must give one crossing, so that the chain
// runs on across the cell border.
#include "StrokeFixtures.h"

#include "MC/picking/ABOcTree.h"
#include "MC/volume/VolumeCell.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "tests/MC/volume/SceneLayers.h"

using namespace retopotest;
using comms::cVec2;
using comms::cVec3;

namespace {

class Slices : public StrokeView {
protected:
    void TearDown() override {
        for (int i = 0; i < VTree.NValues; ++i) {
            delete VTree[i]->OcTree;
            VTree[i]->OcTree = nullptr;
        }
        RootVTree.ChildObjects.reset_class(&RootVTree.ChildObjects);
        VTree.reset_class(&VTree);
        StrokeView::TearDown();
    }
    // The screen point of a world point in the stroke view.
    static cVec2 Screen(float x, float y) { return cVec2(400 + x, 400 - y); }

    // Cells (0, 0, 0) and (1, 0, 0), each holding the square of the plane z = 4 over its x range
    // as two triangles; the vertices on the shared face x = 8 carry lattice-edge ids (the others
    // none) when `latticeIds` is set.
    VolumeObject* TwoCells(bool latticeIds) {
        VolumeObject* v = voltest::NewVolume("slab");
        voltest::NewLayer(&RootVTree, v);
        for (int cx = 0; cx < 2; ++cx) {
            VolumeCell* cell = v->GetCell(cx, 0, 0, true, false, false);
            cell->AllocAttributes();
            const float x0 = 8.0f * float(cx);
            const float xs[4] = {x0, x0 + 8, x0 + 8, x0}, ys[4] = {0, 0, 8, 8};
            for (int k = 0; k < 4; ++k) {
                const float lx = xs[k] - x0, ly = ys[k];
                unsigned int id = 0xFFFF;
                // A vertex on the shared face sits on the z edge of the lattice at its x, y and z 4.
                if (latticeIds && xs[k] == 8) id = unsigned(lx) + 9 * unsigned(ly) + 81 * 4 + 729 * 2;
                cell->Attrib->Vertices.Add(MCVertex{cVec3(xs[k], ys[k], 4), cVec3(0, 0, 1), id});
            }
            for (unsigned short i : {0, 1, 2, 0, 2, 3}) cell->Attrib->Indices.Add(i);
        }
        v->OcTree = new ABOcTree;
        v->OcTreeRebuild = true;
        v->OcTree->Update(v);
        return v;
    }
    void Slice(cVec2 a, cVec2 b) { set.AddSlice(a.x, a.y, b.x, b.y); }
    DrawnLines set;
};

} // namespace

TEST_F(Slices, TheAxisConstraintKeepsTheDominantOffsetAndTheVerticalOnATie) {
    ToolScope tool;
    tool.SliceStart = cVec2(100, 200);
    struct Case {
        cVec2 release, expected;
    } cases[] = {{cVec2(110, 203), cVec2(110, 200)}, {cVec2(103, 210), cVec2(100, 210)},
                 {cVec2(110, 210), cVec2(100, 210)}, {cVec2(90, 199), cVec2(90, 200)}};
    for (const Case& k : cases) {
        cVec2 p = k.release;
        CorrectSlice(p);
        EXPECT_EQ(p.x, k.expected.x) << k.release.x << "," << k.release.y;
        EXPECT_EQ(p.y, k.expected.y) << k.release.x << "," << k.release.y;
    }
}

TEST_F(Slices, ABoxCountsAsCrossedWhenItsGrownCornersLieOnBothSides) {
    AABoundBox box{cVec3(0, 0, 0), cVec3(1, 1, 1)};
    struct Case {
        float worldX;
        bool crossed;
    } cases[] = {{0.5f, true}, {1.5f, true}, {-0.5f, true}, {2.5f, false}, {-1.5f, false}};
    for (const Case& k : cases) {
        const cVec2 a = Screen(k.worldX, -50), b = Screen(k.worldX, 50);
        EXPECT_EQ(ABIntersect(box, a.x, a.y, b.x, b.y), k.crossed) << k.worldX;
    }
}

TEST_F(Slices, ALineBesideTheModelAddsNothing) {
    TwoCells(true);
    Slice(Screen(-10, 50), Screen(30, 50));
    EXPECT_EQ(set.Strokes.NValues, 0);
}

TEST_F(Slices, ACrossingOnASharedCellEdgeIsFoundOnceAndTheChainRunsAcross) {
    TwoCells(true);
    const comms::cMat4 view = *IRS->GetWorldViewProjTM();
    Slice(Screen(-10, 4), Screen(30, 4));
    EXPECT_EQ(*IRS->GetWorldViewProjTM(), view) << "the view is restored";
    ASSERT_EQ(set.Strokes.NValues, 1);
    OneDrawnStroke& c = *set.Strokes[0];
    EXPECT_TRUE(c.Finished);
    EXPECT_FALSE(c.HasKnots || c.Closed);
    ASSERT_EQ(c.Points.NValues, 5) << "x = 0, the diagonal, the shared edge, the diagonal, x = 16";
    std::vector<float> xs;
    for (int i = 0; i < c.Points.NValues; ++i) {
        xs.push_back(c.Points[i].Pos.x);
        EXPECT_NEAR(c.Points[i].Pos.y, 4, 1e-4f);
        EXPECT_NEAR(c.Points[i].Pos.z, 4, 1e-4f);
        EXPECT_NEAR(c.Points[i].Dir.z, 1, 1e-4f) << "samples look into the surface";
    }
    std::sort(xs.begin(), xs.end());
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(xs[size_t(i)], 4.0f * float(i), 1e-3f);
}

TEST_F(Slices, WithoutLatticeIdsTheSharedEdgeSplitsTheChain) {
    TwoCells(false);
    Slice(Screen(-10, 4), Screen(30, 4));
    EXPECT_EQ(set.Strokes.NValues, 2);
}

namespace {

// A strip of n quads 0.05 wide along x at z = 0 in the scene mesh, facing +z.
void PaintStrip(int n) {
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i <= n; ++i) {
            PMS.AddVertexPos(cVec3(-0.025f * float(n) + 0.05f * float(i), -1 + 2.0f * float(j), 0));
            PMS.AddVertexN(cVec3(0, 0, 1));
            VertexUV c{};
            c.PosIndex = c.NormalIndex = j * (n + 1) + i;
            PMS.AddVertexUV(&c);
        }
    for (int i = 0; i < n; ++i) {
        const unsigned v0 = unsigned(i);
        for (unsigned c : {v0, v0 + 1, v0 + unsigned(n) + 2, v0 + unsigned(n) + 1, v0}) PMS.AddFaceVertex(unsigned(i), c);
        PMS.Faces[i].Visible = true;
        PMS.FinalizeFace(unsigned(i));
    }
    PMS.PutFacesInCells();
}

} // namespace

TEST_F(Slices, APaintMeshCutGivesOneChainAndAChainStopsPast10000Samples) {
    for (int quads : {40, 12000}) {
        set.Clear();
        PMS.Clear(false);
        PaintStrip(quads);
        const float half = 0.025f * float(quads) + 10;
        Slice(Screen(-half, 0.3f), Screen(half, 0.3f));
        const int nodes = quads + 1;
        if (quads == 40) {
            ASSERT_EQ(set.Strokes.NValues, 1);
            EXPECT_EQ(set.Strokes[0]->Points.NValues, nodes);
            EXPECT_NEAR(set.Strokes[0]->Points[0].Dir.z, -1, 1e-5f) << "the samples look into the surface";
            continue;
        }
        ASSERT_GE(set.Strokes.NValues, 2);
        EXPECT_EQ(set.Strokes[0]->Points.NValues, 10001);
        int samples = 0;
        for (int i = 0; i < set.Strokes.NValues; ++i) samples += set.Strokes[i]->Points.NValues;
        EXPECT_GE(samples, nodes);
    }
    PMS.Clear(false);
}
