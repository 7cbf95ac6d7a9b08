// A loaded scene's tangent frames come from the base normals stored in its texels: every corner
// takes the base normal of its face there, and its tangent and binormal are unit vectors across
// that normal. A scene painted per pixel keeps the frames it was painted with.
#include "SceneFileFixture.h"
#include "paint/mesh/MeshInCell.h"
#include "paint/texels/ModelPointsScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using namespace scenetest;
using comms::cVec3;

class SceneLoadFrames : public SceneFile {};

TEST_F(SceneLoadFrames, CornersTakeTheTexelsBaseNormals) {
    BuildPainted(PMS);
    // Tilted away from the quads' geometric normal, so that frames built from the vertex
    // positions cannot match it.
    const cVec3 tilt(0, 0.6f, 0.8f);
    for (int f = 0; f < PMS.Faces.NValues; ++f)
        for (int i = 0; i < 4; ++i) PMS.Faces[f].Points[i].BaseN = tilt;
    Saved("tilted.hrb");
    PMS.Clear(false);
    ASSERT_TRUE(LoadMesh(PMS, Path("tilted.hrb").c_str())) << LogSince();
    EXPECT_EQ(Count(LogSince(), "CreateTangentSpaceFromBasicNormals: done"), 1);
    ASSERT_GT(PMS.UVVerts.NValues, 0);
    for (int c = 0; c < PMS.UVVerts.NValues; ++c) {
        SCOPED_TRACE(c);
        const VertexUV& corner = PMS.UVVerts[c];
        ASSERT_GE(corner.NormalIndex, 0);
        ASSERT_LT(corner.NormalIndex, PMS.Normals.NValues);
        const cVec3& n = PMS.Normals[corner.NormalIndex];
        EXPECT_NEAR(n.x, tilt.x, 1e-4f);
        EXPECT_NEAR(n.y, tilt.y, 1e-4f);
        EXPECT_NEAR(n.z, tilt.z, 1e-4f);
        EXPECT_NEAR(corner.Tangent.Length(), 1.0f, 1e-4f);
        EXPECT_NEAR(corner.Binormal.Length(), 1.0f, 1e-4f);
        EXPECT_NEAR(cVec3::Dot(corner.Tangent, n), 0.0f, 1e-4f);
        EXPECT_NEAR(cVec3::Dot(corner.Binormal, n), 0.0f, 1e-4f);
    }
}

// The lighting of a loaded model reads its normals from the render meshes the load builds: each
// vertex (position, normal, texture coordinates) carries the stored normal, never a zero one.
TEST_F(SceneLoadFrames, TheRenderMeshesBuiltOnLoadCarryTheStoredNormals) {
    BuildPainted(PMS);
    const cVec3 tilt(0, 0.6f, 0.8f);
    for (int f = 0; f < PMS.Faces.NValues; ++f)
        for (int i = 0; i < 4; ++i) PMS.Faces[f].Points[i].BaseN = tilt;
    Saved("lit.hrb");
    PMS.Clear(false);
    ASSERT_TRUE(LoadMesh(PMS, Path("lit.hrb").c_str())) << LogSince();
    int vertices = 0;
    hash_context ctx;
    PMS.CellMeshes.start_scan(ctx);
    while (MeshInCell** cell = PMS.CellMeshes.next(ctx)) {
        if (*cell == nullptr) continue;
        const int n = (*cell)->Mesh.getNVert();
        ASSERT_EQ((*cell)->VertexBytes.NValues, n * 32) << "corner-form vertices are 32 bytes";
        for (int v = 0; v < n; ++v) {
            SCOPED_TRACE(v);
            float normal[3];
            std::memcpy(normal, &(*cell)->VertexBytes[v * 32 + 12], sizeof normal);
            EXPECT_NEAR(normal[0], tilt.x, 1e-4f);
            EXPECT_NEAR(normal[1], tilt.y, 1e-4f);
            EXPECT_NEAR(normal[2], tilt.z, 1e-4f);
            ++vertices;
        }
    }
    EXPECT_GE(vertices, 6) << "two quads share an edge: six corners";
}

TEST_F(SceneLoadFrames, AScenePaintedPerPixelKeepsItsFrames) {
    BuildPainted(PMS);
    ModelPointsScope* store = new ModelPointsScope;
    PMS.RenderTargets[0]->Store = store;
    store->Width = store->Height = 32;
    store->Mesh = &PMS;
    store->CreateQuad(bi_DWORD{0, 0})->GetLayerRef(&PMS, PMS.GetLayer(1), true);
    const cVec3 tilt(0, 0.6f, 0.8f);
    for (int f = 0; f < PMS.Faces.NValues; ++f)
        for (int i = 0; i < 4; ++i) PMS.Faces[f].Points[i].BaseN = tilt;
    Saved("perpixel.hrb");
    PMS.Clear(false);
    ASSERT_TRUE(LoadMesh(PMS, Path("perpixel.hrb").c_str())) << LogSince();
    ASSERT_NE(PMS.GetMPS(0), nullptr);
    EXPECT_EQ(Count(LogSince(), "CreateTangentSpaceFromBasicNormals: done"), 0);
    ASSERT_GT(PMS.UVVerts.NValues, 0);
    int tilted = 0;
    for (int c = 0; c < PMS.UVVerts.NValues; ++c) {
        const VertexUV& corner = PMS.UVVerts[c];
        if (corner.NormalIndex < 0 || corner.NormalIndex >= PMS.Normals.NValues) continue;
        const cVec3& n = PMS.Normals[corner.NormalIndex];
        if (std::fabs(n.y - tilt.y) < 1e-4f && std::fabs(n.z - tilt.z) < 1e-4f) ++tilted;
    }
    EXPECT_EQ(tilted, 0) << "the corners took the texels' base normals";
}

} // namespace
