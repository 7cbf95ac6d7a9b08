// Flat render meshes made from mesh containers (one vertex per corner, the polygon's normal, the
// subtracted parts marked), and the room's helpers that the collapse view is given at start-up.
#include "RecordingFixture.h"

#include "MC/render/CollapseViewInstall.h"
#include "MC/render/DebugDrawing.h"
#include "MC/render/StaticFromRawMesh.h"
#include "MC/surface/CollapseViewHooks.h"
#include "framework/core/KeyCodes.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/KeyState.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/cVertex.h"

#include <memory>

namespace {

using rendertest::RecordingTest;
using Vertex = comms::cVertex::PositionNormalTextured;
using Record = comms::cVec<int, 3>;

void AddPolygon(comms::cMeshConatainer& m, std::initializer_list<int> corners, int object) {
    m.Raw.Add(Record(static_cast<int>(corners.size()), 0, object));
    for (int p : corners) m.Raw.Add(Record(p, -1, -1));
}

// A unit square in z = 0 (object "body") and a triangle above it in the plane x = 0 (object
// "cut_negative_1").
void SquareAndTriangle(comms::cMeshConatainer& m) {
    for (const comms::cVec3& p : {comms::cVec3(0, 0, 0), comms::cVec3(1, 0, 0), comms::cVec3(1, 1, 0), comms::cVec3(0, 1, 0),
                                  comms::cVec3(0, 0, 1), comms::cVec3(0, 1, 1)})
        m.Positions.Add(p);
    comms::cMeshConatainer::Object body, cut;
    body.Name = "body";
    cut.Name = "cut_negative_1";
    m.Objects.Add(body);
    m.Objects.Add(cut);
    AddPolygon(m, {0, 1, 2, 3}, 0);
    AddPolygon(m, {0, 3, 5}, 1);
}

class StaticFromRawMesh : public RecordingTest {};

} // namespace

TEST_F(StaticFromRawMesh, FlatCornersWithPolygonNormals) {
    comms::cMeshConatainer m;
    SquareAndTriangle(m);
    std::unique_ptr<StaticMesh> mesh(CreateStaticFromRawMesh2(&m));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->VertexFormat, comms::cVertex::PositionNormalTextured::FormatID);
    EXPECT_EQ(recorder.ShaderName(mesh->getShader()), "mpreview");
    ASSERT_EQ(mesh->getNVert(), 7);
    ASSERT_EQ(mesh->getNInd(), 9);
    EXPECT_EQ(mesh->getNPri(), 3);
    // Uploaded: 32-byte vertices and 16-bit fan indices over each polygon's own corners.
    ASSERT_GE(mesh->VB, 0);
    ASSERT_GE(mesh->IB16, 0);
    const auto& vb = recorder.VertexBuffers[mesh->VB];
    ASSERT_EQ(vb.size(), 7 * sizeof(Vertex));
    const auto* v = reinterpret_cast<const Vertex*>(vb.data());
    const auto* index = reinterpret_cast<const unsigned short*>(recorder.IndexBuffers[mesh->IB16].data());
    const std::vector<unsigned short> fan(index, index + 9);
    EXPECT_EQ(fan, (std::vector<unsigned short>{0, 1, 2, 0, 2, 3, 4, 5, 6}));
    const struct Expected {
        comms::cVec3 pos, normal;
        float u;
    } expected[] = {{{0, 0, 0}, {0, 0, 1}, 0}, {{1, 0, 0}, {0, 0, 1}, 0}, {{1, 1, 0}, {0, 0, 1}, 0},
                    {{0, 1, 0}, {0, 0, 1}, 0}, {{0, 0, 0}, {1, 0, 0}, 1}, {{0, 1, 0}, {1, 0, 0}, 1},
                    {{0, 1, 1}, {1, 0, 0}, 1}};
    for (int k = 0; k < 7; ++k) {
        EXPECT_LT(comms::cVec3::Distance(v[k].Pos, expected[k].pos), 1e-6f) << k;
        EXPECT_LT(comms::cVec3::Distance(v[k].Normal, expected[k].normal), 1e-6f) << k;
        EXPECT_EQ(v[k].TexCoord.x, expected[k].u) << k;
        EXPECT_EQ(v[k].TexCoord.y, 0) << k;
    }
}

TEST_F(StaticFromRawMesh, NullWithoutPolygonsAndDamagedPolygonsLeftOut) {
    comms::cMeshConatainer empty;
    EXPECT_EQ(CreateStaticFromRawMesh2(&empty), nullptr);
    EXPECT_EQ(CreateStaticFromRawMesh2(nullptr), nullptr);

    comms::cMeshConatainer lines;
    SquareAndTriangle(lines);
    lines.Raw.SetCount(0);
    AddPolygon(lines, {0, 1}, 0);
    EXPECT_EQ(CreateStaticFromRawMesh2(&lines), nullptr);

    // A polygon naming a position that does not exist, and one whose corners run past the stream.
    comms::cMeshConatainer damaged;
    SquareAndTriangle(damaged);
    AddPolygon(damaged, {0, 1, 99}, 0);
    damaged.Raw.Add(Record(5, 0, 0));
    damaged.Raw.Add(Record(0, -1, -1));
    std::unique_ptr<StaticMesh> mesh(CreateStaticFromRawMesh2(&damaged));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getNVert(), 7);
    EXPECT_EQ(mesh->getNInd(), 9);
}

TEST_F(StaticFromRawMesh, CollapseViewHelpersInstalled) {
    InstallCollapseViewHooks();
    EXPECT_EQ(CollapseViewHooks::CreateStaticFromRawMesh2, &CreateStaticFromRawMesh2);
    EXPECT_EQ(CollapseViewHooks::DrawPt3D, &DrawPt3D);

    // The packed colour reaches the shader's "Color" as red, green, blue, alpha.
    const int shader = IRS->GetShaderID("raw", comms::cVertex::PositionNormalTextured::FormatID, nullptr);
    CollapseViewHooks::setShColor(shader, 0x80ff4000);
    const std::vector<double> c = Sent(shader, "Color");
    ASSERT_EQ(c.size(), 4u);
    EXPECT_DOUBLE_EQ(c[0], 1.0);
    EXPECT_NEAR(c[1], 64 / 255.0, 1e-6);
    EXPECT_DOUBLE_EQ(c[2], 0.0);
    EXPECT_NEAR(c[3], 128 / 255.0, 1e-6);

    // The view ends while Escape is held.
    const auto saved = KeyStateHooks::IsDown;
    static bool escape = false;
    KeyStateHooks::IsDown = [](int code) { return escape && code == GetCodeByVK(27); };
    EXPECT_FALSE(CollapseViewHooks::TC_end());
    escape = true;
    EXPECT_TRUE(CollapseViewHooks::TC_end());
    KeyStateHooks::IsDown = saved;
}
