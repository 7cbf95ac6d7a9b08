// Thickening a surface into a layer: the two sheets, the side quads of the border and none for
// a closed mesh.
#include "MC/primitives/MeshLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/meshes/cMeshConatainer.h"

using comms::cVec3;
using Record = comms::cVec<int, 3>;

namespace {

// Raw stores a polygon as a header record with its corner count, followed by one record per corner
// whose first number is the position index. The -1 entries leave the other two numbers unset.
void AddQuad(comms::cMeshConatainer& mesh, int a, int b, int c, int d) {
    mesh.Raw.Add(Record(4, 0, 0));
    for (int p : {a, b, c, d}) mesh.Raw.Add(Record(p, -1, -1));
}

// The corner position indices of polygon `index`.
std::vector<int> Corners(const comms::cMeshConatainer& mesh, int index) {
    // Polygons have no index table, so the earlier ones are skipped by their corner count plus the
    // header: after two quads the third starts at record 10.
    int at = 0;
    for (int k = 0; k < index; k++) at += mesh.Raw[at][0] + 1;
    std::vector<int> out;
    for (int c = 0; c < mesh.Raw[at][0]; c++) out.push_back(mesh.Raw[at + 1 + c][0]);
    return out;
}

} // namespace

TEST(MeshLayer, AQuadBecomesASlabWithTwoCapsAndFourSides) {
    comms::cMeshConatainer quad;
    for (const cVec3& p : {cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(1, 1, 0), cVec3(0, 1, 0)}) quad.Positions.Add(p);
    AddQuad(quad, 0, 1, 2, 3);
    CreateMeshLayer(&quad, 0.25f);
    ASSERT_EQ(quad.Positions.Count(), 8);
    EXPECT_EQ(quad.GetPolyCount(), 6) << "the quad, four sides and the reversed copy";
    // The second sheet repeats the positions in the same order, so corner k pairs with k + 4. A
    // thickness of 0.25 puts the sheets 0.5 apart.
    for (int k = 0; k < 4; k++) {
        EXPECT_NEAR(std::fabs(quad.Positions[k + 4].z - quad.Positions[k].z), 0.5f, 1e-5) << "two sheets 2t apart";
        EXPECT_NEAR(quad.Positions[k].x, quad.Positions[k + 4].x, 1e-6);
    }
    EXPECT_EQ(Corners(quad, 0), (std::vector<int>{0, 1, 2, 3})) << "the first sheet keeps its polygon";
    // The cap runs along this edge from 0 to 1 and the side from 1 to 0, so the two neighbours are
    // wound consistently.
    EXPECT_EQ(Corners(quad, 1), (std::vector<int>{1, 0, 4, 5})) << "the side of the edge 0-1";
    EXPECT_EQ(Corners(quad, 5), (std::vector<int>{7, 6, 5, 4})) << "the second sheet reversed";
}

TEST(MeshLayer, AClosedMeshGetsNoSides) {
    comms::cMeshConatainer cube;
    // The three low bits of k are the coordinates, so corner 5 is (1, 0, 1).
    for (int k = 0; k < 8; k++) cube.Positions.Add(cVec3(float(k & 1), float((k >> 1) & 1), float((k >> 2) & 1)));
    // The six quads use each edge twice, in opposite directions, so no edge is a border that would
    // need a side.
    AddQuad(cube, 0, 2, 3, 1);
    AddQuad(cube, 4, 5, 7, 6);
    AddQuad(cube, 0, 1, 5, 4);
    AddQuad(cube, 2, 6, 7, 3);
    AddQuad(cube, 0, 4, 6, 2);
    AddQuad(cube, 1, 3, 7, 5);
    CreateMeshLayer(&cube, 0.1f);
    // Both sheets have the cube's 8 positions and 6 quads, hence 16 and 12.
    EXPECT_EQ(cube.Positions.Count(), 16);
    EXPECT_EQ(cube.GetPolyCount(), 12) << "the two sheets only";
}
