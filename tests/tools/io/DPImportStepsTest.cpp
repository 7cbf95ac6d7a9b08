// The steps both imports share: import names, the centre moved to the origin, and the maps
// that a UV set's materials name.
#include "tools/io/DPImportSteps.h"

#include "paint/mesh/PolyMesh.h"

#include <gtest/gtest.h>

namespace {

// Both slash kinds end the folder and only the last extension is cut, so "head.v2.fbx" keeps its
// inner dot. A dot in a folder name, as in "dir.d/file", cuts nothing.
TEST(DPImportSteps, ImportNameIsTheFileNameWithoutFolderAndExtension) {
    struct Case {
        const char* path;
        const char* name;
    } cases[] = {{"models/cup.obj", "cup"}, {"C:\\art\\head.v2.fbx", "head.v2"}, {"plain", "plain"},
                 {"dir.d/file", "file"},    {"", ""},                           {nullptr, ""}};
    // The null case is replaced by a text here, since a null char pointer must not be streamed.
    for (const Case& c : cases) EXPECT_EQ(ImportNameOf(c.path), c.name) << (c.path ? c.path : "null");
}

// In the first case x gives 0 as its true middle, y gives 0 because it starts at 0, where the
// middle would be 5, and z gives 6. The test for zero is exact: a minimum of -1e-7 is centred like
// any other.
TEST(DPImportSteps, CentreIsTheMiddleOfTheBoxExceptOnAxesStartingAtZero) {
    struct Case {
        comms::cVec3 min, max, centre;
    } cases[] = {
        {{-5, 0, 2}, {5, 10, 10}, {0, 0, 6}},
        {{2, -4, 0}, {4, -2, 0}, {3, -3, 0}},
        {{-1e-7f, 1, 1}, {1, 3, 1}, {0.5f - 0.5e-7f, 2, 1}},
    };
    for (const Case& c : cases) {
        const comms::cVec3 got = ImportCentre(AABoundBox{c.min, c.max});
        EXPECT_FLOAT_EQ(got.x, c.centre.x);
        EXPECT_FLOAT_EQ(got.y, c.centre.y);
        EXPECT_FLOAT_EQ(got.z, c.centre.z);
    }
}

TEST(DPImportSteps, MovingByTheShiftMovesVerticesAndBox) {
    PolyMesh m;
    m.AddVertexPos(comms::cVec3(1, 2, 3));
    m.AddVertexPos(comms::cVec3(3, 2, 1));
    // The shift is subtracted: (1, 2, 3) becomes (0, 1, 2) and (3, 2, 1) becomes (2, 1, 0).
    MoveByShift(m, comms::cVec3(1, 1, 1));
    EXPECT_EQ(m.Shift.x, 1);
    EXPECT_EQ(m.Verts[0].z, 2);
    EXPECT_EQ(m.Verts[1].x, 2);
    EXPECT_EQ(m.Bounds.Min.x, 0);
    EXPECT_EQ(m.Bounds.Max.z, 2);
    // The scale is 1024 over the box diagonal, here of sides 2, 0 and 2. A box without extent
    // gives 1 instead of a division by zero.
    EXPECT_FLOAT_EQ(ImportScale(m.Bounds), 1024.0f / std::sqrt(8.0f));
    EXPECT_EQ(ImportScale(AABoundBox{comms::cVec3(2, 2, 2), comms::cVec3(2, 2, 2)}), 1.0f);
}

TEST(DPImportSteps, AUVSetTakesTheLastNamedMapOfEachKind) {
    PolyMesh m;
    // The columns are colour, specular, normal and displacement; the last two go into Map4 and
    // Map3, in that order.
    const char* maps[3][4] = {{"a.png", "a_s.png", "", "a_d.tif"}, {"b.png", "", "b_n.png", ""}, {"", "", "", ""}};
    for (const auto& names : maps) {
        auto* mtl = new OneMaterial;
        mtl->TexName.Assign(names[0]);
        mtl->Map2.Assign(names[1]);
        mtl->Map4.Assign(names[2]);
        mtl->Map3.Assign(names[3]);
        m.AddMaterial(mtl);
    }
    auto* set = new RTUVSet;
    // Indices 7 and -1 name no material of the mesh. Material 2 has only empty names, which must
    // not erase the maps found before it.
    for (int index : {0, 1, 2, 7, -1}) {
        auto* entry = new OneMtlInUVSet;
        entry->MtlIndex = index;
        set->MtlsList.Add(entry);
    }
    m.UVSets.Add(set);
    const UVSetMaps got = MapsOfUVSet(m, 0);
    EXPECT_EQ(got.Color, "b.png") << "the later textured material wins; unnamed and missing ones are passed over";
    EXPECT_EQ(got.Specular, "a_s.png");
    EXPECT_EQ(got.Normal, "b_n.png");
    EXPECT_EQ(got.Displacement, "a_d.tif");
    EXPECT_EQ(MapsOfUVSet(m, 1).Color, "") << "a UV set the mesh lacks names nothing";
    EXPECT_EQ(MapsOfUVSet(m, -1).Color, "");
}

} // namespace
