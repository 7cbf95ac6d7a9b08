// UV lookups inside faces, the UV cache signature and the mirror correspondence of UV vertices.
#include "MeshFixtures.h"

#include "paint/brush/GeneralPen.h"

#include <gtest/gtest.h>

using comms::cVec2;
using comms::cVec3;
using namespace retopotest;

namespace {

// One UV vertex per 3D vertex at (x, y) * scale, shared by the faces.
void SharedPlanarUVs(ClusteredMesh& m, float su, float sv) {
    // UV vertex v gets the same index as vertex v, which lets the vertex rings below serve as UV
    // rings unchanged. This holds only if the mesh has no UV vertices yet.
    for (int v = 0; v < m.Verts.NValues; ++v) m.UVVerts.Add(UVVert{v, 0, cVec2(m.Verts[v].x * su, m.Verts[v].y * sv)});
    DynArray<unsigned int, 15> verts;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        m.ToDA(unsigned(f), verts);
        m.FromDAUV(unsigned(f), verts);
    }
    // The UV edges depend on the rings just written, so they are built last.
    m.CreateUVedges();
}

// The tests set the mask and centre themselves; since both are static, TearDown resets them even
// after a failed assertion.
class UVSymmetry : public ::testing::Test {
protected:
    void TearDown() override {
        GeneralPen::SymmetryMask = 0;
        GeneralPen::SymmCenter = cVec3(0, 0, 0);
    }
    ClusteredMesh m;
};

TEST(UVTables, GetUvByFIDFindsCornersAndInterpolatesInside) {
    ClusteredMesh m;
    Grid(m, 1);  // one quad (0,0) (1,0) (1,1) (0,1)
    SharedPlanarUVs(m, 0.5f, 0.25f);
    const int before = m.UVVerts.NValues;
    EXPECT_EQ(m.GetUvByFID(0, 3), 3) << "the corner's own UV vertex";
    EXPECT_EQ(m.UVVerts.NValues, before);
    const unsigned mid = AddVert(m, 1.0f, 0.5f, 0.0f);  // midpoint of the edge 1-3
    const int made = m.GetUvByFID(0, mid);
    // A vertex inside the face but not on its ring gets a new UV vertex, appended at the end. Its
    // UV is (1 * 0.5, 0.5 * 0.25) = (0.5, 0.125).
    ASSERT_EQ(made, before);
    EXPECT_NEAR(m.UVVerts[made].UV.x, 0.5f, 1e-5f);
    EXPECT_NEAR(m.UVVerts[made].UV.y, 0.125f, 1e-5f);
    EXPECT_EQ(m.UVVerts[made].Vert, int(mid));
    const unsigned outside = AddVert(m, 5.0f, 5.0f, 0.0f);
    // A point outside the face gives -1 instead of an extrapolated UV.
    EXPECT_EQ(m.GetUvByFID(0, outside), -1);
    DynArray<unsigned int, 15> none;
    // Only the UV ring is emptied; the face keeps its vertex ring, so even its own corner 0 now
    // has no UV.
    m.FromDAUV(0, none);
    EXPECT_EQ(m.GetUvByFID(0, 0), -1) << "a face without UVs";
}

TEST(UVTables, SignaturesFollowTheCountedQuantities) {
    ClusteredMesh m;
    Grid(m, 2);
    SharedPlanarUVs(m, 1, 1);
    const unsigned h = GetUVHash(&m);
    // Nothing but a seam is added, so the signature has to take the seams into account.
    m.SeamEdges.add(EdgeKey(1, 4), 1u);
    EXPECT_NE(GetUVHash(&m), h);
    // Rec lays out an index followed by a distance for the comparator, which sorts the nearest
    // first: 0.5, 1, 2 gives the indices 1, 2, 0.
    struct Rec {
        int index;
        float distance;
    } recs[3] = {{0, 2.0f}, {1, 0.5f}, {2, 1.0f}};
    std::qsort(recs, 3, sizeof(Rec), cms_idw_compare);
    EXPECT_EQ(recs[0].index, 1);
    EXPECT_EQ(recs[2].index, 0);
}

TEST_F(UVSymmetry, OffGivesTheVertexItselfAndNoCorrespondence) {
    Grid(m, 2);
    SharedPlanarUVs(m, 1, 1);
    GeneralPen::SymmetryMask = 0;
    EXPECT_EQ(m.GetUvCorrespondence(0), nullptr);
    EXPECT_EQ(m.GetOppUvVert(0), 0);
}

TEST_F(UVSymmetry, MirroredLayoutDragsTheOppositeTheOtherWayAndCentreChangesDropTheCache) {
    Grid(m, 2);  // x from 0 to 2: mirrored about x = 1
    SharedPlanarUVs(m, 0.5f, 0.5f);
    GeneralPen::SymmetryMask = 1;
    GeneralPen::SymmCenter = cVec3(1, 0, 0);
    // Records the current symmetry state, against which the later UpdateHashes calls detect a
    // change.
    m.UpdateHashes();
    const VertCorrespondence* c = m.GetUvCorrespondence(0);  // vertex (0, 0)
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(m.UVVerts[c->opposite].Vert, 2) << "vertex (2, 0)";
    // du is the vertex's own u minus that of its opposite: 0 - 2 * 0.5 = -1.
    EXPECT_NEAR(c->du, -1.0f, 1e-5f);
    // A displacement to the right moves the opposite to the left; up stays up.
    EXPECT_NEAR(c->m0, -1.0f, 1e-4f);
    EXPECT_NEAR(c->m1, 0.0f, 1e-4f);
    EXPECT_NEAR(c->m2, 0.0f, 1e-4f);
    EXPECT_NEAR(c->m3, 1.0f, 1e-4f);
    EXPECT_EQ(m.GetOppUvVert(1), 1) << "the middle vertex lies on the plane";
    EXPECT_NE(m.UVCorrCache.get(0u, 0, false), nullptr);
    m.UpdateHashes();
    EXPECT_NE(m.UVCorrCache.get(0u, 0, false), nullptr) << "nothing changed";
    // The mask mirrors x alone, so the plane x = 1 has not moved; a change of the centre in y
    // still drops the cache.
    GeneralPen::SymmCenter = cVec3(1, 0.5f, 0);
    m.UpdateHashes();
    EXPECT_EQ(m.UVCorrCache.get(0u, 0, false), nullptr);
}

TEST_F(UVSymmetry, CollapsedNeighbourhoodGivesAFiniteMap) {
    Grid(m, 2);
    SharedPlanarUVs(m, 0.0f, 0.0f);  // every UV at the origin: no map exists
    GeneralPen::SymmetryMask = 1;
    GeneralPen::SymmCenter = cVec3(1, 0, 0);
    m.UpdateHashes();
    const VertCorrespondence* c = m.GetUvCorrespondence(0);
    ASSERT_NE(c, nullptr);
    // With all UVs equal the neighbourhood has no extent to fit a map to, and a division by it
    // would give infinity or NaN. The test asks for finite numbers and leaves their values open.
    for (float v : {c->du, c->dv, c->m0, c->m1, c->m2, c->m3}) EXPECT_TRUE(std::isfinite(v));
}

} // namespace
