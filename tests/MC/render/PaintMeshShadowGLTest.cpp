// The paint mesh in the volume pass's shadow map, read back from the OpenGL test device: a caster
// between the light and a floor (a paint-mesh square over a paint floor or over a voxel layer, a
// voxel layer over a paint floor) darkens the floor where it covers it from the light, and
// nowhere else.
#include "VolumeFrameFixture.h"

#include "tests/framework/render/ShippedShaderView.h"

#include "paint/mesh/MeshInCell.h"
#include "paint/mesh/PolyMesh.h"

using namespace rendertest;

namespace {

// The mesh the volume pass draws as its paint mesh, and the points it fits its shadow map around.
PolyMesh* paintMesh = nullptr;
std::vector<cVec3> paintCorners;

class PaintMeshShadow : public RenderFrame {
protected:
    void SetUp() override {
        RenderFrame::SetUp();
        if (IsSkipped()) return;
        comms::RegisterAppVertexFormats();
        UseShipped({"obj_sel", "obj_tbn", "shadow_sel", "shadow_tbn"});
        ActivateMCubes(true, false);  // shadows on
        layer->Visible = false;  // the paint mesh alone, around the origin
        volume->RenderBox = AABoundBox{cVec3::Zero, cVec3::Zero};
        // The light goes to the right and away from the camera, which looks down on z = 0.
        GlobalLightList[0] = cVec3(0.6f, 0, 0.8f);
        white = gltest::FlatTexture(*device, {255, 255, 255, 255});
        relief = gltest::FlatTexture(*device, {128, 128, 0, 0});
        paintMesh = &mesh;
        VolumeRenderHooks::DrawPaintMesh = [](int shadowMode) {
            paintMesh->ShaderOverride = shadowMode;
            paintMesh->Render();
            paintMesh->ShaderOverride = 0;
        };
        VolumeRenderHooks::PaintMeshPoints = [](void (*visit)(const cVec3&, void*), void* context) {
            for (const cVec3& p : paintCorners) visit(p, context);
        };
    }
    void TearDown() override {
        VolumeRenderHooks::DrawPaintMesh = nullptr;
        VolumeRenderHooks::PaintMeshPoints = nullptr;
        if (!IsSkipped()) mesh.Clear(true);  // the block meshes free their buffers on this device
        paintMesh = nullptr;
        paintCorners.clear();
        RenderFrame::TearDown();
    }

    // A square of the paint mesh in the plane z, facing +z, as a block mesh of its own: with
    // tangent frames (drawn in pass 2, as a texel store's faces) or normals (pass 0).
    void AddSquare(int block, float x0, float y0, float x1, float y1, float z, bool frames = false) {
        using V = comms::cVertex::PositionNormalTextured;
        auto* cell = new MeshInCell;
        cell->Pass = frames ? 2 : 0;
        cell->Mesh.create(4, 6, frames ? comms::VertexTBN::FormatID : V::FormatID);
        unsigned char* bytes = cell->Mesh.getVertexData();
        const float corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        for (int k = 0; k < 4; ++k) {
            const cVec3 p(corners[k][0], corners[k][1], z);
            if (frames) {
                reinterpret_cast<gltest::TbnVertex*>(bytes)[k] = {
                    p.x, p.y, p.z, 0.5f, 0.5f, {128, 128, 255, 255}, {255, 128, 128, 255}, {128, 255, 128, 255}};
            } else {
                reinterpret_cast<V*>(bytes)[k] = V{p, cVec3(0, 0, 1), comms::cVec2(0.5f, 0.5f)};
            }
            paintCorners.push_back(p);
        }
        const unsigned short indices[6] = {0, 1, 2, 0, 2, 3};
        std::copy(indices, indices + 6, cell->Mesh.getIndices());
        cell->Mesh.setNVert(4);
        cell->Mesh.setNInd(6);
        cell->Mesh.setNPri(2);
        cell->Mesh.setTexture(white, 0);
        cell->Mesh.setTexture(relief, 1);
        cell->Mesh.unlock();
        mesh.CellMeshes.add(tri_DWORD{block, 0, 0}, cell);
    }
    void RemoveSquares() {
        mesh.Clear(true);
        paintCorners.clear();
    }
    // One frame of the volume pass, entered with depth testing on as the background leaves it
    // (this device's own state: each test's device starts with empty state tables).
    void DrawFrame(bool withPaintMesh) {
        ClearWindow();
        comms::cRender::SetDepthState(comms::cRender::GetDepthStateID(true, true, comms::cDepthFunc::LessEqual));
        volume->Render(withPaintMesh, false);
        glFinish();
    }
    uint32_t At(const cVec3& p) const {
        const gltest::Landing at = gltest::LandingOf(*viewer, contextWidth, contextHeight, p);
        EXPECT_TRUE(at.Visible) << p.x << ", " << p.y << ", " << p.z;
        return at.Visible ? Pixel(at.X, at.Y) & 0xFFFFFF : 0u;
    }

    PolyMesh mesh;
    int white = -1, relief = -1;
};

} // namespace

TEST_F(PaintMeshShadow, ASquareBetweenTheLightAndTheFloorDarkensTheFloorWhereItCoversIt) {
    for (const bool frames : {false, true}) {
        SCOPED_TRACE(frames ? "faces with tangent frames" : "faces with normals");
        RemoveSquares();
        AddSquare(0, 0, 0, 32, 32, 0, frames);    // the floor
        AddSquare(1, 4, 20, 12, 28, 10, frames);  // its shadow falls 7.5 to the right: x from 11.5 to 19.5
        DrawFrame(true);

        const int lit = Brightness(At(cVec3(8, 8, 0)));
        ASSERT_GT(lit, 3 * 150) << "the floor is lit";
        // The shadow darkens the light to 0.6.
        EXPECT_NEAR(Brightness(At(cVec3(16, 24, 0))), 0.6 * lit, 12) << "in the square's shadow";
        const struct {
            const char* where;
            cVec3 p;
        } litPoints[] = {
            {"beyond the shadow", cVec3(24, 24, 0)},
            {"across the middle of the map", cVec3(16, 8, 0)},
            {"just off the shadow's lower edge", cVec3(16, 17, 0)},
            {"on the square itself", cVec3(8, 24, 10)},
        };
        for (const auto& c : litPoints) EXPECT_NEAR(Brightness(At(c.p)), lit, 6) << c.where;
    }
}

TEST_F(PaintMeshShadow, ASquareAboveAVoxelLayerDarkensTheLayerWhereItCoversIt) {
    layer->Visible = true;  // the sphere of radius 10 around (16, 16, 16)
    // Without the paint mesh, then with a square above the sphere's left side.
    DrawFrame(false);
    const std::vector<uint32_t> bare = Frame();
    AddSquare(1, 4, 12, 10, 20, 34);  // its shadow on the sphere's top: x from about 10.4 to 16.4
    DrawFrame(true);
    const auto before = [&](const cVec3& p) {
        const gltest::Landing at = gltest::LandingOf(*viewer, contextWidth, contextHeight, p);
        return bare[size_t(at.X + at.Y * contextWidth)];
    };
    const cVec3 shaded(13, 16, 25.5f);
    EXPECT_LT(Brightness(At(shaded)), Brightness(before(shaded)) - 60) << "in the square's shadow";
    for (const cVec3& p : {cVec3(19, 16, 25.5f), cVec3(16, 8, 22), cVec3(22, 22, 23.5f)})
        EXPECT_NEAR(Brightness(At(p)), Brightness(before(p)), 6) << p.x << ", " << p.y << ", " << p.z;
}

TEST_F(PaintMeshShadow, AVoxelLayerBetweenTheLightAndAPaintFloorDarkensTheFloorWhereItCoversIt) {
    layer->Visible = true;  // the sphere of radius 10 around (16, 16, 16)
    AddSquare(0, -8, -8, 40, 40, 0);  // its shadow on the floor: x from about 15.5 to 40.5, y from 6 to 26
    DrawFrame(true);
    const int lit = Brightness(At(cVec3(-4, 16, 0)));
    ASSERT_GT(lit, 3 * 150) << "the floor is lit left of the sphere";
    EXPECT_NEAR(Brightness(At(cVec3(33, 16, 0))), 0.6 * lit, 12) << "in the sphere's shadow";
    EXPECT_NEAR(Brightness(At(cVec3(33, 2, 0))), lit, 6) << "below the shadow";
}
