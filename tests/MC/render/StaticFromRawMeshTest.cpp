// Render meshes made from mesh containers (per position, per corner, per texture coordinate; the
// subtracted parts marked), the marching-cubes append, and the room's helpers that the collapse
// view is given at start-up.
#include "RecordingFixture.h"

#include "MC/render/CollapseViewInstall.h"
#include "MC/render/DebugDrawing.h"
#include "MC/render/staticmesh/StaticFromRawMesh.h"
#include "MC/surface/AddVIToMesh.h"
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

// Writes one polygon as a header record (corner count, 0, object index) followed by one record per
// corner. A corner names its position first; -1 in the second place means it has no texture
// coordinate. For example, {0, 3, 5} for object 1 becomes (3, 0, 1), (0, -1, -1), (3, -1, -1), (5,
// -1, -1).
void AddPolygon(comms::cMeshConatainer& m, std::initializer_list<int> corners, int object) {
    m.Raw.Add(Record(static_cast<int>(corners.size()), 0, object));
    for (int p : corners) m.Raw.Add(Record(p, -1, -1));
}

// A unit square in z = 0 (object "body") and a triangle above it in the plane x = 0 (object
// "cut_negative_1").
void SquareAndTriangle(comms::cMeshConatainer& m) {
    // Positions 0 and 3 belong to both polygons, and position 4 to neither. A mesh with one vertex
    // per position therefore has 6 vertices, and one with a vertex per corner has 7.
    for (const comms::cVec3& p : {comms::cVec3(0, 0, 0), comms::cVec3(1, 0, 0), comms::cVec3(1, 1, 0), comms::cVec3(0, 1, 0),
                                  comms::cVec3(0, 0, 1), comms::cVec3(0, 1, 1)})
        m.Positions.Add(p);
    comms::cMeshConatainer::Object body, cut;
    body.Name = "body";
    cut.Name = "cut_negative_1";
    m.Objects.Add(body);
    m.Objects.Add(cut);
    // The last argument indexes Objects in the order of the two Add calls above. The corner order
    // sets the facing: 0, 1, 2, 3 gives a normal of +z and 0, 3, 5 gives +x.
    AddPolygon(m, {0, 1, 2, 3}, 0);
    AddPolygon(m, {0, 3, 5}, 1);
}

// n positions along x and one triangle over the first three.
void Strip(comms::cMeshConatainer& m, int n) {
    // y alternates between 0 and 1, so the first three positions are not on one line and the
    // triangle has an area. No polygon uses the other positions; they only raise the count to the
    // limit under test.
    for (int i = 0; i < n; ++i) m.Positions.Add(comms::cVec3(float(i), float(i % 2), 0));
    AddPolygon(m, {0, 1, 2}, 0);
}

// No container, an empty one, and one whose only polygon has two corners give no mesh.
void ExpectNullWithoutTriangles(StaticMesh* (*create)(comms::cMeshConatainer*)) {
    EXPECT_EQ(create(nullptr), nullptr);
    comms::cMeshConatainer empty;
    EXPECT_EQ(create(&empty), nullptr);
    comms::cMeshConatainer lines;
    SquareAndTriangle(lines);
    // Drops the two good polygons but keeps positions and objects, so the two-corner polygon is
    // the only reason left for getting no mesh.
    lines.Raw.SetCount(0);
    AddPolygon(lines, {0, 1}, 0);
    EXPECT_EQ(create(&lines), nullptr);
}

// Reads back what a mesh uploaded: its VB, IB and IB16 are indices into the buffers that the
// recorder keeps as raw bytes.
class StaticFromRawMesh : public RecordingTest {
protected:
    template <class V>
    std::vector<V> VerticesOf(const StaticMesh& mesh) const {
        // The bytes are reinterpreted without a check, so V must be the type behind the mesh's
        // VertexFormat. The vertex count is the buffer size divided by the size of V.
        const auto& vb = recorder.VertexBuffers[mesh.VB];
        const auto* v = reinterpret_cast<const V*>(vb.data());
        return std::vector<V>(v, v + vb.size() / sizeof(V));
    }
    std::vector<unsigned> IndicesOf(const StaticMesh& mesh) const {
        std::vector<unsigned> out;
        // A negative handle means that the buffer does not exist. Either width is widened to
        // unsigned, so one expected list serves both; a mesh with neither buffer gives an empty
        // list.
        if (mesh.IB16 >= 0) {
            const auto& b = recorder.IndexBuffers[mesh.IB16];
            const auto* i = reinterpret_cast<const unsigned short*>(b.data());
            out.assign(i, i + b.size() / 2);
        } else if (mesh.IB >= 0) {
            const auto& b = recorder.IndexBuffers[mesh.IB];
            const auto* i = reinterpret_cast<const unsigned*>(b.data());
            out.assign(i, i + b.size() / 4);
        }
        return out;
    }
};

} // namespace

TEST_F(StaticFromRawMesh, FlatCornersWithPolygonNormals) {
    comms::cMeshConatainer m;
    SquareAndTriangle(m);
    std::unique_ptr<StaticMesh> mesh(CreateStaticFromRawMesh2(&m));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->VertexFormat, comms::cVertex::PositionNormalTextured::FormatID);
    EXPECT_EQ(recorder.ShaderName(mesh->getShader()), "mpreview");
    // Corners are not shared between polygons: 4 + 3 make 7 vertices. The quad fans into two
    // triangles, so there are 6 + 3 = 9 indices and 3 primitives.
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
    // The triangle's corners start after the quad's four, so its indices are 4, 5, 6 and not the
    // position numbers 0, 3, 5.
    EXPECT_EQ(fan, (std::vector<unsigned short>{0, 1, 2, 0, 2, 3, 4, 5, 6}));
    // u is the mark: 0 on the body's corners and 1 on those of the cut object. Points (0, 0, 0)
    // and (0, 1, 0) appear twice, because each polygon's copy has its own normal and mark.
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
    ExpectNullWithoutTriangles(CreateStaticFromRawMesh2);

    // A polygon naming a position that does not exist, and one whose corners run past the stream.
    comms::cMeshConatainer damaged;
    // The two intact polygons come first, so the test can tell leaving out a bad polygon from
    // refusing the whole container.
    SquareAndTriangle(damaged);
    // The container has six positions, so 99 is out of range.
    AddPolygon(damaged, {0, 1, 99}, 0);
    // The header announces five corners but a single record follows, so reading all five would run
    // past the end of Raw.
    damaged.Raw.Add(Record(5, 0, 0));
    damaged.Raw.Add(Record(0, -1, -1));
    std::unique_ptr<StaticMesh> mesh(CreateStaticFromRawMesh2(&damaged));
    ASSERT_NE(mesh, nullptr);
    // The same counts as for the undamaged container: neither bad polygon leaves a vertex or an
    // index behind.
    EXPECT_EQ(mesh->getNVert(), 7);
    EXPECT_EQ(mesh->getNInd(), 9);
}

TEST_F(StaticFromRawMesh, CollapseViewHelpersInstalled) {
    InstallCollapseViewHooks();
    EXPECT_EQ(CollapseViewHooks::CreateStaticFromRawMesh2, &CreateStaticFromRawMesh2);
    EXPECT_EQ(CollapseViewHooks::DrawPt3D, &DrawPt3D);

    // The packed colour reaches the shader's "Color" as red, green, blue, alpha.
    const int shader = IRS->GetShaderID("raw", comms::cVertex::PositionNormalTextured::FormatID, nullptr);
    // The bytes from the top are alpha 80, red ff, green 40 and blue 00, each divided by 255. The
    // four channels differ, so a swapped pair would show: red 255 gives 1, green 64 gives about
    // 0.251 and alpha 128 about 0.502.
    CollapseViewHooks::setShColor(shader, 0x80ff4000);
    const std::vector<double> c = Sent(shader, "Color");
    ASSERT_EQ(c.size(), 4u);
    EXPECT_DOUBLE_EQ(c[0], 1.0);
    EXPECT_NEAR(c[1], 64 / 255.0, 1e-6);
    EXPECT_DOUBLE_EQ(c[2], 0.0);
    EXPECT_NEAR(c[3], 128 / 255.0, 1e-6);

    // The view ends while Escape is held.
    const auto saved = KeyStateHooks::IsDown;
    // Static, so that the lambda below can read it without a capture and the test can flip it
    // between the two calls.
    static bool escape = false;
    // 27 is the virtual key code of Escape. GetCodeByVK turns it into the code the hook is asked
    // about, and any other key reads as up.
    KeyStateHooks::IsDown = [](int code) { return escape && code == GetCodeByVK(27); };
    EXPECT_FALSE(CollapseViewHooks::TC_end());
    escape = true;
    EXPECT_TRUE(CollapseViewHooks::TC_end());
    // The hook is global, so the saved function goes back for the tests that follow.
    KeyStateHooks::IsDown = saved;
}

TEST_F(StaticFromRawMesh, PerPositionPreviewMarksVerticesSharedWithSubtractedParts) {
    comms::cMeshConatainer m;
    SquareAndTriangle(m);
    std::unique_ptr<StaticMesh> mesh(CreateStaticFromRawMesh(&m));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->VertexFormat, comms::cVertex::PositionNormalTextured::FormatID);
    EXPECT_EQ(recorder.ShaderName(mesh->getShader()), "mpreview");
    // The primitive count is that of the flat mesh; only the sharing of vertices differs.
    EXPECT_EQ(mesh->getNPri(), 3);
    // The quad fans to (c0, c1, c2), (c0, c2, c3) over the position indices.
    EXPECT_EQ(IndicesOf(*mesh), (std::vector<unsigned>{0, 1, 2, 0, 2, 3, 0, 3, 5}));
    const std::vector<Vertex> v = VerticesOf<Vertex>(*mesh);
    // One vertex per position, including position 4, which no polygon uses. Vertex k therefore
    // stays position k and can be compared with m.Positions[k].
    ASSERT_EQ(v.size(), 6u);
    // Positions 0 and 3 are shared by the square and the "_negative" triangle: marked.
    const float u[] = {1, 0, 0, 1, 0, 1};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(v[k].TexCoord.x, u[k]) << k;
        EXPECT_EQ(v[k].TexCoord.y, 0) << k;
        EXPECT_LT(comms::cVec3::Distance(v[k].Pos, m.Positions[k]), 1e-6f) << k;
    }
    // The container's normals are recomputed: the square's own corner 1 faces +z.
    EXPECT_LT(comms::cVec3::Distance(v[1].Normal, comms::cVec3(0, 0, 1)), 1e-5f);
    // Creating the mesh changes the container it is given: Normals was empty before and now has
    // one entry per position.
    EXPECT_EQ(m.Normals.Count(), m.Positions.Count());
}

TEST_F(StaticFromRawMesh, IndexWidthFollowsTheVertexCount) {
    // The two rows sit on either side of the switch. It comes at 60,000 vertices, below the 65,536
    // that 16-bit indices could address.
    const struct {
        int positions;
        bool wide;
    } rows[] = {{59999, false}, {60000, true}};
    for (const auto& row : rows) {
        comms::cMeshConatainer m;
        Strip(m, row.positions);
        std::unique_ptr<StaticMesh> mesh(CreateStaticFromRawMesh(&m));
        ASSERT_NE(mesh, nullptr) << row.positions;
        EXPECT_EQ(mesh->getNVert(), row.positions);
        // Exactly one of the two index buffers may exist, so both handles are checked in each row.
        EXPECT_EQ(mesh->IB >= 0, row.wide) << row.positions;
        EXPECT_EQ(mesh->IB16 >= 0, !row.wide) << row.positions;
        // The same triangle comes back whichever width was uploaded.
        EXPECT_EQ(IndicesOf(*mesh), (std::vector<unsigned>{0, 1, 2})) << row.positions;
    }
}

TEST_F(StaticFromRawMesh, LongStreamKeepsARegularSubset) {
    // 560,000 quads of 5 records: 2,800,000 records, so every second head position is kept.
    comms::cMeshConatainer m;
    // The low bit of i gives x and the high bit y: (0, 0), (1, 0), (0, 1), (1, 1). Going round the
    // square therefore takes the order 0, 1, 3, 2 used below.
    for (int i = 0; i < 4; ++i) m.Positions.Add(comms::cVec3(float(i & 1), float(i >> 1), 0));
    const int quads = 560000;
    for (int q = 0; q < quads; ++q) AddPolygon(m, {0, 1, 3, 2}, 0);
    // Each quad takes one header and four corner records, and 560,000 * 5 = 2,800,000. The
    // thinning depends on this record count, so it is checked before the mesh is made.
    ASSERT_EQ(m.Raw.Count(), 2800000);
    std::unique_ptr<StaticMesh> mesh(CreateStaticFromRawMesh2(&m));
    ASSERT_NE(mesh, nullptr);
    // Half of the quads remain: 280,000, with four vertices and two triangles each, which makes
    // 1,120,000 vertices and 560,000 triangles.
    EXPECT_EQ(mesh->getNVert(), quads / 2 * 4);
    EXPECT_EQ(mesh->getNPri(), quads / 2 * 2);

    // One record fewer: every head is kept.
    comms::cMeshConatainer shorter;
    shorter.Positions.Add(comms::cVec3(0, 0, 0));
    shorter.Positions.Add(comms::cVec3(1, 0, 0));
    shorter.Positions.Add(comms::cVec3(0, 1, 0));
    // 699,999 triangles of four records make 2,799,996, and the single header below brings the
    // stream to 2,799,997.
    for (int q = 0; q < 699999; ++q) AddPolygon(shorter, {0, 1, 2}, 0);
    // A header with no corners lengthens the stream without adding a triangle, so the expected
    // count stays 699,999.
    shorter.Raw.Add(Record(0, 0, 0));
    ASSERT_EQ(shorter.Raw.Count(), 2799997);
    std::unique_ptr<StaticMesh> all(CreateStaticFromRawMesh2(&shorter));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->getNPri(), 699999);
}

// A preview asks the device for its shader when it is first drawn or asked for, once; one drawn
// under its caller's shader (as the primitives are) never builds its own.
TEST_F(StaticFromRawMesh, AMeshAsksForItsShaderOnlyAtItsFirstUse) {
    comms::cMeshConatainer m;
    SquareAndTriangle(m);
    comms::cMeshConatainer laidOut;
    // The comparisons give 0 or 1, so the corners are (0, 0), (1, 0) and (0, 1), in space as well
    // as in texture coordinates.
    for (int k = 0; k < 3; ++k) {
        laidOut.Positions.Add(comms::cVec3(float(k == 1), float(k == 2), 0));
        laidOut.TexCoords.Add(comms::cVec2(float(k == 1), float(k == 2)));
    }
    laidOut.Raw.Add(Record(3, 0, 0));
    // The second number names the texture coordinate here. CreateStaticFromRawMeshUV makes its
    // vertices from those, so -1 as in AddPolygon would not do.
    for (int k = 0; k < 3; ++k) laidOut.Raw.Add(Record(k, k, -1));
    // Counts the shaders of this name that the device was asked to build. Zero shows that nothing
    // was requested yet, and a count above one would show a repeated build.
    const auto built = [&](const std::string& name) {
        int n = 0;
        for (const auto& shader : recorder.Shaders) n += shader.Name == name;
        return n;
    };
    // Name of the shader bound by the latest SetShader call, or an empty string if there was none.
    const auto lastBound = [&] {
        const auto* call = recorder.LastCall("SetShader");
        return call != nullptr ? recorder.ShaderName(static_cast<int>(call->Args[0])) : std::string();
    };

    std::unique_ptr<StaticMesh> underCaller(CreateStaticFromRawMesh(&m));
    std::unique_ptr<StaticMesh> smooth(CreateStaticFromRawMesh(&m));
    std::unique_ptr<StaticMesh> flat(CreateStaticFromRawMesh2(&m));
    std::unique_ptr<StaticMesh> sky(CreateStaticFromRawMeshUV(&laidOut));
    ASSERT_TRUE(underCaller && smooth && flat && sky);
    // Four meshes exist by now and none of them has asked for a shader.
    EXPECT_EQ(built("mpreview"), 0);
    EXPECT_EQ(built("skypreview"), 0);

    const int raw = comms::cRender::GetShaderID("raw", Vertex::FormatID, nullptr);
    // Set before the first draw, so the mesh has a shader by the time render() needs one and does
    // not ask for "mpreview".
    underCaller->setShader(raw);
    underCaller->render();
    EXPECT_EQ(lastBound(), "raw");
    EXPECT_EQ(underCaller->getShader(), raw);
    EXPECT_EQ(built("mpreview"), 0);

    smooth->render();
    EXPECT_EQ(lastBound(), "mpreview");
    flat->render();
    smooth->render();
    EXPECT_EQ(lastBound(), "mpreview");
    // Two meshes were drawn with it, one of them twice, and the device still built it once.
    EXPECT_EQ(built("mpreview"), 1);
    EXPECT_EQ(recorder.ShaderName(flat->getShader()), "mpreview");

    // Asked for before any draw, as a caller does to set the shader's variables first.
    EXPECT_EQ(recorder.ShaderName(sky->getShader()), "skypreview");
    // getShader() alone was enough to build it; this mesh is never drawn.
    EXPECT_EQ(built("skypreview"), 1);
    EXPECT_EQ(recorder.Shaders[sky->getShader()].VertexFormat, Vertex::FormatID);
}

TEST_F(StaticFromRawMesh, MarchingCubesMeshesNegateNormalsAndFallBackWhenLarge) {
    comms::cMeshConatainer m;
    SquareAndTriangle(m);
    // Both functions have the same signature, so one loop covers them. They part ways only on the
    // large container further down.
    for (auto create : {&CreateStaticFromRawMeshMC, &CreateStaticFromRawMeshMV}) {
        std::unique_ptr<StaticMesh> mesh(create(&m));
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->VertexFormat, comms::cVertex::PositionNormal::FormatID);
        // Unlike the previews, these meshes have no shader of their own, and asking for it does
        // not build one. The caller has to supply it.
        EXPECT_EQ(mesh->getShader(), -1);
        EXPECT_EQ(IndicesOf(*mesh), (std::vector<unsigned>{0, 1, 2, 0, 2, 3, 0, 3, 5}));
        const auto v = VerticesOf<comms::cVertex::PositionNormal>(*mesh);
        ASSERT_EQ(v.size(), 6u);
        // The call computes m.Normals in the container, and the uploaded vertices carry them
        // reversed. The container's own normals keep their direction.
        for (int k = 0; k < 6; ++k) EXPECT_LT(comms::cVec3::Distance(v[k].Normal, m.Normals[k] * -1.0f), 1e-6f) << k;
    }

    // Past 1,000,000 positions the marching-cubes mesh is the flat per-corner one; the other is not.
    comms::cMeshConatainer big;
    // One position past the limit, with a single triangle. The vertex count then tells the two
    // kinds apart: 3 for one vertex per corner, 1,000,001 for one per position.
    Strip(big, 1000001);
    std::unique_ptr<StaticMesh> flat(CreateStaticFromRawMeshMC(&big));
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->VertexFormat, comms::cVertex::PositionNormalTextured::FormatID);
    EXPECT_EQ(flat->getNVert(), 3);
    EXPECT_EQ(recorder.ShaderName(flat->getShader()), "mpreview");
    std::unique_ptr<StaticMesh> smooth(CreateStaticFromRawMeshMV(&big));
    ASSERT_NE(smooth, nullptr);
    EXPECT_EQ(smooth->getNVert(), 1000001);
    comms::cMeshConatainer limit;
    // Exactly 1,000,000 positions still give the per-position mesh, so the fallback starts above
    // the limit and not at it.
    Strip(limit, 1000000);
    std::unique_ptr<StaticMesh> atLimit(CreateStaticFromRawMeshMC(&limit));
    ASSERT_NE(atLimit, nullptr);
    EXPECT_EQ(atLimit->getNVert(), 1000000);
}

TEST_F(StaticFromRawMesh, TextureLayoutTakesTheLastCornerPosition) {
    comms::cMeshConatainer m;
    for (const comms::cVec3& p : {comms::cVec3(0, 0, 0), comms::cVec3(1, 0, 0), comms::cVec3(0, 1, 0), comms::cVec3(5, 5, 5)})
        m.Positions.Add(p);
    // Steps of 0.25 are exact in floating point, so the coordinates can be compared for equality
    // below.
    for (int t = 0; t < 4; ++t) m.TexCoords.Add(comms::cVec2(0.25f * t, 1.0f - 0.25f * t));
    // Two triangles name texture coordinate 2; the later one gives it position 3.
    m.Raw.Add(Record(3, 0, 0));
    for (const Record& r : {Record(0, 0, -1), Record(1, 1, -1), Record(2, 2, -1)}) m.Raw.Add(r);
    m.Raw.Add(Record(3, 0, 0));
    // Corners as (position, texture coordinate): 3 with 2 replaces the earlier 2 with 2, and 1
    // with 3 uses position 1 a second time.
    for (const Record& r : {Record(0, 0, -1), Record(3, 2, -1), Record(1, 3, -1)}) m.Raw.Add(r);
    std::unique_ptr<StaticMesh> mesh(CreateStaticFromRawMeshUV(&m));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(recorder.ShaderName(mesh->getShader()), "skypreview");
    // The indices are the corners' texture coordinate numbers, not their positions; by position
    // the second triangle would read 0, 3, 1.
    EXPECT_EQ(IndicesOf(*mesh), (std::vector<unsigned>{0, 1, 2, 0, 2, 3}));
    const std::vector<Vertex> v = VerticesOf<Vertex>(*mesh);
    ASSERT_EQ(v.size(), 4u);
    // Vertex 2 has moved from position 2 to position 3, which is (5, 5, 5). Vertices 1 and 3 share
    // position 1 but stay separate, because their texture coordinates differ.
    const comms::cVec3 pos[] = {{0, 0, 0}, {1, 0, 0}, {5, 5, 5}, {1, 0, 0}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_LT(comms::cVec3::Distance(v[k].Pos, pos[k]), 1e-6f) << k;
        EXPECT_EQ(v[k].Normal, comms::cVec3::Zero) << k;
        EXPECT_EQ(v[k].TexCoord.x, 0.25f * k) << k;
        EXPECT_EQ(v[k].TexCoord.y, 1.0f - 0.25f * k) << k;
    }
}

TEST_F(StaticFromRawMesh, DamagedOrEmptyStreamsGiveNoSmoothMesh) {
    // These four refuse the whole container over one bad corner, although the square and the
    // triangle in it are intact. CreateStaticFromRawMesh2 only leaves the bad polygon out.
    for (auto create : {&CreateStaticFromRawMesh, &CreateStaticFromRawMeshMC, &CreateStaticFromRawMeshMV,
                        &CreateStaticFromRawMeshUV}) {
        ExpectNullWithoutTriangles(create);
        // A corner naming a missing position: the normals cannot be computed, nothing is made.
        comms::cMeshConatainer damaged;
        SquareAndTriangle(damaged);
        AddPolygon(damaged, {0, 1, 99}, 0);
        EXPECT_EQ(create(&damaged), nullptr);
    }
}

TEST_F(StaticFromRawMesh, MarchingCubesVerticesAppendAfterTheMeshOwn) {
    DynArray<MCVertex, 15> verts;
    DynArray<unsigned short, 15> indices;
    for (int i = 0; i < 3; ++i) verts.Add(MCVertex{comms::cVec3(float(i), 0, 0), comms::cVec3(0, 0, 1), 0xdeadbeef});
    for (unsigned short i : {0, 1, 2}) indices.Add(i);
    // The capacity given to create() decides the index width: 10 gives 16-bit indices, 65000 gives
    // 32-bit ones. The append has to write through the matching pointer, and the check below reads
    // through the same one.
    for (int capacity : {10, 65000}) {
        StaticMesh mesh;
        mesh.create(capacity, 12, comms::cVertex::PositionNormal::FormatID);
        AddVIToMesh(&mesh, verts, indices);
        // The second append brings the same indices 0, 1, 2. They must be shifted by the three
        // vertices already there, to 3, 4, 5, or they would draw the first triangle again.
        AddVIToMesh(&mesh, verts, indices);
        EXPECT_EQ(mesh.getNVert(), 6);
        ASSERT_EQ(mesh.getNInd(), 6);
        const std::vector<unsigned> expected{0, 1, 2, 3, 4, 5};
        std::vector<unsigned> got;
        for (int i = 0; i < 6; ++i) got.push_back(capacity > 64999 ? mesh.getIndices4()[i] : mesh.getIndices()[i]);
        EXPECT_EQ(got, expected) << capacity;
        const auto* v = reinterpret_cast<const comms::cVertex::PositionNormal*>(mesh.getVertexData());
        // Vertex 4 is the second copy's vertex 1, so its place shows that the new vertices went
        // behind the old ones.
        EXPECT_EQ(v[4].Pos, comms::cVec3(1, 0, 0));
        EXPECT_EQ(v[4].Normal, comms::cVec3(0, 0, 1));
    }
}
