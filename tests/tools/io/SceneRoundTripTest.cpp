// A painted scene saved, loaded, saved and loaded again in one process: the vertex positions
// and every texel of every layer come back each time, though each load marks the vertices as
// touched and rebuilds them from the surface positions through the face composition.
#include "SceneFileFixture.h"

#include "tools/io/TangentSpace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace scenetest;

struct Texel {
    int face, layer;
    unsigned colour;
    float opacity;
    comms::cVec3 disp;
};

std::vector<comms::cVec3> Positions() {
    std::vector<comms::cVec3> out;
    for (int v = 0; v < PMS.Verts.NValues; ++v) out.emplace_back(PMS.Verts[v].x, PMS.Verts[v].y, PMS.Verts[v].z);
    return out;
}

std::vector<Texel> Texels() {
    std::vector<Texel> out;
    for (int f = 0; f < PMS.Faces.NValues; ++f) {
        const OneFace& face = PMS.Faces[f];
        for (int k = 0; k < face.NumLayers; ++k)
            for (int i = 0; i < face.TexW * face.TexH; ++i) {
                const OneLayerPoint& p = face.Layers[k].Points[i];
                out.push_back(Texel{f, face.Layers[k].LayerID, p.Color, p.Opacity, p.Disp});
            }
    }
    return out;
}

void ExpectSame(const std::vector<comms::cVec3>& a, const std::vector<comms::cVec3>& b, const char* what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, 1e-5f) << what << " vertex " << i;
        EXPECT_NEAR(a[i].y, b[i].y, 1e-5f) << what << " vertex " << i;
        EXPECT_NEAR(a[i].z, b[i].z, 1e-5f) << what << " vertex " << i;
    }
}

void ExpectSame(const std::vector<Texel>& a, const std::vector<Texel>& b, const char* what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << what << ": face " << a[i].face << " layer " << a[i].layer << " texel " << i);
        EXPECT_EQ(b[i].face, a[i].face);
        EXPECT_EQ(b[i].layer, a[i].layer);
        EXPECT_EQ(b[i].colour, a[i].colour);
        EXPECT_FLOAT_EQ(b[i].opacity, a[i].opacity);
        EXPECT_FLOAT_EQ(b[i].disp.x, a[i].disp.x);
        EXPECT_FLOAT_EQ(b[i].disp.y, a[i].disp.y);
        EXPECT_FLOAT_EQ(b[i].disp.z, a[i].disp.z);
    }
}

// Saves the scene and loads it back; the vertices it marked touched.
int RoundTrip(const std::string& path) {
    EXPECT_TRUE(SaveMesh(PMS, path.c_str()));
    PMS.Clear(false);
    EXPECT_TRUE(LoadMesh(PMS, path.c_str()));
    int touched = 0;
    for (int v = 0; v < PMS.Verts.NValues; ++v) touched += PMS.Verts[v].Touched ? 1 : 0;
    return touched;
}

TEST_F(SceneFile, TwoRoundTripsKeepTheVertexPositionsAndTexels) {
    BuildPainted(PMS);
    PMS.CellSize = PMS.GetBestCellSize(PMS.Bounds);
    PMS.PutFacesInCells();
    CreateTangentSpaceFromBasicNormals(PMS, false);
    const std::vector<Texel> texels = Texels();
    ASSERT_EQ(texels.size(), size_t(2 * 2 * 4));

    EXPECT_EQ(RoundTrip(Path("first.hrb")), PMS.Verts.NValues) << LogSince();
    ExpectSame(texels, Texels(), "first round");
    // The composition places the vertices on the surface: the base (z 0) raised by the painted
    // layer's depth of 0.5 at every texel.
    const std::vector<comms::cVec3> composed = Positions();
    for (size_t v = 0; v < composed.size(); ++v) EXPECT_NEAR(composed[v].z, 0.5f, 1e-5f) << v;

    EXPECT_EQ(RoundTrip(Path("second.hrb")), PMS.Verts.NValues) << LogSince();
    ExpectSame(composed, Positions(), "second round");
    ExpectSame(texels, Texels(), "second round");
}

} // namespace

namespace {

// A scene without faces (a voxel scene) has an empty box: its stored cell size comes back as
// it was, never the infinite "best" size of an empty box, and its second save equals its first
// in the scale block.
TEST_F(SceneFile, AnEmptyScenesCellSizeComesBackAsStored) {
    PMS.Clear(false);
    PMS.CellSize = 7.5f;
    const std::string first = Path("empty.hrb");
    ASSERT_TRUE(SaveMesh(PMS, first.c_str()));
    PMS.CellSize = 1;
    ASSERT_TRUE(LoadMesh(PMS, first.c_str())) << LogSince();
    EXPECT_FLOAT_EQ(PMS.CellSize, 7.5f);
    ASSERT_TRUE(SaveMesh(PMS, Path("again.hrb").c_str()));
    const Bytes fa = ReadFile(first), fb = ReadFile(Path("again.hrb"));
    const std::vector<Block> ba = BlocksOf(fa), bb = BlocksOf(fb);
    const Block* a = Find(ba, "MSSK");
    const Block* b = Find(bb, "MSSK");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->Size, b->Size);
    EXPECT_TRUE(std::equal(fa.begin() + long(a->Offset), fa.begin() + long(a->Offset + 8 + a->Size),
                           fb.begin() + long(b->Offset)));
}

} // namespace
