// Reading volume records: density widths, degenerate transforms, damaged surface lists, and
// records read into existing volumes (matching, and damage that must change none of them).
#include "LayerTreeFixture.h"
#include "RecordWriter.h"

#include "MC/volume/CellScan.h"

#include <iterator>
#include <map>
#include <tuple>

namespace {

using rectest::Cell;
using rectest::Entry;

// Returns a copy that outlives the stream, so a test can cut it short and read it again many
// times.
std::vector<unsigned char> Bytes(MemoryBinStream& s) { return std::vector<unsigned char>(s.GetData(), s.GetData() + s.Size()); }

// Each call reads from a fresh stream, so no read position carries over between attempts. The name
// also appears in the damage message that tests look for; the last three arguments matter to the
// tests that read into existing volumes.
bool Read(const std::vector<unsigned char>& b, const char* name, bool intoExisting = false, const char* cache = nullptr,
          VolumeObject* self = nullptr) {
    MemoryBinStream in;
    in.Write(b.data(), static_cast<long long>(b.size()));
    return VolumeObject::Restore(in, name, intoExisting, cache, self);
}

std::vector<unsigned char> Record(unsigned version, const std::vector<Entry>& entries) {
    MemoryBinStream s;
    rectest::Write(s, version, entries);
    return Bytes(s);
}

// The low 16 bits of the last value are all set, which a later test reads as no lattice edge, and
// the high 16 bits, the freeze weight, are zero.
MCVertex Vx(float x, float y, float z) { return MCVertex{comms::cVec3(x, y, z), comms::cVec3(0, 0, 1), 0xFFFF}; }

// A cell with one triangle of surface.
Cell MeshCell(std::vector<unsigned short> indices, int vertices) {
    Cell c;
    c.Flags = 1 | 2 | 8;
    c.Uniform = 40000;
    // The vertices lie in a row at x = 0, 1, 2 and so on. The indices are not checked against
    // them, so a caller can build a damaged list on purpose.
    for (int i = 0; i < vertices; ++i) c.Vertices.push_back(Vx(float(i), 1, 1));
    c.Indices = std::move(indices);
    return c;
}

// Takes a snapshot keyed by cell coordinates. Two snapshots are equal only if the same cells exist
// with the same samples, so an added or lost cell shows up as well as a changed density.
std::map<std::tuple<int, int, int>, std::vector<unsigned short>> Samples(VolumeObject& v) {
    std::map<std::tuple<int, int, int>, std::vector<unsigned short>> out;
    ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell* c) {
        std::vector<unsigned short>& s = out[{k.x, k.y, k.z}];
        s.resize(kCellSamples);
        c->CopySamplesTo(s.data());
    });
    return out;
}

class Restore : public VoxelScene {};

TEST_F(Restore, EightBitDensitiesAreScaledBy256) {
    Entry e;
    e.Width = 1;
    Cell uniform;
    uniform.Uniform = 255 << 8;
    Cell block;
    // This cell starts at voxel 8, so voxels 8 and 9 are its samples 0 and 1: one even index with
    // the full value and one odd index with zero.
    block.x = 1;
    block.Flags = 3;
    block.Block.assign(kCellSamples, 0);
    for (int i = 0; i < kCellSamples; i += 2) block.Block[i] = 255 << 8;
    e.Cells = {uniform, block};
    ASSERT_TRUE(Read(Record(4, {e}), "w1.hrb"));
    ASSERT_EQ(VTree.NValues, 1);
    // The largest byte comes back as 255 * 256 = 65280, not as 65535.
    EXPECT_EQ(VTree[0]->GetPreciseValue(0, 0, 0, nullptr), 65280);
    EXPECT_EQ(VTree[0]->GetPreciseValue(8, 0, 0, nullptr), 65280);
    EXPECT_EQ(VTree[0]->GetPreciseValue(9, 0, 0, nullptr), 0);
}

TEST_F(Restore, ADegenerateTransformBecomesTheIdentity) {
    Entry e;
    for (float& f : e.M) f = 0;
    // The other diagonal elements stay zero, so the matrix has no inverse. The record must still
    // load, with only the transform replaced.
    e.M[0] = 2;  // determinant 0
    ASSERT_TRUE(Read(Record(5, {e}), "det.hrb"));
    ASSERT_EQ(VTree.NValues, 1);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(VTree[0]->Transform.m[i], comms::cMat4::Identity.m[i]);
}

TEST_F(Restore, SurfaceListsMustBeWholeTrianglesIntoTheirVertices) {
    VolumeObject* kept = NewVolume("kept");
    // Each bad row breaks one rule: index 3 is past the last of three vertices, four indices are
    // not whole triangles, and the last row has indices with no vertices to point at.
    struct Case {
        const char* what;
        std::vector<unsigned short> indices;
        int vertices;
        bool good;
    } cases[] = {
        {"valid", {0, 1, 2}, 3, true},
        {"index equal to Nv", {0, 1, 3}, 3, false},
        {"Ni = 4", {0, 1, 2, 0}, 3, false},
        {"indices without vertices", {0, 0, 0}, 0, false},
    };
    for (const Case& c : cases) {
        Entry e;
        e.SurfWord = 256;
        e.Cells = {MeshCell(c.indices, c.vertices)};
        Messages().clear();
        // The count is taken afresh for each row, because the volume added by the valid row stays
        // in the scene for the later ones.
        const int before = VTree.NValues;
        EXPECT_EQ(Read(Record(5, {e}), "x.hrb"), c.good) << c.what;
        EXPECT_EQ(VTree.NValues, before + (c.good ? 1 : 0)) << c.what;
        EXPECT_EQ(Told("Can't load x.hrb: the data is damaged."), !c.good) << c.what;
        EXPECT_EQ(VTree[0], kept);
    }
}

TEST_F(Restore, VerticesOfTheOldLayoutKeepTheFreezeTheirNormalsCarry) {
    // The old 24-byte vertex keeps its freeze weight only in its normal's length, 1 + w / 65535.
    struct Case {
        float length;
        // The expected weight is (length - 1) * 65535, rounded and held to 0..65535: 1.5 gives
        // 32767.5 and so 32768, 0.5 would be negative and gives 0, and 3.0 is capped at 65535.
        unsigned freeze;
    } cases[] = {{1.0f, 0}, {0.5f, 0}, {1.5f, 32768}, {1.0f + 1000.0f / 65535.0f, 1000}, {2.0f, 65535}, {3.0f, 65535}};
    // The cell starts with no vertices because the loop below appends one per case; the indices 0,
    // 1 and 2 become valid once those are in.
    Cell c = MeshCell({0, 1, 2}, 0);
    for (const Case& k : cases) {
        MCVertex v = Vx(float(c.Vertices.size()), 1, 1);
        v.N = comms::cVec3(0, k.length, 0);
        c.Vertices.push_back(v);
        // Both lists receive the same vertices, so one table of expected weights serves for both
        // arrays of the restored cell.
        c.PreEdit.push_back(v);
    }
    Entry e;
    e.SurfWord = 1;
    e.Cells = {c};
    ASSERT_TRUE(Read(Record(5, {e}), "old.hrb"));
    ASSERT_EQ(VTree.NValues, 1);
    VolumeCell* cell = VTree[0]->GetCell(0, 0, 0, false, false, false);
    ASSERT_TRUE(cell != nullptr && cell->Attrib != nullptr);
    ASSERT_EQ(cell->Attrib->Vertices.NValues, int(std::size(cases)));
    ASSERT_EQ(cell->Attrib->SurfVertices.NValues, int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        for (const MCVertex& v : {cell->Attrib->Vertices[int(i)], cell->Attrib->SurfVertices[int(i)]}) {
            EXPECT_EQ(v.Extra & 0xFFFFu, 0xFFFFu) << "no lattice edge, vertex " << i;
            EXPECT_EQ(v.Extra >> 16, cases[i].freeze) << "length " << cases[i].length;
        }
    }
}

TEST_F(Restore, IntoExistingMatchesByCacheNameThenIdentifierThenName) {
    // The rows take the keys away one at a time. In the first, the identifier and the name both
    // point to the second volume, yet the cache name wins; later rows use an unknown or null cache
    // name, then an identifier set on none of the volumes here.
    struct Case {
        const char* what;
        unsigned id;
        const char* name;
        const char* cache;
        bool self;
        int target;  // index in the volume list, -1 for a new volume
    } cases[] = {
        {"cache name first", 9, "bee", "Cache/a_1.volume", false, 0},
        {"unknown cache name, then identifier", 9, "zzz", "Cache/none.volume", false, 1},
        {"then self by name", 1234, "bee", nullptr, true, 2},
        {"then the first by name", 1234, "bee", nullptr, false, 1},
        {"no match adds a volume", 1234, "new", "Cache/none.volume", false, -1},
    };
    for (const Case& c : cases) {
        // Every row needs a new scene, since a match changes the volume it hits. It also keeps the
        // list indices fixed: a is 0, b is 1 and self is 2.
        ClearScene();
        VolumeObject* a = NewVolume("a");
        a->CacheFileName.Assign("Cache/a_1.volume");
        VolumeObject* b = NewVolume("bee");
        b->ID = 9;
        VolumeObject* self = NewVolume("bee");
        Entry e;
        e.ID = c.id;
        e.Name = c.name;
        e.M[12] = 5;
        Cell cell;
        cell.Uniform = 50000;
        // The cell at x = 3 marks the volume that received the record, because the new volumes
        // have no such cell. The loop after the read searches for it.
        cell.x = 3;
        e.Cells = {cell};
        ASSERT_TRUE(Read(Record(5, {e}), "cache", true, c.cache, c.self ? self : nullptr)) << c.what;
        VolumeObject* got = nullptr;
        for (int i = 0; i < VTree.NValues; ++i) {
            if (VTree[i]->FindCell(3, 0, 0) != nullptr) got = VTree[i];
        }
        ASSERT_NE(got, nullptr) << c.what;
        if (c.target >= 0) {
            EXPECT_EQ(VTree.NValues, 3) << c.what;
            EXPECT_EQ(got, VTree[c.target]) << c.what;
            EXPECT_STREQ(got->Name.GetText(), VTree[c.target] == a ? "a" : "bee") << c.what;  // names stay
        } else {
            EXPECT_EQ(VTree.NValues, 4) << c.what;
            EXPECT_EQ(got, VTree[3]) << c.what;
        }
        // A matched volume takes the identifier and transform from the record even though it keeps
        // its own name. Voxel 24 below is the first voxel of cell 3.
        EXPECT_EQ(got->ID, c.id) << c.what;
        EXPECT_FLOAT_EQ(got->Transform.m[12], 5) << c.what;
        EXPECT_EQ(got->GetPreciseValue(24, 0, 0, nullptr), 50000) << c.what;
    }
}

TEST_F(Restore, ADamagedRecordIntoExistingVolumesChangesNoneOfThem) {
    VolumeObject* a = NewVolume("a");
    a->ID = 4;
    BlockCell(*a, 0, 0, 0, 7);
    UniformCell(*a, 1, 0, 0, 60000);
    VolumeObject* b = NewVolume("b");
    b->ID = 5;
    BlockCell(*b, 2, 2, 2, 11);
    const auto beforeA = Samples(*a), beforeB = Samples(*b);
    Entry ea;
    ea.ID = 4;
    ea.Name = "a";
    Cell c1;
    c1.Flags = 3;
    c1.Block.assign(kCellSamples, 1000);
    c1.Block[5] = 50000;
    Cell c2;
    c2.x = 1;
    c2.Uniform = 7;
    ea.Cells = {c1, c2};
    Entry eb = ea;
    eb.ID = 5;
    eb.Name = "b";
    // The second entry matters for the cuts: when one falls inside it, the first entry is already
    // complete, and volume a must still be unchanged. Nothing may be applied until the whole
    // record has been read.
    eb.Cells = {MeshCell({0, 1, 2}, 3)};
    const std::vector<unsigned char> good = Record(5, {ea, eb});
    // Tries every shorter prefix from 8 bytes up. The same two volumes and snapshots serve all of
    // them, so a change left by any cut fails the comparison.
    for (std::size_t cut = 8; cut < good.size(); ++cut) {
        const std::vector<unsigned char> bad(good.begin(), good.begin() + static_cast<long>(cut));
        Messages().clear();
        ASSERT_FALSE(Read(bad, "a_1.volume", true, "Cache/a_1.volume")) << cut;
        ASSERT_TRUE(Told("Can't load a_1.volume: the data is damaged.")) << cut;
        ASSERT_EQ(VTree.NValues, 2) << cut;
        ASSERT_EQ(Samples(*a), beforeA) << cut;
        ASSERT_EQ(Samples(*b), beforeB) << cut;
        ASSERT_EQ(a->ID, 4u);
    }
    // The uncut record must load, which shows that the failures above came from the cuts. With no
    // cache name the volumes are matched by identifier, so the count stays at 2.
    ASSERT_TRUE(Read(good, "a_1.volume", true, nullptr));
    // Voxel 5 is sample 5 of the block in cell 0, and voxel 9 lies in the uniform cell 1.
    EXPECT_EQ(a->GetPreciseValue(5, 0, 0, nullptr), 50000);
    EXPECT_EQ(a->GetPreciseValue(9, 0, 0, nullptr), 7);
    EXPECT_EQ(VTree.NValues, 2);
}

} // namespace
