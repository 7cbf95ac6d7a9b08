// The paint mesh in the volume pass's shadow map, read back from the OpenGL test device: a
// paint-mesh square held between the light and a floor darkens the floor where it covers it from
// the light, and nowhere else.
#include "VolumeFrameFixture.h"

#include "tests/framework/render/ShippedShaderView.h"

#include "paint/mesh/MeshInCell.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/OptionsState.h"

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

    // A square of the paint mesh in the plane z, facing +z, as a block mesh of its own.
    void AddSquare(int block, float x0, float y0, float x1, float y1, float z) {
        using V = comms::cVertex::PositionNormalTextured;
        auto* cell = new MeshInCell;
        cell->Mesh.create(4, 6, V::FormatID);
        auto* v = reinterpret_cast<V*>(cell->Mesh.getVertexData());
        const float corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        for (int k = 0; k < 4; ++k) {
            v[k] = V{cVec3(corners[k][0], corners[k][1], z), cVec3(0, 0, 1), comms::cVec2(0.5f, 0.5f)};
            paintCorners.push_back(v[k].Pos);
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
    AddSquare(0, 0, 0, 32, 32, 0);    // the floor
    AddSquare(1, 4, 20, 12, 28, 10);  // its shadow falls 7.5 to the right: x from 11.5 to 19.5
    ClearWindow();
    volume->Render(true, false);
    glFinish();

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

TEST_F(PaintMeshShadow, ASquareAboveAVoxelLayerDarkensTheLayerWhereItCoversIt) {
    layer->Visible = true;  // the sphere of radius 10 around (16, 16, 16)
    // Without the paint mesh, then with a square above the sphere's left side.
    ClearWindow();
    volume->Render(false, false);
    glFinish();
    const std::vector<uint32_t> bare = Frame();
    AddSquare(1, 4, 12, 10, 20, 34);  // its shadow on the sphere's top: x from about 10.4 to 16.4
    ClearWindow();
    volume->Render(true, false);
    glFinish();
    const auto before = [&](const cVec3& p) {
        const gltest::Landing at = gltest::LandingOf(*viewer, contextWidth, contextHeight, p);
        return bare[size_t(at.X + at.Y * contextWidth)];
    };
    const cVec3 shaded(13, 16, 25.5f);
    EXPECT_LT(Brightness(At(shaded)), Brightness(before(shaded)) - 60) << "in the square's shadow";
    for (const cVec3& p : {cVec3(19, 16, 25.5f), cVec3(16, 8, 22), cVec3(22, 22, 23.5f)})
        EXPECT_NEAR(Brightness(At(p)), Brightness(before(p)), 6) << p.x << ", " << p.y << ", " << p.z;
}
