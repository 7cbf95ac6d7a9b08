// The renderable model: counts, bounds, picking, skinning, normals, tangents, the transform,
// the generated sphere and what it hands the renderer.
#include "ModelFixtures.h"

#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"

#include <gtest/gtest.h>

#include <cmath>

using comms::cBounds;
using comms::cModel;
using comms::cVec3;
namespace cVertex = comms::cVertex;
using modeltest::AddStaticTriangles;

namespace {

// Compares component by component within an absolute tolerance. A mismatch is reported and the
// test goes on, so one bad vector can give up to three messages.
void ExpectNear(const cVec3& a, const cVec3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A pose joint laid out as the clip hands it over.
struct PoseJoint {
    // Three rows of four floats, row after row. The fourth of each row (m3, m7, m11) is the
    // translation and the other nine are the rotation. The order of the fields is the layout
    // SetAnim reads, so they can't be regrouped.
    float m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11;
};

PoseJoint Translation(float x, float y, float z) { return PoseJoint{1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z}; }
// A quarter turn about z (x goes to y) with a translation.
PoseJoint TurnZ(float x, float y, float z) { return PoseJoint{0, -1, 0, x, 1, 0, 0, y, 0, 0, 1, z}; }

} // namespace

// An empty model is static by default, and its bounds are cBounds::Empty both before and after
// UpdateBounds.
TEST(Model, EmptyModelHasNothingToCountPickOrBound) {
    cModel model;
    float t = 0;
    EXPECT_EQ(model.GetTriangleCount(), 0);
    EXPECT_EQ(model.GetVertexCount(), 0);
    EXPECT_FALSE(model.RayIntersection(cVec3(0, 0, 0), cVec3(0, 0, 1), &t));
    // A miss writes the output too: t went in as 0 and has to come back as the "nothing hit"
    // distance.
    EXPECT_EQ(t, 1e30f);
    EXPECT_EQ(model.CalcBounds(), cBounds::Empty);
    model.UpdateBounds();
    EXPECT_EQ(model.Bounds, cBounds::Empty);
    EXPECT_TRUE(model.IsStatic);
}

TEST(Model, RayTakesTheNearestHitInFrontOfTheOrigin) {
    cModel model;
    // The farther mesh is added first, so taking the first hit instead of the nearest would fail.
    // The two triangles are also wound in opposite directions, and the cases hit both with rays
    // along +z, so picking may not cull by facing.
    AddStaticTriangles(&model, "a", {cVec3(-1, -1, 5), cVec3(1, -1, 5), cVec3(0, 1, 5)});
    AddStaticTriangles(&model, "b", {cVec3(-1, -1, 2), cVec3(0, 1, 2), cVec3(1, -1, 2)});
    // t counts in multiples of the direction vector, which is not normalised: a ray along (0, 0,
    // 2) reaches the plane z = 2 at t = 1. From z = 3 the plane z = 2 lies behind, so the hit is z
    // = 5 at t = 2. Misses expect 1e30f.
    struct Case {
        cVec3 origin, direction;
        bool hit;
        float t;
    } cases[] = {
        {cVec3(0, 0, 0), cVec3(0, 0, 1), true, 2},    // both faces are hit; the nearer wins
        {cVec3(0, 0, 0), cVec3(0, 0, 2), true, 1},    // in units of the direction's length
        {cVec3(0, 0, 3), cVec3(0, 0, 1), true, 2},    // the one behind is ignored
        {cVec3(0, 0, 6), cVec3(0, 0, 1), false, 1e30f},
        {cVec3(5, 5, 0), cVec3(0, 0, 1), false, 1e30f},
    };
    for (const Case& c : cases) {
        float t = 0;
        EXPECT_EQ(model.RayIntersection(c.origin, c.direction, &t), c.hit) << c.origin.z;
        EXPECT_NEAR(t, c.t, 1e-4f) << c.origin.z;
    }
}

TEST(Model, RayReadsNoVertexThatIsNotThere) {
    cModel model;
    // The mesh has six indices but no static vertices yet, so picking must check an index against
    // the list before it reads through it.
    modeltest::MakeSkinned(&model);  // never posed: its static list is empty
    float t = 0;
    EXPECT_FALSE(model.RayIntersection(cVec3(0.5f, 0.5f, -1), cVec3(0, 0, 1), &t));
    // Fills the static list from the unposed vertices. The ray then meets the first triangle,
    // which lies in z = 0, one unit from its origin at z = -1.
    model.GoToBindPose();
    EXPECT_TRUE(model.RayIntersection(cVec3(0.5f, 0.5f, -1), cVec3(0, 0, 1), &t));
    EXPECT_NEAR(t, 1, 1e-5f);
}

TEST(Model, SkinningBlendsTheUsableInfluences) {
    cModel model;
    modeltest::MakeSkinned(&model);
    // A reference into the model, so the loop below changes the influences of this very vertex
    // before it poses again.
    cVertex::Anim& v = model.Meshes[0].AnimVertices[1];  // (1, 0, 0)
    comms::cList<PoseJoint> joints;
    joints.Add(Translation(0, 0, 10));
    // Joint matrices act directly on the stored vertex position. The arm rests at (0, 1, 0), yet
    // this turn takes (1, 0, 0) to (0, 1, 0) with no rest offset involved, so the caller has to
    // pass matrices already relative to the bind pose.
    joints.Add(TurnZ(0, 0, 0));
    model.SetAnim(joints);
    // Can only be taken after SetAnim, because the static list is empty until a pose fills it.
    const cVertex::Bump& d = model.Meshes[0].StaticVertices[1];
    ASSERT_EQ(model.Meshes[0].StaticVertices.Count(), 4);
    // 0.75 of (1, 0, 10) and 0.25 of (0, 1, 0); directions skip the translation, no renormalising.
    ExpectNear(d.Pos, cVec3(0.75f, 0.25f, 7.5f));
    ExpectNear(d.Normal, cVec3(0, 0, 1));
    // The turn takes (0.6, 0.8, 0) to (-0.8, 0.6, 0), so the blend is (0.25, 0.75, 0). Its length
    // is about 0.79, which shows that the result is left unnormalised.
    ExpectNear(d.Tangent, cVec3(0.75f * 0.6f - 0.25f * 0.8f, 0.75f * 0.8f + 0.25f * 0.6f, 0));
    EXPECT_EQ(d.TexCoord.x, v.TexCoord.x);

    // With no usable influence the vertex keeps its bind position (1, 0, 0) and does not collapse
    // to the origin. Only joints 0 and 1 exist, so 2, -1, 7 and 1e9 are skipped. Two influences of
    // the same joint add up. An index of 1.9 means joint 1: rounded to 2 it would be out of range
    // and leave the vertex at (1, 0, 0).
    struct Case {
        const char* what;
        comms::cVec4 indices, weights;
        cVec3 pos;
    } cases[] = {
        {"all weights zero", comms::cVec4(0, 1, 0, 0), comms::cVec4(0, 0, 0, 0), cVec3(1, 0, 0)},
        {"joints out of range", comms::cVec4(2, -1, 7, 1e9f), comms::cVec4(1, 1, 1, 1), cVec3(1, 0, 0)},
        {"two halves of one joint", comms::cVec4(1, 1, 0, 0), comms::cVec4(0.5f, 0.5f, 0, 0), cVec3(0, 1, 0)},
        {"truncated index", comms::cVec4(1.9f, 0, 0, 0), comms::cVec4(1, 0, 0, 0), cVec3(0, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        v.Indices = c.indices;
        v.Weights = c.weights;
        model.SetAnim(joints);
        ExpectNear(model.Meshes[0].StaticVertices[1].Pos, c.pos);
    }
    // On a skinned model the static list is only the result of a pose and can be dropped. The next
    // test checks that a static model keeps its list.
    model.ClearStaticVertices();
    EXPECT_EQ(model.Meshes[0].StaticVertices.Count(), 0);
}

TEST(Model, PoseOperationsLeaveAStaticModelAlone) {
    cModel model;
    AddStaticTriangles(&model, "a", {cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0)});
    comms::cList<PoseJoint> joints;
    // A static model has no other copy of its geometry than the static list. Applying this pose
    // would move vertex 1 to (6, 5, 5), and clearing the list would lose the mesh.
    joints.Add(Translation(5, 5, 5));
    model.SetAnim(joints);
    model.GoToBindPose();
    model.ClearStaticVertices();
    ASSERT_EQ(model.Meshes[0].StaticVertices.Count(), 3);
    ExpectNear(model.Meshes[0].StaticVertices[1].Pos, cVec3(1, 0, 0));
}

TEST(Model, NormalsWeighFacesByTheCubeOfTheirSize) {
    cModel model;
    cModel::Mesh mesh;
    // A big triangle in the plane z = 0 and a small one standing up along x, sharing vertex 0;
    // vertex 4 is used by none.
    for (const cVec3& p : {cVec3(0, 0, 0), cVec3(2, 0, 0), cVec3(0, 2, 0), cVec3(0, 0, 1), cVec3(9, 9, 9)}) {
        mesh.StaticVertices.Add(modeltest::BumpAt(p.x, p.y, p.z));
    }
    // Vertices 0 and 1 belong to both faces, 2 only to the big one and 3 only to the small one, so
    // v[2] and v[3] show the pure face normals. The order 0, 3, 1 makes the small face point to
    // +y.
    for (int i : {0, 1, 2, 0, 3, 1}) mesh.Indices.Add(i);
    model.Meshes.Add(mesh);
    model.CalcNormals();
    const auto& v = model.Meshes[0].StaticVertices;
    // A face adds its edge cross product times that vector's squared length. Vertex 0 therefore
    // comes out near (0, 0.124, 0.992), while plain area weighting, (0, 2, 4) normalised, would
    // give (0, 0.447, 0.894).
    ExpectNear(v[2].Normal, cVec3(0, 0, 1));
    ExpectNear(v[3].Normal, cVec3(0, 1, 0));
    // (0, 0, 4) weighs 16, (0, 2, 0) weighs 4: (0, 8, 64) normalised.
    ExpectNear(v[0].Normal, cVec3(0, 8, 64).ToNormal());
    ExpectNear(v[4].Normal, cVec3(0, 0, 1));
}

TEST(Model, TangentsFollowTheTextureGradients) {
    cModel model;
    cModel::Mesh mesh;
    // u grows along x and v along -y on the first triangle; the second has one u everywhere.
    mesh.StaticVertices.Add(modeltest::BumpAt(0, 0, 0, 0, 0));
    // u rises by 1 over two units of x and v falls by 1 over two units of y. The results are unit
    // vectors, so only the directions count, and v growing towards -y gives the bitangent (0, -1,
    // 0).
    mesh.StaticVertices.Add(modeltest::BumpAt(2, 0, 0, 1, 0));
    mesh.StaticVertices.Add(modeltest::BumpAt(0, 2, 0, 0, -1));
    mesh.StaticVertices.Add(modeltest::BumpAt(5, 0, 0, 0.5f, 0));
    mesh.StaticVertices.Add(modeltest::BumpAt(6, 0, 0, 0.5f, 1));
    mesh.StaticVertices.Add(modeltest::BumpAt(5, 1, 0, 0.5f, 0));
    mesh.StaticVertices.Add(modeltest::BumpAt(7, 7, 7));
    for (int i : {0, 1, 2, 3, 4, 5}) mesh.Indices.Add(i);
    model.Meshes.Add(mesh);
    model.CalcTangents();
    const auto& v = model.Meshes[0].StaticVertices;
    for (int i = 0; i < 3; ++i) {
        ExpectNear(v[i].Tangent, cVec3(1, 0, 0));
        ExpectNear(v[i].BiTangent, cVec3(0, -1, 0));
    }
    // With u constant the texture gradients have no solution, so fixed fallback vectors are
    // expected. They differ from the (1, 0, 0) and (0, 1, 0) that BumpAt stored, which proves they
    // were written by CalcTangents.
    for (int i = 3; i < 6; ++i) {
        ExpectNear(v[i].Tangent, cVec3(0, 0, 1));
        ExpectNear(v[i].BiTangent, cVec3(1, 0, 0));
    }
    // No triangle uses vertex 6, yet its tangents are overwritten as well.
    ExpectNear(v[6].Tangent, cVec3(0, 0, 1));
    ExpectNear(v[6].BiTangent, cVec3(0, 0, 1));
}

TEST(Model, TranslationMovesJointsVerticesAndBounds) {
    cModel model;
    modeltest::MakeSkinned(&model);
    // Bounds and orientation are copied before Transform changes the model in place.
    const cBounds before = model.Bounds;
    // This quaternion has a negative w. Its negation is the same rotation, so going through a
    // matrix could return it with both signs flipped; the checks below demand the original signs.
    const comms::cQuat orient = model.Joints[1].Orient;
    comms::cMat4 m;
    m.Translation(1, 2, 3);
    model.Transform(m);
    ExpectNear(model.Joints[1].Position, cVec3(1, 3, 3));
    EXPECT_NEAR(model.Joints[1].Orient.z, orient.z, 1e-6f);
    EXPECT_NEAR(model.Joints[1].Orient.w, orient.w, 1e-6f);
    // Positions move, (1, 2, 0) to (2, 4, 3), while the tangent must not pick up the translation.
    ExpectNear(model.Meshes[0].AnimVertices[2].Pos, cVec3(2, 4, 3));
    ExpectNear(model.Meshes[0].AnimVertices[2].Tangent, cVec3(0.6f, 0.8f, 0));
    // Directions are unit length afterwards.
    ExpectNear(model.Meshes[0].AnimVertices[2].BiTangent, cVec3(0, -1, 1).ToNormal());
    ExpectNear(model.Bounds.minimum, before.minimum + cVec3(1, 2, 3));
    ExpectNear(model.Bounds.maximum, before.maximum + cVec3(1, 2, 3));
}

TEST(Model, SphereOfFourSlicesAndStacks) {
    cModel model;
    const cVec3 c(1, -2, 3);
    const float r = 2;
    model.GenSphere(c, r, 4, 4);
    ASSERT_EQ(model.Meshes.Count(), 1);
    const cModel::Mesh& mesh = model.Meshes[0];
    EXPECT_EQ(mesh.MaterialName, "Import/Uv");
    // Three inner rings of 5 vertices, the seam being doubled for its second u, and 4 vertices at
    // each pole make 15 + 8 = 23. Two caps of 4 triangles and two bands of 4 quads make 8 + 16 =
    // 24 triangles, or 72 indices.
    ASSERT_EQ(mesh.StaticVertices.Count(), 23);
    ASSERT_EQ(mesh.Indices.Count(), 72);
    ExpectNear(mesh.StaticVertices[0].Pos, c + cVec3(0, r, 0));
    // A pole vertex takes its u from the middle of its slice: 0.5 / 4 = 0.125.
    EXPECT_NEAR(mesh.StaticVertices[0].TexCoord.x, 0.125f, 1e-6f);
    EXPECT_NEAR(mesh.StaticVertices[0].TexCoord.y, 1, 1e-6f);
    // One stack down is 180 / 4 = 45 degrees from the pole, so height and radius are both r x
    // 0.7071, and v has dropped by 1 / 4.
    ExpectNear(mesh.StaticVertices[1].Pos, c + cVec3(0.70710678f * r, 0.70710678f * r, 0));
    EXPECT_NEAR(mesh.StaticVertices[1].TexCoord.x, 0, 1e-6f);
    EXPECT_NEAR(mesh.StaticVertices[1].TexCoord.y, 0.75f, 1e-6f);
    // With four slices and four stacks there are vertices on all three axes, so the box reaches
    // the full radius.
    ExpectNear(model.Bounds.minimum, c - cVec3(r, r, r), 1e-5f);
    ExpectNear(model.Bounds.maximum, c + cVec3(r, r, r), 1e-5f);
    // The cross product of the edges must point the same way as the line from the centre to the
    // triangle's centroid. A triangle with no area has a zero normal and fails too.
    for (int k = 0; k < 72; k += 3) {
        const cVec3 a = mesh.StaticVertices[mesh.Indices[k]].Pos, b = mesh.StaticVertices[mesh.Indices[k + 1]].Pos,
                    d = mesh.StaticVertices[mesh.Indices[k + 2]].Pos;
        const cVec3 n = cVec3::Cross(b - a, d - a);
        EXPECT_GT(cVec3::Dot(n, (a + b + d) * (1.0f / 3) - c), 0) << "triangle " << k / 3 << " faces inwards";
    }
}

// Puts a recording device under cRender, so that tests can check the calls a model makes. The
// pointer is kept for reading the log, and the fixture itself does not delete the device.
class ModelRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = new comms::cRecordingDevice;
        // The device has to be in place before Init, which runs on it. If the assertion fails, the
        // test body is skipped but TearDown still runs.
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
    }
    // Models local to a test body are destroyed before this, so their buffers are released while
    // the renderer still exists.
    void TearDown() override { comms::cRender::Free(true); }
    comms::cRecordingDevice* device = nullptr;
};

TEST_F(ModelRenderTest, BuffersHoldTheSelectedListAndAreFreedWithTheMesh) {
    cModel model;
    modeltest::MakeSkinned(&model);
    cModel::Mesh bare;  // vertices without indices get no buffer
    bare.AnimVertices.Add(model.Meshes[0].AnimVertices[0]);
    model.Meshes.Add(bare);
    // Drops what was logged so far, including calls made during Init, so that the counts start
    // from zero.
    device->ClearCalls();
    model.CreateRenderBuffers();
    ASSERT_EQ(device->CountCalls("AddVertexBuffer"), 1);
    // The model was never posed, so the skinned list is uploaded. One such vertex has four
    // 3-vectors, a 2-vector and two 4-vectors: 22 floats, or 88 bytes.
    EXPECT_EQ(device->LastCall("AddVertexBuffer")->Args[0], 4 * 88);
    EXPECT_EQ(device->LastCall("AddIndexBuffer")->Args, (std::vector<double>{6, 4}));
    // -1 marks a mesh without a buffer.
    EXPECT_EQ(model.Meshes[1].VertexBufferID, -1);
    // -1 draws all meshes.
    model.Draw(-1);
    EXPECT_EQ(device->CountCalls("DrawIndexed"), 1);
    // The mesh without indices draws nothing, from memory or otherwise.
    EXPECT_EQ(device->CountCalls("DrawIndexedFromMemory"), 0);
    // Growing the mesh list keeps the buffers with their meshes.
    for (int i = 0; i < 40; ++i) model.Meshes.Add(cModel::Mesh());
    EXPECT_NE(model.Meshes[0].VertexBufferID, -1);
    // One buffer of each kind was created, so exactly one of each may be freed. Growing the list
    // relocates meshes, and a relocated mesh must neither free its buffer early nor leave a second
    // owner behind.
    model.Clear();
    EXPECT_EQ(device->CountCalls("FreeVertexBuffer"), 1);
    EXPECT_EQ(device->CountCalls("FreeIndexBuffer"), 1);
}

TEST_F(ModelRenderTest, MeshesWithoutBuffersDrawFromMemory) {
    cModel model;
    modeltest::MakeSkinned(&model);
    // This mesh has only static vertices although the model is skinned, so the list to draw is
    // chosen mesh by mesh.
    AddStaticTriangles(&model, "b", {cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0)});
    device->ClearCalls();
    // With two meshes, 2 is one past the end, and -2 is negative without being the "all" value.
    // Both must draw nothing.
    model.Draw(2);
    model.Draw(-2);
    EXPECT_EQ(device->Calls.size(), 0u);
    model.Draw(-1);
    const auto draws = device->CallsNamed("DrawIndexedFromMemory");
    ASSERT_EQ(draws.size(), 2u);
    // Args[1] is the vertex count: this mesh has 4 vertices but 6 indices.
    EXPECT_EQ(draws[0]->Args[1], 4);  // the bind pose, since nothing is posed
    EXPECT_EQ(draws[1]->Args[1], 3);
}

TEST_F(ModelRenderTest, TangentSpaceIsOneColouredLinePerVectorAndVertex) {
    cModel model;
    AddStaticTriangles(&model, "a", {cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0)});
    model.Meshes[0].StaticVertices[1].Normal = cVec3(0, 0, 5);  // drawn at the given length
    device->ClearCalls();
    // With both flags off nothing reaches the device, not even a shader change.
    model.DrawTangentSpace(false, false, 2);
    EXPECT_EQ(device->Calls.size(), 0u);
    model.DrawTangentSpace(true, true, 2);
    const comms::cRecordingDevice::Call* draw = device->LastCall("DrawArraysFromMemory");
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->Args[0], comms::cTopology::LineList);
    // 3 vertices x 3 vectors x 2 end points = 18. This check comes first so that the reads up to
    // lines[11] stay inside the recorded bytes.
    ASSERT_EQ(draw->Vertices.size(), 3u * 6 * sizeof(cVertex::PositionColored));
    const auto* lines = reinterpret_cast<const cVertex::PositionColored*>(draw->Vertices.data());
    // Each vertex takes six entries in the order normal, tangent, bitangent, so vertex 1 starts at
    // 6. Its normal (0, 0, 5) is scaled to the length 2 and ends at (1, 0, 2). Colours hold alpha,
    // blue, green and red from the top byte down.
    EXPECT_EQ(lines[6].Pos, cVec3(1, 0, 0));
    EXPECT_EQ(lines[7].Pos, cVec3(1, 0, 2));
    EXPECT_EQ(lines[7].Color, 0xFFFF0000u);  // blue
    EXPECT_EQ(lines[9].Pos, cVec3(3, 0, 0));
    EXPECT_EQ(lines[9].Color, 0xFF0000FFu);  // red
    EXPECT_EQ(lines[11].Color, 0xFF00FF00u);  // green
    // The device logs arguments as doubles, hence the cast back to an integer id.
    EXPECT_EQ(device->ShaderName(static_cast<int>(device->LastCall("SetShader")->Args[0])), "Colored");
}
