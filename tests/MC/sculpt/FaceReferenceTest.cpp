// Face references of a remapped cell mesh and the marker rectangle around a projected point.
#include "MC/sculpt/FaceReference.h"

#include "MC/volume/CellMeshLink.h"
#include "MC/volume/VolumeObject.h"

#include <gtest/gtest.h>

TEST(FaceReference, CornersAreFoundByNumberLocalIndexAndGlobalIdOnlyWithARemapTable) {
    VolumeObject v;
    VolumeCell* c = v.GetCell(0, 0, 0, true, false, false);
    c->AllocAttributes();
    for (int i = 0; i < 4; ++i) c->Attrib->Vertices.Add(MCVertex{comms::cVec3(float(i), 0, 0), comms::cVec3(0, 0, 1), 0xFFFFu});
    for (unsigned short i : {0, 1, 2, 2, 1, 3}) c->Attrib->Indices.Add(i);
    FaceReference r{};
    EXPECT_FALSE(c->StartSeekI(0, 0, &r));  // no remap table yet

    c->Attrib->MeshLink = new CellMeshLink;
    for (int id : {10, 11 | int(0x80000000u), 12, 13}) c->Attrib->MeshLink->Second.Add(id);
    ASSERT_TRUE(c->StartSeekI(1, 2, &r));
    EXPECT_EQ(r.Face, 1);
    EXPECT_EQ(r.Corner, 2);
    EXPECT_EQ(r.LocalIndex, 3);
    EXPECT_EQ(r.GlobalId, 13);
    EXPECT_EQ(r.Cell, c);
    ASSERT_TRUE(c->StartSeekL(1, 1, &r));
    EXPECT_EQ(r.Corner, 1);
    EXPECT_EQ(r.GlobalId, 11);  // bit 31 is not part of the id
    ASSERT_TRUE(c->StartSeekG(0, 12, &r));
    EXPECT_EQ(r.Corner, 2);
    EXPECT_FALSE(c->StartSeekG(0, 13, &r));
    EXPECT_FALSE(c->StartSeekL(0, 3, &r));
    EXPECT_FALSE(c->StartSeekI(2, 0, &r));   // no third face
    EXPECT_FALSE(c->StartSeekI(0, 3, &r));   // no fourth corner
}

TEST(FaceReference, TheMarkerRectangleSurroundsTheTruncatedPoint) {
    const Rct r = RctP(comms::cVec3(10.9f, -3.7f, 0));
    EXPECT_EQ(r.x, 8);
    EXPECT_EQ(r.y, -5);
    EXPECT_EQ(r.width, 5);
    EXPECT_EQ(r.height, 5);
}
