// Export of the retopology mesh into a mesh container: polygon records, names, surfaces, the
// coordinate conversion, symmetry snapping and the filters of the visible and selected faces.
#include "MeshFixtures.h"

#include "framework/meshes/cMeshConatainer.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/options/AppOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using comms::cVec3;
using namespace retopotest;

namespace {

// Two quads side by side, on layers Head (0) and Body (1), with UVs on the first.
void TwoLayers(ClusteredMesh& m) {
    // Rows of three vertices, index 3 * j + i, so the quads 0 1 4 3 and 1 2 5 4 share edge 1-4.
    for (int j = 0; j <= 1; ++j)
        for (int i = 0; i <= 2; ++i) AddVert(m, float(i), float(j), 0);
    AddLayer(m, "Head");
    AddLayer(m, "Body");
    AddFace(m, {0, 1, 4, 3}, 0);
    AddFace(m, {1, 2, 5, 4}, 1);
    // The v values 0, 0.25, 0.5 and 0.75 all differ, so a corner given the wrong UV vertex, or a v
    // that is not flipped, changes the exported numbers.
    for (int i = 0; i < 4; ++i) m.UVVerts.Add(UVVert{0, 0, comms::cVec2(float(i & 1), 0.25f * float(i))});
    AddUVRing(m, 0, {0, 1, 3, 2});
    m.CreateTopoLists();
    m.CalcFacesNormals();
}

// Returns a std::string so that the comparisons are made on the text and not on character
// pointers.
std::string SurfaceName(const comms::cMeshConatainer& c, int i) { return c.Materials[i].Name.ToCharPtr(); }

class Export : public SceneMeshTest {
protected:
    // The symmetry mask and the snap distance are static and outlive the test, so they are put
    // back here even when an assertion ends the test early.
    void TearDown() override {
        SceneMeshTest::TearDown();
        GeneralPen::SymmetryMask = 0;
        AppOptions::SymmSnapValue = 0.4f;
    }
    comms::cMeshConatainer out;
};

} // namespace

TEST_F(Export, AQuadIsAHeaderAndFourCornersWithoutTheClosingRepeat) {
    ClusteredMesh m;
    TwoLayers(m);
    m.ToMesh(&out, 0, nullptr);
    // Each quad takes one header and four corner entries, hence 2 * (1 + 4) = 10.
    ASSERT_EQ(out.Raw.Count(), 10);
    // A header starts with the corner count and the surface index. A corner entry starts with the
    // position index and the texture coordinate index, with -1 where there is none.
    EXPECT_EQ(out.Raw[0], (comms::cVec<int, 3>(4, 0, 0)));
    EXPECT_EQ(out.Raw[1], (comms::cVec<int, 3>(0, 0, -1)));
    EXPECT_EQ(out.Raw[3], (comms::cVec<int, 3>(4, 3, -1)));
    EXPECT_EQ(out.Raw[5], (comms::cVec<int, 3>(4, 1, 0))) << "the Body quad";
    EXPECT_EQ(out.Raw[6], (comms::cVec<int, 3>(1, -1, -1))) << "no UV ring: no texture coordinates";
    // UV vertex 3 holds v = 0.75, which goes out as 1 - 0.75 = 0.25.
    EXPECT_EQ(out.TexCoords[3].y, 0.25f) << "v flipped back";
    EXPECT_EQ(out.Positions.Count(), 6);
    ASSERT_EQ(out.Objects.Count(), 1);
    EXPECT_STREQ(out.Objects[0].Name.ToCharPtr(), "Head_Body");
    ASSERT_EQ(out.Materials.Count(), 2);
    EXPECT_EQ(SurfaceName(out, 1), "Body");
    EXPECT_STREQ(out.Materials[1].Maps[0].File.ToCharPtr(), "Head_Body");
}

TEST_F(Export, NamesComeFromTheFileOrTheLayersMadeUniqueAgainstTheScene) {
    ClusteredMesh m;
    TwoLayers(m);
    // One scene material takes the name that the layers would give the object, and one sub-object
    // takes the name of the Body surface. The object then gets the suffix 1 and the surface the
    // suffix _1.
    OneMaterial* taken = new OneMaterial;
    taken->Name.Assign("Head_Body");
    PMS.Materials.Add(taken);
    OneSubObject* object = new OneSubObject;
    object->Name.Assign("Body");
    PMS.SubObjects.Add(object);
    m.ToMesh(&out, 0, nullptr);
    EXPECT_STREQ(out.Objects[0].Name.ToCharPtr(), "Head_Body1");
    EXPECT_EQ(SurfaceName(out, 1), "Body_1");
    comms::cMeshConatainer named;
    // The folder and the extension are cut from the path. The result is Head_Body although the
    // scene already has that name, since only generated names are made unique.
    m.ToMesh(&named, 0, "/tmp/some folder/Head_Body.obj");
    EXPECT_STREQ(named.Objects[0].Name.ToCharPtr(), "Head_Body") << "a given name is used as it is";
    comms::cMeshConatainer bare;
    ClusteredMesh plain;
    Grid(plain, 1);
    // With no layers there is nothing to build a name from, so the fixed name is used and no
    // surface is written.
    plain.ToMesh(&bare, 0, nullptr);
    EXPECT_STREQ(bare.Objects[0].Name.ToCharPtr(), "RetopoSurface");
    EXPECT_EQ(bare.Materials.Count(), 0);
}

TEST_F(Export, PositionsReturnToTheFileAfterTheExtrusion) {
    ClusteredMesh m;
    Grid(m, 1);
    PMS.Scale = 2.0f;
    PMS.Shift = cVec3(1, 0, 0);
    m.ToMesh(&out, 2, nullptr);
    // The extrusion of 2 along z is applied before the scale is divided out, giving z = 2 / 2 = 1;
    // in the other order it would be 2. Vertex 3 at (1, 1, 0) gives x = 1 / 2 + 1 = 1.5 and y =
    // 0.5.
    EXPECT_EQ(out.Positions[0], cVec3(1, 0, 1));
    EXPECT_EQ(out.Positions[3], cVec3(1.5f, 0.5f, 1));
}

TEST_F(Export, ParkedVerticesAreLeftOutAndCornersRenumbered) {
    ClusteredMesh m;
    Grid(m, 1);
    const unsigned a = AddVert(m, 5, 5, 0), b = AddVert(m, 6, 5, 0), c = AddVert(m, 5, 6, 0);
    const unsigned gone = AddFace(m, {a, b, c});
    DynArray<unsigned int, 15> none;
    // Giving the face an empty ring leaves its three vertices without a face, which is what lets
    // the next rebuild park them.
    m.FromDA(gone, none);
    m.CreateTopoLists();  // parks a, b, c
    AddVert(m, 7, 7, 0);
    const unsigned d = m.GetNewVert(cVec3(9, 9, 0), cVec3(0, 0, 1));
    (void)d;
    AddFace(m, {0, 1, 6});  // vertex 6 is one of the reused slots
    m.CreateTopoLists();
    m.ToMesh(&out, 0, nullptr);
    for (int i = 0; i < out.Positions.Count(); ++i) EXPECT_LT(out.Positions[i].x, 100000.0f);
    // Walks the records by their headers: a face with n corners takes n + 1 entries. Every corner
    // must refer to a position that was really exported.
    for (int i = 0; i < out.Raw.Count();) {
        for (int k = 1; k <= out.Raw[i][0]; ++k) EXPECT_LT(out.Raw[i + k][0], out.Positions.Count());
        i += out.Raw[i][0] + 1;
    }
    // One quad and one triangle; the emptied face leaves no record.
    EXPECT_EQ(out.Raw.Count(), 5 + 4);
}

TEST_F(Export, UnderSymmetryPointsSnapOntoThePlaneAndFacesInItAreDropped) {
    ClusteredMesh m;
    m.RetopoMode = true;
    AddVert(m, 0.5f, 0, 0);
    AddVert(m, 3, 0, 0);
    AddVert(m, 3, 1, 0);
    AddVert(m, 0.2f, 1, 1);
    AddVert(m, -0.3f, 1, 2);
    AddFace(m, {0, 1, 2});
    AddFace(m, {0, 3, 4});  // wholly within the snap distance
    m.CreateTopoLists();
    m.CalcFacesNormals();
    // Mask 1 mirrors across x = 0. With a snap distance of 1, the x values 0.5, 0.2 and -0.3 all
    // count as on the plane, so the second triangle would be flat in it, while the first still
    // reaches x = 3.
    GeneralPen::SymmetryMask = 1;
    AppOptions::SymmSnapValue = 1.0f;
    m.ToMesh(&out, 0, nullptr);
    EXPECT_EQ(out.Positions[0].x, 0.0f);
    EXPECT_EQ(out.Positions[1].x, 3.0f);
    EXPECT_EQ(out.Raw.Count(), 4) << "only the face reaching off the plane";
    comms::cMeshConatainer uv;
    m.RetopoMode = false;
    m.ToMesh(&uv, 0, nullptr);
    EXPECT_EQ(uv.Positions[0].x, 0.5f) << "the UV tool's mesh is never snapped";
    // Both triangles are written, 2 * (1 + 3) entries, because the face filter is off together
    // with the snapping.
    EXPECT_EQ(uv.Raw.Count(), 8);
}

TEST_F(Export, VisibleFacesGoOutBySurfaceOfLayerAndUVSet) {
    ClusteredMesh m;
    TwoLayers(m);
    m.VisToMesh(&out, 0, nullptr);
    // The mesh had no UV set of its own; the export makes one, and its name goes into the surface
    // and texture names.
    ASSERT_EQ(m.UVSets.NValues, 1);
    EXPECT_STREQ(m.UVSets[0]->Name.GetText(), "UvSet0");
    ASSERT_EQ(out.Materials.Count(), 2);
    EXPECT_EQ(SurfaceName(out, 0), "Head_UvSet0");
    EXPECT_EQ(SurfaceName(out, 1), "Body_UvSet0");
    EXPECT_STREQ(out.Materials[0].Maps[0].File.ToCharPtr(), "UvSet0");
    EXPECT_STREQ(out.Objects[0].Name.ToCharPtr(), "Head_Body");
    EXPECT_EQ(out.Raw[5][1], 1);

    // With the Head quad hidden, the Body surface moves from index 1 to 0 and vertex 1 is written
    // as position 0. No texture coordinates remain, since only the Head quad had a UV ring.
    m.Faces[0].Visible = 0;
    comms::cMeshConatainer body;
    m.VisToMesh(&body, 0, nullptr);
    EXPECT_EQ(body.Positions.Count(), 4) << "only the visible face's vertices, renumbered";
    EXPECT_EQ(body.TexCoords.Count(), 0);
    EXPECT_EQ(body.Raw[0], (comms::cVec<int, 3>(4, 0, 0)));
    EXPECT_EQ(body.Raw[1][0], 0);
    EXPECT_STREQ(body.Objects[0].Name.ToCharPtr(), "Body");
}

TEST_F(Export, WithoutLayersTheVisibleFacesGetOneSurface) {
    ClusteredMesh m;
    Grid(m, 1);
    // No layer 5 exists. The repair is made in the mesh itself, not just in the exported copy.
    m.Faces[0].Group = 5;  // repaired to 0
    m.VisToMesh(&out, 0, nullptr);
    EXPECT_EQ(m.Faces[0].Group, 0);
    ASSERT_EQ(out.Materials.Count(), 1);
    EXPECT_EQ(out.Raw[0][1], 0);
}

TEST_F(Export, SelectedFacesOnlyAndTheVisibleFlagsAsTheyWere) {
    ClusteredMesh m;
    Grid(m, 2);
    AddLayer(m, "Head");
    for (int f = 0; f < 4; ++f) m.Faces[f].Group = 0;
    // Face 1 is both hidden and selected, face 2 is visible and selected, and the other two are
    // visible only, so selection and visibility must both hold for a face to go out.
    m.Faces[1].Visible = 0;
    m.SelFaces.Add(1);
    m.SelFaces.Add(2);
    m.SelToMesh(&out, 0, nullptr);
    EXPECT_EQ(out.Raw.Count(), 5) << "the hidden selected face stays out";
    EXPECT_EQ(out.Positions.Count(), 4);
    // Face 1 must still be hidden afterwards and the unselected faces 0 and 3 still visible.
    const unsigned char expected[4] = {1, 0, 1, 1};
    for (int f = 0; f < 4; ++f) EXPECT_EQ(m.Faces[f].Visible, expected[f]);
}
