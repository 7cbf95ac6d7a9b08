// The STL and PLY codecs: welding, binary and text forms, byte layouts, byte order.
#include "MeshTestFiles.h"

#include "framework/meshes/cMeshIO.h"
#include "framework/meshes/cMeshStl.h"

#include <array>
#include <cstring>
#include <vector>
#include <gtest/gtest.h>

using comms::cMeshConatainer;
using comms::cMeshIO;
using comms::cVec3;
using meshtest::LogMark;
using meshtest::TempDir;
using Rec = comms::cVec<int, 3>;

namespace {

// Hand-built STL and PLY bytes go through the mesh reader and writer, and the tests check the
// resulting container or the exact bytes written. Load puts the bytes in a scratch file and reads
// them back as a mesh, which the caller deletes; refused input gives null. BinaryStl lays out an
// 80-byte header, a 4-byte facet count and 50 bytes per facet: 12 for the normal, 36 for three
// corners and 2 zero bytes. Numbers are copied in the host's byte order, so the fixtures count on
// a little-endian machine.
std::string BinaryStl(const std::string& header, const std::vector<std::array<cVec3, 3>>& facets) {
    std::string s = header;
    s.resize(80, ' ');
    const unsigned int n = static_cast<unsigned int>(facets.size());
    s.append(reinterpret_cast<const char*>(&n), 4);
    for (const auto& f : facets) {
        const float normal[3] = {0, 0, 1};
        s.append(reinterpret_cast<const char*>(normal), 12);
        for (const cVec3& p : f) s.append(reinterpret_cast<const char*>(&p.x), 12);
        s.append(2, '\0');
    }
    return s;
}

cMeshConatainer* Load(const TempDir& dir, const std::string& name, const std::string& bytes) {
    meshtest::Write(dir.File(name), bytes);
    return cMeshIO::LoadMesh(dir.File(name).c_str());
}

} // namespace

// Two facets bring six corners but share the edge from (1, 0, 0) to (0, 1, 0), so four positions
// remain.
TEST(MeshStl, BinaryFacetsWeldWithinTolerance) {
    TempDir dir;
    cMeshConatainer* m = Load(dir, "e.stl", BinaryStl("x", {{cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0)},
                                                          {cVec3(1, 0, 0), cVec3(1, 1, 0), cVec3(0, 1, 0)}}));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Positions.Count(), 4);
    EXPECT_EQ(m->GetPolyCount(), 2);
    EXPECT_EQ(m->Objects.Count(), 1);
    EXPECT_STREQ(m->Materials[0].Name.ToCharPtr(), "default");
    delete m;
    // The gap moves one corner off the origin on either side of half a 0.01 step. At 0.004 it
    // merges with (0, 0, 0) and four positions stay; at 0.006 it stands alone as a fifth.
    for (float gap : {0.004f, 0.006f}) {
        cMeshConatainer* w = Load(dir, "w.stl", BinaryStl("x", {{cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0)},
                                                              {cVec3(gap, 0, 0), cVec3(1, 1, 0), cVec3(0, 1, 0)}}));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Positions.Count(), gap < 0.005f ? 4 : 5) << gap;
        delete w;
    }
}

// A text STL also begins with "solid", so that word can't decide the form. The length does here:
// one facet makes 84 + 50 = 134 bytes, just what the stored count calls for.
TEST(MeshStl, BinaryWithSolidHeaderAndExactSizeIsBinary) {
    TempDir dir;
    cMeshConatainer* m =
        Load(dir, "s.stl", BinaryStl("solid made by another modeller", {{cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0)}}));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetPolyCount(), 1);
    EXPECT_EQ(m->Positions.Count(), 3);
    delete m;
    // With no facets the file is only its 84 leading bytes. It still loads, with the one material
    // but no object.
    cMeshConatainer* none = Load(dir, "z.stl", BinaryStl("", {}));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->Positions.Count(), 0);
    EXPECT_EQ(none->Objects.Count(), 0);
    EXPECT_EQ(none->Materials.Count(), 1);
    delete none;
}

TEST(MeshStl, AsciiSolidsBecomeObjects) {
    TempDir dir;
    // The CRLF line ends and the trailing "# c" are part of the test: neither may upset the
    // reading of a vertex line.
    const std::string facet =
        "facet normal 0 0 1\r\nouter loop\r\nvertex 0 0 0 # c\r\nvertex 1 0 0\r\nvertex 0 1 0\r\nendloop\r\nendfacet\r\n";
    cMeshConatainer* m = Load(dir, "a.stl", "solid a\r\n" + facet + "endsolid a\r\nsolid b\r\n" + facet +
                                                "endsolid b\r\nsolid a\r\n" + facet + "endsolid a\r\n");
    ASSERT_NE(m, nullptr);
    // Three solids give two objects, because the second "solid a" goes back to the first object of
    // that name.
    ASSERT_EQ(m->Objects.Count(), 2);
    EXPECT_STREQ(m->Objects[1].Name.ToCharPtr(), "b");
    // Each triangle takes four records in Raw, a head and three corners, so the heads sit at 0, 4
    // and 8. The third number of a head is the object index.
    EXPECT_EQ(m->Raw[0][2], 0);
    EXPECT_EQ(m->Raw[4][2], 1);
    EXPECT_EQ(m->Raw[8][2], 0);
    delete m;
    LogMark mark;
    // A vertex with two coordinates refuses the whole file, and the null result leaves nothing to
    // delete.
    EXPECT_EQ(Load(dir, "b.stl", "solid a\nvertex 1 2\n"), nullptr);
    EXPECT_EQ(mark.Lines("cMeshStl::DecodeStl(): Too few position coordinates: \"vertex 1 2\"."), 1);
}

TEST(MeshStl, WritesTrianglesAndLeavesTheMesh) {
    TempDir dir;
    cMeshConatainer m;
    m.Positions.Add(cVec3(0, 0, 0));
    m.Positions.Add(cVec3(1, 0, 0));
    m.Positions.Add(cVec3(1, 1, 0));
    m.Positions.Add(cVec3(0, 1, 0));
    // A polygon is a head record (corner count, material, object) followed by one record per
    // corner, whose first number is the position index; -1 marks the attributes this mesh lacks.
    m.Raw.Add(Rec(4, 0, 0));
    for (int i = 0; i < 4; ++i) m.Raw.Add(Rec(i, -1, -1));
    ASSERT_TRUE(cMeshIO::SaveMesh(m, dir.File("q.stl").c_str()));
    EXPECT_EQ(m.Raw.Count(), 5);  // still the quad
    const std::string bytes = meshtest::Read(dir.File("q.stl"));
    // STL holds only triangles, so the quad is written as two facets: 84 + 2 * 50 = 184 bytes.
    ASSERT_EQ(bytes.size(), 84u + 2 * 50);
    EXPECT_EQ(bytes.rfind("Exported from Morvane\n", 0), 0u);
    unsigned int count;
    std::memcpy(&count, bytes.data() + 80, 4);
    EXPECT_EQ(count, 2u);
    // The mesh has no normals, so the one stored at byte 84 has to come from the corners, whose
    // counter-clockwise order in the XY plane gives +Z.
    float normal[3];
    std::memcpy(normal, bytes.data() + 84, 12);
    EXPECT_EQ(cVec3(normal[0], normal[1], normal[2]), cVec3::AxisZ);

    // A mesh without polygons is still saved successfully, but as an empty text solid, not as a
    // binary file with count 0.
    cMeshConatainer empty;
    ASSERT_TRUE(cMeshIO::SaveMesh(empty, dir.File("e.stl").c_str()));
    EXPECT_EQ(meshtest::Read(dir.File("e.stl")), "solid object\r\nendsolid object\r\n");
}

TEST(MeshPly, WritesCountsAndLayout) {
    TempDir dir;
    cMeshConatainer m;
    // The bits of i are the coordinates of a unit cube's corners: i = 5 is binary 101 and gives
    // (1, 0, 1).
    for (int i = 0; i < 8; ++i) m.Positions.Add(cVec3(float(i & 1), float((i >> 1) & 1), float(i >> 2)));
    const int quads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& q : quads) {
        m.Raw.Add(Rec(4, 0, 0));
        for (int c : q) m.Raw.Add(Rec(c, -1, -1));
    }
    ASSERT_TRUE(cMeshIO::SaveMesh(m, dir.File("c.ply").c_str()));
    const std::string bytes = meshtest::Read(dir.File("c.ply"));
    const std::string header =
        "ply\nformat binary_little_endian 1.0\ncomment by Morvane\nelement vertex 8\nproperty float x\n"
        "property float y\nproperty float z\nelement face 6\nproperty list uchar int vertex_indices\nend_header\n";
    ASSERT_EQ(bytes.rfind(header, 0), 0u);
    // Eight positions of 12 bytes make 96. Each quad takes one count byte and four 4-byte indices,
    // 17 bytes, so quads are not split as they are for STL.
    EXPECT_EQ(bytes.size(), header.size() + 96 + 6 * 17);
    cMeshConatainer* back = cMeshIO::LoadMesh(dir.File("c.ply").c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Positions.Count(), 8);
    EXPECT_EQ(back->Positions[7], cVec3(1, 1, 1));
    EXPECT_EQ(back->GetPolyCount(), 6);
    EXPECT_EQ(back->Raw[1], Rec(0, -1, -1));
    delete back;
}

TEST(MeshPly, ByteOrdersAndTextGiveTheSameMesh) {
    TempDir dir;
    // The binary files also carry normals, which the text one lacks. Each vertex is thus 24 bytes
    // wide, and a reader that stepped by 12 would take the first normal for the second position.
    auto binary = [](bool big) {
        std::string s = std::string("ply\r\nformat ") + (big ? "binary_big_endian" : "binary_little_endian") +
                        " 1.0\r\nelement vertex 3\r\nproperty float x\r\nproperty float y\r\nproperty float z\r\n"
                        "property float nx\r\nproperty float ny\r\nproperty float nz\r\nelement face 1\r\n"
                        "property list uchar int vertex_indices\r\nend_header\r\n";
        // Every 4-byte value passes through here, floats as their bit patterns, so one swap serves
        // both coordinates and indices.
        auto put = [&](unsigned int w) {
            if (big) w = __builtin_bswap32(w);
            s.append(reinterpret_cast<const char*>(&w), 4);
        };
        const float v[3][6] = {{0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 1}, {0, 2, 0.5f, 0, 0, 1}};
        for (const auto& r : v)
            for (float f : r) {
                unsigned int w;
                std::memcpy(&w, &f, 4);
                put(w);
            }
        // The list count is a single uchar, so it has no byte order and bypasses put.
        s += '\3';
        for (unsigned int i : {0u, 1u, 2u}) put(i);
        return s;
    };
    // The last line has no line end, so the final index must be accepted at the end of the data.
    const std::string text =
        "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
        "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 2 0.5\n3 0 1 2";
    for (const std::string& bytes : {binary(false), binary(true), text}) {
        cMeshConatainer* m = Load(dir, "b.ply", bytes);
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->Positions.Count(), 3);
        EXPECT_EQ(m->Positions[2], cVec3(0, 2, 0.5f));
        ASSERT_EQ(m->Raw.Count(), 4);
        EXPECT_EQ(m->Raw[3], Rec(2, -1, -1));
        EXPECT_STREQ(m->Objects[0].Name.ToCharPtr(), "plyObject");
        EXPECT_STREQ(m->Materials[0].Name.ToCharPtr(), "plyMaterial");
        delete m;
    }
}

TEST(MeshPly, RefusedHeaders) {
    TempDir dir;
    const std::string file = dir.File("r.ply");
    // In turn: a wrong first word, coordinates of type double, a vertex count far beyond the 12
    // bytes that follow the header, and a header without end_header. The third needs 12 *
    // 2147483647 bytes, which overflows 32 bits, so a size check in int arithmetic could let it
    // through.
    const char* cases[] = {
        "plx\nend_header\n",
        "ply\nformat ascii 1.0\nelement vertex 1\nproperty double x\nproperty double y\nproperty double z\n"
        "end_header\n0 0 0\n",
        "ply\nformat binary_little_endian 1.0\nelement vertex 2147483647\nproperty float x\nproperty float y\n"
        "property float z\nelement face 0\nend_header\n0123456789ab",
        "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\n",
    };
    for (const char* bytes : cases) {
        LogMark mark;
        EXPECT_EQ(Load(dir, "r.ply", bytes), nullptr) << bytes;
        EXPECT_EQ(mark.Lines("cMeshPly::Decode(): "), 1) << mark.Since();
        EXPECT_EQ(mark.Lines("\"" + file + "\"."), 2) << mark.Since();  // the load message and the warning
    }
}

TEST(MeshStl, CleanUpCopyWeldsOnTheGridAndDropsBrokenPolygons) {
    cMeshConatainer source, target;
    const cVec3 p[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1.004f, 1.004f, 0}};
    for (const cVec3& v : p) source.Positions.Add(v);
    // Appends the head record before its corners, so the polygons lie end to end in Raw in the
    // order of the calls below.
    auto poly = [&](std::initializer_list<int> corners) {
        source.Raw.Add(Rec(static_cast<int>(corners.size()), 0, 0));
        for (int c : corners) source.Raw.Add(Rec(c, -1, -1));
    };
    poly({0, 1, 2});
    poly({0, 1, 4, 3});    // corner 4 lies in the 0.01 cell of position 2: welded
    poly({0, 1, 1});       // a triangle with a repeat: dropped
    poly({0, 1, 2, 2});    // a repeat right after its corner: left out
    poly({0, 1, 2, 1});    // a repeat that is not adjacent: dropped
    EXPECT_TRUE(comms::cMeshStl::FindMeshError(source, target));
    // Five source positions become four, since (1.004, 1.004, 0) merges with (1, 1, 0).
    EXPECT_EQ(target.Positions.Count(), 4);
    // The first, second and fourth polygons survive. Their heads are at 0, 4 and 9, so Raw[7] is
    // the third corner of the second one, with index 4 now 2, and Raw[9] shows the fourth shrunk
    // from four corners to three.
    EXPECT_EQ(target.GetPolyCount(), 3);
    EXPECT_EQ(target.Raw[7], Rec(2, -1, -1));
    EXPECT_EQ(target.Raw[9], Rec(3, 0, 0));
}

TEST(MeshPly, AsciiQuadIsWrittenWithCountFour) {
    TempDir dir;
    cMeshConatainer* m = Load(dir, "q.ply",
                              "ply\r\nformat ascii 1.0\r\nelement vertex 4\r\nproperty float x\r\nproperty float y\r\n"
                              "property float z\r\nelement face 1\r\nproperty list uchar int vertex_indices\r\n"
                              "end_header\r\n0 0 0\r\n1 0 0\r\n1 1 0\r\n0 1 0\r\n4 0 1 2 3\r\n");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Raw[0][0], 4);
    ASSERT_TRUE(cMeshIO::SaveMesh(*m, dir.File("w.ply").c_str()));
    const std::string bytes = meshtest::Read(dir.File("w.ply"));
    // The 11 is the length of "end_header\n"; after it come 4 * 12 = 48 bytes of positions and one
    // 17-byte face, whose first byte is the corner count checked below.
    ASSERT_EQ(bytes.size(), bytes.find("end_header\n") + 11 + 48 + 17);
    EXPECT_EQ(bytes[bytes.size() - 17], '\4');
    delete m;
}
