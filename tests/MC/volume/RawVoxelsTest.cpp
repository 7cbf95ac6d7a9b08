// Raw voxel files: the header layout, the layout guess of headerless slice stacks, value
// conversion on import, export of the inside box, the round trip, and refused layouts.
#include "LayerTreeFixture.h"

#include "MC/volume/CellScan.h"
#include "MC/volume/RawVoxelFormat.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

namespace {

using Bytes = std::vector<unsigned char>;

// Writes the low byte first whatever the host's byte order: 16 becomes the bytes 16, 0, 0, 0.
void Put32(Bytes& b, unsigned v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Four marker bytes and four 32-bit numbers make 20 bytes, which is the header size the tests
// expect back.
Bytes Header(unsigned x, unsigned y, unsigned z, unsigned bits) {
    Bytes b = {0x58, 0x4F, 0x56, 0x52};
    Put32(b, x);
    Put32(b, y);
    Put32(b, z);
    Put32(b, bits);
    return b;
}

void WriteFile(const std::string& path, const Bytes& b) {
    // Binary mode keeps bytes that look like line ends unchanged. The stream closes on return, so
    // the file is complete when the next call opens it.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path) { return std::ifstream(path).good(); }

class RawVoxels : public VoxelScene {
protected:
    VolumeObject v;
};

TEST_F(RawVoxels, HeaderOf16x8x4At8BitsIsReadAndValuesScaleToTheSurface) {
    Bytes file = Header(16, 8, 4, 8);
    Bytes voxels(16 * 8 * 4, 0);
    voxels[0] = 255;                 // file voxel (0, 0, 0)
    voxels[1] = 128;                 // (1, 0, 0)
    // The x axis runs fastest, then y, then z: 16 * 8 * 2 + 16 * 3 + 5 = 309 is voxel (5, 3, 2).
    voxels[16 * 8 * 2 + 16 * 3 + 5] = 64;  // (5, 3, 2)
    file.insert(file.end(), voxels.begin(), voxels.end());
    ASSERT_EQ(file.size(), 532u);
    WriteFile("a.rawvox", file);

    int header = -1, bits = -1, x = -1, y = -1, z = -1;
    ASSERT_TRUE(VolumeObject::EstimateInitialParameters("a.rawvox", header, bits, x, y, z));
    EXPECT_EQ(header, 20);
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(x, 16);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(z, 4);

    ASSERT_TRUE(v.ImportRawVoxels("a.rawvox", header, bits, x, y, z, 50.0f / 50));
    // File voxel (i, j, k) lands at (i - 8, j - 4, k - 2).
    EXPECT_EQ(v.GetPreciseValue(-8, -4, -2, nullptr), 65535);
    // An 8-bit value is multiplied by 257, so that 255 reaches 65535 exactly; 128 gives 32896.
    EXPECT_EQ(v.GetPreciseValue(-7, -4, -2, nullptr), 32896);
    EXPECT_EQ(v.GetPreciseValue(-3, -1, 0, nullptr), 64 * 257);
    EXPECT_EQ(v.GetPreciseValue(-6, -4, -2, nullptr), 0);
}

// A guess fills in the layout yet returns false, as no header confirmed it. Slices are 256 x 256.
// Three times 65536 bytes read as three 8-bit slices, four times as two 16-bit ones, and a size
// that is no multiple of 65536 changes nothing. Here bits receives an index, 0 for 8 and 1 for 16,
// not the depth itself as with a header.
TEST_F(RawVoxels, HeaderlessSliceStacksAreGuessedByTheirSize) {
    struct Case {
        long long size;
        bool guessed;
        int z, bitsIndex;
    } cases[] = {{3 * 65536, true, 3, 0}, {4 * 65536, true, 2, 1}, {65536, true, 1, 0}, {65536 + 1, false, 0, 0}};
    for (const Case& c : cases) {
        WriteFile("stack.raw", Bytes(static_cast<size_t>(c.size), 7));
        // Starting values that no guess would produce, so an output left alone can be recognised.
        int header = 33, bits = 9, x = 1, y = 2, z = 3;
        EXPECT_FALSE(VolumeObject::EstimateInitialParameters("stack.raw", header, bits, x, y, z)) << c.size;
        EXPECT_EQ(header, 33) << "the header size is left to the user";
        if (c.guessed) {
            EXPECT_EQ(x, 256);
            EXPECT_EQ(y, 256);
            EXPECT_EQ(z, c.z) << c.size;
            EXPECT_EQ(bits, c.bitsIndex) << c.size;
        } else {
            EXPECT_EQ(x, 1);
            EXPECT_EQ(z, 3);
            EXPECT_EQ(bits, 9);
        }
    }
    int header = 1, bits = 2, x = 3, y = 4, z = 5;
    EXPECT_FALSE(VolumeObject::EstimateInitialParameters("missing.raw", header, bits, x, y, z));
    EXPECT_EQ(x, 3);
}

TEST_F(RawVoxels, ValueConversionPerBitDepth) {
    struct Case {
        int bits;
        Bytes value;
        float scale;
        unsigned short expected;
    };
    const auto f32 = [](float f) {
        Bytes b(4);
        std::memcpy(b.data(), &f, 4);
        return b;
    };
    // Values are widened to 16 bits, scaled and clamped. In 8 bits 128 * 257 * 2 = 65792 is cut to
    // 65535, and 100 * 257 * 0.5 is 12850. Floats map 1.0 to 65535 and drop the fraction: 0.5
    // gives 32767.5, stored as 32767. Negative floats become 0.
    const Case cases[] = {
        {8, {255}, 1, 65535},        {8, {128}, 1, 32896},      {8, {128}, 2, 65535},  {8, {100}, 0.5f, 12850},
        {16, {0x34, 0x12}, 1, 0x1234}, {16, {0x00, 0x80}, 0.5f, 16384}, {16, {0xFF, 0xFF}, 2, 65535},
        {32, f32(2.0f), 1, 65535},   {32, f32(-1.0f), 1, 0},    {32, f32(0.5f), 1, 32767}, {32, f32(0.25f), 2, 32767},
    };
    for (const Case& c : cases) {
        // A new volume for each case, because an import keeps the larger density and an earlier
        // 65535 would hide every later result.
        VolumeObject target;
        WriteFile("one.raw", c.value);
        ASSERT_TRUE(target.ImportRawVoxels("one.raw", 0, c.bits, 1, 1, 1, c.scale));
        EXPECT_EQ(target.GetPreciseValue(0, 0, 0, nullptr), c.expected) << c.bits << " bits, scale " << c.scale;
    }
}

TEST_F(RawVoxels, ImportKeepsTheLargerDensity) {
    v.SetPreciseValue(0, 0, 0, 50000, nullptr);
    v.SetPreciseValue(1, 0, 0, 100, nullptr);
    // X = 2: file (0, 0) lands at (-1, 0), (1, 0) at (0, 0).
    WriteFile("row.raw", Bytes{0xE8, 0x03, 0x10, 0x27});
    ASSERT_TRUE(v.ImportRawVoxels("row.raw", 0, 16, 2, 1, 1, 1));
    EXPECT_EQ(v.GetPreciseValue(-1, 0, 0, nullptr), 1000);
    EXPECT_EQ(v.GetPreciseValue(0, 0, 0, nullptr), 50000);
}

TEST_F(RawVoxels, ShortFilesAndUnsupportedLayoutsAreRefusedUnchanged) {
    v.SetPreciseValue(0, 0, 0, 1234, nullptr);
    const int cells = v.GetCellCount();
    // The 16 x 8 x 4 block needs 20 + 512 bytes and the file has 531.
    WriteFile("short.raw", Bytes(20 + 511, 255));
    struct Case {
        int header, bits, x, y, z;
    } cases[] = {
        {20, 8, 16, 8, 4},                      // one byte short
        {0, 12, 8, 8, 8},                       // bit depth nobody writes
        {0, 24, 4, 4, 4},
        {0, 8, 65536, 65536, 65536},            // wraps to a small count in 32 bits
        {0, 32, 0x40000000, 4, 1},              // 2^34 bytes in 32-bit arithmetic is 0
        {0, 8, -16, -16, 1},
        {-4, 8, 8, 8, 8},
    };
    // The two negative sizes multiply to 256 bytes, which the file could supply, so each axis has
    // to be checked and not just the product.
    for (const Case& c : cases) {
        const size_t told = Messages().size();
        EXPECT_FALSE(v.ImportRawVoxels("short.raw", c.header, c.bits, c.x, c.y, c.z, 1)) << c.bits << " " << c.x;
        EXPECT_EQ(Messages().size(), told + 1) << "the refusal is told";
    }
    EXPECT_TRUE(Told("8-bit, 16-bit and 32-bit"));
    EXPECT_EQ(v.GetCellCount(), cells);
    EXPECT_EQ(v.GetPreciseValue(0, 0, 0, nullptr), 1234);
    EXPECT_FALSE(v.ImportRawVoxels("missing.raw", 0, 8, 1, 1, 1, 1));
    // 65536 cubed is 2^48, which fits in 64 bits. The next call would need more than 2^80 bytes
    // and reports -1 instead of a wrapped count.
    EXPECT_EQ(RawVoxelBytes(65536, 65536, 65536, 8), 281474976710656LL);
    EXPECT_EQ(RawVoxelBytes(1LL << 40, 1LL << 40, 1, 32), -1);
}

TEST_F(RawVoxels, ExportWritesTheBoxOfInsideCells) {
    // Runs while the volume is still empty; the cells added below would give the export a box.
    EXPECT_FALSE(v.ExportRawVoxels("empty.rawvox", 16, true));
    EXPECT_FALSE(FileExists("empty.rawvox")) << "no inside samples, no file";
    UniformCell(v, 0, 0, 0, 65535);
    UniformCell(v, 5, 5, 5, 100);  // outside only: not part of the box
    ASSERT_TRUE(v.ExportRawVoxels("one.rawvox", 8, true));
    const Bytes b = ReadFile("one.rawvox");
    // One cell exports 8 x 8 x 8 voxels. The samples it shares with its neighbours are not written
    // twice.
    ASSERT_EQ(b.size(), 20u + 512u);
    const Bytes head = Header(8, 8, 8, 8);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), b.begin()));
    EXPECT_EQ(b[20], 255) << "the block starts with voxel (0, 0, 0)";
    ASSERT_TRUE(v.ExportRawVoxels("plain.raw", 32, false));
    const Bytes f = ReadFile("plain.raw");
    ASSERT_EQ(f.size(), 512u * 4);
    float first;
    std::memcpy(&first, f.data(), 4);
    // Full density 65535 is written as 1.0, the reverse of the import's scaling.
    EXPECT_EQ(first, 1.0f);
    EXPECT_FALSE(v.ExportRawVoxels("bad.raw", 12, true));
    EXPECT_FALSE(FileExists("bad.raw"));
}

TEST_F(RawVoxels, SixteenBitRoundTripGivesBackEveryDensityCentred) {
    VolumeCell* a = BlockCell(v, 0, 0, 0, 3);
    BlockCell(v, 1, 0, 0, 11);
    // The export box covers inside cells only, so the expected size of 16 x 8 rests on these cells
    // having inside samples.
    ASSERT_TRUE(a->HasFlags(VCF_INSIDE));
    ASSERT_TRUE(v.ExportRawVoxels("trip.rawvox", 16, true));
    int header = 0, bits = 0, x = 0, y = 0, z = 0;
    ASSERT_TRUE(VolumeObject::EstimateInitialParameters("trip.rawvox", header, bits, x, y, z));
    ASSERT_EQ(x, 16);
    ASSERT_EQ(y, 8);
    VolumeObject back;
    ASSERT_TRUE(back.ImportRawVoxels("trip.rawvox", header, bits, x, y, z, 50.0f / 50));
    for (int k = 0; k < z; ++k)
        for (int j = 0; j < y; ++j)
            for (int i = 0; i < x; ++i)
                ASSERT_EQ(back.GetPreciseValue(i - x / 2, j - y / 2, k - z / 2, nullptr), v.GetPreciseValue(i, j, k, nullptr))
                    << i << " " << j << " " << k;
    // Finished cells agree with their neighbours in the overlap samples.
    const VolumeCell* c = back.FindCell(-1, -1, -1);
    ASSERT_NE(c, nullptr);
    if (c->FilledVox() != nullptr) {
        // Sample 8 along x in cell -1 is voxel -8 + 8 = 0, which belongs to the next cell.
        EXPECT_EQ(c->Vox[CellSampleIndex(8, 0, 0)], back.GetPreciseValue(0, -8, -8, nullptr));
    }
    // The flag has to be clear even where the cell still keeps a block of samples.
    EXPECT_FALSE(c->GetFlags() & VCF_EXPLICIT) << "every imported cell is finished";
}

// Every overlap sample of every cell block equals the voxel it copies, as its own cell holds it.
bool OverlapsAgree(VolumeObject& v, std::string* where) {
    // Also ends the search: once it is false the loops of all later cells stop at once, so where
    // names the first cell that disagrees.
    bool agree = true;
    ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell* cell) {
        const unsigned short* block = cell->FilledVox();
        for (int z = 0; z < kCellEdge && agree; ++z)
            for (int y = 0; y < kCellEdge && agree; ++y)
                for (int x = 0; x < kCellEdge && agree; ++x) {
                    // With all three coordinates below 8 the sample is the cell's own. It is a
                    // copy of a neighbour's voxel only when at least one of them is 8.
                    if (x < 8 && y < 8 && z < 8) continue;
                    // A uniform cell has no block, and its single density stands for the overlap
                    // samples too.
                    const unsigned short own = block != nullptr ? block[CellSampleIndex(x, y, z)] : cell->Uniform;
                    if (own == v.GetPreciseValue(8 * k.x + x, 8 * k.y + y, 8 * k.z + z, nullptr)) continue;
                    agree = false;
                    *where = std::to_string(k.x) + " " + std::to_string(k.y) + " " + std::to_string(k.z);
                }
    });
    return agree;
}

TEST_F(RawVoxels, ImportIntoExistingSculptingKeepsTheLargerDensityAndTheOverlapsEqual) {
    // Earlier sculpting, finished as an edit finishes it, around and below the block's lower
    // corner (-8, -6, -5): the cells at x = -2 reach the block with their overlap samples only.
    for (int z = -12; z < 4; ++z)
        for (int y = -9; y < 2; ++y)
            for (int x = -14; x < 3; ++x) v.SetPreciseValue(x, y, z, static_cast<unsigned short>((x * 7919 + y * 104729 + z * 31) & 0xFFFF), nullptr);
    ForEachCell(v, [](const tri_DWORD&, VolumeCell* cell) { cell->Compact(true, false); });
    // The densities before the import, over a range that contains both the sculpting and the block
    // with a margin, so stray writes outside the block are noticed.
    std::map<std::vector<int>, unsigned short> before;
    for (int z = -20; z < 20; ++z)
        for (int y = -20; y < 20; ++y)
            for (int x = -20; x < 20; ++x) before[{x, y, z}] = v.GetPreciseValue(x, y, z, nullptr);

    const int sx = 16, sy = 12, sz = 10;
    Bytes file;
    for (int k = 0; k < sz; ++k)
        for (int j = 0; j < sy; ++j)
            for (int i = 0; i < sx; ++i) {
                // Scattered values, so that a swapped axis or a shifted row does not match by
                // chance. Unsigned arithmetic wraps in a defined way, and the low 16 bits are
                // kept.
                const unsigned w = (i * 2654435761u + j * 40503u + k * 977u) & 0xFFFF;
                file.push_back(static_cast<unsigned char>(w & 0xFF));
                file.push_back(static_cast<unsigned char>(w >> 8));
            }
    WriteFile("block.raw", file);
    ASSERT_TRUE(v.ImportRawVoxels("block.raw", 0, 16, sx, sy, sz, 1));
    for (int z = -20; z < 20; ++z)
        for (int y = -20; y < 20; ++y)
            for (int x = -20; x < 20; ++x) {
                unsigned short expected = before[{x, y, z}];
                // Undoes the centring: volume voxel x = -8 is file column 0, and x = 7 is column
                // 15.
                const int i = x + sx / 2, j = y + sy / 2, k = z + sz / 2;
                if (i >= 0 && i < sx && j >= 0 && j < sy && k >= 0 && k < sz) {
                    // Two bytes per voxel with x fastest, the order in which the file was written
                    // above.
                    const size_t at = 2 * (static_cast<size_t>(i) + sx * (j + static_cast<size_t>(sy) * k));
                    expected = std::max<unsigned short>(expected, static_cast<unsigned short>(file[at] | file[at + 1] << 8));
                }
                ASSERT_EQ(v.GetPreciseValue(x, y, z, nullptr), expected) << x << " " << y << " " << z;
            }
    std::string where;
    // The voxel checks read each value from the cell that owns it and would miss a stale copy.
    // Cells at x = -2 own voxels -16 to -9, but their overlap sample is voxel -8, the block's
    // first column.
    EXPECT_TRUE(OverlapsAgree(v, &where)) << "cell " << where;
    ForEachCell(v, [](const tri_DWORD&, const VolumeCell* cell) { EXPECT_FALSE(cell->GetFlags() & VCF_EXPLICIT); });
}

// Memory follows what the volume ends up holding, not the length of the block: a long line
// whose voxels are nearly all empty leaves, and at no time takes, more than a few blocks.
TEST_F(RawVoxels, ALongLineTakesOnlyTheBlocksItsContentNeeds) {
    const int n = 400000;
    Bytes file = Header(n, 1, 1, 8);
    file.resize(file.size() + n, 0);
    file[20 + 0] = 255;       // volume voxel (-200000, 0, 0): a cell corner, eight cells hold it
    file[20 + 123457] = 200;  // inside a cell row: four cells
    WriteFile("line.rawvox", file);
    ASSERT_TRUE(v.ImportRawVoxels("line.rawvox", 20, 8, n, 1, 1, 1));
    EXPECT_EQ(v.GetPreciseValue(-200000, 0, 0, nullptr), 65535);
    EXPECT_EQ(v.GetPreciseValue(123457 - 200000, 0, 0, nullptr), 200 * 257);
    EXPECT_EQ(v.GetPreciseValue(-199999, 0, 0, nullptr), 0);
    // Eight cells for the first voxel, since -200000 is a multiple of 8 and y and z are 0. Four
    // for the second, since -76543 is no multiple of 8 and only y and z lie on a cell border.
    EXPECT_EQ(v.GetCellCount(), 12);
    // Pool chunks are never given back during an import: their number shows the peak.
    EXPECT_EQ(v.VoxPool.GetChunkCount(), 1) << "one chunk of blocks at most";
    EXPECT_LE(v.CellPool.GetChunkCount(), 1);
    std::string where;
    EXPECT_TRUE(OverlapsAgree(v, &where)) << "cell " << where;
}

TEST_F(RawVoxels, BlocksBeyondTheCellsAVolumeHoldsAreRefusedBeforeAnything) {
    struct Case {
        int x, y, z;
    } cases[] = {{1000000, 1, 1}, {1, 1000000, 1}, {1, 1, 1000000}, {524288, 1, 1}};
    for (const Case& c : cases) {
        // Widened before multiplying, so the product is not formed in int.
        const long long voxels = static_cast<long long>(c.x) * c.y * c.z;
        Bytes file = Header(c.x, c.y, c.z, 8);
        // The file has its full length, so it cannot be refused for being short; only the long
        // axis is left as a reason.
        file.resize(file.size() + static_cast<size_t>(voxels), 255);
        WriteFile("huge.rawvox", file);
        const size_t told = Messages().size();
        EXPECT_FALSE(v.ImportRawVoxels("huge.rawvox", 20, 8, c.x, c.y, c.z, 1)) << c.x << " " << c.y << " " << c.z;
        ASSERT_EQ(Messages().size(), told + 1);
        EXPECT_NE(Messages().back().find("larger than a volume can hold"), std::string::npos);
        EXPECT_EQ(v.GetCellCount(), 0);
        // No chunk may be taken even for a moment, so the refusal has to come before the first
        // cell is made.
        EXPECT_EQ(v.VoxPool.GetChunkCount(), 0);
    }
    EXPECT_TRUE(RawVoxelAxisFits(524287));  // cells -32768 .. 32767, the one below included
    // Half of 524288 is 262144 = 8 * 32768, so the first voxel lies on the lower border of cell
    // -32768. Cell -32769 would have to hold its overlap copy, one beyond the range.
    EXPECT_FALSE(RawVoxelAxisFits(524288));
    EXPECT_FALSE(RawVoxelAxisFits(0));
}

} // namespace
