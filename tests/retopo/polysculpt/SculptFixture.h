// The scene paint mesh as the sculpt pool tests need it: a small grid of quads (optionally with
// texel grids) entered into the tool's pool, with the pen state and symmetry reset.
#pragma once

#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/SurfaceModificator.h"
#include "retopo/polysculpt/SculptMeshWalk.h"
#include "retopo/polysculpt/SculptTool.h"
#include "tests/paint/mesh/MeshFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace sculpttest {

class SculptScene : public ::testing::Test {
protected:
    void SetUp() override {
        PMS.Clear(false);
        SculptTool::scp.Clear();
        SculptTool::scp.SelDegree.NValues = 0;
        GeneralPen::SymmetryMask = 0;
        GeneralPen::SymmCenter = comms::cVec3::Zero;
        GeneralPen::PenRadius = 1;
        SculptPool::Hardness = 1;
        SurfaceModificator::NearVerts.NValues = 0;
        SurfaceModificator::InsideVerts.NValues = 0;
        SurfaceModificator::NearFaces.NValues = 0;
        SurfaceModificator::Backup.reset();
    }
    void TearDown() override {
        SculptTool::scp.Clear();
        SculptTool::scp.UndoPos.reset();
        SculptTool::scp.UndoSel.reset();
        PMS.Clear(false);
        GeneralPen::SymmetryMask = 0;
    }
    /// A w x h grid of unit quads (texel grids of g x g, none for 0), entered into the pool.
    void Grid(int w, int h, int g = 0) {
        meshtest::BuildGrid(PMS, w, h, g);
        PMS.Scale = 1;
        Pool().Enter();
    }
    /// Appends a separate quad (own vertices, normals and corners) at the given corners; call
    /// before entering the pool. Its face index.
    static int AddQuad(std::initializer_list<comms::cVec3> corners) {
        const unsigned face = unsigned(PMS.Faces.NValues);
        std::vector<unsigned> ring;
        for (const comms::cVec3& p : corners) {
            const unsigned v = PMS.AddVertexPos(p);
            PMS.AddVertexN(comms::cVec3(0, 0, 1));
            VertexUV c{};
            c.PosIndex = c.NormalIndex = int(v);
            ring.push_back(PMS.AddVertexUV(&c));
        }
        ring.push_back(ring.front());
        for (unsigned c : ring) PMS.AddFaceVertex(face, c);
        PMS.Faces[int(face)].MtlIdx = PMS.Faces[int(face)].ObjIdx = 0;
        for (unsigned& n : PMS.Faces[int(face)].Neib) n = 0xFFFFFFFFu;
        PMS.FinalizeFace(face);
        return int(face);
    }
    static SculptPool& Pool() { return SculptTool::scp; }
    static comms::cVec3 Pos(int v) { return VertexPosition(PMS, v); }
    /// Selects the listed vertices with degree 1 and builds the lists.
    static void Select(std::initializer_list<int> vertices) {
        for (int v : vertices) Pool().SelDegree[v] = 1;
        Pool().CreateSelLists();
    }
};

inline void ExpectNear(const comms::cVec3& a, const comms::cVec3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace sculpttest
