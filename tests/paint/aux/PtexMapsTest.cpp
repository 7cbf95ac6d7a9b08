// The paint mesh's Ptex maps: face resolutions, texel layout and adjacency in both orientations,
// the mesh metadata, grids read back into the current layer, and damaged files changing nothing.
#include "../texels/PtexFixture.h"

#include "framework/meshes/PtexFile.h"
#include "framework/meshes/cData.h"
#include "framework/platform/Main.h"
#include "framework/platform/cLog.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/aux/PtexMeshCodec.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/options/AppOptions.h"

#include "../../support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A texel's colour telling its face and place, an opacity of three kinds and a position.
unsigned TexelColor(int face, int x, int y) { return 0x5A000000u | unsigned(face) << 16 | unsigned(y) << 8 | unsigned(x); }
// The opacity cycles along rows and columns, so a shift by one texel shows. 0.5 is the awkward
// value: 0.5 * 255 is 127.5, and the tests expect it cut to 127 in a byte.
float TexelOpacity(int x, int y) { return (x + y) % 3 == 0 ? 1.0f : (x + y) % 3 == 1 ? 0.5f : 0.0f; }

// Replaces each face's grid. The face owns Points as an array, so the old one goes through
// delete[] before the new size is set. Positions start at the face number in x and step by 1/w: on
// face 1 with w = 4, texel x = 2 lies at 1.5.
void SetGrids(PolyMesh& m, int w, int h) {
    for (int f = 0; f < m.Faces.NValues; ++f) {
        OneFace& face = m.Faces[f];
        delete[] face.Points;
        face.TexW = short(w);
        face.TexH = short(h);
        face.Points = new SurfPoint3D[size_t(w * h)]();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                SurfPoint3D& p = face.Points[y * w + x];
                p.Color = TexelColor(f, x, y);
                p.Opacity = TexelOpacity(x, y);
                p.Pos = comms::cVec3(float(f) + float(x) / float(w), float(y) / float(h), 0.25f);
                p.N = p.BaseN = comms::cVec3(0, 0, 1);
            }
    }
}

// The tests share the global mesh PMS, the global render instance and the global orientation flag,
// so SetUp and TearDown must leave all three ready for the next test.
class PtexMaps : public ::testing::Test {
protected:
    // A recording device: new grids get their patches, and new pages their textures.
    void SetUp() override {
        // Grid changes record undo steps: into this test's own folder.
        work = cMain_WorkPath;
        cMain_WorkPath = dir.Path().c_str();
        InstallTexelStorageHooks();
        comms::cRender::SetInstance(new comms::cRecordingDevice);
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::RegisterAppVertexFormats();
        PMS.Clear(true);
    }
    // The mesh is cleared while the render instance still exists, and the work path is put back
    // before the temporary folder, a member, is destroyed. The flag returns to false because some
    // tests build without setting it.
    void TearDown() override {
        PMS.Clear(true);
        comms::cRender::Free(true);
        cMain_WorkPath = work;
        AppOptions::FlipPtexQuads = false;
    }
    // `bases` base quads divided `levels` times, every face with a w x h grid.
    void Build(int bases, int levels, int w, int h) {
        // The order matters: the patches are gathered from the divided faces, and the grids are
        // sized once all faces exist. Index 0 below names the new page only if PMS had no page
        // before, so a test that builds in a loop calls Clear first.
        ptextest::BuildRow(PMS, bases, levels);
        PMS.CreateSubFaceList(PMS.SubFaceLists);
        SetGrids(PMS, w, h);
        // One page in per-face mode holds every face, as after a Ptex import.
        auto* page = new MRenderTarget;
        page->rtSizeX = page->rtSizeY = 2048;
        page->PatchSpace = new PtexPatchSpace;
        PMS.RenderTargets.Add(page);
        for (int f = 0; f < PMS.Faces.NValues; ++f) PMS.Faces[f].RTIdx = 0;
    }
    std::string Path(const char* name) const { return dir / name; }
    // In these tests mode 0 carries colour with opacity, mode 1 a map whose first byte is the
    // colour's top byte, and mode 3 float positions.
    void Encode(const std::string& path, int mode) {
        comms::cData data;
        data.SetFilePn(path.c_str(), true);
        cMeshPtex_Encode(&PMS, &data, mode);
    }
    void Decode(const std::string& path, int mode) {
        comms::cData data;
        data.FilePn = path.c_str();
        cMeshPtex_Decode(&PMS, data, mode);
    }
    // The caller must release the texture. A function that returns a value cannot use ASSERT, so a
    // failed open is only recorded here and callers check for null themselves.
    comms::PtexTexture* Open(const std::string& path) {
        std::string error;
        comms::PtexTexture* t = comms::PtexTexture::open(path.c_str(), error, false);
        EXPECT_NE(t, nullptr) << error;
        return t;
    }
    // Writes one face of the given resolution whose texel (u, v) holds `value(u, v)` in every channel.
    template <class F>
    void WriteOneFace(const std::string& path, int ru, int rv, int channels, F value) {
        std::string error;
        // The -1 means no alpha channel, and the 1 before the error string is the face count.
        comms::PtexWriter* w = comms::PtexWriter::open(path.c_str(), 1, comms::PtexUInt8, channels, -1, 1, error, true);
        ASSERT_NE(w, nullptr) << error;
        comms::PtexFaceInfo info;
        // Resolutions are powers of two: 5 stands for 32 texels. The loops below therefore take
        // the sizes from Width() and Height(), with u running fastest and the channels of a texel
        // side by side.
        info.ResU = (unsigned char)ru;
        info.ResV = (unsigned char)rv;
        std::vector<unsigned char> texels;
        for (int v = 0; v < info.Height(); ++v)
            for (int u = 0; u < info.Width(); ++u)
                for (int c = 0; c < channels; ++c) texels.push_back(value(u, v));
        // A failed ASSERT leaves only this helper; the calling test is marked failed but goes on.
        ASSERT_TRUE(w->writeFace(0, info, texels.data(), 0));
        ASSERT_TRUE(w->close(error)) << error;
        w->release();
    }
    TempFolder dir{"morv_ptex"};
    comms::cStr work;
};

} // namespace

// One base quad divided once gives 2 x 2 faces of 16 x 16, which must merge into one Ptex face of
// 32 x 32, so both resolutions are 5.
TEST_F(PtexMaps, PatchOfFourFacesBecomesOneFaceLaidOutByTheOrientation) {
    for (const bool flip : {true, false}) {
        PMS.Clear(true);
        AppOptions::FlipPtexQuads = flip;
        Build(1, 1, 16, 16);
        ASSERT_EQ(PMS.SubFaceLists.NValues, 1);
        Encode(Path("colour.ptx"), 0);
        comms::PtexTexture* t = Open(Path("colour.ptx"));
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->numFaces(), 1);
        EXPECT_EQ(t->numChannels(), 4);
        EXPECT_EQ(t->alphaChannel(), 3);
        EXPECT_EQ(t->getFaceInfo(0).ResU, 5);
        EXPECT_EQ(t->getFaceInfo(0).ResV, 5);
        std::vector<unsigned char> data(32 * 32 * 4);
        t->getData(0, data.data(), 0);
        int wrong = 0;
        for (int v = 0; v < 32; ++v)
            for (int u = 0; u < 32; ++u) {
                // Without the flip, u runs down the rows. For u = 20, v = 3 the flipped layout
                // reads column 20, row 3: sub-face 1, texel (4, 3). The other layout reads column
                // 3, row 20: sub-face 2, texel (3, 4).
                const int col = flip ? u : v, row = flip ? v : u;
                const int face = PMS.SubFaceLists[0]->SubFaces[(row / 16) * 2 + col / 16];
                const unsigned c = TexelColor(face, col % 16, row % 16);
                const unsigned char* got = &data[size_t(v * 32 + u) * 4];
                // The bytes run from the colour's third byte, the face number, to its lowest, the
                // column, followed by the opacity. The top byte 0x5A is not part of this map.
                const unsigned char want[4] = {(unsigned char)(c >> 16), (unsigned char)(c >> 8), (unsigned char)c,
                                               (unsigned char)int(TexelOpacity(col % 16, row % 16) * 255.0f)};
                wrong += std::equal(want, want + 4, got) ? 0 : 1;
            }
        EXPECT_EQ(wrong, 0) << "flip " << flip;
        // The nine vertices form a 3 x 3 grid, so 0, 2, 6 and 8 are the outer corners and the
        // midpoints are left out. Both lists begin at vertex 0 and go round in opposite
        // directions, matching the swap of u and v.
        const std::vector<int> corners = flip ? std::vector<int>{0, 2, 8, 6} : std::vector<int>{0, 6, 8, 2};
        EXPECT_EQ(t->metaInts("PtexFaceVertCounts"), std::vector<int>{4});
        EXPECT_EQ(t->metaInts("PtexFaceVertIndices"), corners);
        const std::vector<float> positions = t->metaFloats("PtexVertPositions");
        // All nine vertices are written, three floats each, although the face names only four of
        // them.
        ASSERT_EQ(positions.size(), 27u);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(positions[size_t(3 * i + 1)], PMS.Verts[i].y);
        t->release();
    }
}

// Two undivided quads in a row share one side. Ptex counts edges from 0 at the bottom through
// right and top to 3 at the left, so with the flip face 0 meets face 1 at its edge 1 and face 1
// answers with edge 3. Swapping u and v turns these into 2 and 0.
TEST_F(PtexMaps, SharedEdgesNameTheNeighbourAndItsEdge) {
    struct Case {
        bool Flip;
        int Edge0, Edge1;          // the Ptex edge of each patch on the shared side
        int NeighbourEdge0, NeighbourEdge1;
    };
    for (const Case c : {Case{true, 1, 3, 3, 1}, Case{false, 2, 0, 0, 2}}) {
        PMS.Clear(true);
        AppOptions::FlipPtexQuads = c.Flip;
        Build(2, 0, 4, 4);
        Encode(Path("adj.ptx"), 1);
        comms::PtexTexture* t = Open(Path("adj.ptx"));
        ASSERT_NE(t, nullptr);
        for (int j = 0; j < 4; ++j) {
            // -1 marks an edge without a neighbour, which must hold for the three outer edges of
            // each quad.
            EXPECT_EQ(t->getFaceInfo(0).AdjFaces[j], j == c.Edge0 ? 1 : -1) << "flip " << c.Flip << " edge " << j;
            EXPECT_EQ(t->getFaceInfo(1).AdjFaces[j], j == c.Edge1 ? 0 : -1) << "flip " << c.Flip << " edge " << j;
        }
        EXPECT_EQ(t->getFaceInfo(0).AdjEdge(c.Edge0), c.NeighbourEdge0);
        EXPECT_EQ(t->getFaceInfo(1).AdjEdge(c.Edge1), c.NeighbourEdge1);
        // 4 x 4 texels of a single byte; the first must be 0x5A, the top byte TexelColor gives
        // every texel.
        std::vector<unsigned char> spec(16);
        t->getData(0, spec.data(), 0);
        EXPECT_EQ(spec[0], 0x5A);
        t->release();
    }
}

// Sides that are no power of two are rounded up, here 3 x 5 to 4 x 8. A patch without sub-faces
// keeps its place as a face one texel wide, so later face numbers would not shift.
TEST_F(PtexMaps, UnevenGridsAndEmptyPatchesWriteExactlyTheAnnouncedTexels) {
    AppOptions::FlipPtexQuads = true;
    Build(2, 0, 3, 5);
    PMS.SubFaceLists[1]->SubFaces.Free();
    Encode(Path("uneven.ptx"), 0);
    comms::PtexTexture* t = Open(Path("uneven.ptx"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getFaceInfo(0).Width(), 4);
    EXPECT_EQ(t->getFaceInfo(0).Height(), 8);
    EXPECT_EQ(t->getFaceInfo(1).Width(), 1);
    std::vector<unsigned char> data(4 * 8 * 4);
    t->getData(0, data.data(), 0);
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 4; ++u) {
            // Texels are repeated, not blended: the four columns read source columns 0, 0, 1, 2
            // and the eight rows read 0, 0, 1, 1, 2, 3, 3, 4.
            const unsigned c = TexelColor(0, u * 3 / 4, v * 5 / 8);
            EXPECT_EQ(data[size_t(v * 4 + u) * 4 + 1], (unsigned char)(c >> 8)) << u << ", " << v;
            EXPECT_EQ(data[size_t(v * 4 + u) * 4 + 2], (unsigned char)c) << u << ", " << v;
        }
    // The empty patch has a vertex count of 0 and adds no indices, so the four indices all belong
    // to the first.
    EXPECT_EQ(t->metaInts("PtexFaceVertCounts"), (std::vector<int>{4, 0}));
    EXPECT_EQ(t->metaInts("PtexFaceVertIndices").size(), 4u);
    t->release();
}

TEST_F(PtexMaps, ReadingSetsEachFaceGridFromTheFaceResolution) {
    struct Case {
        int Res, Side;
    };
    // A patch is two faces across, so resolution 6, 64 texels, gives each face 32. Resolution 1
    // would give 1 texel and resolution 0 half a texel; both are raised to a side of 2.
    for (const Case c : {Case{6, 32}, Case{1, 2}, Case{0, 2}}) {
        PMS.Clear(true);
        Build(1, 1, 16, 16);
        WriteOneFace(Path("res.ptx"), c.Res, c.Res, 4, [](int, int) { return 7; });
        Decode(Path("res.ptx"), 0);
        for (int f = 0; f < 4; ++f) {
            EXPECT_EQ(PMS.Faces[f].TexW, c.Side) << "res " << c.Res;
            EXPECT_EQ(PMS.Faces[f].TexH, c.Side) << "res " << c.Res;
        }
    }
}

TEST_F(PtexMaps, OneChannelColourIsGreyAtFullOpacityAndFollowsThePlace) {
    AppOptions::FlipPtexQuads = true;
    Build(1, 1, 16, 16);
    // The largest value is 31 + 3 * 31 = 124, so nothing wraps in a byte.
    const auto value = [](int u, int v) { return (unsigned char)(u + 3 * v); };
    WriteOneFace(Path("grey.ptx"), 5, 5, 1, value);
    Decode(Path("grey.ptx"), 0);
    int wrong = 0;
    for (int l = 0; l < 2; ++l)
        for (int x = 0; x < 2; ++x) {
            const int face = PMS.SubFaceLists[0]->SubFaces[l * 2 + x];
            const OneFaceLayer* layer = PMS.GetSomeLayer(face, PMS.CurrLayer, false);
            ASSERT_NE(layer, nullptr);
            for (int r = 0; r < 16; ++r)
                for (int c = 0; c < 16; ++c) {
                    const OneLayerPoint& p = layer->Points[r * 16 + c];
                    // Multiplying by 0x10101 copies the grey into three bytes, 5 becoming
                    // 0x050505. Sub-face column x and row l shift the place by 16 texels each, so
                    // a swapped sub-face would give other values.
                    wrong += p.Color == unsigned(value(x * 16 + c, l * 16 + r)) * 0x10101u && p.Opacity == 1.0f ? 0 : 1;
                }
        }
    EXPECT_EQ(wrong, 0);
}

// Each patch is a single face and 8 is a power of two, so no resampling takes place and every
// texel can be compared with the one written.
TEST_F(PtexMaps, ThreeFaceMeshReadsBackTheTexelsItWrote) {
    for (const bool flip : {true, false}) {
        PMS.Clear(true);
        AppOptions::FlipPtexQuads = flip;
        Build(3, 0, 8, 8);
        Encode(Path("three.ptx"), 0);
        Decode(Path("three.ptx"), 0);
        int wrong = 0;
        for (int f = 0; f < 3; ++f) {
            const OneFaceLayer* layer = PMS.GetSomeLayer(f, PMS.CurrLayer, false);
            ASSERT_NE(layer, nullptr);
            ASSERT_EQ(PMS.Faces[f].TexW, 8);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    const OneLayerPoint& p = layer->Points[y * 8 + x];
                    // The top byte is masked off because the map does not carry it.
                    const bool colour = (p.Color & 0xFFFFFF) == (TexelColor(f, x, y) & 0xFFFFFF);
                    // The byte was cut on writing, 0.5 becoming 127, while reading back may give a
                    // float slightly off 127/255. Hence the result is rounded and the expected
                    // value truncated.
                    const bool opacity = int(std::lround(p.Opacity * 255.0f)) == int(TexelOpacity(x, y) * 255.0f);
                    wrong += colour && opacity ? 0 : 1;
                }
        }
        EXPECT_EQ(wrong, 0) << "flip " << flip;
    }
}

// Writing adds the mesh's Shift and reading must take it off again: otherwise Disp.x would be 1
// rather than 0. The displacement is the stored position minus the current one, so raising the
// points by 0.5 gives -0.5 in y.
TEST_F(PtexMaps, PositionsWrittenAndReadGiveTheMoveAsDisplacement) {
    Build(1, 0, 4, 4);
    PMS.Shift = comms::cVec3(1, 2, 3);
    Encode(Path("pos.ptx"), 3);
    comms::PtexTexture* t = Open(Path("pos.ptx"));
    ASSERT_NE(t, nullptr);
    std::vector<float> xyz(4 * 4 * 3);
    t->getData(0, xyz.data(), 0);
    EXPECT_FLOAT_EQ(xyz[0], PMS.Faces[0].Points[0].Pos.x + 1);
    EXPECT_FLOAT_EQ(xyz[2], PMS.Faces[0].Points[0].Pos.z + 3);
    t->release();
    for (int i = 0; i < 16; ++i) PMS.Faces[0].Points[i].Pos.y += 0.5f;
    Decode(Path("pos.ptx"), 3);
    const OneFaceLayer* layer = PMS.GetSomeLayer(0, PMS.CurrLayer, false);
    ASSERT_NE(layer, nullptr);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(layer->Points[i].Disp.x, 0, 1e-5);
        EXPECT_NEAR(layer->Points[i].Disp.y, -0.5, 1e-5);
    }
}

TEST_F(PtexMaps, ADamagedFileIsReportedOnceByNameAndChangesNothing) {
    Build(1, 1, 16, 16);
    Encode(Path("good.ptx"), 0);
    std::ifstream in(Path("good.ptx"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 100u);
    // Cuts the file to 1/16, 6/16 and 11/16 of its length.
    for (int k = 1; k < 16; k += 5) {
        // The temporary stream closes at the end of this statement, so Decode meets the whole
        // shortened file.
        std::ofstream(Path("cut.ptx"), std::ios::binary) << bytes.substr(0, bytes.size() * size_t(k) / 16);
        const int before = comms::cLog::GetLog()->Length();
        Decode(Path("cut.ptx"), 0);
        const std::string log = comms::cLog::GetLog()->ToCharPtr() + before;
        EXPECT_NE(log.find(Path("cut.ptx")), std::string::npos) << log;
        // The first and last newline coincide only if there is at most one; the name check above
        // rules out an empty log.
        EXPECT_EQ(log.find('\n'), log.rfind('\n')) << "one line: " << log;
        for (int f = 0; f < 4; ++f) {
            EXPECT_EQ(PMS.Faces[f].TexW, 16);
            // Asking with false yields null where the current layer holds nothing for the face, so
            // a partly read file would show here.
            EXPECT_EQ(PMS.GetSomeLayer(f, PMS.CurrLayer, false), nullptr);
        }
    }
}

TEST(PtexMapHelpers, PowersAdjacencyAndNeighbours) {
    // The exponent is rounded up: 3 needs 4 = 2^2 and 17 needs 32 = 2^5. 0 and 1 both give 0.
    const int pow2[][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {16, 4}, {17, 5}, {32, 5}, {256, 8}};
    for (const auto& c : pow2) EXPECT_EQ(GetPow2(c[0]), c[1]) << c[0];

    PtexEdgeHash edges;
    // Two entries share the key of vertices 1 and 4: face 0 with its edge 1, and face 1 with its
    // edge 3. A lookup takes the asking face and returns the other one's entry, with the vertices
    // in either order, or null for an unknown edge.
    edges.add(DWORDS2{1, 4}, bi_DWORD{0, 1});
    edges.add(DWORDS2{1, 4}, bi_DWORD{1, 3});
    ASSERT_NE(getadj(edges, 0, 4, 1), nullptr);
    EXPECT_EQ(getadj(edges, 0, 4, 1)->a, 1u);
    EXPECT_EQ(getadj(edges, 1, 1, 4)->b, 1u);
    EXPECT_EQ(getadj(edges, 0, 1, 5), nullptr);

    PolyMesh m;
    ptextest::BuildRow(m, 1, 0);
    m.Faces[0].Neib[0] = 10, m.Faces[0].Neib[1] = 11, m.Faces[0].Neib[2] = 12, m.Faces[0].Neib[3] = 13;
    // Neighbour slots 3, 1, 2, 0 map to edges 1, 2, 3, 0. An unknown neighbour or a face of -1
    // also gives 0, so a caller cannot tell that result from a real match on edge 0.
    const int adj[][2] = {{13, 1}, {11, 2}, {12, 3}, {10, 0}, {99, 0}};
    for (const auto& c : adj) EXPECT_EQ(GetAdj(&m, 0, c[0]), c[1]) << c[0];
    EXPECT_EQ(GetAdj(&m, -1, 13), 0);
}
