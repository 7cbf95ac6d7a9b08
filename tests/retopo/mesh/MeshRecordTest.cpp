// The byte record of the mesh: its layout, what reads back, the older versions, the selection
// record and damaged records, which must leave the mesh exactly as it was.
#include "MeshFixtures.h"
#include "tests/support/LinearTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

using comms::cVec3;
using namespace retopotest;

namespace {

unsigned Word(const std::vector<unsigned char>& b, size_t at) {
    return unsigned(b[at]) | unsigned(b[at + 1]) << 8 | unsigned(b[at + 2]) << 16 | unsigned(b[at + 3]) << 24;
}

void Put(MemoryBinStream& s, const char* tag) { s.Write(tag, 4); }  // tags stand reversed: pass "SMLC"
void Put(MemoryBinStream& s, unsigned w) { s.WriteDWORD(w); }
void Put(MemoryBinStream& s, float f) {
    unsigned w;
    std::memcpy(&w, &f, 4);
    s.WriteDWORD(w);
}

bool Restore(ClusteredMesh& m, const std::vector<unsigned char>& bytes) {
    MemoryBinStream s;
    if (!bytes.empty()) s.Write(bytes.data(), static_cast<long long>(bytes.size()));
    return m.RestoreInfo(s);
}

// Six faces with layers, UV sets, UVs, seams, islands, selections and a lone vertex.
void Rich(ClusteredMesh& m) {
    Grid(m, 2);  // 9 vertices, 4 quads
    const unsigned a = AddVert(m, 5, 0, 0), b = AddVert(m, 6, 0, 0), c = AddVert(m, 6, 1, 0);
    AddFace(m, {a, b, c});
    AddFace(m, {0, 1, 4});
    for (int i = 0; i < 4; ++i) m.UVVerts.Add(UVVert{i, 0, comms::cVec2(float(i & 1), float(i >> 1))});
    AddUVRing(m, 0, {0, 1, 3, 2});
    AddLayer(m, "Head");
    RetopoUVSet* u = new RetopoUVSet;
    u->Name.Assign("Skin");
    m.UVSets.Add(u);
    m.SeamEdges.add(EdgeKey(0, 1), 1u);
    m.SeamEdges.add(EdgeKey(1, 4), 1u);
    m.Clusters.Add(ClusterInfo{0, 1, nullptr});
    m.FixedClusters = 1;
    const unsigned lone = m.GetNewVert(cVec3(7, 8, 9), cVec3(0, 0, 1));
    m.LoneVerts.Add(lone);
    m.Faces[2].Visible = 0;
    m.SelVerts.Add(3);
    m.SelVertWeights.Add(1.0f);
    m.SelEdges.Add(EdgeKey(1, 2));
    m.SelFaces.Add(1);
    m.CreateTopoLists();
    m.CalcFacesNormals();
}

} // namespace

TEST(ClusteredMeshRecord, AnEmptyMeshWritesItsSeventySevenBytes) {
    ClusteredMesh m;
    const std::vector<unsigned char> b = Record(m);
    ASSERT_EQ(b.size(), 77u);
    EXPECT_EQ(std::memcmp(b.data(), "SMLC", 4), 0);
    EXPECT_EQ(Word(b, 12), 4u) << "an empty seam block holds its count";
    EXPECT_EQ(std::memcmp(b.data() + 20, "6REV", 4), 0);
    EXPECT_EQ(Word(b, 24), 1u) << "an empty text is its NUL byte";
    EXPECT_EQ(b[28], 0);
    EXPECT_EQ(std::memcmp(b.data() + 46, "2LES", 4), 0);
}

TEST(ClusteredMeshRecord, TheSeamBlockGivesItsOwnSize) {
    ClusteredMesh m;
    Grid(m, 1);
    m.SeamEdges.add(EdgeKey(0, 1), 1u);
    m.SeamEdges.add(EdgeKey(1, 3), 1u);
    const std::vector<unsigned char> b = Record(m);
    EXPECT_EQ(Word(b, 12), 4u + 12u * 2u);
    EXPECT_EQ(Word(b, 16), 2u);
    EXPECT_EQ(std::memcmp(b.data() + 16 + 28, "6REV", 4), 0);
}

TEST(ClusteredMeshRecord, AFullRecordReadsBackToTheSameBytes) {
    ClusteredMesh m;
    Rich(m);
    const std::vector<unsigned char> stored = Record(m);
    ClusteredMesh back;
    ASSERT_TRUE(Restore(back, stored));
    EXPECT_EQ(Record(back), stored);
    ASSERT_EQ(back.Groups.NValues, 1);
    EXPECT_STREQ(back.Groups[0]->Name.GetText(), "Head");
    EXPECT_STREQ(back.UVSets[0]->Name.GetText(), "Skin");
    EXPECT_EQ(back.Faces[2].Visible, 0);
    EXPECT_EQ(back.UVVerts[3].Vert, 4) << "a UV vertex takes the vertex at its ring position";
    EXPECT_EQ(back.SelVertWeights.NValues, back.SelVerts.NValues);
    EXPECT_EQ(back.CurPick.Vert, -1);
}

// Names come back as they were written up to the longest a name keeps; a longer one (a record
// written by another program) is cut to it, characters that mean something in XML included.
TEST(ClusteredMeshRecord, GroupAndUVSetNamesReadBackBoundedAndAsGiven) {
    const struct {
        std::string written, read;
    } cases[] = {
        {std::string(600, 'H'), std::string(511, 'H')},
        {std::string(511, 'S'), std::string(511, 'S')},
        {"<a & \"b\">/../c", "<a & \"b\">/../c"},
        {"", ""},
    };
    for (const auto& c : cases) {
        ClusteredMesh m;
        Grid(m, 1);
        AddLayer(m, c.written.c_str());
        RetopoUVSet* u = new RetopoUVSet;
        u->Name.Assign(c.written.c_str());
        m.UVSets.Add(u);
        ClusteredMesh back;
        ASSERT_TRUE(Restore(back, Record(m))) << c.written.size();
        ASSERT_EQ(back.Groups.NValues, 1);
        ASSERT_EQ(back.UVSets.NValues, 1);
        EXPECT_EQ(std::string(back.Groups[0]->Name.GetText()), c.read) << c.written.size();
        EXPECT_EQ(std::string(back.UVSets[0]->Name.GetText()), c.read) << c.written.size();
    }
}

TEST(ClusteredMeshRecord, LoneVerticesAndSelectedEdgesReadBackAsTheyMeant) {
    ClusteredMesh m;
    Grid(m, 2);
    const unsigned lone = m.GetNewVert(cVec3(3, 2, 1), cVec3(1, 0, 0));
    ASSERT_EQ(lone, 9u);
    ClusteredMesh seven;
    for (int i = 0; i < 7; ++i) AddVert(seven, float(i), 0, 0);
    AddFace(seven, {0, 1, 2});
    AddFace(seven, {3, 4, 5});
    AddVert(seven, 4, 4, 4);  // vertex 7
    seven.GetNewVert(cVec3(9, 9, 9), cVec3(0, 0, 1));
    seven.GetNewVert(cVec3(9, 8, 9), cVec3(0, 0, 1));
    seven.LoneVerts.Add(7);
    AddFace(seven, {8, 9, 0});
    seven.CreateTopoLists();
    seven.CalcFacesNormals();
    seven.SelEdges.Add(DWORDS2{9, 4});
    ClusteredMesh back;
    ASSERT_TRUE(Restore(back, Record(seven)));
    EXPECT_EQ(back.Verts[7], cVec3(4, 4, 4));
    EXPECT_EQ(back.FreeVerts.find(7u), -1);
    EXPECT_EQ(back.LoneVerts.NValues, 1);
    EXPECT_EQ(back.FreeVerts.find(6u), 0) << "vertex 6 is used by no face";
    ASSERT_EQ(back.SelEdges.NValues, 1);
    EXPECT_EQ(back.SelEdges[0].a, 4u);
    EXPECT_EQ(back.SelEdges[0].b, 9u);
}

TEST(ClusteredMeshRecord, OlderVersionsLoadTheFieldsTheyCarry) {
    ToolScope tool;
    ClusteredMesh owner;
    owner.CurGroup = 2;
    tool.mesh = &owner;
    for (const char* version : {"1REV", "3REV"}) {
        MemoryBinStream s;
        Put(s, "SMLC");
        Put(s, 0u);  // fixed islands
        Put(s, 0u);  // islands
        Put(s, 4u);
        Put(s, 0u);  // no seams
        Put(s, version);
        Put(s, 3u);
        for (float f : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f}) Put(s, f);
        const bool three = version[0] == '3';
        if (three) {
            Put(s, 1u);
            Put(s, 0.5f);
            Put(s, 0.25f);
        }
        Put(s, 1u);
        if (three) s.WriteBYTE(7);
        Put(s, 4u);
        for (unsigned v : {0u, 1u, 2u, 0u}) Put(s, v);
        if (three) {
            Put(s, 4u);
            for (unsigned v : {0u, 0u, 0u, 0u}) Put(s, v);
        }
        Put(s, "0LES");  // no selection part follows
        ClusteredMesh m;
        m.UVVerts.Add(UVVert{0, 0, comms::cVec2(9, 9)});
        m.UVVerts.Add(UVVert{0, 0, comms::cVec2(8, 8)});
        ASSERT_TRUE(m.RestoreInfo(s)) << version;
        ASSERT_EQ(m.Faces.NValues, 1);
        EXPECT_EQ(m.FaceVerts.size(0), 4);
        EXPECT_EQ(m.Faces[0].UVSet, 0);
        EXPECT_EQ(m.Faces[0].Visible, 1) << "any non-zero byte is visible";
        if (three) {
            EXPECT_EQ(m.Faces[0].Group, 2) << "the current group of the tool's mesh";
            EXPECT_EQ(m.UVVerts.NValues, 1);
        } else {
            EXPECT_EQ(m.UVVerts.NValues, 2) << "the oldest record leaves the UVs alone";
            EXPECT_EQ(m.UVVerts[1].UV.x, 8.0f);
        }
        EXPECT_NEAR(m.Faces[0].Normal.z, 1.0f, 1e-6f);
    }
}

TEST(ClusteredMeshRecord, TheSelectionRecordHasItsLayoutAndChangesOnlyTheSelection) {
    ToolScope tool;
    tool.TweakVerts = true;
    tool.TweakFaces = true;
    ClusteredMesh m;
    Rich(m);
    m.SelUVVerts.Add(2);
    m.SelUVEdges.Add(DWORDS2{3, 1});
    MemoryBinStream s;
    m.StoreSelInfo(s);
    const std::vector<unsigned char> b = Bytes(s);
    ASSERT_EQ(b.size(), 8u + 3u + 4u + 4u + 4u + 4u + 4u + 8u + 4u + 8u + 4u + 4u + 4u);
    EXPECT_EQ(std::memcmp(b.data(), "SSLC3LES", 8), 0);
    EXPECT_EQ(b[8], 1);
    EXPECT_EQ(b[9], 0);
    EXPECT_EQ(b[10], 1);
    EXPECT_EQ(Word(b, b.size() - 4), 0u);

    const std::vector<unsigned char> before = Record(m);
    m.SelVerts.Clear();
    m.SelUVEdges.Clear();
    tool.TweakVerts = false;
    tool.TweakEdges = true;
    const int lone = m.LoneVerts.NValues;
    ASSERT_TRUE(Restore(m, b));
    EXPECT_TRUE(tool.TweakVerts && !tool.TweakEdges);
    EXPECT_EQ(m.LoneVerts.NValues, lone);
    EXPECT_EQ(m.SelUVEdges[0].a, 3u) << "UV edges keep their order";
    EXPECT_EQ(Record(m), before);
}

TEST(ClusteredMeshRecord, DamagedRecordsAreRefusedAndLeaveTheMeshAsItWas) {
    ClusteredMesh source;
    Rich(source);
    const std::vector<unsigned char> whole = Record(source);
    ClusteredMesh m;
    Grid(m, 3);
    m.SelFaces.Add(2);
    const std::vector<unsigned char> before = Record(m);
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        ASSERT_FALSE(Restore(m, std::vector<unsigned char>(whole.begin(), whole.begin() + long(cut)))) << cut;
        ASSERT_EQ(Record(m), before) << cut;
    }
    // Walk to the fields to damage: islands, the seam block, the two texts, then the counts.
    const size_t seamSizeAt = 12 + 8 * size_t(Word(whole, 8));
    const size_t versionAt = seamSizeAt + 4 + Word(whole, seamSizeAt);
    const size_t uvTextAt = versionAt + 8 + Word(whole, versionAt + 4);
    const size_t nvAt = uvTextAt + 4 + Word(whole, uvTextAt);
    const unsigned nv = Word(whole, nvAt);
    const size_t nuAt = nvAt + 4 + 12 * nv;
    const size_t nfAt = nuAt + 4 + 8 * Word(whole, nuAt);
    const size_t firstVertex = nfAt + 4 + 1 + 4 + 4 + 4;
    ASSERT_EQ(Word(whole, firstVertex - 4), 5u) << "the first face is a quad";
    std::vector<unsigned char> badFace = whole;
    std::memcpy(&badFace[firstVertex], &nv, 4);  // a face names vertex nv
    EXPECT_FALSE(Restore(m, badFace));
    std::vector<unsigned char> badSeams = whole;
    const unsigned tooMany = Word(whole, seamSizeAt + 4) + 1;
    std::memcpy(&badSeams[seamSizeAt + 4], &tooMany, 4);  // more seams than the block holds
    EXPECT_FALSE(Restore(m, badSeams));
    std::vector<unsigned char> badSeed = whole;
    const unsigned farFace = 6;
    std::memcpy(&badSeed[12], &farFace, 4);  // the island's seed face
    EXPECT_FALSE(Restore(m, badSeed));
    std::vector<unsigned char> hugeCount = whole;
    const unsigned huge = 0x7FFFFFFFu;
    std::memcpy(&hugeCount[nvAt], &huge, 4);
    EXPECT_FALSE(Restore(m, hugeCount));
    EXPECT_EQ(Record(m), before);
    EXPECT_TRUE(Restore(m, whole)) << "the whole record still reads";
    EXPECT_EQ(Record(m), whole);
}

// Every count and size of a record set to what no file of its size can hold: refused, the mesh
// as it was, and the whole record still reads.
TEST(ClusteredMeshRecord, CountsTheRecordCannotHoldAreRefused) {
    ClusteredMesh source;
    Rich(source);
    const std::vector<unsigned char> whole = Record(source);
    ClusteredMesh m;
    Grid(m, 3);
    const std::vector<unsigned char> before = Record(m);
    const std::vector<size_t> counts = RecordCountOffsets(whole);
    ASSERT_EQ(counts.size(), 16u);
    for (const size_t at : counts) {
        for (const unsigned hostile : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x10000000u}) {
            std::vector<unsigned char> bad = whole;
            std::memcpy(&bad[at], &hostile, 4);
            EXPECT_FALSE(Restore(m, bad)) << "count at " << at << " = " << hostile;
            ASSERT_EQ(Record(m), before) << "count at " << at << " = " << hostile;
        }
    }
    EXPECT_TRUE(Restore(m, whole));
}

// One face of a quarter of a million corners (the most a record of a few megabytes holds) reads
// in linear time: each corner joins the face's ring without a walk along it.
TEST(ClusteredMeshRecord, AFaceOfAQuarterMillionCornersReadsInUnderASecond) {
    constexpr unsigned kCorners = 255000;
    MemoryBinStream s;
    Put(s, "SMLC");
    for (unsigned w : {0u, 0u, 4u, 0u}) Put(s, w);  // no islands, an empty seam block
    Put(s, "6REV");
    for (int text = 0; text < 2; ++text) Put(s, 1u), s.WriteBYTE(0);
    Put(s, kCorners);
    for (unsigned i = 0; i < kCorners; ++i) {
        const float a = float(i) * 6.2831853f / float(kCorners);
        Put(s, std::cos(a)), Put(s, std::sin(a)), Put(s, 0.0f);
    }
    Put(s, 0u);  // no UVs
    Put(s, 1u);
    s.WriteBYTE(1);
    Put(s, 0u), Put(s, 0u);
    Put(s, kCorners + 1);
    for (unsigned i = 0; i <= kCorners; ++i) Put(s, i % kCorners);
    Put(s, 0u);  // no UV ring
    Put(s, "2LES");
    for (int i = 0; i < 3; ++i) s.WriteBYTE(0);
    for (int list = 0; list < 6; ++list) Put(s, 0u);
    ClusteredMesh m;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(m.RestoreInfo(s));
    EXPECT_LT(testsupport::SecondsSince(start), testsupport::kLinearTimeBound);
    ASSERT_EQ(m.Faces.NValues, 1);
    EXPECT_EQ(m.FaceVerts.size(0), int(kCorners) + 1);
}

namespace {

// The islands built afresh, as the tools build them after every load.
void Islands(ClusteredMesh& m) {
    m.ClearClusters();
    m.ExpandClusters(&m.SeamEdges);
}

} // namespace

// The shapes a hostile record may give one huge face, besides corners that all differ: corners
// cycling over three vertices (three edges again and again), a hub joined to every other vertex
// (one vertex with a hundred thousand neighbours), the cycling face beside a face of another UV
// set (every edge compared across the sets), and 150,000 lone vertices beside a
// triangle, listed from the last (each taken off the end of the free list). Reading the record and building its islands take linear time, and the mesh comes
// back as it was recorded.
TEST(ClusteredMeshRecord, HostileShapesOfOneHugeFaceReadInLinearTime) {
    constexpr unsigned kCorners = 255000;
    const struct {
        const char* what;
        void (*build)(ClusteredMesh& m);
    } cases[] = {
        {"corners cycling over 3 vertices", [](ClusteredMesh& m) { HugeFace(m, 3, kCorners, [](unsigned i) { return i % 3; }); }},
        {"a hub between every other vertex", [](ClusteredMesh& m) {
             HugeFace(m, kCorners / 2 + 1, kCorners, [](unsigned i) { return i % 2 == 0 ? 0 : (i + 1) / 2; });
         }},
        {"a face of another UV set beside the cycling one", [](ClusteredMesh& m) {
             HugeFace(m, 3, kCorners, [](unsigned i) { return i % 3; });
             AddFace(m, {0, 1, 2}, 0, 1);
         }},
        {"lone vertices beside a triangle, last first", [](ClusteredMesh& m) {
             HugeFace(m, 3, 3, [](unsigned i) { return i; });
             for (int i = 0; i < 150000; ++i) AddVert(m, float(i), 1, 0);
             for (int v = m.Verts.NValues - 1; v >= 3; --v) m.LoneVerts.Add(unsigned(v));
         }},
    };
    for (const auto& c : cases) {
        ClusteredMesh saved;
        c.build(saved);
        saved.CreateTopoLists();
        saved.CalcFacesNormals();
        Islands(saved);
        const std::vector<unsigned char> record = Record(saved);
        ClusteredMesh m;
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(Restore(m, record)) << c.what;
        Islands(m);
        EXPECT_LT(testsupport::SecondsSince(start), testsupport::kLinearTimeBound) << c.what;
        EXPECT_EQ(Record(m), record) << c.what;
    }
}
