// The FBX scene objects: two mesh objects with two materials written, read back through the node
// reader, the scene reader and (when installed) `assimp info`; damaged or looping objects.
#include "tests/framework/meshes/MeshTestFiles.h"

#include "framework/scene/fbx/cFbxReader.h"
#include "framework/scene/fbx/cFbxSceneReader.h"
#include "framework/scene/fbx/cFbxSceneWriter.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

using namespace comms;
using meshtest::TempDir;

namespace {

// A unit quad of 4 control points, or two triangles of a pyramid face fan, each polygon with
// the material of its index in `materials`.
std::unique_ptr<KFbxMesh> Mesh(const std::string& name, const std::vector<std::vector<double>>& points,
                               const std::vector<std::vector<int>>& polygons, const std::vector<int>& materials,
                               const std::vector<std::string>& materialNames) {
    // One layer carries everything. Normals are stored directly, one for each polygon corner, UVs
    // are one value per control point reached through an index, and materials and texture are
    // chosen by polygon. The Fan of TwoObjects therefore gets 12 normals and 12 UV indices but
    // only 5 UV values.
    auto mesh = std::make_unique<KFbxMesh>();
    mesh->Name = name;
    for (const auto& p : points) {
        KFbxVector4 v;
        // Reads exactly three coordinates without a size check, so a point given with fewer would
        // be read past its end.
        for (int i = 0; i < 3; ++i) v.Data[i] = p[i];
        mesh->ControlPoints.push_back(v);
    }
    KFbxLayer layer;
    layer.Normals.emplace();
    layer.UVs.emplace();
    layer.UVs->ReferenceMode = KFbxLayerElement::eIndexToDirect;
    for (const auto& polygon : polygons) {
        mesh->PolygonSizes.push_back(static_cast<int>(polygon.size()));
        // The control point number doubles as the UV index. That works because the UV values are
        // pushed below in control point order.
        for (int c : polygon) {
            mesh->PolygonVertices.push_back(c);
            KFbxVector4 n;
            n.Data[2] = 1;
            layer.Normals->Direct.push_back(n);
            layer.UVs->Index.push_back(c);
        }
    }
    // A point's x and y serve as its UV, so the Fan's apex at (0.5, 0.5, 3) gets UV value 4 =
    // (0.5, 0.5), which the read-back test looks up.
    for (const auto& p : points) {
        KFbxVector2 uv;
        uv.Data[0] = p[0];
        uv.Data[1] = p[1];
        layer.UVs->Direct.push_back(uv);
    }
    layer.Materials.emplace();
    layer.Materials->MappingMode = KFbxLayerElement::eByPolygon;
    layer.Materials->ReferenceMode = KFbxLayerElement::eIndexToDirect;
    for (const std::string& m : materialNames) layer.Materials->Direct.push_back(KFbxSurfacePhong{m});
    // Needs one entry per polygon, each below the number of names. Nothing here checks it, so a
    // wrong list would only show in the writer or a reader.
    layer.Materials->Index = materials;
    layer.Textures[0].emplace();
    layer.Textures[0]->MappingMode = KFbxLayerElement::eByPolygon;
    layer.Textures[0]->ReferenceMode = KFbxLayerElement::eIndexToDirect;
    layer.Textures[0]->Direct.push_back(KFbxTexture{"skin.png", "skin.png"});
    // The texture list has a single entry, so all polygons take index 0.
    layer.Textures[0]->Index.assign(polygons.size(), 0);
    mesh->Layers.push_back(std::move(layer));
    return mesh;
}

// Object "Quad": 4 points, 1 quad of material "Red"; object "Fan": 5 points, 4 triangles,
// materials "Red" and "Blue".
KFbxScene TwoObjects() {
    // The order matters: the tests below reach Fan as the second geometry, model or child. "Red"
    // is named by both meshes but built separately for each, which is why three materials are
    // expected, not two.
    KFbxScene scene;
    KFbxNode quad;
    quad.Name = "Quad";
    quad.Mesh = Mesh("Quad", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}}, {0}, {"Red"});
    KFbxNode fan;
    fan.Name = "Fan";
    // Four base points at z = 2 and the apex, index 4, at z = 3. The apex closes all four
    // triangles.
    fan.Mesh = Mesh("Fan", {{0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2}, {0.5, 0.5, 3}},
                    {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}}, {0, 1, 0, 1}, {"Red", "Blue"});
    scene.Root.Children.push_back(std::move(quad));
    scene.Root.Children.push_back(std::move(fan));
    return scene;
}

} // namespace

// Looks at the stored nodes instead of a rebuilt scene, so it pins the file layout itself: an
// error that the writer and the scene reader both made would cancel out in a round trip but not
// here.
TEST(FbxSceneWriter, WrittenMeshesReadBackThroughTheNodeReader) {
    TempDir dir;
    const std::string path = dir.File("two.fbx");
    ASSERT_TRUE(cFbxSceneWriter::Write(TwoObjects(), path.c_str()));
    cFbxTree t;
    ASSERT_TRUE(cFbxReader::Load(path.c_str(), &t));
    EXPECT_EQ(t.Version, 7400);
    const cFbxNode* objects = t.Root.Find("Objects");
    ASSERT_NE(objects, nullptr);
    const auto geometries = objects->FindAll("Geometry");
    ASSERT_EQ(geometries.size(), 2u);
    const cFbxProperty& fanPoints = geometries[1]->Find("Vertices")->Props.at(0);
    // 5 points of 3 coordinates give 15 values. Value 14 is the last one, the apex's z.
    EXPECT_EQ(fanPoints.Count(), 15u);
    EXPECT_EQ(fanPoints.RealAt(14), 3);
    const cFbxProperty& fanCorners = geometries[1]->Find("PolygonVertexIndex")->Props.at(0);
    ASSERT_EQ(fanCorners.Count(), 12u);
    // Each polygon's last corner is stored as -(index + 1): 4 becomes -5.
    EXPECT_EQ(fanCorners.IntAt(2), -5);
    // Corner 3 opens the second triangle {1, 2, 4}, so it is stored plainly as 1.
    EXPECT_EQ(fanCorners.IntAt(3), 1);
    const cFbxNode* material = geometries[1]->Find("LayerElementMaterial");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->Find("MappingInformationType")->Props.at(0).Text, "ByPolygon");
    // The stored index counts within the mesh's own material list: polygon 3 has 1, Fan's "Blue",
    // not a position among the three materials of the scene.
    EXPECT_EQ(material->Find("Materials")->Props.at(0).IntAt(3), 1);
    EXPECT_EQ(objects->FindAll("Model").size(), 2u);
    EXPECT_EQ(objects->FindAll("Material").size(), 3u);
    // Models to the root, geometries and materials to their models, the texture to each
    // material of its polygons.
    EXPECT_EQ(t.Root.Find("Connections")->Children.size(), 2u + 2u + 3u + 3u);
}

TEST(FbxSceneWriter, AnIndependentReaderSeesTheSameCounts) {
    if (!meshtest::HasTool("assimp")) GTEST_SKIP() << "assimp is not installed (scripts/setup installs assimp-utils)";
    TempDir dir;
    const std::string path = dir.File("two.fbx");
    ASSERT_TRUE(cFbxSceneWriter::Write(TwoObjects(), path.c_str()));
    int status = 0;
    const std::string out = meshtest::Run("assimp info '" + path + "' -r", &status);
    ASSERT_EQ(status, 0) << out;
    // Read raw (-r), without the clean-ups that would merge materials or triangulate: one mesh
    // per material of each object, a vertex per polygon corner.
    for (const auto& [what, count] : std::vector<std::pair<std::string, std::string>>{
             {"Meshes", "3"}, {"Faces", "5"}, {"Vertices", "16"}, {"Materials", "3"}}) {
        std::smatch m;
        // Takes the first number after the label. The assertion stops the test on a missing label,
        // as there would be no group 1 to compare. Expected values: meshes are Quad Red, Fan Red
        // and Fan Blue; faces 1 + 4 = 5; vertices 4 + 4 * 3 = 16.
        ASSERT_TRUE(std::regex_search(out, m, std::regex(what + ":\\s+(\\d+)"))) << what << "\n" << out;
        EXPECT_EQ(m[1].str(), count) << what << "\n" << out;
    }
}

namespace {

// Searches direct children only and returns a pointer into the tree, so that callers can damage it
// in place. The count drops only on a name match, because && skips nth-- otherwise: with nth = 1
// the first match lowers it to 0 and the second is returned. `n` must not be null, so nested calls
// rely on the outer name being found.
cFbxNode* Child(cFbxNode* n, const char* name, int nth = 0) {
    for (cFbxNode& c : n->Children)
        if (c.Name == name && nth-- == 0) return &c;
    return nullptr;
}

} // namespace

// Hands the writer's tree straight to the scene reader, with no file between them, so a failure
// here lies in the tree conversion and not in reading or writing bytes.
TEST(FbxSceneReader, ReadsBackWhatTheWriterStored) {
    KFbxScene scene;
    std::string error;
    ASSERT_TRUE(cFbxSceneReader::FromTree(cFbxSceneWriter::ToTree(TwoObjects()), &scene, &error)) << error;
    ASSERT_EQ(scene.Root.Children.size(), 2u);
    const KFbxNode& fan = scene.Root.Children[1];
    EXPECT_EQ(fan.Name, "Fan");
    ASSERT_TRUE(fan.Mesh);
    const KFbxMesh& mesh = *fan.Mesh;
    EXPECT_EQ(mesh.ControlPoints.size(), 5u);
    EXPECT_EQ(mesh.ControlPoints[4].Data[2], 3);
    EXPECT_EQ(mesh.PolygonSizes, (std::vector<int>{3, 3, 3, 3}));
    // The closing corners must come back as plain indices, -5 as 4 again, with the polygon sizes
    // recovered from where those negative values stood.
    EXPECT_EQ(mesh.PolygonVertices, (std::vector<int>{0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4}));
    ASSERT_EQ(mesh.Layers.size(), 1u);
    const KFbxLayer& layer = mesh.Layers[0];
    // These elements are optional and are dereferenced below, so the test has to stop here if one
    // is absent.
    ASSERT_TRUE(layer.Normals && layer.UVs && layer.Materials && layer.Textures[0]);
    EXPECT_EQ(layer.Normals->Direct.size(), 12u);
    EXPECT_EQ(layer.UVs->ReferenceMode, KFbxLayerElement::eIndexToDirect);
    // Corner 2 is the apex of the first triangle. Its UV must still be reached through index 4 and
    // not be expanded to one value per corner.
    EXPECT_EQ(layer.UVs->Index[2], 4);
    EXPECT_DOUBLE_EQ(layer.UVs->Direct[4].Data[0], 0.5);
    ASSERT_EQ(layer.Materials->Direct.size(), 2u);
    // The order of the materials has to survive too, since the polygon indices 0, 1, 0, 1 mean Red
    // and Blue only in that order.
    EXPECT_EQ(layer.Materials->Direct[1].Name, "Blue");
    EXPECT_EQ(layer.Materials->MappingMode, KFbxLayerElement::eByPolygon);
    EXPECT_EQ(layer.Materials->Index, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(layer.Textures[0]->Direct.at(0).FileName, "skin.png");
    EXPECT_EQ(layer.Textures[0]->Index, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FALSE(layer.Textures[1]);
}

TEST(FbxSceneReader, DamagedObjectsAreRefusedWhole) {
    struct Case {
        const char* what;
        // The cases use lambdas without captures, which convert to this plain function pointer.
        void (*damage)(cFbxNode& fanGeometry);
    };
    // The bad values sit just outside the valid range where there is one. Fan has points 0 to 4,
    // and -6 decodes to 5; it has 5 UV values, so index 5 is one too far, and 2 materials, so
    // index 2 is. {0, 1, 4} has no negative corner to end a polygon, {1, 2} is not a whole point,
    // and one normal cannot serve 12 corners.
    const Case cases[] = {
        {"corner past the control points",
         [](cFbxNode& g) { Child(&g, "PolygonVertexIndex")->Props[0] = cFbxProperty::MakeIntArray('i', {0, 1, -6}); }},
        {"polygon never closed", [](cFbxNode& g) { Child(&g, "PolygonVertexIndex")->Props[0] = cFbxProperty::MakeIntArray('i', {0, 1, 4}); }},
        {"vertices not triples", [](cFbxNode& g) { Child(&g, "Vertices")->Props[0] = cFbxProperty::MakeArray('d', {1, 2}); }},
        {"uv index past its values",
         [](cFbxNode& g) { Child(Child(&g, "LayerElementUV"), "UVIndex")->Props[0] = cFbxProperty::MakeIntArray('i', std::vector<int64_t>(12, 5)); }},
        {"material index past the materials",
         [](cFbxNode& g) { Child(Child(&g, "LayerElementMaterial"), "Materials")->Props[0] = cFbxProperty::MakeIntArray('i', {0, 2, 0, 1}); }},
        {"normals fewer than corners",
         [](cFbxNode& g) { Child(Child(&g, "LayerElementNormal"), "Normals")->Props[0] = cFbxProperty::MakeArray('d', {0, 0, 1}); }},
        {"unknown mapping",
         [](cFbxNode& g) { Child(Child(&g, "LayerElementUV"), "MappingInformationType")->Props[0].Text = "Sideways"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so that damage from one does not carry into the next.
        cFbxTree tree = cFbxSceneWriter::ToTree(TwoObjects());
        c.damage(*Child(Child(&tree.Root, "Objects"), "Geometry", 1));
        KFbxScene scene;
        // A leftover child makes the last check meaningful: a refusal must empty the caller's
        // scene, not just leave it untouched.
        scene.Root.Children.emplace_back();
        std::string error;
        EXPECT_FALSE(cFbxSceneReader::FromTree(tree, &scene, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(scene.Root.Children.empty());
    }
}

// Bad links between models are not an error: the load succeeds and yields a proper tree.
TEST(FbxSceneReader, ModelsThatLoopAreAttachedOnceAndNeverToThemselves) {
    cFbxTree tree = cFbxSceneWriter::ToTree(TwoObjects());
    cFbxNode* connections = Child(&tree.Root, "Connections");
    // The first property of a model is its id, the number that connections refer to.
    const int64_t quad = Child(Child(&tree.Root, "Objects"), "Model", 0)->Props[0].Int;
    const int64_t fan = Child(Child(&tree.Root, "Objects"), "Model", 1)->Props[0].Int;
    // Fan becomes a child of Quad as well, Quad a child of Fan, and Quad its own child.
    for (auto [child, parent] : {std::pair<int64_t, int64_t>{fan, quad}, {quad, fan}, {quad, quad}}) {
        cFbxNode c;
        c.Name = "C";
        // The child's id comes before the parent's.
        c.Props = {cFbxProperty::MakeText("OO"), cFbxProperty::MakeInt('L', child), cFbxProperty::MakeInt('L', parent)};
        connections->Children.push_back(c);
    }
    KFbxScene scene;
    std::string error;
    ASSERT_TRUE(cFbxSceneReader::FromTree(tree, &scene, &error)) << error;
    // The writer had linked both models to the root. Fan must now appear only under Quad, and Quad
    // must stay at the root despite its links to Fan and to itself.
    ASSERT_EQ(scene.Root.Children.size(), 1u);
    EXPECT_EQ(scene.Root.Children[0].Name, "Quad");
    ASSERT_EQ(scene.Root.Children[0].Children.size(), 1u);
    EXPECT_EQ(scene.Root.Children[0].Children[0].Name, "Fan");
    EXPECT_TRUE(scene.Root.Children[0].Children[0].Children.empty());
}

// A hand-made ASCII file: one model moved along x holding a quad, with its one material.
TEST(FbxSceneReader, ReadsAHandMadeAsciiScene) {
    // Ids are 10 for the geometry, 20 for the model and 30 for the material; parent 0 in the
    // connections is the scene root. The closing corner -4 stands for point 3.
    const std::string text = R"(; FBX 7.4.0 project file
FBXHeaderExtension:  {
	FBXVersion: 7400
}
Objects:  {
	Geometry: 10, "Geometry::Plane", "Mesh" {
		Vertices: *12 {
			a: 0,0,0,1,0,0,1,1,0,0,1,0
		}
		PolygonVertexIndex: *4 {
			a: 0,1,2,-4
		}
		LayerElementMaterial: 0 {
			MappingInformationType: "AllSame"
			ReferenceInformationType: "IndexToDirect"
			Materials: *1 {
				a: 0
			}
		}
	}
	Model: 20, "Model::Plane", "Mesh" {
		Properties70:  {
			P: "Lcl Translation", "Lcl Translation", "", "A",10,0,0
		}
	}
	Material: 30, "Material::Stone", "" {
	}
}
Connections:  {
	C: "OO",20,0
	C: "OO",10,20
	C: "OO",30,20
}
)";
    cFbxTree tree;
    std::string error;
    ASSERT_EQ(cFbxReader::ReadMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &tree, &error), cFbxReader::Ok) << error;
    KFbxScene scene;
    ASSERT_TRUE(cFbxSceneReader::FromTree(tree, &scene, &error)) << error;
    ASSERT_EQ(scene.Root.Children.size(), 1u);
    const KFbxNode& plane = scene.Root.Children[0];
    // The name is expected without its "Model::" prefix, and likewise for the geometry and the
    // material below.
    EXPECT_EQ(plane.Name, "Plane");
    EXPECT_EQ(plane.LclTranslation[0], 10);
    // The text gives no scaling, so this checks the default of 1.
    EXPECT_EQ(plane.LclScaling[2], 1);
    ASSERT_TRUE(plane.Mesh);
    EXPECT_EQ(plane.Mesh->Name, "Plane");
    EXPECT_EQ(plane.Mesh->ControlPoints.size(), 4u);
    EXPECT_EQ(plane.Mesh->PolygonSizes, std::vector<int>{4});
    const KFbxLayer& layer = plane.Mesh->Layers.at(0);
    ASSERT_TRUE(layer.Materials);
    // With "AllSame" the single index 0 covers the whole mesh.
    EXPECT_EQ(layer.Materials->MappingMode, KFbxLayerElement::eAllSame);
    ASSERT_EQ(layer.Materials->Direct.size(), 1u);
    // The geometry holds only an index. The material itself is found through the connection from
    // 30 to 20, the model that also owns the mesh.
    EXPECT_EQ(layer.Materials->Direct[0].Name, "Stone");
}
