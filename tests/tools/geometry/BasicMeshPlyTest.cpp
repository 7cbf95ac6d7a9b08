// ASCII PLY files of the triangle mesh: the exact written form, reading it back, and refusal of
// truncated or damaged files.
#include "tests/support/TempFolder.h"
#include "tests/tools/geometry/MeshFixtures.h"
#include "tools/geometry/BasicMesh.h"

#include "framework/platform/cLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace meshtest;

// Binary mode keeps the line ends as they are, which the exact comparison with the written form
// needs.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held before. The stream closes on return, so a reader opened afterwards
// sees the whole text.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Gives an empty string while there is no log or no text in it, so callers can take its size as a
// starting mark at any time.
std::string LogText() {
    const comms::cStr* log = comms::cLog::GetLog();
    return log != nullptr && log->m_Str != nullptr ? std::string(log->m_Str) : std::string();
}

// Promises three vertices and one face, so a test completes it with three coordinate lines and one
// face line.
const char* const kHeader =
    "ply\nformat ascii 1.0\nelement vertex 3\nproperty float32 x\nproperty float32 y\nproperty float32 z\n"
    "element face 1\nproperty list uint8 int32 vertex_indices\nend_header\n";

// Vertex 1 is removed and no triangle uses it. The remaining ids 0, 2, 3, 4 are written as 0, 1,
// 2, 3, which turns triangle (0, 2, 4) into 0 1 3 and (4, 2, 3) into 3 1 2.
TEST(BasicMeshPly, AMeshWithIdGapsIsWrittenDenseAndReadsBackTheSame) {
    TempFolder dir;
    BasicMesh m;
    // The negation is done on an int, so vertex 0 gets a plain 0 and is written without a minus
    // sign.
    for (int i = 0; i < 5; ++i) Add(m, i, i * 0.5, -i);
    m.AddTriangle(0, 2, 4, 0);
    m.AddTriangle(4, 2, 3, 0);
    m.RemoveVertex(1);
    const std::string path = dir / "gaps.ply";
    m.WriteToPly(path.c_str());
    const std::string expected =
        "ply\nformat ascii 1.0\nelement vertex 4\nproperty float32 x\nproperty float32 y\nproperty float32 z\n"
        "element face 2\nproperty list uint8 int32 vertex_indices\nend_header\n"
        "0.000000 0.000000 0.000000\n2.000000 1.000000 -2.000000\n3.000000 1.500000 -3.000000\n"
        "4.000000 2.000000 -4.000000\n3 0 1 3\n3 3 1 2\n";
    EXPECT_EQ(ReadText(path), expected);
    BasicMesh back;
    ASSERT_TRUE(back.ReadFromPly(path.c_str()));
    EXPECT_EQ(Count(back), 4);
    ASSERT_EQ(TriCount(back), 2);
    const BasicTriangle& t = *back.Tris[1];
    EXPECT_EQ(t.V0, 3u);
    EXPECT_EQ(t.V1, 1u);
    EXPECT_EQ(t.V2, 2u);
    // Id 3 in the file's numbering is the former vertex 4, at (4, 2, -4).
    EXPECT_EQ(back.Vertex(3)->Pos.Z, -4);
    EXPECT_EQ(back.Vertex(3)->Tag, 0xFFFFFFFFu);
}

// The last cut drops only the final newline and is refused too: a number at the very end of a file
// may itself have been cut, as 12 to 1.
TEST(BasicMeshPly, AFileTruncatedAtAnyByteIsRefusedAndLeavesTheMeshEmpty) {
    TempFolder dir;
    BasicMesh cube;
    Cube(cube);
    const std::string whole = dir / "cube.ply";
    cube.WriteToPly(whole.c_str());
    const std::string text = ReadText(whole);
    ASSERT_GT(text.size(), 100u);
    const std::string cut = dir / "cut.ply";
    BasicMesh m;
    for (std::size_t n = 0; n < text.size(); ++n) {
        WriteText(cut, text.substr(0, n));
        // The same mesh is used for all cuts, so this vertex makes the empty result below a proof
        // that the read cleared it.
        Add(m, 1, 2, 3);  // whatever the mesh held goes
        // The same file name is logged for each cut, so the search starts where the log ended
        // before this read.
        const std::size_t logBefore = LogText().size();
        EXPECT_FALSE(m.ReadFromPly(cut.c_str())) << n;
        EXPECT_EQ(Count(m), 0) << n;
        EXPECT_EQ(TriCount(m), 0) << n;
        EXPECT_NE(LogText().find(cut, logBefore), std::string::npos) << "the warning names the file";
    }
    // The whole file is read into the mesh that took all the refusals, which shows that they left
    // nothing behind.
    ASSERT_TRUE(m.ReadFromPly(whole.c_str()));
    EXPECT_EQ(Count(m), 8);
    EXPECT_EQ(TriCount(m), 12);
}

TEST(BasicMeshPly, DamagedCountsNumbersAndIndicesAreRefused) {
    TempFolder dir;
    const std::string verts = "0 0 0\n1 0 0\n0 1 0\n";
    const std::string header = kHeader;
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text departs from a good file in one respect. Valid indices are 0 to 2, so 3 is the
    // first one outside. The word inf is a number to the C library's parser and needs a check of
    // its own. 99999999999 is above 2147483647, the largest 32-bit int, and could wrap to a
    // plausible count.
    const Case cases[] = {
        {"index equal to the vertex count", header + verts + "3 0 1 3\n"},
        {"negative index", header + verts + "3 0 -1 2\n"},
        {"four corners", header + verts + "4 0 1 2\n"},
        {"a word for a number", header + "0 0 0\n1 x 0\n0 1 0\n3 0 1 2\n"},
        {"an infinite coordinate", header + "0 0 0\n1 inf 0\n0 1 0\n3 0 1 2\n"},
        {"more faces than the file holds", "ply format ascii 1.0 element vertex 3 property float32 x property float32 y "
                                           "property float32 z element face 999999999 property list uint8 int32 "
                                           "vertex_indices end_header\n" + verts + "3 0 1 2\n"},
        {"a negative vertex count", "ply format ascii 1.0 element vertex -3 property float32 x property float32 y "
                                    "property float32 z element face 0 property list uint8 int32 vertex_indices "
                                    "end_header\n"},
        {"a count beyond int", "ply format ascii 1.0 element vertex 99999999999 property float32 x property float32 y "
                               "property float32 z element face 0 property list uint8 int32 vertex_indices end_header\n"},
        {"trailing data", header + verts + "3 0 1 2\n7\n"},
    };
    for (const Case& c : cases) {
        const std::string path = dir / "bad.ply";
        WriteText(path, c.text);
        BasicMesh m;
        EXPECT_FALSE(m.ReadFromPly(path.c_str())) << c.what;
        // A refusal may come after some vertices were read; those must not stay in the mesh.
        EXPECT_EQ(Count(m), 0) << c.what;
    }
    // The same header and vertices with a sound face are accepted, so the refusals above come from
    // the damage and not from the common parts.
    const std::string good = dir / "good.ply";
    WriteText(good, header + verts + "3 0 1 2\n");
    BasicMesh m;
    EXPECT_TRUE(m.ReadFromPly(good.c_str()));
    EXPECT_EQ(TriCount(m), 1);
    // The mesh holds a triangle at this point, so a file that can't be opened empties it just as a
    // damaged one does.
    EXPECT_FALSE(m.ReadFromPly((dir / "missing.ply").c_str()));
    EXPECT_EQ(Count(m), 0);
}

} // namespace
