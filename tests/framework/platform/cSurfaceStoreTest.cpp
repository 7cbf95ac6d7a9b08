/*
 * Pins down the byte record of a surface and how it restores from whole, repeated, cut and damaged
 * input. A record holds a chunk count, the chunks (tag, size, bytes), a version word, five
 * colours, seven floats, one byte for Smoothing and the angle. The helpers build such records as
 * byte vectors and load them into a cFile, and the field comparison then judges the restored
 * surface. Reading starts at the file's Pos, so a file that was just written has to be rewound
 * before it is restored.
 */
#include "framework/classes/cSurface.h"
#include "framework/platform/cFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using comms::cColor;
using comms::cFile;
using comms::cSurface;

namespace {

using Bytes = std::vector<unsigned char>;

// Copies the whole content whatever Pos is, so it can be called before or after a rewind.
Bytes Content(const cFile& file) { return Bytes(file.GetData(), file.GetData() + file.GetCount()); }

// Replaces the content and rewinds, so the next read starts at the first byte. An empty vector is
// not written, since its data pointer may be null.
void Load(cFile& file, const Bytes& bytes) {
    file.Clear();
    if (!bytes.empty()) file.WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
    file.Pos = 0;
}

// Reads four bytes, lowest first: 00 00 80 3F gives 0x3F800000. The top byte is made unsigned
// before the shift, because 0x80 or more shifted by 24 doesn't fit a signed int. The caller must
// leave four bytes from the given position.
unsigned int WordAt(const Bytes& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<unsigned int>(bytes[at + 3]) << 24);
}

// Appends the lowest byte first, the order WordAt reads: 9 becomes 09 00 00 00.
void PutWord(Bytes& bytes, unsigned int word) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(word >> (8 * i)));
}

void AddChunk(cSurface& surface, int tag, const Bytes& data) {
    cSurface::Chunk chunk;
    chunk.Tag = tag;
    for (unsigned char b : data) chunk.Data.Add(b);
    surface.Chunks.Add(chunk);
}

// A surface whose every stored field differs from the defaults.
cSurface Painted() {
    // The first colour ends up in Ambient and the last argument in Shininess; the cut-record cases
    // rely on the 0.1 and 42 given here.
    cSurface surface("Painted", cColor(0.1f, 0.2f, 0.3f, 0.4f), cColor(0.5f, 0.6f, 0.7f, 0.8f),
                     cColor(0.9f, 0.25f, 0.125f, 1.0f), 42.0f);
    surface.Luminosity = 1.5f;
    surface.Reflection = 2.5f;
    surface.ExtraFactor = 3.5f;
    surface.Transparency = 0.25f;
    surface.Translucency = 0.75f;
    surface.BumpStrength = 4.0f;
    surface.Smoothing = true;
    surface.SmoothingAngle = 1.25f;
    return surface;
}

// Name and Chunks are left out, so tests check those themselves.
void ExpectStoredFieldsEqual(const cSurface& a, const cSurface& b) {
    const cColor* colorsA[] = {&a.Color, &a.Ambient, &a.Diffuse, &a.Specular, &a.Gloss};
    const cColor* colorsB[] = {&b.Color, &b.Ambient, &b.Diffuse, &b.Specular, &b.Gloss};
    for (int i = 0; i < 5; ++i) {
        // Comparing bytes covers all four components at once and demands bit-exact values, with no
        // rounding allowed.
        EXPECT_EQ(std::memcmp(colorsA[i], colorsB[i], sizeof(cColor)), 0) << "colour " << i;
    }
    EXPECT_EQ(a.Luminosity, b.Luminosity);
    EXPECT_EQ(a.Reflection, b.Reflection);
    EXPECT_EQ(a.ExtraFactor, b.ExtraFactor);
    EXPECT_EQ(a.Transparency, b.Transparency);
    EXPECT_EQ(a.Translucency, b.Translucency);
    EXPECT_EQ(a.Shininess, b.Shininess);
    EXPECT_EQ(a.BumpStrength, b.BumpStrength);
    EXPECT_EQ(a.Smoothing, b.Smoothing);
    EXPECT_EQ(a.SmoothingAngle, b.SmoothingAngle);
}

TEST(cSurfaceStore, ADefaultSurfaceIs121BytesAndRestoresToItself) {
    const cSurface source;
    cFile file;
    ASSERT_TRUE(source.Store(file));
    const Bytes bytes = Content(file);
    // The sum is 4 for the count, 4 for the version, 5 * 16 for the colours, 7 * 4 for the floats,
    // 1 for Smoothing and 4 for the angle.
    ASSERT_EQ(bytes.size(), 121u);
    EXPECT_EQ(WordAt(bytes, 0), 0u);              // no chunks
    EXPECT_EQ(WordAt(bytes, 4), 1u);              // version
    EXPECT_EQ(WordAt(bytes, 8), 0x3F800000u);     // Color.r = 1
    // The floats start at 8 + 80 = 88 and BumpStrength is the seventh, 6 * 4 = 24 bytes further
    // on. Smoothing takes a single byte after it, so the angle starts at the odd offset 117.
    EXPECT_EQ(WordAt(bytes, 88 + 24), 0x3F800000u);  // BumpStrength
    EXPECT_EQ(bytes[116], 0);                     // Smoothing
    EXPECT_EQ(WordAt(bytes, 117), 0x3F06098Fu);   // SmoothingAngle

    cSurface restored;
    file.Pos = 0;
    restored.ReStore(file);
    EXPECT_EQ(file.Pos, 121);
    ExpectStoredFieldsEqual(restored, source);
}

TEST(cSurfaceStore, EveryFieldAndChunkRoundTripsAndChunksAreAppended) {
    cSurface source = Painted();
    AddChunk(source, 0x41424344, {1, 2, 3});
    // A negative tag and an empty chunk check that the sign survives and that a size of 0 still
    // yields a chunk.
    AddChunk(source, -7, {});
    cFile file;
    ASSERT_TRUE(source.Store(file));
    // Each chunk adds 8 bytes for its tag and size, plus its data.
    EXPECT_EQ(file.GetCount(), 121 + 8 + 3 + 8);

    cSurface restored;
    file.Pos = 0;
    restored.ReStore(file);
    ExpectStoredFieldsEqual(restored, source);
    EXPECT_TRUE(restored.Name.IsEmpty());  // the owner stores the name
    ASSERT_EQ(restored.Chunks.Count(), 2);
    EXPECT_EQ(restored.Chunks[0].Tag, 0x41424344);
    ASSERT_EQ(restored.Chunks[0].Data.Count(), 3);
    EXPECT_EQ(restored.Chunks[0].Data[2], 3);
    EXPECT_EQ(restored.Chunks[1].Tag, -7);
    EXPECT_EQ(restored.Chunks[1].Data.Count(), 0);

    // Restoring adds to the list instead of replacing it, so reading the same two chunks again
    // gives four.
    file.Pos = 0;
    restored.ReStore(file);
    EXPECT_EQ(restored.Chunks.Count(), 4);
}

TEST(cSurfaceStore, AnotherVersionRestoresOnlyTheChunks) {
    Bytes bytes;
    PutWord(bytes, 1);
    PutWord(bytes, 9);
    PutWord(bytes, 2);
    bytes.insert(bytes.end(), {0xAA, 0xBB});
    // Chunks come before the version word, so they are restored whatever it says. Reading stops at
    // a version other than 1; if it went on, the next word would set Color.r to 0.
    PutWord(bytes, 2);  // version 2
    PutWord(bytes, 0);  // would be Color.r = 0
    cFile file;
    Load(file, bytes);
    cSurface surface = Painted();
    surface.ReStore(file);
    ASSERT_EQ(surface.Chunks.Count(), 1);
    EXPECT_EQ(surface.Chunks[0].Tag, 9);
    EXPECT_EQ(surface.Chunks[0].Data[1], 0xBB);
    ExpectStoredFieldsEqual(surface, Painted());
}

// A record cut short: the fields from the cut on read as 0 (false), those before it are kept.
TEST(cSurfaceStore, ACutRecordZeroesTheFieldsItNoLongerReaches) {
    cFile full;
    Painted().Store(full);
    const Bytes whole = Content(full);
    // The lengths are sums of the layout. 26 ends two bytes into Ambient.r, and a float read in
    // part counts as 0. 112 ends right after Shininess, so 42 is kept and BumpStrength is 0. 120
    // holds three of the angle's four bytes, so only the angle is lost.
    const struct {
        std::size_t length;
        float ambientRed, shininess, bump, angle;
        bool smoothing;
    } cases[] = {
        {4 + 4 + 16 + 2, 0.0f, 0.0f, 0.0f, 0.0f, false},   // inside Ambient: the rest is 0
        {4 + 4 + 80 + 24, 0.1f, 42.0f, 0.0f, 0.0f, false}, // before BumpStrength
        {120, 0.1f, 42.0f, 4.0f, 0.0f, true},              // inside the angle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        cFile file;
        Load(file, Bytes(whole.begin(), whole.begin() + static_cast<long>(c.length)));
        cSurface surface;
        surface.ReStore(file);
        EXPECT_FLOAT_EQ(surface.Ambient.r, c.ambientRed);
        EXPECT_FLOAT_EQ(surface.Shininess, c.shininess);
        EXPECT_EQ(surface.BumpStrength, c.bump);
        EXPECT_EQ(surface.Smoothing, c.smoothing);
        EXPECT_EQ(surface.SmoothingAngle, c.angle);
    }

    // Ending before the version word keeps everything after the chunks as it was.
    cFile empty;
    // Only the chunk count is present. This differs from the cuts above: without a version word no
    // field is touched, while after a valid one the unreachable fields become 0.
    Load(empty, Bytes{0, 0, 0, 0});
    cSurface kept = Painted();
    kept.ReStore(empty);
    ExpectStoredFieldsEqual(kept, Painted());
}

// Damaged counts and sizes are cut to what the file still holds: no huge lists, no reads
// past the end.
TEST(cSurfaceStore, DamagedCountsAndSizesAreCutToTheBytesThatRemain) {
    Bytes hugeCount;
    // The count promises 0x7FFFFFFF chunks, but the 16 bytes that follow hold just two headers of
    // 8 bytes, so two empty chunks result.
    PutWord(hugeCount, 0x7FFFFFFF);
    PutWord(hugeCount, 5);
    PutWord(hugeCount, 0);
    PutWord(hugeCount, 6);
    PutWord(hugeCount, 0);
    Bytes hugeSize;
    PutWord(hugeSize, 1);
    PutWord(hugeSize, 8);
    // The size is far beyond the five bytes left, so the chunk gets exactly those five.
    PutWord(hugeSize, 0x7FFFFFF0);
    hugeSize.insert(hugeSize.end(), {1, 2, 3, 4, 5});
    Bytes negative;
    PutWord(negative, 1);
    PutWord(negative, 3);
    // As a signed int this size is -1, which has to give an empty chunk.
    PutWord(negative, 0xFFFFFFFF);
    PutWord(negative, 1);
    const struct {
        Bytes bytes;
        int chunks;
        int lastSize;
    } cases[] = {{hugeCount, 2, 0}, {hugeSize, 1, 5}, {negative, 1, 0}};
    for (const auto& c : cases) {
        cFile file;
        Load(file, c.bytes);
        cSurface surface;
        surface.ReStore(file);
        ASSERT_EQ(surface.Chunks.Count(), c.chunks);
        EXPECT_EQ(surface.Chunks[c.chunks - 1].Data.Count(), c.lastSize);
        EXPECT_LE(file.Pos, file.GetCount());
    }
    cFile file;
    Load(file, hugeSize);
    cSurface surface;
    surface.ReStore(file);
    // The last remaining byte must be included, so the cut may not fall one short.
    EXPECT_EQ(surface.Chunks[0].Data[4], 5);
}

TEST(cSurfaceStore, ColoursRoundTripAndAShortFileReadsZeros) {
    cFile file;
    const cColor written(0.1f, 0.2f, 0.3f, 0.4f);
    ASSERT_TRUE(comms::WriteColor(written, file));
    EXPECT_EQ(file.GetCount(), 16);
    file.Pos = 0;
    // The nines match no written component, so a component that wasn't read would show.
    cColor read(9, 9, 9, 9);
    comms::ReadColor(read, file);
    EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0);

    // The first four bytes are 1.0f. Only two remain for g, so it becomes 0 and does not keep the
    // 0.2 from the read before.
    Load(file, Bytes{0, 0, 0x80, 0x3F, 1, 2});
    comms::ReadColor(read, file);
    EXPECT_EQ(read.r, 1.0f);
    EXPECT_EQ(read.g, 0.0f);
    EXPECT_EQ(read.a, 0.0f);

    cFile nothing;
    cSurface surface = Painted();
    // With no bytes at all the surface stays as it was, unlike a colour read on its own.
    surface.ReStore(nothing);
    ExpectStoredFieldsEqual(surface, Painted());
}

} // namespace
