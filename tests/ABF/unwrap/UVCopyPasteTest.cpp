#include "ClassEngine/containers/cList.h"
#include "tests/retopo/mesh/MeshFixtures.h"

#include <gtest/gtest.h>

#include <functional>

using comms::cVec2;
using comms::cVec3;
using namespace retopotest;

namespace {

// A 3 x 3 grid of quads at x offset `dx`; mirrored grids are wound the other way round.
// Returns the first vertex; vertex (x, y) of the grid is first + y * 4 + x.
unsigned GridAt(ClusteredMesh& m, float dx, bool mirrored, std::vector<unsigned>& faces) {
    const unsigned first = unsigned(m.Verts.NValues);
    for (int y = 0; y <= 3; ++y)
        for (int x = 0; x <= 3; ++x) AddVert(m, dx + float(x), float(y), 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const unsigned a = first + unsigned(y * 4 + x);
            faces.push_back(mirrored ? AddFace(m, {a, a + 4, a + 5, a + 1}) : AddFace(m, {a, a + 1, a + 5, a + 4}));
        }
    return first;
}

// One UV vertex per 3D vertex at uv(position), shared by the faces.
void UVsFrom(ClusteredMesh& m, const std::function<cVec2(cVec3)>& uv) {
    for (int v = 0; v < m.Verts.NValues; ++v) m.UVVerts.Add(UVVert{v, 0, uv(m.Verts[v])});
    DynArray<unsigned int, 15> verts;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        m.ToDA(unsigned(f), verts);
        m.FromDAUV(unsigned(f), verts);
    }
    m.CreateTopoLists();
}

comms::cList<int> List(const std::vector<unsigned>& faces) {
    comms::cList<int> l;
    for (unsigned f : faces) l.Add(int(f));
    return l;
}

TEST(UVCopyPaste, GridTakesTheSelectedGridsLayoutInTheBestOfEightAlignments) {
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        ClusteredMesh m;
        std::vector<unsigned> a, b;
        const unsigned fa = GridAt(m, 0, false, a), fb = GridAt(m, 10, mirrored, b);
        // Edge lengths grow along both axes at different rates, so only the alignment that
        // pairs equal grid positions lets the relative lengths agree; the target is larger.
        UVsFrom(m, [](cVec3 p) {
            const float x = p.x >= 10 ? p.x - 10 : p.x, s = p.x >= 10 ? 0.2f : 0.05f;
            return cVec2(s * (x + 0.3f * x * x), s * (p.y + 0.1f * p.y * p.y));
        });
        m.SelFaces.Add(b[4]);  // any face of the target island
        comms::cList<int> recorded = List(a);
        ASSERT_TRUE(m.PasteUVFaces(recorded));
        EXPECT_TRUE(m.Modified);
        for (int y = 0; y <= 3; ++y)
            for (int x = 0; x <= 3; ++x) {
                const cVec2 got = m.UVVerts[int(fa) + y * 4 + x].UV, want = m.UVVerts[int(fb) + y * 4 + x].UV;
                EXPECT_EQ(got.x, want.x) << x << "," << y;
                EXPECT_EQ(got.y, want.y) << x << "," << y;
            }
    }
}

TEST(UVCopyPaste, DifferentTopologyOrNoSelectionFailsAndChangesNothing) {
    ClusteredMesh m;
    std::vector<unsigned> a, b;
    GridAt(m, 0, false, a);
    const unsigned fb = GridAt(m, 10, false, b);
    // An extra inner vertex: the target's middle quad becomes a fan of four triangles.
    const unsigned centre = AddVert(m, 11.5f, 1.5f, 0);
    const unsigned q = fb + 5;
    DynArray<unsigned int, 15> ring;
    m.FromDA(b[4], ring);  // removes the middle quad
    for (auto tri : {std::vector<unsigned>{q, q + 1, centre}, {q + 1, q + 5, centre}, {q + 5, q + 4, centre}, {q + 4, q, centre}}) {
        ring.NValues = 0;
        for (unsigned v : tri) ring.Add(v);
        m.FromDA(m.GetNewFace(0, 0), ring);
    }
    UVsFrom(m, [](cVec3 p) { return cVec2(p.x * 0.1f, p.y * 0.1f); });
    std::vector<cVec2> before;
    for (int i = 0; i < m.UVVerts.NValues; ++i) before.push_back(m.UVVerts[i].UV);
    m.SelFaces.Add(b[0]);
    comms::cList<int> recorded = List(a);
    EXPECT_FALSE(m.PasteUVFaces(recorded));
    m.SelFaces.NValues = 0;
    comms::cList<int> copied;
    m.CopyUVFaces(copied);
    EXPECT_EQ(copied.Count(), 0);
    EXPECT_FALSE(m.PasteUVFaces(recorded));
    for (int i = 0; i < m.UVVerts.NValues; ++i) EXPECT_EQ(m.UVVerts[i].UV.x, before[size_t(i)].x);
}

} // namespace
