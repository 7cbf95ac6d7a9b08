// The per-pixel import's dialog lists, texture sizes, proposed sizes and displacement map names.
#include "tools/io/DPImportSettings.h"

#include "ClassEngine/reflection/Enumerators.h"
#include "paint/mesh/PaintMeshDialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads the entries of a named list in index order. An unknown name gives an empty vector, so a
// comparison with the expected entries fails instead of dereferencing null.
std::vector<std::string> Entries(const char* name) {
    std::vector<std::string> out;
    Enumerator* e = ENUM.Get(name);
    for (int i = 0; e != nullptr && i < e->GetAmount(); ++i) out.push_back(e->GetStr(i));
    return out;
}

// Each level multiplies the face count by four, and the list ends with the first count that
// reaches a million: 250000 stops at exactly 1000000. A model already past the limit still gets
// one level, 3000000 giving 12000000, while a model with no faces gets "NOSUBD" alone.
TEST(DPImportSettings, SubdivisionLevelsGrowFourfoldUpToTheFirstMillion) {
    struct Case {
        int faces;
        std::vector<std::string> levels;
    } cases[] = {
        {1000, {"NOSUBD", "#4000", "#16000", "#64000", "#256000", "#1024000"}},
        {250000, {"NOSUBD", "#1000000"}},
        {3000000, {"NOSUBD", "#12000000"}},
        {0, {"NOSUBD"}},
    };
    for (const Case& c : cases) {
        // The returned count leaves out the "NOSUBD" entry, so 1000 faces return 5 for a list of
        // six.
        EXPECT_EQ(FillDPImportEnums(c.faces), c.levels.size() - 1) << c.faces << " faces";
        EXPECT_EQ(Entries("INSUBD"), c.levels) << c.faces << " faces";
    }
}

TEST(DPImportSettings, SizeListIsFilledOnceAndTheOtherListsEveryTime) {
    Enumerator* sizes = ENUM.Get("DPTEXTURE_SIZE_ENUM");
    // The lists are global and an earlier test may have filled this one, so it is emptied to see
    // it filled from nothing.
    sizes->Clear();
    FillDPImportEnums(10);
    const std::vector<std::string> expected = {"CustomSize", "64", "128", "256", "512", "1024", "2048", "4096", "8192"};
    EXPECT_EQ(Entries("DPTEXTURE_SIZE_ENUM"), expected);
    // One foreign entry goes into each kind of list: "kept" has to survive the second fill,
    // "stale" has to vanish with the rebuilt list.
    sizes->Add("kept");
    ENUM.Get("UVMapping")->Add("stale");
    FillDPImportEnums(10);
    EXPECT_EQ(Entries("DPTEXTURE_SIZE_ENUM").size(), expected.size() + 1) << "a filled size list is left alone";
    EXPECT_EQ(Entries("UVMapping"), (std::vector<std::string>{"REMAIN_UV", "FULL_UNWRAP"}));
    EXPECT_EQ(Entries("UV_SMOOTHING"), (std::vector<std::string>{"NO_UV_SMOOTHING", "KEEP_UV_CLUSTERS_EDGES",
                                                                 "FULL_UV_SMOOTHING", "KEEP_UV_CORNERS"}));
    EXPECT_EQ(ENUM.Get("UVMapping")->FindVal("FULL_UNWRAP"), 1u);
    // Drops "kept" again, so that later tests in the same process find the regular size list.
    sizes->Clear();
    FillDPImportEnums(10);
}

// Index 0 takes the custom size, held between 1 and 16384. A higher index ignores it and doubles
// from 64, so index 5 gives 64 << 4 = 1024, and from index 9 on the side stays at 16384.
TEST(DPImportSettings, TextureSideFromIndexOrCustomSize) {
    struct Case {
        unsigned index;
        int custom, side;
    } cases[] = {{0, 0, 1}, {0, -5, 1}, {0, 300, 300}, {0, 20000, 16384}, {1, 7, 64},
                 {5, 0, 1024}, {8, 0, 8192}, {9, 0, 16384}, {40, 0, 16384}};
    for (const Case& c : cases) EXPECT_EQ(DPTextureSide(c.index, c.custom), c.side) << c.index << " / " << c.custom;
    ImpUV2 entry;
    EXPECT_EQ(DPTextureWidth(entry), 1024) << "a new entry asks 1024 x 1024";
    // Setting only the Y index to 0 switches the height alone to its custom size.
    entry.TextureSizeY = 0;
    entry.CustomSizeY = 96;
    EXPECT_EQ(DPTextureHeight(entry), 96);
}

// A side equal to a listed size keeps that size and one pixel more moves to the next: 128 gives
// index 2, 129 gives 3. Sides above 8192 stay at index 8, the last entry, and an empty image gets
// 1, not the custom entry 0.
TEST(DPImportSettings, ProposedIndexIsTheSmallestSideHoldingTheImage) {
    struct Case {
        int side;
        unsigned index;
    } cases[] = {{0, 1},    {64, 1},   {65, 2},    {128, 2}, {129, 3}, {300, 4},
                 {1000, 5}, {1024, 5}, {1025, 6},  {8192, 8}, {100000, 8}};
    for (const Case& c : cases) EXPECT_EQ(DPProposedSizeIndex(c.side), c.index) << c.side;
}

// The scale is the -bm factor divided by the unit, 2.5 / 10 = 0.25, and 1 without the option. The
// extension is matched in any case but needs its dot, so plain "exr" does not count. With no file
// after the factor, the whole text stays as the path while the factor still applies.
TEST(DPImportSettings, DisplacementNamesGiveFileScaleAndValueType) {
    struct Case {
        const char* name;
        float unit;
        const char* path;
        float scale;
        bool exr;
    } cases[] = {
        {"-bm 2.5 d.exr", 10, "d.exr", 0.25f, false},
        {"-bm 2.5   maps/d.tif", 10, "maps/d.tif", 0.25f, false},
        {"D.EXR", 10, "D.EXR", 1, true},
        {"depth.Exr", 3, "depth.Exr", 1, true},
        {"depth.tif", 3, "depth.tif", 1, false},
        {"exr", 3, "exr", 1, false},
        {"-bm 4", 8, "-bm 4", 0.5f, false},
    };
    for (const Case& c : cases) {
        const DPDisplacementMap map = ParseDPDisplacementName(c.name, c.unit);
        EXPECT_EQ(map.Path, c.path) << c.name;
        EXPECT_FLOAT_EQ(map.Scale, c.scale) << c.name;
        EXPECT_EQ(map.Exr, c.exr) << c.name;
    }
}

} // namespace
