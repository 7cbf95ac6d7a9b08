// The FBX scene writer: two mesh objects with two materials, read back through this layer's
// reader and, when it is installed, through `assimp info` as an independent reader.
#include "tests/framework/meshes/MeshTestFiles.h"

#include "framework/scene/fbx/cFbxReader.h"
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
    auto mesh = std::make_unique<KFbxMesh>();
    mesh->Name = name;
    for (const auto& p : points) {
        KFbxVector4 v;
        for (int i = 0; i < 3; ++i) v.Data[i] = p[i];
        mesh->ControlPoints.push_back(v);
    }
    KFbxLayer layer;
    layer.Normals.emplace();
    layer.UVs.emplace();
    layer.UVs->ReferenceMode = KFbxLayerElement::eIndexToDirect;
    for (const auto& polygon : polygons) {
        mesh->PolygonSizes.push_back(static_cast<int>(polygon.size()));
        for (int c : polygon) {
            mesh->PolygonVertices.push_back(c);
            KFbxVector4 n;
            n.Data[2] = 1;
            layer.Normals->Direct.push_back(n);
            layer.UVs->Index.push_back(c);
        }
    }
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
    layer.Materials->Index = materials;
    layer.Textures[0].emplace();
    layer.Textures[0]->MappingMode = KFbxLayerElement::eByPolygon;
    layer.Textures[0]->ReferenceMode = KFbxLayerElement::eIndexToDirect;
    layer.Textures[0]->Direct.push_back(KFbxTexture{"skin.png", "skin.png"});
    layer.Textures[0]->Index.assign(polygons.size(), 0);
    mesh->Layers.push_back(std::move(layer));
    return mesh;
}

// Object "Quad": 4 points, 1 quad of material "Red"; object "Fan": 5 points, 4 triangles,
// materials "Red" and "Blue".
KFbxScene TwoObjects() {
    KFbxScene scene;
    KFbxNode quad;
    quad.Name = "Quad";
    quad.Mesh = Mesh("Quad", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}}, {0}, {"Red"});
    KFbxNode fan;
    fan.Name = "Fan";
    fan.Mesh = Mesh("Fan", {{0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2}, {0.5, 0.5, 3}},
                    {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}}, {0, 1, 0, 1}, {"Red", "Blue"});
    scene.Root.Children.push_back(std::move(quad));
    scene.Root.Children.push_back(std::move(fan));
    return scene;
}

} // namespace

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
    EXPECT_EQ(fanPoints.Count(), 15u);
    EXPECT_EQ(fanPoints.RealAt(14), 3);
    const cFbxProperty& fanCorners = geometries[1]->Find("PolygonVertexIndex")->Props.at(0);
    ASSERT_EQ(fanCorners.Count(), 12u);
    // Each polygon's last corner is stored as -(index + 1): 4 becomes -5.
    EXPECT_EQ(fanCorners.IntAt(2), -5);
    EXPECT_EQ(fanCorners.IntAt(3), 1);
    const cFbxNode* material = geometries[1]->Find("LayerElementMaterial");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->Find("MappingInformationType")->Props.at(0).Text, "ByPolygon");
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
        ASSERT_TRUE(std::regex_search(out, m, std::regex(what + ":\\s+(\\d+)"))) << what << "\n" << out;
        EXPECT_EQ(m[1].str(), count) << what << "\n" << out;
    }
}
