// Files of version 6100: objects named instead of numbered, geometry inside its model,
// Properties60, number lists and per-polygon texture ids; read as ASCII and as binary.
#include "framework/scene/fbx/cFbxReader.h"
#include "framework/scene/fbx/cFbxSceneReader.h"
#include "framework/scene/fbx/cFbxWriter.h"

#include <gtest/gtest.h>

#include <string>

using namespace comms;

namespace {

// A parent null moved along x holding a child quad of two materials, the second polygon
// textured.
const char* const kScene = R"(; FBX 6.1.0 project file
FBXHeaderExtension:  {
	FBXHeaderVersion: 1003
	FBXVersion: 6100
}
Objects:  {
	Model: "Model::Holder", "Null" {
		Version: 232
		Properties60:  {
			Property: "Lcl Translation", "Lcl Translation", "A+",10,0,0
		}
	}
	Model: "Model::Quad", "Mesh" {
		Version: 232
		Properties60:  {
			Property: "Lcl Scaling", "Lcl Scaling", "A+",2,2,2
			Property: "Show", "bool", "",1
		}
		Vertices: 0,0,0,1,0,0,1,1,0,
		0,1,0
		PolygonVertexIndex: 0,1,-3,0,2,-4
		LayerElementNormal: 0 {
			Version: 101
			Name: ""
			MappingInformationType: "ByVertice"
			ReferenceInformationType: "Direct"
			Normals: 0,0,1,0,0,1,0,0,1,0,0,1
		}
		LayerElementMaterial: 0 {
			Version: 101
			Name: ""
			MappingInformationType: "ByPolygon"
			ReferenceInformationType: "IndexToDirect"
			Materials: 0,1
		}
		LayerElementTexture: 0 {
			Version: 101
			Name: ""
			MappingInformationType: "ByPolygon"
			ReferenceInformationType: "IndexToDirect"
			TextureId: -1,0
		}
	}
	Material: "Material::Plain", "" {
		Version: 102
	}
	Material: "Material::Painted", "" {
		Version: 102
	}
	Texture: "Texture::Paint", "TextureVideoClip" {
		FileName: "paint.png"
	}
}
Connections:  {
	Connect: "OO", "Model::Holder", "Model::Scene"
	Connect: "OO", "Model::Quad", "Model::Holder"
	Connect: "OO", "Material::Plain", "Model::Quad"
	Connect: "OO", "Material::Painted", "Model::Quad"
	Connect: "OO", "Texture::Paint", "Model::Quad"
}
)";

// Runs once per file form, so both must give the same scene. A failed ASSERT here returns from
// this helper only, and the calling test goes on after it.
void Check(const KFbxScene& scene) {
    ASSERT_EQ(scene.Root.Children.size(), 1u);
    const KFbxNode& holder = scene.Root.Children[0];
    EXPECT_EQ(holder.Name, "Holder");
    EXPECT_FALSE(holder.Mesh);
    // Holder is connected to "Model::Scene", which no object in the text declares, yet it has to
    // arrive as a child of the root.
    EXPECT_EQ(holder.LclTranslation[0], 10);
    ASSERT_EQ(holder.Children.size(), 1u);
    const KFbxNode& quad = holder.Children[0];
    EXPECT_EQ(quad.Name, "Quad");
    EXPECT_EQ(quad.LclScaling[1], 2);
    ASSERT_TRUE(quad.Mesh);
    const KFbxMesh& mesh = *quad.Mesh;
    ASSERT_EQ(mesh.ControlPoints.size(), 4u);
    // The Vertices list breaks after a trailing comma and goes on in the next line. Its 12 numbers
    // make 4 points, and the last, (0,1,0), comes wholly from the continued line.
    EXPECT_EQ(mesh.ControlPoints[3].Data[1], 1);
    EXPECT_EQ(mesh.PolygonSizes, (std::vector<int>{3, 3}));
    // A negative index closes its polygon and stands for its bitwise complement: -3 is vertex 2
    // and -4 is vertex 3, so the six entries give two triangles.
    EXPECT_EQ(mesh.PolygonVertices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    const KFbxLayer& layer = mesh.Layers.at(0);
    ASSERT_TRUE(layer.Normals && layer.Materials);
    EXPECT_EQ(layer.Normals->MappingMode, KFbxLayerElement::eByControlPoint);
    // One normal per control point: 12 numbers in threes give 4.
    EXPECT_EQ(layer.Normals->Direct.size(), 4u);
    ASSERT_EQ(layer.Materials->Direct.size(), 2u);
    // The material layer holds only slot numbers. Slot 1 is Painted because its Connect line to
    // the quad follows that of Plain.
    EXPECT_EQ(layer.Materials->Direct[1].Name, "Painted");
    EXPECT_EQ(layer.Materials->Index, (std::vector<int>{0, 1}));
    ASSERT_TRUE(layer.Textures[0]);
    EXPECT_EQ(layer.Textures[0]->Direct.at(0).FileName, "paint.png");
    // The -1 of the untextured first polygon must survive as it is; 0 would give that polygon the
    // paint texture.
    EXPECT_EQ(layer.Textures[0]->Index, (std::vector<int>{-1, 0}));
}

} // namespace

TEST(Fbx6100, NamedObjectsReadAsAsciiAndAsBinary) {
    cFbxTree tree;
    std::string error;
    const std::string text = kScene;
    ASSERT_EQ(cFbxReader::ReadMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &tree, &error), cFbxReader::Ok) << error;
    EXPECT_EQ(tree.Version, 6100);
    KFbxScene scene;
    ASSERT_TRUE(cFbxSceneReader::FromTree(tree, &scene, &error)) << error;
    {
        // The inner block ends this trace, so failures of the binary pass don't carry the "ascii"
        // label too.
        SCOPED_TRACE("ascii");
        Check(scene);
    }
    // The same tree stored as binary 6100 holds its lists as arrays.
    tree.Version = 6100;
    const std::vector<uint8_t> bytes = cFbxWriter::ToBytes(tree);
    cFbxTree binary;
    ASSERT_EQ(cFbxReader::ReadMemory(bytes.data(), bytes.size(), &binary, &error), cFbxReader::Ok) << error;
    EXPECT_EQ(binary.Version, 6100);
    // A fresh scene, so nothing left from the ASCII pass can satisfy the checks.
    KFbxScene fromBinary;
    ASSERT_TRUE(cFbxSceneReader::FromTree(binary, &fromBinary, &error)) << error;
    SCOPED_TRACE("binary");
    Check(fromBinary);
}

TEST(Fbx6100, DamagedGeometryIsRefusedAsIn7xFiles) {
    std::string text = kScene;
    // The last index becomes -9, which is vertex 8, while the quad has only points 0 to 3. The
    // searched text must match the list in kScene exactly: if it isn't found, replace throws
    // std::out_of_range.
    text.replace(text.find("0,1,-3,0,2,-4"), 13, "0,1,-3,0,2,-9");
    cFbxTree tree;
    std::string error;
    // The text is still well formed, so parsing succeeds; the bad index is refused only when the
    // scene is built.
    ASSERT_EQ(cFbxReader::ReadMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &tree, &error), cFbxReader::Ok) << error;
    KFbxScene scene;
    EXPECT_FALSE(cFbxSceneReader::FromTree(tree, &scene, &error));
    EXPECT_FALSE(error.empty());
    // A refused file must leave no partly built nodes in the caller's scene.
    EXPECT_TRUE(scene.Root.Children.empty());
}
