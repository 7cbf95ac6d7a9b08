// The LWO writer's clips and surfaces: shared clip files, texture blocks and their ordinals,
// the value sub-chunks, the node graph with its normal-map node, and a reader of its own.
#include "LwoWriterFixtures.h"

#include "framework/meshes/LwoChunks.h"
#include "framework/meshes/LwoSurfaces.h"

#include <gtest/gtest.h>

#include <cmath>

using comms::cMeshConatainer;
using namespace lwotest;

namespace {

// Takes the length explicitly so that zero bytes inside the expected data survive.
std::string S(const char* text, size_t n) { return std::string(text, n); }

// The texts of the "STIL" sub-chunks of the file's clips, in file order.
std::vector<std::string> ClipTexts(const std::vector<Chunk>& chunks) {
    std::vector<std::string> out;
    for (const std::string& clip : Bodies(chunks, "CLIP")) {
        // The sub-chunks start after the clip's 4-byte number. The text is taken through c_str(),
        // which drops the terminator and any padding.
        const std::vector<Chunk> parts = Chunks(clip, 4, true);
        out.push_back(parts.at(0).body.c_str());
    }
    return out;
}

// The ordinal byte and the "IMAG" clip number of each texture block of a surface.
std::vector<std::pair<int, int>> Blocks(const std::string& surf) {
    std::vector<std::pair<int, int>> out;
    for (const std::string& block : Bodies(SurfaceParts(surf), "BLOK")) {
        // A block has no fixed fields of its own, so its sub-chunks start at 0. The first one
        // opens with the ordinal string, whose first byte is read as unsigned to give 0x90 and not
        // a negative number.
        const std::vector<Chunk> parts = Chunks(block, 0, true);
        const int ordinal = static_cast<unsigned char>(parts.at(0).body[0]);
        out.push_back({ordinal, static_cast<int>(U2(Bodies(parts, "IMAG").at(0), 0))});
    }
    return out;
}

// Makes one object without polygons, and surfaces named s0, s1 and so on; the surfaces are written
// even though nothing uses them.
void Surfaces(cMeshConatainer& mesh, int count) {
    AddObject(mesh, "o");
    for (int i = 0; i < count; ++i) AddSurface(mesh, ("s" + std::to_string(i)).c_str());
}

} // namespace

TEST(LwoSurfaces, SurfaceWithoutMapsHoldsItsValuesAndNodes) {
    cMeshConatainer mesh;
    Triangle(mesh);
    comms::cSurface& s = mesh.Materials[0];
    s.Color = comms::cColor(0.25f, 0.5f, 0.75f, 1.0f);
    s.Diffuse = comms::cColor(0.1f, 0.2f, 0.3f, 1.0f);
    s.Luminosity = 0.125f;
    const std::vector<Chunk> chunks = FileChunks(Encode(mesh));
    const std::string surf = Bodies(chunks, "SURF").at(0);
    EXPECT_EQ(surf.substr(0, 4), S("S\0\0\0", 4));  // the name and an empty source
    const std::vector<Chunk> parts = SurfaceParts(surf);
    // The checks below index into this order, so SMAN is part 0, LUMI part 4, BUMP part 9 and NODS
    // part 10.
    EXPECT_EQ(Ids(parts), "SMAN COLR DIFF SPEC LUMI REFL TRAN TRNL GLOS BUMP NODS");
    EXPECT_EQ(U4(parts[0].body, 0), 0x3F860A92u);
    EXPECT_EQ(F4(parts[1].body, 0), 0.25f);
    EXPECT_EQ(F4(parts[1].body, 8), 0.75f);
    // Three 4-byte floats and two more bytes make 14, which puts the third colour component at
    // byte 8.
    EXPECT_EQ(parts[1].body.size(), 14u);
    // DIFF holds a single value for the three diffuse components: 0.2 is the middle one and also
    // their mean.
    EXPECT_EQ(F4(parts[2].body, 0), 0.2f);
    EXPECT_EQ(F4(parts[4].body, 0), 0.125f);
    EXPECT_EQ(parts[9].body, S("\x3F\x80\0\0\0\0", 6));
    // The graph names its surface node after the surface: "S" and its terminator give the size 2.
    EXPECT_NE(parts[10].body.find(S("NNME\0\x02S\0", 8)), std::string::npos);
    EXPECT_TRUE(ClipTexts(chunks).empty());
}

TEST(LwoSurfaces, SmoothingAngleIsWrittenAsPiMinusTheKeptAngle) {
    cMeshConatainer mesh;
    Triangle(mesh);
    mesh.Materials[0].Smoothing = true;
    // The kept angle is about 2.6416, and pi minus that gives back 0.5. The tolerance covers the
    // rounding of both values to float.
    mesh.Materials[0].SmoothingAngle = static_cast<float>(3.1415926 - 0.5);
    const std::vector<Chunk> parts = SurfaceParts(Bodies(FileChunks(Encode(mesh)), "SURF").at(0));
    EXPECT_NEAR(F4(parts[0].body, 0), 0.5f, 1e-6f);
}

TEST(LwoSurfaces, SameFileNameSharesOneClipUnlessFullPathsAreKept) {
    cMeshConatainer mesh;
    Surfaces(mesh, 2);
    // The two paths differ in drive, folder and kind of slash, so they can share a clip just when
    // everything before the file name is dropped.
    mesh.Materials[0].Maps[0].File = "C:\\a\\wood.png";
    mesh.Materials[1].Maps[0].File = "D:/b/wood.png";
    std::vector<Chunk> chunks = FileChunks(Encode(mesh));
    EXPECT_EQ(ClipTexts(chunks), std::vector<std::string>{"wood.png"});
    // The 30 bytes are the clip number 1 in 4 bytes, STIL with 6 + 10 and FLAG with 6 + 4. The
    // name's 8 characters and terminator make 9, padded to 10.
    EXPECT_EQ(Bodies(chunks, "CLIP").at(0), S("\0\0\0\x01STIL\0\x0Awood.png\0\0FLAG\0\x04\x08\0\0\x80", 30));
    EXPECT_EQ(Blocks(Bodies(chunks, "SURF")[1]).at(0).second, 1);

    // The switch is global, so it is put back right after the one Encode that needs it; left on,
    // it would change the clip names in later tests.
    AppExchange::NeedFullTexPathNow = true;
    chunks = FileChunks(Encode(mesh));
    AppExchange::NeedFullTexPathNow = false;
    EXPECT_EQ(ClipTexts(chunks), (std::vector<std::string>{"C:\\a\\wood.png", "D:/b/wood.png"}));
    EXPECT_EQ(Blocks(Bodies(chunks, "SURF")[1]).at(0).second, 2);
}

TEST(LwoSurfaces, FourMapsGiveFourClipsAndTwoBlocks) {
    // With one or two surfaces the ordinals come out the same, so the loop expects identical
    // blocks for both.
    for (int surfaces : {1, 2}) {
        cMeshConatainer mesh;
        Surfaces(mesh, surfaces);
        mesh.TextureNames.Add(comms::cStr("uvmap"));
        const char* files[] = {"c.png", "s.png", "b.png", "n.png"};
        for (int slot = 0; slot < 4; ++slot) mesh.Materials[0].Maps[slot].File = files[slot];
        const std::vector<Chunk> chunks = FileChunks(Encode(mesh));
        EXPECT_EQ(ClipTexts(chunks), (std::vector<std::string>{"c.png", "s.png", "b.png", "n.png"}));
        const std::string surf = Bodies(chunks, "SURF").at(0);
        // All four maps open clips, but just the first two slots become texture blocks. The
        // ordinals here are 16 apart: 0x90 for clip 1 and 0xA0 for clip 2.
        EXPECT_EQ(Blocks(surf), (std::vector<std::pair<int, int>>{{0x90, 1}, {0xA0, 2}})) << surfaces;
        const std::string block = Bodies(SurfaceParts(surf), "BLOK").at(0);
        const std::vector<Chunk> parts = Chunks(block, 0, true);
        EXPECT_EQ(Ids(parts), "IMAP PROJ IMAG WRAP VMAP");
        // The ordinal string takes 2 bytes, CHAN 10 and OPAC 14, in all 26. The literal is split
        // before COLR because the C would otherwise be read as another hex digit of \x04.
        EXPECT_EQ(parts[0].body, S("\x90\0CHAN\0\x04" "COLROPAC\0\x08\0\0\x3F\x80\0\0\0\0", 26));
        EXPECT_EQ(parts[1].body, S("\0\x05", 2));
        EXPECT_EQ(parts[3].body, S("\0\x01\0\x01", 4));
        EXPECT_EQ(parts[4].body, S("uvmap\0", 6));
        EXPECT_NE(Bodies(SurfaceParts(surf), "BLOK").at(1).find("CHAN\0\x04SPEC" + std::string()),
                  std::string::npos);
    }
}

TEST(LwoSurfaces, ClipOrdinalsFollowTheSurfaceCountAndNeverComeOutEmpty) {
    cMeshConatainer mesh;
    Surfaces(mesh, 3);
    for (int m = 0; m < 3; ++m) mesh.Materials[m].Maps[0].File = ("t" + std::to_string(m) + ".png").c_str();
    std::vector<Chunk> chunks = FileChunks(Encode(mesh));
    // With three surfaces the ordinals are 8 apart, not 16 as with one or two. Carried on to clip
    // 8, a step of 16 from 0x80 would reach 0x100, whose low byte is 0.
    const int expected[] = {0x88, 0x90, 0x98};
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ(Blocks(Bodies(chunks, "SURF")[m]), (std::vector<std::pair<int, int>>{{expected[m], m + 1}}));

    // Two surfaces, the second's colour map being clip 8: its ordinal still has its character.
    cMeshConatainer two;
    Surfaces(two, 2);
    for (int slot = 0; slot < 4; ++slot) two.Materials[0].Maps[slot].File = ("a" + std::to_string(slot)).c_str();
    for (int slot = 0; slot < 4; ++slot) two.Materials[1].Maps[slot].File = ("b" + std::to_string(slot)).c_str();
    chunks = FileChunks(Encode(two));
    ASSERT_EQ(ClipTexts(chunks).size(), 8u);
    const std::vector<std::pair<int, int>> blocks = Blocks(Bodies(chunks, "SURF")[1]);
    ASSERT_EQ(blocks.size(), 2u);
    // The first surface's four files take clips 1 to 4, so the second surface's first two maps
    // refer to clips 5 and 6.
    EXPECT_EQ(blocks[0].second, 5);
    EXPECT_EQ(blocks[1].second, 6);
    two.Materials[1].Maps[1].File = "b0";  // the specular map now shares clip 5
    two.Materials[1].Maps[0].File = "z";   // and the colour map opens clip 8
    chunks = FileChunks(Encode(two));
    // The ordinal is a zero-terminated string, so a first byte of 0 would make it empty.
    for (const auto& block : Blocks(Bodies(chunks, "SURF")[1])) EXPECT_NE(block.first, 0) << block.second;
}

TEST(LwoSurfaces, NormalMapNodeKeepsTheFullPathAndIsConnected) {
    cMeshConatainer mesh;
    Triangle(mesh);
    mesh.TextureNames.Add(comms::cStr("uv"));
    // Slot 3 alone gives a clip but no BLOK; the map reaches the surface through the node graph
    // instead.
    mesh.Materials[0].Maps[3].File = "D:/maps/n.png";
    const std::vector<Chunk> chunks = FileChunks(Encode(mesh));
    EXPECT_EQ(ClipTexts(chunks), std::vector<std::string>{"n.png"});
    const std::vector<Chunk> parts = SurfaceParts(Bodies(chunks, "SURF").at(0));
    EXPECT_TRUE(Bodies(parts, "BLOK").empty());
    const std::string nodes = Bodies(parts, "NODS").at(0);
    // The sizes nest: STIL holds 14 bytes, so CLIP holds 20 and IIMG 26. NDTA is then 10 for IINY,
    // 32 for IIMG, 10 for IMAP and 10 for IUVI, which is 62 or 0x3E. The path is whole here, while
    // the file's own clip has just n.png.
    const std::string data = "NDTA" + S("\0\x3E", 2) + "IINY" + S("\0\x04\0\0\0\x01", 6) + "IIMG" +
                             S("\0\x1A", 2) + "CLIP" + S("\0\x14", 2) + "STIL" + S("\0\x0E", 2) +
                             S("D:/maps/n.png\0", 14) + "IMAP" + S("\0\x04\0\0\0\x05", 6) + "IUVI" +
                             S("\0\x04uv\0\0", 6);
    EXPECT_NE(nodes.find(S("NNME\0\x10NormalMap (HDB)\0", 22) + data), std::string::npos);
    // The 58 bytes, 0x3A, are 8 + 14 + 22 + 14. The connection runs from the Normal output of the
    // map node to the Normal input of surface node S.
    const std::string connection = "NCON" + S("\0\x3A", 2) + "INME" + S("\0\x02S\0", 4) + "IINM" +
                                   S("\0\x08Normal\0\0", 10) + "IINN" + S("\0\x10NormalMap (HDB)\0", 18) +
                                   "IONM" + S("\0\x08Normal\0\0", 10);
    // Comparing the tail checks that the connections are the last block of the graph.
    EXPECT_EQ(nodes.substr(nodes.size() - connection.size()), connection);
}

TEST(LwoSurfaces, KeptGraphIsWrittenBackWithTheStandardAndSurfaceNodes) {
    cMeshConatainer mesh;
    Triangle(mesh);
    comms::cSurface::Chunk kept;
    // A kept chunk holds its tag apart from its data, so the data is the bare list of nodes
    // without a NODS header.
    kept.Tag = static_cast<int>(comms::LwoId("NODS"));
    const std::string graph = "ABCD" + S("\0\x02\x07\x08", 4);
    for (char c : graph) kept.Data.Add(static_cast<unsigned char>(c));
    mesh.Materials[0].Chunks.Add(kept);
    const std::string nodes = Bodies(SurfaceParts(Bodies(FileChunks(Encode(mesh)), "SURF").at(0)), "NODS").at(0);
    // The kept bytes must come first and unchanged. They contain no node list, so the standard
    // nodes are added straight after them.
    EXPECT_EQ(nodes.substr(0, graph.size()), graph);
    EXPECT_EQ(nodes.substr(graph.size(), 4), "NROT");
    EXPECT_NE(nodes.find(S("NSRV\0\x08Surface\0", 14)), std::string::npos);
}

TEST(LwoSurfaces, AnIndependentReaderCountsWhatWasWritten) {
    if (!meshtest::HasTool("assimp")) GTEST_SKIP() << "assimp is not installed";
    std::unique_ptr<cMeshConatainer> mesh(meshtest::TwoObjectMesh());
    meshtest::TempDir dir;
    const std::string path = dir.File("two.lwo");
    meshtest::Write(path, Encode(*mesh));
    int status = 0;
    const std::string info = meshtest::Run("assimp info '" + path + "' -r", &status);
    ASSERT_EQ(status, 0) << info;
    // Returns the first number after the label, or -1 when the label is absent, so a missing line
    // fails the comparison instead of passing as 0.
    auto count = [&](const std::string& label) {
        const size_t at = info.find(label);
        return at == std::string::npos ? -1 : std::atoi(info.c_str() + info.find_first_of("0123456789", at));
    };
    // Read without changes, the reader keeps one vertex per polygon corner: 4 + 3 + 3.
    EXPECT_EQ(count("Vertices:"), 10) << info;
    EXPECT_EQ(count("Faces:"), 3) << info;
    EXPECT_EQ(count("Materials:"), 2) << info;
}
