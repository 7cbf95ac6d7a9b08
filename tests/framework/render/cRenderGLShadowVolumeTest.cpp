// Shadow volumes: the edge structure, silhouette extrusion and caps, transforms, the draw call,
// and the device's stencil steps on a real context.
#include "cRenderGLTestFixture.h"

#include "framework/render/cRecordingDevice.h"
#include "framework/render/cShadowVolume.h"

#include <map>
#include <utility>

using namespace comms;
using namespace gltest;

namespace {

cShadowVolume Mesh(std::vector<cVec3> positions, std::vector<int> indices) {
    cShadowVolume v;
    for (const cVec3& p : positions) v.Positions.Add(p);
    for (int i : indices) v.Indices.Add(i);
    v.CalcFaceNormals();
    v.FillEdges();
    return v;
}

// Outward-facing tetrahedron (counter-clockwise seen from outside).
cShadowVolume Tetrahedron() {
    return Mesh({cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0), cVec3(0, 0, 1)},
                {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3});
}

int CountW(const cShadowVolume& v, float w) {
    int n = 0;
    for (int i = 0; i < v.VolumeVertices.Count(); i++) n += v.VolumeVertices[i].w == w;
    return n;
}

// A closed volume uses every directed edge exactly as often as its reverse.
bool IsClosed(const cShadowVolume& v) {
    std::map<std::pair<int, int>, int> balance;
    for (int t = 0; t + 2 < v.VolumeIndices.Count(); t += 3) {
        for (int k = 0; k < 3; k++) {
            const int a = v.VolumeIndices[t + k], b = v.VolumeIndices[t + (k + 1) % 3];
            balance[{std::min(a, b), std::max(a, b)}] += a < b ? 1 : -1;
        }
    }
    for (const auto& entry : balance) {
        if (entry.second != 0) return false;
    }
    return true;
}

TEST(ShadowVolume, OneTriangleFacingTheLightExtrudesAllThreeEdges) {
    cShadowVolume v = Mesh({cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0)}, {0, 1, 2});
    ASSERT_EQ(v.FaceNormals.Count(), 1);
    EXPECT_EQ(v.FaceNormals[0], cVec3(0, 0, 1));
    EXPECT_EQ(v.Edges.Count(), 4);
    EXPECT_EQ(v.OpenEdges.Count(), 3);
    EXPECT_EQ(v.OverloadedEdges.Count(), 0);
    EXPECT_EQ(v.CornerEdges[0], 1);   // 0 -> 1 runs lower to higher
    EXPECT_EQ(v.CornerEdges[2], -3);  // 2 -> 0 runs back

    const cVec3 light(0.2f, 0.2f, 5);
    v.Create(light, cShadowVolumeType::Method0);
    EXPECT_EQ(v.VolumeIndices.Count(), 6 * 3);
    EXPECT_EQ(CountW(v, 1), 3);
    EXPECT_EQ(CountW(v, 0), 3);
    for (int i = 0; i < v.VolumeVertices.Count(); i++) {
        const cVec4& q = v.VolumeVertices[i];
        if (q.w != 0) continue;
        // Projected vertices point away from the light.
        EXPECT_LT(q.z, 0);
    }
    v.Create(light, cShadowVolumeType::Method1);
    EXPECT_EQ(v.VolumeIndices.Count(), 8 * 3);
    EXPECT_EQ(v.VolumeVertices.Count(), 6);
    EXPECT_TRUE(IsClosed(v));
    // The front cap keeps the triangle's order; the back cap turns it.
    EXPECT_EQ(v.VolumeVertices[v.VolumeIndices[18]].w, 1);
    EXPECT_EQ(v.VolumeVertices[v.VolumeIndices[21]].w, 0);

    // Lit from behind, the lone triangle casts nothing.
    v.Create(cVec3(0.2f, 0.2f, -5), cShadowVolumeType::Method1);
    EXPECT_EQ(v.VolumeIndices.Count(), 0);
}

TEST(ShadowVolume, ClosedMeshExtrudesExactlyItsSilhouetteOnce) {
    cShadowVolume v = Tetrahedron();
    EXPECT_EQ(v.Edges.Count(), 7);
    EXPECT_EQ(v.OpenEdges.Count(), 0);
    EXPECT_EQ(v.OverloadedEdges.Count(), 0);
    const struct {
        cVec3 light;
        int silhouette;
    } cases[] = {{cVec3(3, 3, 3), 3}, {cVec3(-2, 0.2f, 0.2f), 3}, {cVec3(0.3f, 0.3f, -4), 3}, {cVec3(3, 3, -0.5f), 4}};
    for (const auto& c : cases) {
        for (int type = 0; type < 2; type++) {
            v.Create(c.light, static_cast<cShadowVolumeType::Enum>(type));
            int front = 0;
            for (int t = 0; t < 4; t++) {
                const cVec3 centre = (v.Positions[v.Indices[3 * t]] + v.Positions[v.Indices[3 * t + 1]] +
                                      v.Positions[v.Indices[3 * t + 2]]) * 0.33f;
                front += cVec3::Dot(c.light - centre, v.FaceNormals[t]) > 0;
            }
            EXPECT_EQ(v.VolumeIndices.Count(), 3 * (2 * c.silhouette + (type == 1 ? 2 * front : 0)))
                << c.light.x << " type " << type;
            if (type == 1) {
                EXPECT_TRUE(IsClosed(v)) << c.light.x;
            }
        }
    }
}

TEST(ShadowVolume, EdgesClaimedTwiceOnOneSideAreOverloadedOnce) {
    // Three triangles share the edge 0-1, two of them in the same direction.
    cShadowVolume v = Mesh({cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0), cVec3(0, -1, 0), cVec3(0, 0, 1)},
                           {0, 1, 2, 1, 0, 3, 0, 1, 4});
    ASSERT_EQ(v.OverloadedEdges.Count(), 1);
    const cShadowVolume::Edge& e = v.Edges[v.OverloadedEdges[0]];
    EXPECT_EQ(e.Lower, 0);
    EXPECT_EQ(e.Higher, 1);
    EXPECT_EQ(e.First, 6);  // the later triangle overwrote the slot
    EXPECT_EQ(e.Second, 3);
}

TEST(ShadowVolume, EmptyOrDamagedMeshesGiveEmptyVolumes) {
    cShadowVolume empty = Mesh({}, {});
    EXPECT_EQ(empty.Edges.Count(), 0);
    empty.Create(cVec3(0, 0, 1), cShadowVolumeType::Method1);
    EXPECT_EQ(empty.VolumeIndices.Count(), 0);
    // An index past the positions is skipped instead of read.
    cShadowVolume bad = Mesh({cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0)}, {0, 1, 9, 0, 1, 2});
    EXPECT_EQ(bad.CornerEdges[0], 0);
    bad.Create(cVec3(0.2f, 0.2f, 5), cShadowVolumeType::Method1);
    EXPECT_EQ(bad.VolumeIndices.Count(), 8 * 3);
}

TEST(ShadowVolume, TransformDividesOnlyWhenWIsNotOne) {
    cShadowVolume v = Mesh({cVec3(1, 2, 3)}, {});
    cMat4 affine = cMat4::Identity;
    affine.m[12] = 10;
    v.Transform(affine);
    EXPECT_EQ(v.Positions[0], cVec3(11, 2, 3));
    cMat4 projective = cMat4::Identity;
    projective.m[15] = 2;  // w = 2
    v.Transform(projective);
    EXPECT_EQ(v.Positions[0], cVec3(5.5f, 1, 1.5f));
}

TEST(ShadowVolume, DrawSendsOneIndexedTriangleListFromMemory) {
    cRecordingDevice recorder;
    cRender::SetInstance(&recorder);
    cShadowVolume v = Mesh({cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0)}, {0, 1, 2});
    v.Draw();
    EXPECT_EQ(recorder.CountCalls("DrawIndexedFromMemory"), 0);
    v.Create(cVec3(0.2f, 0.2f, 5), cShadowVolumeType::Method1);
    v.Draw();
    const cRecordingDevice::Call* draw = recorder.LastCall("DrawIndexedFromMemory");
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->Args, (std::vector<double>{3, 6, 24, 4}));
    ASSERT_EQ(draw->Indices.size(), 24u * 4u);
    cRender::SetInstance(nullptr);
}

class StencilTest : public GlDeviceTest {
protected:
    // Draws the flat shader's quad with the given winding (clockwise shows its back).
    void Draw(const std::vector<Pos>& quad, bool backFacing) {
        std::vector<Pos> q = quad;
        if (backFacing) {
            std::swap(q[1], q[2]);
            std::swap(q[4], q[5]);
        }
        cRender::DrawArrays(cTopology::TriangleList, q.data(), 6);
    }
    unsigned char Stencil(int x, int y) {
        unsigned char s = 0;
        glReadPixels(x, y, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &s);
        return s;
    }
};

TEST_F(StencilTest, DepthFailCountsBackFacesBehindTheSceneAndShadowAdmitsThem) {
    ClearWindow();
    // The scene: a floor at depth 0 over the lower half of the window.
    cRender::SetDepthState(cRender::GetDepthStateID(true, true, cDepthFunc::Less));
    UseFlat(0.5f, 0.5f, 0.5f);
    Draw(Quad(-1, -1, 1, 0), false);

    device->ShadowVolumeStart(cShadowVolumeType::Method1);
    EXPECT_TRUE(glIsEnabled(GL_STENCIL_TEST));
    EXPECT_TRUE(glIsEnabled(GL_STENCIL_TEST_TWO_SIDE_EXT));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    // A back face behind the floor on the left, a front face behind it in the middle, a back face
    // in front of it on the right; colour writes are off.
    UseFlat(1, 0, 0);
    Draw(Quad(-1, -1, -0.5f, 1, 0.5f), true);
    Draw(Quad(-0.25f, -1, 0.25f, 1, 0.5f), false);
    Draw(Quad(0.5f, -1, 1, 1, -0.5f), true);
    EXPECT_EQ(Pixel(4, 16), Rgba(128, 128, 128));
    EXPECT_EQ(Stencil(4, 16), 1);       // behind the floor: counted
    EXPECT_EQ(Stencil(4, 48), 0);       // no floor there: passes, not counted
    EXPECT_EQ(Stencil(32, 16), 255);    // a front face counts down, wrapping
    EXPECT_EQ(Stencil(60, 16), 0);      // in front of the floor: not counted

    device->ShadowVolumeShadow();
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST_TWO_SIDE_EXT));
    cRender::SetBlendState(-1);
    cRender::SetDepthState(-1);
    UseFlat(0, 0, 1);
    Draw(Quad(-1, -1, 1, 1), false);
    EXPECT_EQ(Pixel(4, 16), Rgba(0, 0, 255));
    EXPECT_EQ(Pixel(32, 16), Rgba(0, 0, 255));
    EXPECT_EQ(Pixel(4, 48), Rgba(0, 0, 0));
    EXPECT_EQ(Pixel(60, 16), Rgba(128, 128, 128));

    device->ShadowVolumeLighting();
    UseFlat(0, 1, 0);
    Draw(Quad(-1, -1, 1, 1), false);
    EXPECT_EQ(Pixel(4, 16), Rgba(0, 0, 255));
    EXPECT_EQ(Pixel(4, 48), Rgba(0, 255, 0));
    device->ShadowVolumeEnd();
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
}

TEST_F(StencilTest, DepthPassCountsFacesInFrontOfTheScene) {
    ClearWindow();
    cRender::SetDepthState(cRender::GetDepthStateID(true, true, cDepthFunc::Less));
    UseFlat(0.5f, 0.5f, 0.5f);
    Draw(Quad(-1, -1, 1, 1), false);
    device->ShadowVolumeStart(cShadowVolumeType::Method0);
    Draw(Quad(-1, -1, 0, 1, -0.5f), true);
    Draw(Quad(0, -1, 1, 1, 0.5f), true);
    EXPECT_EQ(Stencil(16, 32), 1);
    EXPECT_EQ(Stencil(48, 32), 0);
    device->ShadowVolumeEnd();
}

TEST_F(StencilTest, VolumeStatesAreAskedForAgainAfterARestart) {
    device->ShadowVolumeStart(cShadowVolumeType::Method1);
    device->ShadowVolumeEnd();
    cRender::Free(false);
    ASSERT_TRUE(cRender::Init(nullptr, 0));
    cRender::SetViewer(viewer.get());
    // After the restart these take the ids the volume states had before.
    const int blend = cRender::GetBlendStateID(cBlendFactor::SrcAlpha, cBlendFactor::InvSrcAlpha, cBlendMode::Add, 15);
    const int depth = cRender::GetDepthStateID(false, true, cDepthFunc::Always);
    ClearWindow();
    device->ShadowVolumeStart(cShadowVolumeType::Method1);
    EXPECT_NE(cRender::GetBlendState(), blend);
    EXPECT_NE(cRender::GetDepthState(), depth);
    UseFlat(1, 1, 1);
    Draw(Quad(-1, -1, 1, 1), false);
    EXPECT_EQ(Pixel(32, 32), Rgba(0, 0, 0));  // no colour written while counting
    device->ShadowVolumeEnd();
}

} // namespace
