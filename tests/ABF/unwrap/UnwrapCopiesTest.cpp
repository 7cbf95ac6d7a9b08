// Equal parts of a model in the two unwraps: unwrapping the retopology mesh's islands packs an
// island that unwraps to the shape of an earlier one onto that island's UVs (the two share their
// texels), while the whole-model unwrap of an imported mesh gives every island a place of its own.
#include "ABF/unwrap/FullUnwrap.h"
#include "tests/ABF/unwrap/PaintMeshBuild.h"
#include "tests/retopo/mesh/MeshFixtures.h"

#include "framework/core/cMath.h"

#include <gtest/gtest.h>

#include <vector>

using comms::cVec2;
using comms::cVec3;
using namespace unwraptest;

namespace {

struct Parts {
    std::vector<cVec3> positions;
    std::vector<std::vector<int>> quads;
    std::vector<int> part;  // per quad
};

// Two equal L-shaped parts of three unit quads, the second moved off the first by an offset that
// is not a whole number, and a straight strip of three quads: all facing +z, none touching.
Parts TwoEqualPartsAndAStrip() {
    Parts p;
    const auto Quads = [&](const std::vector<cVec2>& lowCorners, cVec3 at, int part) {
        for (const cVec2& c : lowCorners) {
            std::vector<int> q;
            for (const cVec2& d : {cVec2(0, 0), cVec2(1, 0), cVec2(1, 1), cVec2(0, 1)}) {
                q.push_back(int(p.positions.size()));
                p.positions.push_back(at + cVec3(c.x + d.x, c.y + d.y, 0));
            }
            p.quads.push_back(q);
            p.part.push_back(part);
        }
    };
    const std::vector<cVec2> ell = {{0, 0}, {1, 0}, {0, 1}};
    Quads(ell, cVec3(0, 0, 0), 0);
    Quads(ell, cVec3(4.3f, 0.7f, 0.2f), 1);
    Quads({{0, 0}, {1, 0}, {2, 0}}, cVec3(0, 4, 0), 2);
    return p;
}

// The corners of one quad share their positions with its neighbours' corners: weld them.
std::vector<int> Welded(const Parts& p, std::vector<cVec3>& out) {
    std::vector<int> index;
    for (const cVec3& v : p.positions) {
        int found = -1;
        for (size_t k = 0; k < out.size() && found < 0; ++k)
            if (cVec3::Distance(out[k], v) < 1e-5f) found = int(k);
        if (found < 0) found = int(out.size()), out.push_back(v);
        index.push_back(found);
    }
    return index;
}

// No quad of part a over a quad of part b, given the quads' UV boxes.
void ExpectPartsApart(const Parts& p, const std::vector<UVBox>& boxes, int a, int b) {
    for (size_t f = 0; f < boxes.size(); ++f)
        for (size_t g = 0; g < boxes.size(); ++g)
            if (p.part[f] == a && p.part[g] == b) {
                EXPECT_FALSE(boxes[f].Overlaps(boxes[g])) << "quads " << f << " and " << g;
            }
}

TEST(UnwrapCopies, EqualPartsShareTheirUVsInTheIslandUnwrapWhileADifferentPartGetsAPlaceOfItsOwn) {
    comms::cMath::Randomize(3);
    const Parts p = TwoEqualPartsAndAStrip();
    std::vector<cVec3> verts;
    const std::vector<int> index = Welded(p, verts);
    ClusteredMesh m;
    for (const cVec3& v : verts) retopotest::AddVert(m, v.x, v.y, v.z);
    for (const auto& q : p.quads)
        retopotest::AddFace(m, {unsigned(index[size_t(q[0])]), unsigned(index[size_t(q[1])]), unsigned(index[size_t(q[2])]),
                                unsigned(index[size_t(q[3])])});
    m.CreateTopoLists();
    m.CalcFacesNormals();
    for (int f = 0; f < m.Faces.NValues; ++f) m.Faces[f].Cluster = p.part[size_t(f)] + 1;
    m.Unwrap(1);

    std::vector<UVBox> boxes(p.quads.size());
    DynArray<unsigned int, 15> uvs, copied;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        ASSERT_EQ(m.ToDAUV(unsigned(f), uvs), 4) << f;
        for (int i = 0; i < 4; ++i) boxes[size_t(f)].Add(m.UVVerts[int(uvs[i])].UV);
    }
    // Quad f of the first L and quad f + 3 of the second were made corner for corner alike.
    for (int f = 0; f < 3; ++f) {
        m.ToDAUV(unsigned(f), uvs);
        m.ToDAUV(unsigned(f + 3), copied);
        for (int i = 0; i < 4; ++i) {
            const cVec2 a = m.UVVerts[int(uvs[i])].UV, b = m.UVVerts[int(copied[i])].UV;
            EXPECT_NEAR(a.x, b.x, 1e-5f) << "quad " << f << " corner " << i;
            EXPECT_NEAR(a.y, b.y, 1e-5f) << "quad " << f << " corner " << i;
        }
    }
    EXPECT_GT(boxes[0].Width(), 0.1f);
    ExpectPartsApart(p, boxes, 0, 2);
}

TEST(UnwrapCopies, TheWholeModelUnwrapGivesEqualPartsPlacesOfTheirOwn) {
    const Parts p = TwoEqualPartsAndAStrip();
    std::vector<cVec3> verts;
    const std::vector<int> index = Welded(p, verts);
    std::vector<std::vector<Corner>> faces;
    for (const auto& q : p.quads) {
        faces.emplace_back();
        for (int c : q) faces.back().push_back(Corner{index[size_t(c)], c});
    }
    PMS.Clear(false);
    BuildPaintMesh(PMS, verts, std::vector<cVec2>(p.positions.size(), cVec2(0, 0)), faces);
    PerformFullUnwrap(&PMS, false, 1.0f);
    std::vector<UVBox> boxes(p.quads.size());
    for (int f = 0; f < PMS.Faces.NValues; ++f) {
        for (const cVec2& c : FaceUVs(PMS, f)) boxes[size_t(f)].Add(c);
        EXPECT_NEAR(boxes[size_t(f)].Width(), boxes[0].Width(), 0.01f * boxes[0].Width()) << "quad " << f << " packed like the others";
    }
    ExpectPartsApart(p, boxes, 0, 1);
    ExpectPartsApart(p, boxes, 0, 2);
    ExpectPartsApart(p, boxes, 1, 2);
    PMS.Clear(false);
}

} // namespace
