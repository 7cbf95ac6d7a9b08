// The node graph of a surface: standard nodes, server nodes, connections, and bytes read into
// a tree and written back.
#include "MeshTestFiles.h"

#include "framework/meshes/LwoChunks.h"
#include "framework/meshes/LwoNodes.h"
#include "framework/images/ByteOrder.h"
#include "framework/meshes/cData.h"
#include "framework/platform/cFile.h"

#include <gtest/gtest.h>

#include <string>

using comms::cFile;
using comms::LwoId;

namespace {

// The explicit length keeps the zero bytes that almost every block holds; building the string from
// the pointer alone would stop at the first one.
std::string Stored(LwoNodeRoot& root) {
    cFile out;
    root.Store(out);
    return std::string(reinterpret_cast<const char*>(out.GetData()), out.GetCount());
}

// Lays out one sub-chunk: four id characters, a big-endian 2-byte size, then the body. A body of 8
// bytes gets the size bytes 00 08. No pad byte is added after an odd body, so a caller that needs
// one appends it, and only the low 16 bits of the size are kept.
std::string Block(const char* id, const std::string& body) {
    std::string b(id, 4);
    b += static_cast<char>(body.size() >> 8);
    b += static_cast<char>(body.size() & 0xFF);
    return b + body;
}

void Restore(LwoNodeRoot& root, const std::string& bytes) {
    cFile in;
    in.Copy(bytes.data(), static_cast<int>(bytes.size()), "graph");
    root.Restore(in);
}

// The length is passed by hand because the literals contain zero bytes, where a plain conversion
// to a string would end.
std::string S(const char* text, size_t n) { return std::string(text, n); }

} // namespace

TEST(LwoNodes, StandardNodesOfAnEmptyRootTake54Bytes) {
    LwoNodeRoot root;
    root.CheckStandartNodes();
    // The 54 bytes add up from 6-byte headers: NLOC 14, NZOM 10 and NSTA 8 make 32, so NROT takes
    // 38, then NVER takes 10 and the empty NNDS takes 6.
    const std::string expected =
        Block("NROT", Block("NLOC", std::string(8, '\0')) + Block("NZOM", S("\x3F\x80\0\0", 4)) +
                          Block("NSTA", S("\0\x01", 2))) +
        Block("NVER", S("\0\0\0\x01", 4)) + Block("NNDS", "");
    EXPECT_EQ(expected.size(), 54u);
    EXPECT_EQ(Stored(root), expected);
}

TEST(LwoNodes, StandardNodesAreLeftAloneWhenTheNodeListIsThere) {
    LwoNodeRoot root;
    // An empty NNDS is enough to count as a node list, so neither NROT nor NVER may be added
    // beside it.
    Restore(root, Block("NNDS", ""));
    root.CheckStandartNodes();
    EXPECT_EQ(Stored(root), Block("NNDS", ""));
}

TEST(LwoNodes, ServerNodeIsAddedOnceAndFoundAgain) {
    LwoNodeRoot root;
    EXPECT_EQ(root.AddServer("Surface", "S"), nullptr);  // no node list yet
    root.CheckStandartNodes();
    LwoNodeTree* first = root.AddServer("Surface", "S");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(root.AddServer("Surface", "S"), first);
    LwoNodeTree* other = root.AddServer("Surface", "T");
    EXPECT_NE(other, first);
    LwoNodeTree* list = root.GetTree(LwoId("NNDS"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Children.NValues, 4);  // NSRV, NTAG for "S", then for "T"
    // The tag repeats the server name in NRNM and holds the node's own name in NNME. Searching for
    // NSRV and NTAG as one string also proves that they are neighbours in the list.
    const std::string tag = Block("NTAG", Block("NRNM", S("Surface\0", 8)) + Block("NNME", S("S\0", 2)));
    EXPECT_NE(Stored(root).find(Block("NSRV", S("Surface\0", 8)) + tag), std::string::npos);
}

TEST(LwoNodes, ConnectionsGoIntoOneConnectionTree) {
    LwoNodeRoot root;
    root.AddConnector("NormalMap (HDB)", "Normal", "S", "Normal");
    root.AddConnector("A", "Out", "B", "In");
    // No standard nodes were made first: the first connection creates the NCON tree, and the
    // second one must reuse it.
    ASSERT_EQ(root.Children.NValues, 1);
    LwoNodeTree* connections = root.GetTree(LwoId("NCON"));
    ASSERT_NE(connections, nullptr);
    ASSERT_EQ(connections->Children.NValues, 8);
    const char ids[4][5] = {"INME", "IINM", "IINN", "IONM"};
    // Each connection gives four strings, the third and fourth arguments coming before the first
    // and second: ("A", "Out", "B", "In") is kept as B, In, A, Out.
    const char* texts[] = {"S", "Normal", "NormalMap (HDB)", "Normal", "B", "In", "A", "Out"};
    for (int i = 0; i < 8; ++i) {
        auto* s = dynamic_cast<LwoNodeString*>(connections->Children[i]);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Id, LwoId(ids[i % 4])) << i;
        EXPECT_STREQ(s->Text.GetText(), texts[i]) << i;
    }
}

TEST(LwoNodes, BytesReadAndStoredAgainAreTheSame) {
    // The sample mixes nested trees, a string padded to 4 bytes and an id with no kind of its own,
    // whose odd 3-byte body must come back without a pad.
    const std::string graph =
        Block("NNDS", Block("NSRV", S("Surface\0", 8)) +
                          Block("NTAG", Block("NRNM", S("Surface\0", 8)) + Block("NNME", S("ab\0\0", 4)) +
                                            Block("XYZW", S("\x01\x02\x03", 3)))) +
        Block("NVER", S("\0\0\0\x01", 4));
    LwoNodeRoot root;
    Restore(root, graph);
    // The root carries the NODS id although the bytes hold no such header: reading and storing
    // handle only what lies inside it.
    EXPECT_EQ(root.Id, LwoId("NODS"));
    EXPECT_EQ(Stored(root), graph);
    meshtest::LogMark mark;
    root.Log(0);
    EXPECT_EQ(mark.Lines("XYZW [data, size=3]"), 1);
    EXPECT_EQ(mark.Lines("NNME [str] : ab"), 1);
}

TEST(LwoNodes, StringSizeIsNotUsedWhenReading) {
    // The string's size says 10, but the next block starts right after the padded string.
    std::string graph = "NNME";
    // Stepping by the stored size would land at 6 + 10 = 16, inside the NVER block that starts at
    // byte 10, and the second child would be lost.
    graph += S("\0\x0A", 2) + S("ab\0\0", 4) + Block("NVER", S("\0\0\0\x01", 4));
    LwoNodeRoot root;
    Restore(root, graph);
    ASSERT_EQ(root.Children.NValues, 2);
    EXPECT_STREQ(dynamic_cast<LwoNodeString*>(root.Children[0])->Text.GetText(), "ab");
    EXPECT_EQ(root.Children[1]->Id, LwoId("NVER"));
}

TEST(LwoNodes, CutBytesEndTheWalkWithoutReadingPastTheEnd) {
    const std::string graph = Block("NNDS", Block("NSRV", S("Surface\0", 8)) + Block("NVER", S("\0\0\0\x01", 4)));
    // Cuts the 30-byte graph at each length from 0 to 29, so the end falls inside ids, sizes and
    // bodies alike. NNDS is the one block at the top level, hence at most one child.
    for (size_t cut = 0; cut < graph.size(); ++cut) {
        LwoNodeRoot root;
        Restore(root, graph.substr(0, cut));
        cFile out;
        root.Store(out);  // whatever was read stores without fault
        EXPECT_LE(root.Children.NValues, 1) << cut;
    }
    // A data block cut short keeps its size, the missing bytes read as zero.
    LwoNodeRoot root;
    // Eight bytes leave the header and two of the four data bytes. The last byte was 1 in the full
    // block, so finding 0 there shows that it was filled in.
    Restore(root, Block("NVER", S("\0\0\0\x01", 4)).substr(0, 8));
    auto* data = dynamic_cast<LwoNodeData*>(root.Children[0]);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->Bytes.Count(), 4);
    EXPECT_EQ(data->Bytes[3], 0);
}

TEST(LwoNodes, NodeKindFollowsTheId) {
    struct Case {
        // A pointer to the whole five-character array keeps the array type, so *c.id hands LwoId
        // an array, as a literal would.
        const char (*id)[5];
        int kind;  // 0 data, 1 string, 2 tree
    };
    const Case cases[] = {{&"NTAG", 2}, {&"CLIP", 2}, {&"NDTA", 2}, {&"STIL", 1},
                          {&"IUVI", 1}, {&"NSRV", 1}, {&"NVER", 0}, {&"ABCD", 0}};
    for (const Case& c : cases) {
        // The node comes back as a separate object, which the loop deletes after looking at its
        // type.
        LwoNode* node = LwoNodeRoot::GetNodeByID(LwoId(*c.id));
        const int kind = dynamic_cast<LwoNodeTree*>(node) != nullptr     ? 2
                         : dynamic_cast<LwoNodeString*>(node) != nullptr ? 1
                                                                          : 0;
        EXPECT_EQ(kind, c.kind) << *c.id;
        delete node;
    }
}

TEST(LwoNodes, BlockReadFromAStreamIsLoggedWithItsStrings) {
    meshtest::TempDir dir;
    // The NNDS body is 14 + 9 = 23 bytes, an odd size, so a zero byte follows it that the size
    // does not count.
    const std::string graph =
        Block("NNDS", Block("NSRV", S("Surface\0", 8)) + Block("NVER", S("\0\0\x01", 3))) + S("\0", 1) + "TAIL";
    meshtest::Write(dir.File("g.bin"), graph);
    comms::cData data;
    data.SetFilePn(dir.File("g.bin").c_str(), false);
    meshtest::LogMark mark;
    ProcSubNode(data, 0);
    EXPECT_EQ(mark.Lines("NNDS : 23"), 1);
    EXPECT_EQ(mark.Lines("    NSRV : 8"), 1);
    EXPECT_EQ(mark.Lines("            Surface"), 1);
    unsigned int tail = 0;
    ASSERT_TRUE(data.ReadDword(&tail));
    // Finding TAIL here shows that the walk consumed the pad byte too and left the stream at the
    // next block; invD turns the bytes as read into the order LwoId uses.
    EXPECT_EQ(invD(tail), LwoId("TAIL"));
}
