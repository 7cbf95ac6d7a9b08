// The preview window's layout meshes: faces tinted by their area stretch against the mesh's
// average, edges coloured by seam and visibility, one line per face side.
#include "framework/render/BaseMesh.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "retopo/tools/UVLayout.h"
#include "tests/retopo/tools/UVFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using comms::cVec2;

namespace {

// A recording device, so that the vertex formats exist.
class UVLayout : public ::testing::Test {
protected:
    void SetUp() override {
        comms::cRender::SetInstance(&device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
    }
    void TearDown() override {
        comms::cRender::Free(false);
        comms::cRender::SetInstance(nullptr);
    }
    comms::cRecordingDevice device;
};

struct Vertex {
    float x, y, z;
    unsigned colour;
};

std::vector<Vertex> Vertices(StaticMesh* mesh) {
    std::vector<Vertex> out(size_t(mesh != nullptr ? mesh->getNVert() : 0));
    if (!out.empty()) std::memcpy(out.data(), mesh->VertexData, out.size() * sizeof(Vertex));
    return out;
}

// The colour word as the layout hands it to the renderer.
unsigned Stored(unsigned argb) { return comms::rsVertexColor(argb); }

// A face whose 3D corners are its UV corners times `scale` (UV area stays, surface area grows).
unsigned ScaledFace(ClusteredMesh& m, std::initializer_list<cVec2> uvs, float scale) {
    const unsigned f = uvtest::UVFace(m, uvs);
    DynArray<unsigned int, 15> ring;
    const int n = m.ToDA(f, ring);
    for (int k = 0; k < n; ++k) m.Verts[int(ring[k])] *= scale;
    return f;
}

TEST_F(UVLayout, TheStretchColourIsGreyAtTheAverageBlueWhenEnlargedAndRedWhenCompressed) {
    const struct {
        float h;
        unsigned colour;
    } cases[] = {{1.0f, 0xFF7F7F80u}, {2.0f, 0xFF0000FFu}, {3.0f, 0xFF0000FFu}, {0.5f, 0xFFFF0000u}, {0.25f, 0xFFFF0000u},
                 {1.5f, 0xFF3F3FC0u}, {0.8f, 0xFFA05F5Fu}};
    for (const auto& c : cases) EXPECT_EQ(UvStretchColour(c.h), c.colour) << "h = " << c.h;
}

TEST_F(UVLayout, FacesAreTintedAgainstTheMeshAverageAndOnlyTheCurrentSetIsLaidOut) {
    ClusteredMesh m;
    // Same UV area; the second face covers four times the surface, so it is compressed in UV.
    ScaledFace(m, {cVec2(0, 0), cVec2(0.2f, 0), cVec2(0.2f, 0.2f), cVec2(0, 0.2f)}, 1);
    ScaledFace(m, {cVec2(0.5f, 0), cVec2(0.7f, 0), cVec2(0.7f, 0.2f), cVec2(0.5f, 0.2f)}, 2);
    uvtest::UVFace(m, {cVec2(0, 0.5f), cVec2(0.3f, 0.5f), cVec2(0, 0.8f)}, 1);
    m.CreateTopoLists();
    m.CreateUVMesh();
    const std::vector<Vertex> faces = Vertices(m.UVPolyMesh), lines = Vertices(m.UVLineMesh);
    ASSERT_EQ(faces.size(), 12u) << "two quads of the current set, two triangles each";
    EXPECT_EQ(lines.size(), 16u) << "every side of both quads once";
    // Ratio R = 2a / (a + 4a) = 0.4: h = 1 / 0.4 = 2.5 (blue) and 1 / 1.6 (red 204).
    for (int k = 0; k < 6; ++k) EXPECT_EQ(faces[size_t(k)].colour, Stored(0xFF0000FFu));
    for (int k = 6; k < 12; ++k) EXPECT_EQ(faces[size_t(k)].colour, Stored(UvStretchColour(1 / 1.6f)));
    EXPECT_EQ(faces[0].x, 0.0f);
    EXPECT_FLOAT_EQ(faces[2].x, 0.2f) << "the fan first, previous, current";
    EXPECT_FLOAT_EQ(faces[2].y, 0.2f);
    EXPECT_EQ(faces[0].z, 0.0f);
    EXPECT_EQ(uvLines.Count() + uvPoly.Count(), 0) << "the batches are emptied after the build";
}

TEST_F(UVLayout, SeamsAreGreenAndEveryLineOfAHiddenFaceIsFaint) {
    ClusteredMesh m;
    m.RetopoMode = true;  // visibility by the face's own flag
    const unsigned shown = uvtest::UVFace(m, {cVec2(0, 0), cVec2(1, 0), cVec2(0, 1)});
    const unsigned hidden = uvtest::UVFace(m, {cVec2(0, 0), cVec2(1, 0), cVec2(0, 1)});
    m.Faces[int(hidden)].Visible = 0;
    for (unsigned f : {shown, hidden}) {
        DynArray<unsigned int, 15> ring;
        m.ToDA(f, ring);
        m.SeamEdges.add(EdgeKey(ring[0], ring[1]), 1u);
    }
    m.CreateTopoLists();
    m.CreateUVMesh();
    const std::vector<Vertex> lines = Vertices(m.UVLineMesh), faces = Vertices(m.UVPolyMesh);
    ASSERT_EQ(lines.size(), 12u);
    const unsigned expected[] = {0x8000FF00u, 0x40FFFFFFu, 0x40FFFFFFu, 0x20FFFFFFu, 0x20FFFFFFu, 0x20FFFFFFu};
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(lines[2 * k].colour, Stored(expected[k])) << "side " << k;
        EXPECT_EQ(lines[2 * k + 1].colour, lines[2 * k].colour);
    }
    ASSERT_EQ(faces.size(), 6u);
    EXPECT_EQ(faces[0].colour, Stored(0xFF7F7F80u));
    EXPECT_EQ(faces[3].colour, Stored(0x307F7F80u)) << "a hidden face keeps alpha 0x30";
}

TEST_F(UVLayout, ARebuildReplacesBothMeshesAndAnEmptySetLeavesNone) {
    ClusteredMesh m;
    uvtest::UVFace(m, {cVec2(0, 0), cVec2(1, 0), cVec2(0, 1)});
    m.CreateTopoLists();
    m.CreateUVMesh();
    ASSERT_NE(m.UVLineMesh, nullptr);
    EXPECT_EQ(m.UVLineMesh->Topology, comms::cTopology::LineList);
    EXPECT_EQ(m.UVPolyMesh->Topology, comms::cTopology::TriangleList);
    m.CurUVSet = 3;
    m.CreateUVMesh();
    EXPECT_EQ(m.UVLineMesh, nullptr);
    EXPECT_EQ(m.UVPolyMesh, nullptr);
}

} // namespace
