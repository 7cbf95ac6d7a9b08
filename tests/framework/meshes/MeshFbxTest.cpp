// The FBX mesh codec: scenes written by the FBX layer decoded into one world-space container
// (materials shared by name, welding, node placement, missing layers), containers encoded and
// read back here and by independent readers, and missing or damaged files.
#include "tests/framework/meshes/MeshTestFiles.h"

#include "framework/meshes/cData.h"
#include "framework/meshes/cMeshFbx.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/scene/fbx/cFbxSceneWriter.h"
#include "framework/scene/fbx/cFbxWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

using namespace comms;
using meshtest::TempDir;
using Rec = cVec<int, 3>;

namespace {

// A compact description of one mesh, from which MakeNode builds the FBX node. Points, normals and
// polygon corners refer to each other by index, so normals, when given, need one entry per point.
struct MeshSpec {
    std::vector<std::vector<double>> points;
    std::vector<std::vector<int>> polygons;
    std::vector<std::string> materials;           // empty: no material element
    std::vector<int> materialIndex;               // per polygon, or one entry for "all same"
    std::vector<std::vector<double>> normals;     // per control point; empty: none
    bool uvs = true;                              // one UV per control point, indexed by corner
    // When false, the mesh gets no layer at all, and the normals, uvs and materials above are
    // ignored.
    bool layer = true;
};

// Builds a node with its mesh and at most one layer. The node keeps its default placement, which
// tests change afterwards, and it has to be moved into the scene because it owns its mesh through
// a unique_ptr.
KFbxNode MakeNode(const std::string& name, const MeshSpec& s) {
    KFbxNode node;
    node.Name = name;
    node.Mesh = std::make_unique<KFbxMesh>();
    KFbxMesh& mesh = *node.Mesh;
    mesh.Name = name;
    for (const auto& p : s.points) {
        KFbxVector4 v;
        for (int i = 0; i < 3; ++i) v.Data[i] = p[i];
        mesh.ControlPoints.push_back(v);
    }
    for (const auto& polygon : s.polygons) {
        mesh.PolygonSizes.push_back(int(polygon.size()));
        mesh.PolygonVertices.insert(mesh.PolygonVertices.end(), polygon.begin(), polygon.end());
    }
    // Leaves before a layer is added, which differs from a layer whose elements are empty.
    if (!s.layer) return node;
    KFbxLayer layer;
    if (!s.normals.empty()) {
        layer.Normals.emplace();
        layer.Normals->MappingMode = KFbxLayerElement::eByControlPoint;
        for (const auto& n : s.normals) {
            KFbxVector4 v;
            for (int i = 0; i < 3; ++i) v.Data[i] = n[i];
            layer.Normals->Direct.push_back(v);
        }
    }
    // Each UV is the point's own x and y, and the index list is the list of polygon corners, so a
    // corner's UV index equals its control point index.
    if (s.uvs) {
        layer.UVs.emplace();
        layer.UVs->ReferenceMode = KFbxLayerElement::eIndexToDirect;
        for (const auto& p : s.points) {
            KFbxVector2 uv;
            uv.Data[0] = p[0];
            uv.Data[1] = p[1];
            layer.UVs->Direct.push_back(uv);
        }
        layer.UVs->Index = mesh.PolygonVertices;
    }
    if (!s.materials.empty()) {
        layer.Materials.emplace();
        // The decoder takes its texture names from this element name, so each mesh with materials
        // gets a name of its own.
        layer.Materials->Name = name + "_tex";
        // One index for several polygons means that they share it. With a single polygon the same
        // list is read by polygon, as in kQuad.
        layer.Materials->MappingMode = s.materialIndex.size() == 1 && s.polygons.size() > 1 ? KFbxLayerElement::eAllSame : KFbxLayerElement::eByPolygon;
        layer.Materials->ReferenceMode = KFbxLayerElement::eIndexToDirect;
        for (const std::string& m : s.materials) layer.Materials->Direct.push_back(KFbxSurfacePhong{m});
        layer.Materials->Index = s.materialIndex;
    }
    mesh.Layers.push_back(std::move(layer));
    return node;
}

// A unit square in the plane z = 0 with normals along +z and one material, Red.
const MeshSpec kQuad = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}}, {"Red"}, {0}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, true, true};

// The codec returns a new container, which the unique_ptr takes over. A file that cannot be read
// gives an empty container, not null.
std::unique_ptr<cMeshConatainer> Decode(const std::string& path) {
    cData data;
    data.SetFilePn(path.c_str(), false);
    return std::unique_ptr<cMeshConatainer>(cMeshFbx().Decode(data));
}

// Goes through a real file, so the FBX writer takes part in the test. Each call in the same
// directory overwrites the previous scene.
std::unique_ptr<cMeshConatainer> DecodeScene(const KFbxScene& scene, const TempDir& dir) {
    const std::string path = dir.File("scene.fbx");
    EXPECT_TRUE(cFbxSceneWriter::Write(scene, path.c_str()));
    return Decode(path);
}

// The head records of the container, in order.
std::vector<cVec<int, 3>> Heads(const cMeshConatainer& m) {
    std::vector<cVec<int, 3>> heads;
    // Stepping by corner count + 1 lands on the next head; any other step would read corners as
    // heads.
    for (int i = 0; i < m.Raw.Count(); i += m.Raw[i][0] + 1) heads.push_back(m.Raw[i]);
    return heads;
}

// The result comes from Finish, since Encode itself reports nothing.
bool Encode(cMeshConatainer& mesh, const std::string& path) {
    cData data;
    data.SetFilePn(path.c_str(), true);
    cMeshFbx().Encode(mesh, &data);
    return data.Finish();
}

} // namespace

TEST(MeshFbxDecode, EqualMaterialNamesShareOneMaterialAcrossMeshes) {
    TempDir dir;
    KFbxScene scene;
    // The Red of this list stands at place 1, while Quad has already put Red at place 0 of the
    // container, so the file's indices have to be translated by name.
    MeshSpec fan = {{{0, 0, 2}, {1, 0, 2}, {0, 1, 2}}, {{0, 1, 2}, {2, 1, 0}}, {"Blue", "Red"}, {1, 0}, {}, true, true};
    scene.Root.Children.push_back(MakeNode("Quad", kQuad));
    scene.Root.Children.push_back(MakeNode("Fan", fan));
    auto m = DecodeScene(scene, dir);
    ASSERT_EQ(m->Materials.Count(), 2);
    EXPECT_STREQ(m->Materials[0].Name.ToCharPtr(), "Red");
    EXPECT_STREQ(m->Materials[1].Name.ToCharPtr(), "Blue");
    const auto heads = Heads(*m);
    ASSERT_EQ(heads.size(), 3u);
    // Quad's Red and Fan's second polygon's Red are one material; texture index = the
    // element's name among the texture names, object index = the mesh's place.
    EXPECT_EQ(heads[0], Rec(4, 0 + 0 * 65536, 0));
    // The index list {1, 0} gives Fan's first polygon Red, container material 0, and its second
    // polygon Blue, material 1. Texture 1 is "Fan_tex", packed into the high half as 65536.
    EXPECT_EQ(heads[1], Rec(3, 0 + 1 * 65536, 1));
    EXPECT_EQ(heads[2], Rec(3, 1 + 1 * 65536, 1));
    ASSERT_EQ(m->TextureNames.Count(), 2);
    EXPECT_STREQ(m->TextureNames[1].ToCharPtr(), "Fan_tex");
    ASSERT_EQ(m->Objects.Count(), 2);
    EXPECT_STREQ(m->Objects[1].Name.ToCharPtr(), "Fan");
    EXPECT_TRUE(m->IsValid(true));
}

TEST(MeshFbxDecode, AllSameMaterialGivesEveryPolygonTheFirstEntry) {
    TempDir dir;
    KFbxScene scene;
    // Two polygons share the single index 1, so both get "B"; taking the index by polygon would
    // run past the list at the second one.
    MeshSpec s = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}, {2, 1, 0}}, {"A", "B"}, {1}, {}, true, true};
    scene.Root.Children.push_back(MakeNode("M", s));
    auto m = DecodeScene(scene, dir);
    for (const auto& h : Heads(*m)) EXPECT_EQ(cMeshConatainer::MaterialOf(h[1]), 1);
}

TEST(MeshFbxDecode, NodePlacementMovesPositionsButNotNormals) {
    TempDir dir;
    KFbxScene scene;
    KFbxNode moved = MakeNode("Moved", kQuad);
    moved.LclTranslation[0] = 10;
    // A child under a parent turned 90 degrees about z and moved: its own offset turns too.
    KFbxNode child = MakeNode("Child", kQuad);
    child.LclTranslation[0] = 1;
    KFbxNode turned;
    turned.Name = "Turned";
    turned.LclRotation[2] = 90;
    turned.LclTranslation[2] = 5;
    // The parent carries no mesh. It adds its turn and its move to the child but gives no object
    // of its own, hence two objects below.
    turned.Children.push_back(std::move(child));
    scene.Root.Children.push_back(std::move(moved));
    scene.Root.Children.push_back(std::move(turned));
    auto m = DecodeScene(scene, dir);
    ASSERT_EQ(m->Positions.Count(), 8);
    // Point 1 of the quad, (1, 0, 0), moved by 10.
    EXPECT_EQ(m->Positions[1], cVec3(11, 0, 0));
    EXPECT_EQ(m->Positions[2], cVec3(11, 1, 0));
    // Child point (1, 0, 0): moved to (2, 0, 0), turned to (0, 2, 0), lifted to z 5.
    EXPECT_NEAR(m->Positions[5].x, 0, 1e-6);
    EXPECT_NEAR(m->Positions[5].y, 2, 1e-6);
    EXPECT_NEAR(m->Positions[5].z, 5, 1e-6);
    ASSERT_EQ(m->Normals.Count(), 8);
    // A normal takes no part in the move; with the offset added it would read (10, 0, 1).
    EXPECT_EQ(m->Normals[0], cVec3(0, 0, 1));
    // Index 4 is the child's first normal. It lies along the axis of the parent's turn, so it
    // still points along z.
    EXPECT_NEAR(m->Normals[4].z, 1, 1e-6);
    ASSERT_EQ(m->Objects.Count(), 2);
    // The placement is already in the positions, so a transform kept here would apply it twice.
    EXPECT_TRUE(m->Objects[0].Transform == cMat4::Identity);
    EXPECT_STREQ(m->Objects[1].Name.ToCharPtr(), "Child");
}

TEST(MeshFbxDecode, WeldsPointsAndNormalsWithinOneMeshOnly) {
    TempDir dir;
    KFbxScene scene;
    // Points 0 and 3 coincide; their normals differ by less than 0.001. Point 1's normal
    // equals point 0's but lies elsewhere.
    MeshSpec s = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}},
                  {{0, 1, 2}, {3, 2, 1}},
                  {},
                  {},
                  {{0, 0, 1}, {0, 0, 1}, {0, 1, 0}, {0, 0.0005, 1}},
                  true,
                  true};
    scene.Root.Children.push_back(MakeNode("A", s));
    scene.Root.Children.push_back(MakeNode("B", s));
    auto m = DecodeScene(scene, dir);
    // Each mesh has four points, of which two coincide, leaving three. The two meshes are equal,
    // yet nothing is welded between them: 3 + 3.
    ASSERT_EQ(m->Positions.Count(), 6);
    const cList<cVec<int, 3>>& r = m->Raw;
    // Records 0 and 4 are the heads of the first mesh, so r[1] is its point 0 and r[5] its point
    // 3.
    EXPECT_EQ(r[1][0], r[5][0]);       // welded position
    EXPECT_EQ(r[1][2], r[5][2]);       // normals 0.0005 apart share one index
    EXPECT_NE(r[1][2], r[2][2]);       // same normal, other position
    EXPECT_EQ(r[9][0], 3);             // the second mesh has its own positions
    // Normals are welded per position: points 0 and 3 share one, and points 1 and 2 have their
    // own, which gives three per mesh.
    EXPECT_EQ(m->Normals.Count(), 6);
    EXPECT_EQ(m->Materials.Count(), 1); // no materials in the file: one default
}

TEST(MeshFbxDecode, MissingLayerOrUvsGiveNoTextureIndexOrCoordinate) {
    TempDir dir;
    KFbxScene scene;
    MeshSpec bare = kQuad;
    bare.layer = false;
    MeshSpec noUvs = kQuad;
    noUvs.uvs = false;
    scene.Root.Children.push_back(MakeNode("WithUvs", kQuad));
    scene.Root.Children.push_back(MakeNode("Bare", bare));
    scene.Root.Children.push_back(MakeNode("NoUvs", noUvs));
    auto m = DecodeScene(scene, dir);
    const auto heads = Heads(*m);
    ASSERT_EQ(heads.size(), 3u);
    // Without a layer there is no element name to use as a texture, so the texture is -1, while
    // the material falls back to 0.
    EXPECT_EQ(cMeshConatainer::TextureOf(heads[1][1]), -1);
    EXPECT_EQ(cMeshConatainer::MaterialOf(heads[1][1]), 0);
    // The four coordinates all come from the first quad.
    EXPECT_EQ(m->TexCoords.Count(), 4);
    // Corners after the first mesh's UVs were added, without UVs of their own: -1.
    for (int head : {5, 10})
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(m->Raw[head + c][1], -1) << head + c;
    // The first mesh keeps real indices: its second corner uses coordinate 1.
    EXPECT_EQ(m->Raw[2][1], 1);
    // The bare mesh has no normals: its corners share the zero normal of their position.
    EXPECT_EQ(m->Normals[m->Raw[7][2]], cVec3(0, 0, 0));
}

TEST(MeshFbxDecode, TexturesFillTheSlotsOfTheirPolygonsMaterials) {
    TempDir dir;
    KFbxScene scene;
    MeshSpec s = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}, {2, 1, 0}}, {"A", "B"}, {0, 1}, {}, true, true};
    KFbxNode node = MakeNode("M", s);
    KFbxLayer& layer = node.Mesh->Layers[0];
    // Slots 0 and 2 are filled and slot 1 is left out, to show that textures stay in their slots
    // and do not close up.
    for (int k : {0, 2}) {
        layer.Textures[k].emplace();
        layer.Textures[k]->MappingMode = KFbxLayerElement::eByPolygon;
        layer.Textures[k]->ReferenceMode = KFbxLayerElement::eIndexToDirect;
        layer.Textures[k]->Direct = {KFbxTexture{"a", k == 0 ? "a.png" : "bump.png"}, KFbxTexture{"b", "b.png"}};
        // Polygon 0 has material A and texture a, polygon 1 has B and b. The polygon is the link
        // through which a texture finds its material.
        layer.Textures[k]->Index = {0, 1};
    }
    scene.Root.Children.push_back(std::move(node));
    auto m = DecodeScene(scene, dir);
    ASSERT_EQ(m->Materials.Count(), 2);
    EXPECT_STREQ(m->Materials[0].Maps[0].File.ToCharPtr(), "a.png");
    EXPECT_STREQ(m->Materials[1].Maps[0].File.ToCharPtr(), "b.png");
    EXPECT_STREQ(m->Materials[0].Maps[2].File.ToCharPtr(), "bump.png");
    EXPECT_TRUE(m->Materials[0].Maps[1].File.IsEmpty());
}

TEST(MeshFbxDecode, MissingOrDamagedFilesGiveAnEmptyContainerAndOneWarning) {
    TempDir dir;
    KFbxScene scene;
    scene.Root.Children.push_back(MakeNode("Quad", kQuad));
    // The scene is turned into bytes in memory so that it can be cut in half; the text file ends
    // inside blocks that are still open.
    const std::vector<uint8_t> whole = cFbxWriter::ToBytes(cFbxSceneWriter::ToTree(scene));
    meshtest::Write(dir.File("cut.fbx"), std::string(whole.begin(), whole.begin() + whole.size() / 2));
    meshtest::Write(dir.File("text.fbx"), "; FBX 7.4.0 project file\nObjects: {\n\tModel: 1, \"Model::x\"");
    // A missing file and a damaged one have different warnings, and both name the path.
    struct Case {
        std::string path, warning;
    } cases[] = {{dir.File("none.fbx"), "Unable to open file \"" + dir.File("none.fbx") + "\""},
                 {dir.File("cut.fbx"), "Unable to import file \"" + dir.File("cut.fbx") + "\""},
                 {dir.File("text.fbx"), "Unable to import file \"" + dir.File("text.fbx") + "\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        meshtest::LogMark mark;
        auto m = Decode(c.path);
        // Failure still gives a container, so callers have to look at its contents. One default
        // material is present even then.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Positions.Count(), 0);
        EXPECT_EQ(m->Raw.Count(), 0);
        EXPECT_EQ(m->Objects.Count(), 0);
        EXPECT_EQ(m->Materials.Count(), 1);
        // The first count covers warnings of either kind, the second the exact text; together they
        // leave room for one warning, the right one.
        EXPECT_EQ(mark.Lines("Unable to"), 1) << mark.Since();
        EXPECT_EQ(mark.Lines(c.warning), 1) << mark.Since();
    }
}

TEST(MeshFbxEncode, RoundTripKeepsPolygonsAndWeldsCornersAgain) {
    TempDir dir;
    std::unique_ptr<cMeshConatainer> two(meshtest::TwoObjectMesh());
    two->Materials[1].Maps[0].File = "skin.png";
    // An object no polygon refers to, and a polygon naming no object: neither is written.
    cMeshConatainer::Object ghost;
    ghost.Name = "ghost";
    two->Objects.Add(ghost);
    // Object 7 lies past the three objects now in the list, so this triangle belongs to none and
    // is left out.
    two->Raw.Add(cVec<int, 3>(3, 0, 7));
    for (int c : {0, 1, 2}) two->Raw.Add(cVec<int, 3>(c, c, c));
    const std::string path = dir.File("two.fbx");
    ASSERT_TRUE(Encode(*two, path));
    auto back = Decode(path);
    // The ghost would have come back as a third object, and the stray triangle as a fourth
    // polygon.
    ASSERT_EQ(back->Objects.Count(), 2);
    EXPECT_STREQ(back->Objects[1].Name.ToCharPtr(), "second");
    ASSERT_EQ(back->Materials.Count(), 2);
    EXPECT_STREQ(back->Materials[1].Name.ToCharPtr(), "second");
    EXPECT_STREQ(back->Materials[1].Maps[0].File.ToCharPtr(), "skin.png");
    // 4 + 6 corners written as control points, welded back to 4 + 4 positions.
    EXPECT_EQ(back->Positions.Count(), 8);
    const auto heads = Heads(*back);
    ASSERT_EQ(heads.size(), 3u);
    EXPECT_EQ(heads[2][0], 3);
    EXPECT_EQ(cMeshConatainer::MaterialOf(heads[2][1]), 1);
    // The third value of the head is the object, here "second".
    EXPECT_EQ(heads[2][2], 1);
    // Corner 3 of the third polygon is container position 7 = (2, 1, 1), its UV (2/3, 1).
    const cVec<int, 3>& last = back->Raw[back->Raw.Count() - 1];
    EXPECT_EQ(back->Positions[last[0]], cVec3(2, 1, 1));
    EXPECT_NEAR(back->TexCoords[last[1]].x, 2.0f / 3, 1e-6);
    EXPECT_EQ(back->Normals[last[2]], cVec3(0, 0, 1));
    EXPECT_TRUE(back->IsValid(true));
}

TEST(MeshFbxEncode, NullStreamWritesNothing) {
    std::unique_ptr<cMeshConatainer> two(meshtest::TwoObjectMesh());
    cMeshFbx().Encode(*two, nullptr);
    // The stream keeps its 3 heads and 4 + 3 + 3 corners.
    EXPECT_EQ(two->Raw.Count(), 3 + 4 + 3 + 3);
}

TEST(MeshFbxEncode, IndependentReadersSeeTheSameCounts) {
    const bool assimp = meshtest::HasTool("assimp"), blender = meshtest::HasTool("blender");
    // One installed reader is enough to run the test; each is checked in its own block.
    if (!assimp && !blender) GTEST_SKIP() << "neither assimp nor blender is installed (scripts/setup installs them)";
    TempDir dir;
    std::unique_ptr<cMeshConatainer> two(meshtest::TwoObjectMesh());
    const std::string path = dir.File("two.fbx");
    ASSERT_TRUE(Encode(*two, path));
    // Finds the first number after the label. A missing label gives "none", so the comparison
    // fails with readable text where a number conversion would throw.
    auto count = [](const std::string& out, const std::string& what) {
        std::smatch m;
        return std::regex_search(out, m, std::regex(what + ":\\s+(\\d+)")) ? m[1].str() : std::string("none");
    };
    if (assimp) {
        int status = 0;
        // The -r asks for a raw import; post-processing could join equal vertices and change the
        // count of 10.
        const std::string out = meshtest::Run("assimp info '" + path + "' -r", &status);
        ASSERT_EQ(status, 0) << out;
        // One vertex per corner, one mesh per object and material.
        EXPECT_EQ(count(out, "Vertices"), "10") << out;
        EXPECT_EQ(count(out, "Faces"), "3") << out;
        EXPECT_EQ(count(out, "Materials"), "2") << out;
    }
    if (blender) {
        // Starting from empty factory settings removes Blender's default cube and its material,
        // which would be counted too. The printed labels match those of the other reader, so the
        // same count function reads both.
        const std::string script =
            "import bpy\n"
            "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
            "bpy.ops.import_scene.fbx(filepath='" + path + "')\n"
            "ms=[o.data for o in bpy.data.objects if o.type=='MESH']\n"
            "print('Vertices:', sum(len(m.vertices) for m in ms))\n"
            "print('Faces:', sum(len(m.polygons) for m in ms))\n"
            "print('Materials:', len(bpy.data.materials))\n";
        int status = 0;
        const std::string out = meshtest::RunBlender(dir, "count", script, "", &status);
        ASSERT_EQ(status, 0) << out;
        EXPECT_EQ(count(out, "Vertices"), "10") << out;
        EXPECT_EQ(count(out, "Faces"), "3") << out;
        EXPECT_EQ(count(out, "Materials"), "2") << out;
    }
}

TEST(MeshFbxDecode, BlenderCubeLoadsThroughTheRegistry) {
    if (!meshtest::HasTool("blender")) GTEST_SKIP() << "blender is not installed (scripts/setup installs it)";
    TempDir dir;
    const std::string path = dir.File("cube.fbx");
    int status = 0;
    const std::string out = meshtest::BlenderCube(dir, path, &status);
    ASSERT_EQ(status, 0) << out;
    // The codec is not named here, unlike in Decode: the loader has to find it for the path. The
    // result is null-checked before use.
    std::unique_ptr<cMeshConatainer> m(cMeshIO::LoadMesh(path.c_str()));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Positions.Count(), 8);
    const auto heads = Heads(*m);
    ASSERT_EQ(heads.size(), 6u);
    // The six faces stay quads; the loader does not split them into triangles.
    for (const auto& h : heads) EXPECT_EQ(h[0], 4);
    EXPECT_EQ(m->Objects.Count(), 1);
    EXPECT_TRUE(m->IsValid(true));
}

// Blender turns a +Y-up file into its +Z-up frame, (x, y, z) -> (x, -z, y), and takes the
// centimetre unit as 0.01 of its metre; a file that states only its up axis opens turned.
TEST(MeshFbxEncode, BlenderPlacesEveryPositionAsThisProgramsFrameSays) {
    if (!meshtest::HasTool("blender")) GTEST_SKIP() << "blender is not installed (scripts/setup installs it)";
    TempDir dir;
    std::unique_ptr<cMeshConatainer> two(meshtest::TwoObjectMesh());
    const std::string path = dir.File("two.fbx");
    ASSERT_TRUE(Encode(*two, path));
    // Vertices are printed through matrix_world because an importer may put the axis turn and the
    // unit scale on the object and leave the vertex coordinates as they were.
    const std::string script =
        "import bpy\n"
        "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
        "bpy.ops.import_scene.fbx(filepath='" + path + "')\n"
        "for o in bpy.data.objects:\n"
        "    if o.type == 'MESH':\n"
        "        for v in o.data.vertices:\n"
        "            p = o.matrix_world @ v.co\n"
        "            print('P %.5f %.5f %.5f' % (p.x, p.y, p.z))\n";
    int status = 0;
    const std::string out = meshtest::RunBlender(dir, "place", script, "", &status);
    ASSERT_EQ(status, 0) << out;
    // Multisets compare without regard to vertex order but still count repeats, which matters for
    // positions written by more than one corner.
    std::multiset<std::tuple<long, long, long>> read, want;
    // Rounding to whole ten-thousandths lets values be compared exactly despite float noise, and
    // it turns -0 into 0.
    const auto key = [](double x, double y, double z) {
        return std::make_tuple(std::lround(x * 1e4), std::lround(y * 1e4), std::lround(z * 1e4));
    };
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        double x, y, z;
        // Blender prints lines of its own; those that do not match the P pattern with three
        // numbers are passed over.
        if (std::sscanf(line.c_str(), "P %lf %lf %lf", &x, &y, &z) == 3) read.insert(key(x, y, z));
    }
    // One Blender vertex per corner written as a control point: 4 of the quad, 6 of the triangles.
    const int corners[] = {0, 1, 2, 3, 4, 5, 6, 4, 6, 7};
    for (int p : corners) {
        const cVec3& v = two->Positions[p];
        // Position 7, (2, 1, 1), is expected at (0.02, -0.01, 0.01), which gives the key (200,
        // -100, 100).
        want.insert(key(0.01 * v.x, -0.01 * v.z, 0.01 * v.y));
    }
    EXPECT_EQ(read, want) << out;
}
