// Rebuilding the mirrored half of the mesh: plane vertices shared by both halves, the old
// mirrored half erased, reversed corner order, mirrored seams and the current-layer limit.
#include "EditFixtures.h"

#include "paint/brush/GeneralPen.h"
#include "ui/options/AppOptions.h"

using namespace retopotest;
using comms::cVec3;

namespace {

class MirrorHalf : public NoSnap {
protected:
    void SetUp() override {
        NoSnap::SetUp();
        GeneralPen::SymmetryMask = 1;
        GeneralPen::SymmCenter = cVec3(0, 0, 0);
        AppOptions::SymmSnapValue = 0.4f;
    }
    void TearDown() override {
        GeneralPen::SymmetryMask = 0;
        NoSnap::TearDown();
    }
    // The quad with corners at x = 0.2 and x = 1, and (optionally) one wholly on the negative side.
    void Build(bool negativeFace) {
        AddVert(m, 0.2f, 0, 0);
        AddVert(m, 1, 0, 0);
        AddVert(m, 1, 1, 0);
        AddVert(m, 0.2f, 1, 0);
        AddFace(m, {0, 1, 2, 3});
        if (negativeFace) {
            AddVert(m, -3, 0, 0);
            AddVert(m, -2, 0, 0);
            AddVert(m, -2, 1, 0);
            AddFace(m, {4, 5, 6});
        }
        m.CreateTopoLists();
        m.CalcFacesNormals();
    }
    ClusteredMesh m;
};

} // namespace

TEST_F(MirrorHalf, InnerCornersMoveOntoThePlaneAndAreSharedWithTheReversedMirror) {
    Build(true);
    m.SeamEdges.add(EdgeKey(1, 2), 1);
    m.SeamEdges.add(EdgeKey(0, 3), 1);
    m.ApplySymmetry(false);
    EXPECT_EQ(FaceCount(m), 2) << "the face on the negative side is gone";
    EXPECT_FLOAT_EQ(m.Verts[0].x, 0);
    EXPECT_FLOAT_EQ(m.Verts[3].x, 0);
    const auto kept = Ring(m, 0);
    EXPECT_EQ(kept, (std::vector<unsigned>{0, 1, 2, 3}));
    std::vector<unsigned> mirrored;
    for (int f = 1; f < m.Faces.NValues; ++f)
        if (!Ring(m, unsigned(f)).empty()) mirrored = Ring(m, unsigned(f));
    ASSERT_EQ(mirrored.size(), 4u);
    // The mirrors of 3, 2, 1, 0 in that order (rings compare from any start).
    std::vector<unsigned> expected{3, unsigned(-1), unsigned(-1), 0};
    auto at = std::find(mirrored.begin(), mirrored.end(), 3u);
    ASSERT_NE(at, mirrored.end());
    std::rotate(mirrored.begin(), at, mirrored.end());
    EXPECT_EQ(mirrored[0], 3u);
    EXPECT_EQ(mirrored[3], 0u);
    EXPECT_FLOAT_EQ(m.Verts[int(mirrored[1])].x, -1);
    EXPECT_FLOAT_EQ(m.Verts[int(mirrored[1])].y, 1);
    EXPECT_FLOAT_EQ(m.Verts[int(mirrored[2])].x, -1);
    EXPECT_FLOAT_EQ(m.Verts[int(mirrored[2])].y, 0);
    // Each half runs through the shared plane edge in its own direction.
    EXPECT_GT(m.GetFaceNormal(0).ToNormal().z, 0.99f);
    // The seam between kept vertices is mirrored; the one on the plane maps onto itself.
    EXPECT_NE(m.SeamEdges.get(EdgeKey(mirrored[1], mirrored[2]), 0, false), nullptr);
    EXPECT_NE(m.SeamEdges.get(EdgeKey(0, 3), 0, false), nullptr);
}

TEST_F(MirrorHalf, MaskZeroOnlyRebuildsTablesAndNormals) {
    Build(true);
    GeneralPen::SymmetryMask = 0;
    m.EdgeFaces.reset();
    m.ApplySymmetry(false);
    EXPECT_EQ(FaceCount(m), 2);
    EXPECT_FLOAT_EQ(m.Verts[0].x, 0.2f);
    EXPECT_EQ(m.EdgeFaces.size(EdgeKey(0, 1)), 1);
}

TEST_F(MirrorHalf, WithTheCurrentLayerOnlyOtherLayersAreLeftAlone) {
    Build(true);
    AddLayer(m, "first");
    AddLayer(m, "second");
    m.Faces[1].Group = 1;
    m.CurGroup = 0;
    m.ApplySymmetry(true);
    EXPECT_EQ(FaceCount(m), 3) << "the kept quad, its mirror and the other layer's face";
    EXPECT_EQ(Ring(m, 1).size(), 3u);
}

TEST_F(MirrorHalf, UVRingsAreMirroredInReverse) {
    Build(false);
    PlanarUVs(m, 0);
    m.ApplySymmetry(false);
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const auto r = Ring(m, unsigned(f)), u = UVRing(m, unsigned(f));
        if (r.empty()) continue;
        ASSERT_EQ(r.size(), u.size());
        for (size_t i = 0; i < r.size(); ++i) EXPECT_EQ(unsigned(m.UVVerts[int(u[i])].Vert), r[i]);
    }
}
