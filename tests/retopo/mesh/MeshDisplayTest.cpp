// Drawing the retopology mesh on the recording device: the fans and their lift, colours, mirrored
// copies, buffer splits, wires and seams, the rebuild triggers, the visibility rules, the guard
// against faces too large for 16-bit indices, the ring-split preview, and checksums of the
// rebuilt buffers of a mixed mesh on one thread and on all.
#include "EditFixtures.h"

#include "framework/render/AppVertexFormats.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cVertex.h"
#include "paint/brush/GeneralPen.h"

#include <gtest/gtest.h>
#include <tbb/task_arena.h>

#include <cmath>
#include <cstdint>
#include <cstring>

using comms::cVec3;
using namespace retopotest;

namespace {

// Must match the face vertices on the device byte for byte, because Vertices copies raw bytes into
// it: five floats and two 32-bit words, 28 bytes.
struct FaceVertex {
    float x, y, z, u, v;
    unsigned colour, normal;
};

// One device for the whole suite: the mesh keeps its shaders and textures for the run.
class MeshDisplay : public ::testing::Test {
protected:
    // The former renderer is read before SetInstance replaces it, so that TearDownTestSuite can
    // put it back for other suites in the same run.
    static void SetUpTestSuite() {
        before = comms::cRender::GetInstance();
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        comms::cVertex::Register();
        comms::RegisterAppVertexFormats();
    }
    // The former renderer goes back in before the delete, so the global instance does not point at
    // a destroyed device.
    static void TearDownTestSuite() {
        comms::cRender::SetInstance(before);
        delete device;
    }
    // The device outlives each test, so its recorded calls are dropped here; otherwise the counts
    // of one test would include the draws of the one before.
    void SetUp() override {
        device->ClearCalls();
        RetopoToolState::CheckerType = 1;
        tool.mesh = nullptr;
    }
    // Symmetry and checker type are static state that outlasts the fixture. A mask left set would
    // change the number of copies drawn in later tests.
    void TearDown() override {
        GeneralPen::SymmetryMask = 0;
        GeneralPen::SymmCenter = comms::cVec3(0, 0, 0);
        RetopoToolState::CheckerType = 1;
    }

    // Suits face buffers only: wire vertices are 16 bytes and would be misread as 28-byte records.
    // A negative VB turns into a huge index, for which at() throws. The copy avoids reading the
    // byte vector through a pointer of another type.
    static std::vector<FaceVertex> Vertices(StaticMesh* mesh) {
        const std::vector<unsigned char>& bytes = device->VertexBuffers.at(size_t(mesh->VB));
        std::vector<FaceVertex> out(bytes.size() / sizeof(FaceVertex));
        std::memcpy(out.data(), bytes.data(), out.size() * sizeof(FaceVertex));
        return out;
    }
    // A mesh without an index buffer gives an empty list; otherwise every two bytes are one index.
    static std::vector<unsigned short> Indices(StaticMesh* mesh) {
        if (mesh->IB16 < 0) return {};
        const std::vector<unsigned char>& bytes = device->IndexBuffers.at(size_t(mesh->IB16));
        std::vector<unsigned short> out(bytes.size() / 2);
        std::memcpy(out.data(), bytes.data(), out.size() * 2);
        return out;
    }
    // The recorded calls carry a constant's number, not its name, so tests translate the name here
    // first. An unknown name gives -1.
    static int ConstantId(const char* name) {
        for (size_t i = 0; i < device->Constants.size(); ++i)
            if (device->Constants[i].Name == name) return int(i);
        return -1;
    }
    // The colours of the lines drawn from memory (position and colour, 16 bytes a vertex).
    static std::vector<unsigned> LineColours() {
        std::vector<unsigned> out;
        for (const auto* c : device->CallsNamed("DrawArraysFromMemory")) {
            // The colour follows three position floats, hence the start at byte 12 and the step of
            // 16. Testing k + 4 keeps the last read inside the data.
            for (size_t k = 12; k + 4 <= c->Vertices.size(); k += 16) {
                unsigned w;
                std::memcpy(&w, &c->Vertices[k], 4);
                out.push_back(w);
            }
        }
        return out;
    }

    // FNV-1a over the sizes and the device bytes of every display buffer, in order.
    static uint64_t Checksum(const ClusteredMesh& m) {
        uint64_t h = 1469598103934665603ull;
        const auto mix = [&](const unsigned char* p, size_t n) {
            for (size_t k = 0; k < n; ++k) h = (h ^ p[k]) * 1099511628211ull;
        };
        // Every integer is widened to eight bytes first, so the sum does not depend on the width
        // of the member it came from. The bytes go in as they lie in memory, which ties the stored
        // sums to the machine's byte order.
        const auto mixInt = [&](long long v) { mix(reinterpret_cast<const unsigned char*>(&v), sizeof v); };
        mixInt(m.DisplayMeshes.NValues);
        for (int i = 0; i < m.DisplayMeshes.NValues; ++i) {
            StaticMesh* mesh = m.DisplayMeshes[i];
            // With the counts mixed in, the same vertices divided differently among the buffers
            // give another sum, even if the bytes in a row are equal.
            mixInt(mesh->getNVert()), mixInt(mesh->getNInd()), mixInt(mesh->getNPri()), mixInt(mesh->getMaxVert());
            mixInt(mesh->Topology), mixInt(mesh->VertexFormat);
            // A negative handle means that there is no buffer; it adds nothing to the sum, and
            // at() would throw on it.
            if (mesh->VB >= 0) {
                const std::vector<unsigned char>& v = device->VertexBuffers.at(size_t(mesh->VB));
                mixInt(static_cast<long long>(v.size()));
                mix(v.data(), v.size());
            }
            if (mesh->IB16 >= 0) {
                const std::vector<unsigned char>& v = device->IndexBuffers.at(size_t(mesh->IB16));
                mixInt(static_cast<long long>(v.size()));
                mix(v.data(), v.size());
            }
        }
        return h;
    }

    // Static because the suite's set-up and the helpers are static and run without a fixture
    // object.
    static inline comms::cRender::Stub* before = nullptr;
    static inline comms::cRecordingDevice* device = nullptr;
    ToolScope tool;
};

// One square face of side 2 in z = 0 with UVs, facing +z.
void Square(ClusteredMesh& m) {
    // The corners run counter-clockwise seen from +z, which makes the computed normal point that
    // way.
    AddVert(m, 0, 0, 0);
    AddVert(m, 2, 0, 0);
    AddVert(m, 2, 2, 0);
    AddVert(m, 0, 2, 0);
    AddFace(m, {0, 1, 2, 3});
    m.CreateTopoLists();
    m.CalcFacesNormals();
    SharedUVs(m);
}

// A bumpy n x n quad grid with UVs, then faces that take every branch of the rebuild: a
// triangle, a pentagon, a face of another layer, an island, a hidden face, a face of another UV
// set sharing UV vertices, a face without UVs, a seam and an inconsistently turned neighbour.
void Mixed(ClusteredMesh& m, int n) {
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x) {
            // The bumps stay within 0.3 of the plane but leave many quads non-planar, so the sums
            // also depend on how each one is cut into triangles.
            const float z = 0.3f * std::sin(0.7f * float(x)) * std::cos(0.45f * float(y));
            m.GetNewVert(comms::cVec3(float(x), float(y), z),
                         comms::cVec3(0.1f * std::cos(float(x)), 0.1f * std::sin(float(y)), 1).ToNormal());
        }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // A row holds n + 1 vertices. With n 6, the quad at x 2, y 1 starts at 9 and has the
            // corners 9, 10, 17 and 16.
            const unsigned a = unsigned(y * (n + 1) + x);
            // With n 6, layer 1 gets the corner quad at 0, 0 and the four quads on the diagonal x
            // + y = 7; the others stay in layer 0.
            AddFace(m, {a, a + 1, a + unsigned(n) + 2, a + unsigned(n) + 1}, (x + y) % 7 == 0 ? 1 : 0);
        }
    // Three units beyond the grid's last column, so the extra faces stand apart and share no
    // vertex with it.
    const float far = float(n) + 3;
    const unsigned t0 = AddVert(m, far, 0, 0), t1 = AddVert(m, far + 1, 0, 0.2f), t2 = AddVert(m, far, 1, 0.1f);
    AddFace(m, {t0, t1, t2});
    unsigned p[5];
    // A step of 1.2566 radians is a fifth of a turn, which spaces the five corners evenly on a
    // circle of radius 1. Their heights rise from 0 to 0.2, so the pentagon is not flat.
    for (int k = 0; k < 5; ++k)
        p[k] = AddVert(m, far + 3 + std::cos(1.2566f * float(k)), 3 + std::sin(1.2566f * float(k)), 0.05f * float(k));
    AddFace(m, {p[0], p[1], p[2], p[3], p[4]});
    AddFace(m, {t1, t0, p[0]});  // the other side of the edge t0-t1
    // The edge t0-t1 now has three faces, so the rebuild also meets an edge that more than two
    // faces share.
    AddFace(m, {t0, t1, p[1]});  // turned like the triangle: the edge is run twice one way
    m.CreateTopoLists();
    m.CalcFacesNormals();
    // Runs before the face of UV set 1 exists; that face is given its own ring by hand just below.
    SharedUVs(m);
    const unsigned other = AddFace(m, {0, 1, unsigned(n) + 2}, 0, 1);  // UV set 1, shares UV vertices 0 and 1
    AddUVRing(m, other, {0, 1, unsigned(n) + 2});
    // The lists and normals built above do not know the face just added, so both are made again.
    m.CreateTopoLists();
    m.CalcFacesNormals();
    // The grid's quads fill the slots 0 to n * n - 1, so the triangle, added next, is face n * n:
    // 36 for n 6.
    m.FaceUVVerts.del(unsigned(n * n), -1);  // the triangle draws without UVs
    // Every fifth quad gets an island number of its own or none. For n 6, faces 0, 15 and 30 get
    // -1, while 5, 10, 20, 25 and 35 get their own index.
    for (int f = 0; f < n * n; f += 5) m.Faces[f].Cluster = f % 3 == 0 ? -1 : f;
    m.Faces[3].Visible = 0;
    // The two seams differ in kind: 1-2 lies on the grid's outer border with one face, while the
    // second one runs between the first quads of rows 0 and 1.
    m.SeamEdges.add(EdgeKey(1, 2), 0);
    m.SeamEdges.add(EdgeKey(unsigned(n) + 1, unsigned(n) + 2), 0);
    m.CurGroup = 0;
}

// One row of the checksum test: the drawing modes, the grid size passed to Mixed and the sum
// expected for every buffer together.
struct Case {
    bool retopo, wires, mirror;
    int checker, n;
    uint64_t sum;
};

} // namespace

TEST_F(MeshDisplay, ARetopologyQuadIsAFanAroundALiftedCentreAndAUVQuadTwoTriangles) {
    for (bool retopo : {true, false}) {
        ClusteredMesh m;
        m.RetopoMode = retopo;
        tool.mesh = &m;
        // Set in both modes, so that the zero height found for the UV quad shows that the
        // extrusion is not applied there.
        tool.RetopoExtrusion = 0.5f;
        Square(m);
        m.DrawMesh();
        ASSERT_GE(m.DisplayMeshes.NValues, 1);
        const std::vector<FaceVertex> v = Vertices(m.DisplayMeshes[0]);
        const std::vector<unsigned short> i = Indices(m.DisplayMeshes[0]);
        if (retopo) {
            // The fan has a centre and four corners, and four triangles with three indices each.
            // An assertion is used because the lines below index into the list.
            ASSERT_EQ(v.size(), 5u);
            EXPECT_EQ(i.size(), 12u);
            EXPECT_FLOAT_EQ(v[0].x, 1);
            // The shortest edge is 2, so the centre lies at 0.1 * 2 + 0.5 = 0.7 while the corners
            // lie at 0.5.
            EXPECT_FLOAT_EQ(v[0].z, 0.1f * 2 + 0.5f) << "lifted by a tenth of the shortest edge plus the extrusion";
            EXPECT_FLOAT_EQ(v[1].z, 0.5f) << "corners ride on the extrusion";
            // The corners' u values are 0, 2, 2 and 0, whose mean is 1.
            EXPECT_FLOAT_EQ(v[0].u, 1) << "the centre takes the mean UV";
        } else {
            ASSERT_EQ(v.size(), 4u);
            // Two triangles share the four corners without a centre vertex, hence six indices.
            EXPECT_EQ(i.size(), 6u);
            EXPECT_FLOAT_EQ(v[2].z, 0);
            EXPECT_FLOAT_EQ(v[2].x, 2);
        }
        tool.RetopoExtrusion = 0;
    }
}

TEST_F(MeshDisplay, FaceColoursComeFromTheIslandPaletteWithTheirAlphaByLayer) {
    // The palette has to hold its entries before number 5 can be overwritten.
    RetopoToolState::CheckPalColors(256);
    RetopoToolState::PalColors[5] = 0xFF112233u;
    struct Case {
        int cluster, group, checker;
        // The colour as it lies in the buffer: red and blue are swapped against the palette and
        // the alpha is replaced, so 0xFF112233 is written as 0xA0332211. Layer 0 gets alpha A0 and
        // layer 1 gets 40. No island gives grey, 261 wraps round 256 entries to 5, and checker
        // type 3 gives white.
        unsigned written;
    } cases[] = {{-1, 0, 1, 0xA0808080u}, {-1, 1, 1, 0x40808080u}, {5, 0, 1, 0xA0332211u}, {5 + 256, 0, 1, 0xA0332211u}, {5, 0, 3, 0xA0FFFFFFu}};
    for (const Case& c : cases) {
        ClusteredMesh m;
        m.RetopoMode = true;
        AddLayer(m, "a");
        AddLayer(m, "b");
        Square(m);
        m.Faces[0].Cluster = c.cluster;
        m.Faces[0].Group = c.group;
        RetopoToolState::CheckerType = c.checker;
        m.DrawMesh();
        const std::vector<FaceVertex> v = Vertices(m.DisplayMeshes[0]);
        ASSERT_FALSE(v.empty());
        // Vertex 0 is the fan's centre, so a corner is read here.
        EXPECT_EQ(v[1].colour, c.written) << std::hex << "cluster " << c.cluster << " group " << c.group;
    }
}

TEST_F(MeshDisplay, EverySymmetryCopyDrawsTheBuffersAndMirroredOnesAtHalfOpacity) {
    ClusteredMesh m;
    m.RetopoMode = true;
    Square(m);
    m.DrawMesh();
    // The first frame's calls are dropped so that only the symmetric frame is counted.
    device->ClearCalls();
    GeneralPen::SymmetryMask = 7;
    m.DrawMesh();
    // The mask 7 has three bits set, and every subset of them is one copy: 2 * 2 * 2 = 8, the
    // original included. Without wires there is a single buffer, so each copy is one call.
    EXPECT_EQ(device->CountCalls("DrawIndexed"), 8);
    const int opc = ConstantId("Opc");
    int half = 0, full = 0;
    for (const auto* c : device->CallsNamed("SetShaderConst")) {
        if (int(c->Args[0]) != opc) continue;
        (c->Args[1] == 0.5 ? half : full) += 1;
    }
    EXPECT_EQ(half, 7);
    EXPECT_EQ(full, 1);
}

TEST_F(MeshDisplay, AFaceWhollyOnTheMirroredSideIsLeftToTheMirroredCopy) {
    ClusteredMesh m;
    m.RetopoMode = true;
    Square(m);
    // Shifting the square leaves its normal and edge lengths as Square computed them; only its
    // side of the plane x = 0 changes.
    for (int v = 0; v < 4; ++v) m.Verts[v].x -= 3;  // x from -3 to -1
    GeneralPen::SymmetryMask = 1;
    m.DrawMesh();
    ASSERT_EQ(m.DisplayMeshes.NValues, 1);
    // The buffer itself is still made, but it is empty: the face is dropped while the vertices are
    // gathered.
    EXPECT_EQ(m.DisplayMeshes[0]->getNVert(), 0);
}

TEST_F(MeshDisplay, SeventyThousandVerticesTakeTwoBuffersAndAHugeFaceIsSkipped) {
    ClusteredMesh m;
    Square(m);
    // Square has made the first face, so the loop brings the total to 17500, and at four vertices
    // each that is 70000, more than 16-bit indices can reach.
    for (int f = 1; f < 17500; ++f) AddFace(m, {0, 1, 2, 3});
    m.DrawMesh();
    EXPECT_EQ(m.DisplayMeshes.NValues, 2);
    int vertices = 0;
    for (int i = 0; i < m.DisplayMeshes.NValues; ++i) {
        vertices += m.DisplayMeshes[i]->getNVert();
        EXPECT_LE(m.DisplayMeshes[i]->getNVert(), 65535);
    }
    // The total shows that the split neither loses a face nor writes one into both buffers.
    EXPECT_EQ(vertices, 70000);

    ClusteredMesh huge;
    Square(huge);
    DynArray<unsigned int, 15> ring;
    // The ring runs round the same four vertices, so the mesh stays tiny while this one face has
    // 66000 corners. Starting a new buffer can't help, as the face alone exceeds the index range.
    for (int k = 0; k < 66000; ++k) ring.Add(unsigned(k % 4));
    huge.FromDA(huge.GetNewFace(0, 0), ring);
    huge.DrawMesh();
    int drawn = 0;
    for (int i = 0; i < huge.DisplayMeshes.NValues; ++i) drawn += huge.DisplayMeshes[i]->getNVert();
    EXPECT_EQ(drawn, 4) << "only the square; the huge face is left out instead of wrapping its indices";
}

TEST_F(MeshDisplay, WiresHoldEachEdgeOnceAndSeamsShowTwice) {
    ClusteredMesh m;
    m.DrawWires = m.RetopoMode = true;
    TwoQuads(m);
    m.SeamEdges.add(EdgeKey(1, 4), 1u);
    m.DrawMesh();
    // The face buffer comes first and the wires after it; the index 1 below relies on this.
    ASSERT_EQ(m.DisplayMeshes.NValues, 2);
    StaticMesh* wires = m.DisplayMeshes[1];
    EXPECT_EQ(wires->Topology, comms::cTopology::LineList);
    // Two quads have eight sides; the common one counts once, which leaves seven lines with two
    // vertices each.
    EXPECT_EQ(wires->getNVert(), 2 * 7) << "seven edges, the shared one once";
    const std::vector<unsigned char>& bytes = device->VertexBuffers.at(size_t(wires->VB));
    int green = 0;
    for (size_t k = 12; k + 4 <= bytes.size(); k += 16) {
        unsigned w;
        std::memcpy(&w, &bytes[k], 4);
        green += w == 0xFF00FF00u ? 1 : 0;
    }
    // The seam 1-4 is the only green edge, and it colours both of its ends.
    EXPECT_EQ(green, 2);
    const std::vector<unsigned> lines = LineColours();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), 0xFF00FF00u), 2) << "and once more as a seam line";
}

TEST_F(MeshDisplay, AnEmptyMeshDrawsNothingAndAFrameWithoutEditsRebuildsNothing) {
    ClusteredMesh empty;
    // The selected vertex does not exist. An empty call list shows that the draw ended before it
    // looked at the selection.
    empty.SelVerts.Add(0);
    empty.DrawMesh();
    EXPECT_TRUE(device->Calls.empty());

    ClusteredMesh m;
    Square(m);
    m.Modified = true;
    m.DrawMesh();
    // Taken after the first draw, so a rebuild in the second one would show as a changed stamp,
    // another buffer or an upload.
    const int stamp = m.UVMeshStamp;
    EXPECT_FALSE(m.Modified);
    StaticMesh* buffer = m.DisplayMeshes[0];
    device->ClearCalls();
    m.DrawMesh();
    EXPECT_EQ(m.DisplayMeshes[0], buffer);
    EXPECT_EQ(m.UVMeshStamp, stamp);
    EXPECT_EQ(device->CountCalls("AddVertexBuffer"), 0);
}

TEST_F(MeshDisplay, SwitchingTheUVSetEmptiesTheSelectionsAtTheNextDraw) {
    ClusteredMesh m;
    Square(m);
    // This draw lets the mesh take note of its current UV set; the selections are made only
    // afterwards.
    m.DrawMesh();
    m.SelVerts.Add(0);
    m.SelEdges.Add(EdgeKey(0, 1));
    m.SelFaces.Add(0);
    m.DrawMesh();
    // A draw with the same set keeps all three entries, which proves that the loss further down
    // comes from the switch.
    EXPECT_EQ(m.SelVerts.NValues + m.SelEdges.NValues + m.SelFaces.NValues, 3);
    m.CurUVSet = 1;
    m.DrawMesh();
    EXPECT_EQ(m.SelVerts.NValues + m.SelEdges.NValues + m.SelFaces.NValues, 0);
}

// Needs no device, since UpdatePosVisibility is called directly and nothing is drawn.
TEST(MeshVisibility, VerticesOfOtherLayersDropOutOfTheSelectionAndLoneOnesStay) {
    ClusteredMesh m;
    m.RetopoMode = true;
    Grid(m, 1);
    AddVert(m, 5, 5, 0);                       // 4: another layer's face only
    AddVert(m, 6, 6, 0);                       // 5: lone
    AddVert(m, 7, 7, 0);                       // 6
    AddFace(m, {4, 6, 1}, 1);
    // Vertex 5 belongs to no face, so no layer can make it visible; its entry in LoneVerts is what
    // keeps it.
    m.LoneVerts.Add(5);
    for (unsigned v : {0u, 4u, 5u}) {
        m.SelVerts.Add(v);
        // Each weight equals its vertex number, so a weight that ended up beside the wrong vertex
        // is recognised. Dropping 4 from the middle has to move 5.0 to place 1.
        m.SelVertWeights.Add(float(v));
    }
    m.SelFaces.Add(0);
    m.SelFaces.Add(1);
    m.Faces[1].Visible = 0;
    m.UpdatePosVisibility();
    ASSERT_EQ(m.SelVerts.NValues, 2);
    EXPECT_EQ(m.SelVerts[0], 0u);
    EXPECT_EQ(m.SelVerts[1], 5u);
    EXPECT_EQ(m.SelVertWeights[1], 5.0f) << "weights follow their vertices";
    ASSERT_EQ(m.SelFaces.NValues, 1);
    EXPECT_TRUE(m.VisibleVerts.get(5));
    // Vertex 6 was not selected, so this checks the visibility set itself and not only the trimmed
    // selection.
    EXPECT_FALSE(m.VisibleVerts.get(6));
}

TEST_F(MeshDisplay, TheSplitPreviewIsTheSameFromEitherEndAndNothingOffTheSelection) {
    ClusteredMesh m;
    Grid(m, 3);
    // Selects the edges 4-8, 5-9, 6-10 and 7-11, the rungs across the middle row of three quads.
    for (unsigned x = 0; x <= 3; ++x) m.SelEdges.Add(EdgeKey(4 + x, 8 + x));
    const auto preview = [&](unsigned a, unsigned b, float t) {
        device->ClearCalls();
        m.DrawSplittedSelEdges(a, b, t);
        std::vector<std::vector<unsigned char>> out;
        for (const auto* c : device->CallsNamed("DrawArraysFromMemory")) out.push_back(c->Vertices);
        return out;
    };
    const auto forward = preview(5, 9, 0.25f);
    ASSERT_EQ(forward.size(), 1u);
    EXPECT_EQ(forward[0].size(), 16u * 2 * 3) << "three lines across the three quads";
    // The fraction is measured from the first vertex given, so 0.75 from 9 is the same point as
    // 0.25 from 5. Both fractions are exact in binary, which allows the comparison byte by byte.
    EXPECT_EQ(preview(9, 5, 0.75f), forward);
    // The edge 0-1 is not among the selected ones, so there is nothing to preview.
    EXPECT_TRUE(preview(0, 1, 0.5f).empty());
}

// The rebuilt buffers of a mixed mesh, byte for byte: checksums kept from a build known to draw
// correctly, and the same bytes whether the rebuild runs on one thread or on all of them.
TEST_F(MeshDisplay, RebuiltBuffersMatchTheirChecksumsOnOneThreadAndAll) {
    // The palette is random where it is made: fixed here so that the sums are.
    RetopoToolState::PalColors.Clear();
    // The product wraps at 32 bits and the shift leaves 24, so the alpha of FF stays untouched.
    // Entry 0 is 0xFF000000 and entry 1 is 0xFF9E3779.
    for (unsigned k = 0; k < 256; ++k) RetopoToolState::PalColors.Add(0xFF000000u | (k * 2654435761u >> 8));
    const Case cases[] = {
        {true, true, false, 1, 6, 0xcb7bed4f017ee63eull},
        {true, true, true, 1, 6, 0x571982d8cb535546ull},
        {false, true, false, 1, 6, 0xa74a336d3b0fc32dull},
        {true, false, true, 3, 6, 0x5299b45184aa1940ull},
        {false, false, false, 3, 6, 0x8be09f04043b09cfull},
        {true, true, true, 1, 120, 0xb2e2489b384501aeull},
        {false, true, false, 1, 130, 0xb66a3b49f9025defull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "retopo " << c.retopo << " wires " << c.wires << " mirror " << c.mirror
                                        << " checker " << c.checker << " n " << c.n);
        ClusteredMesh m;
        Mixed(m, c.n);
        m.RetopoMode = c.retopo;
        m.DrawWires = c.wires;
        tool.mesh = &m;
        tool.RetopoExtrusion = 0.25f;
        RetopoToolState::CheckerType = c.checker;
        GeneralPen::SymmetryMask = c.mirror ? 1 : 0;
        // The plane x = 2.4 passes through the quads between columns 2 and 3, so the mirrored rows
        // contain faces cut by it as well as faces wholly on either side.
        GeneralPen::SymmCenter = comms::cVec3(2.4f, 0, 0);
        uint64_t sums[2] = {0, 0};
        for (int threads : {1, 0}) {
            // Without this the second draw would keep the buffers of the first, and the two sums
            // would agree without a second rebuild.
            m.Modified = true;
            if (threads == 1) {
                // An arena of one slot leaves the parallel loops inside DrawMesh only the calling
                // thread.
                tbb::task_arena(1).execute([&] { m.DrawMesh(); });
            } else {
                m.DrawMesh();
            }
            sums[threads == 1 ? 0 : 1] = Checksum(m);
        }
        // The two checks part the causes: this one fails when the result depends on the threads,
        // the next one when the bytes differ from the stored ones.
        EXPECT_EQ(sums[0], sums[1]);
        EXPECT_EQ(sums[0], c.sum);
        if (c.n > 100) {
            // Both large grids exceed one buffer: 14400 fans of five vertices make 72000, and
            // 16900 quads of four make 67600. Leaving out hidden and mirrored faces does not bring
            // them under 65535.
            EXPECT_GE(m.DisplayMeshes.NValues, c.wires ? 3 : 2);
        }
    }
}
