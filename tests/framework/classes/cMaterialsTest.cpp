/*
 * Checks how a collection of groups, libraries and materials is searched, owned, reported on and
 * saved. Most tests build the same Tree and look materials up in two steps: GetMaterialID turns a
 * "library/material" name into a packed id and creates the textures, and GetMaterial turns the id
 * into a pointer without creating anything. The report tests compare the collection with lists of
 * used materials or existing files and check the finished text, order included. The last test
 * writes the tree to text and repeats the lookups on the copy.
 */
#include "framework/classes/cMaterialKinds.h"
#include "framework/classes/cMaterials.h"
#include "framework/classes/cMaterialsReports.h"
#include "FakeServices.h"

#include <gtest/gtest.h>

#include <string>

using namespace comms;
using testing_classes::FakeServices;

namespace {

// The list takes over the new material, which is freed with the collection, so the returned
// pointer is only borrowed. SetParent links it to the list that ToString numbers it in.
template <class Kind = cMaterial>
Kind* AddMaterial(cMaterialsLibrary* library, const char* name) {
    Kind* material = new Kind;
    material->MaterialName = name;
    material->SetParent(&library->Materials);
    library->Materials.List.Add(material);
    return material;
}

// Names are not checked for duplicates, which lets Tree hold two libraries called "Stone".
cMaterialsLibrary* AddLibrary(cMaterialsGroup* group, const char* name) {
    cMaterialsLibrary* library = new cMaterialsLibrary;
    library->Name = name;
    library->SetParent(&group->Libraries);
    group->Libraries.List.Add(library);
    return library;
}

// Groups get no name here, since lookups start at the library name and search through the groups.
cMaterialsGroup* AddGroup(cMaterials* materials) {
    cMaterialsGroup* group = new cMaterialsGroup;
    group->SetParent(&materials->Groups);
    materials->Groups.List.Add(group);
    return group;
}

// Group 0: libraries "Wood" (Oak, Pine) and "Metal" (Iron); group 1: "Stone" (Marble, Granite)
// and a second "Stone" (Slate).
struct Tree {
    // Owns the whole tree; the pointers below stay valid only as long as this member does.
    cMaterials Materials;
    cMaterial* Oak;
    cMaterial* Pine;
    cMaterial* Iron;
    cMaterial_Bump* Granite;
    cMaterial* Slate;
    Tree() {
        cMaterialsGroup* first = AddGroup(&Materials);
        cMaterialsLibrary* wood = AddLibrary(first, "Wood");
        Oak = AddMaterial(wood, "Oak");
        Pine = AddMaterial(wood, "Pine");
        Iron = AddMaterial(AddLibrary(first, "Metal"), "Iron");
        cMaterialsGroup* second = AddGroup(&Materials);
        cMaterialsLibrary* stone = AddLibrary(second, "Stone");
        AddMaterial(stone, "Marble");
        Granite = AddMaterial<cMaterial_Bump>(stone, "Granite");
        Slate = AddMaterial(AddLibrary(second, "Stone"), "Slate");
    }
};

// Slash, backslash, dot and underscore all separate, case is ignored and empty pieces are skipped.
// The first two pieces are library and material; anything after them, such as "dds" or "extra",
// has no effect.
TEST(Materials, NamesFindTheMaterialWhateverTheSeparatorsAndCase) {
    Tree tree;
    // An id packs the group into the low 8 bits, the library from bit 8 and the material from bit
    // 16. Granite is group 1, library 0, material 1: 1 + 0 + 65536 = 65537.
    const int granite = 1 + (0 << 8) + (1 << 16);
    for (const char* name : {"Stone/Granite", "stone\\granite", "STONE.GRANITE", "Stone_Granite.dds",
                             "/Stone//Granite/", "Stone/Granite/extra"}) {
        EXPECT_EQ(tree.Materials.GetMaterialID(name), granite) << name;
    }
    // One piece is not enough, and the order counts: "Granite/Stone" looks for a library called
    // Granite. Each miss gives -1, as does a null name.
    for (const char* name : {"Granite", "", "/", "Stone/Basalt", "Rock/Granite", "Granite/Stone"}) {
        EXPECT_EQ(tree.Materials.GetMaterialID(name), -1) << name;
    }
    EXPECT_EQ(tree.Materials.GetMaterialID(nullptr), -1);
}

// Slate sits in the second "Stone". The first one matches by name but lacks it, so the search has
// to go on to library 1 of group 1, id 1 + 256 = 257.
TEST(Materials, AMatchingLibraryWithoutTheMaterialDoesNotEndTheSearch) {
    Tree tree;
    const int id = tree.Materials.GetMaterialID("stone/slate");
    EXPECT_EQ(id, 1 + (1 << 8));
    EXPECT_EQ(tree.Materials.GetMaterial(id), tree.Slate);
}

// Each part is checked against its own list: 2 asks for a third group, 512 for a third library, 2
// << 16 for a third material in "Wood". -1 gives null, so a failed name lookup can be passed
// straight on. The last two ids are negative as int and must not turn into a negative material
// index.
TEST(Materials, IdsAddressGroupLibraryAndMaterial) {
    Tree tree;
    struct Case {
        int id;
        cMaterial* expected;
    } cases[] = {
        {0, tree.Oak},        {65536, tree.Pine},        {256, tree.Iron},          {1 + (1 << 16), tree.Granite},
        {-1, nullptr},        {2, nullptr},              {512, nullptr},            {2 << 16, nullptr},
        {static_cast<int>(0x80000000u), nullptr},        {static_cast<int>(0xFFFF0000u), nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(tree.Materials.GetMaterial(c.id), c.expected) << c.id;
}

TEST(Materials, LookingUpByNameCreatesTheTexturesOnce) {
    FakeServices fake;
    fake.Files["granite.dds"] = {4, 4, 1, 3, "Dxt1"};
    Tree tree;
    tree.Granite->DiffuseMap.File = "granite.dds";
    // Falls back to -2, which is neither Granite's id nor the -1 of a miss, so a wrong result by
    // id also fails the comparison by name below.
    const int id = tree.Materials.GetMaterial(1 + (1 << 16)) == tree.Granite ? 1 + (1 << 16) : -2;
    EXPECT_FALSE(tree.Granite->Created) << "by id creates nothing";
    EXPECT_EQ(tree.Materials.GetMaterialID("Stone/Granite"), id);
    EXPECT_NE(tree.Granite->GetDiffuseMapID(), -1);
    EXPECT_EQ(tree.Granite->GetNormalMapID(), -1);
    tree.Materials.GetMaterialID("Stone/Granite");
    // The second lookup finds Created set and loads nothing. The blank normal map was never
    // requested, which leaves a single load.
    EXPECT_EQ(fake.Loads.size(), 1u);
}

// Tree goes out of scope before the fake, and the one live texture must go with it although no
// test code calls Free.
TEST(Materials, TheCollectionOwnsAndReleasesEverything) {
    FakeServices fake;
    fake.Files["granite.dds"] = {4, 4, 1, 3, "Dxt1"};
    {
        Tree tree;
        tree.Granite->DiffuseMap.File = "granite.dds";
        tree.Materials.GetMaterialID("Stone/Granite");
        EXPECT_EQ(fake.Live.size(), 1u);
    }
    EXPECT_TRUE(fake.Live.empty());
}

// Numbering restarts in each library: Slate is "1." although five materials come before it in the
// tree.
TEST(Materials, MaterialsNumberThemselvesInTheirLibrary) {
    Tree tree;
    EXPECT_STREQ(tree.Granite->ToString().ToCharPtr(), "2. Granite (Bump)");
    EXPECT_STREQ(tree.Slate->ToString().ToCharPtr(), "1. Slate (None)");
}

// With no collection nothing is in use, so the one file is listed as unused. The headings appear
// even at zero, and the text ends without a trailing separator.
TEST(MaterialsReports, AMissingCollectionCountsAsEmpty) {
    cList<cStr> files;
    files.Add(cStr("Textures/Rock.dds"));
    const std::string materials = cMaterials_UnusedMaterialsReport(nullptr, cList<cStr>(), "\n").ToCharPtr();
    EXPECT_EQ(materials, std::string(60, '-') + "\nReserved materials (0):\n\nUnused materials (0):");
    const std::string textures = cMaterials_UnusedTexturesReport(nullptr, files, "\n").ToCharPtr();
    EXPECT_EQ(textures, std::string(60, '-') + "\nReserved textures (0):\n\nUnused textures (1):\nTextures/Rock.dds");
}

// Used names match under the same loose rules as lookups, so "wood_oak" means Wood/Oak. Seven
// materials less three used leaves four, one of them reserved through its library "Import". The
// rest follow in tree order.
TEST(MaterialsReports, UnusedMaterialsLeaveOutWhatModelsUse) {
    Tree tree;
    cMaterialsLibrary* import = AddLibrary(tree.Materials.Groups[0], "Import");
    AddMaterial(import, "Uv");
    cList<cStr> used;
    used.Add(cStr("wood_oak"));
    used.Add(cStr("METAL\\IRON"));
    used.Add(cStr("Stone/Granite"));
    const std::string report = cMaterials_UnusedMaterialsReport(&tree.Materials, used, "\n").ToCharPtr();
    EXPECT_EQ(report, std::string(60, '-') +
                          "\nReserved materials (1):\nImport/Uv\n\nUnused materials (3):\nWood/Pine\nStone/Marble"
                          "\nStone/Slate");
}

// Of seven files, two belong to Granite, one matched despite its backslash and lower case. Three
// are reserved and two unused. A reserved folder does not cover its subfolders: Water/Wave.dds is
// reserved, Water/Deep/Wave.dds is not. The "|" shows that line breaks are whatever the caller
// passes.
TEST(MaterialsReports, UnusedTexturesLeaveOutMaterialFilesAndSortOutReservedOnes) {
    Tree tree;
    tree.Granite->DiffuseMap.File = "Textures/Granite_d.dds";
    tree.Granite->NormalMap.File = "textures\\granite_n.dds";
    cList<cStr> files;
    for (const char* f : {"Textures/Granite_d.dds", "Textures/Granite_n.dds", "Textures/White_d.dds",
                          "Textures/Water/Wave.dds", "Textures/Water/Deep/Wave.dds", "Textures/Particles/Spark.dds",
                          "Textures/Rock.dds"}) {
        files.Add(cStr(f));
    }
    const std::string report = cMaterials_UnusedTexturesReport(&tree.Materials, files, "|").ToCharPtr();
    EXPECT_EQ(report, std::string(60, '-') +
                          "|Reserved textures (3):|Textures/White_d.dds|Textures/Water/Wave.dds"
                          "|Textures/Particles/Spark.dds||Unused textures (2):|Textures/Water/Deep/Wave.dds"
                          "|Textures/Rock.dds");
}

} // namespace

namespace {

// Ids are positions, so equal ids after reading mean that groups, libraries and materials kept
// their order.
TEST(Materials, ACollectionSurvivesItsXmlForm) {
    Tree tree;
    tree.Granite->DiffuseMap.File = "Textures/Granite_d.dds";
    cStr text;
    ASSERT_TRUE(tree.Materials.WriteToString(&text));
    cMaterials back;
    ASSERT_TRUE(back.ReadFromString(text)) << text.ToCharPtr();
    const int granite = back.GetMaterialID("Stone/Granite");
    ASSERT_EQ(granite, 1 + (1 << 16)) << text.ToCharPtr();
    cMaterial* material = back.GetMaterial(granite);
    ASSERT_NE(material, nullptr);
    // Shows that the kind was restored and not just a plain cMaterial, whose type is 0; the cast
    // below depends on it.
    EXPECT_EQ(material->GetType(), 1);
    EXPECT_STREQ(static_cast<cMaterial_Bump*>(material)->DiffuseMap.File.ToCharPtr(), "Textures/Granite_d.dds");
    EXPECT_EQ(back.GetMaterial(256), back.GetMaterial(back.GetMaterialID("metal/iron")));
}

} // namespace
