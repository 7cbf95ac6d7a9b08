// The render meshes of the spatial blocks: which entries a block gets, their vertex and index
// counts in the corner and patch forms, the index width, and rebuilding against refreshing.
#include "TexelFixture.h"

#include "framework/render/AppVertexFormats.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/MeshInCell.h"

#include <memory>
#include <vector>

using namespace texeltest;

namespace {

const tri_DWORD kBlock{0, 0, 0};

// Collects every entry stored under the key, since a block can hold one per render target. The
// pointers still belong to the mesh, so fetch them again after a rebuild.
std::vector<MeshInCell*> Entries(PolyMesh& m, const tri_DWORD& key) {
    std::vector<MeshInCell*> out;
    hash_context ctx;
    m.CellMeshes.start_scan(key, ctx);
    while (MeshInCell** c = m.CellMeshes.next(ctx)) out.push_back(*c);
    return out;
}

// A face of its own corner records with n corners at the origin, listed in block 0.
void Polygon(PolyMesh& m, int n, int rt) {
    // The index is one past the last face, so the face may be accessed only after AddFaceVertex
    // has been called for it.
    const unsigned face = unsigned(m.Faces.NValues);
    // All corners share one position, which gives the face no area; the tests using it look at
    // counts, flags and the first coordinate, not at shape.
    const int p = Pos(m, 0, 0);
    std::vector<unsigned> corners;
    for (int k = 0; k < n; ++k) {
        VertexUV c{};
        c.PosIndex = c.NormalIndex = p;
        corners.push_back(m.AddVertexUV(&c));
    }
    // The corner loop is closed by repeating the first corner, so a face of n corners is given n +
    // 1 vertices.
    corners.push_back(corners[0]);
    for (unsigned c : corners) m.AddFaceVertex(face, c);
    m.Faces[int(face)].RTIdx = short(rt);
    // The block receives one record per face, but add_once keeps the block itself listed a single
    // time however many faces are put in it.
    m.BlockFaces.add(kBlock, face);
    m.Blocks.add_once(kBlock, 1u);
}

class CellMeshes : public ::testing::Test {
protected:
    void SetUp() override {
        // The program's texel storage hooks: a render target frees its texel store.
        InstallTexelStorageHooks();
        // The recording device has to be the instance before Init runs, and the vertex formats are
        // registered once the renderer is up.
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::RegisterAppVertexFormats();
    }
    void TearDown() override {
        // The mesh goes first, while the renderer its render meshes were made with still exists.
        mesh.reset();
        GeneralPen::LMB = false;
        comms::cRender::Free(true);
    }
    // A target with a texel store at the given sub-patch level, or an external one without.
    MRenderTarget& Target(bool store, int level = 0) {
        auto* rt = new MRenderTarget;
        rt->UseExternalTexture = true;
        rt->SubPatchLevel = level;
        if (store) {
            rt->Store = new ModelPointsScope;
            rt->Store->Width = rt->Store->Height = 16;
            // The store keeps a plain pointer to the current mesh, so a test that replaces the
            // mesh must do so before calling Target.
            rt->Store->Mesh = mesh.get();
        }
        mesh->RenderTargets.Add(rt);
        return *rt;
    }

    comms::cRecordingDevice* device = nullptr;
    std::unique_ptr<PolyMesh> mesh = std::make_unique<PolyMesh>();
};

TEST_F(CellMeshes, CornerFormCountsOfAGridQuadAndATriangle) {
    struct Case {
        int Corners, Level, Vertices, Indices;
    };
    // Level 2 splits a quad into 2 x 2 cells: 3 x 3 vertices and 4 * 6 = 24 indices. A triangle
    // ignores the level, and level 0 leaves a plain quad. Level 20 is held to 16 vertices a side,
    // so 15 x 15 cells.
    const Case cases[] = {{4, 2, 9, 24}, {3, 2, 3, 3}, {4, 0, 4, 6}, {4, 20, 16 * 16, 15 * 15 * 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Corners * 100 + c.Level);
        mesh = std::make_unique<PolyMesh>();
        Target(true, c.Level);
        Polygon(*mesh, c.Corners, 0);
        tri_DWORD block = kBlock;
        mesh->CreateMeshOfOneCell(block, 0);
        const std::vector<MeshInCell*> e = Entries(*mesh, kBlock);
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0]->Mesh.getNVert(), c.Vertices);
        EXPECT_EQ(e[0]->Mesh.getNInd(), c.Indices);
        // Target sets UseExternalTexture here as well, yet a target with a texel store goes to
        // pass 2, not to pass 1.
        EXPECT_EQ(e[0]->Pass, 2);
        EXPECT_EQ(e[0]->Mesh.VertexFormat, comms::VertexTBN::FormatID);
    }
}

TEST_F(CellMeshes, IndicesAreSixteenBitUpToSixtyFourThousandVertices) {
    for (int vertices : {64000, 64001}) {
        SCOPED_TRACE(vertices);
        mesh = std::make_unique<PolyMesh>();
        Target(false);
        for (int n = 0; n < 15999; ++n) Polygon(*mesh, 4, 0);
        // The 15999 quads give 63996 vertices; the last face adds 4 or 5 corners to land exactly
        // on the limit or one above it.
        Polygon(*mesh, vertices - 15999 * 4, 0);
        tri_DWORD block = kBlock;
        mesh->CreateMeshOfOneCell(block, 0);
        const std::vector<MeshInCell*> e = Entries(*mesh, kBlock);
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0]->Mesh.getNVert(), vertices);
        // An index buffer of -1 is absent, so the two checks together require exactly one width to
        // be in use.
        EXPECT_EQ(e[0]->Mesh.IB16 != -1, vertices == 64000);
        EXPECT_EQ(e[0]->Mesh.IB != -1, vertices == 64001);
    }
}

TEST_F(CellMeshes, ABlockGetsOneEntryPerTargetThatHasFacesInIt) {
    Target(false);
    Target(false);
    Polygon(*mesh, 4, 1);
    Polygon(*mesh, 3, 1);
    tri_DWORD block = kBlock;
    // Target -1 asks for all targets. Target 0 has no face in the block and gets no entry, while
    // both faces of target 1 share one.
    mesh->CreateMeshOfOneCell(block, -1);
    const std::vector<MeshInCell*> e = Entries(*mesh, kBlock);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]->RenderTarget, 1);
    EXPECT_EQ(e[0]->Pass, 1) << "an external texture is drawn in pass 1";
}

TEST_F(CellMeshes, MicroVerticesDrawOnlyQuads) {
    MRenderTarget& rt = Target(false);
    rt.UseExternalTexture = false;
    rt.DrawMicrovertices = true;
    Polygon(*mesh, 3, 0);
    Polygon(*mesh, 5, 0);
    tri_DWORD block = kBlock;
    mesh->CreateMeshOfOneCell(block, 0);
    // Neither the triangle nor the pentagon may add indices; the check holds whether the block
    // gets an empty entry or none.
    for (MeshInCell* c : Entries(*mesh, kBlock)) EXPECT_EQ(c->Mesh.getNInd(), 0);
}

TEST_F(CellMeshes, InvalidMeshesAreRebuiltByCreateMeshesAndRefreshedWhileThePenIsDown) {
    Target(true);
    Polygon(*mesh, 4, 0);
    mesh->CreateMeshes();
    std::vector<MeshInCell*> e = Entries(*mesh, kBlock);
    ASSERT_EQ(e.size(), 1u);
    // Kept to tell the two paths apart: a refresh leaves this same object in the block.
    MeshInCell* first = e[0];

    // A moved corner while painting: refreshed in place.
    GeneralPen::LMB = true;
    first->Invalidate();
    mesh->Verts[0].x = 5;
    mesh->RefineMeshes();
    e = Entries(*mesh, kBlock);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0], first) << "refreshed, not rebuilt";
    EXPECT_TRUE(first->Valid);
    // The vertex bytes begin with the x of the first corner, so the moved position must have
    // reached them.
    EXPECT_EQ(reinterpret_cast<const float*>(first->VertexBytes.GetValues())[0], 5.0f);

    // Once the pen is up the changed mesh is made again.
    GeneralPen::LMB = false;
    // The refresh left the entry marked as changed, and with the pen up that mark leads to a new
    // mesh. first may no longer be valid after this call, hence the new lookup.
    mesh->RefineMeshes();
    e = Entries(*mesh, kBlock);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_FALSE(e[0]->Changed);

    e[0]->Invalidate();
    mesh->CreateMeshes();
    for (MeshInCell* c : Entries(*mesh, kBlock)) EXPECT_TRUE(c->Valid);
    // The flag is read from the global scene mesh although the meshes were made for the fixture's
    // own one.
    EXPECT_TRUE(PMS.LowPolyDirty) << "the scene mesh's low-polygon view is made again";
}

} // namespace
