// Ptex-mapped meshes that are combined or lose faces: the sub-face grids keep naming the faces,
// vertices, normal slots and corners they had, under their new numbers; texel stores moved into
// the scene mesh belong to it.
#include "TexelFixture.h"
#include "tests/paint/texels/PtexFixture.h"

#include "ClassEngine/containers/cList.h"
#include "framework/meshes/PtexQuad.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ptextest::BuildRow;
using ptextest::Ring;

std::vector<int> Items(const comms::cList<int>& list) {
    return std::vector<int>(list.m_List, list.m_List + list.Count());
}

// A row of `bases` unit base quads divided once and mapped, moved `dx` along x.
void MappedRow(PolyMesh& m, int bases, float dx) {
    BuildRow(m, bases, 1);
    for (int v = 0; v < m.Verts.NValues; ++v) m.Verts[v].x += dx;
    comms::cList<comms::PtexQuad> none;
    m.AssignPtexMapping(none, 4096, false);
    CPMS = &PMS;
}

// The entries of a base face, the closing repeat included.
std::vector<unsigned> BaseRing(PolyMesh& m, int base) {
    std::vector<unsigned> out;
    hash_context ctx;
    m.BaseFaceVerts.start_scan(unsigned(base), ctx);
    while (const unsigned* c = m.BaseFaceVerts.next(ctx)) out.push_back(*c);
    return out;
}

// Every grid of the mesh against the mesh itself: each cell's face has the cell's four grid
// corners as its ring, each grid point's vertex and normal are those of its corner and lie where
// the point lies on its base quad (corner 0 of list i at x = `x0[i]`), and each base face's ring
// is its grid's outer corners.
void ExpectGridsNameTheirFaces(PolyMesh& m, const std::vector<float>& x0) {
    ASSERT_EQ(m.SubFaceLists.NValues, int(x0.size()));
    for (int i = 0; i < m.SubFaceLists.NValues; ++i) {
        const SubFaceList& L = *m.SubFaceLists[i];
        const int n = L.CellsU;
        ASSERT_EQ(L.SubFaces.Count(), n * n) << i;
        const auto corner = [&](int r, int c) { return unsigned(L.GridCorner[r * (n + 1) + c]); };
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                const int f = L.SubFaces[r * n + c];
                ASSERT_TRUE(f >= 0 && f < m.Faces.NValues) << i;
                EXPECT_EQ(Ring(m, f), (std::vector<unsigned>{corner(r, c), corner(r, c + 1), corner(r + 1, c + 1),
                                                             corner(r + 1, c)}))
                    << "list " << i << " cell " << r << "," << c;
            }
        for (int r = 0; r <= n; ++r)
            for (int c = 0; c <= n; ++c) {
                const int g = r * (n + 1) + c;
                ASSERT_TRUE(corner(r, c) < unsigned(m.UVVerts.NValues)) << i;
                const VertexUV& k = m.UVVerts[int(corner(r, c))];
                EXPECT_EQ(k.PosIndex, L.GridPos[g]) << i;
                EXPECT_EQ(k.NormalIndex, L.GridNormal[g]) << i;
                ASSERT_TRUE(L.GridPos[g] >= 0 && L.GridPos[g] < m.Verts.NValues) << i;
                const VertexPos& p = m.Verts[L.GridPos[g]];
                EXPECT_FLOAT_EQ(p.x, x0[size_t(i)] + float(c) / float(n)) << "list " << i << " point " << g;
                EXPECT_FLOAT_EQ(p.y, float(r) / float(n)) << "list " << i << " point " << g;
            }
        EXPECT_EQ(BaseRing(m, i), (std::vector<unsigned>{corner(0, 0), corner(0, n), corner(n, n),
                                                                    corner(n, 0), corner(0, 0)}))
            << i;
    }
}

class PtexMeshEdits : public ptextest::PageSide {
protected:
    void TearDown() override {
        ptextest::PageSide::TearDown();
        CPMS = &PMS;
    }
    // Combining builds the render meshes whenever the texel storage's hooks are in, as in the
    // program: they are recorded, not drawn.
    texeltest::RecordingRender render;
};

TEST_F(PtexMeshEdits, CombinedGridsNameTheMovedFaces) {
    PolyMesh scene, other;
    MappedRow(scene, 1, 0);
    MappedRow(other, 2, 10);
    const int F0 = scene.Faces.NValues;
    scene.CombineWith(&other);
    EXPECT_EQ(other.SubFaceLists.NValues, 0) << "the lists moved out of the other mesh";
    ASSERT_EQ(scene.SubFaceLists.NValues, 3);
    EXPECT_EQ(Items(scene.SubFaceLists[0]->SubFaces), ptextest::CellIds(0, 1, 1)) << "the scene's own list stays";
    for (int b = 0; b < 2; ++b) {
        std::vector<int> moved = ptextest::CellIds(b, 2, 1);
        for (int& f : moved) f += F0;
        EXPECT_EQ(Items(scene.SubFaceLists[1 + b]->SubFaces), moved) << b;
    }
    ASSERT_EQ(scene.Faces.NValues, 12);
    // The other mesh's base faces continue after the scene's one base face, under keys 1 and 2.
    ExpectGridsNameTheirFaces(scene, {0, 10, 11});
}

TEST_F(PtexMeshEdits, GridsLeftAfterADeletionNameTheRenumberedFaces) {
    // Three base quads divided once: base b holds faces b, 3 + 3b, 4 + 3b and 5 + 3b.
    struct Case {
        int listed;      // one face of the base face that goes
        float x0, x1;    // where the two bases left begin
    };
    for (const Case c : {Case{7, 0, 2}, Case{0, 1, 2}, Case{11, 0, 1}}) {
        PolyMesh m;
        MappedRow(m, 3, 0);
        DynArray<int, 15> list;
        list.Add(c.listed);
        m.DeleteFacesGroup(list);
        ASSERT_EQ(m.Faces.NValues, 8) << c.listed;
        ASSERT_EQ(m.SubFaceLists.NValues, 2) << c.listed;
        // The faces of the two bases left, in their old order, are 0 to 7 now; the base faces
        // come first, then their children three by three.
        EXPECT_EQ(Items(m.SubFaceLists[0]->SubFaces), (std::vector<int>{0, 2, 3, 4})) << c.listed;
        EXPECT_EQ(Items(m.SubFaceLists[1]->SubFaces), (std::vector<int>{1, 5, 6, 7})) << c.listed;
        ExpectGridsNameTheirFaces(m, {c.x0, c.x1});
    }
}

TEST(PtexStores, AStoreCombinedIntoTheSceneBelongsToItAndItsLayers) {
    // Combining rebuilds the scene's render meshes: they are recorded, not drawn.
    texeltest::RecordingRender render;
    texeltest::SceneStore scene(32);
    texeltest::StoreMesh other(16, 16);
    texeltest::Rect(other.M(), 0, 0, 16, 16, 16, 16);
    other.M().CurrLayer = 5;
    other.Build();
    texeltest::WritePoint(other.S(), 3, 3, 5).Depth = 0.5f;
    ModelPointsScope* moved = other.Store;
    OneLayerInfo* theirs = other.M().GetLayer(5);

    PMS.CombineWith(other.Mesh.get());
    ASSERT_EQ(PMS.RenderTargets.NValues, 2);
    EXPECT_EQ(PMS.RenderTargets[1]->Store, moved);
    EXPECT_EQ(other.M().RenderTargets.NValues, 0);
    EXPECT_EQ(moved->Mesh, &PMS);
    OneLayerInfo* mine = PMS.GetLayer(5);
    ASSERT_NE(mine, theirs);
    MapQuad* q = texeltest::QuadAt(*moved, 3, 3);
    ASSERT_NE(q, nullptr);
    ASSERT_GT(q->Layers.NValues, 0);
    for (int i = 0; i < q->Layers.NValues; ++i)
        EXPECT_EQ(q->Layers[i]->Layer, PMS.GetLayer(q->Layers[i]->LayerID)) << "layer block " << i;
    const OneLayerPoint2D* painted = texeltest::PointAt(*moved, 3, 3, 5);
    ASSERT_NE(painted, nullptr) << "the paint of a layer the scene now has is kept";
    EXPECT_EQ(painted->Depth, 0.5f);
}

} // namespace
