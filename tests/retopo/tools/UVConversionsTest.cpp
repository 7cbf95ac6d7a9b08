// Converting the UV selection to UV edges and to faces through the UV topology: what enters,
// once each, across a seam nothing, and one selection-only undo step per conversion.
#include "tests/ui/tools/PaintUndoSupport.h"

#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/UVUndo.h"
#include "tests/retopo/tools/UVFixtures.h"

#include <algorithm>
#include <set>
#include <vector>

using comms::cVec2;

namespace {

// A 2 x 2 grid of quads whose UV vertex i sits on 3D vertex i (0..8, the centre 4), and a
// quad apart whose UV corners 9..12 are its own.
class UVConvert : public putest::PaintUndo {
protected:
    ClusteredMesh& m = m_RetopoTool.Mesh;
    void SetUp() override {
        PaintUndo::SetUp();
        UndoMaster::RegisterUndoMaker(new UV_Undo);
        ForgetLastFamilyTool();
        ASSERT_EQ(uvtool(), &m_RetopoTool);
        retopotest::Grid(m, 2);
        for (int v = 0; v < m.Verts.NValues; ++v)
            m.UVVerts.Add(UVVert{v, 0, cVec2(m.Verts[v].x * 0.2f, m.Verts[v].y * 0.2f)});
        DynArray<unsigned int, 15> ring;
        for (int f = 0; f < m.Faces.NValues; ++f) {
            m.ToDA(unsigned(f), ring);
            m.FromDAUV(unsigned(f), ring);
        }
        uvtest::UVFace(m, {cVec2(0.6f, 0.6f), cVec2(0.8f, 0.6f), cVec2(0.8f, 0.8f), cVec2(0.6f, 0.8f)});
        m.CreateTopoLists();
    }
    void TearDown() override {
        m.Clear();
        PaintUndo::TearDown();
    }
    static std::set<unsigned> Set(const DynArray<unsigned int, 15>& l) {
        return std::set<unsigned>(l.GetValues(), l.GetValues() + l.NValues);
    }
    static std::vector<std::pair<unsigned, unsigned>> Pairs(const DynArray<DWORDS2, 15>& l) {
        std::vector<std::pair<unsigned, unsigned>> out;
        for (int i = 0; i < l.NValues; ++i) out.push_back({l[i].a, l[i].b});
        return out;
    }
};

} // namespace

TEST_F(UVConvert, AVertexSharedByFourFacesSelectsThoseFourAndUndoGivesTheVertexBack) {
    m.SelUVVerts.Add(4);
    m.SelFaces.Add(4);
    m.uvToFaces();
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_EQ(m.SelFaces.NValues, 4) << "each face once, the old face selection replaced";
    EXPECT_EQ(Set(m.SelFaces), (std::set<unsigned>{0, 1, 2, 3}));
    EXPECT_EQ(m.SelUVVerts.NValues, 0);
    UndoMaster::Undo();
    EXPECT_EQ(Set(m.SelUVVerts), (std::set<unsigned>{4}));
    EXPECT_EQ(Set(m.SelFaces), (std::set<unsigned>{4}));
}

TEST_F(UVConvert, EdgesBecomeTheirFacesAndVerticesAndFacesBecomeTheirEdges) {
    // The UV edge 1-4 lies between faces 0 and 1; the corner 12 brings the quad apart.
    m.SelUVEdges.Add(DWORDS2{1, 4});
    m.SelUVVerts.Add(12);
    m.uvToFaces();
    EXPECT_EQ(Set(m.SelFaces), (std::set<unsigned>{4, 0, 1}));
    EXPECT_EQ(m.SelUVEdges.NValues, 0);

    // The centre brings its four edges, face 3 its ring, shared edges once, smaller end first.
    m.SelFaces.NValues = 0;
    m.SelFaces.Add(3);
    m.SelUVVerts.Add(4);
    m.uvToEdges();
    using EdgeSet = std::set<std::pair<unsigned, unsigned>>;
    const auto edges = Pairs(m.SelUVEdges);
    EXPECT_EQ(EdgeSet(edges.begin(), edges.end()), (EdgeSet{{1, 4}, {3, 4}, {4, 5}, {4, 7}, {5, 8}, {7, 8}}));
    EXPECT_EQ(edges.size(), 6u);
    EXPECT_EQ(m.SelUVVerts.NValues + m.SelFaces.NValues, 0);
    EXPECT_EQ(UndoMaster::UndoLevel, 2);
}

TEST_F(UVConvert, NoSourcesChangeNothingAndRecordNothing) {
    m.SelUVEdges.Add(DWORDS2{0, 1});
    m.uvToEdges();
    m.SelUVEdges.NValues = 0;
    m.SelFaces.Add(2);
    m.uvToFaces();
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    EXPECT_EQ(Set(m.SelFaces), (std::set<unsigned>{2}));
}
