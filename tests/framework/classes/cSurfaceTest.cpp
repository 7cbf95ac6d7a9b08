/*
 * Checks the default values of surfaces, the two ways of copying them and a sample of the
 * predefined materials. CopyTo merges into its target: plain fields are overwritten, chunks are
 * appended and texture maps are left alone. Assignment and copy construction instead reproduce the
 * source, maps and chunk list included. Small helpers build chunks from byte lists and read them
 * back as vectors, so that contents can be compared by value.
 */
#include "framework/classes/cSurface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using comms::cColor;
using comms::cSurface;

namespace {

// Returns the bit pattern of a float, for places where the exact constant matters; EXPECT_FLOAT_EQ
// would also accept values a few steps away. Copying with memcpy avoids the undefined behaviour of
// reading a float through an integer pointer.
unsigned int Bits(float value) {
    unsigned int bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

void ExpectColor(const cColor& c, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

// An empty byte list is allowed and adds a chunk that has a tag but no data.
void AddChunk(cSurface& surface, int tag, std::vector<unsigned char> bytes) {
    cSurface::Chunk chunk;
    chunk.Tag = tag;
    for (unsigned char b : bytes) chunk.Data.Add(b);
    surface.Chunks.Add(chunk);
}

// Copies the bytes out, so the result stays valid and unchanged when the surface is modified
// later.
std::vector<unsigned char> ChunkBytes(const cSurface& surface, int i) {
    const auto& data = surface.Chunks[i].Data;
    return std::vector<unsigned char>(data.m_List, data.m_List + data.Count());
}

TEST(cSurface, TheTwoConstructorsGiveTheirOwnDefaults) {
    const cSurface plain;
    EXPECT_TRUE(plain.Name.IsEmpty());
    ExpectColor(plain.Color, 1, 1, 1, 1);
    ExpectColor(plain.Ambient, 0, 0, 0, 0);
    ExpectColor(plain.Gloss, 1, 1, 1, 1);
    EXPECT_EQ(plain.BumpStrength, 1.0f);
    EXPECT_FALSE(plain.Smoothing);
    EXPECT_EQ(Bits(plain.SmoothingAngle), 0x3F06098Fu);
    // The default constructor leaves Slot at 0 in every map, whereas the named constructor below
    // numbers the slots by their index.
    for (const auto& map : plain.Maps) {
        EXPECT_EQ(map.Slot, 0);
        EXPECT_EQ(map.Flag, 1);
        EXPECT_TRUE(map.Load());
        EXPECT_EQ(map.Factors[2], 1.0f);
    }

    const cSurface named("Clay", cColor(0.1f, 0.2f, 0.3f, 1), cColor(0.4f, 0.5f, 0.6f, 1),
                         cColor(0.7f, 0.8f, 0.9f, 1), 12.0f);
    EXPECT_STREQ(named.Name.ToCharPtr(), "Clay");
    // Color does not come from the passed colours: it is fixed at 1/255 per channel. The second
    // colour argument, 0.4, 0.5, 0.6, is the one that arrives in Diffuse, and Gloss starts black
    // here instead of white.
    ExpectColor(named.Color, 1 / 255.0f, 1 / 255.0f, 1 / 255.0f, 1);
    ExpectColor(named.Gloss, 0, 0, 0, 1);
    ExpectColor(named.Diffuse, 0.4f, 0.5f, 0.6f, 1);
    EXPECT_EQ(named.Shininess, 12.0f);
    EXPECT_EQ(Bits(named.SmoothingAngle), 0x3F06098Fu);
    for (int i = 0; i < cSurface::MapCount; ++i) EXPECT_EQ(named.Maps[i].Slot, i);
}

TEST(cSurface, CopyToAppendsChunksAndLeavesTheMaps) {
    cSurface source;
    source.Name = "Source";
    source.Shininess = 7.0f;
    source.Smoothing = true;
    source.Maps[3].File = "wood.png";
    AddChunk(source, 11, {1, 2});
    AddChunk(source, 22, {3});
    cSurface target;
    // The target owns a chunk before the copy, so the order 99, 11, 22 afterwards shows that
    // CopyTo appends behind existing chunks.
    AddChunk(target, 99, {9, 9, 9});

    source.CopyTo(target);
    EXPECT_STREQ(target.Name.ToCharPtr(), "Source");
    EXPECT_EQ(target.Shininess, 7.0f);
    EXPECT_TRUE(target.Smoothing);
    EXPECT_TRUE(target.Maps[3].File.IsEmpty());
    ASSERT_EQ(target.Chunks.Count(), 3);
    EXPECT_EQ(target.Chunks[0].Tag, 99);
    EXPECT_EQ(target.Chunks[1].Tag, 11);
    EXPECT_EQ(ChunkBytes(target, 1), (std::vector<unsigned char>{1, 2}));
    EXPECT_EQ(target.Chunks[2].Tag, 22);
    EXPECT_EQ(ChunkBytes(target, 2), (std::vector<unsigned char>{3}));

    // The copies own their bytes.
    source.Chunks[0].Data[0] = 50;
    EXPECT_EQ(ChunkBytes(target, 1)[0], 1);
}

TEST(cSurface, AssignmentReplacesTheChunksAndCopiesTheMaps) {
    cSurface source("Named", cColor(0, 0, 0, 1), cColor(1, 1, 1, 1), cColor(0, 0, 0, 1), 3.0f);
    AddChunk(source, 1, {5});
    AddChunk(source, 2, {6, 7});
    source.Maps[5].File = "bump.tga";
    source.Maps[5].Value = 42;
    source.Maps[5].Factors[0] = 0.25f;
    cSurface target;
    // Three chunks stand against two in the source, so a chunk that survived the assignment would
    // show in the count.
    AddChunk(target, 3, {});
    AddChunk(target, 4, {});
    AddChunk(target, 5, {});

    target = source;
    ASSERT_EQ(target.Chunks.Count(), 2);
    EXPECT_EQ(target.Chunks[1].Tag, 2);
    EXPECT_EQ(ChunkBytes(target, 1), (std::vector<unsigned char>{6, 7}));
    EXPECT_STREQ(target.Maps[5].File.ToCharPtr(), "bump.tga");
    EXPECT_EQ(target.Maps[5].Slot, 5);
    EXPECT_EQ(target.Maps[5].Value, 42);
    EXPECT_EQ(target.Maps[5].Factors[0], 0.25f);
    EXPECT_EQ(target.Shininess, 3.0f);

    const cSurface& itself = target;
    // Assigning a surface to itself must keep its chunks; emptying the target's list before
    // reading the source would lose both of them here.
    target = itself;
    EXPECT_EQ(target.Chunks.Count(), 2);
    const cSurface copied(source);
    EXPECT_EQ(copied.Chunks.Count(), 2);
    EXPECT_STREQ(copied.Maps[5].File.ToCharPtr(), "bump.tga");
}

TEST(cSurface, NamedSurfacesCarryTheirMaterials) {
    // A material has a single alpha that is expected in Ambient, Diffuse and Specular alike.
    // Emerald, for example, has 0.55 in these three, while its Gloss keeps an alpha of 1.
    const struct {
        const cSurface* surface;
        const char* name;
        float diffuseRed, alpha, shininess;
    } cases[] = {
        {&cSurface::Brass, "Brass", 0.780392f, 1.0f, 27.8974f},
        {&cSurface::PolishedBronze, "Polished Bronze", 0.4f, 1.0f, 76.8f},
        {&cSurface::Emerald, "Emerald", 0.07568f, 0.55f, 76.8f},
        {&cSurface::Pearl, "Pearl", 1.0f, 0.922f, 11.264f},
        {&cSurface::BlackRubber, "Black Rubber", 0.01f, 1.0f, 10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.surface->Name.ToCharPtr(), c.name);
        EXPECT_FLOAT_EQ(c.surface->Diffuse.r, c.diffuseRed);
        EXPECT_FLOAT_EQ(c.surface->Ambient.a, c.alpha);
        EXPECT_FLOAT_EQ(c.surface->Diffuse.a, c.alpha);
        EXPECT_FLOAT_EQ(c.surface->Specular.a, c.alpha);
        EXPECT_FLOAT_EQ(c.surface->Shininess, c.shininess);
        ExpectColor(c.surface->Gloss, 0, 0, 0, 1);
    }
}

} // namespace
