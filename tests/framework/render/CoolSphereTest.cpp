// Sphere markers: the two unit meshes built once, the constants that place and colour them,
// the cull mode around the draw, and the radius of the pixel form.
#include "framework/render/BaseMesh.h"
#include "framework/render/CoolSphere.h"
#include "tests/framework/render/FacadeFixture.h"

#include <cmath>

namespace {

// These tests draw sphere markers into a recording device and read back the uploaded meshes, the
// shader constants and the order of calls. SetUp fixes the viewer axes, so expected light
// directions and radii can be worked out by hand. Constant looks a value up by name in the log,
// and ExpectNear compares it with a tolerance. The last test skips drawing and calls the mesh
// writers directly through their global mesh pointer and counters.
class CoolSphereTest : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        WriteShader("sphere");
        viewer->Right = comms::cVec3(1, 0, 0);
        viewer->Up = comms::cVec3(0, 1, 0);
        viewer->Forward = comms::cVec3(0, 0, -1);
        device->ClearCalls();
    }
    // The values last given to the constant of that name.
    std::vector<double> Constant(const char* name) const {
        int id = -1;
        for (size_t k = 0; k < device->Constants.size(); ++k)
            if (device->Constants[k].Name == name) id = static_cast<int>(k);
        // Later calls overwrite earlier ones, so the result is the value in force after the last
        // draw.
        const comms::cRecordingDevice::Call* last = nullptr;
        for (const auto& c : device->Calls)
            if (c.Name == "SetShaderConst" && c.Args[0] == id) last = &c;
        // The first argument is the constant's id and is dropped. A constant that was never set
        // gives an empty list, which then fails the size check in ExpectNear.
        return last ? std::vector<double>(last->Args.begin() + 1, last->Args.end()) : std::vector<double>();
    }
    static void ExpectNear(const std::vector<double>& got, const std::vector<double>& want) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(got.size(), want.size());
        for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-5) << k;
    }
};

TEST_F(CoolSphereTest, CoarseAndFineUnitSpheresAreUploadedOnceEach) {
    struct Case {
        bool detailed;
        // The counts fit a grid: 9 x 9 = 81 vertices with 8 x 8 cells of 6 indices = 384, and 21 x
        // 21 = 441 with 20 x 20 x 6 = 2400.
        int vertices, indices;
    } cases[] = {{false, 81, 384}, {true, 441, 2400}};
    for (const Case& c : cases) {
        device->ClearCalls();
        // The log was just cleared, so the upload has to happen in this very draw; a mesh already
        // built earlier would leave vb null.
        DrawCoolSphere(comms::cVec3(0, 0, 0), 1, 0xFFFFFFFFu, c.detailed);
        const auto* vb = device->LastCall("AddVertexBuffer");
        const auto* ib = device->LastCall("AddIndexBuffer");
        ASSERT_NE(vb, nullptr);
        ASSERT_NE(ib, nullptr);
        const std::vector<unsigned char>& vertexBytes = device->BufferBytes(*vb);
        ASSERT_EQ(vertexBytes.size(), size_t(c.vertices) * sizeof(comms::cVertex::PositionNormalTextured));
        const auto* v = reinterpret_cast<const comms::cVertex::PositionNormalTextured*>(vertexBytes.data());
        for (int k = 0; k < c.vertices; ++k) {
            ASSERT_NEAR(v[k].Pos.Length(), 1, 1e-5) << k;
            // On a unit sphere around the origin the normal equals the position.
            ASSERT_EQ(v[k].Normal.x, v[k].Pos.x);
            ASSERT_EQ(v[k].Normal.z, v[k].Pos.z);
        }
        ASSERT_EQ(ib->Args[0], c.indices);
        ASSERT_EQ(ib->Args[1], 2) << "16-bit indices";
        const auto* idx = reinterpret_cast<const unsigned short*>(device->BufferBytes(*ib).data());
        for (int k = 0; k < c.indices; ++k) ASSERT_LT(idx[k], c.vertices);
        const auto* draw = device->LastCall("DrawIndexed");
        ASSERT_NE(draw, nullptr);
        EXPECT_EQ(draw->Args[2], c.indices);
    }
    // Both meshes exist by now, so one draw of each must log two draws and no upload.
    device->ClearCalls();
    DrawCoolSphere(comms::cVec3(0, 0, 0), 1, 0xFFFFFFFFu, false);
    DrawCoolSphere(comms::cVec3(0, 0, 0), 1, 0xFFFFFFFFu, true);
    EXPECT_EQ(device->CallsNamed("AddVertexBuffer").size(), 0u);
    EXPECT_EQ(device->CallsNamed("DrawIndexed").size(), 2u);
}

TEST_F(CoolSphereTest, ConstantsPlaceColourAndLightTheSphere) {
    RenderSystemHooks::s_Hooks.FirstLightDirection = [](comms::cVec3* d) {
        *d = comms::cVec3(3, 0, 4);
        return true;
    };
    DrawCoolSphere(comms::cVec3(1, 2, 3), 0.5f, 0x80FF4020u, false);
    ExpectNear(Constant("Sphere"), {1, 2, 3, 0.5});
    // The packed colour holds alpha in its top byte: 0x80 is 128, 0xFF red, 0x40 is 64 green and
    // 0x20 is 32 blue. The constant takes them as red, green, blue, alpha.
    ExpectNear(Constant("Color"), {1, 64 / 255.0, 32 / 255.0, 128 / 255.0});
    // Minus (0.6 Right + 0.8 Forward) with Forward looking down -z.
    ExpectNear(Constant("LDir"), {-0.6, 0, 0.8});
    const auto culls = device->CallsNamed("SetCullMode");
    ASSERT_EQ(culls.size(), 2u);
    EXPECT_EQ(culls[0]->Args[0], comms::cCullMode::Back);
    EXPECT_EQ(culls[1]->Args[0], comms::cCullMode::None);
    const auto* draw = device->LastCall("DrawIndexed");
    // Pointer order stands for call order here, which relies on the recorded calls lying in one
    // array.
    EXPECT_TRUE(culls[0] < draw && draw < culls[1]) << "the sphere is drawn with back faces culled";
}

TEST_F(CoolSphereTest, ScreenSphereRadiusFollowsTheProjectedScale) {
    // 100 pixels per world unit: a tenth of Up is 10 pixels.
    RenderSystemHooks::s_Hooks.WorldToScreenSpace = [](const comms::cVec3& p, float* x, float* y) {
        *x = p.x * 100, *y = p.y * 100;
        return true;
    };
    DrawCoolScreenSphere(comms::cVec3(1, 1, 0), 20, 0xFFFFFFFFu);
    // 20 pixels at 100 pixels per unit make a world radius of 0.2.
    ExpectNear(Constant("Sphere"), {1, 1, 0, 0.2});
    // Coinciding projections give no scale and draw nothing.
    RenderSystemHooks::s_Hooks.WorldToScreenSpace = [](const comms::cVec3&, float* x, float* y) {
        *x = *y = 5;
        return true;
    };
    device->ClearCalls();
    DrawCoolScreenSphere(comms::cVec3(1, 1, 0), 20, 0xFFFFFFFFu);
    EXPECT_TRUE(device->CallsNamed("DrawIndexed").empty());
}

TEST_F(CoolSphereTest, WritersStopAtTheMeshCapacity) {
    BaseMesh mesh;
    // There is room for one vertex and three indices, so the second uPutVert and the second
    // uPutPoly must leave the counters at 1.
    mesh.create(1, 3, comms::cVertex::PositionNormalTextured::FormatID);
    su_pMesh = &mesh;
    su_Vert = su_Poly = 0;
    uPutVert(0, 0, 1, 0.25f, 0.5f);
    uPutVert(1, 0, 0, 0, 0);
    uPutPoly(0, 0, 0);
    uPutPoly(1, 1, 1);
    EXPECT_EQ(su_Vert, 1);
    EXPECT_EQ(su_Poly, 1);
    const auto* v = reinterpret_cast<const comms::cVertex::PositionNormalTextured*>(mesh.getVertexData());
    EXPECT_EQ(v[0].Normal.z, 1);
    EXPECT_EQ(v[0].TexCoord.x, 0.25f);
    // With no mesh set, the writer must return without counting. This also drops the global
    // pointer before the local mesh goes away.
    su_pMesh = nullptr;
    uPutVert(0, 0, 0, 0, 0);
    EXPECT_EQ(su_Vert, 1);
}

} // namespace
